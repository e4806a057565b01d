/*
 * Tests the shared progress gauge returned by frmgauge(): there is a single instance with a fixed
 * layout, its title is reset at each show, the user cannot close it, and positions are clamped to
 * 0..maximum with a percentage text. ProgressSession shows the gauge with a maximum and hides it
 * when its scope ends, even when an exception leaves that scope. The gauge is placed above a
 * window: the one named by a widget given to ProgressSession, or else the innermost ProgressOwner
 * scope that is still alive. Because the gauge persists from one test to the next, cleanup hides
 * it after each test.
 */
#include "vq_test.h"

#include "shell/progress_dialog.h"
#include "shell/texts.h"

#include <QDialog>
#include <QLabel>
#include <QWindow>

#include <stdexcept>

class TestProgressDialog : public QObject {
    Q_OBJECT

private slots:
    // The gauge outlives each test, so it is hidden here; oneInstanceWithItsDesign expects to find
    // it hidden.
    void cleanup() { frmgauge().hide(); }

    void oneInstanceWithItsDesign();
    void titleIsSetAtEveryShow();
    void userCannotCloseIt();
    void positionsStayInTheRange_data();
    void positionsStayInTheRange();
    void printOfThirteenCardsSixPerPage();
    void sessionHidesOnEveryPath();
    void standsAboveTheWindowThatStartedTheWork();
};

void TestProgressDialog::oneInstanceWithItsDesign()
{
    Tfrmgauge &g = frmgauge();
    // Every call returns the same object.
    QCOMPARE(&g, &frmgauge());
    QVERIFY(!g.isVisible());
    QCOMPARE(g.size(), QSize(456, 145));
    QCOMPARE(g.Label1->pos(), QPoint(40, 32));
    QVERIFY(g.Label1->font().bold());
    QCOMPARE(g.ProgressBar1->geometry(), QRect(40, 71, 377, 21));
}

void TestProgressDialog::titleIsSetAtEveryShow()
{
    Tfrmgauge &g = frmgauge();
    g.show();
    // Showing the gauge sets the title to text 488, "Patientez", and a title changed in between is
    // replaced at the next show.
    QCOMPARE(g.windowTitle(), Lgn(488));
    QCOMPARE(g.windowTitle(), QStringLiteral("Patientez"));
    g.setWindowTitle(QStringLiteral("Autre"));
    g.hide();
    g.show();
    QCOMPARE(g.windowTitle(), QStringLiteral("Patientez"));
}

void TestProgressDialog::userCannotCloseIt()
{
    Tfrmgauge &g = frmgauge();
    g.show();
    // close() returns false: the request is refused and the gauge stays visible.
    QVERIFY(!g.close());
    QVERIFY(g.isVisible());
    QTest::keyClick(&g, Qt::Key_Escape);
    QVERIFY(g.isVisible());
    QTest::keyClick(&g, Qt::Key_F4, Qt::AltModifier);
    QVERIFY(g.isVisible());
    g.hide();
    QVERIFY(!g.isVisible());
}

void TestProgressDialog::positionsStayInTheRange_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("text");
    // The percentage is position × 100 / maximum, truncated: 11999 × 100 / 12000 gives 99. 5 above
    // a maximum of 3 is kept at 3 (100%), -1 is kept at 0, and a maximum of 0 gives 0% without
    // dividing.
    QTest::newRow("inside") << 200 << 50 << 50 << QStringLiteral("25%");
    QTest::newRow("above") << 3 << 5 << 3 << QStringLiteral("100%");
    QTest::newRow("below") << 3 << -1 << 0 << QStringLiteral("0%");
    QTest::newRow("no steps") << 0 << 1 << 0 << QStringLiteral("0%");
    QTest::newRow("large") << 12000 << 11999 << 11999 << QStringLiteral("99%");
}

