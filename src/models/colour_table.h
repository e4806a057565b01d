#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

class QPainter;
class QPen;
class QRect;

// The fixed table of 17 named colours offered for the card lines and the
// poster texts. Settings and records keep an entry's index (0 to 16), never
// its colour; two pairs of entries share a colour.
struct ColourEntry {
    QRgb color;
    const char *french;  // UTF-8
    const char *english; // UTF-8
};

inline constexpr int kColourCount = 17;
const std::array<ColourEntry, kColourCount> &TabCouleurs();

// The colour of an index; nothing outside 0 to 16.
std::optional<QRgb> colourAt(int index);
// The entry's name in the current language; empty outside the table.
QString colourName(int index);

// One entry of a colour list, drawn in `rect`: the highlight (when selected)
// or white background, the name 24 pixels right of the left edge at the top,
// and a swatch from (left+1, top+1) to (left+21, bottom-1) outlined with `pen`.
void drawColourItem(QPainter &painter, const QRect &rect, int index, bool selected,
                    const QColor &highlight, const QColor &textColour, const QPen &pen);
