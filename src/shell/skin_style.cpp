#include "shell/skin_style.h"

#include "shell/skin_table.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void SkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const
{
    // Fusion marks the focused button only once Tab has been pressed in the
    // window. Enter presses the button that has the keyboard, and the program
    // puts it there itself (at the end of a card's cells, after a write):
    // the organiser sees it there as after Tab.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton focused = *button;
            focused.state |= State_KeyboardFocusChange;
            QProxyStyle::drawControl(element, &focused, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                              QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool box = element == PE_IndicatorCheckBox;
    if (!box && element != PE_IndicatorRadioButton)
        return;
    // The keyboard focus keeps Fusion's highlighted edge.
    if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
        return;
    // Over Fusion's own edge, at the same place.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(skins::indicatorEdge(option->palette), 1));
    const QRect r = option->rect;
    if (box) {
        painter->translate(0.5, 0.5);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        const QPointF centre = QRectF(r).center();
        const qreal radius = (r.width() + (r.width() + 1) % 2) / 2.0 - 1;
        painter->drawEllipse(centre, radius, radius);
    }
    painter->restore();
}
