#pragma once

#include <QList>
#include <QString>

#include <functional>

// Progress shown while a painter fills a long document. Painters speak to
// this small interface; the default is the shell's shared progress dialog,
// and tests can put another display in its place through setPaintProgress().
class PaintProgress {
public:
    virtual ~PaintProgress() = default;
    virtual void start(int maximum) = 0;
    // Label text and gauge position (a position of 0 leaves the gauge).
    virtual void step(const QString &label, int position) = 0;
    virtual void finish() = 0;
};

PaintProgress &paintProgress();
// Installs another progress display (not owned); nullptr restores the default.
void setPaintProgress(PaintProgress *progress);

// One gauge over a job made of several phases (reading the cards, painting
// them): each phase fills its share of the gauge, and the progress a painter
// shows inside a phase moves within that share instead of starting the gauge
// again, so the gauge goes once from empty to full and stays up between the
// phases. Shown from construction to destruction, on every path.
class PhasedProgress : public PaintProgress {
public:
    // `weights`: the relative length of each phase, in order.
    explicit PhasedProgress(const QList<int> &weights);
    ~PhasedProgress() override;
    PhasedProgress(const PhasedProgress &) = delete;
    PhasedProgress &operator=(const PhasedProgress &) = delete;

    // Starts the next phase; its share starts where the previous phase's
    // ended. A phase whose work labels its own steps (a painter) needs no
    // label.
    void beginPhase(const QString &label = QString());

    void start(int maximum) override;
    void step(const QString &label, int position) override;
    void finish() override {}

private:
    PaintProgress *m_outer;
    PaintProgress *m_installed; // put back at the end
    QList<int> m_starts;        // gauge position where each phase starts, then the end
    int m_phase = -1;
    int m_maximum = 1; // of the painter's own progress in the current phase
    qint64 m_lastPump = -1;
};

// Message 417 followed by "<page> / <pages>.".
QString pageStepText(int page, int pages);

// "Écriture du PDF : page <page> / <pages>."
QString pdfPageStepText(int page, int pages);

// "Émission des cartes : <card> / <cards>."
QString issueStepText(int card, int cards);
// "Lecture des cartes du jeu."
QString readingCardsText();

// Pages needed for `items` at `perPage` a page, rounded up.
int pagesFor(int items, int perPage);

// Shows the progress for one painting and hides it again on every path,
// also when the painter stops with an error. Events are processed at most
// every few dozen milliseconds, so a long job stays live without slowing down.
class ProgressScope {
public:
    explicit ProgressScope(int maximum, PaintProgress &progress = paintProgress());
    ~ProgressScope();
    ProgressScope(const ProgressScope &) = delete;
    ProgressScope &operator=(const ProgressScope &) = delete;

    void step(const QString &label, int position);
    void pageStep(int page, int pages, int position) { step(pageStepText(page, pages), position); }
    // The step shown and painted now, however soon after the last one: what
    // the window says through a long wait that follows.
    void showNow(const QString &label, int position);
    // Runs `work`, a call that waits on the disk (a sync), on a thread of its
    // own while this one keeps processing events, the user's input held
    // back: the progress stays painted through a slow disk's long wait.
    // Gives what `work` returned, once it has returned.
    static bool whileShown(const std::function<bool()> &work);

private:
    PaintProgress &m_progress;
    qint64 m_lastPump = -1;
};
