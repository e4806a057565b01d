/*
 * Turns a list of card print lines into pages of lotto or bingo cards on the engine's preview
 * document. The cardpage functions hold the fixed geometry: a table of slot origins per layout,
 * from which card frames and cell boxes are offset in page units of 0.01 mm. Each public painter
 * first calls beginDoc to set the orientation and the default pen, brush and font. It then hands a
 * drawing lambda to paintCards, which loads each line's values into engine.ILG before the lambda
 * reads them and ends the document afterwards. The barcode stamp is the last step of each card,
 * and its failure is the only way a lambda stops the job.
 */
#include "printing/card_painters.h"

#include "models/presentation_options.h"
#include "platform/notices.h"
#include "printing/card_print_line.h"
#include "printing/card_text.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/texts.h"

#include <QPoint>

namespace cardpage {

namespace {

// Cards per page and the top-left offset of each slot; only the first perPage entries of origins
// are set, and the rest stay zero.
struct Geometry {
    int perPage;
    QPoint origins[6];
};

// Picks a layout's slot table from function-local statics built once. BingoStyle reuses the
// four-per-page bingo table, so both layouts place cards identically. A value outside the enum
// falls through to the A4 four-card table.
const Geometry &geometry(Layout layout)
{
    static const Geometry lottoFourA4{4, {{0, 0}, {0, 7020}, {0, 14040}, {0, 21060}}};
    static const Geometry lottoFourLetter{4, {{0, 0}, {0, 6450}, {0, 12900}, {0, 19350}}};
    static const Geometry lottoSixA4{
        6, {{0, 0}, {13700, 0}, {0, 6150}, {13700, 6150}, {0, 12250}, {13700, 12250}}};
    static const Geometry lottoSixLetter{
        6, {{0, 0}, {13000, 0}, {0, 6150}, {13000, 6150}, {0, 12250}, {13000, 12250}}};
    static const Geometry bingoFour{4, {{0, 0}, {10100, 0}, {0, 12300}, {10100, 12300}}};
    // The negative offsets put this layout's first row above and left of the page origin, and
    // cardFrame and cellRect add positive offsets to them: slot 0's frame top is -2400 + 3350 =
    // 950.
    static const Geometry bingoSix{
        6,
        {{-200, -2400}, {9900, -2400}, {-200, 6750}, {9900, 6750}, {-200, 15900}, {9900, 15900}}};
    static const Geometry lottoStyle{3, {{0, 0}, {0, 8800}, {0, 17600}}};
    switch (layout) {
    case Layout::LottoFourA4:
        return lottoFourA4;
    case Layout::LottoFourLetter:
        return lottoFourLetter;
    case Layout::LottoSixA4:
        return lottoSixA4;
    case Layout::LottoSixLetter:
        return lottoSixLetter;
    case Layout::BingoFour:
    case Layout::BingoStyle:
        return bingoFour;
    case Layout::BingoSix:
        return bingoSix;
    case Layout::LottoStyle:
        return lottoStyle;
    }
    return lottoFourA4;
}

// The slot must be below the layout's perPage, at most 6, because origins has six entries and the
// slot is not checked here.
QPoint origin(Layout layout, int slot)
{
    return geometry(layout).origins[slot];
}

// Columns of the plain lotto card without coupon.
constexpr int kLottoColumns[9][2] = {{1600, 3300},   {3700, 5400},   {5800, 7550},
                                     {7900, 9650},   {10000, 11750}, {12100, 13850},
                                     {14200, 15950}, {16300, 18050}, {18400, 20150}};
constexpr int kLottoRowsA4[3][2] = {{950, 2300}, {3280, 4630}, {5610, 6960}};
constexpr int kLottoRowsLetter[3][2] = {{950, 2300}, {3130, 4480}, {5310, 6660}};

} // namespace

// For example, LottoStyle answers 3, and BingoStyle answers 4 through the shared bingoFour table.
int cardsPerPage(Layout layout)
{
    return geometry(layout).perPage;
}

// The frame is the slot origin plus fixed offsets per layout, and the coupon flag is ignored. The
// four-per-page lotto frames use fixed left and right edges because all those origins have x 0.
// Worked: LottoSixA4 slot 3 has origin (13700, 6150), which gives {15000, 7600, 28390, 13350}.
Rect cardFrame(Layout layout, int slot, bool)
{
    const QPoint o = origin(layout, slot);
    const int x = o.x(), y = o.y();
    switch (layout) {
    case Layout::LottoFourA4:
        return {1100, y + 650, 20500, y + 7300};
    case Layout::LottoFourLetter:
        return {1100, y + 650, 20500, y + 7000};
    case Layout::LottoSixA4:
        return {x + 1300, y + 1450, x + 14690, y + 7200};
    case Layout::LottoSixLetter:
        return {x + 800, y + 1450, x + 13600, y + 7200};
    case Layout::BingoFour:
    case Layout::BingoStyle:
        return {x + 1200, y + 2400, x + 9450, y + 13500};
    case Layout::BingoSix:
        return {x + 1300, y + 3350, x + 9950, y + 12300};
    case Layout::LottoStyle:
        return {x + 1200, y + 1000, x + 20000, y + 9600};
    }
    return {};
}

Rect cellRect(Layout layout, int slot, int row, int column, bool coupon)
{
    const QPoint o = origin(layout, slot);
    const int x = o.x(), y = o.y();
    // Row and column arrive counted from 1 and become indexes from 0 for the tables and the step
    // products below.
    const int r = row - 1, c = column - 1;
    switch (layout) {
    case Layout::LottoFourA4:
    case Layout::LottoFourLetter: {
        // Letter rows have a pitch of 2180 against 2330 on A4, matching the tighter slot spacing
        // of the Letter four-card table.
        const auto &rows = layout == Layout::LottoFourA4 ? kLottoRowsA4 : kLottoRowsLetter;
        // With a coupon the nine columns step evenly by 1650 and are 1400 wide, starting at 5500;
        // column 3 gives c 2, left 8800 and right 10200. Without a coupon the column table is
        // used, and column 3 gives 5800 to 7550.
        const int left = coupon ? 5500 + 1650 * c : kLottoColumns[c][0];
        const int right = coupon ? left + 1400 : kLottoColumns[c][1];
        return {left, y + rows[r][0], right, y + rows[r][1]};
    }
    case Layout::LottoSixA4:
    case Layout::LottoSixLetter: {
        const int left = x + (layout == Layout::LottoSixA4 ? 1900 : 1100) + 1380 * c;
        const int top = y + 1900 + 1800 * r;
        return {left, top, left + 1250, top + 1200};
    }
    case Layout::BingoFour:
    case Layout::BingoStyle: {
        // Worked: BingoFour slot 1 (origin 10100, 0), row 2, column 3 gives left 14600, top 7500
        // and the box {14600, 7500, 16250, 9000}. Width and height equal the steps, so
        // neighbouring cells touch.
        const int left = x + 1200 + 1650 * c;
        const int top = y + 6000 + 1500 * r;
        return {left, top, left + 1650, top + 1500};
    }
    case Layout::BingoSix: {
        const int left = x + 1500 + 1700 * c;
        const int top = y + 5100 + 1450 * r;
        return {left, top, left + 1450, top + 1250};
    }
    case Layout::LottoStyle: {
        // The 1900 by 2100 box on a pitch of 2070 by 2900 leaves gaps between the style cells.
        const int left = x + 1370 + 2070 * c;
        const int top = y + 1350 + 2900 * r;
        return {left, top, left + 1900, top + 2100};
    }
    }
    return {};
}

} // namespace cardpage

