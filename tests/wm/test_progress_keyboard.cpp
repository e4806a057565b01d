#include "issuing_fixtures.h"
#include "program_start.h"
#include "vq_test.h"
#include "wm_support.h"

#include "designer/element_frame.h"
#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "draw/draw_preparation_window.h"
#include "games/manual_games_window.h"
#include "games/manual_merge_window.h"
#include "platform/notices.h"
#include "printing/issuing_window.h"
#include "printing/listing_painter.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "sales/direct_sale_window.h"
#include "shell/progress_dialog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

// A window that shows the progress window for its work, and its field that
// holds the keyboard when the work starts.
struct KeyboardCase {
    std::function<QWidget *()> open;
    std::function<QLineEdit *(QWidget *)> field;
    // The painters' progress (listings, cards) rather than a progress session.
    bool painting = false;
    // Whether the window names itself as the owner of the painters' progress.
    bool named = true;
};
Q_DECLARE_METATYPE(KeyboardCase)

namespace {

template <typename Window> std::function<QWidget *()> opener()
{
    return [] { return new Window; };
}

template <typename Window> std::function<QLineEdit *(QWidget *)> fieldOf(QLineEdit *Window::*member)
{
    return [member](QWidget *w) { return static_cast<Window *>(w)->*member; };
}

} // namespace

// After the progress window of long work hides, the keyboard is back where
// it was in the window that started the work, and keys typed on the X
// server reach it at once.
class TestProgressKeyboard : public QObject {
    Q_OBJECT

private:
    // Two digits typed on the X server at a person's pace.
    static void typeDigitsOnServer(const QString &digits)
    {
        for (QChar digit : digits) {
            wm::typeKeys(QString(digit));
            QTest::qWait(vqtest::kPersonPauseMs);
        }
    }

    // After `what`, the keyboard is in `field`, and two digits typed on the
    // X server at a person's pace arrive there: gives what went wrong.
    static QString digitsArriveAfter(QLineEdit *field, const QString &what)
    {
        if (!wm::waitFor([&] { return holdsTheKeyboard(field); }, 5000))
            return what + QStringLiteral(": ") + wm::focusReport(field->window());
        typeDigitsOnServer(QStringLiteral("12"));
        if (!wm::waitFor([&] { return field->text() == QLatin1String("12"); }, 5000))
            return what + QStringLiteral(": typed \"%1\"").arg(field->text());
        return {};
    }

    static bool holdsTheKeyboard(QWidget *field)
    {
        return holdsTheKeyboard(field->window(), field);
    }
    // The window has the keyboard for Qt and for the X server, in `field`.
    static bool holdsTheKeyboard(QWidget *window, QWidget *field)
    {
        return QApplication::focusWidget() == field && QApplication::activeWindow() == window
               && wm::focusedWindow() == window->winId();
    }

    // The window manager has put the window where Qt thinks it is: a click
    // computed from Qt's geometry lands where it is aimed.
    static bool placed(QWidget *window)
    {
        return wm::clientGeometry(window) == QRect(window->mapToGlobal(QPoint()), window->size());
    }

    // Empty when the window is Qt's active window and placed(), otherwise
    // which of the two does not hold and wm::describeWindow().
    static QString notActiveAndPlaced(QWidget *window)
    {
        const bool active = QApplication::activeWindow() == window, where = placed(window);
        if (active && where)
            return {};
        QStringList halves;
        if (!active)
            halves << QStringLiteral("not active (%1)").arg(wm::focusReport(window));
        if (!where)
            halves << QStringLiteral("not placed");
        return halves.join(QStringLiteral(", ")) + QStringLiteral(": ")
               + wm::describeWindow(window);
    }

