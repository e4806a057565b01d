/*
 * Lets tests see and drive a real X11 window manager around the program's windows. Reads take one
 * of two routes: helper programs (xprop, xdotool, xwininfo) started through run(), or XCB requests
 * on Qt's own X connection, which start no process per look. Every helper that fails, times out or
 * cannot start is warned of at once and kept in one list for the whole run, which focusReport
 * appends to its report. Native event filters, installed only while needed, see what the X server
 * delivers to the program itself. WindowManagerPause stops the window manager's process for its
 * own lifetime.
 */
#include "wm_support.h"

#include "vq_test.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <signal.h>

namespace {

// What the helper programs did not do, for focusReport().
QStringList &helperTroubles()
{
    // A function-local static, built on first use and kept for the whole run; nothing here ever
    // clears it, so focusReport lists every trouble since start.
    static QStringList troubles;
    return troubles;
}

// Said on the test's output at once, and kept for focusReport(): a request
// of xdotool cut short may never have reached the X server, and a wait on
// its effect must not leave that unknown.
void complain(const QString &trouble)
{
    // Passed through "%s", so a percent sign in the trouble is never read as a format directive.
    qWarning("%s", qPrintable(trouble));
    helperTroubles() << trouble;
}

// A helper program takes a tenth of a second on a quiet machine and seconds
// on a busy one; one that has not ended by then is killed, and said so.
constexpr int kHelperLimitMs = 30000;

// Returns the helper's standard output, or an empty string when it did not start or was killed; a
// non-zero exit is complained of but its output is still returned.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    // Titles come back in UTF-8, not escaped.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(environment);
    QElapsedTimer took;
    took.start();
    p.start(program, arguments);
    const QString command = program + u' ' + arguments.join(u' ');
    if (!p.waitForStarted(kHelperLimitMs)) {
        complain(QStringLiteral("%1 did not start: %2").arg(command, p.errorString()));
        return {};
    }
    // The limit counts from before start, so time spent starting is taken off: started after 500
    // ms, the program gets 29500 ms more; qMax keeps the wait from going negative.
    if (!p.waitForFinished(int(qMax<qint64>(0, kHelperLimitMs - took.elapsed())))) {
        p.kill();
        // Gives the killed process a moment to be reaped before returning.
        p.waitForFinished(1000);
        complain(QStringLiteral("%1 had not ended after %2 s and was killed: what it was to ask "
                                "of the X server may never have been asked")
                     .arg(command)
                     .arg(kHelperLimitMs / 1000));
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        complain(QStringLiteral("%1 failed (exit %2, after %3 ms): %4")
                     .arg(command)
                     .arg(p.exitCode())
                     .arg(took.elapsed())
                     .arg(QString::fromUtf8(p.readAllStandardError()).trimmed()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returned as a decimal string, the form that xprop -id and xdotool take and that the callers here
// parse back with toULongLong.
QString windowId(const QWidget *window)
{
    // The X window of its QWindow: a stay-on-top change makes the platform
    // create a new one at the next show, which the widget's own winId()
    // does not follow.
    const QWidget *top = window->window();
    // Checking handle() first uses the existing platform window; winId() on a widget with no
    // native window would create one.
    if (const QWindow *handle = top->windowHandle(); handle && handle->handle())
        return QString::number(handle->winId());
    return QString::number(top->winId());
}

// "Absolute upper-left X:  0", "Width: 1602"... of xwininfo.
QRect xwininfoRect(const QString &out)
{
    // Each field is matched at the start of a line of xwininfo's output; a missing field captures
    // nothing and counts as 0.
    auto field = [&](const QString &name) {
        const QRegularExpression re(QStringLiteral("^\\s*%1:\\s*(-?\\d+)").arg(name),
                                    QRegularExpression::MultilineOption);
        return re.match(out).captured(1).toInt();
    };
    return QRect(field(QStringLiteral("Absolute upper-left X")),
                 field(QStringLiteral("Absolute upper-left Y")), field(QStringLiteral("Width")),
                 field(QStringLiteral("Height")));
}

xcb_connection_t *x11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt is not running on the X11 platform, which every caller here checks.
    return x11 ? x11->connection() : nullptr;
}

// A reply of xcb, freed as xcb wants.
struct FreeReply {
    // XCB allocates replies with malloc, so free is the matching release.
    void operator()(void *reply) const { std::free(reply); }
};
template <typename Reply> using XcbReply = std::unique_ptr<Reply, FreeReply>;

// Sees the focus event that comes to `window`, on its way to Qt.
struct LateFocusWatch : QAbstractNativeEventFilter {
    explicit LateFocusWatch(xcb_window_t window) : window(window) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit of response_type marks events sent by another client with SendEvent; masking
        // it lets the synthetic FocusIn of sendLateFocusIn match.
        if ((event->response_type & 0x7f) == XCB_FOCUS_IN
            && reinterpret_cast<const xcb_focus_in_event_t *>(event)->event == window)
            seen = true;
        // Always false, so Qt still handles the event as usual.
        return false;
    }
    xcb_window_t window;
    bool seen = false;
};

// The client message that a native event is, or null.
const xcb_client_message_event_t *clientMessage(const QByteArray &eventType, void *message)
{
    if (eventType != "xcb_generic_event_t")
        return nullptr;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Masked as in LateFocusWatch, so client messages sent by sendToOwnProgram are recognised.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return nullptr;
    return reinterpret_cast<const xcb_client_message_event_t *>(event);
}

// Sees the activation request for `window` that comes to the program.
struct ActivationRequestWatch : QAbstractNativeEventFilter {
    ActivationRequestWatch(xcb_window_t window, xcb_atom_t type) : window(window), type(type) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const xcb_client_message_event_t *request = clientMessage(eventType, message);
        if (request && request->window == window && request->type == type)
            seen = true;
        return false;
    }
    xcb_window_t window;
    xcb_atom_t type;
    bool seen = false;
};

// Sends `event` to `window` with no event mask, so that it goes to the
// program that made the window, never to the window manager, and waits until
// `watch` has seen the program take it in.
template <typename Event, typename Watch>
bool sendToOwnProgram(xcb_connection_t *connection, xcb_window_t window, const Event &event,
                      Watch &watch)
{
    // X events travel as 32 bytes; copying into a zeroed buffer of that size pads a smaller event
    // struct, and the static_assert rejects a larger one.
    char buffer[32] = {};
    static_assert(sizeof event <= sizeof buffer);
    std::memcpy(buffer, &event, sizeof event);
    // Installed before sending, so the event cannot arrive before anything watches for it.
    qApp->installNativeEventFilter(&watch);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, buffer);
    xcb_flush(connection);
    // Waits up to 5 s; false means the program never saw the event, and the filter is removed
    // either way.
    const bool seen = wm::waitFor([&] { return watch.seen; }, 5000);
    qApp->removeNativeEventFilter(&watch);
    // Qt queues what the event says and acts on it at the next turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return seen;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const QByteArray &name)
{
    // With only_if_exists 0 the atom is created when missing; a failed request gives a null reply
    // and XCB_ATOM_NONE.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(name.size()), name.constData()),
        nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace

bool wm::available()
{
    // Both are needed: the xcb platform for the XCB requests, and VELQUARTO_WM set to say a window
    // manager is running.
    return QGuiApplication::platformName() == QLatin1String("xcb")
           && !qEnvironmentVariableIsEmpty("VELQUARTO_WM");
}

QList<WId> wm::stacking()
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x200008, 0x400007"
    const QString out = run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    // Compiled once; every hex id in xprop's output is taken in order, so a failed xprop, which
    // returns nothing, gives an empty list.
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &m : hex.globalMatch(out))
        ids << WId(m.captured().toULongLong(nullptr, 16));
    return ids;
}