namespace {

using cardpage::Layout;
using cardpage::Rect;

constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// This is the width of every painter's lines except the style lotto card outline, which is drawn
// at 60 before the width returns to this value.
constexpr int kPen = 50; // 0.5 mm

void frame(PageCanvas &c, const Rect &r)
{
    c.FrameRect(r.left, r.top, r.right, r.bottom);
}
void box(PageCanvas &c, const Rect &r)
{
    c.Rectangle(r.left, r.top, r.right, r.bottom);
}
// Passes the whole rectangle to textInRect with its default alignment; the style painter calls
// textInRect directly when it needs top alignment.
void text(PageCanvas &c, const Rect &r, const QString &s, int points)
{
    cardtext::textInRect(c, r.left, r.top, r.right, r.bottom, s, points);
}

// A text placed in a fixed box of the card.
struct BoxedText {
    Rect box;
    int points;
};

// The 5 x 5 numbers of a plain bingo card; the free centre shows "FREE" and
// the card number in their own boxes.
void bingoCells(PageCanvas &c, const PrintEngine &engine, Layout layout, int slot, int size,
                const BoxedText &freeWord, const BoxedText &freeNumber)
{
    // A cell for which drawCellBox answers false gets no text. The free cell's word and card
    // number go into the caller's fixed boxes rather than into the cell, so each bingo layout
    // places them by its own offsets.
    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col) {
            const Rect cell = cardpage::cellRect(layout, slot, row, col);
            const QString v = cardtext::cellValue(engine.ILG, GameKind::Bingo, row, col);
            if (!cardtext::drawCellBox(c, cell.left, cell.top, cell.right, cell.bottom, v, kSilver,
                                       false))
                continue;
            if (cardtext::isFreeCell(v)) {
                text(c, freeWord.box, QStringLiteral("FREE"), freeWord.points);
                text(c, freeNumber.box, engine.ILG.value(0), freeNumber.points);
            } else {
                text(c, cell, v, size);
            }
        }
}

