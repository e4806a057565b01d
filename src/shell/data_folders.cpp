/*
 * Creates the program's data folders and reports where some of them lie, always from the paths in
 * sharedValues(), made absolute by SharedValues::absolute. createDataFolders walks a fixed table
 * of path fields and failure messages and makes each missing folder with a single mkdir, so each
 * parent must already exist or come earlier in the table. The other functions only build or test
 * paths and create nothing.
 */
#include "shell/data_folders.h"

#include "shell/shared_values.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool ensureFolder(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    // QDir().mkdir creates one level only: it fails when the parent is missing, or when the path
    // exists but is not a directory.
    return QDir().mkdir(path);
}

} // namespace

bool createDataFolders(QString *failureMessage)
{
    const SharedValues &v = sharedValues();
    const QString cards = QStringLiteral("Impossible de créer le repertoire des cartes");
    // Each field is bound by reference to the shared values, so the table reads the paths as they
    // stand when the function runs.
    const struct {
        const QString &field;
        QString message;
    } steps[] = {
        {v.STR_CHEM_DOSS, cards},
        {v.STR_CHEM_CART, cards},
        {v.STR_CHEM_ADRESSES, QStringLiteral("Impossible de créer le repertoire des adresses")},
        {v.STR_CHEM_RESULT, QStringLiteral("Impossible de créer le repertoire des Resultats")},
        {v.STR_CHEM_TMBLA_MD, QStringLiteral("Impossible de créer le repertoire des TombolaMd")},
        {v.STR_CHEM_TMBLA_BDD, QStringLiteral("Impossible de créer le repertoire des TombolaBdd")},
        {v.STR_CHEM_AFFCH_BDD, QStringLiteral("Impossible de créer le repertoire des AfficheBdd")},
        {v.STR_CHEM_LGPRT_IMG,
         QStringLiteral("Impossible de créer le repertoire des STR_CHEM_LGPRT_IMG")},
        {v.STR_CHEM_LGPRT_INI,
         QStringLiteral("Impossible de créer le repertoire des STR_CHEM_LGPRT_INI")},
        {v.STR_CHEM_PRES_IMG, cards},
        {v.STR_CHEM_PRES, cards},
        {v.STR_CHEM_PRES_IMG_BNG, cards},
        {v.STR_CHEM_PRES_BNG, cards},
        {v.STR_CHEM_DOSS, QStringLiteral("Impossible de créer le repertoire des Bdd ")},
    };
    // The root is listed first and last. The last step normally finds it already present and
    // passes.
    for (const auto &step : steps) {
        if (!ensureFolder(SharedValues::absolute(step.field))) {
            // failureMessage may be null. The walk still stops at the first failure and returns
            // false.
            if (failureMessage)
                *failureMessage = step.message;
            return false;
        }
    }
    return true;
}

QString soundDatabaseFolder()
{
    const SharedValues &v = sharedValues();
    return SharedValues::absolute(v.STR_CHEM_SLSH + v.STR_DOSS_SON_SSL);
}

QString presentationDatabaseFolder()
{
    const SharedValues &v = sharedValues();
    return SharedValues::absolute(v.STR_CHEM_SLSH + v.STR_DOSS_PRES_SSL);
}

QString ExisteCheminAncienAppliYN()
{
    const SharedValues &v = sharedValues();
    // The result is "Y" when either of the two older folders exists; neither folder is created
    // here.
    const bool any = QFileInfo(SharedValues::absolute(v.ANC_CHEM_KWR)).isDir()
                     || QFileInfo(SharedValues::absolute(v.ANC_CHEM_QZV)).isDir();
    return any ? QStringLiteral("Y") : QStringLiteral("N");
}
