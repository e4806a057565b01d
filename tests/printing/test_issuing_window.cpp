#include "vq_test.h"

#include "games/card_record.h"
#include "games/game_header.h"
#include "issuing_fixtures.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/barcode_room.h"
#include "printing/issuing_window.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHideEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>

namespace {

TCarte record(const QString &path, int n)
{
    return TCarte(issuefix::bytes(path).mid(n * TCarte::Size, TCarte::Size));
}

int issuedCount(const QString &path)
{
    const QByteArray all = issuefix::bytes(path);
    int count = 0;
    for (qsizetype at = TCarte::Size; at + TCarte::Size <= all.size(); at += TCarte::Size)
        if (TCarte(all.mid(at, TCarte::Size)).text(TCarte::EtatCarte) == QLatin1String("E"))
            ++count;
    return count;
}

void selectModel(TfrmCreaCar &w, const QString &name)
{
    const int at = w.CbxStylPerso->findText(name);
    QVERIFY(at >= 0);
    w.CbxStylPerso->setCurrentIndex(at);
}

// Whether the issuing window was usable while the cards were painted.
class EnabledWhilePainting : public PaintProgress {
public:
    explicit EnabledWhilePainting(QWidget *w) : m_w(w) { setPaintProgress(this); }
    ~EnabledWhilePainting() override { setPaintProgress(nullptr); }
    void start(int) override { enabled << m_w->isEnabled(); }
    void step(const QString &, int) override {}
    void finish() override {}
    QList<bool> enabled;

private:
    QWidget *m_w;
};

// Every start, step and finish the progress dialog is given, in order.
class GaugeLog : public PaintProgress {
public:
    struct Session {
        int maximum = 0;
        QStringList labels;
        QList<int> positions;
    };
    GaugeLog() { setPaintProgress(this); }
    ~GaugeLog() override { setPaintProgress(nullptr); }
    void start(int maximum) override
    {
        QVERIFY2(!m_open, "the progress started again before it finished");
        m_open = true;
        sessions.append(Session{maximum, {}, {}});
    }
    void step(const QString &label, int position) override
    {
        QVERIFY(m_open);
        sessions.last().labels << label;
        if (position > 0)
            sessions.last().positions << position;
    }
    void finish() override
    {
        QVERIFY(m_open);
        m_open = false;
        ++finished;
    }
    QList<Session> sessions;
    int finished = 0;

private:
    bool m_open = false;
};

struct PrintSeen {
    int shown = 0;
    int pages = 0;
    QString prefix, corner;
};

} // namespace

class TestFrmCreaCar : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RecordingNotifier> m_notes;
    QString m_lotto, m_bingo;

    std::unique_ptr<TfrmCreaCar> open(int clicLB)
    {
        EcritureRegistre(QStringLiteral("ClicLB"), QString::number(clicLB));
        // As the main window's issuing command prepares it.
        auto w = std::make_unique<TfrmCreaCar>();
        w->initialFrm();
        if (w->CtrleCbxVide())
            return nullptr;
        return w;
    }

    void watchPrints(TfrmCreaCar &w, PrintSeen &seen)
    {
        w.showPrintWindow = [&seen](TMainForm &form) {
            ++seen.shown;
            seen.pages = form.PrintPreview().TotalPages();
            seen.prefix = form.engine().BC_PREFIX_PPAL;
            seen.corner = form.engine().BC_POS;
        };
    }

