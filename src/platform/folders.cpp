#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programDirOverride;
}

QString GetSpecialFolderPath(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::LocalAppData: {
        QString path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (path.isEmpty() || !QDir().mkpath(path))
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
    QFile f(fileName);
    return f.moveToTrash();
}
