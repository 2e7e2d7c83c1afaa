/*
 * Fills a database with a small club over five seasons and builds the season-page and
 * personal-page requests the tests use. Every request is stamped with the same fixed time. It also
 * reads hand-written golden pages and compares written pages against them line by line, then as
 * whole bytes. buildSeasonLeague adds players, seasons and matches before the games that refer to
 * them by id, so it needs an empty database. expectSamePage ignores the second line only when the
 * expected page's first line starts with the <!--Pinora--> marker.
 */
#include "season_fixture.h"

#include "support/builders.h"

using namespace Qt::StringLiterals;

namespace htmltest {

namespace {

// One row of the games table below. The initialisers give, in order: player, match, game number,
// score, win points, upper, strikes, spares and missed.
struct Game {
    int player, match, number, score, points, upper, strikes, spares, missed;
};

} // namespace

void buildSeasonLeague(store::Database &db)
{
    support::addPlayer(db, 1, u"山田太郎"_s);
    support::addPlayer(db, 2, u"A&B"_s);
    support::addPlayer(db, 3, u"長谷川左衛門之介様"_s);
    support::addPlayer(db, 4, u"佐藤"_s);
    // The matches below refer to these seasons by the numbers 1 to 5.
    for (int s = 1; s <= 5; ++s)
        support::addSeason(db, u"第"_s + QString::number(s) + u"期"_s);
    // Index m describes match m+1: its date, its season and its number within that season. Matches
    // 3 and 4 are games 1 and 2 of season 3.
    const QDate dates[] = {QDate(2020, 4, 6), QDate(2021, 4, 5), QDate(2022, 4, 4),
                           QDate(2022, 4, 11), QDate(2023, 4, 3), QDate(2024, 4, 1)};
    const int seasons[] = {1, 2, 3, 3, 4, 5};
    const int numbers[] = {1, 1, 1, 2, 1, 1};
    for (int m = 0; m < 6; ++m)
        support::addMatch(db, {m + 1, seasons[m], numbers[m], dates[m], 1, 0, 0});

    const Game games[] = {
        // season 1
        {1, 1, 1, 140, 2, 1, 1, 4, 2}, {1, 1, 2, 150, 0, 0, 2, 3, 3},
        {4, 1, 1, 130, 3, 1, 1, 3, 3}, {4, 1, 2, 120, 1, 0, 1, 3, 3},
        // season 2
        {1, 2, 1, 160, 4, 1, 3, 4, 1},
        // season 3
        {1, 3, 1, 150, 3, 1, 2, 2, 1}, {1, 3, 2, 160, 2, 1, 3, 1, 0}, {1, 3, 3, 170, 1, 0, 4, 1, 1},
        {2, 3, 1, 102, 1, 0, 1, 3, 2}, {2, 3, 2, 110, 0, 1, 0, 4, 1},
        {1, 4, 1, 180, 4, 1, 5, 1, 0}, {1, 4, 2, 190, 0, 0, 6, 1, 1}, {1, 4, 3, 200, 2, 0, 7, 1, 0},
        {2, 4, 1, 120, 0, 0, 2, 2, 3}, {2, 4, 2, 130, 2, 0, 1, 3, 2},
        {3, 4, 1, 200, 5, 1, 8, 1, 0}, {3, 4, 2, 210, 5, 0, 9, 1, 0},
        // season 4
        {1, 5, 1, 170, 3, 1, 4, 4, 1}, {1, 5, 2, 180, 0, 0, 4, 4, 1}, {1, 5, 3, 190, 2, 1, 5, 3, 2},
        // season 5: two perfect games
        {1, 6, 1, 300, 5, 1, 12, 0, 0}, {1, 6, 2, 300, 5, 1, 12, 0, 0},
    };
    for (const Game &g : games) {
        support::GameSpec spec;
        spec.playerId = g.player;
        spec.matchId = g.match;
        spec.game = g.number;
        spec.score = g.score;
        spec.winPoints = g.points;
        spec.upper = g.upper;
        spec.strikes = g.strikes;
        spec.spares = g.spares;
        spec.missed = g.missed;
        // Each game takes its match's date. Match ids start at 1, so g.match - 1 indexes dates.
        spec.date = dates[g.match - 1];
        support::addGame(db, spec);
    }
}

// Header and title come from kojinDefaults for the name; the description is one fixed line.
html::KojinRequest kojinRequest(std::int64_t playerId, const QString &name, int first, int last)
{
    const html::KojinDefaults d = html::kojinDefaults(name);
    html::KojinRequest r;
    r.playerId = playerId;
    r.firstSeason = first;
    r.lastSeason = last;
    r.texts = {d.header, d.title, u"クラブの記録です。"_s};
    // A fixed time, so the date line is the same on every run.
    r.now = QDateTime(QDate(2024, 5, 6), QTime(22, 15, 30));
    return r;
}

html::SeasonRequest seasonRequest(const html::SeasonSelection &selection)
{
    const html::SeasonDefaults d = html::seasonDefaults(selection);
    html::SeasonRequest r;
    r.selection = selection;
    r.texts = {d.header, d.title, u"クラブの記録です。"_s};
    r.now = QDateTime(QDate(2024, 5, 6), QTime(22, 15, 30));
    return r;
}

} // namespace htmltest

#include "night_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace htmltest {

// Returns an empty array when the golden file can't be opened. expectSamePage then stops at its
// ASSERT_FALSE instead of comparing against nothing.
QByteArray goldenPage(const QString &name)
{
    QFile f(QStringLiteral(HTML_TEST_GOLDEN) + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void expectSamePage(const QByteArray &expected, const QByteArray &actual)
{
    QList<QByteArray> want = pageLines(expected);
    QList<QByteArray> got = pageLines(actual);
    ASSERT_FALSE(want.isEmpty());
    // Compares only the lines both pages have, each as text. A difference is therefore reported
    // with its 1-based line number before the line counts are checked.
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i) {
        if (i == 1 && want[0].startsWith("<!--Pinora-->"))
            continue;
        EXPECT_EQ(pageText(want[i]).toStdString(), pageText(got[i]).toStdString()) << "line " << i + 1;
    }
    EXPECT_EQ(want.size(), got.size());
    // Removes the same second line from both pages before the final comparison. got loses it only
    // if it has more than one line.
    if (want.size() > 1 && want[0].startsWith("<!--Pinora-->")) {
        want.removeAt(1);
        if (got.size() > 1)
            got.removeAt(1);
    }
    // The byte comparison is always made, even when every line matched as text.
    EXPECT_EQ(want.join('\n'), got.join('\n'));
}

} // namespace htmltest
