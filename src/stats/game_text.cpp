/*
 * Makes the text file of a scorebook choice's games and writes it in CP932. gameText opens スコアブック
 * under the scorebook filter and looks up each column's ordinal once; a missing column reads as
 * null. It then writes one line per row, converting each stored mark through Mark_chenge and
 * caching the result per distinct text. writeGameTextFile encodes the finished text and saves it
 * through QSaveFile.
 */
#include "stats/game_text.h"

#include "stats/scorebook_print.h"
#include "store/recordset.h"
#include "text/cp932.h"
#include "text/format.h"
#include "text/text_error.h"
#include "text/width.h"

#include <QHash>
#include <QSaveFile>

#include <memory>

using namespace Qt::StringLiterals;

namespace stats {

namespace {

QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The last three characters of two blanks and the value in "@@@"; a value
// longer than three characters (a negative score, 1000) is written whole.
QString threeWide(const QVariant &v)
{
    const QString t = textOf(v);
    if (t.size() > 3)
        return t;
    return text::Format(QString(u"  "_s + t).right(3), u"@@@"_s);
}

} // namespace

QString Mark_chenge(const QString &mark, bool asStored, const std::array<QString, 11> &spearMarks)
{
    if (asStored)
        return mark;
    // Three blanks pad the mark so that left(2) always has two characters. One leading half-width
    // or ideographic blank is dropped, so " X" and "X" are looked up alike.
    QString t = mark + u"   "_s;
    if (t.startsWith(u' ') || t.startsWith(u'\u3000'))
        t.remove(0, 1);
    // Both sides are folded with toWide, so a mark compares equal whether it was stored half- or
    // full-width.
    const QString head = text::toWide(t.left(2));
    QString code;
    // The first matching Spear_mark wins. k 1…8 gives "s1"…"s8", 9 the spare " /" and 10 the
    // strike " *". A match at k = 3 gives "s3".
    for (int k = 1; k <= 10 && code.isEmpty(); ++k) {
        if (text::toWide(spearMarks[std::size_t(k)] + u"   "_s).left(2) != head)
            continue;
        if (k <= 8)
            code = u"s"_s + QString::number(k);
        else
            code = k == 9 ? u" /"_s : u" *"_s;
    }
    // For an unknown mark, the blank and the mark's first character survive the left(2) after
    // toNarrow.
    if (code.isEmpty())
        code = u" "_s + t;
    return text::Format(text::toNarrow(code).left(2), u"@@"_s);
}

QString gameText(store::Database &db, const GameTextRequest &request)
{
    store::Recordset base(db, store::JetSql(u"スコアブック"_s), store::RecordsetType::Dynaset);
    base.setFilter(scorebookFilter(request.playerId, request.mode, request.seasonId, request.matchId));
    const std::unique_ptr<store::Recordset> rs = base.openRecordset(store::RecordsetType::Dynaset);
    auto ordinal = [&](const QString &name) { return rs->fieldIndex(name); };
    const int name = ordinal(u"選手名"_s);
    const int seasonName = ordinal(u"シーズン名"_s);
    const int match = ordinal(u"試合"_s);
    const int game = ordinal(u"ｹﾞｰﾑ"_s);
    const int award = ordinal(u"入賞"_s);
    const int points = ordinal(u"優Ｐ"_s);
    const int score = ordinal(u"S10"_s);
    const int handicapped = ordinal(u"競技点"_s);
    std::array<int, 21> marks {};
    const QStringList markNames = scorebookMarkFields();
    // A mark column that is missing gets ordinal -1. value then returns null, and the mark is
    // written as two blanks.
    for (int i = 0; i < 21; ++i)
        marks[std::size_t(i)] = ordinal(markNames.at(i));
    auto value = [&](int row, int field) { return field < 0 ? QVariant() : rs->valueAt(row, field); };
    auto number = [&](int row, int field) { return value(row, field).toDouble(); };

    QHash<QString, QString> converted;
    QString out;
    for (int r = 0; rs->hasRow(r); ++r) {
        // The 21 marks, frames apart by one blank, the tenth's three together.
        QString markText;
        for (int i = 0; i < 21; ++i) {
            const QVariant m = value(r, marks[std::size_t(i)]);
            const QString stored = m.isNull() ? u"  "_s : m.toString();
            // A league stores a few dozen different marks: each is converted once.
            auto it = converted.constFind(stored);
            if (it == converted.cend())
                it = converted.insert(stored, Mark_chenge(stored, request.asStored, request.spearMarks));
            markText += *it;
            // Blanks follow marks 1, 3, …, 17, which is nine in all, so marks 18 to 20 of the
            // tenth frame run together.
            if (i % 2 == 1 && i < 18)
                markText += u' ';
        }
        if (request.compact) {
            // The name is padded with two ideographic spaces after widening, and anything beyond
            // six characters is cut off.
            const QString n = text::toWide(textOf(value(r, name)) + u"\u3000\u3000"_s).left(6);
            out += text::Format(n, u"!@@@@@@"_s);
            out += u" "_s + threeWide(value(r, score)) + u">>"_s;
            out += threeWide(value(r, handicapped)) + u"  "_s;
            out += markText;
        } else {
            out += textOf(value(r, name)) + u"選手  "_s;
            out += textOf(value(r, seasonName)) + u" "_s;
            out += text::Format(number(r, match), u"第###試合 "_s);
            out += text::Format(number(r, game), u"第###ゲーム   "_s);
            out += u" "_s + text::Format(textOf(value(r, award)), u"!@@@"_s);
            out += text::Format(textOf(value(r, points)), u"@@@"_s) + u"p"_s;
            out += markText;
            out += u" === 素点"_s + text::Format(textOf(value(r, score)), u"@@@"_s) + u"点\u3000"_s;
            out += u"競技点"_s + text::Format(textOf(value(r, handicapped)), u"@@@"_s) + u"点 ==="_s;
        }
        // Every line ends with CR LF, the last one included.
        out += u"\r\n"_s;
    }
    return out;
}

void writeGameTextFile(const QString &path, const QString &content)
{
    const QByteArray bytes = text::encodeCp932(text::heldCp932(content));
    QSaveFile file(path);
    // With the fallback off, commit fails rather than writing over the target in place when no
    // temporary file can be used. An old file is therefore never left half written.
    file.setDirectWriteFallback(false);
    // A short write counts as a failure. Without a commit, QSaveFile discards its temporary file
    // and the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw text::FileError(path, file.errorString());
}

} // namespace stats
