#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace draw {

// What a draw window asks of its audience screen while it shows numbers.
// Until the audience screens exist, a window holds the silent link, which
// says the screen is hidden and does nothing.
class SecondScreenLink {
public:
    virtual ~SecondScreenLink() = default;

    virtual bool isShown() const { return false; }
    // Its ball pictures (its folder rule is in number_display.h): the
    // picture of `number` (-1 the blank ball).
    virtual void showBall(const QImage &picture, int number)
    {
        Q_UNUSED(picture);
        Q_UNUSED(number);
    }
    // The final number on its labels, gauges and wheels.
    virtual void showNumber(const QString &labelText, const QString &digits)
    {
        Q_UNUSED(labelText);
        Q_UNUSED(digits);
    }
    // The counter reveal of a number on the screen's own label (after its
    // number page when it alternates); `stopped` runs when it ends. False
    // when the screen is hidden: the window reveals the number itself.
    virtual bool startCounter(const QString &text, std::function<void()> stopped)
    {
        Q_UNUSED(text);
        Q_UNUSED(stopped);
        return false;
    }
    // The changing text of its counter label while it reveals, which the
    // window's mirror follows; empty at rest.
    virtual QString counterText() const { return {}; }
    virtual void setGaugeValue(const QString &value) { Q_UNUSED(value); }
    virtual void spinWheels() {}
    virtual void setBanner(const QString &text) { Q_UNUSED(text); }
    virtual void refreshDrawnNumbers() {}
    virtual void repaintScreen() {}
    // "Multi-Écrans": show it, four fifths of the draw window's screen; the
    // button on the grid (`toCorner`) also brings an open one to the corner.
    virtual void openScreen(bool toCorner) { Q_UNUSED(toCorner); }
    // Reset and closing of the draw window.
    virtual void hideScreen() {}
    // Around every box of the draw window: off the top, then back on it.
    virtual void lowerForBox() {}
    virtual void raiseAfterBox() {}
};

// The link of a window with no audience screen.
inline SecondScreenLink &silentSecondScreen()
{
    static SecondScreenLink link;
    return link;
}

} // namespace draw
