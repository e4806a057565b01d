/*
 * Records every sync that the file layer routes through the two callables handed to
 * setDiskSyncCalls, and can make chosen syncs fail. Each sync first runs a pending race action,
 * then stores a snapshot under the index its "sync <path>" event is about to take in events, and
 * only then fails or calls the system. The queries look up those event strings, with paths put
 * through systemPathOf so that they match what /proc/self/fd reports. RefusedWrites does the same
 * kind of path check through setRecordWriteRefusal, counting the writes to one file.
 */
#include "disk_syncs.h"

#include "platform/file_writes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QString pathOfDescriptor(int fd)
{
    // readlink does not end the buffer with a nul, so the string is built from its length n; when
    // it fails, "?" matches no recorded path.
    char target[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QStringLiteral("?");
}

QString describe(qint64 size, const QByteArray &sha1)
{
    return QStringLiteral("%1 bytes, sha1 %2").arg(size).arg(QString::fromLatin1(sha1.toHex()));
}

// What the descriptor's file holds, read by position so that the program's
// own file offset is left where it was; a descriptor open for writing alone
// is read through a new one on the same file.
QString contentOfDescriptor(int fd, qint64 *seenSize)
{
    int readable = fd;
    // A descriptor that is open for writing alone cannot be read with pread, so the file is opened
    // again, read-only, through its /proc link.
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY) {
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        readable = ::open(link.constData(), O_RDONLY | O_CLOEXEC);
        if (readable < 0)
            return QStringLiteral("unreadable");
    }
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    char buffer[65536];
    qint64 size = 0;
    for (;;) {
        // Reads from offset `size`, so the descriptor's own offset stays where it was; it retries
        // on EINTR and stops at end of file or on error. For a 100000-byte file the reads are
        // 65536, then 34464, then 0, which gives size 100000.
        const ssize_t n = ::pread(readable, buffer, sizeof buffer, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sha1.addData(QByteArrayView(buffer, n));
        size += n;
    }
    if (readable != fd)
        ::close(readable);
    *seenSize = size;
    return describe(size, sha1.result());
}

// Whether `path`, as the system names a descriptor, is a temporary file of
// a whole-file write of `target` (".<name>.<random>.vqtmp" beside it).
bool isTemporaryOf(const QString &path, const QString &target)
{
    const QFileInfo file(path), of(target);
    const QString name = file.fileName();
    // Example: for target "/d/a.conf" the prefix is ".a.conf.", and ".a.conf.Xy12.vqtmp" leaves
    // "Xy12" between the prefix and the last dot, so it is a temporary of that target.
    const QString prefix = u'.' + of.fileName() + u'.';
    if (file.path() != of.path() || !isWholeFileTemporary(name) || !name.startsWith(prefix))
        return false;
    // The random part alone between the target's name and the suffix: the
    // temporary of "a.conf.damaged" is no temporary of "a.conf".
    const qsizetype suffix = name.lastIndexOf(u'.');
    // "suffix > prefix.size()" requires the random part to be non-empty.
    return suffix > prefix.size()
           && !name.sliced(prefix.size(), suffix - prefix.size()).contains(u'.');
}

// The target `path` of whole-file writes as the system will name its
// temporaries: it may not exist yet, its folder does.
QString systemTargetOf(const QString &path)
{
    const QFileInfo file(path);
    // Only the folder is resolved, because canonicalFilePath comes back empty for a file that does
    // not exist yet.
    return systemPathOf(file.absolutePath()) + u'/' + file.fileName();
}

QHash<QString, quint64> namesOfFolder(int fd)
{
    QHash<QString, quint64> names;
    // Opens a second descriptor because closedir closes the one fdopendir took; the recorded
    // descriptor keeps its offset and stays open. If this fails, the result is an empty name list.
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = own < 0 ? nullptr : ::fdopendir(own);
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent *entry = ::readdir(dir))
        names.insert(QFile::decodeName(entry->d_name), quint64(entry->d_ino));
    ::closedir(dir);
    return names;
}

} // namespace

QString systemPathOf(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist, and the fallback keeps that path
    // absolute but unresolved.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

DiskSyncs::DiskSyncs()
{
    const auto record = [this](int fd, int (*system)(int)) {
        const QString path = pathOfDescriptor(fd);
        // The action runs before the snapshot, so both the snapshot and the sync see what it made.
        // std::exchange clears m_race before the call, so the action runs once even if it syncs
        // the same path itself.
        if (m_race && path == m_racePath)
            std::exchange(m_race, nullptr)();
        Seen seen;
        struct stat st {};
        // If fstat fails, st stays zeroed, so neither branch runs and the Seen keeps its empty
        // content and size -1.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            seen.folder = true;
            seen.names = namesOfFolder(fd);
        } else if (S_ISREG(st.st_mode)) {
            seen.content = contentOfDescriptor(fd, &seen.size);
        }
        // The key is events.size() taken before the append, which is exactly the index of the
        // event added on the next line.
        m_seen.insert(int(events.size()), seen);
        events << QStringLiteral("sync ") + path;
        // m_failingSeen counts only the matching syncs. With m_failFrom 2, the first passes and
        // the second and every later one fail. A failed sync is still recorded but never reaches
        // the system.
        const bool failing =
            !m_failing.isEmpty()
            && (m_failingTemporary ? isTemporaryOf(path, m_failing) : path == m_failing);
        if (failing && ++m_failingSeen >= m_failFrom) {
            errno = m_code;
            return -1;
        }
        return system(fd);
    };
    setDiskSyncCalls({[record](int fd) { return record(fd, ::fsync); },
                      [record](int fd) { return record(fd, ::syncfs); }});
}

