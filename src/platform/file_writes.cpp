#include "platform/file_writes.h"

#include "platform/file_identity.h"
#include "platform/system_reasons.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr char temporarySuffix[] = ".vqtmp";

WholeFileInterposer &interposer()
{
    static WholeFileInterposer hook;
    return hook;
}

DiskSyncCalls &diskSyncCalls()
{
    static DiskSyncCalls calls;
    return calls;
}

RecordWriteRefusal &recordWriteRefusal()
{
    static RecordWriteRefusal refusal;
    return refusal;
}

int callFsync(int fd)
{
    return diskSyncCalls().fsync ? diskSyncCalls().fsync(fd) : ::fsync(fd);
}

int callSyncfs(int fd)
{
    return diskSyncCalls().syncfs ? diskSyncCalls().syncfs(fd) : ::syncfs(fd);
}

// A temporary file is in use while its write holds a lock on it; the lock
// goes with the process, so one left by a killed write is free. False when
// a sweep took the name away between the creation and the lock: the write
// starts again under another name.
bool lockForWriting(int fd)
{
    // A file system without locks: the write goes on, and no sweep can
    // take its file either (the sweep needs the lock too).
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat st;
    return ::fstat(fd, &st) != 0 || st.st_nlink > 0;
}

// Removes the temporary file at `path` unless a write holds it.
bool removeIfStale(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened, named;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
        && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino && S_ISREG(named.st_mode))
        removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// ".<name>." then 1 to 7 of [0-9a-z] then the suffix: a temporary file of
// the target called <name>, and of no other.
bool isTemporaryOf(QByteArrayView entry, QByteArrayView prefix)
{
    const qsizetype suffix = qsizetype(sizeof(temporarySuffix)) - 1;
    if (!entry.startsWith(prefix) || !entry.endsWith(temporarySuffix))
        return false;
    const qsizetype middle = entry.size() - prefix.size() - suffix;
    if (middle < 1 || middle > 7)
        return false;
    for (qsizetype i = prefix.size(); i < prefix.size() + middle; ++i) {
        const char c = entry.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// What killed writes of `target` left beside it, before a new write: only
// that file's, so that a write never touches another file's.
void removeStaleTemporariesOf(const QString &target)
{
    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.path());
    const QByteArray prefix = '.' + QFile::encodeName(info.fileName()) + '.';
    // The folder's entries read straight into a buffer on the stack: a
    // save of the logo file at each screen shown would otherwise take
    // readdir()'s 32 KiB from the heap every time.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    QList<QByteArray> stale;
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            const QByteArrayView view(entry->d_name);
            if (!view.startsWith(prefix))
                continue;
            const QByteArray name = view.toByteArray();
            if (isTemporaryOf(name, prefix))
                stale << folder + '/' + name;
        }
    }
    ::close(dir);
    for (const QByteArray &path : std::as_const(stale))
        removeIfStale(path);
}

// The temporary file, written straight to its descriptor: no buffer whose
// last flush could fail unseen. The first failure and its reason stick.
class TemporaryFileDevice : public QIODevice {
public:
    explicit TemporaryFileDevice(const QString &target) : m_target(target) {}
    ~TemporaryFileDevice() override { discard(); }