// The page loop shared by every painter: slots in order, the next line per
// slot, the progress per card, a new page between pages. `drawCard` answers
// false (with `error` set) to stop the job.
template <class DrawCard>
bool paintCards(PrintEngine &engine, const QStringList &Lst, GameKind kind, int perPage,
                bool progressByLine, QString &error, DrawCard drawCard)
{
    // The document has already been begun by beginDoc; this loop only adds pages and ends the
    // document.
    PageDocument &doc = engine.PrintPreview();
    const int count = int(Lst.size());
    const int pages = pagesFor(count, perPage);
    bool ok = true;
    {
        // The progress total is the line count or the page count, and pageStep reports n or the
        // page to match. The four-card lotto painter therefore advances per card and the others
        // per page.
        ProgressScope progress(progressByLine ? count : pages);
        int n = 0;
        for (int page = 1; page <= pages && ok; ++page) {
            // n keeps counting across pages, so the last page holds fewer than perPage cards when
            // the count doesn't fill it.
            for (int slot = 0; slot < perPage && n < count; ++slot, ++n) {
                progress.pageStep(page, pages, progressByLine ? n : page);
                // ILG must be loaded before drawCard, which reads the card number and cell values
                // from the engine rather than from the line.
                engine.ILG = cardtext::cardValues(Lst.at(n), kind);
                if (!drawCard(doc.Canvas(), Lst.at(n), slot)) {
                    ok = false;
                    // break leaves only the slot loop; ok being false then also ends the page loop
                    // and skips the new page.
                    break;
                }
            }
            // A new page is added only between pages, so no blank page follows the last card.
            if (ok && page < pages)
                doc.NewPage();
        }
        // EndDoc and the clearing of ILG also run after a failure, before the progress scope
        // closes.
        doc.EndDoc();
        engine.ILG.clear();
    }
    // The notice is shown after the progress scope has closed; error is the string that the
    // painter's lambda captured and stamp filled.
    if (!ok)
        notices::error(Lgn(0), error);
    return ok;
}

// The barcode of the card in ILG, on its frame. A failure either stops the
// job (answers false with `error`) or only loses the code.
bool stamp(PrintEngine &engine, const Rect &card, bool stopOnError, QString &error)
{
    // The barcode carries ILG's first value, the card number, and is placed within the card frame.
    QString why;
    if (engine.stampBarcode(engine.ILG.value(0), card.left, card.top, card.right, card.bottom, 1,
                            &why))
        return true;
    // With stopOnError false a failed barcode still answers true, so the card stays printed and
    // the job goes on.
    if (!stopOnError)
        return true;
    error = why;
    return false;
}

