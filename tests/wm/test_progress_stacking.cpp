#include "vq_test.h"
#include "wm_support.h"

#include "issuing_fixtures.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "shell/message_dialog.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Clicks the Yes (or only) button of the next box the program shows, once
// the window manager shows it: a real box that closes just before the work.
void answerNextBox()
{
    auto tryAnswer = std::make_shared<std::function<void()>>();
    *tryAnswer = [tryAnswer] {
        QWidget *modal = QApplication::activeModalWidget();
        QAbstractButton *yes = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            yes = box->button(QMessageBox::Yes);
        else if (auto *box = dynamic_cast<TranslatedMessageDialog *>(modal))
            yes = box->button(mbYes);
        if (yes && wm::viewable(modal)) {
            QTest::mouseClick(yes, Qt::LeftButton);
            return;
        }
        QTimer::singleShot(50, *tryAnswer);
    };
    QTimer::singleShot(50, *tryAnswer);
}

// Looks at the stacking once the gauge is shown for a painting.
class StackingWatch : public PaintProgress {
public:
    explicit StackingWatch(std::function<void()> look) : m_shown(paintProgress()), m_look(look)
    {
        setPaintProgress(this);
    }
    ~StackingWatch() override { setPaintProgress(nullptr); }
    void start(int maximum) override
    {
        m_shown.start(maximum);
        if (m_looked)
            return;
        m_looked = true;
        wm::waitFor([] { return frmgauge().isVisible() && wm::viewable(&frmgauge()); });
        m_look();
    }
    void step(const QString &label, int position) override { m_shown.step(label, position); }
    void finish() override { m_shown.finish(); }

private:
    PaintProgress &m_shown;
    std::function<void()> m_look;
    bool m_looked = false;
};

} // namespace

// The progress of a long job stands above the window that started it, even
// when a box closed just before the job began.
class TestProgressStacking : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 1200);
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    }

    void issuingAndPdfShowTheProgressOnTop()
    {
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(1000, 600);
        main.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));

        int issuingGauge = -1, issuingWindow = -1, pdfGauge = -1, printWindow = -1;
        bool printed = false;
        QTimer::singleShot(0, [&] {
            auto *issuing = dynamic_cast<TfrmCreaCar *>(QApplication::activeModalWidget());
            if (!issuing) {
                QApplication::activeModalWidget()->close();
                return;
            }
            StackingWatch watchIssuing([&] {
                // The window manager restacks a new window a moment after
                // mapping it: give it that moment, never more.
                wm::waitFor([&] { return wm::stackIndex(&frmgauge()) > wm::stackIndex(issuing); },
                            2000);
                issuingGauge = wm::stackIndex(&frmgauge());
                issuingWindow = wm::stackIndex(issuing);
            });
            issuing->showPrintWindow = [&](TMainForm &form) {
                printed = true;
                form.setWindowModality(Qt::ApplicationModal);
                form.show();
                wm::waitFor([&] { return wm::viewable(&form); });
                form.choosePdfFile = [] {
                    return vqtest::sandboxDir() + QStringLiteral("/cartes.pdf");
                };
                StackingWatch watchPdf([&] {
                    wm::waitFor([&] { return wm::stackIndex(&frmgauge()) > wm::stackIndex(&form); },
                                2000);
                    pdfGauge = wm::stackIndex(&frmgauge());
                    printWindow = wm::stackIndex(&form);
                });
                form.SsMnPdf_A->trigger();
                form.close();
            };
            wm::waitFor([&] { return wm::viewable(issuing); });
            QTest::keyClicks(issuing->EdtNbCart, QStringLiteral("600"));
            answerNextBox(); // "print the cards?"
            QTest::mouseClick(issuing->BtnValider, Qt::LeftButton);
            if (issuing->isVisible())
                issuing->close();
        });
        openIssuingWindow<TfrmCreaCar>(QStringLiteral("TfrmCreaCar"));

        QVERIFY(printed);
        QVERIFY(issuingGauge >= 0 && issuingWindow >= 0);
        QVERIFY2(issuingGauge > issuingWindow, "progress below the issuing window");
        QVERIFY(pdfGauge >= 0 && printWindow >= 0);
        QVERIFY2(pdfGauge > printWindow, "progress below the print window");
    }
};

VQ_WM_TEST_MAIN(TestProgressStacking)
#include "test_progress_stacking.moc"
