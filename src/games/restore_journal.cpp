#include "games/restore_journal.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/folder_beneath.h"
#include "platform/system_reasons.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace dataarchive {

namespace {

const QString journalName = QStringLiteral("journal");

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

const QString undoName = QStringLiteral("undo");
// Names, in the work folder, the folder an undo keeps older versions in.
const QString olderVersionsNoteName = QStringLiteral("older-versions");
// The third form also notes what the restore put at each file's name. The
// second (earlier builds) still reads, nothing known of what it put; the
// first, with no check of its own, is read as damaged.
const QByteArray journalHeading = "velquarto restore journal 3";
const QByteArray journalHeadingWithoutIdentities = "velquarto restore journal 2";
const QByteArray journalCheckPrefix = "check ";

std::function<void()> &stepHook()
{
    static std::function<void()> hook;
    return hook;
}

// Whether `st` is the very file the restore put there, untouched since;
// anything not known for sure is not. An inode freed by a rewrite may go to
// the next file made: its size and time tell it from the one put there.
bool isWhatWasPut(const JournalEntry &e, const struct stat &st)
{
    if (!e.put || !S_ISREG(st.st_mode))
        return false;
    const FileIdentity now = identityOf(st);
    return now.inode == e.put->inode && now.size == e.put->size && now.seconds == e.put->seconds
           && now.nanoseconds == e.put->nanoseconds;
}

QByteArray journalCheck(const QByteArray &lines)
{
    return QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex();
}

std::function<void()> &journalReadHook()
{
    static std::function<void()> hook;
    return hook;
}

// Whether a work folder has a journal: only a name the system says is not
// there is no journal; anything there, or a name it can't even look at, may
// be one, damaged or not.
bool hasJournal(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::optional<Journal> readJournal(const QString &path)
{
    if (journalReadHook())
        journalReadHook()();
    QByteArray bytes;
    if (readWholeFileCapped(path, maxJournalBytes, &bytes) != CappedRead::Read)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.split('\n');
    // Written whole through a rename: anything else is not a journal.
    if (lines.size() < 4 || lines.at(lines.size() - 2) != "end" || !lines.last().isEmpty())
        return std::nullopt;
    const bool identities = lines.first() == journalHeading;
    if (!identities && lines.first() != journalHeadingWithoutIdentities)
        return std::nullopt;
    const QByteArray &checkLine = lines.at(lines.size() - 3);
    const QByteArray checked = bytes.left(bytes.size() - checkLine.size() - 5);
    if (checkLine != journalCheckPrefix + journalCheck(checked))
        return std::nullopt;
    Journal journal;
    for (qsizetype i = 1; i < lines.size() - 3; ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        const QByteArray &kind = fields.first();
        if (kind.size() != 2 || (kind[0] != 'D' && kind[0] != 'F')
            || (kind[1] != '+' && kind[1] != '-'))
            return std::nullopt;
        const bool folder = kind[0] == 'D';
        if (fields.size() != (identities && !folder ? 7 : 2) || fields.at(1).isEmpty())
            return std::nullopt;
        const QString relative = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(1)));
        if (!unsafeNameReason(relative).isEmpty())
            return std::nullopt;
        JournalEntry e{relative, folder, kind[1] == '+'};
        if (identities && !folder) {
            bool ok[5];
            e.put = FileIdentity{fields.at(2).toULongLong(&ok[0]), fields.at(3).toULongLong(&ok[1]),
                                 fields.at(4).toLongLong(&ok[2]), fields.at(5).toLongLong(&ok[3]),
                                 fields.at(6).toLongLong(&ok[4])};
            if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }))
                return std::nullopt;
        }
        journal.push_back(e);
    }
    return journal;
}

// Anything at `path`: a file, a folder, or a link even when it leads nowhere.
bool pathPresent(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool renamePath(const QString &from, const QString &to, QString *reason)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    if (ec && reason)
        *reason = systemReason(ec.value());
    return !ec;
}

