/*
 * Records drawing as page-unit operations into a PageDocument and works out paper sizes. A painter
 * calls BeginDoc, draws through the document's PageCanvas, calls NewPage between pages and ends
 * with EndDoc. The canvas copies its current pen and brush into every DrawOp it records. Fonts and
 * pictures go into the document's tables once and are referenced by index. PrinterSetup::current
 * is one shared paper setup: BeginDoc reads it when printer options are in use, and setOrientation
 * turns it. The paper is taken once per document, so later changes only reach the next one.
 */
#include "printing/page_document.h"

#include <QFontMetricsF>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

int pageUnitsFromPoints(double points)
{
    // One point is 1/72 inch and one inch is 2540 page units: 10 pt gives 10 * 2540 / 72 = 352.78,
    // rounded to 353.
    return int(std::lround(points * 2540.0 / 72.0));
}

int XFrom(PageUnit unit, int value)
{
    // LoMetric is tenths of a millimetre, so it is multiplied by 10. Pixel96 takes 96 pixels per
    // inch: 96 pixels give 2540, and 1 pixel gives 26.46, rounded to 26.
    switch (unit) {
    case PageUnit::HiMetric:
        return value;
    case PageUnit::LoMetric:
        return value * 10;
    case PageUnit::Millimetre:
        return value * kPageUnitsPerMillimetre;
    case PageUnit::Pixel96:
        return int(std::lround(value * 2540.0 / 96.0));
    }
    // Reached only with a value outside the enumeration; the length is then taken as page units.
    return value;
}

QFont pageFont(const FontState &state)
{
    QFont f(state.name);
    // The pixel size is in page units, matching the page's coordinates. The floor of 1 keeps a
    // size of zero or less from reaching setPixelSize.
    f.setPixelSize(std::max(1, pageUnitsFromPoints(state.size)));
    f.setBold(state.bold);
    f.setItalic(state.italic);
    f.setUnderline(state.underline);
    // Same glyph advances on the screen, the printer and in PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// --- paper and printer -----------------------------------------------------

int PaperSetup::width() const
{
    // A landscape sheet swaps the portrait sides: 21000 x 29700 in portrait is laid out 29700 wide
    // and 21000 high.
    return orientation == QPageLayout::Landscape ? portraitHeight : portraitWidth;
}

int PaperSetup::height() const
{
    return orientation == QPageLayout::Landscape ? portraitWidth : portraitHeight;
}

PrinterSetup::PrinterSetup()
{
    // With no default printer, or with a page size that is invalid or not positive, the paper
    // keeps the PaperSetup defaults of 21000 x 29700.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        const QPageSize size = info.defaultPageSize();
        if (size.isValid()) {
            const QSizeF mm = size.size(QPageSize::Millimeter);
            // Millimetres times 100 give page units: 210 mm becomes 21000.
            const int w = int(std::lround(mm.width() * 100));
            const int h = int(std::lround(mm.height() * 100));
            if (w > 0 && h > 0) {
                // The smaller side becomes the portrait width, whichever way round the printer
                // reports its page.
                m_paper.portraitWidth = std::min(w, h);
                m_paper.portraitHeight = std::max(w, h);
            }
        }
    }
}

PrinterSetup &PrinterSetup::current()
{
    // Function-local static: it is built on the first call, from the default printer at that
    // moment, and shared by every later caller.
    static PrinterSetup setup;
    return setup;
}

PaperSetup PrinterSetup::paper() const
{
    return m_paper;
}

void PrinterSetup::setOrientation(QPageLayout::Orientation o)
{
    m_paper.orientation = o;
}

void PrinterSetup::setPaperSize(int portraitWidth, int portraitHeight)
{
    m_paper.portraitWidth = portraitWidth;
    m_paper.portraitHeight = portraitHeight;
}

void PrinterSetup::setPaper(const PaperSetup &paper)
{
    m_paper = paper;
}

