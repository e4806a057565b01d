// Backup and restore of a data folder holding 20 full games and the built-in
// layout models, with the progress callbacks running as in the program; the
// backup of 30,000 small files; and the restore of an archive of 200,000
// small files, with its syncs and without them (what the syncs cost).
#include "bench_support.h"

#include "games/data_archive.h"
#include "games/game_creation.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "platform/file_writes.h"

#include <QDir>
#include <QFile>

#include <unistd.h>
#include <zip.h>

#include <vector>

namespace {

// The data folder of the 20 games and the models; once it is set, prepareDataFolder returns at
// once.
QString g_data;
// Backup archive path in the "out" folder, beside the data folder; the restore benchmark reads it
// back.
QString g_archive;

bool prepareDataFolder()
{
    if (!g_data.isEmpty())
        return true;
    // Static, so the folder and everything in it lives until the program exits.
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
        // Odd g gives a bingo game and even g a lotto game: ten of each.
        settings.kind = g % 2 ? GameKind::Bingo : GameKind::Lotto;
        settings.date = QDate(2026, 3, 5);
        settings.mark = QStringLiteral("AR");
        // Seed g + 1 makes each game different yet the same on every run.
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
    // The callback's count divided by the iterations gives the progress calls of one backup.
    state.counters["progress_calls"] = calls / double(state.iterations());
    // Archive size in MB (10^6 bytes) after the last backup.
    state.counters["archive_MB"] = QFileInfo(g_archive).size() / 1e6;
}
BENCHMARK(BM_BackupDataFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
const BenchmarkGoal backupDataFolderGoal("BM_BackupDataFolder", 2);

// A data folder of years of evenings: 30,000 files of 10 KB (300 MB) in 30
// folders, cut from the games' cards, so that an archive of many small
// entries is timed as well as one of a few large ones.
constexpr int kManyFiles = 30000;
constexpr int kManyFolders = 30;
// 30,000 files of 10,240 bytes make 307,200,000 bytes.
constexpr qint64 kManyFileBytes = 10240;
QString g_manyData;

bool prepareManyFiles()
{
    // g_manyData is only set after every file is written, so a failed attempt leaves it empty.
    if (!g_manyData.isEmpty())
        return true;
    if (!prepareDataFolder())
        return false;
    std::vector<QByteArray> games;
    for (int g = 0; g < 20; ++g) {
        QFile game(g_data + QStringLiteral("/Cartes/Jeu %1.dat").arg(g));
        if (!game.open(QIODevice::ReadOnly))
            return false;
        games.push_back(game.readAll());
        // Each game must be larger than one file so that the modulo below has a positive divisor
        // and every cut lies inside the game.
        if (games.back().size() <= kManyFileBytes)
            return false;
    }
    static QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("Donnees"));
    for (int f = 0; f < kManyFiles; ++f) {
        const QByteArray &game = games[size_t(f % 20)];
        // Spreads the cuts over the game. With a game of 1,000,000 bytes the divisor is 989,760: f
        // = 1 starts at 506,816 and f = 2 at 1,013,632 % 989,760 = 23,872.
        const qint64 at = (qint64(f) * 7919 * 64) % (game.size() - kManyFileBytes);
        const QString folder = data + QStringLiteral("/Dossier%1").arg(f % kManyFolders);
        // f % 30 reaches each folder for the first time within f = 0 to 29, so a folder only needs
        // creating there.
        if (f < kManyFolders && !QDir().mkpath(folder))
            return false;
        QFile file(folder + QStringLiteral("/Fichier%1.dat").arg(f));
        if (!file.open(QIODevice::WriteOnly)
            || file.write(game.constData() + at, kManyFileBytes) != kManyFileBytes)
            return false;
    }
    g_manyData = data;
    return true;
}

void BM_BackupManyFiles(benchmark::State &state)
{
    if (!prepareManyFiles()) {
        state.SkipWithError("could not create the files");
        return;
    }
    // A name of its own keeps this archive from replacing the folder backup that the restore
    // benchmark uses; it is removed once the counters are read.
    const QString archive =
        QFileInfo(g_archive).path() + QStringLiteral("/Loto_Sauvegarde_many.zip");
    for (auto _ : state) {
        const auto r = dataarchive::writeArchive(g_manyData, archive, [](double) {});
        if (!r.ok) {
            state.SkipWithError(r.reason.toLocal8Bit().constData());
            break;
        }
    }
    state.counters["files"] = kManyFiles;
    state.counters["archive_MB"] = QFileInfo(archive).size() / 1e6;
    QFile::remove(archive);
}
BENCHMARK(BM_BackupManyFiles)->Unit(benchmark::kSecond)->Iterations(3);
const BenchmarkGoal backupManyFilesGoal("BM_BackupManyFiles", 4);

void BM_RestoreDataFolder(benchmark::State &state)
{
    // Writes the archive when the backup benchmark has not left one; the restore then goes over
    // the very folder it was made from.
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

// 200,000 small files in 200 folders, as a data folder that grew for
// years; made once, straight with libzip.
constexpr int kSmallFiles = 200000;
constexpr int kSmallFolders = 200;
QString g_smallArchive;

bool prepareSmallFilesArchive()
{
    if (!g_smallArchive.isEmpty())
        return true;
    static QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("Loto_Sauvegarde_petits.zip"));
    int error = 0;
    // ZIP_TRUNCATE empties an archive already at that path instead of adding to it.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    // Read by zip_close: they live until then.
    std::vector<QByteArray> contents(kSmallFiles);
    for (int f = 0; f < kSmallFiles; ++f) {
        contents[size_t(f)] = QByteArray("fichier ") + QByteArray::number(f) + '\n';
        // For f = 1234 the name is "Dossier034/Fichier001234.txt", as 1234 % 200 = 34.
        const QByteArray name = QStringLiteral("Dossier%1/Fichier%2.txt")
                                    .arg(f % kSmallFolders, 3, 10, QLatin1Char('0'))
                                    .arg(f, 6, 10, QLatin1Char('0'))
                                    .toUtf8();
        // With 0 as the last argument libzip does not free the buffer, so the QByteArray in
        // contents keeps ownership.
        zip_source_t *src = zip_source_buffer(za, contents[size_t(f)].constData(),
                                              zip_uint64_t(contents[size_t(f)].size()), 0);
        const zip_int64_t i = src ? zip_file_add(za, name.constData(), src, 0) : -1;
        if (i < 0) {
            // A source that zip_file_add did not take is still the caller's to free;
            // zip_source_free accepts null when zip_source_buffer failed.
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        // Level 1, the fastest deflate, keeps building the 200,000 entries short.
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    }
    // On failure zip_close leaves the handle open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    g_smallArchive = path;
    return true;
}

// Each restore goes into an empty data folder, with nothing of the last
// one's left for the disk to write.
void restoreSmallFiles(benchmark::State &state, bool synced)
{
    if (!prepareSmallFilesArchive()) {
        state.SkipWithError("no archive");
        return;
    }
    dataarchive::RestoreLimits limits;
    // Room for 200,200 entries, the 200,000 files plus the 200 folders.
    limits.maxEntries = kSmallFiles + kSmallFolders;
    // Applies to every write of the restore; reset after the loop so later benchmarks sync again.
    setSyncsSkipped(!synced);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("Donnees"));
        QDir().mkpath(data);
        ::sync();
        state.ResumeTiming();
        const auto r = dataarchive::restoreArchive(g_smallArchive, data, {}, limits);
        // Timing stops before the check, so removing the restored files and the sync after it are
        // never timed.
        state.PauseTiming();
        if (!r.ok)
            state.SkipWithError(r.reason.toLocal8Bit().constData());
        root.remove();
        ::sync();
        // Resumed before the break below, so the loop always ends with the timer running.
        state.ResumeTiming();
        if (!r.ok)
            break;
    }
    setSyncsSkipped(false);
    state.counters["files"] = kSmallFiles;
}

void BM_RestoreSmallFiles(benchmark::State &state)
{
    // With the syncs; the goal for this run is 12 s against 10 s for the run without them.
    restoreSmallFiles(state, true);
}
BENCHMARK(BM_RestoreSmallFiles)->Unit(benchmark::kSecond)->Iterations(1);
const BenchmarkGoal restoreSmallFilesGoal("BM_RestoreSmallFiles", 12);

void BM_RestoreSmallFilesWithoutSyncs(benchmark::State &state)
{
    restoreSmallFiles(state, false);
}
BENCHMARK(BM_RestoreSmallFilesWithoutSyncs)->Unit(benchmark::kSecond)->Iterations(1);
const BenchmarkGoal restoreSmallFilesWithoutSyncsGoal("BM_RestoreSmallFilesWithoutSyncs", 10);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
