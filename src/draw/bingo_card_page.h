#pragma once

#include <QString>
#include <QStringList>

class PageDocument;

// The bingo draw window's card page: one card with its drawn numbers, or the
// winning patterns of the draw, on a 110 x 55 mm page in 0.01 mm.
namespace draw {

inline constexpr int kBingoPageWidth = 11000;
inline constexpr int kBingoPageHeight = 5500;

// Gives `doc` the page's paper (for the next drawing).
void setUpBingoPage(PageDocument &doc);

// `VoirClick`: the card of `MaCarte` (card number, then the 25 cells column by
// column, "ZZ" the free centre), the cells of `sl` in lime. A short line draws
// the cells it holds and nothing past them.
void VoirClick(PageDocument &doc, const QString &MaCarte, const QStringList &sl);

struct PatternToDraw {
    QString name; // NPTA, NPTB
    QString mask; // StPTA, StPTB: 25 "B"/"W" entries
};
// `VoirClickPP`: the patterns with a mask, A first, side by side when both
// are there. False, with nothing drawn, when neither has a mask.
bool VoirClickPP(PageDocument &doc, const PatternToDraw &a, const PatternToDraw &b);

} // namespace draw