bool PrinterSetup::printerInstalled() const
{
    // An override of 0 gives false, a positive value gives true, and a negative one asks the
    // system on each call.
    if (m_installedOverride >= 0)
        return m_installedOverride != 0;
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrinterSetup::setPrinterInstalledOverride(int installed)
{
    m_installedOverride = installed;
}

PaperGeometry detectPaper(int w, int h, QPageLayout::Orientation asked)
{
    // Letter is matched only in the order the asked orientation lays it out: 21590 x 27940 (215.9
    // x 279.4 mm) or its whole-millimetre rounding 21600 x 27900. The same sizes in the other
    // order, or any near size, give A4.
    const bool letter = asked == QPageLayout::Landscape
                            ? (w == 27940 && h == 21590) || (w == 27900 && h == 21600)
                            : (w == 21590 && h == 27940) || (w == 21600 && h == 27900);
    return letter ? PaperGeometry::Letter : PaperGeometry::A4;
}

// --- canvas ------------------------------------------------------------------

DrawOp PageCanvas::makeOp(DrawOp::Kind kind, int a0, int a1, int a2, int a3) const
{
    DrawOp op;
    op.kind = kind;
    op.a[0] = a0;
    op.a[1] = a1;
    op.a[2] = a2;
    op.a[3] = a3;
    op.pen = pen;
    op.brush = brush;
    return op;
}

void PageCanvas::Rectangle(int left, int top, int right, int bottom)
{
    m_doc->addOp(makeOp(DrawOp::Rectangle, left, top, right, bottom));
}

void PageCanvas::FillRect(int left, int top, int right, int bottom)
{
    DrawOp op = makeOp(DrawOp::Rectangle, left, top, right, bottom);
    // With no pen and a brush that isn't clear, the renderer fills without framing.
    op.pen.style = Qt::NoPen;
    op.brush.clear = false;
    m_doc->addOp(op);
}

void PageCanvas::FrameRect(int left, int top, int right, int bottom)
{
    DrawOp op = makeOp(DrawOp::Rectangle, left, top, right, bottom);
    // The pen is kept as it is, so with a NoPen pen this records a rectangle that draws nothing.
    op.brush.clear = true;
    m_doc->addOp(op);
}

void PageCanvas::Line(int x1, int y1, int x2, int y2)
{
    m_doc->addOp(makeOp(DrawOp::Line, x1, y1, x2, y2));
}

void PageCanvas::TextRect(int left, int top, int right, int bottom, const QString &text,
                          Qt::Alignment align, bool clip)
{
    DrawOp op = makeOp(DrawOp::TextInRect, left, top, right, bottom);
    quint8 flags = 0;
    // Left is tested before right and top before bottom, so when both bits are set the first wins.
    // Qt::AlignCenter sets neither bit and stays centred.
    if (align & Qt::AlignLeft)
        flags |= DrawOp::AlignLeft;
    else if (align & Qt::AlignRight)
        flags |= DrawOp::AlignRight;
    if (align & Qt::AlignTop)
        flags |= DrawOp::AlignTop;
    else if (align & Qt::AlignBottom)
        flags |= DrawOp::AlignBottom;
    if (!clip)
        flags |= DrawOp::NoClip;
    op.flags = flags;
    op.font = m_doc->fontIndex(font);
    op.text = text;
    m_doc->addOp(op);
}

void PageCanvas::TextOut(int x, int y, const QString &text)
{
    DrawOp op = makeOp(DrawOp::TextAt, x, y, 0, 0);
    FontState f = font;
    // The escapement is clamped to one turn either way and moved into the operation's angle. The
    // stored font has escapement 0, so rotated and upright text in otherwise equal fonts share one
    // table entry.
    op.angle = qint16(std::clamp(f.escapement, -3600, 3600));
    f.escapement = 0;
    op.font = m_doc->fontIndex(f);
    op.text = text;
    m_doc->addOp(op);
}

void PageCanvas::TabbedTextOut(int x, int y, const QString &text, int tabWidth, int tabOrigin)
{
    const QStringList parts = text.split(QLatin1Char('\t'));
    int pos = x;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            // With no positive tab width a tab moves nothing, and the next part follows the
            // previous one directly.
            if (tabWidth > 0) {
                // Next stop strictly right of the pen, stops on both sides of the origin.
                const long long rel = pos - tabOrigin;
                // Worked: origin 100, width 500 and the pen at 720 give rel 620, q 1 and the stop
                // 1100. A pen already on a stop, at 600, still moves on to 1100. A pen at 0 gives
                // rel -100, q truncated to 0 and then floored to -1, and the stop 100.
                long long q = rel / tabWidth;
                if (rel < 0 && rel % tabWidth != 0)
                    --q; // floor, also left of the origin
                pos = int(tabOrigin + (q + 1) * tabWidth);
            }
        }
        // Empty parts, as between two tabs, draw nothing, but each tab still advances to a stop.
        if (!parts[i].isEmpty()) {
            TextOut(pos, y, parts[i]);
            pos += TextWidth(parts[i]);
        }
    }
}

