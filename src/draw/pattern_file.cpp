/*
 * Stores the winning patterns as fixed-size binary records in one file, each read and written
 * through the TMasque layout below. Reads take the whole file at once and drop a trailing partial
 * record. Writes open the existing file and put one record in place, either at a chosen position
 * or just past the last whole record, and give it that position as its number and code. The add,
 * replace and hide calls all go through writeRecordAt, and each lookup by number rereads the file.
 */
#include "draw/pattern_file.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/record_layout.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace patterns {

namespace {

// Each field has a name, a byte offset and a length; the integer and byte fields take their size
// from their kind and leave the length at 0.
constexpr FieldSpec kFields[] = {
    {"NumEnrg", 0, 0, FieldKind::Int32},
    {"IdMasque", 4, 8},
    {"Nom", 13, 25},
    {"Desc", 39, 25},
    {"MChaine", 65, 60},
    {"MChaineB", 126, 55},
    {"IHide", 182, 0, FieldKind::Byte},
    {"IVHide", 183, 0, FieldKind::Byte},
    {"IDispA", 184, 30},
    {"IDispB", 215, 30},
};
constexpr RecordLayout kLayout{"TMasque", kRecordSize, kFields};
// The build fails unless the layout passes isConsistent.
static_assert(kLayout.isConsistent());

TMasque fromRecord(const Record &r)
{
    TMasque m;
    m.NumEnrg = r.integer(kLayout.indexOf("NumEnrg"));
    m.IdMasque = r.text("IdMasque");
    m.Nom = r.text("Nom");
    m.Desc = r.text("Desc");
    m.MChaine = r.text("MChaine");
    m.MChaineB = r.text("MChaineB");
    m.IHide = r.flag(kLayout.indexOf("IHide"));
    m.IVHide = r.flag(kLayout.indexOf("IVHide"));
    m.IDispA = r.text("IDispA");
    m.IDispB = r.text("IDispB");
    return m;
}

// Writes one record at position `n` of the existing file; `n` may be the
// record just past the end (an append), never further. Straight to the
// descriptor, so that the system's reason for a failure is known; an
// append the disk took only in part is cut off again, so the file holds the
// whole record or none of it.
bool writeRecordAt(const QString &path, qint64 n, const TMasque &m, bool append, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // The box shows this text alone: it says what was not done.
    const auto notWritten = [](const QString &why) {
        return QStringLiteral("Le fichier des masques n'a pas pu être écrit : %1.").arg(why);
    };
    // An empty path is reported with ENOENT's reason, as if no file were there.
    if (path.isEmpty())
        return fail(notWritten(systemReason(ENOENT)));
    // The file must already exist: without O_CREAT a missing file fails with the system's reason
    // instead of being created.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return fail(notWritten(systemReason(errno)));
    const auto failClosing = [&](const QString &why) {
        ::close(fd);
        return fail(why);
    };
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return failClosing(notWritten(systemReason(errno)));
    // A directory or any other non-regular file is refused with EISDIR's reason.
    if (!S_ISREG(st.st_mode))
        return failClosing(notWritten(systemReason(EISDIR)));
    const qint64 size = st.st_size;
    // Only whole records count: a file of three records plus 10 bytes gives 3, and an append then
    // writes at the third record's end, over the partial bytes.
    const qint64 count = size / kRecordSize;
    if (append && count >= kMaxRecords)
        return failClosing(
            QStringLiteral("Le fichier des masques est plein (%1 masques).").arg(count));
    // On an append the caller's n is ignored; a replace must name an existing record.
    if (append)
        n = count;
    else if (n < 0 || n >= count)
        return failClosing(QStringLiteral("Enregistrement %1 absent du fichier.").arg(n));
    TMasque record = m;
    record.NumEnrg = int(n);
    // Each record's number and code come from its position: record 7 becomes NumEnrg 7 with code
    // "P0007".
    record.IdMasque = patternCode(int(n));
    const QByteArray bytes = encodeRecord(record);
    qint64 done = 0;
    int code = 0;
    // pwrite may take only part of the bytes, so the loop resumes at the offset reached, retries
    // after a signal and treats a write of 0 bytes as a full disk.
    while (done < bytes.size()) {
        const ssize_t w = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done),
                                   off_t(n * kRecordSize + done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            code = w < 0 ? errno : ENOSPC;
            break;
        }
        done += w;
    }
    if (code != 0) {
        // Truncating back to the old size removes a partly written append; a partly written
        // replace is not undone.
        if (append && done > 0 && ::ftruncate(fd, off_t(size)) != 0)
            return failClosing(notWritten(
                QStringLiteral("%1 (et le début du masque n'a pas pu en être retiré : %2)")
                    .arg(systemReason(code), systemReason(errno))));
        return failClosing(notWritten(systemReason(code)));
    }
    // The pattern is told saved only once it is on the disk; one told not
    // added is taken off again.
    if (int failure = 0; !syncDescriptor(fd, path, &failure)) {
        if (append)
            ::ftruncate(fd, off_t(size));
        return failClosing(notWritten(syncFailureText(path, failure)));
    }
    if (::close(fd) != 0)
        return fail(notWritten(systemReason(errno)));
    return true;
}

