#include "vq_test.h"

#include "shell/program_minimise.h"

#include <QDialog>
#include <QWidget>

// A modal window minimised takes the whole program along and brings it back
// whole, from itself or from any window minimised with it.
class TestProgramMinimise : public QObject {
    Q_OBJECT

private slots:
    void minimisingTakesTheProgramAlong()
    {
        QWidget main;
        main.show();
        QDialog dialog(&main);
        new ProgramMinimiser(&dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();

        dialog.showMinimized();
        QVERIFY(main.isMinimized());
        QVERIFY(dialog.isMinimized());
        dialog.showNormal();
        QVERIFY(!main.isMinimized());
        QVERIFY(!dialog.isMinimized());

        // Restored from the main window's button in the task bar.
        dialog.showMinimized();
        QVERIFY(main.isMinimized());
        main.showNormal();
        QVERIFY(!dialog.isMinimized());

        // A window that was minimised before stays so.
        QWidget other;
        other.show();
        other.showMinimized();
        dialog.showMinimized();
        dialog.showNormal();
        QVERIFY(other.isMinimized());
        QVERIFY(!main.isMinimized());
    }

    // Every modal window gets it, whichever code shows it; closing it while
    // the program is minimised brings the others back.
    void everyModalWindowTakesTheProgramAlong()
    {
        installProgramMinimise();
        QWidget main;
        main.show();
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        dialog.showMinimized();
        QVERIFY(main.isMinimized());
        dialog.reject();
        QVERIFY(!main.isMinimized());

        // A window that is not modal minimises alone.
        QWidget tool;
        tool.show();
        tool.showMinimized();
        QVERIFY(!main.isMinimized());
    }
};

VQ_TEST_MAIN(TestProgramMinimise)
#include "test_program_minimise.moc"
