/*
 * Paints numbered balls as images and writes a full set of them into a folder. paintBall builds
 * each picture in layers on a transparent square: a shadow, a shaded sphere, a white disc, the
 * number, then a highlight. The sphere takes one colour per group of ten numbers. writeBallFolder
 * calls paintBall once for each file from 0 to 90, turning 0 into the blank ball.
 * folderPictureSize maps a folder name to the pixel size the pictures are painted at.
 */
#include "draw/ball_painter.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QRadialGradient>

namespace balls {

namespace {

QColor tenColour(int number)
{
    static const QColor colours[9] = {
        QColor(214, 40, 40),  QColor(247, 127, 0),  QColor(240, 190, 20),
        QColor(60, 170, 60),  QColor(20, 140, 150), QColor(40, 90, 200),
        QColor(110, 60, 180), QColor(200, 60, 150), QColor(120, 90, 60)};
    // (number - 1) / 10 picks the group: 1 to 10 give index 0, 11 to 20 index 1, 81 to 90 index 8.
    // This is only called when number is in 1..90, so the index stays within the nine colours.
    return colours[(number - 1) / 10];
}

} // namespace

QImage paintBall(int number, int size)
{
    // The floor of 8 pixels keeps r, d and the font size positive for tiny or negative sizes.
    size = qMax(8, size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const bool blank = number < 1 || number > 90;
    const QColor base = blank ? QColor(235, 235, 235) : tenColour(number);
    // r is 46 % of the side, which leaves room around the sphere. At size 220, r is 101.2 and the
    // disc radius d below is about 58.7.
    const qreal r = size * 0.46;
    const QPointF centre(size / 2.0, size / 2.0);

    // A soft shadow under the sphere.
    QRadialGradient shadow(centre + QPointF(0, r * 0.9), r);
    shadow.setColorAt(0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // The shadow is as wide as the sphere but only 0.7 r high, starting 0.55 r below centre. It
    // reaches 1.25 r down, so it still shows under the sphere's lower edge once the sphere covers
    // it.
    p.drawEllipse(QRectF(centre.x() - r, centre.y() + r * 0.55, 2 * r, r * 0.7));

    // The focus is up and to the left, with radius 1.5 r, so the light side fades through the base
    // colour to a darker shade at the lower right.
    QRadialGradient sphere(centre - QPointF(r * 0.35, r * 0.4), r * 1.5);
    sphere.setColorAt(0, base.lighter(170));
    sphere.setColorAt(0.45, base);
    sphere.setColorAt(1, base.darker(220));
    p.setBrush(sphere);
    p.drawEllipse(centre, r, r);

    // The white disc that carries the number.
    const qreal d = r * 0.58;
    // The blank ball gets a half-transparent disc and no text.
    p.setBrush(QColor(255, 255, 255, blank ? 120 : 245));
    p.drawEllipse(centre, d, d);

    if (!blank) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // Single digits get a larger font than two digits. At size 220 (d about 58.7), 7 is drawn
        // at 67 px and 42 at 55 px, never below 6.
        f.setPixelSize(qMax(6, int(d * (number < 10 ? 1.15 : 0.95))));
        p.setFont(f);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRectF(centre.x() - d, centre.y() - d, 2 * d, 2 * d), Qt::AlignCenter,
                   QString::number(number));
    }

    // The highlight that makes it a sphere.
    QRadialGradient shine(centre - QPointF(r * 0.42, r * 0.48), r * 0.45);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    // The highlight is drawn last, so it lies over the disc and the number as well.
    p.drawEllipse(centre, r, r);
    return image;
}

int folderPictureSize(const QString &folder)
{
    // The pictures sit in places of about this height on screen.
    if (folder == QLatin1String("balls650"))
        return 360;
    if (folder == QLatin1String("balls550"))
        return 300;
    // Any other folder name gets the smallest size.
    return 220;
}

bool writeBallFolder(const QString &folder, int size, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create ") + folder;
        return false;
    }
    // n = 0 is written as XXA.png from paintBall(-1), which is outside 1..90 and so paints the
    // blank ball. The loop stops at the first file that fails, and the files already written stay.
    for (int n = 0; n <= 90; ++n) {
        const QString name = n == 0 ? QStringLiteral("XXA.png") : QString::number(n) + ".png";
        const QString path = folder + u'/' + name;
        if (!paintBall(n == 0 ? -1 : n, size).save(path, "PNG")) {
            if (error)
                *error = QStringLiteral("cannot write ") + path;
            return false;
        }
    }
    return true;
}

} // namespace balls
