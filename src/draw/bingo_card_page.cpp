/*
 * Draws the bingo card page and the pattern page onto a PageDocument. Both drawing functions call
 * setUpBingoPage first and keep all drawing between BeginDoc and EndDoc. They paint with the
 * document's canvas, changing its brush colour and font before shapes. VoirClick passes its design
 * coordinates through CorrectifDpi via the two scaled helpers, while VoirClickPP draws in raw page
 * units. Both read 5 x 5 cells from comma-separated text, column by column.
 */
#include "draw/bingo_card_page.h"

#include "draw/display_scaling.h"
#include "printing/page_document.h"

namespace draw {

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kLime = qRgb(0, 255, 0);

// Column boxes of the card (heading and cells share them).
constexpr int kColumnLeft[5] = {2700, 3800, 4900, 6000, 7100};
// Each column is 900 wide with a 200 gap; the rows below are 700 high with a 200 gap.
constexpr int kColumnRight[5] = {3600, 4700, 5800, 6900, 8000};
constexpr int kRowTop[5] = {1000, 1900, 2800, 3700, 4600};
constexpr int kRowBottom[5] = {1700, 2600, 3500, 4400, 5300};

// Pattern cells, from the pattern's offset.
constexpr int kPatternLeft[5] = {800, 1560, 2320, 3080, 3840};
// Pattern cells are 660 wide on a 760 step and 600 high on a 700 step.
constexpr int kPatternRight[5] = {1460, 2220, 2980, 3740, 4500};
constexpr int kPatternTop[5] = {1500, 2200, 2900, 3600, 4300};
constexpr int kPatternBottom[5] = {2100, 2800, 3500, 4200, 4900};

void scaledRectangle(PageCanvas &c, int l, int t, int r, int b)
{
    c.Rectangle(CorrectifDpi(l), CorrectifDpi(t), CorrectifDpi(r), CorrectifDpi(b));
}

void scaledText(PageCanvas &c, int l, int t, int r, int b, const QString &text)
{
    c.TextRect(CorrectifDpi(l), CorrectifDpi(t), CorrectifDpi(r), CorrectifDpi(b), text);
}

} // namespace

void setUpBingoPage(PageDocument &doc)
{
    doc.setUsePrinterOptions(false);
    doc.setOrientation(QPageLayout::Portrait);
    doc.setPaperSize(kBingoPageWidth, kBingoPageHeight);
}

void VoirClick(PageDocument &doc, const QString &MaCarte, const QStringList &sl)
{
    const QStringList entries = MaCarte.split(u',');
    setUpBingoPage(doc);
    doc.BeginDoc();
    PageCanvas &c = doc.Canvas();
    c.brush = BrushState{kWhite, false};
    // The card outline reaches 100 units past the first and last columns on each side.
    scaledRectangle(c, 2600, 100, 8100, 5400);

    c.font.size = 14;
    c.font.bold = true;
    static const char *const kLetters[5] = {"B", "I", "N", "G", "O"};
    for (int col = 0; col < 5; ++col) {
        scaledRectangle(c, kColumnLeft[col], 200, kColumnRight[col], 900);
        scaledText(c, kColumnLeft[col], 200, kColumnRight[col], 900,
                   QString::fromLatin1(kLetters[col]));
    }

    c.font.name = QStringLiteral("Arial");
    c.font.size = 15;
    c.font.bold = false;
    for (int r = 0; r < 5; ++r) {
        for (int col = 0; col < 5; ++col) {
            // Entry 0 is the card number, so the cell at row r of column col is entry 5 col + r +
            // 1. Row 0 of column 1 is entry 6, and the centre (r 2, col 2) is entry 13.
            const int k = 5 * col + r + 1;
            // A short line holds no more cells: nothing is drawn for them.
            if (k >= entries.size())
                continue;
            const QString entry = entries.at(k).trimmed();
            const int l = kColumnLeft[col], t = kRowTop[r], rt = kColumnRight[col],
                      b = kRowBottom[r];
            // Each cell is first filled white. It is then painted over silver for the free centre
            // "ZZ", which gets no text, or lime when its entry is among the drawn numbers in sl.
            c.brush.color = kWhite;
            scaledRectangle(c, l, t, rt, b);
            if (entry == QLatin1String("ZZ")) {
                c.brush.color = kSilver;
                scaledRectangle(c, l, t, rt, b);
                continue;
            }
            if (sl.contains(entry)) {
                c.brush.color = kLime;
                scaledRectangle(c, l, t, rt, b);
            }
            scaledText(c, l, t, rt, b, entry);
        }
    }
    c.brush.color = kWhite;
    doc.EndDoc();
}

bool VoirClickPP(PageDocument &doc, const PatternToDraw &a, const PatternToDraw &b)
{
    QList<const PatternToDraw *> drawn;
    // Only patterns with a non-empty mask are drawn, with A kept before B.
    for (const PatternToDraw *p : {&a, &b})
        if (!p->mask.isEmpty())
            drawn << p;
    if (drawn.isEmpty())
        return false;
    setUpBingoPage(doc);
    doc.BeginDoc();
    PageCanvas &c = doc.Canvas();
    for (int i = 0; i < drawn.size(); ++i) {
        const PatternToDraw &p = *drawn.at(i);
        // e is the horizontal offset. A lone pattern gets 2900, putting its frame at 3300 to 7800
        // near the middle of the 11000-wide page. With two patterns, A sits at 200 and B at 5600.
        const int e = drawn.size() == 1 ? 2900 : (i == 0 ? 200 : 5600);
        c.brush = BrushState{kWhite, false};
        c.Rectangle(e + 400, 800, e + 4900, 5200);
        c.font.size = 10;
        c.font.bold = true;
        c.TextRect(e + 400, 950, e + 4900, 1450, p.name);
        const QStringList cells = p.mask.split(u',');
        for (int r = 0; r < 5; ++r) {
            for (int col = 0; col < 5; ++col) {
                // Masks have no card-number prefix, so the cell at (r, col) is entry 5 col + r. A
                // missing entry or any entry other than "B" stays white.
                const int k = 5 * col + r;
                const bool black = k < cells.size() && cells.at(k).trimmed() == QLatin1String("B");
                c.brush.color = black ? kLime : kWhite;
                // The cells use the same offset e, so the grid (e+800 to e+4500) sits inside its
                // frame (e+400 to e+4900).
                c.Rectangle(e + kPatternLeft[col], kPatternTop[r], e + kPatternRight[col],
                            kPatternBottom[r]);
            }
        }
    }
    c.brush.color = kWhite;
    doc.EndDoc();
    return true;
}

} // namespace draw
