#include "draw/pattern_file.h"

#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/record_layout.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace patterns {

namespace {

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
static_assert(kLayout.isConsistent());

TMasque fromRecord(const Record &r)
{
    TMasque m;
    m.NumEnrg = r.integer(kLayout.indexOf("NumEnrg"));
    m.IdMasque = r.text("IdMasque");
    m.Nom = r.text("Nom");
    m.MChaine = r.text("MChaine");
    m.IHide = r.flag(kLayout.indexOf("IHide"));
    return m;
}

std::optional<TMasque> lookup(int InfVal)
{
    const auto records = readPatternFile(patternFilePath());
    if (!records)
        return std::nullopt;
    std::optional<TMasque> found;
    for (const TMasque &m : *records)
        if (m.NumEnrg == InfVal)
            found = m;
    return found;
}

} // namespace

QString patternFolder()
{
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
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        return std::nullopt;
    QList<TMasque> out;
    // A trailing partial record is no pattern.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        out.append(fromRecord(Record(kLayout, bytes.mid(at, kRecordSize))));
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
    if (path.isEmpty() || !QDir(patternFolder()).exists())
        return false;
    if (QFileInfo::exists(path))
        return true;
    return writeWholeFile(path, QByteArray());
}

} // namespace patterns
