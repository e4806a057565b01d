#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Where the program's file dialogs open: the folder last used for that kind
// of file (kept in the settings store), else the user's documents folder (the
// pictures folder for pictures). Never the program's own folder, which holds
// the voices and ball pictures and is read-only once installed.
enum class DialogFiles { Pdf, Pictures, Games, Backups };

// The folder a dialog for `kind` opens in. `current`, a folder the window
// already shows (a chosen backup folder), comes first when it exists.
QString dialogFolder(DialogFiles kind, const QString &current = QString());
// Remembers the folder of a chosen file, or a chosen folder itself; an empty
// choice (a cancelled dialog) changes nothing.
void rememberDialogChoice(DialogFiles kind, const QString &chosen);
// The settings value that keeps the last folder of `kind`.
QString dialogFolderSetting(DialogFiles kind);
// The folders where the dialogs that save files (PDF files, games) open, as
// start-up sees them: what killed saves left there is swept at start.
QStringList saveFoldersAtStart();
// The folder a dialog for `kind` opens in, as start-up sees it: the setting
// read without a box (start-up has already said what ails the settings).
QString dialogFolderAtStart(DialogFiles kind);

// The dialogs themselves, opening in dialogFolder() and remembering the
// choice. Each answers the chosen path, empty when cancelled.
QString chooseFileToOpen(QWidget *parent, DialogFiles kind, const QString &title,
                         const QString &filter);
QString chooseFileToSave(QWidget *parent, DialogFiles kind, const QString &title,
                         const QStringList &filters, const QString &defaultSuffix);
QString chooseExistingFolder(QWidget *parent, DialogFiles kind, const QString &title,
                             const QString &current = QString());
