#include "games/file_copy.h"

#include "platform/file_identity.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <vector>

namespace {

CopyResult failed(const QString &reason, qint64 bytes = 0)
{
    return {CopyOutcome::Failed, reason, bytes};
}

int percentOf(qint64 total, qint64 size)
{
    if (size <= 0)
        return 0;
    return int(std::lround(double(total) / double(size) * 100.0));
}

} // namespace

CopyResult checkCopyTarget(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty())
        return failed(QStringLiteral("Aucun fichier à copier."));
    if (isSameFile(source, target))
        return failed(QStringLiteral("Le fichier ne peut pas être copié sur lui-même :\n%1")
                          .arg(QFileInfo(target).absoluteFilePath()));
    return {CopyOutcome::Done, QString(), 0};
}

CopyResult copyFileInBlocks(const FileCopyJob &job)
{
    if (const CopyResult refused = checkCopyTarget(job.source, job.target); !refused.done())
        return refused;

    QFile source(job.source);
    if (!QFileInfo(job.source).isFile() || !source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Impossible d'ouvrir le fichier %1 :\n%2")
                          .arg(job.source, source.errorString()));
    const qint64 size = source.size();

    QSaveFile temporary(job.target);
    temporary.setDirectWriteFallback(false);
    if (!temporary.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Impossible de créer le fichier %1 :\n%2")
                          .arg(job.target, temporary.errorString()));
    std::unique_ptr<QIODevice> wrapper;
    if (job.sinkOver)
        wrapper = job.sinkOver(temporary);
    QIODevice &sink = wrapper ? *wrapper : static_cast<QIODevice &>(temporary);

    std::vector<char> buffer(size_t(FileCopyJob::BlockSize));
    qint64 total = 0;
    bool first = true;
    for (;;) {
        if (!first && job.betweenBlocks)
            job.betweenBlocks();
        const qint64 got = source.read(buffer.data(), FileCopyJob::BlockSize);
        if (got < 0)
            return failed(QStringLiteral("Erreur de lecture du fichier %1 :\n%2")
                              .arg(job.source, source.errorString()),
                          total);
        if (got > 0) {
            const qint64 put = sink.write(buffer.data(), got);
            if (put != got)
                return failed(QStringLiteral("Erreur d'écriture du fichier %1 :\n%2")
                                  .arg(job.target, sink.errorString()),
                              total + qMax<qint64>(put, 0));
            total += put;
        }
        if (job.cancelRequested && job.cancelRequested())
            return {CopyOutcome::Cancelled, QString(), total};
        if (!first && job.progress)
            job.progress(percentOf(total, size));
        first = false;
        if (got == 0)
            break;
    }

    if (total != size) // the source changed while it was copied
        return failed(QStringLiteral("Le fichier %1 a changé pendant la copie.").arg(job.source),
                      total);
    if (!temporary.commit())
        return failed(QStringLiteral("Erreur d'écriture du fichier %1 :\n%2")
                          .arg(job.target, temporary.errorString()),
                      total);
    return {CopyOutcome::Done, QString(), total};
}