int wm::stackIndex(const QWidget *window)
{
    // QList::indexOf gives -1 when the window is not in the stacking list, e.g. when xprop failed.
    return int(stacking().indexOf(WId(windowId(window).toULongLong())));
}

WId wm::focusedWindow()
{
    // Asked on the program's own connection, as clientGeometry: a test that
    // polls the keyboard starts no X client per look. As xdotool
    // getwindowfocus gives it: the window the window manager manages that
    // holds the focus, or holds the window that does.
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return 0;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!focus)
        return 0;
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    // Climbs from the focused window towards the root; values of XCB_INPUT_FOCUS_POINTER_ROOT and
    // below are None or PointerRoot, not real windows, and end the loop.
    for (xcb_window_t window = focus->focus; window > XCB_INPUT_FOCUS_POINTER_ROOT;) {
        const XcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, wmState, XCB_ATOM_ANY, 0, 0),
            nullptr));
        if (state && state->type != XCB_ATOM_NONE)
            return WId(window);
        const XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        // Stops at a child of the root without finding WM_STATE, and falls back to the raw focus.
        if (!tree || tree->parent == tree->root)
            break;
        window = tree->parent;
    }
    return WId(focus->focus);
}

bool wm::viewable(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    const auto id = xcb_window_t(windowId(window).toULongLong());
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr));
    // A window mapped but marked iconic in WM_STATE counts as not viewable.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !iconic(window);
}