    // Lays out two fields in `window`, shows it and waits until the window
    // manager has placed and activated it: the second field, or nothing when
    // it did not.
    static QLineEdit *showActiveWindowOfTwoFields(QWidget &window)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        auto *field = new QLineEdit(&window);
        layout->addWidget(field);
        window.resize(400, 200);
        window.show();
        if (!wm::waitFor([&] { return wm::viewable(&window) && placed(&window); }))
            return nullptr;
        wm::activate(&window);
        if (!wm::waitFor([&] { return QApplication::activeWindow() == &window; }))
            return nullptr;
        return field;
    }

    // Work of `steps` steps under the progress window, as long work runs.
    static void work(QWidget *owner, int steps)
    {
        ProgressSession progress(owner, steps);
        for (int i = 1; i <= steps; ++i) {
            progress.gauge().step(i, QStringLiteral("Étape %1").arg(i));
        }
    }

    // What the program shows now, for a failure message.
    static QString programState(const QString &file)
    {
        QWidget *front = QApplication::activeModalWidget();
        return QStringLiteral("in front %1, the progress window %2, the file %3; %4")
            .arg(vqtest::describe(front),
                 frmgauge().isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                 QFileInfo(file).isFile() ? QStringLiteral("written") : QStringLiteral("absent"),
                 wm::focusReport(front));
    }

    // One export of the print window as the organiser does it: the menu
    // opened by clicks on the X server, the file named with keys on the X
    // server, then Escape once the PDF's progress window has come and gone.
    // The steps are taken in turn from the event loop that runs under the
    // window; each has its own limit, so a round that stalls names the step.
    // Logs how long each step waited. Gives what went wrong.
    static QString exportThenEscape(int round, const QString &file)
    {
        TMainForm form;
        QStringList lines;
        for (int i = 1; i <= 400; ++i)
            lines << QStringLiteral("Carte %1").arg(i);
        EnvoiTab(form.engine(), lines, QLatin1String(ListingCode::Jeu), QStringLiteral("Jeu"));

        // The PDF's progress window showing, counted once the file is named.
        struct ShowCount : QObject {
            int shows = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    ++shows;
                return false;
            }
        } progressShows;

        struct Step {
            QString waitsFor; // as a failure names it
            std::function<bool()> ready;
            std::function<void()> act;
            int limitMs = 30000; // bounds a failure; no time goal
        };
        // Keys come at once to the window that holds the keyboard.
        constexpr int kKeyLimitMs = 5000;
        const QList<Step> steps{
            {QStringLiteral("the print window placed with the keyboard"),
             [&] {
                 return wm::viewable(&form) && placed(&form)
                        && holdsTheKeyboard(&form, form.focusWidget());
             },
             [&] {
                 wm::click(form.MainMenu,
                           form.MainMenu->actionGeometry(form.CrerPDF1->menuAction()).center());
             }},
            {QStringLiteral("the menu \"Créer PDF\" open"),
             [&] { return form.CrerPDF1->isVisible() && wm::viewable(form.CrerPDF1); },
             [&] {
                 wm::click(form.CrerPDF1, form.CrerPDF1->actionGeometry(form.SsMnPdf_A).center());
             }},
            {QStringLiteral("the file dialog with the keyboard"),
             [&] {
                 auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                 return dialog && wm::viewable(dialog)
                        && holdsTheKeyboard(dialog, QApplication::focusWidget());
             },
             [&] {
                 frmgauge().installEventFilter(&progressShows);
                 wm::typeKeys(file);
                 wm::pressKey(QStringLiteral("Return"));
             }},
            {QStringLiteral("the PDF written under its progress window"),
             [&] {
                 return progressShows.shows > 0 && !frmgauge().isVisible()
                        && QFileInfo(file).size() > 0;
             },
             {}},
            {QStringLiteral("the keyboard back in the print window"),
             [&] { return holdsTheKeyboard(&form, form.focusWidget()); },
             [] { wm::pressKey(QStringLiteral("Escape")); }, kKeyLimitMs},
            {QStringLiteral("the print window closed by Escape"),
             [] { return false; },
             {},
             kKeyLimitMs},
        };

        QString failure;
        QStringList waited;
        qsizetype next = 0;
        QElapsedTimer sinceStep;
        sinceStep.start();
        QTimer ticker;
        ticker.setInterval(50);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const Step &step = steps.at(next);
            if (step.ready()) {
                waited << QStringLiteral("%1 %2 ms").arg(step.waitsFor).arg(sinceStep.restart());
                ++next;
                if (step.act)
                    step.act();
                return;
            }
            if (!sinceStep.hasExpired(step.limitMs))
                return;
            ticker.stop();
            failure = QStringLiteral("waited %1 s for %2 (%3)")
                          .arg(step.limitMs / 1000)
                          .arg(step.waitsFor, programState(file));
            if (QWidget *box = QApplication::activeModalWidget(); box && box != &form)
                box->close();
            form.reject();
        });
        ticker.start();
        form.ShowModal();
        ticker.stop();
        frmgauge().removeEventFilter(&progressShows);
        if (failure.isEmpty() && next != steps.size() - 1)
            failure = QStringLiteral("the print window closed while waiting for ")
                      + steps.at(next).waitsFor;
        else if (failure.isEmpty())
            waited << QStringLiteral("%1 %2 ms")
                          .arg(steps.constLast().waitsFor)
                          .arg(sinceStep.elapsed());
        qInfo("round %d: %s", round, qPrintable(waited.join(QStringLiteral(", "))));
        return failure;
    }

    // The "Gauche" field of the element in view.
    static QLineEdit *leftField(TFrmPresntCart &w)
    {
        QWidget *page = w.PgCtrlElements->currentWidget();
        if (!page)
            return nullptr;
        if (auto *frame = dynamic_cast<TAncestorFrame1 *>(page))
            return frame->EdtGauche;
        for (QWidget *child : page->findChildren<QWidget *>())
            if (auto *frame = dynamic_cast<TAncestorFrame1 *>(child))
                return frame->EdtGauche;
        return nullptr;
    }

    // A click in "Gauche", its value selected and replaced by two digits
    // typed on the X server: gives what went wrong.
    static QString typeIntoLeft(TFrmPresntCart &w, const QString &after)
    {
        // The work redraws the tabs: "Gauche" is looked for once it ended.
        QTest::qWait(300);
        if (!wm::waitFor([&] {
                QLineEdit *left = leftField(w);
                return !frmgauge().isVisible() && left && left->isVisible() && left->isEnabled();
            }))
            return after + QStringLiteral(": no \"Gauche\" after the work");
        QPointer<QLineEdit> left = leftField(w);
        wm::click(left);
        if (!wm::waitFor([&] { return left && holdsTheKeyboard(left); }, 5000))
            return after + QStringLiteral(": after a click in \"Gauche\": ") + wm::focusReport(&w);
        wm::pressKey(QStringLiteral("ctrl+a"));
        typeDigitsOnServer(QStringLiteral("37"));
        if (!wm::waitFor([&] { return left && left->text() == QLatin1String("37"); }, 5000))
            return after
                   + QStringLiteral(": \"Gauche\" reads \"%1\"")
                         .arg(left ? left->text() : QString());
        return {};
    }

