/*
 * Manages player base files: finding their folder, listing and creating empty bases, moving one to
 * the trash, and reading or writing its fixed 428-byte records. Each File call opens the file anew
 * and closes it before returning. A failure is recorded through fail() in m_error and
 * m_errorString, which callers read after a false or empty result. Every write goes through
 * writeAt, which in order drops a partial last record, checks the position and capacity, writes
 * unbuffered, and syncs. On a failed append it cuts the file back to whole records.
 */
#include "games/player_base.h"

#include "games/game_listing.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace playerbase {

namespace {

QString readFailure()
{
    return QStringLiteral("erreur de lecture");
}

QString writeFailure()
{
    return QStringLiteral("erreur d'écriture");
}

} // namespace

// An unknown special folder gives an empty result. Trailing slashes are chopped, so "…/Adresses//"
// becomes "…/Adresses".
QString folder()
{
    const QString root = GetSpecialFolderPath();
    if (root.isEmpty())
        return {};
    QString path = SharedValues::absolute(sharedValues().STR_CHEM_ADRESSES_SL);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// A missing folder gives nullopt, which callers can tell apart from an existing folder that holds
// no bases.
std::optional<QStringList> list(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    return listGameFiles(folder);
}

// The checks run in order: nothing typed, then a name that TraiteNomFic leaves empty, then the
// folder, then an existing file. `name` is set before the folder check, so the NoFolder and Exists
// results can name the file.
Creation create(const QString &folder, const QString &typed)
{
    Creation c;
    if (typed.isEmpty()) {
        c.result = CreateResult::NoText;
        return c;
    }
    const QString name = TraiteNomFic(typed.trimmed());
    if (name.isEmpty()) {
        c.result = CreateResult::BlankName;
        return c;
    }
    c.name = name + QStringLiteral(".dat");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        c.result = CreateResult::NoFolder;
        return c;
    }
    const QString path = folder + QLatin1Char('/') + c.name;
    if (QFileInfo::exists(path)) {
        c.result = CreateResult::Exists;
        return c;
    }
    // On success `result` keeps its default, Created. On a failed write, `error` holds the text
    // writeWholeFile gave.
    if (!isPlainFileName(c.name) || !writeWholeFile(path, QByteArray(), &c.error)) {
        c.result = CreateResult::Failed;
        return c;
    }
    return c;
}

bool remove(const QString &folder, const QString &name)
{
    if (!isPlainFileName(name))
        return false;
    return DeleteFileToRecycleBin(folder + QLatin1Char('/') + name);
}

File::File(QString path) : m_path(std::move(path)) {}

bool File::exists() const
{
    return QFileInfo(m_path).isFile();
}

// Integer division: a 900-byte file counts 2 records, and its trailing 44 bytes are ignored, just
// as isWhole reports false for it.
qint64 File::recordCount() const
{
    return QFileInfo(m_path).size() / TBaseJoueur::Size;
}

bool File::isWhole() const
{
    return QFileInfo(m_path).size() % TBaseJoueur::Size == 0;
}

// It returns false so a caller can write `return fail(...)`. With the comma operator, `fail(...),
// std::nullopt` does the same for optional results.
bool File::fail(Error e, const QString &text)
{
    m_error = e;
    m_errorString = text;
    return false;
}

bool File::openFile(QFile &f, QIODevice::OpenMode mode)
{
    // The error is reset first, so a call that succeeds after an earlier failure reports None.
    m_error = Error::None;
    // Only an existing base is opened: a write must never create one.
    if (!QFileInfo(m_path).isFile())
        return fail(Error::Missing);
    if (!f.open(mode))
        return fail(Error::OpenFailed, systemReasonOf(f));
    return true;
}

std::optional<QList<TBaseJoueur>> File::readAll()
{
    QFile f(m_path);
    if (!openFile(f, QIODevice::ReadOnly))
        return std::nullopt;
    // A base no add could have grown to is damaged: never read whole.
    if (f.size() > MaxSize)
        return fail(Error::Damaged, QStringLiteral("Fichier trop volumineux pour une base de "
                                                   "joueurs.")),
               std::nullopt;
    // The count covers whole records only, so a partial tail is never read.
    const qint64 count = f.size() / TBaseJoueur::Size;
    QList<TBaseJoueur> records;
    records.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray bytes = f.read(TBaseJoueur::Size);
        if (bytes.size() != TBaseJoueur::Size)
            return fail(Error::ReadFailed, systemReasonOf(f, readFailure())), std::nullopt;
        records.append(TBaseJoueur(bytes));
    }
    return records;
}

