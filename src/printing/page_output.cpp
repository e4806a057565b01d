/*
 * Plays back a PageDocument's recorded operations through QPainter, for a preview target, a
 * printer or a PDF file. PageRenderer maps a page's units onto the target rectangle and draws each
 * operation in recorded order. It merges runs of alike rectangles and caches Qt fonts by font
 * index and shaped text by font and string. renderPage builds a new renderer for each call, while
 * printPages and SaveAsPDF keep one renderer for all pages so the caches carry over. Each page's
 * own layout is set before it starts, so mixed sizes and orientations come out as recorded.
 */
#include "printing/page_output.h"

#include "platform/file_writes.h"

#include "printing/page_document.h"
#include "printing/paint_progress.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <QVarLengthArray>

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
    // Flat caps and mitred joins end lines exactly at their endpoints and keep rectangle corners
    // square.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QRectF rectOf(const DrawOp &op)
{
    // Normalized, so a rectangle recorded with swapped corners still draws.
    return QRectF(QPointF(op.a[0], op.a[1]), QPointF(op.a[2], op.a[3])).normalized();
}

int textFlags(quint8 flags)
{
    // Mirrors PageCanvas::TextRect: left before right, top before bottom, and neither bit means
    // centred.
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
    // The size is given in portrait order together with the orientation. Zero margins put the
    // layout's origin at the paper edge.
    const int w = std::min(page.width, page.height);
    const int h = std::max(page.width, page.height);
    return QPageLayout(QPageSize(QSizeF(w / 100.0, h / 100.0), QPageSize::Millimeter),
                       page.orientation(), QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

namespace {

// One line of text shaped once for a font of the document. A game repeats the
// same numbers and texts on every card: shaping them again for each of
// thousands of pages is most of the cost of a long print or PDF.
struct ShapedText {
    QList<QGlyphRun> runs;
    // Width and height stay 0 when no line could be laid out.
    qreal width = 0;
    qreal height = 0;
};

class PageRenderer {
public:
    explicit PageRenderer(const PageDocument &doc) : m_doc(doc) {}

    void render(QPainter &painter, int index, const QRect &target);

private:
    QFont fontFor(int i);
    QColor textColor(int i) const;
    const ShapedText &shaped(QPainter &painter, int font, const QString &text);
    void drawText(QPainter &painter, const DrawOp &op);

    const PageDocument &m_doc;
    QHash<int, QFont> m_fonts;
    // Shaped text keyed by font index and string, laid out for the painter's device at its first
    // use.
    QHash<QPair<int, QString>, ShapedText> m_shaped;
};

QFont PageRenderer::fontFor(int i)
{
    auto it = m_fonts.find(i);
    if (it == m_fonts.end())
        it = m_fonts.insert(i, (i >= 0 && i < m_doc.fonts().size()) ? pageFont(m_doc.fonts()[i])
                                                                    : pageFont(FontState()));
    return *it;
}

QColor PageRenderer::textColor(int i) const
{
    // Out-of-range font indices draw black.
    return (i >= 0 && i < m_doc.fonts().size()) ? colorOf(m_doc.fonts()[i].color)
                                                : QColor(Qt::black);
}

const ShapedText &PageRenderer::shaped(QPainter &painter, int font, const QString &text)
{
    const QPair<int, QString> key(font, text);
    auto it = m_shaped.find(key);
    if (it != m_shaped.end())
        return *it;
    // A bounded cache: a listing of distinct names would otherwise grow it
    // with every line.
    if (m_shaped.size() > 20000)
        m_shaped.clear();
    // Laid out against the painter's current font and device, so glyph positions suit that
    // device's resolution.
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    ShapedText out;
    if (line.isValid()) {
        // The line is made far wider than any text, so its natural width is measured unbroken.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        out.width = line.naturalTextWidth();
        out.height = line.height();
    }
    layout.endLayout();
    out.runs = layout.glyphRuns();
    return *m_shaped.insert(key, out);
}

// As QPainter::drawText with a rectangle and single-line flags, from the
// shaped text: aligned in the rectangle, clipped to it only where it would
// run past it.
void PageRenderer::drawText(QPainter &painter, const DrawOp &op)
{
    painter.setFont(fontFor(op.font));
    painter.setPen(textColor(op.font));
    const QRectF r = rectOf(op);
    // Line breaks, tabs and mnemonics take the painter's own text path.
    for (const QChar c : op.text)
        if (c < QChar(0x20) || c == QChar(0x2028) || c == QChar(0x2029)) {
            // Such text falls back to QPainter::drawText with the same flags and is not cached.
            painter.drawText(r, textFlags(op.flags), op.text);
            return;
        }
    const ShapedText &t = shaped(painter, op.font, op.text);
    // Worked: a 1000-wide rectangle and 400-wide text put the text at 0 when left-aligned, 600
    // when right-aligned and 300 when centred. The vertical placement uses the line height the
    // same way.
    const qreal x = (op.flags & DrawOp::AlignLeft)    ? 0
                    : (op.flags & DrawOp::AlignRight) ? r.width() - t.width
                                                      : (r.width() - t.width) / 2;
    const qreal y = (op.flags & DrawOp::AlignTop)      ? 0
                    : (op.flags & DrawOp::AlignBottom) ? r.height() - t.height
                                                       : (r.height() - t.height) / 2;
    const QPointF at(r.x() + x, r.y() + y);
    // A clip is set only when clipping is asked for and the text box runs outside the rectangle;
    // text that fits is drawn unclipped.
    const bool clip =
        !(op.flags & DrawOp::NoClip) && !r.contains(QRectF(at, QSizeF(t.width, t.height)));
    if (clip) {
        painter.save();
        // IntersectClip keeps the page clip set by render, and the restore below drops this clip
        // afterwards.
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (const QGlyphRun &run : t.runs)
        painter.drawGlyphRun(at, run);
    if (clip)
        painter.restore();
}

// Rectangles that only fill, or only frame, in one colour look the same
// whatever their order: a run of them goes to the device in one call.
bool mergeableRect(const DrawOp &op)
{
    // Exactly one of "no pen" and "clear brush" holds: the rectangle only fills or only frames.
    // Rectangles that both fill and frame are drawn one by one in their recorded order.
    return op.kind == DrawOp::Rectangle && ((op.pen.style == Qt::NoPen) != op.brush.clear);
}

bool sameRectState(const DrawOp &a, const DrawOp &b)
{
    return a.pen == b.pen && a.brush == b.brush;
}

void PageRenderer::render(QPainter &painter, int index, const QRect &target)
{
    // An index outside the document draws nothing.
    if (index < 0 || index >= m_doc.TotalPages())
        return;
    const Page &page = m_doc.page(index);
    // Saved and restored around the page, so the caller's painter state is unchanged afterwards.
    painter.save();
    // Viewport and window map page units onto the target: a 21000-wide page drawn into a
    // 2100-pixel target gets 10 page units per pixel.
    painter.setViewport(target);
    painter.setWindow(0, 0, page.width, page.height);
    // Clipped to the paper in page units, so nothing spills outside the target rectangle.
    painter.setClipRect(QRect(0, 0, page.width, page.height));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    QVarLengthArray<QRectF, 64> rects;
    const std::vector<DrawOp> &ops = page.ops;
    for (size_t i = 0; i < ops.size(); ++i) {
        const DrawOp &op = ops[i];
        switch (op.kind) {
        case DrawOp::Rectangle:
            painter.setPen(penOf(op.pen));
            painter.setBrush(op.brush.clear ? QBrush(Qt::NoBrush)
                                            : QBrush(colorOf(op.brush.color)));
            if (mergeableRect(op)) {
                rects.clear();
                rects.append(rectOf(op));
                // Following operations join the run while they are mergeable and have the same pen
                // and brush. i moves past each one taken, so the loop resumes after the run.
                while (i + 1 < ops.size() && mergeableRect(ops[i + 1])
                       && sameRectState(op, ops[i + 1]))
                    rects.append(rectOf(ops[++i]));
                painter.drawRects(rects.constData(), int(rects.size()));
            } else {
                painter.drawRect(rectOf(op));
            }
            break;
        case DrawOp::Line:
            painter.setPen(penOf(op.pen));
            painter.drawLine(QPointF(op.a[0], op.a[1]), QPointF(op.a[2], op.a[3]));
            break;
        case DrawOp::TextInRect:
            drawText(painter, op);
            break;
        case DrawOp::TextAt: {
            painter.setFont(fontFor(op.font));
            painter.setPen(textColor(op.font));
            painter.save();
            painter.translate(op.a[0], op.a[1]);
            if (op.angle != 0)
                painter.rotate(-op.angle / 10.0);
            const QFontMetricsF fm(painter.font());
            // The baseline sits one ascent below the origin, so (x, y) is the text's top-left
            // corner, and rotation turns around that point.
            painter.drawText(QPointF(0, fm.ascent()), op.text);
            painter.restore();
            break;
        }
        case DrawOp::Picture:
            // A picture index outside the table draws nothing.
            if (op.image >= 0 && op.image < m_doc.images().size())
                painter.drawImage(rectOf(op), m_doc.images()[op.image]);
            break;
        // Unknown kinds are ignored.
        default:
            break;
        }
    }
    painter.restore();
}

} // namespace

void renderPage(QPainter &painter, const PageDocument &doc, int index, const QRect &target)
{
    // A renderer of its own for each call, so its caches last for this page only.
    PageRenderer(doc).render(painter, index, target);
}

bool printPages(QPrinter &printer, const PageDocument &doc, int fromPage, int toPage)
{
    const int count = doc.TotalPages();
    // An empty document prints nothing and reports success without starting the printer.
    if (count == 0)
        return true;
    // Page numbers are 1-based and clamped. With 5 pages, 0 to 9 prints 1 to 5, and 4 to 2 prints
    // page 4 alone.
    fromPage = std::clamp(fromPage, 1, count);
    toPage = std::clamp(toPage, fromPage, count);

    // Full-page mode puts the painter's origin at the paper's edge rather than the printable area,
    // matching the recorded coordinates.
    printer.setFullPage(true);
    // The first page's layout is set before begin; each later one is set before its newPage.
    printer.setPageLayout(layoutOf(doc.page(fromPage - 1)));
    QPainter painter;
    PageRenderer renderer(doc);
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
        // The target is the whole device, in its own pixels.
        renderer.render(painter, p - 1, QRect(0, 0, printer.width(), printer.height()));
    }
    return painter.end();
}

PdfResult SaveAsPDF(const PageDocument &doc, const QString &fileName, QString *error,
                    const QString &title)
{
    // An empty document writes no file.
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
            // At 1200 dots per inch, one page unit of 1/2540 inch is about half a device pixel.
            writer.setResolution(1200);
            writer.setCreator(QStringLiteral("Velquarto"));
            if (!title.isEmpty())
                writer.setTitle(title);
            writer.setPageLayout(layoutOf(doc.page(0)));
            QPainter painter;
            PageRenderer renderer(doc);
            if (!painter.begin(&writer))
                return false;
            for (int i = 0; i < pages; ++i) {
                if (i > 0) {
                    writer.setPageLayout(layoutOf(doc.page(i)));
                    writer.newPage();
                }
                // Progress is stepped before each page is painted, counting from 1.
                progress.step(pdfPageStepText(i + 1, pages), i + 1);
                renderer.render(painter, i, QRect(0, 0, writer.width(), writer.height()));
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
