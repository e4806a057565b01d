// Creation of whole automatic games: every card drawn, checked for
// uniqueness, encoded and the file written through a temporary file.
#include "games/card_generator.h"
#include "games/game_creation.h"
#include "games/random_source.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One temporary folder and one file path serve the whole run; the settings are fixed, so only the
// seed changes between games.
void createGame(benchmark::State &state, GameKind kind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jeu.dat"));
    CreationSettings settings;
    settings.kind = kind;
    settings.date = QDate(2024, 3, 9);
    settings.mark = QStringLiteral("AR");
    quint32 seed = 1;
    // The seed starts at 1 and rises every iteration: each timed game comes from a new random
    // sequence, yet a second run repeats the same games.
    for (auto _ : state) {
        SeededRandomSource random(seed++);
        const CreationOutcome outcome = createAutomaticGame(path, settings, random);
        // A failed creation hands its error text to the benchmark and ends the loop, so no failure
        // is timed as a fast creation.
        if (!outcome.ok) {
            state.SkipWithError(outcome.error.toLocal8Bit().constData());
            break;
        }
        // The removal is not timed; it makes every creation start with no file at the path, as the
        // first one does.
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void BM_CreateLottoGame(benchmark::State &state)
{
    createGame(state, GameKind::Lotto);
}
BENCHMARK(BM_CreateLottoGame)->Unit(benchmark::kMillisecond);
const BenchmarkGoal createLottoGameGoal("BM_CreateLottoGame", 0.05);

void BM_CreateBingoGame(benchmark::State &state)
{
    createGame(state, GameKind::Bingo);
}
BENCHMARK(BM_CreateBingoGame)->Unit(benchmark::kMillisecond);
const BenchmarkGoal createBingoGameGoal("BM_CreateBingoGame", 0.05);

// The parts of a lotto game alone: 10,001 unique cards, then 200 sheets.
void BM_LottoCardsOnly(benchmark::State &state)
{
    quint32 seed = 1;
    for (auto _ : state) {
        SeededRandomSource random(seed++);
        CardGenerator generator(random);
        // DoNotOptimize keeps each card's result alive, so the compiler cannot drop the calls
        // being timed.
        for (int n = 0; n <= 10000; ++n)
            benchmark::DoNotOptimize(generator.LignLo(n));
        for (int s = 0; s < 200; ++s)
            generator.CreaPlch();
    }
}
BENCHMARK(BM_LottoCardsOnly)->Unit(benchmark::kMillisecond);
const BenchmarkGoal lottoCardsOnlyGoal("BM_LottoCardsOnly", 0.05);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithGoals(argc, argv);
}
