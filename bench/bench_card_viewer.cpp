// The card viewer over a full manual bingo game (12,000 slots, a third of
// them sold to named players): filling its model from the file, and sorting
// the grid by a column as a click on the header does.
#include "games/card_list_model.h"
#include "games/card_record.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>

namespace {

// Slot count of the game file; every third slot, 4,000 in all, gets a player's name.
constexpr int kSlots = 12000;

// Writes the game file on the first call and returns the same path afterwards; the static folder
// keeps the file until the program ends. The path is empty when the file could not be written.
QString &gamePath()
{
    static QTemporaryDir dir;
    static QString path = [] {
        const QString p = dir.filePath(QStringLiteral("Bingo manuel.dat"));
        QByteArray bytes;
        // One record with number 0 is written ahead of the 12,000 slot records.
        TCarte header;
        header.setText(TCarte::Num, u"0");
        header.setText(TCarte::Tel, u"M");
        header.setText(TCarte::DispC, u"US");
        bytes += header.bytes();
        // The state cycles with n % 4: slot 1 gets "E", slot 2 "J", slot 3 "B", slot 4 "Z".
        static constexpr const char16_t *kStates[] = {u"Z", u"E", u"J", u"B"};
        for (int n = 1; n <= kSlots; ++n) {
            TCarte card;
            card.setText(TCarte::Num, QString::number(n));
            card.setText(TCarte::EtatCarte, QStringView(kStates[n % 4]));
            if (n % 3 == 0) {
                // Multiplying by 7919 scatters the names so that sorting by name does not follow
                // slot order. For n = 3 this gives 23,757 % 12,000 = 11,757.
                card.setText(TCarte::Nom, QStringLiteral("Joueur %1").arg((n * 7919) % kSlots));
                card.setText(TCarte::Prenom, QStringLiteral("Prénom %1").arg(n % 97));
                card.setText(TCarte::Ville, QStringLiteral("Ville %1").arg(n % 31));
            }
            bytes += card.bytes();
        }
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return p;
    }();
    return path;
}

void BM_FillViewerModel(benchmark::State &state)
{
    // Called before the timed loop, so writing the file on the first call is never timed.
    const QString path = gamePath();
    // One model for every turn; each turn loads the whole file into it again.
    CardListModel model;
    for (auto _ : state) {
        if (model.load(path, QStringLiteral("Bingo"), QStringLiteral("Bingo manuel.dat"))
            != CardListModel::Load::Loaded) {
            state.SkipWithError("no game");
            return;
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Reports the row count left by the last load.
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_FillViewerModel)->Unit(benchmark::kMillisecond);
const BenchmarkGoal fillViewerModelGoal("BM_FillViewerModel", 0.2);

void BM_SortViewerByColumn(benchmark::State &state)
{
    CardListModel model;
    model.load(gamePath(), QStringLiteral("Bingo"), QStringLiteral("Bingo manuel.dat"));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    // With case-insensitive sorting, names differing only in case compare as equal.
    sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    const int column = int(state.range(0));
    Qt::SortOrder order = Qt::AscendingOrder;
    // Each turn changes the order, so no sort starts on rows already in the order asked for.
    for (auto _ : state) {
        // Each turn sorts the other way, as a second click on the header.
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        sorted.sort(column, order);
        // Reading the first row's index keeps the sort's result in use.
        benchmark::DoNotOptimize(sorted.index(0, 0));
    }
}
// Runs once by card number and once by name, the column filled for only a third of the slots.
BENCHMARK(BM_SortViewerByColumn)
    ->Arg(CardListModel::NbCarte)
    ->Arg(CardListModel::Nom)
    ->Unit(benchmark::kMillisecond);
const BenchmarkGoal sortViewerByColumnGoal("BM_SortViewerByColumn", 0.1);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
