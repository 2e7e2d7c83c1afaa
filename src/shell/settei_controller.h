#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class Desktop;
}
namespace config {
struct Settings;
class SettingsStore;
}

namespace shell {

// The rules of the settings screen without its widgets: the edits held until
// Save, This time only or Restore, the mapping to the settings globals and
// keys, the mark text rule and the checks before anything is taken, and the
// file and colour choices through the desktop.
class SetteiController
{
public:
    static constexpr int kMarks = 10;
    static constexpr int kMinGames = 1;
    static constexpr int kMaxGames = 12;

    SetteiController(config::Settings &settings, config::SettingsStore &store, platform::Desktop &desktop,
                     const QString &programDir);

    // One full-width character (two bytes in Shift_JIS), or the first
    // character followed by the second when both are half-width; empty stays
    // empty. ＡＢ → Ａ, ab → ab, abc → ab, aＢ → a.
    static QString markRule(const QString &text);
    // The marks of score entry that a mark may not be: １…９, Ｇ, －, Ｆ and
    // the ideographic space (compared after folding to full width).
    static QStringList fixedMarks();
    // How box i (0…9) is named in messages: スプリット１ … スプリット８, スペア, ストライク.
    static QString markCaption(int i);

    // The edits, as the controls show them.
    std::array<QString, kMarks> marks;  // Txt_Spl(0..9)
    QString games;                      // KAZ: the number of games (max_game + 1)
    bool hcpPrompt = false;             // Chk_HCP(0)
    std::array<bool, 2> showData{};     // Chk_Data(0), Chk_Data(1)
    bool ruleSplit = false;             // Chk_rule(0)
    bool ruleStSp = false;              // Chk_STSP
    bool ruleHcp = false;               // Chk_HCP(1)
    int pntTarget = 0;                  // Opt_PntTarget index
    int pntCalc = 0;                    // Opt_PntCalc index
    std::array<QString, 3> pinNames;    // lbl_pin(0..2)
    std::array<std::int32_t, 3> pinColors{}; // back colours of lbl_pin(3..5)
    QString browser;                    // Txt_dir

    // Fills the edits from the settings globals (Restore puts them back the same way).
    void load();

    std::uint8_t data1() const;
    std::uint8_t data2() const;

    // What is refused before anything is taken: the text, and the control to
    // go back to (a mark box 0…9, or -1 for KAZ).
    struct Refusal
    {
        QString text;
        int markIndex = -1;
    };
    // Applies the mark rule to every mark box, then checks the number of
    // games and the marks; nullopt when all can be taken.
    std::optional<Refusal> check();

    // Save: after check(), the globals take the edits and every key is
    // written (max_game, hcp_mynas, data_1…data_4, Spear_mark1…10, the pin
    // names and colours, brw). On a refusal its message is shown and nothing
    // changes; returns whether it was saved.
    bool save();
    // This time only: after check(), max_game, hcp_mynas, data_1…data_4 and
    // the marks go to the globals; nothing is written, the pin pictures,
    // colours and browser stay.
    bool thisTimeOnly();

    // The picture dialog for pin picture i (0…2), in the program folder with
    // the current name; the chosen file becomes its name (a file in the
    // program folder by its name alone). False when cancelled.
    bool choosePin(int i);
    // The colour dialog for pin colour i (0…2) with the current colour.
    bool chooseColor(int i);
    // The program dialog for the browser, starting at the current path.
    bool chooseBrowser();

    // The picture file of pin i as a path: a name without a folder is in the
    // program folder.
    QString pinPath(int i) const;

    static QString pinFilter();
    static QString browserFilter();
    static QString gamesText();

private:
    // The edits that This time only and Save both take.
    void applyCommon();
    void backToProgramDir() const;

    config::Settings &m_settings;
    config::SettingsStore &m_store;
    platform::Desktop &m_desktop;
    QString m_programDir;
};

} // namespace shell
