#include "printing/page_output.h"

#include "platform/file_writes.h"

#include "printing/page_document.h"
#include "printing/paint_progress.h"

#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace {

QColor colorOf(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}

QPen penOf(const PenState &pen)
{
    if (pen.style == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen p(colorOf(pen.color));
    // A zero width is the thinnest line the device draws.
    p.setWidthF(pen.width);
    p.setStyle(pen.style);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QRectF rectOf(const DrawOp &op)
{
    return QRectF(QPointF(op.a[0], op.a[1]), QPointF(op.a[2], op.a[3])).normalized();
}

int textFlags(quint8 flags)
{
    int f = Qt::TextSingleLine;
    f |= (flags & DrawOp::AlignLeft)    ? Qt::AlignLeft
         : (flags & DrawOp::AlignRight) ? Qt::AlignRight
                                        : Qt::AlignHCenter;
    f |= (flags & DrawOp::AlignTop)      ? Qt::AlignTop
         : (flags & DrawOp::AlignBottom) ? Qt::AlignBottom
                                         : Qt::AlignVCenter;
    if (flags & DrawOp::NoClip)
        f |= Qt::TextDontClip;
    return f;
}

QPageLayout layoutOf(const Page &page)
{
    const int w = std::min(page.width, page.height);
    const int h = std::max(page.width, page.height);
    return QPageLayout(QPageSize(QSizeF(w / 100.0, h / 100.0), QPageSize::Millimeter),
                       page.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

void renderPage(QPainter &painter, const PageDocument &doc, int index, const QRect &target)
{
    if (index < 0 || index >= doc.TotalPages())
        return;
    const Page &page = doc.page(index);
    painter.save();
    painter.setViewport(target);
    painter.setWindow(0, 0, page.width, page.height);
    painter.setClipRect(QRect(0, 0, page.width, page.height));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    QHash<int, QFont> fonts;
    auto fontFor = [&](int i) -> QFont {
        auto it = fonts.find(i);
        if (it == fonts.end())
            it = fonts.insert(i, (i >= 0 && i < doc.fonts().size()) ? pageFont(doc.fonts()[i])
                                                                    : pageFont(FontState()));
        return *it;
    };
    auto textColor = [&](int i) {
        return (i >= 0 && i < doc.fonts().size()) ? colorOf(doc.fonts()[i].color)
                                                  : QColor(Qt::black);
    };

    for (const DrawOp &op : page.ops) {
        switch (op.kind) {
        case DrawOp::Rectangle:
            painter.setPen(penOf(op.pen));
            painter.setBrush(op.brush.clear ? QBrush(Qt::NoBrush)
                                            : QBrush(colorOf(op.brush.color)));
            painter.drawRect(rectOf(op));
            break;
        case DrawOp::Line:
            painter.setPen(penOf(op.pen));
            painter.drawLine(QPointF(op.a[0], op.a[1]), QPointF(op.a[2], op.a[3]));
            break;
        case DrawOp::TextInRect:
            painter.setFont(fontFor(op.font));
            painter.setPen(textColor(op.font));
            painter.drawText(rectOf(op), textFlags(op.flags), op.text);
            break;
        case DrawOp::TextAt: {
            painter.setFont(fontFor(op.font));
            painter.setPen(textColor(op.font));
            painter.save();
            painter.translate(op.a[0], op.a[1]);
            if (op.angle != 0)
                painter.rotate(-op.angle / 10.0);
            const QFontMetricsF fm(painter.font());
            painter.drawText(QPointF(0, fm.ascent()), op.text);
            painter.restore();
            break;
        }
        case DrawOp::Picture:
            if (op.image >= 0 && op.image < doc.images().size())
                painter.drawImage(rectOf(op), doc.images()[op.image]);
            break;
        default:
            break;
        }
    }
    painter.restore();
}

bool printPages(QPrinter &printer, const PageDocument &doc, int fromPage, int toPage)
{
    const int count = doc.TotalPages();
    if (count == 0)
        return true;
    fromPage = std::clamp(fromPage, 1, count);
    toPage = std::clamp(toPage, fromPage, count);

    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(doc.page(fromPage - 1)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = fromPage; p <= toPage; ++p) {
        if (p > fromPage) {
            printer.setPageLayout(layoutOf(doc.page(p - 1)));
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
        }
        renderPage(painter, doc, p - 1, QRect(0, 0, printer.width(), printer.height()));
    }
    return painter.end();
}

PdfResult SaveAsPDF(const PageDocument &doc, const QString &fileName, QString *error,
                    const QString &title)
{
    if (doc.TotalPages() == 0)
        return PdfResult::NothingToExport;
    const int pages = doc.TotalPages();
    // A whole game is thousands of pages: the progress stays up until the
    // file is complete, not only while the cards were painted.
    ProgressScope progress(pages);
    QString reason;
    const StreamedWrite written = writeWholeFileStreamed(
        fileName,
        [&](QIODevice &file) {
            QPdfWriter writer(&file);
            writer.setResolution(1200);
            writer.setCreator(QStringLiteral("Velquarto"));
            if (!title.isEmpty())
                writer.setTitle(title);
            writer.setPageLayout(layoutOf(doc.page(0)));
            QPainter painter;
            if (!painter.begin(&writer))
                return false;
            for (int i = 0; i < pages; ++i) {
                if (i > 0) {
                    writer.setPageLayout(layoutOf(doc.page(i)));
                    writer.newPage();
                }
                progress.step(pdfPageStepText(i + 1, pages), i + 1);
                renderPage(painter, doc, i, QRect(0, 0, writer.width(), writer.height()));
            }
            // The writer's last bytes go out here; the helper checks that they all landed.
            return painter.end();
        },
        &reason);
    if (written != StreamedWrite::Written) {
        if (error)
            *error = written == StreamedWrite::Failed ? reason : QStringLiteral("PDF");
        return PdfResult::Failed;
    }
    return PdfResult::Written;
}