// The orientation is set before BeginDoc so the first page already has it. The black pen, the
// white brush with clear set and the Arial font are defaults that each painter then overrides per
// card.
void beginDoc(PrintEngine &engine, QPageLayout::Orientation orientation)
{
    PageDocument &doc = engine.PrintPreview();
    doc.setOrientation(orientation);
    doc.BeginDoc();
    PageCanvas &c = doc.Canvas();
    c.pen = PenState{kBlack, kPen};
    c.brush = BrushState{kWhite, true};
    c.font = FontState{};
    c.font.name = QStringLiteral("Arial");
}

// The plain lotto card, four per portrait page, on a begun document.
bool paintLottoFour(PrintEngine &engine, const QStringList &Lst, bool letter)
{
    const Layout layout = letter ? Layout::LottoFourLetter : Layout::LottoFourA4;
    QString error;
    return paintCards(engine, Lst, GameKind::Lotto, 4, true, error,
                      [&](PageCanvas &c, const QString &line, int slot) {
                          // Subtracting the frame's 650 offset gives back the slot origin's y,
                          // which the fixed number and coupon boxes below are placed from.
                          const int y = cardpage::cardFrame(layout, slot).top - 650;
                          // A "C" as the 88th character (index 87) of the line selects the coupon
                          // card: shifted cells, 24-point numbers and the coupon boxes on the
                          // left.
                          const bool coupon = line.mid(87, 1) == QLatin1String("C");
                          c.pen = PenState{presentation::lineColour(), kPen};
                          c.brush.clear = true;
                          c.font.name = QStringLiteral("Arial");
                          c.font.color = kBlack;
                          // With no stored choice, the bold of the previous card, or beginDoc's,
                          // stays in force.
                          if (const auto bold = presentation::boldNumbers())
                              c.font.bold = *bold;
                          const int size = coupon ? 24 : presentation::numberSize();
                          const QString number = engine.ILG.value(0);

                          const Rect card = cardpage::cardFrame(layout, slot);
                          frame(c, card);
                          for (int row = 1; row <= 3; ++row)
                              for (int col = 1; col <= 9; ++col) {
                                  const Rect cell =
                                      cardpage::cellRect(layout, slot, row, col, coupon);
                                  const QString v =
                                      cardtext::cellValue(engine.ILG, GameKind::Lotto, row, col);
                                  if (cardtext::drawCellBox(c, cell.left, cell.top, cell.right,
                                                            cell.bottom, v, kSilver, false))
                                      text(c, cell, v, size);
                              }
                          if (!coupon) {
                              text(c,
                                   letter ? Rect{3600, y + 4600, 5000, y + 5100}
                                          : Rect{3600, y + 4900, 5000, y + 5400},
                                   number, 11);
                          } else {
                              text(c,
                                   letter ? Rect{5600, y + 4700, 7000, y + 5100}
                                          : Rect{5600, y + 4900, 7000, y + 5400},
                                   number, 11);
                              frame(c, {1200, y + 750, 5150, y + (letter ? 6900 : 7200)});
                              // The coupon boxes are drawn with an opaque white brush, and the
                              // clear brush is restored before the number text.
                              c.brush = BrushState{kWhite, false};
                              box(c, letter ? Rect{1400, y + 1000, 5000, y + 1600}
                                            : Rect{1400, y + 1000, 5000, y + 1700});
                              box(c, letter ? Rect{1400, y + 2000, 5000, y + 2600}
                                            : Rect{1400, y + 1900, 5000, y + 2600});
                              for (int ly : {3500, 4500, 5500})
                                  c.Line(1400, y + ly, 5000, y + ly);
                              const Rect numberBox = letter ? Rect{2500, y + 5900, 4000, y + 6500}
                                                            : Rect{2500, y + 6200, 4000, y + 6800};
                              box(c, numberBox);
                              c.brush.clear = true;
                              text(c, numberBox, number, 11);
                          }
                          // A4 prints the card without its code when the code fails.
                          return stamp(engine, card, letter, error);
                      });
}

