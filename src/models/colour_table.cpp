/*
 * Holds the 17 named colours in one static table and gives bounds-checked access to each colour
 * and to its name in the current language. It also paints one list row, which colour_list's
 * delegate uses for every entry.
 */
#include "models/colour_table.h"

#include "shell/texts.h"

#include <QPainter>

const std::array<ColourEntry, kColourCount> &TabCouleurs()
{
    // Built once, on first use. Callers store the row index, not the RGB value, so changing the
    // order of the rows changes what stored settings mean. Indexes 3 and 5 are both grey 128, and
    // indexes 8 and 14 are both grey 192.
    static const std::array<ColourEntry, kColourCount> table = {{
        {qRgb(0, 255, 255), "Bleu Ciel", "Aqua"},
        {qRgb(0, 0, 0), "Noir", "Black"},
        {qRgb(0, 0, 255), "Bleu", "Blue"},
        {qRgb(128, 128, 128), "Gris Foncé", "Gray"},
        {qRgb(255, 0, 255), "Fuchsia", "Fuchsia"},
        {qRgb(128, 128, 128), "Gris", "Gray"},
        {qRgb(0, 128, 0), "Vert", "Green"},
        {qRgb(0, 255, 0), "Lime", "Lime"},
        {qRgb(192, 192, 192), "Gris clair", "Silver"},
        {qRgb(128, 0, 0), "Marron", "Maroon"},
        {qRgb(0, 0, 128), "Bleu Marine", "Navy"},
        {qRgb(128, 128, 0), "Vert Olive", "Olive"},
        {qRgb(128, 0, 128), "Pourpre", "Purple"},
        {qRgb(255, 0, 0), "Rouge", "Red"},
        {qRgb(192, 192, 192), "Silver", "Silver"},
        {qRgb(0, 128, 128), "Sarcelle", "Teal"},
        {qRgb(255, 255, 0), "Jaune", "Yellow"},
    }};
    return table;
}

std::optional<QRgb> colourAt(int index)
{
    if (index < 0 || index >= kColourCount)
        return std::nullopt;
    return TabCouleurs()[size_t(index)].color;
}

QString colourName(int index)
{
    if (index < 0 || index >= kColourCount)
        return {};
    const ColourEntry &e = TabCouleurs()[size_t(index)];
    // frEn picks the French or the English name for the current language.
    return frEn(QString::fromUtf8(e.french), QString::fromUtf8(e.english));
}

void drawColourItem(QPainter &painter, const QRect &rect, int index, bool selected,
                    const QColor &highlight, const QColor &textColour, const QPen &pen)
{
    // Saved here and restored at the end, so the pen and brush set in between do not stay on the
    // caller's painter.
    painter.save();
    painter.fillRect(rect, selected ? highlight : QColor(Qt::white));
    painter.setPen(textColour);
    const QRect textRect(rect.left() + 24, rect.top(), rect.width() - 24, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, colourName(index));
    // An index outside the table still gets its background and an empty name, but no swatch.
    if (const auto colour = colourAt(index)) {
        painter.setPen(pen);
        painter.setBrush(QColor(*colour));
        // QPainter's rectangles include their right and bottom edges.
        painter.drawRect(QRect(QPoint(rect.left() + 1, rect.top() + 1),
                               QPoint(rect.left() + 20, rect.bottom() - 1)));
    }
    painter.restore();
}
