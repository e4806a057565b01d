#include "shell/program_minimise.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <utility>

namespace {

const char kMinimiserName[] = "ProgramMinimiser";

// Attaches the minimiser to each modal window as it is shown.
class ModalWindowWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::WindowStateChange)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isWindow() || w->windowModality() == Qt::NonModal
            || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        if (!w->findChild<QObject *>(QLatin1String(kMinimiserName), Qt::FindDirectChildrenOnly)) {
            ProgramMinimiser *minimiser = ProgramMinimiser::of(w);
            // Minimised before anything watched it: the program follows now.
            if (event->type() == QEvent::WindowStateChange && w->isMinimized())
                minimiser->minimiseProgram();
        }
        return false;
    }
};

} // namespace

ProgramMinimiser::ProgramMinimiser(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QLatin1String(kMinimiserName));
    window->installEventFilter(this);
}

ProgramMinimiser *ProgramMinimiser::of(QWidget *window)
{
    if (auto *existing =
            window->findChild<QObject *>(QLatin1String(kMinimiserName), Qt::FindDirectChildrenOnly))
        return static_cast<ProgramMinimiser *>(existing);
    return new ProgramMinimiser(window);
}

void installProgramMinimise()
{
    static ModalWindowWatch *watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new ModalWindowWatch;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

void ProgramMinimiser::minimiseProgram()
{
    if (m_programMinimised)
        return;
    m_programMinimised = true;
    m_sinceMinimised.start();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == m_window || !w->isVisible() || w->isMinimized() || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip)
            continue;
        m_others.append({w, w->windowState()});
        w->installEventFilter(this);
        w->showMinimized();
    }
    if (!m_window->isMinimized()) {
        m_stateBefore = m_window->windowState();
        m_window->showMinimized();
    }
}

void ProgramMinimiser::restoreOthers()
{
    m_programMinimised = false;
    const QList<Minimised> windows = std::exchange(m_others, {});
    for (const Minimised &m : windows) {
        if (!m.window)
            continue;
        m.window->removeEventFilter(this);
        // Closed or hidden meanwhile (the gauge of work that ended): giving it
        // its state back would map its native window again, blank and dead.
        if (!m.window->isVisible())
            continue;
        if (m.window->isMinimized())
            m.window->setWindowState(m.state & ~Qt::WindowMinimized);
    }
}

void ProgramMinimiser::restoreProgram()
{
    if (!m_programMinimised)
        return;
    restoreOthers();
    if (m_window->isMinimized())
        m_window->setWindowState(m_stateBefore & ~Qt::WindowMinimized);
    // The keyboard goes to the modal window in front, whichever window's
    // minimiser gives the program back: the audience screen has one of its
    // own, and one restore runs both. Qt holds each request until its window
    // is mapped again, so the window manager takes them in the order it maps
    // the windows and grants the last: on a busy machine, the audience
    // screen's request took the keyboard off the draw window.
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = m_window;
    front->raise();
    front->activateWindow();
}

bool ProgramMinimiser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous()
        && m_programMinimised) {
        // Closed while the program was minimised: the others come back.
        restoreOthers();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    // Just after the program was minimised, the window manager and Qt still
    // report states from before (a focus handed back to the modal window, a
    // state read before the minimise landed): those are not the organiser's.
    const bool settling =
        m_programMinimised && event->spontaneous() && m_sinceMinimised.elapsed() < kSettleMs;
    if (watched == m_window) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool was = change->oldState() & Qt::WindowMinimized;
        if (m_window->isMinimized() && !was && !m_programMinimised) {
            m_stateBefore = change->oldState();
            minimiseProgram();
        } else if (!m_window->isMinimized() && was) {
            if (settling)
                QTimer::singleShot(0, this, [this] {
                    if (m_programMinimised && !m_window->isMinimized())
                        m_window->showMinimized();
                });
            else
                restoreProgram();
        }
    } else if (m_programMinimised && !settling) {
        // Restoring the program from another of its windows brings the
        // watched window back to the front.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !w->isMinimized())
            restoreProgram();
    }
    return QObject::eventFilter(watched, event);
}