void PageCanvas::Picture(int left, int top, int right, int bottom, const QImage &image,
                         bool enlarge)
{
    if (image.isNull() || right <= left || bottom <= top)
        return;
    const double boxW = right - left;
    const double boxH = bottom - top;
    // The picture's own size is its pixels at 96 per inch: 96 pixels become 2540 page units.
    double w = XFrom(PageUnit::Pixel96, image.width());
    double h = XFrom(PageUnit::Pixel96, image.height());
    // With enlarge the picture always fills the box; without it, only a picture larger than the
    // box shrinks. Worked: a 96 x 48 image is 2540 x 1270. In a 5000 x 5000 box it is scaled by
    // 5000 / 2540 to 5000 x 2500 and centred 1250 below the box's top.
    if (enlarge || w > boxW || h > boxH) {
        const double scale = std::min(boxW / w, boxH / h);
        w *= scale;
        h *= scale;
    }
    const int l = left + int(std::lround((boxW - w) / 2));
    const int t = top + int(std::lround((boxH - h) / 2));
    DrawOp op = makeOp(DrawOp::Picture, l, t, l + int(std::lround(w)), t + int(std::lround(h)));
    op.image = m_doc->imageIndex(image);
    m_doc->addOp(op);
}

int PageCanvas::TextWidth(const QString &text) const
{
    // Measured with the same pixel-sized font the renderer draws with, so widths come out in page
    // units and tab positions match the drawn text.
    return int(std::lround(QFontMetricsF(pageFont(font)).horizontalAdvance(text)));
}

int PageCanvas::TextHeight(const QString &) const
{
    // Returns the font's line height; the text argument is not used.
    return int(std::lround(QFontMetricsF(pageFont(font)).height()));
}

void RotateText(PageCanvas &canvas, const QString &text, const QString &fontName, int size,
                int angle, int x, int y)
{
    // Only colour, name, size and escapement are set; bold, italic and underline stay as the
    // canvas had them.
    canvas.font.color = qRgb(0, 0, 0);
    canvas.font.name = fontName;
    canvas.font.size = size;
    canvas.font.escapement = angle;
    canvas.TextOut(x, y, text);
}

// --- document ----------------------------------------------------------------

PageDocument::PageDocument(QObject *parent) : QObject(parent), m_canvas(this) {}

PageDocument::~PageDocument() = default;

void PageDocument::setOrientation(QPageLayout::Orientation o)
{
    m_paper.orientation = o;
    if (m_usePrinterOptions)
        PrinterSetup::current().setOrientation(o);
}

void PageDocument::setPaperSize(int portraitWidth, int portraitHeight)
{
    m_paper.portraitWidth = portraitWidth;
    m_paper.portraitHeight = portraitHeight;
}

QPageLayout::Orientation PageDocument::Orientation() const
{
    // While a document is being drawn this reports its paper; otherwise it reports the orientation
    // the next BeginDoc would take.
    return m_drawing ? m_docPaper.orientation
                     : (m_usePrinterOptions ? PrinterSetup::current().paper().orientation
                                            : m_paper.orientation);
}

