/*
 * Sets up the shared values used across the program: it builds the data-folder path fields from a
 * fixed root and the language, and fills the names of the built-in layout models. It also joins a
 * path field to the local data folder, keeps the one instance, and keeps this installation's
 * identity. sharedValues() builds the paths before any caller sees the instance.
 * ControleNommageVariableBases reads STR_CHEM_PRES_SL and STR_CHEM_PRES_SL_BNG, so it needs those
 * paths built first. stationIdentity() caches its result in the instance's STR_ID_POSTE, so only
 * its first call reads or writes the settings store.
 */
#include "shell/shared_values.h"

#include "platform/folders.h"
#include "platform/settings_store.h"

#include <QFileInfo>
#include <QUuid>

void SharedValues::buildPaths()
{
    STR_CHEM_DOSS = QStringLiteral("/TaqueralPlus2E");
    STR_CHEM_SLSH = QStringLiteral("/TaqueralPlus2E/");
    const bool eng = Langue == QLatin1String("Eng");
    // Each folder gets two fields from one name: STR_CHEM_SLSH + name, then the same with a
    // trailing "/". For example, "Masques" yields STR_CHEM_SLSH + "Masques" and STR_CHEM_SLSH +
    // "Masques/".
    const auto pair = [this](QString &plain, QString &slashed, const QString &name) {
        plain = STR_CHEM_SLSH + name;
        slashed = plain + u'/';
    };
    pair(STR_CHEM_CART, STR_CHEM_CART_SL, QStringLiteral("Cartes"));
    pair(STR_CHEM_ADRESSES, STR_CHEM_ADRESSES_SL, QStringLiteral("Adresses"));
    pair(STR_CHEM_RESULT, STR_CHEM_RESULT_SL, QStringLiteral("Resultats"));
    pair(STR_CHEM_TMBLA_MD, STR_CHEM_TMBLA_MD_SL, QStringLiteral("TombolaMd"));
    pair(STR_CHEM_TMBLA_BDD, STR_CHEM_TMBLA_BDD_SL, QStringLiteral("TombolaBdd"));
    pair(STR_CHEM_AFFCH_BDD, STR_CHEM_AFFCH_BDD_SL, QStringLiteral("AffichesBdd"));
    pair(STR_CHEM_LGPRT_IMG, STR_CHEM_LGPRT_IMG_SL, QStringLiteral("ImgPartBdd"));
    pair(STR_CHEM_LGPRT_INI, STR_CHEM_LGPRT_INI_SL, QStringLiteral("IniPartBdd"));
    // Only the four presentation folders depend on the language. With Langue "Eng",
    // "PresentationPers" becomes "PresentationPersE"; any other code leaves the names as they are.
    const QString e = eng ? QStringLiteral("E") : QString();
    pair(STR_CHEM_PRES_IMG, STR_CHEM_PRES_IMG_SL, QStringLiteral("PresentationPersImg") + e);
    pair(STR_CHEM_PRES, STR_CHEM_PRES_SL, QStringLiteral("PresentationPers") + e);
    pair(STR_CHEM_PRES_IMG_BNG, STR_CHEM_PRES_IMG_SL_BNG,
         QStringLiteral("PresentationPersImgBNG") + e);
    pair(STR_CHEM_PRES_BNG, STR_CHEM_PRES_SL_BNG, QStringLiteral("PresentationPersBNG") + e);
    pair(STR_CHEM_MASQUES, STR_CHEM_MASQUES_SL, QStringLiteral("Masques"));
}

