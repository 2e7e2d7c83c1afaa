/*
 * Holds the output file path and the browser-open switch shared by the HTML writer screens, and
 * performs the writing for them. A caller supplies a callback that produces the page bytes; write
 * saves them to m_filePath, reports any failure with one fixed message, and on success may start
 * the configured browser. load reads br_open from section setting, and save writes it back. The
 * file path is proposed by load, replaced through the save dialog, or set by the screen
 * controllers.
 */
#include "html_ui/writer_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "html/page_file.h"
#include "platform/desktop.h"
#include "shell/browser_launch.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace html_ui {

namespace {
const QString kSetting = u"setting"_s;
}

WriterController::WriterController(platform::Desktop &desktop, config::SettingsStore &store,
                                   config::Settings &settings, const QString &programDir)
    : m_desktop(desktop), m_store(store), m_settings(settings), m_programDir(programDir)
{
}

QString WriterController::failureText()
{
    return u"ファイル名がおかしいようです。"_s;
}

QString WriterController::fileFilter()
{
    return u"HTMLファイル (*.htm)|*.htm|HTMLファイル (*.html)|*.html"_s;
}

QString WriterController::programFile(const QString &name) const
{
    // An empty folder gives the bare name, and a folder ending in a slash gets no second one; for
    // example, "dir/" and "a.htm" give "dir/a.htm", as do "dir" and "a.htm".
    if (m_programDir.endsWith(u'/') || m_programDir.isEmpty())
        return m_programDir + name;
    return m_programDir + u'/' + name;
}

void WriterController::load(const QString &defaultFileName)
{
    m_open = m_store.get(kSetting, u"br_open"_s, u"0"_s).trimmed() == u"1"_s;
    // A writer whose name depends on its selection proposes it later.
    m_filePath = defaultFileName.isEmpty() ? QString() : programFile(defaultFileName);
}

void WriterController::save() const
{
    m_store.set(kSetting, u"br_open"_s, m_open ? u"1"_s : u"0"_s);
}

platform::FileDialogSpec WriterController::fileDialog() const
{
    platform::FileDialogSpec spec;
    spec.folder = m_programDir;
    spec.filter = fileFilter();
    spec.fileName = m_filePath;
    return spec;
}

bool WriterController::chooseFile()
{
    const std::optional<QString> chosen = m_desktop.saveFile(fileDialog());
    if (!chosen)
        return false;
    m_filePath = *chosen;
    return true;
}

bool WriterController::write(const std::function<QByteArray()> &makePage, const std::function<void(bool)> &busy)
{
    if (busy)
        busy(true);
    bool written = false;
    // makePage runs inside the try, so a std::exception thrown while building the page is handled
    // like a failed write and reported the same way.
    try {
        html::writePageFile(m_filePath, makePage());
        written = true;
    } catch (const std::exception &) {
        // Any failure of reading or writing: the old page stays.
    }
    // The wait banner is cleared on both outcomes, before any failure message is shown.
    if (busy)
        busy(false);
    if (!written) {
        m_desktop.message(failureText());
        return false;
    }
    if (m_open) {
        QStringList command = shell::BrowserLaunch::commandLine(m_settings.brw, m_filePath);
        // The first element of the command line is the program, and the remaining elements are its
        // arguments.
        const QString program = command.takeFirst();
        // A browser that cannot be started is passed over in silence.
        m_desktop.startCommand(program, command);
    }
    return true;
}

} // namespace html_ui