void PageDocument::BeginDoc()
{
    // Clearing drops the previous pages and font and picture tables, so indices start again at
    // zero.
    clear();
    m_docPaper = m_usePrinterOptions ? PrinterSetup::current().paper() : m_paper;
    m_drawing = true;
    // The canvas state is reset at the start of each document, not at each page.
    m_canvas.pen = PenState();
    m_canvas.brush = BrushState();
    m_canvas.font = FontState();
    addPage(m_docPaper.width(), m_docPaper.height());
}

void PageDocument::NewPage()
{
    // Outside a document this starts one instead, and that first page gets no page-ending call.
    if (!m_drawing) {
        BeginDoc();
        return;
    }
    if (m_pageEnding && !m_pages.isEmpty())
        m_pageEnding();
    addPage(m_docPaper.width(), m_docPaper.height());
}

void PageDocument::EndDoc()
{
    if (m_drawing && m_pageEnding && !m_pages.isEmpty())
        m_pageEnding();
    m_drawing = false;
    emit changed();
}

int PageDocument::PaperWidth() const
{
    return m_docPaper.width();
}

int PageDocument::PaperHeight() const
{
    return m_docPaper.height();
}

QPageSize::PageSizeId PageDocument::PaperType() const
{
    // The portrait size in millimetres is matched against Qt's standard sizes; a size that matches
    // none gives QPageSize::Custom.
    const QPageSize size(
        QSizeF(m_docPaper.portraitWidth / 100.0, m_docPaper.portraitHeight / 100.0),
        QPageSize::Millimeter);
    return size.id();
}

void PageDocument::clear()
{
    // The paper and the drawing flag stay as they are, and no change is signalled.
    m_pages.clear();
    m_fonts.clear();
    m_images.clear();
    m_imageKeys.clear();
}

void PageDocument::addPage(int width, int height)
{
    Page p;
    p.width = width;
    p.height = height;
    // The pages of a print are mostly alike: room for as many operations as
    // the last one spares growing the list (and copying it) on every page.
    if (!m_pages.isEmpty())
        p.ops.reserve(m_pages.last().ops.size());
    m_pages.append(std::move(p));
}

void PageDocument::addOp(const DrawOp &op)
{
    // Drawing before the first page opens one, as the preview control did.
    if (m_pages.isEmpty())
        addPage(m_docPaper.width(), m_docPaper.height());
    m_pages.last().ops.push_back(op);
}

int PageDocument::fontIndex(const FontState &font)
{
    // Most documents use a handful of fonts: a linear look-up from the end
    // finds the one in use at once.
    for (int i = int(m_fonts.size()) - 1; i >= 0; --i)
        if (m_fonts[i] == font)
            return i;
    // Equality covers every field, colour included, so fonts that differ only in colour take
    // separate entries.
    m_fonts.append(font);
    return int(m_fonts.size()) - 1;
}

int PageDocument::imageIndex(const QImage &image)
{
    // Copies of one image share a cache key, and the key changes when the pixels change. Equal
    // pixels held in separate images are therefore stored twice.
    const qint64 key = image.cacheKey();
    // indexOf is a linear search. m_images and m_imageKeys stay aligned because both are appended
    // together.
    const int found = int(m_imageKeys.indexOf(key));
    if (found >= 0)
        return found;
    m_images.append(image);
    m_imageKeys.append(key);
    return int(m_images.size()) - 1;
}

void PageDocument::replaceWith(PageDocument &other)
{
    m_pages = std::move(other.m_pages);
    m_fonts = std::move(other.m_fonts);
    m_images = std::move(other.m_images);
    m_imageKeys = std::move(other.m_imageKeys);
    other.clear();
    m_drawing = false;
    // The paper is taken from the first page, with its sides sorted into portrait order; with no
    // pages the previous paper stays.
    if (!m_pages.isEmpty()) {
        m_docPaper.orientation = m_pages.first().orientation();
        m_docPaper.portraitWidth = std::min(m_pages.first().width, m_pages.first().height);
        m_docPaper.portraitHeight = std::max(m_pages.first().width, m_pages.first().height);
    }
    emit changed();
}