namespace {

// WM_STATE: the state first, 0 withdrawn, 1 normal, 3 iconic (ICCCM
// 4.1.3.1); nothing when the window manager set none.
std::optional<quint32> wmStateOf(const QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(windowId(window).toULongLong());
    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    const XcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, wmState, wmState, 0, 1), nullptr));
    // Needs at least four bytes of 32-bit data; anything less counts as no state.
    if (!state || state->format != 32 || xcb_get_property_value_length(state.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32 *>(xcb_get_property_value(state.get()));
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    // The root of the first screen of the connection.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A property of `window` holding one window (_NET_ACTIVE_WINDOW): 0 when
// it holds none.
xcb_window_t windowProperty(xcb_connection_t *connection, xcb_window_t window,
                            const QByteArray &name)
{
    const XcbReply<xcb_get_property_reply_t> value(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, internAtom(connection, name),
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr));
    // Exactly four bytes, one window id; anything else is reported as no window.
    if (!value || value->format != 32 || xcb_get_property_value_length(value.get()) != 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(value.get()));
}

// The title the window manager shows for `window`: _NET_WM_NAME, else WM_NAME.
QString titleOf(xcb_connection_t *connection, xcb_window_t window)
{
    // _NET_WM_NAME is tried first; up to 256 32-bit units, 1024 bytes, are read, and only a
    // non-empty 8-bit value counts.
    for (const char *name : {"_NET_WM_NAME", "WM_NAME"}) {
        const XcbReply<xcb_get_property_reply_t> title(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, internAtom(connection, name), XCB_ATOM_ANY, 0,
                             256),
            nullptr));
        if (title && title->format == 8 && xcb_get_property_value_length(title.get()) > 0)
            return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(title.get())),
                                     xcb_get_property_value_length(title.get()));
    }
    return {};
}

// An X window for a failure message: its id, its title, and which window of
// the program it is.
QString nameOf(xcb_connection_t *connection, xcb_window_t window)
{
    if (window == XCB_WINDOW_NONE)
        return QStringLiteral("none");
    if (window == XCB_INPUT_FOCUS_POINTER_ROOT)
        return QStringLiteral("pointer root");
    if (window == rootWindow(connection))
        return QStringLiteral("the root window");
    QString owner = QStringLiteral("not the program's");
    // Scans every top-level widget; handle() is checked first so that no native window is created
    // for the lookup.
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (const QWindow *handle = top->windowHandle();
            handle && handle->handle() && handle->winId() == window)
            owner = vqtest::describe(top);
    }
    return QStringLiteral("0x%1 \"%2\" (%3)")
        .arg(QString::number(window, 16), titleOf(connection, window), owner);
}

