/*
 * Checks two support windows and how the main window opens them. TfrmPlan shows one of two
 * drawings, chosen by sharedValues().Langue. TFormZZ takes a typed command word; when the word is
 * recognised, it writes a set of stored window sizes and placements and says so through the
 * notifier. Each test starts from a fresh sandbox, in French, with a new RecordingNotifier that
 * collects what would be shown. The last test swaps the modal runner for a recorder, so the opened
 * windows are only named.
 */
#include "vq_test.h"

#include "main_window_fixture.h"

#include "mainwindow/main_window.h"
#include "mainwindow/program_diagram.h"
#include "mainwindow/program_diagram_window.h"
#include "mainwindow/support_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The command word test compares this to an empty QString when the word did not run, so an
// unwritten name must read as empty here.
QString setting(const QString &name)
{
    return LectureRegistreTexte(name);
}

// Starts at -1, so a placement left unread shows up as -1 rather than as one of the expected 50,
// 880, 1576 or 0.
qint32 placement(const char *subKey, const char *name)
{
    qint32 value = -1;
    readSubKeyInteger(QLatin1String(subKey), QLatin1String(name), value);
    return value;
}

} // namespace

class TestSupportWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    void init()
    {
        mwfixture::resetSandbox();
        // Each test starts in French: the diagram rows change the language, and the notice texts
        // compared below are the French ones.
        sharedValues().Langue = QStringLiteral("Frc");
        m_notes = std::make_unique<RecordingNotifier>();
    }
    void cleanup()
    {
        sharedValues().Langue = QStringLiteral("Frc");
        // Also cleared here because a failing check in failedWriteGivesNoSuccessAndStaysOpen
        // returns before that test's own clearing, which would leave every later test writing into
        // a blocked path.
        SettingsStore::setDefaultPathOverride(QString());
        m_notes.reset();
    }

    void diagramShowsThePictureOfTheLanguage_data()
    {
        // Each row pairs a language code with the window title expected in it.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("French") << "Frc"
                                << "Schéma de fonctionnement du programme.";
        QTest::newRow("English") << "Eng"
                                 << "Program functionality.";
    }
    void diagramShowsThePictureOfTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        sharedValues().Langue = language;
        TfrmPlan plan;
        plan.show();
        // The window size and both picture sizes, 728 by 546 and 724 by 545, are the same in both
        // languages.
        QCOMPARE(plan.size(), QSize(728, 546));
        QCOMPARE(plan.windowTitle(), title);
        // Only one label is visible: Image2 in English, Image1 otherwise.
        const bool english = language == QLatin1String("Eng");
        QCOMPARE(plan.Image1->isVisible(), !english);
        QCOMPARE(plan.Image2->isVisible(), english);
        for (const QLabel *image : {plan.Image1, plan.Image2})
            QCOMPARE(image->pixmap().size(), QSize(724, 545));
        // Two drawings, not one picture twice.
        QVERIFY(programdiagram::picture(false).toImage()
                != programdiagram::picture(true).toImage());
    }

    void commandWordRunsTheReset_data()
    {
        // Lower case with a trailing blank still runs, so the typed word is compared after
        // trimming and without case; an empty text and a longer word give "Commande inconnue.".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::newRow("lower case, blanks") << "bordine " << true;
        QTest::newRow("as stored") << "BORDINE" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("longer word") << "BORDINEX" << false;
    }
    void commandWordRunsTheReset()
    {
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        TFormZZ zz;
        // The window's own measure is replaced by a fixed size here;
        // utilityMeasuresItsOwnStatusBar checks the real one.
        zz.setMeasure([] { return QSize(394, 198); });
        zz.show();
        QTest::keyClicks(zz.Edit1, typed);
        zz.sSpeedButton1->click();
        QCOMPARE(m_notes->texts(), QStringList{runs ? QStringLiteral("Commande terminée.")
                                                    : QStringLiteral("Commande inconnue.")});
        // The window closes after a run and after an unknown word alike.
        QVERIFY(!zz.isVisible());
        // FrmTirW serves as the mark of a run: 1576 after the reset, still unset otherwise.
        QCOMPARE(setting(QStringLiteral("FrmTirW")), runs ? QStringLiteral("1576") : QString());
    }

    void resetWritesEveryPlacement()
    {
        // Set beforehand so each expected value below can only come from the reset: ClicLB goes
        // from 4 to 0, the preview flag from O to N, and the 2.0 State from 2 to 0.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("4"));
        EcritureRegistre(QStringLiteral("StrRegLancApercuResultat"), QStringLiteral("O"));
        writeSubKeyInteger(QStringLiteral("2.0"), QStringLiteral("State"), 2);
        TFormZZ zz;
        zz.setMeasure([] { return QSize(394, 220); });
        zz.Edit1->setText(QStringLiteral("BORDINE"));
        // Enter in the edit runs the command.
        QTest::keyClick(zz.Edit1, Qt::Key_Return);
        QCOMPARE(m_notes->texts(), QStringList{QStringLiteral("Commande terminée.")});
        QCOMPARE(setting(QStringLiteral("FrmTirW")), QStringLiteral("1576"));
        QCOMPARE(setting(QStringLiteral("FrmTirH")), QStringLiteral("880"));
        QCOMPARE(setting(QStringLiteral("Pnl3W")), QStringLiteral("788"));
        QCOMPARE(setting(QStringLiteral("StrRegLancApercuResultat")), QStringLiteral("N"));
        QCOMPARE(setting(QStringLiteral("ClicLB")), QStringLiteral("0"));
        // Sub-keys 1.0 and 2.0 get the same placement: 1576 by 880 at 50,50 with state 0, matching
        // FrmTirW and FrmTirH.
        for (const char *key : {"1.0", "2.0"}) {
            QCOMPARE(placement(key, "Width"), 1576);
            QCOMPARE(placement(key, "Height"), 880);
            QCOMPARE(placement(key, "Left"), 50);
            QCOMPARE(placement(key, "Top"), 50);
            QCOMPARE(placement(key, "State"), 0);
        }
    }

    void utilityMeasuresItsOwnStatusBar()
    {
        TFormZZ zz;
        zz.show();
        QCOMPARE(zz.measure().width(), 394);
        // The width is exact, but the height only has a floor of 198, since the window measures
        // its own status bar.
        QVERIFY(zz.measure().height() >= 198);
        QCOMPARE(zz.windowTitle(), QStringLiteral("Utilitaire"));
        // Fourteen letters typed, ten kept: the edit takes at most ten characters.
        QTest::keyClicks(zz.Edit1, QStringLiteral("BORDINEBORDINE"));
        QCOMPARE(zz.Edit1->text(), QStringLiteral("BORDINEBOR"));
    }

    void failedWriteGivesNoSuccessAndStaysOpen()
    {
        // The settings' folder is a file: nothing can be written.
        const QString blocker =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/blocked-settings");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The settings path lies inside a plain file, so no folder can be made there and every
        // write fails.
        SettingsStore::setDefaultPathOverride(blocker + QStringLiteral("/Dunmarrow.conf"));
        TFormZZ zz;
        zz.setMeasure([] { return QSize(394, 198); });
        zz.show();
        zz.Edit1->setText(QStringLiteral("BORDINE"));
        zz.sSpeedButton1->click();
        QVERIFY(!m_notes->texts().contains(QStringLiteral("Commande terminée.")));
        QVERIFY(!m_notes->texts().isEmpty()); // the failure was said
        // Unlike a run or an unknown word, a failed write leaves the window shown.
        QVERIFY(zz.isVisible());
        SettingsStore::setDefaultPathOverride(QString());
        QFile::remove(blocker);
    }

    void mainWindowOpensBoth()
    {
        QStringList opened;
        // Each window the main window would run modally is recorded by its class name instead of
        // being shown.
        windowopeners::setModalRunner(
            [&](QWidget &, const QString &className) { opened << className; });
        auto w = mwfixture::makeWindow();
        m_notes->clear();
        w->sButton2->click();
        w->findChild<QAction *>(QStringLiteral("Lanct_Util_Z"))->trigger();
        // Put back straight after the two opens, before any check can end the test early.
        windowopeners::setModalRunner({});
        // sButton2 opens TfrmPlan and the Lanct_Util_Z action opens TFormZZ, in that order.
        QCOMPARE(opened, (QStringList{QStringLiteral("TfrmPlan"), QStringLiteral("TFormZZ")}));
        QCOMPARE(w->sButton2->text(),
                 QStringLiteral("... Schéma de fonctionnement du programme ..."));
    }
};

VQ_TEST_MAIN(TestSupportWindows)
#include "test_support_windows.moc"
