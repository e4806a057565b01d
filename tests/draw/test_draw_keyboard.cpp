#include "program_start.h"
#include "vq_test.h"

#include "draw/draw_options.h"
#include "draw/draw_profile.h"
#include "draw/draw_window.h"
#include "draw/draw_window_links.h"
#include "draw/exit_question.h"
#include "draw/full_screen_pages.h"
#include "draw/result_file.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "mainwindow/main_window.h"
#include "paced_program_clock.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace draw;

// The keyboard of the draw windows as an organiser meets it, in the program
// started as it starts (its Enter-on-buttons filter included): after every
// button, box, page change and reset of the window, "4", a pause, "5" and
// Enter draw 45, and nothing else starts, changes or opens.
class TestDrawKeyboard : public QObject {
    Q_OBJECT

    FakeSoundPlayer m_sound;
    QString m_game;
    // The clock of every draw window here: the keys come at a person's pace
    // into a display running in real time, and the waits for the window to
    // end what it has in hand are hurried.
    fixtures::PacedProgramClock m_clock;

    struct Step {
        const char *name;
        std::function<void(DrawWindow &)> act;
    };

    static void click(QWidget *widget)
    {
        QVERIFY2(widget && widget->isVisible() && widget->isEnabled(),
                 qPrintable(vqtest::describe(widget)));
        vqtest::clickAndFocus(widget);
    }

    static void clickCell(QTableWidget *grid, int number)
    {
        const QList<QTableWidgetItem *> items =
            grid->findItems(QString::number(number).rightJustified(2, u'0'), Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(items.first()).center());
        QTest::qWait(50);
    }

