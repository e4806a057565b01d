/*
 * Drives the card-list print window through its widgets and checks what it hands to the preview
 * hook and which notices it raises. Each test clears the games folder, writes game files with the
 * issuing fixtures and stores the settings it needs before constructing the window. The
 * showPrintWindow hook is replaced by a lambda that counts calls, so no real print window opens. A
 * RecordingNotifier collects the notices, so each test can assert on their text and icon.
 */
#include "vq_test.h"

#include "games/card_record.h"
#include "games/game_header.h"
#include "issuing_fixtures.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/card_list_window.h"
#include "printing/page_document.h"
#include "printing/print_window.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

using issuefix::card;

namespace {

// Card line shared by the game files below, used as an ordinary card after the header record
// "00000,00".
const QString kLine = QStringLiteral(
    "00001,03,08,00,00,00,10,25,00,00,37,34,33,00,45,44,51,00,53,00,61,00,00,71,78,84,00,00");

} // namespace

class TestFrmImpress : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole class: points the games-folder setting at the fixtures' folder,
    // where gameOf writes the files the window lists.
    void initTestCase() { EcritureRegistre(QStringLiteral("LocaAppCart"), gamesFolder()); }

    // Both rows expect exactly one preview. The row only switches the state of B.dat's second card
    // so that the list the chosen radio button asks for holds one card.
    void previewOfEitherListThenClose_data()
    {
        QTest::addColumn<bool>("inPlay");
        QTest::addColumn<int>("shown");
        QTest::newRow("out of play") << false << 1;
        QTest::newRow("in play") << true << 1;
    }
    void previewOfEitherListThenClose()
    {
        QFETCH(bool, inPlay);
        QFETCH(int, shown);
        RecordingNotifier notes;
        issuefix::clearGames();
        // A.dat holds only a header record. B.dat adds one card in the state that this row's radio
        // button lists.
        issuefix::gameOf(QStringLiteral("A.dat"), {card(QStringLiteral("00000,00"), "J")});
        const QString path =
            issuefix::gameOf(QStringLiteral("B.dat"), {card(QStringLiteral("00000,00"), "J"),
                                                       card(kLine, inPlay ? "J" : "E", {}, "Zoé")});
        // A stored position past the list takes the first game.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("7"));
        TfrmImpress w;
        int seen = 0;
        // Counts calls and checks that the built document has a single page for the single listed
        // card.
        w.showPrintWindow = [&](TMainForm &form) {
            ++seen;
            QCOMPARE(form.PrintPreview().TotalPages(), 1);
        };
        w.show();
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("A.dat"));
        // Button1 is enabled because at least one game is listed; noGameLeavesThePreviewOff covers
        // the empty case.
        QVERIFY(w.Button1->isEnabled());
        w.ComboBox1->setCurrentIndex(1);
        (inPlay ? w.RadioButton2 : w.RadioButton1)->setChecked(true);
        // RadioButton2 gives the code "Jeu" and RadioButton1 gives "Editee"; index 1 in the combo
        // box is B.dat.
        QCOMPARE(w.chosenCode(), QString::fromLatin1(inPlay ? "Jeu" : "Editee"));
        QCOMPARE(w.chosenGamePath(), path);
        w.Button1->click();
        QCOMPARE(seen, shown);
        // One click both previews and accepts, so afterwards the dialog is hidden with the
        // Accepted result.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QVERIFY(notes.seen().isEmpty());
    }

    // A game cut short lists nothing: its list would leave out the lost
    // cards without a word. The window tells the damage, its file named,
    // shows no preview and stays open for another game.
    void gameCutShortIsToldAndNothingPreviewed()
    {
        RecordingNotifier notes;
        issuefix::clearGames();
        issuefix::gameOf(QStringLiteral("A.dat"),
                         {card(QStringLiteral("00000,00"), "J"), card(kLine, "J", {}, "Zoé")});
        const QString cut =
            issuefix::gameOf(QStringLiteral("Coupé.dat"),
                             {card(QStringLiteral("00000,00"), "J"), card(kLine, "J", {}, "Zoé")});
        // The file holds two records; cutting it 100 bytes short of 2 × TCarte::Size leaves its
        // second card incomplete.
        QVERIFY(QFile::resize(cut, 2 * TCarte::Size - 100));
        // Index 0 selects A.dat first, so the clicks below must move the combo box to the damaged
        // file.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        TfrmImpress w;
        int previews = 0;
        w.showPrintWindow = [&](TMainForm &) { ++previews; };
        // The window is made modal and waited on until active, so the simulated mouse clicks below
        // reach it.
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("Coupé.dat"));
        // The click lands 8 pixels in from the button's left edge, at half its height, rather than
        // at the centre.
        QTest::mouseClick(w.RadioButton2, Qt::LeftButton, {},
                          QPoint(8, w.RadioButton2->height() / 2));
        QVERIFY(w.RadioButton2->isChecked());
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        // A single notice is expected: text 321 joined to the reason, which names the file in
        // French quotes.
        QCOMPARE(notes.texts(),
                 QStringList{notices::withReason(
                     Lgn(321), QStringLiteral("le fichier « Coupé.dat » se termine par une carte "
                                              "incomplète : il est endommagé"))});
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QCOMPARE(previews, 0);
        QVERIFY(w.isVisible());

        // After the error the window still works: choosing the intact A.dat and clicking again
        // gives one preview and no further notice.
        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("A.dat"));
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        QCOMPARE(previews, 1);
        QCOMPARE(notes.seen().size(), 1);
    }

    void noGameLeavesThePreviewOff()
    {
        issuefix::clearGames();
        TfrmImpress w;
        w.show();
        // With no game files the combo box is empty and the preview button stays disabled; the
        // title and button text are the window's fixed labels.
        QVERIFY(!w.Button1->isEnabled());
        QCOMPARE(w.windowTitle(), QStringLiteral("Impressions ..."));
        QCOMPARE(w.Button1->text(), QStringLiteral("Lancer Aperçu"));
    }
};

VQ_TEST_MAIN(TestFrmImpress)
#include "test_card_list_window.moc"
