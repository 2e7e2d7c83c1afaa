#include "entry/night_data_io.h"

#include "config/match_globals.h"
#include "platform/desktop.h"
#include "scoring/entry_check.h"
#include "scoring/night.h"
#include "scoring/night_file.h"
#include "scoring/night_file_error.h"
#include "scoring/night_file_reader.h"
#include "scoring/night_file_writer.h"
#include "store/database.h"
#include "store/error.h"
#include "store/quote_text.h"
#include "store/recordset.h"
#include "text/cp932.h"
#include "text/fixed_length.h"
#include "text/str.h"
#include "text/text_error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace entry {

namespace {

const store::JetSql player_query(u"他データ読み込み用ダイナ"_s);

// The lines of a merge message: joined by CR, with a CR after the last one.
QString crLines(const QStringList &lines)
{
    return lines.join(u'\r') + u'\r';
}

// A seat name without the blanks that pad it to ten characters.
QString unpadded(const QString &name)
{
    qsizetype end = name.size();
    while (end > 0 && name.at(end - 1) == u' ')
        --end;
    return name.left(end);
}

// A name as a seat and a data file hold it: its first ten characters, a
// character Shift_JIS cannot hold as "?", without the padding blanks.
QString fileForm(const QString &name)
{
    return unpadded(text::heldCp932(text::fixedLength(name, scoring::Score_rec::name_length)));
}

} // namespace

LaneChart LaneChart::of(const scoring::Night &night)
{
    LaneChart chart;
    chart.cols = night.last_sen / 6 + 2;
    for (int r = 1; r <= 6; ++r)
        chart.rowHeaders << (text::Str(r) + u"番目"_s).right(3);
    for (int c = 1; c < chart.cols; ++c)
        chart.colHeaders << u"ﾚｰﾝ"_s + text::Str(c);
    const int last = std::min<int>(night.last_sen, int(night.sen_id.size()) - 1);
    for (int s = 0; s <= last; ++s) {
        if (night.sen_id[s] == -1) continue;
        chart.cells.append({ s % 6 + 1, s / 6 + 1, night.sen_name.value(s) });
    }
    return chart;
}

NightDataIo::NightDataIo(scoring::Night &night, platform::Desktop &desktop, store::Database &db,
                         const config::MatchGlobals &match, QString programDir, QObject *parent)
    : QObject(parent)
    , m_night(night)
    , m_desktop(desktop)
    , m_db(db)
    , m_match(match)
    , m_programDir(std::move(programDir))
{
}

NightDataIo::~NightDataIo() = default;

void NightDataIo::setEntryCheck(std::function<QString()> check)
{
    m_entryCheck = std::move(check);
}

// --- texts ---------------------------------------------------------------

QString NightDataIo::checkQuestion()
{
    return u"入力されていないデータがある可能性があります。入力に戻りますか？"_s;
}

QString NightDataIo::numberPrompt()
{
    return QStringList { u"他のコンピュータで"_s, u"読み込むときの"_s, u"番号を入力して"_s, u"ください。"_s }.join(
        u'\r');
}

QString NightDataIo::numberTitle()
{
    return u"データ番号の入力"_s;
}

QString NightDataIo::writtenMessage(const QString &number)
{
    return u"ファイルへのデータの書き出しが終了しました"_s + u'\r' + u"ファイル番号は　"_s + number + u"　です。"_s;
}

QString NightDataIo::notWrittenMessage(const QString &fileName, bool plainName)
{
    const QString why = plainName ? u"書き込みのできないフォルダーか、ディスクの空きが足りない可能性があります。"_s
                                  : u"ファイル番号に「/」や「\\」は使えません。"_s;
    return QStringList { u"ファイル "_s + fileName + u" を書き出せませんでした。"_s, why,
                         u"ファイルには何も書き込まれていません。入力したスコアはそのままです。"_s }
        .join(u'\r');
}

QString NightDataIo::dataFilter(bool with_backups)
{
    return with_backups ? u"データファイル (*.dat or *.cdt),バックアップファイル(*.bup)|*.dat;*.cdt;*.bup"_s
                        : u"データファイル (*.dat or *.cdt)|*.dat;*.cdt"_s;
}

QString NightDataIo::resumptionQuestion()
{
    return QStringList { u"同じ日付のデータで、"_s, u"保存されていないデータがあります。"_s, u"読み込みますか？"_s }.join(
        u"\r\n"_s);
}

