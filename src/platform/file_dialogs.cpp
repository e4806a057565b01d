/*
 * Decides where the file dialogs open and remembers where the user went. dialogFolder() tries the
 * shown folder, then the remembered setting, then usualFolder(); existingFolder() turns each
 * candidate into an absolute path only if it is a folder, so a removed or empty remembered folder
 * falls through to the next. The choose functions open the Qt dialog there and pass the answer to
 * rememberDialogChoice(), which writes the setting only when it changed. The start-up variants
 * read the setting straight from the store instead.
 */
#include "platform/file_dialogs.h"

#include "platform/settings_store.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Empty, missing or non-folder paths all give an empty text, which callers treat as "try the next
// choice".
QString existingFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir() ? QFileInfo(path).absoluteFilePath()
                                                      : QString();
}

// The documents folder, or pictures for DialogFiles::Pictures; the home folder when that location
// does not exist.
QString usualFolder(DialogFiles kind)
{
    const QString usual = existingFolder(QStandardPaths::writableLocation(
        kind == DialogFiles::Pictures ? QStandardPaths::PicturesLocation
                                      : QStandardPaths::DocumentsLocation));
    return usual.isEmpty() ? QDir::homePath() : usual;
}

} // namespace

QString dialogFolderSetting(DialogFiles kind)
{
    switch (kind) {
    case DialogFiles::Pdf:
        return QStringLiteral("DossierDialoguePdf");
    case DialogFiles::Pictures:
        return QStringLiteral("DossierDialogueImages");
    case DialogFiles::Games:
        return QStringLiteral("DossierDialogueTirages");
    case DialogFiles::Backups:
        return QStringLiteral("DossierDialogueSauvegardes");
    }
    // Reached only with a value outside the enum: an empty setting name.
    return {};
}

QString dialogFolder(DialogFiles kind, const QString &current)
{
    QString folder = existingFolder(current);
    if (folder.isEmpty())
        folder = existingFolder(LectureRegistreTexte(dialogFolderSetting(kind)));
    return folder.isEmpty() ? usualFolder(kind) : folder;
}

QString dialogFolderAtStart(DialogFiles kind)
{
    QString remembered;
    // Read through the store itself rather than LectureRegistreTexte(), as every start-up caller
    // needs.
    SettingsStore::instance().readString(QString(), dialogFolderSetting(kind), remembered);
    const QString folder = existingFolder(remembered);
    return folder.isEmpty() ? usualFolder(kind) : folder;
}

QStringList saveFoldersAtStart()
{
    // Pictures are only read from their folder; backups go to the backup
    // window's own folder, not where its dialogs open.
    QStringList folders;
    for (DialogFiles kind : {DialogFiles::Pdf, DialogFiles::Games}) {
        const QString folder = dialogFolderAtStart(kind);
        // When Pdf and Games both fall back to the documents folder, it is listed once.
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void rememberDialogChoice(DialogFiles kind, const QString &chosen)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // A chosen file gives its folder; a chosen folder is kept itself.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // The store is written only when the folder differs from the remembered one.
    if (folder != LectureRegistreTexte(dialogFolderSetting(kind)))
        EcritureRegistre(dialogFolderSetting(kind), folder);
}

QString chooseFileToOpen(QWidget *parent, DialogFiles kind, const QString &title,
                         const QString &filter)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, title, dialogFolder(kind), filter);
    rememberDialogChoice(kind, chosen);
    return chosen;
}

QString chooseFileToSave(QWidget *parent, DialogFiles kind, const QString &title,
                         const QStringList &filters, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, dialogFolder(kind));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelled or nothing selected: empty, and nothing is remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    rememberDialogChoice(kind, chosen);
    return chosen;
}

QString chooseExistingFolder(QWidget *parent, DialogFiles kind, const QString &title,
                             const QString &current)
{
    const QString chosen = QFileDialog::getExistingDirectory(
        parent, title, dialogFolder(kind, current), QFileDialog::ShowDirsOnly);
    rememberDialogChoice(kind, chosen);
    return chosen;
}
