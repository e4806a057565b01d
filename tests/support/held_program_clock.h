#pragma once

#include "shell/program_clock.h"
#include "vq_test.h"

#include <QString>

namespace vqtest {

// The program's clock, the one every wait of its windows runs on, held by
// the test while this lives: windows made meanwhile time their waits by it,
// and it moves only when the test moves it.
class HeldProgramClock : public FakeProgramClock {
public:
    HeldProgramClock() : m_previous(&programClock()) { setProgramClockOverride(this); }
    ~HeldProgramClock() override
    {
        setProgramClockOverride(m_previous == &realProgramClock() ? nullptr : m_previous);
    }
    HeldProgramClock(const HeldProgramClock &) = delete;
    HeldProgramClock &operator=(const HeldProgramClock &) = delete;

private:
    ProgramClock *m_previous;
};

// Types `keys` at a person's pace, `clock` moving by the same pause between
// two keys: the program sees its keys that far apart however late a busy
// machine delivers them.
inline void typeAtPace(FakeProgramClock &clock, const QString &keys)
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            QTest::qWait(kPersonPauseMs);
            clock.advance(kPersonPauseMs);
        }
        typeAtPace(keys.mid(i, 1));
    }
}

} // namespace vqtest