// Puts the names in each folder of `folders` on the disk, the deepest
// first; the first failure's reason in `reason`.
bool syncFolders(QStringList folders, QString *reason)
{
    folders.removeDuplicates();
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    for (const QString &folder : std::as_const(folders)) {
        int code = 0;
        if (QFileInfo(folder).isDir() && !syncPath(folder, &code)) {
            if (reason)
                *reason = systemReason(code);
            return false;
        }
    }
    return true;
}

// Every folder under `top`, and `top`.
QStringList foldersUnder(const QString &top)
{
    QStringList out{top};
    QDirIterator it(top, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

// The folder holding a relative name ("" for the top).
QString parentName(const QString &relative)
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : relative.left(slash);
}

// The folders of the data folder whose names a restore changes, relative
// to it ("" for the data folder itself).
QStringList touchedFolders(const Journal &journal)
{
    QSet<QString> out{QString()};
    for (const JournalEntry &e : journal) {
        out.insert(e.folder ? e.relative : parentName(e.relative));
        if (e.folder)
            out.insert(parentName(e.relative));
    }
    return QStringList(out.cbegin(), out.cend());
}

// Puts the names in those folders on the disk, the deepest first, each
// opened beneath the data folder; false with the first refusal in `reason`.
bool syncFoldersBeneath(const FolderBeneath &root, QStringList relatives, QString *reason)
{
    std::sort(relatives.begin(), relatives.end(), [](const QString &a, const QString &b) {
        const auto depth = [](const QString &r) {
            return r.isEmpty() ? -1 : int(r.count(QLatin1Char('/')));
        };
        return depth(a) > depth(b);
    });
    bool all = true;
    for (const QString &relative : std::as_const(relatives)) {
        int fd = -1;
        if (root.openFolder(relative, &fd) != 0)
            continue;
        const QString path = relative.isEmpty() ? root.path() : root.path() + u'/' + relative;
        if (int code = 0; !syncDescriptor(fd, path, &code) && all) {
            all = false;
            if (reason)
                *reason = syncFailureText(path, code);
        }
        ::close(fd);
    }
    return all;
}

// Why a name of the data folder could not be used: a link on its way, or
// the system's reason.
QString placeFailure(const QString &relative, int error)
{
    if (error == ELOOP || error == EXDEV)
        return QStringLiteral("élément menant hors du dossier des données : %1").arg(relative);
    return systemReason(error);
}

// Puts every extracted file in place, each replaced file kept aside.
// Starts over safely after a crash at any point: a file already moved is
// no longer among the extracted ones. Every name is resolved beneath its
// folder with no link followed: a link put in the data folder since the
// checks leads nothing out of it.
bool moveIntoPlace(const QDir &work, const QDir &root, const Journal &journal, QString *reason)
{
    const FolderBeneath data(root.path());
    // Missing once the work folder's removal has begun: nothing left in it.
    const FolderBeneath extracted(work.filePath(QStringLiteral("files")));
    const FolderBeneath replaced(work.filePath(QStringLiteral("replaced")));
    if (data.openError() != 0) {
        *reason = systemReason(data.openError());
        return false;
    }
    for (const JournalEntry &e : journal) {
        if (!e.folder)
            continue;
        struct stat there;
        const int seen = data.status(e.relative, &there);
        if (seen == 0 && S_ISDIR(there.st_mode))
            continue;
        if (seen == 0) {
            *reason = S_ISLNK(there.st_mode)
                          ? placeFailure(e.relative, ELOOP)
                          : QStringLiteral("un fichier occupe la place d'un dossier : %1")
                                .arg(e.relative);
            return false;
        }
        if (const int error = seen == ENOENT ? data.makeFolder(e.relative) : seen) {
            *reason = error == ELOOP || error == EXDEV
                          ? placeFailure(e.relative, error)
                          : QStringLiteral("impossible de créer le dossier %1").arg(e.relative);
            return false;
        }
        step();
    }
    QSet<QString> asideFolders;
    for (const JournalEntry &e : journal) {
        if (e.folder)
            continue;
        // Most names are free: one call moves the file and tells when one
        // is taken. Anything else (taken, moved before a crash, a system
        // without the call) is looked at below.
        if (FolderBeneath::move(extracted, e.relative, data, e.relative, RENAME_NOREPLACE) == 0) {
            step();
            continue;
        }
        const int staged = extracted.presence(e.relative);
        if (staged == ENOENT)
            continue;
        struct stat there;
        int error = staged != 0 ? staged : data.status(e.relative, &there);
        if (error == 0) {
            // A folder that took a file's name since the checks is not the
            // restore's to move: what it holds would go with the work folder.
            if (S_ISDIR(there.st_mode)) {
                *reason =
                    QStringLiteral("un dossier occupe la place d'un fichier : %1").arg(e.relative);
                return false;
            }
            const QString up = parentName(e.relative);
            if (!up.isEmpty() && !asideFolders.contains(up)
                && (error = replaced.makeFolders(up)) == 0)
                asideFolders.insert(up);
            if (error == 0)
                error = FolderBeneath::move(data, e.relative, replaced, e.relative);
            if (error != 0) {
                *reason = placeFailure(e.relative, error);
                return false;
            }
            step();
        } else if (error != ENOENT) {
            *reason = placeFailure(e.relative, error);
            return false;
        }
        if (const int moved = FolderBeneath::move(extracted, e.relative, data, e.relative)) {
            *reason = placeFailure(e.relative, moved);
            return false;
        }
        step();
    }
    return true;
}

// The folder beside the data folder where an undo keeps the versions that
// files changed since the restore had replaced. Its name is chosen once and
// noted in the work folder before anything goes there: an undo started
// again after a crash finds the same one, so that no second folder splits
// what the first holds.
class OlderVersionsFolder {
public:
    explicit OlderVersionsFolder(const QDir &work) : m_work(work)
    {
        QByteArray noted;
        if (readWholeFileCapped(work.filePath(olderVersionsNoteName), 4096, &noted)
            == CappedRead::Read) {
            const QString name = QString::fromUtf8(noted);
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
                && name != QLatin1String(".."))
                m_name = name;
        }
    }

    // Its path, once noted; empty before.
    QString path() const { return m_name.isEmpty() ? QString() : beside().filePath(m_name); }

    // Whether it holds an older version of `relative`.
    bool holds(const QString &relative) const
    {
        return !m_name.isEmpty() && FolderBeneath(path()).presence(relative) == 0;
    }

    // Moves the set-aside `relative` of `replaced` into it, never over
    // anything: 0 or the system's error.
    int keep(const FolderBeneath &replaced, const QString &relative, const QString &dataName)
    {
        if (m_name.isEmpty()) {
            const QString stem = dataName + QStringLiteral(" - restauration annulée du ")
                                 + QDateTime::currentDateTime().toString(
                                     QStringLiteral("yyyy-MM-dd 'à' HH'h'mm'm'ss"));
            QString name = stem;
            for (int n = 2; pathPresent(beside().filePath(name)) && n < 1000; ++n)
                name = stem + QStringLiteral(" (%1)").arg(n);
            if (pathPresent(beside().filePath(name)))
                return EEXIST;
            int code = 0;
            if (!writeWholeFile(m_work.filePath(olderVersionsNoteName), name.toUtf8())
                || !syncPath(m_work.path(), &code))
                return code != 0 ? code : EIO;
            m_name = name;
            step();
        }
        if (!m_folder) {
            const QByteArray where = QFile::encodeName(path());
            if (::mkdir(where.constData(), 0777) != 0 && errno != EEXIST)
                return errno;
            syncPath(beside().path());
            m_folder = std::make_unique<FolderBeneath>(path());
            if (const int error = m_folder->openError()) {
                m_folder.reset();
                return error;
            }
            step();
        }
        const QString up = parentName(relative);
        if (const int error = up.isEmpty() ? 0 : m_folder->makeFolders(up))
            return error;
        return FolderBeneath::move(replaced, relative, *m_folder, relative, RENAME_NOREPLACE);
    }

    // Puts its names on the disk.
    void sync() const
    {
        if (!m_name.isEmpty())
            syncFolders(foldersUnder(path()), nullptr);
    }

private:
    QDir beside() const
    {
        QDir up(m_work.path());
        up.cdUp();
        return up;
    }

    QDir m_work;
    QString m_name;
    std::unique_ptr<FolderBeneath> m_folder;
};

