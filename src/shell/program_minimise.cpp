#include "shell/program_minimise.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <utility>

ProgramMinimiser::ProgramMinimiser(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void ProgramMinimiser::minimiseProgram()
{
    if (m_programMinimised)
        return;
    m_programMinimised = true;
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

void ProgramMinimiser::restoreProgram()
{
    if (!m_programMinimised)
        return;
    m_programMinimised = false;
    const QList<Minimised> windows = std::exchange(m_others, {});
    for (const Minimised &m : windows) {
        if (!m.window)
            continue;
        m.window->removeEventFilter(this);
        if (m.window->isMinimized())
            m.window->setWindowState(m.state & ~Qt::WindowMinimized);
    }
    if (m_window->isMinimized())
        m_window->setWindowState(m_stateBefore & ~Qt::WindowMinimized);
    m_window->raise();
    m_window->activateWindow();
}

bool ProgramMinimiser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowStateChange)
        return QObject::eventFilter(watched, event);
    if (watched == m_window) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool was = change->oldState() & Qt::WindowMinimized;
        if (m_window->isMinimized() && !was && !m_programMinimised) {
            m_stateBefore = change->oldState();
            minimiseProgram();
        } else if (!m_window->isMinimized() && was) {
            restoreProgram();
        }
    } else if (m_programMinimised) {
        // Restoring the program from another of its windows brings the
        // watched window back to the front.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && !w->isMinimized())
            restoreProgram();
    }
    return QObject::eventFilter(watched, event);
}
