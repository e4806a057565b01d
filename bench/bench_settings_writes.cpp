// What the settings cost where the disk is slow: a program start, a first
// start, a typed manual card's "Ajouter.", and a key typed in the direct
// sale's card texts, each with the syncs it asks of the system and the bytes
// it writes into the settings folder. A first start saves its defaults once;
// a card needs its game's one sync and no more; a key in the card texts
// needs none. Run on a throttled device, the times show what
// each sync costs there:
//   bench/slow_disk.sh build/bench/bench_settings_writes
// runs it with its data and settings on an ext4 image whose loop device is
// throttled to 2 MB/s and 50 writes a second; run alone, it uses the
// temporary folder's disk.
#include "bench_start_child.h"
#include "bench_support.h"

#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_entry_window.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sales/direct_sale_window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace {

// Every sync the file layer asks of the system, passed on to it, counted by
// where it goes: the settings folder (with the bytes of each file synced
// there: a whole-file write syncs its temporary once, complete) or elsewhere.
struct SyncCount {
    int settingsSyncs = 0;
    qint64 settingsBytes = 0;
    int otherSyncs = 0;
    int all() const { return settingsSyncs + otherSyncs; }
};

class CountedSyncs {
public:
    CountedSyncs()
    {
        m_settings = QFileInfo(SettingsStore::defaultPath()).absolutePath();
        QDir().mkpath(m_settings);
        m_settings = QFileInfo(m_settings).canonicalFilePath() + u'/';
        setDiskSyncCalls({[this](int fd) {
                              note(fd);
                              return ::fsync(fd);
                          },
                          [this](int fd) {
                              note(fd);
                              return ::syncfs(fd);
                          }});
    }
    ~CountedSyncs() { setDiskSyncCalls({}); }
    CountedSyncs(const CountedSyncs &) = delete;
    CountedSyncs &operator=(const CountedSyncs &) = delete;

    SyncCount count;

private:
    void note(int fd)
    {
        const QString path =
            QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + QString::number(fd));
        if (!(path + u'/').startsWith(m_settings)) {
            ++count.otherSyncs;
            return;
        }
        ++count.settingsSyncs;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            count.settingsBytes += st.st_size;
    }

    QString m_settings;
};

void putCounters(benchmark::State &state, const SyncCount &total, int operations)
{
    const double n = qMax(1, operations);
    state.counters["syncs"] = total.all() / n;
    state.counters["settings_syncs"] = total.settingsSyncs / n;
    state.counters["settings_bytes"] = double(total.settingsBytes) / n;
}

// --- A start ------------------------------------------------------------------

const char childFlag[] = "--start-child=";

// In a fresh process: the program's start in `home` until its main window
// has painted and the start's sweep of the save folders ended, as the
// organiser starts it. Prints the seconds, then the syncs counted.
int runChild(const QByteArray &home)
{
    QElapsedTimer clock;
    clock.start();
    enterStartHome(home);
    int argc = 1;
    char name[] = "bench_settings_writes";
    char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    CountedSyncs syncs;
    TfrmMain *main = startProgram();
    if (!main)
        return 1;
    main->show();
    QCoreApplication::processEvents();
    while (saveFoldersSweepRunning())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double seconds = clock.nsecsElapsed() / 1e9;
    std::printf("%.6f %d %lld %d\n", seconds, syncs.count.settingsSyncs,
                static_cast<long long>(syncs.count.settingsBytes), syncs.count.otherSyncs);
    std::fflush(stdout);
    _exit(0); // the measure is taken: no tidy of every window
}

struct Start {
    double seconds = -1;
    SyncCount syncs;
};

Start startIn(const QString &home)
{
    Start start;
    const QList<QByteArray> figures = startFiguresIn(childFlag, home, 4, 300000);
    if (!figures.isEmpty()) {
        start.seconds = figures[0].toDouble();
        start.syncs.settingsSyncs = figures[1].toInt();
        start.syncs.settingsBytes = figures[2].toLongLong();
        start.syncs.otherSyncs = figures[3].toInt();
    }
    return start;
}

// Times one start an iteration, in the home `homeFor` gives for that
// iteration, and counts its syncs.
void timeStarts(benchmark::State &state, const std::function<QString(int)> &homeFor)
{
    SyncCount total;
    int starts = 0;
    for (auto _ : state) {
        const QString home = homeFor(starts);
        if (home.isEmpty()) {
            state.SkipWithError("can't make the home");
            return;
        }
        const Start start = startIn(home);
        if (start.seconds < 0) {
            state.SkipWithError("a start failed");
            return;
        }
        total.settingsSyncs += start.syncs.settingsSyncs;
        total.settingsBytes += start.syncs.settingsBytes;
        total.otherSyncs += start.syncs.otherSyncs;
        ++starts;
        state.SetIterationTime(start.seconds);
    }
    putCounters(state, total, starts);
}