// Puts the data folder back as it was: replaced files return, files and
// folders that were not there go. Also safe to run again after a crash.
// Names resolved as in moveIntoPlace; whatever can't be told for sure (a
// link on the way, a folder where the restore put a file) stays, and the
// undo is not whole: `reason` says what stopped it first. A file changed
// since the restore put it there (or not known to be what it put) is the
// organiser's work: it is never overwritten nor removed, and the version it
// had replaced goes to the older versions' folder; `changes` lists them.
bool undoMoves(const QDir &work, const QDir &root, const Journal &journal, QString *reason,
               KeptChanges *changes)
{
    const FolderBeneath data(root.path());
    const FolderBeneath extracted(work.filePath(QStringLiteral("files")));
    const FolderBeneath replaced(work.filePath(QStringLiteral("replaced")));
    OlderVersionsFolder older(work);
    QStringList keptInPlace;
    bool anyOlder = false;
    bool whole = true;
    const auto failed = [&](const QString &why) {
        if (whole)
            *reason = why;
        whole = false;
    };
    const auto failedAt = [&](const QString &relative, int error, const char *what) {
        failed(error == ELOOP || error == EXDEV
                   ? placeFailure(relative, error)
                   : QString::fromUtf8(what).arg(relative, systemReason(error)));
    };
    if (data.openError() != 0)
        failed(systemReason(data.openError()));
    for (auto e = journal.rbegin(); e != journal.rend() && data.openError() == 0; ++e) {
        if (e->folder)
            continue;
        struct stat there;
        const int aside = replaced.presence(e->relative);
        if (aside == 0) {
            // Nothing there, or what the restore put: the old file returns. A
            // folder refuses it, and the undo is not whole.
            const int seen = data.status(e->relative, &there);
            if (seen == ENOENT
                || (seen == 0 && (S_ISDIR(there.st_mode) || isWhatWasPut(*e, there)))) {
                if (const int error = FolderBeneath::move(replaced, e->relative, data, e->relative))
                    failedAt(e->relative, error, "impossible de remettre %1 à sa place : %2");
                else
                    step();
            } else if (seen != 0) {
                failedAt(e->relative, seen, "impossible de remettre %1 à sa place : %2");
            } else if (const int error = older.keep(replaced, e->relative, root.dirName())) {
                failedAt(e->relative, error, "impossible de garder l'ancienne version de %1 : %2");
            } else {
                keptInPlace << e->relative;
                anyOlder = true;
                step();
            }
            continue;
        }
        if (aside != ENOENT) {
            failedAt(e->relative, aside, "impossible de retrouver %1 mis de côté : %2");
            continue;
        }
        if (e->existed) {
            // Kept by an undo that a crash cut short, or put back.
            if (older.holds(e->relative)) {
                keptInPlace << e->relative;
                anyOlder = true;
            }
            continue;
        }
        // Still staged: never moved in, nothing to take back.
        const int staged = extracted.presence(e->relative);
        if (staged == 0)
            continue;
        const int target = staged == ENOENT ? data.status(e->relative, &there) : staged;
        if (target == ENOENT)
            continue;
        if (target == 0 && !S_ISDIR(there.st_mode) && !isWhatWasPut(*e, there)) {
            keptInPlace << e->relative;
            continue;
        }
        if (const int error = target != 0 ? target : data.removeFile(e->relative))
            failedAt(e->relative, error, "impossible d'enlever %1 : %2");
        else
            step();
    }
    for (auto e = journal.rbegin(); e != journal.rend() && data.openError() == 0; ++e)
        if (e->folder && !e->existed)
            data.removeFolder(e->relative);
    if (!keptInPlace.isEmpty()) {
        older.sync();
        std::sort(keptInPlace.begin(), keptInPlace.end());
        changes->files = keptInPlace;
        changes->olderVersions = anyOlder ? older.path() : QString();
    }
    return whole;
}

