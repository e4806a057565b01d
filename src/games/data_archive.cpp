#include "games/data_archive.h"

#include "games/archive_checks.h"
#include "games/archive_names.h"
#include "games/restore_journal.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace dataarchive {
namespace {

ArchiveResult archiveFailure(const QString &reason)
{
    return {false, reason};
}

// Makes the folders of `path` that are missing; `made` remembers those
// already there, so that many files of one folder ask the system once.
bool makeFolderOnce(const QString &path, QSet<QString> &made)
{
    if (made.contains(path))
        return true;
    if (!QDir().mkpath(path))
        return false;
    made.insert(path);
    return true;
}

// What an undo kept, for the reason of a restore.
QString keptChangesReason(const KeptChanges &changes)
{
    QString text = QStringLiteral("les fichiers modifiés depuis qu'elle les avait mis en place "
                                  "sont restés tels quels (%1)")
                       .arg(QDir::toNativeSeparators(changes.files.join(QStringLiteral(", "))));
    if (!changes.olderVersions.isEmpty())
        text += QStringLiteral(", les versions qu'ils avaient remplacées sont gardées dans %1")
                    .arg(QDir::toNativeSeparators(changes.olderVersions));
    return text;
}

} // namespace

QString AddLeadingZerosDt(const QString &text, int width)
{
    return text.size() == 1 ? text.rightJustified(width, QLatin1Char('0')) : text;
}

QString archiveName(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const auto two = [](int v) { return AddLeadingZerosDt(QString::number(v)); };
    return QStringLiteral("Loto_Sauvegarde_A") + QString::number(d.year()) + QLatin1Char('M')
           + two(d.month()) + QLatin1Char('J') + two(d.day()) + QStringLiteral("_Hr")
           + two(t.hour()) + QStringLiteral("Mn") + two(t.minute()) + QStringLiteral("Sec")
           + two(t.second()) + QStringLiteral(".zip");
}

namespace {

// libzip writes the archive into the program's own temporary file (held by
// its lock, renamed over the archive once whole) rather than a temporary of
// its own beside it: what a killed backup leaves is then told from the
// organiser's files by the lock, never by a name.
//
// libzip hands the archive over in small pieces (a header, a few kilobytes
// of deflated data) and goes back to each entry's header once its data is
// written. The pieces gather in a buffer that reaches the file in large
// writes at known places, so that most returns to a header land in the
// buffer, and a seek or a tell asks the system nothing.
struct ArchiveOutput {
    static constexpr size_t capacity = size_t(1) << 20;

    int fd = -1;
    zip_error_t error;
    std::vector<char> pending; // the file's bytes from pendingAt on, not yet written
    zip_uint64_t pendingAt = 0;
    zip_uint64_t position = 0; // where the next piece goes
    zip_uint64_t onDisk = 0;   // the size written so far

    zip_uint64_t size() const { return std::max(onDisk, pendingAt + pending.size()); }
};

zip_int64_t outputFailure(ArchiveOutput &out, int zipCode, int systemCode)
{
    zip_error_set(&out.error, zipCode, systemCode);
    return -1;
}

bool writeAt(ArchiveOutput &out, const char *bytes, size_t length, zip_uint64_t at)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(out.fd, bytes + done, length - done, off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            zip_error_set(&out.error, ZIP_ER_WRITE, n < 0 ? errno : ENOSPC);
            return false;
        }
        done += size_t(n);
    }
    out.onDisk = std::max(out.onDisk, at + length);
    return true;
}

bool flushOutput(ArchiveOutput &out)
{
    if (out.pending.empty())
        return true;
    if (!writeAt(out, out.pending.data(), out.pending.size(), out.pendingAt))
        return false;
    out.pending.clear();
    return true;
}

