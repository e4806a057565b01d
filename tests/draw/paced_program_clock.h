#pragma once

// A program clock for the suites that type into a draw window at a person's
// pace: it runs with the real time while the test types, so that every key
// comes at its moment of a number's display, and it hurries where the test
// only waits for the window (the rest of a display, an automatic draw's
// interval), so that those seconds cost none.

#include "shell/program_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <functional>
#include <memory>

namespace fixtures {

class PacedProgramClock : public ProgramClock {
public:
    PacedProgramClock()
    {
        m_real.start();
        m_follow.setTimerType(Qt::PreciseTimer);
        m_follow.setInterval(5);
        QObject::connect(&m_follow, &QTimer::timeout, [this] { moveTo(m_real.elapsed()); });
        m_follow.start();
    }

    qint64 nowMs() const override { return m_clock.nowMs(); }
    std::unique_ptr<ClockTimer> createTimer() override { return m_clock.createTimer(); }

    // Lets `ms` pass on this clock at once, the event loop running between
    // its steps as it would between the real timers.
    void hurry(int ms)
    {
        for (int spent = 0; spent < ms; spent += kStepMs) {
            step(qMin(kStepMs, ms - spent));
            settleEvents();
        }
    }

    // The same until `done` holds, or `limitMs` passed on this clock.
    bool hurryUntil(const std::function<bool()> &done, int limitMs = 15000)
    {
        for (int spent = 0;; spent += kStepMs) {
            settleEvents();
            if (done())
                return true;
            if (spent >= limitMs)
                return false;
            step(kStepMs);
        }
    }

private:
    static constexpr int kStepMs = 10;

    static void settleEvents()
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The real time since the last move, added to what was hurried.
    void moveTo(qint64 realMs)
    {
        const qint64 passed = realMs - m_followed;
        m_followed = realMs;
        step(passed);
    }

    void step(qint64 ms)
    {
        // A timer's action that runs the event loop meets this clock's own
        // move there: that time is added once the action is over.
        if (m_moving) {
            m_owed += ms;
            return;
        }
        m_moving = true;
        m_clock.advance(ms);
        while (m_owed > 0) {
            const qint64 owed = m_owed;
            m_owed = 0;
            m_clock.advance(owed);
        }
        m_moving = false;
    }

    FakeProgramClock m_clock;
    QElapsedTimer m_real;
    qint64 m_followed = 0;
    QTimer m_follow;
    bool m_moving = false;
    qint64 m_owed = 0;
};

} // namespace fixtures
