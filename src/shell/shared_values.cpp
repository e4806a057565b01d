#include "shell/shared_values.h"

#include "platform/folders.h"

void SharedValues::buildPaths()
{
    STR_CHEM_DOSS = QStringLiteral("/TaqueralPlus2E");
    STR_CHEM_SLSH = QStringLiteral("/TaqueralPlus2E/");
    const bool eng = Langue == QLatin1String("Eng");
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
    const QString e = eng ? QStringLiteral("E") : QString();
    pair(STR_CHEM_PRES_IMG, STR_CHEM_PRES_IMG_SL, QStringLiteral("PresentationPersImg") + e);
    pair(STR_CHEM_PRES, STR_CHEM_PRES_SL, QStringLiteral("PresentationPers") + e);
    pair(STR_CHEM_PRES_IMG_BNG, STR_CHEM_PRES_IMG_SL_BNG,
         QStringLiteral("PresentationPersImgBNG") + e);
    pair(STR_CHEM_PRES_BNG, STR_CHEM_PRES_SL_BNG, QStringLiteral("PresentationPersBNG") + e);
    pair(STR_CHEM_MASQUES, STR_CHEM_MASQUES_SL, QStringLiteral("Masques"));
}

QString SharedValues::absolute(const QString &pathField)
{
    return GetSpecialFolderPath() + pathField;
}

SharedValues &sharedValues()
{
    static SharedValues values = [] {
        SharedValues v;
        v.buildPaths();
        return v;
    }();
    return values;
}
