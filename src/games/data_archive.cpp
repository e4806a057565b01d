#include "games/data_archive.h"

#include "platform/cp850.h"
#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/folder_beneath.h"
#include "platform/system_reasons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace dataarchive {
namespace {

constexpr zip_uint32_t unixTypeMask = 0170000;
constexpr zip_uint32_t unixRegular = 0100000;
constexpr zip_uint32_t unixDirectory = 0040000;
constexpr zip_uint32_t dosDirectoryBit = 0x10;

ArchiveResult archiveFailure(const QString &reason)
{
    return {false, reason};
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// libzip's own texts are English: the organiser reads these.
QString zipCodeReason(int code)
{
    switch (code) {
    case ZIP_ER_OK:
        return QStringLiteral("aucune erreur");
    case ZIP_ER_NOZIP:
        return QStringLiteral("ce fichier n'est pas une archive zip");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("l'archive est incohérente ou tronquée");
    case ZIP_ER_CRC:
        return QStringLiteral("somme de contrôle (CRC) erronée : l'archive est endommagée");
    case ZIP_ER_ZLIB:
        return QStringLiteral("données compressées endommagées (zlib)");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("méthode de compression non prise en charge");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QStringLiteral("archive chiffrée");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("archive en plusieurs volumes");
    case ZIP_ER_MEMORY:
        return QStringLiteral("mémoire insuffisante");
    case ZIP_ER_NOENT:
        return QStringLiteral("fichier introuvable");
    case ZIP_ER_EXISTS:
        return QStringLiteral("un même nom figure deux fois dans l'archive");
    case ZIP_ER_OPEN:
        return QStringLiteral("impossible d'ouvrir le fichier");
    case ZIP_ER_TMPOPEN:
        return QStringLiteral("impossible de créer le fichier temporaire");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QStringLiteral("erreur de lecture");
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE:
        return QStringLiteral("erreur d'écriture");
    case ZIP_ER_RENAME:
        return QStringLiteral("impossible de renommer le fichier temporaire");
    case ZIP_ER_REMOVE:
        return QStringLiteral("impossible de supprimer le fichier");
    case ZIP_ER_RDONLY:
        return QStringLiteral("fichier en lecture seule");
    case ZIP_ER_OPNOTSUPP:
        return QStringLiteral("opération impossible sur ce fichier");
    case ZIP_ER_INUSE:
        return QStringLiteral("archive encore en cours d'utilisation");
    case ZIP_ER_ZIPCLOSED:
    case ZIP_ER_CHANGED:
    case ZIP_ER_DELETED:
    case ZIP_ER_INVAL:
    case ZIP_ER_INTERNAL:
        return QStringLiteral("erreur interne de l'archive (code %1)").arg(code);
    case ZIP_ER_CANCELLED:
        return QStringLiteral("opération annulée");
    default:
        break;
    }
    return QStringLiteral("erreur de l'archive (code %1)").arg(code);
}

// Reasons that only a write can meet: libzip may file them under the read
// of the data that was being copied when the disk refused.
bool isWriteReason(int code)
{
    return code == ENOSPC || code == EDQUOT || code == EFBIG || code == EROFS;
}

QString zipReason(zip_error_t *error)
{
    int code = zip_error_code_zip(error);
    const int system =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    if (isWriteReason(system)
        && (code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL))
        code = ZIP_ER_WRITE;
    QString text = zipCodeReason(code);
    if (system != 0)
        text += QStringLiteral(" : ") + systemReason(system);
    return text;
}

QString zipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = zipReason(&error);
    zip_error_fini(&error);
    return text;
}

QString zipError(zip_t *za)
{
    return zipReason(zip_get_error(za));
}

struct ZipCloser {
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// The canonical form of a folder, or of its nearest existing ancestor, so
// that a folder not yet created still compares with the data folder.
QString canonicalOfNearest(const QString &path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!p.isEmpty()) {
        QFileInfo info(p);
        if (info.exists() || info.isSymLink())
            return info.canonicalFilePath(); // empty for a dangling link
        const QString up = info.path();
        if (up == p)
            break;
        p = up;
    }
    return {};
}

bool isWithin(const QString &canonical, const QString &canonicalRoot)
{
    return !canonical.isEmpty()
           && (canonical == canonicalRoot
               || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

struct PlannedEntry {
    zip_uint64_t index = 0;
    QString name;     // as stored, decoded: what the reasons name
    QString relative; // cleaned, "/" separated, no trailing "/"
    bool folder = false;
    qint64 size = 0;
    bool existed = false; // a file of the data folder had its name
};

// An entry is refused, before anything is written, when it unpacks far
// beyond what real data packs to (a zip bomb). Its size alone is no reason:
// the organiser's files may be of any size, and the disk says whether they
// fit.
QString overpackedReason(const QString &relative, qint64 size, const zip_stat_t &st,
                         const RestoreLimits &limits)
{
    if (size > limits.ratioFreeBytes && (st.valid & ZIP_STAT_COMP_SIZE)
        && size / std::max<qint64>(1, qint64(st.comp_size)) > limits.maxRatio)
        return QStringLiteral("élément anormalement compressé (%1 octets pour %2) : %3")
            .arg(size)
            .arg(qint64(st.comp_size))
            .arg(relative);
    return {};
}

// Zip tools on Linux store names in UTF-8 without the flag. A name in the
// DOS code page with accents is almost never well-formed UTF-8 as well: an
// accented letter there is one byte of 0x80 or more, which UTF-8 never has
// alone.
bool isMultiByteUtf8(const QByteArray &raw)
{
    if (std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(raw);
    return !utf8.hasError() && !decoded.contains(QChar::ReplacementCharacter);
}

// Names go in the DOS code page, without the UTF-8 flag, as archivers on
// Windows read them; a name that code page can't hold goes in UTF-8,
// flagged, and so does one whose DOS bytes happen to be well-formed UTF-8
// ("ÈÉ.dat"), which the restore would read as UTF-8. libzip flags no name it
// is not told is UTF-8.
struct EntryName {
    QByteArray bytes;
    zip_flags_t flags = ZIP_FL_ENC_GUESS;
};

EntryName entryName(const QString &relative)
{
    if (std::optional<QByteArray> oem = cp850::encode(relative); oem && !isMultiByteUtf8(*oem))
        return {*oem, ZIP_FL_ENC_GUESS};
    return {relative.toUtf8(), ZIP_FL_ENC_UTF_8};
}

// A restore works in a folder beside the data folder, named from it.
QString restoreFolderPrefix(const QFileInfo &dataFolder)
{
    return QStringLiteral(".") + dataFolder.fileName() + QStringLiteral("-restore-");
}

const QString journalName = QStringLiteral("journal");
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

void step()
{
    if (stepHook())
        stepHook()();
}

// The file a restore put at a name, as its extraction left it: its rename
// into place keeps all of this, while a write since changes its time, and
// a whole-file rewrite its inode too. The device is written but never
// compared: a disk plugged in elsewhere, an encrypted or btrfs volume comes
// back under another number, and a rename never leaves its disk anyway.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
};

FileIdentity identityOf(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec)};
}

// The widest a journal line's identity can be written.
constexpr FileIdentity widestIdentity{~quint64(0), ~quint64(0), std::numeric_limits<qint64>::min(),
                                      std::numeric_limits<qint64>::min(),
                                      std::numeric_limits<qint64>::min()};

// What a restore changes in the data folder, in order: folders first
// (parents before children), then files; whether each was there before,
// and what the restore put at a file's name (unknown in older journals).
struct JournalEntry {
    QString relative;
    bool folder = false;
    bool existed = false;
    std::optional<FileIdentity> put = std::nullopt;
};
using Journal = std::vector<JournalEntry>;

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

// Far beyond the journal of the largest archive a restore takes (its
// entries, each under its name): a restore needing more is refused (and
// the backup of a data folder whose names would need more), and a larger
// journal is damaged, never read.
constexpr qint64 maxJournalBytes = qint64(64) << 20;

// The journal of a restore of `plan`: the folders it needs first (parents
// before children), then its files in the plan's order, each with the
// widest identity until the restore puts it in place (so that the journal
// is never larger than told here); `folderThere` tells which folders the
// data folder already has.
Journal journalOf(const std::vector<PlannedEntry> &plan,
                  const std::function<bool(const QString &)> &folderThere)
{
    Journal journal;
    QSet<QString> journalFolders;
    for (const PlannedEntry &e : plan) {
        const QStringList parts = e.relative.split(QLatin1Char('/'));
        const qsizetype folders = e.folder ? parts.size() : parts.size() - 1;
        for (qsizetype p = 1; p <= folders; ++p) {
            const QString rel = parts.mid(0, p).join(QLatin1Char('/'));
            if (!journalFolders.contains(rel)) {
                journalFolders.insert(rel);
                journal.push_back({rel, true, folderThere(rel)});
            }
        }
    }
    for (const PlannedEntry &e : plan)
        if (!e.folder)
            journal.push_back({e.relative, false, e.existed, widestIdentity});
    return journal;
}

// The limits the backup checks up front, with the restore's own values:
// the number of entries, and the journal their names make (a line is as
// long whether its file was there before or not, and its identity is the
// widest).
bool tooManyEntries(qint64 count, const RestoreLimits &limits)
{
    return count < 0 || count > limits.maxEntries;
}

bool journalTooLarge(const std::vector<PlannedEntry> &plan)
{
    return journalBytes(journalOf(plan, [](const QString &) { return false; })).size()
           > maxJournalBytes;
}

// What a restore of the archive `za` (`archiveBytes` long) unpacks, each
// entry checked before anything is written: its name, its kind, its size
// and how it is packed, and the journal they make. Nothing of the data
// folder is looked at, so that the backup holds the archive it has just
// written to the same checks. An empty text when the archive passes.
QString planArchive(zip_t *za, qint64 archiveBytes, const RestoreLimits &limits,
                    std::vector<PlannedEntry> *plan, qint64 *total)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (tooManyEntries(count, limits))
        return QStringLiteral("l'archive contient trop d'éléments (%1)").arg(count);
    plan->clear();
    plan->reserve(size_t(count));
    *total = 0;
    QHash<QString, bool> kinds; // relative path -> folder
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, i, 0, &st) != 0)
            return zipError(za);
        const char *rawName = zip_get_name(za, i, ZIP_FL_ENC_RAW);
        const QByteArray raw = rawName ? QByteArray(rawName) : QByteArray();
        const char *strictName = zip_get_name(za, i, ZIP_FL_ENC_STRICT);
        // A flagged UTF-8 name (or plain ASCII) is given back unchanged by
        // the strict reading; any other name was converted from a code page.
        const bool utf8 = strictName && raw == QByteArray(strictName);
        const QString name = decodeEntryName(raw, utf8);
        if (const QString reason = unsafeNameReason(name); !reason.isEmpty())
            return reason;
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return QStringLiteral("élément chiffré : %1").arg(name);
        if ((st.valid & ZIP_STAT_COMP_METHOD)
            && !zip_compression_method_supported(st.comp_method, 0))
            return QStringLiteral("méthode de compression non prise en charge : %1").arg(name);

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0)
            return zipError(za);
        bool folder = name.endsWith(QLatin1Char('/'));
        if (system == ZIP_OPSYS_UNIX) {
            const zip_uint32_t type = (attributes >> 16) & unixTypeMask;
            if (type != 0 && type != unixRegular && type != unixDirectory)
                return QStringLiteral("élément qui n'est ni un fichier ni un dossier : %1")
                    .arg(name);
            folder = folder || type == unixDirectory;
        } else if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS) {
            folder = folder || (attributes & dosDirectoryBit);
        }

        QStringList parts;
        for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (part != QLatin1String("."))
                parts << part;
        const QString rel = parts.join(QLatin1Char('/'));
        if (rel.isEmpty()) {
            if (folder)
                continue; // the data folder itself
            return QStringLiteral("élément sans nom");
        }
        const auto seen = kinds.constFind(rel);
        if (seen != kinds.constEnd() && (!*seen || !folder))
            return QStringLiteral("élément présent deux fois : %1").arg(name);
        // A folder of each file's path must not be a file of the archive.
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const auto up = kinds.constFind(parts.mid(0, p).join(QLatin1Char('/')));
            if (up != kinds.constEnd() && !*up)
                return QStringLiteral("élément placé sous un fichier : %1").arg(name);
        }
        kinds.insert(rel, folder);

        const qint64 size = folder ? 0 : qint64(st.size);
        if (!folder && !(st.valid & ZIP_STAT_SIZE))
            return QStringLiteral("élément sans taille : %1").arg(name);
        if (size < 0 || size > limits.maxTotalBytes - *total)
            return QStringLiteral("archive trop volumineuse pour être restaurée");
        if (const QString reason = overpackedReason(rel, size, st, limits); !reason.isEmpty())
            return reason;
        *total += size;
        plan->push_back({i, name, rel, folder, size, false});
    }
    // Many small entries each packed beyond what real data packs to stay
    // under the entry check one by one: the archive as a whole is held to
    // the same ratio.
    archiveBytes = std::max<qint64>(1, archiveBytes);
    if (*total > limits.ratioFreeBytes && *total / archiveBytes > limits.maxRatio)
        return QStringLiteral("archive anormalement compressée (%1 octets annoncés pour %2 octets "
                              "d'archive)")
            .arg(*total)
            .arg(archiveBytes);
    if (journalTooLarge(*plan))
        return QStringLiteral("l'archive contient trop d'éléments (%1)").arg(count);
    return {};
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
// opened beneath the data folder.
void syncFoldersBeneath(const FolderBeneath &root, QStringList relatives)
{
    std::sort(relatives.begin(), relatives.end(), [](const QString &a, const QString &b) {
        const auto depth = [](const QString &r) {
            return r.isEmpty() ? -1 : int(r.count(QLatin1Char('/')));
        };
        return depth(a) > depth(b);
    });
    for (const QString &relative : std::as_const(relatives)) {
        int fd = -1;
        if (root.openFolder(relative, &fd) != 0)
            continue;
        syncDescriptor(fd, relative.isEmpty() ? root.path() : root.path() + u'/' + relative);
        ::close(fd);
    }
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

enum class Completion {
    Forward, // every file restored
    Undone,  // the data folder is as it was
    Stuck,   // neither: what was kept aside must stay in the work folder
};

// Ends a restore whose journal was written: forward, or back when it was
// being undone already or can't go forward. `reason` says why it could not
// go forward, `undoReason` why it could not go back (Stuck); `changes` what
// the undo kept.
Completion completeRestore(const QDir &work, const QDir &root, const Journal &journal,
                           QString *reason, QString *undoReason, KeptChanges *changes)
{
    // The renames reach the disk before the journal goes (removeWorkFolder).
    const auto synced = [&] {
        syncFoldersBeneath(FolderBeneath(root.path()), touchedFolders(journal));
        syncFolders(foldersUnder(work.path()), nullptr);
    };
    if (!pathPresent(work.filePath(undoName)) && moveIntoPlace(work, root, journal, reason)) {
        synced();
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

QString decodeEntryName(const QByteArray &raw, bool utf8Flagged)
{
    // Archives made on Windows store the DOS code page of a Western
    // European system.
    QString name =
        utf8Flagged || isMultiByteUtf8(raw) ? QString::fromUtf8(raw) : cp850::decode(raw);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString unsafeNameReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("élément sans nom");
    if (name.contains(QChar(0)))
        return QStringLiteral("nom d'élément contenant un caractère nul");
    const QString n = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return QStringLiteral("nom d'élément absolu : %1").arg(name);
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return QStringLiteral("nom d'élément désignant un lecteur : %1").arg(name);
    for (const QString &part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("nom d'élément sortant du dossier des données : %1").arg(name);
    return {};
}

bool isInsideFolder(const QString &folder, const QString &dataFolder)
{
    const QString root = canonicalOfNearest(dataFolder);
    return isWithin(canonicalOfNearest(folder), root);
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

ArchiveResult restoreArchive(const QString &archivePath, const QString &dataFolder,
                             const EntryProgressFn &progress, const RestoreLimits &limits)
{
    const QString canonicalRoot = QFileInfo(dataFolder).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !QFileInfo(canonicalRoot).isDir())
        return archiveFailure(
            QStringLiteral("dossier des données introuvable : %1").arg(dataFolder));
    const QDir root(canonicalRoot);
    // An earlier restore cut short is ended first: this one's journal must
    // not be replayed before it.
    QStringList kept;
    QList<UnfinishedRestore> unfinished;
    QList<KeptChanges> changed;
    const bool ended = finishInterruptedRestores(canonicalRoot, &kept, &unfinished, &changed);
    // The organiser's changes would be replaced before being told of:
    // nothing is restored this time.
    if (!ended || !changed.isEmpty()) {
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
            why << QStringLiteral("une restauration précédente, interrompue, n'a pu être ni "
                                  "terminée ni annulée (%1) : ses fichiers sont gardés dans %2")
                       .arg(u.reason, QDir::toNativeSeparators(u.folder));
        return archiveFailure(why.join(QLatin1Char('\n')));
    }

    int error = 0;
    ZipHandle za(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za)
        return archiveFailure(zipError(error));

    // Every entry is checked before anything is written: first the archive
    // itself, then where each entry lands.
    std::vector<PlannedEntry> plan;
    qint64 total = 0;
    if (const QString reason =
            planArchive(za.get(), QFileInfo(archivePath).size(), limits, &plan, &total);
        !reason.isEmpty())
        return archiveFailure(reason);
    // Whether a folder leads inside the data folder, asked once per folder.
    QHash<QString, bool> parentWithin;
    for (PlannedEntry &e : plan) {
        // Where it lands: inside the data folder.
        const QString target = root.filePath(e.relative);
        const QString parent = QFileInfo(target).path();
        auto within = parentWithin.constFind(parent);
        if (within == parentWithin.constEnd())
            within =
                parentWithin.insert(parent, isWithin(canonicalOfNearest(parent), canonicalRoot));
        if (!*within)
            return archiveFailure(
                QStringLiteral("élément menant hors du dossier des données : %1").arg(e.name));
        if (e.folder) {
            const QFileInfo existing(target);
            if (existing.isSymLink())
                return archiveFailure(
                    QStringLiteral("un lien occupe la place d'un dossier : %1").arg(e.relative));
            if (existing.exists() && !existing.isDir())
                return archiveFailure(
                    QStringLiteral("un fichier occupe la place d'un dossier : %1").arg(e.relative));
        } else {
            // One look at the name itself, a link not followed.
            struct stat there;
            e.existed = ::lstat(QFile::encodeName(target).constData(), &there) == 0;
            if (e.existed && S_ISDIR(there.st_mode))
                return archiveFailure(
                    QStringLiteral("un dossier occupe la place d'un fichier : %1").arg(e.relative));
        }
    }
    QSet<QString> checkedFolders;
    for (const PlannedEntry &e : plan) {
        // A file of the data folder where the archive puts a folder above
        // another entry, or a link: the restore follows none.
        const QStringList parts = e.relative.split(QLatin1Char('/'));
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const QString above = parts.mid(0, p).join(QLatin1Char('/'));
            if (checkedFolders.contains(above))
                continue;
            checkedFolders.insert(above);
            const QFileInfo up(root.filePath(above));
            if (up.isSymLink())
                return archiveFailure(
                    QStringLiteral("un lien occupe la place d'un dossier : %1").arg(up.filePath()));
            if (up.exists() && !up.isDir())
                return archiveFailure(QStringLiteral("un fichier occupe la place d'un dossier : %1")
                                          .arg(up.filePath()));
        }
    }

    // What the data folder will gain, and what was there before.
    Journal journal =
        journalOf(plan, [&](const QString &rel) { return QFileInfo(root.filePath(rel)).isDir(); });
    // Its files follow its folders.
    const size_t firstFile = size_t(std::count_if(journal.cbegin(), journal.cend(),
                                                  [](const JournalEntry &e) { return e.folder; }));
    if (journalBytes(journal).size() > maxJournalBytes)
        return archiveFailure(
            QStringLiteral("l'archive contient trop d'éléments (%1)").arg(plan.size()));

    // The files are extracted beside the data folder before any replaces
    // its own: they must fit, with room to spare for the program's work.
    const QFileInfo rootInfo(canonicalRoot);
    const QStorageInfo disk(rootInfo.path());
    const qint64 needed = total + std::max(limits.freeSpaceMargin, total / 10);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed) {
        const QLocale french(QLocale::French);
        return archiveFailure(
            QStringLiteral("pas assez de place sur le disque des données pour restaurer cette "
                           "sauvegarde (%1 nécessaires, %2 libres)")
                .arg(french.formattedDataSize(needed, 1, QLocale::DataSizeTraditionalFormat),
                     french.formattedDataSize(disk.bytesAvailable(), 1,
                                              QLocale::DataSizeTraditionalFormat)));
    }

    // Extraction into a folder beside the data folder (same file system, so
    // the moves below are renames). A restore cut short by a crash is ended
    // from it at the next start (finishInterruptedRestores).
    QTemporaryDir work(rootInfo.path() + QLatin1Char('/') + restoreFolderPrefix(rootInfo)
                       + QStringLiteral("XXXXXX"));
    if (!work.isValid())
        return archiveFailure(QStringLiteral("impossible de créer le dossier de travail : %1")
                                  .arg(systemReasonOfText(work.errorString())));
    const QDir workDir(work.path());
    const QDir extracted(work.filePath(QStringLiteral("files")));
    if (!QDir().mkpath(extracted.path())
        || !QDir().mkpath(work.filePath(QStringLiteral("replaced"))))
        return archiveFailure(QStringLiteral("impossible de créer le dossier de travail"));
    // Opened before the first file is written: the one sync below then
    // reports whatever the disk refused of any of them.
    const int workFd =
        ::open(QFile::encodeName(workDir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (workFd < 0)
        return archiveFailure(QStringLiteral("impossible d'ouvrir le dossier de travail : %1")
                                  .arg(systemReason(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } workFdCloser{workFd};
    step();

    std::vector<char> buffer(1 << 16);
    // The share done weighs the bytes written with the entries, so that the
    // bar moves (and the window answers) through a large file too.
    constexpr qint64 entryWeight = qint64(64) << 10;
    constexpr qint64 progressEvery = qint64(8) << 20;
    const qint64 units = total + qint64(plan.size()) * entryWeight;
    qint64 done = 0;
    QSet<QString> made;
    size_t nextFile = firstFile;
    for (const PlannedEntry &e : plan) {
        const qint64 before = done;
        done += e.size + entryWeight;
        if (progress)
            progress(before, units);
        const QString path = extracted.filePath(e.relative);
        if (e.folder) {
            if (!makeFolderOnce(path, made))
                return archiveFailure(
                    QStringLiteral("impossible de créer le dossier %1").arg(e.relative));
            continue;
        }
        if (!makeFolderOnce(QFileInfo(path).path(), made))
            return archiveFailure(
                QStringLiteral("impossible de créer le dossier de %1").arg(e.relative));
        // Written straight to its descriptor, so that the system's reason
        // for a failure is known.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return archiveFailure(systemReason(errno));
        zip_file_t *in = zip_fopen_index(za.get(), e.index, 0);
        if (!in) {
            ::close(fd);
            return archiveFailure(zipError(za.get()));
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
            if (progress && written - told >= progressEvery) {
                told = written;
                progress(before + written, units);
            }
        }
        zip_fclose(in);
        if (reason.isEmpty() && written != e.size)
            reason = QStringLiteral("élément plus court qu'annoncé : %1").arg(e.relative);
        // What the undo will know as the restore's own file.
        if (struct stat st; reason.isEmpty() && ::fstat(fd, &st) == 0)
            journal[nextFile++].put = identityOf(st);
        else if (reason.isEmpty())
            reason = systemReason(errno);
        if (::close(fd) != 0 && reason.isEmpty())
            reason = systemReason(errno);
        if (!reason.isEmpty())
            return archiveFailure(reason);
        step();
    }
    if (progress)
        progress(units, units);
    za.reset();

    // Every extracted file and name on the disk before the journal that
    // names them (after a power cut the journal must never move an empty
    // file over a game), in one sync: one per file cost minutes for a
    // large archive. Then the journal and its name.
    QString reason;
    if (int code = 0; !syncFileSystemOf(workFd, workDir.path(), &code))
        return archiveFailure(systemReason(code));

    // From here on the restore is recorded: a crash is ended at the next
    // start, the work folder then kept until it is.
    if (writeNewWholeFile(workDir.filePath(journalName), journalBytes(journal), &reason)
            != NewFileWrite::Written
        || !syncFolders({workDir.path()}, &reason))
        return archiveFailure(QStringLiteral("impossible d'écrire le journal de la restauration : ")
                              + reason);
    step();
    QString undoReason;
    KeptChanges changes;
    const Completion completion =
        completeRestore(workDir, root, journal, &reason, &undoReason, &changes);
    const QString keptText =
        changes.files.isEmpty() ? QString() : QStringLiteral(" ; ") + keptChangesReason(changes);
    switch (completion) {
    case Completion::Forward:
        removeWorkFolder(workDir);
        return {true, {}};
    case Completion::Undone:
        removeWorkFolder(workDir);
        return archiveFailure(reason + keptText);
    case Completion::Stuck:
        // The data folder is neither the old one nor the backup's: the
        // organiser must know, and where the files are.
        work.setAutoRemove(false);
        return archiveFailure(
            reason
            + QStringLiteral(" ; la restauration n'a pas pu être annulée (%1) : ses fichiers sont "
                             "gardés dans %2")
                  .arg(undoReason, QDir::toNativeSeparators(workDir.path()))
            + keptText);
    }
    return archiveFailure(reason);
}

bool finishInterruptedRestores(const QString &dataFolder, QStringList *kept,
                               QList<UnfinishedRestore> *unfinished, QList<KeptChanges> *changed)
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
        const bool whole = completeRestore(work, root, *journal, &reason, &undoReason, &changes)
                           != Completion::Stuck;
        if (!changes.files.isEmpty() && changed)
            *changed << changes;
        if (whole)
            removeWorkFolder(work);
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
