#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace config {
struct MatchGlobals;
}
namespace platform {
class Desktop;
}
namespace scoring {
class Night;
}
namespace store {
class Database;
}

namespace entry {

// How a player of a file read meets the players of this database.
enum class MergeState {
    NotRegistered = 0, // neither the ID nor the name is known here: registered
    SamePlayer = 1, // this ID with this name exists: taken over as it is
    IdTaken = 2, // another player has the ID, the name is unknown: new ID
    NameElsewhere = 3, // the name is registered under another ID: asked
    IdTakenNameElsewhere = 5, // another player has the ID and the name has another ID: asked
};

// What the merge did with one new seat.
struct SeatMerge
{
    int seat = 0; // the seat of the night
    int fileId = 0; // 選手ID as the file gave it
    QString name; // the seat's name (10 characters)
    MergeState state = MergeState::SamePlayer;
    int otherId = -1; // states 3 and 5: the first ID registered under the name
    int sen_id = 0; // the ID the seat holds after the merge
    bool added = false; // a row was added through 他データ読み込み用ダイナ
    // The player sits in this night already: the seat his games went into
    // (-1 when he did not), and the games (1-based) not read because both
    // that seat and the file hold balls for them.
    int foldedInto = -1;
    QList<int> conflictGames;
};

// The lane chart Grd_LN as a read leaves it: 7 rows, one column per lane
// plus the header column; what the participants screen shows after
// seatsChanged().
struct LaneChart
{
    struct Cell
    {
        int row = 0; // 1..6: seat mod 6 + 1
        int col = 0; // 1..: seat div 6 + 1
        QString name;
    };

    int rows = 7;
    int cols = 0; // last_sen div 6 + 2
    int firstColWidth = 500; // twips
    int colWidth = 850; // twips, every other column
    QStringList rowHeaders; // rows 1..6: "1番目" .. "6番目"
    QStringList colHeaders; // columns 1..cols-1: "ﾚｰﾝ 1", "ﾚｰﾝ 2", ..
    QList<Cell> cells; // every seat with a player
    int selectedRow = 1;
    int selectedCol = 1;

    static LaneChart of(const scoring::Night &night);
};

// The data exchange and backup files of score entry (Cmd_Data_IO 0, 1, 2)
// and the resumption question when score entry opens: the rules without the
// widgets. Every dialog, message and beep goes through the Desktop; files
// live in the program folder.
//
// How form_main uses it (form_main keeps one, made by attach()):
//
//   NightDataIo dataIo(*ctx.night, ctx.desktop, ctx.db, ctx.match, ctx.programDir);
//   dataIo.setEntryCheck([this] { return m_finish->Cmd_INFO(); });  // shown in Form_INFO
//   connect(&dataIo, &NightDataIo::screensHidden, ...);  // hide form_main and Form_Player
//   connect(&dataIo, &NightDataIo::screensShown, ...);   // show them again
//   connect(&dataIo, &NightDataIo::waitBanner, ...);     // Form_Wait showNow/hideNow
//   connect(&dataIo, &NightDataIo::seatsChanged, ...);   // lane chart of Form_Player
//
//   - load: after INIT and before the first sheet is shown (the first
//     backup would replace the file being offered), call
//     offerResumption(); when it returns a read (ReadOutcome::Status::Read) show
//     the sheet again.
//   - New_score step 11: writeBackup() (after the match globals were
//     copied into the sheet).
//   - Cmd_Data_IO(0) and menu_data(0) "データ書き出し": writeDataFile().
//   - Cmd_Data_IO(1) and menu_data(1) "データ読み込み": readFile(); after a
//     read show the sheet of (cur_sen, cur_game) again.
//   - Cmd_Data_IO(index) runs the one of the three the index names.
//
// The participants screen (its own developer) connects to seatsChanged()
// to rebuild Grd_LN from LaneChart::of(night) and, when playersAdded,
// to requery its player list; form_main passes its NightDataIo on (or
// forwards the signal).
class NightDataIo : public QObject
{
    Q_OBJECT

public:
    NightDataIo(scoring::Night &night, platform::Desktop &desktop, store::Database &db,
                const config::MatchGlobals &match, QString programDir, QObject *parent = nullptr);
    ~NightDataIo() override;