    // Chooses `action` in the menu its button just opened.
    static void choose(QAction *action)
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "no menu opened");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QTest::qWait(50);
    }

    // The answer of the next box, where its default is not the one wanted.
    static RecordingNotifier *&notesInUse()
    {
        static RecordingNotifier *notes = nullptr;
        return notes;
    }
    static void scriptedAnswer(int button) { notesInUse()->answerNext(button); }

    static ExitQuestion *exitQuestion(DrawWindow &w)
    {
        for (ExitQuestion *q : w.findChildren<ExitQuestion *>())
            if (q->isVisible())
                return q;
        return nullptr;
    }

    static SecondScreenWindow *audienceScreen()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *screen = dynamic_cast<SecondScreenWindow *>(top); screen && top->isVisible())
                return screen;
        return nullptr;
    }

    // The window has no task in hand: no number on show, no box, no menu.
    static bool idle(DrawWindow &w)
    {
        return w.Edit2->isVisible() && w.Edit2->isEnabled() && !w.numberInProgress()
               && w.steps().isIdle() && !QApplication::activeModalWidget()
               && !QApplication::activePopupWidget() && !exitQuestion(w);
    }

    // The window ends what it has in hand, its display hurried.
    bool settles(DrawWindow &w)
    {
        return m_clock.hurryUntil([&] { return idle(w); });
    }

    std::unique_ptr<DrawWindow> open(GameKind kind)
    {
        std::unique_ptr<DrawWindow> w = fixtures::newDrawWindow(kind, vqtest::startProgram());
        fixtures::handOverDraw(*w, m_game, fixtures::drawLottoLines(3));
        linkNewDrawWindow(*w); // the program's own audience screen
        // The boxes and dialogs of the window answer at once.
        w->setSoundDialogHook([](TFrmSon &) {});
        w->setGridDialogHook([](TFrmStrL &) {});
        w->setAutomationDialogHook([](TfrmAutom &) {});
        w->setCardViewHook([](TZCartePnl &) {});
        // A random draw never gives 45, which each step types.
        w->engine().setNumberSource([next = 0](int lowest, int highest) mutable {
            next = next % (highest - lowest + 1) + 1;
            return next == 45 ? 46 : next;
        });
        w->show();
        w->activateWindow();
        if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }))
            return nullptr;
        return w;
    }

    // The normal page: its buttons, menus, options and boxes.
    static QList<Step> normalPageSteps(GameKind kind)
    {
        const bool lotto = kind == GameKind::Lotto;
        QList<Step> s{
            {"the opening", [](DrawWindow &) {}},
            {"TIRER UN NUMÉRO", [](DrawWindow &w) { click(w.Button1); }},
            {"a number typed", [](DrawWindow &) { vqtest::typeAtPace(QStringLiteral("12\n")); }},
            {"a click on the grid", [](DrawWindow &w) { clickCell(w.StringGrid1, 13); }},
            {"a number drawn already",
             [](DrawWindow &) { vqtest::typeAtPace(QStringLiteral("12\n")); }},
            {"Tirer n° >>", [](DrawWindow &w) { click(w.Button11); }},
            {"Annuler un tirage, no number chosen", [](DrawWindow &w) { click(w.BtnButton8); }},
            {"a drawn number chosen in its column",
             [](DrawWindow &w) {
                 QTest::mouseClick(
                     w.StringGridTIRS->viewport(), Qt::LeftButton, {},
                     w.StringGridTIRS->visualRect(w.StringGridTIRS->model()->index(0, 0)).center());
             }},
            {"Annuler un tirage, Oui",
             [](DrawWindow &w) {
                 scriptedAnswer(Yes);
                 QTest::mouseClick(
                     w.StringGridTIRS->viewport(), Qt::LeftButton, {},
                     w.StringGridTIRS->visualRect(w.StringGridTIRS->model()->index(0, 0)).center());
                 click(w.BtnButton8);
             }},
            {"(*) and its menu",
             [](DrawWindow &w) {
                 click(w.BtnLBMenu);
                 choose(w.PmLBNormal);
             }},
            {"Affichage and its menu",
             [](DrawWindow &w) {
                 click(w.BtnAffichage);
                 choose(w.TxtNumTirNormal);
             }},
            {"Voir", [](DrawWindow &w) { click(w.Button5); }},
            {"Masquer", [](DrawWindow &w) { click(w.Button6); }},
            {"--", [](DrawWindow &w) { click(w.Button3); }},
            {"+", [](DrawWindow &w) { click(w.Button4); }},
            {"the clock picture", [](DrawWindow &w) { click(w.Image3); }},
            {"the stop picture", [](DrawWindow &w) { click(w.Image1); }},
            {"the start picture and its dialog", [](DrawWindow &w) { click(w.Image2); }},
            {"Animation compteur. Désactiver", [](DrawWindow &w) { click(w.RadioButton6); }},
            {"Tirage numéro Non", [](DrawWindow &w) { click(w.RadioButton2); }},
            {"Lecture numéro Non", [](DrawWindow &w) { click(w.RadioButton4); }},
        };
        if (lotto)
            s += QList<Step>{
                {"Eff.", [](DrawWindow &w) { click(w.Button13); }},
                {"-M-", [](DrawWindow &w) { click(w.Button14); }},
                {"v) opens the list of counter sounds",
                 [](DrawWindow &w) { click(w.sSpeedButton3); }},
                {"retour", [](DrawWindow &w) { click(w.SpeedButton1); }},
                {"<))", [](DrawWindow &w) { click(w.sSpeedButton1); }},
                {"the help of the full-screen page",
                 [](DrawWindow &w) {
                     click(w.Button7);
                     click(w.BtnAidePleinEcran);
                     click(w.sSpeedButton2);
                 }},
            };
        else
            s += QList<Step>{
                {"Voir combinaisons gagnantes", [](DrawWindow &w) { click(w.Button8); }},
                {"<)", [](DrawWindow &w) { click(w.sSpeedButton1); }},
            };
        s += QList<Step>{
            {"Plein écran Oui", [](DrawWindow &w) { click(w.RadioButton7); }},
            {"Plein écran Non", [](DrawWindow &w) { click(w.RadioButton8); }},
            {"Personnaliser la grille", [](DrawWindow &w) { click(w.BtnStrg); }},
            {"Multi-Écrans at the grid's corner",
             [](DrawWindow &w) {
                 click(w.BtnMltEcr);
                 QTRY_VERIFY(audienceScreen());
             }},
            {"Multi-Écrans under the grid",
             [](DrawWindow &w) {
                 click(w.BtnMultiEcr);
                 QTRY_VERIFY(audienceScreen());
             }},
            {"Quitter - Réinitialiser, then Annuler",
             [](DrawWindow &w) {
                 click(w.BtnQuitter);
                 QTRY_VERIFY(exitQuestion(w));
                 click(exitQuestion(w)->Button3);
             }},
            {"Quitter - Réinitialiser, then Réinitialiser, Oui and OK",
             [](DrawWindow &w) {
                 click(w.BtnQuitter);
                 QTRY_VERIFY(exitQuestion(w));
                 click(exitQuestion(w)->Button1);
                 QCOMPARE(w.engine().drawnCount(), 0);
             }},
        };
        return s;
    }

    // The full-screen and permanent pages, from the normal page.
    QList<Step> fullScreenSteps()
    {
        return {
            {"Plein écran", [](DrawWindow &w) { click(w.Button7); }},
            {"Tirage", [](DrawWindow &w) { click(w.Btn1); }},
            {"a double click on the board",
             [](DrawWindow &w) {
                 QTest::mouseDClick(w.boardPanel(14), Qt::LeftButton);
                 QVERIFY(w.engine().isDrawn(14));
             }},
            {"N° et Grille", [](DrawWindow &w) { click(w.ChkAffGrlNum); }},
            {"N° et Grille again", [](DrawWindow &w) { click(w.ChkAffGrlNum); }},
            {"the banner typed, then Tirage",
             [](DrawWindow &w) {
                 click(w.EdtTitreCdr);
                 QTest::keyClick(w.EdtTitreCdr, Qt::Key_A, Qt::ControlModifier);
                 vqtest::typeAtPace(QStringLiteral("Loto"));
                 click(w.Btn1);
             }},
            {"RETOUR ÉCRAN PRÉCÉDENT (Tirage)", [](DrawWindow &w) { click(w.sSpeedButton2); }},
            {"the full-screen picture",
             [](DrawWindow &w) { click(w.findChild<QToolButton *>(QStringLiteral("imgECR"))); }},
            {"back from the full-screen picture", [](DrawWindow &w) { click(w.sSpeedButton2); }},
            {"Permanent - sans Grille",
             [](DrawWindow &w) {
                 click(w.Permanent);
                 choose(w.PmPermSansGrille);
             }},
            {"Tir aléatoire [autom.]", [](DrawWindow &w) { click(w.Button10); }},
            {"Tirs aléatoires toutes les, no interval", [](DrawWindow &w) { click(w.Intervalle); }},
            {"interval draws started and stopped",
             [this](DrawWindow &w) {
                 click(w.Edit4);
                 vqtest::typeAtPace(QStringLiteral("5"));
                 const int before = w.engine().drawnCount();
                 click(w.Intervalle);
                 QVERIFY(w.automaticDraws().running());
                 QVERIFY(m_clock.hurryUntil([&] { return w.engine().drawnCount() > before; }));
                 click(w.Button12);
                 QVERIFY(m_clock.hurryUntil([&] { return !w.automaticDraws().running(); }));
             }},
            {"<< RETOUR", [](DrawWindow &w) { click(w.Button9); }},
            {"Permanent - avec Grille",
             [](DrawWindow &w) {
                 click(w.Permanent);
                 choose(w.PmPermAvecGrille);
             }},
            {"back to the normal page", [](DrawWindow &w) { click(w.sSpeedButton2); }},
        };
    }

