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

// Whether the lock at `path` may belong to a copy that runs: true when it
// can't be told, so that only an owner known gone, or a lock no running copy
// leaves unreadable that long, lets a start go on.
bool ownerMayRun(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno != ENOENT; // gone meanwhile: its owner ended
    // QLockFile holds a lock on its file while its owner runs.
    if (::flock(fd, LOCK_SH | LOCK_NB) == -1 && errno == EWOULDBLOCK) {
        ::close(fd);
        return true;
    }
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
    if (!record) {
        if (!stated)
            return true;
        const qint64 madeMs = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        return qAbs(QDateTime::currentMSecsSinceEpoch() - madeMs) < kLockBeingWrittenMs;
    }
    bool sameHost = record->host.isEmpty() || record->host == QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (!record->machineId.isEmpty() && !machine.isEmpty())
        sameHost = record->machineId == machine;
    // Another machine's processes can't be seen from here: a data folder that
    // two computers share keeps one copy on it, as before.
    if (!sameHost)
        return true;
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!record->bootId.isEmpty() && !boot.isEmpty() && record->bootId != boot)
        return false; // made before the machine last started
    switch (processAt(record->pid, record->program)) {
    case Process::Gone:
    case Process::RunsAnother: // its number taken again by another program
        return false;
    case Process::RunsTheProgram:
    case Process::Unknown:
        break;
    }
    return true;
}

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
    // takes a lock it cannot read for a held one. Only a copy that runs
    // stops a start.
    if (ownerMayRun(m_path))
        return false;
    m_lock->removeStaleLockFile();
    switch (attemptLock(*m_lock)) {
    case QLockFile::NoError:
        m_held = true;
        return true;
    case QLockFile::LockFailedError:
        // Another copy may have taken it since the owner was found gone.
        return !ownerMayRun(m_path);
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
        break;
    }
    // The owner is gone and its lock can't be replaced: start unguarded; the
    // first write that fails tells the organiser of the full disk.
    return true;
}

bool SingleInstance::isHeld() const
{
    return m_held;
}
