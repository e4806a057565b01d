/*
 * Drives the reprint window through its tests: each test builds a fresh sixty-card game file,
 * opens the window through open(), works its lists, edit fields, radios and buttons, and checks
 * both the window's state and what the notifier recorded. No real print window ever shows: open()
 * or the test itself replaces showPrintWindow with a hook that reads the page count, barcode
 * prefix, corner, codes or fonts from the prepared engine. Fault injectors for disk syncs and
 * writes sit between the window and the game file, to check that a refused barcode is told and
 * never printed. Settings written in init() and in each test fix the window's starting mode, model
 * and skin, so they are always stored before open() is called.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_header.h"
#include "games/sample_game.h"
#include "issuing_fixtures.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "printing/barcode_room.h"
#include "printing/card_issuing.h"
#include "printing/issuing_window.h"
#include "printing/page_document.h"
#include "printing/print_engine.h"
#include "printing/print_window.h"
#include "printing/reprint_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>
#include <memory>
#include <optional>

using issuefix::card;

namespace {

// Twenty-seven two-digit cells shared by every card of the test game; the picture test shows the
// first of them in panel 1 and the "00" in third place as an empty grey panel.
const QString kCells = QStringLiteral(
    "03,08,00,00,00,10,25,00,00,37,34,33,00,45,44,51,00,53,00,61,00,00,71,78,84,00,00");
// Issue dates of the two groups of issued cards; listing by dates is expected to offer exactly
// these two, in this order.
const QString kDate1 = QStringLiteral("01/06/2024 20:00:00");
const QString kDate2 = QStringLiteral("02/06/2024 21:00:00");

// Card numbers are five digits with leading zeros, as the window lists them: 7 gives "00007".
QString numberText(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Cards 1 to 60: 1 to 4 available, 5 to 39 issued on the first date, 40 to
// 60 in play on the second, every third of them with a holder.
QString reprintGame()
{
    // The first record, number 00000, comes before the cards and is not one of the sixty.
    QList<TCarte> records{card(QStringLiteral("00000,00"), "J")};
    for (int n = 1; n <= 60; ++n) {
        const QString line = numberText(n) + u',' + kCells;
        // Only cards 5 to 60, 56 of them, are listed as issued; the holder rule marks 42, 45 and
        // so on up to 60, seven cards, which is the batch the names test expects.
        if (n < 5)
            records.append(card(line, "D"));
        else if (n < 40)
            records.append(card(line, "E", kDate1));
        else
            records.append(
                card(line, "J", kDate2, n % 3 == 0 ? QStringLiteral("Durand") : QString()));
    }
    // Returns the path of the written game, which tests use to remove or read the file.
    return issuefix::gameOf(QStringLiteral("A reprint.dat"), records);
}

QStringList selectedNumbers(const TfrmReedit &w)
{
    // Rows are sorted so the result follows list order whatever order they were selected in.
    QModelIndexList rows = w.ListBox1->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (const QModelIndex &i : rows)
        out.append(i.data().toString());
    return out;
}

// Filled by the hook open() installs: how many times a print window would have shown, and the page
// count, main barcode prefix and barcode corner of the last one.
struct PrintSeen {
    int shown = 0;
    int pages = 0;
    QString prefix, corner;
};

} // namespace

class TestFrmReedit : public QObject {
    Q_OBJECT

private:
    // Made anew in each test, so each test counts only its own notices.
    std::unique_ptr<RecordingNotifier> m_notes;
    QString m_game;

    // With seen, the print window is replaced by a recording hook; without it a test may set its
    // own hook on the returned window.
    std::unique_ptr<TfrmReedit> open(PrintSeen *seen = nullptr)
    {
        auto w = std::make_unique<TfrmReedit>();
        if (seen)
            w->showPrintWindow = [seen](TMainForm &form) {
                ++seen->shown;
                seen->pages = form.PrintPreview().TotalPages();
                seen->prefix = form.engine().BC_PREFIX_PPAL;
                seen->corner = form.engine().BC_POS;
            };
        // initialFrm reads the stored settings, which is why tests write theirs before calling
        // open().
        w->initialFrm();
        return w;
    }

private slots:
    void initTestCase()
    {
        // Models are installed once for the whole run, and the games folder is stored under
        // LocaAppCart for the window to read.
        issuefix::installModels();
        EcritureRegistre(QStringLiteral("LocaAppCart"), gamesFolder());
    }

    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        // Barcodes on, ClicLB at 0 and skin 1 are the state each test starts from; tests change
        // them only before open().
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("1"));
        // Written anew before each test, since several tests remove or damage the file.
        m_game = reprintGame();
    }
    void cleanup() { m_notes.reset(); }

    void openingListsTheIssuedCards()
    {
        // A stored mode that is neither dates nor names is taken as dates,
        // and a model remembered in capitals is found.
        EcritureRegistre(QStringLiteral("InfEdition"), QStringLiteral("X"));
        EcritureRegistre(QStringLiteral("CbxMemoReeditStPersoLt"),
                         QStringLiteral("3 CARTES PAR PAGE"));
        auto w = open();
        // Opening rewrites the unknown mode as E.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("InfEdition")), QStringLiteral("E"));
        QVERIFY(w->RadioButton1->isChecked());
        // 56 is cards 5 to 60; the four available cards are not listed.
        QCOMPARE(w->ITG().size(), 56);
        QCOMPARE(w->ITG().first(), QStringLiteral("00005"));
        QCOMPARE(w->ListBox1->model()->rowCount(), 56);
        // Each date appears once although 35 and 21 cards share them.
        QCOMPARE(w->ITGED(), (QStringList{kDate1, kDate2}));
        QCOMPARE(w->CbxStylePerso->currentText(), QStringLiteral("3 Cartes par page"));
        QVERIFY(w->RbtStylePerso->isChecked());
        QVERIFY(w->Button3->isVisibleTo(w.get()) || !w->Button3->isHidden());
        QVERIFY(w->Button4->isHidden());
        QCOMPARE(w->Picture->panel(1)->text(), QStringLiteral("XX"));

        // By names, then a click on a batch.
        w->RadioButton2->setChecked(true);
        // The click handler is called by hand after setChecked; it stores V and fills ListBox2
        // with holder names.
        w->RadioButton2Click();
        QCOMPARE(LectureRegistreTexte(QStringLiteral("InfEdition")), QStringLiteral("V"));
        // Only cards 42 to 60 in steps of three have a holder, so a single name is offered.
        QCOMPARE(w->ITGED(), QStringList{QStringLiteral("Durand")});
        w->ListBox2->setCurrentIndex(w->ListBox2->model()->index(0, 0));
        w->ListBox2Click();
        QCOMPARE(w->ITG(),
                 (QStringList{"00042", "00045", "00048", "00051", "00054", "00057", "00060"}));
        // "Voir tous les cartons" brings the whole list back.
        w->Button1->click();
        QCOMPARE(w->ITG().size(), 56);
    }

    void aCardShowsAsAPicture()
    {
        EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("3"));
        auto w = open();
        w->resize(1000, 640);
        // The list starts at card 5, so row 2 holds card 7.
        w->ListBox1->setCurrentIndex(w->ListBox1->model()->index(2, 0)); // card 7
        w->ListBox1Click();
        QCOMPARE(w->Label3->text(), QStringLiteral("Carte N° 00007"));
        // Panel 1 shows the first cell of kCells.
        QCOMPARE(w->Picture->panel(1)->text(), QStringLiteral("03"));
        QCOMPARE(w->Picture->panel(3)->text(), QString()); // "00"
        // A "00" cell is blanked and painted light grey instead of taking the dark panel colour.
        QCOMPARE(w->Picture->panel(3)->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        // The dark skin: black panels with light digits.
        const QPalette dark = w->Picture->panel(1)->palette();
        QCOMPARE(dark.color(QPalette::Window), QColor(Qt::black));
        QVERIFY(dark.color(QPalette::WindowText).lightness() > 128);
    }

    void rangeAndSeriesSelect_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QStringList>("selected");
        // Card 10 is selected before each row is applied; rows that expect only card 10 show the
        // input changed nothing.
        const QStringList before{"00010"};
        QStringList twentyToTwentyFive;
        for (int n = 20; n <= 25; ++n)
            twentyToTwentyFive << numberText(n);
        // Reversed ends are swapped; as every row that selects shows, the new selection replaces
        // card 10 rather than adding to it.
        QTest::newRow("range written backwards") << "25"
                                                 << "20"
                                                 << "" << twentyToTwentyFive;
        QTest::newRow("equal ends") << "20"
                                    << "20"
                                    << "" << QStringList{"00020"};
        // Dots separate items and a dash gives a range: 7, 12, 20 to 25 and 50.
        QTest::newRow("series") << ""
                                << ""
                                << "7.12.20-25.50"
                                << (QStringList{"00007", "00012"} + twentyToTwentyFive
                                    + QStringList{"00050"});
        // Cards 1 to 4 are not in the list, so only 5 and 6 can be selected.
        QTest::newRow("absent numbers skipped") << "1"
                                                << "6"
                                                << "" << QStringList{"00005", "00006"};
        // Zero, a number beyond any card, a non-digit and empty fields all leave the earlier
        // selection as it was.
        QTest::newRow("zero") << ""
                              << ""
                              << "0" << before;
        QTest::newRow("past the last card") << ""
                                            << ""
                                            << "10001" << before;
        QTest::newRow("percent") << "%"
                                 << ""
                                 << "" << before;
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << before;
    }
    void rangeAndSeriesSelect()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, series);
        QFETCH(QStringList, selected);
        auto w = open();
        // Row 5 is card 10 because the list starts at 5.
        w->ListBox1->selectionModel()->select(w->ListBox1->model()->index(5, 0),
                                              QItemSelectionModel::Select); // card 10
        w->Edit1->setText(from);
        w->Edit2->setText(to);
        w->Edit11->setText(series);
        // EditKeyUp applies the three fields together; later tests reach it by typing into the
        // fields.
        w->EditKeyUp();
        QCOMPARE(selectedNumbers(*w), selected);
    }

    void printButtons()
    {
        PrintSeen seen;
        auto w = open(&seen);
        const QString name = QStringLiteral("A reprint.dat");

        // Nothing selected.
        w->BtnLant_IMP->click();
        // With nothing selected the print stops at a warning with text 442 and the hook never
        // runs.
        QCOMPARE(seen.shown, 0);
        QVERIFY(m_notes->texts().join(u'\n').contains(Lgn(442)));

        // Six per page without barcodes creates no game id.
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        // 5 to 11 selects seven cards.
        w->Edit1->setText(QStringLiteral("5"));
        w->Edit2->setText(QStringLiteral("11"));
        w->EditKeyUp();
        w->Button3Click();
        QCOMPARE(seen.shown, 1);
        // Seven cards at six a page need two pages.
        QCOMPARE(seen.pages, 2);
        QVERIFY(seen.prefix.isEmpty());
        // Nothing is stored as the game's barcode.
        QVERIFY(RechercheCodeBarre(name).isEmpty());

        // The selection on the chosen model creates it at its first use.
        w->CbxCodeBarre->setCurrentIndex(3);
        w->BtnLant_IMPClick();
        QCOMPARE(seen.shown, 2);
        QCOMPARE(seen.pages, 3); // seven cards, three per page
        QCOMPARE(seen.corner, QStringLiteral("BD"));
        // The first print with barcodes stores the game's code, and the engine prints that same
        // code as its prefix.
        QVERIFY(!RechercheCodeBarre(name).isEmpty());
        QCOMPARE(seen.prefix, RechercheCodeBarre(name));

        // The whole list in a predefined style.
        w->RbtStylePreDef->setChecked(true);
        w->RbtStylePreDefClick();
        w->CbxStylePreDef->setCurrentIndex(4);
        // Button6 prints every listed card.
        w->Button6Click();
        QCOMPARE(seen.shown, 3);
        // 56 / 3 is 18.67, so a nineteenth page holds the last two cards.
        QCOMPARE(seen.pages, 19); // 56 cards, three per page
        // No barcode corner is set for this predefined style.
        QVERIFY(seen.corner.isEmpty());

        // The game vanished.
        QFile::remove(m_game);
        // The print is refused before the hook runs, so shown stays at 3, and text 445 is told.
        w->Button6Click();
        QCOMPARE(seen.shown, 3);
        QVERIFY(m_notes->texts().join(u'\n').contains(Lgn(445)));
    }

    // A barcode the disk refuses is told with its reason and nothing is
    // printed: cards printed with it would not scan after a power cut.
    void refusedBarcodeIsToldAndNothingPrinted()
    {
        PrintSeen seen;
        auto w = open(&seen);
        const QString name = QStringLiteral("A reprint.dat");
        QVERIFY(RechercheCodeBarre(name).isEmpty());
        DiskSyncs syncs;
        // Every sync of the game file through DiskSyncs now fails with EIO.
        syncs.failSyncsOf(m_game, EIO);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A real click on a shown window, so the button goes through the same path as a user's
        // click.
        QTest::mouseClick(w->Button6, Qt::LeftButton, {}, w->Button6->rect().center());
        // The code's write is synced once and not retried.
        QCOMPARE(syncs.syncsOf(m_game), 1);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        // The notice is the barcode failure with the sync reason, followed by a line saying no
        // card was printed.
        QCOMPARE(told.text, barcodeNotWrittenText(syncFailureText(m_game, EIO))
                                + QStringLiteral("\nAucune carte n'a été imprimée."));
        // The refused code is not kept as the game's code.
        QVERIFY(RechercheCodeBarre(name).isEmpty());
    }

    // A disk that refuses the code's sync and every write after it: the
    // refused code stays in the header as it is read. It is told, and a
    // print asked for again never uses it; once the disk takes writes
    // again, the print makes a code anew and puts it on the disk first.
    void refusedBarcodeLeftInTheHeaderIsNeverPrinted()
    {
        PrintSeen seen;
        auto w = open(&seen);
        const QString name = QStringLiteral("A reprint.dat");
        // Reads the first record of the file and returns its InfMB field trimmed, or an empty
        // string if the file cannot be opened.
        const auto codeInFile = [this] {
            QFile file(m_game);
            return file.open(QIODevice::ReadOnly)
                       ? TCarte(file.read(TCarte::Size)).text(TCarte::InfMB).trimmed()
                       : QString();
        };
        QVERIFY(codeInFile().isEmpty());
        // Held in optionals so the failures can be lifted mid-test with reset and emplace.
        std::optional<DiskSyncs> syncs(std::in_place);
        syncs->failSyncsOf(m_game, EIO);
        std::optional<RefusedWrites> writes(std::in_place, m_game, EIO, 1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const auto print = [&w] {
            QTest::mouseClick(w->Button6, Qt::LeftButton, {}, w->Button6->rect().center());
        };
        const QString nothingPrinted = QStringLiteral("\nAucune carte n'a été imprimée.");
        print();
        // The code reached the file although its sync failed, and the write that would take it out
        // was refused.
        const QString refused = codeInFile();
        QVERIFY(!refused.isEmpty());
        QCOMPARE(seen.shown, 0);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
        // The first notice adds why the code could not be removed and that it will serve no card.
        QCOMPARE(m_notes->seen().first().text,
                 barcodeNotWrittenText(syncFailureText(m_game, EIO)
                                       + QStringLiteral("\nLe code refusé n'a pas pu être retiré "
                                                        "du jeu « A reprint.dat » (erreur "
                                                        "d'écriture : ")
                                       + systemReason(EIO)
                                       + QStringLiteral(") : il ne sera utilisé pour aucune "
                                                        "carte."))
                     + nothingPrinted);

        // Again, the disk still refusing: told again, nothing printed.
        print();
        QCOMPARE(seen.shown, 0);
        QCOMPARE(m_notes->seen().size(), 2);
        // The second attempt is told with the write failure and its reason, then the same closing
        // line.
        QCOMPARE(m_notes->seen().last().text,
                 barcodeNotWrittenText(writeFailureText(
                     m_game, QStringLiteral("erreur d'écriture : ") + systemReason(EIO)))
                     + nothingPrinted);
        // The header still holds the same refused code.
        QCOMPARE(codeInFile(), refused);

        // Lifting the write refusal and installing a DiskSyncs with no failure lets the next print
        // go through.
        writes.reset();
        syncs.emplace();
        print();
        QCOMPARE(seen.shown, 1);
        // A successful print adds no notice.
        QCOMPARE(m_notes->seen().size(), 2);
        const QString made = seen.prefix.trimmed();
        QVERIFY(!made.isEmpty());
        // A fresh code is made instead of reusing the refused one.
        QVERIFY(made != refused);
        QCOMPARE(codeInFile(), made);
        QCOMPARE(syncs->syncsOf(m_game), 1);
        // Its single sync saw the file with the new code in place, so the code was on disk before
        // the print window would show.
        QVERIFY(syncs->syncSawFinalContentOf(m_game));
        QCOMPARE(RechercheCodeBarre(name).trimmed(), made);
    }

    // Six lotto cards a page with their codes top left: the rows below the
    // first have no room. The print says on how many cards, before it shows.
    void missingCodesAreToldBeforeThePrint()
    {
        auto w = open();
        w->show();
        int shown = 0, codes = -1, cards = -1;
        qsizetype toldBefore = -1;
        // Records the engine's counts and how many notices had already been told at the moment the
        // print window would show.
        w->showPrintWindow = [&](TMainForm &form) {
            ++shown;
            codes = int(form.engine().placedCodes().size());
            cards = form.engine().codesWanted();
            toldBefore = m_notes->seen().size();
        };
        w->CbxCodeBarre->setCurrentIndex(2); // top left
        QTest::keyClicks(w->Edit1, QStringLiteral("5"));
        QTest::keyClicks(w->Edit2, QStringLiteral("16"));
        // Typing 5 and 16 selects cards 5 to 16, twelve in all.
        QCOMPARE(selectedNumbers(*w).size(), 12);
        m_notes->clear();
        // Button3 prints six a page, so the twelve cards fill two pages.
        QTest::mouseClick(w->Button3, Qt::LeftButton);
        QCOMPARE(shown, 1);
        QCOMPARE(cards, 12);
        QCOMPARE(codes, 4); // the top row of each page
        // Eight of the twelve cards get no code: 12 wanted minus 4 placed.
        const QString told = missingCodesText(8, 12);
        QCOMPARE(m_notes->texts(), QStringList{told});
        // One notice had been told when the hook ran, so it came before the print window.
        QCOMPARE(toldBefore, 1);
    }

    // The two style radios are a pair of their own: a click on "Style
    // Pré-Définis" unticks "Styles Personnalisés" and leaves "Éditions" as it
    // was, and the print draws the chosen style, not the custom model.
    void chosenStyleIsPrinted_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("lotto") << false << "5"
                               << "7";
        QTest::newRow("bingo") << true << "1"
                               << "3";
    }
    void chosenStyleIsPrinted()
    {
        QFETCH(bool, bingo);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The bingo row adds its own game, and the issuing call must report three cards.
        if (bingo) {
            // Three issued cards of a bingo game, second in the list.
            const QString path =
                issuefix::automaticGame(QStringLiteral("B reprint bingo.dat"), GameKind::Bingo);
            const issuing::IssueOutcome issued =
                issuing::issueCards(path, QStringLiteral("1200"), QStringLiteral("3"), {},
                                    GameKind::Bingo, issuing::issueDateText());
            QCOMPARE(issued.issued.size(), 3);
            EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        }
        // Dates mode, so the window opens with RadioButton1 ticked.
        EcritureRegistre(QStringLiteral("InfEdition"), QStringLiteral("E"));
        const QString goLong = QStringLiteral("Go Long - 2 numéros - noir");
        QStringList fontsUsed;
        int shown = 0;
        auto w = open();
        w->showPrintWindow = [&](TMainForm &form) {
            ++shown;
            const PageDocument &doc = form.PrintPreview();
            for (const Page &page : doc.pages())
                for (const DrawOp &op : page.ops)
                    if (op.font >= 0 && !fontsUsed.contains(doc.fonts().at(op.font).name))
                        fontsUsed << doc.fonts().at(op.font).name;
        };
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Button4 shows only for the bingo game.
        QCOMPARE(w->Button4->isHidden(), !bingo);
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(w->RbtStylePerso->isChecked());
        QTest::keyClicks(w->Edit1, from);
        QTest::keyClicks(w->Edit2, to);
        QCOMPARE(selectedNumbers(*w).size(), 3);

        QTest::mouseClick(w->RbtStylePreDef, Qt::LeftButton);
        QVERIFY(w->RbtStylePreDef->isChecked());
        QVERIFY(!w->RbtStylePerso->isChecked());
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(w->CbxStylePreDef->isEnabled());
        w->CbxStylePreDef->setFocus(); // as a Tab brings it
        // Down arrow steps through the styles until Go Long is current; the count bound stops at
        // the last entry if it is absent, and the compare below then fails.
        while (w->CbxStylePreDef->currentText() != goLong
               && w->CbxStylePreDef->currentIndex() + 1 < w->CbxStylePreDef->count())
            QTest::keyClick(w->CbxStylePreDef, Qt::Key_Down);
        QCOMPARE(w->CbxStylePreDef->currentText(), goLong);

        m_notes->clear();
        QTest::mouseClick(w->BtnLant_IMP, Qt::LeftButton);
        // Any notice here means the print was refused; its texts are printed if the check fails.
        QVERIFY2(m_notes->seen().isEmpty(), qPrintable(m_notes->texts().join(u'\n')));
        QCOMPARE(shown, 1);
        // A separate engine registers the style's font to learn the family name the print would
        // use.
        PrintEngine probe;
        const QString family =
            probe.registerStyleFont(QStringLiteral("Golong.ttf"), QStringLiteral("Go Long"));
        QVERIFY2(fontsUsed.contains(family), qPrintable(fontsUsed.join(u',')));

        // Back to the custom model: its own fonts, not the style's.
        QTest::mouseClick(w->RbtStylePerso, Qt::LeftButton);
        QVERIFY(w->RbtStylePerso->isChecked());
        QVERIFY(!w->RbtStylePreDef->isChecked());
        fontsUsed.clear();
        QTest::mouseClick(w->BtnLant_IMP, Qt::LeftButton);
        QCOMPARE(shown, 2);
        QVERIFY2(!fontsUsed.contains(family), qPrintable(fontsUsed.join(u',')));
    }

    // A model holding values no editor accepts is refused with its error
    // box, naming the element and the value; no print window shows.
    void outOfRangeModelIsRefused()
    {
        // A copy of a built-in lotto model with an element named Carte1 and a card length of
        // 99999.
        LayoutModel huge = builtin_models::model(QStringLiteral("MDRESOURCELT_1"));
        huge.setText(1, pres::SpecialOYH, QStringLiteral("Carte1"));
        huge.setNumber(1, pres::CarteLong, 99999);
        // Saved as a lotto model named Démesuré, which the window then offers in its custom list.
        QVERIFY(CreaFichPresentation(huge, QStringLiteral("Démesuré"), ModelKind::Lotto));
        PrintSeen seen;
        auto w = open(&seen);
        w->show();
        const int at = w->CbxStylePerso->findText(QStringLiteral("Démesuré"));
        QVERIFY(at >= 0);
        w->CbxStylePerso->setCurrentIndex(at);
        QTest::keyClicks(w->Edit1, QStringLiteral("5"));
        m_notes->clear();
        QTest::mouseClick(w->BtnLant_IMP, Qt::LeftButton);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(m_notes->seen().size(), 1);
        const QString told = m_notes->seen().first().text;
        QVERIFY2(told.contains(QStringLiteral("« Démesuré »"))
                     && told.contains(QStringLiteral("« Carte1 »"))
                     && told.contains(QStringLiteral("= 99999")),
                 qPrintable(told));
        // The saved model is removed so later tests do not find it in the list.
        QFile::remove(QDir(modelFolder(ModelKind::Lotto)).filePath(QStringLiteral("Démesuré.dat")));
    }

    void designerRefillsTheModelList()
    {
        // The opener is shared by every window, so it is saved here and put back at the end.
        auto &opener = TfrmCreaCar::layoutDesignerOpener();
        const auto saved = opener;
        // With no opener the create-model button starts disabled.
        opener = nullptr;
        auto w = open();
        QVERIFY(!w->BtnCreaNvStyle->isEnabled());

        // The designer saves a new model under another case.
        const QString folder = modelFolder(ModelKind::Lotto);
        // The current custom model's file, which the replacement opener copies under a new name.
        const QString base = QDir(folder).filePath(w->CbxStylePerso->currentText() + ".dat");
        opener = [&](QWidget *) { QFile::copy(base, QDir(folder).filePath("zz Nouveau.dat")); };
        // Rebuilding the list checks the opener again, which now enables the button.
        w->CreationListeCbxPresentation();
        QVERIFY(w->BtnCreaNvStyle->isEnabled());
        // The click runs the opener and then refills the list, where the copy shows as zz Nouveau.
        w->BtnCreaNvStyle->click();
        QVERIFY(w->CbxStylePerso->findText(QStringLiteral("zz Nouveau")) >= 0);
        QFile::remove(QDir(folder).filePath("zz Nouveau.dat"));
        opener = saved;
    }

    // A game cut short lists none of its issued cards: those past the cut
    // would be left out without a word. The box names the file, which is
    // left as it is; a whole game chosen next lists all of its cards.
    void aGameCutShortIsToldAndNothingListed()
    {
        const QString demo = gameFilePath(QStringLiteral("B démo.dat"));
        // Only the first 300 records of the sample game, so the file ends early.
        vqtest::putFile(demo, sampleGameBytes().left(300 * TCarte::Size));
        // Kept to show the window never rewrites the damaged file.
        const QByteArray before = issuefix::bytes(demo);
        auto w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->ITG().size(), 56);
        m_notes->clear();
        // Choosing the damaged game raises one error notice and empties both lists.
        CHOOSE_BY_CLICKS(w->ComboBox1, QStringLiteral("B démo.dat"));
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QVERIFY2(told.text.contains(QStringLiteral("« B démo.dat »"))
                     && told.text.contains(QStringLiteral("endommagé")),
                 qPrintable(told.text));
        QVERIFY(w->ITG().isEmpty());
        QCOMPARE(w->ListBox1->model()->rowCount(), 0);
        QVERIFY(w->ITGED().isEmpty());
        QCOMPARE(issuefix::bytes(demo), before);

        CHOOSE_BY_CLICKS(w->ComboBox1, QStringLiteral("A reprint.dat"));
        // Going back to the whole game adds no notice, lists its 56 cards again and leaves focus
        // on the game list.
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(w->ITG().size(), 56);
        FOCUS_IS(w->ComboBox1);
        QVERIFY(QFile::remove(demo));
    }

    void missingGameSaysSo()
    {
        auto w = open();
        // The file is removed after opening, so the game-change handler reloads a game that is
        // gone.
        QFile::remove(m_game);
        m_notes->clear();
        w->ComboBox1Change();
        QVERIFY(m_notes->texts().join(u'\n').contains(Lgn(440)));
        QVERIFY(w->ITG().isEmpty());
    }
};

VQ_TEST_MAIN(TestFrmReedit)
#include "test_reprint_window.moc"
