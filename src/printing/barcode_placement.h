#pragma once

#include <QRect>

#include <optional>
#include <vector>

struct Page;
class PageDocument;

enum class BarcodeCorner { None, TopLeft, TopRight, BottomLeft, BottomRight };

// Where a card's code goes. The code keeps its module width (scanners need
// it) and the corner chosen; only its bars get shorter where the space
// between the card and what surrounds it is tight, down to 5 mm of bars.
// Everything is in page units (0.01 mm).
namespace barcodeplace {

constexpr int kModule = 40;                      // 0.4 mm
constexpr int kWidth = 107 * kModule;            // margin, 95 modules, quiet zone
constexpr int kDigits = 7 * kModule;             // the digits under the bars
constexpr int kFullBars = 25 * kModule;          // 10 mm
constexpr int kMinBars = 500;                    // 5 mm
constexpr int kFullHeight = kFullBars + kDigits; // 12.8 mm
constexpr int kClearance = 25;                   // kept free around the code
// Most printers leave 3 to 5 mm of the sheet unprinted: a code keeps this
// far from every edge of the paper, or it has no room.
constexpr int kPaperMargin = 400;
// How far past the card's edge its own parts may reach (a bingo card's
// text frame is 19 mm high).
constexpr int kOwnReach = 2100;

struct Placement {
    QRect box;     // the whole code, digits included
    int barHeight; // the data bars; the guards are 3 modules longer
};

// The code of the card `frame` at `corner`, kept clear of `obstacles` (what
// is printed on the page besides the card's own frame) and kPaperMargin
// inside the paper. Nothing when no place leaves 5 mm of bars.
// Left corners start `leftInset` inside the card, right ones 45 mm left of
// its right edge; a code that would come too near the paper's side moves in.
std::optional<Placement> place(BarcodeCorner corner, const QRect &frame, int leftInset,
                               int pageWidth, int pageHeight, const std::vector<QRect> &obstacles);

// What a code must keep clear of on `page`: every cell, text, line and frame
// drawn on it, except the card's own frame (and anything that encloses it,
// such as a page background). Pictures are not counted: they are drawn over
// the cards by design.
std::vector<QRect> obstaclesOf(const PageDocument &doc, const Page &page, const QRect &ownFrame);

} // namespace barcodeplace