// A start after the first: what the organiser waits on every evening. The
// first start of the home creates its folders and settings, untimed.
void BM_Start(benchmark::State &state)
{
    static QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("maison"));
    if (!QDir().mkpath(home + QStringLiteral("/Documents")) || startIn(home).seconds < 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    timeStarts(state, [&](int) { return home; });
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
// No slower than the start of 9a631f7 on the throttled device (6.8 s, with
// 30 syncs of the settings folder, on the machine of this round).
const BenchmarkGoal startGoal("BM_Start", 6.8);

// A first start, in a new home each time: the data folders, the sample
// game and the models, and some thirty-five settings defaults, which go to
// the disk together in one save (a save each cost 72 syncs of the settings
// folder at 3fbb3b6).
void BM_FirstStart(benchmark::State &state)
{
    static QTemporaryDir root;
    timeStarts(state, [&](int n) {
        const QString home = root.filePath(QStringLiteral("maison%1").arg(n));
        return QDir().mkpath(home + QStringLiteral("/Documents")) ? home : QString();
    });
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
// One save of the settings: its file, then its folder.
const BenchmarkCountLimit firstStartSettingsSyncs("BM_FirstStart", "settings_syncs", 2);

void sendKey(QWidget *to, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// --- A typed manual card --------------------------------------------------------

// A lotto card of the example's pattern whose numbers change with `n`, so
// that no card added repeats another (which would ask about a duplicate).
QStringList lottoCard(int n)
{
    // Filled cells of each row, by column; two cells in every column but one.
    static const int rows[3][5] = {{0, 3, 5, 6, 8}, {0, 2, 4, 6, 7}, {1, 3, 4, 5, 7}};
    QStringList cells(27, QStringLiteral("00"));
    std::mt19937 random(n);
    for (int column = 0; column < 9; ++column) {
        const int low = column == 0 ? 1 : column * 10;
        const int high = column == 8 ? 90 : column * 10 + 9;
        QList<int> at;
        for (int row = 0; row < 3; ++row)
            for (int c : rows[row])
                if (c == column)
                    at << row;
        // Distinct numbers of the column, rising down the card.
        QList<int> picked;
        while (picked.size() < at.size()) {
            const int v = low + int(random() % unsigned(high - low + 1));
            if (!picked.contains(v))
                picked << v;
        }
        std::sort(picked.begin(), picked.end());
        for (int i = 0; i < at.size(); ++i)
            cells[at[i] * 9 + column] =
                QStringLiteral("%1").arg(picked[i], 2, 10, QLatin1Char('0'));
    }
    return cells;
}

void BM_AddTypedManualCard(benchmark::State &state)
{
    RecordingNotifier notes;
    QDir().mkpath(gamesFolder());
    const QString name = QStringLiteral("Saisie.dat");
    {
        SeededRandomSource random(4);
        BlankFileSettings settings;
        settings.date = QDate(2024, 3, 9);
        if (!writeWholeFile(gameFilePath(name), blankLottoFile(random, settings))) {
            state.SkipWithError("can't write the game");
            return;
        }
    }
    // The card texts as an earlier evening left them: the first card of a
    // new installation stores them once.
    for (const char *text : {"MInfCompA", "MInfCompB"})
        EcritureRegistre(QLatin1String(text), QString());
    TfrmCreaMan window;
    window.Label7->setText(name);
    window.show();
    QCoreApplication::processEvents();
    // The first card's number typed; each card added proposes the next.
    window.MemNumBox->setFocus();
    sendKey(window.MemNumBox, Qt::Key_1, QStringLiteral("1"));
    QCoreApplication::processEvents();
    CountedSyncs syncs;
    int cards = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window.setCellTexts(lottoCard(cards));
        state.ResumeTiming();
        window.BtnAjoutNouveau->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Added: the next number is proposed.
        if (window.MemNumBox->text() != QString::number(cards + 2) || !notes.seen().isEmpty()) {
            state.SkipWithError(notes.seen().isEmpty() ? "the card was not added"
                                                       : qPrintable(notes.texts().join(u'|')));
            break;
        }
        ++cards;
        state.ResumeTiming();
    }
    putCounters(state, syncs.count, cards);
}
BENCHMARK(BM_AddTypedManualCard)->Unit(benchmark::kMillisecond)->Iterations(20);
// No slower than 9a631f7 on the throttled device (0.41 s on the machine of
// this round), which did not sync the card yet: its game's sync must come
// out of what the settings no longer cost.
const BenchmarkGoal addCardGoal("BM_AddTypedManualCard", 0.41);
const BenchmarkCountLimit addCardSyncs("BM_AddTypedManualCard", "syncs", 1);

// --- A key in the direct sale's card texts ----------------------------------------

void BM_KeyInDirectSaleCardTexts(benchmark::State &state)
{
    RecordingNotifier notes;
    for (const char *text : {"VInfCompA", "VInfCompB"})
        EcritureRegistre(QLatin1String(text), QString());
    TfrmVDir window;
    window.show();
    QCoreApplication::processEvents();
    window.RadioButton9->click(); // texts on the cards
    window.Memo1->setFocus();
    QCoreApplication::processEvents();
    CountedSyncs syncs;
    int keys = 0;
    for (auto _ : state) {
        // A letter, then a backspace: the text stays short.
        if (keys % 2 == 0)
            sendKey(window.Memo1, Qt::Key_A, QStringLiteral("a"));
        else
            sendKey(window.Memo1, Qt::Key_Backspace, QString());
        QCoreApplication::processEvents();
        ++keys;
    }
    putCounters(state, syncs.count, keys);
    // What is written once the typing has paused, for all the keys at once.
    const SyncCount typed = syncs.count;
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    state.counters["syncs_once_paused"] = syncs.count.all() - typed.all();
}
// An odd count: the text typed differs from the stored one when typing pauses.
BENCHMARK(BM_KeyInDirectSaleCardTexts)->Unit(benchmark::kMillisecond)->Iterations(41);
// A key is felt as slow from a tenth of a second.
const BenchmarkGoal keyGoal("BM_KeyInDirectSaleCardTexts", 0.1);
const BenchmarkCountLimit keySyncs("BM_KeyInDirectSaleCardTexts", "syncs", 0);
// Once typing pauses: one save of the settings, its file and its folder.
const BenchmarkCountLimit pausedSyncs("BM_KeyInDirectSaleCardTexts", "syncs_once_paused", 2);

} // namespace

int main(int argc, char **argv)
{
    if (const QByteArray home = startHomeArgument(argc, argv, childFlag); !home.isEmpty())
        return runChild(home);
    return runSandboxedBenchmarks(argc, argv);
}