zip_int64_t writeOutput(ArchiveOutput &out, const char *bytes, size_t length)
{
    const zip_uint64_t at = out.position;
    const zip_uint64_t pendingEnd = out.pendingAt + out.pending.size();
    if (!out.pending.empty() && at + length <= out.pendingAt) {
        // Back to a header already written out (an entry larger than the
        // buffer): straight to its place.
        if (!writeAt(out, bytes, length, at))
            return -1;
    } else {
        if (!out.pending.empty()
            && (at < out.pendingAt || at > pendingEnd || at + length - out.pendingAt > out.capacity)
            && !flushOutput(out))
            return -1;
        if (out.pending.empty())
            out.pendingAt = at;
        if (length > out.capacity) {
            if (!writeAt(out, bytes, length, at))
                return -1;
        } else {
            // Over what the buffer holds (a header gone back to), then on.
            const size_t offset = size_t(at - out.pendingAt);
            const size_t over = std::min(length, out.pending.size() - offset);
            std::memcpy(out.pending.data() + offset, bytes, over);
            out.pending.insert(out.pending.end(), bytes + over, bytes + length);
        }
    }
    out.position = at + length;
    return zip_int64_t(length);
}

zip_int64_t writeArchiveOutput(void *state, void *data, zip_uint64_t length,
                               zip_source_cmd_t command)
{
    auto &out = *static_cast<ArchiveOutput *>(state);
    switch (command) {
    case ZIP_SOURCE_STAT:
        // A new archive: libzip reads nothing of it first.
        return outputFailure(out, ZIP_ER_READ, ENOENT);
    case ZIP_SOURCE_BEGIN_WRITE:
        if (::ftruncate(out.fd, 0) != 0)
            return outputFailure(out, ZIP_ER_WRITE, errno);
        out.pending.clear();
        out.pending.reserve(out.capacity);
        out.pendingAt = out.position = out.onDisk = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        return writeOutput(out, static_cast<const char *>(data), size_t(length));
    case ZIP_SOURCE_SEEK_WRITE: {
        const zip_int64_t to =
            zip_source_seek_compute_offset(out.position, out.size(), data, length, &out.error);
        if (to < 0)
            return -1;
        out.position = zip_uint64_t(to);
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return zip_int64_t(out.position);
    case ZIP_SOURCE_COMMIT_WRITE: // then synced and renamed by the whole-file write
        return flushOutput(out) ? 0 : -1;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        out.pending.clear();
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&out.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
            ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_COMMIT_WRITE,
            ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE,
            ZIP_SOURCE_REMOVE, -1);
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_FREE:
    case ZIP_SOURCE_REMOVE:
        return 0;
    default:
        return outputFailure(out, ZIP_ER_OPNOTSUPP, 0);
    }
}

// Why the restore would refuse the archive just written to `fd` (read back
// through it, nothing of the data folder looked at), or an empty text.
QString unrestorableReason(int fd, const RestoreLimits &limits)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return zipCodeReason(ZIP_ER_READ) + QStringLiteral(" : ") + systemReason(errno);
    // libzip closes the descriptor it is given once it opens the archive.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return zipCodeReason(ZIP_ER_OPEN) + QStringLiteral(" : ") + systemReason(errno);
    int error = 0;
    ZipHandle za(zip_fdopen(copy, ZIP_CHECKCONS, &error));
    if (!za) {
        ::close(copy);
        return zipError(error);
    }
    std::vector<PlannedEntry> plan;
    qint64 total = 0;
    return planArchive(za.get(), qint64(st.st_size), limits, &plan, &total);
}

ArchiveResult writeArchiveInto(int fd, const QDir &root, const QStringList &folders,
                               const QStringList &files, const ProgressFn &progress,
                               const RestoreLimits &limits)
{
    ArchiveOutput out;
    out.fd = fd;
    zip_error_init(&out.error);
    const auto freeError = qScopeGuard([&] { zip_error_fini(&out.error); });
    zip_error_t error;
    zip_error_init(&error);
    const auto freeOpenError = qScopeGuard([&] { zip_error_fini(&error); });
    zip_source_t *output = zip_source_function_create(writeArchiveOutput, &out, &error);
    if (!output)
        return archiveFailure(zipReason(&error));
    ZipHandle za(zip_open_from_source(output, ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!za) {
        zip_source_free(output);
        return archiveFailure(zipReason(&error));
    }

    for (const QString &rel : std::as_const(folders)) {
        const EntryName name = entryName(rel);
        if (zip_dir_add(za.get(), name.bytes.constData(), name.flags) < 0)
            return archiveFailure(zipError(za.get()));
    }
    for (const QString &rel : std::as_const(files)) {
        const QByteArray source = QFile::encodeName(root.filePath(rel));
        zip_source_t *src = zip_source_file(za.get(), source.constData(), 0, -1);
        if (!src)
            return archiveFailure(zipError(za.get()));
        const EntryName name = entryName(rel);
        const zip_int64_t index = zip_file_add(za.get(), name.bytes.constData(), src, name.flags);
        if (index < 0) {
            zip_source_free(src);
            return archiveFailure(zipError(za.get()));
        }
        if (zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0)
            return archiveFailure(zipError(za.get()));
    }

    if (progress) {
        zip_register_progress_callback_with_state(
            za.get(), 0.01,
            [](zip_t *, double share, void *state) {
                (*static_cast<const ProgressFn *>(state))(share);
            },
            nullptr, const_cast<ProgressFn *>(&progress));
    }
    if (zip_close(za.get()) != 0)
        return archiveFailure(zipError(za.get()));
    za.release();
    // Read back before it takes its name: a backup that its restore would
    // refuse is never reported done.
    if (const QString reason = unrestorableReason(fd, limits); !reason.isEmpty())
        return archiveFailure(
            QStringLiteral("la sauvegarde écrite ne pourrait pas être restaurée : ") + reason);
    return {true, {}};
}

} // namespace

