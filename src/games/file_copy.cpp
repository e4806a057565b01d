/*
 * Copies one file in 16384-byte blocks through the atomic streamed write. checkCopyTarget first
 * refuses empty paths and a target that is the source itself, then the source is opened. A lambda
 * run by writeWholeFileStreamed reads and writes the blocks and calls the job's hooks between
 * them. It returns false, abandoning the temporary file, on a read or write error, a cancel, or a
 * byte count that differs from the size taken when the file was opened. The result carries the
 * outcome, a reason and the bytes written so far.
 */
#include "games/file_copy.h"

#include "platform/file_identity.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <vector>

namespace {

CopyResult failed(const QString &reason, qint64 bytes = 0)
{
    return {CopyOutcome::Failed, reason, bytes};
}

int percentOf(qint64 total, qint64 size)
{
    // A size of zero or less gives 0, avoiding a division by zero; 8192 of 16385 bytes gives
    // 49.997, rounded to 50.
    if (size <= 0)
        return 0;
    return int(std::lround(double(total) / double(size) * 100.0));
}

} // namespace

CopyResult checkCopyTarget(const QString &source, const QString &target)
{
    // Empty paths are refused before any file lookup.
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
    // A source that is missing, or is not a plain file, is refused before opening, with
    // missingFileReason's text.
    if (!QFileInfo(job.source).isFile())
        return failed(QStringLiteral("Impossible d'ouvrir le fichier %1 :\n%2")
                          .arg(job.source, missingFileReason(job.source)));
    if (!source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Impossible d'ouvrir le fichier %1 :\n%2")
                          .arg(job.source, systemReasonOf(source, unknownSystemReason())));
    // Size is taken once, at opening; the byte count is compared with it after the last block.
    const qint64 size = source.size();

    CopyResult result{CopyOutcome::Done, QString(), 0};
    // Runs inside the atomic write; false abandons the temporary file.
    const auto copyBlocks = [&](QIODevice &sink) {
        std::vector<char> buffer(static_cast<size_t>(FileCopyJob::BlockSize));
        bool first = true;
        for (;;) {
            // Runs before every read but the first, so a file that fits in one block never calls
            // the hook.
            if (!first && job.betweenBlocks)
                job.betweenBlocks();
            // A read of 0 bytes is end of file; it still passes through the cancel and progress
            // steps once before the loop breaks.
            const qint64 got = source.read(buffer.data(), FileCopyJob::BlockSize);
            if (got < 0) {
                result = failed(QStringLiteral("Erreur de lecture du fichier %1 :\n%2")
                                    .arg(job.source, systemReasonOf(source, unknownSystemReason())),
                                result.bytes);
                return false;
            }
            if (got > 0) {
                const qint64 put = sink.write(buffer.data(), got);
                // A short write is counted only for the bytes it reports written; a negative put
                // adds nothing.
                if (put != got) {
                    result =
                        failed(QStringLiteral("Erreur d'écriture du fichier %1 :\n%2")
                                   .arg(job.target, systemReasonOf(sink, unknownSystemReason())),
                               result.bytes + qMax<qint64>(put, 0));
                    return false;
                }
                result.bytes += put;
            }
            // Checked after each write, the final empty read included; a cancel keeps the bytes
            // counted so far and leaves the reason empty.
            if (job.cancelRequested && job.cancelRequested()) {
                result.outcome = CopyOutcome::Cancelled;
                return false;
            }
            if (!first && job.progress)
                job.progress(percentOf(result.bytes, size));
            first = false;
            if (got == 0)
                break;
        }
        if (result.bytes != size) { // the source changed while it was copied
            result =
                failed(QStringLiteral("Le fichier %1 a changé pendant la copie.").arg(job.source),
                       result.bytes);
            return false;
        }
        return true;
    };

    QString error;
    // Only Failed is replaced by this reason; any other outcome returns the result the lambda
    // left.
    if (writeWholeFileStreamed(job.target, copyBlocks, &error) == StreamedWrite::Failed)
        return failed(
            QStringLiteral("Impossible d'écrire le fichier %1 :\n%2").arg(job.target, error),
            result.bytes);
    return result;
}
