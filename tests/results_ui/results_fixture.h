/*
 * Starts the whole program in a temporary folder with a scripted desktop before each
 * results-screen test. It then gives the tests helpers to set the fixture match, open the results
 * data form for a list of bowlers, and find widgets and sub-windows by object name. Everything
 * after SetUp reaches the program through app, so SetUp has to have passed before ctx, open or
 * shown are called. TearDown destroys the program before tmp and desktop go, then moves the
 * working directory to the system temp path.
 */
#pragma once

#include "night_fixture.h"

#include "config/match_globals.h"
#include "platform/scripted_desktop.h"
#include "results_ui/form_data.h"
#include "results_ui/results_install.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "support/start_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace results_ui_test {

// The program started in a temporary folder, ready to open the results
// screen for a fixture night.
class ResultsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        // If either ASSERT in SetUp fails, the test body is skipped, so no test runs against a
        // half-started program.
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
    }
    void TearDown() override
    {
        // Resetting here destroys the program while the temporary folder and the scripted desktop
        // still exist, and before the working directory is moved.
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    shell::AppContext &ctx() { return app->context(); }

    // The match of the fixture nights: ID 120, match 4 of the season, on
    // 10 May 2024 at the venue given.
    void setMatch(int season, int venue)
    {
        config::MatchGlobals &m = ctx().match;
        m.siai_id = 120;
        m.srs_id = std::int16_t(season);
        m.siai_no = 4;
        m.siai_yy = 2024;
        m.siai_mm = 5;
        m.siai_dd = 10;
        m.kaijo_id = std::uint8_t(venue);
    }

    results_ui::Form_Data *open(const std::vector<Bowler> &bowlers, int max_game = 2)
    {
        return results_ui::openData(ctx(), hand_over(bowlers, max_game));
    }

    template <typename T> static T *child(QWidget *form, const QString &name)
    {
        // A missing widget is a non-fatal failure that names the widget, and null is returned.
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void click(QWidget *form, const QString &name) { child<QPushButton>(form, name)->click(); }
    // Runs pending deleteLater requests at once, so closed forms are really destroyed before the
    // test checks the windows again.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    bool shown(const QString &objectName) const
    {
        QMdiSubWindow *frame = app->mainWindow()->findChildWindow(objectName);
        // A window that does not exist under that object name counts as not shown.
        return frame && frame->isVisible();
    }
    bool menuShown() const { return app->mainMenu()->frame()->isVisible(); }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<shell::Application> app;
};

} // namespace results_ui_test
