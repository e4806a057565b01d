#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>

// The zip archive of the whole data folder, with no window: the backup writes
// every file and folder under the data folder (hidden files included, links
// neither followed nor stored) with names relative to it; the restore checks
// every entry before anything is written, extracts into a folder beside the
// data folder and only then moves the files over the data files, so a failed
// restore leaves the data folder as it was.
namespace dataarchive {

// A one-character text left-padded with "0" to `width`; longer texts unchanged.
QString AddLeadingZerosDt(const QString &text, int width = 2);
// "Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip" for 5 March 2026, 9:07:03.
QString archiveName(const QDateTime &when);

// Guards against archives that would fill the disk (zip bombs), checked on
// every entry before anything is written. Real data meets none of them, so
// that every backup the program writes is taken back whole: the backup
// holds its own archive to the same checks before it reports it done.
struct RestoreLimits {
    // What a restore may unpack in all, for a caller that wants a cap; by
    // default only the disk decides (freeSpaceMargin).
    qint64 maxTotalBytes = std::numeric_limits<qint64>::max();
    // A data folder with more files and folders than this is refused by the
    // backup, before anything is written.
    qint64 maxEntries = 200000;
    // Our own archives (fastest deflate) stay below about 230 to 1 in any
    // entry, whatever the data (a file of zeros included), and so as a
    // whole; the ratio is checked on every entry larger than the free
    // allowance, and on the whole archive (declared total against its size)
    // once its total is.
    qint64 maxRatio = 250;
    qint64 ratioFreeBytes = qint64(4) << 20;
    // What must stay free on the data folder's disk beyond the restored
    // files (at least a tenth of them).
    qint64 freeSpaceMargin = qint64(64) << 20;
};

struct ArchiveResult {
    bool ok = false;
    QString reason; // for the report and the tests; the boxes have their own text
    // A restore: the data folder may hold other files than before (finished,
    // told unfinished, or undone keeping changed files), and what lists them
    // must read it again.
    bool dataChanged = false;
};

// Called with the share done between 0 and 1.
using ProgressFn = std::function<void(double share)>;
// Called as a restore unpacks: `done` of `total`, the entries and their bytes
// weighed together (before each entry, and every few megabytes of a large one).
using EntryProgressFn = std::function<void(qint64 done, qint64 total)>;

// Writes the archive of `dataFolder` to `archivePath` (replacing it only once
// the whole archive is written: a failure leaves no partial file and an
// existing archive as it was). It is written as any whole file is, under a
// temporary name held by a lock: a killed backup leaves only that, which the
// next backup into the folder, or the next start, removes. A data folder
// whose archive a restore under `limits` would refuse fails, with the
// reason: one with too many files before anything is written, any other
// once the archive, read back before it takes its name, fails the
// restore's checks of an archive.
ArchiveResult writeArchive(const QString &dataFolder, const QString &archivePath,
                           const ProgressFn &progress = {}, const RestoreLimits &limits = {});

// Restores `archivePath` over `dataFolder` (all or nothing, a crash
// included: see finishInterruptedRestores). Files of the data folder that
// the archive does not hold stay. An earlier restore it ends whose undo
// kept changed files stops it before anything is written: the organiser
// learns what was kept before the backup's files replace them.
ArchiveResult restoreArchive(const QString &archivePath, const QString &dataFolder,
                             const EntryProgressFn &progress = {},
                             const RestoreLimits &limits = {});

// A restore that could be neither finished nor undone: its work folder,
// which holds the files not yet in place and those it replaced, and what
// stopped the undo. The folder stays where it is, so that the next start or
// restore tries the undo again.
struct UnfinishedRestore {
    QString folder;
    QString reason;
    // Every file was in place but the disk refused to keep the names: the
    // restore is carried through again, not undone.
    bool inPlace = false;
};

// Files an undone restore left as they were, because they changed after it
// put them in place (the organiser worked while the undo was stuck): it
// neither overwrites nor removes them. The versions they had replaced go to
// a folder beside the data folder, "<data folder> - restauration annulée du
// <date>", under the same relative names, and stay there.
struct KeptChanges {
    QStringList files;     // relative to the data folder, "/" separated
    QString olderVersions; // that folder; empty when no file had an older version
};

// Ends every restore that a crash cut short, before anything reads the data
// folder, in the order they were recorded: one that had begun to replace
// files is carried through (or undone when it was being undone), the others
// leave no trace; the work folders beside the data folder go. An undo keeps
// every file changed since the restore put it in place, added to `changed`
// (an undo that could not end adds what it kept so far). A work folder
// whose journal can't be trusted (damaged, altered, too large, of an older
// form, or the disk refuses it), or that holds files set aside with its
// journal gone, may hold the replaced files: it is kept, renamed "<data
// folder> - restauration interrompue du <date>" beside the data folder, and
// its path added to `kept`. One that could be neither finished nor undone
// is added to `unfinished`. False when one was kept or is unfinished. Every
// name is resolved beneath the data folder, no link followed. `dataChanged`
// is set when a restore was carried through or undone, whatever its end.
bool finishInterruptedRestores(const QString &dataFolder, QStringList *kept = nullptr,
                               QList<UnfinishedRestore> *unfinished = nullptr,
                               QList<KeptChanges> *changed = nullptr, bool *dataChanged = nullptr);

// Test seam: called after each step of a restore that a crash could
// interrupt (a file extracted, the journal written, a file moved).
void setRestoreStepHook(std::function<void()> hook);
// Test seam: called just before a restore journal is read.
void setJournalReadHook(std::function<void()> hook);

// The entry name as stored, made a relative path with "/": UTF-8 for a name
// with the UTF-8 flag (or plain ASCII) and for an unflagged name that is
// well-formed UTF-8 with letters beyond ASCII (as zip tools on Linux write
// them), code page 850 otherwise; "\" counts as a separator. A name given in
// the Unicode-path extra field comes flagged from libzip. Exposed for the
// tests.
QString decodeEntryName(const QByteArray &raw, bool utf8Flagged);

// Why a decoded entry name may not be restored (absolute, a drive, a ".."
// part, empty), or an empty text for a safe name.
QString unsafeNameReason(const QString &name);

// True when `folder` is `dataFolder` or lies inside it (links resolved).
bool isInsideFolder(const QString &folder, const QString &dataFolder);

} // namespace dataarchive