// Names, in the work folder, what a whole undo kept: the older versions'
// folder on the first line, then each file kept in place.
const QString keptRecordName = QStringLiteral("kept");

void writeKeptRecord(const QDir &work, const KeptChanges &changes)
{
    QByteArray record = QFileInfo(changes.olderVersions).fileName().toUtf8() + '\n';
    for (const QString &file : changes.files)
        record += QUrl::toPercentEncoding(file) + '\n';
    writeWholeFile(work.filePath(keptRecordName), record);
    syncPath(work.path());
}

// What an undo killed while its work folder was removed had kept, so that
// the next start still tells it.
std::optional<KeptChanges> readKeptRecord(const QDir &work)
{
    QByteArray bytes;
    if (readWholeFileCapped(work.filePath(keptRecordName), maxJournalBytes, &bytes)
        != CappedRead::Read)
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    KeptChanges changes;
    const QString older = QString::fromUtf8(lines.takeFirst());
    if (older.contains(QLatin1Char('/')) || older == QLatin1String(".")
        || older == QLatin1String(".."))
        return std::nullopt;
    if (!older.isEmpty()) {
        QDir up(work.path());
        up.cdUp();
        changes.olderVersions = up.filePath(older);
    }
    for (const QByteArray &line : std::as_const(lines)) {
        const QString file = QString::fromUtf8(QByteArray::fromPercentEncoding(line));
        if (!unsafeNameReason(file).isEmpty())
            return std::nullopt;
        changes.files << file;
    }
    return changes;
}

