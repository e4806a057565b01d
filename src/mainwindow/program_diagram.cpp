/*
 * Draws the program diagram into a pixmap with one QPainter. On the left is a tree: the title
 * leads to two branches, mass printing then progressive entry, and direct sale. Both branches join
 * at the end of entry, which leads to the draw. Three notes sit on the right and a benefit
 * paragraph runs across the bottom. The texts come from one of two tables of the same shape,
 * picked by language. Every position is a fixed coordinate, so both languages share the layout and
 * a longer text only wraps inside its box. The helpers box, arrow and note each set the painter's
 * pen, brush and font for their own drawing.
 */
#include "mainwindow/program_diagram.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace programdiagram {

namespace {

// The fields are matched to the initialisers of kFrench and kEnglish by position, so adding or
// reordering a field means changing both tables the same way.
struct Texts {
    const char *title, *subtitle;
    const char *massIssue, *progressive, *direct;
    const char *endOfEntry, *draw;
    const char *noteHeading1, *note1, *noteHeading2, *note2, *note3;
    const char *benefitHeading, *benefit;
};

const Texts kFrench = {
    "CREATION D'UN TIRAGE",
    "(jeu de cartes numérotées)",
    "Edition des cartes en masse (avant le tirage)",
    "Gestion distribution-inscription (mise en jeu progressive)",
    "Vente et/ou distribution directe (mise en jeu immédiate)",
    "fin mise en jeu",
    "TIRAGE",
    "Edition - mise en jeu progressive",
    "Les cartes sont d'abord éditées, avec ou sans coupon-réponse, puis mises en jeu "
    "progressivement, avant ou pendant la soirée.",
    "Edition et mise en jeu immédiate",
    "Les cartes sont créées, éditées et mises en jeu en une seule fois, pour une distribution "
    "ou une vente directe pendant le tirage.",
    "Les deux façons peuvent servir ensemble un même jeu : une carte utilisée par l'une ne peut "
    "pas l'être par l'autre.",
    "Intérêt:",
    "Vous pouvez distribuer des cartes en nombre, les mettre en jeu au fur et à mesure des "
    "réponses reçues, et vendre ou distribuer encore des cartes le soir même du tirage.",
};

const Texts kEnglish = {
    "CREATING A DRAW",
    "(set of numbered cards)",
    "Mass printing of the cards (before the draw)",
    "Distribution - registration management (progressive entry into play)",
    "Direct sale and/or distribution (immediate entry into play)",
    "end of entry into play",
    "DRAW",
    "Printing - progressive entry into play",
    "The cards are printed first, with or without a reply coupon, then put into play "
    "progressively, before or during the evening.",
    "Printing and immediate entry into play",
    "The cards are created, printed and put into play at once, for a distribution or a direct "
    "sale during the draw.",
    "Both ways can serve one game together: a card used by one cannot be used by the other.",
    "Benefit:",
    "You can distribute cards in bulk, put them into play as the replies come in, and still "
    "sell or distribute cards on the evening of the draw itself.",
};

// Decodes the table strings as UTF-8, which keeps accented letters such as é intact.
QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// A pixel size, not a point size, keeps the text the same size in the fixed-size pixmap whatever
// the screen resolution.
QFont font(int px, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void box(QPainter &p, const QRectF &r, const QColor &fill, const QString &label, const QFont &f,
         const QColor &ink = QColor(0x1b, 0x2a, 0x3a))
{
    // The border is drawn in a darker shade of the fill. The fill fades from a lighter top to the
    // plain colour at the bottom.
    p.setPen(QPen(fill.darker(150), 1.5));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.lighter(115));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.drawRoundedRect(r, 8, 8);
    p.setFont(f);
    p.setPen(ink);
    // The label is inset 8 pixels left and right and 4 top and bottom, centred and wrapped. An
    // empty label draws the box alone, as the title box does.
    p.drawText(r.adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, label);
}

void arrow(QPainter &p, QPointF from, QPointF to)
{
    const QColor ink(0x3d, 0x4f, 0x63);
    p.setPen(QPen(ink, 2));
    p.drawLine(from, to);
    // The head starts as a 9-pixel line pointing back from the tip, turned 25 degrees each way.
    // The far ends of the two turned lines and the tip make the triangle.
    QLineF back(to, from);
    back.setLength(9);
    QLineF left = back, right = back;
    left.setAngle(back.angle() + 25);
    right.setAngle(back.angle() - 25);
    // The brush is set and the pen cleared so the triangle is filled with no outline. The painter
    // is left in this state for the next drawing call.
    p.setBrush(ink);
    p.setPen(Qt::NoPen);
    const QPointF head[] = {to, left.p2(), right.p2()};
    p.drawPolygon(head, 3);
}

// A note: a heading over wrapped text, in a panel.
void note(QPainter &p, const QRectF &r, const QString &heading, const QString &body,
          const QColor &accent)
{
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xd2), 1));
    p.setBrush(QColor(0xfa, 0xfb, 0xfd));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    // Accent strip 6 pixels wide down the left edge of the panel.
    p.drawRoundedRect(QRectF(r.left(), r.top(), 6, r.height()), 3, 3);
    // The 16-pixel left inset clears the accent strip.
    QRectF inner = r.adjusted(16, 8, -10, -8);
    // An empty heading is skipped, so the body starts at the top of the panel, as in the third
    // note.
    if (!heading.isEmpty()) {
        p.setFont(font(13, true));
        p.setPen(accent.darker(140));
        // Measures the wrapped heading so the body starts 4 pixels below its last line, however
        // many lines it takes.
        const QRectF used = p.boundingRect(inner, Qt::TextWordWrap, heading);
        p.drawText(inner, Qt::TextWordWrap, heading);
        inner.setTop(used.bottom() + 4);
    }
    p.setFont(font(12));
    p.setPen(QColor(0x26, 0x32, 0x40));
    p.drawText(inner, Qt::TextWordWrap, body);
}

} // namespace