// The plain lotto card, six per landscape page, on a begun document.
bool paintLottoSix(PrintEngine &engine, const QStringList &Lst, bool letter)
{
    const Layout layout = letter ? Layout::LottoSixLetter : Layout::LottoSixA4;
    QString error;
    return paintCards(engine, Lst, GameKind::Lotto, 6, false, error,
                      [&](PageCanvas &c, const QString &, int slot) {
                          const Rect card = cardpage::cardFrame(layout, slot);
                          // Removing the frame's offsets gives back the slot origin; on A4, nx
                          // then matches the first cell's left edge of x + 1900.
                          const int x = card.left - (letter ? 800 : 1300);
                          const int y = card.top - 1450;
                          c.pen = PenState{kBlack, kPen};
                          c.brush.clear = true;
                          c.font.bold = false;
                          frame(c, card);
                          const int nx = x + (letter ? 1400 : 1900);
                          text(c, {nx, y + 3200, nx + 1200, y + 3600}, engine.ILG.value(0), 8);
                          for (int row = 1; row <= 3; ++row)
                              for (int col = 1; col <= 9; ++col) {
                                  const Rect cell = cardpage::cellRect(layout, slot, row, col);
                                  const QString v =
                                      cardtext::cellValue(engine.ILG, GameKind::Lotto, row, col);
                                  if (cardtext::drawCellBox(c, cell.left, cell.top, cell.right,
                                                            cell.bottom, v, kSilver, false))
                                      text(c, cell, v, 22);
                              }
                          // Both paper sizes stop the job on a barcode failure, unlike the
                          // four-card painter on A4.
                          return stamp(engine, card, true, error);
                      });
}

const QString kBingo = QStringLiteral("BINGO");

// The heading boxes of the four-per-page bingo card (the style shares them).
Rect bingoFourHeading(int x, int y, int i)
{
    // The five heading boxes share the cells' column pitch and 1650 width, so each letter of BINGO
    // sits over its column; i 2 gives {x + 4500, y + 2400, x + 6150, y + 3900}.
    return {x + 1200 + 1650 * i, y + 2400, x + 2850 + 1650 * i, y + 3900};
}

} // namespace

bool FormCreateEchFr(PrintEngine &engine, const QStringList &Lst)
{
    // The paper is fixed rather than detected, so A4 geometry is used whatever paper the printer
    // holds.
    beginDoc(engine, QPageLayout::Portrait);
    return paintLottoFour(engine, Lst, false);
}

bool FormCreateEchUs(PrintEngine &engine, const QStringList &Lst)
{
    beginDoc(engine, QPageLayout::Portrait);
    return paintLottoFour(engine, Lst, true);
}

bool FormCreate(PrintEngine &engine, const QStringList &Lst)
{
    // Portrait before the document starts: the four cards need a portrait
    // page whatever the printer was last set to.
    beginDoc(engine, QPageLayout::Portrait);
    const PageDocument &doc = engine.PrintPreview();
    // The paper is read from the begun document, so detection has to follow beginDoc; any paper
    // not detected as Letter is painted with A4 geometry.
    const bool letter = detectPaper(doc.PaperWidth(), doc.PaperHeight(), QPageLayout::Portrait)
                        == PaperGeometry::Letter;
    return paintLottoFour(engine, Lst, letter);
}

bool FormCreatePlanEchFr(PrintEngine &engine, const QStringList &Lst, const QString &,
                         const QString &)
{
    beginDoc(engine, QPageLayout::Landscape);
    return paintLottoSix(engine, Lst, false);
}

bool FormCreatePlanEchUs(PrintEngine &engine, const QStringList &Lst)
{
    beginDoc(engine, QPageLayout::Landscape);
    return paintLottoSix(engine, Lst, true);
}

