/*
 * Tests the results reader window and the free functions behind it. It checks how result files are
 * listed per game, how a card line becomes rows text, how the detailed winners listing is built
 * from a game file, and how results are deleted to the trash. init rebuilds an empty results
 * folder and a games folder holding Loto.dat (four cards) and Loto2.dat (one card). Each test
 * opens a reader whose printListing hook records the would-be print into m_printed instead of
 * printing. Notices raised during a test are read back from the RecordingNotifier made in init,
 * and answers to questions are queued on it before the click that asks them.
 */
#include "vq_test.h"

#include "draw/result_reader.h"
#include "draw/results_reader_window.h"
#include "game_fixture.h"
#include "games/game_file.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "printing/listing_painter.h"
#include "printing/print_window.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using fixtures::FixtureCard;
using results::CardShape;

namespace {

// Filler lines for result files: dots(5) gives five "." entries, used to pad a block out to its
// row of eight.
QStringList dots(int n)
{
    return QStringList(n, QStringLiteral("."));
}

// A lotto result file: two drawn numbers, card 1 full, cards 2 and 3 with two
// lines, card 4 and card 99 (past the end of the game) with one line. The
// last block has three fillers beyond its row of eight.
QStringList lottoResult()
{
    // Block sizes: 3+5, 2+6 and 3+5 lines make the first three blocks exactly eight each, and the
    // last block is 3+8 = 11 lines.
    return QStringList{Lgn(490), "05", "21"} + dots(5) + QStringList{Lgn(491), "00001"} + dots(6)
           + QStringList{Lgn(492), "00002", "00003"} + dots(5)
           + QStringList{Lgn(493), "00004", "00099"} + dots(8);
}

// Joins the lines with CRLF, adds a final CRLF and encodes as Latin-1; Truncate lets a rewritten
// name replace earlier content. A failed open makes QVERIFY return from this helper only, so the
// caller carries on and fails later.
void writeResult(const QString &name, const QStringList &lines)
{
    QFile f(fixtures::resultsFolder() + u'/' + name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// Item texts in row order, so a whole list compares in one QCOMPARE.
QStringList items(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Expected rows text for a card of the fixture's plain lotto game, built with the same
// ChgtBaseVersLB the reader uses, so the detailed-listing expectations need no hard-coded grids.
QString rowsOf(int card)
{
    return results::ChgtBaseVersLB(fixtures::plainLottoLine(card), CardShape::Lotto);
}

// Snapshot of the last printListing call; count grows by one per call, so a test can tell "nothing
// printed" (0) from one print.
struct Printed {
    QStringList lines;
    QString title, code;
    int count = 0;
};

} // namespace

class TestResultReader : public QObject {
    Q_OBJECT

    RecordingNotifier *m_notes = nullptr;
    Printed m_printed;

    // Each printListing call overwrites m_printed with its arguments and the previous count plus
    // one. The window is shown because several tests check isVisible afterwards and the
    // mouse-driven test needs a mapped window. The lambda captures this, so the window must not
    // outlive the test object; the unique_ptr ends it with the test.
    std::unique_ptr<TfrmEditRes> openReader()
    {
        auto w = std::make_unique<TfrmEditRes>();
        w->printListing = [this](const QStringList &lines, const QString &title,
                                 const QString &code) {
            m_printed = {lines, title, code, m_printed.count + 1};
        };
        w->show();
        return w;
    }

    // Selects the one item with exactly this text; QCOMPARE fails when the name is missing or
    // listed twice.
    void choose(TfrmEditRes &w, const QString &file)
    {
        const auto found = w.ListBox1->findItems(file, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        w.ListBox1->setCurrentItem(found.first());
    }

private slots:
    // Every test starts in French, with ClicLB 0 so the first game is preselected, an empty
    // results folder registered as LocaAppResult, and freshly written games. In Loto.dat, card 1
    // belongs to Martin, card 2 has no holder, card 3 belongs to "100% Loto" and card 4 to Durand.
    // Loto2.dat has a single card with no holder.
    void init()
    {
        m_notes = new RecordingNotifier;
        m_printed = {};
        sharedValues().Langue = QStringLiteral("Frc");
        QDir(fixtures::resultsFolder()).removeRecursively();
        QDir().mkpath(fixtures::resultsFolder());
        EcritureRegistre(QStringLiteral("LocaAppResult"), fixtures::resultsFolder());
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        QDir(gamesFolder()).removeRecursively();
        fixtures::writeGame(
            QStringLiteral("Loto.dat"),
            {{"J", {}, "Martin"}, {"J", {}, {}}, {"J", {}, "100% Loto"}, {"J", {}, "Durand"}});
        fixtures::writeGame(QStringLiteral("Loto2.dat"), {{"J", {}, {}}});
    }
    // Language goes back to French so a test that switched it leaves the next one unaffected.
    void cleanup()
    {
        delete m_notes;
        m_notes = nullptr;
        sharedValues().Langue = QStringLiteral("Frc");
    }

    // A lotto row gives nine cells of three characters, one per tens column, with ".00" for an
    // empty column, then ".-" to end the row.
    void rowsTextOfLottoAndBingoCards()
    {
        const QString lotto = fixtures::lottoLine(
            7, {{{5, 21, 45, 63, 71}, {12, 32, 52, 72, 83}, {1, 30, 50, 79, 90}}});
        const QString rows = results::ChgtBaseVersLB(lotto, CardShape::Lotto);
        QVERIFY(rows.startsWith(QStringLiteral(".05.00.21.00.45.00.63.71.00.-.00.12.00.32")));
        // Worked size: 3 rows × (9 cells × 3 + 2 for ".-") = 87 characters, with one ".-" per row.
        QCOMPARE(rows.size(), 3 * (9 * 3 + 2));
        QCOMPARE(rows.count(QStringLiteral(".-")), 3);

        // Bingo: five rows of five, columns B to O; the free centre as stored.
        const QString bingo = results::ChgtBaseVersLB(fixtures::bingoLine(3), CardShape::Bingo);
        // Bingo: 5 rows × (5 cells × 3 + 2) = 85 characters.
        QCOMPARE(bingo.size(), 5 * (5 * 3 + 2));
        QVERIFY(bingo.startsWith(QStringLiteral(".01.16.31.46.61.-.02.17.32.47.62.-.03.18.ZZ")));
    }

    // Only names that begin with the game's exact name and are .txt files are listed. The
    // lower-case "loto.dat", the .doc file, the Loto2.dat file and a directory named like a result
    // are all left out.
    void gameListsOnlyItsOwnResultsSortedWithoutCase()
    {
        for (const char *name :
             {"Loto.dat Date sam 12 déc.txt", "loto.dat Date x.txt", "Loto.dat Date Lun 14 déc.txt",
              "Loto2.dat Date dim 13 déc.txt", "Loto.dat notes.doc"})
            writeResult(QString::fromUtf8(name), {"x"});
        QDir().mkpath(fixtures::resultsFolder() + QStringLiteral("/Loto.dat old.txt"));
        QCOMPARE(results::resultFilesOf(fixtures::resultsFolder(), QStringLiteral("Loto.dat")),
                 (QStringList{"Loto.dat Date Lun 14 déc.txt", "Loto.dat Date sam 12 déc.txt"}));

        auto w = openReader();
        // With ClicLB at 0 the first game is preselected, and the synthetic listing (RadioButton1)
        // is the default choice.
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Loto.dat"));
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(items(w->ListBox1).size(), 2);
        // Choosing the second game refills the list with that game's results only.
        w->ComboBox1->setCurrentIndex(1);
        QCOMPARE(items(w->ListBox1), QStringList{"Loto2.dat Date dim 13 déc.txt"});
    }

    void preselectionPastTheEndTakesTheFirstGame()
    {
        // A stored preselection of 7 is past the two games, so the reader falls back to index 0.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("7"));
        auto w = openReader();
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Loto.dat"));
        // Typing in the games list changes nothing.
        QTest::keyClicks(w->ComboBox1, QStringLiteral("L2"));
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Loto.dat"));
    }

    // With no result file the list holds a single placeholder item. Reading with nothing selected
    // gives notice 309/310. Selecting the placeholder and reading gives 372 instead, and in
    // neither case is anything printed or the window closed.
    void noResultShows380ThenReadingItShows372()
    {
        auto w = openReader();
        QCOMPARE(items(w->ListBox1), QStringList{Lgn(380)});
        w->Button1Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(309) + u'\r' + Lgn(310)});
        m_notes->clear();
        w->ListBox1->setCurrentRow(0);
        w->Button1Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(372)});
        QCOMPARE(m_printed.count, 0);
        QVERIFY(w->isVisible());
    }