// What the X server and the window manager say of `window`: its map state,
// WM_STATE and _NET_WM_STATE.
QString serverState(xcb_connection_t *connection, xcb_window_t window)
{
    QStringList parts;
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    // Indexed by map_state: XCB_MAP_STATE_UNMAPPED 0, UNVIEWABLE 1, VIEWABLE 2; any larger value
    // is printed as a number.
    static const char *const mapStates[] = {"unmapped", "unviewable", "viewable"};
    parts << QStringLiteral("map state %1")
                 .arg(!attributes ? QStringLiteral("unknown")
                      : attributes->map_state <= XCB_MAP_STATE_VIEWABLE
                          ? QLatin1String(mapStates[attributes->map_state])
                          : QString::number(attributes->map_state));

    const xcb_atom_t wmState = internAtom(connection, "WM_STATE");
    const XcbReply<xcb_get_property_reply_t> state(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, wmState, wmState, 0, 1), nullptr));
    if (state && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4)
        parts << QStringLiteral("WM_STATE %1")
                     .arg(*static_cast<const quint32 *>(xcb_get_property_value(state.get())));
    else
        parts << QStringLiteral("no WM_STATE");

    const xcb_atom_t netState = internAtom(connection, "_NET_WM_STATE");
    const XcbReply<xcb_get_property_reply_t> net(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, netState, XCB_ATOM_ATOM, 0, 32),
        nullptr));
    QStringList names;
    if (net && net->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(net.get()));
        // The value length is in bytes, so four bytes make one atom.
        const int count = xcb_get_property_value_length(net.get()) / 4;
        for (int i = 0; i < count; ++i) {
            const XcbReply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(
                connection, xcb_get_atom_name(connection, atoms[i]), nullptr));
            // An atom whose name cannot be fetched is shown as its number.
            names << (name ? QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                                 xcb_get_atom_name_name_length(name.get()))
                           : QString::number(atoms[i]));
        }
    }
    parts << QStringLiteral("_NET_WM_STATE [%1]").arg(names.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}

} // namespace

bool wm::iconic(const QWidget *window)
{
    // An empty optional compares unequal to 3, so a window without WM_STATE is not iconic.
    return wmStateOf(window) == 3u;
}

bool wm::keptAbove(const QWidget *window)
{
    // _NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE, _NET_WM_STATE_SKIP_TASKBAR
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), windowId(window), QStringLiteral("_NET_WM_STATE")})
        .contains(QLatin1String("_NET_WM_STATE_ABOVE"));
}

void wm::minimise(const QWidget *window)
{
    // Like the other xdotool calls, this returns once xdotool ends and does not wait for the
    // window manager to act; failures only reach helperTroubles.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), windowId(window)});
}

void wm::activate(const QWidget *window)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), windowId(window)});
}

void wm::resize(const QWidget *window, QSize size)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowsize"), windowId(window),
                                    QString::number(size.width()), QString::number(size.height())});
}

void wm::typeKeys(const QString &text)
{
    // Five milliseconds between keystrokes.
    run(QStringLiteral("xdotool"),
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

void wm::click(const QWidget *widget, QPoint at)
{
    // (-1, -1) asks for the centre of the widget.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // Global coordinates, since xdotool moves the pointer on the whole screen.
    const QPoint global = widget->mapToGlobal(at);
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
         QStringLiteral("click"), QStringLiteral("1")});
}

void wm::pressKey(const QString &keysym)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keysym});
}

void wm::pressKeys(const QStringList &keysyms)
{
    run(QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("5")}
            + keysyms);
}

void wm::keyDown(const QString &keysym)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), keysym});
}

void wm::keyUp(const QString &keysym)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), keysym});
}

bool wm::setKeyRepeat(bool on)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
    const xcb_void_cookie_t cookie =
        xcb_change_keyboard_control_checked(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
    xcb_generic_error_t *error = xcb_request_check(connection, cookie);
    const bool refused = error != nullptr;
    std::free(error);
    if (refused)
        return false;
    const XcbReply<xcb_get_keyboard_control_reply_t> control(
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr));
    // Read back to confirm: asking for on needs a non-zero global_auto_repeat, asking for off
    // needs zero.
    return control && bool(control->global_auto_repeat) == on;
}

bool wm::sendLateFocusIn(const QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(windowId(window).toULongLong());
    xcb_focus_in_event_t in;
    // Zeroing leaves every field not set below, such as sequence and padding, at 0.
    std::memset(&in, 0, sizeof in);
    in.response_type = XCB_FOCUS_IN;
    in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    in.event = id;
    in.mode = XCB_NOTIFY_MODE_NORMAL;
    LateFocusWatch watch(id);
    return sendToOwnProgram(connection, id, in, watch);
}

