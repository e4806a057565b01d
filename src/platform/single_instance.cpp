#include "platform/single_instance.h"

#include "platform/folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SingleInstance::LockAttempt &lockAttempt()
{
    static SingleInstance::LockAttempt attempt;
    return attempt;
}

QLockFile::LockError attemptLock(QLockFile &lock)
{
    if (const SingleInstance::LockAttempt &attempt = lockAttempt())
        return attempt(lock);
    return lock.tryLock(0) ? QLockFile::NoError : lock.error();
}

// A copy starting at this instant makes its lock file empty and writes its
// lines a few calls later; a lock file that stays unreadable longer was cut
// short by a power cut, or damaged.
constexpr qint64 kLockBeingWrittenMs = 10000;

// What QLockFile writes of the owner, a line each: process id, program file
// name, host name, then (since Qt 5.10) machine id and boot id.
struct LockRecord {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

std::optional<LockRecord> parseLockRecord(const QByteArray &bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    // The three lines of the older form at least, each ended.
    if (lines.size() < 4)
        return std::nullopt;
    LockRecord record;
    bool ok = false;
    record.pid = lines[0].toLongLong(&ok);
    if (!ok || record.pid <= 0 || record.pid > INT_MAX)
        return std::nullopt;
    record.program = QString::fromUtf8(lines[1]);
    record.host = QString::fromUtf8(lines[2]);
    if (lines.size() > 4)
        record.machineId = lines[3];
    if (lines.size() > 5)
        record.bootId = lines[4];
    return record;
}

// The file name of a program. /proc names a program replaced on the disk
// while it runs with a mark, which QLockFile copies into its lines.
QString programName(const QString &path)
{
    static const QString replaced = QStringLiteral(" (deleted)");
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(replaced))
        name.chop(replaced.size());
    return name;
}

// The file name of the program a process runs; empty when it can't be told.
// `gone` is set when the process has no program any more (it has ended, or is
// a kernel thread): it holds no file.
QString programOf(const QByteArray &process, bool *gone = nullptr)
{
    char target[PATH_MAX + 1];
    const QByteArray link = "/proc/" + process + "/exe";
    const ssize_t size = ::readlink(link.constData(), target, PATH_MAX);
    if (size <= 0) {
        if (gone)
            *gone = errno == ENOENT;
        return {};
    }
    return programName(QFile::decodeName(QByteArray(target, int(size))));
}

enum class Process { Gone, RunsTheProgram, RunsAnother, Unknown };

Process processAt(qint64 pid, const QString &program)
{
    if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
        return Process::Gone;
    // Without /proc, no process's program can be told.
    const QString own = programOf("self");
    if (own.isEmpty())
        return Process::Unknown;
    bool gone = false;
    const QString running = programOf(QByteArray::number(pid), &gone);
    if (running.isEmpty())
        return gone ? Process::Gone : Process::Unknown;
    // An older Qt wrote the application's name, empty before the application
    // object exists: the program is then this one.
    const QString expected = program.isEmpty() ? own : programName(program);
    return running == expected ? Process::RunsTheProgram : Process::RunsAnother;
}

// Whether the lines name this computer. A machine id, where both sides have
// one, tells it: a computer renamed keeps its own, a system installed anew
// (or another installation of the same name) has another.
bool writtenOnThisComputer(const LockRecord &record)
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!record.machineId.isEmpty() && !machine.isEmpty())
        return record.machineId == machine;
    return record.host.isEmpty() || record.host == QSysInfo::machineHostName();
}

enum class Owner {
    MayRunHere,    // a copy on this computer may hold it: the start ends
    RunsElsewhere, // held by a copy on another computer sharing the folder
    Gone,          // nothing holds it any more: it may be taken over
};

// Who owns what lies at the lock's name. MayRunHere when it can't be told,
// so that only an owner known gone, or a lock no running copy leaves
// unreadable that long, lets a start take it over.
Owner ownerOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // QLockFile makes its file where no name is, never through a link: a
    // link there is no copy's lock (one to nothing once let every start go
    // on unguarded), and what it leads to is never opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ELOOP ? Owner::Gone : Owner::MayRunHere;
    // QLockFile holds a lock on its file while its owner runs.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) == -1 && errno == EWOULDBLOCK;
    if (!held)
        ::flock(fd, LOCK_UN);
    QByteArray bytes(4096, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    struct stat info {};
    const bool stated = ::fstat(fd, &info) == 0;
    ::close(fd);

    const std::optional<LockRecord> record = parseLockRecord(bytes);
    // The copy on this computer guards it; one on another computer, seen
    // holding it through a folder they share, is not this computer's.
    if (held)
        return record && !writtenOnThisComputer(*record) ? Owner::RunsElsewhere : Owner::MayRunHere;
    if (!record) {
        if (!stated)
            return Owner::MayRunHere;
        const qint64 madeMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        return qAbs(QDateTime::currentMSecsSinceEpoch() - madeMs) < kLockBeingWrittenMs
                   ? Owner::MayRunHere
                   : Owner::Gone;
    }
    // Another computer's (a data home restored from a backup, carried over on
    // a disk, a system installed anew): its process can't be seen from here,
    // and nothing holds its lock.
    if (!writtenOnThisComputer(*record))
        return Owner::Gone;
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!record->bootId.isEmpty() && !boot.isEmpty() && record->bootId != boot)
        return Owner::Gone; // made before the machine last started
    // This start's own number: a run before it in a sandbox that numbers its
    // processes anew, which had the same.
    if (record->pid == qint64(::getpid()))
        return Owner::Gone;
    switch (processAt(record->pid, record->program)) {
    case Process::Gone:
    case Process::RunsAnother: // its number taken again by another program
        return Owner::Gone;
    case Process::RunsTheProgram:
    case Process::Unknown:
        break;
    }
    return Owner::MayRunHere;
}

