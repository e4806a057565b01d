/*
 * Holds the audience window's rules as plain functions and two static profiles, with no widgets of
 * their own. Stored mode codes convert both ways, and each game kind maps to one profile. The cell
 * generator gives every cell a tag that audienceCellRect turns back into a position inside the
 * panel that the grid functions size. Display places, wheel picture sizes, colours, the
 * drawn-number strip and the show-time reading of the latest number are all derived from sizes and
 * strings passed in. The placement functions judge a stored window rectangle against the connected
 * screens and, when it is usable, shrink or move it onto the screen it covers most.
 */
#include "draw/second_screen.h"

#include "draw/number_widgets.h"
#include "printing/reprint.h"

#include <cmath>

namespace draw {

AudienceMode audienceModeFromStored(const QString &stored)
{
    if (stored == QLatin1String("AL"))
        return AudienceMode::Alternated;
    if (stored == QLatin1String("SL"))
        return AudienceMode::NumberOnly;
    return AudienceMode::Associated;
}

// The Associated case breaks out to the final return, so every enum value yields a code that
// audienceModeFromStored reads back as the same mode.
QString audienceModeCode(AudienceMode mode)
{
    switch (mode) {
    case AudienceMode::Alternated:
        return QStringLiteral("AL");
    case AudienceMode::NumberOnly:
        return QStringLiteral("SL");
    case AudienceMode::Associated:
        break;
    }
    return QStringLiteral("AS");
}

const SecondScreenProfile &SecondScreenProfile::of(GameKind kind)
{
    // Static locals are built once on first use, so the returned reference stays valid for the
    // whole run. Values follow the struct's field order: lotto has an 1800 ms grid delay, a
    // number-page banner, saves on hide, and label points of 350 and 450.
    static const SecondScreenProfile lotto{GameKind::Lotto,
                                           QStringLiteral("TZTestBis"),
                                           QStringLiteral("ZTestBis"),
                                           QSize(1184, 846),
                                           QStringLiteral("1.0"),
                                           QString(),
                                           QStringLiteral("LT_SC_AL"),
                                           QStringLiteral("LT_SC_NR"),
                                           QStringLiteral("Gr_LT_SC_AL"),
                                           1800,
                                           true,
                                           true,
                                           350,
                                           450};
    static const SecondScreenProfile bingo{GameKind::Bingo,
                                           QStringLiteral("TAAEZBis"),
                                           QStringLiteral("AAEZBis"),
                                           QSize(1050, 669),
                                           QStringLiteral("2.0"),
                                           QStringLiteral("U"),
                                           QStringLiteral("BG_SC_AL"),
                                           QStringLiteral("BG_SC_NR"),
                                           QStringLiteral("Gr_BG_SC_AL"),
                                           2200,
                                           false,
                                           false,
                                           150,
                                           450};
    // Any kind other than Bingo gets the lotto profile.
    return kind == GameKind::Bingo ? bingo : lotto;
}

QList<AudienceCell> audienceCells(GameKind kind)
{
    QList<AudienceCell> cells;
    if (kind == GameKind::Bingo) {
        static const QString letters = QStringLiteral("BINGO");
        for (int r = 0; r < 5; ++r) {
            // The letter of row r takes tag 1000 + 100 r + 1, and its numbers take k = 2 to 16.
            // Row 2, for example, gives letter tag 1201, number "31" tag 1202 and "45" tag 1216.
            cells.append({QString(letters[r]), 1000 + 100 * r + 1, true});
            for (int i = 0; i < 15; ++i)
                cells.append({QString::number(15 * r + i + 1).rightJustified(2, u'0'),
                              1000 + 100 * r + 2 + i, false});
        }
        return cells;
    }
    for (int n = 1; n <= 90; ++n) {
        // Rows run from 1 and columns from 0: 1 gives tag 10, 10 gives 19, 11 gives 20 and 90
        // gives 99.
        const int r = (n - 1) / 10 + 1, c = (n - 1) % 10;
        cells.append({QString::number(n).rightJustified(2, u'0'), 10 * r + c, false});
    }
    return cells;
}

AudienceGrid lottoAudienceGrid(int areaHeight)
{
    AudienceGrid g;
    // All integer arithmetic. With areaHeight 600: S 462, G 577, M 5, W 52 and H 45. Since W > 45,
    // the font is 32 points and the banners 37, bold because W <= 56, on a 575 x 455 panel.
    g.S = areaHeight * 77 / 100;
    g.G = g.S * 125 / 100;
    g.M = g.S * 115 / 10000;
    g.W = (g.G - 11 * g.M) / 10;
    g.H = (g.S - 10 * g.M) / 9;
    if (g.W > 45) {
        g.fontPoints = g.W * 62 / 100;
        g.bannerPoints = g.fontPoints + 5;
    }
    g.bold = g.W <= 56;
    g.panel = QSize(10 * g.W + 11 * g.M, 9 * g.H + 10 * g.M);
    return g;
}

AudienceGrid bingoAudienceGrid(int areaWidth, int areaHeight)
{
    AudienceGrid g;
    // Unlike lotto, the font comes from H, not W. With 1000 x 600: G 962, S 342, M 5, W 54, H 68,
    // font 42 and panel 949 x 370.
    g.G = (areaWidth * 77 / 100) * 125 / 100;
    g.S = areaHeight * 57 / 100; // T
    g.M = g.S * 150 / 10000;
    g.W = (g.G - 17 * g.M) / 16;
    g.H = g.S / 5;
    if (g.W > 45) {
        g.fontPoints = g.H * 62 / 100;
        g.bannerPoints = g.fontPoints + 5;
    }
    g.bold = g.W <= 56;
    g.panel = QSize(16 * g.W + 17 * g.M, 5 * g.H + 6 * g.M);
    return g;
}

QRect audienceCellRect(GameKind kind, const AudienceGrid &g, int tag)
{
    if (kind == GameKind::Bingo) {
        const int r = (tag - 1000) / 100, k = (tag - 1000) % 100;
        // k = 1 is the letter column at x = M, then each column adds W + M. Rows start from 0 with
        // a top margin M.
        return QRect(g.M * k + g.W * (k - 1), g.M * (r + 1) + g.H * r, g.W, g.H);
    }
    const int r = tag / 10, c = tag % 10;
    // Lotto rows start from 1, so tag 10 sits at (M, 0 + M); the column c from 0 adds W + M each
    // step.
    return QRect(g.M * (c + 1) + g.W * c, g.M * r + g.H * (r - 1), g.W, g.H);
}

namespace {

QRect centredIn(int containerWidth, int top, int width, int height)
{
    // A width larger than the container gives a negative left edge.
    return QRect((containerWidth - width) / 2, top, width, height);
}

} // namespace

AudienceDisplayPlaces audienceNumberPagePlaces(GameKind kind, QSize page, int bannerHeight)
{
    const int W = page.width(), H = page.height();
    AudienceDisplayPlaces p;
    const int gaugeH = H * 4 / 6;
    const int wheelH = H * 4 / 6;
    if (kind == GameKind::Bingo) {
        p.gauge = centredIn(W, H / 8, W * 8 / 10, gaugeH);
        p.wheel = centredIn(W, H / 8, W * 4 / 10, wheelH);
        return p;
    }
    // Never over the banner, on a low page either.
    p.gauge = centredIn(W, qMax(bannerHeight, (H + bannerHeight - gaugeH) / 2), W * 8 / 10, gaugeH);
    p.wheel = centredIn(W, qMax(bannerHeight, H * 2 / 10), W * 5 / 10, wheelH);
    // With the 400-pixel wheel above, each line is 133 pixels. Bingo returns earlier with 0 and so
    // keeps the wheel's own height.
    p.wheelLineHeight = wheelH / 3;
    return p;
}

AudienceDisplayPlaces audienceNumberPanelPlaces(GameKind kind, QSize panel)
{
    const int W = panel.width(), H = panel.height();
    AudienceDisplayPlaces p;
    const int wheelH = H * 4 / 6;
    if (kind == GameKind::Bingo) {
        p.gauge = centredIn(W, H / 8, W * 7 / 10, H * 5 / 6);
        p.wheel = centredIn(W, H / 8, W * 4 / 10, wheelH);
        return p;
    }
    const int gaugeH = H * 3 / 6;
    // The lotto panel gauge takes half the height, centred vertically.
    p.gauge = centredIn(W, (H - gaugeH) / 2, W * 7 / 10, gaugeH);
    p.wheel = centredIn(W, H / 8, W * 6 / 10, wheelH);
    p.wheelLineHeight = wheelH / 3;
    return p;
}

AudienceWheelPictures audienceWheelPictures(GameKind kind, int pageWheelHeight,
                                            int panelWheelHeight)
{
    if (kind == GameKind::Bingo) {
        // The page wheel follows the draw window's bingo rule; the panel
        // wheel takes the 100-pixel pictures from 300 on.
        const int panel = panelWheelHeight > 300 && panelWheelHeight <= 400
                              ? 100
                              : wheelPictureSize(true, panelWheelHeight);
        return {wheelPictureSize(true, pageWheelHeight), panel};
    }
    const int h = panelWheelHeight;
    int size = 0;
    // Lotto takes only the panel wheel's height. A height at or below 300, or exactly 400, 600 or
    // 750, matches no range and gives 0. Otherwise 500 gives 100, 700 gives 150 and 800 gives 165.
    if ((h > 300 && h < 400) || (h > 400 && h < 600))
        size = 100;
    else if (h > 600 && h < 750)
        size = 150;
    else if (h > 750)
        size = 165;
    return {size, size};
}

QList<int> audienceLayoutPauses(GameKind kind)
{
    // The window's show runs a 0 pause at once only while nothing is queued. Bingo's two 20 ms
    // passes are queued first, so its 0 pass is queued after them, while lotto's 0 pass runs
    // immediately and the 11 ms one follows.
    if (kind == GameKind::Bingo)
        return {20, 20, 0};
    return {0, 11};
}

AudienceColours audienceColours(GameKind kind, const QString &storedTheme)
{
    // The cells are lime when drawn and yellow for the latest; the background is slate only for
    // lotto with a dark-cell theme.
    const bool slate = kind == GameKind::Lotto && reprint::darkCells(storedTheme);
    return {QColor(0, 255, 0), QColor(255, 255, 0),
            slate ? QColor(64, 72, 83) : QColor(255, 255, 255)};
}

QColor audienceLabelColour(const QColor &themeLit)
{
    const QColor lime(0, 255, 0);
    if (!themeLit.isValid())
        return lime;
    // Contrast with black of at least 3:1 (relative luminance 0.1).
    auto linear = [](qreal c) {
        // sRGB channels are linearised before weighting. Black's contrast (L + 0.05) / 0.05
        // reaches 3 at L = 0.1, so pure red (0.21) is kept and pure blue (0.07) falls back to
        // lime.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const qreal luminance = 0.2126 * linear(themeLit.redF()) + 0.7152 * linear(themeLit.greenF())
                            + 0.0722 * linear(themeLit.blueF());
    return luminance >= 0.1 ? themeLit : lime;
}

QColor audienceCellColour(const AudienceColours &colours, const AudienceCell &cell,
                          const QStringList &drawn, const QString &latest)
{
    if (cell.letter)
        return colours.notDrawn;
    // Only the last two characters of latest are compared, so bingo "B07" matches cell "07". It
    // must also be among the drawn numbers, and letter cells never change colour.
    if (!latest.isEmpty() && cell.caption == latest.right(2) && drawn.contains(cell.caption))
        return colours.last;
    return drawn.contains(cell.caption) ? colours.drawn : colours.notDrawn;
}

QString audienceStrip(const QStringList &inDrawOrder)
{
    QString strip;
    // Walks backwards with the gap before each entry, so {"05", "12"} becomes "    12    05",
    // which starts with the gap.
    for (qsizetype i = inDrawOrder.size() - 1; i >= 0; --i)
        strip += QStringLiteral("    ") + inDrawOrder[i];
    return strip;
}

QString audienceStripThatFits(const QString &strip, int room,
                              const std::function<int(const QString &)> &width)
{
    const QString gap = QStringLiteral("    ");
    QString shown;
    // Rebuilds from the newest entry and stops at the first one that overflows, so no older entry
    // is tried after it. Returns an empty string when even the newest does not fit.
    for (const QString &entry : strip.split(gap, Qt::SkipEmptyParts)) {
        const QString longer = shown + gap + entry;
        if (width(longer) > room)
            break;
        shown = longer;
    }
    return shown;
}

AudienceLatest audienceLatestAtShow(GameKind kind, const QString &latest)
{
    AudienceLatest a;
    const bool bingo = kind == GameKind::Bingo;
    // Nothing drawn yet leaves present false, ball −1 and both digits 0.
    if (latest.isEmpty() || latest == QLatin1String("x")) {
        a.labels = QStringLiteral("00");
        a.gauges = QStringLiteral("00");
        a.setWheels = !bingo;
        return a;
    }
    a.present = true;
    a.labels = latest;
    a.gauges = latest;
    a.setWheels = !bingo;
    const QString digits = latest.right(2);
    // "XX", or a tail that is not digits, keeps present true but leaves ball −1 and both digits 0.
    // "B07" gives 0, 7 and ball 7; "42" gives 4, 2 and 42.
    if (latest != QLatin1String("XX") && allDigits(digits)) {
        a.tens = digits[0].digitValue();
        a.units = digits[1].digitValue();
        a.ball = digits.toInt();
    }
    return a;
}

AudienceStyle audienceStyleFromStored(const QString &letter, const QString &index)
{
    AudienceStyle s;
    s.style = displayStyleFromStored(letter);
    if (s.style == DisplayStyle::Decorated) {
        bool ok = false;
        const int i = index.trimmed().toInt(&ok);
        // A bad or out-of-range index returns a default style (balls, item 0), not decorated item
        // 0. Other styles ignore the index.
        if (!ok || i < 0 || i >= kDecoratedStyleCount)
            return {};
        s.decorated = i;
    }
    return s;
}

int audienceBallSide(QSize place)
{
    // Ninety percent of the shorter side, clamped at 0: 400 x 300 gives 270.
    return qMax(0, qMin(place.width(), place.height()) * 9 / 10);
}

QSize audienceFirstSize(const QRect &screen)
{
    // Divides before multiplying, so a width of 1366 gives 273 × 4 = 1092.
    return QSize(screen.width() / 5 * 4, screen.height() / 5 * 4);
}

bool placementOnScreens(const QRect &stored, const QList<QRect> &screens)
{
    if (stored.width() <= 0 || stored.height() <= 0)
        return false;
    // The title bar must be reachable: the top strip lies on some screen.
    const QRect top(stored.left(), stored.top(), stored.width(), qMin(30, stored.height()));
    for (const QRect &screen : screens)
        if (screen.intersects(top))
            return true;
    return false;
}

std::optional<QRect> fittedPlacement(const QRect &stored, const QList<QRect> &screens,
                                     const QMargins &frame)
{
    if (!placementOnScreens(stored, screens))
        return std::nullopt;
    QRect on;
    // Starts below zero so a screen is always chosen. The strict comparison keeps the earlier
    // screen when two cover the same area.
    qint64 covered = -1;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(stored);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > covered) {
            covered = area;
            on = screen;
        }
    }
    QRect fitted = stored;
    // An inside at or above the screen's top has its title bar above it (a
    // place once stored from the frame's corner): the title bar back on.
    if (fitted.top() <= on.top())
        fitted.moveTop(on.top() + frame.top());
    // The height left between the window's top and the screen's bottom frame, never below 1. A
    // 1080-high screen at 0, an 8-pixel bottom frame and top 100 leave 972.
    const int roomDown = qMax(1, on.bottom() + 1 - frame.bottom() - fitted.top());
    if (fitted.width() <= on.width() && fitted.height() <= roomDown)
        return fitted;
    // A window grown past its monitor (it was once widened by its own
    // contents): the monitor's size, frame included downwards, moved onto it.
    fitted.setSize(fitted.size().boundedTo(
        QSize(on.width(), qMax(1, on.height() - frame.top() - frame.bottom()))));
    // After the size is bounded, the window is at most the screen's width, so the left and right
    // limits never cross.
    fitted.moveLeft(qBound(on.left(), fitted.left(), on.right() + 1 - fitted.width()));
    fitted.moveTop(
        qBound(on.top(), fitted.top(), on.bottom() + 1 - frame.bottom() - fitted.height()));
    return fitted;
}

} // namespace draw
