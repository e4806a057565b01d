#include "platform/file_reads.h"

#include "platform/system_reasons.h"

#include <QFile>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CappedRead readWholeFileCapped(const QString &path, qint64 maxSize, QByteArray *bytes,
                               QString *error)
{
    bytes->clear();
    const auto fail = [error](CappedRead status, const QString &why) {
        if (error)
            *error = why;
        return status;
    };
    if (path.isEmpty())
        return fail(CappedRead::Missing, missingFileReason(path));
    // One open, one look at what was opened, one read of its size: readers
    // of small files call this for every screen and record they show.
    // Opened without waiting, so a pipe or device of that name can't hold
    // the program; only a regular file is read.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR)
            return fail(CappedRead::Missing, missingFileReason(path));
        return fail(CappedRead::OpenFailed, systemReason(code));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(CappedRead::OpenFailed, systemReason(errno));
    if (!S_ISREG(st.st_mode))
        return fail(CappedRead::Missing, missingFileReason(path));
    if (st.st_size > maxSize)
        return fail(CappedRead::TooLarge, QString());
    // Read into a buffer of the file's size (and one byte): a read of the
    // cap at once would take the cap's memory, 25 MB for a pattern file of a
    // few records. One byte more than allowed tells a file that grew since
    // its size was taken; it is read on in pieces up to there.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray read(std::min(qint64(st.st_size), maxSize) + 1, Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == read.size()) {
            if (have > maxSize)
                break;
            read.resize(std::min(have + kPiece, maxSize + 1));
        }
        const ssize_t n = ::read(fd, read.data() + have, std::size_t(read.size() - have));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(CappedRead::ReadFailed, systemReason(errno));
        }
        if (n == 0)
            break;
        have += n;
    }
    read.resize(have);
    if (read.size() > maxSize)
        return fail(CappedRead::TooLarge, QString());
    *bytes = std::move(read);
    return CappedRead::Read;
}