bool FormCreateAA(PrintEngine &engine, const QStringList &Lst, const QString &, const QString &)
{
    beginDoc(engine, QPageLayout::Landscape);
    const PageDocument &doc = engine.PrintPreview();
    // Same detection as FormCreate but for a landscape page, choosing between the two six-card
    // tables.
    const bool letter = detectPaper(doc.PaperWidth(), doc.PaperHeight(), QPageLayout::Landscape)
                        == PaperGeometry::Letter;
    return paintLottoSix(engine, Lst, letter);
}

bool FormCreateBB(PrintEngine &engine, const QStringList &Lst)
{
    beginDoc(engine, QPageLayout::Portrait);
    QString error;
    const bool ok = paintCards(engine, Lst, GameKind::Bingo, 4, false, error,
                               [&](PageCanvas &c, const QString &, int slot) {
                                   const Rect card = cardpage::cardFrame(Layout::BingoFour, slot);
                                   const int x = card.left - 1200, y = card.top - 2400;
                                   c.pen = PenState{presentation::lineColour(), kPen};
                                   c.brush.clear = true;
                                   c.font.name = QStringLiteral("Arial");
                                   c.font.color = kBlack;
                                   if (const auto bold = presentation::boldNumbers())
                                       c.font.bold = *bold;
                                   const QString number = engine.ILG.value(0);
                                   // The cells use the presentation size asked for with true,
                                   // while the headings keep 22 points and the card number 8.
                                   const int size = presentation::numberSize(true);
                                   frame(c, card);
                                   for (int i = 0; i < 5; ++i) {
                                       const Rect h = bingoFourHeading(x, y, i);
                                       frame(c, h);
                                       text(c, h, kBingo.mid(i, 1), 22);
                                   }
                                   const Rect numberBox{x + 1350, y + 4050, x + 2800, y + 4500};
                                   frame(c, numberBox);
                                   text(c, numberBox, number, 8);
                                   bingoCells(c, engine, Layout::BingoFour, slot, size,
                                              {{x + 4600, y + 9300, x + 6050, y + 9800}, 14},
                                              {{x + 4600, y + 9900, x + 6050, y + 10400}, 8});
                                   return stamp(engine, card, true, error);
                               });
    engine.PrintPreview().setOrientation(QPageLayout::Portrait);
    return ok;
}

bool FormCreateBBParSix(PrintEngine &engine, const QStringList &Lst)
{
    beginDoc(engine, QPageLayout::Portrait);
    QString error;
    const bool ok = paintCards(
        engine, Lst, GameKind::Bingo, 6, false, error,
        [&](PageCanvas &c, const QString &, int slot) {
            const Rect card = cardpage::cardFrame(Layout::BingoSix, slot);
            const int x = card.left - 1300, y = card.top - 3350;
            c.pen = PenState{presentation::lineColour(), kPen};
            c.brush.clear = true;
            c.font.name = QStringLiteral("Arial");
            c.font.color = kBlack;
            // Bold is forced here, unlike the four-per-page bingo painter, which follows the
            // stored choice.
            c.font.bold = true;
            const QString number = engine.ILG.value(0);
            const int size = presentation::numberSize(true);
            frame(c, card);
            for (int i = 0; i < 5; ++i) {
                const Rect h{x + 1500 + 1700 * i, y + 3650, x + 2950 + 1700 * i, y + 4950};
                frame(c, h);
                text(c, h, kBingo.mid(i, 1), 22);
            }
            // The free-centre boxes have their own offsets and sizes here to match this layout's
            // smaller cells.
            bingoCells(c, engine, Layout::BingoSix, slot, size,
                       {{x + 5000, y + 8100, x + 6300, y + 8600}, 12},
                       {{x + 5100, y + 8600, x + 6100, y + 9350}, 10});
            return stamp(engine, card, true, error);
        });
    engine.PrintPreview().setOrientation(QPageLayout::Portrait);
    return ok;
}