// Whether a work folder holds files a restore set aside (or might: one it
// can't look into): proof that the restore touched the data folder.
bool holdsSetAsideFiles(const QDir &work)
{
    const QByteArray replaced = QFile::encodeName(work.filePath(QStringLiteral("replaced")));
    struct stat st;
    if (::lstat(replaced.constData(), &st) != 0)
        return errno != ENOENT;
    if (!S_ISDIR(st.st_mode))
        return true;
    DIR *dir = ::opendir(replaced.constData());
    if (!dir)
        return true;
    bool any = false;
    while (const dirent *entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            any = true;
            break;
        }
    ::closedir(dir);
    return any;
}

// The work folders that a restore left beside the data folder, in the
// order their journals were written (those without one last).
QStringList pendingWorkFolders(const QDir &beside, const QString &prefix)
{
    struct Pending {
        QString path;
        bool journal = false;
        timespec written{};
    };
    std::vector<Pending> found;
    for (const QString &name : beside.entryList(
             {prefix + QLatin1Char('*')},
             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        Pending p{beside.filePath(name)};
        struct stat st;
        if (::stat(QFile::encodeName(QDir(p.path).filePath(journalName)).constData(), &st) == 0) {
            p.journal = true;
            p.written = st.st_mtim;
        }
        found.push_back(p);
    }
    std::stable_sort(found.begin(), found.end(), [](const Pending &a, const Pending &b) {
        if (a.journal != b.journal)
            return a.journal;
        if (a.written.tv_sec != b.written.tv_sec)
            return a.written.tv_sec < b.written.tv_sec;
        return a.written.tv_nsec < b.written.tv_nsec;
    });
    QStringList out;
    for (const Pending &p : found)
        out << p.path;
    return out;
}

// A work folder whose journal can't be read may hold the only copy of
// files the restore had replaced: it is never removed, but moved out of the
// way of later restores under a name the organiser can find, beside the
// data folder. Its new path, or its old one when it could not be moved.
QString keepUnreadWorkFolder(const QDir &work, const QDir &beside, const QString &dataName)
{
    const QString stem =
        dataName + QStringLiteral(" - restauration interrompue du ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd 'à' HH'h'mm'm'ss"));
    QString kept = beside.filePath(stem);
    for (int n = 2; pathPresent(kept) && n < 1000; ++n)
        kept = beside.filePath(stem + QStringLiteral(" (%1)").arg(n));
    if (pathPresent(kept) || !renamePath(work.path(), kept, nullptr))
        return work.path();
    syncPath(beside.path());
    return kept;
}

} // namespace

