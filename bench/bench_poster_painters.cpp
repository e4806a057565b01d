// Painting a large print of posters: 9,999 small ones (2,500 pages, four a
// page) and 9,999 large ones (one a page), from one poster's values.
#include "bench_support.h"

#include "models/poster_file.h"
#include "printing/paint_progress.h"
#include "printing/poster_painters.h"
#include "printing/print_engine.h"

namespace {

// A progress sink that ignores every call, so the painters' progress reports neither show anything
// nor weigh on the timing.
class NoPosterProgress : public PaintProgress {
public:
    void start(int) override {}
    void step(const QString &, int) override {}
    void finish() override {}
};

// One poster's values: fresh values, the sample texts put into the text slots in order (texts must
// hold one entry per text slot), the listed slots set to fixed values, then setFixedSlots applied
// last to the filled list.
QStringList posterSlots()
{
    QStringList v = poster::freshValSl();
    const QStringList texts = poster::sampleTexts();
    for (int i = 0; i < poster::textSlots().size(); ++i)
        v[poster::textSlots()[i]] = texts[i];
    for (int slot :
         {poster::LHCBXCL, poster::LTCBXCL, poster::LMCBXCL, poster::TDCBXCL, poster::LBCBXCL})
        v[slot] = QStringLiteral("2");
    for (int slot :
         {poster::LHCBXFT, poster::LTCBXFT, poster::LMCBXFT, poster::TDCBXFT, poster::LBCBXFT})
        v[slot] = QStringLiteral("0");
    v[poster::LHTT] = QStringLiteral("26");
    v[poster::LTTT] = QStringLiteral("18");
    v[poster::LMTT] = QStringLiteral("16");
    v[poster::LHTG] = v[poster::LTTG] = v[poster::LMTG] = v[poster::TDTG] = v[poster::LBTG] =
        QStringLiteral("oui");
    v[poster::TDAFF] = QStringLiteral("oui");
    v[poster::TDPOS] = QStringLiteral("ht");
    poster::setFixedSlots(v);
    return v;
}

void BM_SmallPosters9999(benchmark::State &state)
{
    NoPosterProgress quiet;
    // The sink lives on this function's stack, so it is cleared again once the loop ends; left
    // registered, it would point to a destroyed object after the return.
    setPaintProgress(&quiet);
    const QStringList v = posterSlots();
    for (auto _ : state) {
        // A fresh engine each iteration, so pages never pile up across iterations; asking the
        // preview's page count keeps the painting from being optimised away.
        PrintEngine engine;
        FormCreatePlanAff(engine, v, 9999);
        benchmark::DoNotOptimize(engine.PrintPreview().TotalPages());
    }
    setPaintProgress(nullptr);
}
BENCHMARK(BM_SmallPosters9999)->Unit(benchmark::kMillisecond);
const BenchmarkGoal smallPosters9999Goal("BM_SmallPosters9999", 2);

void BM_LargePosters9999(benchmark::State &state)
{
    NoPosterProgress quiet;
    setPaintProgress(&quiet);
    const QStringList v = posterSlots();
    for (auto _ : state) {
        PrintEngine engine;
        // Same values as the small posters, but one poster a page: 9,999 pages.
        FormCreatePlanAffGrd(engine, v, 9999);
        benchmark::DoNotOptimize(engine.PrintPreview().TotalPages());
    }
    setPaintProgress(nullptr);
}
BENCHMARK(BM_LargePosters9999)->Unit(benchmark::kMillisecond);
const BenchmarkGoal largePosters9999Goal("BM_LargePosters9999", 2);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
