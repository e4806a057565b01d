#pragma once

// A program start measured in a fresh process of the benchmark itself, run
// with `flag` and the home to start in: what a start costs is paid once per
// process (the fonts, the first settings read), never in a process that
// already started once.

#include "platform/memory_tuning.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QString>

#include <cstring>

// In the child, before its application object: the home of the start, and
// the memory settings of the program's own start-up.
inline void enterStartHome(const QByteArray &home)
{
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tuneMemoryForLargeDocuments();
}

// The home named by `flag` among the arguments, or empty: not a child.
inline QByteArray startHomeArgument(int argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return QByteArray(argv[i] + std::strlen(flag));
    return {};
}

// Runs a child that starts in `home`; the figures it printed on one line,
// `count` of them, or none when it failed or printed something else.
inline QList<QByteArray> startFiguresIn(const char *flag, const QString &home, int count,
                                        int timeoutMs)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(flag) + home});
    if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit
        || child.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return figures.size() == count ? figures : QList<QByteArray>{};
}