    // The game file is removed after the reader opened. Both listing kinds report 311/312, so the
    // game is checked before the choice between synthesis and detail, nothing prints and the
    // reader stays open.
    void gameDeletedWhileOpenIsReported()
    {
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc 2026 17-55-32.txt");
        writeResult(name, lottoResult());
        auto w = openReader();
        choose(*w, name);
        QVERIFY(QFile::remove(gamesFolder() + QStringLiteral("/Loto.dat")));
        for (QRadioButton *kind : {w->RadioButton1, w->RadioButton2}) {
            m_notes->clear();
            kind->setChecked(true);
            w->Button1Click();
            QCOMPARE(m_notes->texts(), QStringList{Lgn(311) + u'\r' + Lgn(312)});
        }
        QCOMPARE(m_printed.count, 0);
        QVERIFY(w->isVisible());
    }

    void placeholdersWithoutFolders()
    {
        // An empty results location fills the list with the two placeholder texts instead of file
        // names.
        EcritureRegistre(QStringLiteral("LocaAppResult"), QString());
        auto w = openReader();
        QCOMPARE(items(w->ListBox1),
                 (QStringList{"Créez un répertoire ...", "Anomalie, réouvrir le programme ..."}));
        // The emptied LocaAppCart shows in the games combo as two items, the first being the
        // "images unavailable" text.
        EcritureRegistre(QStringLiteral("LocaAppCart"), QString());
        auto v = openReader();
        QCOMPARE(v->ComboBox1->count(), 2);
        QCOMPARE(v->ComboBox1->itemText(0), QStringLiteral("Images indisponibles"));
    }