// Removes the lock left at `path` by an owner found gone, or a link there;
// never what a copy holds now, nor a lock another start put there since.
void removeLeftLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(name.constData(), &named) != 0)
        return;
    if (S_ISLNK(named.st_mode)) {
        ::unlink(name.constData());
        return;
    }
    // Open for writing, as QLockFile does: on a network file system the
    // exclusive lock that proves no copy holds the file needs it.
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
        ::unlink(name.constData());
    ::close(fd);
}

// Two starts taking over a left lock at once, one after the other: the second
// then finds the first's lock and ends, where each could otherwise remove the
// other's new lock in turn, and both would run. Held on the lock's folder;
// where it can't be had, the start goes on without it.
class TakeOverTurn {
public:
    explicit TakeOverTurn(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0)
            return;
        // A take-over lasts a few calls; one that takes longer was stopped.
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            ::usleep(10000);
        }
    }
    ~TakeOverTurn()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TakeOverTurn(const TakeOverTurn &) = delete;
    TakeOverTurn &operator=(const TakeOverTurn &) = delete;

private:
    int m_fd;
};

} // namespace

const QString &SingleInstance::guid()
{
    static const QString text = QStringLiteral("{7E3A91C4-5B2D-4F60-9A8E-C1D2B3F40A57}");
    return text;
}

SingleInstance::SingleInstance(const QString &lockDir)
{
    QString dir = lockDir;
    if (dir.isEmpty())
        dir = GetSpecialFolderPath(SpecialFolder::LocalAppData);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_path = dir + u'/' + guid() + QStringLiteral(".lock");
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFolderFor(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return {};
    QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    // A link to a folder not made yet counts as the folder it names.
    for (int hops = 0; hops < 40 && QFileInfo(path).isSymLink() && !QFileInfo(path).exists();
         ++hops)
        path = QDir::cleanPath(QFileInfo(path).symLinkTarget());
    // The nearest part that exists, resolved, and the rest as written.
    QString rest;
    QString part = path;
    while (!QFileInfo::exists(part)) {
        const QFileInfo info(part);
        if (info.path() == part)
            break;
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        part = info.path();
    }
    QString resolved = QFileInfo(part).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = part;
    if (!rest.isEmpty())
        resolved = QDir::cleanPath(resolved + u'/' + rest);
    return QFileInfo(resolved).path();
}

void SingleInstance::setLockAttempt(LockAttempt attempt)
{
    lockAttempt() = std::move(attempt);
}

bool SingleInstance::tryAcquire()
{
    if (m_held)
        return true;
    switch (attemptLock(*m_lock)) {
    case QLockFile::NoError:
        m_held = true;
        return true;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
        // The lock cannot be made at all: start normally, unguarded.
        return true;
    case QLockFile::LockFailedError:
        break;
    }
    // QLockFile takes over the lock of a process that is gone, but it first
    // makes a file of its own for that, which a full disk refuses, and it
    // takes a lock it cannot read, or another computer's, for a held one.
    // Only a copy that runs on this computer stops a start.
    const TakeOverTurn turn(QFileInfo(m_path).path());
    for (int tries = 0; tries < 3; ++tries) {
        switch (ownerOf(m_path)) {
        case Owner::MayRunHere:
            return false;
        case Owner::RunsElsewhere:
            // Its copy keeps its lock; this computer's starts are not guarded.
            return true;
        case Owner::Gone:
            break;
        }
        removeLeftLock(m_path);
        switch (attemptLock(*m_lock)) {
        case QLockFile::NoError:
            m_held = true;
            return true;
        case QLockFile::LockFailedError:
            // Taken meanwhile by a copy that started, or left in place: look
            // at its owner again.
            continue;
        case QLockFile::PermissionError:
        case QLockFile::UnknownError:
            break;
        }
        break;
    }
    // A copy that took it meanwhile runs; otherwise the owner is gone and its
    // lock can't be replaced (a full disk): start unguarded, and the first
    // write that fails tells the organiser of the full disk.
    return ownerOf(m_path) != Owner::MayRunHere;
}

bool SingleInstance::isHeld() const
{
    return m_held;
}
