#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
QString g_programDirOverride;
}

QString GetSpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::LocalAppData: {
        QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (path.isEmpty())
            return {};
        // Asked for by every reader of the data files: a look at the folder,
        // and a mkpath only when it is not there.
        struct stat st;
        if ((::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            && !QDir().mkpath(path))
            return {};
        while (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        return path;
    }
    }
    return {};
}

QString programDir()
{
    if (!g_programDirOverride.isEmpty())
        return g_programDirOverride;
    const QString env = qEnvironmentVariable("VELQUARTO_PROGRAM_DIR");
    if (!env.isEmpty())
        return env;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramDirOverride(const QString &dir)
{
    g_programDirOverride = dir;
}

bool DeleteFileToRecycleBin(const QString &fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    // Without an existing data home Qt would make a trash folder in the
    // current directory and still claim success.
    if (GetSpecialFolderPath().isEmpty())
        return false;
    const QString original = QFileInfo(fileName).absoluteFilePath();
    QFile f(fileName);
    if (!f.moveToTrash())
        return false;
    // When no trash folder can be made (a file in its way, no rights), Qt
    // moves the file into "files" of the current directory and still
    // claims success: put it back and report the failure.
    const QFileInfo moved(f.fileName());
    const QString trashRoot = QFileInfo(moved.absolutePath()).absolutePath();
    const QString trashName = QFileInfo(trashRoot).fileName();
    const bool inTrash =
        moved.absoluteDir().dirName() == QLatin1String("files")
        && (trashName == QLatin1String("Trash") || trashName.startsWith(QLatin1String(".Trash"))
            || QFileInfo(trashRoot).absolutePath().endsWith(QLatin1String("/.Trash")));
    if (inTrash)
        return true;
    QFile::rename(moved.absoluteFilePath(), original);
    QFile::remove(trashRoot + QStringLiteral("/info/") + moved.fileName()
                  + QStringLiteral(".trashinfo"));
    QDir(trashRoot).rmdir(QStringLiteral("files"));
    QDir(trashRoot).rmdir(QStringLiteral("info"));
    return false;
}
