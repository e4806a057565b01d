#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// What the window manager and the X server say about the program's windows,
// for the suites that run under Xvfb with openbox (run_under_wm.sh).
namespace wm {

// True when the program runs on X11 under the runner's window manager.
bool available();

// The client windows from bottom to top, as the window manager stacks them.
QList<WId> stacking();
// Position of `window` in stacking() (-1 when not listed).
int stackIndex(const QWidget *window);
// The X window that holds the keyboard focus.
WId focusedWindow();
// Whether the window manager shows the window (mapped, not iconic).
bool viewable(const QWidget *window);
bool iconic(const QWidget *window);
// Whether the window manager keeps the window above the others
// (_NET_WM_STATE_ABOVE).
bool keptAbove(const QWidget *window);

// The title the window manager shows (_NET_WM_NAME).
QString shownTitle(const QWidget *window);
// The window without and with its frame, where the X server has it on the
// root window.
QRect clientGeometry(const QWidget *window);
QRect frameGeometry(const QWidget *window);
// The whole screen of the X server.
QRect rootGeometry();
// Maximised by the window manager, as it shows: the frame fills the
// screen's free area, and Qt has taken the size and place it was given (the
// window's maximised flag is Qt's own, set before the window manager acts).
bool maximised(const QWidget *window);
// Empty when the window shows maximised (viewable() and maximised()),
// otherwise which of the two does not hold and describeWindow().
QString notShownMaximised(const QWidget *window);
// What Qt, the X server and the window manager each say of the window, for
// a failure's message: Qt's state and geometry, the client and its frame on
// the X server, the screen's whole and free areas, the map state, WM_STATE
// and _NET_WM_STATE.
QString describeWindow(const QWidget *window);

// Where the keyboard is, for a failure message of a wait for a window to
// become active or for the keyboard to reach a widget: Qt's focus widget,
// active window and focus window; the X server's focus (as xdotool
// getwindowfocus gives it) and its title; the window manager's active window
// (_NET_ACTIVE_WINDOW of the root); the map state, WM_STATE and
// _NET_WM_STATE of `window`, the window waited for, when given; and every
// helper program (xdotool, xprop) that did not end or failed, whose request
// may never have reached the X server.
QString focusReport(const QWidget *window = nullptr);

// The windows the program asks the window manager to activate while it
// lives, in order: Qt's _NET_ACTIVE_WINDOW requests, which Qt hears itself.
class ActivationRequests {
public:
    ActivationRequests();
    ~ActivationRequests();
    ActivationRequests(const ActivationRequests &) = delete;
    ActivationRequests &operator=(const ActivationRequests &) = delete;

    // Whether every request so far was for `window` (and one was made).
    bool onlyFor(const QWidget *window) const;
    // The windows asked for, for a failure message.
    QString describe() const;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

// Asks the window manager, as its minimise button does.
void minimise(const QWidget *window);
// Asks the window manager to give the window back (a click in a task bar).
void activate(const QWidget *window);
// Asks the window manager for another size of the window, as a drag of its
// edge gives.
void resize(const QWidget *window, QSize size);
// Keys typed on the X server (xdotool), into the focused window.
void typeKeys(const QString &text);
// A left click on the X server at `at` in `widget` (its centre by default).
void click(const QWidget *widget, QPoint at = QPoint(-1, -1));
void pressKey(const QString &keysym);
// Keys pressed one after the other ("1", "7", "Return"), in one xdotool
// run: starting a process costs a tenth of a second and more on a busy
// machine.
void pressKeys(const QStringList &keysyms);
// A key held down on the X server, and let go later.
void keyDown(const QString &keysym);
void keyUp(const QString &keysym);
// The X server's key repeat on the test's own display. Off, a key held down
// while the program hands the keyboard from one window to another does not
// repeat into the next one, however slow the machine. Gives whether the
// server took the change.
bool setKeyRepeat(bool on);

// The focus event the X server sends when `window` takes the keyboard, sent
// now to the program alone: a focus event that comes late, after the window
// manager has already given the keyboard to another window, as one of a
// window just hidden could. The keyboards logged lost on a busy machine had
// none: Qt had taken in its own activation request of the window while it
// showed (sendOwnActivationRequest).
// Gives whether the program has taken it in (Qt handles it next).
bool sendLateFocusIn(const QWidget *window);

// Qt's own request that the window manager activate `window` (the
// _NET_ACTIVE_WINDOW message Qt sends to the root window, and hears itself),
// sent now to the program alone: Qt takes it in as an activation of the
// window, whatever the window manager does with its copy.
// Gives whether the program has taken it in (Qt handles it next).
bool sendOwnActivationRequest(const QWidget *window);

// The X server gives `window` the keyboard now, as the window manager does;
// the program hears the focus events next.
// Gives whether the X server has done it.
bool focusOnServer(const QWidget *window);

// Holds the window manager still while it lives (the runner names it in
// VELQUARTO_WM_PID), as a machine too busy to run it does: what the program
// asks of it waits, and the X server alone moves the keyboard.
class WindowManagerPause {
public:
    WindowManagerPause();
    ~WindowManagerPause();
    WindowManagerPause(const WindowManagerPause &) = delete;
    WindowManagerPause &operator=(const WindowManagerPause &) = delete;

    // Whether the window manager is stopped.
    bool holding() const { return m_stopped; }

private:
    qint64 m_pid = 0;
    bool m_stopped = false;
};

// From the event loop, every 50 ms until it returns true or `tries` attempts
// have run: for a step the test takes once the program shows a window.
void retry(std::function<bool()> attempt, int tries = 1000);

// Waits on the event loop until `done` holds or `ms` pass. A loaded machine
// can take seconds to map and frame a window: the default only bounds a
// failure, it is no time goal.
template <typename Predicate> bool waitFor(Predicate done, int ms = 20000);

} // namespace wm

#include <QDeadlineTimer>
#include <QTest>

template <typename Predicate> bool wm::waitFor(Predicate done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

// A program of wm suites: skipped (exit 77, what CTest reports as skipped)
// when it does not run under the window manager.
#define VQ_WM_TEST_MAIN(TestObject)                                                                \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        vqtest::isolateEnvironment();                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        if (!wm::available()) {                                                                    \
            qWarning("SKIPPED: needs X11 with a window manager (run through run_under_wm.sh)");    \
            return 77;                                                                             \
        }                                                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
