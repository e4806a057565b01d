#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The card presentation settings: the line colour, the boldness and the size
// of the numbers on the plain card pages, and whether they survive a restart.
// All four are texts of the settings store; a value counts as absent when it
// is missing or empty.
namespace presentation {

inline constexpr const char *kColour = "PrCol"; // colour-table index, "0" to "16"
inline constexpr const char *kBold = "PrBl";    // "O" bold, "N" regular
inline constexpr const char *kSize = "PrSz";    // "22", "24", "26", "28", "30"
inline constexpr const char *kKeep = "ApplPr";  // "O" keep after restart, "N" reset

inline constexpr int kDefaultColourIndex = 1; // "Noir"
inline constexpr int kDefaultSize = 26;
inline constexpr int kSizes[] = {22, 24, 26, 28, 30};

bool isOfferedSize(int size);

// What the painters read, once per card.
// The pen colour: black when absent, not a number or outside the table.
QRgb lineColour();
// "O" bold, "N" or absent regular; any other text: nothing (the painter
// keeps the style of the previous card).
std::optional<bool> boldNumbers();
// The number size: 26 unless one of the five offered sizes is stored. With
// `storeDefault` (bingo painters) a value that gave 26 is written back as "26".
int numberSize(bool storeDefault = false);

// Start-up: unless the user chose to keep them, the three values go back to
// "Noir", regular and 26.
void resetAtStart();
// The window's "Réinitialiser": the same three values; the keep flag stays.
void resetValues();

// What the window selects when it is shown, from the stored values.
struct InitialSelection {
    int colourIndex = kDefaultColourIndex; // -1: no entry (a number outside the table)
    std::optional<bool> bold;              // nothing: neither button
    int size = kDefaultSize;
    std::optional<bool> keep; // nothing: neither button
};
InitialSelection initialSelection();

} // namespace presentation