    // The synthesis (the default RadioButton1) prints the result file's lines unchanged, under
    // code "Result" and with the file name as title.
    void synthesisPrintsTheFileAsItStands()
    {
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc 2026 17-55-32.txt");
        writeResult(name, lottoResult());
        auto w = openReader();
        choose(*w, name);
        w->Button1Click();
        QCOMPARE(m_printed.count, 1);
        QVERIFY(!w->isVisible()); // the reader closes before the print window shows
        QCOMPARE(m_printed.code, QStringLiteral("Result"));
        QCOMPARE(m_printed.title, name);
        QCOMPARE(m_printed.lines, lottoResult());
        // Rows of eight, each block starting a row; the last three fillers are left out.
        const QStringList rows = listingRows(m_printed.lines, m_printed.code);
        // Rows of eight: blocks of 8, 8, 8 and 11 lines give 4 rows. rows[3] keeps the block's
        // first eight lines (3 + 5 dots) and drops the other three fillers.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1], (QStringList{Lgn(491), "00001"} + dots(6)).join(u'\t'));
        QCOMPARE(rows[3], (QStringList{Lgn(493), "00004", "00099"} + dots(5)).join(u'\t'));
    }

    // A double-click with RadioButton2 checked prints the detailed listing, coded "ResultN" and
    // titled with text 373 before the file name.
    void detailedListingNamesEachWinner()
    {
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc 2026 17-55-32.txt");
        writeResult(name, lottoResult());
        auto w = openReader();
        choose(*w, name);
        w->RadioButton2->setChecked(true);
        QListWidgetItem *item = w->ListBox1->currentItem();
        emit w->ListBox1->itemDoubleClicked(item);
        QCOMPARE(m_printed.count, 1);
        QCOMPARE(m_printed.code, QStringLiteral("ResultN"));
        QCOMPARE(m_printed.title, Lgn(373) + name);
        // Card 99 lies past the end of the game: no line, and the listing goes on.
        QCOMPARE(m_printed.lines, (QStringList{"GR > 00001  >  " + rowsOf(1) + "  >  Martin",
                                               "2L > 00002  >  " + rowsOf(2) + "  >  ",
                                               "2L > 00003  >  " + rowsOf(3) + "  >  100% Loto",
                                               "1L > 00004  >  " + rowsOf(4) + "  >  Durand"}));
        // Skipping card 99 raises no notice at all.
        QVERIFY(m_notes->seen().isEmpty());

        // A holder with "%" in the name prints as it is.
        TMainForm form;
        // Sends the lines through a TMainForm's print engine and scans every draw op on the
        // preview's first page; found stays true once any op ends with the holder text.
        EnvoiTab(form.engine(), m_printed.lines, m_printed.code, m_printed.title);
        bool found = false;
        for (const DrawOp &op : form.PrintPreview().page(0).ops)
            found = found || op.text.endsWith(QStringLiteral("  >  100% Loto"));
        QVERIFY(found);
    }

