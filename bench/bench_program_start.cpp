// The start of the program until its main window has painted, in alternated
// pairs of fresh processes beside a start with an empty documents folder
// (goal: what the documents hold costs the start under 0.1 s), with in the
// documents:
// - 100,000 files of the organiser's;
// - 20,000 files that killed saves left: a folder the start's sweep is slow
//   on, each file locked and removed (they are put back before each start).
// The start sweeps the documents for what killed saves left; the time until
// that sweep has ended is shown beside.
#include "bench_start_child.h"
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
#include <functional>
#include <string>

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
    enterStartHome(home);
    int argc = 1;
    char name[] = "bench_program_start";
    char *argv[] = {name, nullptr};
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
    Start start;
    const QList<QByteArray> figures = startFiguresIn(childFlag, home, 2, 120000);
    if (!figures.isEmpty()) {
        start.shown = figures[0].toDouble();
        start.swept = figures[1].toDouble();
    }
    return start;
}

constexpr int kLeftovers = 20000;

// Three homes, alike but for the documents; each started once, so that
// what a first start creates is there for the measured ones.
QString g_empty, g_full, g_leftovers;

bool putEmptyFiles(const QString &folder, const char *prefix, const char *suffix, int count)
{
    const QByteArray start = QFile::encodeName(folder) + '/' + prefix;
    for (int i = 0; i < count; ++i) {
        const QByteArray path = start + QByteArray::number(i) + suffix;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

// What killed exports of a PDF left, as the start finds it.
bool putLeftovers()
{
    return putEmptyFiles(g_leftovers + QStringLiteral("/Documents"), ".Cartons ",
                         ".pdf.k3j9x2.vqtmp", kLeftovers);
}

bool prepareHomes()
{
    if (!g_full.isEmpty())
        return true;
    static QTemporaryDir root;
    g_empty = root.filePath(QStringLiteral("vide"));
    g_full = root.filePath(QStringLiteral("plein"));
    g_leftovers = root.filePath(QStringLiteral("restes"));
    for (const QString &home : {g_empty, g_full, g_leftovers})
        if (!QDir().mkpath(home + QStringLiteral("/Documents")))
            return false;
    return putEmptyFiles(g_full + QStringLiteral("/Documents"), "Photo ", ".jpg", kOrganiserFiles)
           && putLeftovers() && startIn(g_empty).shown > 0 && startIn(g_full).shown > 0
           && startIn(g_leftovers).shown > 0;
}

// Starts in `home` alternated with starts in the empty home, so that a
// machine growing busier weighs on both; `ready` readies `home` before each
// of its starts, and `swept` checks after it that the sweep has done its
// work. The counters are named after `what`.
void againstEmptyDocuments(benchmark::State &state, const QString &home, const std::string &what,
                           const std::function<bool()> &ready = {},
                           const std::function<bool()> &swept = {})
{
    if (!prepareHomes()) {
        state.SkipWithError("could not prepare the homes");
        return;
    }
    double empty = 0, other = 0, otherSwept = 0;
    int pairs = 0;
    for (auto _ : state) {
        if (ready && !ready()) {
            state.SkipWithError("could not ready the home");
            return;
        }
        const bool otherFirst = pairs % 2 == 1;
        const Start a = startIn(otherFirst ? home : g_empty);
        const Start b = startIn(otherFirst ? g_empty : home);
        const Start &e = otherFirst ? b : a;
        const Start &o = otherFirst ? a : b;
        if (e.shown < 0 || o.shown < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        if (swept && !swept()) {
            state.SkipWithError("the sweep left what it should have removed");
            return;
        }
        empty += e.shown;
        other += o.shown;
        otherSwept += o.swept;
        ++pairs;
        state.SetIterationTime(o.shown);
    }
    state.counters["empty_documents_s"] = empty / pairs;
    state.counters[what + "_documents_s"] = other / pairs;
    state.counters[what + "_sweep_ended_s"] = otherSwept / pairs;
    state.counters["cost_of_" + what] = (other - empty) / pairs;
}

void BM_StartBesideEmptyDocuments(benchmark::State &state)
{
    againstEmptyDocuments(state, g_full, "full");
}
BENCHMARK(BM_StartBesideEmptyDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kPairs);
const BenchmarkCounterGoal fullDocumentsGoal("BM_StartBesideEmptyDocuments", "cost_of_full", 0.1);

void BM_StartWithDocumentsSlowToSweep(benchmark::State &state)
{
    againstEmptyDocuments(state, g_leftovers, "leftovers", putLeftovers, [] {
        return QDir(g_leftovers + QStringLiteral("/Documents")).isEmpty();
    });
}
BENCHMARK(BM_StartWithDocumentsSlowToSweep)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kPairs);
const BenchmarkCounterGoal leftoversGoal("BM_StartWithDocumentsSlowToSweep", "cost_of_leftovers",
                                         0.1);

} // namespace

int main(int argc, char **argv)
{
    if (const QByteArray home = startHomeArgument(argc, argv, childFlag); !home.isEmpty())
        return runChild(home);
    return runSandboxedBenchmarks(argc, argv);
}
