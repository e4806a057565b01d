/*
 * Tests the translated message dialog: button captions and result codes from the built-in texts, a
 * Help button that leaves the dialog open, Escape and the close box, a guard against scanner
 * input, keyboard answers, titles and line breaks, the width of the first line, captions from a
 * loaded language, and the recording notifier, which answers without showing a window. Each dialog
 * shown by MessageDlgTraduit blocks in its own event loop, so whileShown starts a polling timer
 * first and drives the dialog from inside that loop. init points the language folder at an empty
 * temporary directory before each test, so the built-in texts apply unless a test loads a language
 * itself.
 */
#include "vq_test.h"

#include "platform/box_scan_guard.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "shell/dialog_language.h"
#include "shell/message_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

// Runs `show` (which opens a modal dialog) and, once the dialog has the
// keyboard, hands it to `act`, which clicks or types; gives what `show`
// returned. A dialog shown but not yet active has no focused button: keys
// sent then reach the dialog itself, where a space answers nothing. A dialog
// that `act` leaves open fails the test and is closed, never waited for.
int whileShown(const std::function<int()> &show,
               const std::function<void(TranslatedMessageDialog *)> &act)
{
    // The timer has to start before show() is called, because show() does not return until the
    // dialog closes; the timer's ticks are handled inside the dialog's own event loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The dynamic_cast makes the poll skip any other modal widget (a plain QMessageBox, for
        // example) and keep waiting for a TranslatedMessageDialog.
        auto *dialog = dynamic_cast<TranslatedMessageDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow())
            return;
        // Stopping first keeps the nested event processing inside act from entering this handler a
        // second time for the same dialog.
        poll.stop();
        act(dialog);
        const bool answered = !dialog->isVisible();
        // Rejecting makes show() return, so a test whose keys missed the dialog fails instead of
        // hanging.
        if (!answered)
            dialog->reject();
        // When a check inside act has already failed, that message is kept; this line only adds
        // the "still open" failure when nothing failed before it.
        if (!QTest::currentTestFailed())
            QVERIFY2(answered, "the dialog is still open after the keys or clicks");
    });
    poll.start();
    return show();
}

void click(TranslatedMessageDialog *dialog, TMsgDlgBtn kind)
{
    // If the button is missing, the QVERIFY returns from click without closing the dialog, and
    // whileShown then rejects it.
    QAbstractButton *b = dialog->button(kind);
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class TestMessageDialog : public QObject {
    Q_OBJECT

private slots:
    void init();

    void yesNoWithBuiltInTexts();
    void resultOfEachButton_data();
    void resultOfEachButton();
    void helpDoesNotClose();
    void escapeAndCloseBox_data();
    void escapeAndCloseBox();
    void scanNeverAnswers();
    void keyboardAnswers_data();
    void keyboardAnswers();
    void titles();
    void questionKeepsItsFirstLine();
    void captionsComeFromTheLoadedLanguage();
    void testNotifierReceivesTheDialog();
    void taskBox();

private:
    // A temporary directory with no Lang subfolder; init uses it so that no language file can be
    // found.
    QTemporaryDir m_empty;
};

void TestMessageDialog::init()
{
    // This name is the title of an mtCustom dialog that is given an empty title (checked in
    // titles).
    QApplication::setApplicationDisplayName(QStringLiteral("Velquarto et Bingo"));
    // No "Lang" folder: the built-in texts.
    DialogLanguage::instance().setFolder(m_empty.path() + QStringLiteral("/Lang"));
    // Precondition for the built-in captions: with no folder present, loading the language fails.
    QVERIFY(!ChargementLangueDlgId(1036));
}

void TestMessageDialog::yesNoWithBuiltInTexts()
{
    const TMsgDlgButtons yesNo = buttonSet({mbYes, mbNo});
    for (TMsgDlgBtn pressed : {mbYes, mbNo}) {
        QStringList captions;
        const int result = whileShown(
            [&] {
                return MessageDlgTraduit(QString(), QStringLiteral("Question ?"), mtCustom, yesNo,
                                         0);
            },
            [&](TranslatedMessageDialog *d) {
                // The captions must be read before the click, because the dialog closes on it.
                captions << d->button(mbYes)->text() << d->button(mbNo)->text();
                // Only the two requested buttons are created, with no extra buttons.
                QCOMPARE(d->findChildren<QAbstractButton *>().size(), 2);
                click(d, pressed);
            });
        QCOMPARE(captions, QStringList({QStringLiteral("&Oui"), QStringLiteral("&Non")}));
        // Yes gives 6 and No gives 7, as in resultOfEachButton.
        QCOMPARE(result, pressed == mbYes ? 6 : 7);
    }
}

void TestMessageDialog::resultOfEachButton_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Yes") << int(mbYes) << 6 << QStringLiteral("&Oui");
    QTest::newRow("No") << int(mbNo) << 7 << QStringLiteral("&Non");
    QTest::newRow("OK") << int(mbOK) << 1 << QStringLiteral("OK");
    QTest::newRow("Cancel") << int(mbCancel) << 2 << QStringLiteral("Annuler");
    QTest::newRow("Abort") << int(mbAbort) << 3 << QStringLiteral("&Abandonner");
    QTest::newRow("Retry") << int(mbRetry) << 4 << QStringLiteral("&Retenter");
    QTest::newRow("Ignore") << int(mbIgnore) << 5 << QStringLiteral("&Ignorer");
    // The result codes are not consecutive: Close gives 8, and All, NoToAll and YesToAll give 12,
    // 13 and 14.
    QTest::newRow("All") << int(mbAll) << 12 << QStringLiteral("&Tous");
    QTest::newRow("NoToAll") << int(mbNoToAll) << 13 << QStringLiteral("Non &pour tout");
    QTest::newRow("YesToAll") << int(mbYesToAll) << 14 << QStringLiteral("O&ui pour tout");
    QTest::newRow("Close") << int(mbClose) << 8 << QStringLiteral("&Fermer");
}

