/*
 * Converts the draw window's stored settings to and from what it shows: the display-style letters,
 * the page codes, the decorated-style names, the skin colours and the ball picture folders. It
 * also turns a counter label's changing text into gauge digits and steps the wheel and the
 * last-draw arrows. Each function is a pure mapping with a fallback for unknown or out-of-range
 * input, so a damaged setting shows the default rather than failing.
 */
#include "draw/number_display.h"

#include "draw/draw_options.h"

#include <array>

namespace draw {

// Only the exact upper-case letters match; "n" or "NN" fall through to the balls.
DisplayStyle displayStyleFromStored(const QString &letter)
{
    if (letter == QLatin1String("N"))
        return DisplayStyle::Counter;
    if (letter == QLatin1String("O"))
        return DisplayStyle::Plain;
    if (letter == QLatin1String("S"))
        return DisplayStyle::Decorated;
    if (letter == QLatin1String("W"))
        return DisplayStyle::Wheel;
    return DisplayStyle::Balls;
}

// The return after the switch covers a value outside the enum, which a cast from int can produce.
QString styleLetter(DisplayStyle style)
{
    switch (style) {
    case DisplayStyle::Counter:
        return QStringLiteral("N");
    case DisplayStyle::Decorated:
        return QStringLiteral("S");
    case DisplayStyle::Plain:
        return QStringLiteral("O");
    case DisplayStyle::Balls:
        return QStringLiteral("B");
    case DisplayStyle::Wheel:
        return QStringLiteral("W");
    }
    return QStringLiteral("B");
}

// The enum's order is the menu's order, so reordering DisplayStyle moves the menu items as well.
int styleMenuPosition(DisplayStyle style)
{
    return int(style);
}

const QString &decoratedStyleName(int index)
{
    // The array's size is kDecoratedStyleCount, so adding a name also means raising that count.
    static const std::array<QString, kDecoratedStyleCount> names = {
        QStringLiteral("AfricaSunset"),
        QStringLiteral("Classic"),
        QStringLiteral("CleanWhite"),
        QStringLiteral("Clever"),
        QStringLiteral("Cosmic"),
        QStringLiteral("DarkNight"),
        QStringLiteral("DeepFire"),
        QStringLiteral("Disco"),
        QStringLiteral("Eco"),
        QStringLiteral("Future"),
        QStringLiteral("iStyle"),
        QStringLiteral("Mechanical"),
        QStringLiteral("Military"),
        QStringLiteral("Red"),
        QStringLiteral("Retro"),
        QStringLiteral("ShiningDark"),
        QStringLiteral("SilverBlur"),
        QStringLiteral("Smart"),
        QStringLiteral("SportCar"),
        QStringLiteral("White"),
        QStringLiteral("YellowSubmarine")};
    // Clamped rather than refused: -3 gives "AfricaSunset" and 25 gives "YellowSubmarine".
    return names[std::size_t(qBound(0, index, kDecoratedStyleCount - 1))];
}

int decoratedStyleIndex(const QString &stored)
{
    const int index = storedWholeNumber(stored, 0);
    // Any result outside 0 to 20 falls back to the first style.
    return index >= 0 && index < kDecoratedStyleCount ? index : 0;
}

QString pageCode(NumberPage page)
{
    switch (page) {
    case NumberPage::Normal:
        return QStringLiteral("N");
    case NumberPage::FullScreen:
        return QStringLiteral("PE");
    case NumberPage::Grid:
        return QStringLiteral("G");
    }
    return QStringLiteral("N");
}

// Matching is exact and case-sensitive: "pe" gives the normal page.
NumberPage pageFromCode(const QString &code)
{
    if (code == QLatin1String("PE"))
        return NumberPage::FullScreen;
    if (code == QLatin1String("G"))
        return NumberPage::Grid;
    return NumberPage::Normal;
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only the ASCII digits pass, so "-7" and "7 " are refused.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString TraiteAffNumb(const QString &CodeBreakTXT, GameKind kind)
{
    QString text = CodeBreakTXT;
    // "B12" becomes "12", while a two-character label is kept whole.
    if (kind == GameKind::Bingo && text.size() > 2)
        text = text.right(2);
    bool whole = false;
    // toInt also accepts a leading sign, so "-3" is returned as it stands.
    text.toInt(&whole, 10);
    if (text.isEmpty() || whole)
        return text;
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const QChar first = text.at(0);
    // "A5": 'A' is not a digit, its code 65 gives "6", then the digit gives "5", which yields
    // "65"; a lone "?" (code 63) yields "6".
    QString out = isDigit(first) ? QString(first) : QString::number(first.unicode()).left(1);
    if (text.size() < 2)
        return out; // one character: no second digit to give
    const QChar second = text.at(1);
    // The second digit of a non-digit comes from the last figure of its code: "AB" yields "66".
    out += isDigit(second) ? QString(text.back()) : QString::number(second.unicode()).right(1);
    return out;
}

int nextWheelIndex(int index, int random)
{
    // Index 3 with random 5 gives 4; index 9 with random 8 gives 11, which wraps to 0 rather than
    // 1.
    const int next = index + (random > 7 ? 2 : 1);
    return next > 9 ? 0 : next;
}

QColor colourFromBgr(quint32 bgr)
{
    // 0x123456 gives red 0x56, green 0x34, blue 0x12; alpha stays opaque.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 bgrFromColour(const QColor &colour)
{
    // The inverse of colourFromBgr; alpha is dropped.
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}

std::optional<ThemeColours> themeColours(int theme)
{
    static const quint32 table[39][2] = {
        {0xC58873, 0xFBFDFF}, {0x21201C, 0xF9F8F7}, {0xF0FBFF, 0x534840}, {0x824601, 0xFDF2D8},
        {0x926C38, 0xF7F6F5}, {0xB88C5E, 0xE8E8E8}, {0x673600, 0xEDDDD1}, {0xDE936A, 0xF5F5F5},
        {0xD38C01, 0xE7E7E7}, {0x5E4116, 0xF0F0F0}, {0xFF0000, 0xFCEFE5}, {0xDB7038, 0xFDFBF6},
        {0xCD6A01, 0xF5E9DF}, {0x2D2D2D, 0xF9F9F9}, {0xFF8709, 0xE7E7E7}, {0xFFB328, 0xFFFFFF},
        {0x6B9D66, 0xECEBEC}, {0x3C3842, 0xE7F5F9}, {0x014283, 0xE7F5F9}, {0x9C5528, 0xF6EDE6},
        {0x687507, 0xF1F4E1}, {0x2647D2, 0xE8EDFC}, {0x3A3E3F, 0xE7EBEF}, {0xEF7B01, 0xF0F0F0},
        {0xFF8040, 0xF2EBE2}, {0x4B4E4E, 0xE1ECEC}, {0xC66D32, 0xE8E8E8}, {0x565656, 0xDDD5D2},
        {0xB56F36, 0xE7F5F9}, {0x745746, 0xE4EAED}, {0xFF8040, 0xF8ECDD}, {0xCD685B, 0xD8E9EC},
        {0x886656, 0xDEC8C6}, {0xAD5D39, 0xFAFAFA}, {0xB56F36, 0xFDFDFD}, {0x745746, 0xF6F6F6},
        {0xCC6E43, 0xF6F6F6}, {0xB1946C, 0xFFFBF6}, {0x886656, 0xFFFFFF}};
    if (theme < 1 || theme > 39)
        return std::nullopt;
    // Row theme-1 holds the lit then the unlit colour, both in the BGR layout.
    return ThemeColours{colourFromBgr(table[theme - 1][0]), colourFromBgr(table[theme - 1][1])};
}

BoardColours boardColours(int theme)
{
    // Theme 3 has its own board colours; every other value, including the 0 that NumberPlaces
    // starts with, shares the second set.
    if (theme == 3)
        return {colourFromBgr(0x008000), colourFromBgr(0x0000FF), colourFromBgr(0x534840)};
    return {colourFromBgr(0x00FF00), colourFromBgr(0x00FFFF), colourFromBgr(0xFFFFFF)};
}

std::optional<int> themeFromStored(const QString &stored)
{
    const int theme = storedWholeNumber(stored, 0);
    if (theme < 1 || theme > 39)
        return std::nullopt;
    return theme;
}

QString ballFileName(int NumAff)
{
    // 0 and 91 give an empty name, which callers take as "leave the ball as it is".
    if (NumAff == -1)
        return QStringLiteral("XXA.png");
    if (NumAff >= 1 && NumAff <= 90)
        return QString::number(NumAff) + QStringLiteral(".png");
    return {};
}

QString windowBallFolder(GameKind kind, NumberPage page, bool secondScreenShown)
{
    if (kind == GameKind::Bingo) {
        // A shown audience screen keeps the bingo window at balls400 on every page.
        if (secondScreenShown)
            return QStringLiteral("balls400");
        // Bingo's grid page uses balls400, unlike lotto's balls550.
        return page == NumberPage::FullScreen ? QStringLiteral("balls650")
                                              : QStringLiteral("balls400");
    }
    switch (page) {
    case NumberPage::Grid:
        return QStringLiteral("balls550");
    case NumberPage::FullScreen:
        return QStringLiteral("balls650");
    case NumberPage::Normal:
        break;
    }
    return QStringLiteral("balls400");
}

QString secondScreenBallFolder(GameKind kind, const SecondScreenBallFlags &flags)
{
    // Lotto ignores the flags.
    if (kind == GameKind::Lotto)
        return QStringLiteral("balls550");
    QString folder = QStringLiteral("balls400");
    if (flags.gridOnly || flags.alternate)
        folder = QStringLiteral("balls550");
    // Associates wins over the other two flags even when they are set.
    if (flags.associates)
        folder = QStringLiteral("balls400");
    return folder;
}

QString nextArrowCaption(const QString &caption)
{
    static const QString base = QStringLiteral("DERNIER TIRAGE >");
    // The base already ends in one '>', so the caption cycles through one, two and three arrows
    // and back to one.
    if (caption == base)
        return base + u'>';
    if (caption == base + u'>')
        return base + QStringLiteral(">>");
    if (caption == base + QStringLiteral(">>"))
        return base;
    return caption;
}

} // namespace draw
