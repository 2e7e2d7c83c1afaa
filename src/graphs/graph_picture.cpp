/*
 * Supplies the white drawing surface of the graph screens and the shared save-as-picture routine.
 * GraphPicture fills itself white and hands its whole rectangle to its stored painter on every
 * paint. savePicture calls the same kind of painter on a PDF page or on a PNG image at twice the
 * given size, so one drawing function serves both the screen and the file.
 */
#include "graphs/graph_picture.h"

#include "platform/desktop.h"
#include "shell/app_context.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace graphs {

GraphPicture::GraphPicture(GraphPainter paint, QWidget *parent) : QWidget(parent), m_paint(std::move(paint))
{
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A null painter leaves the picture plain white.
    if (m_paint)
        m_paint(p, QRectF(rect()));
}

QString pictureFilter()
{
    return u"PNG 画像 (*.png)|*.png|PDF 文書 (*.pdf)|*.pdf"_s;
}

QString saveFailedText(const QString &path)
{
    return u"画像を保存できませんでした。\r\n"_s + QDir::toNativeSeparators(path);
}

bool savePicture(shell::AppContext &ctx, const QString &proposedName, const QSize &size, const GraphPainter &paint)
{
    platform::FileDialogSpec spec;
    spec.title = u"画像として保存"_s;
    spec.folder = ctx.programDir;
    spec.filter = pictureFilter();
    spec.fileName = proposedName + u".png"_s;
    const std::optional<QString> chosen = ctx.desktop.saveFile(spec);
    // A cancelled dialog or an empty name returns false without any message.
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool written = false;
    if (suffix == u"pdf"_s) {
        QPdfWriter pdf(path);
        // A 240-pixel size at 96 per inch becomes 180 points (2.5 inches); at 192 dpi that page is
        // 480 units across, matching the painter rectangle of twice the size.
        pdf.setResolution(192);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
        QPainter p;
        if (p.begin(&pdf)) {
            paint(p, QRectF(0, 0, size.width() * 2.0, size.height() * 2.0));
            written = p.end();
        }
    } else {
        // Only a name without a suffix gets ".png"; any other suffix is still written as PNG under
        // the chosen name.
        if (suffix.isEmpty())
            path += u".png"_s;
        QImage image(size * 2, QImage::Format_RGB32);
        // Format_RGB32 starts with undefined pixels, so the image is filled white first.
        image.fill(Qt::white);
        {
            // The painter is scoped so that drawing has ended before the image is saved.
            QPainter p(&image);
            paint(p, QRectF(image.rect()));
        }
        written = image.save(path, "PNG");
    }
    if (!written)
        ctx.desktop.message(saveFailedText(path));
    return written;
}

} // namespace graphs
