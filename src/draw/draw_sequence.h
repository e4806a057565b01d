#pragma once

#include "draw/draw_profile.h"
#include "shell/program_clock.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class SoundPlayer;

namespace draw {

// The waits of the draw window's display as a chain of timed steps on one
// timer of the program clock: no nested event loop, and one cancel() drops everything pending, so
// nothing of a draw happens after a stop, a reset or a close.
class StepQueue : public QObject {
public:
    explicit StepQueue(QObject *parent = nullptr, ProgramClock &clock = programClock());

    // Runs `action` `delayMs` after the previous step (at once for 0 when
    // nothing is pending).
    void add(int delayMs, std::function<void()> action);
    // Waits until `player` has stopped, checking every `pollMs`, at most
    // `capMs` (a player that never reports the end can't hold the draw).
    void addWaitForSound(SoundPlayer *player, int capMs, int pollMs = 100);
    // Runs once the queue is empty (after the pending steps, or at once).
    void whenIdle(std::function<void()> action);

    void cancel();
    bool isIdle() const { return m_steps.isEmpty() && !m_running; }
    int pending() const { return int(m_steps.size()); }

private:
    struct Step {
        int delayMs = 0;
        std::function<void()> action;
        SoundPlayer *waitFor = nullptr;
        int capMs = 0;
        int pollMs = 100;
    };
    void schedule();
    void fire();

    std::unique_ptr<ClockTimer> m_timer;
    QList<Step> m_steps;
    QList<std::function<void()>> m_idle;
    bool m_running = false;
    int m_waited = 0;
};

// The kinds of first winner announced.
enum class WinnerKind { FullCard, OneLine, TwoLines };

// What to do for one kind whose list holds its first single card.
struct Announcement {
    WinnerKind kind = WinnerKind::FullCard;
    bool popup = false;   // the alert
    bool callout = false; // the callout at the kind's list box
    int popupDelayMs = 0; // before the pop-up
    bool jingle = false;  // "Pup.wav"
    QString alertCaption; // "CARTE GAGNANTE - ..."
};

// The first-winner rule: a kind is announced when its list holds exactly one
// card while its flag is still down; the flag goes up when something is
// shown or played. A list that jumps from none to two cards is not announced.
class WinnerAnnouncer {
public:
    explicit WinnerAnnouncer(GameKind game) : m_game(game) {}

    // Flags down: window shown, reset.
    void rearm();
    void rearm(WinnerKind kind) { m_done[int(kind)] = false; }
    bool announced(WinnerKind kind) const { return m_done[int(kind)]; }

    // `counts`: cards in the full-card, one-line and two-line lists (bingo:
    // the full card only). `popupOption`, `popupOptionB`: the stored values
    // named by STR_REG_CP_ECRAN and STR_REG_CP_ECRAN_B; `jingleOption` the
    // value named by STR_REG_CP_LCSON; `jingleFileExists` whether Pup.wav is
    // there.
    QList<Announcement> check(int fullCards, int oneLine, int twoLines, const QString &popupOption,
                              const QString &popupOptionB, const QString &jingleOption,
                              bool jingleFileExists);

private:
    GameKind m_game;
    bool m_done[3] = {false, false, false};
};

// "Sons/Pup.wav" beside the program.
QString jingleFile();

} // namespace draw
