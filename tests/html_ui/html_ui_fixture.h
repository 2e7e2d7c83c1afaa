/*
 * Starts the program in a temporary folder through MenuScreenTest, with the flash report as the
 * screen the start menu opens, then fills its database with the league every HTML-screen test
 * relies on. Tests then reach screens only through the running app: they open the report from the
 * main menu or look a screen up by its key in the main window. They also flush deferred deletions
 * before checking that a closed screen is gone. Result text files are written in CP932 into the
 * program folder, which is where the screens read them from.
 */
#pragma once

#include "html_ui/form_sokuho.h"
#include "platform/scripted_desktop.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/menu_screen_test.h"
#include "support/start_options.h"
#include "text/cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace html_ui_test {

// The program started in a temporary folder with the flash report on the
// main menu, and a league of 25 matches: season 1 has matches 1..12
// (試合ID 1..12), season 2 matches 1..13 (試合ID 13..25). Match 試合ID 3
// (season 1, match 3) has games of three players.
class HtmlUiFixture : public support::MenuScreenTest
{
protected:
    void SetUp() override
    {
        start(shell::Form_Start::Screen::Sokuho, [](shell::AppContext &ctx) { html_ui::openSokuho(ctx); });
        // If start() failed an assertion, there is no running program, so the league must not be
        // added.
        if (HasFatalFailure())
            return;
        addLeague();
    }

    void addLeague()
    {
        store::Database &db = ctx().db;
        support::addPlayer(db, 1, QStringLiteral("山田"));
        support::addPlayer(db, 2, QStringLiteral("佐藤"));
        support::addPlayer(db, 3, QStringLiteral("A&B"));
        support::addSeason(db, QStringLiteral("春"));
        support::addSeason(db, QStringLiteral("夏"));
        support::addVenue(db, QStringLiteral("中央"));
        // Matches 試合ID 1 to 12 are season 1, numbered the same. Matches 13 to 25 are season 2,
        // numbered id - 12, so 試合ID 25 is season 2, match 13. Match dates are one week apart.
        for (int id = 1; id <= 25; ++id) {
            support::MatchSpec m;
            m.matchId = id;
            m.seasonId = id <= 12 ? 1 : 2;
            m.number = id <= 12 ? id : id - 12;
            m.date = QDate(2024, 1, 1).addDays(7 * id);
            support::addMatch(db, m);
        }
        // Player n gets scores[n - 1], 4 - n win points, n spares and 3 - n strikes. So player 1
        // has 180, 3, 1 and 2, and player 3 has 120, 1, 3 and 0.
        const int scores[] = { 180, 150, 120 };
        for (int player = 1; player <= 3; ++player) {
            support::GameSpec g;
            g.playerId = player;
            g.matchId = 3;
            g.game = 1;
            g.score = scores[player - 1];
            g.winPoints = 4 - player;
            g.spares = player;
            g.missed = 1;
            g.strikes = 3 - player;
            g.venueId = 1;
            g.date = QDate(2024, 1, 22);
            support::addGame(db, g);
        }
    }

    shell::AppContext &ctx() { return app->context(); }
    // Handles pending deferred deletions now, so a screen that closed itself is gone before
    // screen() is checked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    html_ui::Form_sokuho *openFromMenu()
    {
        app->mainMenu()->open(shell::Form_Start::Screen::Sokuho);
        // Null when no frame with that key is open, so a failed opening shows up as a null form.
        QMdiSubWindow *frame = app->mainWindow()->findChildWindow(QStringLiteral("Form_sokuho"));
        return frame ? qobject_cast<html_ui::Form_sokuho *>(frame->widget()) : nullptr;
    }
    QWidget *screen(const QString &key) const { return app->mainWindow()->find(key); }

    // A result text file of a match in the program folder, in CP932.
    void writeResultFile(int season, int match, const QString &text)
    {
        QFile f(programFile(QStringLiteral("SD-%1-%2.txt").arg(season).arg(match)));
        // A fatal assertion here returns only from this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text::encodeCp932(text));
    }
    QString programFile(const QString &name) const { return QDir(app->context().programDir).filePath(name); }

    // Replaces the text of a box as typing does.
    static void type(QLineEdit *box, const QString &text)
    {
        // The whole text is selected first, so the insert replaces it instead of adding at the
        // cursor.
        box->selectAll();
        box->insert(text);
    }
};

} // namespace html_ui_test
