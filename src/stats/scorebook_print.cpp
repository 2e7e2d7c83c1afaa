#include "stats/scorebook_print.h"

#include "text/format.h"

using namespace Qt::StringLiterals;

namespace stats {

store::JetSql scorebookSql()
{
    return store::JetSql(
        u"SELECT DISTINCTROW データ項目.ID, マーク.S1, マーク.S2, マーク.S3, マーク.S4, マーク.S5, "
        u"マーク.S6, マーク.S7, マーク.S8, マーク.S9, 選手.選手名, 試合.シーズンID, 試合.試合, "
        u"データ項目.ｹﾞｰﾑ, データ項目.優Ｐ, データ項目.入賞, データ項目.S10, データ項目.競技点, "
        u"マーク.M11, マーク.M12, マーク.M21, マーク.M22, マーク.M31, マーク.M32, マーク.M41, "
        u"マーク.M42, マーク.M51, マーク.M52, マーク.M61, マーク.M62, マーク.M71, マーク.M72, "
        u"マーク.M81, マーク.M82, マーク.M91, マーク.M92, マーク.M01, マーク.M02, マーク.M03, "
        u"データ項目.試合日, 会場.会場名, データ項目.試合ID, データ項目.選手ID, シーズン.シーズン名 "
        u"FROM シーズン RIGHT JOIN (マーク INNER JOIN (選手 INNER JOIN (試合 INNER JOIN (会場 RIGHT "
        u"JOIN データ項目 ON 会場.会場ID = データ項目.会場ID) ON 試合.試合ID = データ項目.試合ID) ON "
        u"選手.選手ID = データ項目.選手ID) ON マーク.ID = データ項目.ID) ON シーズン.シーズンID = "
        u"試合.シーズンID ORDER BY 試合.シーズンID, 試合.試合, データ項目.ｹﾞｰﾑ;"_s);
}

QString scorebookFilter(std::int64_t playerId, int mode, std::int64_t seasonId, std::int64_t matchId)
{
    const QString player =
        playerId == 0 ? QString() : u"選手ID = "_s + QString::number(playerId) + u" and "_s;
    switch (mode) {
    case 1:
        return player + u"シーズンID = "_s + QString::number(seasonId);
    case 2:
        return player + u"試合ID = "_s + QString::number(matchId);
    default:
        // The player part without its last four characters ("and "), which
        // leaves one blank after the number.
        return player.isEmpty() ? QString() : player.left(player.size() - 4);
    }
}

QStringList scorebookMarkFields()
{
    QStringList fields;
    for (int frame = 1; frame <= 9; ++frame)
        for (int ball = 1; ball <= 2; ++ball)
            fields << u"M"_s + QString::number(frame) + QString::number(ball);
    fields << u"M01"_s << u"M02"_s << u"M03"_s;
    return fields;
}

QString scorebookPrintHeader()
{
    return u"選手名     Srs Stg Gam Pnt 入賞 素点競技点 １ 　　 ２ 　　 ３ 　　 ４ 　  ５ 　　 ６ 　　 ７ 　　 ８ 　  ９ 　　　１０"_s;
}

ScorebookPrint::ScorebookPrint(PrintDocument &doc) : m_doc(doc)
{
    m_doc.setZoom(80);
    m_doc.printAt(5, scorebookPrintHeader());
    m_doc.endLine();
    m_doc.printAt(1, QString(kScorebookRuleWidth, u'-'));
    m_doc.endLine();
}

void ScorebookPrint::addGame(const Field &field)
{
    // The name's field holds seven characters; a longer name is cut there so
    // that the season still starts at its column instead of a new line.
    m_doc.printAt(1, text::Format(field(u"選手名"_s).toString().left(7), u"!@@@@@@"_s));
    m_doc.printAt(15, field(u"シーズンID"_s), u"###0"_s, u"@@@@"_s);
    m_doc.printAt(19, field(u"試合"_s), u"##0"_s, u"@@@@"_s);
    m_doc.printAt(24, field(u"ｹﾞｰﾑ"_s), u"###0"_s, u"@@@@"_s);
    m_doc.printAt(28, field(u"優Ｐ"_s), u"###0"_s, u"@@@@"_s);
    // The placing is stored blank-padded to four characters; without its
    // padding it stands to the right of its field, apart from the points.
    QString placing = field(u"入賞"_s).toString();
    while (placing.endsWith(u' '))
        placing.chop(1);
    m_doc.printAt(32, text::Format(placing.trimmed().isEmpty() ? u"　　  "_s : placing, u"@@@@"_s));
    m_doc.printAt(38, field(u"S10"_s), u"####0"_s, u"@@@@@"_s);
    m_doc.printAt(44, field(u"競技点"_s), u"####0"_s, u"@@@@@ "_s);
    const QStringList marks = scorebookMarkFields();
    for (int j = 0; j < marks.size(); ++j) {
        QString mark = field(marks.at(j)).toString();
        if (mark.isEmpty() || mark == u"　"_s)
            mark = u"　"_s;
        m_doc.printAt(50 + 3 * j, text::Format(mark, u"@"_s));
    }
    m_doc.endLine();
}

void ScorebookPrint::finish()
{
    m_doc.printAt(1, QString(kScorebookRuleWidth, u'-'));
    m_doc.endLine();
}

} // namespace stats