std::optional<TBaseJoueur> File::read(qint64 position)
{
    QFile f(m_path);
    if (!openFile(f, QIODevice::ReadOnly))
        return std::nullopt;
    // The position is checked against whole records, so the bytes of a partial tail are never
    // returned as a record.
    if (position < 0 || position >= f.size() / TBaseJoueur::Size)
        return fail(Error::OutOfRange), std::nullopt;
    if (!f.seek(position * TBaseJoueur::Size))
        return fail(Error::ReadFailed, systemReasonOf(f, readFailure())), std::nullopt;
    const QByteArray bytes = f.read(TBaseJoueur::Size);
    if (bytes.size() != TBaseJoueur::Size)
        return fail(Error::ReadFailed, systemReasonOf(f, readFailure())), std::nullopt;
    return TBaseJoueur(bytes);
}

std::optional<QList<Entry>> File::activePlayers()
{
    const auto records = readAll();
    if (!records)
        return std::nullopt;
    QList<Entry> entries;
    // The Entry keeps the index in the file, not the stored "NumEnrg", because the position is
    // what read and blank address.
    for (qint64 i = 0; i < records->size(); ++i) {
        const TBaseJoueur &r = records->at(i);
        if (!r.hidden())
            entries.append({i, r.text(TBaseJoueur::Nom), r.text(TBaseJoueur::Prenom)});
    }
    return entries;
}

bool File::writeAt(qint64 position, const TBaseJoueur &record, bool mayGrow)
{
    QFile f(m_path);
    // Unbuffered: the byte count of the write is what reached the disk.
    if (!openFile(f, QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // A partial last record is what an interrupted append left: no reader
    // counts it, and dropping it puts the records back in step.
    const qint64 count = f.size() / TBaseJoueur::Size;
    if (f.size() % TBaseJoueur::Size != 0 && !f.resize(count * TBaseJoueur::Size))
        return fail(Error::Damaged, systemReasonOf(f, writeFailure()));
    // Only an append may write at the current count; blank passes mayGrow false, so it can never
    // extend the file.
    if (position < 0 || position > count || (position == count && !mayGrow))
        return fail(Error::OutOfRange);
    // The cap applies only to growth, so overwriting a record in a full base still works.
    if (position == count && count >= MaxRecords)
        return fail(Error::WriteFailed,
                    QStringLiteral("La base de joueurs est pleine (%1 joueurs).").arg(count));
    if (!f.seek(position * TBaseJoueur::Size))
        return fail(Error::WriteFailed, systemReasonOf(f, writeFailure()));
    // A short write says nothing; the write of the rest gives the system's
    // reason ("No space left on device").
    const QByteArray bytes = record.bytes();
    qint64 written = 0;
    // Writing repeats until every byte is written or a write returns 0 or less. A short first
    // write does not end the attempt.
    while (written < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size()) {
        const QString reason = systemReasonOf(f, writeFailure());
        // A full disk: the base keeps its whole records and nothing else.
        if (position == count)
            f.resize(count * TBaseJoueur::Size);
        return fail(Error::WriteFailed, reason);
    }
    // The player is told saved only once the record is on the disk; one
    // told not added is taken off again.
    if (int code = 0; !syncDescriptor(f.handle(), m_path, &code)) {
        // Cutting back applies only to an append; an overwrite in place keeps the file's size.
        if (position == count)
            f.resize(count * TBaseJoueur::Size);
        return fail(Error::WriteFailed, syncFailureText(m_path, code));
    }
    return true;
}

bool File::append(const HolderDetails &details)
{
    const qint64 count = recordCount();
    // The count is read before writeAt drops a partial tail, and both cover whole records only.
    // Example: a 900-byte file gives "NumEnrg" 2, and the record is written at byte 856.
    return writeAt(count, TBaseJoueur::player(static_cast<qint32>(count), details), true);
}

bool File::blank(qint64 position)
{
    return writeAt(position, TBaseJoueur::blanked(static_cast<qint32>(position)), false);
}

// Example: with surnames "Martin", "Dupont", "Marchand", prefix "ma" and start 1, row 1 fails and
// row 2 matches. A start of 3 is out of range, so the search begins at 0 and returns 0.
int findByPrefix(const QStringList &surnames, const QString &prefix, int start)
{
    const int n = static_cast<int>(surnames.size());
    if (prefix.isEmpty() || n == 0)
        return -1;
    start = (start < 0 || start >= n) ? 0 : start;
    for (int k = 0; k < n; ++k) {
        const int row = (start + k) % n;
        if (surnames.at(row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

} // namespace playerbase
