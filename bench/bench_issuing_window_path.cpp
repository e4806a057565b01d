// What the organiser waits on: cards issued through the issuing window
// ("VALIDER", then "Oui" to print), the print window shown with its preview
// and thumbnails painted, then "Créer PDF" > "Exporter en Pdf" to a file.
// The quantity field takes four digits, so one issue is 9,999 cards of the
// automatic lotto game, printed with the built-in "3 Cartes par page" model
// and barcodes (3,333 pages). The phases are reported beside the total,
// and the wait from "VALIDER" to the print question beside the same wait on
// the code of the last round.
#include "games/game_header.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "printing/print_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include "bench_game_fixture.h"
#include "bench_support.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kCards = 9999;

// "VALIDER" to the print question on the last round's code (commit 6137af7,
// which scanned the game twice and asked the system for its size at every
// card): the median of 17 runs on the machine of this round, alternated with
// as many runs of this code (median 0.33 s), other builds running beside.
constexpr double kLastRoundToPrintQuestion = 0.40;

struct Phases {
    double toPrintQuestion = 0; // "VALIDER" to "print the cards now?": checks and issue
    double toPrintWindow = 0;   // "VALIDER" to the print window's first picture
    double printWindow = 0;     // the print window shown and painted
    double pdf = 0;             // "Exporter en Pdf" to the written file
    int pages = 0;
    qint64 pdfBytes = 0;
};

// Drives one issue the way the organiser does and times each phase.
bool issueToPdf(const QString &pdf, Phases &out)
{
    RecordingNotifier notes;
    notes.answerNext(Yes); // "print the cards now?"
    QElapsedTimer clock;
    notes.responder = [&](const Notice &notice) {
        if (notice.text == Lgn(325) + u'\n' + Lgn(326))
            out.toPrintQuestion = clock.nsecsElapsed() / 1e9;
        return NoButton; // the scripted answer
    };
    EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    TfrmCreaCar issuing;
    issuing.show(); // prepares the window as the program shows it
    QCoreApplication::processEvents();
    issuing.CbxCodeBarre->setCurrentIndex(3); // bottom right
    issuing.EdtNbCart->setText(QString::number(kCards));

    bool written = false;
    issuing.showPrintWindow = [&](TMainForm &form) {
        out.toPrintWindow = clock.nsecsElapsed() / 1e9;
        form.choosePdfFile = [&pdf] { return pdf; };
        // Inside the print window's own loop, once it is up: what the screen
        // shows is painted, then the export is asked from the menu.
        QTimer::singleShot(0, &form, [&] {
            QCoreApplication::processEvents();
            form.grab();
            out.printWindow = clock.nsecsElapsed() / 1e9 - out.toPrintWindow;
            emit form.CrerPDF1->aboutToShow();
            form.SsMnPdf_A->trigger();
            out.pdf = clock.nsecsElapsed() / 1e9 - out.toPrintWindow - out.printWindow;
            out.pages = form.PrintPreview().TotalPages();
            written = true;
            form.close();
        });
        form.ShowModal();
    };
    clock.start();
    issuing.BtnValider->click();
    out.pdfBytes = QFileInfo(pdf).size();
    return written && out.pdfBytes > 0 && notes.seen().size() == 1;
}

void BM_IssueToPdfThroughWindows(benchmark::State &state)
{
    sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    QDir().mkpath(modelFolder(ModelKind::Lotto));
    QDir().mkpath(modelFolder(ModelKind::Bingo));
    QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
    sharedValues().ControleNommageVariableBases();
    OuvertureMajFichBase();
    QString game;
    const QByteArray fresh = makeBenchLottoGame(game, u"D");
    if (fresh.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    const QString pdf = QFileInfo(game).dir().filePath(QStringLiteral("../banc.pdf"));
    Phases phases;
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(game);
        if (!file.open(QIODevice::WriteOnly) || file.write(fresh) != fresh.size()) {
            state.SkipWithError("cannot reset the game");
            break;
        }
        file.close();
        QFile::remove(pdf);
        state.ResumeTiming();
        if (!issueToPdf(pdf, phases)) {
            state.SkipWithError("the window path did not write the PDF");
            break;
        }
    }
    state.counters["pages"] = phases.pages;
    state.counters["to_print_question_s"] = phases.toPrintQuestion;
    state.counters["to_print_question_last_round_s"] = kLastRoundToPrintQuestion;
    state.counters["to_print_window_s"] = phases.toPrintWindow;
    state.counters["print_window_s"] = phases.printWindow;
    state.counters["pdf_s"] = phases.pdf;
    state.counters["pdf_MB"] = double(phases.pdfBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_IssueToPdfThroughWindows)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
const BenchmarkGoal pathGoal("BM_IssueToPdfThroughWindows", 5);
const BenchmarkCounterGoal questionGoal("BM_IssueToPdfThroughWindows", "to_print_question_s", 0.35);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
