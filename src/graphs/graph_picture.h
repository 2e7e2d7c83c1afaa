#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace shell {
struct AppContext;
}

namespace graphs {

using GraphPainter = std::function<void(QPainter &painter, const QRectF &rect)>;

// A white picture whose whole area a painter draws.
class GraphPicture : public QWidget
{
    Q_OBJECT
public:
    explicit GraphPicture(GraphPainter paint, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GraphPainter m_paint;
};

// The save dialog's file types.
QString pictureFilter();

// "画像として保存…": asks for a file and writes the picture there, drawn by
// `paint` at twice `size` (pixels of the screen): a PDF page for a name
// ending in .pdf, otherwise a PNG (".png" added to a name without one).
// A file that cannot be written shows a message; false then or when the
// dialog is cancelled.
bool savePicture(shell::AppContext &ctx, const QString &proposedName, const QSize &size, const GraphPainter &paint);

// The message of a picture that could not be written.
QString saveFailedText(const QString &path);

} // namespace graphs
