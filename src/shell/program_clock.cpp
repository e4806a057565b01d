/*
 * Supplies the program's time source: a real clock on QElapsedTimer and QTimer, a fake clock that
 * tests advance by hand, and a global override that picks between them. ClockTimer stores the
 * interval, mode and action; each implementation decides when fire() runs. The fake clock and its
 * timers share a list through a shared_ptr. A timer that outlives its clock can still unregister
 * itself, and it knows the clock is gone when it holds the last reference.
 */
#include "shell/program_clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <vector>

namespace {

class QtClockTimer : public ClockTimer {
public:
    QtClockTimer()
    {
        // The connection belongs to m_timer and ends when the timer is destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
    }
    void start() override
    {
        // Mode and interval are read at start, so later changes need another start().
        m_timer.setSingleShot(m_singleShot);
        m_timer.start(m_interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtProgramClock : public ProgramClock {
public:
    QtProgramClock() { m_elapsed.start(); }
    qint64 nowMs() const override { return m_elapsed.elapsed(); }
    std::unique_ptr<ClockTimer> createTimer() override { return std::make_unique<QtClockTimer>(); }

private:
    QElapsedTimer m_elapsed;
};

// nullptr means programClock() returns the real clock.
ProgramClock *g_clockOverride = nullptr;

} // namespace

std::unique_ptr<ClockTimer> ProgramClock::createTimer(int intervalMs, bool singleShot,
                                                      std::function<void()> action)
{
    std::unique_ptr<ClockTimer> t = createTimer();
    t->setInterval(intervalMs);
    t->setSingleShot(singleShot);
    t->setAction(std::move(action));
    return t;
}

ProgramClock &realProgramClock()
{
    static QtProgramClock clock;
    return clock;
}

ProgramClock &programClock()
{
    return g_clockOverride ? *g_clockOverride : realProgramClock();
}

void setProgramClockOverride(ProgramClock *clock)
{
    g_clockOverride = clock;
}

// --- Fake clock ------------------------------------------------------------------

class FakeProgramClock::Timer : public ClockTimer {
public:
    Timer(FakeProgramClock *clock, std::shared_ptr<std::vector<Timer *>> list)
        : m_clock(clock), m_list(std::move(list))
    {
        m_list->push_back(this);
    }
    ~Timer() override { std::erase(*m_list, this); }

    void start() override
    {
        // A use count of one means the clock has released the list, so m_clock must not be
        // touched.
        if (m_list.use_count() == 1)
            return; // the clock is gone
        m_active = true;
        m_due = m_clock->m_now + m_interval;
        // The sequence number orders timers that fall due at the same time by when they were
        // started.
        m_order = ++m_clock->m_sequence;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void elapse()
    {
        if (m_singleShot) {
            m_active = false;
        } else {
            // A repeating timer with interval 0 moves by 1 ms, so advance() cannot loop forever:
            // due at 10, advancing to 12 fires at 10, 11 and 12.
            m_due += qMax(1, m_interval);
            m_order = ++m_clock->m_sequence;
        }
        fire();
    }

    FakeProgramClock *m_clock;
    std::shared_ptr<std::vector<Timer *>> m_list;
    bool m_active = false;
    qint64 m_due = 0;
    quint64 m_order = 0;
};

FakeProgramClock::FakeProgramClock() : m_timers(std::make_shared<std::vector<Timer *>>()) {}

FakeProgramClock::~FakeProgramClock()
{
    // Timers that outlive the clock stay registered but inactive.
    for (Timer *t : *m_timers)
        t->m_active = false;
}

std::unique_ptr<ClockTimer> FakeProgramClock::createTimer()
{
    return std::make_unique<Timer>(this, m_timers);
}

void FakeProgramClock::advance(qint64 ms)
{
    const qint64 target = m_now + qMax<qint64>(0, ms);
    for (;;) {
        Timer *next = nullptr;
        for (Timer *t : *m_timers)
            if (t->m_active && t->m_due <= target
                && (!next || t->m_due < next->m_due
                    || (t->m_due == next->m_due && t->m_order < next->m_order)))
                next = t;
        if (!next)
            break;
        // qMax keeps time from running backwards when a timer already overdue fires.
        m_now = qMax(m_now, next->m_due);
        next->elapse();
    }
    // The clock ends at the target even when nothing fell due.
    m_now = target;
}

bool FakeProgramClock::advanceUntil(const std::function<bool()> &done, qint64 limitMs,
                                    qint64 stepMs)
{
    // With limit 20 and step 5, done is checked at 0, 5, 10, 15 and 20, then once more after the
    // clock reaches 25.
    for (qint64 spent = 0; spent <= limitMs; spent += stepMs) {
        if (done())
            return true;
        advance(stepMs);
    }
    return done();
}

int FakeProgramClock::activeTimers() const
{
    int n = 0;
    for (const Timer *t : *m_timers)
        n += t->m_active ? 1 : 0;
    return n;
}