QString NightDataIo::mergeText(MergeState state, const QString &name)
{
    const QStringList asked { u"ファイルを調べてみると、"_s, name + u"選手が違うIDで"_s, u"登録されています。"_s,
                              u"読み込まれる側の登録IDに変更しますか？"_s };
    switch (state) {
    case MergeState::NotRegistered:
        return crLines({ u"新規に読み込むファイルを調べると、"_s, u"読み込まれる側に登録されていない"_s,
                          name + u"選手が登録されています。"_s, u"この選手を登録します。"_s });
    case MergeState::SamePlayer:
        return {};
    case MergeState::IdTaken:
        return crLines({ u"ファイルを調べてみると、"_s, name + u"選手と同じIDに、"_s, u"違う選手が登録されています。"_s,
                          name + u"選手の登録IDを変更して"_s, u"登録します。"_s });
    case MergeState::NameElsewhere:
        return crLines(asked + QStringList { u"[いいえ]を選択すると同姓同名の違う選手として登録します。"_s });
    case MergeState::IdTakenNameElsewhere:
        return crLines(asked
                       + QStringList { u"[いいえ]を選択すると同姓同名の違う"_s, u"選手としてIDを変えて登録します。"_s });
    }
    return {};
}

// --- backup ----------------------------------------------------------------

QString NightDataIo::backupPath() const
{
    return QDir(m_programDir).filePath(
        scoring::Night_file_writer::backup_file_name(m_match.siai_yy, m_match.siai_mm, m_match.siai_dd));
}

bool NightDataIo::backupExists() const
{
    QFile file(backupPath());
    return file.open(QIODevice::ReadOnly);
}

bool NightDataIo::writeBackup()
{
    const scoring::Night_stamp stamp { m_match.kaijo_id, m_match.siai_yy, m_match.siai_mm, m_match.siai_dd };
    try {
        scoring::Night_file_writer::write(backupPath(), m_night, stamp);
        return true;
    } catch (const text::TextError &) {
        // The backup is written again with the next sheet shown; the last
        // good file stays in place meanwhile.
        return false;
    }
}

// --- writing a data file -----------------------------------------------------

NightDataIo::WriteOutcome NightDataIo::writeDataFile()
{
    const QString check = m_entryCheck ? m_entryCheck() : scoring::entry_check_text(m_night);
    if (check != scoring::no_half_entered_text()) {
        if (m_desktop.message(checkQuestion(), platform::Buttons::YesNo, platform::Icon::Warning)
            == platform::Answer::Yes)
            return WriteOutcome::BackToEntry;
    }

    Q_EMIT screensHidden();
    WriteOutcome outcome = WriteOutcome::Cancelled;
    const std::optional<QString> number = m_desktop.input(numberPrompt(), numberTitle(), u"000000"_s);
    if (number && !number->isEmpty()) {
        const QString name = scoring::Night_file_writer::data_file_name(*number);
        const QString path = QDir(m_programDir).filePath(name);
        const scoring::Night_stamp stamp { m_match.kaijo_id, m_match.siai_yy, m_match.siai_mm, m_match.siai_dd };
        // A number that makes no plain file name (a folder in it) is not written.
        const bool plain_name = !name.contains(u'/') && !name.contains(u'\\');
        // The file is written to a temporary one that takes its name only
        // once it is whole, so a failure leaves no part of a file behind
        // and an earlier file of the number as it was.
        bool written = false;
        if (plain_name) {
            try {
                scoring::Night_file_writer::write(path, m_night, stamp);
                written = true;
            } catch (const text::TextError &) {
                written = false;
            }
        }
        if (written) {
            m_lastDataFile = path;
            m_desktop.message(writtenMessage(*number));
            outcome = WriteOutcome::Written;
        } else {
            // Never tell the operator a file was written when it was not,
            // nor leave him without a word.
            m_desktop.beep();
            m_desktop.message(notWrittenMessage(name, plain_name), platform::Buttons::Ok, platform::Icon::Critical);
            outcome = WriteOutcome::Failed;
        }
    }
    finishDialogs();
    return outcome;
}

// --- reading a file ------------------------------------------------------------

