#pragma once

#include <QProxyStyle>

// The program's style: Fusion, with check boxes and radio buttons edged in a
// colour that stands out on every skin (Fusion edges them with a shade of
// the window colour, which vanishes on a dark one), and the push button that
// has the keyboard showing it however the keyboard got there.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