    // `access`: O_WRONLY, or O_RDWR for a writer that reads back what it wrote.
    bool create(int access = O_WRONLY)
    {
        const QByteArray base = QFile::encodeName(m_target);
        const QFileInfo target(m_target);
        const QByteArray prefix =
            QFile::encodeName(target.path() + QStringLiteral("/.") + target.fileName()) + '.';
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = prefix
                                    + QByteArray::number(QRandomGenerator::global()->generate(), 36)
                                    + temporarySuffix;
            // 0666 under the umask, like any new file of the program.
            const int fd = ::open(name.constData(), access | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0 && !lockForWriting(fd)) {
                ::close(fd);
                continue;
            }
            if (fd >= 0) {
                m_fd = fd;
                m_name = name;
                keepModeOfTarget(base);
                return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            }
            if (errno != EEXIST)
                return fail(errno);
        }
        return fail(EEXIST);
    }

    // Syncs and closes the descriptor; false (with the reason) when the
    // disk did not take everything.
    bool finish()
    {
        if (m_failed)
            return false;
        if (int code = 0; !syncDescriptor(m_fd, QFile::decodeName(m_name), &code))
            return fail(code);
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            return fail(errno);
        return true;
    }

    // Writes what is still gathered; false when the disk refused it.
    bool sendPending()
    {
        if (m_failed || m_fd < 0)
            return false;
        const QByteArray pending = std::exchange(m_pending, {});
        return pending.isEmpty() || writeToDisk(pending.constData(), pending.size()) >= 0;
    }

    bool isSequential() const override { return true; }
    int descriptor() const { return m_fd; }
    bool failed() const { return m_failed; }
    qint64 written() const { return m_written; }
    QByteArray name() const { return m_name; }
    void keepName() { m_name.clear(); }
    bool fail(int code)
    {
        if (!m_failed) {
            m_failed = true;
            setErrorString(systemReason(code));
        }
        return false;
    }
    void discard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        if (m_failed || m_fd < 0)
            return -1;
        // Writers hand in many small pieces (a PDF writer a few bytes at a
        // time): they are gathered into large writes to the disk.
        if (m_pending.size() + len > kChunk && !sendPending())
            return -1;
        if (len < kChunk) {
            m_pending.append(data, len);
            return len;
        }
        return writeToDisk(data, len);
    }

private:
    static constexpr qsizetype kChunk = 256 * 1024;

    qint64 writeToDisk(const char *data, qint64 len)
    {
        qint64 done = 0;
        while (done < len) {
            const ssize_t n = ::write(m_fd, data + done, size_t(len - done));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return -1;
            }
            if (n == 0) {
                fail(ENOSPC);
                return -1;
            }
            done += n;
        }
        m_written += done;
        return done;
    }

    void keepModeOfTarget(const QByteArray &target)
    {
        struct stat st;
        if (::stat(target.constData(), &st) == 0)
            ::fchmod(m_fd, st.st_mode & 07777);
    }

    QString m_target;
    QByteArray m_name;
    QByteArray m_pending;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_failed = false;
};

// What the writer hands in, counted, on its way to the file: a writer that
// ignores a refused write (a PDF writer does) still fails the whole write.
class CountingDevice : public QIODevice {
public:
    explicit CountingDevice(QIODevice &next) : m_next(next)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 offered() const { return m_offered; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        m_offered += len;
        if (m_refused || m_next.write(data, len) != len) {
            m_refused = true;
            return -1;
        }
        return len;
    }

private:
    QIODevice &m_next;
    qint64 m_offered = 0;
    bool m_refused = false;
};

// A target that is a link is written where the link points, as before.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return info.symLinkTarget();
    return path;
}

} // namespace

bool syncFolderOf(const QString &path, int *failure)
{
    return syncPath(QFileInfo(path).path(), failure);
}

