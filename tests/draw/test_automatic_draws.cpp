/*
 * Tests the automatic and cancel features of the lotto window TfrmTirage and the bingo window
 * TfrmAAETirage: interval runs started from Edit4, runs started from the TfrmAutom dialog,
 * stopping in a wait or during a display, and cancelling a drawn number. Each test gets a fresh
 * FakeProgramClock from init(), installed as the program clock, so window timers fire only when a
 * test calls advance or advanceUntil and every wait can be checked to the millisecond. init() also
 * deletes the full-screen and interval settings and writes "N" for the animation and sound
 * settings, so each test turns on only what it needs. Notices go to a RecordingNotifier where a
 * test declares one.
 */
#include "vq_test.h"

#include "draw/automatic_draw_options_window.h"
#include "draw/automatic_draws.h"
#include "draw/draw_window.h"
#include "draw/full_screen_pages.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "printing/page_document.h"
#include "shell/texts.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace draw;

namespace {

// Reads back a setting by its Latin-1 name, the same names that init() writes with
// EcritureRegistre, so a test can check what a window stored or left alone.
QString stored(const char *name)
{
    return LectureRegistreTexte(QString::fromLatin1(name));
}

// The status line text for `s` in the language current at the call; statusTextsKeepTheirSpaces
// shows the result follows setLanguageCode.
QString statusText(AutoStatus s)
{
    return automaticStatusText(s);
}

} // namespace

class TestAutomaticDraws : public QObject {
    Q_OBJECT

    QString m_game;
    // One fake player for the whole run, handed to the draw code once in initTestCase; init()
    // resets it by assignment, not by a new object, so the pointer given to setDrawSoundPlayer
    // stays valid between tests.
    FakeSoundPlayer m_sound;
    // Owned here: created in init(), deleted in cleanup() only after the override is cleared, so
    // the program clock never points at a freed object.
    FakeProgramClock *m_clock = nullptr;

    // The same three lines are used by open() and by the reference engine in the cancel test, so
    // both engines judge winners against identical lines.
    static QStringList lottoLines() { return fixtures::drawLottoLines(3); }

    void open(DrawWindow &w) { fixtures::openDrawWindow(w, m_game, *m_clock, lottoLines()); }

    // A number typed on the window, its display run to its end.
    void type(DrawWindow &w, int number)
    {
        w.Edit2->setText(QString::number(number));
        w.Button11Click();
        // Fails the test if entry is not enabled again within 20 s of clock time, the end of the
        // number's display.
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 20000));
        m_clock->advance(200); // the announcements that follow
    }

    // Numbers entered on the engine alone, then shown as the window would.
    static void drawOnEngine(DrawWindow &w, int count)
    {
        // The loop stops on the engine's count, not on `n`, so a number the engine does not take
        // just moves on to the next; on an empty engine a count of 88 enters 1 to 88.
        for (int n = 1; w.engine().drawnCount() < count; ++n)
            w.engine().chosenNumber(n, EntrySource::Typed);
    }

    // Same path as typing seconds in the field and pressing the interval button; refusals reach
    // whatever notifier the test has set up.
    void startInterval(DrawWindow &w, const QString &seconds)
    {
        w.Edit4->setText(seconds);
        w.IntervalleClick();
    }

