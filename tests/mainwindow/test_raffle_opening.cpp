/*
 * Checks that the raffle button and both raffle menu actions each open a TFrmTbl window on its
 * sTabSheet2 page, with no notice raised. The recording runner stands in for showing each window
 * and records its class and active page.
 */
#include "vq_test.h"

#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "sales/raffle_window.h"

#include <QAction>
#include <QPushButton>

// The raffle opens from its button and its two menu entries, always on its
// page of raffles.
class TestRaffleOpening : public QObject {
    Q_OBJECT

private slots:
    // Resets the runner after the test, because the recording lambda captures this test's locals
    // by reference.
    void cleanup() { windowopeners::setModalRunner({}); }

    void everyControlOpensTheRafflePage()
    {
        mwfixture::resetSandbox();
        RecordingNotifier notes;
        auto w = mwfixture::makeWindow();
        QStringList opened, pages;
        windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
            opened << cls;
            // A failed QVERIFY here returns only from the lambda, so no page is recorded and the
            // count comparisons below fail too.
            auto *frm = dynamic_cast<TFrmTbl *>(&window);
            QVERIFY(frm);
            pages << frm->activePage()->objectName();
        });
        w->BtnButton1->click();
        for (const char *item : {"MenuTombola", "Crerunetombola1"})
            w->findChild<QAction *>(QLatin1String(item))->trigger();
        // Three entries: one for the button click and one for each of the two triggered menu
        // actions.
        QCOMPARE(opened, QStringList(3, QStringLiteral("TFrmTbl")));
        QCOMPARE(pages, QStringList(3, QStringLiteral("sTabSheet2")));
        QVERIFY(notes.seen().isEmpty());
    }
};

VQ_TEST_MAIN(TestRaffleOpening)
#include "test_raffle_opening.moc"
