#pragma once

// A restore of the data folder killed part-way in a child process, as a
// crash leaves it for the next start to find.

#include "games/data_archive.h"
#include "vq_test.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

namespace fixtures {

// The work folders restores left beside the data folder `data`.
inline QStringList restoreWorkFolders(const QString &data)
{
    return QDir(QFileInfo(data).path())
        .entryList({QStringLiteral("*-restore-*")},
                   QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The work folders that a start kept beside the data folder `data`, their
// journals not to be trusted.
inline QStringList keptRestoreFolders(const QString &data)
{
    return QDir(QFileInfo(data).path())
        .entryList(
            {QFileInfo(data).fileName() + QStringLiteral(" - restauration interrompue du *")},
            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Writes `bytes` at `path`, making its folders first.
inline void putMakingFolders(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    vqtest::putFile(path, bytes);
}

// Restores `archive` over `data` in a child process killed `steps` steps
// after its journal was written (0: at once). The work folder it left, or
// nothing when it was not killed there.
inline QString restoreKilledAfterItsJournal(const QString &archive, const QString &data,
                                            int steps = 0)
{
    const QStringList before = restoreWorkFolders(data);
    const QDir beside(QFileInfo(data).path());
    const pid_t child = fork();
    if (child == 0) {
        int seen = 0;
        dataarchive::setRestoreStepHook([&] {
            for (const QString &name : restoreWorkFolders(data))
                if (QFileInfo::exists(beside.filePath(name + QStringLiteral("/journal")))
                    && seen++ == steps)
                    _exit(3);
        });
        dataarchive::restoreArchive(archive, data);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)
        || WEXITSTATUS(status) != 3)
        return {};
    for (const QString &name : restoreWorkFolders(data))
        if (!before.contains(name))
            return beside.filePath(name);
    return {};
}

} // namespace fixtures
