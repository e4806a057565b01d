#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace draw {

// The move-and-resize grip of the partner logos: the user clicks a
// registered control to select it, drags it to move it, or drags one of the
// eight square handles around it to resize it. A move follows the mouse to
// the pixel, so a logo lands exactly where it is dropped; a resize changes
// the width and height in whole `GridSize` steps from the size the logo had,
// so shrinking and enlarging again finds the old size. The arrow keys move
// the selection by one pixel (with Ctrl, by `GridSize`). It watches the
// events of the owner's window through an event filter and paints the
// handles on a transparent widget above the selected control. Nothing moves
// unless it is enabled.
class SizeCtrl : public QObject {
public:
    enum class State { scsReady, scsMoving, scsSizing };

    explicit SizeCtrl(QWidget *owner);
    ~SizeCtrl() override;

    // On while a screen is shown or a logo inserted; disabling clears the
    // targets and hides the handles. setEnabled returns whether it took.
    bool setEnabled(bool on);
    bool Enabled() const;

    // Looks of the handles, set once.
    int BtnSize = 8;
    QColor BtnColor{220, 20, 60};
    QColor HoverBtnColor{124, 252, 0};
    QColor BtnFrameColor{255, 0, 0};
    QColor HoverBtnFrameColor{0, 100, 0};
    bool MultiTargetResize = false;
    int GridSize = 10;

    // Which controls the user may select, move and resize.
    void RegisterControl(QWidget *control);
    void UnRegisterControl(QWidget *control);
    bool isRegistered(QWidget *control) const;

    // The selected controls.
    void AddTarget(QWidget *control);
    void ClearTargets();
    int TargetCount() const;
    QWidget *Targets(int i) const;

    // Re-places the handles after the window changed.
    void Update();

    // Events, as plain callbacks (set by the overlay).
    std::function<void()> OnTargetChange;
    // While dragging: the change of the target's rectangle so far (a move:
    // of its place; a resize: of its width and height, positive when it
    // grows, whichever handle is dragged: the left and top handles keep the
    // right and bottom edges where they are). While it runs the targets
    // still have the rectangle they had when the drag began; they follow
    // the mouse right after.
    std::function<void(int dx, int dy, State state)> OnDuringSizeMove;
    // A move or resize ended (also a move by the arrow keys); the target
    // has its new geometry.
    std::function<void()> OnEndSizeMove;
    // A left press on a registered control, one of its handles, the owner
    // or the parent of a registered control while enabled (`point` in the
    // target's coordinates); set `handled` to stop the grip acting on it.
    std::function<void(QWidget *target, QPoint point, bool &handled)> OnMouseDown;
    // A key pressed in the owner's window while a target is selected (Qt
    // key code and modifiers); the grip takes every such key. The arrows then
    // move the selection, Escape lets it go.
    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyDown;

    // For tests: the handle rectangles around the first target, in the
    // owner's coordinates (eight, clockwise from top-left); empty when none.
    QList<QRect> handleRects() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    Private *d;
};

// Every control at any depth under `parent` whose Tag (dynamic property "Tag")
// is 991199 is registered; Desinscription_Ctrls unregisters every control
// under `parent`.
// Whether a key pressed on a selected logo beeps: the design beeps for
// keyboard codes of 48 and above (letters, digits, signs, function keys),
// not for arrows, editing keys or modifiers.
bool beepsForKey(int qtKey);

inline constexpr int kLogoControlTag = 991199;
void Inscription_Logos(QWidget *parent, SizeCtrl &ctrl);
void Desinscription_Ctrls(QWidget *parent, SizeCtrl &ctrl);

} // namespace draw
