/*
 * Starts the whole application in a fresh temporary folder for each test, with the night flow
 * installed before start, and stores one season and one venue for tests to build on. Derived
 * SetUps must call this first and return if it failed fatally. TearDown destroys the application
 * before the folder itself is removed.
 */
#pragma once

#include "app/night_flow.h"
#include "platform/scripted_desktop.h"
#include "scoring/night.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "store/database.h"
#include "support/builders.h"
#include "support/start_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringLiteral>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace app_test {

// The whole program started in a temporary folder with its navigator (the
// night's flow) attached, and season 1 春 and venue 1 中央 stored.
class ProgramFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, support::startOptionsIn(tmp));
        // The installer keeps the flow it installs, so flow stays null until the application runs
        // its installers.
        app->addInstaller([this](shell::Application &a) { flow = app::NightFlow::install(a); });
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
        support::addSeason(db(), QStringLiteral("春"));
        support::addVenue(db(), QStringLiteral("中央"));
    }
    void TearDown() override
    {
        app.reset();
        // Moves the working directory out of the temporary folder, in case the program made it
        // current, before QTemporaryDir removes that folder.
        QDir::setCurrent(QDir::tempPath());
    }

    shell::AppContext &ctx() { return app->context(); }
    store::Database &db() { return app->context().db; }
    scoring::Night &night() { return *app->context().night; }
    // Destroys objects whose deleteLater is pending without running an event loop, so closed
    // screens are really gone before the next lookup.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<shell::Application> app;
    app::NightFlow *flow = nullptr;
};

} // namespace app_test
