/*
 * Qt Test cases for the exit question that the draw window shows. They check how each of the three
 * buttons and Escape maps to an outcome for both game kinds. They also check that the dialog stays
 * on top, centred on the draw dialog's parent, that a scanner's burst of keys answers nothing, and
 * what TfrmTirage does with each answer. The last case registers a stack FakeSoundPlayer through
 * setDrawSoundPlayer and must clear it before returning, and its RecordingNotifier must exist
 * before the window raises any notice.
 */
#include "vq_test.h"

#include "draw/draw_window.h"
#include "draw/exit_question.h"
#include "draw/result_file.h"
#include "game_fixture.h"
#include "platform/box_scan_guard.h"
#include "platform/notices.h"
#include "platform/sound_player.h"

#include <QDialog>
#include <QPushButton>
#include <QStatusBar>

using namespace draw;

class TestExitQuestion : public QObject {
    Q_OBJECT

private slots:
    // Eight rows cross the two game kinds with the three buttons and Escape. Each row name is the
    // kind prefix plus the answer, so "bingo quit" gets button 2 and Outcome::Quit, and both the
    // third button and Escape expect Cancel.
    void outcomes_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<int>("button"); // 1 to 3; 0: closed by Escape
        QTest::addColumn<int>("outcome");
        for (bool bingo : {false, true}) {
            const char *kind = bingo ? "bingo " : "lotto ";
            QTest::newRow(QByteArray(kind).append("reset").constData())
                << bingo << 1 << int(ExitQuestion::Outcome::Reset);
            QTest::newRow(QByteArray(kind).append("quit").constData())
                << bingo << 2 << int(ExitQuestion::Outcome::Quit);
            QTest::newRow(QByteArray(kind).append("cancel").constData())
                << bingo << 3 << int(ExitQuestion::Outcome::Cancel);
            QTest::newRow(QByteArray(kind).append("escape").constData())
                << bingo << 0 << int(ExitQuestion::Outcome::Cancel);
        }
    }
    void outcomes()
    {
        QFETCH(bool, bingo);
        QFETCH(int, button);
        QFETCH(int, outcome);
        // Bingo rows build TQFrm and lotto rows build TFrmQuestTN, so the same checks run on both
        // through the ExitQuestion base.
        std::unique_ptr<ExitQuestion> q;
        if (bingo)
            q = std::make_unique<TQFrm>();
        else
            q = std::make_unique<TFrmQuestTN>();
        q->open();
        QCOMPARE(q->windowTitle(), QStringLiteral("Sortie / Tirage"));
        QCOMPARE(q->Button1->text(), QStringLiteral("Réinitialiser"));
        // Each button must be centred on the status bar's width: with a 233-pixel bar and a
        // 61-pixel button, x must be (233 − 61) / 2 = 86.
        for (QPushButton *b : {q->Button1, q->Button2, q->Button3})
            QCOMPARE(b->x(), (q->StatusBar1->width() - b->width()) / 2);
        QCOMPARE(q->width(), bingo ? 241 : 233);
        // Button 0 means Escape. Otherwise button − 1 indexes the three buttons, so 1 picks
        // Button1 and 3 picks Button3.
        if (button == 0)
            QTest::keyClick(q.get(), Qt::Key_Escape);
        else
            QTest::mouseClick((QPushButton *[]){q->Button1, q->Button2, q->Button3}[button - 1],
                              Qt::LeftButton);
        // Every answer, Escape included, must close the dialog before the outcome is read.
        QVERIFY(!q->isVisible());
        QCOMPARE(int(q->outcome()), outcome);
    }

    // Above every window, centred on the main window the draw stands on.
    void standsOnTopCentredOnTheMainWindow()
    {
        // The main window's centre is (600, 430) and the draw dialog's centre is (750, 600), so
        // centring on the direct parent would fail the check below.
        QWidget main;
        main.setGeometry(100, 80, 1000, 700);
        main.show();
        QDialog draw(&main);
        draw.setGeometry(600, 500, 300, 200);
        draw.show();
        // The question's parent is the draw dialog, yet its centre is compared with that dialog's
        // parent, main.
        TFrmQuestTN q(&draw);
        q.open();
        QVERIFY(q.windowFlags() & Qt::WindowStaysOnTopHint);
        // Within the rounding of the window frames.
        QVERIFY((q.frameGeometry().center() - main.frameGeometry().center()).manhattanLength()
                <= 2);
        // Answering with the third button closes the question before the stack windows are
        // destroyed.
        q.Button3Click();
    }

    // A scanner's code (digits and Enter in a burst) typed while the question
    // is open answers nothing; an Enter typed by hand still takes "Annuler".
    void scanLeavesTheQuestionOpen()
    {
        TFrmQuestTN q;
        q.open();
        // Key clicks go to the focus widget, so the dialog must be active first or the keys would
        // land elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(&q));
        // The thirteen digits and the Return are sent with no pause between them, so the Return
        // counts as part of the scan and the outcome stays None.
        for (QChar digit : QStringLiteral("3760123456789"))
            QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(q.isVisible());
        QCOMPARE(q.outcome(), ExitQuestion::Outcome::None);

        // Waiting 50 ms past kScanEnterMs means the next Return no longer belongs to a burst.
        QTest::qWait(BoxScanGuard::kScanEnterMs + 50);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!q.isVisible());
        QCOMPARE(q.outcome(), ExitQuestion::Outcome::Cancel);
    }

    // What the draw window does with each answer.
    void drawWindowFollowsTheAnswer()
    {
        FakeSoundPlayer sound;
        setDrawSoundPlayer(&sound);
        const QString game = fixtures::writeGame(QStringLiteral("Q.dat"), {{"J", {}, {}}});
        QDir().mkpath(fixtures::resultsFolder());
        // The notifier records every notice the window raises. answerNext(No) declines the
        // follow-up question, so the window neither resets nor closes.
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, {fixtures::plainLottoLine(1)}, game);
        w.show();
        // Each call opens a fresh question, presses the given button, then waits until the dialog
        // has left the window's children, so the next call cannot find the old one.
        const auto answer = [&w](int button) {
            w.openExitQuestion();
            auto *q = w.findChild<ExitQuestion *>();
            QVERIFY(q && q->isVisible());
            (QPushButton *[]){q->Button1, q->Button2, q->Button3}[button - 1]->click();
            QTRY_VERIFY(!w.findChild<ExitQuestion *>());
        };
        // Cancelling raises no notice at all.
        answer(3);
        QVERIFY(notes.seen().isEmpty());
        notes.answerNext(No);
        // Reset asks resetQuestionText once, and the No queued above answers it.
        answer(1);
        QCOMPARE(notes.texts(), QStringList{resetQuestionText()});
        notes.clear();
        notes.answerNext(No);
        // Quit asks the lotto closing question. Declining it must leave the window shown.
        answer(2);
        QCOMPARE(notes.texts(), QStringList{closingQuestionText(GameKind::Lotto)});
        QVERIFY(w.isVisible());
        // The player is unset before sound leaves scope, so no pointer to the destroyed fake stays
        // registered.
        setDrawSoundPlayer(nullptr);
    }
};

VQ_TEST_MAIN(TestExitQuestion)
#include "test_exit_question.moc"
