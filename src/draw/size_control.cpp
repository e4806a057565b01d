#include "draw/size_control.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace draw {

namespace size_control_detail {

// The handles of one target, painted above it. It takes no mouse event:
// the grip's filter does the hit testing, so a click always reaches the
// control underneath when it is not on a handle.
class HandleLayer : public QWidget {
public:
    HandleLayer(SizeCtrl &grip, QWidget *parent) : QWidget(parent), m_grip(grip)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("SizeCtrlHandles"));
    }

    // Handles around `rect` (in the parent's coordinates); `hover` is the
    // handle under the mouse, -1 for none.
    void place(const QRect &rect, int hover)
    {
        m_rect = rect;
        m_hover = hover;
        const int margin = m_grip.BtnSize / 2 + 2;
        setGeometry(rect.adjusted(-margin, -margin, margin, margin));
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QList<QRect> handles = handlesAround(m_rect.translated(-pos()), m_grip.BtnSize);
        for (int i = 0; i < handles.size(); ++i) {
            const bool hot = i == m_hover;
            p.setPen(hot ? m_grip.HoverBtnFrameColor : m_grip.BtnFrameColor);
            p.setBrush(hot ? m_grip.HoverBtnColor : m_grip.BtnColor);
            p.drawRect(handles[i].adjusted(0, 0, -1, -1));
        }
    }

public:
    // Eight squares of `size` centred on the corners and the middles of the
    // sides, clockwise from the top-left corner.
    static QList<QRect> handlesAround(const QRect &r, int size)
    {
        const int l = r.left();
        const int t = r.top();
        const int rr = r.left() + r.width();
        const int b = r.top() + r.height();
        const int cx = l + r.width() / 2;
        const int cy = t + r.height() / 2;
        const QPoint centres[8] = {{l, t},  {cx, t}, {rr, t}, {rr, cy},
                                   {rr, b}, {cx, b}, {l, b},  {l, cy}};
        QList<QRect> out;
        for (const QPoint &c : centres)
            out.append(QRect(c.x() - size / 2, c.y() - size / 2, size, size));
        return out;
    }

private:
    SizeCtrl &m_grip;
    QRect m_rect;
    int m_hover = -1;
};

// Which sides a handle moves: left, top, right, bottom.
struct Sides {
    bool left, top, right, bottom;
};
constexpr Sides kHandleSides[8] = {
    {true, true, false, false},  {false, true, false, false}, {false, true, true, false},
    {false, false, true, false}, {false, false, true, true},  {false, false, false, true},
    {true, false, false, true},  {true, false, false, false},
};

const Qt::CursorShape kHandleCursors[8] = {
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
};

// A delta rounded towards zero to a whole number of grid steps.
int snapped(int delta, int grid)
{
    return grid > 1 ? delta / grid * grid : delta;
}

} // namespace size_control_detail

using namespace size_control_detail;

struct SizeCtrl::Private {
    QPointer<QWidget> owner;
    bool enabled = false;
    QList<QPointer<QWidget>> registered;
    QList<QPointer<QWidget>> targets;
    QList<QPointer<HandleLayer>> layers; // one per target

    // The drag under way.
    State state = State::scsReady;
    bool pressed = false;
    int handle = -1; // the handle dragged, -1 for a move
    QPoint pressGlobal;
    QList<QRect> startRects; // of the targets when the press came
    int hover = -1;
    bool overrideCursor = false;
};

SizeCtrl::SizeCtrl(QWidget *owner) : QObject(owner), d(new Private)
{
    d->owner = owner;
}

SizeCtrl::~SizeCtrl()
{
    if (d->enabled)
        qApp->removeEventFilter(this);
    if (d->overrideCursor)
        QGuiApplication::restoreOverrideCursor();
    for (const QPointer<HandleLayer> &layer : std::as_const(d->layers))
        delete layer.data();
    delete d;
}

bool SizeCtrl::setEnabled(bool on)
{
    if (on && !d->owner)
        return false;
    if (on == d->enabled)
        return true;
    d->enabled = on;
    if (on) {
        // Presses on handles may land on any widget under them, and keys
        // go to whatever has the focus: the whole application is watched,
        // and only events of the owner's window are taken.
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        ClearTargets();
        d->pressed = false;
        d->state = State::scsReady;
        if (d->overrideCursor) {
            QGuiApplication::restoreOverrideCursor();
            d->overrideCursor = false;
        }
    }
    return true;
}

bool SizeCtrl::Enabled() const
{
    return d->enabled;
}

