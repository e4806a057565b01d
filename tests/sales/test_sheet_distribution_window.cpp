/*
 * Tests the sheet distribution window TfrmGstPlc and the sheets:: functions it uses. The game is
 * an automatic lotto game built once in initTestCase and restored byte for byte before every test:
 * a header record, cards 1 to 10000, then 200 sheets of six cards from record 10001. Tests hand
 * sheets to a player, which sets the cards to J, and take them back. They check exactly which
 * records changed, the boxes a RecordingNotifier caught, and what the replaced print hook
 * recorded. DiskSyncs checks that each operation syncs the game once before any done box or print,
 * and that a refused sync fails the operation.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "games/sample_game.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/page_document.h"
#include "printing/page_output.h"
#include "printing/print_window.h"
#include "sale_fixtures.h"
#include "sales/sheet_distribution.h"
#include "sales/sheet_distribution_window.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>

#include <cerrno>
#include <stdexcept>

namespace {

// The game created in initTestCase, and the one the window is expected to choose by default.
const QString kGame = QStringLiteral("Loto de printemps.dat");

QStringList rows(const QListView *list)
{
    // The lists' models are QStringListModel in this window; the cast relies on it.
    return static_cast<QStringListModel *>(list->model())->stringList();
}

void selectSheets(QListView *list, const QStringList &sheets)
{
    // The selection is replaced, not added to. A sheet not listed gives row -1, whose index is
    // invalid and selects nothing.
    list->clearSelection();
    const QStringList all = rows(list);
    for (const QString &s : sheets)
        list->selectionModel()->select(list->model()->index(int(all.indexOf(s)), 0),
                                       QItemSelectionModel::Select);
}

void typePlayer(TfrmGstPlc &w)
{
    // Fixed player details. The distribution test expects them in the Nom, Prenom, Adres1, CP,
    // Ville and Tel fields of every card handed out.
    w.Edit3->setText(QStringLiteral("LEFEBVRE"));
    w.Edit4->setText(QStringLiteral("Élodie"));
    w.Edit5->setText(QStringLiteral("3 rue des Lilas"));
    w.Edit7->setText(QStringLiteral("59000"));
    w.Edit8->setText(QStringLiteral("Lille"));
    w.Edit10->setText(QStringLiteral("0320000000"));
}

// The records that differ between two copies of a game file.
QList<int> changedRecords(const QByteArray &before, const QByteArray &after)
{
    // Compares TCarte::Size slices record by record, so record n sits at offset n × Size. Only the
    // length of the first copy is walked, so records beyond it are never reported.
    QList<int> out;
    for (qsizetype off = 0; off < before.size(); off += TCarte::Size)
        if (before.mid(off, TCarte::Size) != after.mid(off, TCarte::Size))
            out << int(off / TCarte::Size);
    return out;
}

QList<int> range(int first, int last)
{
    // Both ends are included: range(10001, 10006) gives the six cards of sheet 001.
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

void clickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Sheet 001 handed to one player, as the window hands it out.
void handOutFirstSheet(const QString &path)
{
    // Hands out sheet 001 through sheets::distribute with plain writes, as the window would, so
    // take-back tests start from a sheet in play. All six cards must be written.
    sheets::SheetGame game;
    QCOMPARE(game.load(path), sheets::SheetGame::Load::Loaded);
    GameFile file(path);
    QVERIFY(file.open(GameFile::Mode::ReadWrite));
    sheets::Handover handover;
    handover.player.nom = QStringLiteral("LEFEBVRE");
    const sheets::Outcome out = sheets::distribute(
        file, game.cardsOf({QStringLiteral("001")}), handover,
        [&file](qint64 record, const TCarte &card) { return file.write(record, card); });
    QCOMPARE(out.written, 6);
}

void setState(const QString &path, int record, const QString &state, const QString &nom = {})
{
    GameFile f(path);
    QVERIFY(f.open(GameFile::Mode::ReadWrite));
    // Reads one record, changes its state and name, and writes it back. value() expects the record
    // to exist.
    TCarte c = f.read(record).value();
    c.setText(TCarte::EtatCarte, state);
    c.setText(TCarte::Nom, nom);
    QVERIFY(f.write(record, c));
}

} // namespace

class TestFrmGstPlc : public QObject {
    Q_OBJECT

    QByteArray m_fresh; // a full automatic lotto game as created
    // The path the fixture returned for kGame.
    QString m_game;
    // One entry per print: the previewed document's total pages.
    QList<int> m_printedPages;
    // The first page's orientation for each print that had at least one page.
    QList<QPageLayout::Orientation> m_printedOrientations;
    // If not empty, each print is also saved as a PDF at this path.
    QString m_pdf;

    // A window opened on the game, its print window captured.
    std::unique_ptr<TfrmGstPlc> openWindow()
    {
        // The print hook is set before FormShow fills the window. Its bool result is not checked
        // here, and tests that need real input show and activate the window themselves.
        auto w = std::make_unique<TfrmGstPlc>();
        w->showPrintWindow = [this](TMainForm &form) {
            const PageDocument &doc = form.PrintPreview();
            m_printedPages << doc.TotalPages();
            if (doc.TotalPages() > 0)
                m_printedOrientations << doc.page(0).orientation();
            if (!m_pdf.isEmpty())
                SaveAsPDF(doc, m_pdf);
        };
        w->FormShow();
        return w;
    }

private slots:
    void initTestCase()
    {
        setLanguageCode(QStringLiteral("Frc"));
        m_game = salefix::automaticGame(kGame, GameKind::Lotto, 10000, 200);
        m_fresh = salefix::bytes(m_game);
        // 1 header + 10000 cards + 200 sheets × 6 = 11201 records.
        QCOMPARE(m_fresh.size(), qsizetype(11201) * TCarte::Size);
    }

    void init()
    {
        // Other game files from earlier tests are cleared, then the fresh game is rewritten in
        // full so each test starts from identical bytes.
        salefix::clearGames();
        QFile f(m_game);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(m_fresh), m_fresh.size());
        f.close();
        // The stored ClicLB choice is removed, so each window opens on its default game unless a
        // test writes one.
        SuppressionValeurRegistre(QStringLiteral("ClicLB"));
        m_printedPages.clear();
        m_printedOrientations.clear();
        m_pdf.clear();
    }

    void sheetCardsAreTellable_data()
    {
        // Each row pairs a card number, its dispC and its state with the expected verdict. Sheet
        // cards in state D or J count; the header number, an empty or "US" dispC, and state Z do
        // not.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dispC");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("sheetCard");
        QTest::newRow("free") << "10001"
                              << "001"
                              << "D" << true;
        QTest::newRow("in play") << "10001"
                                 << "001"
                                 << "J" << true;
        QTest::newRow("header") << "00000"
                                << "001"
                                << "D" << false;
        QTest::newRow("plain card") << "00001"
                                    << ""
                                    << "D" << false;
        QTest::newRow("bingo card") << "00001"
                                    << "US"
                                    << "D" << false;
        QTest::newRow("series of a manual game") << "10001"
                                                 << "001"
                                                 << "Z" << false;
    }

    void sheetCardsAreTellable()
    {
        QFETCH(QString, number);
        QFETCH(QString, dispC);
        QFETCH(QString, state);
        QFETCH(bool, sheetCard);
        QCOMPARE(sheets::isSheetCard(number, dispC, state), sheetCard);
    }

    void freshGameListsEverySheetAvailable()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        QVERIFY(notes.seen().isEmpty());
        // A fresh game raises no box and is chosen. All 200 sheets are available, none is
        // distributed, and the default radio buttons are on.
        QCOMPARE(w->ComboBox1->currentText(), kGame);
        QStringList all;
        for (int i = 1; i <= 200; ++i)
            all << QString::number(i).rightJustified(3, u'0');
        QCOMPARE(rows(w->ListBox1), all);
        QVERIFY(rows(w->ListBox2).isEmpty());
        QVERIFY(w->RadioButton1->isChecked());
        QVERIFY(w->RbtnInfoCarteNON->isChecked());
        QVERIFY(!w->ListBox1->isHidden());
        QVERIFY(w->ListBox2->isHidden());
        QVERIFY(w->Button3->isHidden());

        selectSheets(w->ListBox1, {"005", "001"});
        // Selection order does not matter; cards come in sheet order. 001 gives 10001 to 10006,
        // and 005 gives 10001 + 4 × 6 = 10025 to 10030.
        QCOMPARE(w->EnumSelLB(),
                 (QStringList{"10001", "10002", "10003", "10004", "10005", "10006", "10025",
                              "10026", "10027", "10028", "10029", "10030"}));
        QCOMPARE(w->windowTitle(), Lgn(600));
    }

    void distributingWritesOnlyTheSheetsAndPrintsThem()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        m_pdf = vqtest::sandboxDir() + QStringLiteral("/planches.pdf");
        selectSheets(w->ListBox1, {"001", "005"});
        typePlayer(*w);
        w->RbtnInfoCarteOUI->setChecked(true);
        w->Memo1->setText(QStringLiteral("Bonne chance !"));
        w->Memo2->setText(QStringLiteral("Comité des fêtes"));
        notes.answerNext(Yes);
        // Yes to the print question: the window asks with 631, then tells 633.
        w->Button1Click();

        QCOMPARE(notes.texts(), (QStringList{Lgn(631), Lgn(633)}));
        const QByteArray after = salefix::bytes(m_game);
        // Only the twelve cards of the two sheets change, and each changes only in the fields set
        // below.
        QCOMPARE(changedRecords(m_fresh, after), range(10001, 10006) + range(10025, 10030));
        for (int n : range(10001, 10006) + range(10025, 10030)) {
            const TCarte before(m_fresh.mid(qsizetype(n) * TCarte::Size, TCarte::Size));
            TCarte expected = before;
            expected.setText(TCarte::EtatCarte, u"J");
            expected.setText(TCarte::Nom, u"LEFEBVRE");
            expected.setText(TCarte::Prenom, u"Élodie");
            expected.setText(TCarte::Adres1, u"3 rue des Lilas");
            expected.setText(TCarte::CP, u"59000");
            expected.setText(TCarte::Ville, u"Lille");
            expected.setText(TCarte::Tel, u"0320000000");
            // With RbtnInfoCarteOUI on, the memo texts are stored padded to 70 characters.
            expected.setText(TCarte::InfA, QStringLiteral("Bonne chance !").leftJustified(70));
            expected.setText(TCarte::InfB, QStringLiteral("Comité des fêtes").leftJustified(70));
            QCOMPARE(salefix::record(m_game, n).bytes(), expected.bytes());
        }
        // Both sheets printed on two landscape pages. The lists move 001 and 005 to distributed,
        // the player's name is cleared, and the memo stays for the next player.
        QCOMPARE(m_printedPages, QList<int>{2});
        QCOMPARE(m_printedOrientations.first(), QPageLayout::Landscape);
        QCOMPARE(rows(w->ListBox2), (QStringList{"001", "005"}));
        QCOMPARE(rows(w->ListBox1).size(), 198);
        QVERIFY(w->Edit3->text().isEmpty());
        QCOMPARE(w->Memo1->text(), QStringLiteral("Bonne chance !"));
    }

    void noWritesWithoutPrintingAndEmptiesTheTexts()
    {
        GameFile f(m_game);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        // Record 10007 is the first card of sheet 002, since 10001 + 6 = 10007. It is given old
        // texts beforehand.
        TCarte c = f.read(10007).value();
        c.setText(TCarte::InfA, u"ancien texte");
        c.setText(TCarte::InfB, u"autre texte");
        QVERIFY(f.write(10007, c));
        f.close();

        RecordingNotifier notes;
        auto w = openWindow();
        selectSheets(w->ListBox1, {"002"});
        w->Memo1->setText(QStringLiteral("pas imprimé")); // "Non" is on
        notes.answerNext(No);
        // No to the print question still hands out sheet 002, so 10007 to 10012 become J, but
        // nothing is printed.
        w->Button1Click();
        QCOMPARE(notes.texts(), (QStringList{Lgn(631), Lgn(633)}));
        QVERIFY(m_printedPages.isEmpty());
        QCOMPARE(salefix::states(m_game, 10007, 10012), QStringLiteral("JJJJJJ"));
        // With RbtnInfoCarteNON on, the old texts are emptied rather than kept or replaced by the
        // memo.
        QCOMPARE(salefix::record(m_game, 10007).text(TCarte::InfA), QString());
        QCOMPARE(salefix::record(m_game, 10007).text(TCarte::InfB), QString());
    }

    void cancelWritesNothing()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        selectSheets(w->ListBox1, {"003"});
        typePlayer(*w);
        // Enter in a field hands out nothing.
        for (QLineEdit *e : {w->Edit3, w->Edit10, w->Memo1})
            QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(notes.seen().isEmpty());
        notes.answerNext(Cancel);
        // Cancel at the question gives 631 then 634, leaves the file identical to the fresh game
        // and keeps the typed player.
        w->Button1Click();
        QCOMPARE(notes.texts(), (QStringList{Lgn(631), Lgn(634)}));
        QCOMPARE(salefix::bytes(m_game), m_fresh);
        QVERIFY(m_printedPages.isEmpty());
        QCOMPARE(w->Edit3->text(), QStringLiteral("LEFEBVRE"));
    }

    void nothingSelectedOrGameGoneSaysSo()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        // With nothing selected, each of the four buttons shows a two-line message joined by '\n',
        // the same pair for the available and the distributed list.
        w->Button1Click();
        w->Button2Click();
        w->RadioButton2->click();
        w->Button3Click();
        w->Button4Click();
        QCOMPARE(notes.texts(),
                 (QStringList{Lgn(314) + u'\n' + Lgn(316), Lgn(442) + u'\n' + Lgn(443),
                              Lgn(314) + u'\n' + Lgn(316), Lgn(442) + u'\n' + Lgn(443)}));
        notes.clear();
        w->RadioButton1->click();
        selectSheets(w->ListBox1, {"001"});
        // With the game file removed, distributing and printing each report their own message.
        QVERIFY(QFile::remove(m_game));
        w->Button1Click();
        w->Button2Click();
        QCOMPARE(notes.texts(), (QStringList{Lgn(313) + u'\n' + Lgn(312), Lgn(447)}));
    }

    void aSheetDistributedHereComesBackWithoutAQuestion()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        selectSheets(w->ListBox1, {"004"});
        typePlayer(*w);
        w->RbtnInfoCarteOUI->setChecked(true);
        w->Memo1->setText(QStringLiteral("texte"));
        notes.answerNext(No);
        w->Button1Click();
        // Sheet 004, cards 10001 + 3 × 6 = 10019 to 10024, is now listed as distributed.
        QCOMPARE(rows(w->ListBox2), QStringList{"004"});

        notes.clear();
        w->RadioButton2->click();
        QVERIFY(!w->ListBox2->isHidden());
        QVERIFY(w->ListBox1->isHidden());
        selectSheets(w->ListBox2, {"004"});
        notes.answerNext(Yes);
        // A sheet handed out whole comes back after the one question 640 and then 401, with no
        // card-by-card question.
        w->Button3Click();
        QCOMPARE(notes.texts(), (QStringList{Lgn(640), Lgn(401)}));
        QVERIFY(rows(w->ListBox2).isEmpty());
        QVERIFY(rows(w->ListBox1).contains(QStringLiteral("004")));
        // Taken-back cards get state E with every player and info field emptied, and no other
        // record differs from the fresh game.
        QCOMPARE(salefix::states(m_game, 10019, 10024), QStringLiteral("EEEEEE"));
        for (int n : range(10019, 10024)) {
            const TCarte c = salefix::record(m_game, n);
            for (TCarte::Field f :
                 {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2, TCarte::CP,
                  TCarte::Ville, TCarte::Tel, TCarte::InfA, TCarte::InfB})
                QCOMPARE(c.text(f), QString());
        }
        QCOMPARE(changedRecords(m_fresh, salefix::bytes(m_game)), range(10019, 10024));
    }

    void aSheetPartlyInPlayAsksBeforeComingBack()
    {
        // Sheet 002: one card sold on its own, five still free.
        setState(m_game, 10010, QStringLiteral("J"), QStringLiteral("DUPONT"));
        const QByteArray before = salefix::bytes(m_game);
        RecordingNotifier notes;
        auto w = openWindow();
        QCOMPARE(rows(w->ListBox2), QStringList{"002"});
        QVERIFY(!rows(w->ListBox1).contains(QStringLiteral("002")));

        w->RadioButton2->click();
        selectSheets(w->ListBox2, {"002"});
        notes.answerNext(Yes);
        notes.answerNext(No);
        // Yes to 640 and then No to the card-by-card question gives three boxes, writes nothing
        // and keeps the sheet distributed.
        w->Button3Click();
        QCOMPARE(notes.seen().size(), 3);
        const QString question = notes.seen().at(1).text;
        QVERIFY(question.contains(QStringLiteral("002")));
        // The question lists each card of the sheet, with the holder's name for a card in play and
        // « pas en jeu » for a free one.
        QVERIFY(question.contains(QStringLiteral("10010 : DUPONT")));
        QVERIFY(question.contains(QStringLiteral("10009 : pas en jeu")));
        QCOMPARE(salefix::bytes(m_game), before);
        QCOMPARE(rows(w->ListBox2), QStringList{"002"});

        notes.clear();
        selectSheets(w->ListBox2, {"002"});
        notes.answerNext(Yes);
        notes.answerNext(Yes);
        w->Button3Click();
        QCOMPARE(notes.texts().last(), Lgn(401));
        // Only the card in play changed; the free ones kept every byte.
        QCOMPARE(changedRecords(before, salefix::bytes(m_game)), QList<int>{10010});
        QCOMPARE(salefix::states(m_game, 10007, 10012), QStringLiteral("DDDEDD"));
        // The sheet returns to the available list, which still begins with 001.
        QCOMPARE(rows(w->ListBox1).first(), QStringLiteral("001"));
        QVERIFY(rows(w->ListBox1).contains(QStringLiteral("002")));
    }

    void onlyAutomaticLottoGamesAreListed()
    {
        SeededRandomSource random(3);
        // A manual lotto file, a bingo game and a two-sheet lotto game sit beside kGame. Only the
        // two automatic lotto games are listed, sorted by name.
        const QByteArray manual = blankLottoFile(random, BlankFileSettings{});
        QFile f(gameFilePath(QStringLiteral("A manuel.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(manual);
        f.close();
        salefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo, 20);
        salefix::automaticGame(QStringLiteral("C petit loto.dat"), GameKind::Lotto, 30, 2);

        RecordingNotifier notes;
        // Position 1 of the sheet games, not of the whole folder.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        auto w = openWindow();
        QStringList listed;
        for (int i = 0; i < w->ComboBox1->count(); ++i)
            listed << w->ComboBox1->itemText(i);
        QCOMPARE(listed, (QStringList{"C petit loto.dat", kGame}));
        QCOMPARE(w->ComboBox1->currentText(), kGame);

        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("7"));
        auto first = openWindow();
        QCOMPARE(first->ComboBox1->currentText(), QStringLiteral("C petit loto.dat"));
        QCOMPARE(rows(first->ListBox1), (QStringList{"001", "002"}));
        QVERIFY(notes.seen().isEmpty());
    }

    void aGameWithoutSheetsClosesTheWindow()
    {
        salefix::clearGames();
        salefix::automaticGame(QStringLiteral("ancien.dat"), GameKind::Lotto, 30, 0);
        RecordingNotifier notes;
        TfrmGstPlc w;
        // A lotto game with no sheets makes FormShow return false after the boxes 636 and one
        // starting with 630, and the list is disabled.
        QVERIFY(!w.FormShow());
        QCOMPARE(notes.texts().size(), 2);
        QCOMPARE(notes.texts().first(), Lgn(636));
        QVERIFY(notes.texts().last().startsWith(Lgn(630)));
        QVERIFY(!w.ListBox1->isEnabled());

        // Shown modally, it closes by itself once the note is read.
        TfrmGstPlc shown;
        // The 5000 ms timer is a guard that would end exec with 99. The expected Rejected shows
        // that the window closes itself first.
        QTimer::singleShot(5000, &shown, [&shown] { shown.done(99); });
        QCOMPARE(shown.exec(), int(QDialog::Rejected));
    }

    // A game cut short lists none of its sheets: the box names the file, it
    // is left as it is, and the window stays for a whole game, which lists
    // all of them.
    void aGameCutShortIsToldAndAnotherChosen()
    {
        const QString demo = gameFilePath(QStringLiteral("Démo.dat"));
        // The sample game is cut to its first 10500 records, so its sheets cannot be read.
        vqtest::putFile(demo, sampleGameBytes().left(10500 * TCarte::Size));
        const QByteArray before = salefix::bytes(demo);
        RecordingNotifier notes;
        TfrmGstPlc w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The cut game is chosen first and raises one error box naming it in « » as damaged. Both
        // lists stay empty and the window stays open.
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Démo.dat"));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        const QString told = notes.texts().first();
        QVERIFY2(told.contains(QStringLiteral("« Démo.dat »"))
                     && told.contains(QStringLiteral("endommagé")),
                 qPrintable(told));
        QVERIFY(rows(w.ListBox1).isEmpty());
        QVERIFY(rows(w.ListBox2).isEmpty());
        QTest::qWait(50);
        QVERIFY(w.isVisible());
        // The damaged file is left exactly as it was.
        QCOMPARE(salefix::bytes(demo), before);

        // Choosing kGame by real clicks lists its 200 sheets with no new box, enables the list and
        // leaves focus on the combo.
        CHOOSE_BY_CLICKS(w.ComboBox1, kGame);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(rows(w.ListBox1).size(), 200);
        QVERIFY(w.ListBox1->isEnabled());
        FOCUS_IS(w.ComboBox1);
        QCOMPARE(salefix::bytes(demo), before);
    }

    void noLottoGameSaysSoAndCloses()
    {
        // Only a bingo game: no old game to speak of, only "create a game".
        salefix::clearGames();
        salefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo, 20);
        RecordingNotifier notes;
        TfrmGstPlc w;
        // With only a bingo game, FormShow fails with the single box 402.
        QVERIFY(!w.FormShow());
        QCOMPARE(notes.texts(), QStringList{Lgn(402)});
    }

    void printButtonsChangeNothing()
    {
        // Card 10001 is marked in play so sheet 001 appears in the distributed list.
        setState(m_game, 10001, QStringLiteral("J"), QStringLiteral("MARTIN"));
        const QByteArray before = salefix::bytes(m_game);
        RecordingNotifier notes;
        auto w = openWindow();
        selectSheets(w->ListBox1, {"002", "003", "200"});
        w->Button2Click();
        w->RadioButton2->click();
        selectSheets(w->ListBox2, {"001"});
        w->Button4Click();
        QVERIFY(notes.seen().isEmpty());
        // Printing three available sheets gives three pages, and printing one distributed sheet
        // gives one. Neither changes a byte of the game.
        QCOMPARE(m_printedPages, (QList<int>{3, 1}));
        QCOMPARE(salefix::bytes(m_game), before);

        // A print window that fails says so.
        w->showPrintWindow = [](TMainForm &) { throw std::runtime_error("no printer"); };
        w->Button4Click();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY(notes.seen().first().text.endsWith(QStringLiteral("no printer")));
    }

    void aFailedWriteSaysHowManyCardsWereWritten()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        int writes = 0;
        w->writeRecord = [&writes](GameFile &file, qint64 record, const TCarte &card) {
            // ++writes runs on every call, so the first write goes to disk and every later one
            // fails, including all writes after this distribution.
            return ++writes == 1 && file.write(record, card);
        };
        selectSheets(w->ListBox1, {"001"});
        notes.answerNext(Yes);
        w->Button1Click();
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen().last().icon, NoticeIcon::Error);
        QVERIFY(notes.seen().last().text.contains(QStringLiteral(" 1 carte(s)")));
        QVERIFY(!notes.texts().contains(Lgn(633)));
        QVERIFY(m_printedPages.isEmpty());
        // One card written before the failure: it is J, the rest stay D, the box counts " 1
        // carte(s)", and neither 633 nor a print follows.
        QCOMPARE(salefix::states(m_game, 10001, 10006), QStringLiteral("JDDDDD"));
        QCOMPARE(rows(w->ListBox2), QStringList{"001"});

        // Taking it back fails at once: nothing written, the card stays in play.
        notes.clear();
        w->RadioButton2->click();
        selectSheets(w->ListBox2, {"001"});
        notes.answerNext(Yes); // 640
        notes.answerNext(Yes); // the sheet is only partly in play
        // The counter is already past 1, so the first take-back write fails: " 0 carte(s)" is
        // reported and the card stays J.
        w->Button3Click();
        QCOMPARE(notes.seen().last().icon, NoticeIcon::Error);
        QVERIFY(notes.seen().last().text.contains(QStringLiteral(" 0 carte(s)")));
        QVERIFY(!notes.texts().contains(Lgn(401)));
        QCOMPARE(salefix::states(m_game, 10001, 10006), QStringLiteral("JDDDDD"));
    }

    // A sheet handed out or taken back is put on the disk by one sync of
    // the game, its cards written before a failed write too. A sync the
    // disk refuses fails the operation with the game named.
    void sheetCardsWrittenAreSyncedOnce_data()
    {
        QTest::addColumn<bool>("handOut");
        // Each row sets a hand-out or take-back, the number of writes allowed, the errno for the
        // sync and the cards expected to be written.
        QTest::addColumn<int>("writes");  // writes that succeed; -1: all of them
        QTest::addColumn<int>("refusal"); // the sync's error number; 0: synced
        QTest::addColumn<int>("written");
        QTest::newRow("hand out") << true << -1 << 0 << 6;
        QTest::newRow("hand out, the disk refuses") << true << -1 << EIO << 6;
        QTest::newRow("hand out, the second write fails") << true << 1 << 0 << 1;
        QTest::newRow("take back") << false << -1 << 0 << 6;
        QTest::newRow("take back, the disk refuses") << false << -1 << EIO << 6;
        QTest::newRow("take back, the third write fails") << false << 2 << 0 << 2;
    }
    void sheetCardsWrittenAreSyncedOnce()
    {
        QFETCH(bool, handOut);
        QFETCH(int, writes);
        QFETCH(int, refusal);
        QFETCH(int, written);
        if (!handOut)
            handOutFirstSheet(m_game);
        sheets::SheetGame game;
        QCOMPARE(game.load(m_game), sheets::SheetGame::Load::Loaded);
        GameFile file(m_game);
        QVERIFY(file.open(GameFile::Mode::ReadWrite));
        const sheets::RecordWriter write = [&file, &writes](qint64 record, const TCarte &card) {
            // writes counts down: with 2, the first two writes pass, the third sees 0 and fails,
            // so 2 are written. A negative count lets every write through.
            return (writes < 0 || writes-- > 0) && file.write(record, card);
        };
        sheets::Handover handover;
        handover.player.nom = QStringLiteral("MARTIN");
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(m_game, refusal);
        const QStringList first{QStringLiteral("001")};
        const sheets::Outcome out =
            handOut ? sheets::distribute(file, game.cardsOf(first), handover, write)
                    : sheets::takeBack(
                        file, game, first, [](const QString &) { return true; }, write);
        file.close();

        QCOMPARE(out.written, written);
        // One sync even after a failed write, and it saw the file's final content, so the cards
        // written before the failure reached the disk.
        QCOMPARE(syncs.syncsOf(m_game), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(m_game), DiskSyncs::contentOf(m_game));
        // The operation fails if the sync is refused or fewer than six cards were written. A
        // refused sync's text takes precedence over the write's.
        QCOMPARE(out.failed, refusal != 0 || written < 6);
        if (refusal != 0)
            QCOMPARE(out.error, syncFailureText(m_game, refusal));
        else if (written < 6) // the write's own failure, not replaced by the sync
            QCOMPARE(out.error, QStringLiteral("erreur d'écriture"));
    }

    // Handing out tells « done » (633) once the cards are on the disk, and
    // prints only then; taking back tells « Modifications terminées » (401)
    // after the sync. A disk that refuses the cards is told with the game
    // named: nothing printed, nothing told done, the name typed kept.
    void sheetsAreOnTheDiskBeforeTheyAreToldDone_data()
    {
        QTest::addColumn<bool>("handOut");
        QTest::addColumn<int>("refusal");
        QTest::newRow("hand out") << true << 0;
        QTest::newRow("hand out, the disk refuses") << true << EIO;
        QTest::newRow("take back") << false << 0;
        QTest::newRow("take back, the disk refuses") << false << EIO;
    }
    void sheetsAreOnTheDiskBeforeTheyAreToldDone()
    {
        QFETCH(bool, handOut);
        QFETCH(int, refusal);
        if (!handOut)
            handOutFirstSheet(m_game);
        RecordingNotifier notes;
        auto w = openWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QListView *list = w->ListBox1;
        if (!handOut) {
            // Take-back works on the distributed list, shown by a real click on RadioButton2.
            clickCentre(w->RadioButton2);
            list = w->ListBox2;
            QVERIFY(list->isVisible());
        }
        QCOMPARE(rows(list).first(), QStringLiteral("001"));
        // Clicks the first row's centre in viewport coordinates, which selects sheet 001 and gives
        // the list focus.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        FOCUS_IS(list);
        QCOMPARE(handOut ? w->EnumSelLB() : w->EnumSelLB2(),
                 (QStringList{"10001", "10002", "10003", "10004", "10005", "10006"}));
        if (handOut) {
            clickCentre(w->Edit3);
            FOCUS_IS(w->Edit3);
            // A partly typed name; a refused sync must leave it in place.
            vqtest::typeAtPace(QStringLiteral("Li"));
            QCOMPARE(w->Edit3->text(), QStringLiteral("Li"));
        }
        QVERIFY(notes.seen().isEmpty());
        // Created after the selection and typing, so only the hand-out or take-back syncs are
        // counted.
        DiskSyncs syncs;
        syncs.logBoxesOf(notes);
        if (refusal != 0)
            syncs.failSyncsOf(m_game, refusal);
        const auto print = w->showPrintWindow;
        w->showPrintWindow = [&syncs, print](TMainForm &form) {
            syncs.events << QStringLiteral("print");
            print(form);
        };
        // One answer serves both paths: the print question when handing out, or question 640 when
        // taking back a whole sheet.
        notes.answerNext(Yes); // print the sheets; take them back
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(handOut ? w->Button1 : w->Button3);

        const QString asked = handOut ? Lgn(631) : Lgn(640);
        const QString done = handOut ? Lgn(633) : Lgn(401);
        QCOMPARE(syncs.syncsOf(m_game), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(m_game), DiskSyncs::contentOf(m_game));
        if (refusal == 0) {
            QCOMPARE(notes.texts(), (QStringList{asked, done}));
            const int sync = syncs.firstSyncOf(m_game);
            // The sync comes before the done box, and before the print when handing out.
            QVERIFY(sync < syncs.firstBoxWith(done));
            if (handOut) {
                QCOMPARE(m_printedPages.size(), 1);
                QVERIFY(sync < syncs.events.indexOf(QStringLiteral("print")));
            }
            QCOMPARE(salefix::states(m_game, 10001, 10006),
                     handOut ? QStringLiteral("JJJJJJ") : QStringLiteral("EEEEEE"));
            return;
        }
        // A refused sync leaves only the question and one error box naming the game's sync
        // failure, with nothing printed.
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen().last().icon, NoticeIcon::Error);
        QVERIFY2(notes.seen().last().text.contains(syncFailureText(m_game, refusal)),
                 qPrintable(notes.seen().last().text));
        QVERIFY(m_printedPages.isEmpty());
        if (handOut)
            QCOMPARE(w->Edit3->text(), QStringLiteral("Li"));
    }

    // Sheets are not scanned: a scan typed into the player's name after
    // part of it typed by hand leaves nothing there, and the keyboard stays
    // for the rest of the name.
    void aScanLeavesNothingInTheName()
    {
        RecordingNotifier notes;
        auto w = openWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Part of the name is typed by hand, then a scan, then one more key. Nothing of the scan
        // may remain, and focus must stay in the field.
        const salefix::ScanInField seen = salefix::scanIntoField(
            w->Edit3, QStringLiteral("Lef"), QStringLiteral("4726000000018"), QStringLiteral("e"));
        QCOMPARE(seen.afterScan, QStringLiteral("Lef"));
        QVERIFY2(seen.keyboard == w->Edit3, qPrintable(vqtest::describe(seen.keyboard)));
        QCOMPARE(seen.afterNextKey, QStringLiteral("Lefe"));
        QVERIFY(w->isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    void englishCaptions()
    {
        setLanguageCode(QStringLiteral("Eng"));
        RecordingNotifier notes;
        auto w = openWindow();
        // The captions are taken when the window opens, so switching back to French afterwards
        // leaves them English.
        setLanguageCode(QStringLiteral("Frc"));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Edition - Distribution of cards board with 90 unique numbers."));
        QCOMPARE(w->Button1->text(), QStringLiteral("Distribute - Assign."));
        QCOMPARE(w->BtnEffacer->text(), QStringLiteral("Clear"));
        QCOMPARE(w->RadioButton2->text(), QStringLiteral("Distributed [in play]"));
    }
};

VQ_TEST_MAIN(TestFrmGstPlc)
#include "test_sheet_distribution_window.moc"
