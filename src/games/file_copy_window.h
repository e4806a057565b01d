#pragma once

#include "games/file_copy.h"

#include <QDialog>
#include <QString>

#include <functional>

class ProgressGauge;
class QPushButton;

// The little window of a file copy: a 0-100 gauge with its percentage and
// "Annuler". Escape and the close box cancel as the button does.
class TFileProg : public QDialog {
public:
    explicit TFileProg(QWidget *parent = nullptr);

    void Button1Click() { fCancel = true; }
    bool cancelled() const { return fCancel; }

    ProgressGauge *Gauge1 = nullptr; // copy progress in percent
    QPushButton *Button1 = nullptr;  // "Annuler": stops the copy

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool fCancel = false;
};

// Copies `FileSource` to `FileDestination` through the block copy while a
// fresh TFileProg shows the progress. The window that asked for the copy is
// disabled until it ends, so nothing is started twice. The caller learns
// whether the copy was done, cancelled or failed; it says so itself.
class TFileCopy {
public:
    QString FileSource;
    QString FileDestination;

    CopyResult CopyFile(QWidget *caller = nullptr);

    // Tests: called between blocks with the progress window (to click
    // "Annuler" in the middle of a copy).
    std::function<void(TFileProg &)> onBetweenBlocks;
};

// The box that reports a failed copy; nothing for a done or cancelled one.
void reportCopyFailure(const CopyResult &result, QWidget *parent = nullptr);

// Copies `source` to `target` with the copier and reports a failure.
CopyResult copyReportingFailure(TFileCopy &copier, const QString &source, const QString &target,
                                QWidget *parent = nullptr);