    // The detailed listing of a game cut short would leave out its winners
    // past the cut: the reader tells the damage, the file named, prints
    // nothing and stays open. The synthetic listing reads no game and prints.
    void detailedListingOfAGameCutShortIsTold()
    {
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc 2026 17-55-32.txt");
        writeResult(name, lottoResult());
        const QString game = gamesFolder() + QStringLiteral("/Loto.dat");
        const QByteArray bytes = fixtures::cutGame(game, 4, 2);
        auto w = openReader();
        // Real mouse clicks need a mapped window, so the test waits until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // A radio button takes clicks on its mark and text only, at its left.
        const auto tick = [](QRadioButton *b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        };
        tick(w->RadioButton2);
        QVERIFY(w->RadioButton2->isChecked());
        const auto found = w->ListBox1->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // Clicking the centre of the item's rectangle on the viewport selects it the way a user
        // would.
        QTest::mouseClick(w->ListBox1->viewport(), Qt::LeftButton, {},
                          w->ListBox1->visualItemRect(found.first()).center());
        QVERIFY(found.first()->isSelected());
        QTest::mouseClick(w->Button1, Qt::LeftButton, {}, w->Button1->rect().center());
        // The error notice names the full game path and the counts (2 of 4), and uses the error
        // icon.
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Le fichier n'a pas pu être lu :\r") + game
                             + QStringLiteral("\rle fichier « Loto.dat » ne contient que 2 "
                                              "carte(s) sur les 4 qu'il doit contenir : il est "
                                              "endommagé")});
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
        QCOMPARE(m_printed.count, 0);
        QVERIFY(w->isVisible());

        tick(w->RadioButton1);
        QVERIFY(w->RadioButton1->isChecked());
        QTest::mouseClick(w->Button1, Qt::LeftButton, {}, w->Button1->rect().center());
        QCOMPARE(m_printed.count, 1);
        QCOMPARE(m_printed.lines, lottoResult());
        // The synthesis after the failed detail adds no notice: the only notice seen is the
        // earlier error.
        QCOMPARE(m_notes->seen().size(), 1);
        // Neither listing changed the damaged game file: its bytes still equal those cutGame
        // returned.
        QCOMPARE(fixtures::fileBytes(game), bytes);
    }

    // Labels are looked up after switching to English, so the block headers in lines match the
    // English texts, and detailedLines turns them into FL, 2R and 1R.
    void englishLabelsAndUnreadableRecords()
    {
        sharedValues().Langue = QStringLiteral("Eng");
        GameFile f(gamesFolder() + QStringLiteral("/Loto.dat"));
        QVERIFY(f.open());
        const QStringList lines =
            QStringList{Lgn(491), "00001", Lgn(492), "00002", Lgn(493), "00004", "00000", "123"};
        const QStringList out = results::detailedLines(f, CardShape::Lotto, lines);
        // Cards 00001, 00002 and 00004 give a line each, while "00000" and "123" give none, so 3
        // lines.
        QCOMPARE(out.size(), 3);
        QVERIFY(out[0].startsWith(QStringLiteral("FL > 00001")));
        QVERIFY(out[1].startsWith(QStringLiteral("2R > 00002")));
        QVERIFY(out[2].startsWith(QStringLiteral("1R > 00004")));
        f.close();

        // A game file cut short after the listing was chosen: the cards it
        // still holds are listed, the others give no line.
        QFile cut(gamesFolder() + QStringLiteral("/Loto.dat"));
        // After the file is shrunk, the same GameFile is opened again and the language set back to
        // French, so Lgn(491) below is the French label.
        QVERIFY(cut.resize(3 * TCarte::Size + 100));
        QVERIFY(f.open());
        sharedValues().Langue = QStringLiteral("Frc");
        const QStringList kept = results::detailedLines(
            f, CardShape::Lotto, {Lgn(491), "00001", "00002", "00003", "00004"});
        // Of the four cards asked for, only two lines come back, and the call still returns
        // normally.
        QCOMPARE(kept.size(), 2);
    }

    void bingoBlocksHaveTheirOwnLabels()
    {
        // A three-card game written with the extra "AR" and "US" arguments, which shapeOf reads
        // back as a bingo game.
        fixtures::writeGame(QStringLiteral("Bingo.dat"),
                            {{"J", fixtures::bingoLine(1), "Petit"},
                             {"J", fixtures::bingoLine(2, 3), {}},
                             {"J", fixtures::bingoLine(3, 5), {}}},
                            QStringLiteral("AR"), QStringLiteral("US"));
        GameFile f(gamesFolder() + QStringLiteral("/Bingo.dat"));
        QVERIFY(f.open());
        QCOMPARE(results::shapeOf(f), CardShape::Bingo);
        // Five blocks of eight lines: the drawn numbers (490), the 491 block, two blocks with
        // free-text labels, and an "En jeu" block naming all three cards.
        const QStringList lines =
            QStringList{Lgn(490), "07"} + dots(6) + QStringList{Lgn(491), "00001"} + dots(6)
            + QStringList{"mdl A", "00002"} + dots(6) + QStringList{"MDL B", "00003"} + dots(6)
            + QStringList{"En jeu", "00001", "00002", "00003"} + dots(4);
        const QStringList out = results::detailedLines(f, CardShape::Bingo, lines);
        const QString bingoRows = results::ChgtBaseVersLB(fixtures::bingoLine(1), CardShape::Bingo);
        // The drawn-number block and the "En jeu" block give no lines. The free-text labels "mdl
        // A" and "MDL B" are used as labels exactly as written, with their case kept.
        QCOMPARE(out, (QStringList{
                          "GR > 00001  >  " + bingoRows + "  >  Petit",
                          "mdl A > 00002  >  "
                              + results::ChgtBaseVersLB(fixtures::bingoLine(2, 3), CardShape::Bingo)
                              + "  >  ",
                          "MDL B > 00003  >  "
                              + results::ChgtBaseVersLB(fixtures::bingoLine(3, 5), CardShape::Bingo)
                              + "  >  "}));
    }

    void deleteAsksThenTrashes()
    {
        const QString a = QStringLiteral("Loto.dat Date a.txt");
        const QString b = QStringLiteral("Loto.dat Date b.txt");
        writeResult(a, {"x"});
        writeResult(b, {"x"});
        auto w = openReader();
        // Delete with nothing selected gives notice 377/310 and deletes nothing.
        w->Button2Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(377) + u'\r' + Lgn(310)});

        m_notes->clear();
        choose(*w, a);
        // The answer is queued before the click that asks the question. Answering No records text
        // 379 and leaves both files listed.
        m_notes->answerNext(No);
        w->Button2Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(379)});
        QCOMPARE(items(w->ListBox1), (QStringList{a, b}));

        choose(*w, a);
        // Answering Yes moves the file into the Trash/files folder under GetSpecialFolderPath and
        // drops it from the list.
        m_notes->answerNext(Yes);
        w->Button2Click();
        QCOMPARE(items(w->ListBox1), QStringList{b});
        QVERIFY(!QFileInfo::exists(fixtures::resultsFolder() + u'/' + a));
        QVERIFY(QFileInfo::exists(GetSpecialFolderPath() + QStringLiteral("/Trash/files/") + a));
    }

    void refusedTrashIsReportedAndTheFileStaysListed()
    {
        const QString a = QStringLiteral("Loto.dat Date a.txt");
        writeResult(a, {"x"});
        auto w = openReader();
        const QString trash = GetSpecialFolderPath() + QStringLiteral("/Trash");
        // Any trash folder left from an earlier test is removed, and a plain file named Trash is
        // put in its place so the move to the trash cannot succeed.
        QDir(trash).removeRecursively();
        QFile blocker(trash);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        choose(*w, a);
        m_notes->answerNext(Yes);
        w->Button2Click();
        // The blocking file is removed right after the click, so later tests get a usable trash.
        QFile::remove(trash);
        // Two notices are recorded, the question and then an error, and the file stays listed.
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Error);
        QCOMPARE(items(w->ListBox1), QStringList{a});
    }

    void deletingAVanishedFileSays378()
    {
        const QString a = QStringLiteral("Loto.dat Date a.txt");
        writeResult(a, {"x"});
        auto w = openReader();
        choose(*w, a);
        // The file disappears from disk after it was listed and selected.
        QFile::remove(fixtures::resultsFolder() + u'/' + a);
        w->Button2Click();
        // The reader reports 378/312 and relists the folder, which now shows the placeholder 380.
        QCOMPARE(m_notes->texts(), QStringList{Lgn(378) + u'\r' + Lgn(312)});
        QCOMPARE(items(w->ListBox1), QStringList{Lgn(380)});
    }
};

// The test class is declared in this source file, so the moc output included just below supplies
// its meta-object code.
VQ_TEST_MAIN(TestResultReader)
#include "test_result_reader.moc"
