/*
 * Builds the operator's messages about an unreadable or damaged Pinora.mdb and provides two guards
 * that read the database's damage verdict. One warns once the main menu is up. The other stops a
 * night's commit and says whether the night's backup file can bring the scores back.
 */
#include "shell/database_check.h"

#include "config/match_globals.h"
#include "platform/desktop.h"
#include "scoring/night_file_writer.h"
#include "shell/app_context.h"
#include "store/database.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace shell {

QString DatabaseCheck::unreadableText(const QString &path)
{
    return u"データベースファイルが壊れているか、データベースではありません。"_s + u'\r'
        + QDir::toNativeSeparators(path) + u'\r' + u"ファイルはそのまま残してあります。"_s + u'\r'
        + u"保存しておいた Pinora.mdb のコピーと置き換えてから、もう一度起動してください。"_s;
}

QString DatabaseCheck::damagedText(const QString &path)
{
    return u"データベースファイルが壊れています。"_s + u'\r' + QDir::toNativeSeparators(path) + u'\r'
        + u"記録を守るため、このファイルには試合のデータを書き込みません。"_s + u'\r'
        + u"プログラムを終了して、保存しておいた Pinora.mdb のコピーと置き換えるか、ファイルを修復してください。"_s;
}

QString DatabaseCheck::commitRefusedText(const QString &path, const QString &backup, bool backupExists)
{
    QString text = u"データベースファイルが壊れているため、試合のデータを書き込めません。"_s + u'\r'
        + QDir::toNativeSeparators(path) + u'\r' + u"今回の試合のデータは何も書き込んでいません。"_s + u'\r';
    // With the backup present, the operator is sent to reload it in score entry. Without it, they
    // are told to export the scores from score entry before the file is replaced.
    if (backupExists)
        return text + u"入力したスコアはバックアップファイル "_s + backup + u" に残っています。"_s + u'\r'
            + u"Pinora.mdb を保存しておいたコピーと置き換えるか修復してから、"_s
            + u"スコア入力でバックアップファイルを読み込んで、もう一度書き込んでください。"_s;
    return text + u"スコア入力に戻って、入力したスコアをデータファイルに出力しておいてください。"_s + u'\r'
        + u"Pinora.mdb を保存しておいたコピーと置き換えるか修復してから、もう一度書き込んでください。"_s;
}

bool DatabaseCheck::checkAndWarn(AppContext &ctx)
{
    if (!ctx.db.isDamaged())
        return true;
    ctx.desktop.message(damagedText(ctx.db.path()), platform::Buttons::Ok, platform::Icon::Critical);
    return false;
}

bool DatabaseCheck::refuseCommit(AppContext &ctx)
{
    // A sound file lets the commit go on: false means the caller stores the night.
    if (!ctx.db.isDamaged())
        return false;
    const config::MatchGlobals &m = ctx.match;
    // The backup name comes from the night's date in the match globals. Only its presence in the
    // program folder is tested, not its content.
    const QString backup = scoring::Night_file_writer::backup_file_name(m.siai_yy, m.siai_mm, m.siai_dd);
    const bool exists = QFileInfo(QDir(ctx.programDir).filePath(backup)).isFile();
    ctx.desktop.message(commitRefusedText(ctx.db.path(), backup, exists), platform::Buttons::Ok,
                        platform::Icon::Critical);
    return true;
}

} // namespace shell