    // The check of Cmd_INFO run before a data file is written: the
    // calculation of the sheet on screen, then the check text of the night,
    // shown in the check window. Without one, scoring::entry_check_text of
    // the sheets as they are, shown nowhere.
    void setEntryCheck(std::function<QString()> check);

    // Cmd_Data_IO(2): the backup of the whole night, "B_" + YYMMDD + ".bup"
    // of the match date. The new file replaces the old one only once it is
    // written whole. No message; false when it could not be written.
    bool writeBackup();
    // The backup file of the night's date, with the program folder.
    QString backupPath() const;
    bool backupExists() const;

    enum class WriteOutcome {
        BackToEntry, // the check found unentered data and the operator went back
        Cancelled, // no file number given
        Written, // the file was written and the two-line message shown
        Failed, // the file could not be written (beep and notWrittenMessage)
    };
    // Cmd_Data_IO(0): the check question, the number prompt, the data file
    // "B_" + number + ".dat" and its message. Screens hidden and shown again
    // around the prompt.
    WriteOutcome writeDataFile();
    // The path of the last data file written (empty before).
    QString lastDataFile() const { return m_lastDataFile; }

    struct ReadOutcome
    {
        enum class Status {
            Cancelled, // no file chosen (or the resumption declined): nothing changed
            NotADataFile, // beep and the message; the night is as it was
            Read, // seats added and merged
        };
        Status status = Status::Cancelled;
        QString path; // the file chosen
        int firstSeat = -1; // the first seat added
        int seatsAdded = 0; // whole lanes of six
        QList<SeatMerge> merges; // the new seats with a player, in seat order
        bool playersAdded = false;

        // The seat of the first player read (the seat he already had when
        // he sits in this night already); -1 when the file had no player.
        int firstPlayerSeat() const
        {
            if (merges.isEmpty()) return -1;
            const SeatMerge &m = merges.first();
            return m.foldedInto >= 0 ? m.foldedInto : m.seat;
        }
    };
    // Cmd_Data_IO(1): the open dialog (backup files offered too when
    // offer_backups), the file read and checked whole, the seats added in
    // lanes of six, max_game raised, the merge of every new player with the
    // database with its messages and questions, then seatsChanged().
    ReadOutcome readFile(bool offer_backups = false);

    // The load of score entry: when the backup of the night's date exists,
    // asks whether to read it; Yes reads it with backup files offered.
    ReadOutcome offerResumption();

    // Cmd_Data_IO(index) Click: 0 writeDataFile, 1 readFile, 2 writeBackup.
    void Cmd_Data_IO(int index);

    // The texts of the screen, for tests and captions.
    static QString checkQuestion(); // "入力されていないデータがある…戻りますか？"
    static QString numberPrompt(); // the four lines joined by CR
    static QString numberTitle(); // "データ番号の入力"
    static QString writtenMessage(const QString &number);
    // The file of this name could not be written; plainName false: the
    // number held a folder separator.
    static QString notWrittenMessage(const QString &fileName, bool plainName);
    static QString dataFilter(bool with_backups);
    static QString resumptionQuestion(); // three lines joined by CR LF
    // The message (state 0 and 2) or question (states 3 and 5) of a merge;
    // empty for state 1.
    static QString mergeText(MergeState state, const QString &name);
    // The message naming the games of players already seated that a read
    // left as they were; lines such as "佐藤選手の 第 2ゲーム".
    static QString conflictMessage(const QStringList &lines);

Q_SIGNALS:
    // Before a data file is written or read: hide score entry and
    // participants. screensShown() always follows, also after a fault.
    void screensHidden();
    void screensShown();
    // The wait banner while a file is read (true) and gone again (false).
    void waitBanner(bool shown);
    // A read added seats: rebuild the lane chart (LaneChart::of) and, when
    // playersAdded, requery the player list.
    void seatsChanged(bool playersAdded);

private:
    MergeState classify(int id, const QString &name, int *otherId) const;
    bool addPlayer(int id, const QString &name, int hcp);
    void merge(ReadOutcome &outcome, int highest);
    // A player of the file who is seated in this night already (crash
    // recovery after placing the players again) keeps his one seat.
    void foldSeatedTwice(ReadOutcome &outcome);
    void finishDialogs();

    scoring::Night &m_night;
    platform::Desktop &m_desktop;
    store::Database &m_db;
    const config::MatchGlobals &m_match;
    QString m_programDir;
    std::function<QString()> m_entryCheck;
    QString m_lastDataFile;
};

} // namespace entry
