/*
 * Turns a combo box into the colour list, one row per colour table index, each painted by
 * drawColourItem with its swatch beside the name. Because rows follow table order, the combo index
 * is the table index that the settings keep.
 */
#include "models/colour_list.h"

#include "models/colour_table.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kColourItemHeight = 20;

// The colour list's owner drawing: one fixed-height entry with its swatch.
class ColourItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &pal = option.palette;
        // A selected row takes the palette's highlight and highlighted-text colours; any other row
        // gets black text on white, and every swatch gets a black outline.
        drawColourItem(*painter, option.rect, index.row(), selected, pal.color(QPalette::Highlight),
                       selected ? pal.color(QPalette::HighlightedText) : QColor(Qt::black),
                       QPen(Qt::black));
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Adds 24 pixels to the width for the swatch, since drawColourItem starts the text 24
        // pixels in.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, kColourItemHeight};
    }
};

QPixmap colourSwatch(int index)
{
    QPixmap pm(20, 14);
    // An index outside the table falls back to black.
    pm.fill(QColor(colourAt(index).value_or(qRgb(0, 0, 0))));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // Shrunk by one pixel so the outline stays inside the 20 by 14 pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

} // namespace

void fillColourList(QComboBox *box)
{
    box->setItemDelegate(new ColourItemDelegate(box));
    box->setEditable(false);
    // Cleared first, so a second call does not add the entries twice.
    box->clear();
    for (int i = 0; i < kColourCount; ++i)
        box->addItem(QIcon(colourSwatch(i)), colourName(i));
}
