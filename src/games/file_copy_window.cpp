/*
 * Builds the copy progress window and drives copyFileInBlocks from it. The job's hooks set the
 * window's gauge, pump events at most once every 30 ms between blocks so that Annuler can be
 * clicked, and read the window's cancel flag. Escape, the close box and the button only set that
 * flag. CopyFile deletes the window after the copy returns and only then ends the disabling of the
 * caller's window.
 */
#include "games/file_copy_window.h"

#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace {

// Minimum milliseconds between two event pumps; blocks that come closer together than this share
// one pump.
constexpr int kCopyPumpEveryMs = 30;

} // namespace

TFileProg::TFileProg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileProg"));
    setWindowTitle(QStringLiteral("FileProg"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    setFixedSize(447, 103);

    Gauge1 = new ProgressGauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setMaxValue(100);
    Gauge1->setProgress(0);
    Gauge1->setGeometry(24, 24, 385, 33);

    Button1 = new QPushButton(QStringLiteral("Annuler"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(334, 70, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFileProg::reject()
{
    // Escape cancels the copy; the window closes when the copy has ended.
    Button1Click();
}

// Ignored, so the window stays open until CopyFile deletes it after the copy.
void TFileProg::closeEvent(QCloseEvent *event)
{
    Button1Click();
    event->ignore();
}

CopyResult TFileCopy::CopyFile(QWidget *caller)
{
    // The caller's top-level window is both disabled and used as the parent; a null caller leaves
    // the progress window parentless and nothing disabled.
    QWidget *disabled = caller ? caller->window() : nullptr;
    // A child of the caller, so that a modal caller does not block its
    // "Annuler"; a window stays enabled under its disabled parent. Held by a
    // guard: the caller could go while events are processed.
    const QPointer<TFileProg> window = new TFileProg(disabled);
    window->setWindowModality(Qt::NonModal);
    std::optional<DisabledWhileWorking> busy;
    if (disabled) {
        // Centres the progress window over the disabled caller.
        window->move(disabled->geometry().center() - window->rect().center());
        busy.emplace(disabled);
    }
    window->setEnabled(true);
    window->show();

    QElapsedTimer sincePump;
    sincePump.start();
    FileCopyJob job;
    job.source = FileSource;
    job.target = FileDestination;
    job.betweenBlocks = [&] {
        if (!window)
            return;
        if (onBetweenBlocks)
            onBetweenBlocks(*window);
        // Throttles the pump: blocks coming faster than kCopyPumpEveryMs skip it, and the timer
        // restarts after each pump.
        if (sincePump.elapsed() >= kCopyPumpEveryMs) {
            // repaint draws the gauge at once, before processEvents handles the rest of the queue.
            window->Gauge1->repaint();
            QApplication::processEvents();
            sincePump.restart();
        }
    };
    // A progress window that went away cancels the copy.
    job.cancelRequested = [&] { return !window || window->cancelled(); };
    job.progress = [&](int percent) {
        if (window)
            window->Gauge1->setProgress(percent);
    };
    const CopyResult result = copyFileInBlocks(job);

    // Deletes through data(): the guard is null if the window already went away, and deleting null
    // does nothing.
    delete window.data();
    // The caller's disabling ends only after the progress window is gone.
    busy.reset();
    return result;
}

void reportCopyFailure(const CopyResult &result, QWidget *parent)
{
    // Only Failed gets a box; a cancel is not reported.
    if (result.outcome == CopyOutcome::Failed)
        notices::error(sharedValues().STR_NOM_PROG, result.reason, parent);
}

CopyResult copyReportingFailure(TFileCopy &copier, const QString &source, const QString &target,
                                QWidget *parent)
{
    // Both paths stay set on the copier after the call.
    copier.FileSource = source;
    copier.FileDestination = target;
    const CopyResult result = copier.CopyFile(parent);
    reportCopyFailure(result, parent);
    return result;
}
