/*
 * Backs the settings screen. The constructor copies the stored Settings into editable fields.
 * check validates marks and the game count, and on success thisTimeOnly writes the common values
 * into Settings in memory, while save also writes the pins and browser and stores everything. The
 * pin, colour and browser choosers go through the desktop's dialogs and then reset the current
 * folder.
 */
#include "shell/settei_controller.h"

#include "config/settings.h"
#include "config/settings_store.h"
#include "platform/desktop.h"
#include "text/cp932.h"
#include "text/width.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace shell {

SetteiController::SetteiController(config::Settings &settings, config::SettingsStore &store,
                                   platform::Desktop &desktop, const QString &programDir)
    : m_settings(settings), m_store(store), m_desktop(desktop), m_programDir(programDir)
{
    load();
}

// Cuts a mark to one two-byte CP932 character or to the first character plus one following
// one-byte character. For example "Ｘab" gives "Ｘ", "abc" gives "ab", and "aＸ" gives "a". A
// surrogate pair is kept whole when first and is never taken as the second character.
QString SetteiController::markRule(const QString &text)
{
    if (text.isEmpty())
        return text;
    // The first character, a whole surrogate pair when it is one.
    const int firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    const QString c1 = text.left(firstLength);
    if (text::isTwoByteCp932(c1))
        return c1;
    if (text.size() > firstLength) {
        const QString c2 = text.mid(firstLength, 1);
        if (!c2.at(0).isSurrogate() && !text::isTwoByteCp932(c2))
            return c1 + c2;
    }
    return c1;
}

QStringList SetteiController::fixedMarks()
{
    return {u"１"_s, u"２"_s, u"３"_s, u"４"_s, u"５"_s, u"６"_s, u"７"_s, u"８"_s, u"９"_s,
            u"Ｇ"_s, u"－"_s, u"Ｆ"_s, u"　"_s};
}

// Index 8 is the spare and 9 the strike; any other i gives スプリット with i+1 in full-width digits,
// e.g. i = 2 gives スプリット３.
QString SetteiController::markCaption(int i)
{
    if (i == 8)
        return u"スペア"_s;
    if (i == 9)
        return u"ストライク"_s;
    return u"スプリット"_s + text::toWide(QString::number(i + 1));
}

QString SetteiController::pinFilter()
{
    // The filters come in description|pattern pairs, counted from 1 in the order choosePin's
    // filterIndex uses: jpg, bmp, png.
    return u"jpgファイル (*.jpg)|*.jpg|ビットマップファイル (*.bmp)|*.bmp|pngファイル (*.png)|*.png"_s;
}

QString SetteiController::browserFilter()
{
    return u"実行できるファイル (*)|*"_s;
}

QString SetteiController::gamesText()
{
    return u"最大ゲーム数は"_s + text::toWide(QString::number(kMinGames)) + u"から"_s
        + text::toWide(QString::number(kMaxGames)) + u"までの数を入力して下さい。"_s;
}

void SetteiController::load()
{
    for (int i = 0; i < kMarks; ++i)
        marks[std::size_t(i)] = m_settings.Spear_mark[std::size_t(i + 1)];
    // max_game is stored one less than the count shown: a stored 2 shows as "3", and applyCommon
    // subtracts the 1 again.
    games = QString::number(m_settings.max_game + 1);
    hcpPrompt = m_settings.hcp_mynas != 0;
    // Bits 1 and 2 of data_1 become the two showData flags and data_2's bits 1, 2 and 4 the three
    // rules; data1() and data2() pack them back.
    showData = {(m_settings.data_1 & 1) != 0, (m_settings.data_1 & 2) != 0};
    ruleSplit = (m_settings.data_2 & 1) != 0;
    ruleStSp = (m_settings.data_2 & 2) != 0;
    ruleHcp = (m_settings.data_2 & 4) != 0;
    // Stored values above 2 fall back to 0, so both choices stay within 0..2.
    pntTarget = m_settings.data_3 <= 2 ? m_settings.data_3 : 0;
    pntCalc = m_settings.data_4 <= 2 ? m_settings.data_4 : 0;
    pinNames = {m_settings.pin1_name, m_settings.pin2_name, m_settings.pin3_name};
    pinColors = {m_settings.pin1_color, m_settings.pin2_color, m_settings.pin3_color};
    browser = m_settings.brw;
}

std::uint8_t SetteiController::data1() const
{
    // Example: both flags set give 3, only the second gives 2.
    return std::uint8_t((showData[0] ? 1 : 0) + (showData[1] ? 2 : 0));
}

std::uint8_t SetteiController::data2() const
{
    return std::uint8_t((ruleSplit ? 1 : 0) + (ruleStSp ? 2 : 0) + (ruleHcp ? 4 : 0));
}

std::optional<SetteiController::Refusal> SetteiController::check()
{
    // Marks are cut by markRule before any test, and the cut text stays in the fields even when
    // check refuses.
    for (QString &m : marks)
        m = markRule(m);

    bool ok = false;
    // Full-width digits are narrowed first, so "１２" reads as 12; a refusal index of -1 stands for
    // the games field rather than a mark.
    const int n = text::toNarrow(games.trimmed()).toInt(&ok);
    if (!ok || n < kMinGames || n > kMaxGames)
        return Refusal{gamesText(), -1};

    const QStringList fixed = fixedMarks();
    for (int i = 0; i < kMarks; ++i) {
        const QString &m = marks[std::size_t(i)];
        if (m.isEmpty())
            return Refusal{u"「"_s + markCaption(i) + u"」のマークが入力されていません。"_s, i};
        // Marks are compared in their toWide form, both against the fixed score characters and
        // against each other.
        const QString wide = text::toWide(m);
        if (fixed.contains(wide))
            return Refusal{u"「"_s + markCaption(i) + u"」のマーク「"_s + m
                               + u"」はスコアの表示に使われている文字と同じです。"_s + u"\r"_s
                               + u"１～９、Ｇ、－、Ｆ、空白はマークにできません。"_s,
                           i};
        // Only earlier marks are compared, so a duplicate is reported once, with the later mark's
        // index.
        for (int j = 0; j < i; ++j)
            if (text::toWide(marks[std::size_t(j)]) == wide)
                return Refusal{u"「"_s + markCaption(j) + u"」と「"_s + markCaption(i)
                                   + u"」のマークが同じです。"_s + u"\r"_s + u"別のマークにして下さい。"_s,
                               i};
    }
    return std::nullopt;
}

