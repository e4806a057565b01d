#include "vq_test.h"

#include "issuing_fixtures.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/barcode_room.h"
#include "printing/issuing_window.h"
#include "printing/print_window.h"
#include "program_start.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The issuing window as an organiser uses it with the program started: keys
// at a person's pace, Enter on the focused button through the program's own
// filter, and where the keyboard is before each key.
namespace {

// Moves the focused pick-only list to `text` with the arrow keys.
void pickByKeys(QComboBox *list, const QString &text)
{
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != text && list->currentIndex() + 1 < list->count())
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
}

// The window shown and active, on the model of six cards a page, picked
// from the keyboard.
void showWithSixCards(TfrmCreaCar &w)
{
    w.initialFrm();
    QVERIFY(!w.CtrleCbxVide());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.CbxStylPerso->setFocus();
    pickByKeys(w.CbxStylPerso, QStringLiteral("6 Cartes par page"));
}

} // namespace

class TestIssuingKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(vqtest::startProgram());
        issuefix::installModels();
    }
    void cleanupTestCase() { vqtest::stopProgram(); }

    // Codes that a corner leaves out are counted once, before any card is
    // issued; the print that follows the issue says nothing more about them.
    void missingCodesAreCountedOnce()
    {
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        const QString game = issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        RecordingNotifier notes;
        TfrmCreaCar w;
        // A layout that leaves no room at the top left corner of some cards.
        showWithSixCards(w);
        if (QTest::currentTestFailed())
            return;
        w.CbxCodeBarre->setFocus();
        pickByKeys(w.CbxCodeBarre, w.CbxCodeBarre->itemText(2)); // top left
        QVERIFY(!notes.seen().isEmpty());
        QCOMPARE(notes.texts().last(), noBarcodeRoomText());
        notes.clear();

        int shown = 0, missing = -1;
        w.showPrintWindow = [&](TMainForm &form) {
            ++shown;
            missing = form.engine().codesWanted() - int(form.engine().placedCodes().size());
        };
        QTest::mouseClick(w.EdtNbCart, Qt::LeftButton);
        FOCUS_IS(w.EdtNbCart);
        vqtest::typeAtPace(QStringLiteral("7\n"));
        FOCUS_IS(w.BtnValiderHautLk);
        notes.answerNext(Yes); // issue without those codes
        notes.answerNext(Yes); // print now
        vqtest::typeAtPace(QStringLiteral("\n"));

        QCOMPARE(shown, 1);
        QVERIFY(missing > 0);
        QCOMPARE(issuefix::issuedCount(game), 7);
        QCOMPARE(notes.texts(),
                 (QStringList{missingCodesQuestion(missing, 7), Lgn(325) + u'\n' + Lgn(326)}));
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // A preview disables the window while it paints: the keyboard comes back
    // to the button that asked for it, not to the first list of the window.
    void previewKeepsTheKeyboard()
    {
        issuefix::automaticGame(QStringLiteral("B loto.dat"), GameKind::Lotto);
        RecordingNotifier notes;
        TfrmCreaCar w;
        showWithSixCards(w);
        if (QTest::currentTestFailed())
            return;

        int shown = 0;
        w.showPrintWindow = [&](TMainForm &) { ++shown; };
        QTest::mouseClick(w.BtnCrCartApercuStyle, Qt::LeftButton);
        QCOMPARE(shown, 1);
        // The progress window took the activation, which the window manager
        // gives back (the wm group sees that, and the Enter that follows);
        // the window's own place for the keyboard is still the button.
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.BtnCrCartApercuStyle));
        QVERIFY(notes.texts().isEmpty());
    }
};

VQ_TEST_MAIN_ON_SCREENS(TestIssuingKeys, QSize(1366, 728))
#include "test_issuing_keys.moc"
