#pragma once

#include "platform/scripted_desktop.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "support/start_options.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace support {

// The program started in a temporary folder, dialogs answered by the scripted
// desktop, with a screen of the test on a button of the main menu.
class MenuScreenTest : public ::testing::Test
{
protected:
    // Starts the program with open() behind the main menu's button screen.
    void start(shell::Form_Start::Screen screen, std::function<void(shell::AppContext &)> open)
    {
        ASSERT_TRUE(tmp.isValid());
        app = std::make_unique<shell::Application>(desktop, startOptionsIn(tmp));
        app->addInstaller([screen, open](shell::Application &a) {
            shell::AppContext *ctx = &a.context();
            a.mainMenu()->attach(screen, [ctx, open] { open(*ctx); });
        });
        ASSERT_EQ(app->start(), shell::Application::StartResult::Started);
    }
    void TearDown() override
    {
        app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    // The frame of the screen named key; null when it is not open.
    QMdiSubWindow *frameOf(const QString &key) const { return app->mainWindow()->findChildWindow(key); }
    bool frameShown(const QString &key) const
    {
        QMdiSubWindow *frame = frameOf(key);
        return frame && frame->isVisible();
    }
    // Presses the main menu's button and gives the screen named key.
    template <typename T> T *openFromMenu(shell::Form_Start::Screen screen, const QString &key)
    {
        app->mainMenu()->open(screen);
        QMdiSubWindow *frame = frameOf(key);
        return frame ? qobject_cast<T *>(frame->widget()) : nullptr;
    }
    // The control of the screen by its name; a test failure when it has none.
    template <typename T> static T *child(const QObject *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    QTemporaryDir tmp;
    platform::ScriptedDesktop desktop;
    std::unique_ptr<shell::Application> app;
};

} // namespace support
