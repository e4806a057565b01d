#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <vector>

// The page document every painter draws into, and that the preview, the
// printer and the PDF export show. Coordinates are page units of a hundredth
// of a millimetre, measured from the paper's top-left edge; font sizes are
// points. Each page keeps its own size, so a document may mix paper sizes and
// orientations.

constexpr int kPageUnitsPerMillimetre = 100;

// Page units from points (font sizes), from tenths of a millimetre (pen
// widths) and from pixels taken at screen resolution (pictures).
int pageUnitsFromPoints(double points);

enum class PageUnit { HiMetric, LoMetric, Millimetre, Pixel96 };
// Converts a length given in `unit` to page units.
int XFrom(PageUnit unit, int value);

struct PenState {
    QRgb color = qRgb(0, 0, 0);
    int width = 50; // page units
    Qt::PenStyle style = Qt::SolidLine;
    bool operator==(const PenState &) const = default;
};

struct BrushState {
    QRgb color = qRgb(255, 255, 255);
    bool clear = false; // true: shapes are not filled
    bool operator==(const BrushState &) const = default;
};

struct FontState {
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRgb color = qRgb(0, 0, 0);
    int escapement = 0; // tenths of a degree, counter-clockwise; point text only
    bool operator==(const FontState &) const = default;
};

// One recorded drawing operation. Kept small: documents of thousands of cards
// hold hundreds of thousands of them.
struct DrawOp {
    enum Kind : quint8 {
        Rectangle,  // a[] = left, top, right, bottom; filled unless the brush is
                    // clear, framed unless the pen is NoPen
        Line,       // a[] = x1, y1, x2, y2
        TextInRect, // a[] = rectangle; flags: alignment; clipped unless NoClip
        TextAt,     // a[0], a[1] = top-left of the text (its origin when rotated)
        Picture,    // a[] = the rectangle the picture fills; image = its index
        KindCount
    };
    enum Flag : quint8 {
        AlignLeft = 0x1,
        AlignRight = 0x2,
        AlignTop = 0x4,
        AlignBottom = 0x8, // neither bit of an axis: centred on it
        NoClip = 0x10,
    };
    static constexpr quint8 kKnownFlags = 0x1f;

    Kind kind = Rectangle;
    quint8 flags = 0;
    qint16 angle = 0; // tenths of a degree (TextAt)
    int a[4] = {0, 0, 0, 0};
    PenState pen;
    BrushState brush;
    int font = -1;  // index into the document's font table
    int image = -1; // index into the document's picture table
    QString text;
};

struct Page {
    int width = 21000; // page units, as laid out (landscape: width > height)
    int height = 29700;
    std::vector<DrawOp> ops;

    QPageLayout::Orientation orientation() const
    {
        return width > height ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
};

// The printer's paper as the preview takes it at the start of a document:
// the portrait size and the orientation. One process-wide instance stands for
// the "current printer" that painters turn to landscape and the print window
// sets back to portrait.
struct PaperSetup {
    int portraitWidth = 21000;
    int portraitHeight = 29700;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    int width() const;  // as laid out
    int height() const; // as laid out
};

class PrinterSetup {
public:
    // The current printer: the default printer's paper (A4 when there is none)
    // in portrait, until someone changes it.
    static PrinterSetup &current();

    PaperSetup paper() const;
    void setOrientation(QPageLayout::Orientation o);
    void setPaperSize(int portraitWidth, int portraitHeight);
    // Replaces the whole setup (tests: a Letter printer, a landscape one).
    void setPaper(const PaperSetup &paper);

    // True when the system lists at least one printer. Tests may force it.
    bool printerInstalled() const;
    void setPrinterInstalledOverride(int installed); // -1: ask the system

private:
    PrinterSetup();
    PaperSetup m_paper;
    int m_installedOverride = -1;
};

enum class PaperGeometry { A4, Letter };

// Chooses the A4 or the Letter geometry from the page size of a document begun
// in `asked` orientation: only the exact Letter sizes give Letter.
PaperGeometry detectPaper(int pageWidth, int pageHeight, QPageLayout::Orientation asked);

class PageDocument;

// The drawing surface of the page being drawn. Pen, brush and font are kept
// between calls like those of a device context; each primitive records one or
// more operations on the current page.
class PageCanvas {
public:
    PenState pen;
    BrushState brush;
    FontState font;