NightDataIo::ReadOutcome NightDataIo::readFile(bool offer_backups)
{
    ReadOutcome outcome;
    Q_EMIT screensHidden();

    int highest = 0;
    try {
        highest = m_db.scalar(u"SELECT MAX(選手ID) FROM 選手"_s).toInt();
    } catch (const store::Error &) {
        highest = 0;
    }

    platform::FileDialogSpec spec;
    spec.folder = m_programDir;
    spec.filter = dataFilter(offer_backups);
    const std::optional<QString> chosen = m_desktop.openFile(spec);
    if (!chosen || chosen->isEmpty()) {
        finishDialogs();
        return outcome;
    }
    outcome.path = *chosen;

    Q_EMIT waitBanner(true);
    scoring::Night_file file;
    try {
        file = scoring::Night_file_reader::read(outcome.path);
    } catch (const scoring::Night_file_error &) {
        Q_EMIT waitBanner(false);
        m_desktop.beep();
        m_desktop.message(scoring::Night_file_error::user_text());
        outcome.status = ReadOutcome::Status::NotADataFile;
        finishDialogs();
        return outcome;
    }

    outcome.firstSeat = file.apply(m_night);
    outcome.seatsAdded = file.seats_added();
    Q_EMIT waitBanner(false);

    merge(outcome, highest);
    foldSeatedTwice(outcome);
    outcome.status = ReadOutcome::Status::Read;
    Q_EMIT seatsChanged(outcome.playersAdded);
    finishDialogs();
    return outcome;
}

MergeState NightDataIo::classify(int id, const QString &name, int *otherId) const
{
    *otherId = -1;
    // A seat holds the first ten characters of a name, and a file holds them
    // as Shift_JIS can ("?" for a character it cannot hold). The registered
    // names are compared in that same form, so that a long name or one with
    // a rare character is recognised as the player it is; the padding blanks
    // do not count on either side.
    const QString wanted = fileForm(name);
    bool id_found = false;
    bool id_with_name = false;
    try {
        const QList<QVariantList> rows = m_db.select(u"SELECT 選手ID, 選手名 FROM 選手 ORDER BY 選手ID"_s);
        for (const QVariantList &row : rows) {
            const int row_id = row.value(0).toInt();
            const bool same_name = fileForm(row.value(1).toString()) == wanted;
            if (row_id == id) {
                id_found = true;
                id_with_name = id_with_name || same_name;
            } else if (same_name && *otherId == -1) {
                *otherId = row_id;
            }
        }
    } catch (const store::Error &) {
        // A look-up that fails finds nothing.
        *otherId = -1;
        return MergeState::NotRegistered;
    }
    if (id_with_name) {
        *otherId = -1;
        return MergeState::SamePlayer;
    }
    const bool name_found = *otherId != -1;
    if (id_found) return name_found ? MergeState::IdTakenNameElsewhere : MergeState::IdTaken;
    return name_found ? MergeState::NameElsewhere : MergeState::NotRegistered;
}

bool NightDataIo::addPlayer(int id, const QString &name, int hcp)
{
    try {
        store::Recordset rs(m_db, player_query, store::RecordsetType::Dynaset);
        rs.addNew();
        rs.setValue(0, id);
        rs.setValue(1, unpadded(name));
        rs.setValue(2, m_match.srs_id);
        rs.setValue(3, hcp);
        rs.update();
        return true;
    } catch (const store::Error &) {
        return false;
    }
}

void NightDataIo::merge(ReadOutcome &outcome, int highest)
{
    const auto ask = [this](const QString &text) {
        platform::Message box;
        box.text = text;
        box.buttons = platform::Buttons::YesNo;
        box.systemModal = true;
        return m_desktop.message(box) == platform::Answer::Yes;
    };
    const auto add = [&](SeatMerge &m, int hcp) {
        m.added = addPlayer(m.sen_id, m.name, hcp);
        if (m.added) outcome.playersAdded = true;
        // An ID taken here by this read is in use too: a later seat that
        // needs a new ID must not get it.
        highest = std::max(highest, m.sen_id);
    };

    for (int s = outcome.firstSeat; s <= m_night.last_sen; ++s) {
        if (m_night.sen_id[s] == -1) continue;
        SeatMerge m;
        m.seat = s;
        m.fileId = m_night.sen_id[s];
        m.sen_id = m.fileId;
        m.name = m_night.sen_name[s];
        // Classified when its turn comes, so that players added by the
        // seats before it count as registered.
        m.state = classify(m.fileId, m.name, &m.otherId);
        const int hcp = m_night.sen_hcp[s];
        // The seat holds the name padded to ten characters; the messages
        // name the player without the padding.
        const QString shown = unpadded(m.name);
        switch (m.state) {
        case MergeState::NotRegistered:
            m_desktop.message(mergeText(m.state, shown));
            add(m, hcp);
            break;
        case MergeState::SamePlayer:
            break;
        case MergeState::IdTaken:
            m.sen_id = highest + 1;
            m_desktop.message(mergeText(m.state, shown));
            add(m, hcp);
            break;
        case MergeState::NameElsewhere:
            if (ask(mergeText(m.state, shown)))
                m.sen_id = m.otherId;
            else
                add(m, hcp);
            break;
        case MergeState::IdTakenNameElsewhere:
            if (ask(mergeText(m.state, shown))) {
                m.sen_id = m.otherId;
            } else {
                m.sen_id = highest + 1;
                add(m, hcp);
            }
            break;
        }
        m_night.sen_id[s] = m.sen_id;
        outcome.merges.append(m);
    }
}