QPixmap picture(bool english)
{
    const Texts &t = english ? kEnglish : kFrench;
    // 724 x 545 from the header constants; every rectangle below fits inside that area.
    QPixmap pm(kWidth, kHeight);
    pm.fill(QColor(0xee, 0xf2, 0xf7));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor branch1(0xc9, 0xdc, 0xf5), branch2(0xf8, 0xdc, 0xb8), shared(0xd6, 0xec, 0xd2);

    // The tree, on the left.
    const QRectF title(70, 14, 290, 58);
    // The box is drawn with no label; its two lines are drawn over it. In the 58-pixel-high title
    // box, the title takes y 20 to 46 and the subtitle y 44 to 68.
    box(p, title, QColor(0x2f, 0x55, 0x8a), QString(), font(15, true));
    p.setPen(Qt::white);
    p.setFont(font(16, true));
    p.drawText(title.adjusted(0, 6, 0, -26), Qt::AlignCenter, text(t.title));
    p.setFont(font(12, false, true));
    p.drawText(title.adjusted(0, 30, 0, -4), Qt::AlignCenter, text(t.subtitle));

    // The mass and progressive boxes stack in the left column, x 14 to 204. The direct box fills
    // the right column, x 226 to 416, from y 112 to 296. That is the same bottom as progressive
    // (214 + 82), so both branches leave from y 296.
    const QRectF mass(14, 112, 190, 70), progressive(14, 214, 190, 82), direct(226, 112, 190, 184);
    box(p, mass, branch1, text(t.massIssue), font(13, true));
    box(p, progressive, branch1, text(t.progressive), font(13));
    box(p, direct, branch2, text(t.direct), font(13, true));
    p.setFont(font(22, true));
    p.setPen(QColor(0x2f, 0x55, 0x8a));
    // The branch numbers "1" and "2" sit above the left edge of each column, at y 84.
    p.drawText(QRectF(14, 84, 30, 26), Qt::AlignCenter, QStringLiteral("1"));
    p.drawText(QRectF(226, 84, 30, 26), Qt::AlignCenter, QStringLiteral("2"));

    // The arrows start 60 pixels either side of the title's bottom centre: x 215 minus or plus 60,
    // so 155 and 275.
    arrow(p, {title.center().x() - 60, title.bottom()}, {mass.center().x(), mass.top()});
    arrow(p, {title.center().x() + 60, title.bottom()}, {direct.center().x(), direct.top()});
    arrow(p, {mass.center().x(), mass.bottom()}, {progressive.center().x(), progressive.top()});

    const QRectF end(115, 328, 200, 38), draw(135, 396, 160, 46);
    box(p, end, shared, text(t.endOfEntry), font(13, true));
    box(p, draw, QColor(0xc0, 0x39, 0x2b), text(t.draw), font(18, true), Qt::white);
    // Each arrow enters the end box 40 pixels in from one side. With the end box at x 115 to 315,
    // that is x 155 and 275, the same x values the arrows from the title use.
    arrow(p, {progressive.center().x(), progressive.bottom()}, {end.left() + 40, end.top()});
    arrow(p, {direct.center().x(), direct.bottom()}, {end.right() - 40, end.top()});
    arrow(p, {end.center().x(), end.bottom()}, {draw.center().x(), draw.top()});

    // The notes, on the right.
    note(p, QRectF(432, 14, 278, 122), text(t.noteHeading1), text(t.note1),
         QColor(0x3f, 0x6f, 0xb5));
    // The notes stack at x 432 with 10-pixel gaps: y 14 to 136, 146 to 268, then 278 to 364.
    note(p, QRectF(432, 146, 278, 122), text(t.noteHeading2), text(t.note2),
         QColor(0xd0, 0x7a, 0x1c));
    // No heading, so the third note is shorter, only 86 pixels high.
    note(p, QRectF(432, 278, 278, 86), QString(), text(t.note3), QColor(0x4c, 0x8c, 0x46));

    // The closing paragraph, across the bottom.
    note(p, QRectF(14, 458, 696, 74), text(t.benefitHeading), text(t.benefit),
         QColor(0xc0, 0x39, 0x2b));
    // The closing paragraph spans both columns, at y 458 to 532.
    return pm;
}

} // namespace programdiagram
