/*
 * Builds the two small widgets shared by the folder and file choice windows.
 */
#include "games/path_widgets.h"

#include <QGroupBox>
#include <QLabel>

QGroupBox *thinHeading(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setFlat(true);
    // The height is one text line plus 6 pixels, so the flat box shows just its title as a heading
    // line.
    box->setFixedHeight(box->fontMetrics().height() + 6);
    return box;
}

QLabel *pathDisplayLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumHeight(24);
    label->setWordWrap(true);
    return label;
}
