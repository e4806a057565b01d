#include "games/data_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <iconv.h>
#include <zip.h>

#include <cerrno>
#include <filesystem>
#include <memory>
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

QString zipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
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
    QString relative; // cleaned, "/" separated, no trailing "/"
    bool folder = false;
    qint64 size = 0;
};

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
    QString name;
    if (utf8Flagged) {
        name = QString::fromUtf8(raw);
    } else {
        // Older archivers store the DOS code page of a Western European system.
        iconv_t cd = iconv_open("UTF-8", "CP850");
        if (cd == iconv_t(-1)) {
            name = QString::fromLatin1(raw);
        } else {
            QByteArray in = raw;
            QByteArray out(raw.size() * 4 + 4, '\0');
            char *inPtr = in.data();
            char *outPtr = out.data();
            size_t inLeft = size_t(in.size());
            size_t outLeft = size_t(out.size());
            const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            iconv_close(cd);
            name = r == size_t(-1)
                       ? QString::fromLatin1(raw)
                       : QString::fromUtf8(out.constData(), out.size() - qsizetype(outLeft));
        }
    }
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString unsafeNameReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("empty entry name");
    if (name.contains(QChar(0)))
        return QStringLiteral("entry name holds a null character");
    const QString n = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return QStringLiteral("absolute entry name: %1").arg(name);
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return QStringLiteral("entry name with a drive: %1").arg(name);
    for (const QString &part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("entry name leaving its folder: %1").arg(name);
    return {};
}

bool isInsideFolder(const QString &folder, const QString &dataFolder)
{
    const QString root = canonicalOfNearest(dataFolder);
    return isWithin(canonicalOfNearest(folder), root);
}