private slots:
    void initTestCase()
    {
        // Keys typed by xdotool on a busy machine can stay down long enough
        // to repeat ("1112").
        QVERIFY(wm::setKeyRepeat(false));
        QVERIFY(vqtest::startProgram());
    }
    void cleanupTestCase()
    {
        vqtest::stopProgram();
        wm::setKeyRepeat(true);
    }

    void everyWindowGetsItsKeysBackAfterWork_data()
    {
        QTest::addColumn<KeyboardCase>("window");
        QTest::newRow("plain window")
            << KeyboardCase{[] {
                                auto *w = new QWidget;
                                auto *layout = new QVBoxLayout(w);
                                layout->addWidget(new QLineEdit(w));
                                layout->addWidget(new QLineEdit(w));
                                w->resize(400, 200);
                                return w;
                            },
                            [](QWidget *w) { return w->findChildren<QLineEdit *>().last(); }};
        QTest::newRow("draw preparation")
            << KeyboardCase{opener<TfrmEchange>(), fieldOf(&TfrmEchange::Edit1)};
        QTest::newRow("manual games")
            << KeyboardCase{opener<TFrmCreaTirMan>(), fieldOf(&TFrmCreaTirMan::EdtNomTirageManuel)};
        QTest::newRow("manual merge") << KeyboardCase{
            opener<TFrmFusionTirage>(), fieldOf(&TFrmFusionTirage::EdtNomNouveauTirage)};
        QTest::newRow("card issuing, printing")
            << KeyboardCase{opener<TfrmCreaCar>(), fieldOf(&TfrmCreaCar::EdtNbCart), true};
        QTest::newRow("direct sale, printing")
            << KeyboardCase{opener<TfrmVDir>(), fieldOf(&TfrmVDir::Edit2), true, false};
    }

    // The field holds the keyboard, the window's work runs under the
    // progress window three times, then two digits typed on the X server at
    // a person's pace arrive in the field.
    void everyWindowGetsItsKeysBackAfterWork()
    {
        QFETCH(KeyboardCase, window);
        RecordingNotifier notes;
        std::unique_ptr<QWidget> w(window.open());
        w->show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(w.get()); }));
        wm::activate(w.get());
        QLineEdit *field = window.field(w.get());
        QString front;
        QVERIFY2(wm::waitFor([&] { return (front = notActiveAndPlaced(w.get())).isEmpty(); }),
                 qPrintable(front));
        wm::click(field);
        QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(field); }),
                 qPrintable(QStringLiteral("before the work: ") + wm::focusReport(w.get())));
        wm::pressKey(QStringLiteral("ctrl+a"));
        for (int i = 0; i < 3; ++i) {
            if (!window.painting) {
                work(w.get(), 10);
                continue;
            }
            std::optional<ProgressOwner> owner;
            if (window.named)
                owner.emplace(w.get());
            paintProgress().start(10);
            for (int page = 1; page <= 10; ++page) {
                paintProgress().step(pageStepText(page, 10), page);
                Tfrmgauge::pump();
            }
            paintProgress().finish();
        }
        const QString failure = digitsArriveAfter(field, QStringLiteral("after the work"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // "Aperçu" of card issuing keeps the window disabled while it paints
    // under the progress window: the keyboard comes back to the button, and
    // an Enter typed on the X server asks for the preview again.
    void issuingPreviewGivesTheKeyboardBack()
    {
        issuefix::installModels();
        RecordingNotifier notes;
        TfrmCreaCar w;
        w.initialFrm();
        const int model = w.CbxStylPerso->findText(QStringLiteral("6 Cartes par page"));
        QVERIFY(model >= 0);
        w.CbxStylPerso->setCurrentIndex(model);
        int shown = 0;
        w.showPrintWindow = [&](TMainForm &) { ++shown; };
        w.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&w); }));
        wm::activate(&w);
        QString front;
        QVERIFY2(wm::waitFor([&] { return (front = notActiveAndPlaced(&w)).isEmpty(); }),
                 qPrintable(front));
        wm::click(w.BtnCrCartApercuStyle);
        for (int round = 1; round <= 5; ++round) {
            QVERIFY2(wm::waitFor([&] { return shown == round; }, 10000),
                     qPrintable(QStringLiteral("round %1: %2 previews").arg(round).arg(shown)));
            QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(w.BtnCrCartApercuStyle); }, 5000),
                     qPrintable(QStringLiteral("round %1: after the preview: ").arg(round)
                                + wm::focusReport(&w)));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::pressKey(QStringLiteral("Return"));
        }
        QVERIFY(wm::waitFor([&] { return shown == 6; }, 10000));
        QVERIFY2(notes.texts().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    // Three pieces of work one after the other, then a click in the field
    // and digits typed on the X server, round after round.
    void plainWindowTakesKeysAfterWork()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Fenêtre"));
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QLineEdit(&window);
        auto *field = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.resize(400, 200);
        window.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&window) && placed(&window); }));
        wm::activate(&window);
        field->setFocus();
        // Before any work: which of Qt's focus, its active window and the
        // server's focus is missing, if one is.
        QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(field); }),
                 qPrintable(QStringLiteral("before any work: ") + wm::focusReport(&window)
                            + QStringLiteral("; ") + wm::describeWindow(&window)));
        for (int round = 1; round <= 5; ++round) {
            field->clear();
            for (int i = 0; i < 3; ++i)
                work(&window, 10);
            wm::click(field);
            const QString failure =
                digitsArriveAfter(field, QStringLiteral("round %1, after the work").arg(round));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    // A focus event of the hidden progress window that comes after the
    // window manager has given the keyboard back to the window below (the
    // hook on focusWindowChanged mends it): the keyboard stays in the field,
    // for Qt as for the X server, and digits typed on the X server arrive
    // there. None of the keyboards lost on a busy machine had such an event
    // in the focus log: they came from Qt's own activation request (below).
    void lateFocusEventOfTheHiddenProgressWindow()
    {
        QWidget window;
        QLineEdit *const field = showActiveWindowOfTwoFields(window);
        QVERIFY2(field, qPrintable(wm::focusReport(&window)));
        wm::click(field);
        QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(field); }),
                 qPrintable(wm::focusReport(&window)));
        for (int round = 1; round <= 3; ++round) {
            field->clear();
            work(&window, 10);
            QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(field); }, 5000),
                     qPrintable(QStringLiteral("round %1: after the work: ").arg(round)
                                + wm::focusReport(&window)));
            QVERIFY(wm::sendLateFocusIn(&frmgauge()));
            const QString failure = digitsArriveAfter(
                field, QStringLiteral("round %1, after the late focus event").arg(round));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    void ownActivationRequestOfTheShownProgressWindow_data()
    {
        QTest::addColumn<bool>("workDisablesTheField");
        QTest::newRow("field left as it is") << false;
        QTest::newRow("field disabled by the work") << true;
    }

    // What the focus log of every keyboard lost on a busy machine shows: Qt
    // takes in its own request that the window manager activate the progress
    // window (sent once the window is mapped, and again when the owner gets
    // the keyboard while the window shows) while the window shows, and makes
    // it its focus window; the window manager has not acted on the request
    // when the work ends, the window hides, and no focus event follows, as
    // the X server never moved the keyboard off the owner. With the window
    // manager held still, that order comes every time: the keyboard is in
    // the field, for Qt as for the X server, and digits typed on the X
    // server arrive there.
    void ownActivationRequestOfTheShownProgressWindow()
    {
        QFETCH(bool, workDisablesTheField);
        QWidget window;
        QLineEdit *const field = showActiveWindowOfTwoFields(window);
        QVERIFY2(field, qPrintable(wm::focusReport(&window)));
        wm::click(field);
        Tfrmgauge &gauge = frmgauge();
        for (int round = 1; round <= 3; ++round) {
            // The window manager is done with the last round's window.
            QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(field); }),
                     qPrintable(QStringLiteral("round %1: before the work: ").arg(round)
                                + wm::focusReport(&window)));
            field->clear();
            std::optional<wm::WindowManagerPause> pause;
            {
                ProgressSession progress(&window, 10);
                QVERIFY2(wm::waitFor([&] {
                             return wm::viewable(&gauge) && wm::focusedWindow() == gauge.winId()
                                    && QGuiApplication::focusWindow() == gauge.windowHandle();
                         }),
                         qPrintable(wm::focusReport(&gauge)));
                if (workDisablesTheField)
                    field->setEnabled(false);
                pause.emplace();
                QVERIFY(pause->holding());
                // The keyboard on the owner for the X server, as before the
                // window manager acts on the request.
                QVERIFY(wm::focusOnServer(&window));
                QVERIFY(wm::sendOwnActivationRequest(&gauge));
                QVERIFY2(wm::waitFor(
                             [&] { return QGuiApplication::focusWindow() == gauge.windowHandle(); },
                             5000),
                         qPrintable(wm::focusReport(&gauge)));
                for (int i = 1; i <= 10; ++i)
                    gauge.step(i, QStringLiteral("Étape %1").arg(i));
                if (workDisablesTheField)
                    field->setEnabled(true);
            }
            const QString failure =
                digitsArriveAfter(field, QStringLiteral("round %1, after the work").arg(round));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    // The manual-game hub's own "Créer Loto", clicked on the X server: the
    // keyboard is in the name field once "Création terminée" is closed with
    // Return, and the next name typed at a person's pace arrives there.
    void manualGamesHubTakesTheNextNameAfterCreation()
    {
        TFrmCreaTirMan hub;
        RecordingNotifier notes;
        // The real boxes, answered on the X server.
        notes.responder = [&hub](const Notice &notice) {
            return DialogNotifier().show(notice, &hub);
        };
        hub.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&hub) && placed(&hub); }));
        wm::activate(&hub);
        QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == &hub; }),
                 qPrintable(wm::focusReport(&hub)));
        const QStringList names{QStringLiteral("Nuit"), QStringLiteral("Jour")};
        for (const QString &name : names) {
            wm::click(hub.EdtNomTirageManuel);
            QVERIFY2(
                wm::waitFor([&] { return holdsTheKeyboard(hub.EdtNomTirageManuel); }, 5000),
                qPrintable(name + QStringLiteral(": before typing: ") + wm::focusReport(&hub)));
            wm::pressKey(QStringLiteral("ctrl+a"));
            typeDigitsOnServer(name);
            QVERIFY2(
                wm::waitFor([&] { return hub.EdtNomTirageManuel->text() == name; }, 5000),
                qPrintable(QStringLiteral("typed \"%1\"").arg(hub.EdtNomTirageManuel->text())));
            const qsizetype before = notes.seen().size();
            // The box comes up inside the click's handler: its answer is
            // typed from the event loop that runs under it.
            bool closed = false;
            wm::retry([&closed] {
                // The box, not the progress window under it.
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !wm::viewable(box)
                    || !holdsTheKeyboard(box, QApplication::focusWidget()))
                    return false;
                wm::pressKey(QStringLiteral("Return"));
                closed = true;
                return true;
            });
            wm::click(hub.Button1);
            // Closed with Return once the box holds the keyboard.
            QVERIFY2(wm::waitFor([&] { return closed && notes.seen().size() > before; }),
                     qPrintable(wm::focusReport(QApplication::activeModalWidget())));
            QCOMPARE(notes.seen().constLast().title, QStringLiteral("Création terminée"));
            QVERIFY(wm::waitFor([&] {
                return !frmgauge().isVisible() && QApplication::activeModalWidget() == &hub;
            }));
            QVERIFY2(wm::waitFor([&] { return holdsTheKeyboard(hub.EdtNomTirageManuel); }, 5000),
                     qPrintable(name + QStringLiteral(": after \"Création terminée\": ")
                                + wm::focusReport(&hub)));
        }
        // The name typed after the last creation arrives whole.
        typeDigitsOnServer(QStringLiteral("Soir"));
        QVERIFY2(wm::waitFor(
                     [&] { return hub.EdtNomTirageManuel->text().endsWith(QLatin1String("Soir")); },
                     5000),
                 qPrintable(QStringLiteral("typed \"%1\"").arg(hub.EdtNomTirageManuel->text())));
        hub.reject();
    }

    // The print window's PDF export, ten times: Escape closes the window
    // each time once the PDF's progress window has come and gone.
    void printWindowTakesEscapeAfterThePdf()
    {
        for (int round = 1; round <= 10; ++round) {
            const QString file = vqtest::sandboxDir() + QStringLiteral("/liste%1.pdf").arg(round);
            const QString failure = exportThenEscape(round, file);
            QVERIFY2(failure.isEmpty(),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + failure));
            QVERIFY(QFileInfo(file).size() > 0);
        }
    }

    // The layout designer: a new model and a card, "Actualiser", "Bingos"
    // and "Lotos", each clicked on the X server, then digits in "Gauche".
    void designerTakesDigitsInLeftAfterItsWork()
    {
        RecordingNotifier notes;
        TFrmPresntCart w;
        w.runDialog = [](QDialog &d) {
            if (auto *c = dynamic_cast<TFrmCreationMdl *>(&d)) {
                c->EdtNomModele->setText(QStringLiteral("Essai"));
                c->BtnValiderClick();
            }
            return d.result();
        };
        w.setWindowState(Qt::WindowMaximized);
        w.show();
        QString shown;
        QVERIFY2(wm::waitFor([&] { return (shown = wm::notShownMaximised(&w)).isEmpty(); }),
                 qPrintable(shown));
        wm::activate(&w);
        QVERIFY2(wm::waitFor([&] { return (shown = notActiveAndPlaced(&w)).isEmpty(); }),
                 qPrintable(shown));

        const struct {
            const char *name;
            QList<QAbstractButton *> clicks;
        } steps[] = {
            {"\"Nouveau Modèle\" and \"Ajouter Carte\"", {w.BtnAjoutModele, w.BtnAjoutCarte}},
            {"\"Actualiser\"", {w.BtnValider}},
            {"\"Bingos\"", {w.RbtBingos}},
            {"\"Lotos\"", {w.RbtLotos}},
        };
        for (const auto &step : steps) {
            for (QAbstractButton *button : step.clicks) {
                QVERIFY2(wm::waitFor([&] {
                             QWidget *modal = QApplication::activeModalWidget();
                             return !frmgauge().isVisible() && button->isEnabled()
                                    && (!modal || modal == &w);
                         }),
                         qPrintable(vqtest::describe(QApplication::activeModalWidget())));
                wm::click(button);
            }
            const QString failure = typeIntoLeft(w, QString::fromUtf8(step.name));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }
};

VQ_WM_TEST_MAIN(TestProgressKeyboard)
#include "test_progress_keyboard.moc"
