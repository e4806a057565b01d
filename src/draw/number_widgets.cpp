/*
 * Paints the program's number displays: a label whose text scrambles and then settles character by
 * character on a clock timer, a two-digit seven-segment gauge coloured from a named palette, and a
 * two-column digit roulette drawn from cached digit pictures. A free helper shrinks a font so a
 * number fits a grid cell. CounterLabel's reveal runs from setActive(true) until it emits
 * stopped(), and tick() is the only action of its timer. The gauge and the roulette keep no timer:
 * each setter stores its value and asks for a repaint, and paintEvent derives everything else from
 * the widget's current size.
 */
#include "draw/number_widgets.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace draw {

// The fit factor is the smaller of two ratios: the share kCellTextShare of the cell width over the
// text width, and 95% of the cell height over the font height. For example, text 40 px wide in a
// 40 px cell gives 40 * 0.75 / 40 = 0.75, so a 12-point font comes back at 9 points.
QFont fontFittingCell(const QFont &font, const QString &text, QSize cell)
{
    const QFontMetricsF metrics(font);
    // The qMax(1.0, ...) guards keep an empty text, or metrics reporting zero, from dividing by
    // zero.
    const qreal fit =
        qMin(cell.width() * kCellTextShare / qMax(1.0, metrics.horizontalAdvance(text)),
             cell.height() * 0.95 / qMax(1.0, metrics.height()));
    // A fit of 1 or more means the text already fits, so the font comes back unchanged; this
    // helper never enlarges a font.
    if (fit >= 1.0)
        return font;
    QFont smaller = font;
    // The scale is applied to the point size the font actually resolves to, and the result is
    // floored at 4 points.
    smaller.setPointSizeF(qMax(4.0, QFontInfo(font).pointSizeF() * fit));
    return smaller;
}

// --- Counter label -----------------------------------------------------------------

CounterLabel::CounterLabel(QWidget *parent, ProgramClock &clock)
    : QLabel(parent), m_timer(clock.createTimer()), m_random(QRandomGenerator::global()->generate())
{
    // The timer's only action is tick(). It is created and configured here but is not started
    // until setActive(true).
    m_timer->setInterval(m_interval);
    m_timer->setAction([this] { tick(); });
    setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Courier New"));
    f.setBold(true);
    setFont(f);
}

void CounterLabel::setInterval(int ms)
{
    // Intervals below 1 ms are raised to 1, so the timer never gets a zero or negative period.
    m_interval = qMax(1, ms);
    m_timer->setInterval(m_interval);
}

void CounterLabel::setDesignPointSize(int points)
{
    m_designPoints = points;
    fitFont();
}

void CounterLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fitFont();
}

// Scales the design size down by the tighter of two ratios, height and width. The width ratio is
// measured against a run of 'W's as long as the longer of the decoded and shown text, with at
// least two, so the size does not jump as scrambled characters change. The scale is capped at 1,
// so the label never grows past its design size, and the result is floored at 6 points.
void CounterLabel::fitFont()
{
    // A design size of 0 or less means none has been set, and the current font is left alone.
    if (m_designPoints <= 0)
        return;
    QFont f = font();
    f.setPointSize(m_designPoints);
    const QFontMetricsF metrics(f);
    const QString sample(qMax(2, int(qMax(m_decoded.size(), text().size()))), u'W');
    const qreal scale = std::min(
        {1.0, height() / metrics.height(), width() / (metrics.horizontalAdvance(sample) + 1)});
    f.setPointSizeF(qMax(6.0, m_designPoints * scale));
    setFont(f);
}

bool CounterLabel::isActive() const
{
    return m_timer->isActive();
}

void CounterLabel::setActive(bool on)
{
    // Switching off only stops the timer; whatever scrambled or settled text is on screen stays
    // there.
    if (!on) {
        m_timer->stop();
        return;
    }
    m_settled = 0;
    // QRandomGenerator::bounded excludes its upper bound, hence the +1, so the count lies anywhere
    // from kMinScrambles to kMaxScrambles.
    m_scramblesLeft = int(m_random.bounded(kMinScrambles, kMaxScrambles + 1));
    QString scrambled;
    for (int i = 0; i < m_decoded.size(); ++i)
        scrambled += randomChar();
    // The fully scrambled text is shown at once, without waiting for the first tick.
    setText(scrambled);
    m_timer->start();
}

