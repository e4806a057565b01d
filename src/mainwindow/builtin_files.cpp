/*
 * Writes the files that start-up makes from data inside the program, and builds the sound and
 * presentation databases, files of fixed-length records described by layouts checked at compile
 * time. Each database is a "<name>.dat" file in its own folder; records go at its end, numbered by
 * their position. createDatabase runs the whole first-start sequence of folder, empty file and
 * first record, and removes its own file and folder when the file or record fails, so that the
 * next start finds no folder and tries again. Failures come back as false with their text in an
 * optional out-parameter.
 */
#include "mainwindow/builtin_files.h"

#include "games/sample_game.h"
#include "games/shared_routines.h"
#include "models/builtin_models.h"
#include "platform/file_writes.h"
#include "platform/record_layout.h"
#include "platform/system_reasons.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// The sound database record.
enum SonField {
    // The enumerators index the field table below, so their order must match it; appendRecord sets
    // the number through index 0, which relies on NumEnrg being first.
    SonNumEnrg,
    NomUtils,
    ExtFichier,
    NomFichier,
    ActifYN,
    DefautYN,
    VisibleYN,
    ActuelAnimPrTirYN
};
// Each entry gives name, byte offset and length; the record number is a 32-bit integer at offset
// 0, the rest are text fields, such as NomUtils, 30 bytes from offset 4.
constexpr FieldSpec kSonFields[] = {
    {"NumEnrg", 0, 0, FieldKind::Int32},
    {"NomUtils", 4, 30},
    {"ExtFichier", 88, 3},
    {"NomFichier", 92, 100},
    {"ActifYN", 193, 1},
    {"DefautYN", 195, 1},
    {"VisibleYN", 206, 1},
    {"ActuelAnimPrTirYN", 286, 1},
};
// Records are 300 bytes; a layout that fails isConsistent stops the build.
constexpr RecordLayout kSonLayout{"TFichSon", 300, kSonFields};
static_assert(kSonLayout.isConsistent());

// The presentation database record.
enum PresField {
    PresNumEnrg,
    NomLgnUtil,
    NomSkin,
    InfHUE,
    InfSatur,
    InfBright,
    ActuelDefautYN,
    CltAeraScrEffetYN,
    CltScrBrdEffetYN,
    CltScrGlyphIcnYN,
    CltVisibleYN
};
constexpr FieldSpec kPresFields[] = {
    {"NumEnrg", 0, 0, FieldKind::Int32},
    {"NomLgnUtil", 4, 30},
    {"NomSkin", 35, 30},
    {"InfHUE", 66, 5},
    {"InfSatur", 72, 5},
    {"InfBright", 78, 5},
    {"ActuelDefautYN", 86, 1},
    {"CltAeraScrEffetYN", 88, 1},
    {"CltScrBrdEffetYN", 90, 1},
    {"CltScrGlyphIcnYN", 92, 1},
    {"CltVisibleYN", 113, 1},
};
// Presentation records are 144 bytes, under the same compile-time check.
constexpr RecordLayout kPresLayout{"TFichPres", 144, kPresFields};
static_assert(kPresLayout.isConsistent());

QString databasePath(const QString &folder, const QString &name)
{
    // The name is trimmed before TraiteNomFic and ".dat" is appended, so " son " and "son" name
    // the same file.
    return folder + u'/' + TraiteNomFic(name.trimmed()) + QStringLiteral(".dat");
}

bool createEmpty(const QString &path, QString *error)
{
    QString reason;
    // Zero bytes through writeWholeFile; a failure's reason is wrapped with the path.
    if (writeWholeFile(path, QByteArray(), &reason))
        return true;
    if (error)
        *error = writeFailureText(path, reason);
    return false;
}

// Appends `record` numbered after the records already there; a short write
// is cut back so the file never ends in half a record.
bool appendRecord(const QString &path, Record record, QString *error)
{
    // Stores the text only when the caller gave a pointer, and always gives false, so each failure
    // path is one return.
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QFile f(path);
    // Checked first because opening for ReadWrite would create a missing file, and a record must
    // never start a database.
    if (!f.exists())
        return failed(writeFailureText(path, missingFileReason(path)));
    if (!f.open(QIODevice::ReadWrite))
        return failed(writeFailureText(path, systemReasonOf(f)));
    const int size = record.layout().size;
    // Whole records only: integer division drops a trailing part record, which the write then
    // covers. Size 300 and 650 bytes give n = 2, the record numbered 2 written at 600, the file
    // ending at 900.
    const qint64 n = f.size() / size;
    record.setInteger(0, static_cast<qint32>(n));
    if (!f.seek(n * size) || f.write(record.bytes()) != size || !f.flush()) {
        const QString reason = systemReasonOf(f, unknownSystemReason());
        // Cuts the file back to the n whole records it had before this write.
        f.resize(n * size);
        return failed(writeFailureText(path, reason));
    }
    // A record told not added is taken off again.
    if (int code = 0; !syncDescriptor(f.handle(), path, &code)) {
        // A record whose sync failed is removed in the same way, with the error taken from the
        // sync code.
        f.resize(n * size);
        return failed(syncFailureText(path, code));
    }
    return true;
}

} // namespace

