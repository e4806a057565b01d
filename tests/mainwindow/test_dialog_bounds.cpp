/*
 * Opens each of four work dialogs, waits until it is exposed and its events are processed, and
 * checks that its size is fixed (minimum equals maximum equals current) and that every visible,
 * non-empty child widget lies inside its rectangle. Each data row carries a factory, so every row
 * builds a fresh dialog owned by a unique_ptr and destroyed at the end of the row. A failing child
 * is named by class, object name, position and size.
 */
#include "vq_test.h"

#include "draw/draw_preparation_window.h"
#include "games/automatic_game_window.h"
#include "games/manual_games_window.h"
#include "main_window_fixture.h"
#include "platform/notices.h"
#include "printing/issuing_window.h"

#include <QDialog>

#include <functional>
#include <memory>

using DialogMaker = std::function<QDialog *()>;
// Registering the std::function type lets it be a QTest data column.
Q_DECLARE_METATYPE(DialogMaker)

// Dialogs that are not resized: everything they hold stands inside them, and
// their size is fixed, so that a window manager hangs no resize handle (a
// light strip under a dark skin) below their frame.
class TestDialogBounds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A game file is written so the dialogs that list games open with one to choose.
        mwfixture::resetSandbox();
        mwfixture::writeGame(QStringLiteral("Essai.dat"));
    }

    void contentStaysInsideAFixedWindow_data()
    {
        QTest::addColumn<DialogMaker>("make");
        QTest::newRow("draw preparation") << DialogMaker([] { return new TfrmEchange; });
        QTest::newRow("issuing") << DialogMaker([] { return new TfrmCreaCar; });
        QTest::newRow("game creation") << DialogMaker([] { return new TfrmCreaTir; });
        QTest::newRow("manual games") << DialogMaker([] { return new TFrmCreaTirMan; });
    }
    void contentStaysInsideAFixedWindow()
    {
        QFETCH(DialogMaker, make);
        // Any box a dialog raises while opening is recorded and answered instead of blocking.
        RecordingNotifier notes;
        std::unique_ptr<QDialog> w(make());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Pending events are processed so layout has settled before sizes are read.
        QCoreApplication::processEvents();
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
        for (const QWidget *child : w->findChildren<QWidget *>()) {
            // Child top-level windows, widgets hidden within the dialog and zero-size widgets are
            // skipped, since only what is drawn inside the frame is judged.
            if (child->isWindow() || !child->isVisibleTo(w.get()) || child->size().isEmpty())
                continue;
            // The child's origin is mapped into dialog coordinates; a widget at (10,20) inside a
            // group box at (5,5) gives (15,25).
            const QRect r(child->mapTo(w.get(), QPoint()), child->size());
            QVERIFY2(w->rect().contains(r),
                     qPrintable(QStringLiteral("%1 %2 at %3,%4 %5x%6 outside %7x%8")
                                    .arg(QLatin1String(child->metaObject()->className()),
                                         child->objectName())
                                    .arg(r.x())
                                    .arg(r.y())
                                    .arg(r.width())
                                    .arg(r.height())
                                    .arg(w->width())
                                    .arg(w->height())));
        }
    }
};

VQ_TEST_MAIN(TestDialogBounds)
#include "test_dialog_bounds.moc"