QString NightDataIo::conflictMessage(const QStringList &lines)
{
    return (QStringList { u"次の選手はこの試合の席にすでにいて、同じゲームに入力済みのスコアがあるため、"_s,
                          u"ファイルのそのゲームを読み込みませんでした。"_s }
            + lines)
        .join(u'\r');
}

void NightDataIo::foldSeatedTwice(ReadOutcome &outcome)
{
    QStringList conflicts;
    for (SeatMerge &m : outcome.merges) {
        const int s = m.seat;
        int t = 0;
        while (t < s && m_night.sen_id[t] != m_night.sen_id[s])
            ++t;
        if (t == s) continue;

        // The player has a seat already: the file's games go into it where
        // that seat's sheet is empty; a game entered in both stays as it is.
        m.foldedInto = t;
        for (int g = 0; g <= m_night.max_game(); ++g) {
            scoring::Score_rec &from_file = m_night.score_tbl(s, g);
            scoring::Score_rec &seated = m_night.score_tbl(t, g);
            if (!scoring::ballEntered(from_file.mark_cd, from_file.mark_kind)) continue;
            if (scoring::ballEntered(seated.mark_cd, seated.mark_kind)) {
                m.conflictGames.append(g + 1);
                conflicts << unpadded(m_night.sen_name[t]) + u"選手の 第"_s + text::Str(g + 1) + u"ゲーム"_s;
                continue;
            }
            const QString name = seated.sen_name;
            seated = from_file;
            seated.sen_name = name;
        }
        m_night.sen_id[s] = -1;
        m_night.sen_name[s] = scoring::Night_file::unnamed_seat_text();
        m_night.sen_hcp[s] = -1;
        for (int g = 0; g <= m_night.max_game(); ++g) {
            scoring::Score_rec &sheet = m_night.score_tbl(s, g);
            sheet = scoring::Score_rec {};
            sheet.reset_marks();
        }
    }

    // Whole lanes added by this read that are left without a player go again.
    int last = outcome.firstSeat - 1;
    for (int s = outcome.firstSeat; s <= m_night.last_sen; ++s) {
        if (m_night.sen_id[s] != -1) last = s;
    }
    const int lanes_end = outcome.firstSeat + (last - outcome.firstSeat + 6) / 6 * 6 - 1;
    if (lanes_end < m_night.last_sen) {
        m_night.resize_seats(lanes_end);
        outcome.seatsAdded = lanes_end - outcome.firstSeat + 1;
    }

    if (!conflicts.isEmpty()) m_desktop.message(conflictMessage(conflicts), platform::Buttons::Ok, platform::Icon::Warning);
}

// --- resumption and dispatch -----------------------------------------------------

NightDataIo::ReadOutcome NightDataIo::offerResumption()
{
    if (!backupExists()) return {};
    if (m_desktop.message(resumptionQuestion(), platform::Buttons::YesNo) != platform::Answer::Yes) return {};
    return readFile(true);
}

void NightDataIo::Cmd_Data_IO(int index)
{
    switch (index) {
    case 0:
        writeDataFile();
        break;
    case 1:
        readFile();
        break;
    case 2:
        writeBackup();
        break;
    default:
        break;
    }
}

void NightDataIo::finishDialogs()
{
    Q_EMIT screensShown();
    if (!m_programDir.isEmpty()) QDir::setCurrent(m_programDir);
}

} // namespace entry