QString restoreFolderPrefix(const QFileInfo &dataFolder)
{
    return QStringLiteral(".") + dataFolder.fileName() + QStringLiteral("-restore-");
}

void step()
{
    if (stepHook())
        stepHook()();
}

FileIdentity identityOf(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

// A line changed, lost or added, even to another valid name, fails the
// check: the journal is then damaged, never another plan.
QByteArray journalBytes(const Journal &journal)
{
    QByteArray out = journalHeading + '\n';
    for (const JournalEntry &e : journal) {
        out += QByteArray(e.folder ? "D" : "F") + (e.existed ? "+ " : "- ")
               + QUrl::toPercentEncoding(e.relative);
        if (!e.folder) {
            const FileIdentity put = e.put.value_or(FileIdentity{});
            out += ' ' + QByteArray::number(put.device) + ' ' + QByteArray::number(put.inode) + ' '
                   + QByteArray::number(put.size) + ' ' + QByteArray::number(put.seconds) + ' '
                   + QByteArray::number(put.nanoseconds);
        }
        out += '\n';
    }
    return out + journalCheckPrefix + journalCheck(out) + "\nend\n";
}

bool writeJournal(int workFd, const QDir &work, const Journal &journal, QString *reason)
{
    // Every extracted file and name on the disk before the journal that
    // names them (after a power cut the journal must never move an empty
    // file over a game), in one sync: one per file cost minutes for a
    // large archive. Then the journal and its name.
    if (int code = 0; !syncFileSystemOf(workFd, work.path(), &code)) {
        *reason = systemReason(code);
        return false;
    }
    if (writeNewWholeFile(work.filePath(journalName), journalBytes(journal), reason)
            != NewFileWrite::Written
        || !syncFolders({work.path()}, reason)) {
        *reason = QStringLiteral("impossible d'écrire le journal de la restauration : ") + *reason;
        return false;
    }
    return true;
}

// What was set aside goes first, while the journal still tells what to do
// after a crash: set-aside files without a journal are those of a restore
// whose journal was lost (finishInterruptedRestores keeps them). Then the
// journal, before the rest: a crash while the rest is removed must not find
// a journal whose staged files are half gone. The record of what an undo
// kept goes last, once everything else has gone: staged files of a large
// archive take a while to remove, and a kill meanwhile must leave the next
// start something to tell.
void removeWorkFolder(const QDir &work)
{
    QDir(work.filePath(QStringLiteral("replaced"))).removeRecursively();
    step();
    QFile::remove(work.filePath(journalName));
    step();
    QDir(work.filePath(QStringLiteral("files"))).removeRecursively();
    step();
    const QFileInfoList rest =
        QDir(work.path())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : rest) {
        if (entry.fileName() == keptRecordName)
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            ::unlink(QFile::encodeName(entry.filePath()).constData());
    }
    step();
    QFile::remove(work.filePath(keptRecordName));
    QDir().rmdir(work.path());
}