std::optional<TMasque> lookup(int InfVal)
{
    const auto records = readPatternFile(patternFilePath());
    if (!records)
        return std::nullopt;
    std::optional<TMasque> found;
    // Every record is checked and the last one with that number wins; no match gives an empty
    // result.
    for (const TMasque &m : *records)
        if (m.NumEnrg == InfVal)
            found = m;
    return found;
}

} // namespace

QByteArray encodeRecord(const TMasque &m)
{
    Record r(kLayout);
    r.setInteger(kLayout.indexOf("NumEnrg"), m.NumEnrg);
    r.setText("IdMasque", m.IdMasque);
    r.setText("Nom", m.Nom);
    r.setText("Desc", m.Desc);
    r.setText("MChaine", m.MChaine);
    r.setText("MChaineB", m.MChaineB);
    r.setFlag(kLayout.indexOf("IHide"), m.IHide);
    r.setFlag(kLayout.indexOf("IVHide"), m.IVHide);
    r.setText("IDispA", m.IDispA);
    r.setText("IDispB", m.IDispB);
    return r.bytes();
}

TMasque decodeRecord(const QByteArray &bytes)
{
    return fromRecord(Record(kLayout, bytes));
}

QString patternCode(int NumEnrg)
{
    // The width is a minimum, so larger numbers take more digits: 12345 gives "P12345".
    return u'P' + QStringLiteral("%1").arg(NumEnrg, 4, 10, QLatin1Char('0'));
}

bool WriteToTable(const QString &FNom, const QString &Desc, const QString &MChaine,
                  const QString &MChaineB, const QString &IDispA, const QString &IDispB,
                  const QString &locaba, bool IHide, bool IVHide, QString *error)
{
    TMasque m;
    m.Nom = FNom;
    m.Desc = Desc;
    m.MChaine = MChaine;
    m.MChaineB = MChaineB;
    m.IHide = IHide;
    m.IVHide = IVHide;
    m.IDispA = IDispA;
    m.IDispB = IDispB;
    // The 0 is not used: an append always places the record after the last whole one.
    return writeRecordAt(locaba, 0, m, true, error);
}

bool UpdateTableReplace(const QString &locaba, bool FHide, int koi, const QString &Pname,
                        const QString &StrPat, QString *error)
{
    TMasque m;
    m.Nom = Pname;
    // A replace writes the mask to both mask fields and leaves the description and display fields
    // empty.
    m.MChaine = StrPat;
    m.MChaineB = StrPat;
    m.IHide = FHide;
    m.IVHide = FHide;
    return writeRecordAt(locaba, koi, m, false, error);
}

bool UpdateTable(const QString &locaba, bool FHide, int koi, QString *error)
{
    TMasque m;
    m.IHide = FHide;
    m.IVHide = FHide;
    return writeRecordAt(locaba, koi, m, false, error);
}

QString patternFolder()
{
    // Without the special folder path there is no pattern folder, and so no file path either.
    if (GetSpecialFolderPath().isEmpty())
        return {};
    return SharedValues::absolute(sharedValues().STR_CHEM_MASQUES);
}

QString patternFilePath()
{
    const QString folder = patternFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/LstPtrn.dat");
}

std::optional<QList<TMasque>> readPatternFile(const QString &path)
{
    QByteArray bytes;
    // The read is capped at kMaxRecords records' worth of bytes; any result other than
    // CappedRead::Read gives no list.
    if (readWholeFileCapped(path, kMaxRecords * kRecordSize, &bytes) != CappedRead::Read)
        return std::nullopt;
    QList<TMasque> out;
    // A trailing partial record is no pattern.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        out.append(decodeRecord(bytes.mid(at, kRecordSize)));
    return out;
}

QString RechercheNomPat(int InfVal)
{
    const auto m = lookup(InfVal);
    return m ? m->Nom : QString();
}

QString RechercheStrPat(int InfVal)
{
    const auto m = lookup(InfVal);
    return m ? m->MChaine : QString();
}

bool CreaBaseMasque()
{
    const QString path = patternFilePath();
    // Only a folder that already exists gets the file; an existing file is left as it is, and a
    // missing one is written empty.
    if (path.isEmpty() || !QDir(patternFolder()).exists())
        return false;
    if (QFileInfo::exists(path))
        return true;
    return writeWholeFile(path, QByteArray());
}

} // namespace patterns
