/*
 * Draws the shell's pictures with QPainter on pixmaps it creates itself, so no image file is read.
 * Two helpers carry the shared work: blank gives a transparent canvas of the asked size, and
 * drawBall paints a shaded ball with a white disc and its number; splashBalls and programIcon
 * place such balls, and the other functions paint gradients, paths and centred text in the same
 * way. An index or icon set out of range is clamped to the nearest entry of its table. Each call
 * paints a new pixmap and keeps nothing between calls.
 */
#include "mainwindow/artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artwork {

namespace {

// The gradient's centre sits up and left of the ball's centre (0.35r across, 0.4r up) with radius
// 1.3r, so the light side is top-left and the rim darkens. The white disc has radius 0.52r and the
// number's font 0.55r pixels, truncated: r = 30 gives a 15.6 disc and a 16 px font.
void drawBall(QPainter &p, QPointF centre, qreal r, const QColor &colour, int number)
{
    QRadialGradient g(centre - QPointF(r * 0.35, r * 0.4), r * 1.3);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(160));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r * 0.52, r * 0.52);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(r * 0.55));
    p.setFont(f);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
               QString::number(number));
}

// A new QPixmap's pixels are undefined, so the fill is needed; whatever a caller leaves unpainted,
// such as the corners around a ball, stays see-through.
QPixmap blank(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap splashBalls(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // x and y are fractions of the width and height, r a fraction of the smaller side: at 400×300
    // the first ball is centred at (120, 102) with radius 66.
    const struct {
        qreal x, y, r;
        QColor c;
        int n;
    } balls[] = {
        {0.30, 0.34, 0.22, QColor(0xd6, 0x28, 0x28), 7},
        {0.70, 0.30, 0.19, QColor(0x1d, 0x6f, 0xc4), 42},
        {0.50, 0.70, 0.24, QColor(0xf4, 0xa2, 0x1c), 90},
        {0.16, 0.78, 0.14, QColor(0x2e, 0x9d, 0x3a), 15},
        {0.86, 0.74, 0.13, QColor(0x7b, 0x3f, 0xb5), 63},
    };
    // Drawn in table order, so where balls overlap the later one covers the earlier.
    for (const auto &b : balls)
        drawBall(p, {b.x * w, b.y * h}, b.r * std::min(w, h), b.c, b.n);
    return pm;
}

QPixmap splashBanner(QSize size)
{
    QPixmap pm = blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded body leaves 6 px free above and below with 10 px corners, and the text is half
    // the height less 2: at height 60 the body is 48 high and the font 28 px.
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0x1d, 0x35, 0x57));
    g.setColorAt(1, QColor(0x45, 0x7b, 0x9d));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 6, size.width(), size.height() - 12), 10, 10);
    p.fillPath(path, g);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(size.height() / 2 - 2);
    f.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter,
               QStringLiteral("LOTO · BINGO · TOMBOLA"));
    return pm;
}