QChar CounterLabel::randomChar()
{
    static const char set[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ#%&@";
    // Subtracting 1 from sizeof set drops the terminating zero, so only printable characters are
    // drawn.
    return QChar::fromLatin1(set[m_random.bounded(int(sizeof set - 1))]);
}

// Each tick counts down the scrambles of the current character; when the count reaches zero, that
// character settles and the next one draws a fresh count. At the default 15 ms interval, two
// characters need 2 * 34 * 15 = 1020 ms to 2 * 66 * 15 = 1980 ms.
void CounterLabel::tick()
{
    // Reached with an empty decoded text on the first tick, since 0 >= 0, or on any tick after
    // everything has settled. It stops the timer, shows the decoded text and emits stopped().
    if (m_settled >= m_decoded.size()) {
        m_timer->stop();
        setText(m_decoded);
        emit stopped();
        return;
    }
    if (--m_scramblesLeft <= 0) {
        ++m_settled;
        m_scramblesLeft = int(m_random.bounded(kMinScrambles, kMaxScrambles + 1));
    }
    // The settled prefix comes from the decoded text; every later position gets a new random
    // character on each tick.
    QString shown = m_decoded.left(m_settled);
    for (int i = m_settled; i < m_decoded.size(); ++i)
        shown += randomChar();
    setText(shown);
    // Stopping in the same tick that settles the last character means the decoded text shown above
    // is final, and stopped() fires without an extra timer period.
    if (m_settled >= m_decoded.size()) {
        m_timer->stop();
        emit stopped();
    }
}

// --- Segment gauge -----------------------------------------------------------------

GaugePalette gaugePalette(const QString &styleName)
{
    // Built on the first call only. Each entry lists background, frame, lit and unlit colours, in
    // the order of GaugePalette's fields.
    static const QHash<QString, GaugePalette> palettes = {
        {"AfricaSunset",
         {QColor(60, 20, 10), QColor(160, 80, 20), QColor(255, 150, 40), QColor(90, 40, 20)}},
        {"Classic",
         {QColor(20, 20, 20), QColor(90, 90, 90), QColor(255, 40, 30), QColor(60, 20, 20)}},
        {"CleanWhite",
         {QColor(250, 250, 250), QColor(200, 200, 200), QColor(40, 40, 40), QColor(232, 232, 232)}},
        {"Clever",
         {QColor(30, 40, 60), QColor(90, 110, 140), QColor(120, 220, 255), QColor(45, 60, 85)}},
        {"Cosmic",
         {QColor(10, 5, 40), QColor(90, 60, 170), QColor(200, 120, 255), QColor(35, 20, 70)}},
        {"DarkNight",
         {QColor(5, 5, 15), QColor(40, 40, 70), QColor(110, 140, 255), QColor(20, 20, 40)}},
        {"DeepFire", {QColor(30, 0, 0), QColor(120, 20, 0), QColor(255, 80, 0), QColor(70, 10, 0)}},
        {"Disco",
         {QColor(40, 0, 50), QColor(200, 0, 200), QColor(255, 60, 200), QColor(70, 10, 80)}},
        {"Eco",
         {QColor(225, 240, 215), QColor(110, 160, 90), QColor(40, 120, 30), QColor(200, 222, 190)}},
        {"Future",
         {QColor(0, 25, 35), QColor(0, 140, 160), QColor(0, 255, 230), QColor(0, 50, 60)}},
        {"iStyle",
         {QColor(235, 238, 242), QColor(170, 175, 185), QColor(0, 122, 255),
          QColor(215, 220, 228)}},
        {"Mechanical",
         {QColor(70, 65, 55), QColor(150, 140, 120), QColor(240, 225, 190), QColor(90, 85, 75)}},
        {"Military",
         {QColor(45, 55, 30), QColor(110, 120, 70), QColor(170, 255, 80), QColor(60, 72, 40)}},
        {"Red", {QColor(25, 0, 0), QColor(110, 0, 0), QColor(255, 0, 0), QColor(60, 0, 0)}},
        {"Retro",
         {QColor(40, 30, 20), QColor(140, 110, 70), QColor(255, 190, 60), QColor(70, 55, 35)}},
        {"ShiningDark",
         {QColor(15, 15, 15), QColor(120, 120, 120), QColor(255, 255, 255), QColor(45, 45, 45)}},
        {"SilverBlur",
         {QColor(200, 205, 212), QColor(140, 145, 155), QColor(40, 50, 70), QColor(180, 186, 195)}},
        {"Smart",
         {QColor(20, 35, 45), QColor(70, 110, 130), QColor(255, 210, 0), QColor(35, 55, 65)}},
        {"SportCar",
         {QColor(10, 10, 10), QColor(200, 0, 0), QColor(255, 220, 0), QColor(40, 35, 10)}},
        {"White",
         {QColor(255, 255, 255), QColor(220, 220, 220), QColor(0, 0, 0), QColor(240, 240, 240)}},
        {"YellowSubmarine",
         {QColor(255, 220, 40), QColor(200, 150, 0), QColor(20, 40, 120), QColor(240, 200, 40)}},
    };
    // An unknown or empty style name falls back to the AfricaSunset entry.
    return palettes.value(styleName, palettes.value(QStringLiteral("AfricaSunset")));
}

SegmentGauge::SegmentGauge(QWidget *parent) : QWidget(parent)
{
    // Starts translucent, matching m_transparent's default of true.
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void SegmentGauge::setValue(const QString &value)
{
    // Setting an unchanged value skips the repaint.
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void SegmentGauge::setLitColour(const QColor &colour)
{
    m_lit = colour;
    update();
}

void SegmentGauge::setUnlitColour(const QColor &colour)
{
    m_unlit = colour;
    update();
}

void SegmentGauge::setBackgroundShown(bool on)
{
    m_background = on;
    update();
}

void SegmentGauge::setTransparent(bool on)
{
    m_transparent = on;
    // Keeps the widget attribute in step with the flag that paintEvent reads.
    setAttribute(Qt::WA_TranslucentBackground, on);
    update();
}

void SegmentGauge::setStyleName(const QString &name)
{
    m_style = name;
    update();
}

namespace {

// Segments a to g of each digit, as bits 0 to 6.
int segmentsOf(QChar c)
{
    static const int digits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Any character other than a digit or '-' lights no segment, so the space used for padding
    // shows only unlit segments.
    if (c >= u'0' && c <= u'9')
        return digits[c.unicode() - '0'];
    if (c == u'-')
        return 0x40;
    return 0;
}

void paintDigit(QPainter &p, const QRectF &cell, int lit, const QColor &on, const QColor &off)
{
    const qreal w = cell.width(), h = cell.height();
    // Every other measure derives from t. For example, a 50x100 cell gives t = 7, and the segment
    // columns sit 4.2 px inside the cell edges.
    const qreal t = qMin(w, h) * 0.14; // segment thickness
    const qreal x0 = cell.left() + t * 0.6, x1 = cell.right() - t * 0.6;
    const qreal y0 = cell.top() + t * 0.6, ym = cell.center().y(), y1 = cell.bottom() - t * 0.6;
    // A horizontal segment is a flat hexagon centred on y, t thick. Its tips are pulled 0.2t in
    // from the segment columns, so segments that meet leave a small gap. The vertical segments
    // follow the same rule along x.
    auto horizontal = [&](qreal y) {
        QPainterPath path;
        path.moveTo(x0 + t * 0.2, y);
        path.lineTo(x0 + t * 0.7, y - t / 2);
        path.lineTo(x1 - t * 0.7, y - t / 2);
        path.lineTo(x1 - t * 0.2, y);
        path.lineTo(x1 - t * 0.7, y + t / 2);
        path.lineTo(x0 + t * 0.7, y + t / 2);
        path.closeSubpath();
        return path;
    };
    auto vertical = [&](qreal x, qreal ya, qreal yb) {
        QPainterPath path;
        path.moveTo(x, ya + t * 0.2);
        path.lineTo(x + t / 2, ya + t * 0.7);
        path.lineTo(x + t / 2, yb - t * 0.7);
        path.lineTo(x, yb - t * 0.2);
        path.lineTo(x - t / 2, yb - t * 0.7);
        path.lineTo(x - t / 2, ya + t * 0.7);
        path.closeSubpath();
        return path;
    };
    // The array order follows the bit order of `lit`: top, upper right, lower right, bottom, lower
    // left, upper left, middle.
    const QPainterPath segments[7] = {horizontal(y0), vertical(x1, y0, ym), vertical(x1, ym, y1),
                                      horizontal(y1), vertical(x0, ym, y1), vertical(x0, y0, ym),
                                      horizontal(ym)};
    for (int s = 0; s < 7; ++s) {
        const QColor &c = (lit >> s) & 1 ? on : off;
        // A colour with zero alpha fills nothing, so that segment is skipped entirely.
        if (c.alpha() == 0)
            continue;
        p.fillPath(segments[s], c);
    }
}

} // namespace

void SegmentGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const GaugePalette palette = gaugePalette(m_style);
    // The 2 px inset keeps the frame pen inside the widget.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    // With the background shown, the gauge gets a vertical gradient from 30% lighter at the top
    // down to the palette background, plus a rounded frame. Otherwise an opaque gauge gets a flat
    // fill, and a transparent one gets no background at all.
    if (m_background) {
        QLinearGradient g(area.topLeft(), area.bottomLeft());
        g.setColorAt(0, palette.background.lighter(130));
        g.setColorAt(1, palette.background);
        // The frame pen is a fortieth of the area's height, and never thinner than 2 px.
        p.setPen(QPen(palette.frame, qMax(2.0, area.height() / 40)));
        p.setBrush(g);
        p.drawRoundedRect(area, area.height() / 10, area.height() / 10);
    } else if (!m_transparent) {
        p.fillRect(rect(), palette.background);
    }
    const QColor on = m_lit.isValid() ? m_lit : palette.lit;
    const QColor off = m_unlit.isValid() ? m_unlit : palette.unlit;
    // Two digit cells, right-aligned like a scale: "7" shows as " 7".
    QString shown = m_value.right(2);
    shown = shown.rightJustified(2, u' ');
    const QRectF inner = area.adjusted(area.width() * 0.08, area.height() * 0.1,
                                       -area.width() * 0.08, -area.height() * 0.1);
    // A cell is no wider than half the inner width or 60% of the inner height. For example, an
    // inner area of 200x100 gives cellW = min(100, 60) = 60 and gap = 10.8, and the pair, 130.8
    // wide, is centred.
    const qreal cellW = qMin(inner.width() / 2, inner.height() * 0.6);
    const qreal gap = cellW * 0.18;
    const qreal total = 2 * cellW + gap;
    qreal x = inner.center().x() - total / 2;
    for (int i = 0; i < 2; ++i) {
        paintDigit(p, QRectF(x, inner.top(), cellW, inner.height()), segmentsOf(shown.at(i)), on,
                   off);
        x += cellW + gap;
    }
}

// --- Roulette --------------------------------------------------------------------

QPixmap digitPicture(int digit, int size)
{
    // Pictures are cached for the program's lifetime, keyed by size * 10 + digit. That key is
    // unique only while the digit stays between 0 and 9, which WheelPicker keeps.
    static QHash<int, QPixmap> cache;
    const int key = size * 10 + digit;
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // A 4% margin on each side keeps the frame pen inside the pixmap.
    const QRectF r(size * 0.04, size * 0.04, size * 0.92, size * 0.92);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(250, 250, 250));
    g.setColorAt(0.5, QColor(215, 215, 215));
    g.setColorAt(1, QColor(160, 160, 160));
    p.setPen(QPen(QColor(90, 90, 90), qMax(1.0, size / 40.0)));
    p.setBrush(g);
    p.drawRoundedRect(r, size / 8.0, size / 8.0);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The digit is 72% of the picture's height, and at least 6 px.
    f.setPixelSize(qMax(6, int(size * 0.72)));
    p.setFont(f);
    p.setPen(QColor(25, 25, 25));
    p.drawText(r, Qt::AlignCenter, QString::number(digit));
    // Painting is ended before the pixmap is cached and returned.
    p.end();
    cache.insert(key, pix);
    return pix;
}

// For bingo, every threshold passed overwrites the size, so the last one passed wins. For example,
// h = 750 passes 300, 400 and 700 and gives 150, while h of 300 or less gives 0. Otherwise,
// heights 101 to 399 and 401 to 499 give 100, and 501 to 649 or above 650 give 165. Heights of 100
// or less, and exactly 400, 500 or 650, give 0.
int wheelPictureSize(bool bingo, int h)
{
    if (bingo) {
        int size = 0;
        if (h > 300)
            size = 32;
        if (h > 400)
            size = 100;
        if (h > 700)
            size = 150;
        if (h > 800)
            size = 165;
        return size;
    }
    if ((h > 100 && h < 400) || (h > 400 && h < 500))
        return 100;
    if ((h > 500 && h < 650) || h > 650)
        return 165;
    return 0;
}

WheelPicker::WheelPicker(QWidget *parent) : QWidget(parent) {}

void WheelPicker::setItemIndex(int wheel, int index)
{
    // wheel & 1 maps any wheel number to 0 or 1. The double modulo wraps negative indexes: -1
    // gives ((-1 % 10) + 10) % 10 = 9, and 23 gives 3.
    m_index[std::size_t(wheel & 1)] = ((index % 10) + 10) % 10;
    update();
}

void WheelPicker::setLineHeight(int h)
{
    // The line height is kept at 1 or more, since paintEvent uses it as the spacing between
    // digits.
    m_lineHeight = qMax(1, h);
    update();
}

void WheelPicker::setPictureSize(int size)
{
    m_pictureSize = size;
    update();
}

// Each half of the widget is one wheel. It shows a dark-light-dark gradient column, the current
// digit at the vertical centre at full opacity, two neighbours on each side at 45%, and a red
// frame around the centre line.
void WheelPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int wheelW = width() / 2;
    const int line = qMin(m_lineHeight, height());
    const int centreY = height() / 2;
    for (int w = 0; w < 2; ++w) {
        const QRect column(w * wheelW, 0, wheelW, height());
        QLinearGradient g(column.topLeft(), column.bottomLeft());
        g.setColorAt(0, QColor(60, 60, 60));
        g.setColorAt(0.5, QColor(245, 245, 245));
        g.setColorAt(1, QColor(60, 60, 60));
        p.fillRect(column.adjusted(2, 0, -2, 0), g);
        // The item shown, with its neighbours above and below.
        for (int k = -2; k <= 2; ++k) {
            // Adding 10 keeps the sum non-negative before the modulo: index 0 with k = -2 gives 8.
            const int digit = (m_index[std::size_t(w)] + k + 10) % 10;
            // Pictures are no taller than one line and no wider than the column less 8 px.
            const int side = qMin(line, wheelW - 8);
            const QRect cell(column.center().x() - side / 2, centreY - side / 2 + k * line, side,
                             side);
            // Cells lying wholly outside the widget are skipped, which saves the picture lookup.
            if (!cell.intersects(rect()))
                continue;
            p.setOpacity(k == 0 ? 1.0 : 0.45);
            // The cached picture at m_pictureSize is scaled into the cell; the
            // SmoothPixmapTransform hint set above smooths that scaling.
            p.drawPixmap(cell, digitPicture(digit, m_pictureSize));
        }
        p.setOpacity(1.0);
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawRect(QRect(column.left() + 3, centreY - line / 2, wheelW - 6, line));
    }
}

} // namespace draw
