#include "platform/file_reads.h"

#include "platform/system_reasons.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

CappedRead readWholeFileCapped(const QString &path, qint64 maxSize, QByteArray *bytes,
                               QString *error)
{
    bytes->clear();
    const auto fail = [error](CappedRead status, const QString &why) {
        if (error)
            *error = why;
        return status;
    };
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return fail(CappedRead::Missing, missingFileReason(path));
    // Unbuffered: read straight into the result, not through a second buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(CappedRead::OpenFailed, systemReasonOf(file));
    if (file.size() > maxSize)
        return fail(CappedRead::TooLarge, QString());
    // Read into a buffer of the file's size (and one byte): a read of the
    // cap at once would take the cap's memory, 25 MB for a pattern file of a
    // few records. One byte more than allowed tells a file that grew since
    // its size was taken; it is read on in pieces up to there.
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray read(std::min(file.size(), maxSize) + 1, Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == read.size()) {
            if (have > maxSize)
                break;
            read.resize(std::min(have + kPiece, maxSize + 1));
        }
        const qint64 n = file.read(read.data() + have, read.size() - have);
        if (n < 0 || file.error() != QFileDevice::NoError)
            return fail(CappedRead::ReadFailed, systemReasonOf(file));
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