private slots:
    void initTestCase()
    {
        // Before start-up, which makes the audience screen.
        setProgramClockOverride(&m_clock);
        QVERIFY(QTest::qWaitForWindowActive(vqtest::startProgram()));
        m_game = fixtures::prepareKeyboardDraws(m_sound);
    }

    void cleanupTestCase()
    {
        for (std::unique_ptr<DrawWindow> &w : m_shared)
            if (w && w->isVisible()) {
                RecordingNotifier notes;
                notes.answerNext(Yes);
                w->close();
            }
        for (std::unique_ptr<DrawWindow> &w : m_shared)
            w.reset();
        setDrawSoundPlayer(nullptr);
        vqtest::stopProgram();
        setProgramClockOverride(nullptr);
    }

    // After each action of the normal page, of each window.
    void fortyFiveAfterEveryLottoAction() { fortyFiveAfterEach(GameKind::Lotto); }
    void fortyFiveAfterEveryBingoAction() { fortyFiveAfterEach(GameKind::Bingo); }

    // After each action of the full-screen pages, from a window just opened.
    void fortyFiveAfterEveryFullScreenAction_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void fortyFiveAfterEveryFullScreenAction()
    {
        QFETCH(GameKind, kind);
        fortyFiveAfterEach(kind, true);
    }

    // A quick caller types the next number while the last one shows: "3",
    // a pause, "4" and Enter draw 34 once the display ends, whenever the
    // digits come, with the counter animation on or off.
    void typedDuringTheDisplay_data() { typedDuringTheDisplayRows(false); }
    void typedDuringTheDisplay() { typeDuringTheDisplay(); }

    // The same with "Plein écran" on: the number shows alone on the
    // full-screen page, the field out of sight, and the digits still go
    // into it.
    void typedDuringTheFullScreenDisplay_data() { typedDuringTheDisplayRows(true); }
    void typedDuringTheFullScreenDisplay() { typeDuringTheDisplay(); }

    // Escape leaves a page or the list of counter sounds, and nothing more:
    // no question, and the next number typed is drawn.
    void escapeNeverEndsTheDraw_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void escapeNeverEndsTheDraw()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        notesInUse() = &notes;
        DrawWindow *w = shared(kind);
        QVERIFY(w);
        QList<Step> places{
            {"the normal page", [](DrawWindow &) {}},
            {"Plein écran", [](DrawWindow &w) { click(w.Button7); }},
            {"Permanent - sans Grille",
             [](DrawWindow &w) {
                 click(w.Permanent);
                 choose(w.PmPermSansGrille);
             }},
            {"Permanent - avec Grille",
             [](DrawWindow &w) {
                 click(w.Permanent);
                 choose(w.PmPermAvecGrille);
             }},
            {"a number drawn on the full-screen page",
             [](DrawWindow &w) {
                 click(w.Button7);
                 vqtest::typeAtPace(QStringLiteral("8\n"));
             }},
        };
        if (kind == GameKind::Lotto)
            places.append({"the list of counter sounds", [](DrawWindow &w) {
                               click(w.sSpeedButton3);
                               QVERIFY(w.ComboBox1->isVisible());
                           }});
        for (const Step &place : places) {
            const QString name = QString::fromUtf8(place.name);
            place.act(*w);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(name));
            QVERIFY2(settles(*w), qPrintable(name));
            notes.clear();
            const QStringList drawn = w->engine().slNTR();
            vqtest::typeAtPace(QStringLiteral("\x1b"));
            QTest::qWait(100);
            QVERIFY2(
                w->isVisible() && !exitQuestion(*w) && notes.seen().isEmpty(),
                qPrintable(name + QStringLiteral(": Escape asked ") + notes.texts().join(u'|')));
            QVERIFY2(w->PageControl1->currentWidget() == w->TabSheet1,
                     qPrintable(name + QStringLiteral(": Escape left the window on ")
                                + w->PageControl1->currentWidget()->objectName()));
            QVERIFY2(!w->ComboBox1->isVisible(), qPrintable(name));
            QVERIFY2(QApplication::focusWidget() == w->Edit2,
                     qPrintable(name + QStringLiteral(": after Escape the keyboard is in ")
                                + vqtest::describe(QApplication::focusWidget())));
            vqtest::typeAtPace(QStringLiteral("45\n"));
            QVERIFY2(settles(*w), qPrintable(name));
            QVERIFY2(
                w->engine().slNTR() == drawn + QStringList{QStringLiteral("45")},
                qPrintable(name + QStringLiteral(": drawn ") + w->engine().slNTR().join(u' ')));
            QVERIFY2(notes.seen().isEmpty(), qPrintable(name + u' ' + notes.texts().join(u'|')));
            QCOMPARE(w->engine().cancelNumber(45), DrawEngine::CancelStatus::Done);
        }
    }

    // The question that ends the draw for good answers "Non" to an Enter:
    // the draw goes on, and the next number typed is drawn.
    void closingQuestionDefaultsToNon_data() { escapeNeverEndsTheDraw_data(); }

    void closingQuestionDefaultsToNon()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        notesInUse() = &notes;
        DrawWindow *w = shared(kind);
        QVERIFY(w);
        const QStringList drawn = w->engine().slNTR();
        click(w->BtnQuitter);
        QTRY_VERIFY(exitQuestion(*w));
        click(exitQuestion(*w)->Button2); // "Quitter"
        QTRY_VERIFY(!notes.seen().isEmpty());
        QCOMPARE(notes.seen().first().text, closingQuestionText(kind));
        QCOMPARE(notes.seen().first().defaultButton, int(No));
        QVERIFY(settles(*w));
        QVERIFY(w->isVisible());
        if (QApplication::activeWindow() != w) {
            w->activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }));
        }
        QVERIFY2(QApplication::focusWidget() == w->Edit2,
                 qPrintable(vqtest::describe(QApplication::focusWidget())));
        notes.clear();
        vqtest::typeAtPace(QStringLiteral("45\n"));
        QVERIFY(settles(*w));
        QCOMPARE(w->engine().slNTR(), drawn + QStringList{QStringLiteral("45")});
        QCOMPARE(w->engine().cancelNumber(45), DrawEngine::CancelStatus::Done);
    }

