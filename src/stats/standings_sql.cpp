/*
 * Builds the standings SQL by placing the caller's condition between the fixed WHERE and GROUP BY
 * clauses, unquoted, so the condition must be a complete boolean expression.
 * matchRangeStandingsSql builds one for a range of 試合ID.
 */
#include "stats/standings_sql.h"

using namespace Qt::StringLiterals;

namespace stats {

store::JetSql standingsSql(const QString &condition)
{
    // スペア率 is computed from the aliases スペア and ｽﾍﾟｱﾐｽ defined earlier in the same select list.
    return store::JetSql(
        u"SELECT DISTINCTROW  First(選手.選手名) AS 選手名, Count(データ項目.ｹﾞｰﾑ) AS ゲーム, "
        u"Sum(データ項目.優Ｐ) AS 優Ｐ計, Sum(データ項目.上位) AS 上位, Avg(データ項目.上位) AS 上位率, "
        u"Sum(データ項目.S10) AS 合計点, Avg(データ項目.S10) AS 平均点, Sum(データ項目.ST) AS ST, "
        u"Avg(データ項目.ST) AS ST平均, Sum(データ項目.SP) AS スペア, Sum(データ項目.SPF) AS ｽﾍﾟｱﾐｽ, "
        u"[スペア]/([スペア]+[ｽﾍﾟｱﾐｽ]) AS スペア率 FROM 選手 RIGHT JOIN (試合 RIGHT JOIN データ項目 ON "
        u"試合.試合ID = データ項目.試合ID) ON 選手.選手ID = データ項目.選手ID WHERE "_s
        + condition
        + u" GROUP BY データ項目.選手ID ORDER BY Sum(データ項目.優Ｐ) DESC , Avg(データ項目.S10) DESC;"_s);
}

store::JetSql matchRangeStandingsSql(std::int64_t first, std::int64_t last)
{
    return standingsSql(u"(((試合.試合ID) Between "_s + QString::number(first) + u" And "_s
                        + QString::number(last) + u" ))"_s);
}

} // namespace stats
