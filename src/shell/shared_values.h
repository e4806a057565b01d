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

    // Names of the winner-effect and results-preview settings.
    QString STR_REG_CP_ECRAN = QStringLiteral("StrRegAnimCPEcran");
    QString STR_REG_CP_LCSON = QStringLiteral("StrRegAnimCPLcSon");
    QString STR_REG_CP_ECRAN_B = QStringLiteral("StrRegAnimCPEcran_B");
    QString STR_REG_RS_LCT_APERCU = QStringLiteral("StrRegLancApercuResultat");

    // Run-time switches.
    QString Utils_Code_Barre_YN = QStringLiteral("Y");
    int DPI_INT = 100;
    int ALT_SON_VX = 1;
    bool BLC_SKS_IMP = false;
    bool BLC_SKS_DES = false;
    // Set by the main window: disables its two skin selectors.
    std::function<void()> lockSkinSelectors;

    // Rebuilds every path field from the root and the language code.
    void buildPaths();
    // The local application-data folder followed by a path field.
    static QString absolute(const QString &pathField);
};

// The one instance, paths already built.
SharedValues &sharedValues();
