#pragma once

#include <QString>
#include <QStringList>

class PrintEngine;

// Print codes of the listing painter.
namespace ListingCode {
inline constexpr const char *Result = "Result";   // eight items per row, tab separated
inline constexpr const char *ResultN = "ResultN"; // one item per row
inline constexpr const char *Jeu = "Jeu";         // one item per row
inline constexpr const char *Editee = "Editee";   // one item per row
} // namespace ListingCode

// The rows a listing prints: for "Result" one row per whole group of eight
// items (the items joined by tabs; a last incomplete group is left out), for
// every other code one row per item.
QStringList listingRows(const QStringList &Lst, const QString &CdImp);

// Geometry of the listing pages, page units on a portrait page.
struct ListingLayout {
    static constexpr int kHeadLeft = 2000, kHeadTop = 1000, kHeadRight = 19000, kHeadBottom = 2200;
    static constexpr int kFirstRowBase = 2210; // first row at this + line height + 2
    static constexpr int kRowLeft = 2500;
    static constexpr int kTabWidth = 1100;
    static constexpr int kTabOrigin = 20000;
    static constexpr int kPageEnd = 25500; // a row below this opens a new page
    static constexpr int kFontSize = 8;    // Arial, points
};

// Prints the rows of `Lst` selected by `CdImp` under the heading `InfComp`,
// on as many portrait pages as they need, each page starting with the
// heading box. Rows are printed as they are (never as format patterns). Leaves
// the finished document in the engine's preview.
void EnvoiTab(PrintEngine &engine, const QStringList &Lst, const QString &CdImp,
              const QString &InfComp);