    // Filled with the brush and framed with the pen.
    void Rectangle(int left, int top, int right, int bottom);
    // Filled with the brush, no frame.
    void FillRect(int left, int top, int right, int bottom);
    // Framed with the pen, not filled.
    void FrameRect(int left, int top, int right, int bottom);
    // A line in the pen (dotted with pen.style = Qt::DotLine).
    void Line(int x1, int y1, int x2, int y2);
    // One line of text in the rectangle, centred unless told, clipped to it.
    void TextRect(int left, int top, int right, int bottom, const QString &text,
                  Qt::Alignment align = Qt::AlignCenter, bool clip = true);
    // Text with its top-left corner at (x, y); with a rotated font (escapement)
    // it turns around that point.
    void TextOut(int x, int y, const QString &text);
    // Text with tab expansion: each tab moves to the next stop of
    // `tabOrigin` + k * `tabWidth` (k any whole number) right of the pen.
    void TabbedTextOut(int x, int y, const QString &text, int tabWidth, int tabOrigin);
    // A picture in the rectangle, proportions kept, centred. With
    // `enlarge` false a picture smaller than the rectangle keeps its own size
    // (its pixels at screen resolution).
    void Picture(int left, int top, int right, int bottom, const QImage &image,
                 bool enlarge = true);

    // Text extent in page units in the current font.
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;

    PageDocument *document() const { return m_doc; }

private:
    friend class PageDocument;
    explicit PageCanvas(PageDocument *doc) : m_doc(doc) {}
    DrawOp makeOp(DrawOp::Kind kind, int a0, int a1, int a2, int a3) const;
    PageDocument *m_doc;
};

// Draws `text` with `fontName` at `size` points, black, turned by `angle`
// tenths of a degree counter-clockwise around (x, y); the rotated font stays
// on the canvas.
// The Qt font for a font state, its size in page units (pixel size), so that
// text keeps its size on the screen, the printer and in PDF.
QFont pageFont(const FontState &font);

void RotateText(PageCanvas &canvas, const QString &text, const QString &fontName, int size,
                int angle, int x, int y);

class PageDocument : public QObject {
    Q_OBJECT
public:
    explicit PageDocument(QObject *parent = nullptr);
    ~PageDocument() override;

    // Paper for the next document. With printer options in use (the print
    // window), BeginDoc takes the current printer's paper and orientation, and
    // setting the orientation here turns the printer too; otherwise (previews
    // embedded in other windows) the document keeps its own paper. Changes
    // made while a document is being drawn apply to the next one only.
    void setUsePrinterOptions(bool on) { m_usePrinterOptions = on; }
    bool usePrinterOptions() const { return m_usePrinterOptions; }
    void setOrientation(QPageLayout::Orientation o);
    void setPaperSize(int portraitWidth, int portraitHeight);
    QPageLayout::Orientation Orientation() const;

    // Starts a document: clears the pages, takes the paper, opens page 1.
    void BeginDoc();
    // Opens a further page of the document's paper.
    void NewPage();
    // Ends the document and tells the views.
    void EndDoc();
    // Called whenever the page being drawn is complete: before NewPage opens
    // the next one and before EndDoc ends the document.
    void setPageEndingHook(std::function<void()> hook) { m_pageEnding = std::move(hook); }
    bool drawing() const { return m_drawing; }

    PageCanvas &Canvas() { return m_canvas; }

    // Paper of the document being drawn (or of the last one), laid out.
    int PaperWidth() const;
    int PaperHeight() const;
    QPageSize::PageSizeId PaperType() const;

    int TotalPages() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages.at(index); }
    const QList<Page> &pages() const { return m_pages; }
    const QList<FontState> &fonts() const { return m_fonts; }
    const QList<QImage> &images() const { return m_images; }

    // Low-level building (preview files, tests): a page of its own size.
    void clear();
    void addPage(int width, int height);
    void addOp(const DrawOp &op);
    int fontIndex(const FontState &font);
    int imageIndex(const QImage &image);
    // Takes over another document's pages (a loaded preview file).
    void replaceWith(PageDocument &other);

signals:
    // The pages changed: a document ended, was loaded or cleared.
    void changed();

private:
    QList<Page> m_pages;
    QList<FontState> m_fonts;
    QList<QImage> m_images;
    QList<qint64> m_imageKeys;
    PageCanvas m_canvas;
    bool m_usePrinterOptions = false;
    PaperSetup m_paper;    // for the next document
    PaperSetup m_docPaper; // of the current document
    bool m_drawing = false;
    std::function<void()> m_pageEnding;
};
