// Painting a large issue of cards: the plain lotto cards four per page and
// the bingo cards six per page, 1,000 cards each, settings read per card.
#include "platform/settings_store.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Stands in for the paint progress with callbacks that do nothing; main installs it before any
// benchmark paints.
class NoProgress : public PaintProgress {
public:
    void start(int) override {}
    void step(const QString &, int) override {}
    void finish() override {}
};

// Builds count card lines from one sample line of the kind, each given its own number. For n = 42
// the first five characters become "00042".
QStringList cards(GameKind kind, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n) {
        QString line = cardprint::sampleLine(kind);
        line.replace(0, 5, QString::number(n).rightJustified(5, u'0'));
        // Every line gets the same "EN" and 174 spaces appended after the sample text.
        out << line + QStringLiteral("EN") + QString(174, u' ');
    }
    return out;
}

void BM_LottoFourPerPage(benchmark::State &state)
{
    // The 1,000 lines are built once, outside the timed loop, so only the engine and its painting
    // are timed.
    const QStringList lines = cards(GameKind::Lotto, 1000);
    for (auto _ : state) {
        // A new engine each turn, so every turn paints the whole issue from an empty document.
        PrintEngine engine;
        FormCreate(engine, lines);
        benchmark::DoNotOptimize(engine.PrintPreview().TotalPages());
    }
}
BENCHMARK(BM_LottoFourPerPage)->Unit(benchmark::kMillisecond);
// Goals are in seconds: 0.5 here is 500 ms for the 1,000 cards.
const BenchmarkGoal lottoFourPerPageGoal("BM_LottoFourPerPage", 0.5);

void BM_BingoSixPerPage(benchmark::State &state)
{
    const QStringList lines = cards(GameKind::Bingo, 1000);
    for (auto _ : state) {
        PrintEngine engine;
        FormCreateBBParSix(engine, lines);
        benchmark::DoNotOptimize(engine.PrintPreview().TotalPages());
    }
}
BENCHMARK(BM_BingoSixPerPage)->Unit(benchmark::kMillisecond);
const BenchmarkGoal bingoSixPerPageGoal("BM_BingoSixPerPage", 0.5);

} // namespace

int main(int argc, char **argv)
{
    tuneMemoryForLargeDocuments(); // as the program's start-up
    // Must be set before the QGuiApplication is built, since the platform plugin is chosen when it
    // is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the settings file into the temporary folder, which lives until main returns, so the
    // settings read per card come from a fresh file.
    SettingsStore::setDefaultPathOverride(dir.filePath(QStringLiteral("bench.conf")));
    NoProgress progress;
    setPaintProgress(&progress);
    return runBenchmarksWithGoals(argc, argv);
}
