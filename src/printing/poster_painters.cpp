/*
 * Draws the small and large posters from a list of slot strings. Each band descriptor names the
 * slots that hold its font, colour, size and bold flag, plus the message that captions it;
 * PosterLines applies a band's font and then fits each of its lines in a box. A font, colour or
 * size slot without a number throws PosterSlotError, named after its band. The two Form functions
 * fill a preview document page by page, four small posters with crop marks or one large poster a
 * page, under a ProgressScope that hides its gauge even when a PosterSlotError escapes.
 */
#include "printing/poster_painters.h"

#include "models/colour_table.h"
#include "models/poster_file.h"
#include "printing/card_text.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/font_faces.h"
#include "shell/texts.h"

namespace {

// The four values that style one band, and the caption that names it.
struct PosterBand {
    // Indexes into the slot list, not values; caption is a message number read through LgnC.
    int font, colour, size, bold;
    int caption;
};

constexpr PosterBand kHeaderBand{poster::LHCBXFT, poster::LHCBXCL, poster::LHTT, poster::LHTG,
                                 1110};
constexpr PosterBand kTitleBand{poster::LTCBXFT, poster::LTCBXCL, poster::LTTT, poster::LTTG, 1119};
constexpr PosterBand kMiddleBand{poster::LMCBXFT, poster::LMCBXCL, poster::LMTT, poster::LMTG,
                                 1127};
constexpr PosterBand kSlantBand{poster::TDCBXFT, poster::TDCBXCL, poster::TDCTT, poster::TDTG,
                                1128};
constexpr PosterBand kBottomBand{poster::LBCBXFT, poster::LBCBXCL, poster::LBTT, poster::LBTG,
                                 1146};

constexpr int kPosterSlantAngle = 342; // tenths of a degree
constexpr int kPosterSlantSize = 14;

QString posterBandName(const PosterBand &band)
{
    // Keeps the text before a bracket and drops trailing colons: "Name [x] :" gives "Name".
    QString name = LgnC(band.caption).trimmed();
    // The middle band's caption carries a hint in brackets.
    const qsizetype bracket = name.indexOf(QLatin1Char('['));
    // A bracket at position 0 is kept, since cutting there would leave no name.
    if (bracket > 0)
        name = name.left(bracket).trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

int posterSlotNumber(const QStringList &v, int slot, const PosterBand &band)
{
    // A missing slot reads as empty, fails toInt, and throws like any other non-number.
    const QString text = v.value(slot);
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw PosterSlotError(posterBandName(band), text);
    return n;
}

// Font, colour, size and boldness of a band; a colour outside the table reads
// as black and a font outside the list as Arial. A bold slot other than "oui"
// or "non" keeps the style the canvas had.
void applyPosterBand(FontState &font, const QStringList &v, const PosterBand &band, int size)
{
    font.name = fontAtIndex(posterSlotNumber(v, band.font, band));
    font.color = colourAt(posterSlotNumber(v, band.colour, band)).value_or(qRgb(0, 0, 0));
    font.size = size;
    // Clears a slant left on the canvas by the slanted texts.
    font.escapement = 0;
    const QString bold = v.value(band.bold);
    if (bold == QLatin1String("oui"))
        font.bold = true;
    else if (bold == QLatin1String("non"))
        font.bold = false;
}

// One line of a band in its box: at the band's size where it fits, smaller
// where it does not, so that no line is cut at its ends.
class PosterLines {
public:
    PosterLines(PageCanvas &canvas, const QStringList &v) : m_canvas(canvas), m_v(v) {}
    void band(const PosterBand &b) { band(b, posterSlotNumber(m_v, b.size, b)); }
    // The large poster passes enlarged sizes here instead of the slot's own.
    void band(const PosterBand &b, int size)
    {
        applyPosterBand(m_canvas.font, m_v, b, size);
        m_size = size;
    }
    void line(int slot, int left, int top, int right, int bottom)
    {
        // The band's size set by band() is what textInRect starts from and shrinks.
        cardtext::textInRect(m_canvas, left, top, right, bottom, m_v.value(slot), m_size);
    }

private:
    PageCanvas &m_canvas;
    const QStringList &m_v;
    int m_size = 0;
};

} // namespace

PosterSlotError::PosterSlotError(const QString &band, const QString &value)
    : std::runtime_error("poster slot holds no number"),
      m_message(frEn(QStringLiteral("L'affiche ne peut pas être dessinée : la bande « %1 » "
                                    "attend un nombre et contient « %2 »."),
                     QStringLiteral("The poster cannot be drawn: the band \"%1\" expects a "
                                    "number and holds \"%2\"."))
                    .arg(band, value))
{
}

void drawSmallPoster(PageCanvas &canvas, const QStringList &ValSl, int x, int y)
{
    const QStringList &v = ValSl;
    // Every poster starts from the same canvas state, so that all copies on
    // a page and the preview come out alike.
    canvas.font = FontState();
    canvas.brush.clear = true;
    // Text boxes keep 200 units inside each side of the 9000-wide poster.
    const int left = x + 200, right = x + 8800;
    PosterLines lines(canvas, v);
    auto line = [&](int slot, int top, int bottom) {
        lines.line(slot, left, y + top, right, y + bottom);
    };

    lines.band(kHeaderBand);
    line(poster::LH1, 200, 1400);
    line(poster::LH2, 1400, 2600);

    lines.band(kTitleBand);
    line(poster::LT1, 2800, 3600);
    line(poster::LT2, 3800, 4600);

    lines.band(kMiddleBand);
    // Nine edges bound the eight middle lines, each line between two neighbouring edges.
    static constexpr int kMiddleEdges[9] = {4700, 5400, 6000, 6700, 7400, 8100, 8800, 9500, 10200};
    for (int i = 0; i < 8; ++i)
        line(poster::LM1 + i, kMiddleEdges[i], kMiddleEdges[i + 1]);

    // "ht" and "bs" choose where the two slanted texts start; any other position draws none, but
    // the font is still reset below.
    if (v.value(poster::TDAFF) == QLatin1String("oui")) {
        const QString pos = v.value(poster::TDPOS);
        int first = -1;
        if (pos == QLatin1String("ht"))
            first = 5700;
        else if (pos == QLatin1String("bs"))
            first = 7200;
        if (first >= 0) {
            // The slanted texts are always 14 points, in their band's
            // colour as the preview shows them.
            applyPosterBand(canvas.font, v, kSlantBand, kPosterSlantSize);
            canvas.font.escapement = kPosterSlantAngle;
            canvas.TextOut(x + 300, y + first, v.value(poster::TD1));
            // The second slanted text sits 800 units below the first.
            canvas.TextOut(x + 300, y + first + 800, v.value(poster::TD2));
        }
        canvas.font.name = QStringLiteral("Arial");
        canvas.font.size = kPosterSlantSize;
        canvas.font.escapement = 0;
    }

    lines.band(kBottomBand);
    line(poster::LB1, 10300, 11150);
    line(poster::LB2, 11150, 12000);
}

void drawLargePoster(PageCanvas &canvas, const QStringList &ValSl)
{
    const QStringList &v = ValSl;
    canvas.font = FontState();
    canvas.brush.clear = true;
    PosterLines lines(canvas, v);
    auto line = [&](int slot, int top, int bottom) { lines.line(slot, 700, top, 20500, bottom); };
    // Each band's size is raised by a fixed amount on the large poster: a header size of 20
    // becomes 120.
    lines.band(kHeaderBand, posterSlotNumber(v, poster::LHTT, kHeaderBand) + 100);
    line(poster::LH1, 500, 5300);
    line(poster::LH2, 5500, 10300);
    lines.band(kTitleBand, posterSlotNumber(v, poster::LTTT, kTitleBand) + 75);
    line(poster::LT1, 10300, 14300);
    line(poster::LT2, 14300, 18300);
    lines.band(kMiddleBand, posterSlotNumber(v, poster::LMTT, kMiddleBand) + 85);
    line(poster::LM1, 18300, 22300);
    line(poster::LM1 + 1, 22300, 26300);
    lines.band(kBottomBand, posterSlotNumber(v, poster::LBTT, kBottomBand) + 40);
    line(poster::LB1, 26300, 28900);
}

namespace {

void posterCropMarks(PageCanvas &canvas, int x, int y)
{
    // Thin marks, then the earlier pen back, but at width 50 for what follows.
    const PenState before = canvas.pen;
    canvas.pen.width = SmallPosterLayout::kCropPen;
    // Horizontal marks 800 long, centred on the left edge (x) and on the right edge (x + 9000), at
    // the top and bottom.
    for (int across : {y, y + SmallPosterLayout::kHeight}) {
        canvas.Line(x - 400, across, x + 400, across);
        canvas.Line(x + 8600, across, x + 9400, across);
    }
    for (int down : {x, x + SmallPosterLayout::kWidth}) {
        // Vertical marks 1000 long, centred on the top edge and on the bottom edge (y + 12000), so
        // each corner gets a cross.
        canvas.Line(down, y - 500, down, y + 500);
        canvas.Line(down, y + 11500, down, y + 12500);
    }
    canvas.pen = before;
    canvas.pen.width = 50;
}

} // namespace

void FormCreatePlanAff(PrintEngine &engine, const QStringList &ValSl, int QteP)
{
    PageDocument &doc = engine.PrintPreview();
    doc.setOrientation(QPageLayout::Portrait);
    doc.BeginDoc();
    PageCanvas &canvas = doc.Canvas();
    const int count = qMax(0, QteP);
    // Nine posters give three pages, the last holding one.
    const int pages = pagesFor(count, 4);
    {
        // Closed before EndDoc, so the gauge is hidden once the pages are painted.
        ProgressScope progress(qMax(1, pages));
        int n = 0;
        for (int page = 1; page <= pages; ++page) {
            // BeginDoc opens the first page.
            if (page > 1)
                doc.NewPage();
            progress.pageStep(page, pages, page);
            // n runs across pages, so the loop stops mid-page once `count` posters are drawn.
            for (int slot = 0; slot < 4 && n < count; ++slot, ++n) {
                const int x = SmallPosterLayout::kSlotX[slot];
                const int y = SmallPosterLayout::kSlotY[slot];
                posterCropMarks(canvas, x, y);
                drawSmallPoster(canvas, ValSl, x, y);
            }
        }
    }
    doc.EndDoc();
}

void FormCreatePlanAffGrd(PrintEngine &engine, const QStringList &ValSl, int QteP)
{
    PageDocument &doc = engine.PrintPreview();
    doc.setOrientation(QPageLayout::Portrait);
    doc.BeginDoc();
    PageCanvas &canvas = doc.Canvas();
    // A negative count draws no pages, but BeginDoc and EndDoc still run.
    const int pages = qMax(0, QteP);
    {
        ProgressScope progress(qMax(1, pages));
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                doc.NewPage();
            progress.pageStep(page, pages, page);
            drawLargePoster(canvas, ValSl);
        }
    }
    doc.EndDoc();
}