Completion completeRestore(const QDir &work, const QDir &root, const Journal &journal,
                           QString *reason, QString *undoReason, KeptChanges *changes)
{
    // The renames reach the disk before the journal goes (removeWorkFolder).
    const auto synced = [&] {
        syncFoldersBeneath(FolderBeneath(root.path()), touchedFolders(journal), nullptr);
        syncFolders(foldersUnder(work.path()), nullptr);
    };
    if (!pathPresent(work.filePath(undoName)) && moveIntoPlace(work, root, journal, reason)) {
        // A refused sync keeps the journal: the moves may not be on the
        // disk, and the next start carries the restore through again.
        QString why;
        if (!syncFoldersBeneath(FolderBeneath(root.path()), touchedFolders(journal), &why)
            || !syncFolders(foldersUnder(work.path()), &why)) {
            *reason = QStringLiteral("les fichiers restaurés n'ont pas pu être mis sur le disque "
                                     "(%1)")
                          .arg(why);
            return Completion::NotOnDisk;
        }
        return Completion::Forward;
    }
    // Marked first: a crash while undoing must not go forward again.
    writeWholeFile(work.filePath(undoName), QByteArray());
    syncPath(work.path());
    if (!undoMoves(work, root, journal, undoReason, changes))
        return Completion::Stuck;
    synced();
    if (!changes->files.isEmpty()) {
        writeKeptRecord(work, *changes);
        step();
    }
    return Completion::Undone;
}

bool finishInterruptedRestores(const QString &dataFolder, QStringList *kept,
                               QList<UnfinishedRestore> *unfinished, QList<KeptChanges> *changed,
                               bool *dataChanged)
{
    const QString canonicalRoot = QFileInfo(dataFolder).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return true;
    const QFileInfo rootInfo(canonicalRoot);
    const QDir root(canonicalRoot);
    const QDir beside(rootInfo.path());
    bool allEnded = true;
    // A later restore's files win over an earlier one's.
    for (const QString &path : pendingWorkFolders(beside, restoreFolderPrefix(rootInfo))) {
        const QDir work(path);
        const bool journalThere = hasJournal(work.filePath(journalName));
        // No journal and nothing set aside: the data folder was not touched
        // yet, or the work folder was being removed.
        if (!journalThere && !holdsSetAsideFiles(work)) {
            if (const std::optional<KeptChanges> told = readKeptRecord(work); told && changed)
                *changed << *told;
            removeWorkFolder(work);
            continue;
        }
        // Set-aside files prove it was, whatever became of the journal.
        const std::optional<Journal> journal =
            journalThere ? readJournal(work.filePath(journalName)) : std::nullopt;
        if (!journal) {
            const QString where = keepUnreadWorkFolder(work, beside, rootInfo.fileName());
            if (kept)
                *kept << where;
            allEnded = false;
            continue;
        }
        QString reason, undoReason;
        KeptChanges changes;
        const Completion completion =
            completeRestore(work, root, *journal, &reason, &undoReason, &changes);
        if (dataChanged)
            *dataChanged = true;
        const bool whole = completion == Completion::Forward || completion == Completion::Undone;
        if (!changes.files.isEmpty() && changed)
            *changed << changes;
        if (whole)
            removeWorkFolder(work);
        else if (unfinished && completion == Completion::NotOnDisk)
            *unfinished << UnfinishedRestore{work.path(), reason, true};
        else if (unfinished)
            *unfinished << UnfinishedRestore{work.path(), undoReason};
        allEnded = allEnded && whole;
    }
    return allEnded;
}

void setRestoreStepHook(std::function<void()> hook)
{
    stepHook() = std::move(hook);
}

void setJournalReadHook(std::function<void()> hook)
{
    journalReadHook() = std::move(hook);
}

} // namespace dataarchive
