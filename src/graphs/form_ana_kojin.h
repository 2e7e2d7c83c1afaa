#pragma once

#include "stats/kojin_graph_data.h"

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace shell {
struct AppContext;
}

namespace graphs {

class GraphPicture;

// The personal analysis graph ("個人成績の分析グラフ"): one statistic of one
// player, or of all players together (the personal records' kojin_all),
// season by season. Reads the database only.
class Form_ana_kojin : public QWidget
{
    Q_OBJECT
public:
    explicit Form_ana_kojin(shell::AppContext &ctx, QWidget *parent = nullptr);

    static QString caption();
    static QString noStatisticText();

    // The player chosen on the personal records (Txt_Sensyu(0) and (1)).
    void setPlayer(std::int64_t playerId, const QString &name);
    // cmb_what Click and menu_OK: draws the chosen statistic.
    void draw();
    // Activate: "全　員" in lbl_sensyu when all players are shown.
    void activated();
    // "画像として保存…".
    void savePicture();

    const stats::KojinSeries &series() const { return m_series; }

private:
    void build();

    shell::AppContext &m_ctx;
    std::int64_t m_playerId = 0;
    QString m_playerName;
    stats::KojinSeries m_series; // statistic 0 until something is drawn

    QLabel *Label1 = nullptr;
    QComboBox *cmb_what = nullptr;
    QLabel *lbl_sensyu = nullptr;
    QPushButton *cmd_back = nullptr;
    GraphPicture *Pic = nullptr;
};

// Opens the screen through the screen host (or brings the open one to the
// front) for a player.
Form_ana_kojin *openAnaKojin(shell::AppContext &ctx, std::int64_t playerId, const QString &name);

} // namespace graphs
