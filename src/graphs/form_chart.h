#pragma once

#include "config/chart_row.h"
#include "paint/radar_chart.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace graphs {

class GraphPicture;

// The radar chart of season statistics rows: each row drawn adds its
// quadrilateral on top of the ones before, in the next palette colour,
// until "クリア". Shown by the season statistics.
class Form_chart : public QWidget
{
    Q_OBJECT
public:
    explicit Form_chart(shell::AppContext &ctx, QWidget *parent = nullptr);

    // The row's drawing: the caption from the row, the axes, the row's
    // quadrilateral in the next colour.
    void drawRow(const config::ChartRow &row);
    // cmd_clear: white with the axes; menu_clear: white without them.
    void clear(bool axes);
    // "画像として保存…".
    void savePicture();

    const paint::RadarChart &chart() const { return m_chart; }

private:
    void build();

    shell::AppContext &m_ctx;
    paint::RadarChart m_chart;

    GraphPicture *Pic = nullptr;
    std::array<QLabel *, 4> Label1 {};
    std::array<QLabel *, 4> Label2 {};
    QPushButton *cmd_clear = nullptr;
    QPushButton *cmd_close = nullptr;
};

// The season statistics' row click (with the chart ticked): the window shown
// (made the first time) and the row drawn.
Form_chart *showChart(shell::AppContext &ctx, const config::ChartRow &row);
// The chart ticked off: the window closed, its colours start again at 1.
void closeChart(shell::AppContext &ctx);
// The season statistics hidden: the window hidden with its picture.
void hideChart(shell::AppContext &ctx);

} // namespace graphs
