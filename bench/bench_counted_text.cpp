// Decoding every text field of a whole automatic game (11,201 records of 573
// bytes, 28 fields each): the floor of any "read all records" operation.
#include "platform/record_layout.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

namespace {
// Offsets and widths of the 28 text fields of a card record.
constexpr int kOffsets[] = {0,   6,   12,  99,  102, 104, 175, 246, 264, 282, 298, 314, 350, 386,
                            392, 423, 438, 459, 465, 471, 477, 492, 538, 551, 556, 561, 563, 567};
constexpr int kWidths[] = {5,  5,  86, 2, 1, 70, 70, 17, 17, 15, 15, 35, 35, 5,
                           30, 14, 20, 5, 5, 5,  14, 45, 12, 4,  4,  1,  3,  5};
constexpr int kRecord = 573;
constexpr int kRecords = 11201;

void BM_DecodeGame(benchmark::State &state)
{
    QByteArray file(kRecord * kRecords, '\0');
    for (int r = 0; r < kRecords; ++r)
        for (int f = 0; f < 28; ++f)
            counted::write(file.data() + r * kRecord, kRecord, kOffsets[f], kWidths[f],
                           QStringLiteral("Démonstration du loto ’€’ 01,02,03,04,05,06,07,08"));
    for (auto _ : state) {
        qsizetype total = 0;
        for (int r = 0; r < kRecords; ++r)
            for (int f = 0; f < 28; ++f)
                total +=
                    counted::read(file.constData() + r * kRecord, kRecord, kOffsets[f], kWidths[f])
                        .size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DecodeGame)->Unit(benchmark::kMillisecond);
const BenchmarkGoal decodeGameGoal("BM_DecodeGame", 0.1);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithGoals(argc, argv);
}
