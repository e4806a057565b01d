#pragma once

#include <QColor>
#include <QPalette>
#include <QStringList>

#include <optional>

// The 39 skins of the program, numbered from 1, with the colours each one
// gives to the main window's four-step panel and tiles, and the palette the
// whole program is drawn with.
namespace skins {

constexpr int kSkinCount = 39;
constexpr int kDefaultSkin = 14; // "Grey Oscuro", the first start's skin
constexpr int kBlackSkin = 3;

const QStringList &names();
// The name of a skin number; empty outside 1 to 39.
QString skinName(int number);
// The number of a skin name: the last table name equal to it, blanks around
// both ignored; 1 when none is.
int RetourIndexSkn(const QString &skinName);

// One row of the colour presets. `titleBackground` is invalid where the row
// leaves the title panels to the theme.
struct Preset {
    QColor panel;
    QColor titleBackground;
    QColor titleFont;
    QColor linkFont;
    QColor tiles;
};
std::optional<Preset> preset(int number);
// The tile colour of a skin number; invalid outside 1 to 39.
QColor tileColour(int number);

// WCAG relative luminance and contrast ratio (1 to 21).
double relativeLuminance(const QColor &c);
double contrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever stands out more on `background`.
QColor textColourOn(const QColor &background);

// What the four-step panel is drawn with for a preset. The preset's text
// colours stay as given; the title panels and the panels holding the links
// take a light or dark background of the theme's own, whichever reads better
// under them. Where the preset fixes the title background and its title
// colour does not stand out on it, the title is drawn black or white.
struct PanelLook {
    QColor panel;
    QColor titleBackground;
    QColor titleText;
    QColor linkBackground;
    QColor linkText;
    QColor bodyText; // the explanations under the links
};
std::optional<PanelLook> panelLook(int number);

// The palette of a skin on the Fusion style; "Black" is dark. Outside 1 to
// 39, the palette of the default skin. A selection turns its text round
// (light on a deep colour where texts are dark, dark on a light one on
// "Black") and reads at 4.5:1.
QPalette palette(int number);

// The edge of check boxes and radio buttons in a palette: its window text
// softened towards the window, standing out on the window at 3:1 at least,
// ticked or not.
QColor indicatorEdge(const QPalette &palette);

// The stored skin number (`AppliPresNv`), 0 when the setting holds none.
// When the settings can't be read, the number of the skin shown: the one
// start-up applied in their place.
int storedSkinNumber();
// Writes `AppliPresNv` and `AppliPresNom` for a skin number.
void storeSkin(int number);

} // namespace skins