void TestMessageDialog::resultOfEachButton()
{
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, caption);
    // Every button in one dialog, the chosen one pressed.
    const TMsgDlgButtons all = 0x0FFF;
    QString shown;
    const int got = whileShown(
        [&] {
            return MessageDlgTraduit(QStringLiteral("T"), QStringLiteral("M"), mtWarning, all, 0);
        },
        [&](TranslatedMessageDialog *d) {
            // The caption is read before the click, which closes the dialog.
            shown = d->button(TMsgDlgBtn(kind))->text();
            click(d, TMsgDlgBtn(kind));
        });
    QCOMPARE(got, result);
    QCOMPARE(shown, caption);
}

void TestMessageDialog::helpDoesNotClose()
{
    // Built directly rather than through MessageDlgTraduit: QDialog::open() returns at once, so
    // the test can click without whileShown.
    TranslatedMessageDialog dialog(QStringLiteral("T"), QStringLiteral("M"), mtInformation,
                                   buttonSet({mbOK, mbHelp}), 0);
    dialog.open();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.button(mbHelp)->text(), QStringLiteral("&Aide"));
    click(&dialog, mbHelp);
    click(&dialog, mbHelp);
    QVERIFY(dialog.isVisible());
    // Each Help click is counted and none of them closes the dialog: two clicks give 2.
    QCOMPARE(dialog.helpRequests(), 2);
    click(&dialog, mbOK);
    QVERIFY(!dialog.isVisible());
    // OK closes the dialog with result 1.
    QCOMPARE(dialog.result(), 1);
}

void TestMessageDialog::escapeAndCloseBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("escape");
    // Expected Escape result: Cancel (2) when Cancel is present, No (7) for Yes and No, OK (1) for
    // OK alone, and 2 for Yes alone.
    QTest::newRow("yes no cancel") << int(buttonSet({mbYes, mbNo, mbCancel})) << 2;
    QTest::newRow("yes no") << int(buttonSet({mbYes, mbNo})) << 7;
    QTest::newRow("ok") << int(buttonSet({mbOK})) << 1;
    QTest::newRow("yes only") << int(buttonSet({mbYes})) << 2;
}

