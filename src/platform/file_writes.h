#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Whole-file writes go through a temporary file beside the target, written
// unbuffered, synced, then renamed over the target, and the folder synced so
// that the new name is on the disk before the write is done. On any failure the
// temporary file is removed, an existing file keeps its content, and `error`
// receives the system's reason ("plus de place sur le disque"); but a folder
// the disk refuses to sync fails the write with the new content already under
// the name, not known to be on the disk.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// As writeWholeFile() for content written piece by piece (a copy with its
// progress, a PDF writer): `write` fills the temporary file and returns false
// to abandon it (a cancel, a failed read), which leaves `path` as it was.
// Bytes that the disk did not take fail the whole write, even when `write`
// did not look at what write() gave.
enum class StreamedWrite { Written, Abandoned, Failed };
using WholeFileFiller = std::function<bool(QIODevice &file)>;
StreamedWrite writeWholeFileStreamed(const QString &path, const WholeFileFiller &write,
                                     QString *error = nullptr);

// A file that must not exist yet: the final rename refuses a file that
// appeared at `path` since the caller looked, and says so. A folder the disk
// refuses to sync fails the write and takes the new file away again, if the
// name still holds it, so that no file told not written is left under the
// name; `error` says when it could not be taken away.
enum class NewFileWrite { Written, Failed, AlreadyExists };
NewFileWrite writeNewWholeFile(const QString &path, const QByteArray &bytes,
                               QString *error = nullptr);

// As writeWholeFileStreamed() for a writer that needs the file itself (a
// zip writer seeks back to complete what it wrote): `write` gets the
// descriptor of the temporary file, held by its lock and open for reading
// too (a writer may check what it wrote), and returns false to abandon it
// (it says why itself).
using DescriptorFiller = std::function<bool(int fd)>;
StreamedWrite writeWholeFileThroughDescriptor(const QString &path, const DescriptorFiller &write,
                                              QString *error = nullptr);

// The temporary file of a whole-file write is named ".<name>.<random>.vqtmp"
// beside its target: hidden, and never taken for a game, a model or any
// other file of the program. Its write holds a lock on it; one left by a
// write that was killed holds none and is removed by the next write of the
// same target, or at the next start.
bool isWholeFileTemporary(const QString &fileName);
// Removes every such temporary file in `folder` and its sub-folders that no
// write holds (links are not followed); the number removed.
int removeWholeFileTemporaries(const QString &folder);
// The same in `folder` alone, not its sub-folders: for a folder of the
// organiser's own (the documents) where the program saved a file.
int removeWholeFileTemporariesBeside(const QString &folder);

// removeWholeFileTemporariesBeside() for several folders, one read of a
// folder's names at a time, for a caller that spreads the work over its
// event loop (a folder of 100,000 files, or one on a slow disk).
class TemporariesSweep {
public:
    explicit TemporariesSweep(const QStringList &folders);
    ~TemporariesSweep();
    TemporariesSweep(const TemporariesSweep &) = delete;
    TemporariesSweep &operator=(const TemporariesSweep &) = delete;
    // Reads the next names and removes the temporaries among them; false
    // once every folder has been read.
    bool next();
    int removed() const { return m_removed; }

private:
    QList<QByteArray> m_folders;
    QByteArray m_folder;
    std::vector<quint64> m_buffer; // the system's entries are 8-byte aligned
    int m_dir = -1;
    int m_removed = 0;
};

// Puts what was written to the descriptor `fd` (a file or a folder: the
// names in it) on the disk; `path` names it. False with the error number in
// `failure` when the disk refused; a file system that can't sync passes.
bool syncDescriptor(int fd, const QString &path, int *failure = nullptr);
// The same for the file or folder at `path`.
bool syncPath(const QString &path, int *failure = nullptr);
// Puts the names in the folder that holds `path` on the disk: after a
// rename or a new file there, the name survives a power cut only once its
// folder is synced. False with the error number in `failure`.
bool syncFolderOf(const QString &path, int *failure = nullptr);
// What is said when the sync of the file at `path` failed with `code`: the
// file named, then the system's reason.
QString syncFailureText(const QString &path, int code);
// The same for a file that could not be opened or written: the file named,
// then `reason`.
QString writeFailureText(const QString &path, const QString &reason);
// Puts everything written on the file system that holds the folder `path`
// on the disk at once (file contents and the names in every folder): far
// cheaper than a sync per file for many files. `fd` is the folder, opened
// before the writes, so that the disk's failures since are reported. False
// with the error number in `failure` when the disk refused.
bool syncFileSystemOf(int fd, const QString &path, int *failure = nullptr);
// Benchmark seam: syncs pass at once without reaching the disk, to weigh
// what they cost.
void setSyncsSkipped(bool skipped);
// Test seam: the system calls that put data on the disk, each given its
// descriptor and returning as the system's own do (-1 with errno). A test
// puts recorders in their place that pass on to the system's own, or fail;
// an empty one is the system's own.
struct DiskSyncCalls {
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> syncfs;
};
void setDiskSyncCalls(DiskSyncCalls calls);

// Test seam: asked before each in-place record write with the descriptor of
// the file; an error number (not 0) fails that write with its reason before
// a byte reaches the file, as a disk that refuses writes does. An empty one
// refuses nothing.
using RecordWriteRefusal = std::function<int(int fd)>;
void setRecordWriteRefusal(RecordWriteRefusal refusal);
// The error number the seam gives for a write to `fd`, or 0.
int recordWriteRefusalOf(int fd);

// Test seam: when set, every whole-file write passes its bytes through the
// device this returns (opened, writing on to `file`). Bytes it accepts but
// never hands on count as lost, and its errorString() is the reason given.
using WholeFileInterposer = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;
void setWholeFileInterposer(WholeFileInterposer interposer);