ArchiveResult writeArchive(const QString &dataFolder, const QString &archivePath,
                           const ProgressFn &progress, const RestoreLimits &limits)
{
    const QDir root(dataFolder);
    if (!QFileInfo(dataFolder).isDir())
        return archiveFailure(
            QStringLiteral("dossier des données introuvable : %1").arg(dataFolder));

    // Sorted, so that two backups of the same folder list the same entries.
    QStringList folders, files;
    const QString archiveAbsolute = QFileInfo(archivePath).absoluteFilePath();
    QDirIterator it(dataFolder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        // Never an unfinished write: it would come back as a stray file.
        if (info.absoluteFilePath() == archiveAbsolute || isWholeFileTemporary(info.fileName()))
            continue;
        const QString rel = root.relativeFilePath(info.absoluteFilePath());
        if (info.isDir())
            folders << rel;
        else if (info.isFile())
            files << rel;
    }
    folders.sort();
    files.sort();
    // libzip writes nothing for an archive with no entry.
    if (folders.isEmpty() && files.isEmpty())
        return archiveFailure(QStringLiteral("le dossier des données est vide"));
    // What real data can meet of the restore's limits is told before the
    // organiser waits for the whole archive.
    const qint64 entries = qint64(folders.size()) + files.size();
    if (tooManyEntries(entries, limits))
        return archiveFailure(
            QStringLiteral("le dossier des données contient trop de fichiers et de "
                           "dossiers pour être restauré (%1, au plus %2)")
                .arg(entries)
                .arg(limits.maxEntries));
    std::vector<PlannedEntry> plan;
    plan.reserve(size_t(entries));
    for (const QString &rel : std::as_const(folders))
        plan.push_back({0, rel, rel, true, 0, false});
    for (const QString &rel : std::as_const(files))
        plan.push_back({0, rel, rel, false, 0, false});
    if (journalTooLarge(plan))
        return archiveFailure(
            QStringLiteral("les noms des fichiers et des dossiers du dossier des données sont trop "
                           "nombreux et trop longs pour être restaurés"));

    // What earlier backups (or saves) left in that folder when they were
    // killed while writing: the program's own temporaries, no write holds.
    removeWholeFileTemporariesBeside(QFileInfo(archivePath).absolutePath());

    // A folder is never replaced, and the rename would say only that it can't.
    if (QFileInfo(archivePath).isDir())
        return archiveFailure(QStringLiteral("un dossier porte déjà le nom de l'archive : %1")
                                  .arg(QFileInfo(archivePath).fileName()));

    ArchiveResult result{true, {}};
    QString writeError;
    const StreamedWrite written = writeWholeFileThroughDescriptor(
        archivePath,
        [&](int fd) {
            result = writeArchiveInto(fd, root, folders, files, progress, limits);
            return result.ok;
        },
        &writeError);
    if (written == StreamedWrite::Failed)
        return archiveFailure(writeError);
    return result;
}