QPixmap winnerPicture(int index, QSize size)
{
    QPixmap pm(size);
    const QColor tops[] = {QColor(0xd6, 0x28, 0x28), QColor(0x1d, 0x6f, 0xc4),
                           QColor(0x2e, 0x9d, 0x3a)};
    const QString words[] = {QStringLiteral("QUINE !"), QStringLiteral("CARTON PLEIN !"),
                             QStringLiteral("GAGNÉ !")};
    // The clamp picks both the colour and the word, so -1 gives the first picture and 5 the third.
    // The pixmap is not cleared because the background gradient covers it whole.
    const int i = std::clamp(index, 0, 2);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bg(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() * 0.75);
    bg.setColorAt(0, tops[i].lighter(150));
    bg.setColorAt(1, tops[i].darker(150));
    p.fillRect(pm.rect(), bg);

    // Rays behind a star.
    const QPointF c(size.width() / 2.0, size.height() * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Even k from 0 to 14 gives eight wedges, each an eighth of a half turn wide, with gaps of the
    // same width between them; R equals the width so every wedge runs past the edges.
    for (int k = 0; k < 16; k += 2) {
        QPainterPath ray;
        ray.moveTo(c);
        const qreal a1 = k * M_PI / 8, a2 = (k + 1) * M_PI / 8, R = size.width();
        ray.lineTo(c + QPointF(std::cos(a1) * R, std::sin(a1) * R));
        ray.lineTo(c + QPointF(std::cos(a2) * R, std::sin(a2) * R));
        ray.closeSubpath();
        p.drawPath(ray);
    }
    QPainterPath star;
    const qreal outer = size.width() * 0.26, inner = outer * 0.45;
    // Ten corners, alternately on the outer radius (0.26 of the width) and the inner (0.45 of
    // that), start straight up at -π/2 and step 36°; at width 400 the radii are 104 and 46.8. The
    // first corner starts the path, the others extend it.
    for (int k = 0; k < 10; ++k) {
        const qreal a = -M_PI / 2 + k * M_PI / 5;
        const qreal r = k % 2 ? inner : outer;
        const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        k ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    // The fill runs top to bottom across the star's outer circle.
    QLinearGradient gold(c - QPointF(0, outer), c + QPointF(0, outer));
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x66));
    gold.setColorAt(1, QColor(0xe0, 0x9a, 0x10));
    p.setBrush(gold);
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x00), 3));
    p.drawPath(star);

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The word sits in a band from 72% of the height, a fifth of it high, in a font a ninth of it:
    // at height 450, band from 324, 90 high, font 50 px.
    f.setPixelSize(size.height() / 9);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, int(size.height() * 0.72), size.width(), size.height() / 5),
               Qt::AlignCenter, words[i]);
    return pm;
}

QIcon programIcon()
{
    QPixmap pm = blank(QSize(64, 64));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A radius of 30 in the 64 px square leaves 2 px around the ball.
    drawBall(p, {32, 32}, 30, QColor(0xd6, 0x28, 0x28), 90);
    return QIcon(pm);
}

QIcon commandIcon(const QString &symbol, int iconSet, int size)
{
    const QColor colours[] = {QColor(0x2b, 0x6c, 0xb0), QColor(0x2e, 0x8b, 0x57),
                              QColor(0xc0, 0x5a, 0x1a), QColor(0x55, 0x55, 0x66)};
    // iconSet is clamped to 0–3. The text is size × 11 / 20 in integers: 32 gives 17 px.
    const QColor base = colours[std::clamp(iconSet, 0, 3)];
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(size * 0.35, size * 0.3), size * 0.8);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(size * 11 / 20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, symbol);
    return QIcon(pm);
}

// Drawn without antialiasing: a framed square in the palette's window colour with the tile colour
// filling its middle half, from a quarter to three quarters of the side.
QPixmap skinThumbnail(const QPalette &palette, const QColor &tiles, int size)
{
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setPen(QPen(palette.color(QPalette::Dark), 1));
    p.setBrush(palette.color(QPalette::Window));
    p.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(tiles);
    p.drawRect(QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5));
    return pm;
}

QIcon playIcon(int iconSet, int size)
{
    // Sets 3 and 4 share one play picture.
    const QColor colours[] = {QColor(0x1f, 0x8a, 0x3c), QColor(0x1a, 0x6f, 0xb5),
                              QColor(0xb8, 0x3a, 0x1c)};
    // With the clamp to 0–2, icon set 2 and every set above it take the third colour, so sets 2
    // and 3 draw the same picture.
    const QColor base = colours[std::clamp(iconSet, 0, 2)];
    QPixmap pm = blank(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Corners are a fifth of the side; the triangle's points at size 40 are (15.2, 10.8), (15.2,
    // 29.2) and (30.4, 20), its tip at mid-height.
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    const qreal s = size;
    const QPointF triangle[] = {{s * 0.38, s * 0.27}, {s * 0.38, s * 0.73}, {s * 0.76, s * 0.5}};
    p.setBrush(Qt::white);
    p.drawPolygon(triangle, 3);
    return QIcon(pm);
}

} // namespace artwork
