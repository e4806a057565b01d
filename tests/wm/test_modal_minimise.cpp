#include "vq_test.h"
#include "wm_support.h"

#include "games/automatic_game_window.h"
#include "issuing_fixtures.h"
#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sales/direct_sale_window.h"
#include "shell/program_minimise.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>

namespace {

// What the organiser sees after each step.
struct Seen {
    bool blockedAndHidden = false; // a window refuses clicks while the modal one is hidden
    bool wholeProgramMinimised = false;
    bool backWithText = false;
    bool mainBackWithIt = false;
    bool mainBackAfterClose = false;
    QString typed;
};

// Minimises the modal window through the window manager, gives it back from
// the task bar and closes it, watching the main window at each step.
template <typename Window>
void minimiseAndRestore(QMainWindow &main, QLineEdit *Window::*field, const QString &text,
                        Seen &seen, const QString &className)
{
    QTimer::singleShot(0, [&] {
        auto *window = dynamic_cast<Window *>(QApplication::activeModalWidget());
        // Closed on every path, so that a failed check never leaves it open.
        struct Closer {
            QDialog *dialog;
            ~Closer()
            {
                if (dialog)
                    dialog->reject();
                else if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            }
        } closer{window};
        QVERIFY(window);
        QVERIFY(wm::waitFor([&] { return wm::viewable(window); }));
        QTest::qWait(300); // the window manager has taken the window in
        QLineEdit *edit = window->*field;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        seen.typed = edit->text();

        wm::minimise(window);
        QVERIFY(wm::waitFor([&] { return wm::iconic(window); }));
        // Let the program answer the minimise, and the organiser come back later.
        QTest::qWait(1500);
        seen.blockedAndHidden = !wm::iconic(&main) && wm::iconic(window);
        seen.wholeProgramMinimised = wm::iconic(&main) && wm::iconic(window);

        wm::activate(window);
        wm::waitFor([&] { return wm::viewable(window) && wm::viewable(&main); });
        QTest::qWait(300);
        seen.backWithText = wm::viewable(window) && edit->text() == seen.typed;
        seen.mainBackWithIt = wm::viewable(&main);
    });
    if (className == QLatin1String("TfrmCreaTir"))
        openWindow<TfrmCreaTir>(className);
    else
        openWindow<TfrmVDir>(className);
    wm::waitFor([&] { return wm::viewable(&main); });
    QTest::qWait(300);
    seen.mainBackAfterClose = wm::viewable(&main) && !main.isMinimized();
}

} // namespace

// A modal window minimised by the window manager takes the whole program
// along, and comes back whole with what was typed in it.
class TestModalMinimise : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    void initTestCase()
    {
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 600);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_notes = std::make_unique<RecordingNotifier>();
        installProgramMinimise(); // as start-up does
    }

    void minimisingAModalWindow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("CRÉER UN JEU AUTOMATIQUE") << QStringLiteral("TfrmCreaTir");
        QTest::newRow("VENTES DIRECTES") << QStringLiteral("TfrmVDir");
    }

    void minimisingAModalWindow()
    {
        QFETCH(QString, className);
        const std::unique_ptr<TfrmMain> window = mwfixture::makeWindow();
        TfrmMain &main = *window;
        main.show(); // maximised, as at start-up
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));

        Seen seen;
        if (className == QLatin1String("TfrmCreaTir"))
            minimiseAndRestore<TfrmCreaTir>(main, &TfrmCreaTir::EdtNomTirage,
                                            QStringLiteral("Soiree 12"), seen, className);
        else
            minimiseAndRestore<TfrmVDir>(main, &TfrmVDir::Edit9, QStringLiteral("12"), seen,
                                         className);
        QVERIFY(!seen.typed.isEmpty());
        QVERIFY2(!seen.blockedAndHidden, "the main window stays blocked with nothing to answer");
        QVERIFY2(seen.wholeProgramMinimised, "the window did not take the program along");
        QVERIFY2(seen.backWithText, "the window did not come back with what was typed");
        QVERIFY2(seen.mainBackWithIt, "the main window did not come back with the window");
        QVERIFY2(seen.mainBackAfterClose, "the main window stays minimised after the close");
    }
};

VQ_WM_TEST_MAIN(TestModalMinimise)
#include "test_modal_minimise.moc"
