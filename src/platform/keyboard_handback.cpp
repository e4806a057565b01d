#include "platform/keyboard_handback.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t *x11Connection()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    if (auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
    return nullptr;
}

// The program's top-level window of that X id, created natively already.
QWindow *windowWithId(xcb_window_t id)
{
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->winId() == id)
            return w;
    return nullptr;
}

class LateActivationFilter : public QAbstractNativeEventFilter {
public:
    explicit LateActivationFilter(xcb_connection_t *connection)
    {
        static const char name[] = "_NET_ACTIVE_WINDOW";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
        if (reply) {
            m_activeWindow = reply->atom;
            std::free(reply);
        }
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (m_activeWindow == XCB_ATOM_NONE || type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *request = reinterpret_cast<const xcb_client_message_event_t *>(event);
        if (request->type != m_activeWindow)
            return false;
        const QWindow *window = windowWithId(request->window);
        return window && !window->isVisible();
    }

private:
    xcb_atom_t m_activeWindow = XCB_ATOM_NONE;
};

} // namespace

void keyboard_handback::install()
{
    static bool installed = false;
    if (installed)
        return;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    installed = true;
    // Lives as long as the program: the filter may run until the very end.
    static LateActivationFilter filter(connection);
    QCoreApplication::instance()->installNativeEventFilter(&filter);
    // A focus event of the hidden window itself can still come late, once
    // the window manager has already given the keyboard back.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *focus) {
        if (focus && !focus->isVisible())
            giveBackToFocusedWindow();
    });
}

void keyboard_handback::giveBackToFocusedWindow()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    if (const QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
        return;
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return;
    const xcb_window_t focused = reply->focus;
    std::free(reply);
    const QWindow *window = windowWithId(focused);
    if (!window || !window->isVisible())
        return;
    // The focus event the window manager sends when it gives a window the
    // keyboard, addressed to the program alone (no event mask).
    xcb_focus_in_event_t in;
    std::memset(&in, 0, sizeof in);
    in.response_type = XCB_FOCUS_IN;
    in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    in.event = focused;
    in.mode = XCB_NOTIFY_MODE_NORMAL;
    char buffer[32] = {};
    static_assert(sizeof in <= sizeof buffer);
    std::memcpy(buffer, &in, sizeof in);
    xcb_send_event(connection, 0, focused, XCB_EVENT_MASK_NO_EVENT, buffer);
    xcb_flush(connection);
}