void TestMessageDialog::escapeAndCloseBox()
{
    QFETCH(int, buttons);
    QFETCH(int, escape);
    const int byEscape = whileShown(
        [&] {
            return MessageDlgTraduit(QString(), QStringLiteral("M"), mtCustom,
                                     TMsgDlgButtons(buttons), 0);
        },
        [](TranslatedMessageDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    QCOMPARE(byEscape, escape);

    const int byCloseBox = whileShown(
        [&] {
            return MessageDlgTraduit(QString(), QStringLiteral("M"), mtCustom,
                                     TMsgDlgButtons(buttons), 0);
        },
        [](TranslatedMessageDialog *d) { d->close(); });
    // In every row, closing through the close box gives 2, whatever the buttons are.
    QCOMPARE(byCloseBox, 2);
}

void TestMessageDialog::scanNeverAnswers()
{
    // A scanner types a code and Enter into the open question: the withdrawal
    // or deletion it guards must not go ahead. An Enter typed by hand after
    // it still answers with the default button.
    bool openAfterScan = false;
    const int answer = whileShown(
        [] {
            return MessageDlgTraduit(QString(), QStringLiteral("Retirer ?"), mtCustom,
                                     buttonSet({mbYes, mbNo}), 0);
        },
        [&openAfterScan](TranslatedMessageDialog *d) {
            // When no widget has focus, the keys go to the dialog itself.
            QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
            // A burst of characters followed at once by Return imitates a scanner.
            QTest::keyClicks(focus, QStringLiteral("3760123456789"));
            QTest::keyClick(focus, Qt::Key_Return);
            // If the dialog is still visible with result 0, the Return that followed the scan was
            // not taken as an answer.
            openAfterScan = d->isVisible() && d->result() == 0;
            // Waiting past the guard's window, plus a 50 ms margin, makes the next Return count as
            // typed by hand.
            QTest::qWait(BoxScanGuard::kScanEnterMs + 50);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                            Qt::Key_Return);
        });
    QVERIFY(openAfterScan);
    // The Return typed by hand answers with the default button, Yes.
    QCOMPARE(answer, int(mrYes));

    // The plain boxes of the notice interface drop a scan too.
    QWidget parent;
    // seen proves afterwards that a box appeared, and it stops the handler from acting on a second
    // box.
    QMessageBox *seen = nullptr;
    QTimer poll;
    poll.setInterval(5);
    bool boxOpenAfterScan = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow() || seen)
            return;
        seen = box;
        poll.stop();
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QTest::keyClicks(focus, QStringLiteral("12345"));
        QTest::keyClick(focus, Qt::Key_Return);
        boxOpenAfterScan = box->isVisible();
        // Closing the box lets the blocking askYesNo call return.
        box->reject();
    });
    poll.start();
    notices::askYesNo(QStringLiteral("T"), QStringLiteral("Supprimer ?"), &parent);
    QVERIFY(seen);
    QVERIFY(boxOpenAfterScan);
}

void TestMessageDialog::keyboardAnswers_data()
{
    // Keys typed into the open box, through the focused button as a person
    // types; '>' is Tab, '<' Shift+Tab, ' ' the space bar, '!' Enter.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("defaultButton"); // -1: the dialog's own choice
    const int yesNo = int(buttonSet({mbYes, mbNo}));
    const int yesNoCancel = int(buttonSet({mbYes, mbNo, mbCancel}));
    QTest::newRow("Enter: the default") << yesNo << "!" << int(mrYes) << -1;
    QTest::newRow("Tab, Enter: No") << yesNo << ">!" << int(mrNo) << -1;
    QTest::newRow("Tab, space: No") << yesNo << "> " << int(mrNo) << -1;
    // Tab moves from the default Yes to No and then to Cancel, so two Tabs followed by Enter
    // answer Cancel.
    QTest::newRow("Tab twice, Enter: Cancel") << yesNoCancel << ">>!" << int(mrCancel) << -1;
    QTest::newRow("Tab and back, Enter: Yes") << yesNo << "><!" << int(mrYes) << -1;
    QTest::newRow("OK, space") << int(buttonSet({mbOK})) << " " << int(mrOk) << -1;
    // A question that ends work for good has No as its default.
    QTest::newRow("No the default, Enter: No") << yesNo << "!" << int(mrNo) << int(mbNo);
    QTest::newRow("No the default, Shift+Tab, Enter: Yes")
        << yesNo << "<!" << int(mrYes) << int(mbNo);
}