bool EcritureResourceStr(const QString &ResName, const QString &FichName, QString *error)
{
    QByteArray bytes;
    // Only "RS_DMO_LOTO", in any case, selects the sample game; every other name goes to the
    // built-in models, and empty bytes count as an unknown resource.
    if (ResName.compare(QLatin1String("RS_DMO_LOTO"), Qt::CaseInsensitive) == 0)
        bytes = sampleGameBytes();
    else
        bytes = builtin_models::resourceBytes(ResName);
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Ressource introuvable : ") + ResName;
        return false;
    }
    return writeWholeFile(FichName, bytes, error);
}

bool CreationBddFichiersSon(const QString &NmFich, QString *error)
{
    return createEmpty(databasePath(soundDatabaseFolder(), NmFich), error);
}

bool CreationBddPresentation(const QString &NmFich, QString *error)
{
    return createEmpty(databasePath(presentationDatabaseFolder(), NmFich), error);
}

bool EcrtFichSon(const QString &NmFich, const QString &nomUtils, const QString &extFichier,
                 const QString &nomFichier, const QString &actifYN, const QString &defautYN,
                 const QString &visibleYN, const QString &actuelAnimPrTirYN, QString *error)
{
    // NumEnrg is left unset here; appendRecord numbers the record from the file's length.
    Record r(kSonLayout);
    r.setText(NomUtils, nomUtils);
    r.setText(ExtFichier, extFichier);
    r.setText(NomFichier, nomFichier);
    r.setText(ActifYN, actifYN);
    r.setText(DefautYN, defautYN);
    r.setText(VisibleYN, visibleYN);
    r.setText(ActuelAnimPrTirYN, actuelAnimPrTirYN);
    return appendRecord(databasePath(soundDatabaseFolder(), NmFich), r, error);
}

bool EcrtFichPres(const QString &NmFich, const QString &nomLgnUtil, const QString &nomSkin,
                  const QString &infHUE, const QString &infSatur, const QString &infBright,
                  const QString &actuelDefautYN, const QString &cltAeraScrEffetYN,
                  const QString &cltScrBrdEffetYN, const QString &cltScrGlyphIcnYN,
                  const QString &cltVisibleYN, QString *error)
{
    Record r(kPresLayout);
    r.setText(NomLgnUtil, nomLgnUtil);
    r.setText(NomSkin, nomSkin);
    r.setText(InfHUE, infHUE);
    r.setText(InfSatur, infSatur);
    r.setText(InfBright, infBright);
    r.setText(ActuelDefautYN, actuelDefautYN);
    r.setText(CltAeraScrEffetYN, cltAeraScrEffetYN);
    r.setText(CltScrBrdEffetYN, cltScrBrdEffetYN);
    r.setText(CltScrGlyphIcnYN, cltScrGlyphIcnYN);
    r.setText(CltVisibleYN, cltVisibleYN);
    return appendRecord(databasePath(presentationDatabaseFolder(), NmFich), r, error);
}

namespace {

// A database is made once, together with its folder: when the folder is
// there, nothing is done, even if its file was deleted. A file or first
// record the disk refused goes again with the folder made for it, so that
// the next start makes them whole rather than leave an empty database that
// no start would complete.
DatabaseStart createDatabase(const QString &folder, const QString &folderMessage,
                             const QString &name, QString *failureMessage,
                             const std::function<bool(const QString &, QString *)> &make)
{
    // An existing folder means done, whether or not its file is there.
    if (QFileInfo(folder).isDir())
        return DatabaseStart::Done;
    // mkdir makes only the last level, so it fails when the parent folder is missing.
    if (!QDir().mkdir(folder)) {
        if (failureMessage)
            *failureMessage = folderMessage;
        return DatabaseStart::FolderRefused;
    }
    QString error;
    if (make(name, &error))
        return DatabaseStart::Done;
    // Both made by this start a moment ago: nothing of the organiser's.
    QFile::remove(databasePath(folder, name));
    // rmdir removes only an empty folder, which is why the file goes first.
    QDir().rmdir(folder);
    if (failureMessage)
        *failureMessage = error;
    return DatabaseStart::FileRefused;
}

} // namespace

DatabaseStart createSoundDatabase(QString *failureMessage)
{
    return createDatabase(soundDatabaseFolder(),
                          QStringLiteral("Impossible de créer le repertoire des Bdd Presentation"),
                          sharedValues().NOM_FIC_BDD_SON, failureMessage,
                          [](const QString &name, QString *error) {
                              // The first record is tried only after the empty file is written;
                              // error holds whichever step failed.
                              return CreationBddFichiersSon(name, error)
                                     && EcrtFichSon(name, QStringLiteral("HELLO"), QString(),
                                                    QStringLiteral("NMFICHIER"), QString(),
                                                    QString(), QString(), QString(), error);
                          });
}

DatabaseStart createPresentationDatabase(QString *failureMessage)
{
    return createDatabase(
        presentationDatabaseFolder(),
        QStringLiteral("Impossible de créer le repertoire des AfficheBdd"),
        sharedValues().NOM_FIC_BDD_PRES, failureMessage, [](const QString &name, QString *error) {
            // The same two steps for the presentation database, with its own first record.
            return CreationBddPresentation(name, error)
                   && EcrtFichPres(name, QStringLiteral("BONJOUR"), QStringLiteral("GDPLUS"),
                                   QString(), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString(), error);
        });
}
