#include "platform/file_writes.h"

#include <QSaveFile>

StreamedWrite writeWholeFileStreamed(const QString &path,
                                     const std::function<bool(QIODevice &file)> &write,
                                     QString *error)
{
    QSaveFile file(path);
    // The temporary file must sit beside the target so that the final rename
    // is atomic; never fall back to writing the target directly.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return StreamedWrite::Failed;
    }
    if (!write(file)) {
        file.cancelWriting();
        return StreamedWrite::Abandoned;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return StreamedWrite::Failed;
    }
    return StreamedWrite::Written;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    bool written = false;
    const StreamedWrite result = writeWholeFileStreamed(
        path,
        [&](QIODevice &file) {
            written = file.write(bytes) == bytes.size();
            if (!written && error)
                *error = file.errorString();
            return written;
        },
        error);
    return result == StreamedWrite::Written;
}
