#pragma once

#include <QString>
#include <QStringList>

class PageCanvas;
class PageDocument;
class PrintEngine;

// The texts printed on a raffle ticket, as the raffle window's model fields
// hold them when the tickets are printed.
struct RaffleTicketTexts {
    QString organiser;     // body, first line
    QString event;         // body, event title
    QString lines[5];      // body, five text lines
    QString smallPrint[2]; // body, two lines of small print
    QString stub[3];       // stub: organiser, place, date
};

// Geometry of the ticket pages, page units.
struct RaffleTicketLayout {
    static constexpr int kTicketsPerPage = 4;
    static constexpr int kSlotHeight = 6800; // slots at y = 0, 6800, 13600, 20400
    // The preview page holds one ticket, drawn this much higher than the
    // first slot of a printed page.
    static constexpr int kPreviewWidth = 21000;
    static constexpr int kPreviewHeight = 7000;
    static constexpr int kPreviewShift = -1000;
};

// Draws one ticket whose slot starts at `y`: frames, tear line, rules, the
// texts and the ticket number on the stub and on the body.
void drawRaffleTicket(PageCanvas &canvas, const RaffleTicketTexts &texts, const QString &number,
                      int y);

// The model page's preview: one 210 x 70 mm page showing the ticket with
// "00000" as its number. Replaces what the document held.
void paintRaffleTicketPreview(PageDocument &doc, const RaffleTicketTexts &texts);

// Prints one ticket per five-digit number of `Lst`, four per portrait page,
// with the page progress. An empty list gives one blank page.
void FormCreatePlanTbl(PrintEngine &engine, const QStringList &Lst, const RaffleTicketTexts &texts);
