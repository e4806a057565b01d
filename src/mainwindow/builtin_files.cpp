#include "mainwindow/builtin_files.h"

#include "games/sample_game.h"
#include "games/shared_routines.h"
#include "models/builtin_models.h"
#include "platform/file_writes.h"
#include "platform/record_layout.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// The sound database record.
enum SonField {
    SonNumEnrg,
    NomUtils,
    ExtFichier,
    NomFichier,
    ActifYN,
    DefautYN,
    VisibleYN,
    ActuelAnimPrTirYN
};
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
constexpr RecordLayout kPresLayout{"TFichPres", 144, kPresFields};
static_assert(kPresLayout.isConsistent());

QString databasePath(const QString &folder, const QString &name)
{
    return folder + u'/' + TraiteNomFic(name.trimmed()) + QStringLiteral(".dat");
}

bool createEmpty(const QString &path)
{
    return writeWholeFile(path, QByteArray());
}

// Appends `record` numbered after the records already there; a short write
// is cut back so the file never ends in half a record.
bool appendRecord(const QString &path, Record record)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadWrite))
        return false;
    const int size = record.layout().size;
    const qint64 n = f.size() / size;
    record.setInteger(0, static_cast<qint32>(n));
    if (!f.seek(n * size) || f.write(record.bytes()) != size || !f.flush()) {
        f.resize(n * size);
        return false;
    }
    // A record told not added is taken off again.
    if (!syncDescriptor(f.handle(), path)) {
        f.resize(n * size);
        return false;
    }
    return true;
}

} // namespace

bool EcritureResourceStr(const QString &ResName, const QString &FichName, QString *error)
{
    QByteArray bytes;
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

bool CreationBddFichiersSon(const QString &NmFich)
{
    return createEmpty(databasePath(soundDatabaseFolder(), NmFich));
}

bool CreationBddPresentation(const QString &NmFich)
{
    return createEmpty(databasePath(presentationDatabaseFolder(), NmFich));
}

bool EcrtFichSon(const QString &NmFich, const QString &nomUtils, const QString &extFichier,
                 const QString &nomFichier, const QString &actifYN, const QString &defautYN,
                 const QString &visibleYN, const QString &actuelAnimPrTirYN)
{
    Record r(kSonLayout);
    r.setText(NomUtils, nomUtils);
    r.setText(ExtFichier, extFichier);
    r.setText(NomFichier, nomFichier);
    r.setText(ActifYN, actifYN);
    r.setText(DefautYN, defautYN);
    r.setText(VisibleYN, visibleYN);
    r.setText(ActuelAnimPrTirYN, actuelAnimPrTirYN);
    return appendRecord(databasePath(soundDatabaseFolder(), NmFich), r);
}

bool EcrtFichPres(const QString &NmFich, const QString &nomLgnUtil, const QString &nomSkin,
                  const QString &infHUE, const QString &infSatur, const QString &infBright,
                  const QString &actuelDefautYN, const QString &cltAeraScrEffetYN,
                  const QString &cltScrBrdEffetYN, const QString &cltScrGlyphIcnYN,
                  const QString &cltVisibleYN)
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
    return appendRecord(databasePath(presentationDatabaseFolder(), NmFich), r);
}

namespace {

// A database is made once, together with its folder: when the folder is
// there, nothing is done, even if its file was deleted.
bool createDatabase(const QString &folder, const QString &folderMessage, QString *failureMessage,
                    const std::function<void()> &createWithFirstRecord)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkdir(folder)) {
        if (failureMessage)
            *failureMessage = folderMessage;
        return false;
    }
    createWithFirstRecord();
    return true;
}

} // namespace

bool createSoundDatabase(QString *failureMessage)
{
    return createDatabase(soundDatabaseFolder(),
                          QStringLiteral("Impossible de créer le repertoire des Bdd Presentation"),
                          failureMessage, [] {
                              const QString name = sharedValues().NOM_FIC_BDD_SON;
                              if (CreationBddFichiersSon(name))
                                  EcrtFichSon(name, QStringLiteral("HELLO"), QString(),
                                              QStringLiteral("NMFICHIER"), QString(), QString(),
                                              QString(), QString());
                          });
}

bool createPresentationDatabase(QString *failureMessage)
{
    return createDatabase(
        presentationDatabaseFolder(),
        QStringLiteral("Impossible de créer le repertoire des AfficheBdd"), failureMessage, [] {
            const QString name = sharedValues().NOM_FIC_BDD_PRES;
            if (CreationBddPresentation(name))
                EcrtFichPres(name, QStringLiteral("BONJOUR"), QStringLiteral("GDPLUS"), QString(),
                             QString(), QString(), QString(), QString(), QString(), QString(),
                             QString());
        });
}