void TestProgressDialog::positionsStayInTheRange()
{
    QFETCH(int, maximum);
    QFETCH(int, asked);
    QFETCH(int, kept);
    QFETCH(QString, text);
    Tfrmgauge &g = frmgauge();
    g.setMaximum(maximum);
    g.setPosition(asked);
    QCOMPARE(g.position(), kept);
    QCOMPARE(g.ProgressBar1->text(), text);

    // A smaller maximum pulls the position down with it.
    g.setMaximum(100);
    g.setPosition(80);
    // Lowering the maximum to 35 pulls the position of 80 down to 35.
    g.setMaximum(35);
    QCOMPARE(g.position(), 35);
}

void TestProgressDialog::printOfThirteenCardsSixPerPage()
{
    // Rounds up: 13 cards at 6 per page make (13 + 5) / 6 = 3 pages.
    const int pages = (13 + 5) / 6;
    QList<int> percents;
    {
        ProgressSession session(nullptr, pages);
        Tfrmgauge &g = session.gauge();
        QVERIFY(g.isVisible());
        QCOMPARE(g.maximum(), 3);
        for (int page = 1; page <= pages; ++page) {
            g.step(page, Lgn(417) + QString::number(page) + QStringLiteral(" / ")
                             + QString::number(pages) + u'.');
            QCOMPARE(g.position(), page);
            percents << g.percent();
        }
        QCOMPARE(g.stepText(), QStringLiteral("Création de la page n° 3 / 3."));
    }
    // The percentages are truncated: 1/3 gives 33, 2/3 gives 66 and 3/3 gives 100.
    QCOMPARE(percents, QList<int>({33, 66, 100}));
    QVERIFY(!frmgauge().isVisible());
    // The next use finds the last label, maximum and position.
    QCOMPARE(frmgauge().maximum(), 3);
    QCOMPARE(frmgauge().position(), 3);
}

void TestProgressDialog::sessionHidesOnEveryPath()
{
    try {
        ProgressSession session(nullptr, 10);
        session.gauge().step(4, QStringLiteral("Préparation en cours..."));
        QVERIFY(frmgauge().isVisible());
        // The session's destructor runs as the exception leaves the scope, and it hides the gauge.
        throw std::runtime_error("write failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(!frmgauge().isVisible());
}

// Long work shows its progress above the window that started it, which
// names itself, whatever window is active; the shared gauge outlives it.
void TestProgressDialog::standsAboveTheWindowThatStartedTheWork()
{
    {
        QDialog modal;
        auto *button = new QLabel(QStringLiteral("Valider"), &modal);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QVERIFY(QTest::qWaitForWindowActive(&modal));
        // Just after a box closed, another window (or none) is active.
        QDialog other;
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The label is a child of modal, so the gauge's transient parent is modal, even though
        // other is the active window.
        ProgressSession session(button, 10); // any widget of the window names it
        QVERIFY(frmgauge().isVisible());
        QVERIFY(frmgauge().windowHandle());
        QCOMPARE(frmgauge().windowHandle()->transientParent(), modal.windowHandle());
    }
    {
        ProgressSession again(nullptr, 5);
        QVERIFY(frmgauge().isVisible());
        // Given no widget and no ProgressOwner scope, the gauge has no transient parent.
        QCOMPARE(frmgauge().windowHandle()->transientParent(), nullptr);
    }
    // Code that shows the gauge without knowing the window (a painter) puts
    // it above the one named by the running scope, innermost first.
    QDialog issuing, print;
    issuing.show();
    print.show();
    {
        ProgressOwner outer(&issuing);
        {
            // The innermost ProgressOwner wins; when it is destroyed, the outer one becomes
            // current again.
            ProgressOwner inner(&print);
            frmgauge().showAbove(nullptr);
            QCOMPARE(frmgauge().windowHandle()->transientParent(), print.windowHandle());
            frmgauge().hide();
        }
        frmgauge().showAbove(nullptr);
        QCOMPARE(frmgauge().windowHandle()->transientParent(), issuing.windowHandle());
        frmgauge().hide();
    }
    // Once both scopes have ended, no owner is left.
    QCOMPARE(ProgressOwner::current(), nullptr);
}

VQ_TEST_MAIN(TestProgressDialog)
#include "test_progress_dialog.moc"