namespace {

enum class Rename { Replace, NoReplace };
enum class Outcome { Written, Abandoned, Failed, AlreadyExists };

Outcome putInPlace(TemporaryFileDevice &file, const QString &target, Rename rename, QString *error);

Outcome writeThrough(const QString &path, const WholeFileFiller &fill, Rename rename,
                     QString *error)
{
    const auto failWith = [&](const QString &reason) {
        if (error)
            *error = reason;
        return Outcome::Failed;
    };
    const QString target = resolvedTarget(path);
    removeStaleTemporariesOf(target);
    TemporaryFileDevice file(target);
    if (!file.create())
        return failWith(file.errorString());

    std::unique_ptr<QIODevice> through = interposer() ? interposer()(file) : nullptr;
    QIODevice &next = through ? *through : static_cast<QIODevice &>(file);
    CountingDevice counted(next);
    const bool filled = fill(counted);
    if (through)
        through->close();
    file.sendPending();
    if (file.failed())
        return failWith(file.errorString());
    if (file.written() != counted.offered())
        return failWith(systemReasonOfText(next.errorString()));
    if (!filled)
        return Outcome::Abandoned; // the writer says why itself
    return putInPlace(file, target, rename, error);
}

// Syncs the filled temporary file and gives it the target's name.
Outcome putInPlace(TemporaryFileDevice &file, const QString &target, Rename rename, QString *error)
{
    const auto failWith = [&](const QString &reason) {
        if (error)
            *error = reason;
        return Outcome::Failed;
    };
    if (!file.finish())
        return failWith(file.errorString());

    const QByteArray from = file.name();
    const QByteArray to = QFile::encodeName(target);
    const FileStamp written(QFile::decodeName(from));
    bool linked = false;
    if (rename == Rename::Replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return failWith(systemReason(errno));
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE)
               != 0) {
        if (errno == EEXIST) {
            if (error)
                *error = systemReason(EEXIST);
            return Outcome::AlreadyExists;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return failWith(systemReason(errno));
        // A file system without the flag: a link never replaces a name.
        if (::link(from.constData(), to.constData()) != 0) {
            const int code = errno;
            if (error)
                *error = systemReason(code);
            return code == EEXIST ? Outcome::AlreadyExists : Outcome::Failed;
        }
        linked = true;
    }
    // After a rename the temporary name is gone; after a link it goes now.
    if (!linked)
        file.keepName();
    file.discard();
    // The new name is only in the system's memory until the folder is
    // synced: a power cut before leaves the old file, or none, under it.
    if (int code = 0; !syncFolderOf(target, &code)) {
        // A new file told not written is not left to be listed (a game, a
        // raffle): it is taken away again, while the name still holds the
        // file written here and nothing that took its place since.
        if (rename == Rename::NoReplace && written.isNamedBy(target)
            && !removeIfStill(target, written))
            return failWith(systemReason(code)
                            + QStringLiteral(" ; le fichier écrit est resté sous ce nom"));
        return failWith(systemReason(code));
    }
    return Outcome::Written;
}

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

} // namespace

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeThrough(
               path, [&](QIODevice &device) { return writeAll(device, bytes); }, Rename::Replace,
               error)
           == Outcome::Written;
}

StreamedWrite writeWholeFileStreamed(const QString &path, const WholeFileFiller &write,
                                     QString *error)
{
    switch (writeThrough(path, write, Rename::Replace, error)) {
    case Outcome::Written:
        return StreamedWrite::Written;
    case Outcome::Abandoned:
        return StreamedWrite::Abandoned;
    case Outcome::Failed:
    case Outcome::AlreadyExists:
        break;
    }
    return StreamedWrite::Failed;
}

NewFileWrite writeNewWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    switch (writeThrough(
        path, [&](QIODevice &device) { return writeAll(device, bytes); }, Rename::NoReplace,
        error)) {
    case Outcome::Written:
        return NewFileWrite::Written;
    case Outcome::AlreadyExists:
        return NewFileWrite::AlreadyExists;
    case Outcome::Abandoned:
    case Outcome::Failed:
        break;
    }
    return NewFileWrite::Failed;
}

StreamedWrite writeWholeFileThroughDescriptor(const QString &path, const DescriptorFiller &write,
                                              QString *error)
{
    const QString target = resolvedTarget(path);
    removeStaleTemporariesOf(target);
    TemporaryFileDevice file(target);
    if (!file.create(O_RDWR)) {
        if (error)
            *error = file.errorString();
        return StreamedWrite::Failed;
    }
    if (!write(file.descriptor()))
        return StreamedWrite::Abandoned; // the writer says why itself
    return putInPlace(file, target, Rename::Replace, error) == Outcome::Written
               ? StreamedWrite::Written
               : StreamedWrite::Failed;
}

namespace {

// ".", a name, ".", 1 to 7 of [0-9a-z], ".vqtmp": on the bytes of a name,
// so that a folder of many files is looked at without making a text of each.
bool isTemporaryName(QByteArrayView name)
{
    const QByteArrayView suffix(temporarySuffix);
    if (name.size() < 4 + suffix.size() || name.front() != '.' || !name.endsWith(suffix))
        return false;
    // The temporary of the target named between the first dot and the last
    // but one.
    const qsizetype dot = name.first(name.size() - suffix.size()).lastIndexOf('.');
    return dot >= 2 && isTemporaryOf(name, name.first(dot + 1));
}

} // namespace