private slots:
    void initTestCase()
    {
        issuefix::installModels();
        m_lotto = issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto);
        m_bingo = issuefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo);
        issuefix::manualGame(QStringLiteral("C manuel.dat"));
    }

    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        m_lotto = issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto);
    }
    void cleanup() { m_notes.reset(); }

    void manualOrMissingGamesKeepTheWindowClosed()
    {
        // The main window's issuing command tells the reason; here the window
        // only says it has nothing to offer.
        QVERIFY(!open(2)); // the manual game
        QVERIFY(!open(-2));
        QVERIFY(!open(3));

        const QString folder = gamesFolder();
        QVERIFY(QDir(folder).rename(folder, folder + QStringLiteral(".off")));
        QVERIFY(!open(-1));
        QVERIFY(QDir(folder).rename(folder + QStringLiteral(".off"), folder));
        QVERIFY(open(-1));
    }

    void preselectionFollowsTheMainWindow()
    {
        auto first = open(-1);
        QVERIFY(first);
        QCOMPARE(first->CbxNomTirage->currentText(), QStringLiteral("A loto.dat"));
        QCOMPARE(first->CbxNomTirage->count(), 2); // the manual game is not offered
        QCOMPARE(first->gameKind(), GameKind::Lotto);
        QCOMPARE(first->Capacite, QStringLiteral("1200"));
        QCOMPARE(first->CbxStylPerso->currentText(), QStringLiteral("3 Cartes par page"));
        QCOMPARE(first->EdtCpnHaut->text(), Lgn(55));
        QCOMPARE(first->EdtTxtCmtHaut->maxLength(), 65);

        auto bingo = open(1);
        QVERIFY(bingo);
        QCOMPARE(bingo->CbxNomTirage->currentText(), QStringLiteral("B bingo.dat"));
        QCOMPARE(bingo->gameKind(), GameKind::Bingo);
        QCOMPARE(bingo->CbxStylPerso->currentText(), QStringLiteral("2 Grilles par page"));
        QCOMPARE(bingo->EdtTxtCmtHaut->maxLength(), 44);
        QCOMPARE(bingo->EdtCpnHaut->text(), QStringLiteral("Bingo - Coupon Haut"));
    }

    void modelChoicesSetTextsAndCoupons()
    {
        auto w = open(1);
        selectModel(*w, QStringLiteral("6 Grilles par page"));
        QVERIFY(w->EdtTxtCmtHaut->text().isEmpty());
        QVERIFY(!w->EdtTxtCmtBas->isEnabled());
        QVERIFY(!w->ChkCpn->isEnabled());
        w->EdtTxtCmtHaut->setText(QStringLiteral("tapé"));
        selectModel(*w, QStringLiteral("4 Grilles par page"));
        QVERIFY(w->EdtTxtCmtHaut->isEnabled());
        QCOMPARE(w->EdtTxtCmtHaut->text(), QStringLiteral("Ici votre texte personnalisable"));

        auto lotto = open(0);
        QVERIFY(lotto->ChkCpn->isEnabled());
        QVERIFY(!lotto->ChkCpn->isChecked());
        lotto->ChkCpn->click();
        QCOMPARE(lotto->CbxStylPerso->currentText(), QStringLiteral("3 Cartes par page - coupons"));
        QVERIFY(lotto->ChkCpn->isChecked());
        lotto->ChkCpn->click();
        QCOMPARE(lotto->CbxStylPerso->currentText(), QStringLiteral("3 Cartes par page"));
    }

    void barcodeListFollowsTheSwitch()
    {
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        auto w = open(0);
        QVERIFY(w->CbxCodeBarre->isHidden());
        w->RbtPreDef->click();
        w->RbtStylPers->click();
        QVERIFY(w->CbxCodeBarre->isHidden());

        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        auto on = open(0);
        QVERIFY(!on->CbxCodeBarre->isHidden());
        on->RbtPreDef->click();
        QVERIFY(on->CbxCodeBarre->isHidden()); // lotto styles carry no code
        QVERIFY(on->CbxStylePreDef->isEnabled());
        QVERIFY(!on->CbxStylPerso->isEnabled());
        on->RbtStylPers->click();
        QVERIFY(!on->CbxCodeBarre->isHidden());
    }

    void typedTextsSurviveMinimising()
    {
        auto w = open(-1);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->CbxNomTirage->setCurrentIndex(1);
        const QString game = w->CbxNomTirage->currentText();
        w->EdtNbCart->setText(QStringLiteral("12"));
        w->EdtTxtCmtHaut->setText(QStringLiteral("Loto des écoles"));
        w->EdtCpnBas->setText(QStringLiteral("Merci"));
        const auto kept = [&] {
            QCOMPARE(w->CbxNomTirage->currentText(), game);
            QCOMPARE(w->EdtNbCart->text(), QStringLiteral("12"));
            QCOMPARE(w->EdtTxtCmtHaut->text(), QStringLiteral("Loto des écoles"));
            QCOMPARE(w->EdtCpnBas->text(), QStringLiteral("Merci"));
        };

        // The system hides and shows the window when the program is
        // minimised (a preview does that) and restored.
        QHideEvent hidden;
        QSpontaneKeyEvent::setSpontaneous(&hidden);
        qApp->notify(w.get(), &hidden); // sendEvent would clear the flag
        QShowEvent shown;
        QSpontaneKeyEvent::setSpontaneous(&shown);
        qApp->notify(w.get(), &shown);
        kept();
        w->showMinimized();
        QApplication::processEvents();
        w->showNormal();
        QApplication::processEvents();
        kept();

        // Closed and opened again, the window starts afresh.
        w->hide();
        w->show();
        QVERIFY(w->EdtNbCart->text().isEmpty());
        QCOMPARE(w->EdtCpnBas->text(), Lgn(56));
    }

    // A corner the chosen layout leaves no room at is told at once.
    void barcodeCornerWithoutRoomIsTold()
    {
        auto w = open(-1);
        QVERIFY(w);
        selectModel(*w, QStringLiteral("3 Cartes par page"));
        w->CbxCodeBarre->setCurrentIndex(1);
        emit w->CbxCodeBarre->activated(1);
        QVERIFY(m_notes->seen().isEmpty());
        selectModel(*w, QStringLiteral("6 Cartes par page"));
        QCOMPARE(m_notes->texts(), QStringList{noBarcodeRoomText()});
        m_notes->clear();
        w->CbxCodeBarre->setCurrentIndex(0); // no code: nothing to tell
        emit w->CbxCodeBarre->activated(0);
        QVERIFY(m_notes->seen().isEmpty());
    }

    // A print whose corner leaves cards without their code says on how many,
    // before its window shows; the count is that of the cards printed bare.
    void missingCodesAreToldBeforeThePrint()
    {
        auto w = open(0);
        w->show();
        selectModel(*w, QStringLiteral("6 Cartes par page"));
        w->CbxCodeBarre->setCurrentIndex(2); // top left
        m_notes->clear();
        int shown = 0, codes = -1;
        qsizetype toldBefore = -1;
        w->showPrintWindow = [&](TMainForm &form) {
            ++shown;
            codes = int(form.engine().placedCodes().size());
            toldBefore = m_notes->seen().size();
        };
        QTest::keyClicks(w->EdtNbCart, QStringLiteral("7"));
        m_notes->answerNext(Yes);
        QTest::mouseClick(w->BtnValider, Qt::LeftButton);
        QCOMPARE(shown, 1);
        QVERIFY(codes >= 0 && codes < 7);
        const QString told = missingCodesText(7 - codes, 7);
        QVERIFY2(m_notes->texts().contains(told), qPrintable(m_notes->texts().join(u'\n')));
        QCOMPARE(m_notes->texts().indexOf(told), toldBefore - 1);

        // Every card with its code: nothing more to say.
        auto again = open(0);
        again->show();
        selectModel(*again, QStringLiteral("3 Cartes par page"));
        again->CbxCodeBarre->setCurrentIndex(2);
        again->showPrintWindow = [&](TMainForm &form) {
            ++shown;
            codes = int(form.engine().placedCodes().size());
        };
        m_notes->clear();
        QTest::keyClicks(again->EdtNbCart, QStringLiteral("4"));
        m_notes->answerNext(Yes);
        QTest::mouseClick(again->BtnValider, Qt::LeftButton);
        QCOMPARE(shown, 2);
        QCOMPARE(codes, 4);
        for (const QString &t : m_notes->texts())
            QVERIFY(!t.contains(QStringLiteral("code-barres manquera")));
    }

    void quantityKeys()
    {
        auto w = open(0);
        QTest::keyClicks(w->EdtNbCart, QStringLiteral("1a;2,-59"));
        QCOMPARE(w->EdtNbCart->text(), QStringLiteral("12,5"));
    }

    void issueAndPrintWithTheGameId()
    {
        auto w = open(0);
        PrintSeen seen;
        watchPrints(*w, seen);
        w->CbxCodeBarre->setCurrentIndex(3); // bottom right
        w->EdtNbCart->setText(QStringLiteral("5"));
        m_notes->answerNext(Yes);
        EnabledWhilePainting painting(w.get());
        w->Button1Click();
        // Issuing, then printing: no second job meanwhile.
        QCOMPARE(painting.enabled, (QList<bool>{false, false}));
        QVERIFY(w->isEnabled());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(m_notes->seen().last().text, Lgn(325) + u'\n' + Lgn(326));
        QCOMPARE(w->Imptp, (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        QCOMPARE(issuedCount(m_lotto), 5);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.pages, 2); // three cards a page
        QCOMPARE(seen.corner, QStringLiteral("BD"));
        QCOMPARE(seen.prefix, CreationEnregistrementCodeBarre(QStringLiteral("A loto.dat")));
        QVERIFY(seen.prefix.trimmed() != QLatin1String("8888888"));
        QCOMPARE(record(m_lotto, 5).text(TCarte::InfA).trimmed(), Lgn(57));

        // Not printing still issues, and the next issue goes on from there.
        auto again = open(0);
        watchPrints(*again, seen);
        again->EdtNbCart->setText(QStringLiteral("5"));
        m_notes->answerNext(No);
        again->Button1Click();
        QCOMPARE(again->Imptp.first(), QStringLiteral("00006"));
        QCOMPARE(issuedCount(m_lotto), 10);
        QCOMPARE(seen.shown, 1);
    }

    void progressAdvancesFromValiderToTheWrittenPdf()
    {
        auto w = open(0);
        w->show();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cartes.pdf"));
        GaugeLog gauge;
        int sessionsBeforePrintWindow = -1;
        int finishedBeforePrintWindow = -1;
        int pages = 0;
        w->showPrintWindow = [&](TMainForm &form) {
            sessionsBeforePrintWindow = int(gauge.sessions.size());
            finishedBeforePrintWindow = gauge.finished;
            pages = form.PrintPreview().TotalPages();
            form.choosePdfFile = [&pdf] { return pdf; };
            emit form.CrerPDF1->aboutToShow();
            form.SsMnPdf_A->trigger();
        };
        QTest::keyClicks(w->EdtNbCart, QStringLiteral("40"));
        m_notes->answerNext(Yes);
        QTest::mouseClick(w->BtnValider, Qt::LeftButton);

        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(pages, 14); // three cards a page
        // Issuing, then reading and painting under one gauge, which is gone
        // before the print window shows; then the PDF.
        QCOMPARE(sessionsBeforePrintWindow, 2);
        QCOMPARE(finishedBeforePrintWindow, 2);
        QCOMPARE(gauge.sessions.size(), 3);
        QCOMPARE(gauge.finished, 3);
        const GaugeLog::Session &issue = gauge.sessions[0];
        const GaugeLog::Session &print = gauge.sessions[1];
        const GaugeLog::Session &file = gauge.sessions[2];
        QCOMPARE(issue.maximum, 40);
        QCOMPARE(issue.labels.last(), issueStepText(40, 40));
        QCOMPARE(print.labels.first(), readingCardsText());
        QCOMPARE(print.labels.last(), pageStepText(14, 14));
        QCOMPARE(file.maximum, 14);
        QCOMPARE(file.labels.last(), pdfPageStepText(14, 14));
        for (const GaugeLog::Session &s : gauge.sessions) {
            // Forward only, from near empty to full or within a card of it.
            QVERIFY(s.positions.size() > 10);
            QVERIFY(std::is_sorted(s.positions.begin(), s.positions.end()));
            QVERIFY(s.positions.first() <= s.maximum / 10);
            QVERIFY(s.positions.last() <= s.maximum);
            QVERIFY(s.positions.last() >= s.maximum - s.maximum / 39);
        }
        QCOMPARE(m_notes->seen().size(), 1); // the question alone
    }

    void refusedIssuesTellWhy()
    {
        const QByteArray fresh = issuefix::bytes(m_lotto);
        auto w = open(0);
        w->EdtNbCart->setText(QStringLiteral("0"));
        w->Button1Click();
        QCOMPARE(m_notes->seen().last().text, Lgn(320));
        w->EdtNbCart->setText(QStringLiteral("1201"));
        w->Button1Click();
        QCOMPARE(m_notes->seen().last().text,
                 Lgn(322) + QStringLiteral("1200") + Lgn(323) + u'\r' + Lgn(324));
        QCOMPARE(w->result(), int(QDialog::Rejected)); // the window stays
        QCOMPARE(issuefix::bytes(m_lotto), fresh);
        for (const Notice &n : m_notes->seen())
            QVERIFY(!n.text.contains(Lgn(325)));
    }

    void previews()
    {
        auto w = open(0);
        PrintSeen seen;
        watchPrints(*w, seen);
        w->CbxCodeBarre->setCurrentIndex(1);
        w->BtnCrCartApercuStyleClick();
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.pages, 1);
        QCOMPARE(seen.prefix, QStringLiteral("8888888"));
        QCOMPARE(seen.corner, QStringLiteral("HD"));

        w->RbtPreDef->click();
        w->CbxStylePreDef->setCurrentIndex(7);
        w->BtnApercPreDefClick();
        QCOMPARE(seen.shown, 2);
        QVERIFY(seen.pages >= 1);

        auto bingo = open(1);
        watchPrints(*bingo, seen);
        bingo->RbtPreDef->click();
        bingo->BtnApercPreDefClick();
        QCOMPARE(seen.shown, 2); // nothing for bingo games
    }
};

VQ_TEST_MAIN(TestFrmCreaCar)
#include "test_issuing_window.moc"