void SizeCtrl::RegisterControl(QWidget *control)
{
    if (!control || isRegistered(control))
        return;
    d->registered.append(control);
    control->setMouseTracking(true); // so the handles light up under the mouse
    // A control may go while its window is being torn down: the grip only
    // forgets it here and reports the change once the event loop is back.
    const QObject *gone = control;
    connect(control, &QObject::destroyed, this, [this, gone] {
        auto isGone = [gone](const QPointer<QWidget> &c) { return !c || c.data() == gone; };
        d->registered.removeIf(isGone);
        if (d->targets.removeIf(isGone) > 0) {
            d->pressed = false;
            d->state = State::scsReady;
            QTimer::singleShot(0, this, [this] {
                Update();
                if (OnTargetChange)
                    OnTargetChange();
            });
        }
    });
}

void SizeCtrl::UnRegisterControl(QWidget *control)
{
    if (!control)
        return;
    d->registered.removeIf([control](const QPointer<QWidget> &c) { return !c || c == control; });
    disconnect(control, &QObject::destroyed, this, nullptr);
    if (d->targets.contains(control)) {
        d->targets.removeAll(control);
        Update();
        if (OnTargetChange)
            OnTargetChange();
    }
}

bool SizeCtrl::isRegistered(QWidget *control) const
{
    return control && d->registered.contains(control);
}

void SizeCtrl::AddTarget(QWidget *control)
{
    if (!d->enabled || !isRegistered(control) || d->targets.contains(control))
        return;
    d->targets.append(control);
    Update();
    if (OnTargetChange)
        OnTargetChange();
}

void SizeCtrl::ClearTargets()
{
    d->targets.removeAll(nullptr);
    const bool had = !d->targets.isEmpty();
    d->targets.clear();
    d->pressed = false;
    d->state = State::scsReady;
    Update();
    if (had && OnTargetChange)
        OnTargetChange();
}

int SizeCtrl::TargetCount() const
{
    return int(std::count_if(d->targets.cbegin(), d->targets.cend(),
                             [](const QPointer<QWidget> &t) { return !t.isNull(); }));
}

QWidget *SizeCtrl::Targets(int i) const
{
    QList<QWidget *> live;
    for (const QPointer<QWidget> &t : std::as_const(d->targets))
        if (t)
            live.append(t);
    return i >= 0 && i < live.size() ? live[i] : nullptr;
}

void SizeCtrl::Update()
{
    d->targets.removeAll(nullptr);
    // One layer per target, a sibling of the target, above everything.
    while (d->layers.size() > d->targets.size())
        delete d->layers.takeLast().data();
    for (int i = 0; i < d->targets.size(); ++i) {
        QWidget *target = d->targets[i];
        QWidget *parent = target->parentWidget();
        if (i == d->layers.size())
            d->layers.append(nullptr);
        if (!d->layers[i] || d->layers[i]->parentWidget() != parent) {
            delete d->layers[i].data();
            d->layers[i] = parent ? new HandleLayer(*this, parent) : nullptr;
        }
        if (!d->layers[i])
            continue;
        if (!target->isVisible())
            d->layers[i]->hide();
        else
            d->layers[i]->place(target->geometry(), i == 0 ? d->hover : -1);
    }
}

QList<QRect> SizeCtrl::handleRects() const
{
    QWidget *target = Targets(0);
    if (!target || !d->owner)
        return {};
    QRect r = target->geometry();
    if (target->parentWidget() && target->parentWidget() != d->owner)
        r.moveTopLeft(target->parentWidget()->mapTo(d->owner.data(), r.topLeft()));
    return HandleLayer::handlesAround(r, BtnSize);
}

bool beepsForKey(int qtKey)
{
    // The design's keyboard codes below 48 are the editing, moving and
    // modifier keys; every letter, digit, sign and function key is 48 or more.
    switch (qtKey) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Select:
    case Qt::Key_Print:
    case Qt::Key_Execute:
    case Qt::Key_SysReq:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Help:
    case Qt::Key_Cancel:
    case Qt::Key_Kana_Lock:
    case Qt::Key_Kana_Shift:
    case Qt::Key_Hangul:
    case Qt::Key_Hangul_Hanja:
    case Qt::Key_Kanji:
    case Qt::Key_Mode_switch:
        return false;
    default:
        return true;
    }
}

