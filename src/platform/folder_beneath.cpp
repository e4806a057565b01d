#include "platform/folder_beneath.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool &openat2Missing()
{
    static bool missing = false;
    return missing;
}

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A descriptor closed on leaving, unless it is the root's own.
struct Held {
    int fd = -1;
    bool owned = false;
    ~Held()
    {
        if (owned)
            ::close(fd);
    }
};

// Opens the folder `name` of `at`, never through a link: a link there is
// ELOOP, whatever the system says of it (ENOTDIR with O_DIRECTORY). -1 with
// errno set on failure.
int openPart(int at, const char *name)
{
    const int fd = ::openat(at, name, folderFlags | O_NOFOLLOW);
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st;
        if (::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            errno = ELOOP;
        else
            errno = ENOTDIR;
    }
    return fd;
}

// The parts of a relative name; "." parts dropped. False for a ".." part.
bool partsOf(const QString &relative, QList<QByteArray> *parts)
{
    for (const QByteArray &part : QFile::encodeName(relative).split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..")
            return false;
        parts->append(part);
    }
    return true;
}

// Opens the folder `parts` beneath `root` into `held`.
int openBeneath(int root, const QList<QByteArray> &parts, Held *held)
{
    if (parts.isEmpty()) {
        held->fd = root;
        return 0;
    }
    if (!openat2Missing()) {
        open_how how{};
        how.flags = folderFlags;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const QByteArray path = parts.join('/');
        const long fd = ::syscall(SYS_openat2, root, path.constData(), &how, sizeof how);
        if (fd >= 0) {
            held->fd = int(fd);
            held->owned = true;
            return 0;
        }
        // Older kernels, and sandboxes that refuse system calls they don't know.
        if (errno != ENOSYS && errno != EPERM)
            return errno;
    }
    // One part at a time, none of them a link.
    int at = root;
    for (const QByteArray &part : parts) {
        const int next = openPart(at, part.constData());
        const int error = errno;
        if (at != root)
            ::close(at);
        if (next < 0)
            return error;
        at = next;
    }
    held->fd = at;
    held->owned = true;
    return 0;
}

int result(int returned)
{
    return returned == 0 ? 0 : errno;
}

} // namespace

FolderBeneath::FolderBeneath(const QString &path) : m_path(path)
{
    m_fd = openPart(AT_FDCWD, QFile::encodeName(path).constData());
    if (m_fd < 0)
        m_error = errno;
}

FolderBeneath::~FolderBeneath()
{
    if (m_lastParentFd >= 0)
        ::close(m_lastParentFd);
    if (m_fd >= 0)
        ::close(m_fd);
}

// The folder holding `relative`'s last part, opened beneath this one, and
// that part. The last one opened is kept: the files of one folder follow
// each other, and the folder stays the one that was beneath.
int FolderBeneath::placeOf(const QString &relative, int *parent, QByteArray *name) const
{
    if (m_fd < 0)
        return m_error;
    // The usual name, "folder/name" as the last call's: no parsing.
    const QByteArray bytes = QFile::encodeName(relative);
    const qsizetype slash = bytes.lastIndexOf('/');
    if (m_lastParentFd >= 0 && slash == m_lastParent.size() && bytes.startsWith(m_lastParent)) {
        *name = bytes.mid(slash + 1);
        if (!name->isEmpty() && *name != "." && *name != "..") {
            *parent = m_lastParentFd;
            return 0;
        }
    }
    QList<QByteArray> parts;
    if (!partsOf(relative, &parts))
        return EXDEV;
    if (parts.isEmpty())
        return EINVAL;
    *name = parts.takeLast();
    if (parts.isEmpty()) {
        *parent = m_fd;
        return 0;
    }
    Held held;
    if (const int e = openBeneath(m_fd, parts, &held))
        return e;
    if (m_lastParentFd >= 0)
        ::close(m_lastParentFd);
    m_lastParentFd = held.fd;
    // Kept as written, so that the same folder written alike is found again.
    m_lastParent = slash < 0 ? QByteArray() : bytes.left(slash);
    held.owned = false;
    *parent = m_lastParentFd;
    return 0;
}

int FolderBeneath::status(const QString &relative, struct stat *st) const
{
    int parent = -1;
    QByteArray name;
    if (const int e = placeOf(relative, &parent, &name))
        return e;
    return result(::fstatat(parent, name.constData(), st, AT_SYMLINK_NOFOLLOW));
}

int FolderBeneath::presence(const QString &relative) const
{
    struct stat st;
    const int e = status(relative, &st);
    return e == ENOTDIR ? ENOENT : e;
}

int FolderBeneath::makeFolder(const QString &relative) const
{
    int parent = -1;
    QByteArray name;
    if (const int e = placeOf(relative, &parent, &name))
        return e;
    return result(::mkdirat(parent, name.constData(), 0777));
}

int FolderBeneath::makeFolders(const QString &relative) const
{
    if (m_fd < 0)
        return m_error;
    QList<QByteArray> parts;
    if (!partsOf(relative, &parts))
        return EXDEV;
    int at = m_fd;
    for (const QByteArray &part : std::as_const(parts)) {
        if (::mkdirat(at, part.constData(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            if (at != m_fd)
                ::close(at);
            return error;
        }
        const int next = openPart(at, part.constData());
        const int error = errno;
        if (at != m_fd)
            ::close(at);
        if (next < 0)
            return error;
        at = next;
    }
    if (at != m_fd)
        ::close(at);
    return 0;
}

int FolderBeneath::removeFile(const QString &relative) const
{
    int parent = -1;
    QByteArray name;
    if (const int e = placeOf(relative, &parent, &name))
        return e;
    return result(::unlinkat(parent, name.constData(), 0));
}

int FolderBeneath::removeFolder(const QString &relative) const
{
    int parent = -1;
    QByteArray name;
    if (const int e = placeOf(relative, &parent, &name))
        return e;
    return result(::unlinkat(parent, name.constData(), AT_REMOVEDIR));
}

int FolderBeneath::openFolder(const QString &relative, int *fd) const
{
    if (m_fd < 0)
        return m_error;
    QList<QByteArray> parts;
    if (!partsOf(relative, &parts))
        return EXDEV;
    Held held;
    if (const int e = openBeneath(m_fd, parts, &held))
        return e;
    *fd = held.owned ? held.fd : ::fcntl(held.fd, F_DUPFD_CLOEXEC, 0);
    held.owned = false;
    return *fd < 0 ? errno : 0;
}

int FolderBeneath::move(const FolderBeneath &from, const QString &fromRelative,
                        const FolderBeneath &to, const QString &toRelative, unsigned flags)
{
    int fromParent = -1, toParent = -1;
    QByteArray fromName, toName;
    if (const int e = from.placeOf(fromRelative, &fromParent, &fromName))
        return e;
    if (const int e = to.placeOf(toRelative, &toParent, &toName))
        return e;
    return result(
        ::renameat2(fromParent, fromName.constData(), toParent, toName.constData(), flags));
}

void FolderBeneath::setOpenat2Missing(bool missing)
{
    openat2Missing() = missing;
}