void SetteiController::applyCommon()
{
    // Runs only after check passed, so the conversion succeeds and the count lies within
    // kMinGames..kMaxGames.
    m_settings.max_game = std::int16_t(text::toNarrow(games.trimmed()).toInt() - 1);
    m_settings.hcp_mynas = hcpPrompt ? 1 : 0;
    m_settings.data_1 = data1();
    m_settings.data_2 = data2();
    m_settings.data_3 = std::uint8_t(pntTarget);
    m_settings.data_4 = std::uint8_t(pntCalc);
    for (int i = 0; i < kMarks; ++i)
        m_settings.Spear_mark[std::size_t(i + 1)] = marks[std::size_t(i)];
}

bool SetteiController::save()
{
    // A refused check is shown as a warning and nothing is written to Settings.
    if (const auto refusal = check()) {
        m_desktop.message(refusal->text, platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    applyCommon();
    m_settings.pin1_name = pinNames[0];
    m_settings.pin2_name = pinNames[1];
    m_settings.pin3_name = pinNames[2];
    m_settings.pin1_color = pinColors[0];
    m_settings.pin2_color = pinColors[1];
    m_settings.pin3_color = pinColors[2];
    m_settings.brw = browser;
    // The pin names, colours and browser reach Settings only here; thisTimeOnly leaves them
    // unchanged. sync then writes the store out.
    m_settings.saveOptions(m_store);
    m_store.sync();
    return true;
}

bool SetteiController::thisTimeOnly()
{
    if (const auto refusal = check()) {
        m_desktop.message(refusal->text, platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    applyCommon();
    return true;
}

QString SetteiController::pinPath(int i) const
{
    const QString &name = pinNames[std::size_t(i)];
    if (name.isEmpty())
        return {};
    // A relative name is resolved in the program folder, e.g. "pin1.jpg" becomes
    // <programDir>/pin1.jpg; an empty name gives an empty path.
    return QFileInfo(name).isAbsolute() ? name : QDir(m_programDir).filePath(name);
}

void SetteiController::backToProgramDir() const
{
    // Files without a folder (the database among them) are opened in it.
    if (!m_programDir.isEmpty())
        QDir::setCurrent(m_programDir);
}

bool SetteiController::choosePin(int i)
{
    platform::FileDialogSpec spec;
    spec.folder = m_programDir;
    spec.fileName = pinNames[std::size_t(i)];
    spec.filter = pinFilter();
    const QString suffix = QFileInfo(spec.fileName).suffix().toLower();
    // The filter matching the current file's suffix is preselected; any other suffix, or no name
    // at all, picks jpg.
    spec.filterIndex = suffix == u"bmp"_s ? 2 : suffix == u"png"_s ? 3 : 1;
    const std::optional<QString> chosen = m_desktop.openFile(spec);
    // Runs before the result is checked, so the current folder is reset even after a cancelled
    // dialog.
    backToProgramDir();
    if (!chosen || chosen->isEmpty())
        return false;
    const QFileInfo file(*chosen);
    // A picture of the program folder is kept by its name, as the defaults are.
    pinNames[std::size_t(i)] =
        file.isAbsolute() && QFileInfo(file.absolutePath()) == QFileInfo(m_programDir) ? file.fileName() : *chosen;
    return true;
}

bool SetteiController::chooseColor(int i)
{
    const std::optional<std::int32_t> chosen = m_desktop.chooseColor(pinColors[std::size_t(i)]);
    backToProgramDir();
    if (!chosen)
        return false;
    pinColors[std::size_t(i)] = *chosen;
    return true;
}

bool SetteiController::chooseBrowser()
{
    platform::FileDialogSpec spec;
    QString current = browser.trimmed();
    // A bare program name is looked up on the search path so the dialog can start in its folder;
    // if not found, no folder is preset.
    if (!current.isEmpty() && !QFileInfo(current).isAbsolute()) {
        const QString found = QStandardPaths::findExecutable(current);
        if (!found.isEmpty())
            current = found;
    }
    if (QFileInfo(current).isAbsolute()) {
        spec.folder = QFileInfo(current).absolutePath();
        spec.fileName = current;
    }
    spec.filter = browserFilter();
    const std::optional<QString> chosen = m_desktop.openFile(spec);
    backToProgramDir();
    if (!chosen || chosen->isEmpty())
        return false;
    const QFileInfo file(*chosen);
    // Folders and non-executable files are refused with a message, and browser keeps its old
    // value.
    if (!file.isFile() || !file.isExecutable()) {
        m_desktop.message(u"「"_s + QDir::toNativeSeparators(*chosen) + u"」は実行できるファイルではありません。"_s
                              + u"\r"_s + u"ブラウザのプログラムを選んで下さい。"_s,
                          platform::Buttons::Ok, platform::Icon::Warning);
        return false;
    }
    browser = *chosen;
    return true;
}

} // namespace shell
