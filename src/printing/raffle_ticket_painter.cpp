/*
 * Paints raffle tickets into a PageDocument in units of 0.01 mm. It makes either a one-ticket
 * landscape preview or the print run at four tickets per portrait page. Both start the canvas with
 * startCanvas, then call drawRaffleTicket once per ticket with its slot's y offset. Every
 * coordinate of a ticket is relative to that offset.
 */
#include "printing/raffle_ticket_painter.h"

#include "printing/card_text.h"
#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"

namespace raffle_ticket_painter {

constexpr int kPen = 50; // 0.5 mm

void text(PageCanvas &c, int left, int top, int right, int bottom, const QString &s, int size,
          bool bold)
{
    // Bold stays set on the shared canvas font until the next text call changes it.
    c.font.bold = bold;
    // A long text (the English place, a line of 120 characters) prints
    // smaller rather than cut at its edges.
    cardtext::textInRect(c, left, top, right, bottom, s, size);
}

void startCanvas(PageCanvas &c)
{
    // Each document's drawing starts from a black 0.5 mm pen, a filled white brush and default
    // Arial.
    c.pen = PenState{qRgb(0, 0, 0), kPen};
    c.brush = BrushState{qRgb(255, 255, 255), true};
    c.font = FontState{};
    c.font.name = QStringLiteral("Arial");
}

} // namespace raffle_ticket_painter

void drawRaffleTicket(PageCanvas &c, const RaffleTicketTexts &t, const QString &number, int y)
{
    using raffle_ticket_painter::text;
    // Frames: the whole ticket, the body, the stub and the tear line.
    c.FrameRect(1100, y + 1500, 20500, y + 7700);
    // The whole ticket spans y+1500 to y+7700, i.e. 6200 units, so with 6800-unit slots the fourth
    // ticket, at y = 20400, ends at 28100.
    c.FrameRect(5800, y + 1650, 20350, y + 7550);
    c.FrameRect(1250, y + 1650, 5500, y + 7550);
    // The dotted tear line sits in the 300-unit gap between the stub's right edge, 5500, and the
    // body's left edge, 5800. Solid is restored at once so later lines stay solid.
    c.pen.style = Qt::DotLine;
    c.Line(5650, y + 1650, 5650, y + 7550);
    c.pen.style = Qt::SolidLine;

    // Body.
    c.Line(7600, y + 2400, 18500, y + 2400);
    c.Line(7600, y + 3600, 18500, y + 3600);
    text(c, 6200, y + 1800, 20050, y + 2300, t.organiser, 10, false);
    text(c, 6200, y + 2350, 20050, y + 3700, t.event, 16, true);
    // The number prints twice, on the stub and at the body's lower left.
    text(c, 2500, y + 6800, 4200, y + 7400, number, 15, true);
    text(c, 6200, y + 6800, 8000, y + 7400, number, 15, true);
    // Top and bottom of each body text line, relative to y.
    const int lineTops[5][2] = {
        {3750, 4250}, {4400, 4800}, {4950, 5350}, {5500, 5900}, {6050, 6450}};
    for (int i = 0; i < 5; ++i)
        text(c, 6200, y + lineTops[i][0], 20050, y + lineTops[i][1], t.lines[i], 10, false);
    c.Line(7600, y + 6600, 18500, y + 6600);
    // Eight spaces indent both lines of small print.
    const QString blanks(8, u' ');
    text(c, 6200, y + 6750, 20050, y + 7050, blanks + t.smallPrint[0], 8, false);
    text(c, 6200, y + 7150, 20050, y + 7450, blanks + t.smallPrint[1], 8, false);

    // Stub: three lines under their rules, then lines to write on. The
    // lines keep 2 mm inside the stub's frame on both sides, clear of the
    // perforation.
    const int stubLeft = 1450, stubRight = 5300;
    text(c, stubLeft, y + 1800, stubRight, y + 2300, t.stub[0], 10, false);
    c.Line(2400, y + 2400, 4400, y + 2400);
    text(c, stubLeft, y + 2500, stubRight, y + 3000, t.stub[1], 10, false);
    c.Line(2400, y + 3100, 4400, y + 3100);
    text(c, stubLeft, y + 3200, stubRight, y + 3700, t.stub[2], 10, false);
    for (int ry : {4400, 5200, 6000})
        c.Line(1600, y + ry, 5200, y + ry);
}

void paintRaffleTicketPreview(PageDocument &doc, const RaffleTicketTexts &texts)
{
    using L = RaffleTicketLayout;
    // The preview page does not take the printer's options.
    doc.setUsePrinterOptions(false);
    doc.setOrientation(QPageLayout::Landscape);
    doc.setPaperSize(L::kPreviewHeight, L::kPreviewWidth);
    doc.BeginDoc();
    raffle_ticket_painter::startCanvas(doc.Canvas());
    // Shifted by -1000, the frame runs from 500 to 6700, inside the 7000-unit page.
    drawRaffleTicket(doc.Canvas(), texts, QStringLiteral("00000"), L::kPreviewShift);
    doc.EndDoc();
}

void FormCreatePlanTbl(PrintEngine &engine, const QStringList &Lst, const RaffleTicketTexts &texts)
{
    using L = RaffleTicketLayout;
    PageDocument &doc = engine.PrintPreview();
    doc.setOrientation(QPageLayout::Portrait);
    doc.BeginDoc();
    PageCanvas &c = doc.Canvas();
    raffle_ticket_painter::startCanvas(c);
    const int count = int(Lst.size());
    const int pages = pagesFor(count, L::kTicketsPerPage);
    {
        ProgressScope progress(pages);
        int n = 0;
        for (int page = 1; page <= pages; ++page) {
            // n runs on across pages: with 9 numbers over 3 pages, the slots hold 4, 4 and 1.
            for (int slot = 0; slot < L::kTicketsPerPage && n < count; ++slot, ++n) {
                progress.pageStep(page, pages, page);
                drawRaffleTicket(c, texts, Lst.at(n), slot * L::kSlotHeight);
            }
            // A new page is started only between pages, so none is left blank at the end.
            if (page < pages)
                doc.NewPage();
        }
        // The document is closed while the progress scope is still open.
        doc.EndDoc();
    }
}
