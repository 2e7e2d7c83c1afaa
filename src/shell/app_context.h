#pragma once

#include <QString>

namespace platform {
class Desktop;
}
namespace config {
class SettingsStore;
struct Settings;
struct MatchGlobals;
struct ViewGlobals;
}
namespace store {
class Database;
}
namespace scoring {
class Night;
}

namespace shell {

class Form_menu;
class ScreenHost;
class Navigator;

// What the screens share, owned by the Application and handed to every screen
// by reference.
struct AppContext {
    platform::Desktop &desktop;
    config::SettingsStore &store;
    config::Settings &settings;
    config::MatchGlobals &match;
    // The hand-offs between the statistics views.
    config::ViewGlobals &views;
    store::Database &db;
    // The program folder, also the current folder; files without a path live here.
    QString programDir;
    // The main window, set once it exists; for the shell's own windows.
    Form_menu *menu = nullptr;
    // Opens, shows, hides and closes every screen (the main window); set
    // once it exists, before any screen opens.
    ScreenHost *host = nullptr;
    // The hand-offs between screens; set by whoever puts the program
    // together (without one a screen goes nowhere else).
    Navigator *navigator = nullptr;
    // The score sheets and entry position of the match night, set once the
    // settings are read.
    scoring::Night *night = nullptr;

    QString programFile(const QString &name) const;
};

} // namespace shell
