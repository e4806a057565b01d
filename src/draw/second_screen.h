#pragma once

#include "draw/draw_profile.h"
#include "draw/number_display.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace draw {

// The audience window's rules, apart from its widgets: one lotto and one
// bingo profile, the grid layout, the cell colours, the strip, what a show
// makes of the latest number, and which stored placement is usable.

enum class AudienceMode { Associated, Alternated, NumberOnly };
// "AL" alternated, "SL" number only; "AS", empty and anything else associated.
AudienceMode audienceModeFromStored(const QString &stored);
QString audienceModeCode(AudienceMode mode); // "AS", "AL", "SL"

struct SecondScreenProfile {
    GameKind kind;
    QString className; // "TZTestBis", "TAAEZBis"
    QString caption;   // the window title, never changed
    QSize designSize;
    QString subKey; // placement integers: "1.0", "2.0"
    QString prefix; // "" or "U" before the stored value names
    QString logoAssociated, logoNumber, logoGridKey;
    int gridPageDelayMs; // alternated mode: the grid page after the number
    bool numberBanner;   // a banner on the number page too
    bool saveOnHide;     // bingo saves its placement on close only
    int leftLabelPoints; // number label fonts at show
    int numberLabelPoints;

    QString valueName(const char *lottoName) const { return prefix + QLatin1String(lottoName); }
    static const SecondScreenProfile &of(GameKind kind);
};

// A grid cell: its caption, its tag, and whether it is a bingo letter.
struct AudienceCell {
    QString caption;
    int tag = 0;
    bool letter = false;
};
// Lotto: "01" to "90", tag 10 r + c. Bingo: five rows of a letter and its 15
// numbers, tag 1000 + 100 r + k.
QList<AudienceCell> audienceCells(GameKind kind);

struct AudienceGrid {
    int S = 0, G = 0, M = 0, W = 0, H = 0;
    int fontPoints = 0;   // 0 keeps the current font
    int bannerPoints = 0; // the strip and the banners, with the cells
    bool bold = true;
    QSize panel; // final size of the grid panel
};
// Lotto from the grid area's height; bingo from its width and height.
AudienceGrid lottoAudienceGrid(int areaHeight);
AudienceGrid bingoAudienceGrid(int areaWidth, int areaHeight);
// The place of a cell inside the grid panel, from its tag.
QRect audienceCellRect(GameKind kind, const AudienceGrid &grid, int tag);

// Where a gauge and a wheel go: on the number page (`page` is the whole
// page, banner included) or in the number panel beside the grid.
struct AudienceDisplayPlaces {
    QRect gauge;
    QRect wheel;
    int wheelLineHeight = 0; // 0 keeps the wheel's own
};
AudienceDisplayPlaces audienceNumberPagePlaces(GameKind kind, QSize page, int bannerHeight);
AudienceDisplayPlaces audienceNumberPanelPlaces(GameKind kind, QSize panel);
// The digit pictures of the two wheels, from their heights: lotto takes the
// panel wheel's height for both, bingo each wheel its own; 0 keeps the
// pictures they have.
struct AudienceWheelPictures {
    int page = 0, panel = 0;
};
AudienceWheelPictures audienceWheelPictures(GameKind kind, int pageWheelHeight,
                                            int panelWheelHeight);
// The grid layouts a show runs, each after its pause in ms: the window
// settles over a few passes.
QList<int> audienceLayoutPauses(GameKind kind);

struct AudienceColours {
    QColor drawn, last, notDrawn;
};
// Lotto: slate for theme 3, white otherwise (an unreadable theme is not 3);
// bingo: always white.
AudienceColours audienceColours(GameKind kind, const QString &storedTheme);
// The font colour of the animated labels, which sit on black: the theme's
// segment colour, or lime where that colour would not read on black (the
// dark segments of the light themes).
QColor audienceLabelColour(const QColor &themeLit);
// The colour of a cell: `drawn` holds the two-digit texts, `latest` the
// latest-number text (bingo with its letter).
QColor audienceCellColour(const AudienceColours &colours, const AudienceCell &cell,
                          const QStringList &drawn, const QString &latest);
// The drawn numbers, most recent first, each after four spaces.
QString audienceStrip(const QStringList &inDrawOrder);
// The newest numbers of a strip, whole, that fit `room` pixels measured by
// `width`: the rest falls off the end rather than widen the window.
QString audienceStripThatFits(const QString &strip, int room,
                              const std::function<int(const QString &)> &width);

// What a show or a refresh makes of the draw window's latest number: "x" or
// empty before the first one, "XX" after a reset.
struct AudienceLatest {
    bool present = false; // a number (or "XX") to show
    QString labels;       // label text
    QString gauges;       // gauge text
    int tens = 0, units = 0;
    bool setWheels = true;
    int ball = -1;
};
AudienceLatest audienceLatestAtShow(GameKind kind, const QString &latest);

// A stored style: the letter's style, and for "S" the item index 0 to 20
// (anything else falls back to the balls).
struct AudienceStyle {
    DisplayStyle style = DisplayStyle::Balls;
    int decorated = 0;
};
AudienceStyle audienceStyleFromStored(const QString &letter, const QString &index);

// The side of the ball picture in a place of `place` size: it follows the
// window, with a margin.
int audienceBallSide(QSize place);

// The first-use size: four fifths of the screen each way.
QSize audienceFirstSize(const QRect &screen);
// A stored rectangle is used only when it lies on a connected screen.
bool placementOnScreens(const QRect &stored, const QList<QRect> &screens);
// Where a stored rectangle (the window's inside, in a frame of `frame`
// margins) opens: larger than the screen it lands on (the one it covers
// most), it takes that screen's size and lies on it; with its title bar
// above the screen, it comes down below the screen's top; on no screen,
// nowhere.
std::optional<QRect> fittedPlacement(const QRect &stored, const QList<QRect> &screens,
                                     const QMargins &frame = {});

} // namespace draw
