/*
 * Answers name questions about the ".dat" model files, which sit in one folder per model kind, and
 * finds, reads and trashes those files. existingModelName lists a folder's ".dat" files and
 * compares names without regard to case, and the anonymous helpers build on it. Before looking at
 * the folders, the new-model and save-as checks first ask FichierBaseCrYN or FichierBaseYN for a
 * "Y". readModelForEditing reads into a scratch model, so the caller's model changes only when the
 * whole file was read; every other status leaves it as it was and fills a message.
 */
#include "designer/model_files.h"

#include "games/shared_routines.h"
#include "platform/folders.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>

QString existingModelName(const QString &name, ModelKind kind);

namespace {
QString datName(const QString &name)
{
    return name + QStringLiteral(".dat");
}

bool modelFileExists(const QString &name, ModelKind kind)
{
    return !existingModelName(name, kind).isEmpty();
}
} // namespace

QString existingModelName(const QString &name, ModelKind kind)
{
    // Model names are told apart without regard to case, as the lists do.
    const QString wanted = datName(name);
    const QDir dir(modelFolder(kind));
    for (const QString &file : dir.entryList({QStringLiteral("*.dat")}, QDir::Files))
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return file.left(file.size() - 4);
    return {};
}

QString cleanModelName(const QString &typed)
{
    return TraiteNomFic(typed.trimmed());
}

QString nameTakenMessage()
{
    return frEn(QStringLiteral(" Un modèle porte déjà ce nom. \r\nChoisir un nom différent pour ce "
                               "modèle."),
                QStringLiteral(" A model already has this name. \r\nChoose a different name for "
                               "this model."));
}

bool nameTakenForNewModel(const QString &cleanName)
{
    // The name is taken when FichierBaseCrYN answers "Y" for its file name, or when either folder
    // holds it in any case: "Salle" is refused if the bingo folder has "SALLE.dat".
    return FichierBaseCrYN(datName(cleanName)) == QLatin1String("Y")
           || modelFileExists(cleanName, ModelKind::Lotto)
           || modelFileExists(cleanName, ModelKind::Bingo);
}

SaveAsTarget saveAsTarget(const QString &cleanName, ModelKind kind)
{
    if (FichierBaseYN(datName(cleanName)) == QLatin1String("Y"))
        return SaveAsTarget::Refused;
    // The order matters: built-in name, then the other kind, then the same kind. A name found in
    // both folders is therefore Refused, not Replaces.
    const ModelKind other = kind == ModelKind::Lotto ? ModelKind::Bingo : ModelKind::Lotto;
    if (modelFileExists(cleanName, other))
        return SaveAsTarget::Refused;
    return modelFileExists(cleanName, kind) ? SaveAsTarget::Replaces : SaveAsTarget::NewFile;
}

QString findModelFile(const QString &name, ModelKind *kind)
{
    // Lotto is tried before bingo, so when both folders hold the name the lotto file is returned.
    // Unlike existingModelName, isFile on the joined path follows the file system's own rules on
    // case.
    for (ModelKind k : {ModelKind::Lotto, ModelKind::Bingo}) {
        const QString path = modelFolder(k) + datName(name);
        if (QFileInfo(path).isFile()) {
            if (kind)
                *kind = k;
            return path;
        }
    }
    return {};
}

ModelLoad readModelForEditing(const QString &name, LayoutModel &out)
{
    ModelLoad load;
    // A scratch model, so that `out` keeps its content unless the status is Read.
    LayoutModel fresh;
    const ModelReadResult read = LectFichPresentation(datName(name), fresh);
    load.status = read.status;
    // Any kind text other than "BNG" counts as lotto, even when the read failed.
    load.kind = read.kind == QLatin1String("BNG") ? ModelKind::Bingo : ModelKind::Lotto;
    switch (read.status) {
    case ModelReadStatus::Read:
        out = fresh;
        break;
    case ModelReadStatus::BadNumber:
        load.error = frEn(QStringLiteral("Le modèle « %1 » ne peut pas être ouvert : "
                                         "l'élément %2 contient une valeur non numérique."),
                          QStringLiteral("The model \"%1\" cannot be opened: element %2 holds "
                                         "a value that is not a number."))
                         .arg(name)
                         .arg(read.badRecord);
        break;
    case ModelReadStatus::IoError:
        load.error = frEn(QStringLiteral("Le modèle « %1 » ne peut pas être lu."),
                          QStringLiteral("The model \"%1\" cannot be read."))
                         .arg(name);
        break;
    case ModelReadStatus::NotFound:
        load.error = frEn(QStringLiteral("Erreur, le fichier n'est pas accessible."),
                          QStringLiteral("Error, the file is not accessible."));
        break;
    }
    return load;
}

bool trashModel(const QString &name, ModelKind kind, QString *error)
{
    const QString path = modelFolder(kind) + datName(name);
    // On failure the file is left in place and the caller gets a message naming the model.
    if (DeleteFileToRecycleBin(path))
        return true;
    if (error)
        *error = frEn(QStringLiteral("Le modèle « %1 » n'a pas pu être mis à la corbeille : il "
                                     "reste dans la liste."),
                      QStringLiteral("The model \"%1\" could not be moved to the trash: it stays "
                                     "in the list."))
                     .arg(name);
    return false;
}
