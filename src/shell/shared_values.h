#pragma once

#include <QString>

#include <functional>

// The values that the main window holds for every other window: language
// code, program mark, data-folder paths, setting names and run-time switches.
// They live here, apart from any window, so that every subsystem (and every
// test) can read them without a main window.
//
// Path fields are relative to the local application-data folder, written with
// "/" and starting with "/"; "_SL" variants end with "/". `absolute()` joins
// one to GetSpecialFolderPath().
struct SharedValues {
    // Language and program.
    QString Langue = QStringLiteral("Frc");
    QString TJeu = QStringLiteral("ZZ");
    QString STR_VERSION_PRG = QStringLiteral("AR");
    QString STR_NOM_PROG = QStringLiteral("Velquarto et Bingo");
    QString MpA = QStringLiteral("Pellarin"); // title of the English texts
    QString DemoName = QStringLiteral("Démonstration Jeu de Loto");

    // Data root and folders.
    QString STR_CHEM_DOSS, STR_CHEM_SLSH;
    QString STR_CHEM_CART, STR_CHEM_CART_SL;
    QString STR_CHEM_ADRESSES, STR_CHEM_ADRESSES_SL;
    QString STR_CHEM_RESULT, STR_CHEM_RESULT_SL;
    QString STR_CHEM_TMBLA_MD, STR_CHEM_TMBLA_MD_SL;
    QString STR_CHEM_TMBLA_BDD, STR_CHEM_TMBLA_BDD_SL;
    QString STR_CHEM_AFFCH_BDD, STR_CHEM_AFFCH_BDD_SL;
    QString STR_CHEM_LGPRT_IMG, STR_CHEM_LGPRT_IMG_SL;
    QString STR_CHEM_LGPRT_INI, STR_CHEM_LGPRT_INI_SL;
    QString STR_CHEM_PRES_IMG, STR_CHEM_PRES_IMG_SL;
    QString STR_CHEM_PRES, STR_CHEM_PRES_SL;
    QString STR_CHEM_PRES_IMG_BNG, STR_CHEM_PRES_IMG_SL_BNG;
    QString STR_CHEM_PRES_BNG, STR_CHEM_PRES_SL_BNG;
    QString STR_CHEM_MASQUES, STR_CHEM_MASQUES_SL;

    // Fixed folder and file names.
    QString STR_DOSS_ADRESSE = QStringLiteral("Adresses/");
    QString STR_DOSS_SON = QStringLiteral("SonsBdd/");
    QString STR_DOSS_PRES = QStringLiteral("PresBdd/");
    QString STR_DOSS_SON_SL = QStringLiteral("/SonsBdd/");
    QString STR_DOSS_PRES_SL = QStringLiteral("/PresBdd/");
    QString STR_DOSS_SON_SSL = QStringLiteral("SonsBdd");
    QString STR_DOSS_PRES_SSL = QStringLiteral("PresBdd");
    QString NOM_FIC_BDD_SON = QStringLiteral("BdFichSon");
    QString NOM_FIC_BDD_PRES = QStringLiteral("BdFichPres");
    QString ANC_CHEM_KWR = QStringLiteral("/Taqueral/");
    QString ANC_CHEM_QZV = QStringLiteral("/Taqueral2/");

    // Texts used inside messages, and the web label.
    QString MpHH = QStringLiteral("Pellarin.chm");
    QString MpZ = QStringLiteral("Pellarin"), MpB = MpZ, Mp1 = MpZ, Mp2 = MpZ;
    QString Mp3 = QStringLiteral("Carte"), Mp4 = QStringLiteral("carte"),
            Mp5 = QStringLiteral("Cartes"), Mp6 = QStringLiteral("cartes"),
            Mp7 = QStringLiteral("CARTES");
    QString STR_ADR_EMAIL = QStringLiteral("support@velquarto.example");
    QString STR_NM_SITE = QStringLiteral("velquarto.example");
    QString STR_URL_SITE = QStringLiteral("https://velquarto.example/");
    QString Mp8 = STR_ADR_EMAIL, Mp9 = STR_NM_SITE, Mp10, Mp11;
    // Mixed into the signature of the files extracted for a merge: it marks
    // them as prepared by this program and protects nothing. Every
    // installation must use the same 11 letters and digits.
    QString STR_SLT_USR = QStringLiteral("VqFusion011");
    // This installation's identity in the files it extracts for a merge; see
    // stationIdentity(). Empty until first asked for.
    QString STR_ID_POSTE;

    // The built-in layout models offered as predefined styles: full path
    // without and with ".dat", bare name, name with ".dat".
    QString STR_LOCFICH_BSLT_NRM, STR_LOCFICH_BSLT_NRM_DAT, STR_NOMFICH_BSLT_NRM,
        STR_NOMFICH_BSLT_NRM_DAT;
    QString STR_LOCFICH_BSLT_CPN, STR_LOCFICH_BSLT_CPN_DAT, STR_NOMFICH_BSLT_CPN,
        STR_NOMFICH_BSLT_CPN_DAT;
    QString STR_LOCFICH_BSLT_NRM4, STR_LOCFICH_BSLT_NRM_DAT4, STR_NOMFICH_BSLT_NRM4,
        STR_NOMFICH_BSLT_NRM_DAT4;
    QString STR_LOCFICH_BSLT_CPN4, STR_LOCFICH_BSLT_CPN_DAT4, STR_NOMFICH_BSLT_CPN4,
        STR_NOMFICH_BSLT_CPN_DAT4;
    QString STR_LOCFICH_BSBNG_NRM, STR_LOCFICH_BSBNG_NRM_DAT, STR_NOMFICH_BSBNG_NRM,
        STR_NOMFICH_BSBNG_NRM_DAT;
    QString STR_LOCFICH_BSBNG_CPN, STR_LOCFICH_BSBNG_CPN_DAT, STR_NOMFICH_BSBNG_CPN,
        STR_NOMFICH_BSBNG_CPN_DAT;
    QString STR_NOMFICH_BSBNG_CPN6;

    // Names of the winner-effect and results-preview settings.
    QString STR_REG_CP_ECRAN = QStringLiteral("StrRegAnimCPEcran");
    QString STR_REG_CP_LCSON = QStringLiteral("StrRegAnimCPLcSon");
    QString STR_REG_CP_ECRAN_B = QStringLiteral("StrRegAnimCPEcran_B");
    QString STR_REG_RS_LCT_APERCU = QStringLiteral("StrRegLancApercuResultat");

    // Run-time switches.
    QString Utils_Code_Barre_YN = QStringLiteral("Y");
    int DPI_INT = 100;
    int ALT_SON_VX = 1;
    int Haut_Fixe_LiensEcrPal = 0;
    bool BLC_SKS_IMP = false;
    bool BLC_SKS_DES = false;
    // Set by the main window: disables its two skin selectors.
    std::function<void()> lockSkinSelectors;

    // Rebuilds every path field from the root and the language code.
    void buildPaths();
    // Fills the built-in model family; true when the first lotto base model
    // exists (the caller reports it otherwise).
    bool ControleNommageVariableBases();
    // The local application-data folder followed by a path field; empty
    // when that folder can't be found or made.
    static QString absolute(const QString &pathField);
};

// The one instance, paths already built.
SharedValues &sharedValues();

// `STR_ID_POSTE`: a UUID without braces, made once and kept in the settings
// store, so it stays the same across runs and differs between installations.
// When the store can't keep it, this run still uses one identity throughout.
const QString &stationIdentity();
