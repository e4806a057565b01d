#include "games/game_rename.h"

#include "games/partner_logo_file.h"
#include "games/shared_routines.h"
#include "platform/file_identity.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>

namespace gamerename {

namespace {

const QString kDat = QStringLiteral(".dat");

Result outcome(Outcome o)
{
    Result r;
    r.outcome = o;
    return r;
}

} // namespace

QString newGamePath(const QString &gamesFolder, const QString &typedName)
{
    return gamesFolder + u'/' + TraiteNomFic(typedName) + kDat;
}

bool moveFile(const QString &from, const QString &to, QString *reason)
{
    const FileStamp moved(from);
    QFile file(from);
    if (!file.rename(to)) {
        if (reason)
            *reason = systemReasonOf(file);
        return false;
    }
    // The new name is on the disk before the rename is told done: a power
    // cut after it must not bring the old name back. One the disk refused is
    // taken back, if the file under the new name is still the one moved and
    // never over a file that took the old name meanwhile, so that the game
    // and its logos keep one name, as told.
    if (int code = 0; !syncFolderOf(to, &code)) {
        if (moved.isNamedBy(to))
            ::renameat2(AT_FDCWD, QFile::encodeName(to).constData(), AT_FDCWD,
                        QFile::encodeName(from).constData(), RENAME_NOREPLACE);
        if (reason)
            *reason = syncFailureText(to, code);
        return false;
    }
    return true;
}

Result renameGame(const QString &gamesFolder, const QString &logoFolder, const QString &oldName,
                  const QString &typedName, const Mover &move)
{
    const QString cleaned = TraiteNomFic(typedName);
    if (cleaned.isEmpty())
        return outcome(Outcome::EmptyName);
    if (gamesFolder.isEmpty() || !QFileInfo(gamesFolder).isDir())
        return outcome(Outcome::NoGamesFolder);
    const QString oldFile = oldName + kDat;
    const QString newFile = cleaned + kDat;
    if (!isPlainFileName(oldFile) || !isPlainFileName(newFile))
        return outcome(Outcome::BadName);
    const QString oldPath = gamesFolder + u'/' + oldFile;
    const QString newPath = gamesFolder + u'/' + newFile;
    if (!QFileInfo(oldPath).isFile())
        return outcome(Outcome::OldMissing);
    if (QFileInfo::exists(newPath))
        return outcome(Outcome::NameTaken);

    QString reason;
    if (!move(oldPath, newPath, &reason)) {
        Result r = outcome(Outcome::MoveFailed);
        r.reason = reason;
        return r;
    }
    Result r = outcome(Outcome::Renamed);
    r.newPath = newPath;

    if (logoFolder.isEmpty())
        return r;
    const QString oldIni = logoFolder + u'/' + IniLogoJeuName(oldFile);
    if (!QFileInfo(oldIni).isFile())
        return r; // a game without logos is valid
    if (!move(oldIni, logoFolder + u'/' + IniLogoJeuName(newFile), &r.logoReason))
        r.logoStayed = true;
    return r;
}

} // namespace gamerename
