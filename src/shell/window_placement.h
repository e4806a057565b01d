#pragma once

#include <QMargins>
#include <QRect>
#include <QScrollArea>
#include <QSize>

class QWidget;

// The program's main window while it is shown; none in a test without it.
QWidget *programMainWindow();
// Centres `window` on the main window; without one shown, on the outermost
// of the windows it stands on. A window with neither stays where it is.
void centreOnMainWindow(QWidget *window);

// --- Fitting a window to the screen it opens on ----------------------------
// A window keeps its size where the screen has room. On a smaller screen (a
// laptop of 1366 x 768 under its panel) it takes what the screen leaves,
// frame included, and its content shrinks as far as its layout allows; what
// can't shrink further scrolls in a WindowScrollArea.

// The window manager's frame around `window`. Before the window manager has
// framed a window its frame is unknown: allow at least for a title bar and
// thin borders.
QMargins windowFrameMargins(const QWidget *window);
// The free area (panels left out) of the screen `window` stands on.
QRect availableScreenArea(const QWidget *window);
// The largest client size whose frame fits in `available`.
QSize clientRoom(const QWidget *window, const QRect &available);
// Moves `window` so that its frame, for a client of `client` size, is
// centred in `available`.
void centreFrameIn(QWidget *window, QSize client, const QRect &available);

// A window's whole content, laid in a frameless scroll area that fills the
// window. Where the screen has room it asks for what its content asks, so
// the window looks and sizes as without it; once bounded by a room
// (fitWindowToScreen sets it), it asks for no more than that room and
// scrolls to the rest.
class WindowScrollArea : public QScrollArea {
public:
    // Lays `content` into `window` as its only child, with no margins around.
    WindowScrollArea(QWidget *content, QWidget *window);

    // The most the window's screen leaves the content; unbounded at first.
    void setRoom(QSize room);
    QSize room() const { return m_room; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize bounded(QSize wanted) const;

    QSize m_room{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
};

// For the first show of `window` (from its showEvent, before it is mapped):
// a window that fits keeps its size; a larger one takes the room its screen
// leaves (its WindowScrollArea, if it has one, bounded to that room), about
// the same centre. Then its frame is moved, no further than needed, inside
// the screen's free area.
void fitWindowToScreen(QWidget *window);