bool FormCreatePlanCartStyle(PrintEngine &engine, const QStringList &Lst, const QString &NmPl,
                             const QString &NmFicPl, int NbElt, int PlTG, int PlHT, int PlBS,
                             int PlNum, int, int, int Rectif1, int Fcl, int Mcl, int Ccl,
                             const QString &)
{
    // The style font is registered before the document begins; its family name is used for the
    // card numbers and cells.
    const QString family = engine.registerStyleFont(NmFicPl, NmPl);
    // The three cards are laid out on a portrait page.
    beginDoc(engine, QPageLayout::Portrait);
    // Fcl colours the outline, Mcl is passed to drawCellBox for the cells, and Ccl is the card's
    // brush.
    const QRgb line = cardtext::colorFromNumber(Fcl);
    const QRgb empty = cardtext::colorFromNumber(Mcl);
    const QRgb cardColour = cardtext::colorFromNumber(Ccl);
    QString error;
    return paintCards(
        engine, Lst, GameKind::Lotto, 3, false, error,
        [&](PageCanvas &c, const QString &, int slot) {
            const Rect card = cardpage::cardFrame(Layout::LottoStyle, slot);
            const int x = card.left - 1200, y = card.top - 1000;
            const QString number = engine.ILG.value(0);
            c.font.color = kBlack;
            c.font.name = family;
            c.font.bold = false;
            // The 60-wide pen is used only for the card outline; the width drops back to kPen
            // before the number boxes.
            c.pen = PenState{line, 60};
            c.brush = BrushState{cardColour, false};
            box(c, card);
            c.pen.width = kPen;
            c.brush = BrushState{kWhite, false};
            // The card number is printed twice, in two fixed boxes, at PlNum points.
            for (const Rect &r : {Rect{x + 2000, y + 3550, x + 3270, y + 4150},
                                  Rect{x + 17930, y + 6450, x + 19200, y + 7050}}) {
                box(c, r);
                text(c, r, number, PlNum);
            }
            for (int row = 1; row <= 3; ++row)
                for (int col = 1; col <= 9; ++col) {
                    const Rect cell = cardpage::cellRect(Layout::LottoStyle, slot, row, col);
                    const QString v = cardtext::cellValue(engine.ILG, GameKind::Lotto, row, col);
                    c.brush = BrushState{kWhite, false};
                    // When drawCellBox answers false the cell gets no number; here true is passed
                    // where the plain painters pass false.
                    if (!cardtext::drawCellBox(c, cell.left, cell.top, cell.right, cell.bottom, v,
                                               empty, true))
                        continue;
                    // The small copy sits in the cell's lower right: 700 wide from left + 1100,
                    // and from top + 1550 to the bottom, so 550 tall in the 2100-high style cell.
                    const Rect small{cell.left + 1100, cell.top + 1550, cell.left + 1800,
                                     cell.bottom};
                    // NbElt picks the number layout. 1 puts one number in the whole cell at PlTG.
                    // 2 puts one at PlHT in the upper-left part plus the small copy. 3 puts the
                    // big one shifted down by Rectif1 plus the small copy. Any other value leaves
                    // the numbers out.
                    switch (NbElt) {
                    case 1:
                        text(c, cell, v, PlTG);
                        break;
                    case 2:
                        text(c, {cell.left, cell.top, cell.left + 1800, cell.top + 1550}, v, PlHT);
                        text(c, small, v, PlBS);
                        break;
                    case 3:
                        // The big number stays above the small copy.
                        cardtext::textInRect(c, cell.left, cell.top + Rectif1, cell.right,
                                             small.top, v, PlTG, Qt::AlignHCenter | Qt::AlignTop);
                        text(c, small, v, PlBS);
                        break;
                    default:
                        break;
                    }
                }
            return stamp(engine, card, true, error);
        });
}

