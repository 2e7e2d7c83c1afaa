/*
 * Turns a Night into the item lines of a night file and writes them as CP932 text. lines first
 * writes the number of occupied seats (sen_id not -1) and the game count. For each occupied seat
 * it writes the id and fixed name, the stamp's venue and date, and per game five items for each of
 * the 21 ball slots, every frame score and the handicap.
 */
#include "scoring/night_file_writer.h"

#include "scoring/night.h"
#include "text/cp932.h"
#include "text/cp932_writer.h"
#include "text/format.h"
#include "text/text_error.h"
#include "text/write_items.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace scoring {

namespace {

QString item(const QVariant &value)
{
    // A QString value goes through text::heldCp932 first; any other type goes to writeItems
    // unchanged.
    return text::writeItems({ value.typeId() == QMetaType::QString ? QVariant(text::heldCp932(value.toString())) : value });
}

} // namespace

QStringList Night_file_writer::lines(const Night &night, const Night_stamp &stamp)
{
    // Clipping to sen_id and then to score_tbl keeps every index below valid even if last_sen runs
    // past either.
    const int last = std::min<int>(night.last_sen, int(night.sen_id.size()) - 1);
    const int seat_bound = std::min(last, night.score_tbl.seat_bound());
    // The header count must equal the number of seat blocks written below, which skip the same -1
    // seats.
    int seats = 0;
    for (int s = 0; s <= seat_bound; ++s)
        if (night.sen_id[s] != -1) ++seats;

    QStringList out;
    out << item(seats) << item(night.max_game() + 1);
    for (int s = 0; s <= seat_bound; ++s) {
        if (night.sen_id[s] == -1) continue;
        out << text::writeItems({ night.sen_id[s], Score_rec::fixed_name(text::heldCp932(night.sen_name.value(s))) });
        out << item(stamp.kaijo_id) << item(stamp.yy) << item(stamp.mm) << item(stamp.dd);
        for (int g = 0; g <= night.max_game(); ++g) {
            const Score_rec &sheet = night.score_tbl(s, g);
            for (std::size_t k = 0; k <= std::size_t(last_ball_slot); ++k) {
                out << item(sheet.mark_txt[k]) << item(int(sheet.mark_cd[k])) << item(int(sheet.pin_cnt[k]))
                    << item(sheet.mark_kind[k]) << item(int(sheet.pin_bits[k]));
            }
            for (const int score : sheet.fl_score)
                out << item(score);
            out << item(sheet.hcp);
        }
    }
    return out;
}

void Night_file_writer::write(const QString &path, const Night &night, const Night_stamp &stamp)
{
    text::writeCp932File(path, lines(night, stamp));
}

QString Night_file_writer::backup_file_name(int yy, int mm, int dd)
{
    // Example: yy 7, mm 11, dd 9 give "B_" + "07" + "1109" + ".bup", so B_071109.bup.
    return u"B_"_s + text::Format(double(yy % 100), u"00"_s) + text::Format(double(mm * 100 + dd), u"0000"_s)
        + u".bup"_s;
}

QString Night_file_writer::data_file_name(const QString &number)
{
    // Only the first six characters of number are formatted.
    return u"B_"_s + text::Format(number.left(6), u"000000"_s) + u".dat"_s;
}

} // namespace scoring
