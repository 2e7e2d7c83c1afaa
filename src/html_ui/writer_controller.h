#pragma once

#include "html/sokuho_writer.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace config {
class SettingsStore;
struct Settings;
}
namespace platform {
class Desktop;
struct FileDialogSpec;
}

namespace html_ui {

// The rules every page writer screen shares, without its widgets: the three
// texts, the output file and its save dialog, すぐ表示 (br_open), writing a
// page through a temporary file, the failure message and the browser.
class WriterController
{
public:
    WriterController(platform::Desktop &desktop, config::SettingsStore &store, config::Settings &settings,
                     const QString &programDir);

    // The message of a page that could not be written.
    static QString failureText();
    // The save dialog's filter.
    static QString fileFilter();

    // Opening: すぐ表示 from br_open and the file of the default name in the
    // program folder (none for an empty name).
    void load(const QString &defaultFileName);
    // Closing: br_open written.
    void save() const;

    const QString &programDir() const { return m_programDir; }
    // The program folder and a name, with one separator between them.
    QString programFile(const QString &name) const;

    html::PageTexts &texts() { return m_texts; }
    const html::PageTexts &texts() const { return m_texts; }
    const QString &filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    bool openAfterWriting() const { return m_open; }
    void setOpenAfterWriting(bool open) { m_open = open; }

    // The save dialog as cmd_filename shows it: the file of Txt_file, the
    // program folder, the filter of both page extensions.
    platform::FileDialogSpec fileDialog() const;
    // cmd_filename: the save dialog; the chosen path becomes the file, a
    // cancel keeps it. False when cancelled.
    bool chooseFile();

    // Writes the page that makePage returns to the file; busy(true) before
    // and busy(false) after the work (the wait banner). Any failure shows
    // failureText() after the banner is gone and returns false, leaving the
    // old file as it was. After a page is written, the browser of brw
    // shows it when すぐ表示 is checked; a browser that cannot be started
    // says nothing.
    bool write(const std::function<QByteArray()> &makePage, const std::function<void(bool)> &busy = {});

private:
    platform::Desktop &m_desktop;
    config::SettingsStore &m_store;
    config::Settings &m_settings;
    QString m_programDir;
    html::PageTexts m_texts;
    QString m_filePath;
    bool m_open = false;
};

} // namespace html_ui
