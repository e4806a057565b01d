#pragma once

#include "draw/draw_engine.h"
#include "draw/draw_profile.h"
#include "shell/program_clock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace draw {

// --- Automatic draws ---------------------------------------------------------

// The states of a run of automatic draws.
enum class AutoState {
    Manual,        // no run: TAA empty
    Waiting,       // the wait before the next number
    Drawing,       // the wait is over; the number comes once nothing holds it
    Showing,       // a number drawn by the run is on display
    StopRequested, // a stop came while a number was on display
    Finished,      // every number is out; TAA stays "OK" until a stop
};

// The four texts of the status labels.
enum class AutoStatus { Running, StopRequested, Stopped, LastNumber };
QString automaticStatusText(AutoStatus status);

// One run of automatic draws on the program clock: wait, draw, wait for the
// number's display to end (voice and full-screen time included), wait
// again... One run at a time; a stop never draws another number.
class AutomaticDraws {
public:
    struct Hooks {
        // A random draw with its display; false when no number was drawn.
        std::function<bool()> drawNumber;
        // The previous number's display has ended and no box or question of
        // the window is open.
        std::function<bool()> readyToDraw;
        std::function<void(AutoStatus)> status;
        // The run has ended on a stop request (not on abort()).
        std::function<void()> stopped;
    };

    AutomaticDraws(DrawEngine &engine, Hooks hooks, ProgramClock &clock = programClock());

    // Starts (or resumes) with `delayMs` before each number: TAA "OK" and
    // RTir the numbers still to draw. A run whose stop is pending goes on as
    // the same run. False when every number is out.
    bool start(int delayMs);
    // The stop request: TAA emptied; a number on display completes first.
    void requestStop();
    // Reset and closing: the run ends at once, nothing more is drawn.
    void abort();

    AutoState state() const { return m_state; }
    bool running() const { return m_state != AutoState::Manual; }
    int RTir() const { return m_RTir; }
    int DelayTT() const { return m_DelayTT; }
    // How often a pending draw or a display's end is looked at.
    static constexpr int kPollMs = 20;

private:
    void wait();
    void tryDraw();
    void watchDisplay();
    void end(bool byStop);

    DrawEngine &m_engine;
    Hooks m_hooks;
    std::unique_ptr<ClockTimer> m_timer;
    AutoState m_state = AutoState::Manual;
    bool m_stopRequested = false;
    int m_RTir = 0;
    int m_DelayTT = 0;
    int m_made = 0;
};

// "Tirs aléatoires toutes les " (bingo "Tir aléatoire toute les ").
QString intervalButtonCaption(GameKind kind);

// The check of the interval field: nullopt when `trimmed` is a whole number
// of seconds from 1 to 200, else the message to show.
std::optional<QString> intervalRefusal(const QString &trimmed);

// "Tirage automatique impossible. Le tirage est déjà terminé"; `fromDialog`:
// the English text of the start through the dialog, which differs.
QString automaticDrawsOverText(GameKind kind, bool fromDialog);

// The automation dialog's checks of its two times (French only): nullopt
// when both are whole numbers of seconds from 1 to 200; else the field at
// fault (0 display time, 1 interval) and the message.
struct AutomationRefusal {
    int field = 0;
    QString message;
};
std::optional<AutomationRefusal> automationRefusal(const QString &displayTime,
                                                   const QString &interval);
// Leaving a time field: an empty text, or one that reads as a decimal number
// ("2,5" or "2.5"), is kept.
bool automationTimeReadable(const QString &trimmed);
// The stored counter-animation choice after a run: true "Activer", false
// "Désactiver", nullopt when the value names neither.
std::optional<bool> counterAnimationFromStored(const QString &stored);

// --- Cancelling a number -----------------------------------------------------

// The message of a refused cancel: no number, only one, none selected.
QString cancelRefusalText(DrawEngine::CancelStatus status);
QString cancelChooseNumberText();
// "Voulez - vous supprimer le numéro < 07 > de la liste ?"
QString cancelQuestionText(const QString &number);

} // namespace draw
