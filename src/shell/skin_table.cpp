/*
 * Holds the table of the 39 skins and turns a skin number into colours. preset() reads one row,
 * and panelLook(), palette() and indicatorEdge() build on it, using the WCAG luminance and
 * contrast helpers to keep text readable. Numbers and names map to each other in table order,
 * number n being row n - 1. The chosen number and its name are kept in the settings through
 * LectureRegistre and EcritureRegistre.
 */
#include "shell/skin_table.h"

#include "platform/settings_store.h"
#include "shell/skin_manager.h"

#include <cmath>

namespace skins {

namespace {

constexpr QRgb kNone = 0xFF000000; // no colour in the table (alpha set)

// A table row as written, with colours as 0xRRGGBB and the alpha byte clear. That is why kNone,
// with its alpha byte set, never equals a real colour, black 0x000000 included.
struct Row {
    const char *name;
    QRgb panel;
    QRgb titleBackground;
    QRgb titleFont;
    QRgb linkFont;
    QRgb tiles;
};

// clang-format off
const Row kRows[kSkinCount] = {
    {"Agate",          0x7388C5, kNone,    0x7091F6, 0x7091F6, 0x7388C5},
    {"Anthracite",     0x50585A, kNone,    0x000000, 0x000000, 0x1C2021},
    {"Black",          0xB3BBC2, kNone,    0xFFFFFF, 0xFFFFFF, 0x2D2D2D},
    {"Bleu Ciel",      0x0396DA, kNone,    0x015093, 0x015093, 0x014682},
    {"Bleu Clair",     0x91ACD1, kNone,    0x39A9F1, 0x39A9F1, 0x386C92},
    {"Bleu Horizon",   0x5E8CB8, kNone,    0x5E8CB8, 0x5E8CB8, 0x5E8CB8},
    {"Bleu Neige",     0x003667, kNone,    0x003667, 0x003667, 0x003667},
    {"Calcedoine",     0x6A93DE, kNone,    0x6A93DE, 0x6A93DE, 0x6A93DE},
    {"Casa Beijing",   0xFA9F02, kNone,    0x0000FF, 0x0000FF, 0x018CD3},
    {"Celeste Azur",   0xF0F0F0, kNone,    0x000000, 0x0000FF, 0x16415E},
    {"Celestine",      0x598DD3, kNone,    0x0000FF, 0x0000FF, 0x0000FF},
    {"Fluorine",       0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x3870DB},
    {"Frescor",        0xBBCEE6, kNone,    0x0000FF, 0x0000FF, 0x016ACD},
    {"Grey Oscuro",    0x474747, kNone,    0x474747, 0x474747, 0x2D2D2D},
    {"Happy",          0x8ECEF3, kNone,    0x0000FF, 0x0000FF, 0x0987FF},
    {"Kobalt",         0x00A9DA, kNone,    0x00A9DA, 0x00A9DA, 0x28B3FF},
    {"Kodama",         0x008000, kNone,    0x008000, 0x008000, 0x669D6B},
    {"Koffee",         0x42383C, kNone,    0x42383C, 0x42383C, 0x42383C},
    {"Liege",          0x95683E, kNone,    0x800000, 0x800000, 0x834201},
    {"Lindo Azul",     0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x28559C},
    {"Lindo Verde",    0x077568, kNone,    0x077568, 0x077568, 0x077568},
    {"Lindo Vermelho", 0xD24726, kNone,    0xD24726, 0xD24726, 0xD24726},
    {"Marron Sepia",   0x42383C, kNone,    0x42383C, 0x42383C, 0x3F3E3A},
    {"Mont Blanc",     0xDFEAFA, kNone,    0x0000FF, 0x0000FF, 0x017BEF},
    {"Noche Clara",    0xDFEAFA, kNone,    0x0000FF, 0x0000FF, 0x4080FF},
    {"Opale",          0x777974, kNone,    0x777974, 0x777974, 0x4E4E4B},
    {"Persan Blue",    0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x326DC6},
    {"Pierre Bleue",   0xF0F0F0, 0x0000FF, 0x000000, 0x0000FF, 0x565656},
    {"Silver Blue",    0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x366FB5},
    {"Tergal",         0x677EA3, kNone,    0x677EA3, 0x677EA3, 0x465774},
    {"Topaze",         0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x4080FF},
    {"XP Blue",        0x1EA0F7, kNone,    0x0000FF, 0x0000FF, 0x5B68CD},
    {"Zircone",        0xB9BED8, kNone,    0x000000, 0x000000, 0x566688},
    {"Zodiac_A",       0x6FA8F8, kNone,    0x0000FF, 0x0000FF, 0x395DAD},
    {"Zodiac_B",       0x81B2DB, 0x6396D9, 0x6396D9, 0x6396D9, 0x366FB5},
    {"Zodiac_C",       0x77A7CF, kNone,    0x77A7CF, 0x77A7CF, 0x465774},
    {"Zodiac_D",       0x436ECC, kNone,    0x000000, 0x000000, 0x436ECC},
    {"Zodiac_E",       0x83A9C5, kNone,    0x000000, 0x000000, 0x6C94B1},
    {"Zodiac_F",       0xAAB2BD, kNone,    0x000000, 0x000000, 0x566688},
};
// clang-format on

// The theme's own backgrounds for the title and link panels.
const QColor kLightPanel(0xF7, 0xF8, 0xFA);
const QColor kDarkPanel(0x2B, 0x2B, 0x2B);
// Below this the preset's title is not readable on its own background.
constexpr double kMinimumContrast = 2.0;
// What texts ask of their background, and the edges of controls of theirs.
constexpr double kTextContrast = 4.5;
constexpr double kEdgeContrast = 3.0;

// Drops the alpha byte so a row value becomes an opaque colour. Applied to kNone it would give
// black, so preset() tests for kNone before converting.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value & 0xFFFFFF);
}

// Linearises one 0 to 255 sRGB channel for relativeLuminance: a channel of 255 gives c = 1 and
// (1.055 / 1.055)^2.4 = 1, one of 0 gives 0, so white's luminance is 1 and black's is 0.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Moves each channel of a the fraction towardsB of the way to b, rounded: red 100 mixed towards
// white's 255 at 0.85 gives 100 + 155 × 0.85 = 231.75, rounded to 232. The result is always
// opaque.
QColor mix(const QColor &a, const QColor &b, double towardsB)
{
    const auto part = [towardsB](int x, int y) { return qRound(x + (y - x) * towardsB); };
    return QColor(part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue()));
}