namespace {

// An earlier restore cut short is ended first: this one's journal must
// not be replayed before it. Why nothing is restored this time, if so;
// `dataChanged` is set when ending one changed the data folder.
std::optional<QString> earlierRestoresReason(const QString &canonicalRoot, bool *dataChanged)
{
    QStringList kept;
    QList<UnfinishedRestore> unfinished;
    QList<KeptChanges> changed;
    const bool ended =
        finishInterruptedRestores(canonicalRoot, &kept, &unfinished, &changed, dataChanged);
    // The organiser's changes would be replaced before being told of:
    // nothing is restored this time.
    if (ended && changed.isEmpty())
        return std::nullopt;
    QStringList why;
    for (const KeptChanges &c : std::as_const(changed))
        why << (ended ? QStringLiteral("une restauration précédente, interrompue, a été "
                                       "annulée, mais ")
                      : QStringLiteral("une restauration précédente, interrompue : "))
                   + keptChangesReason(c);
    if (ended)
        why << QStringLiteral("rien n'a été restauré : relancez la restauration pour remplacer "
                              "aussi ces fichiers");
    if (!kept.isEmpty())
        why << QStringLiteral("une restauration précédente, interrompue, a laissé un journal "
                              "absent ou illisible : ses fichiers sont gardés dans %1")
                   .arg(QDir::toNativeSeparators(kept.join(QStringLiteral(", "))));
    for (const UnfinishedRestore &u : std::as_const(unfinished))
        why << (u.inPlace ? QStringLiteral("une restauration précédente, interrompue, n'a pas "
                                           "pu être terminée (%1) : ses fichiers sont gardés "
                                           "dans %2")
                          : QStringLiteral("une restauration précédente, interrompue, n'a pu "
                                           "être ni terminée ni annulée (%1) : ses fichiers "
                                           "sont gardés dans %2"))
                   .arg(u.reason, QDir::toNativeSeparators(u.folder));
    return why.join(QLatin1Char('\n'));
}

// Opens the archive into `za` and checks every entry before anything is
// written: first the archive itself, then where each entry lands.
QString openAndPlan(const QString &archivePath, const QDir &root, const QString &canonicalRoot,
                    const RestoreLimits &limits, ZipHandle *za, std::vector<PlannedEntry> *plan,
                    qint64 *total)
{
    int error = 0;
    za->reset(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!*za)
        return zipError(error);
    if (const QString reason =
            planArchive(za->get(), QFileInfo(archivePath).size(), limits, plan, total);
        !reason.isEmpty())
        return reason;
    return landingReason(plan, root, canonicalRoot);
}

// The files are extracted beside the data folder before any replaces
// its own: they must fit, with room to spare for the program's work.
QString spaceReason(const QFileInfo &rootInfo, qint64 total, const RestoreLimits &limits)
{
    const QStorageInfo disk(rootInfo.path());
    const qint64 needed = total + std::max(limits.freeSpaceMargin, total / 10);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed) {
        const QLocale french(QLocale::French);
        return QStringLiteral("pas assez de place sur le disque des données pour restaurer cette "
                              "sauvegarde (%1 nécessaires, %2 libres)")
            .arg(french.formattedDataSize(needed, 1, QLocale::DataSizeTraditionalFormat),
                 french.formattedDataSize(disk.bytesAvailable(), 1,
                                          QLocale::DataSizeTraditionalFormat));
    }
    return {};
}