DiskSyncs::~DiskSyncs()
{
    // An empty pair takes both hooks back when this object ends.
    setDiskSyncCalls({});
}

void DiskSyncs::failSyncsOf(const QString &path, int code, int fromSync)
{
    m_failing = systemPathOf(path);
    m_failingTemporary = false;
    m_code = code;
    m_failFrom = fromSync;
    // The counter is reset, so `fromSync` counts from this call on.
    m_failingSeen = 0;
}

void DiskSyncs::failSyncsOfTemporaryOf(const QString &path, int code)
{
    // The call sets the code and resets the counter, leaving fromSync at 1 so every temporary's
    // sync fails. m_failing is then replaced with the target's system form, since the target
    // itself may not exist yet.
    failSyncsOf(path, code);
    m_failing = systemTargetOf(path);
    m_failingTemporary = true;
}

void DiskSyncs::stopFailingSyncs()
{
    // Emptying the path is enough, because record tests isEmpty first; the other fields are set
    // again by the next call that makes syncs fail.
    m_failing.clear();
}

void DiskSyncs::logBoxesOf(RecordingNotifier &notes)
{
    // Boxes go into the same list as syncs, so comparing their indices tells which came first.
    notes.responder = [this](const Notice &notice) {
        events << QStringLiteral("box ") + notice.text;
        return int(NoButton);
    };
}

void DiskSyncs::beforeFirstSyncOf(const QString &path, std::function<void()> action)
{
    // Only one race can wait at a time; a later call replaces the earlier one.
    m_racePath = systemPathOf(path);
    m_race = std::move(action);
}

int DiskSyncs::firstSyncOf(const QString &path) const
{
    // This is an exact match on the whole event string.
    return int(events.indexOf(QStringLiteral("sync ") + systemPathOf(path)));
}

int DiskSyncs::firstSyncOfTemporaryOf(const QString &path) const
{
    const QString target = systemTargetOf(path);
    const QString sync = QStringLiteral("sync ");
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events.at(i).startsWith(sync)
            && isTemporaryOf(events.at(i).sliced(sync.size()), target))
            return int(i);
    return -1;
}

int DiskSyncs::firstBoxWith(const QString &text) const
{
    for (qsizetype i = 0; i < events.size(); ++i)
        if (events.at(i).startsWith(QStringLiteral("box ")) && events.at(i).contains(text))
            return int(i);
    return -1;
}

int DiskSyncs::syncsOf(const QString &path) const
{
    return int(events.count(QStringLiteral("sync ") + systemPathOf(path)));
}

QStringList DiskSyncs::syncsWithin(const QString &folder) const
{
    // Requiring "/" after the folder keeps a sibling like "/d/ab" out of "/d/a".
    const QString own = QStringLiteral("sync ") + systemPathOf(folder);
    QStringList out;
    for (const QString &event : events)
        if (event == own || event.startsWith(own + u'/'))
            out << event;
    return out;
}

int DiskSyncs::lastSyncOf(const QString &path) const
{
    return int(events.lastIndexOf(QStringLiteral("sync ") + systemPathOf(path)));
}

QString DiskSyncs::seenAtSync(int index) const
{
    // An index that holds no file's sync, such as a box or a folder, gives the default Seen and so
    // empty content.
    return m_seen.value(index).content;
}

QString DiskSyncs::seenAtLastSyncOf(const QString &path) const
{
    const int last = lastSyncOf(path);
    return last < 0 ? QStringLiteral("no sync") : seenAtSync(last);
}

qint64 DiskSyncs::sizeSeenAtLastSyncOf(const QString &path) const
{
    const int last = lastSyncOf(path);
    // This is also -1 when the last sync met something that was not a regular file.
    return last < 0 ? -1 : m_seen.value(last).size;
}

QString DiskSyncs::contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    // describe gives the same wording as contentOfDescriptor, so the two strings compare directly.
    return contentOfBytes(file.readAll());
}

QString DiskSyncs::contentOfBytes(const QByteArray &bytes)
{
    return describe(bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
}

bool DiskSyncs::syncSawFinalContentOf(const QString &path) const
{
    return seenAtLastSyncOf(path) == contentOf(path);
}

bool DiskSyncs::folderSyncSawNameOf(const QString &path) const
{
    const QFileInfo file(path);
    const int last = lastSyncOf(file.absolutePath());
    struct stat now {};
    // lstat reads the name itself, not what a link points to.
    if (last < 0 || ::lstat(QFile::encodeName(file.absoluteFilePath()).constData(), &now) != 0)
        return false;
    const Seen seen = m_seen.value(last);
    // A name that now names another inode than it did at the folder's sync gives false, as does a
    // name missing from the snapshot (default 0).
    return seen.folder && seen.names.value(file.fileName(), 0) == quint64(now.st_ino);
}

RefusedWrites::RefusedWrites(const QString &path, int code, int passing)
    : m_path(systemPathOf(path))
{
    setRecordWriteRefusal([this, code, passing](int fd) {
        if (pathOfDescriptor(fd) != m_path)
            return 0;
        // `writes` counts only writes to m_path. With passing 1, the first write gives 1 > 1,
        // which is false, and passes; the second gives 2 > 1 and returns `code`.
        return ++writes > passing ? code : 0;
    });
}

RefusedWrites::~RefusedWrites()
{
    setRecordWriteRefusal({});
}
