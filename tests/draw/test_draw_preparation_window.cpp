/*
 * Drives the TfrmEchange preparation window through its widgets as a user or a barcode scanner
 * would, checking lists, labels, stored settings, notices and the game file. Before each test,
 * init empties the games folder and resets the ClicLB and InfEchange settings, so every test
 * writes its own games and sets its own preferences before building the window. Questions go
 * through a RecordingNotifier, whose queued answers reply in the user's place, and the log of
 * notices is checked afterwards. Draw launches are caught through the showDrawWindow hook, so the
 * prepared draw window can be inspected and closed from within the test.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "draw/draw_preparation_window.h"
#include "draw/draw_window.h"
#include "game_fixture.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/progress_dialog.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cerrno>

using fixtures::FixtureCard;

namespace {

// In play: 1 (holder), 2, 5, 8; out of play: 3 (holder), 6; 4 available.
QList<FixtureCard> eightCards()
{
    return {{"J", {}, "Martin"}, {"J", {}, {}}, {"E", {}, "Durand"}, {"D", {}, {}},
            {"J", {}, {}},       {"E", {}, {}}, {"Z", {}, {}},       {"J", {}, {}}};
}

// Reads the text of column 0 in every row of the view's model, top to bottom.
QStringList shown(QListView *view)
{
    QStringList items;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        items << view->model()->index(r, 0).data().toString();
    return items;
}

// Reads a record straight from the file; n must name a record the file holds.
TCarte record(const QString &path, int n)
{
    GameFile f(path);
    f.open(GameFile::Mode::Read);
    return *f.read(n);
}

// Types a code the way a scanner does: twelve digits, the check digit, Enter.
void scan(QWidget *focus, const QString &card)
{
    // "1234567" is the prefix that RepriseCB returns for fixture games, so these codes match the
    // game that is open.
    QTest::keyClicks(focus, QStringLiteral("1234567") + card + QStringLiteral("4"));
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

class TestFrmEchange : public QObject {
    Q_OBJECT

    FakeSoundPlayer m_sound;

private slots:
    void initTestCase()
    {
        // Registers the fake sound player for draws; the results folder is created because a
        // finished draw writes a result file there.
        draw::setDrawSoundPlayer(&m_sound);
        QDir().mkpath(fixtures::resultsFolder());
    }

    void init()
    {
        // Removes every game left by an earlier test, so the game list holds only what the current
        // test writes.
        for (const QString &f : QDir(gamesFolder()).entryList(QDir::Files))
            QFile::remove(gamesFolder() + u'/' + f);
        // Resets ClicLB to "0" and InfEchange to "T" so a test's stored choices do not carry over
        // into the next one.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T"));
    }

    void openingLoadsThePreselectedGame()
    {
        RecordingNotifier notes;
        fixtures::writeGame(QStringLiteral("A.dat"), {{"J", {}, {}}});
        fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        // With ClicLB stored as "1", the window must open on B.dat rather than A.dat, loading its
        // eight cards.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        // Stored "P" must check RadioButton2; the three stored settings are read when the window
        // opens.
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("P"));
        EcritureRegistre(QStringLiteral("BlqDbleClicSG"), QStringLiteral("O"));
        TfrmEchange w;
        w.show();
        QCOMPARE(w.windowTitle(), Lgn(87));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("B.dat"));
        QCOMPARE(shown(w.ListBox1), (QStringList{"00001", "00002", "00005", "00008"}));
        QCOMPARE(shown(w.ListBox2), (QStringList{"00003", "00006"}));
        // Label5 and Label6 show the sizes of the in-play and out-of-play lists.
        QCOMPARE(w.Label5->text(), QStringLiteral("4"));
        QCOMPARE(w.Label6->text(), QStringLiteral("2"));
        QVERIFY(w.RadioButton2->isChecked());
        QVERIFY(w.CheckBox1->isChecked());
        // Button7, the one the launch tests click, is visible while Button1 is hidden.
        QVERIFY(w.Button7->isVisibleTo(&w));
        QVERIFY(!w.Button1->isVisibleTo(&w));
        // RepriseCB yields the game's barcode prefix, the one that scans must carry.
        QCOMPARE(w.RepriseCB(), QStringLiteral("1234567"));
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(vqtest::undrawableButtonText(&w), QString());
    }

    // The opening's fixed parts: a stored mode that is no choice falls back
    // to the default and is stored again; the game-type list holds its own
    // entries only and starts empty; the series fields take 5,000
    // characters; the selection fields are cleared once after the opening.
    void openingDefaults()
    {
        RecordingNotifier notes;
        fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        // A stored "X" is no valid mode, so the window must check RadioButton1 and store "T"
        // again.
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("X"));
        TfrmEchange w;
        w.show();
        // This text is typed before the one-time clearing runs, so the check on Edit1 further down
        // shows that the clearing took place.
        w.Edit1->setText(QStringLiteral("12"));
        QVERIFY(w.RadioButton1->isChecked());
        QCOMPARE(LectureRegistreTexte(QStringLiteral("InfEchange")), QStringLiteral("T"));
        w.Edit1->clear();
        w.Edit3->setText(QStringLiteral("2"));
        // Queues "yes" for the question that the move asks.
        notes.answerNext(Yes);
        w.Button2Click();
        w.Edit1->setText(QStringLiteral("12"));
        QVERIFY(!w.lists().isInPlay(QStringLiteral("00002")));

        QCOMPARE(w.ComboBox4->count(), 69);
        QCOMPARE(w.ComboBox4->itemText(0), preparation::gameTypeChoices().first());
        QCOMPARE(w.ComboBox4->currentText(), QString());
        QCOMPARE(w.Edit3->maxLength(), 5000);
        QCOMPARE(w.Edit6->maxLength(), 5000);
        QTRY_VERIFY(w.Edit1->text().isEmpty());
        w.Edit4->setText(QStringLiteral("3"));
        // Waits long enough for a second clearing to have shown, had there been one.
        QTest::qWait(150);
        QCOMPARE(w.Edit4->text(), QStringLiteral("3")); // once only
    }

    void seriesSelectionAndMoveButton()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        const QByteArray before = fixtures::fileBytes(path);
        TfrmEchange w;
        w.show();
        // "1.5" selects cards 00001 and 00005: the group title counts two, and those are the cards
        // that leave ListBox1.
        w.Edit3->setText(QStringLiteral("1.5"));
        QCOMPARE(w.gbl->title(), Lgn(349) + QStringLiteral("2") + Lgn(350));
        notes.answerNext(Yes);
        w.Button2Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(343) + QStringLiteral("2") + Lgn(345)});
        QCOMPARE(shown(w.ListBox1), (QStringList{"00002", "00008"}));
        QCOMPARE(shown(w.ListBox2), (QStringList{"00001", "00003", "00005", "00006"}));
        QCOMPARE(w.Label5->text(), QStringLiteral("2"));
        // After the move the selection field is emptied, and in mode T the file is left unchanged.
        QVERIFY(w.Edit3->text().isEmpty());
        QCOMPARE(fixtures::fileBytes(path), before);

        notes.clear();
        // With nothing selected any more, Button3 gives the Lgn(314)/Lgn(315) notice.
        w.Button3Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(314) + u'\r' + Lgn(315)});
    }

    // Each scan toggles its card without a question; codes that name no card
    // of the lists move nothing, whatever was selected before.
    void scannerTogglesCards()
    {
        RecordingNotifier notes;
        fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        TfrmEchange w;
        w.show();
        // Key clicks only reach Edit1 once the window is active and the field holds focus.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus();
        QCOMPARE(QApplication::focusWidget(), w.Edit1);

        // Card 00006 is out of play, so the scan brings it into play without putting any question.
        scan(w.Edit1, QStringLiteral("00006"));
        QCOMPARE(shown(w.ListBox1), (QStringList{"00001", "00002", "00005", "00006", "00008"}));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join("|")));
        QTRY_VERIFY(w.Edit1->text().isEmpty()); // the digits typed into the field go
        // Focus may have moved after the first scan, so the keys go to whatever widget holds focus
        // now.
        scan(QApplication::focusWidget(), QStringLiteral("00006"));
        QCOMPARE(shown(w.ListBox2), (QStringList{"00003", "00006"}));

        // Something selected, then a card that is in neither list.
        w.Edit3->setText(QStringLiteral("2"));
        w.Edit3->setFocus();
        scan(w.Edit3, QStringLiteral("00004"));
        scan(QApplication::focusWidget(), QStringLiteral("09999"));
        QCOMPARE(shown(w.ListBox1), (QStringList{"00001", "00002", "00005", "00008"}));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join("|")));
        // Another game's code.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("765432100002"));
        QCOMPARE(shown(w.ListBox1), (QStringList{"00001", "00002", "00005", "00008"}));
    }

    // A game whose new barcode the disk refuses: the box says why, and the
    // code is not used for scans (after a power cut the game would get
    // another one).
    void refusedBarcodeIsToldAndNotUsed()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        {
            // A game issued with no barcode yet.
            GameFile file(path);
            QVERIFY(file.open(GameFile::Mode::ReadWrite));
            // Empties InfMB in header record 0 so that the game has no barcode yet, which
            // RechercheCodeBarre then confirms.
            TCarte header = *file.read(0);
            header.setText(TCarte::InfMB, QString());
            QVERIFY(file.write(0, header));
        }
        QVERIFY(RechercheCodeBarre(QStringLiteral("B.dat")).isEmpty());
        DiskSyncs syncs;
        // Makes the sync fail when the window tries to store the game's new barcode.
        syncs.failSyncsOf(path, EIO);
        TfrmEchange w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window attempts exactly one sync while it opens.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        // A single error notice: the sync failure wrapped by barcodeNotWrittenText, then a line
        // saying no card can be scanned.
        QCOMPARE(notes.seen().first().text,
                 barcodeNotWrittenText(syncFailureText(path, EIO))
                     + QStringLiteral("\nAucune carte ne peut être lue au scanner."));
        // The refused code is neither used for scans nor left in the file, while the lists still
        // load.
        QCOMPARE(w.RepriseCB(), QString());
        QVERIFY(RechercheCodeBarre(QStringLiteral("B.dat")).isEmpty());
        QCOMPARE(shown(w.ListBox1), (QStringList{"00001", "00002", "00005", "00008"}));
    }

    // In permanent mode a scan that would erase a holder's data asks first.
    void permanentScanAsksBeforeErasingAHolder()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("P"));
        TfrmEchange w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus();

        // "No" keeps card 1 in play with its holder name still in the file.
        notes.answerNext(No);
        scan(w.Edit1, QStringLiteral("00001"));
        QCOMPARE(notes.texts(), QStringList{Lgn(344) + QStringLiteral("1") + Lgn(345)});
        QVERIFY(w.lists().isInPlay(QStringLiteral("00001")));
        QCOMPARE(record(path, 1).text(TCarte::Nom), QStringLiteral("Martin"));

        // A card without holder data moves at once, written into the file.
        notes.clear();
        // Card 2 has no holder, so it moves without a question and E is written to its record at
        // once.
        scan(QApplication::focusWidget(), QStringLiteral("00002"));
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(record(path, 2).text(TCarte::EtatCarte), QStringLiteral("E"));

        // "Yes" moves card 1 and erases its holder name in the file.
        notes.answerNext(Yes);
        scan(QApplication::focusWidget(), QStringLiteral("00001"));
        QCOMPARE(record(path, 1).text(TCarte::EtatCarte), QStringLiteral("E"));
        QVERIFY(record(path, 1).text(TCarte::Nom).isEmpty());
    }

    // A scan that comes while a question is open answers nothing and moves
    // nothing: the holder's name stays.
    void scanWhileAQuestionIsOpen()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("P"));
        TfrmEchange w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Edit1->setFocus();

        bool stillOpen = false;
        // While the first question is pending, this opens a real modal box and scans card 00003
        // into it. It records whether the box is still open and unanswered, then answers "no". Any
        // later notice gets NoButton and does not block.
        notes.responder = [&](const Notice &) -> int {
            if (notes.seen().size() > 1)
                return NoButton;
            QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No, &w);
            box.setDefaultButton(QMessageBox::Yes);
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            if (!QTest::qWaitForWindowActive(&box))
                return No;
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
            scan(focus, QStringLiteral("00003"));
            // The Return of the scan would press the default "yes" had it reached the box, so an
            // open box with no clicked button shows the keystrokes answered nothing.
            stillOpen = box.isVisible() && box.clickedButton() == nullptr;
            return No;
        };
        scan(w.Edit1, QStringLiteral("00001"));
        // Cleared so that later notices are no longer routed to the lambda.
        notes.responder = nullptr;
        QVERIFY(stillOpen);
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY(w.lists().isInPlay(QStringLiteral("00001")));
        // The scan made during the question must not have brought card 00003 into play.
        QVERIFY(!w.lists().isInPlay(QStringLiteral("00003")));
        QCOMPARE(record(path, 1).text(TCarte::Nom), QStringLiteral("Martin"));
        QCOMPARE(record(path, 3).text(TCarte::Nom), QStringLiteral("Durand"));
    }

    void launchRefusedOnAnotherProgramsGame()
    {
        RecordingNotifier notes;
        fixtures::writeGame(QStringLiteral("Old.dat"), eightCards(), QStringLiteral("KW"));
        TfrmEchange w;
        bool opened = false;
        // The hook runs in place of showing the draw window; opened records whether a draw began.
        w.showDrawWindow = [&opened](draw::DrawWindow &) { opened = true; };
        w.show();
        w.Button7->click();
        QVERIFY(!opened);
        QCOMPARE(notes.texts(), QStringList{preparation::wrongMarkText()});
        // After the refusal no draw is marked as running.
        QVERIFY(!w.TirageEnCoursYN());
    }

    void launchWithNoCardInPlay()
    {
        RecordingNotifier notes;
        // The only card is out of play, so there is nothing to launch; the last notice has title
        // Lgn(342).
        fixtures::writeGame(QStringLiteral("Empty.dat"), {{"E", {}, {}}});
        TfrmEchange w;
        bool opened = false;
        w.showDrawWindow = [&opened](draw::DrawWindow &) { opened = true; };
        w.show();
        w.Button7->click();
        QVERIFY(!opened);
        QCOMPARE(notes.seen().last().title, Lgn(342));
    }

    // A game file gone since it was chosen: the launch says so.
    void launchWithAVanishedGame()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        TfrmEchange w;
        bool opened = false;
        w.showDrawWindow = [&opened](draw::DrawWindow &) { opened = true; };
        w.show();
        // The file is removed after the window has loaded it, so the lists are filled but the game
        // is gone.
        QVERIFY(QFile::remove(path));
        w.Button7->click();
        QVERIFY(!opened);
        QCOMPARE(notes.texts(), QStringList{Lgn(313) + u'\r' + Lgn(312)});
        QCOMPARE(notes.seen().first().title, Lgn(302));
        // The progress dialog must not be left on screen after the failure.
        QVERIFY(!frmgauge().isVisible());
    }

    // A temporary move counts for the draw; the draw window gets the options.
    void launchHandsTheCardsToTheDraw()
    {
        RecordingNotifier notes;
        const QString path = fixtures::writeGame(QStringLiteral("B.dat"), eightCards());
        TfrmEchange w;
        w.show();
        // The chosen type should reach the draw window's JvLbl, and the unchecked CheckBox1 should
        // reach the engine as DdeBlocStrGrd "NO".
        w.ComboBox4->setCurrentText(QStringLiteral("Carton Plein"));
        w.CheckBox1->setChecked(false);
        w.Edit3->setText(QStringLiteral("5"));
        notes.answerNext(Yes);
        // Card 5 is moved out for the evening only, so the draw gets cards 1, 2 and 8.
        w.Button2Click();

        int draws = 0;
        w.showDrawWindow = [&](draw::DrawWindow &d) {
            ++draws;
            // TirageEnCoursYN is true only while the draw window is being shown.
            QVERIFY(w.TirageEnCoursYN());
            QCOMPARE(d.engine().ITGS(),
                     (QStringList{fixtures::plainLottoLine(1), fixtures::plainLottoLine(2),
                                  fixtures::plainLottoLine(8)}));
            QCOMPARE(d.engine().nomf(), path);
            QCOMPARE(d.engine().DdeBlocStrGrd, QStringLiteral("NO"));
            // The button text is Lgn(459) with each \r turned into \n.
            QCOMPARE(d.Button1->text(), Lgn(459).replace(u'\r', u'\n'));
            QCOMPARE(d.JvLbl->text(), QStringLiteral("Carton Plein"));
            d.show();
            d.Edit2->setText(QStringLiteral("12"));
            d.Button11Click();
            notes.answerNext(Yes);
            // Closing asks a question that the queued "yes" answers; the draw then writes the
            // single result file checked after the launch.
            d.close();
            QVERIFY(!d.isVisible());
        };
        w.Button7->click();
        QCOMPARE(draws, 1);
        QVERIFY(!w.TirageEnCoursYN());
        QCOMPARE(fixtures::resultFiles().size(), 1);
        // The same cards for a second draw from the same opening.
        w.Button7->click();
        QCOMPARE(draws, 2);
    }

    // Minimised, the preparation takes the whole program along.
    void minimisingTakesTheProgramAlong()
    {
        RecordingNotifier notes;
        QWidget main;
        main.show();
        // main is the parent: minimising the preparation window must minimise main, and restoring
        // it must restore main.
        TfrmEchange w(&main);
        w.show();
        w.showMinimized();
        QVERIFY(main.isMinimized());
        w.showNormal();
        QVERIFY(!main.isMinimized());
    }
};

VQ_TEST_MAIN(TestFrmEchange)
#include "test_draw_preparation_window.moc"