bool SizeCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (!d->enabled || !d->owner || !watched->isWidgetType())
        return false;
    const QEvent::Type type = event->type();
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (!d->pressed && d->targets.contains(static_cast<QWidget *>(watched)))
            Update();
        return false;
    case QEvent::ChildAdded:
        // A control brought in front would hide the handles.
        for (const QPointer<HandleLayer> &layer : std::as_const(d->layers))
            if (layer && layer->parentWidget() == watched)
                layer->raise();
        return false;
    default:
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *ownerWindow = d->owner->window();
    if (widget->window() != ownerWindow)
        return false;

    if (type == QEvent::KeyPress) {
        if (d->targets.isEmpty())
            return false;
        // A number typed into the draw field, or a scan, is never taken by
        // a selected logo: text fields keep their keys.
        if (widget->testAttribute(Qt::WA_InputMethodEnabled))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (OnKeyDown)
            OnKeyDown(key->key(), key->modifiers());
        QPoint step;
        const int stride = key->modifiers() & Qt::ControlModifier ? std::max(1, GridSize) : 1;
        switch (key->key()) {
        case Qt::Key_Left:
            step = {-stride, 0};
            break;
        case Qt::Key_Right:
            step = {stride, 0};
            break;
        case Qt::Key_Up:
            step = {0, -stride};
            break;
        case Qt::Key_Down:
            step = {0, stride};
            break;
        default:
            break;
        }
        if (key->key() == Qt::Key_Escape && !d->pressed) {
            // Escape lets the logo go; the next Escape reaches the window.
            ClearTargets();
            return true;
        }
        if (!step.isNull() && !d->pressed) {
            for (const QPointer<QWidget> &t : std::as_const(d->targets))
                if (t)
                    t->move(t->pos() + step);
            Update();
            if (OnEndSizeMove)
                OnEndSizeMove();
        }
        return true;
    }

    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();

    // The handle under a point, -1 for none.
    auto handleAt = [this](const QPoint &globalPoint) {
        QWidget *target = Targets(0);
        if (!target || !target->isVisible() || !target->parentWidget())
            return -1;
        const QPoint p = target->parentWidget()->mapFromGlobal(globalPoint);
        const QList<QRect> handles = HandleLayer::handlesAround(target->geometry(), BtnSize);
        for (int i = 0; i < handles.size(); ++i)
            if (handles[i].contains(p))
                return i;
        return -1;
    };
    // The registered control a widget belongs to, if any.
    auto registeredAt = [this](QWidget *w) -> QWidget * {
        for (; w; w = w->parentWidget())
            if (isRegistered(w))
                return w;
        return nullptr;
    };

    if (type == QEvent::MouseMove) {
        if (!d->pressed) {
            const int hover = handleAt(global);
            if (hover != d->hover) {
                d->hover = hover;
                if (!d->layers.isEmpty() && d->layers.first() && Targets(0))
                    d->layers.first()->place(Targets(0)->geometry(), hover);
            }
            if (QWidget *control = registeredAt(widget)) {
                if (hover >= 0 && control == Targets(0))
                    control->setCursor(kHandleCursors[hover]);
                else
                    control->unsetCursor();
            }
            return false;
        }
        const QPoint delta = global - d->pressGlobal;
        if (d->state == State::scsReady) {
            if (delta.isNull())
                return true;
            d->state = d->handle >= 0 ? State::scsSizing : State::scsMoving;
            QGuiApplication::setOverrideCursor(d->handle >= 0 ? kHandleCursors[d->handle]
                                                              : Qt::SizeAllCursor);
            d->overrideCursor = true;
        }
        QList<QRect> rects = d->startRects;
        int dx = delta.x();
        int dy = delta.y();
        if (d->state == State::scsMoving) {
            // A move follows the mouse to the pixel: the logo lands exactly
            // where it is dropped.
            for (QRect &r : rects)
                r.translate(dx, dy);
        } else {
            // A resize changes the size in whole grid steps from the size
            // it had, so shrinking and enlarging again finds the old size.
            const Sides sides = kHandleSides[d->handle];
            const int gx = snapped(sides.left ? -dx : sides.right ? dx : 0, GridSize);
            const int gy = snapped(sides.top ? -dy : sides.bottom ? dy : 0, GridSize);
            const int count = MultiTargetResize ? int(rects.size()) : 1;
            for (int i = 0; i < count && i < rects.size(); ++i) {
                QRect &r = rects[i];
                const int w = std::max(1, r.width() + gx);
                const int h = std::max(1, r.height() + gy);
                if (sides.left)
                    r.setLeft(r.left() + r.width() - w);
                r.setWidth(w);
                if (sides.top)
                    r.setTop(r.top() + r.height() - h);
                r.setHeight(h);
            }
            dx = rects[0].width() - d->startRects[0].width();
            dy = rects[0].height() - d->startRects[0].height();
        }
        // While the callback runs the targets keep the rectangle they had
        // when the drag began: dx, dy are the change from it. They follow
        // the mouse right after.
        for (int i = 0; i < d->targets.size() && i < d->startRects.size(); ++i)
            if (d->targets[i] && d->targets[i]->geometry() != d->startRects[i])
                d->targets[i]->setGeometry(d->startRects[i]);
        if (OnDuringSizeMove)
            OnDuringSizeMove(dx, dy, d->state);
        if (!d->pressed)
            return true; // the callback ended the drag
        for (int i = 0; i < d->targets.size() && i < rects.size(); ++i)
            if (d->targets[i])
                d->targets[i]->setGeometry(rects[i]);
        Update();
        return true;
    }

    if (type == QEvent::MouseButtonRelease) {
        if (!d->pressed || mouse->button() != Qt::LeftButton)
            return false;
        const bool dragged = d->state != State::scsReady;
        d->pressed = false;
        d->state = State::scsReady;
        if (d->overrideCursor) {
            QGuiApplication::restoreOverrideCursor();
            d->overrideCursor = false;
        }
        Update();
        if (dragged && OnEndSizeMove)
            OnEndSizeMove();
        return true;
    }

    // A press (or a double click, which stands for the second press).
    if (mouse->button() != Qt::LeftButton)
        return false;
    const int handle = handleAt(global);
    QWidget *control = handle >= 0 ? Targets(0) : registeredAt(widget);
    QWidget *background = nullptr;
    if (!control) {
        // A press the window took itself over a logo (one sent to the
        // window rather than to the control under the mouse) is the logo's.
        if (QWidget *under = widget->childAt(widget->mapFromGlobal(global)))
            control = registeredAt(under);
    }
    if (!control) {
        // Only presses on the owner or on the parent of a control count;
        // buttons and fields keep their own clicks.
        const bool isBackground = widget == d->owner
                                  || std::any_of(d->registered.cbegin(), d->registered.cend(),
                                                 [widget](const QPointer<QWidget> &c) {
                                                     return c && c->parentWidget() == widget;
                                                 });
        if (!isBackground)
            return false;
        background = widget;
    }
    QWidget *target = control ? control : background;
    if (OnMouseDown) {
        bool handled = false;
        OnMouseDown(target, target->mapFromGlobal(global), handled);
        if (handled)
            return true;
    }
    if (background) {
        ClearTargets();
        return false;
    }
    if (handle < 0) {
        const bool adding = mouse->modifiers() & Qt::ShiftModifier;
        if (adding) {
            if (d->targets.contains(control)) {
                d->targets.removeAll(control);
                Update();
                if (OnTargetChange)
                    OnTargetChange();
                return true;
            }
        } else if (!d->targets.contains(control)) {
            d->targets.clear();
            Update();
        }
        if (!d->targets.contains(control)) {
            AddTarget(control);
        } else if (d->targets.first() != control) {
            // The control pressed leads the drag.
            d->targets.removeAll(control);
            d->targets.prepend(control);
            Update();
            if (OnTargetChange)
                OnTargetChange();
        }
        if (!d->targets.contains(control))
            return true; // a callback took it away
    }
    d->pressed = true;
    d->handle = handle;
    d->state = State::scsReady;
    d->pressGlobal = global;
    d->startRects.clear();
    for (const QPointer<QWidget> &t : std::as_const(d->targets))
        d->startRects.append(t ? t->geometry() : QRect());
    return true;
}

void Inscription_Logos(QWidget *parent, SizeCtrl &ctrl)
{
    if (!parent)
        return;
    for (QWidget *w : parent->findChildren<QWidget *>())
        if (w->property("Tag").toInt() == kLogoControlTag)
            ctrl.RegisterControl(w);
}

void Desinscription_Ctrls(QWidget *parent, SizeCtrl &ctrl)
{
    if (!parent)
        return;
    // Unregistering a target takes its handles away: hold the list weakly.
    QList<QPointer<QWidget>> all;
    for (QWidget *w : parent->findChildren<QWidget *>())
        all.append(w);
    for (const QPointer<QWidget> &w : std::as_const(all))
        if (w)
            ctrl.UnRegisterControl(w);
}

} // namespace draw