ArchiveResult writeArchive(const QString &dataFolder, const QString &archivePath,
                           const ProgressFn &progress)
{
    const QDir root(dataFolder);
    if (!QFileInfo(dataFolder).isDir())
        return archiveFailure(QStringLiteral("no data folder: %1").arg(dataFolder));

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
        if (info.absoluteFilePath() == archiveAbsolute)
            continue;
        const QString rel = root.relativeFilePath(info.absoluteFilePath());
        if (info.isDir())
            folders << rel;
        else if (info.isFile())
            files << rel;
    }
    folders.sort();
    files.sort();
    // libzip removes the target of an archive with no entry at close.
    if (folders.isEmpty() && files.isEmpty())
        return archiveFailure(QStringLiteral("the data folder is empty"));

    int error = 0;
    ZipHandle za(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!za)
        return archiveFailure(zipError(error));

    for (const QString &rel : std::as_const(folders)) {
        if (zip_dir_add(za.get(), rel.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
    }
    for (const QString &rel : std::as_const(files)) {
        const QByteArray source = QFile::encodeName(root.filePath(rel));
        zip_source_t *src = zip_source_file(za.get(), source.constData(), 0, -1);
        if (!src)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
        const zip_int64_t index =
            zip_file_add(za.get(), rel.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
        }
        if (zip_set_file_compression(za.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
    }

    if (progress) {
        zip_register_progress_callback_with_state(
            za.get(), 0.01,
            [](zip_t *, double share, void *state) {
                (*static_cast<const ProgressFn *>(state))(share);
            },
            nullptr, const_cast<ProgressFn *>(&progress));
    }
    // libzip writes a temporary file beside the archive and renames it here;
    // on failure the temporary file is removed and the target left alone.
    if (zip_close(za.get()) != 0)
        return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
    za.release();
    return {true, {}};
}

ArchiveResult restoreArchive(const QString &archivePath, const QString &dataFolder,
                             const EntryProgressFn &progress, const RestoreLimits &limits)
{
    const QString canonicalRoot = QFileInfo(dataFolder).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !QFileInfo(canonicalRoot).isDir())
        return archiveFailure(QStringLiteral("no data folder: %1").arg(dataFolder));
    const QDir root(canonicalRoot);

    int error = 0;
    ZipHandle za(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za)
        return archiveFailure(zipError(error));

    // Every entry is checked before anything is written.
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || count > limits.maxEntries)
        return archiveFailure(QStringLiteral("too many entries: %1").arg(count));
    std::vector<PlannedEntry> plan;
    plan.reserve(size_t(count));
    QHash<QString, bool> kinds; // relative path -> folder
    qint64 total = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t st;
        if (zip_stat_index(za.get(), i, 0, &st) != 0)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
        const char *rawName = zip_get_name(za.get(), i, ZIP_FL_ENC_RAW);
        const QByteArray raw = rawName ? QByteArray(rawName) : QByteArray();
        const char *strictName = zip_get_name(za.get(), i, ZIP_FL_ENC_STRICT);
        // A flagged UTF-8 name (or plain ASCII) is given back unchanged by
        // the strict reading; any other name was converted from a code page.
        const bool utf8 = strictName && raw == QByteArray(strictName);
        const QString name = decodeEntryName(raw, utf8);
        if (const QString reason = unsafeNameReason(name); !reason.isEmpty())
            return archiveFailure(reason);
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return archiveFailure(QStringLiteral("encrypted entry: %1").arg(name));
        if ((st.valid & ZIP_STAT_COMP_METHOD)
            && !zip_compression_method_supported(st.comp_method, 0))
            return archiveFailure(QStringLiteral("unsupported compression: %1").arg(name));

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za.get(), i, 0, &system, &attributes) != 0)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
        bool folder = name.endsWith(QLatin1Char('/'));
        if (system == ZIP_OPSYS_UNIX) {
            const zip_uint32_t type = (attributes >> 16) & unixTypeMask;
            if (type != 0 && type != unixRegular && type != unixDirectory)
                return archiveFailure(QStringLiteral("not a plain file or folder: %1").arg(name));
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
            return archiveFailure(QStringLiteral("entry without a name"));
        }
        const auto seen = kinds.constFind(rel);
        if (seen != kinds.constEnd() && (!*seen || !folder))
            return archiveFailure(QStringLiteral("entry stored twice: %1").arg(name));
        // A folder of each file's path must not be a file of the archive.
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const auto up = kinds.constFind(parts.mid(0, p).join(QLatin1Char('/')));
            if (up != kinds.constEnd() && !*up)
                return archiveFailure(QStringLiteral("entry under a file: %1").arg(name));
        }
        kinds.insert(rel, folder);

        const qint64 size = folder ? 0 : qint64(st.size);
        if (!folder && !(st.valid & ZIP_STAT_SIZE))
            return archiveFailure(QStringLiteral("entry without a size: %1").arg(name));
        if (size < 0 || size > limits.maxTotalBytes - total)
            return archiveFailure(QStringLiteral("archive too large to restore"));
        total += size;

        // Where it lands: the data folder, through any link already there.
        const QString target = root.filePath(rel);
        if (!isWithin(canonicalOfNearest(QFileInfo(target).path()), canonicalRoot))
            return archiveFailure(
                QStringLiteral("entry resolving outside the data folder: %1").arg(name));
        const QFileInfo existing(target);
        if (folder && existing.exists() && !existing.isDir())
            return archiveFailure(QStringLiteral("a file stands where a folder goes: %1").arg(rel));
        if (!folder && existing.isDir() && !existing.isSymLink())
            return archiveFailure(QStringLiteral("a folder stands where a file goes: %1").arg(rel));
        plan.push_back({i, rel, folder, size});
    }
    for (const PlannedEntry &e : plan) {
        // A file of the data folder where the archive puts a folder above another entry.
        if (e.folder)
            continue;
        const QStringList parts = e.relative.split(QLatin1Char('/'));
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const QFileInfo up(root.filePath(parts.mid(0, p).join(QLatin1Char('/'))));
            if ((up.exists() || up.isSymLink()) && !up.isDir())
                return archiveFailure(
                    QStringLiteral("a file stands where a folder goes: %1").arg(up.filePath()));
        }
    }

    // Extraction into a folder beside the data folder (same file system, so
    // the moves below are renames). Removed with whatever it holds at the end.
    const QFileInfo rootInfo(canonicalRoot);
    QTemporaryDir work(rootInfo.path() + QStringLiteral("/.") + rootInfo.fileName()
                       + QStringLiteral("-restore-XXXXXX"));
    if (!work.isValid())
        return archiveFailure(
            QStringLiteral("cannot create the restore folder: %1").arg(work.errorString()));
    const QDir extracted(work.filePath(QStringLiteral("files")));
    const QDir replaced(work.filePath(QStringLiteral("replaced")));
    if (!QDir().mkpath(extracted.path()) || !QDir().mkpath(replaced.path()))
        return archiveFailure(QStringLiteral("cannot create the restore folder"));

    std::vector<char> buffer(1 << 16);
    qint64 done = 0;
    for (const PlannedEntry &e : plan) {
        if (progress)
            progress(done++, qint64(plan.size()));
        const QString path = extracted.filePath(e.relative);
        if (e.folder) {
            if (!QDir().mkpath(path))
                return archiveFailure(QStringLiteral("cannot create %1").arg(path));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(path).path()))
            return archiveFailure(QStringLiteral("cannot create the folder of %1").arg(path));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return archiveFailure(out.errorString());
        zip_file_t *in = zip_fopen_index(za.get(), e.index, 0);
        if (!in)
            return archiveFailure(QString::fromLocal8Bit(zip_strerror(za.get())));
        qint64 written = 0;
        bool failed = false;
        QString reason;
        for (;;) {
            // libzip checks the CRC once the entry has been read to its end.
            const zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
            if (n < 0) {
                failed = true;
                reason = QString::fromLocal8Bit(zip_file_strerror(in));
                break;
            }
            if (n == 0)
                break;
            written += n;
            if (written > e.size || out.write(buffer.data(), n) != n) {
                failed = true;
                reason = written > e.size
                             ? QStringLiteral("entry larger than stated: %1").arg(e.relative)
                             : out.errorString();
                break;
            }
        }
        zip_fclose(in);
        if (!failed && written != e.size) {
            failed = true;
            reason = QStringLiteral("entry shorter than stated: %1").arg(e.relative);
        }
        if (!failed && !out.flush()) {
            failed = true;
            reason = out.errorString();
        }
        out.close();
        if (failed)
            return archiveFailure(reason);
    }
    if (progress)
        progress(done, qint64(plan.size()));
    za.reset();

    // Moving over the data files, each replaced file kept aside until the
    // end so that a failure puts every file back as it was.
    struct Move {
        QString target;
        QString keptAside; // empty: there was no file
    };
    std::vector<Move> moves;
    QStringList createdFolders;
    const auto rollBack = [&] {
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
            std::error_code ec;
            if (m->keptAside.isEmpty())
                std::filesystem::remove(fsPath(m->target), ec);
            else
                std::filesystem::rename(fsPath(m->keptAside), fsPath(m->target), ec);
        }
        for (auto f = createdFolders.crbegin(); f != createdFolders.crend(); ++f)
            QDir().rmdir(*f);
    };
    const auto ensureFolder = [&](const QString &rel) {
        QString sofar;
        for (const QString &part : rel.split(QLatin1Char('/'))) {
            sofar = sofar.isEmpty() ? part : sofar + QLatin1Char('/') + part;
            const QString path = root.filePath(sofar);
            if (QFileInfo(path).isDir())
                continue;
            if (!QDir().mkdir(path))
                return false;
            createdFolders << path;
        }
        return true;
    };
    for (const PlannedEntry &e : plan) {
        const QString target = root.filePath(e.relative);
        if (e.folder) {
            if (!ensureFolder(e.relative)) {
                rollBack();
                return archiveFailure(QStringLiteral("cannot create %1").arg(target));
            }
            continue;
        }
        const qsizetype slash = e.relative.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && !ensureFolder(e.relative.left(slash))) {
            rollBack();
            return archiveFailure(QStringLiteral("cannot create the folder of %1").arg(target));
        }
        Move move{target, {}};
        std::error_code ec;
        const QFileInfo existing(target);
        if (existing.exists() || existing.isSymLink()) {
            move.keptAside = replaced.filePath(e.relative);
            QDir().mkpath(QFileInfo(move.keptAside).path());
            std::filesystem::rename(fsPath(target), fsPath(move.keptAside), ec);
            if (ec) {
                rollBack();
                return archiveFailure(QString::fromStdString(ec.message()));
            }
        }
        std::filesystem::rename(fsPath(extracted.filePath(e.relative)), fsPath(target), ec);
        moves.push_back(move);
        if (ec) {
            rollBack();
            return archiveFailure(QString::fromStdString(ec.message()));
        }
    }
    return {true, {}};
}

} // namespace dataarchive