private slots:
    // The cancel button under the drawn-numbers column keeps its whole
    // caption in both windows and both languages, at the smallest size.
    void cancelButtonCaptionIsNeverCut()
    {
        for (const char *language : {"Frc", "Eng"}) {
            // Langue is written directly, so it is restored by hand at the end rather than left to
            // cleanup().
            sharedValues().Langue = QString::fromLatin1(language);
            for (const bool bingo : {false, true}) {
                std::unique_ptr<DrawWindow> w;
                if (bingo)
                    w = std::make_unique<TfrmAAETirage>();
                else
                    w = std::make_unique<TfrmTirage>();
                open(*w);
                // At the minimum size the layout is tightest; processEvents lets it apply before
                // the width is read against the caption's size hint.
                w->resize(w->minimumSize());
                QCoreApplication::processEvents();
                QVERIFY2(
                    w->BtnButton8->width() >= w->BtnButton8->sizeHint().width(),
                    qPrintable(QStringLiteral("%1 %2: \"%3\" %4 < %5")
                                   .arg(QString::fromLatin1(language),
                                        bingo ? QStringLiteral("bingo") : QStringLiteral("lotto"),
                                        w->BtnButton8->text())
                                   .arg(w->BtnButton8->width())
                                   .arg(w->BtnButton8->sizeHint().width())));
            }
        }
        // Puts French back for the tests that follow.
        sharedValues().Langue = QStringLiteral("Frc");
    }

    void initTestCase()
    {
        // One empty game file for the whole run; every open() uses its path.
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        setLanguageCode(QStringLiteral("Frc"));
        // Removes full-screen and interval values a previous test stored, so defaults apply and a
        // test sees IntC stay empty when a value is refused.
        for (const char *name : {"PleinEcr", "UPleinEcr", "IntA", "IntB", "IntC"})
            SuppressionValeurRegistre(QString::fromLatin1(name));
        // Counter animation off for both window kinds; tests that want it write "O" themselves.
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
        m_sound = FakeSoundPlayer();
        for (const char *name : {"LectNm", "ULectNm", "SonTirNm", "USonTirN"})
            EcritureRegistre(QString::fromLatin1(name), QStringLiteral("N"));
    }

    void cleanup()
    {
        // The override is cleared before the clock is deleted.
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
        setLanguageCode(QStringLiteral("Frc"));
    }

    // --- Rules ---------------------------------------------------------------

    void intervalField_data()
    {
        // Rows with an empty refusal are accepted values. Whole numbers outside 1 to 200 (0, 201,
        // -3) get the message ending in "secondes", while text that is no whole number, including
        // "2,5", "2.5" and the empty field, gets the shorter one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString notNumber = QStringLiteral("La valeur doit être comprise entre 1 et 200.");
        const QString range =
            QStringLiteral("La valeur doit être comprise entre 1 et 200 secondes.");
        QTest::newRow("1") << "1" << QString();
        QTest::newRow("200") << "200" << QString();
        QTest::newRow("0") << "0" << range;
        QTest::newRow("201") << "201" << range;
        QTest::newRow("-3") << "-3" << range;
        QTest::newRow("2,5") << "2,5" << notNumber;
        QTest::newRow("2.5") << "2.5" << notNumber;
        QTest::newRow("empty") << "" << notNumber;
        QTest::newRow("letters") << "abc" << notNumber;
    }

    void intervalField()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        // value_or turns "no refusal" into an empty string, so accepted rows compare against the
        // empty column.
        QCOMPARE(intervalRefusal(text).value_or(QString()), refusal);
    }

    void dialogTimes()
    {
        const QString empty =
            QStringLiteral("Merci de saisir une valeur entre 2 et 200 (secondes)");
        const QString range =
            QStringLiteral("Le nombre doit être compris entre 1 et 200 (secondes).");
        QVERIFY(!automationRefusal(QStringLiteral("3"), QStringLiteral("200")));
        // An empty first time is reported on field 0; a bad second time, as with "2,5" below, is
        // reported on field 1.
        QCOMPARE(automationRefusal(QString(), QStringLiteral("3"))->field, 0);
        QCOMPARE(automationRefusal(QStringLiteral("3"), QString())->message, empty);
        QCOMPARE(automationRefusal(QStringLiteral("0"), QStringLiteral("3"))->message, range);
        const auto interval = automationRefusal(QStringLiteral("5"), QStringLiteral("2,5"));
        QCOMPARE(interval->field, 1);
        QCOMPARE(interval->message, range);
        // "2,5" and an empty field count as readable, so they pass the check on leaving the field
        // and are refused only at start; "2%" is refused on leaving.
        QVERIFY(automationTimeReadable(QStringLiteral("2,5")));
        QVERIFY(automationTimeReadable(QString()));
        QVERIFY(!automationTimeReadable(QStringLiteral("2%")));
    }

    void statusTextsKeepTheirSpaces()
    {
        // Compared exactly: the French texts start with five spaces and "ARRÊT " keeps a trailing
        // space, while the English texts have neither.
        QCOMPARE(statusText(AutoStatus::Running),
                 QStringLiteral("     Tirage automatique >> EN COURS"));
        QCOMPARE(statusText(AutoStatus::Stopped),
                 QStringLiteral("     Tirage automatique >> ARRÊT "));
        setLanguageCode(QStringLiteral("Eng"));
        QCOMPARE(statusText(AutoStatus::StopRequested),
                 QStringLiteral("Auto Draw >> REQUEST STOP"));
        QCOMPARE(statusText(AutoStatus::LastNumber), QStringLiteral("Auto Draw >> DONE"));
    }

    void displayTimeBeforeTheDialogWasUsed()
    {
        // DelayEE 0: the usual time, the number does not flash.
        QCOMPARE(afterNumberPages(QStringLiteral("O"), QString(), true, 0, true).waitMs,
                 kFullScreenDisplayMs);
        // A delay given by the dialog replaces the usual time: 3000 in, 3000 ms of wait out.
        QCOMPARE(afterNumberPages(QStringLiteral("O"), QString(), true, 3000, true).waitMs, 3000);
    }

    // --- Interval draws ------------------------------------------------------

    void intervalRefusedValues()
    {
        // Collects the notices instead of showing them, in order.
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        // Each refused value leaves TAA empty, the state with no run; "OK" is what a running
        // interval shows.
        for (const char *text : {"0", "201", "2,5"}) {
            startInterval(w, QString::fromLatin1(text));
            QVERIFY(w.engine().TAA.isEmpty());
        }
        // Two out-of-range values, then the comma value that is no whole number, matching the
        // intervalField rows.
        QCOMPARE(
            notes.texts(),
            (QStringList{QStringLiteral("La valeur doit être comprise entre 1 et 200 secondes."),
                         QStringLiteral("La valeur doit être comprise entre 1 et 200 secondes."),
                         QStringLiteral("La valeur doit être comprise entre 1 et 200.")}));
        // A refused value is never stored.
        QVERIFY(stored("IntC").isEmpty());
        // Ten seconds pass without any draw, so no timer was left armed.
        m_clock->advance(10000);
        QCOMPARE(w.engine().drawnCount(), 0);
    }

    void lastTwoNumbersAtOneSecond()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        // With 88 of 90 drawn only 89 and 90 remain, so the run has two draws left.
        drawOnEngine(w, 88);
        QStringList labelAtEachDraw;
        // Replaces the random choice: records the status line at the moment of each draw and gives
        // 89 first, then 90.
        w.engine().setNumberSource([&](int, int) {
            labelAtEachDraw << w.Label17->text();
            return w.engine().isDrawn(89) ? 90 : 89;
        });
        // Spaces around the value are trimmed, both in the field and in the stored IntC.
        startInterval(w, QStringLiteral(" 1 "));
        QCOMPARE(w.Edit4->text(), QStringLiteral("1"));
        QCOMPARE(stored("IntC"), QStringLiteral("1"));
        QCOMPARE(w.engine().TAA, QStringLiteral("OK"));
        // Two draws are left, 90 minus the 88 already drawn.
        QCOMPARE(w.automaticDraws().RTir(), 2);
        QCOMPARE(w.Label17->text(), statusText(AutoStatus::Running));
        QVERIFY(!w.BtnButton8->isEnabled());
        QVERIFY(!w.Button1->isEnabled());
        QVERIFY(!w.Edit4->isEnabled());
        QVERIFY(w.Button12->isEnabled());
        QVERIFY(w.Button12->font().bold());
        // One millisecond short of the 1 s interval: nothing drawn yet.
        m_clock->advance(999);
        QCOMPARE(w.engine().drawnCount(), 88);
        QVERIFY(m_clock->advanceUntil([&] { return w.engine().allDrawn(); }, 20000));
        // The status already reads LastNumber when the final number is chosen, so the label
        // changes before the last draw, not after it.
        QCOMPARE(labelAtEachDraw, (QStringList{statusText(AutoStatus::Running),
                                               statusText(AutoStatus::LastNumber)}));
        // After the run ends, TAA stays "OK" and Button1 stays disabled until the stop button is
        // pressed.
        m_clock->advance(10000);
        QCOMPARE(w.automaticDraws().state(), AutoState::Finished);
        QCOMPARE(w.engine().TAA, QStringLiteral("OK"));
        QVERIFY(!w.Button1->isEnabled()); // until a stop
        // Only the stop clears TAA, gives the cancel button back and drops the bold caption.
        w.Button12->click();
        QVERIFY(w.engine().TAA.isEmpty());
        QVERIFY(w.BtnButton8->isEnabled());
        QVERIFY(!w.Button12->font().bold());

        // Everything drawn: nothing starts.
        startInterval(w, QStringLiteral("1"));
        QCOMPARE(notes.texts().last(),
                 QStringLiteral("Tirage automatique impossible. Le tirage est déjà terminé"));
        QVERIFY(w.engine().TAA.isEmpty());
    }

    void stopDuringAWaitDrawsNothingMore()
    {
        // The bingo window keeps a second status line, Label18, checked along with Label17.
        TfrmAAETirage w;
        open(w);
        type(w, 5);
        startInterval(w, QStringLiteral("2"));
        QVERIFY(!w.BtnButton8->isEnabled());
        // The first draw would come at 2000 ms; the stop at 1500 falls inside that wait, and 10 s
        // later still only the typed number is there.
        m_clock->advance(1500);
        w.Button12->click();
        m_clock->advance(10000);
        QCOMPARE(w.engine().drawnCount(), 1);
        QCOMPARE(w.Label17->text(), statusText(AutoStatus::Stopped));
        QCOMPARE(w.Label18->text(), statusText(AutoStatus::Stopped));
        QVERIFY(w.entryEnabled());
        QVERIFY(w.BtnButton8->isEnabled());

        // Typed numbers during a run are ignored.
        startInterval(w, QStringLiteral("5"));
        // During a run neither a number given to the engine directly nor one typed and validated
        // is taken.
        w.engine().chosenNumber(60, EntrySource::Typed);
        w.Edit2->setText(QStringLiteral("61"));
        w.Button11Click();
        QVERIFY(!w.engine().isDrawn(60) && !w.engine().isDrawn(61));
        // Image1 also stops the run, back to Manual.
        w.Image1->click();
        QCOMPARE(w.automaticDraws().state(), AutoState::Manual);
    }

    void stopDuringAShowingLetsTheNumberComplete()
    {
        // Full-screen display on, so each drawn number is shown on TabSheet2 for its display time.
        EcritureRegistre(QStringLiteral("PleinEcr"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        startInterval(w, QStringLiteral("1"));
        m_clock->advance(1000);
        QCOMPARE(w.engine().drawnCount(), 1);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        m_clock->advance(500);
        // The stop comes 500 ms into the display: the request is noted and TAA clears at once, but
        // the page stays.
        w.Image1->click();
        QCOMPARE(w.Label17->text(), statusText(AutoStatus::StopRequested));
        QVERIFY(w.engine().TAA.isEmpty());
        // Never used the dialog: the number keeps its 1800 ms on the page.
        m_clock->advance(1299);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        m_clock->advance(1);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        // One poll period after the page closes, the pending stop becomes Stopped.
        m_clock->advance(AutomaticDraws::kPollMs);
        QCOMPARE(w.Label17->text(), statusText(AutoStatus::Stopped));
        m_clock->advance(10000);
        QCOMPARE(w.engine().drawnCount(), 1);
        QCOMPARE(w.automaticDraws().state(), AutoState::Manual);
    }

    void startWhileAStopIsPendingRunsOneLoop()
    {
        EcritureRegistre(QStringLiteral("PleinEcr"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        startInterval(w, QStringLiteral("1"));
        m_clock->advance(1000);
        w.Button12->click();
        // Starting again while the stop is only requested arms the run anew instead of being
        // refused.
        w.IntervalleClick(); // Edit4 still says 1
        QCOMPARE(w.engine().TAA, QStringLiteral("OK"));
        // One loop: each number shows 1800 ms, then one second of wait.
        m_clock->advance(1800 + AutomaticDraws::kPollMs + 1000);
        // Had a second run started beside the first, more numbers would come; instead the third
        // needs another 2800 ms, 1800 of display plus 1000 of wait.
        QCOMPARE(w.engine().drawnCount(), 2);
        m_clock->advance(2800);
        QCOMPARE(w.engine().drawnCount(), 3);
    }

    void theSpokenNumberEndsBeforeTheNextWait()
    {
        // Number spoken, draw sound and counter animation all requested, but the run draws without
        // the animation.
        for (const char *name : {"LectNm", "SonTirNm", "AnimCpt"})
            EcritureRegistre(QString::fromLatin1(name), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        startInterval(w, QStringLiteral("1"));
        m_clock->advance(1000);
        QCOMPARE(w.engine().drawnCount(), 1);
        // No counter animation, so no counter sound; the number is said.
        QVERIFY(m_sound.looped.isEmpty());
        // Only one sound, the spoken number, and it is still playing at the draw's moment.
        QCOMPARE(m_sound.played.size(), 1);
        QVERIFY(m_sound.isPlaying());
        m_clock->advance(500);
        // The sound ends at 1500 ms on the clock; the display completes once the end is seen.
        m_sound.end();
        m_clock->advance(200); // the end is seen, the display completes
        m_clock->advance(700);
        // At 2400 ms nothing new; by 2800 the second number is drawn, so the one-second wait
        // follows the display and not the draw.
        QCOMPARE(w.engine().drawnCount(), 1);
        m_clock->advance(400);
        QCOMPARE(w.engine().drawnCount(), 2);
        w.Button12->click();
        // The second number was said as well, two sounds in all.
        QCOMPARE(m_sound.played.size(), 2);
    }

    void resetAndCloseEndTheRunAtOnce()
    {
        RecordingNotifier notes;
        {
            TfrmTirage w;
            open(w);
            startInterval(w, QStringLiteral("1"));
            m_clock->advance(1000);
            QCOMPARE(w.engine().drawnCount(), 1);
            // Yes answers the confirmation the reset asks for; the run ends with it and nothing
            // more is drawn in 10 s.
            notes.answerNext(Yes);
            w.LancementReset();
            QCOMPARE(w.automaticDraws().state(), AutoState::Manual);
            m_clock->advance(10000);
            QCOMPARE(w.engine().drawnCount(), 0);
            QVERIFY(w.entryEnabled());
            QVERIFY(w.Intervalle->isEnabled());
        }
        {
            TfrmTirage w;
            open(w);
            startInterval(w, QStringLiteral("1"));
            m_clock->advance(500);
            // Closing during the first wait, with the question answered Yes, hides the window, and
            // the armed draw never comes.
            notes.answerNext(Yes);
            w.close();
            QVERIFY(!w.isVisible());
            m_clock->advance(10000);
            QCOMPARE(w.engine().drawnCount(), 0);
        }
    }

    void anOpenQuestionHoldsTheNextNumber()
    {
        TfrmTirage w;
        open(w);
        startInterval(w, QStringLiteral("1"));
        // While this question is open, 5 s pass without the first draw, though the interval is 1
        // s.
        w.openExitQuestion();
        m_clock->advance(5000);
        QCOMPARE(w.engine().drawnCount(), 0);
        // Looked up by object name, or failing that as any visible dialog under the window.
        auto *question = w.findChild<QDialog *>(QStringLiteral("TFrmQuestTN"));
        if (!question)
            for (QDialog *d : w.findChildren<QDialog *>())
                if (d->isVisible())
                    question = d;
        QVERIFY(question);
        question->reject();
        QCoreApplication::processEvents();
        // Once the question is gone, the held draw comes within one poll period.
        m_clock->advance(AutomaticDraws::kPollMs);
        QCOMPARE(w.engine().drawnCount(), 1);
        // Stops the run before the window goes out of scope.
        w.Button12->click();
    }

    void counterAnimationChoiceAfterARun()
    {
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        QVERIFY(w.RadioButton5->isChecked());
        startInterval(w, QStringLiteral("1"));
        // The run switches the choice shown to RadioButton6 and locks the group, while the stored
        // AnimCpt stays "O".
        QVERIFY(w.RadioButton6->isChecked());
        QVERIFY(!w.GroupAnimCpt->isEnabled());
        m_clock->advance(1000);
        // No counter animation during the run: the number is there at once.
        QCOMPARE(w.engine().drawnCount(), 1);
        // Either the display has already ended or the run is still going; both are accepted.
        QVERIFY(w.entryEnabled() || w.engine().TAA == QLatin1String("OK"));
        QCOMPARE(stored("AnimCpt"), QStringLiteral("O"));
        w.Image1->click();
        // The stop brings back the stored choice on screen.
        QVERIFY(w.RadioButton5->isChecked());
        QVERIFY(w.GroupAnimCpt->isEnabled());
        QCOMPARE(stored("AnimCpt"), QStringLiteral("O"));
    }

    // --- The automation dialog -------------------------------------------------

    void dialogStartsTheRun()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        QString typT;
        // The hook is given the dialog when Image2 opens it; it calls FormShow itself, checks the
        // defaults, then asks for 4 s of display and 2 s between numbers.
        w.setAutomationDialogHook([&](TfrmAutom &d) {
            d.FormShow();
            typT = d.TypT;
            QCOMPARE(d.windowTitle(),
                     QStringLiteral("Automatisation des tirages - Lancement - reprise des tirs."));
            QCOMPARE(d.EdtTpsAffichage->text(), QStringLiteral("3"));
            QCOMPARE(d.EdtTpsAffichage->maxLength(), 3);
            QCOMPARE(d.btn2->text(), QStringLiteral("SORTIR"));
            d.EdtTpsAffichage->setText(QStringLiteral("4"));
            d.EdtTpsAffichRetour->setText(QStringLiteral("2"));
            d.btn1->click();
        });
        w.Image2->click();
        // TypT is "FR" for the lotto window and "BG" for the bingo one, as the next test checks.
        QCOMPARE(typT, QStringLiteral("FR"));
        QCOMPARE(stored("IntA"), QStringLiteral("4"));
        QCOMPARE(stored("IntB"), QStringLiteral("2"));
        // The dialog's seconds become milliseconds: 4 gives DelayEE 4000, and 2 gives DelayTT 2000
        // for the wait.
        QCOMPARE(w.DelayEE, 4000);
        QCOMPARE(w.engine().TAA, QStringLiteral("OK"));
        QCOMPARE(w.automaticDraws().DelayTT(), 2000);
        QCOMPARE(w.Label17->text(), statusText(AutoStatus::Running));
        QVERIFY(!w.Permanent->isEnabled());
        // The cancel stays out of reach for the whole run, its first wait too.
        QVERIFY(!w.BtnButton8->isEnabled());
        // Calling the handler directly, past the disabled button, still raises no notice.
        w.BtnButton8Click();
        QVERIFY(notes.texts().isEmpty());
        // The first number comes after the 2000 ms wait.
        m_clock->advance(2000);
        QCOMPARE(w.engine().drawnCount(), 1);
        // Started again while running: nothing happens.
        bool opened = false;
        // A second hook that would record any opening; Image2 during a run opens nothing.
        w.setAutomationDialogHook([&](TfrmAutom &) { opened = true; });
        w.Image2->click();
        QVERIFY(!opened);
        w.Image1->click();
        QVERIFY(w.Permanent->isEnabled());
    }

    void dialogLeftWithSortirStartsNothing()
    {
        RecordingNotifier notes;
        TfrmAAETirage w;
        open(w);
        w.setAutomationDialogHook([](TfrmAutom &d) {
            QCOMPARE(d.TypT, QStringLiteral("BG"));
            // A time that is no number is refused on leaving its field.
            d.EdtTpsAffichage->setText(QStringLiteral("2%"));
            QVERIFY(!d.EdtTpsAffichageExit());
            QVERIFY(d.EdtTpsAffichage->text().isEmpty());
            // An empty field is refused by the start button, the dialog stays.
            d.btn1->click();
            // The start button with an empty field gives the "entre 2 et 200" notice and does not
            // arm, so the dialog stays open for SORTIR.
            QVERIFY(!d.armed());
            d.btn2->click();
        });
        w.Image2->click();
        QCOMPARE(notes.texts(),
                 (QStringList{Lgn(328), QStringLiteral("Merci de saisir une valeur "
                                                       "entre 2 et 200 (secondes)")}));
        QVERIFY(w.engine().TAA.isEmpty());
        m_clock->advance(10000);
        QCOMPARE(w.engine().drawnCount(), 0);
        QVERIFY(w.entryEnabled());
    }

    void dialogKeyboard()
    {
        RecordingNotifier notes;
        TfrmAutom d;
        d.show();
        QCOMPARE(d.EdtTpsAffichRetour->text(), QStringLiteral("3"));
        // Enter moves on; it never starts anything.
        QTest::keyClick(d.EdtTpsAffichage, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(!d.armed());
        // Three characters at most, letters dropped.
        d.EdtTpsAffichRetour->clear();
        // Of "1x2a45", the letters are dropped and the three-character limit keeps "124".
        QTest::keyClicks(d.EdtTpsAffichRetour, QStringLiteral("1x2a45"));
        QCOMPARE(d.EdtTpsAffichRetour->text(), QStringLiteral("124"));
        // Escape closes without arming and without any notice.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.armed());
        QVERIFY(notes.texts().isEmpty());
    }

    void dialogRefusedWhenEverythingIsDrawn()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        drawOnEngine(w, 90);
        bool opened = false;
        w.setAutomationDialogHook([&](TfrmAutom &) { opened = true; });
        setLanguageCode(QStringLiteral("Eng"));
        // With all 90 drawn the refusal comes before the dialog opens, in the language set at that
        // moment.
        w.Image2->click();
        QVERIFY(!opened);
        QCOMPARE(notes.texts(),
                 QStringList{QStringLiteral(
                     "Unable to automatically draw. The draw session has already ended")});
    }

    // --- Cancelling a number -----------------------------------------------------

    void cancelRefusals()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        // Three refusals in turn: nothing drawn, only one number drawn, then two drawn but none
        // chosen in the list.
        w.BtnButton8->click();
        type(w, 21);
        w.BtnButton8->click();
        type(w, 41);
        w.BtnButton8->click();
        QCOMPARE(notes.texts(),
                 (QStringList{QStringLiteral("Aucun numéro tiré."),
                              QStringLiteral("Il faut au moins deux tirs effectués avant de "
                                             "lancer cette fonction."),
                              QStringLiteral("Choisir un numéro tiré dans la liste.")}));
        // Answer No: nothing changes.
        notes.clear();
        // Picking a cell in StringGridTIRS also selects that number, 21, in ListBox1.
        w.StringGridTIRS->setCurrentCell(0, 0);
        QCOMPARE(w.ListBox1->currentItem()->text(), QStringLiteral("21"));
        // No keeps both numbers; the question carries no icon.
        notes.answerNext(No);
        w.BtnButton8->click();
        QCOMPARE(notes.texts(), QStringList{QStringLiteral(
                                    "Voulez - vous supprimer le numéro < 21 > de la liste ?")});
        QCOMPARE(notes.seen().first().icon, NoticeIcon::None);
        QCOMPARE(w.engine().drawnCount(), 2);
    }

    void cancellingTheOnlyLineAnnouncesTheNextOne()
    {
        RecordingNotifier notes;
        // Every sound on: the cancel still plays none of them.
        for (const char *name : {"LectNm", "SonTirNm", "AnimCpt"})
            EcritureRegistre(QString::fromLatin1(name), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        for (int n : {1, 21, 41, 61, 81})
            type(w, n);
        // After these five numbers TCalcLU reads 1, and alerts and sounds have been recorded, so
        // the cancel below can be shown to add none.
        QCOMPARE(w.engine().TCalcLU(), 1);
        const int alerts = int(w.alertLog().size());
        QVERIFY(alerts > 0);
        QVERIFY(!m_sound.played.isEmpty());
        const int plays = int(m_sound.played.size());
        const QString animation = stored("AnimCpt");
        const QString fullScreen = stored("PleinEcr");

        // Row 4 is 81, the last number typed.
        w.ListBox1->setCurrentRow(4); // 81
        notes.answerNext(Yes);
        w.BtnButton8->click();
        // TCalcLU drops back to 0 and list 5 empties; the window stays ready for entry.
        QCOMPARE(w.engine().TCalcLU(), 0);
        QCOMPARE(w.itemCount(5), 0);
        QVERIFY(w.entryEnabled());
        QVERIFY(w.BtnButton8->isEnabled());
        // Nothing played, popped up or waited for.
        QCOMPARE(int(w.alertLog().size()), alerts);
        QCOMPARE(int(m_sound.played.size()), plays);
        QVERIFY(w.steps().isIdle());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(stored("AnimCpt"), animation);
        QCOMPARE(stored("PleinEcr"), fullScreen);

        // The next one-line winner is announced again.
        type(w, 81);
        // Typing 81 again gives a new alert within 5 s, so the cancelled win can be announced a
        // second time.
        QVERIFY(m_clock->advanceUntil([&] { return int(w.alertLog().size()) > alerts; }, 5000));
    }

    void cancellingAMiddleNumberGivesAFreshDrawOfTheOthers_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::newRow("lotto") << false;
        QTest::newRow("bingo") << true;
    }

    void cancellingAMiddleNumberGivesAFreshDrawOfTheOthers()
    {
        QFETCH(bool, bingo);
        RecordingNotifier notes;
        std::unique_ptr<DrawWindow> w;
        if (bingo)
            w = std::make_unique<TfrmAAETirage>();
        else
            w = std::make_unique<TfrmTirage>();
        open(*w);
        // The cancelled number is the third drawn: 31 for bingo, 61 for lotto.
        const QList<int> order =
            bingo ? QList<int>{16, 1, 31, 2, 46, 3} : QList<int>{81, 1, 61, 21, 41, 12, 30};
        for (int n : order)
            type(*w, n);
        const int cancelled = order.at(2);
        QList<int> rest = order;
        rest.removeOne(cancelled);

        // A fresh engine with the same lines and only the remaining numbers, in order; after the
        // cancel the window's engine must match it in every winner list.
        DrawEngine reference(w->kind());
        if (bingo)
            reference.FormCreation({fixtures::bingoLine(1), fixtures::bingoLine(2, 1)}, m_game,
                                   QStringLiteral("Haut"), fixtures::mask({{0, 0}, {1, 0}}),
                                   QString(), QString());
        else
            reference.FormCreation(lottoLines(), m_game);
        for (int n : rest)
            reference.chosenNumber(n, EntrySource::Typed);

        // A card on view, marked with the draw before.
        if (bingo)
            w->VoirClick(fixtures::bingoLine(1));
        else
            w->VoirClickB2(lottoLines().first());
        // The card view is checked non-empty before the cancel, so the empty check at the end
        // shows the cancel cleared it.
        if (bingo)
            QVERIFY(w->cardPage()->TotalPages() > 0);
        else
            QVERIFY(!w->Str_VoirClickB2_AffichagePE.isEmpty());

        const QStringList items = w->engine().sl();
        // The list's order need not be draw order, so the row is looked up by the number's text.
        w->ListBox1->setCurrentRow(int(items.indexOf(numberText(cancelled))));
        notes.answerNext(Yes);
        w->BtnButton8->click();
        QCOMPARE(w->engine().drawOrder(), rest);
        QCOMPARE(w->engine().ITG(), reference.ITG());
        for (int l = 0; l < kWinnerListCount; ++l)
            QCOMPARE(w->engine().list(WinnerList(l)), reference.list(WinnerList(l)));
        // Boxes 4 to 9 are ListBoxes[0] to ListBoxes[5]; each count must match its list's rows.
        for (int box = 4; box <= 9; ++box) {
            QCOMPARE(w->itemCount(box), int(w->ListBoxes[box - 4]->model()->rowCount()));
        }
        QCOMPARE(w->ListBox1->count(), int(rest.size()));
        QVERIFY(w->ListBox1->findItems(numberText(cancelled), Qt::MatchExactly).isEmpty());
        QCOMPARE(w->StringGridTIRS->rowCount(), int(rest.size()));
        // The counter ends with the new total: 6 for lotto, 5 for bingo.
        QVERIFY(w->LblCompte->text().endsWith(u' ' + QString::number(rest.size())));
        // "DERNIER TIRAGE" shows the last of the others, as drawn.
        QVERIFY(w->Label10->text().endsWith(numberText(rest.last())));
        // The card view starts empty.
        if (bingo)
            QCOMPARE(w->cardPage()->TotalPages(), 0);
        else
            QVERIFY(w->Str_VoirClickB2_AffichagePE.isEmpty());
    }
};

QTEST_MAIN(TestAutomaticDraws)
#include "test_automatic_draws.moc"
