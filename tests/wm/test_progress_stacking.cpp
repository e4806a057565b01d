#include "vq_test.h"
#include "wm_support.h"

#include "draw/results_reader_window.h"
#include "game_fixture.h"
#include "games/game_header.h"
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
#include "shell/texts.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Clicks the Yes (or only) button of the next box the program shows, once
// the window manager shows it: a real box that closes just before the work.
void answerNextBox()
{
    wm::retry([] {
        QWidget *modal = QApplication::activeModalWidget();
        QAbstractButton *yes = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            yes = box->button(QMessageBox::Yes);
        else if (auto *box = dynamic_cast<TranslatedMessageDialog *>(modal))
            yes = box->button(mbYes);
        if (!yes || !wm::viewable(modal))
            return false;
        QTest::mouseClick(yes, Qt::LeftButton);
        return true;
    });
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

// The window the X server names as the owner of `window` (WM_TRANSIENT_FOR),
// the one the window manager keeps it above; 0 when none.
WId ownerOnTheServer(const QWidget *window)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                      QStringLiteral("WM_TRANSIENT_FOR")});
    p.waitForFinished(10000);
    // WM_TRANSIENT_FOR(WINDOW): window id # 0x400015
    static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    const QRegularExpressionMatch m = id.match(QString::fromLatin1(p.readAllStandardOutput()));
    return m.hasMatch() ? WId(m.captured(1).toULongLong(nullptr, 16)) : 0;
}

// The PDF's file name, given after a file dialog of the print window that
// closes just before the work.
QString chooseAfterADialog(TMainForm &form, const char *name)
{
    QDialog chooser(&form);
    chooser.setWindowTitle(QStringLiteral("Enregistrer sous"));
    QTimer::singleShot(0, [&chooser] {
        wm::waitFor([&] { return wm::viewable(&chooser); });
        chooser.accept();
    });
    chooser.exec();
    return vqtest::sandboxDir() + u'/' + QLatin1String(name);
}

// Its owner raised and activated once the gauge is up, as Qt does for the
// window under a box that just closed when the work started at once: the
// gauge must stay above it. Gives whether it did, after giving the window
// manager a second to put it below.
bool gaugeStaysAboveItsRaisedOwner(QWidget *owner)
{
    owner->raise();
    owner->activateWindow();
    wm::waitFor([&] { return wm::stackIndex(&frmgauge()) < wm::stackIndex(owner); }, 1000);
    return wm::stackIndex(&frmgauge()) > wm::stackIndex(owner);
}

// Whether the gauge stands above every other window of the program that the
// window manager shows.
bool gaugeOnTop()
{
    const int gauge = wm::stackIndex(&frmgauge());
    if (gauge < 0)
        return false;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w != &frmgauge() && w->isVisible() && wm::viewable(w) && wm::stackIndex(w) > gauge)
            return false;
    return true;
}