bool wm::sendOwnActivationRequest(const QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    const xcb_atom_t activeWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE)
        return false;
    const auto id = xcb_window_t(windowId(window).toULongLong());
    const QWindow *focus = QGuiApplication::focusWindow();
    // As Qt fills it in: from an application, the window it had active.
    xcb_client_message_event_t request;
    std::memset(&request, 0, sizeof request);
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = activeWindow;
    // Source 1 is an application; the timestamp is CurrentTime.
    request.data.data32[0] = 1;
    request.data.data32[1] = XCB_CURRENT_TIME;
    // XCB_NONE when Qt has no focus window or it has no platform window yet.
    request.data.data32[2] = focus && focus->handle() ? xcb_window_t(focus->winId()) : XCB_NONE;
    ActivationRequestWatch watch(id, activeWindow);
    return sendToOwnProgram(connection, id, request, watch);
}

bool wm::focusOnServer(const QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(windowId(window).toULongLong());
    // The focus reverts to PointerRoot if the window goes away; the GetInputFocus reply after it
    // both flushes the request and reflects it, since the server handles requests in order.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, id, XCB_CURRENT_TIME);
    xcb_get_input_focus_reply_t *reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return false;
    const bool focused = reply->focus == id;
    std::free(reply);
    return focused;
}

wm::WindowManagerPause::WindowManagerPause()
{
    // Unset or not a number gives 0, so nothing is paused, m_pid stays 0 and the destructor sends
    // nothing.
    const qint64 pid = qEnvironmentVariableIntValue("VELQUARTO_WM_PID");
    if (pid <= 0)
        return;
    auto stopped = [pid] {
        // "1234 (openbox) T ...": stopped once its state says so, not when
        // the signal is sent.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The name between parentheses may itself hold spaces or parentheses, so the last ")" is
        // used; the state letter follows it and a space, as in "1234 (openbox) T", where ")" is at
        // 13 and "T" at 15.
        const qsizetype close = line.lastIndexOf(')');
        return close > 0 && line.size() > close + 2 && line.at(close + 2) == 'T';
    };
    // Up to five tries, each stopping the process, waiting up to 5 s for the stopped state and
    // confirming the X server still answers; a failed try resumes the process and waits 200 ms.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A failed signal, no such process or not allowed, ends the pause at once with m_stopped
        // false.
        if (::kill(pid_t(pid), SIGSTOP) != 0)
            return;
        // Recorded at the first signal sent, so the destructor resumes the process whether or not
        // a try succeeded.
        m_pid = pid;
        // Stopped while it holds the server, it would stop every client with
        // it: the X server must still answer another one.
        if (waitFor(stopped, 5000)
            && !run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).isEmpty()) {
            m_stopped = true;
            return;
        }
        ::kill(pid_t(pid), SIGCONT);
        QTest::qWait(200);
    }
}

wm::WindowManagerPause::~WindowManagerPause()
{
    // SIGCONT to a process that is already running does nothing, so it is sent whenever a pid was
    // signalled.
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGCONT);
}

QString wm::shownTitle(const QWidget *window)
{
    // _NET_WM_NAME(UTF8_STRING) = "Tirage"
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(window),
                                                      QStringLiteral("_NET_WM_NAME")});
    // For the sample above, text is taken from just after `= "` up to the last quote: Tirage;
    // xprop's "not found" holds no `= "` and gives an empty string, as does an empty title "".
    const qsizetype open = out.indexOf(QLatin1String("= \""));
    const qsizetype close = out.lastIndexOf(u'"');
    if (open < 0 || close < open + 2)
        return {};
    return out.mid(open + 3, close - open - 3);
}

QRect wm::clientGeometry(const QWidget *window)
{
    // What xwininfo gives, asked on the program's own connection: a suite
    // that polls the size while the window manager acts starts no X client
    // per look, which costs a tenth of a second and more on a busy machine,
    // the program's events waiting meanwhile.
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return {};
    const auto id = xcb_window_t(windowId(window).toULongLong());
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return {};
    // The point (-border, -border) of the window is the outer corner of its border; translated to
    // the root, it is the corner xwininfo gives as absolute upper-left.
    const qint16 border = qint16(geometry->border_width);
    const XcbReply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, geometry->root, -border, -border),
        nullptr));
    if (!at)
        return {};
    // Width and height are those inside the border.
    return QRect(at->dst_x, at->dst_y, geometry->width, geometry->height);
}