// Picks the theme panel with the higher contrast under the text; on a tie the light panel wins.
QColor betterPanelFor(const QColor &text)
{
    return contrastRatio(text, kLightPanel) >= contrastRatio(text, kDarkPanel) ? kLightPanel
                                                                               : kDarkPanel;
}

// Darkens (or lightens) `c` until it reads on `background` at `ratio`.
QColor readableOn(QColor c, const QColor &background, double ratio)
{
    // A background above mid-luminance pushes the colour darker, any other lighter, in at most 20
    // steps of 15 % each. After that, whichever of black or white stands out more on the
    // background is taken, even where it still falls short of ratio.
    const bool darken = relativeLuminance(background) > 0.5;
    for (int i = 0; i < 20 && contrastRatio(c, background) < ratio; ++i)
        c = darken ? c.darker(115) : c.lighter(115);
    if (contrastRatio(c, background) < ratio)
        c = textColourOn(background);
    return c;
}

} // namespace

const QStringList &names()
{
    // Built once, on the first call, from the table in its order, so names().at(i) is the name of
    // skin number i + 1.
    static const QStringList list = [] {
        QStringList l;
        for (const Row &r : kRows)
            l.append(QString::fromLatin1(r.name));
        return l;
    }();
    return list;
}

QString skinName(int number)
{
    return number >= 1 && number <= kSkinCount ? names().at(number - 1) : QString();
}

int RetourIndexSkn(const QString &skinName)
{
    // The comparison is case-sensitive, and the loop runs on past a match, so a later equal name
    // replaces an earlier one.
    const QString wanted = skinName.trimmed();
    int found = 1;
    for (int i = 0; i < kSkinCount; ++i)
        if (names().at(i).trimmed() == wanted)
            found = i + 1;
    return found;
}

std::optional<Preset> preset(int number)
{
    if (number < 1 || number > kSkinCount)
        return std::nullopt;
    // Number n reads kRows[n - 1]. A kNone title background leaves titleBackground as a default,
    // invalid QColor, which is how panelLook tells the two cases apart.
    const Row &r = kRows[number - 1];
    Preset p;
    p.panel = rgb(r.panel);
    if (r.titleBackground != kNone)
        p.titleBackground = rgb(r.titleBackground);
    p.titleFont = rgb(r.titleFont);
    p.linkFont = rgb(r.linkFont);
    p.tiles = rgb(r.tiles);
    return p;
}

QColor tileColour(int number)
{
    const auto p = preset(number);
    return p ? p->tiles : QColor();
}

double relativeLuminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter luminance over the darker, each plus 0.05: black on white gives (1 + 0.05) / (0
    // + 0.05) = 21, and any colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textColourOn(const QColor &background)
{
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

std::optional<PanelLook> panelLook(int number)
{
    const auto p = preset(number);
    if (!p)
        return std::nullopt;
    PanelLook look;
    look.panel = p->panel;
    look.titleText = p->titleFont;
    // A title background fixed by the preset keeps its colour and only the title text yields. Text
    // the same colour as its background has ratio 1, under kMinimumContrast 2, so it turns black
    // or white.
    if (p->titleBackground.isValid()) {
        look.titleBackground = p->titleBackground;
        if (contrastRatio(look.titleText, look.titleBackground) < kMinimumContrast)
            look.titleText = textColourOn(look.titleBackground);
    } else {
        look.titleBackground = betterPanelFor(look.titleText);
    }
    look.linkText = p->linkFont;
    // The body text follows the link panel chosen here: dark grey on the light panel, light grey
    // on the dark one.
    look.linkBackground = betterPanelFor(look.linkText);
    look.bodyText =
        look.linkBackground == kLightPanel ? QColor(0x3A, 0x3A, 0x3A) : QColor(0xE6, 0xE6, 0xE6);
    return look;
}

QPalette palette(int number)
{
    // Falling back to kDefaultSkin keeps number in range, which is what lets preset() below be
    // dereferenced without a check.
    if (number < 1 || number > kSkinCount)
        number = kDefaultSkin;
    const Preset p = *preset(number);
    QColor window, base, alternate, button, text;
    QColor highlight = p.tiles;
    // The Black skin gets fixed dark colours and takes its selection colour from the panel. Every
    // other skin is light, its window, alternate and button colours being the panel colour carried
    // 85, 93 and 78 % of the way to white.
    if (number == kBlackSkin) {
        window = QColor(0x2F, 0x31, 0x33);
        base = QColor(0x22, 0x24, 0x26);
        alternate = QColor(0x2A, 0x2C, 0x2E);
        button = QColor(0x3A, 0x3D, 0x40);
        text = QColor(0xF0, 0xF0, 0xF0);
        highlight = p.panel;
    } else {
        window = mix(p.panel, Qt::white, 0.85);
        base = QColor(Qt::white);
        alternate = mix(p.panel, Qt::white, 0.93);
        button = mix(p.panel, Qt::white, 0.78);
        text = QColor(0x1E, 0x1E, 0x1E);
    }
    // A selected line reads the other way round from the other lines, at the
    // contrast asked of texts: the tile colour is deepened (or lightened)
    // until it carries the turned text.
    const QColor highlightedText =
        relativeLuminance(text) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    // On the light skins the selected text is white, so the tile colour is darkened against white.
    // On Black the texts are light, so the panel colour is lightened against black.
    highlight = readableOn(highlight, highlightedText, kTextContrast);
    const QColor disabledText = mix(text, window, 0.55);

    QPalette pal;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group differs only in its texts, in its base, which takes the window
        // colour, and in its selection, a darkened button colour with black or white on it.
        const bool disabled = group == QPalette::Disabled;
        pal.setColor(group, QPalette::Window, window);
        pal.setColor(group, QPalette::Base, disabled ? window : base);
        pal.setColor(group, QPalette::AlternateBase, alternate);
        pal.setColor(group, QPalette::Button, button);
        pal.setColor(group, QPalette::Light, button.lighter(150));
        pal.setColor(group, QPalette::Midlight, button.lighter(125));
        pal.setColor(group, QPalette::Mid, button.darker(130));
        pal.setColor(group, QPalette::Dark, button.darker(160));
        pal.setColor(group, QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        pal.setColor(group, QPalette::WindowText, disabled ? disabledText : text);
        pal.setColor(group, QPalette::Text, disabled ? disabledText : text);
        pal.setColor(group, QPalette::ButtonText, disabled ? disabledText : text);
        pal.setColor(group, QPalette::PlaceholderText, disabledText);
        pal.setColor(group, QPalette::BrightText, Qt::red);
        pal.setColor(group, QPalette::Highlight, disabled ? button.darker(120) : highlight);
        pal.setColor(group, QPalette::HighlightedText,
                     disabled ? textColourOn(button.darker(120)) : highlightedText);
        // Links use the tile colour pushed to 4.5:1 on the base; visited links are 10 % darker
        // still.
        pal.setColor(group, QPalette::Link, readableOn(p.tiles, base, kTextContrast));
        pal.setColor(group, QPalette::LinkVisited,
                     readableOn(p.tiles, base, kTextContrast).darker(110));
        pal.setColor(group, QPalette::ToolTipBase, alternate);
        pal.setColor(group, QPalette::ToolTipText, text);
    }
    return pal;
}

QColor indicatorEdge(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    // The window text is carried 45 % of the way towards the window. readableOn then darkens or
    // lightens it in 15 % steps only until it reaches 3:1.
    return readableOn(mix(palette.color(QPalette::WindowText), window, 0.45), window,
                      kEdgeContrast);
}

int storedSkinNumber()
{
    QString text;
    // When the setting can't be read, the name SkinManager reports is looked up instead; a name
    // not in the table yields 1.
    if (!LectureRegistre(QStringLiteral("AppliPresNv"), text))
        return RetourIndexSkn(SkinManager::instance().skinName());
    bool ok = false;
    const int n = text.toInt(&ok);
    // Text that isn't a number, or a number outside 1 to 39, gives 0 rather than a skin.
    return ok && n >= 1 && n <= kSkinCount ? n : 0;
}

void storeSkin(int number)
{
    // An out-of-range number writes nothing, so the stored skin stays as it was.
    if (number < 1 || number > kSkinCount)
        return;
    EcritureRegistre(QStringLiteral("AppliPresNv"), QString::number(number));
    EcritureRegistre(QStringLiteral("AppliPresNom"), names().at(number - 1));
}

} // namespace skins