bool SharedValues::ControleNommageVariableBases()
{
    // These are absolute because the model files are checked on disk below. When there is no data
    // home they are empty.
    const QString lotto = absolute(STR_CHEM_PRES_SL);
    const QString bingo = absolute(STR_CHEM_PRES_SL_BNG);
    const auto fill = [](const QString &folder, const QString &name, QString &loc, QString &locDat,
                         QString &bare, QString &bareDat) {
        // With an empty folder, both full-path fields stay empty while the bare names are still
        // set. The exists() check below then sees an empty path and returns false.
        loc = folder.isEmpty() ? QString() : folder + name;
        locDat = loc.isEmpty() ? QString() : loc + QStringLiteral(".dat");
        bare = name;
        bareDat = name + QStringLiteral(".dat");
    };
    fill(lotto, QStringLiteral("3 Cartes par page"), STR_LOCFICH_BSLT_NRM, STR_LOCFICH_BSLT_NRM_DAT,
         STR_NOMFICH_BSLT_NRM, STR_NOMFICH_BSLT_NRM_DAT);
    fill(lotto, QStringLiteral("3 Cartes par page - coupons"), STR_LOCFICH_BSLT_CPN,
         STR_LOCFICH_BSLT_CPN_DAT, STR_NOMFICH_BSLT_CPN, STR_NOMFICH_BSLT_CPN_DAT);
    fill(lotto, QStringLiteral("4 Cartes par page"), STR_LOCFICH_BSLT_NRM4,
         STR_LOCFICH_BSLT_NRM_DAT4, STR_NOMFICH_BSLT_NRM4, STR_NOMFICH_BSLT_NRM_DAT4);
    fill(lotto, QStringLiteral("4 Cartes par page - coupons"), STR_LOCFICH_BSLT_CPN4,
         STR_LOCFICH_BSLT_CPN_DAT4, STR_NOMFICH_BSLT_CPN4, STR_NOMFICH_BSLT_CPN_DAT4);
    fill(bingo, QStringLiteral("2 Grilles par page"), STR_LOCFICH_BSBNG_NRM,
         STR_LOCFICH_BSBNG_NRM_DAT, STR_NOMFICH_BSBNG_NRM, STR_NOMFICH_BSBNG_NRM_DAT);
    fill(bingo, QStringLiteral("2 Grilles par page - coupons"), STR_LOCFICH_BSBNG_CPN,
         STR_LOCFICH_BSBNG_CPN_DAT, STR_NOMFICH_BSBNG_CPN, STR_NOMFICH_BSBNG_CPN_DAT);
    // The six-grid model gets only a bare name, with no path or ".dat" variant.
    STR_NOMFICH_BSBNG_CPN6 = QStringLiteral("6 Grilles par page");
    // Only the first lotto model is checked; the other models may be missing without changing the
    // result.
    return QFileInfo::exists(STR_LOCFICH_BSLT_NRM_DAT);
}

QString SharedValues::absolute(const QString &pathField)
{
    // No data home, no data path: the fields start with "/" and would
    // otherwise name folders at the filesystem root.
    const QString home = GetSpecialFolderPath();
    if (home.isEmpty())
        return {};
    return home + pathField;
}

SharedValues &sharedValues()
{
    // A function-local static is initialised once, on first call. buildPaths() has therefore run
    // before any caller reads a path field.
    static SharedValues values = [] {
        SharedValues v;
        v.buildPaths();
        return v;
    }();
    return values;
}

const QString &stationIdentity()
{
    // This is a reference into the shared instance, so a value set below is returned directly by
    // later calls.
    QString &id = sharedValues().STR_ID_POSTE;
    if (!id.isEmpty())
        return id;
    static const QString valueName = QStringLiteral("IdPosteFusion");
    SettingsStore &store = SettingsStore::instance();
    QString stored;
    // A stored value is kept only if it was read and parses as a non-null UUID. Otherwise a new
    // one replaces it, and a malformed stored value is overwritten.
    if (store.readString(QString(), valueName, stored) == SettingsStore::Status::Ok
        && !QUuid::fromString(stored).isNull()) {
        id = stored;
        return id;
    }
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A store that can't be written said so at start-up; the files extracted
    // in this run then carry this run's identity.
    store.writeString(QString(), valueName, id);
    return id;
}