bool FormCreatePlanCartStyle_BNG(PrintEngine &engine, const QStringList &Lst, const QString &NmPl,
                                 const QString &NmFicPl, int, int PlTG, int, int, int, int, int,
                                 int, int Fcl, int, int Ccl, const QString &)
{
    // Of the style arguments, only NmPl, NmFicPl, PlTG, Fcl and Ccl are used.
    const QString family = engine.registerStyleFont(NmFicPl, NmPl);
    beginDoc(engine, QPageLayout::Portrait);
    const QRgb line = cardtext::colorFromNumber(Fcl);
    const QRgb cardColour = cardtext::colorFromNumber(Ccl);
    PageCanvas &canvas = engine.PrintPreview().Canvas();
    // The style's own pen, font and brush.
    const auto styleState = [&](PageCanvas &c) {
        c.font.color = kBlack;
        c.pen = PenState{line, kPen};
        c.font.name = family;
        c.font.size = PlTG;
        c.brush = BrushState{cardColour, false};
    };
    // Applied once before the first card; the lambda below applies it again at each new page and
    // after the headings.
    styleState(canvas);
    int lastSlot = -1;
    QString error;
    const bool ok = paintCards(
        engine, Lst, GameKind::Bingo, 4, false, error,
        [&](PageCanvas &c, const QString &, int slot) {
            // Slots grow within a page, so a slot at or below the last one means paintCards has
            // started a new page. The first card, with lastSlot at -1, relies on the call above.
            if (slot <= lastSlot)
                styleState(c); // a new page
            lastSlot = slot;
            const Rect card = cardpage::cardFrame(Layout::BingoStyle, slot);
            const int x = card.left - 1200, y = card.top - 2400;
            const QString number = engine.ILG.value(0);
            const int size = presentation::numberSize(true);
            // The frame and headings use the presentation's line colour and Arial, as on the plain
            // bingo card; styleState then switches to the style for the number box and cells.
            c.pen = PenState{presentation::lineColour(), kPen};
            c.font.name = QStringLiteral("Arial");
            if (const auto bold = presentation::boldNumbers())
                c.font.bold = *bold;
            c.brush = BrushState{cardColour, false};
            box(c, card);
            for (int i = 0; i < 5; ++i) {
                const Rect h = bingoFourHeading(x, y, i);
                box(c, h);
                text(c, h, kBingo.mid(i, 1), 22);
            }
            styleState(c);
            const Rect numberBox{x + 1350, y + 4050, x + 2800, y + 4500};
            box(c, numberBox);
            text(c, numberBox, number, 8);
            for (int row = 1; row <= 5; ++row)
                for (int col = 1; col <= 5; ++col) {
                    const Rect cell = cardpage::cellRect(Layout::BingoStyle, slot, row, col);
                    const QString v = cardtext::cellValue(engine.ILG, GameKind::Bingo, row, col);
                    // Every cell gets a box here with no drawCellBox call, so no cell is skipped.
                    box(c, cell);
                    if (cardtext::isFreeCell(v)) {
                        // The free centre uses the same fixed word and number boxes as
                        // FormCreateBB.
                        text(c, {x + 4600, y + 9300, x + 6050, y + 9800}, QStringLiteral("FREE"),
                             14);
                        text(c, {x + 4600, y + 9900, x + 6050, y + 10400}, number, 8);
                    } else {
                        text(c, cell, v, size);
                    }
                }
            return stamp(engine, card, true, error);
        });
    engine.PrintPreview().setOrientation(QPageLayout::Portrait);
    return ok;
}

bool printPredefinedStyle(PrintEngine &engine, const QStringList &Lst, int number, GameKind kind)
{
    // When predefinedStyle has nothing for the number, this answers false without beginning a
    // document.
    const auto s = predefinedStyle(number);
    if (!s)
        return false;
    // Both painters share one signature, so the kind only chooses the function pointer, and every
    // style field is passed either way.
    const auto painter =
        kind == GameKind::Bingo ? &FormCreatePlanCartStyle_BNG : &FormCreatePlanCartStyle;
    return painter(engine, Lst, s->NmPl, s->NmFicPl, s->NbElt, s->PlTG, s->PlHT, s->PlBS, s->PlNum,
                   s->PlTxtPers, s->PlTxtPub, s->Rectif1, s->Fcl, s->Mcl, s->Ccl, s->Spe);
}