QRect wm::frameGeometry(const QWidget *window)
{
    const QRect client = clientGeometry(window);
    // _NET_FRAME_EXTENTS: left, right, top, bottom, as the window manager
    // set it on the window.
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return client;
    const auto id = xcb_window_t(windowId(window).toULongLong());
    const XcbReply<xcb_intern_atom_reply_t> name(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, 18, "_NET_FRAME_EXTENTS"), nullptr));
    if (!name || name->atom == XCB_ATOM_NONE)
        return client;
    const XcbReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, id, name->atom, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Exactly four CARDINALs, sixteen bytes; anything else returns the client rectangle unchanged.
    if (!extents || extents->format != 32 || xcb_get_property_value_length(extents.get()) != 16)
        return client;
    const auto *e = static_cast<const quint32 *>(xcb_get_property_value(extents.get()));
    // Left e[0], right e[1], top e[2], bottom e[3]: a client at 100,50 of 800x600 with extents 1,
    // 1, 24, 1 gives a frame at 99,26 of 802x625.
    return client.adjusted(-int(e[0]), -int(e[2]), int(e[1]), int(e[3]));
}

QRect wm::rootGeometry()
{
    // If xwininfo fails, every field parses as 0 and the rectangle is empty.
    return xwininfoRect(run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}));
}

bool wm::maximised(const QWidget *window)
{
    const QScreen *screen = window->screen();
    // The frame must fill exactly the free area of the widget's own screen.
    if (!screen || frameGeometry(window) != screen->availableGeometry())
        return false;
    // Qt's own position and size must also agree with the server's, so a window the window manager
    // has fitted but Qt has not yet caught up with is not counted as maximised.
    return clientGeometry(window) == QRect(window->mapToGlobal(QPoint()), window->size());
}

QString wm::notShownMaximised(const QWidget *window)
{
    const bool shown = viewable(window), filling = maximised(window);
    if (shown && filling)
        return {};
    QStringList halves;
    if (!shown)
        halves << QStringLiteral("not viewable");
    if (!filling)
        halves << QStringLiteral("not maximised");
    // Gives, e.g., "not viewable, not maximised: " followed by the window's description.
    return halves.join(QStringLiteral(", ")) + QStringLiteral(": ") + describeWindow(window);
}

