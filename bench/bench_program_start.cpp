// The start of the program until its main window has painted, with 100,000
// files of the organiser's in the documents beside an empty documents
// folder, in alternated pairs of fresh processes (goal: the full folder
// costs the start under 0.1 s). The start sweeps the documents for what
// killed saves left; the time until that sweep has ended is shown beside.
#include "bench_support.h"

#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kOrganiserFiles = 100000;
constexpr int kPairs = 5;
const char childFlag[] = "--start-child=";

// Notes when the main window's first paint comes: what the start leaves to
// the message loop may run in the same pass of events, after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer &clock) : m_clock(clock) {}
    double at = -1;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at < 0)
            at = m_clock.nsecsElapsed() / 1e9;
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
};

// In a fresh process: the program's start in `home`, as the organiser
// starts it; prints the seconds until the main window painted, then until
// the start's sweep ended.
int runChild(const QByteArray &home)
{
    QElapsedTimer clock;
    clock.start();
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench_program_start";
    char *argv[] = {name, nullptr};
    tuneMemoryForLargeDocuments(); // as the program's start-up
    QApplication app(argc, argv);
    TfrmMain *main = startProgram();
    if (!main)
        return 1;
    FirstPaint paint(clock);
    main->installEventFilter(&paint);
    main->show();
    while (paint.at < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double shown = paint.at;
    while (saveFoldersSweepRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double swept = clock.nsecsElapsed() / 1e9;
    std::printf("%.6f %.6f\n", shown, swept);
    std::fflush(stdout);
    _exit(0); // the measure is taken: no tidy of every window
}

struct Start {
    double shown = -1;
    double swept = -1;
};

Start startIn(const QString &home)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childFlag) + home});
    Start start;
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return start;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() == 2) {
        start.shown = figures[0].toDouble();
        start.swept = figures[1].toDouble();
    }
    return start;
}

// Two homes, alike but for the documents; each started once, so that
// what a first start creates is there for the measured ones.
QString g_empty, g_full;

bool prepareHomes()
{
    if (!g_full.isEmpty())
        return true;
    static QTemporaryDir root;
    g_empty = root.filePath(QStringLiteral("vide"));
    g_full = root.filePath(QStringLiteral("plein"));
    for (const QString &home : {g_empty, g_full})
        if (!QDir().mkpath(home + QStringLiteral("/Documents")))
            return false;
    const QByteArray documents = QFile::encodeName(g_full + QStringLiteral("/Documents/"));
    for (int i = 0; i < kOrganiserFiles; ++i) {
        const QByteArray path = documents + "Photo " + QByteArray::number(i) + ".jpg";
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return startIn(g_empty).shown > 0 && startIn(g_full).shown > 0;
}

void BM_StartBesideEmptyDocuments(benchmark::State &state)
{
    if (!prepareHomes()) {
        state.SkipWithError("could not prepare the homes");
        return;
    }
    double empty = 0, full = 0, fullSwept = 0;
    int pairs = 0;
    for (auto _ : state) {
        // Alternated, so that a machine growing busier weighs on both.
        const bool fullFirst = pairs % 2 == 1;
        const Start a = startIn(fullFirst ? g_full : g_empty);
        const Start b = startIn(fullFirst ? g_empty : g_full);
        const Start &e = fullFirst ? b : a;
        const Start &f = fullFirst ? a : b;
        if (e.shown < 0 || f.shown < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        empty += e.shown;
        full += f.shown;
        fullSwept += f.swept;
        ++pairs;
        state.SetIterationTime(f.shown);
    }
    state.counters["empty_documents_s"] = empty / pairs;
    state.counters["full_documents_s"] = full / pairs;
    state.counters["full_sweep_ended_s"] = fullSwept / pairs;
    state.counters["cost_of_full"] = (full - empty) / pairs;
}
BENCHMARK(BM_StartBesideEmptyDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kPairs);
const BenchmarkCounterGoal fullDocumentsGoal("BM_StartBesideEmptyDocuments", "cost_of_full", 0.1);

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], childFlag, std::strlen(childFlag)) == 0)
            return runChild(QByteArray(argv[i] + std::strlen(childFlag)));
    return runSandboxedBenchmarks(argc, argv);
}
