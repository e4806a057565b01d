#include "fuzz_support.h"

#include "platform/notices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <linux/magic.h>
#include <sys/vfs.h>

namespace fuzzing {

namespace {
QTemporaryDir *g_home = nullptr;

// Boxes a reader shows answer at once with their default button, and
// nothing is kept: a fuzzer shows millions.
class AnsweringNotifier : public Notifier {
public:
    int show(const Notice &notice, QWidget *) override
    {
        if (notice.defaultButton != NoButton)
            return notice.defaultButton;
        return notice.buttons & -notice.buttons; // the first of them
    }
};
bool inMemory(const QString &folder)
{
    struct statfs fs;
    return ::statfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_type == TMPFS_MAGIC
           && QFileInfo(folder).isWritable();
}

// Where the private home goes: a folder in memory when the machine has one.
// Targets write a file or two for every input; on a disk each truncation and
// sync waits for the disk, which makes the fuzzer a disk benchmark.
QString homeBase()
{
    for (const QString &folder : {QDir::tempPath(), QStringLiteral("/dev/shm")})
        if (inMemory(folder))
            return folder;
    return QDir::tempPath();
}
} // namespace

void setUp(int &argc, char **argv)
{
    if (g_home)
        return;
    g_home = new QTemporaryDir(homeBase() + QStringLiteral("/velquarto-fuzz-XXXXXX"));
    const QString root = g_home->path();
    for (const auto &[var, sub] : {std::pair{"HOME", "home"},
                                   {"XDG_CONFIG_HOME", "home/.config"},
                                   {"XDG_DATA_HOME", "home/.local/share"},
                                   {"XDG_RUNTIME_DIR", "runtime"}}) {
        const QString dir = root + u'/' + QLatin1String(sub);
        QDir().mkpath(dir);
        qputenv(var, QFile::encodeName(dir));
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(workDir());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    static AnsweringNotifier answering;
    setNotifier(&answering);
    std::atexit([] {
        delete g_home;
        g_home = nullptr;
    });
}

QString workDir()
{
    return g_home->path() + QStringLiteral("/work");
}

QString putFile(const QString &name, const QByteArray &bytes)
{
    const QString path = workDir() + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        failed("the fuzz input could not be written to a file", __FILE__, __LINE__);
    return path;
}

void failed(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    // The home may be in memory: it must not outlive the process.
    delete g_home;
    g_home = nullptr;
    std::abort();
}

} // namespace fuzzing
