#include "stats/chart_data.h"

#include "store/error.h"
#include "store/recordset.h"

using namespace Qt::StringLiterals;

namespace stats {

namespace {

QVariant field(const store::Recordset &rows, int row, const QString &name)
{
    const int ordinal = rows.fieldIndex(name);
    if (ordinal < 0)
        return {};
    return rows.valueAt(row, ordinal);
}

} // namespace

config::ChartRow chartRow(const store::Recordset &rows, int row, int mode, const QString &seasonText)
{
    // A negative index is turned away before hasRow is asked; either case raises store::Error
    // naming the row asked for.
    if (row < 0 || !rows.hasRow(row))
        throw store::Error(u"no row %1 for the chart"_s.arg(row));
    config::ChartRow r;
    r.name = field(rows, row, u"選手名"_s).toString();
    r.spareRate = field(rows, row, u"スペア率"_s).toDouble();
    r.stAverage = field(rows, row, u"ST平均"_s).toDouble();
    r.upperRate = field(rows, row, u"上位率"_s).toDouble();
    r.average = field(rows, row, u"平均点"_s).toDouble();
    r.caption = chartCaption(r.name, mode, seasonText);
    return r;
}

QString chartCaption(const QString &name, int mode, const QString &seasonText)
{
    switch (mode) {
    case 0:
        return name + u" 通算"_s;
    case 1:
        // Only the season text is trimmed: name "A" and season text " 12 " give "A 12期".
        return name + u' ' + seasonText.trimmed() + u'期';
    default:
        return name;
    }
}

} // namespace stats
