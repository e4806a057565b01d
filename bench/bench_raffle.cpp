// The raffle's three long jobs: creating a series, a new edition late in a
// series, and painting a whole series of tickets.
#include "printing/print_engine.h"
#include "printing/raffle_ticket_painter.h"
#include "sales/raffle.h"
#include "shell/texts.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

void resetFolders()
{
    for (const QString &folder : {raffle::modelFolder(), raffle::seriesFolder()}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

// Creates a raffle: both files, the series of 2,980,298 bytes written whole.
void BM_CreateRaffle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        resetFolders();
        state.ResumeTiming();
        const raffle::CreateResult r =
            raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        if (r.status != raffle::CreateStatus::Created)
            state.SkipWithError("creation failed");
    }
}
BENCHMARK(BM_CreateRaffle)->Unit(benchmark::kMillisecond);
const BenchmarkGoal createRaffleGoal("BM_CreateRaffle", 0.2);

// 1,000 new tickets after 9,000 printed: the series is read once, then the
// thousand records are marked in place.
void BM_NewEditionLate(benchmark::State &state)
{
    resetFolders();
    raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
    const QString path = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
    if (raffle::newEdition(path, 9000).status != raffle::NewEdition::Status::Marked)
        state.SkipWithError("setup failed");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray printed9000 = file.readAll();
    file.close();
    for (auto _ : state) {
        state.PauseTiming();
        QFile reset(path);
        reset.open(QIODevice::WriteOnly | QIODevice::Truncate);
        reset.write(printed9000);
        reset.close();
        state.ResumeTiming();
        const raffle::NewEdition e = raffle::newEdition(path, 1000);
        if (e.marks.marked.size() != 1000)
            state.SkipWithError("new edition failed");
    }
}
BENCHMARK(BM_NewEditionLate)->Unit(benchmark::kMillisecond);
const BenchmarkGoal newEditionLateGoal("BM_NewEditionLate", 0.1);

// Painting the 10,000 tickets of a series: 2,500 pages.
void BM_PaintTenThousandTickets(benchmark::State &state)
{
    const RaffleTicketTexts texts =
        raffle::ticketTexts(TTombolaModele::defaults(QStringLiteral("Frc")));
    QStringList numbers;
    for (int n = 1; n <= raffle::kLastTicket; ++n)
        numbers.append(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    for (auto _ : state) {
        PrintEngine engine;
        FormCreatePlanTbl(engine, numbers, texts);
        if (engine.PrintPreview().TotalPages() != 2500)
            state.SkipWithError("wrong page count");
    }
}
BENCHMARK(BM_PaintTenThousandTickets)->Unit(benchmark::kMillisecond)->Iterations(3);
const BenchmarkGoal paintTenThousandTicketsGoal("BM_PaintTenThousandTickets", 2);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
