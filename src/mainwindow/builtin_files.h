#pragma once

#include <QString>

// Files that start-up writes from data carried inside the program, and the
// two small databases created with their folders.

// Writes the built-in resource `ResName` (a layout model or the sample game;
// names compared without regard to case) as the file `FichName`, replacing it
// only once every byte is written. False with the reason when the resource is
// unknown or the file can't be written.
bool EcritureResourceStr(const QString &ResName, const QString &FichName, QString *error = nullptr);

// Empty database files ("<name>.dat", the name trimmed and cleaned) in the
// sound and presentation database folders. False with `error` naming the
// file when it can't be written.
bool CreationBddFichiersSon(const QString &NmFich, QString *error = nullptr);
bool CreationBddPresentation(const QString &NmFich, QString *error = nullptr);

// Append one record to the existing database; nothing when the file is
// missing. False with `error` naming the file when the record is not on the
// disk (a record the disk refused to sync is taken off again).
bool EcrtFichSon(const QString &NmFich, const QString &NomUtils, const QString &ExtFichier,
                 const QString &NomFichier, const QString &ActifYN, const QString &DefautYN,
                 const QString &VisibleYN, const QString &ActuelAnimPrTirYN,
                 QString *error = nullptr);
bool EcrtFichPres(const QString &NmFich, const QString &NomLgnUtil, const QString &NomSkin,
                  const QString &InfHUE, const QString &InfSatur, const QString &InfBright,
                  const QString &ActuelDefautYN, const QString &CltAeraScrEffetYN,
                  const QString &CltScrBrdEffetYN, const QString &CltScrGlyphIcnYN,
                  const QString &CltVisibleYN, QString *error = nullptr);

// Start-up's database step: when the folder of a database is missing, make
// it, the empty file and its first record. A folder that can't be made gives
// its message in `failureMessage`; a file or record that can't be written
// gives its failure, naming the file, and leaves neither file nor folder, so
// that the next start tries again.
enum class DatabaseStart { Done, FolderRefused, FileRefused };
DatabaseStart createSoundDatabase(QString *failureMessage);
DatabaseStart createPresentationDatabase(QString *failureMessage);
