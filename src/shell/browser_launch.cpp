/*
 * Turns the setting brw and a target into a program with its arguments and starts it through the
 * desktop, with a warning message when the start fails. Help pages are looked up in the program
 * folder, while the main menu's help page goes through the desktop's opener instead of brw.
 */
#include "shell/browser_launch.h"

#include "config/settings.h"
#include "platform/desktop.h"
#include "shell/app_context.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace shell {

QStringList BrowserLaunch::commandLine(const QString &brw, const QString &target)
{
    // The setting is trimmed first, so a brw of only blanks takes the default browser.
    const QString browser = brw.trimmed();
    QStringList parts;
    if (browser.isEmpty())
        parts << config::Settings::defaultBrowser();
    else if (QFileInfo(browser).isFile())
        parts << browser;
    else
        parts = QProcess::splitCommand(browser);
    // When the split yields nothing, the trimmed text becomes the one program name, so a program
    // always comes before the target.
    if (parts.isEmpty())
        parts << browser;
    parts << target;
    return parts;
}

QString BrowserLaunch::failureText(const QString &program)
{
    return u"ブラウザ「"_s + program + u"」を起動できませんでした。"_s + u"\r"_s
        + u"設定 brw のブラウザを確かめてください。"_s;
}

bool BrowserLaunch::open(platform::Desktop &desktop, const QString &brw, const QString &target)
{
    QStringList parts = commandLine(brw, target);
    // The list is never empty here because the target is always last. For brw "firefox -P x" and
    // target a.htm, the program is firefox and the arguments are -P, x and a.htm.
    const QString program = parts.takeFirst();
    if (desktop.startCommand(program, parts))
        return true;
    desktop.message(failureText(program), platform::Buttons::Ok, platform::Icon::Warning);
    return false;
}

bool BrowserLaunch::openHelp(const AppContext &ctx, const QString &word)
{
    return open(ctx.desktop, ctx.settings.brw, ctx.programFile(u"ph_"_s + word + u".htm"_s));
}

QString BrowserLaunch::desktopOpener()
{
    return u"xdg-open"_s;
}

QString BrowserLaunch::menuHelpFailureText(const QString &page)
{
    return u"ヘルプのページを開けませんでした。"_s + u"\r"_s + QDir::toNativeSeparators(page) + u"\r"_s
        + u"ページを開くコマンド「"_s + desktopOpener() + u"」を起動できません。"_s + u"\r"_s
        + u"xdg-utils とウェブブラウザをインストールしてください。"_s;
}

bool BrowserLaunch::openMenuHelp(const AppContext &ctx)
{
    const QString page = ctx.programFile(u"ph_menu.htm"_s);
    if (ctx.desktop.startCommand(desktopOpener(), { page }))
        return true;
    ctx.desktop.message(menuHelpFailureText(page), platform::Buttons::Ok, platform::Icon::Warning);
    return false;
}

} // namespace shell