private:
    // Opens a window of `kind` and runs the steps of its normal page, or of
    // its full-screen pages, each followed by Enter alone and by "45".
    void fortyFiveAfterEach(GameKind kind, bool fullScreen = false)
    {
        RecordingNotifier notes;
        notesInUse() = &notes;
        std::unique_ptr<DrawWindow> w = open(kind);
        QVERIFY(w);
        runSteps(*w, notes, fullScreen ? fullScreenSteps() : normalPageSteps(kind));
        if (QTest::currentTestFailed())
            return;
        if (fullScreen)
            QCOMPARE(w->EdtTitreCdr->text(), QStringLiteral("Loto"));
        notes.answerNext(Yes);
        w->close();
    }

    void runSteps(DrawWindow &w, RecordingNotifier &notes, const QList<Step> &steps)
    {
        for (const Step &step : steps) {
            const QString name = QString::fromUtf8(step.name);
            step.act(w);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(name + QStringLiteral(": the step itself failed")));
            QVERIFY2(settles(w),
                     qPrintable(name + QStringLiteral(": the window never became idle")));
            // The window manager's part, which the offscreen platform has
            // not: a box that closes gives the activation back to its window,
            // and a window shown without activation (the audience screen)
            // never takes it. The wm suite (wm.draw_focus) sees the real one.
            if (QApplication::activeWindow() != &w) {
                w.activateWindow();
                QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
            }

            notes.clear();
            QWidget *const page = w.PageControl1->currentWidget();
            const QString banner = w.EdtTitreCdr->text();
            const QString interval = w.Edit4->text();
            const QStringList drawn = w.engine().slNTR();
            // Before any digit, the keyboard is where numbers are typed, in
            // the drawn numbers' column where the organiser just chose one to
            // cancel, or in the list of counter sounds just opened to choose
            // from (digits typed in either still go into the field).
            QWidget *keyboard = w.Edit2;
            if (name.startsWith(QLatin1String("a drawn number chosen")))
                keyboard = w.StringGridTIRS;
            else if (name.startsWith(QLatin1String("v) opens")))
                keyboard = w.ComboBox1;
            QVERIFY2(QApplication::focusWidget() == keyboard,
                     qPrintable(name + QStringLiteral(": after the step the keyboard is in ")
                                + vqtest::describe(QApplication::focusWidget())));
            // Enter alone draws, opens and changes nothing: the empty field
            // says what it takes, and keeps the keyboard.
            vqtest::typeAtPace(QStringLiteral("\n"));
            QVERIFY2(settles(w),
                     qPrintable(name + QStringLiteral(": Enter alone left the window busy")));
            QVERIFY2(w.engine().slNTR() == drawn,
                     qPrintable(name + QStringLiteral(": Enter alone drew ")
                                + w.engine().slNTR().join(u' ')));
            const QStringList refusal =
                keyboard == w.Edit2
                    ? QStringList{typedNumberRangeMessage(w.engine().profile().maxNumber)}
                    : QStringList();
            QVERIFY2(notes.texts() == refusal,
                     qPrintable(name + QStringLiteral(": Enter alone showed ")
                                + notes.texts().join(u'|')));
            QVERIFY2(w.PageControl1->currentWidget() == page && !exitQuestion(w)
                         && !w.automaticDraws().running() && w.isVisible(),
                     qPrintable(name + QStringLiteral(": Enter alone changed the window")));
            QVERIFY2(QApplication::focusWidget() == keyboard,
                     qPrintable(name + QStringLiteral(": after Enter alone the keyboard is in ")
                                + vqtest::describe(QApplication::focusWidget())));
            notes.clear();
            vqtest::typeAtPace(QStringLiteral("45\n"));
            QVERIFY2(settles(w), qPrintable(name + QStringLiteral(": no end to the number")));
            QVERIFY2(w.engine().slNTR() == drawn + QStringList{QStringLiteral("45")},
                     qPrintable(name + QStringLiteral(": drawn ") + w.engine().slNTR().join(u' ')
                                + QStringLiteral(", the keyboard in ")
                                + vqtest::describe(QApplication::focusWidget())));
            QVERIFY2(notes.seen().isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + notes.texts().join(u'|')));
            QVERIFY2(!w.automaticDraws().running(), qPrintable(name));
            QVERIFY2(w.PageControl1->currentWidget() == page, qPrintable(name));
            QCOMPARE(w.EdtTitreCdr->text(), banner);
            QCOMPARE(w.Edit4->text(), interval);
            QVERIFY2(QApplication::focusWidget() == w.Edit2,
                     qPrintable(name + QStringLiteral(": after the number the keyboard is in ")
                                + vqtest::describe(QApplication::focusWidget())));
            QVERIFY2(!exitQuestion(w), qPrintable(name));
            // The audience screen stays open on purpose: it is closed here
            // for the next step.
            if (SecondScreenWindow *screen = audienceScreen()) {
                screen->hide();
                w.activateWindow();
                QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }));
            }

            // The next step starts without 45.
            if (w.engine().drawnCount() == 1) {
                vqtest::typeAtPace(QStringLiteral("7\n"));
                QVERIFY(settles(w));
            }
            QCOMPARE(w.engine().cancelNumber(45), DrawEngine::CancelStatus::Done);
        }
    }

    static void typedDuringTheDisplayRows(bool fullScreen)
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<bool>("counter");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("delayMs");
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo})
            for (bool counter : {true, false})
                for (int delayMs : {200, 600, 1200, 1800})
                    QTest::addRow("%s, counter %s, %d ms after Enter",
                                  kind == GameKind::Lotto ? "lotto" : "bingo",
                                  counter ? "on" : "off", delayMs)
                        << kind << counter << fullScreen << delayMs;
    }

    void typeDuringTheDisplay()
    {
        QFETCH(GameKind, kind);
        QFETCH(bool, counter);
        QFETCH(bool, fullScreen);
        QFETCH(int, delayMs);
        RecordingNotifier notes;
        notesInUse() = &notes;
        DrawWindow *w = shared(kind);
        QVERIFY(w);
        click(counter ? w->RadioButton5 : w->RadioButton6);
        click(fullScreen ? w->RadioButton7 : w->RadioButton8);
        QVERIFY(settles(*w));
        QCOMPARE(QApplication::focusWidget(), w->Edit2);
        const QStringList before = w->engine().slNTR();
        // The next row starts from the same draw, whatever this one drew.
        const auto restore = qScopeGuard([w, before] {
            for (const QString &n : w->engine().slNTR())
                if (!before.contains(n))
                    w->engine().cancelNumber(n.toInt());
        });
        vqtest::typeAtPace(QStringLiteral("12\n"));
        // The caller's pause: a person's pace of it in real time, the rest
        // of the display's time at once.
        const int realMs = qMin(delayMs, vqtest::kPersonPauseMs);
        m_clock.hurry(delayMs - realMs);
        QTest::qWait(realMs);
        // While the number shows, the keyboard stays where numbers are typed
        // (or on the window, where no key starts anything).
        QVERIFY2(QApplication::focusWidget() == w->Edit2 || QApplication::focusWidget() == w,
                 qPrintable(vqtest::describe(QApplication::focusWidget())));
        // With "Plein écran" on, the number shows alone until the page's
        // time is over, the field out of sight.
        if (fullScreen && delayMs < kFullScreenDisplayMs)
            QVERIFY2(w->PageControl1->currentWidget() == w->TabSheet2 && !w->Edit2->isVisible(),
                     qPrintable(w->PageControl1->currentWidget()->objectName()));
        vqtest::typeAtPace(QStringLiteral("34\n"));
        const QStringList expected =
            before + QStringList{QStringLiteral("12"), QStringLiteral("34")};
        (void)m_clock.hurryUntil([&] { return idle(*w) && w->engine().slNTR() == expected; });
        m_clock.hurry(3000); // and nothing after it
        QVERIFY2(idle(*w), "the window never became idle");
        QVERIFY2(w->engine().slNTR() == expected,
                 qPrintable(QStringLiteral("drawn ") + w->engine().slNTR().join(u' ')));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(w->Edit2->text(), QString());
        QCOMPARE(w->PageControl1->currentWidget(), w->TabSheet1);
    }

    // One window of each kind for the tables below, a first number drawn.
    std::unique_ptr<DrawWindow> m_shared[2];

    DrawWindow *shared(GameKind kind)
    {
        std::unique_ptr<DrawWindow> &w = m_shared[kind == GameKind::Bingo ? 1 : 0];
        if (w && !w->isVisible())
            w.reset(); // a test before ended its draw
        if (!w) {
            w = open(kind);
            if (!w)
                return nullptr;
            vqtest::typeAtPace(QStringLiteral("7\n"));
            if (!settles(*w))
                return nullptr;
        }
        if (QApplication::activeWindow() != w.get()) {
            w->activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }))
                return nullptr;
        }
        return w.get();
    }
};

VQ_TEST_MAIN(TestDrawKeyboard)
#include "test_draw_keyboard.moc"
