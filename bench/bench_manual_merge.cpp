// The merge window's listing over 20 full manual lotto games, and merges of
// 10 full sources: once with the cards spread over the sources, once with
// every source holding every card (90,000 doubles reported); then the whole
// merge as the window runs it, from the question to the new game on the disk.
#include "bench_support.h"

#include "games/card_record.h"
#include "games/game_header.h"
#include "games/manual_game_files.h"
#include "games/manual_merge.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int R = TCarte::Size;

// A blank manual lotto game with the cards `first` to `last` typed in.
QByteArray typedLotto(int first, int last)
{
    static const QByteArray blank = [] {
        BlankFileSettings s;
        s.date = QDate(2026, 12, 1);
        s.mark = QStringLiteral("AR");
        SeededRandomSource random(7);
        return blankLottoFile(random, s);
    }();
    QByteArray file = blank;
    for (int n = first; n <= last; ++n) {
        TCarte r(file.mid(qsizetype(n) * R, R));
        r.setText(TCarte::LgnCarte, AddLeadingZeros(QString::number(n), 5)
                                        + QStringLiteral(",01,12,23,34,45,00,00,00,00,00,00,00,"
                                                         "00,00,00,00,00,00,00,00,00,00,00,00,00,"
                                                         "00,00"));
        r.setText(TCarte::EtatCarte, u"E");
        file.replace(qsizetype(n) * R, R, r.bytes());
    }
    return file;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void BM_ListTwentyFullManualGames(benchmark::State &state)
{
    const QString folder = gamesFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    EcritureRegistre(QStringLiteral("LocaAppCart"), folder);
    const QByteArray full = typedLotto(1, 10000);
    for (int i = 0; i < 20; ++i)
        if (!writeFile(folder + QStringLiteral("/Saisie %1.dat").arg(i), full)) {
            state.SkipWithError("can't write the games");
            return;
        }
    for (auto _ : state) {
        const QList<MergeRow> rows = listMergeCandidates(false);
        if (rows.size() != 20 || rows.first().state != u"NOUV") {
            state.SkipWithError("wrong listing");
            break;
        }
    }
}
BENCHMARK(BM_ListTwentyFullManualGames)->Unit(benchmark::kMillisecond);
const BenchmarkGoal listTwentyFullManualGamesGoal("BM_ListTwentyFullManualGames", 0.5);

// Ten full sources in the games folder; empty when one can't be written.
QList<MergeSource> writeTenSources(bool everyCardEverywhere)
{
    const QString folder = gamesFolder() + u'/';
    QDir().mkpath(folder);
    QList<MergeSource> sources;
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("Source %1.dat").arg(i);
        const QByteArray bytes =
            everyCardEverywhere ? typedLotto(1, 10000) : typedLotto(i * 1000 + 1, i * 1000 + 1000);
        if (!writeFile(folder + name, bytes))
            return {};
        sources.append({name, folder});
    }
    return sources;
}

void mergeTen(benchmark::State &state, bool everyCardEverywhere)
{
    const QList<MergeSource> sources = writeTenSources(everyCardEverywhere);
    if (sources.isEmpty()) {
        state.SkipWithError("can't write the sources");
        return;
    }
    const QByteArray blank = typedLotto(1, 0);
    for (auto _ : state) {
        const MergeOutcome out = CreaCarteTransfertFus(blank, sources);
        if (out.unusable || out.errors.size() != (everyCardEverywhere ? 90000 : 0)) {
            state.SkipWithError("wrong merge");
            break;
        }
    }
}

void BM_MergeTenSourcesSpread(benchmark::State &state)
{
    mergeTen(state, false);
}
BENCHMARK(BM_MergeTenSourcesSpread)->Unit(benchmark::kMillisecond);
const BenchmarkGoal mergeTenSourcesSpreadGoal("BM_MergeTenSourcesSpread", 1);

void BM_MergeTenSourcesAllDoubled(benchmark::State &state)
{
    mergeTen(state, true);
}
BENCHMARK(BM_MergeTenSourcesAllDoubled)->Unit(benchmark::kMillisecond);
const BenchmarkGoal mergeTenSourcesAllDoubledGoal("BM_MergeTenSourcesAllDoubled", 1);

// What the organiser waits on after "Oui": the sources checked, the blank
// game built, the cards copied, the new game written through its temporary
// file and synced with its folder, and the progress dialog shown throughout.
void BM_MergeTenSourcesIntoNewGame(benchmark::State &state)
{
    const QList<MergeSource> sources = writeTenSources(false);
    if (sources.isEmpty()) {
        state.SkipWithError("can't write the sources");
        return;
    }
    const QString result = gamesFolder() + QStringLiteral("/Fusion.dat");
    SeededRandomSource random(7);
    MergeOptions options;
    options.random = &random;
    for (auto _ : state) {
        RecordingNotifier notes; // "Oui" to the question, then the end notice
        if (mergeManualGames(false, QStringLiteral("Fusion"), sources, options)
            != MergeRun::Merged) {
            state.SkipWithError("merge failed");
            break;
        }
        state.PauseTiming();
        QFile::remove(result);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeTenSourcesIntoNewGame)->Unit(benchmark::kMillisecond);
// The cards' merge (1 s) with the blank game's build and its write beside it.
const BenchmarkGoal mergeTenSourcesIntoNewGameGoal("BM_MergeTenSourcesIntoNewGame", 1.5);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
