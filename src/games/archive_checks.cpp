/*
 * Checks a zip archive before a restore writes anything, and turns libzip's failures into French
 * texts for the organiser. planArchive reads every entry once and fills the plan with cleaned
 * relative paths, kinds and sizes, stopping at the first entry refused. landingReason then sets
 * that plan against the data folder on disk and records which files were already there. journalOf
 * builds the restore journal from a plan, and journalTooLarge measures that journal with every
 * folder counted as absent. The first refusal found is returned as text; an empty text means the
 * step passed.
 */
#include "games/archive_checks.h"

#include "games/archive_names.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace dataarchive {
namespace {

// The file-type bits of a Unix mode, kept in the upper 16 bits of an entry's external attributes
// when its system is Unix: 0100000 is a regular file and 0040000 a folder.
constexpr zip_uint32_t unixTypeMask = 0170000;
constexpr zip_uint32_t unixRegular = 0100000;
constexpr zip_uint32_t unixDirectory = 0040000;
// The directory attribute bit in the low byte of DOS and NTFS external attributes.
constexpr zip_uint32_t dosDirectoryBit = 0x10;

// Reasons that only a write can meet: libzip may file them under the read
// of the data that was being copied when the disk refused.
bool isWriteReason(int code)
{
    return code == ENOSPC || code == EDQUOT || code == EFBIG || code == EROFS;
}

// An entry is refused, before anything is written, when it unpacks far
// beyond what real data packs to (a zip bomb). Its size alone is no reason:
// the organiser's files may be of any size, and the disk says whether they
// fit.
QString overpackedReason(const QString &relative, qint64 size, const zip_stat_t &st,
                         const RestoreLimits &limits)
{
    // Integer ratio of unpacked to packed bytes, with the packed size raised to at least 1 so a
    // zero never divides. For example, 5,000,000 bytes packed into 1,000 gives 5000, refused if
    // that exceeds maxRatio and the size exceeds ratioFreeBytes. An entry whose packed size libzip
    // does not report, or whose size is at most ratioFreeBytes, passes whatever its ratio.
    if (size > limits.ratioFreeBytes && (st.valid & ZIP_STAT_COMP_SIZE)
        && size / std::max<qint64>(1, qint64(st.comp_size)) > limits.maxRatio)
        return QStringLiteral("élément anormalement compressé (%1 octets pour %2) : %3")
            .arg(size)
            .arg(qint64(st.comp_size))
            .arg(relative);
    return {};
}

// The canonical form of a folder, or of its nearest existing ancestor, so
// that a folder not yet created still compares with the data folder.
QString canonicalOfNearest(const QString &path)
{
    // Walks up one parent at a time until something exists there: for "/data/games/new/x" where
    // only "/data/games" exists, the canonical path of "/data/games" is returned.
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!p.isEmpty()) {
        QFileInfo info(p);
        if (info.exists() || info.isSymLink())
            return info.canonicalFilePath(); // empty for a dangling link
        const QString up = info.path();
        // At the top of the path the parent is the path itself; stopping here ends the walk with
        // an empty result.
        if (up == p)
            break;
        p = up;
    }
    return {};
}

bool isWithin(const QString &canonical, const QString &canonicalRoot)
{
    // The "/" suffix keeps a sibling such as "/data2" from passing for "/data"; an empty path is
    // never within.
    return !canonical.isEmpty()
           && (canonical == canonicalRoot
               || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}

} // namespace