void TestMessageDialog::keyboardAnswers()
{
    QFETCH(int, buttons);
    QFETCH(QString, keys);
    QFETCH(int, answer);
    QFETCH(int, defaultButton);
    const int given = whileShown(
        [&] {
            // The optional last argument overrides the dialog's own choice of default button.
            if (defaultButton >= 0)
                return MessageDlgTraduit(QString(), QStringLiteral("Quitter ?"), mtConfirmation,
                                         TMsgDlgButtons(buttons), 0, TMsgDlgBtn(defaultButton));
            return MessageDlgTraduit(QString(), QStringLiteral("Quitter ?"), mtConfirmation,
                                     TMsgDlgButtons(buttons), 0);
        },
        [&keys](TranslatedMessageDialog *d) {
            for (const QChar k : std::as_const(keys)) {
                // Focus is looked up again for each key, because Tab and Shift+Tab move it to
                // another button.
                QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : d;
                if (k == u'>')
                    QTest::keyClick(focus, Qt::Key_Tab);
                else if (k == u'<')
                    QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
                else if (k == u' ')
                    QTest::keyClick(focus, Qt::Key_Space);
                else
                    QTest::keyClick(focus, Qt::Key_Return);
            }
        });
    QCOMPARE(given, answer);
}

void TestMessageDialog::titles()
{
    // With an empty title, each type gives its own title; mtCustom gets the application display
    // name set in init.
    QCOMPARE(messageDialogTitle(QString(), mtError), QStringLiteral("Erreur"));
    QCOMPARE(messageDialogTitle(QString(), mtWarning), QStringLiteral("Avertissement"));
    QCOMPARE(messageDialogTitle(QString(), mtInformation), QStringLiteral("Information"));
    QCOMPARE(messageDialogTitle(QString(), mtConfirmation), QStringLiteral("Confirmation"));
    QCOMPARE(messageDialogTitle(QString(), mtCustom), QStringLiteral("Velquarto et Bingo"));
    // For each type in the enum range from mtWarning to mtCustom, a non-empty title is used
    // exactly as given.
    for (int t = mtWarning; t <= mtCustom; ++t)
        QCOMPARE(messageDialogTitle(QStringLiteral("Mon titre"), TMsgDlgType(t)),
                 QStringLiteral("Mon titre"));

    // A lone \r and a \r\n both become \n in the message label.
    TranslatedMessageDialog dialog(QString(), QStringLiteral("Ligne 1\rLigne 2\r\nLigne 3"),
                                   mtError, buttonSet({mbOK}), 7);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Erreur"));
    // The help context passed to the constructor (7) is kept as it is.
    QCOMPARE(dialog.helpContext(), 7);
    auto *text = dialog.findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("Ligne 1\nLigne 2\nLigne 3"));
    // An error dialog has an Image label; the mtCustom dialog below has none.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("Image")));
    TranslatedMessageDialog custom(QString(), QStringLiteral("M"), mtCustom, buttonSet({mbOK}), 0);
    QVERIFY(!custom.findChild<QLabel *>(QStringLiteral("Image")));
}

// A question with a name below it keeps its first line whole.
void TestMessageDialog::questionKeepsItsFirstLine()
{
    const QString question = QStringLiteral("Voulez-vous vraiment supprimer ce tirage ?");
    TranslatedMessageDialog named(QString(), question + QStringLiteral("\rLoto B.dat"), mtCustom,
                                  buttonSet({mbYes, mbNo}), 0);
    // The dialog is shown so that the layout gives the label a real width.
    named.show();
    auto *namedText = named.findChild<QLabel *>(QStringLiteral("Message"));
    // The label is at least as wide as the question line, so that line does not wrap.
    QVERIFY(namedText->width() >= namedText->fontMetrics().horizontalAdvance(question));
    // The height at the label's width equals the height at 600 px, so the text takes the same
    // number of lines as when it has room to spare.
    QCOMPARE(namedText->heightForWidth(namedText->width()),
             namedText->heightForWidth(600)); // two lines, as at the widest
}