bool isWholeFileTemporary(const QString &fileName)
{
    return isTemporaryName(QFile::encodeName(fileName));
}

int removeWholeFileTemporaries(const QString &folder)
{
    int removed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (isWholeFileTemporary(it.fileName()) && removeIfStale(QFile::encodeName(it.filePath())))
            ++removed;
    }
    return removed;
}

int removeWholeFileTemporariesBeside(const QString &folder)
{
    TemporariesSweep sweep({folder});
    while (sweep.next()) {
    }
    return sweep.removed();
}

TemporariesSweep::TemporariesSweep(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QByteArray name = QFile::encodeName(folder);
        if (!folder.isEmpty() && !m_folders.contains(name))
            m_folders.append(name);
    }
}

TemporariesSweep::~TemporariesSweep()
{
    if (m_dir >= 0)
        ::close(m_dir);
}

bool TemporariesSweep::next()
{
    while (m_dir < 0) {
        if (m_folders.isEmpty())
            return false;
        m_folder = m_folders.takeFirst();
        m_dir = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // Names only, in the order the folder gives them: nothing is made or
    // sorted for the organiser's own files.
    if (m_buffer.empty())
        m_buffer.resize(32 * 1024 / sizeof(quint64));
    const auto *bytes = reinterpret_cast<const char *>(m_buffer.data());
    const long got =
        ::syscall(SYS_getdents64, m_dir, m_buffer.data(), m_buffer.size() * sizeof(quint64));
    if (got <= 0) {
        ::close(m_dir);
        m_dir = -1;
        return !m_folders.isEmpty();
    }
    for (long at = 0; at < got;) {
        const auto *entry = reinterpret_cast<const dirent64 *>(bytes + at);
        at += entry->d_reclen;
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN)
            && isTemporaryName(QByteArrayView(entry->d_name))
            && removeIfStale(m_folder + '/' + entry->d_name))
            ++m_removed;
    }
    return true;
}

namespace {

bool &syncsSkipped()
{
    static bool skipped = false;
    return skipped;
}

} // namespace

bool syncDescriptor(int fd, const QString &path, int *failure)
{
    Q_UNUSED(path)
    if (syncsSkipped())
        return true;
    // EINVAL, EROFS: the file system does not sync; nothing was lost.
    if (callFsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    if (failure)
        *failure = errno;
    return false;
}

QString syncFailureText(const QString &path, int code)
{
    return QStringLiteral("le fichier « %1 » n'a pas pu être mis sur le disque : %2")
        .arg(QFileInfo(path).fileName(), systemReason(code));
}

QString writeFailureText(const QString &path, const QString &reason)
{
    return QStringLiteral("le fichier « %1 » n'a pas pu être écrit : %2")
        .arg(QFileInfo(path).fileName(), reason);
}

bool syncPath(const QString &path, int *failure)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (failure)
            *failure = errno;
        return false;
    }
    const bool synced = syncDescriptor(fd, path, failure);
    ::close(fd);
    return synced;
}

bool syncFileSystemOf(int fd, const QString &path, int *failure)
{
    if (syncsSkipped())
        return true;
    if (callSyncfs(fd) == 0)
        return true;
    int code = errno;
    if (code == ENOSYS) {
        // No syncfs here: each file and folder on its own.
        code = 0;
        QDirIterator it(path,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
                            | QDir::NoSymLinks,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (!syncPath(it.next(), &code))
                break;
        if (code == 0 && syncPath(path, &code))
            return true;
    }
    if (failure)
        *failure = code;
    return false;
}

void setSyncsSkipped(bool skipped)
{
    syncsSkipped() = skipped;
}

void setDiskSyncCalls(DiskSyncCalls calls)
{
    diskSyncCalls() = std::move(calls);
}

void setRecordWriteRefusal(RecordWriteRefusal refusal)
{
    recordWriteRefusal() = std::move(refusal);
}

int recordWriteRefusalOf(int fd)
{
    return recordWriteRefusal() ? recordWriteRefusal()(fd) : 0;
}

void setWholeFileInterposer(WholeFileInterposer hook)
{
    interposer() = std::move(hook);
}
