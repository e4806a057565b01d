#pragma once

#include <QString>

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

// Message 417 followed by "<page> / <pages>.".
QString pageStepText(int page, int pages);

// "Écriture du PDF : page <page> / <pages>."
QString pdfPageStepText(int page, int pages);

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

private:
    PaintProgress &m_progress;
    qint64 m_lastPump = -1;
};
