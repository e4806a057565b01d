/*
 * Reads and writes poster files, each a single fixed-size record of text fields laid out by
 * kPosterLayout and stored as a ".dat" file in the poster folder taken from the shared values.
 * encodePoster and decodePoster convert between a list of field texts, one per slot, and the
 * record bytes; writePosterFile and readPosterFile wrap them with file access. A new poster starts
 * as an empty file from createPosterFile, so it must be written before readPosterFile accepts it;
 * until then a read reports Damaged. The other helpers build starter value lists, sample texts and
 * the list of poster files.
 */
#include "models/poster_file.h"

#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace poster {

namespace {

// Name, offset and length of each field; each field starts one byte past the end of the one before
// it, e.g. LH1 at 105 follows "NM BDD" ending at 4 + 100 = 104. A slot's index is its position
// here, which kEmptySlots and textSlots() rely on.
constexpr std::array<FieldSpec, kSlotCount> kPosterFields{{
    {"NM BDD", 4, 100},   {"LH1", 105, 25},      {"LH2", 131, 25},      {"LHCBXCL", 157, 30},
    {"LHCBXFT", 188, 50}, {"LHTT", 239, 3},      {"LHTG", 243, 3},      {"LHUN", 247, 3},
    {"LHIT", 251, 3},     {"LHSTY", 255, 3},     {"LHCTR", 259, 3},     {"LHDIV1", 263, 10},
    {"LHDIV2", 274, 10},  {"LT1", 285, 20},      {"LT2", 306, 20},      {"LTCBXCL", 327, 30},
    {"LTCBXFT", 358, 50}, {"LTTT", 409, 3},      {"LTTG", 413, 3},      {"LTUN", 417, 3},
    {"LTIT", 421, 3},     {"LTSTY", 425, 3},     {"LTCTR", 429, 3},     {"LTDIV1", 433, 10},
    {"LTDIV2", 444, 10},  {"LM1", 455, 75},      {"LM2", 531, 75},      {"LM3", 607, 75},
    {"LM4", 683, 75},     {"LM5", 759, 75},      {"LM6", 835, 75},      {"LM7", 911, 75},
    {"LM8", 987, 75},     {"LM9", 1063, 75},     {"LMCBXCL", 1139, 30}, {"LMCBXFT", 1170, 50},
    {"LMTT", 1221, 3},    {"LMTG", 1225, 3},     {"LMUN", 1229, 3},     {"LMIT", 1233, 3},
    {"LMSTY", 1237, 3},   {"LMCTR", 1241, 3},    {"LMDIV1", 1245, 10},  {"LMDIV2", 1256, 10},
    {"TDAFF", 1267, 3},   {"TDPOS", 1271, 3},    {"TD1", 1275, 20},     {"TD2", 1296, 20},
    {"TD3", 1317, 20},    {"TDCBXCL", 1338, 30}, {"TDCBXFT", 1369, 50}, {"TDCTT", 1420, 3},
    {"TDTG", 1424, 3},    {"TDUN", 1428, 3},     {"TDIT", 1432, 3},     {"TDSTY", 1436, 3},
    {"TDCTR", 1440, 3},   {"TDDIV1", 1444, 10},  {"TDDIV2", 1455, 10},  {"LB1", 1466, 80},
    {"LB2", 1547, 80},    {"LBCBXCL", 1628, 30}, {"LBCBXFT", 1659, 50}, {"LBTT", 1710, 3},
    {"LBTG", 1714, 3},    {"LBUN", 1718, 3},     {"LBIT", 1722, 3},     {"LBSTY", 1726, 3},
    {"LBCTR", 1730, 3},   {"LBDIV1", 1734, 10},  {"LBDIV2", 1745, 10},
}};

constexpr RecordLayout kPosterLayout{"TAffiche", kRecordSize, kPosterFields};
// The build stops if the layout fails its own isConsistent() check.
static_assert(kPosterLayout.isConsistent());

// Every slot but these is filled by the designer; these carry no value.
constexpr int kEmptySlots[] = {0,  7,  8,  9,  10, 11, 12, 19, 20, 21, 22, 23, 24, 33, 38, 39,
                               40, 41, 42, 43, 48, 53, 54, 55, 56, 57, 58, 65, 66, 67, 68, 70};

// Joins the poster folder with the normalised file name, whether or not that folder exists.
QString posterPath(const QString &typedName)
{
    return QDir(posterFolder()).filePath(posterFileName(typedName));
}

bool posterFolderExists()
{
    const QString folder = posterFolder();
    // An empty configured path counts as missing without asking the file system.
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

const RecordLayout &TAffiche()
{
    return kPosterLayout;
}

QByteArray encodePoster(const QStringList &values)
{
    Record record(kPosterLayout);
    // Slots past the end of values get empty texts, and values beyond the slot count are ignored.
    for (int i = 0; i < kSlotCount; ++i)
        record.setText(i, i < values.size() ? QStringView(values.at(i)) : QStringView());
    return record.bytes();
}

QStringList decodePoster(const QByteArray &bytes)
{
    const Record record(kPosterLayout, bytes);
    QStringList values;
    values.reserve(kSlotCount);
    // One text per slot in slot order, so the list always has the slot count, whatever the bytes
    // hold.
    for (int i = 0; i < kSlotCount; ++i)
        values.append(record.text(i));
    return values;
}

QStringList freshValSl()
{
    return QStringList(kValSlSize, QStringLiteral("dispo"));
}

QStringList freshValSlO()
{
    QStringList list;
    list.reserve(kSlotCount + kValSlSize);
    // One marker per field in layout order, e.g. "x LH1 X" for the second field, then the same
    // kValSlSize "dispo" entries that freshValSl() gives.
    for (const FieldSpec &f : kPosterFields)
        list.append(
            QStringLiteral("x %1 X").arg(QString::fromLatin1(f.name.data(), f.name.size())));
    for (int i = 0; i < kValSlSize; ++i)
        list.append(QStringLiteral("dispo"));
    return list;
}

void setFixedSlots(QStringList &values)
{
    // Pads a short list so the indexed writes below stay in range; a longer list keeps its extra
    // entries.
    while (values.size() < kSlotCount)
        values.append(QString());
    for (int slot : kEmptySlots)
        values[slot].clear();
    // Fixed values for TDCTT and LBTT, overriding whatever the list held there.
    values[TDCTT] = QStringLiteral("9");
    values[LBTT] = QStringLiteral("18");
}

QString posterFolder()
{
    QString folder = SharedValues::absolute(sharedValues().STR_CHEM_AFFCH_BDD);
    // Strips trailing slashes but keeps a lone "/", e.g. "/data/aff//" becomes "/data/aff".
    while (folder.endsWith(QLatin1Char('/')) && folder.size() > 1)
        folder.chop(1);
    return folder;
}

QString posterFileName(const QString &typedName)
{
    // Trims before TraiteNomFic and always appends ".dat", e.g. " Gala " gives
    // TraiteNomFic("Gala") + ".dat".
    return TraiteNomFic(typedName.trimmed()) + QStringLiteral(".dat");
}

QString posterNameOfEntry(const QString &entry)
{
    // Drops the last four characters, the ".dat" of a listed entry; qMax keeps the length at zero
    // for entries shorter than four, which then give TraiteNomFic of an empty text.
    return TraiteNomFic(entry.left(qMax<qsizetype>(0, entry.size() - 4)).trimmed());
}

bool listPosterFiles(QStringList *names)
{
    // Cleared first, so a false return leaves an empty list.
    names->clear();
    if (!posterFolderExists())
        return false;
    const QDir dir(posterFolder());
    // Hidden files count too; only names ending in lowercase ".dat" pass both tests, kept in the
    // order the directory gives them.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &f : files)
        if (f.suffix() == QLatin1String("dat") && f.fileName().endsWith(QLatin1String(".dat")))
            names->append(f.fileName());
    return true;
}

bool isListedPoster(const QString &entry)
{
    QStringList names;
    // An exact, case-sensitive match against full file names, extension included; false when the
    // folder is missing.
    return listPosterFiles(&names) && names.contains(entry);
}

PosterIo createPosterFile(const QString &typedName, QString *error)
{
    if (!posterFolderExists())
        return PosterIo::FolderMissing;
    // Creates the file empty and refuses to replace an existing one; the record itself is written
    // later by writePosterFile().
    switch (writeNewWholeFile(posterPath(typedName), QByteArray(), error)) {
    case NewFileWrite::Written:
        return PosterIo::Ok;
    case NewFileWrite::AlreadyExists:
        return PosterIo::AlreadyExists;
    case NewFileWrite::Failed:
        break;
    }
    return PosterIo::Failed;
}

PosterIo writePosterFile(const QString &typedName, const QStringList &values, QString *error)
{
    const QString path = posterPath(typedName);
    // Only replaces an existing poster, so a missing folder also shows as FileMissing.
    if (!QFileInfo(path).isFile())
        return PosterIo::FileMissing;
    return writeWholeFile(path, encodePoster(values), error) ? PosterIo::Ok : PosterIo::Failed;
}

PosterIo readPosterFile(const QString &typedName, QStringList *values, QString *error)
{
    const QString path = posterPath(typedName);
    if (!QFileInfo(path).isFile())
        return PosterIo::FileMissing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // error is filled only when opening fails.
        if (error)
            *error = systemReasonOf(file);
        return PosterIo::Failed;
    }
    // Only the first record is read and any extra bytes are ignored; a shorter file, such as one
    // just made by createPosterFile(), is Damaged and values stays unchanged.
    const QByteArray bytes = file.read(kRecordSize);
    if (bytes.size() < kRecordSize)
        return PosterIo::Damaged;
    *values = decodePoster(bytes);
    return PosterIo::Ok;
}

QStringList sampleTexts()
{
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    // Any language code other than "Eng" gets the French texts; the leading blanks indent the
    // prize lines.
    if (languageCode() == QLatin1String("Eng"))
        return {QStringLiteral("EVENING - LOTTO"),
                QStringLiteral("EXAMPLE FLYERS"),
                QStringLiteral("Organizer Name"),
                QStringLiteral("September 23, 20XX"),
                blanks(6) + QStringLiteral("Many prizes to be won:"),
                blanks(7) + QStringLiteral("- 82 cm flat screen"),
                blanks(7) + QStringLiteral("- Microwave Oven"),
                blanks(7) + QStringLiteral("- DVD player"),
                blanks(5) + QStringLiteral("- Mountain Bike"),
                QStringLiteral("During the evening, a raffle."),
                QStringLiteral("Draw lots during the"),
                QStringLiteral("party. Come many!"),
                QStringLiteral("Enter"),
                QStringLiteral("Free"),
                QStringLiteral("For more information"),
                QStringLiteral("Contact Party Committee")};
    return {QStringLiteral("SOIREE - LOTO"),
            QStringLiteral("EXEMPLE TRACTS"),
            QStringLiteral("Nom Organisateur"),
            QStringLiteral("23 Septembre 20XX"),
            blanks(10) + QStringLiteral("Nombreux lots à gagner:"),
            blanks(12) + QStringLiteral("- Ecran plat de 82 cm"),
            blanks(11) + QStringLiteral("- Four à micro ondes"),
            QStringLiteral("- Lecteur dvd"),
            blanks(6) + QStringLiteral("- Vélo tout terrain"),
            QStringLiteral("Lors de la soirée, une tombola."),
            QStringLiteral("Tirage des lots au cours de la"),
            QStringLiteral("soirée. Venez nombreux !"),
            QStringLiteral("Entrée"),
            QStringLiteral("Libre"),
            QStringLiteral("Pour plus d'informations"),
            QStringLiteral("Contactez comité des fêtes")};
}

const QList<int> &textSlots()
{
    // Sixteen slots, as many as sampleTexts() gives; 25 to 32 are the positions of LM1 to LM8 in
    // kPosterFields, while LM9 at 33 is in kEmptySlots.
    static const QList<int> values{LH1, LH2, LT1, LT2, 25,  26,  27,  28,
                                   29,  30,  31,  32,  TD1, TD2, LB1, LB2};
    return values;
}

} // namespace poster
