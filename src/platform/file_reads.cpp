#include "platform/file_reads.h"

#include <QFile>
#include <QFileInfo>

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
        return fail(CappedRead::Missing, file.errorString());
    if (!file.open(QIODevice::ReadOnly))
        return fail(CappedRead::OpenFailed, file.errorString());
    if (file.size() > maxSize)
        return fail(CappedRead::TooLarge, QString());
    // One byte more than allowed tells a file that grew since its size was
    // taken.
    QByteArray read = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(CappedRead::ReadFailed, file.errorString());
    if (read.size() > maxSize)
        return fail(CappedRead::TooLarge, QString());
    *bytes = std::move(read);
    return CappedRead::Read;
}
