/*
 * Helpers that measure what the printing code produces. PDF pages are sized and rasterised by
 * running the external pdfinfo and pdftoppm tools, and a PageDocument page is rasterised by
 * drawing it through renderPage. Page units convert to pixels at 2540 units per inch. darkBounds
 * and inkOfText find where ink falls. inkOfText redraws one text operation alone on a blank page
 * of the same size, then maps its pixel bounds back to page units.
 */
#include "printing_test_util.h"

#include "printing/page_document.h"
#include "printing/page_output.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace printtest {

QList<QSizeF> pdfPageSizes(const QString &file)
{
    // Asking for pages 1 to 100000 makes pdfinfo print a size line for every page instead of only
    // the first.
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("100000"), file});
    // A missing tool, a run longer than 30 seconds or a failing exit gives an empty list.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<QSizeF> sizes;
    // Each line such as "Page 3 size: 595.28 x 841.89 pts" yields one size. The pattern is static,
    // so it is compiled once.
    static const QRegularExpression re(
        QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    auto it = re.globalMatch(QString::fromLocal8Bit(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

QImage rasterisePdfPage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    // -singlefile makes pdftoppm write prefix.png with no page number in its name, which is the
    // file read back below.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
             QString::number(page), QStringLiteral("-singlefile"), file, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // The result is converted to RGB32 to match renderAt's images. A PNG that was never written
    // gives a null image.
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QImage renderAt(const PageDocument &doc, int index, int dpi)
{
    const Page &page = doc.page(index);
    // Page sizes are in 1/2540 inch, so a width of 21000 units at 150 dpi gives lround(21000 * 150
    // / 2540) = 1240 pixels.
    const QSize size(int(std::lround(page.width * dpi / 2540.0)),
                     int(std::lround(page.height * dpi / 2540.0)));
    QImage img(size, QImage::Format_RGB32);
    // The image starts white, so only what renderPage draws can count as ink.
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, doc, index, QRect(QPoint(0, 0), size));
    p.end();
    return img;
}

QRect darkBounds(const QImage &img)
{
    // The box starts inverted, with left at the width and right at -1, so the first dark pixel
    // sets all four edges. If no pixel is dark, r stays -1.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(line[x]) < 128) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
    }
    // A QRect built from two points includes both corners, so one dark pixel gives a 1x1
    // rectangle.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QRect inkOfText(const PageDocument &doc, int index, const DrawOp &op, int dpi)
{
    const Page &page = doc.page(index);
    // A new document of the same size and orientation, with printer options off, holds only this
    // text, so no other operation's ink is counted.
    PageDocument alone;
    alone.setUsePrinterOptions(false);
    alone.setOrientation(page.width > page.height ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The short side is passed first, and the orientation set above decides which way it lies.
    alone.setPaperSize(std::min(page.width, page.height), std::max(page.width, page.height));
    alone.BeginDoc();
    PageCanvas &canvas = alone.Canvas();
    canvas.font = doc.fonts().at(op.font);
    canvas.font.color = qRgb(0, 0, 0); // pale colours leave ink too
    // Alignment starts centred both ways, and only the horizontal or vertical part named by the
    // op's flags is replaced, so a left-aligned op stays vertically centred.
    Qt::Alignment align = Qt::AlignCenter;
    if (op.flags & DrawOp::AlignLeft)
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    else if (op.flags & DrawOp::AlignRight)
        align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    if (op.flags & DrawOp::AlignTop)
        align = (align & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    else if (op.flags & DrawOp::AlignBottom)
        align = (align & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
    // The text box is the op's first four coordinates.
    canvas.TextRect(op.a[0], op.a[1], op.a[2], op.a[3], op.text, align, false);
    alone.EndDoc();
    const QImage img = renderAt(alone, 0, dpi);
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // A threshold of 250 instead of darkBounds' 128 also counts the pale edges of the
            // glyphs.
            if (qGray(line[x]) < 250) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
    }
    if (r < 0)
        return {};
    // Pixels convert back to page units by the page width per pixel, about 16.9 units for 21000
    // units over 1240 pixels. Right and bottom use r + 1 and b + 1 so the last inked pixel is
    // covered whole.
    const double unit = page.width / double(img.width());
    return QRect(QPoint(int(l * unit), int(t * unit)),
                 QPoint(int((r + 1) * unit), int((b + 1) * unit)));
}

} // namespace printtest