// Makes the folders of the work folder `work`, for the extracted files and
// for those they replace, and opens it into `fd` before the first file is
// written: the one sync before the journal then reports whatever the disk
// refused of any of them.
QString prepareWorkFolder(const QTemporaryDir &work, const QDir &workDir, const QDir &extracted,
                          int *fd)
{
    if (!work.isValid())
        return QStringLiteral("impossible de créer le dossier de travail : %1")
            .arg(systemReasonOfText(work.errorString()));
    if (!QDir().mkpath(extracted.path())
        || !QDir().mkpath(work.filePath(QStringLiteral("replaced"))))
        return QStringLiteral("impossible de créer le dossier de travail");
    *fd = ::open(QFile::encodeName(workDir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (*fd < 0)
        return QStringLiteral("impossible d'ouvrir le dossier de travail : %1")
            .arg(systemReason(errno));
    return {};
}

// How far an extraction is: the share done weighs the bytes written with
// the entries, so that the bar moves (and the window answers) through a
// large file too.
struct ExtractionProgress {
    static constexpr qint64 entryWeight = qint64(64) << 10;
    static constexpr qint64 every = qint64(8) << 20;

    const EntryProgressFn &tell;
    qint64 units = 0;
};

// Unpacks the file entry `e` of `za` to `path`, written straight to its
// descriptor, so that the system's reason for a failure is known; `put` is
// the file as it was left, what the undo will know as the restore's own.
// `before` is the share done before it.
QString extractFile(zip_t *za, const PlannedEntry &e, const QString &path,
                    std::vector<char> &buffer, const ExtractionProgress &progress, qint64 before,
                    FileIdentity *put)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return systemReason(errno);
    zip_file_t *in = zip_fopen_index(za, e.index, 0);
    if (!in) {
        ::close(fd);
        return zipError(za);
    }
    qint64 written = 0;
    qint64 told = 0;
    QString reason;
    for (;;) {
        // libzip checks the CRC once the entry has been read to its end.
        const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
        if (n < 0) {
            reason = zipReason(zip_file_get_error(in));
            break;
        }
        if (n == 0)
            break;
        written += n;
        if (written > e.size) {
            reason = QStringLiteral("élément plus long qu'annoncé : %1").arg(e.relative);
            break;
        }
        for (zip_int64_t sent = 0; sent < n && reason.isEmpty();) {
            const ssize_t w = ::write(fd, buffer.data() + sent, size_t(n - sent));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                reason = systemReason(w < 0 ? errno : ENOSPC);
            else
                sent += w;
        }
        if (!reason.isEmpty())
            break;
        if (progress.tell && written - told >= progress.every) {
            told = written;
            progress.tell(before + written, progress.units);
        }
    }
    zip_fclose(in);
    if (reason.isEmpty() && written != e.size)
        reason = QStringLiteral("élément plus court qu'annoncé : %1").arg(e.relative);
    if (struct stat st; reason.isEmpty() && ::fstat(fd, &st) == 0)
        *put = identityOf(st);
    else if (reason.isEmpty())
        reason = systemReason(errno);
    if (::close(fd) != 0 && reason.isEmpty())
        reason = systemReason(errno);
    return reason;
}

// Unpacks every entry of `plan` under `extracted`, noting in `journal` what
// each file put is (its files follow its folders, from `firstFile` on).
QString extractEntries(zip_t *za, const std::vector<PlannedEntry> &plan, qint64 total,
                       const QDir &extracted, Journal *journal, size_t firstFile,
                       const EntryProgressFn &tell)
{
    std::vector<char> buffer(1 << 16);
    const ExtractionProgress progress{
        tell, total + qint64(plan.size()) * ExtractionProgress::entryWeight};
    qint64 done = 0;
    QSet<QString> made;
    size_t nextFile = firstFile;
    for (const PlannedEntry &e : plan) {
        const qint64 before = done;
        done += e.size + ExtractionProgress::entryWeight;
        if (tell)
            tell(before, progress.units);
        const QString path = extracted.filePath(e.relative);
        if (e.folder) {
            if (!makeFolderOnce(path, made))
                return QStringLiteral("impossible de créer le dossier %1").arg(e.relative);
            continue;
        }
        if (!makeFolderOnce(QFileInfo(path).path(), made))
            return QStringLiteral("impossible de créer le dossier de %1").arg(e.relative);
        FileIdentity put;
        if (const QString reason = extractFile(za, e, path, buffer, progress, before, &put);
            !reason.isEmpty())
            return reason;
        (*journal)[nextFile++].put = put;
        step();
    }
    if (tell)
        tell(progress.units, progress.units);
    return {};
}

// Puts the extracted files in place (or the data folder back as it was)
// and tells how it ended; `reason` is why it could not go forward.
ArchiveResult endRestore(QTemporaryDir &work, const QDir &workDir, const QDir &root,
                         const Journal &journal, QString &reason)
{
    QString undoReason;
    KeptChanges changes;
    const Completion completion =
        completeRestore(workDir, root, journal, &reason, &undoReason, &changes);
    const QString keptText =
        changes.files.isEmpty() ? QString() : QStringLiteral(" ; ") + keptChangesReason(changes);
    switch (completion) {
    case Completion::Forward:
        removeWorkFolder(workDir);
        return {true, {}, true};
    case Completion::Undone: {
        removeWorkFolder(workDir);
        // As it was, but for the files changed since the restore put them.
        ArchiveResult undone = archiveFailure(reason + keptText);
        undone.dataChanged = !changes.files.isEmpty();
        return undone;
    }
    case Completion::NotOnDisk: {
        // The journal stays: the next start carries the restore through.
        // Its files are in place already.
        work.setAutoRemove(false);
        ArchiveResult unfinished = archiveFailure(
            reason
            + QStringLiteral(" ; la restauration n'est pas terminée : elle le sera au prochain "
                             "démarrage du programme, ses fichiers sont gardés dans %1")
                  .arg(QDir::toNativeSeparators(workDir.path())));
        unfinished.dataChanged = true;
        return unfinished;
    }
    case Completion::Stuck: {
        // The data folder is neither the old one nor the backup's: the
        // organiser must know, and where the files are.
        work.setAutoRemove(false);
        ArchiveResult stuck = archiveFailure(
            reason
            + QStringLiteral(" ; la restauration n'a pas pu être annulée (%1) : ses fichiers sont "
                             "gardés dans %2")
                  .arg(undoReason, QDir::toNativeSeparators(workDir.path()))
            + keptText);
        stuck.dataChanged = true;
        return stuck;
    }
    }
    return archiveFailure(reason);
}

// restoreArchive(); `earlierChanged` is set when ending an earlier restore
// changed the data folder, whatever becomes of this one.
ArchiveResult restoreOver(const QString &archivePath, const QString &dataFolder,
                          const EntryProgressFn &progress, const RestoreLimits &limits,
                          bool *earlierChanged)
{
    const QString canonicalRoot = QFileInfo(dataFolder).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !QFileInfo(canonicalRoot).isDir())
        return archiveFailure(
            QStringLiteral("dossier des données introuvable : %1").arg(dataFolder));
    const QDir root(canonicalRoot);
    if (const std::optional<QString> reason = earlierRestoresReason(canonicalRoot, earlierChanged))
        return archiveFailure(*reason);

    ZipHandle za;
    std::vector<PlannedEntry> plan;
    qint64 total = 0;
    if (const QString reason =
            openAndPlan(archivePath, root, canonicalRoot, limits, &za, &plan, &total);
        !reason.isEmpty())
        return archiveFailure(reason);

    // What the data folder will gain, and what was there before.
    Journal journal =
        journalOf(plan, [&](const QString &rel) { return QFileInfo(root.filePath(rel)).isDir(); });
    // Its files follow its folders.
    const size_t firstFile = size_t(std::count_if(journal.cbegin(), journal.cend(),
                                                  [](const JournalEntry &e) { return e.folder; }));
    if (journalBytes(journal).size() > maxJournalBytes)
        return archiveFailure(
            QStringLiteral("l'archive contient trop d'éléments (%1)").arg(plan.size()));

    const QFileInfo rootInfo(canonicalRoot);
    if (const QString reason = spaceReason(rootInfo, total, limits); !reason.isEmpty())
        return archiveFailure(reason);

    // Extraction into a folder beside the data folder (same file system, so
    // the moves into place are renames). A restore cut short by a crash is
    // ended from it at the next start (finishInterruptedRestores).
    QTemporaryDir work(rootInfo.path() + QLatin1Char('/') + restoreFolderPrefix(rootInfo)
                       + QStringLiteral("XXXXXX"));
    const QDir workDir(work.path());
    const QDir extracted(work.filePath(QStringLiteral("files")));
    int workFd = -1;
    if (const QString reason = prepareWorkFolder(work, workDir, extracted, &workFd);
        !reason.isEmpty())
        return archiveFailure(reason);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } workFdCloser{workFd};
    step();

    if (const QString reason =
            extractEntries(za.get(), plan, total, extracted, &journal, firstFile, progress);
        !reason.isEmpty())
        return archiveFailure(reason);
    za.reset();

    // From here on the restore is recorded: a crash is ended at the next
    // start, the work folder then kept until it is.
    QString reason;
    if (!writeJournal(workFd, workDir, journal, &reason))
        return archiveFailure(reason);
    step();
    return endRestore(work, workDir, root, journal, reason);
}

} // namespace

ArchiveResult restoreArchive(const QString &archivePath, const QString &dataFolder,
                             const EntryProgressFn &progress, const RestoreLimits &limits)
{
    bool earlierChanged = false;
    ArchiveResult result = restoreOver(archivePath, dataFolder, progress, limits, &earlierChanged);
    result.dataChanged = result.dataChanged || earlierChanged;
    return result;
}

} // namespace dataarchive
