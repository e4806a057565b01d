#pragma once

#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// Copies one file to another in blocks, with progress and a cancel, and no
// window (the copy window drives it). The bytes go through the atomic write
// (platform/file_writes.h): a temporary file beside the target replaces the
// target only once every byte is written, so a
// cancel or a failure leaves an existing target exactly as it was and no
// partial file.

enum class CopyOutcome { Done, Cancelled, Failed };

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Failed;
    QString reason;   // why it failed, for the error box
    qint64 bytes = 0; // bytes written

    bool done() const { return outcome == CopyOutcome::Done; }
};

struct FileCopyJob {
    static constexpr qint64 BlockSize = 16384;

    QString source;
    QString target;
    // Before each block after the first (the copy window lets the program
    // breathe there, which is when "Annuler" is clicked).
    std::function<void()> betweenBlocks;
    // Read after each block's write; true ends the copy as cancelled.
    std::function<bool()> cancelRequested;
    // The percentage written, rounded: after each block from the second on,
    // so a file of one block shows 100 at the end and an empty one stays 0.
    std::function<void(int percent)> progress;
};

// The refusal of a copy onto its own source (Failed with the reason), else
// Done. Windows ask it before their overwrite question; the copy asks it too.
CopyResult checkCopyTarget(const QString &source, const QString &target);

// Runs the copy. A target that exists is replaced without a question, but a
// target that is the source itself (by a link, "..", a hard link) is refused
// before anything is written.
CopyResult copyFileInBlocks(const FileCopyJob &job);
