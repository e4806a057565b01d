// The status and counts of a manual game, read in one pass over a full blank
// bingo file (12,001 records), and the blank files built in memory.
#include "games/manual_game_files.h"
#include "games/random_source.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Settings shared by every benchmark here, so the bingo file read back and the blank files built
// in memory all come from the same values.
BlankFileSettings benchSettings()
{
    BlankFileSettings s;
    s.date = QDate(2024, 3, 9);
    s.mark = QStringLiteral("AR");
    return s;
}

// The file is written once, outside the timed loop, so each iteration times only reading and
// summarising it from the disk and deriving the status. A failed or short write skips the
// benchmark rather than timing a read of a partial file.
void BM_StatusAndCountsOfBlankBingo(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bingo.dat"));
    QFile file(path);
    const QByteArray bytes = blankBingoFile(benchSettings());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("can't write the file");
        return;
    }
    file.close();
    for (auto _ : state) {
        const ManualFileSummary summary = summarizeManualFile(path);
        benchmark::DoNotOptimize(manualFileStatus(summary));
        // A blank bingo file must count 12,000 blank slots, all 12,000 numbered, and propose 1 as
        // the next number; any other summary stops the run at once instead of timing a wrong read.
        if (summary.blankSlots != 12000 || summary.numbered != 12000 || summary.nextNumber != 1) {
            state.SkipWithError("wrong counts");
            break;
        }
    }
}
BENCHMARK(BM_StatusAndCountsOfBlankBingo)->Unit(benchmark::kMillisecond);
// Goals are in seconds: 0.02 is 20 ms for one read and summary.
const BenchmarkGoal statusAndCountsOfBlankBingoGoal("BM_StatusAndCountsOfBlankBingo", 0.02);

void BM_BuildBlankLotto(benchmark::State &state)
{
    // The seed advances each iteration, so every build draws a different sequence while the whole
    // run stays reproducible from seed 1.
    quint32 seed = 1;
    for (auto _ : state) {
        SeededRandomSource random(seed++);
        benchmark::DoNotOptimize(blankLottoFile(random, benchSettings()));
    }
}
BENCHMARK(BM_BuildBlankLotto)->Unit(benchmark::kMillisecond);
const BenchmarkGoal buildBlankLottoGoal("BM_BuildBlankLotto", 0.2);

void BM_BuildBlankBingo(benchmark::State &state)
{
    // The bingo build takes no random source, unlike the lotto one.
    for (auto _ : state)
        benchmark::DoNotOptimize(blankBingoFile(benchSettings()));
}
BENCHMARK(BM_BuildBlankBingo)->Unit(benchmark::kMillisecond);
const BenchmarkGoal buildBlankBingoGoal("BM_BuildBlankBingo", 0.2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithGoals(argc, argv);
}
