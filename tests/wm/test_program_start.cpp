#include "program_start.h"
#include "vq_test.h"
#include "wm_support.h"

#include "games/game_listing.h"
#include "games/rename_window.h"
#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/notices.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

// What start-up installs, under a real window manager: the program started
// through its own start-up, a window opened from the main window, and the
// window manager's minimise and keys as the organiser meets them.
namespace {

// The modal window a click opens, once the window manager shows it.
void whileModal(const std::function<void(QWidget &)> &step)
{
    mwfixture::whileModal(
        [](QWidget &w) {
            const bool viewable = wm::waitFor([&] { return wm::viewable(&w); });
            QTest::qWait(300); // the window manager has taken the window in
            return viewable;
        },
        step);
}

// A key pressed on the X server, then a person's pause.
void pressAtPace(const QString &keysym)
{
    wm::pressKey(keysym);
    QTest::qWait(vqtest::kPersonPauseMs);
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;
    TfrmMain *m_main = nullptr;

    QString games() const { return gamesFolderSetting(); }
    void oneGame(const QString &name)
    {
        for (const QString &file : QDir(games()).entryList(QDir::Files))
            QFile::remove(QDir(games()).filePath(file));
        mwfixture::writeGame(name);
    }

private slots:
    void initTestCase()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        m_main = vqtest::startProgram();
        QVERIFY(m_main);
        QVERIFY(wm::waitFor([&] { return wm::viewable(m_main); }));
        QVERIFY(!games().isEmpty());
    }

    void cleanupTestCase() { vqtest::stopProgram(); }

    void minimisingAModalWindowTakesTheProgram()
    {
        oneGame(QStringLiteral("Soir.dat"));
        bool mainIconic = false;
        bool mainBack = false;
        whileModal([&](QWidget &modal) {
            wm::minimise(&modal);
            QVERIFY(wm::waitFor([&] { return wm::iconic(&modal); }));
            mainIconic = wm::waitFor([&] { return wm::iconic(m_main); }, 3000);
            // The organiser comes back later, from the task bar.
            QTest::qWait(1500);
            wm::activate(&modal);
            mainBack =
                wm::waitFor([&] { return wm::viewable(&modal) && wm::viewable(m_main); }, 3000);
        });
        QTest::mouseClick(m_main->btnBtnRpRenom, Qt::LeftButton);
        QVERIFY2(mainIconic, "the main window stayed shown behind the minimised window");
        QVERIFY2(mainBack, "the main window did not come back with the window");
        QVERIFY(wm::waitFor([&] { return wm::viewable(m_main); }));
    }

    // Keys typed on the X server: a name, Tab to "Valider", Enter there.
    void enterPressesTheFocusedButton()
    {
        oneGame(QStringLiteral("Soir.dat"));
        m_notes->clear();
        QString focused;
        whileModal([&](QWidget &modal) {
            auto *rename = dynamic_cast<TRenom *>(&modal);
            QVERIFY2(rename, qPrintable(vqtest::describe(&modal)));
            QVERIFY2(wm::waitFor([&] { return wm::focusedWindow() == modal.winId(); }),
                     qPrintable(wm::focusReport(&modal)));
            for (const char *key : {"M", "a", "t", "i", "n", "Tab"})
                pressAtPace(QLatin1String(key));
            focused = vqtest::describe(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget(), rename->BtnValidNom);
            pressAtPace(QStringLiteral("Return"));
            QVERIFY2(wm::waitFor([&] { return !rename->isVisible(); }, 2000),
                     "Enter on \"Valider\" left the window open");
        });
        QTest::mouseClick(m_main->btnBtnRpRenom, Qt::LeftButton);
        QVERIFY2(QFile::exists(QDir(games()).filePath(QStringLiteral("Matin.dat"))),
                 qPrintable("Enter on " + focused
                            + " renamed nothing; boxes: " + m_notes->texts().join(" | ")));
    }
};

VQ_WM_TEST_MAIN(TestProgramStart)
#include "test_program_start.moc"