QString zipCodeReason(int code)
{
    // Several libzip codes share one text; codes with no case of their own keep their number in
    // the text.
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

QString zipReason(zip_error_t *error)
{
    // The system code is read only when libzip's error carries an errno; otherwise it stays 0 and
    // no system text is added.
    int code = zip_error_code_zip(error);
    const int system =
        zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
    // A read, seek or tell code paired with ENOSPC, EDQUOT, EFBIG or EROFS is reported as a write
    // error, for example "erreur d'écriture : " followed by the system's reason for ENOSPC.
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
    // A bare code is wrapped in a zip_error_t so it takes the same path as an archive's error; the
    // wrapper is released before returning.
    zip_error_init_with_code(&error, code);
    const QString text = zipReason(&error);
    zip_error_fini(&error);
    return text;
}

QString zipError(zip_t *za)
{
    return zipReason(zip_get_error(za));
}

Journal journalOf(const std::vector<PlannedEntry> &plan,
                  const std::function<bool(const QString &)> &folderThere)
{
    // First pass: each entry gives every prefix of its path as a folder, plus itself when it is a
    // folder. For example, "a/b/c.txt" gives "a" then "a/b". The set keeps each folder once, at
    // its first appearance, so a parent always comes before its child.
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
    // Second pass: files only, in plan order, after every folder.
    for (const PlannedEntry &e : plan)
        if (!e.folder)
            journal.push_back({e.relative, false, e.existed, widestIdentity});
    return journal;
}

bool tooManyEntries(qint64 count, const RestoreLimits &limits)
{
    // zip_get_num_entries gives a negative count on failure, which is refused the same way as too
    // many entries.
    return count < 0 || count > limits.maxEntries;
}

bool journalTooLarge(const std::vector<PlannedEntry> &plan)
{
    // The callback answers false for every folder, so the size does not depend on what the data
    // folder holds.
    return journalBytes(journalOf(plan, [](const QString &) { return false; })).size()
           > maxJournalBytes;
}

QString planArchive(zip_t *za, qint64 archiveBytes, const RestoreLimits &limits,
                    std::vector<PlannedEntry> *plan, qint64 *total)
{
    // The count is checked before reserve, so an oversized count never sizes the vector.
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (tooManyEntries(count, limits))
        return QStringLiteral("l'archive contient trop d'éléments (%1)").arg(count);
    // Plan and total are reset, so nothing from an earlier call remains.
    plan->clear();
    plan->reserve(size_t(count));
    *total = 0;
    // Relative path mapped to whether it is a folder; used to find repeats and entries placed
    // under a file.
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
        // The method fields are trusted only when libzip marks them valid.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return QStringLiteral("élément chiffré : %1").arg(name);
        if ((st.valid & ZIP_STAT_COMP_METHOD)
            && !zip_compression_method_supported(st.comp_method, 0))
            return QStringLiteral("méthode de compression non prise en charge : %1").arg(name);

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0)
            return zipError(za);
        // A folder is recognised by a trailing "/" or by its attributes, whichever says so.
        bool folder = name.endsWith(QLatin1Char('/'));
        if (system == ZIP_OPSYS_UNIX) {
            // Type 0 means the mode records no type and is accepted; any other type, such as a
            // link or a device, is refused.
            const zip_uint32_t type = (attributes >> 16) & unixTypeMask;
            if (type != 0 && type != unixRegular && type != unixDirectory)
                return QStringLiteral("élément qui n'est ni un fichier ni un dossier : %1")
                    .arg(name);
            folder = folder || type == unixDirectory;
        } else if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS) {
            folder = folder || (attributes & dosDirectoryBit);
        }

        // Empty parts and "." are dropped, so "./a//b/" becomes "a/b"; ".." was already refused by
        // unsafeNameReason.
        QStringList parts;
        for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts))
            if (part != QLatin1String("."))
                parts << part;
        const QString rel = parts.join(QLatin1Char('/'));
        // A name such as "./" cleans to nothing: as a folder it is the data folder itself and is
        // skipped.
        if (rel.isEmpty()) {
            if (folder)
                continue; // the data folder itself
            return QStringLiteral("élément sans nom");
        }
        const auto seen = kinds.constFind(rel);
        // A repeated path passes only when both its earlier and its current entry are folders:
        // "a/" twice passes and is planned twice, while "a" followed by "a/" is refused.
        if (seen != kinds.constEnd() && (!*seen || !folder))
            return QStringLiteral("élément présent deux fois : %1").arg(name);
        // A folder of each file's path must not be a file of the archive.
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const auto up = kinds.constFind(parts.mid(0, p).join(QLatin1Char('/')));
            if (up != kinds.constEnd() && !*up)
                return QStringLiteral("élément placé sous un fichier : %1").arg(name);
        }
        kinds.insert(rel, folder);

        // Folders count for 0 bytes; a file needs a size libzip marks valid.
        const qint64 size = folder ? 0 : qint64(st.size);
        if (!folder && !(st.valid & ZIP_STAT_SIZE))
            return QStringLiteral("élément sans taille : %1").arg(name);
        // Comparing against maxTotalBytes minus the running total keeps the sum from overflowing:
        // with a limit of 100 and a total of 90, a size of 20 is refused because it exceeds 10.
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
    // Example: 200,000,000 bytes announced from a 100,000-byte archive gives a ratio of 2000,
    // which is compared with maxRatio.
    if (*total > limits.ratioFreeBytes && *total / archiveBytes > limits.maxRatio)
        return QStringLiteral("archive anormalement compressée (%1 octets annoncés pour %2 octets "
                              "d'archive)")
            .arg(*total)
            .arg(archiveBytes);
    // The journal check comes last, because it needs the complete plan.
    if (journalTooLarge(*plan))
        return QStringLiteral("l'archive contient trop d'éléments (%1)").arg(count);
    return {};
}

