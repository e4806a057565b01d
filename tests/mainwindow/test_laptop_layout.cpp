/*
 * Checks the main window's layout on a 1366 by 728 screen after it is maximised. Every captioned
 * control on the option pages must fit its text, and the game list's three buttons must share
 * their panel once they are shown again. Each test starts from a reset sandbox and builds the
 * window through the fixture. It then shows the window maximised and waits for it to be exposed
 * before measuring, because widths are only final once the window is laid out on screen. Tabs
 * change through a real mouse click on the tab bar, so a page switch takes the same path as a
 * user's.
 */
#include "vq_test.h"

#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "platform/settings_store.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// The main window on a laptop of 1366 x 768 under its 40-pixel panel.
class TestLaptopLayout : public QObject {
    Q_OBJECT

    static std::unique_ptr<TfrmMain> shownWindow()
    {
        // The window is shown maximised so its size comes from the test screen. A null result
        // tells the caller that exposure timed out, and every caller checks for it with QVERIFY.
        auto w = mwfixture::makeWindow();
        w->showMaximized();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

    static void clickTab(TfrmMain &w, int index)
    {
        QTabBar *bar = w.sPageControl1->tabBar();
        // The click lands at the centre of the tab's rectangle. QTRY_COMPARE then keeps polling
        // until the current index changes, so the page is current before its controls are
        // measured.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QTRY_COMPARE(w.sPageControl1->currentIndex(), index);
    }

    // What of a control's text its place cuts off, empty when it shows whole.
    static QString cut(const QWidget *control)
    {
        const QSize need = control->sizeHint();
        // A word-wrapped label can fold its text into a narrower width, so a width below its size
        // hint is not counted as a cut.
        if (const auto *label = qobject_cast<const QLabel *>(control); label && label->wordWrap())
            return {};
        // A control is whole when both sides reach its size hint. For example, 120x24 against a
        // hint of 118x22 passes, while 80x20 against 95x20 is reported.
        if (control->width() >= need.width() && control->height() >= need.height())
            return {};
        QString text;
        // The caption comes from a button's text, a label's text or a group box's title. Any other
        // control reports an empty caption.
        if (const auto *b = qobject_cast<const QAbstractButton *>(control))
            text = b->text();
        else if (const auto *l = qobject_cast<const QLabel *>(control))
            text = l->text();
        else if (const auto *g = qobject_cast<const QGroupBox *>(control))
            text = g->title();
        // Builds a line such as: name "caption": 80x20 for 95x20. Newlines in the caption become
        // spaces so that each fault stays on one line of the joined message.
        return QStringLiteral("%1 \"%2\": %3x%4 for %5x%6")
            .arg(control->objectName(), text.replace(u'\n', u' '))
            .arg(control->width())
            .arg(control->height())
            .arg(need.width())
            .arg(need.height());
    }

private slots:
    // Runs before every test, so a setting stored by one test never reaches the next.
    void init() { mwfixture::resetSandbox(); }

    // Every caption of the option pages shows whole, the radio buttons of
    // "Type commande / Fenêtre principale" among them.
    void optionPagesShowTheirCaptionsWhole()
    {
        const auto w = shownWindow();
        QVERIFY(w);
        QStringList faults;
        // Starts at page 1, so the first page is not checked.
        for (int page = 1; page < w->sPageControl1->count(); ++page) {
            clickTab(*w, page);
            QWidget *sheet = w->sPageControl1->widget(page);
            for (QWidget *control : sheet->findChildren<QWidget *>()) {
                const bool captioned = qobject_cast<QAbstractButton *>(control)
                                       || qobject_cast<QLabel *>(control)
                                       || qobject_cast<QGroupBox *>(control);
                // Only visible controls that carry a caption count. The cut text is built a second
                // time to record the fault.
                if (captioned && control->isVisible() && !cut(control).isEmpty())
                    faults << cut(control);
            }
        }
        // Every fault from every page appears in a single failure message.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The game list's buttons hidden at start and shown again by the option
    // take their third of the panel.
    void gameListButtonsComeBackFullWidth()
    {
        // The setting is stored before the window is built, and the next checks show that this
        // value leaves the button panel hidden at start.
        QVERIFY(EcritureRegistre(QStringLiteral("BarreCdeGauche"), QStringLiteral("F")));
        const auto w = shownWindow();
        QVERIFY(w);
        TBarPanel_Visible *frame = gamelist::gameListFrame(*w);
        QVERIFY(frame);
        QVERIFY(!frame->spnl1->isVisible());

        // The option's page is made current first so the click reaches the checkbox.
        clickTab(*w, 3);
        QCheckBox *option = w->ChkBxCdeGauche;
        // The click goes 8 pixels in from the left edge at half height, on the checkbox's left
        // side rather than its centre.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        QVERIFY(option->isChecked());
        QVERIFY(frame->spnl1->isVisible());
        // Each button's expected width is the panel width less 18, divided by three. For example,
        // a 300-pixel panel gives (300 - 18) / 3 = 94, which passes the minimum of 60.
        const int third = (frame->spnl1->width() - 18) / 3;
        QVERIFY2(third > 60, qPrintable(QString::number(third)));
        // QTRY_COMPARE waits because the panel may finish its layout after it becomes visible.
        for (QToolButton *b : {frame->btn1Frm, frame->btn2Frm, frame->btn3Frm})
            QTRY_COMPARE(b->width(), third);
    }
};

// The screen height is 728, which is 768 less the 40-pixel panel named in the class comment.
VQ_TEST_MAIN_ON_SCREENS(TestLaptopLayout, QSize(1366, 728))
#include "test_laptop_layout.moc"
