#pragma once

#include "draw/draw_profile.h"

#include <QColor>
#include <QString>

#include <optional>

namespace draw {

// The five ways a drawn number is shown, with their stored letters.
enum class DisplayStyle { Counter, Decorated, Plain, Balls, Wheel };

// "N" counter, "O" plain digits, "S" decorated, "W" wheel; "B", empty and
// anything unknown show the balls.
DisplayStyle displayStyleFromStored(const QString &letter);
QString styleLetter(DisplayStyle style);
// The position of the style's item in the "Affichage" menu (0 to 4).
int styleMenuPosition(DisplayStyle style);

// The 21 decorated-digit styles, by name; the menu item "Style i+1" is i.
inline constexpr int kDecoratedStyleCount = 21;
const QString &decoratedStyleName(int index);
// The stored index: a whole number from 0 to 20, else 0.
int decoratedStyleIndex(const QString &stored);

// The pages of a draw window and their codes in EtEcrNGPE.
enum class NumberPage { Normal, FullScreen, Grid };
QString pageCode(NumberPage page); // "N", "PE", "G"
// "N" and anything unknown: the normal page.
NumberPage pageFromCode(const QString &code);

// The text the digit gauges show for the changing text of a counter label:
// a number as it is; otherwise one digit for each of the first two
// characters (a digit itself, else a digit of its character code). Bingo
// labels carry the column letter first: only the last two characters count.
QString TraiteAffNumb(const QString &CodeBreakTXT, GameKind kind = GameKind::Lotto);
// True for a non-empty text of decimal digits only.
bool allDigits(const QString &text);

// One step of a roulette wheel: +1, or +2 when `random` (0 to 9) is above 7;
// past 9 the wheel shows 0.
int nextWheelIndex(int index, int random);

// A colour written $BBGGRR (red is the low byte).
QColor colourFromBgr(quint32 bgr);
quint32 bgrFromColour(const QColor &colour);

// The digit colours of a main-window skin (1 to 39).
struct ThemeColours {
    QColor lit;
    QColor unlit;
};
std::optional<ThemeColours> themeColours(int theme);
// The board colours of the full-screen grid page: drawn, last, not drawn.
struct BoardColours {
    QColor drawn;
    QColor last;
    QColor notDrawn;
};
BoardColours boardColours(int theme);
// The stored skin number read as a theme: 1 to 39, else nothing.
std::optional<int> themeFromStored(const QString &stored);

// The ball pictures: "7.png" for 7, "XXA.png" for the blank ball (-1);
// empty for any other value (nothing changes then).
QString ballFileName(int NumAff);
// The folder ("balls400", "balls550", "balls650") of the window's picture.
QString windowBallFolder(GameKind kind, NumberPage page, bool secondScreenShown);
// The folder of the second screen's pictures; the bingo one follows its
// display flags.
struct SecondScreenBallFlags {
    bool gridOnly = false;   // AffichageGrilleSeultYN
    bool alternate = false;  // AffichageAlterneBisYN
    bool associates = false; // AffichageAssociesBisYN
};
QString secondScreenBallFolder(GameKind kind, const SecondScreenBallFlags &flags = {});

// The last-draw label's moving arrows; any other caption stays as it is.
QString nextArrowCaption(const QString &caption);

} // namespace draw