void TestMessageDialog::captionsComeFromTheLoadedLanguage()
{
    // The Lang folder next to the program must hold a language that loads under id 1033; the
    // captions and the title then come from it.
    DialogLanguage::instance().setFolder(programDir() + QStringLiteral("/Lang"));
    QVERIFY(ChargementLangueDlgId(1033));
    QString yes, title;
    const int result = whileShown(
        [] {
            return MessageDlgTraduit(QString(), QStringLiteral("?"), mtConfirmation,
                                     buttonSet({mbYes, mbNo}), 0);
        },
        [&](TranslatedMessageDialog *d) {
            yes = d->button(mbYes)->text();
            title = d->windowTitle();
            click(d, mbYes);
        });
    // The result code does not change with the language: Yes still gives 6.
    QCOMPARE(result, 6);
    QCOMPARE(yes, QStringLiteral("&Yes"));
    QCOMPARE(title, QStringLiteral("Confirm"));
}

void TestMessageDialog::testNotifierReceivesTheDialog()
{
    // While rec exists, MessageDlgTraduit returns without showing a window; answerNext queues the
    // answers, which are used in order.
    RecordingNotifier rec;
    rec.answerNext(YesToAll);
    rec.answerNext(No);
    const TMsgDlgButtons buttons = buttonSet({mbYes, mbNo, mbCancel, mbYesToAll});
    // The first queued answer, YesToAll, gives 14.
    QCOMPARE(MessageDlgTraduit(QStringLiteral("Titre"), QStringLiteral("Carte 12 ?"), mtCustom,
                               buttons, 0),
             14);
    QCOMPARE(MessageDlgTraduit(QString(), QStringLiteral("Sûr ?"), mtConfirmation, buttons, 0), 7);
    // Nothing scripted: the default button, Yes.
    QCOMPARE(MessageDlgTraduit(QString(), QStringLiteral("Encore ?"), mtCustom, buttons, 0), 6);
    // An answer that is no button of the dialog counts as Escape.
    rec.answerNext(Retry);
    // With Cancel among the buttons, Escape gives 2.
    QCOMPARE(MessageDlgTraduit(QString(), QStringLiteral("Encore ?"), mtCustom, buttons, 0), 2);

    // All four calls are recorded, including the one that had no scripted answer.
    QCOMPARE(rec.seen().size(), 4);
    const Notice &first = rec.seen().at(0);
    QCOMPARE(first.title, QStringLiteral("Titre"));
    QCOMPARE(first.text, QStringLiteral("Carte 12 ?"));
    // mtCustom gives NoticeIcon::None; mtConfirmation, checked below, gives Question.
    QCOMPARE(first.icon, NoticeIcon::None);
    QCOMPARE(first.buttons, Yes | No | Cancel | YesToAll);
    QCOMPARE(first.defaultButton, int(Yes));
    QVERIFY(first.buttonTexts.contains(qMakePair(int(Yes), QStringLiteral("&Oui"))));
    QVERIFY(first.buttonTexts.contains(qMakePair(int(YesToAll), QStringLiteral("O&ui pour tout"))));
    // An empty title is filled in from the type before the notice is recorded.
    QCOMPARE(rec.seen().at(1).title, QStringLiteral("Confirmation"));
    QCOMPARE(rec.seen().at(1).icon, NoticeIcon::Question);
}

void TestMessageDialog::taskBox()
{
    RecordingNotifier rec;
    // The test expects the fifth string as the title, the fourth string unchanged as the text
    // (leading space and \r\n kept), an Information icon and an Ok button alone.
    TskMessageBox(0, QString(), QString(), QStringLiteral(" Corps\r\nsuite"),
                  QStringLiteral("Titre de l'aide."), 64);
    TskMessageBox(3, QStringLiteral("Fenêtre"), QStringLiteral("ignoré"), QStringLiteral("Corps"),
                  QStringLiteral("T"), 0);
    QCOMPARE(rec.seen().size(), 2);
    QCOMPARE(rec.seen().at(0).title, QStringLiteral("Titre de l'aide."));
    QCOMPARE(rec.seen().at(0).text, QStringLiteral(" Corps\r\nsuite"));
    QCOMPARE(rec.seen().at(0).icon, NoticeIcon::Information);
    QCOMPARE(rec.seen().at(0).buttons, int(Ok));
    // In the second call, the second string and the body are joined by \r, and the third string
    // does not appear in the text.
    QCOMPARE(rec.seen().at(1).text, QStringLiteral("Fenêtre\rCorps"));
}

VQ_TEST_MAIN(TestMessageDialog)
#include "test_message_dialog.moc"