QString wm::describeWindow(const QWidget *window)
{
    const auto text = [](const QRect &r) {
        // Written as X writes geometry: 800x600+10+20; a negative coordinate carries its own sign,
        // so 800x600-10+20 has no "+" before -10.
        return QStringLiteral("%1x%2%3%4%5%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.x() < 0 ? QString() : QStringLiteral("+"))
            .arg(r.x())
            .arg(r.y() < 0 ? QString() : QStringLiteral("+"))
            .arg(r.y());
    };
    QStringList parts;
    const Qt::WindowStates states = window->windowState();
    QStringList qtStates;
    if (states.testFlag(Qt::WindowMinimized))
        qtStates << QStringLiteral("minimised");
    if (states.testFlag(Qt::WindowMaximized))
        qtStates << QStringLiteral("maximised");
    if (states.testFlag(Qt::WindowFullScreen))
        qtStates << QStringLiteral("full screen");
    parts << QStringLiteral("Qt %1 %2%3")
                 .arg(text(QRect(window->mapToGlobal(QPoint()), window->size())),
                      qtStates.isEmpty() ? QStringLiteral("normal")
                                         : qtStates.join(QLatin1Char('+')),
                      window->isVisible() ? QString() : QStringLiteral(" hidden"));
    parts << QStringLiteral("client %1, frame %2")
                 .arg(text(clientGeometry(window)), text(frameGeometry(window)));
    if (const QScreen *screen = window->screen())
        parts << QStringLiteral("screen %1 free %2")
                     .arg(text(screen->geometry()), text(screen->availableGeometry()));
    else
        parts << QStringLiteral("no screen");

    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return parts.join(QStringLiteral("; "));
    parts << serverState(connection, xcb_window_t(windowId(window).toULongLong()));
    return parts.join(QStringLiteral("; "));
}

QString wm::focusReport(const QWidget *window)
{
    QStringList parts;
    const QWindow *focusWindow = QGuiApplication::focusWindow();
    xcb_connection_t *connection = x11Connection();
    const auto named = [connection](xcb_window_t id) {
        // Without an X connection only the hex id can be shown.
        return connection ? nameOf(connection, id) : QStringLiteral("0x%1").arg(id, 0, 16);
    };
    parts << QStringLiteral("Qt's focus widget %1, active window %2, focus window %3")
                 .arg(vqtest::describe(QApplication::focusWidget()),
                      vqtest::describe(QApplication::activeWindow()),
                      focusWindow && focusWindow->handle()
                          ? named(xcb_window_t(focusWindow->winId()))
                          : QStringLiteral("none"));
    if (connection) {
        // focusedWindow gives the managed window holding the X focus, not a child of it.
        parts << QStringLiteral("the X server's focus ") + named(xcb_window_t(focusedWindow()));
        parts << QStringLiteral("the window manager's active window ")
                     + named(
                         windowProperty(connection, rootWindow(connection), "_NET_ACTIVE_WINDOW"));
        if (window) {
            const auto id = xcb_window_t(windowId(window).toULongLong());
            parts << named(id) + QStringLiteral(": ") + serverState(connection, id);
        }
    } else {
        parts << QStringLiteral("no X connection");
    }
    if (!helperTroubles().isEmpty())
        parts << QStringLiteral("helper programs that failed: ")
                     + helperTroubles().join(QStringLiteral(" | "));
    return parts.join(QStringLiteral("; "));
}

// Sees Qt's own requests that the window manager activate a window: Qt sends
// them to the root window with a mask that its own selection on the root
// window matches.
struct wm::ActivationRequests::Watch : QAbstractNativeEventFilter {
    explicit Watch(xcb_atom_t type) : type(type) {}
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const xcb_client_message_event_t *request = clientMessage(eventType, message);
        if (!request)
            return false;
        // Source 1: from an application (xdotool's, as a pager's, say 2).
        if (request->type == type && request->format == 32 && request->data.data32[0] == 1)
            windows << request->window;
        return false;
    }
    xcb_atom_t type;
    QList<xcb_window_t> windows;
};

wm::ActivationRequests::ActivationRequests()
{
    xcb_connection_t *connection = x11Connection();
    const xcb_atom_t none = XCB_ATOM_NONE;
    m_watch =
        std::make_unique<Watch>(connection ? internAtom(connection, "_NET_ACTIVE_WINDOW") : none);
    // Installed for the whole life of the object, so every request from construction to
    // destruction is recorded.
    qApp->installNativeEventFilter(m_watch.get());
}

wm::ActivationRequests::~ActivationRequests()
{
    qApp->removeNativeEventFilter(m_watch.get());
}

bool wm::ActivationRequests::onlyFor(const QWidget *window) const
{
    const auto id = xcb_window_t(windowId(window).toULongLong());
    // No request gives false; otherwise every request must name this window: [A, A] is true for A,
    // [A, B] is false.
    return !m_watch->windows.isEmpty()
           && std::all_of(m_watch->windows.cbegin(), m_watch->windows.cend(),
                          [id](xcb_window_t w) { return w == id; });
}

QString wm::ActivationRequests::describe() const
{
    xcb_connection_t *connection = x11Connection();
    QStringList names;
    for (xcb_window_t w : m_watch->windows)
        names << (connection ? nameOf(connection, w) : QString::number(w, 16));
    // Windows are listed in the order their requests came.
    return names.isEmpty() ? QStringLiteral("no window") : names.join(QStringLiteral(", then "));
}

void wm::retry(std::function<bool()> attempt, int tries)
{
    // Parented to qApp, so the timer outlives the caller; retry returns at once and the first
    // attempt runs 50 ms later.
    auto *timer = new QTimer(qApp);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, attempt, tries]() mutable {
        // Stops on the first success, or when the failures reach tries: with 3, at most three
        // attempts; with 0 or less, exactly one.
        if (attempt() || --tries <= 0) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}
