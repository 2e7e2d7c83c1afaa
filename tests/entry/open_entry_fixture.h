/*
 * Starts the whole program in a temporary folder against a scripted desktop and leaves a night
 * ready for score entry, as match setup and the participants screen would. SetUp first starts the
 * application, then seats the night, then sets the hall and the date on the match. TearDown ends
 * the program before the folder goes. Helpers find the score entry frame and its named children,
 * and run pending deferred deletes.
 */
#pragma once

#include "entry/form_main.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "support/start_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStringLiteral>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace entry_test {

// The program started in a temporary folder, with a night of four games:
// seats 0 and 1 hold players, seats 2..5 are empty, on 11 December 2026.
class OpenEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
        seat_the_night();
        app->context().match.kaijo_id = 4;
        app->context().match.siai_yy = 2026;
        app->context().match.siai_mm = 12;
        app->context().match.siai_dd = 11;
    }
    void TearDown() override
    {
        // Ends the program first, then moves the working folder out of tmp, which is removed when
        // the fixture is destroyed.
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }
    // What match setup and the participants screen leave for score entry.
    void seat_the_night()
    {
        scoring::Night &night = *app->context().night;
        night.recreate(3);
        night.resize_seats(5);
        for (int seat : {0, 1}) {
            // Seats 0 and 1 get ids 10 and 11, and each of the four games' sheets carries the
            // seat's player name.
            night.sen_id[seat] = seat + 10;
            night.sen_name[seat] = seat == 0 ? QStringLiteral("山田太郎") : QStringLiteral("鈴木一郎");
            for (int g = 0; g <= 3; ++g)
                night.score_tbl(seat, g).set_sen_name(night.sen_name[seat]);
        }
        for (int seat = 2; seat <= 5; ++seat)
            night.sen_name[seat] = QStringLiteral("選手名未入力");
    }
    // Runs pending deleteLater requests, so windows closed by a test are really gone before it
    // checks.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QMdiSubWindow *frame() { return app->mainWindow()->findChildWindow(QStringLiteral("form_main")); }
    template<class T = QLineEdit>
    static T *child(entry::form_main *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        // A missing child is a non-fatal failure: the test goes on and the pointer is still
        // returned, null included.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    scoring::Night &night() { return *app->context().night; }
    QString programFile(const QString &name) const { return app->context().programFile(name); }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    // Declared last, so it is destroyed before the desktop and the folder it was built with.
    std::unique_ptr<shell::Application> app;
};

} // namespace entry_test