QString landingReason(std::vector<PlannedEntry> *plan, const QDir &root,
                      const QString &canonicalRoot)
{
    // Whether a folder leads inside the data folder, asked once per folder.
    QHash<QString, bool> parentWithin;
    // Every entry is examined before any is accepted; the first refusal ends the check.
    for (PlannedEntry &e : *plan) {
        // Where it lands: inside the data folder.
        const QString target = root.filePath(e.relative);
        const QString parent = QFileInfo(target).path();
        auto within = parentWithin.constFind(parent);
        if (within == parentWithin.constEnd())
            within =
                parentWithin.insert(parent, isWithin(canonicalOfNearest(parent), canonicalRoot));
        if (!*within)
            return QStringLiteral("élément menant hors du dossier des données : %1").arg(e.name);
        if (e.folder) {
            const QFileInfo existing(target);
            // A link standing where a folder goes is refused, even when it leads to a folder.
            if (existing.isSymLink())
                return QStringLiteral("un lien occupe la place d'un dossier : %1").arg(e.relative);
            if (existing.exists() && !existing.isDir())
                return QStringLiteral("un fichier occupe la place d'un dossier : %1")
                    .arg(e.relative);
        } else {
            // One look at the name itself, a link not followed.
            struct stat there;
            // lstat does not follow a link, so a link at the file's name counts as there and is
            // not taken for a folder. The existed flag set here is what journalOf records for the
            // file.
            e.existed = ::lstat(QFile::encodeName(target).constData(), &there) == 0;
            if (e.existed && S_ISDIR(there.st_mode))
                return QStringLiteral("un dossier occupe la place d'un fichier : %1")
                    .arg(e.relative);
        }
    }
    // Second pass: every folder above an entry, each checked once across the whole plan.
    QSet<QString> checkedFolders;
    for (const PlannedEntry &e : *plan) {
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
                return QStringLiteral("un lien occupe la place d'un dossier : %1")
                    .arg(up.filePath());
            if (up.exists() && !up.isDir())
                return QStringLiteral("un fichier occupe la place d'un dossier : %1")
                    .arg(up.filePath());
        }
    }
    return {};
}

bool isInsideFolder(const QString &folder, const QString &dataFolder)
{
    // Both paths go through canonicalOfNearest, so a folder not yet created is judged by its
    // nearest existing ancestor.
    const QString root = canonicalOfNearest(dataFolder);
    return isWithin(canonicalOfNearest(folder), root);
}

} // namespace dataarchive
