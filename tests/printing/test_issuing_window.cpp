/*
 * Tests the card-issuing window TfrmCreaCar on its own. Each test opens it as the main window's
 * issuing command would, after writing a chosen ClicLB setting, then drives its lists, fields and
 * buttons. It checks three things: what the recording notifier was shown, what the game file
 * holds, and what the print window was given. Before each test, init replaces the notifier, turns
 * the barcode switch on and takes both automatic games afresh. Hooks stand in for the print window
 * (showPrintWindow), the progress dialog (setPaintProgress) and the disk sync (DiskSyncs,
 * setDiskSyncCalls), so tests can see the order of issuing, syncing, questions and printing.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_header.h"
#include "games/sample_game.h"
#include "issuing_fixtures.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/barcode_room.h"
#include "printing/issuing_window.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Slices the n-th fixed-size record out of the whole file's bytes, TCarte::Size bytes from offset
// n * TCarte::Size; with n = 5 that is the bytes from 5 * Size up to 6 * Size.
TCarte record(const QString &path, int n)
{
    return TCarte(issuefix::bytes(path).mid(n * TCarte::Size, TCarte::Size));
}

// Sets the index directly, which fires the window's index-change handling but not an activation. A
// missing name fails the QVERIFY, which returns only from this helper, so the caller must not rely
// on the model having changed.
void selectModel(TfrmCreaCar &w, const QString &name)
{
    const int at = w.CbxStylPerso->findText(name);
    QVERIFY(at >= 0);
    w.CbxStylPerso->setCurrentIndex(at);
}

// Whether the issuing window was usable while the cards were painted.
class EnabledWhilePainting : public PaintProgress {
public:
    // Becomes the paint-progress receiver for as long as it lives; the destructor sets the
    // receiver back to null whatever replaced it meanwhile.
    explicit EnabledWhilePainting(QWidget *w) : m_w(w) { setPaintProgress(this); }
    ~EnabledWhilePainting() override { setPaintProgress(nullptr); }
    // One entry per progress session, taken at its start; issueAndPrintWithTheGameId expects two,
    // for the issue and for the print.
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
    // One start-to-finish run of the gauge: the maximum it was started with, every step label in
    // order, and the positions that advanced.
    struct Session {
        int maximum = 0;
        QStringList labels;
        QList<int> positions;
    };
    GaugeLog() { setPaintProgress(this); }
    ~GaugeLog() override { setPaintProgress(nullptr); }
    void start(int maximum) override
    {
        // A second start before finish fails the test, so sessions never overlap or nest.
        QVERIFY2(!m_open, "the progress started again before it finished");
        m_open = true;
        sessions.append(Session{maximum, {}, {}});
    }
    void step(const QString &label, int position) override
    {
        QVERIFY(m_open);
        sessions.last().labels << label;
        // Positions of zero or below are left out, so the ordering and range checks look only at
        // real advances, while labels keep every step.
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
    // Count of finish calls; set beside sessions.size() it tells whether every session that
    // started was closed.
    int finished = 0;

private:
    bool m_open = false;
};

// Tells the text of a label each time it is painted.
class PaintedText : public QObject {
public:
    // The destructor removes the filter through m_label, so the label must outlive this object.
    PaintedText(QLabel *label, std::function<void(const QString &)> told)
        : m_label(label), m_told(std::move(told))
    {
        label->installEventFilter(this);
    }
    ~PaintedText() override { m_label->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the label handles the paint, so the text reported is the one
        // about to be drawn; returning false lets the paint go on.
        if (watched == m_label && event->type() == QEvent::Paint)
            m_told(m_label->text());
        return false;
    }

private:
    QLabel *m_label;
    std::function<void(const QString &)> m_told;
};

// What the print window was handed, overwritten at each showing; shown counts showings across
// every window that shares the same object.
struct PrintSeen {
    int shown = 0;
    int pages = 0;
    QString prefix, corner;
};

} // namespace

// Each test builds its windows through open() and leaves them to unique_ptr, so nothing carries
// over from one test to the next except the files on disk.
class TestFrmCreaCar : public QObject {
    Q_OBJECT

private:
    // Replaced in init and dropped in cleanup, so the notices each test inspects begin empty.
    std::unique_ptr<RecordingNotifier> m_notes;
    QString m_lotto, m_bingo;

    // From the tests: 0 preselects the lotto game, 1 the bingo game and -1 the first game. A value
    // of 2 (the manual game), -2 or 3 gives null, because CtrleCbxVide reports nothing to offer.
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

    // The organiser at the window just shown: the keyboard on the count,
    // `count` typed at a person's pace, « Valider » clicked; `answer`
    // answers the print question. A failure fails the test function.
    void typeCountAndValidate(TfrmCreaCar &w, const QString &count, int answer)
    {
        // The answer is queued before the click so that it goes to the print question. FOCUS_IS
        // requires the window to put the keyboard on the count by itself when shown.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FOCUS_IS(w.EdtNbCart);
        vqtest::typeAtPace(count);
        QCOMPARE(w.EdtNbCart->text(), count);
        m_notes->answerNext(answer);
        QTest::mouseClick(w.BtnValider, Qt::LeftButton, {}, w.BtnValider->rect().center());
    }

    // The lambda keeps a reference to seen, so seen must outlive every print this window can show.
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
        // The bingo model "Personnalisation Bingo - Modèle 2" is added for two rows of
        // missingCodesAreToldBeforeThePrint. The manual game C is added so that open(2) has a game
        // to refuse and the game list can be shown to leave it out.
        issuefix::installModels();
        for (const builtin_models::Entry &e : builtin_models::entries())
            if (e.name == QStringLiteral("Personnalisation Bingo - Modèle 2"))
                QVERIFY(CreaFichPresentation(builtin_models::model(e.resource), e.name, e.kind));
        m_lotto = issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto);
        m_bingo = issuefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo);
        issuefix::manualGame(QStringLiteral("C manuel.dat"));
    }

    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        // Barcodes on by default; barcodeListFollowsTheSwitch turns them off and back on within
        // its own body.
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        m_lotto = issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto);
        m_bingo = issuefix::automaticGame(QStringLiteral("B bingo.dat"), GameKind::Bingo);
    }
    void cleanup() { m_notes.reset(); }

    void manualOrMissingGamesKeepTheWindowClosed()
    {
        // The main window's issuing command tells the reason; here the window
        // only says it has nothing to offer.
        QVERIFY(!open(2)); // the manual game
        QVERIFY(!open(-2));
        QVERIFY(!open(3));

        // With the games folder renamed away even the first-game choice (-1) opens nothing; after
        // renaming it back the window opens again.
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
        // Two entries: the lotto and bingo games, without the manual game C.
        QCOMPARE(first->CbxNomTirage->count(), 2); // the manual game is not offered
        QCOMPARE(first->gameKind(), GameKind::Lotto);
        // The capacity 1200 is the limit that refusedIssuesTellWhy crosses with 1201.
        QCOMPARE(first->Capacite, QStringLiteral("1200"));
        QCOMPARE(first->CbxStylPerso->currentText(), QStringLiteral("3 Cartes par page"));
        QCOMPARE(first->EdtCpnHaut->text(), Lgn(55));
        // The top comment field allows 65 characters here against 44 for the bingo model below.
        QCOMPARE(first->EdtTxtCmtHaut->maxLength(), 65);

        auto bingo = open(1);
        QVERIFY(bingo);
        QCOMPARE(bingo->CbxNomTirage->currentText(), QStringLiteral("B bingo.dat"));
        QCOMPARE(bingo->gameKind(), GameKind::Bingo);
        QCOMPARE(bingo->CbxStylPerso->currentText(), QStringLiteral("2 Grilles par page"));
        QCOMPARE(bingo->EdtTxtCmtHaut->maxLength(), 44);
        QCOMPARE(bingo->EdtCpnHaut->text(), QStringLiteral("Bingo - Coupon Haut"));
    }

    // A bingo model without a top text empties it and disables the bottom text and the coupon box.
    // Switching to one that has a text replaces what was typed with the model's own text. For
    // lotto, the coupon box swaps between a model and its "- coupons" variant, both ways.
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

    // With the switch off, the corner list stays hidden whichever style button is pressed. With it
    // on, predefined styles hide the list and custom styles show it again.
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
        // The spontaneous flag makes these look like events the system sends, which Qt handles
        // apart from hide and show done by the program; the typed texts must survive both.
        QSpontaneKeyEvent::setSpontaneous(&hidden);
        qApp->notify(w.get(), &hidden); // sendEvent would clear the flag
        QShowEvent shown;
        QSpontaneKeyEvent::setSpontaneous(&shown);
        qApp->notify(w.get(), &shown);
        kept();
        // Then a real minimise and restore through the window system, with processEvents
        // delivering the resulting events before the check.
        w->showMinimized();
        QApplication::processEvents();
        w->showNormal();
        QApplication::processEvents();
        kept();

        // Closed and opened again, the window starts afresh.
        w->hide();
        // A hide and show done by the program count as a close and reopen, so the count is emptied
        // and the bottom coupon goes back to Lgn(56).
        w->show();
        QVERIFY(w->EdtNbCart->text().isEmpty());
        QCOMPARE(w->EdtCpnBas->text(), Lgn(56));
    }

    // A corner the chosen layout leaves no room at is told at once.
    void barcodeCornerWithoutRoomIsTold()
    {
        // Corner index 1 on three cards a page is silent; switching to six a page gives exactly
        // one noBarcodeRoomText notice, and index 0 (no code) gives none.
        auto w = open(-1);
        QVERIFY(w);
        selectModel(*w, QStringLiteral("3 Cartes par page"));
        w->CbxCodeBarre->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the test emits it to stand for a choice made
        // by the user.
        emit w->CbxCodeBarre->activated(1);
        QVERIFY(m_notes->seen().isEmpty());
        selectModel(*w, QStringLiteral("6 Cartes par page"));
        QCOMPARE(m_notes->texts(), QStringList{noBarcodeRoomText()});
        m_notes->clear();
        w->CbxCodeBarre->setCurrentIndex(0); // no code: nothing to tell
        emit w->CbxCodeBarre->activated(0);
        QVERIFY(m_notes->seen().isEmpty());
    }

    // The corner check on a choice and the print agree, with the texts the
    // cards carry: no warning on the choice, no code missing on the print.
    // Where codes will be missing, "- VALIDER -" says on how many cards
    // before any is issued, and the print finds as many.
    void missingCodesAreToldBeforeThePrint_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("corner"); // 1 top right, 2 top left, 3 bottom right, 4 bottom left
        QTest::addColumn<int>("cards");  // at least a full page
        QTest::addColumn<bool>("known"); // known to leave codes out
        // Rows with known true must warn on the choice; the other rows may or may not warn, and
        // the test follows whichever branch the warning picks.
        QTest::newRow("lotto 6 par page, top left")
            << false << "6 Cartes par page" << 2 << 7 << true;
        QTest::newRow("lotto 3 par page, top left")
            << false << "3 Cartes par page" << 2 << 4 << false;
        // Adds both bottom corners for each of the two bingo models, giving four bingo rows named
        // by side.
        for (const int corner : {3, 4}) {
            const char *side = corner == 3 ? "bottom right" : "bottom left";
            QTest::addRow("bingo 2 Grilles, %s", side)
                << true << "2 Grilles par page" << corner << 5 << true;
            QTest::addRow("bingo Modèle 2, %s", side)
                << true << "Personnalisation Bingo - Modèle 2" << corner << 5 << false;
        }
    }
    void missingCodesAreToldBeforeThePrint()
    {
        QFETCH(bool, bingo);
        QFETCH(QString, model);
        QFETCH(int, corner);
        QFETCH(int, cards);
        QFETCH(bool, known);
        const QString game = bingo ? m_bingo : m_lotto;
        // Bytes of the untouched game, to prove that answering No to the missing-codes question
        // writes nothing.
        const QByteArray fresh = issuefix::bytes(game);
        auto w = open(bingo ? 1 : 0);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The organiser picks the layout, then the corner, from the keyboard;
        // the last choice is checked.
        w->CbxStylPerso->setFocus();
        // Home, then Down until the model or the end of the list, then a compare that fails if the
        // name was never reached.
        QTest::keyClick(w->CbxStylPerso, Qt::Key_Home);
        while (w->CbxStylPerso->currentText() != model
               && w->CbxStylPerso->currentIndex() + 1 < w->CbxStylPerso->count())
            QTest::keyClick(w->CbxStylPerso, Qt::Key_Down);
        QCOMPARE(w->CbxStylPerso->currentText(), model);
        w->CbxCodeBarre->setFocus();
        // Stops one step short of the corner and clears the notices, so the last Down alone makes
        // the checked choice. List index N is corner N, since index 0 is no code; for corner 2 the
        // loop stops at index 1.
        while (w->CbxCodeBarre->currentIndex() < corner - 1)
            QTest::keyClick(w->CbxCodeBarre, Qt::Key_Down);
        m_notes->clear();
        QTest::keyClick(w->CbxCodeBarre, Qt::Key_Down);
        QCOMPARE(w->CbxCodeBarre->currentIndex(), corner);
        // At most one notice may come from that last choice.
        QVERIFY(m_notes->seen().size() <= 1);
        const bool warned = m_notes->texts().contains(noBarcodeRoomText());
        if (known)
            QVERIFY(warned);

        int shown = 0, codes = -1, wanted = -1;
        qsizetype toldBefore = -1;
        w->showPrintWindow = [&](TMainForm &form) {
            ++shown;
            codes = int(form.engine().placedCodes().size());
            wanted = form.engine().codesWanted();
            // Notices already seen when the print window shows; the warned branch expects 2, the
            // missing-codes question and then the print question.
            toldBefore = m_notes->seen().size();
        };
        QTest::keyClicks(w->EdtNbCart, QString::number(cards));
        m_notes->clear();
        const QString printQuestion = Lgn(325) + u'\n' + Lgn(326);
        // Warned layouts go through Valider twice: once refused, once accepted.
        if (warned) {
            // First time back: the count is told, nothing issued.
            m_notes->answerNext(No);
            QTest::mouseClick(w->BtnValider, Qt::LeftButton);
            QCOMPARE(m_notes->seen().size(), 1);
            QCOMPARE(m_notes->seen().first().buttons, int(Yes | No));
            const QString asked = m_notes->texts().first();
            QCOMPARE(issuefix::bytes(game), fresh);
            QCOMPARE(shown, 0);
            QCOMPARE(w->result(), int(QDialog::Rejected));
            // Then on, without those codes: the print finds as many missing,
            // and says nothing more about them.
            m_notes->clear();
            // The first Yes answers the missing-codes question, the second the print question.
            m_notes->answerNext(Yes);
            m_notes->answerNext(Yes);
            QTest::mouseClick(w->BtnValider, Qt::LeftButton);
            QCOMPARE(shown, 1);
            // One code is wanted per card, and the question names cards - codes missing out of
            // cards; for example, 7 cards with 5 codes placed would give missingCodesQuestion(2,
            // 7).
            QCOMPARE(wanted, cards);
            QVERIFY(codes < cards);
            QCOMPARE(asked, missingCodesQuestion(cards - codes, cards));
            QCOMPARE(m_notes->texts(), (QStringList{asked, printQuestion}));
            QCOMPARE(toldBefore, 2);
        } else {
            // No warning on the choice: no question, and every card its code.
            m_notes->answerNext(Yes);
            // No question about codes is expected here, so the single Yes goes to the print
            // question.
            QTest::mouseClick(w->BtnValider, Qt::LeftButton);
            QCOMPARE(shown, 1);
            QCOMPARE(wanted, cards);
            QCOMPARE(codes, cards);
            QCOMPARE(m_notes->texts(), QStringList{printQuestion});
        }
        // Both branches end with exactly cards issued and the window accepted.
        QCOMPARE(issuefix::issuedCount(game), cards);
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    // A model that can't print the cards is refused at "- VALIDER -" with
    // its box, and no card changes state: values out of range, an entry kind
    // that shows no card.
    void validerRefusesAModelThatCannotPrint_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        // Each row gives the field to spoil, the value to put there and the text the error box
        // must contain to name it.
        QTest::newRow("lotto, huge card")
            << false << "MDRESOURCELT_1" << int(pres::CarteLong) << "99999"
            << "= 99999";
        QTest::newRow("lotto, entry kind 9")
            << false << "MDRESOURCELT_1" << int(pres::SensCartCase1CaseCart2) << "9"
            << "Type de Cartes de jeu = « 9 »";
        QTest::newRow("bingo, huge card")
            << true << "MDRESOURCEBNG_1" << int(pres::CarteLong) << "99999"
            << "= 99999";
        QTest::newRow("bingo, entry kind 9")
            << true << "MDRESOURCEBNG_1" << int(pres::SensCartCase1CaseCart2) << "9"
            << "Type de Cartes de jeu = « 9 »";
    }
    void validerRefusesAModelThatCannotPrint()
    {
        QFETCH(bool, bingo);
        QFETCH(QString, resource);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, named);
        // The entry kind is set model-wide; any other field is set as a number on entry 1. The
        // spoiled model is then saved as "Huge" for its kind.
        LayoutModel bad = builtin_models::model(resource);
        if (field == int(pres::SensCartCase1CaseCart2))
            bad.setModelWide(pres::SensCartCase1CaseCart2, value);
        else
            bad.setNumber(1, pres::Field(field), value.toInt());
        const ModelKind kind = bingo ? ModelKind::Bingo : ModelKind::Lotto;
        QVERIFY(CreaFichPresentation(bad, QStringLiteral("Huge"), kind));
        const QString game = bingo ? m_bingo : m_lotto;
        const QByteArray fresh = issuefix::bytes(game);

        auto w = open(bingo ? 1 : 0);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        selectModel(*w, QStringLiteral("Huge"));
        int shown = 0;
        w->showPrintWindow = [&](TMainForm &) { ++shown; };
        QTest::keyClicks(w->EdtNbCart, QStringLiteral("2"));
        m_notes->clear();
        // A Yes is queued in case a question comes, yet the test expects a single notice, the
        // error.
        m_notes->answerNext(Yes);
        QTest::mouseClick(w->BtnValider, Qt::LeftButton);
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        // The error must name the model in « », name the spoiled field, and end by saying no card
        // was issued.
        QVERIFY2(told.text.contains(QStringLiteral("« Huge »")) && told.text.contains(named)
                     && told.text.endsWith(QStringLiteral("Aucune carte n'a été émise.")),
                 qPrintable(told.text));
        QCOMPARE(issuefix::bytes(game), fresh);
        QCOMPARE(shown, 0);
        QCOMPARE(w->result(), int(QDialog::Rejected));
        // Removes Huge.dat from the kind's model folder so the spoiled model is not offered
        // afterwards.
        QFile::remove(QDir(modelFolder(kind)).filePath(QStringLiteral("Huge.dat")));
    }

    void quantityKeys()
    {
        auto w = open(0);
        // Of "1a;2,-59", the field ends up holding "12,5": the letter, the semicolon, the minus
        // and the last digit never arrive.
        QTest::keyClicks(w->EdtNbCart, QStringLiteral("1a;2,-59"));
        QCOMPARE(w->EdtNbCart->text(), QStringLiteral("12,5"));
    }

    void issueAndPrintWithTheGameId()
    {
        auto w = open(0);
        PrintSeen seen;
        watchPrints(*w, seen);
        // Index 3 is bottom right, which reaches the print engine as corner "BD".
        w->CbxCodeBarre->setCurrentIndex(3); // bottom right
        w->EdtNbCart->setText(QStringLiteral("5"));
        m_notes->answerNext(Yes);
        EnabledWhilePainting painting(w.get());
        w->Button1Click();
        // Issuing, then printing: no second job meanwhile.
        QCOMPARE(painting.enabled, (QList<bool>{false, false}));
        // Enabled again once the issue and print are over.
        QVERIFY(w->isEnabled());
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(m_notes->seen().last().text, Lgn(325) + u'\n' + Lgn(326));
        // Imptp holds the issued card numbers as five-digit strings, starting at 00001 on a fresh
        // game.
        QCOMPARE(w->Imptp, (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        QCOMPARE(issuefix::issuedCount(m_lotto), 5);
        QCOMPARE(seen.shown, 1);
        QCOMPARE(seen.pages, 2); // three cards a page
        QCOMPARE(seen.corner, QStringLiteral("BD"));
        // A real issue prints with the barcode prefix recorded for the game, not the 8888888
        // prefix that previews use.
        QCOMPARE(seen.prefix, CreationEnregistrementCodeBarre(QStringLiteral("A loto.dat")));
        QVERIFY(seen.prefix.trimmed() != QLatin1String("8888888"));
        // Record 5 of the file, reached once five cards are issued, carries Lgn(57) in its InfA
        // text.
        QCOMPARE(record(m_lotto, 5).text(TCarte::InfA).trimmed(), Lgn(57));

        // Not printing still issues, and the next issue goes on from there.
        auto again = open(0);
        watchPrints(*again, seen);
        again->EdtNbCart->setText(QStringLiteral("5"));
        m_notes->answerNext(No);
        again->Button1Click();
        QCOMPARE(again->Imptp.first(), QStringLiteral("00006"));
        QCOMPARE(issuefix::issuedCount(m_lotto), 10);
        QCOMPARE(seen.shown, 1);
    }

    void progressAdvancesFromValiderToTheWrittenPdf()
    {
        auto w = open(0);
        w->show();
        // The PDF is written into a temporary folder that is removed when the test ends.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cartes.pdf"));
        GaugeLog gauge;
        int sessionsBeforePrintWindow = -1;
        int finishedBeforePrintWindow = -1;
        int pages = 0;
        // Records the gauge's state as the print window appears. It then points the file chooser
        // at the temporary path, emits aboutToShow so the PDF menu sets up its actions, and
        // triggers SsMnPdf_A.
        w->showPrintWindow = [&](TMainForm &form) {
            sessionsBeforePrintWindow = int(gauge.sessions.size());
            finishedBeforePrintWindow = gauge.finished;
            pages = form.PrintPreview().TotalPages();
            form.choosePdfFile = [&pdf] { return pdf; };
            emit form.CrerPDF1->aboutToShow();
            form.SsMnPdf_A->trigger();
        };
        // 40 cards at three a page make 14 pages, since 40 / 3 rounds up to 14.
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
        // The issue session counts cards (maximum 40); the PDF session counts pages (maximum 14).
        QCOMPARE(issue.maximum, 40);
        QCOMPARE(issue.labels.last(), issueStepText(40, 40));
        QCOMPARE(print.labels.first(), readingCardsText());
        QCOMPARE(print.labels.last(), pageStepText(14, 14));
        QCOMPARE(file.maximum, 14);
        QCOMPARE(file.labels.last(), pdfPageStepText(14, 14));
        // For 40 cards, 40 / 39 = 1, so the last position must be 39 or 40. For 14 pages, 14 / 39
        // = 0, so it must be exactly 14.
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

    // The question of the print comes once the cards issued are on the
    // disk, and the print after it; a disk that refuses them stops the issue
    // with the game named: no question, no print, the window stays.
    void issuedCardsAreOnTheDiskBeforeTheyAreToldDone_data()
    {
        // 0 lets every sync pass; EIO makes DiskSyncs refuse the syncs of the lotto game with that
        // error.
        QTest::addColumn<int>("refusal");
        QTest::newRow("synced") << 0;
        QTest::newRow("the disk refuses") << EIO;
    }
    void issuedCardsAreOnTheDiskBeforeTheyAreToldDone()
    {
        QFETCH(int, refusal);
        auto w = open(0);
        QCOMPARE(w->CbxNomTirage->currentText(), QStringLiteral("A loto.dat"));
        DiskSyncs syncs;
        // The notices join syncs.events, so boxes and syncs can be ordered against each other.
        syncs.logBoxesOf(*m_notes);
        if (refusal != 0)
            syncs.failSyncsOf(m_lotto, refusal);
        w->showPrintWindow = [&syncs](TMainForm &) { syncs.events << QStringLiteral("print"); };
        // What the game holds when the question comes: its cards all issued.
        QString atFirstBox;
        // Keeps the logging responder and wraps it: the first notice snapshots the game's content,
        // then hands on to the kept responder so the log and the queued answer still apply.
        const auto logBox = m_notes->responder;
        m_notes->responder = [&](const Notice &notice) {
            if (atFirstBox.isEmpty())
                atFirstBox = DiskSyncs::contentOf(m_lotto);
            return logBox(notice);
        };
        typeCountAndValidate(*w, QStringLiteral("5"), Yes);
        if (QTest::currentTestFailed())
            return;
        const QString question = Lgn(325) + u'\n' + Lgn(326);
        const QString events = syncs.events.join(u'\n');
        // The last sync of the game saw its current content, so nothing reached the file after
        // that sync.
        QCOMPARE(syncs.seenAtLastSyncOf(m_lotto), DiskSyncs::contentOf(m_lotto));
        if (refusal == 0) {
            // On success, the first sync comes before the first print question and saw what the
            // file held at that question, and the print comes after the question.
            const int synced = syncs.firstSyncOf(m_lotto);
            QVERIFY2(synced >= 0 && synced < syncs.firstBoxWith(question), qPrintable(events));
            QCOMPARE(syncs.seenAtSync(synced), atFirstBox);
            QVERIFY2(syncs.firstBoxWith(question) < syncs.events.indexOf(QStringLiteral("print")),
                     qPrintable(events));
            QCOMPARE(issuefix::issuedCount(m_lotto), 5);
            QCOMPARE(w->result(), int(QDialog::Accepted));
            return;
        }
        // On refusal there is a single sync attempt and a single error box naming the failure.
        // There is no print, no issued numbers, and the window stays visible and Rejected.
        QCOMPARE(syncs.syncsOf(m_lotto), 1);
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QVERIFY2(told.text.contains(syncFailureText(m_lotto, refusal)), qPrintable(told.text));
        QVERIFY2(!syncs.events.contains(QStringLiteral("print")), qPrintable(events));
        QVERIFY(w->Imptp.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // On a slow disk the one sync of the issued cards takes seconds: before
    // it the progress has painted the marking ended, and it is painted again
    // while the sync runs (as when a window uncovers it), the issuing window
    // still disabled. The question of the print comes after the sync.
    void progressStaysPaintedWhileTheIssuedCardsGoToTheDisk()
    {
        auto w = open(0);
        QCOMPARE(w->CbxNomTirage->currentText(), QStringLiteral("A loto.dat"));
        // The shared gauge dialog, whose Label1 is watched for paints during the game's sync.
        Tfrmgauge &gauge = frmgauge();
        // painted is written by the paint filter and read inside the sync call, so both go through
        // this lock; paints is atomic for the same reason.
        std::mutex lock;
        QString painted; // the gauge's text at its last paint
        std::atomic<int> paints{0};
        PaintedText watch(gauge.Label1, [&](const QString &text) {
            const std::lock_guard<std::mutex> held(lock);
            painted = text;
            ++paints;
        });
        // What one sync of the game found: the text painted before it, whether a paint came during
        // it and with what step text, whether the issuing window was enabled, and how many notices
        // had been shown.
        struct AtSync {
            QString paintedBefore;
            bool paintedDuring = false;
            QString textDuring;
            bool ownerEnabled = true;
            int boxesBefore = -1;
        };
        QList<std::shared_ptr<AtSync>> seen; // outlives a queued call that comes late
        // The game's path as the system names it, compared with the target of each synced
        // descriptor.
        const QString game = systemPathOf(m_lotto);
        // Raw pointers, so the sync call captures them by value; they remain valid as long as w
        // and m_notes, for the whole test.
        QWidget *owner = w.get();
        RecordingNotifier *notes = m_notes.get();
        // Descriptors of other files get a plain fsync. For the game, the path behind the
        // descriptor is read through /proc/self/fd.
        setDiskSyncCalls({[&](int fd) {
                              const QString path =
                                  QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
                              if (path != game)
                                  return ::fsync(fd);
                              const auto at = std::make_shared<AtSync>();
                              // Expected to be 0: no notice, not even the print question, comes
                              // before the game's sync.
                              at->boxesBefore = int(notes->seen().size());
                              int before = 0;
                              {
                                  const std::lock_guard<std::mutex> held(lock);
                                  at->paintedBefore = painted;
                                  before = paints;
                              }
                              // What an uncovered window asks for; painted only
                              // where the events are processed during the sync.
                              QMetaObject::invokeMethod(
                                  gauge.Label1,
                                  [&gauge, at, owner] {
                                      // The queued call runs only when events are processed during
                                      // the sync. It then records the step text and the owner's
                                      // state, and asks the label to repaint.
                                      at->textDuring = gauge.stepText();
                                      at->ownerEnabled = owner->isEnabled();
                                      gauge.Label1->update();
                                  },
                                  Qt::QueuedConnection);
                              // Polls every 5 ms for up to 3 seconds for a paint after the queued
                              // call; paintedDuring records whether one came before the real fsync
                              // runs.
                              QDeadlineTimer deadline(3000);
                              while (paints == before && !deadline.hasExpired())
                                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
                              at->paintedDuring = paints > before;
                              const int done = ::fsync(fd);
                              // Appended only for the game's descriptor, so seen.size() == 1 means
                              // exactly one sync of the game.
                              seen << at;
                              return done;
                          },
                          {}});
        w->showPrintWindow = [](TMainForm &) {};
        typeCountAndValidate(*w, QStringLiteral("3"), No);
        if (QTest::currentTestFailed())
            return;
        // Restores the ordinary syncs, then runs any queued call still waiting; the shared_ptr
        // keeps its AtSync alive for it.
        setDiskSyncCalls({});
        QCoreApplication::processEvents(); // a queued call that came late

        QCOMPARE(seen.size(), 1);
        const AtSync &at = *seen.first();
        // Before and during the sync the gauge shows the marking ended, issueStepText(3, 3), and
        // the issuing window is disabled.
        QCOMPARE(at.paintedBefore, issueStepText(3, 3));
        QVERIFY2(at.paintedDuring, "the progress was not painted during the sync");
        QCOMPARE(at.textDuring, issueStepText(3, 3));
        QVERIFY(!at.ownerEnabled);
        QCOMPARE(at.boxesBefore, 0);
        QCOMPARE(m_notes->texts(), QStringList{Lgn(325) + u'\n' + Lgn(326)});
        QCOMPARE(issuefix::issuedCount(m_lotto), 3);
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    // A barcode the disk refuses is never printed: after a power cut the
    // game would get another one and the cards would not scan. The box says
    // why, the cards stay issued, and the next print makes a code anew.
    void refusedBarcodeIsToldAndNothingPrinted()
    {
        auto w = open(0);
        // The game starts with no barcode recorded.
        QVERIFY(RechercheCodeBarre(QStringLiteral("A loto.dat")).isEmpty());
        PrintSeen seen;
        watchPrints(*w, seen);
        // The issue's own sync passes, the barcode's is refused.
        DiskSyncs syncs;
        syncs.failSyncsOf(m_lotto, EIO, 2);
        typeCountAndValidate(*w, QStringLiteral("4"), Yes);
        if (QTest::currentTestFailed())
            return;
        // Two syncs of the game, the issue's and the barcode's. The print never shows, yet the
        // four cards stay issued.
        QCOMPARE(syncs.syncsOf(m_lotto), 2);
        QCOMPARE(seen.shown, 0);
        QCOMPARE(issuefix::issuedCount(m_lotto), 4);
        const Notice told = m_notes->seen().last();
        QCOMPARE(told.icon, NoticeIcon::Error);
        // The error joins the barcode text, which carries the sync failure, with the lines saying
        // nothing was printed and how to reprint.
        QCOMPARE(told.text, barcodeNotWrittenText(syncFailureText(m_lotto, EIO))
                                + QStringLiteral("\nAucune carte n'a été imprimée.\nLes cartes "
                                                 "émises peuvent être réimprimées depuis la "
                                                 "réédition des cartes."));
        // The refused barcode is not kept, so the next print creates one anew.
        QVERIFY(RechercheCodeBarre(QStringLiteral("A loto.dat")).isEmpty());
    }

    // Zero cards gives Lgn(320). 1201, one above the capacity of 1200, gives a message with the
    // capacity set between Lgn(322) and Lgn(323) and a '\r' before Lgn(324). Neither writes to the
    // game or asks the print question.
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

    // A game file that can't be opened for writing or read through gets
    // message 321 with the system's reason below it; nothing is issued.
    void unusableGameFilesTellWhy_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("accès refusé");
        QTest::newRow("cut short")
            << QStringLiteral("cut short")
            << QStringLiteral("fichier plus court qu'un enregistrement : il est "
                              "endommagé");
        QTest::newRow("a folder in its place")
            << QStringLiteral("folder") << QStringLiteral("un dossier porte ce nom");
    }
    void unusableGameFilesTellWhy()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, reason);
        auto w = open(0);
        QVERIFY(w);
        // The file is made owner-read only. If it still opens for writing, as it does for an
        // administrator, the permissions are restored and the row is skipped.
        if (spoil == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(m_lotto, QFileDevice::ReadOwner));
            QFile probe(m_lotto);
            const bool writable = probe.open(QIODevice::ReadWrite);
            probe.close();
            if (writable) {
                QFile::setPermissions(m_lotto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("an administrator writes to a read-only file");
            }
        } else if (spoil == QLatin1String("cut short")) {
            // Cut to 100 bytes, which the expected reason calls shorter than one record.
            QVERIFY(QFile::resize(m_lotto, 100));
        } else {
            // The file is replaced by an empty folder of the same name.
            QVERIFY(QFile::remove(m_lotto));
            QVERIFY(QDir().mkdir(m_lotto));
        }
        w->EdtNbCart->setText(QStringLiteral("5"));
        w->Button1Click();
        // Permissions and the folder are put back before the checks, so a failing check still
        // leaves the game restorable. rmdir does nothing when the path is a file.
        QFile::setPermissions(m_lotto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir().rmdir(m_lotto);
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QCOMPARE(told.text, Lgn(321) + QStringLiteral("\n\n") + reason);
        QVERIFY(w->Imptp.isEmpty());
        QCOMPARE(w->result(), int(QDialog::Rejected));
    }

    // "- VALIDER -" on a game file cut short since the window opened:
    // message 321 with the reason naming the file, nothing issued or written,
    // and the window stays; a whole game chosen next issues. The sample
    // game's header counts its cards alone: its sheets are part of it still.
    void validerRefusesAGameCutShort_data()
    {
        // The game file is cut to records * TCarte::Size + bytes after the window opens. For the
        // lotto game 1201 records is the whole file; for the sample game 11201 is.
        QTest::addColumn<bool>("sample");
        QTest::addColumn<qint64>("records");
        QTest::addColumn<int>("bytes");
        QTest::newRow("after record 50") << false << qint64(51) << 0;
        QTest::newRow("at 600") << false << qint64(600) << 0;
        QTest::newRow("mid-record") << false << qint64(700) << 300;
        QTest::newRow("last card missing") << false << qint64(1200) << 0;
        QTest::newRow("whole") << false << qint64(1201) << 0;
        QTest::newRow("sample, 10,500 records") << true << qint64(10500) << 0;
        QTest::newRow("sample, 10,001 records and 100 bytes") << true << qint64(10001) << 100;
        QTest::newRow("sample, whole") << true << qint64(11201) << 0;
    }
    void validerRefusesAGameCutShort()
    {
        QFETCH(bool, sample);
        QFETCH(qint64, records);
        QFETCH(int, bytes);
        // Sample rows first replace the lotto game with the sample game's bytes.
        if (sample)
            vqtest::putFile(m_lotto, sampleGameBytes());
        const int issuedBefore = issuefix::issuedCount(m_lotto);
        auto w = open(0);
        QCOMPARE(w->CbxNomTirage->currentText(), QStringLiteral("A loto.dat"));
        PrintSeen seen;
        watchPrints(*w, seen);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        FOCUS_IS(w->EdtNbCart);
        // The cut comes after the window is open with the keyboard on the count, so only the check
        // at Valider can see it.
        QVERIFY(QFile::resize(m_lotto, records * TCarte::Size + bytes));
        const QByteArray before = issuefix::bytes(m_lotto);
        QTest::keyClicks(vqtest::focused(), QStringLiteral("5"));
        m_notes->answerNext(No);
        QTest::mouseClick(w->BtnValider, Qt::LeftButton);
        // Whole files issue as usual, with the print question answered No.
        if (records == (sample ? 11201 : 1201)) {
            QCOMPARE(m_notes->texts(), QStringList{Lgn(325) + u'\n' + Lgn(326)});
            QCOMPARE(issuefix::issuedCount(m_lotto), issuedBefore + 5);
            QCOMPARE(w->result(), int(QDialog::Accepted));
            return;
        }
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice told = m_notes->seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QVERIFY2(told.text.startsWith(Lgn(321) + QStringLiteral("\n\n"))
                     && told.text.contains(QStringLiteral("« A loto.dat »"))
                     && told.text.contains(QStringLiteral("endommagé")),
                 qPrintable(told.text));
        // Neither the bytes nor the issued count changed, and the window remains open and
        // Rejected.
        QCOMPARE(issuefix::bytes(m_lotto), before);
        QCOMPARE(issuefix::issuedCount(m_lotto), issuedBefore);
        QVERIFY(w->Imptp.isEmpty());
        QCOMPARE(seen.shown, 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));

        // The organiser goes on with a whole game.
        CHOOSE_BY_CLICKS(w->CbxNomTirage, QStringLiteral("B bingo.dat"));
        // Ctrl+A selects the "5" already typed, so the new "5" replaces it.
        QTest::mouseClick(w->EdtNbCart, Qt::LeftButton, {}, w->EdtNbCart->rect().center());
        FOCUS_IS(w->EdtNbCart);
        QTest::keyClick(w->EdtNbCart, Qt::Key_A, Qt::ControlModifier);
        vqtest::typeAtPace(QStringLiteral("5"));
        QCOMPARE(w->EdtNbCart->text(), QStringLiteral("5"));
        m_notes->answerNext(No);
        QTest::mouseClick(w->BtnValider, Qt::LeftButton);
        // Two notices in all: the earlier error and the bingo print question.
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(issuefix::issuedCount(m_bingo), 5);
        // The issue on the bingo game leaves the cut lotto file as it was.
        QCOMPARE(issuefix::bytes(m_lotto), before);
    }

    // A custom-style preview with corner index 1 shows one page, prefix 8888888 and corner "HD". A
    // predefined lotto style previews too, while a predefined bingo preview shows nothing.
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