// Once the window manager shows a print window: `use` on it, then it closes.
void usePrintWindowWhenShown(std::function<void(TMainForm &)> use)
{
    wm::retry([use] {
        auto *form = dynamic_cast<TMainForm *>(QApplication::activeModalWidget());
        if (!form || !wm::viewable(form))
            return false;
        use(*form);
        form->close();
        return true;
    });
}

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

    // The print window is modal, as the program shows it, or left to its
    // opener's modality: then the window on top of the modal stack is the
    // issuing window, not the one that starts the PDF.
    void issuingAndPdfShowTheProgressOnTop_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal print window") << true;
        QTest::newRow("print window over its opener") << false;
    }

    void issuingAndPdfShowTheProgressOnTop()
    {
        QFETCH(bool, modal);
        QMainWindow main;
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(1000, 600);
        main.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));

        int issuingGauge = -1, issuingWindow = -1, pdfGauge = -1, printWindow = -1;
        bool printed = false, issuingOwns = false, printWindowOwns = false;
        bool issuingRaised = false, printWindowRaised = false;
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
                issuingOwns = ownerOnTheServer(&frmgauge()) == issuing->winId();
                issuingRaised = gaugeStaysAboveItsRaisedOwner(issuing);
            });
            issuing->showPrintWindow = [&](TMainForm &form) {
                printed = true;
                if (modal)
                    form.setWindowModality(Qt::ApplicationModal);
                form.show();
                wm::waitFor([&] { return wm::viewable(&form); });
                // A file dialog that closes just before the work.
                form.choosePdfFile = [&form] { return chooseAfterADialog(form, "cartes.pdf"); };
                StackingWatch watchPdf([&] {
                    wm::waitFor([&] { return wm::stackIndex(&frmgauge()) > wm::stackIndex(&form); },
                                2000);
                    pdfGauge = wm::stackIndex(&frmgauge());
                    printWindow = wm::stackIndex(&form);
                    printWindowOwns = ownerOnTheServer(&frmgauge()) == form.winId();
                    printWindowRaised = gaugeStaysAboveItsRaisedOwner(&form);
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
        QVERIFY2(issuingOwns, "the issuing's progress is not owned by the issuing window");
        QVERIFY2(issuingGauge > issuingWindow, "progress below the issuing window");
        QVERIFY(pdfGauge >= 0 && printWindow >= 0);
        QVERIFY2(printWindowOwns, "the PDF's progress is not owned by the print window");
        QVERIFY2(pdfGauge > printWindow, "progress below the print window");
        QVERIFY2(issuingRaised, "progress put below the issuing window when it was raised");
        QVERIFY2(printWindowRaised, "progress put below the print window when it was raised");
    }

    // The results reader closes and shows its listing in a print window of
    // its own, with no window under it to own it: the gauge of the PDF made
    // there stands above that print window and every other window of the
    // program, though a file dialog closed just before.
    void resultsListingShowsTheProgressOnTop()
    {
        QStringList lines{Lgn(490)};
        for (int n = 1; n <= 90; ++n)
            lines << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("A loto.dat Date sam 12 déc.txt");
        QDir().mkpath(fixtures::resultsFolder());
        vqtest::putFile(fixtures::resultsFolder() + u'/' + name,
                        (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        EcritureRegistre(QStringLiteral("LocaAppResult"), fixtures::resultsFolder());
        EcritureRegistre(QStringLiteral("LocaAppCart"), gamesFolder());

        QMainWindow main;
        main.setWindowTitle(QStringLiteral("main"));
        main.resize(1000, 600);
        main.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));

        bool printed = false, onTop = false, givenThePrintWindow = false;
        QTimer::singleShot(0, [&] {
            auto *reader = dynamic_cast<TfrmEditRes *>(QApplication::activeModalWidget());
            if (!reader) {
                QApplication::activeModalWidget()->close();
                return;
            }
            wm::waitFor([&] { return wm::viewable(reader); });
            const QList<QListWidgetItem *> found =
                reader->ListBox1->findItems(name, Qt::MatchExactly);
            if (found.size() != 1) {
                reader->close();
                return;
            }
            QTest::mouseClick(reader->ListBox1->viewport(), Qt::LeftButton, {},
                              reader->ListBox1->visualItemRect(found.first()).center());
            usePrintWindowWhenShown([&](TMainForm &form) {
                printed = true;
                // A file dialog that closes just before the work.
                form.choosePdfFile = [&form] { return chooseAfterADialog(form, "resultats.pdf"); };
                StackingWatch watchPdf([&] {
                    wm::waitFor(gaugeOnTop, 2000);
                    onTop = gaugeOnTop() && gaugeStaysAboveItsRaisedOwner(&form);
                    givenThePrintWindow = ownerOnTheServer(&frmgauge()) == form.winId();
                });
                form.SsMnPdf_A->trigger();
            });
            QTest::mouseClick(reader->Button1, Qt::LeftButton); // "Lire - éditer"
            if (reader->isVisible())
                reader->close();
        });
        openWindow<TfrmEditRes>(QStringLiteral("TfrmEditRes"));

        QVERIFY(printed);
        QVERIFY(QFileInfo(vqtest::sandboxDir() + QStringLiteral("/resultats.pdf")).isFile());
        QVERIFY2(givenThePrintWindow, "the PDF's progress was not given the print window");
        QVERIFY2(onTop, "the PDF's progress is below a window of the program");
    }
};

VQ_WM_TEST_MAIN(TestProgressStacking)
#include "test_progress_stacking.moc"
