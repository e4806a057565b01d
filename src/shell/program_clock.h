#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// A timer of the program's clock: single-shot or repeating, calling its
// action on the user-interface thread. Destroying it cancels it.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;

    void setSingleShot(bool on) { m_singleShot = on; }
    bool isSingleShot() const { return m_singleShot; }
    void setInterval(int ms) { m_interval = qMax(0, ms); }
    int interval() const { return m_interval; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    void start(int ms)
    {
        setInterval(ms);
        start();
    }
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

protected:
    void fire()
    {
        if (m_action)
            m_action();
    }

    bool m_singleShot = false;
    int m_interval = 0;
    std::function<void()> m_action;
};

// The program's one time source for waits: every animation, wait and
// housekeeping timer of the draw windows, and the other windows' waits (a
// typed text stored once typing pauses), come from it, so tests drive them
// by hand.
class ProgramClock {
public:
    virtual ~ProgramClock() = default;
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;

    std::unique_ptr<ClockTimer> createTimer(int intervalMs, bool singleShot,
                                            std::function<void()> action);
};

// The real clock, on QTimer.
ProgramClock &realProgramClock();
// The clock the windows created from now on use: the real one unless a
// test put another in place (nullptr restores the real one).
ProgramClock &programClock();
void setProgramClockOverride(ProgramClock *clock);

// A clock that moves only when told: advance() fires every timer that falls
// due, in time order, with the clock set to each due time.
class FakeProgramClock : public ProgramClock {
public:
    FakeProgramClock();
    ~FakeProgramClock() override;
    using ProgramClock::createTimer;
    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<ClockTimer> createTimer() override;

    void advance(qint64 ms);
    // Advances in steps of `stepMs` until `done` holds or `limitMs` passed;
    // true when `done` held.
    bool advanceUntil(const std::function<bool()> &done, qint64 limitMs, qint64 stepMs = 5);
    int activeTimers() const;

private:
    class Timer;
    friend class Timer;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
    std::shared_ptr<std::vector<Timer *>> m_timers;
};
