/*
 * Wraps store::Maintenance in the operator's dialogue. A question comes first, then the open
 * screens write and release their rows. The wait banner shows while the file is compacted or
 * repaired, and a message reports the outcome. Texts join their lines with carriage returns for
 * the desktop's message box. A failed step is reported by which step it was and by whether the
 * file in use is still open.
 */
#include "shell/database_maintenance.h"

#include "config/settings.h"
#include "platform/desktop.h"
#include "shell/app_context.h"
#include "shell/form_start.h"
#include "shell/form_wait.h"
#include "shell/navigator.h"
#include "shell/screen_host.h"
#include "store/database.h"

using namespace Qt::StringLiterals;

namespace shell {

QString DatabaseMaintenance::questionText()
{
    return u"現在使用中のデータベースを"_s + u"\r"_s + u"最適化します。さらに拡張子.BAK"_s + u"\r"_s
        + u"のバックアップを作成します。"_s;
}

QString DatabaseMaintenance::doneText()
{
    return u"終了しました"_s;
}

QString DatabaseMaintenance::unsavedText()
{
    return u"開いている画面の変更を保存できなかったため、"_s + u"\r"_s
        + u"データベースの最適化とバックアップは行いませんでした。"_s + u"\r"_s
        + u"変更を直すか取り消してから、もう一度行って下さい。"_s;
}

QString DatabaseMaintenance::repairedText(const store::MaintenanceOutcome &outcome)
{
    QString text = u"データベースに壊れたところが見つかったため、修復しました。"_s + u"\r"_s
        + u"壊れていたデータベースは "_s + store::Maintenance::backupFileName() + u" として残しました。"_s
        + u"\r"_s;
    // There is one line per table, in the outcome's order. For kept 120 and lost 3, the line holds
    // the table name, 120件 and a note of 3 unreadable rows; lost 0 adds no note.
    for (const store::TableRows &t : outcome.tables) {
        text += u"\r"_s + t.table + u"：　"_s + QString::number(t.kept) + u"件"_s;
        if (t.lost > 0)
            text += u"（読めなかったもの "_s + QString::number(t.lost) + u"件）"_s;
    }
    return text + u"\r\r"_s + doneText();
}

QString DatabaseMaintenance::failureText(store::MaintenanceStep step, const QString &cause, bool stillOpen)
{
    using S = store::MaintenanceStep;
    // This stays empty for a step value not listed, which leaves only the heading and the closing
    // lines.
    QString what;
    switch (step) {
    case S::Check:
        what = u"使用中のデータベースを調べることができませんでした。"_s;
        break;
    case S::Copy:
        what = u"新しいデータベース（"_s + store::Maintenance::newFileName() + u"）を作れませんでした。"_s;
        break;
    case S::CheckCopy:
        what = u"新しいデータベースを確かめたところ、元のデータベースと同じになっていませんでした。"_s;
        break;
    case S::Close:
        what = u"使用中のデータベースを閉じることができませんでした。"_s;
        break;
    case S::KeepBackup:
        what = u"使用中のデータベースをバックアップ（"_s + store::Maintenance::backupFileName()
            + u"）にできませんでした。"_s;
        break;
    case S::PutInPlace:
        what = u"新しいデータベースを使用中のデータベースと入れ替えられませんでした。"_s;
        break;
    case S::Reopen:
        what = u"新しいデータベースを開けませんでした。"_s;
        break;
    }
    return u"データベースの最適化とバックアップができませんでした。"_s + u"\r"_s + what + u"\r"_s
        + (stillOpen ? u"使用中のデータベースは元のまま使えます。"_s
                     : u"データベースを開き直せませんでした。プログラムを終了して下さい。"_s)
        + u"\r"_s + u"（"_s + cause + u"）"_s;
}

bool DatabaseMaintenance::run(AppContext &ctx, std::function<void(store::MaintenanceStep)> hook)
{
    if (ctx.desktop.message(questionText(), platform::Buttons::OkCancel, platform::Icon::Question)
        != platform::Answer::Ok)
        return false;

    // The screens that hold rows write what they still hold and let go of the
    // file before it is copied: a change written after the copy would stay
    // behind in the old file.
    if (ctx.navigator && !ctx.navigator->closeDatabaseScreens()) {
        ctx.desktop.message(unsavedText(), platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }

    store::Maintenance maintenance(ctx.db);
    if (hook)
        maintenance.setStepHook(std::move(hook));

    // Without a screen host the run goes on with no banner.
    Form_Wait *wait = ctx.host ? &ctx.host->waitBanner() : nullptr;
    if (wait)
        wait->showNow();
    store::MaintenanceOutcome outcome;
    // Only MaintenanceError is caught here. The banner is hidden on this path and on success
    // alike, so it is gone before any message box shows.
    try {
        outcome = maintenance.run();
    } catch (const store::MaintenanceError &e) {
        if (wait)
            wait->hideNow();
        // Whether ctx.db is still open after the failure decides the message: either the file in
        // use still works, or the program must be ended.
        ctx.desktop.message(failureText(e.step(), e.message(), ctx.db.isOpen()), platform::Buttons::Ok, platform::Icon::Critical);
        return false;
    }
    if (wait)
        wait->hideNow();
    // The row count is taken again because a repair can drop unreadable rows, and the main menu is
    // then refreshed with the new count.
    ctx.settings.all_data_cnt = Form_Start::countDataRows(ctx.db);
    if (ctx.host)
        ctx.host->refreshMainMenu();
    ctx.desktop.message(outcome.repaired ? repairedText(outcome) : doneText(), platform::Buttons::Ok,
                        platform::Icon::Information);
    return true;
}

} // namespace shell
