/*
 * Holds the state machine of automatic draws and the texts and field checks around them.
 * AutomaticDraws drives a run through one single-shot timer from the program clock: wait() arms
 * the delay, tryDraw() draws once the readyToDraw hook allows it, and watchDisplay() polls until
 * the number's display ends, then waits again, finishes, or ends on a pending stop. Each step sets
 * the timer's action before starting it, so only one step is pending at a time. The engine's TAA
 * is set to "OK" by start and emptied by requestStop and abort; the hooks report status changes
 * and a run ended by a stop.
 */
#include "draw/automatic_draws.h"

#include "shell/texts.h"

namespace draw {

QString automaticStatusText(AutoStatus status)
{
    switch (status) {
    case AutoStatus::Running:
        return frEn(QStringLiteral("     Tirage automatique >> EN COURS"),
                    QStringLiteral("Auto Draw >> IN PROGRESS"));
    case AutoStatus::StopRequested:
        return frEn(QStringLiteral("     Tirage automatique >> DEMANDE D'ARRET"),
                    QStringLiteral("Auto Draw >> REQUEST STOP"));
    case AutoStatus::Stopped:
        return frEn(QStringLiteral("     Tirage automatique >> ARRÊT "),
                    QStringLiteral("Auto Draw >> OFF "));
    case AutoStatus::LastNumber:
        return frEn(QStringLiteral("     Tirage automatique >> TERMINÉ"),
                    QStringLiteral("Auto Draw >> DONE"));
    }
    // Reached only for a value outside the enum: an empty text.
    return {};
}

AutomaticDraws::AutomaticDraws(DrawEngine &engine, Hooks hooks, ProgramClock &clock)
    : m_engine(engine), m_hooks(std::move(hooks)), m_timer(clock.createTimer())
{
    // Single-shot: each step restarts the timer itself with its own action and delay.
    m_timer->setSingleShot(true);
}

bool AutomaticDraws::start(int delayMs)
{
    // Refused before anything changes, so no status is sent and TAA keeps its value.
    if (m_engine.allDrawn())
        return false;
    m_engine.TAA = QStringLiteral("OK");
    m_stopRequested = false;
    // With maxNumber 90 and 20 numbers out, this run makes at most 70 draws.
    m_RTir = m_engine.profile().maxNumber - m_engine.drawnCount();
    m_DelayTT = qMax(0, delayMs);
    // The count restarts on every start, so a resumed run measures its draws against the new RTir.
    m_made = 0;
    if (m_hooks.status)
        m_hooks.status(AutoStatus::Running);
    switch (m_state) {
    case AutoState::Showing:
    case AutoState::StopRequested:
        // The number on display ends first; the same run goes on after it.
        m_state = AutoState::Showing;
        break;
    case AutoState::Waiting:
    case AutoState::Drawing:
        break; // already running: the new pace applies from the next wait
    case AutoState::Manual:
    case AutoState::Finished:
        wait();
        break;
    }
    return true;
}

void AutomaticDraws::wait()
{
    m_state = AutoState::Waiting;
    // Replaces whatever action was pending; the draw happens when this delay ends.
    m_timer->setAction([this] {
        m_state = AutoState::Drawing;
        tryDraw();
    });
    m_timer->start(m_DelayTT);
}

void AutomaticDraws::tryDraw()
{
    // A box or question of the window holds the draw until it is answered.
    if (m_hooks.readyToDraw && !m_hooks.readyToDraw()) {
        // Nothing is counted or drawn while held; the same check comes back in kPollMs.
        m_timer->setAction([this] { tryDraw(); });
        m_timer->start(kPollMs);
        return;
    }
    // Sent just before the last number is drawn: with maxNumber 90, when 89 are out.
    if (m_engine.drawnCount() == m_engine.profile().maxNumber - 1 && m_hooks.status)
        m_hooks.status(AutoStatus::LastNumber);
    // Counted before the hook runs, so a draw that ends the run is still counted.
    ++m_made;
    m_state = AutoState::Showing; // a stop during the draw lets the number complete
    const bool drawn = m_hooks.drawNumber && m_hooks.drawNumber();
    // The drawNumber hook can call abort() before returning; the run must then leave the timer
    // alone.
    if (m_state == AutoState::Manual)
        return; // the draw's own handling ended the run (a reset or a close)
    // A failed draw sets the count to RTir, so watchDisplay finishes the run instead of waiting
    // again.
    if (!drawn)
        m_made = m_RTir;
    watchDisplay();
}

void AutomaticDraws::watchDisplay()
{
    if (m_hooks.readyToDraw && !m_hooks.readyToDraw()) {
        m_timer->setAction([this] { watchDisplay(); });
        m_timer->start(kPollMs);
        return;
    }
    // A stop that came while the number was on display takes effect only here, once its display
    // has ended.
    if (m_stopRequested) {
        end(true);
        return;
    }
    if (m_made >= m_RTir || m_engine.allDrawn()) {
        // TAA stays "OK": the draw controls wait for a stop.
        m_state = AutoState::Finished;
        return;
    }
    wait();
}

void AutomaticDraws::requestStop()
{
    // Emptied at once, even when no run is going.
    m_engine.TAA.clear();
    if (m_state == AutoState::Manual)
        return;
    if (m_hooks.status)
        m_hooks.status(AutoStatus::StopRequested);
    if (m_state == AutoState::Showing || m_state == AutoState::StopRequested) {
        m_stopRequested = true;
        m_state = AutoState::StopRequested;
        return;
    }
    // During a wait nothing more is drawn.
    end(true);
}

// Unlike end(), sends no status and does not call the stopped hook.
void AutomaticDraws::abort()
{
    m_timer->stop();
    m_engine.TAA.clear();
    m_stopRequested = false;
    m_state = AutoState::Manual;
}

void AutomaticDraws::end(bool byStop)
{
    // Stopping the timer keeps a pending wait or poll from firing after the run has ended.
    m_timer->stop();
    m_stopRequested = false;
    m_state = AutoState::Manual;
    if (byStop) {
        if (m_hooks.status)
            m_hooks.status(AutoStatus::Stopped);
        if (m_hooks.stopped)
            m_hooks.stopped();
    }
}

QString intervalButtonCaption(GameKind kind)
{
    return kind == GameKind::Bingo ? QStringLiteral("Tir aléatoire toute les ")
                                   : QStringLiteral("Tirs aléatoires toutes les ");
}

// Whole numbers from 1 to 200 pass; text that is not a whole number ("2.5", "", "abc") gets the
// first message, out of range ("0", "250") the second.
std::optional<QString> intervalRefusal(const QString &trimmed)
{
    bool ok = false;
    const int seconds = trimmed.toInt(&ok);
    if (!ok)
        return frEn(QStringLiteral("La valeur doit être comprise entre 1 et 200."),
                    QStringLiteral("The value must be between 1 and 200."));
    if (seconds <= 0 || seconds > 200)
        return frEn(QStringLiteral("La valeur doit être comprise entre 1 et 200 secondes."),
                    QStringLiteral("The value must be between 1 and 200 seconds."));
    return std::nullopt;
}

QString automaticDrawsOverText(GameKind kind, bool fromDialog)
{
    // Only the English text depends on this: a lotto start through the dialog speaks of the draw
    // session.
    const bool session = fromDialog && kind == GameKind::Lotto;
    return frEn(QStringLiteral("Tirage automatique impossible. Le tirage est déjà terminé"),
                session
                    ? QStringLiteral("Unable to automatically draw. The draw session has "
                                     "already ended")
                    : QStringLiteral("Unable to automatically draw. The draw has already ended"));
}

std::optional<AutomationRefusal> automationRefusal(const QString &displayTime,
                                                   const QString &interval)
{
    // Both fields are checked for emptiness before either range, so "500" and "" is refused on
    // field 1, the empty interval.
    const QString fields[2] = {displayTime, interval};
    for (int f = 0; f < 2; ++f)
        if (fields[f].isEmpty())
            return AutomationRefusal{
                f, QStringLiteral("Merci de saisir une valeur entre 2 et 200 (secondes)")};
    for (int f = 0; f < 2; ++f) {
        bool ok = false;
        const int seconds = fields[f].toInt(&ok);
        // Bounds are inclusive: "1" and "200" pass, "0" and "201" are refused.
        if (!ok || seconds < 1 || seconds > 200)
            return AutomationRefusal{
                f, QStringLiteral("Le nombre doit être compris entre 1 et 200 (secondes).")};
    }
    return std::nullopt;
}

bool automationTimeReadable(const QString &trimmed)
{
    if (trimmed.isEmpty())
        return true;
    QString text = trimmed;
    // The comma becomes a point so "2,5" reads as 2.5.
    text.replace(u',', u'.');
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

std::optional<bool> counterAnimationFromStored(const QString &stored)
{
    // "N" turns the animation off; an empty value or "O" turns it on; any other value gives
    // nullopt.
    if (stored == QLatin1String("N"))
        return false;
    if (stored.isEmpty() || stored == QLatin1String("O"))
        return true;
    return std::nullopt;
}

QString cancelRefusalText(DrawEngine::CancelStatus status)
{
    switch (status) {
    case DrawEngine::CancelStatus::NoNumber:
        return frEn(QStringLiteral("Aucun numéro tiré."), QStringLiteral("No number drawn."));
    case DrawEngine::CancelStatus::OnlyOneNumber:
        return frEn(
            QStringLiteral("Il faut au moins deux tirs effectués avant de lancer cette fonction."),
            QStringLiteral("At least two shots must be made before launching this function."));
    case DrawEngine::CancelStatus::NotDrawn:
        return cancelChooseNumberText();
    case DrawEngine::CancelStatus::Done:
        break;
    }
    // Done, or a value outside the enum, gives an empty text.
    return {};
}

QString cancelChooseNumberText()
{
    return frEn(QStringLiteral("Choisir un numéro tiré dans la liste."),
                QStringLiteral("Choose a number drawn from the list."));
}

QString cancelQuestionText(const QString &number)
{
    return frEn(QStringLiteral("Voulez - vous supprimer le numéro < ") + number
                    + QStringLiteral(" > de la liste ?"),
                QStringLiteral("Do you want to remove number < ") + number
                    + QStringLiteral(" > from the list?"));
}

} // namespace draw
