/*
 * Answers the master screens' questions about players and seasons with single-value COUNT queries
 * against the store, and builds the messages that refuse a deletion or a name. The reference
 * functions fill References, and the deletion refusals turn one into the first message that
 * applies, so the counts are read before the refusal is built. wholeNumber and grouped work
 * without the store.
 */
#include "setup/master_checks.h"

#include "setup/player_controller.h"
#include "store/database.h"
#include "store/error.h"
#include "text/cp932.h"

using namespace Qt::StringLiterals;

namespace setup::master {

namespace {

qint64 count(const store::Database &db, const QString &sql, qint64 id)
{
    return db.scalar(sql, { id }).toLongLong();
}

} // namespace

References playerReferences(const store::Database &db, qint64 playerId)
{
    References r;
    r.games = count(db, u"SELECT COUNT(*) FROM データ項目 WHERE 選手ID = ?"_s, playerId);
    r.matches = count(db, u"SELECT COUNT(*) FROM 試合 WHERE １着ID = ?"_s, playerId);
    r.handicaps = count(db, u"SELECT COUNT(*) FROM ハンデ WHERE 選手ID = ?"_s, playerId);
    return r;
}

References seasonReferences(const store::Database &db, qint64 seasonId)
{
    References r;
    r.matches = count(db, u"SELECT COUNT(*) FROM 試合 WHERE シーズンID = ?"_s, seasonId);
    // A season's games are counted through its matches: the データ項目 rows whose 試合ID belongs to one
    // of the season's 試合 rows.
    r.games = count(db,
                    u"SELECT COUNT(*) FROM データ項目 WHERE 試合ID IN "
                    u"(SELECT 試合ID FROM 試合 WHERE シーズンID = ?)"_s,
                    seasonId);
    r.handicaps = count(db, u"SELECT COUNT(*) FROM ハンデ WHERE シーズンID = ?"_s, seasonId);
    return r;
}

bool playerExists(const store::Database &db, qint64 playerId)
{
    return count(db, u"SELECT COUNT(*) FROM 選手 WHERE 選手ID = ?"_s, playerId) > 0;
}

bool seasonExists(const store::Database &db, qint64 seasonId)
{
    return count(db, u"SELECT COUNT(*) FROM シーズン WHERE シーズンID = ?"_s, seasonId) > 0;
}

QString playerName(const store::Database &db, qint64 playerId)
{
    return db.scalar(u"SELECT 選手名 FROM 選手 WHERE 選手ID = ?"_s, { playerId }).toString();
}

QString grouped(qint64 n)
{
    // Digits are grouped without the sign, and the sign is put back at the end. For -1234567 the
    // digits are "1234567", commas go in at 4 and then 1 to give "1,234,567", and the result is
    // "-1,234,567".
    QString digits = QString::number(n < 0 ? -n : n);
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return n < 0 ? u"-"_s + digits : digits;
}

QString playerDeleteRefusal(const References &refs)
{
    // The checks run in a fixed order and only the first count above zero is reported, so a player
    // with both games and handicaps hears only of the games.
    if (refs.games > 0)
        return u"この選手の記録が "_s + grouped(refs.games) + u" ゲームあります。削除できません。"_s;
    if (refs.matches > 0)
        return u"この選手が１着の試合が "_s + grouped(refs.matches) + u" 試合あります。削除できません。"_s;
    if (refs.handicaps > 0)
        return u"この選手のハンデが "_s + grouped(refs.handicaps)
            + u" 件登録されています。削除できません。先にハンデキャップの画面でハンデを削除してください。"_s;
    return {};
}

QString seasonDeleteRefusal(const References &refs)
{
    // The game count appears only inside the match message, and handicaps are reported only when
    // the season has no matches.
    if (refs.matches > 0)
        return u"このシーズンの試合が "_s + grouped(refs.matches) + u" 試合（"_s + grouped(refs.games)
            + u" ゲーム）あります。削除できません。"_s;
    if (refs.handicaps > 0)
        return u"このシーズンのハンデが "_s + grouped(refs.handicaps)
            + u" 件登録されています。削除できません。先にハンデキャップの画面でハンデを削除してください。"_s;
    return {};
}

bool wholeNumber(const QVariant &value, qint64 *out)
{
    if (value.isNull())
        return false;
    bool ok = false;
    qint64 n = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        n = value.toLongLong(&ok);
        break;
    // A double counts only when it has no fraction. 3.0 passes as 3, while 3.5 truncates to 3,
    // which differs from 3.5, so it fails.
    case QMetaType::Double: {
        const double d = value.toDouble();
        ok = d == double(qint64(d));
        n = qint64(d);
        break;
    }
    default:
        // Anything else goes through its trimmed text, so " 42 " gives 42, while "4.2" or an empty
        // text fails.
        n = value.toString().trimmed().toLongLong(&ok);
        break;
    }
    // out is written only on success, and it may be null when only the test matters.
    if (ok && out)
        *out = n;
    return ok;
}

QString nameRefusal(const QVariant &name, const QString &emptyMessage, bool playerName)
{
    const QString text = name.toString();
    if (name.isNull() || text.trimmed().isEmpty())
        return emptyMessage;
    // An empty result from firstUnheldCp932 is taken to mean the whole name can be written;
    // otherwise its text is quoted in the message.
    const QString unheld = text::firstUnheldCp932(text);
    if (unheld.isEmpty())
        return {};
    if (playerName)
        return PlayerController::msgNameUnheld(unheld);
    return u"「"_s + unheld
        + u"」はシフトJISにない文字で、ページやファイルに書き出せないため、シーズン名に使えません。別の字に置き換えてください。"_s;
}

QString msgAllPlayersRow()
{
    return u"「全　員」は全選手を選ぶための行です。削除したり名前を変えたりできません。"_s;
}

} // namespace setup::master
