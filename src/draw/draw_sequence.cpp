/*
 * Runs a queue of timed actions and sound waits one at a time on a single clock timer, and decides
 * when a winning card is announced. Adding a step starts the timer only when no timer is pending
 * and no action is running. Each firing handles the front step, then schedules the next one; once
 * the queue is empty, the stored whenIdle actions run. The WinnerAnnouncer keeps one done flag per
 * winner kind, so a kind is announced once until rearm() clears the flags.
 */
#include "draw/draw_sequence.h"

#include "platform/folders.h"
#include "platform/sound_player.h"

namespace draw {

StepQueue::StepQueue(QObject *parent, ProgramClock &clock)
    : QObject(parent), m_timer(clock.createTimer(0, true, [this] { fire(); }))
{
}

void StepQueue::add(int delayMs, std::function<void()> action)
{
    Step s;
    // A negative delay is clamped to 0, so the step runs on the next timer pass.
    s.delayMs = qMax(0, delayMs);
    s.action = std::move(action);
    m_steps.append(std::move(s));
    schedule();
}

void StepQueue::addWaitForSound(SoundPlayer *player, int capMs, int pollMs)
{
    Step s;
    s.waitFor = player;
    s.capMs = capMs;
    // Each poll adds pollMs to the time waited; with 0 the cap could never be reached and the wait
    // would last as long as the sound plays.
    s.pollMs = qMax(1, pollMs);
    m_steps.append(std::move(s));
    schedule();
}

void StepQueue::whenIdle(std::function<void()> action)
{
    if (isIdle()) {
        action();
        return;
    }
    m_idle.append(std::move(action));
}

void StepQueue::cancel()
{
    m_timer->stop();
    m_steps.clear();
    m_idle.clear();
    m_running = false;
    m_waited = 0;
}

void StepQueue::schedule()
{
    // While an action runs, steps it adds only queue up; fire() schedules them once the action
    // returns.
    if (m_timer->isActive() || m_running || m_steps.isEmpty())
        return;
    const Step &next = m_steps.first();
    // A sound wait checks the player at once instead of after a delay.
    m_timer->start(next.waitFor ? 0 : next.delayMs);
}

void StepQueue::fire()
{
    if (m_steps.isEmpty())
        return;
    Step &step = m_steps.first();
    if (step.waitFor) {
        // With capMs 3000 and pollMs 100, the player is polled up to 30 more times; the step is
        // then dropped whether the sound has stopped or not.
        if (step.waitFor->isPlaying() && m_waited < step.capMs) {
            m_waited += step.pollMs;
            m_timer->start(step.pollMs);
            return;
        }
        m_waited = 0;
        m_steps.removeFirst();
    } else {
        // The action is moved out before the step is removed, since the removal destroys the step
        // and the action may change m_steps itself.
        std::function<void()> action = std::move(step.action);
        m_steps.removeFirst();
        // An action may cancel the queue or add steps: it runs with the
        // queue marked busy so that nothing starts under it.
        m_running = true;
        if (action)
            action();
        m_running = false;
    }
    if (!m_steps.isEmpty()) {
        schedule();
        return;
    }
    // The callbacks are moved into a local list, so the loop walks a list that the callbacks
    // cannot change.
    const auto idle = std::move(m_idle);
    m_idle.clear();
    for (const auto &a : idle)
        a();
}

void WinnerAnnouncer::rearm()
{
    for (bool &d : m_done)
        d = false;
}

QList<Announcement> WinnerAnnouncer::check(int fullCards, int oneLine, int twoLines,
                                           const QString &popupOption, const QString &popupOptionB,
                                           const QString &jingleOption, bool jingleFileExists)
{
    QList<Announcement> out;
    struct Kind {
        WinnerKind kind;
        int count;
        const QString &option;
        const char *caption;
    };
    QList<Kind> kinds;
    // Bingo tracks only the full card; lotto also tracks one and two lines, and both line kinds
    // use popupOptionB.
    if (m_game == GameKind::Bingo) {
        kinds.append({WinnerKind::FullCard, fullCards, popupOption, "GRILLE COMPLÈTE"});
    } else {
        kinds.append({WinnerKind::FullCard, fullCards, popupOption, "CARTE PLEINE"});
        kinds.append({WinnerKind::OneLine, oneLine, popupOptionB, "UNE LIGNE"});
        kinds.append({WinnerKind::TwoLines, twoLines, popupOptionB, "DEUX LIGNES"});
    }
    for (const Kind &k : kinds) {
        bool &done = m_done[int(k.kind)];
        // A kind is announced only when exactly one card has that win and the kind is not done
        // yet. Two simultaneous full cards give no announcement and leave the flag unset.
        if (k.count != 1 || done)
            continue;
        Announcement a;
        a.kind = k.kind;
        a.alertCaption = QStringLiteral("CARTE GAGNANTE - ") + QString::fromUtf8(k.caption);
        // An empty option gives a popup after 100 ms. "Y" also gives a popup, with a callout in
        // lotto only and no delay for one line. Any other value gives no popup.
        if (k.option.isEmpty()) {
            a.popup = true;
            a.popupDelayMs = 100;
        } else if (k.option == QLatin1String("Y")) {
            a.popup = true;
            a.callout = m_game == GameKind::Lotto;
            a.popupDelayMs = k.kind == WinnerKind::OneLine ? 0 : 100;
        }
        a.jingle = jingleOption == QLatin1String("Y") && jingleFileExists;
        // With neither popup nor jingle, the kind is not marked done, so a later check can still
        // announce it.
        if (!a.popup && !a.jingle)
            continue;
        done = true;
        out.append(a);
    }
    return out;
}

QString jingleFile()
{
    return programDir() + QStringLiteral("/Sons/Pup.wav");
}

} // namespace draw
