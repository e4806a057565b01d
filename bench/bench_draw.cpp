// One drawn number over 10,000 cards in play: marking and the rebuild of every
// winner list, for lotto and for bingo. Each iteration runs a whole draw of
// the same numbers; the counter gives the time per number.
#include "draw/draw_engine.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <set>

using namespace draw;

namespace {

constexpr int kCards = 10000;

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QStringList lottoCards()
{
    QRandomGenerator random(1);
    QStringList lines;
    for (int card = 1; card <= kCards; ++card) {
        QString grid[9][3];
        std::set<int> used;
        for (int r = 0; r < 3; ++r) {
            std::set<int> columns;
            while (columns.size() < 5)
                columns.insert(random.bounded(9));
            for (int c = 0; c < 9; ++c)
                grid[c][r] = QStringLiteral("00");
            for (int c : columns) {
                const int low = c == 0 ? 1 : 10 * c, high = c == 8 ? 90 : 10 * c + 9;
                int n;
                do
                    n = random.bounded(low, high + 1);
                while (used.count(n));
                used.insert(n);
                grid[c][r] = twoDigits(n);
            }
        }
        QString line = QString::number(card).rightJustified(5, u'0');
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 3; ++r)
                line += u',' + grid[c][r];
        lines << line;
    }
    return lines;
}

QStringList bingoCards()
{
    QRandomGenerator random(2);
    QStringList lines;
    for (int card = 1; card <= kCards; ++card) {
        QString line = QString::number(card).rightJustified(5, u'0');
        for (int c = 0; c < 5; ++c) {
            std::set<int> column;
            while (column.size() < 5)
                column.insert(15 * c + random.bounded(1, 16));
            int r = 0;
            for (int n : column) {
                line += u',' + (c == 2 && r == 2 ? QStringLiteral("ZZ") : twoDigits(n));
                ++r;
            }
        }
        lines << line;
    }
    return lines;
}

void runDraw(benchmark::State &state, DrawEngine &engine)
{
    QList<int> order;
    for (int n = 1; n <= engine.profile().maxNumber; ++n)
        order << n;
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
    for (auto _ : state) {
        engine.reset();
        for (int n : order)
            benchmark::DoNotOptimize(engine.chosenNumber(n, EntrySource::Grid).number);
    }
    state.counters["per_number"] =
        benchmark::Counter(double(order.size()), benchmark::Counter::kIsIterationInvariantRate
                                                     | benchmark::Counter::kInvert);
}

void BM_LottoNumber(benchmark::State &state)
{
    DrawEngine engine(GameKind::Lotto);
    engine.FormCreation(lottoCards(), QStringLiteral("Loto.dat"));
    runDraw(state, engine);
}
BENCHMARK(BM_LottoNumber)->Unit(benchmark::kMillisecond);

void BM_BingoNumber(benchmark::State &state)
{
    DrawEngine engine(GameKind::Bingo);
    const QString top = QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W");
    const QString corners = QStringLiteral("B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B");
    engine.FormCreation(bingoCards(), QStringLiteral("Bingo.dat"), QStringLiteral("Ligne"), top,
                        QStringLiteral("Coins"), corners);
    runDraw(state, engine);
}
BENCHMARK(BM_BingoNumber)->Unit(benchmark::kMillisecond);

// The hand-over: every card line parsed once.
void BM_LottoHandOver(benchmark::State &state)
{
    const QStringList cards = lottoCards();
    for (auto _ : state) {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(cards, QStringLiteral("Loto.dat"));
        benchmark::DoNotOptimize(engine.cardCount());
    }
}
BENCHMARK(BM_LottoHandOver)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
