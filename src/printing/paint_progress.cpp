/*
 * Progress display for long painting jobs. By default it drives the shell's gauge dialog;
 * setPaintProgress swaps in another display through one global pointer. ProgressScope shows a
 * display from construction to destruction and lets the event loop repaint between steps, at most
 * once every 40 ms. PhasedProgress installs itself as that global display, so each painter's
 * ProgressScope lands inside the current phase's share of one outer gauge; beginPhase must come
 * before a phase's steps, and its destructor puts the previous display back.
 */
#include "printing/paint_progress.h"

#include "shell/progress_dialog.h"
#include "shell/texts.h"

#include <QApplication>
#include <QDateTime>
#include <QThread>

#include <chrono>
#include <future>

namespace {

// The shell's shared progress dialog, which the user cannot close.
class GaugePaintProgress : public PaintProgress {
public:
    void start(int maximum) override
    {
        // Without an application object there is no dialog to drive.
        if (!qApp)
            return;
        Tfrmgauge &g = frmgauge();
        // A zero or negative maximum still gives the gauge a span of 1.
        g.setMaximum(qMax(1, maximum));
        g.setPosition(0);
        g.setStepText(QString());
        g.showAbove(nullptr); // above the window named by the running ProgressOwner
    }
    void step(const QString &label, int position) override
    {
        if (!qApp)
            return;
        Tfrmgauge &g = frmgauge();
        g.setStepText(label);
        if (position > 0)
            g.setPosition(position);
    }
    void finish() override
    {
        if (qApp)
            frmgauge().hide();
    }
};

PaintProgress *g_installed = nullptr;

} // namespace

PaintProgress &paintProgress()
{
    // Built on the first call and used whenever nothing is installed.
    static GaugePaintProgress gauge;
    return g_installed ? *g_installed : gauge;
}

void setPaintProgress(PaintProgress *progress)
{
    g_installed = progress;
}

QString pageStepText(int page, int pages)
{
    // An empty message 417 falls back to the French text; pageStepText(3, 12) ends in "3 / 12.".
    QString head = Lgn(417);
    if (head.isEmpty())
        head = QStringLiteral("Création de la page n° ");
    return head + QString::number(page) + QStringLiteral(" / ") + QString::number(pages)
           + QLatin1Char('.');
}

QString pdfPageStepText(int page, int pages)
{
    return QStringLiteral("Écriture du PDF : page %1 / %2.").arg(page).arg(pages);
}

QString issueStepText(int card, int cards)
{
    return frEn(QStringLiteral("Émission des cartes : %1 / %2."),
                QStringLiteral("Issuing cards: %1 / %2."))
        .arg(card)
        .arg(cards);
}

QString readingCardsText()
{
    return frEn(QStringLiteral("Lecture des cartes du jeu."),
                QStringLiteral("Reading the game's cards."));
}

int pagesFor(int items, int perPage)
{
    // Rounds up: 9 items at 4 a page give (9 + 3) / 4 = 3 pages; a zero or negative per-page count
    // gives 0.
    return perPage > 0 ? (items + perPage - 1) / perPage : 0;
}

ProgressScope::ProgressScope(int maximum, PaintProgress &progress) : m_progress(progress)
{
    m_progress.start(maximum);
}

ProgressScope::~ProgressScope()
{
    m_progress.finish();
}

namespace {

// Lets the program repaint between steps, at most every few dozen
// milliseconds, so a long job stays live without slowing down.
void pumpEvents(qint64 &lastPump)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A negative lastPump forces a pump.
    if (lastPump < 0 || now - lastPump >= 40) {
        lastPump = now;
        // Repaints and timers run while clicks and keys stay queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// The span of the whole gauge: enough steps for a smooth bar whatever the
// weights.
constexpr int kPhasedSpan = 10000;

} // namespace

void ProgressScope::step(const QString &label, int position)
{
    m_progress.step(label, position);
    pumpEvents(m_lastPump);
}

void ProgressScope::showNow(const QString &label, int position)
{
    m_progress.step(label, position);
    // Resetting the timestamp makes the pump happen even right after another.
    m_lastPump = -1;
    pumpEvents(m_lastPump);
}

bool ProgressScope::whileShown(const std::function<bool()> &work)
{
    // Off the GUI thread, or with no application, the work runs inline.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return work();
    std::future<bool> done = std::async(std::launch::async, work);
    while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // get() also rethrows an exception thrown by `work`.
    return done.get();
}

PhasedProgress::PhasedProgress(const QList<int> &weights)
    : m_outer(&paintProgress()), m_installed(g_installed)
{
    // Weights {1, 3} total 4 and give starts 0, 2500 and 10000; negative weights count as 0, and
    // all-zero weights put every phase at 0.
    qint64 total = 0;
    for (int w : weights)
        total += qMax(0, w);
    qint64 at = 0;
    for (int w : weights) {
        m_starts.append(total > 0 ? int(at * kPhasedSpan / total) : 0);
        at += qMax(0, w);
    }
    m_starts.append(kPhasedSpan);
    m_outer->start(kPhasedSpan);
    setPaintProgress(this);
}

PhasedProgress::~PhasedProgress()
{
    // Restored before finishing, so nothing after the destructor reaches this object.
    setPaintProgress(m_installed);
    m_outer->finish();
}

void PhasedProgress::beginPhase(const QString &label)
{
    // Calls beyond the last phase stay in it; with no weights the phase stays -1 and steps are
    // dropped.
    m_phase = qMin(m_phase + 1, int(m_starts.size()) - 2);
    m_maximum = 1;
    if (!label.isEmpty()) {
        // At least 1, since a position of 0 would leave the gauge where it was.
        m_outer->step(label, qMax(1, m_starts.value(m_phase)));
        pumpEvents(m_lastPump);
    }
}

void PhasedProgress::start(int maximum)
{
    // A painter's ProgressScope calls this: only its span is kept, and the outer gauge is not
    // restarted.
    m_maximum = qMax(1, maximum);
}

void PhasedProgress::step(const QString &label, int position)
{
    // Before the first beginPhase, a painter's steps are dropped.
    if (m_phase < 0)
        return;
    const int from = m_starts.at(m_phase);
    const int to = m_starts.at(m_phase + 1);
    // Phase 2500 to 10000, maximum 10, position 4: 2500 + 4 × 7500 / 10 = 5500; the 64-bit product
    // cannot overflow.
    const int at = from + int(qint64(qBound(0, position, m_maximum)) * (to - from) / m_maximum);
    // A position of 0 leaves the gauge where it is.
    m_outer->step(label, position > 0 ? qMax(1, at) : 0);
}
