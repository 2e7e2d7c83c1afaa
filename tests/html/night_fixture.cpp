/*
 * Builds the data the html tests share: a small league in the database, the night's result text
 * file in CP932, settings whose colours all differ, and the request of the golden flash-report
 * page. The result file is written into whatever folder the test later hands the writers, so the
 * writer and the test agree on its path through sokuhoResultFile. pageLines and pageText undo the
 * writers' output form, splitting the bytes into lines or decoding them from CP932.
 */
#include "night_fixture.h"

#include "support/builders.h"
#include "text/cp932.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace htmltest {

void buildLeague(store::Database &db)
{
    support::addPlayer(db, 1, u"山田太郎"_s);
    support::addPlayer(db, 2, u"A&B"_s);
    support::addPlayer(db, 3, u"佐藤"_s);
    support::addSeason(db, u"2023年"_s);
    support::addSeason(db, u"2024年"_s);
    // Match 3 (season 2, number 2, 2024-04-08) is the night the golden pages show; the other
    // matches give games before and after it.
    support::addMatch(db, {1, 1, 1, QDate(2023, 4, 3), 1, 150, 150});
    support::addMatch(db, {2, 2, 1, QDate(2024, 4, 1), 1, 160, 160});
    support::addMatch(db, {3, 2, 2, QDate(2024, 4, 8), 1, 190, 190});
    support::addMatch(db, {4, 2, 3, QDate(2024, 4, 15), 3, 200, 200});

    // st, sp and spf go to strikes, spares and missed; placing, marks, totals and handicap keep
    // the GameSpec defaults unless set after the call.
    auto game = [&](int player, int match, int number, int score, int points, int upper, int st, int sp, int spf,
                    QDate date) {
        support::GameSpec g;
        g.playerId = player;
        g.matchId = match;
        g.game = number;
        g.score = score;
        g.winPoints = points;
        g.upper = upper;
        g.strikes = st;
        g.spares = sp;
        g.missed = spf;
        g.date = date;
        return g;
    };
    support::addGame(db, game(1, 1, 1, 150, 3, 1, 2, 4, 2, QDate(2023, 4, 3)));
    support::addGame(db, game(3, 1, 1, 120, 1, 0, 1, 3, 3, QDate(2023, 4, 3)));
    support::addGame(db, game(1, 2, 1, 160, 4, 1, 3, 4, 1, QDate(2024, 4, 1)));
    support::addGame(db, game(3, 2, 1, 140, 2, 0, 2, 3, 2, QDate(2024, 4, 1)));

    const QDate night(2024, 4, 8);
    // The night's best game, with every kind of mark; its last total is the score 190.
    support::GameSpec best = game(1, 3, 1, 190, 5, 1, 6, 2, 3, night);
    best.placing = u"優勝"_s;
    best.marks = QStringList{u"＊"_s, u"　"_s, u"7s"_s, u"／"_s, u"９"_s, u"－"_s, u"Ｇ"_s, u"／"_s, u"＊"_s, u"　"_s, u"＊"_s,
                             u"　"_s, u"８"_s, u"１"_s, u"Ｆ"_s, u"９"_s, u"＊"_s, u"　"_s, u"＊"_s, u"＊"_s, u"７"_s};
    best.totals = {20, 39, 48, 68, 96, 115, 124, 133, 163, 190};
    // The id returned by addGame lets the next statement reach this game's row in マーク.
    const qint64 bestId = support::addGame(db, best);
    // The second ball of frame 9 stored as Null.
    db.exec(u"UPDATE マーク SET M92 = NULL WHERE ID = ?"_s, {bestId});

    // No strikes or spares and ten missed frames: the 90 game whose marks nineMiss builds.
    support::GameSpec second = game(2, 3, 1, 90, 0, 0, 0, 0, 10, night);
    second.handicap = 10;
    // A full-width space as placing, the same award text the A&B score card carries.
    second.placing = u"　"_s;
    support::addGame(db, second);
    support::GameSpec third = game(1, 3, 2, 90, 2, 1, 0, 0, 10, night);
    // A placing with angle brackets, text that needs escaping when written into HTML.
    third.placing = u"<3位>"_s;
    support::addGame(db, third);

    support::addGame(db, game(3, 4, 1, 200, 9, 1, 5, 4, 0, QDate(2024, 4, 15)));
}

void writeCp932Lines(const QString &path, const QStringList &lines)
{
    // WriteOnly truncates an existing file, so each call replaces the file's lines; the records
    // test relies on that when it writes the same path again.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const QString &line : lines)
        file.write(text::encodeCp932(line) + "\r\n");
}

QString writeNightResultFile(const QString &dir)
{
    const QString path = html::sokuhoResultFile(dir, 2, 2);
    // The empty line separates the placings from the records heading and its one record.
    writeCp932Lines(path, {u"2024年4月8日 の試合結果です。"_s, u"順位　 素点　競技点　優Ｐ 　選手名"_s,
                           u"優勝 190 >> 190点  05p   山田太郎  "_s, u"2位 90 >> 100点  00p   A&B"_s, QString(),
                           u"☆☆☆　　達成された通算記録　　☆☆☆"_s, u"通算ゲーム　100ゲーム 山田太郎"_s});
    return path;
}

config::Settings colouredSettings()
{
    config::Settings s;
    s.clr_all_back = u"14811135"_s;  // FFFFE1
    s.clr_all_fore = u"255"_s;       // FF0000
    s.clr_back = u"65280"_s;         // 00FF00
    s.clr_fore = u"16711680"_s;      // 0000FF
    s.clr_syo_back = u"65535"_s;     // FFFF00
    s.clr_syo_fore = u"8388608"_s;   // 000080
    s.clr_ave_back = u"16776960"_s;  // 00FFFF
    s.clr_ave_fore = u"128"_s;       // 800000
    return s;
}

html::SokuhoRequest nightRequest(const QString &resultFile)
{
    html::SokuhoRequest r;
    // Season 2, match number 2 and match id 3 must agree with the match buildLeague adds for
    // 2024-04-08.
    r.seasonId = 2;
    r.matchNo = 2;
    r.matchId = 3;
    r.texts.header = u"News2-2"_s;
    r.texts.title = u"第2シーズン　第2試合のニュースです。"_s;
    // The description holds an LF, which PageWriter::line writes as CR LF.
    r.texts.description = u"今夜もお疲れさまでした。\n次回は5月です。"_s;
    r.resultFilePath = resultFile;
    r.now = QDateTime(QDate(2024, 4, 8), QTime(21, 30, 5));
    return r;
}

QList<QByteArray> pageLines(const QByteArray &page)
{
    // Splits at LF alone, so each line keeps its CR; the empty piece after the final LF is
    // dropped, and joining with LF gives the page back without its last line end.
    QList<QByteArray> lines = page.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString pageText(const QByteArray &page)
{
    return text::decodeCp932(page);
}

} // namespace htmltest
