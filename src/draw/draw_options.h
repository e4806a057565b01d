#pragma once

#include "draw/draw_profile.h"

#include <QSize>
#include <QString>

#include <optional>

namespace draw {

// The stored options of the draw windows. The bingo window keeps its own
// copy of most of them under a "U" name; the grid look lives under "LT" or
// "BN" followed by its base name.
enum class DrawOption {
    FrmTirW,
    FrmTirH,
    Pnl3W,
    SonTirNm,
    LectNm,
    AnimCpt,
    PleinEcr,
    AffDigits,
    AffDigits_Stag,
    LbTirageAnime,
    Lt_Aff_TimerChrono,
    TxtHtPE,
    CentrageColTir,
    InfoSon,
};

QString optionName(GameKind kind, DrawOption option);
// "LT" or "BN".
QString gridLookPrefix(GameKind kind);
// The prefix followed by the base name ("LT" + "FrmsgfZ").
QString gridLookName(GameKind kind, const QString &baseName);

// Reading and writing through the settings store; a failure shows the
// store's own box and reads as empty.
QString readOption(GameKind kind, DrawOption option);
void writeOption(GameKind kind, DrawOption option, const QString &value);

// A stored number: the trimmed text as a whole decimal number, else
// `fallback` (empty, "12.5", "abc", "1e3" all take the fallback).
int storedWholeNumber(const QString &text, int fallback);

// The same for sizes: a number below 1 takes the fallback too.
int storedPositiveNumber(const QString &text, int fallback);

// The four "O"/"N" radio pairs: "O" checks the first button, "N" the
// second, an empty value the default one, anything else ("P") neither.
enum class FlagPair { First, Second, Neither };
FlagPair flagPairState(const QString &stored, bool firstIsDefault);

// The grid font size limits of the "--" and "+" buttons.
inline constexpr int kGridFontMin = 15;
int gridFontMax(GameKind kind);         // 52, bingo 45
int defaultGridFontSize(GameKind kind); // 37, bingo 32
// The size after "--" (down) or "+" (up): one step while inside the limits;
// a size already outside comes back step by step from the side that works.
int steppedGridFontSize(GameKind kind, int size, bool up);

// The restored size of a draw window and the width of its grid column, from
// the stored texts. No window size: leave the window as it is.
struct RestoredSize {
    int panel3Width = 481;
    std::optional<QSize> window;
};
RestoredSize restoredSize(GameKind kind, const QString &Pnl3W, const QString &FrmTirW,
                          const QString &FrmTirH, int currentWindowWidth);

} // namespace draw
