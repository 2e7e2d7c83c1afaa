#pragma once

#include "stats/point_race.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace shell {
struct AppContext;
}

namespace graphs {

class GraphPicture;

// The win-point race of a season's leading players ("分析－優勝ポイント"):
// the season and the number of players on scroll bars, the graph drawn by
// cmd_p_srs with its legend. Reads the database only.
class Form_ana_p : public QWidget
{
    Q_OBJECT
public:
    explicit Form_ana_p(shell::AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();
    static QString noPlayersText();

    // The season statistics' cmd_graph: Txt_srs and HScr_srs take the season.
    void setSeason(std::int64_t season);
    // cmd_p_srs: reads and draws the race of the season for N players.
    void draw();
    // Activate: the season scroll bar's maximum read again, the picture and
    // the legend cleared.
    void activated();
    // "画像として保存…": the graph and its legend as PNG or PDF.
    void savePicture();

    const stats::PointRace &race() const { return m_race; }

private:
    void build();
    void paintGraph(QPainter &painter, const QRectF &rect) const;
    // Empty legend labels in their places, or moved out of sight.
    void clearLegend(bool hidden);

    shell::AppContext &m_ctx;
    stats::PointRace m_race; // the race drawn; no players when the picture is clear

    QLineEdit *Txt_srs = nullptr;
    QScrollBar *HScr_srs = nullptr;
    QLineEdit *Txt_nin = nullptr;
    QScrollBar *HScr_nin = nullptr;
    QPushButton *cmd_p_srs = nullptr;
    QPushButton *cmd_close = nullptr;
    GraphPicture *Pic = nullptr;
    QWidget *Pic_han = nullptr;
    std::array<QLabel *, 10> Lbl_han {};
};

// Opens the screen through the screen host (or brings the open one to the
// front) with the season in its season box.
Form_ana_p *openAnaP(shell::AppContext &ctx, std::int64_t season);

} // namespace graphs
