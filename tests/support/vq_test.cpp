#include "vq_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *g_sandbox = nullptr;
}

namespace vqtest {

void isolateEnvironment()
{
    if (g_sandbox)
        return;
    g_sandbox = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velquarto-test-XXXXXX"));
    const QString root = g_sandbox->path();
    const auto setDir = [&](const char *var, const QString &sub) {
        const QString dir = root + u'/' + sub;
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    };
    setDir("HOME", QStringLiteral("home"));
    setDir("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    setDir("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    setDir("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    setDir("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::atexit([] {
        delete g_sandbox;
        g_sandbox = nullptr;
    });
}

QString sandboxDir()
{
    return g_sandbox ? g_sandbox->path() : QString();
}

} // namespace vqtest
