// One keystroke in a series field over a list of 10,000 cards: the text is
// read again and the list's selection set anew (goal: under 5 ms).
#include "bench_support.h"

#include "games/series_selection_view.h"

#include <QListWidget>

namespace {

QListWidget &cardList()
{
    static QListWidget *list = [] {
        auto *l = new QListWidget;
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (int n = 1; n <= 10000; ++n)
            l->addItem(QString::number(n).rightJustified(5, u'0'));
        return l;
    }();
    return *list;
}

// Singles, ranges and separators mixed, 5,000 characters, all valid.
QString mixedSeries()
{
    QString text;
    for (int i = 0;; ++i) {
        const int n = (i * 7919) % 9990 + 1;
        const QString item = i % 3 == 0
                                 ? QStringLiteral("%1-%2").arg(n).arg(qMin(10000, n + i % 500))
                                 : QString::number(n);
        if (text.size() + item.size() + 1 > 5000)
            break;
        text += item + (i % 4 == 0 ? u'.' : u',');
    }
    return text.leftJustified(5000, u',');
}

void keystroke(benchmark::State &state, const QString &series)
{
    QListWidget &list = cardList();
    int selected = 0;
    for (auto _ : state)
        selected = series::VerActSL(&list, {}, {}, series);
    state.counters["selected"] = selected;
}

void BM_SeriesWholeRange(benchmark::State &state)
{
    keystroke(state, QStringLiteral("1-10000"));
}
BENCHMARK(BM_SeriesWholeRange)->Unit(benchmark::kMillisecond);
const BenchmarkGoal seriesWholeRangeGoal("BM_SeriesWholeRange", 0.005);

void BM_SeriesMixed5000(benchmark::State &state)
{
    keystroke(state, mixedSeries());
}
BENCHMARK(BM_SeriesMixed5000)->Unit(benchmark::kMillisecond);
const BenchmarkGoal seriesMixed5000Goal("BM_SeriesMixed5000", 0.005);

// The worst paste: the whole range again and again.
void BM_SeriesRepeatedRanges5000(benchmark::State &state)
{
    keystroke(state, QStringLiteral("1-10000,").repeated(625));
}
BENCHMARK(BM_SeriesRepeatedRanges5000)->Unit(benchmark::kMillisecond);
const BenchmarkGoal seriesRepeatedRanges5000Goal("BM_SeriesRepeatedRanges5000", 0.005);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
