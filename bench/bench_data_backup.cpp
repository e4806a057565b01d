// Backup and restore of a data folder holding 20 full games and the built-in
// layout models, with the progress callbacks running as in the program.
#include "bench_support.h"

#include "games/data_archive.h"
#include "games/game_creation.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "platform/file_writes.h"

#include <QDir>
#include <QFile>

namespace {

QString g_data;
QString g_archive;

bool prepareDataFolder()
{
    if (!g_data.isEmpty())
        return true;
    static QTemporaryDir root;
    g_data = root.filePath(QStringLiteral("Donnees"));
    g_archive = root.filePath(QStringLiteral("out/Loto_Sauvegarde_bench.zip"));
    QDir().mkpath(root.filePath(QStringLiteral("out")));
    const QString games = g_data + QStringLiteral("/Cartes");
    const QString models = g_data + QStringLiteral("/Modeles");
    QDir().mkpath(games);
    QDir().mkpath(models);
    for (int g = 0; g < 20; ++g) {
        CreationSettings settings;
        settings.kind = g % 2 ? GameKind::Bingo : GameKind::Lotto;
        settings.date = QDate(2026, 3, 5);
        settings.mark = QStringLiteral("AR");
        SeededRandomSource random(quint32(g + 1));
        if (!createAutomaticGame(games + QStringLiteral("/Jeu %1.dat").arg(g), settings, random).ok)
            return false;
    }
    for (const builtin_models::Entry &e : builtin_models::entries())
        if (!writeWholeFile(models + QLatin1Char('/') + e.name + QStringLiteral(".dat"),
                            builtin_models::resourceBytes(e.resource)))
            return false;
    return true;
}

void BM_BackupDataFolder(benchmark::State &state)
{
    if (!prepareDataFolder()) {
        state.SkipWithError("could not create the games");
        return;
    }
    int calls = 0;
    for (auto _ : state) {
        const auto r = dataarchive::writeArchive(g_data, g_archive, [&](double) { ++calls; });
        if (!r.ok) {
            state.SkipWithError(r.reason.toLocal8Bit().constData());
            break;
        }
    }
    state.counters["progress_calls"] = calls / double(state.iterations());
    state.counters["archive_MB"] = QFileInfo(g_archive).size() / 1e6;
}
BENCHMARK(BM_BackupDataFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
const BenchmarkGoal backupDataFolderGoal("BM_BackupDataFolder", 2);

void BM_RestoreDataFolder(benchmark::State &state)
{
    if (!prepareDataFolder()
        || (!QFile::exists(g_archive) && !dataarchive::writeArchive(g_data, g_archive).ok)) {
        state.SkipWithError("no archive");
        return;
    }
    qint64 calls = 0;
    for (auto _ : state) {
        const auto r =
            dataarchive::restoreArchive(g_archive, g_data, [&](qint64, qint64) { ++calls; });
        if (!r.ok) {
            state.SkipWithError(r.reason.toLocal8Bit().constData());
            break;
        }
    }
    state.counters["progress_calls"] = calls / double(state.iterations());
}
BENCHMARK(BM_RestoreDataFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
const BenchmarkGoal restoreDataFolderGoal("BM_RestoreDataFolder", 2);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
