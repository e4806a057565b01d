#pragma once

#include "games/data_archive.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

#include <limits>
#include <optional>
#include <vector>

// The restore's record of what it changes in the data folder, and its undo:
// the journal in the work folder beside the data folder, the moves into
// place, the undo that puts the data folder back, and the end of a restore
// a crash cut short. Internal to the restore (data_archive.cpp).
namespace dataarchive {

// A restore works in a folder beside the data folder, named from it.
QString restoreFolderPrefix(const QFileInfo &dataFolder);

// Calls the test seam of setRestoreStepHook, if any.
void step();

// The file a restore put at a name, as its extraction left it: its rename
// into place keeps all of this, while a write since changes its time, and
// a whole-file rewrite its inode too. The device is written but never
// compared: a disk plugged in elsewhere, an encrypted or btrfs volume comes
// back under another number, and a rename never leaves its disk anyway.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
};

FileIdentity identityOf(const struct stat &st);

// The widest a journal line's identity can be written.
inline constexpr FileIdentity widestIdentity{
    ~quint64(0), ~quint64(0), std::numeric_limits<qint64>::min(),
    std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()};

// What a restore changes in the data folder, in order: folders first
// (parents before children), then files; whether each was there before,
// and what the restore put at a file's name (unknown in older journals).
struct JournalEntry {
    QString relative;
    bool folder = false;
    bool existed = false;
    std::optional<FileIdentity> put = std::nullopt;
};
using Journal = std::vector<JournalEntry>;

// The journal as written, its check included.
QByteArray journalBytes(const Journal &journal);

// Far beyond the journal of the largest archive a restore takes (its
// entries, each under its name): a restore needing more is refused (and
// the backup of a data folder whose names would need more), and a larger
// journal is damaged, never read.
inline constexpr qint64 maxJournalBytes = qint64(64) << 20;

// Writes the journal of a restore into its work folder `work` (opened as
// `workFd`) once every file extracted there is on the disk; false with the
// reason when it could not.
bool writeJournal(int workFd, const QDir &work, const Journal &journal, QString *reason);

// Removes a work folder, in an order that a crash at any point leaves
// something the next start can end.
void removeWorkFolder(const QDir &work);

enum class Completion {
    Forward, // every file restored
    Undone,  // the data folder is as it was
    Stuck,   // neither: what was kept aside must stay in the work folder
    // Every file in place, but the disk refused the names: the work folder
    // and its journal stay, for the next start to carry it through.
    NotOnDisk,
};

// Ends a restore whose journal was written: forward, or back when it was
// being undone already or can't go forward. `reason` says why it could not
// go forward (or to put its moves on the disk: NotOnDisk), `undoReason` why
// it could not go back (Stuck); `changes` what the undo kept.
Completion completeRestore(const QDir &work, const QDir &root, const Journal &journal,
                           QString *reason, QString *undoReason, KeptChanges *changes);

} // namespace dataarchive
