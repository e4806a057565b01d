/*
 * Drives the raffle window TFrmTbl under French captions. Before each test, both raffle folders
 * are emptied. Raffles are made through raffle::createRaffle or through the window, which is
 * worked by its click handlers or by real mouse and key events. Each test then checks the boxes a
 * RecordingNotifier caught, the active page, the lists and the bytes left on disk. The Window
 * helper swaps the print window for a recorder of pages and ticket numbers, and DiskSyncs refuses
 * chosen syncs so tests can check that nothing is printed or told done before it is on disk.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "printing/print_window.h"
#include "sales/raffle.h"
#include "sales/raffle_window.h"
#include "shell/texts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every test begins with both folders present and empty. A test that needs the model folder
// missing removes it after this has run.
void clearRaffles()
{
    // Both folders are removed and recreated, so files from an earlier test, including a series
    // left without a model, cannot leak into the next one.
    for (const QString &folder : {raffle::modelFolder(), raffle::seriesFolder()}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array. A before-and-after comparison therefore
    // also fails if the file vanished, unless the first snapshot was empty too.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A window whose print window is recorded, not shown.
struct Window {
    // The window under test. The constructor replaces its print hook before show(), so no print in
    // any test opens a real preview.
    TFrmTbl w;
    // One entry per print request: the total page count of the document the form previewed.
    QList<int> printedPages;
    // One entry per print request, in page and draw order: the five-character texts drawn with a
    // first argument of 6200. Tests compare them with ticket lists such as 00001 to 00005.
    QList<QStringList> printedNumbers;
    Window()
    {
        w.showPrintWindow = [this](TMainForm &form) {
            // The recorder builds the preview through the form itself, so the page count and
            // numbers are those a real print would use.
            const PageDocument &doc = form.PrintPreview();
            printedPages.append(doc.TotalPages());
            QStringList numbers;
            for (const Page &p : doc.pages())
                for (const DrawOp &op : p.ops)
                    if (op.text.size() == 5 && op.a[0] == 6200)
                        numbers.append(op.text);
            printedNumbers.append(numbers);
        };
        // Shown at once because some tests wait for the window to be exposed or active before
        // sending real clicks and keys.
        w.show();
    }
};

void clickCentre(QWidget *widget)
{
    // Clicks the centre of the widget's own rectangle, in widget coordinates, so focus moves as it
    // would for a person's click.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList selected(TFrmTbl &w)
{
    QStringList out;
    // Only rows whose whole line is selected are counted. A number typed in the choice field is
    // expected to select full rows of sListBox1.
    QModelIndexList rows = w.sListBox1->selectionModel()->selectedRows();
    // The order of selectedRows follows how the selection was built. Sorting by model index makes
    // the result follow list order, for example 00003 before 00007.
    std::sort(rows.begin(), rows.end());
    for (const QModelIndex &i : rows)
        out.append(i.data().toString());
    return out;
}

} // namespace

class TestFrmTbl : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Every expected caption and message below is French. Tests that switch to English set
        // French back, and this reset also covers a test that failed before restoring it.
        setLanguageCode(QStringLiteral("Frc"));
        clearRaffles();
    }

    // With the raffle folder gone, the list says so once however often it is refilled.
    void missingFolderPlaceholderStandsOnce()
    {
        // Boxes are recorded rather than shown. Answers are queued with answerNext, and tests read
        // back icon, title and text.
        RecordingNotifier notes;
        QDir(raffle::modelFolder()).removeRecursively();
        Window win;
        // The list is filled twice on purpose: a second fill with the folder still missing must
        // not append a second placeholder.
        win.w.CreationListeTombola();
        win.w.CreationListeTombola();
        QCOMPARE(win.w.ComboBox1->count(), 1);
        QCOMPARE(win.w.ComboBox1->itemText(0), QStringLiteral("Créez un répertoire ..."));
    }

    void createdRaffleOpensOnItsModel()
    {
        // The window opens on the list page sTabSheet2 with its French captions. A name typed in
        // Edit13 followed by Enter then creates and opens the raffle.
        RecordingNotifier notes;
        Window win;
        TFrmTbl &w = win.w;
        QCOMPARE(w.activePage(), w.sTabSheet2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tombola"));
        QCOMPARE(w.Button2->text(), QStringLiteral("Créer un jeu de billet"));
        QCOMPARE(w.sButton5->text(), QStringLiteral(">>  Lancer l'impression."));
        // A raffle made outside the window while it is open. The window's own creation below must
        // still raise no box.
        raffle::createRaffle(QStringLiteral("Alpha"), QStringLiteral("Frc"));
        w.Edit13->setText(QStringLiteral("Kermesse"));
        QTest::keyClick(w.Edit13, Qt::Key_Return);
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(w.activePage(), w.sTabSheet1);
        QCOMPARE(w.chosenRaffle(), QStringLiteral("Kermesse.dat"));
        // A successful creation empties the name field and fills the model's default texts, for
        // example Edit3's event line. It also writes the series file next to the model.
        QVERIFY(w.Edit13->text().isEmpty());
        QCOMPARE(w.Edit3->text(), QStringLiteral("EVENEMENT - TOMBOLA - EVENEMENT"));
        QCOMPARE(w.previewDocument().TotalPages(), 1);
        QVERIFY(QFileInfo(raffle::seriesPath(QStringLiteral("Kermesse.dat"))).isFile());

        // The same name again is refused with the plain message.
        w.setActivePage(w.sTabSheet2);
        w.Edit13->setText(QStringLiteral("Kermesse"));
        w.Button2Click();
        QCOMPARE(notes.texts(),
                 QStringList{QStringLiteral(
                     "Ce nom de fichier est déjà utilisé. Merci d'en choisir un autre.")});
        // The refusal keeps the list page, so the user can type another name.
        QCOMPARE(w.activePage(), w.sTabSheet2);
    }

    // The model's folder the disk refuses to sync: the box says no file
    // was kept, and the list agrees; the same name is created next time.
    void refusedCreationListsNothing()
    {
        RecordingNotifier notes;
        Window win;
        TFrmTbl &w = win.w;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Held in an optional built in place, so reset() can end the refusal halfway through while
        // the window stays open.
        std::optional<DiskSyncs> syncs(std::in_place);
        // Only syncs of the model folder fail, with EIO, so the creation fails at the step that
        // syncs the folder.
        syncs->failSyncsOf(raffle::modelFolder(), EIO);
        clickCentre(w.Edit13);
        FOCUS_IS(w.Edit13);
        // Typed at a person's pace through real key events after a centre click, so the keys reach
        // the field by focus as they would in use.
        vqtest::typeAtPace(QStringLiteral("Kermesse"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY2(notes.seen().first().text.startsWith(
                     QStringLiteral("La tombola n'a pas pu être créée ; aucun fichier n'a été "
                                    "gardé.")),
                 qPrintable(notes.seen().first().text));
        // The failed creation left nothing: the combo lacks the name, and listRaffles finds the
        // folder empty.
        QCOMPARE(w.ComboBox1->findText(QStringLiteral("Kermesse.dat")), -1);
        QCOMPARE(raffle::listRaffles().value(), QStringList());
        QCOMPARE(w.activePage(), w.sTabSheet2);

        // Destroying the DiskSyncs ends the refusal.
        syncs.reset();
        FOCUS_IS(w.Edit13);
        // Focus and typed text both survive the failure, so Enter alone retries the same name.
        QCOMPARE(w.Edit13->text(), QStringLiteral("Kermesse"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Still the single box from the failure: the retry succeeds silently and opens
        // Kermesse.dat.
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(w.chosenRaffle(), QStringLiteral("Kermesse.dat"));
        QCOMPARE(raffle::listRaffles().value(), QStringList{QStringLiteral("Kermesse.dat")});
    }

    void previewFollowsTheTyping()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        Window win;
        TFrmTbl &w = win.w;
        // With the only raffle chosen, sButton2 opens its model on sTabSheet1.
        w.sButton2Click();
        QCOMPARE(w.activePage(), w.sTabSheet1);
        const auto shows = [&w](const QString &text) {
            // The preview is asked for on every call, so each check sees the document as it stands
            // after the last key.
            for (const DrawOp &op : w.previewDocument().page(0).ops)
                if (op.text == text)
                    return true;
            return false;
        };
        w.Edit3->clear();
        QTest::keyClicks(w.Edit3, QStringLiteral("Loto"));
        QVERIFY(shows(QStringLiteral("Loto")));
        // The fifth line waits for another field to be typed in.
        w.Edit77->clear();
        QTest::keyClicks(w.Edit77, QStringLiteral("Cinq"));
        QVERIFY(!shows(QStringLiteral("Cinq")));
        // Only the End key in Edit2 brings Edit77's text into the preview, which shows that Edit77
        // is not taken on its own keys.
        QTest::keyClick(w.Edit2, Qt::Key_End);
        QVERIFY(shows(QStringLiteral("Cinq")));
        // Enter in a field presses no button.
        QTest::keyClick(w.Edit4, Qt::Key_Return);
        QVERIFY(w.isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    void clearAllAndTheClosingQuestion()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        // A snapshot of the model as created. Neither clearing the fields nor closing may write
        // the file.
        const QByteArray saved = fileBytes(raffle::modelPath(QStringLiteral("Kermesse.dat")));
        Window win;
        TFrmTbl &w = win.w;
        w.sButton2Click();
        // The first reset is refused, so the fields keep their text; Edit2 still begins with
        // ORGANISATEUR.
        notes.answerNext(No);
        w.sButton7Click();
        QCOMPARE(notes.seen().last().title,
                 QStringLiteral("Remise à zéro des informations saisies ..."));
        QCOMPARE(w.Edit2->text().left(12), QStringLiteral("ORGANISATEUR"));
        notes.answerNext(Yes);
        w.sButton7Click();
        // A confirmed reset empties exactly these six fields.
        for (QLineEdit *e : {w.Edit2, w.Edit3, w.Edit77, w.Edit9, w.Edit12, w.Edit15})
            QVERIFY(e->text().isEmpty());
        // Clearing works on the window only, and the model file keeps every byte.
        QCOMPARE(fileBytes(raffle::modelPath(QStringLiteral("Kermesse.dat"))), saved);
        // Escape asks before leaving unsaved work; No keeps the window.
        notes.clear();
        notes.answerNext(No);
        // Escape raises the same closing question as close(), and only once. Answering No keeps
        // the window open.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().last().title, QStringLiteral("Fermeture écran de création."));
        QVERIFY(w.isVisible());
        notes.clear();
        notes.answerNext(Yes);
        // Yes closes without saving. The cleared fields never reach the file, which still matches
        // the snapshot.
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(fileBytes(raffle::modelPath(QStringLiteral("Kermesse.dat"))), saved);
    }

    void savedTextsKeepTheirWholeWidth()
    {
        RecordingNotifier notes;
        // Switched to English for this test and set back at its end. If a check fails first, the
        // next init restores French anyway.
        setLanguageCode(QStringLiteral("Eng"));
        raffle::createRaffle(QStringLiteral("Fair"), QStringLiteral("Eng"));
        const QByteArray created = fileBytes(raffle::modelPath(QStringLiteral("Fair.dat")));
        Window win;
        TFrmTbl &w = win.w;
        w.sButton2Click();
        QCOMPARE(w.Edit11->text(), QStringLiteral("LOCATION - Location - LOCATION"));
        w.sButton1Click(); // save and quit
        QVERIFY(notes.seen().isEmpty());
        QVERIFY(!w.isVisible());
        // Saving an untouched model with sButton1 writes back exactly the bytes written at
        // creation, with no box, and closes the window.
        QCOMPARE(fileBytes(raffle::modelPath(QStringLiteral("Fair.dat"))), created);
        setLanguageCode(QStringLiteral("Frc"));
    }

    void newEditionPrintsTheNextTickets()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        Window win;
        TFrmTbl &w = win.w;
        // sButton4 opens the ticket page sTabSheet3, listing every not-yet-printed ticket of the
        // fresh series: 10000.
        w.sButton4Click();
        QCOMPARE(w.activePage(), w.sTabSheet3);
        QCOMPARE(w.listedTickets().size(), 10000);
        // Keys the quantity doesn't take are dropped; Enter presses nothing.
        QTest::keyClicks(w.Edit14, QStringLiteral("5a"));
        // Edit14 takes digits only, so typing "5a" leaves "5".
        QCOMPARE(w.Edit14->text(), QStringLiteral("5"));
        QTest::keyClick(w.Edit14, Qt::Key_Return);
        QVERIFY(win.printedPages.isEmpty());
        // Five tickets are printed from the lowest unprinted ones, 00001 to 00005, on two pages,
        // and the box shows text 471. The field is then emptied and the list starts at 00006.
        w.Button3Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(471)});
        QCOMPARE(win.printedPages, QList<int>{2});
        QCOMPARE(win.printedNumbers.last(),
                 (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        QVERIFY(w.Edit14->text().isEmpty());
        QCOMPARE(w.listedTickets().first(), QStringLiteral("00006"));
        // The printed ones are under "NON".
        w.RadioButton2->click();
        QCOMPARE(w.listedTickets(), (QStringList{"00001", "00002", "00003", "00004", "00005"}));
    }

    void refusedQuantities()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        // The series file is snapshotted so the test can check that no refused quantity marks a
        // ticket.
        const QString series = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        const QByteArray before = fileBytes(series);
        Window win;
        TFrmTbl &w = win.w;
        w.sButton4Click();
        struct Case {
            QString typed, message;
        };
        // Each typed quantity is paired with the only message it may raise: empty gives Lgn(473),
        // zero gives Lgn(474), and a decimal with a comma gives the plain incorrect-number text.
        const Case cases[] = {
            {QString(), Lgn(473)},
            {QStringLiteral("0"), Lgn(474)},
            {QStringLiteral("1,5"), QStringLiteral("Nombre incorrect. Merci de le modifier.")},
        };
        for (const Case &c : cases) {
            notes.clear();
            w.Edit14->setText(c.typed);
            w.Button3Click();
            QCOMPARE(notes.texts(), QStringList{c.message});
            // Every refusal sets quantityRefused and prints nothing.
            QVERIFY(w.quantityRefused());
            QVERIFY(win.printedPages.isEmpty());
        }
        QCOMPARE(fileBytes(series), before);
        // Leaving the field with what is no number empties it.
        notes.clear();
        w.Edit14->setText(QStringLiteral("%"));
        // Calls the handler that runs on leaving Edit14. A value that is not a number is reported
        // and wiped.
        w.Edit14Exit();
        QCOMPARE(notes.texts(),
                 QStringList{QStringLiteral("Nombre incorrect. Merci de le modifier.")});
        QVERIFY(w.Edit14->text().isEmpty());
        // More than remain: the limit, nothing marked.
        QCOMPARE(raffle::newEdition(series, 9999).status, raffle::NewEdition::Status::Marked);
        notes.clear();
        w.Edit14->setText(QStringLiteral("2"));
        // Asking for 2 when 1 remains shows limitMessage(10000) and refuses the whole print.
        // Ticket 10000 stays listed and unmarked.
        w.Button3Click();
        QCOMPARE(notes.texts(), QStringList{raffle::limitMessage(10000)});
        QCOMPARE(w.listedTickets(), QStringList{QStringLiteral("10000")});
        QVERIFY(win.printedPages.isEmpty());
    }

    void reEditionOfChosenTickets()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        Window win;
        TFrmTbl &w = win.w;
        w.sButton4Click();
        // Printing chosen tickets with none chosen gives two texts joined by a carriage return.
        w.sButton5Click();
        QCOMPARE(notes.texts(), QStringList{Lgn(314) + QLatin1Char('\r') + Lgn(316)});
        // Edit1111 takes numbers separated by dots and ranges joined by a hyphen: "3.7.10-12"
        // selects 3, 7, 10, 11 and 12, shown five digits wide.
        QTest::keyClicks(w.Edit1111, QStringLiteral("3.7.10-12"));
        QCOMPARE(selected(w), (QStringList{"00003", "00007", "00010", "00011", "00012"}));
        notes.clear();
        w.sButton5Click();
        // Unlike a new edition, printing chosen tickets tells nothing once done.
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(win.printedNumbers.last(),
                 (QStringList{"00003", "00007", "00010", "00011", "00012"}));
        QVERIFY(!w.listedTickets().contains(QStringLiteral("00007")));
        // Printed again from the "NON" list, it stays printed.
        w.RadioButton2->click();
        w.Edit1111->clear();
        // On the printed list, the single number goes in Edit111 and VerActSL applies it as the
        // selection.
        w.Edit111->setText(QStringLiteral("7"));
        w.VerActSL();
        QCOMPARE(selected(w), QStringList{"00007"});
        w.sButton5Click();
        QCOMPARE(win.printedNumbers.last(), QStringList{"00007"});
        // The series read back holds exactly the five tickets in state J. Printing 00007 again
        // neither duplicates nor clears its mark.
        QCOMPARE(raffle::TicketSeries::read(raffle::seriesPath(QStringLiteral("Kermesse.dat")))
                     ->tickets(QStringLiteral("J")),
                 (QStringList{"00003", "00007", "00010", "00011", "00012"}));
    }

    // Tickets are printed, and a new edition told « Enregistrement terminé »
    // (471), only once their marks are on the disk. A disk that refuses them
    // is told with the series named, and nothing is printed.
    void ticketsArePrintedOnceMarkedOnTheDisk_data()
    {
        // True prints a new edition through Edit14 and Button3; false prints tickets chosen in
        // Edit1111 through sButton5.
        QTest::addColumn<bool>("newEdition"); // else tickets chosen by number
        // The errno the series sync is made to fail with; 0 means the sync succeeds.
        QTest::addColumn<int>("refusal");
        QTest::newRow("new edition") << true << 0;
        QTest::newRow("new edition, the disk refuses") << true << EIO;
        QTest::newRow("chosen tickets") << false << 0;
        QTest::newRow("chosen tickets, the disk refuses") << false << EIO;
    }
    void ticketsArePrintedOnceMarkedOnTheDisk()
    {
        QFETCH(bool, newEdition);
        QFETCH(int, refusal);
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString series = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        Window win;
        TFrmTbl &w = win.w;
        // Real clicks and typing follow, so the window must be active for focus to land.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        clickCentre(w.sButton4);
        QCOMPARE(w.activePage(), w.sTabSheet3);
        QLineEdit *field = newEdition ? w.Edit14 : w.Edit1111;
        clickCentre(field);
        FOCUS_IS(field);
        vqtest::typeAtPace(newEdition ? QStringLiteral("3") : QStringLiteral("3.7"));
        if (!newEdition)
            QCOMPARE(selected(w), (QStringList{"00003", "00007"}));
        QVERIFY(notes.seen().isEmpty());
        // Created only after typing, so it counts just the print step's syncs. logBoxesOf puts the
        // boxes in the same event log as the syncs, which lets their order be compared.
        DiskSyncs syncs;
        syncs.logBoxesOf(notes);
        if (refusal != 0)
            syncs.failSyncsOf(series, refusal);
        // Wraps the Window recorder and logs a "print" event first, so the print's place in the
        // log can be compared with the sync's.
        const auto print = w.showPrintWindow;
        w.showPrintWindow = [&syncs, print](TMainForm &form) {
            syncs.events << QStringLiteral("print");
            print(form);
        };
        QTest::qWait(vqtest::kPersonPauseMs);
        clickCentre(newEdition ? w.Button3 : w.sButton5);

        // In every row the series is synced once, whether or not the disk refuses it.
        QCOMPARE(syncs.syncsOf(series), 1);
        if (refusal == 0) {
            const QStringList printed =
                newEdition ? QStringList{"00001", "00002", "00003"} : QStringList{"00003", "00007"};
            QCOMPARE(win.printedNumbers, QList<QStringList>{printed});
            const int sync = syncs.firstSyncOf(series);
            QVERIFY(sync < syncs.events.indexOf(QStringLiteral("print")));
            if (newEdition) {
                QCOMPARE(notes.texts(), QStringList{Lgn(471)});
                QVERIFY(sync < syncs.firstBoxWith(Lgn(471)));
            } else {
                QVERIFY(notes.seen().isEmpty());
            }
            return;
        }
        // On a refused sync the test expects a single error box that contains syncFailureText for
        // the series, and no print.
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY2(notes.seen().first().text.contains(syncFailureText(series, refusal)),
                 qPrintable(notes.seen().first().text));
        QVERIFY(win.printedPages.isEmpty());
    }

    // A series no raffle can have (a file dropped into the folder) is refused
    // unread, with a box that says so; the list stays empty.
    void oversizedSeriesIsRefusedUnread()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        QFile series(raffle::seriesPath(QStringLiteral("Kermesse.dat")));
        // Grows the series to 64 << 30 bytes, which is 64 GiB. The ticket page must refuse it on
        // its size without reading it.
        QVERIFY(series.resize(qint64(64) << 30));
        Window win;
        TFrmTbl &w = win.w;
        QTest::mouseClick(w.sButton4, Qt::LeftButton);
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY(notes.texts().constFirst().endsWith(raffle::damagedSeriesText()));
        QVERIFY(w.listedTickets().isEmpty());
    }

    // A raffle an interrupted creation left with its model only: said so
    // when the window opens and when it is chosen, and deleting it frees
    // its name.
    void aRaffleWithoutItsSeriesIsSaidSoAndCanBeDeleted()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        // Removing the series leaves the model in place, as an interrupted creation would.
        QVERIFY(QFile::remove(raffle::seriesPath(QStringLiteral("Kermesse.dat"))));
        Window win;
        TFrmTbl &w = win.w;
        // Opening the window alone raises one box that names the raffle.
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY2(notes.texts().constFirst().contains(QStringLiteral("Kermesse.dat")),
                 qPrintable(notes.texts().constFirst()));
        notes.clear();
        // Opening the model and opening the tickets both refuse with the same box and stay on the
        // list page.
        for (QPushButton *chosen : {w.sButton2, w.sButton4}) {
            QTest::mouseClick(chosen, Qt::LeftButton);
            QCOMPARE(notes.seen().size(), 1);
            QVERIFY(notes.texts().constFirst().startsWith(
                QStringLiteral("Les billets de ces tombolas sont absents")));
            QCOMPARE(w.activePage(), w.sTabSheet2);
            notes.clear();
        }
        notes.answerNext(Yes);
        // sButton3 confirmed with Yes removes the model. Creating the same name afterwards
        // succeeds, so nothing of the old raffle blocks it.
        QTest::mouseClick(w.sButton3, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Kermesse.dat"))));
        QCOMPARE(raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
    }

    // A creation killed between its series and its model: the series no
    // raffle lists goes when the window opens; a listed raffle keeps its own.
    void aSeriesNoRaffleListsGoesWhenTheWindowOpens()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString kept = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        const QByteArray keptBytes = fileBytes(kept);
        // The creation runs in a forked child, so the SIGKILL ends only that child and the test
        // process keeps running.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The hook fires at a creation step and kills the child there. _exit is reached only
            // if the hook never fires, and it skips the child's exit handlers and static
            // destructors.
            raffle::setCreationStepHook([] { ::raise(SIGKILL); });
            raffle::createRaffle(QStringLiteral("Brocante"), QStringLiteral("Frc"));
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // The child must have died from SIGKILL rather than exiting, which proves the creation was
        // cut off.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const QString left = raffle::seriesPath(QStringLiteral("Brocante.dat"));
        // The cut-off creation left a series for Brocante with no model.
        QVERIFY(QFileInfo(left).isFile());

        Window win;
        // Opening the window removes that orphan silently. Kermesse's own series keeps every byte,
        // and only Kermesse is listed.
        QVERIFY(!QFileInfo::exists(left));
        QCOMPARE(fileBytes(kept), keptBytes);
        QCOMPARE(win.w.ComboBox1->count(), 1);
        QCOMPARE(win.w.ComboBox1->itemText(0), QStringLiteral("Kermesse.dat"));
        QVERIFY(notes.seen().isEmpty());
    }

    void deletionAsksFirst()
    {
        RecordingNotifier notes;
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        Window win;
        TFrmTbl &w = win.w;
        notes.answerNext(No);
        // Refused, the deletion leaves the model file in place.
        w.sButton3Click();
        QVERIFY(QFileInfo(raffle::modelPath(QStringLiteral("Kermesse.dat"))).isFile());
        notes.answerNext(Yes);
        // Confirmed, it removes the model and the series and empties the combo.
        w.sButton3Click();
        QCOMPARE(notes.seen().last().title, QStringLiteral("Supprimer la série"));
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Kermesse.dat"))));
        QVERIFY(!QFileInfo::exists(raffle::seriesPath(QStringLiteral("Kermesse.dat"))));
        QCOMPARE(w.ComboBox1->count(), 0);
        notes.clear();
        // With no raffle left, opening a model asks the user to select one first.
        w.sButton2Click();
        QVERIFY(notes.texts().first().startsWith(QStringLiteral("Merci de sélectionner")));
    }
};

VQ_TEST_MAIN(TestFrmTbl)
#include "test_raffle_window.moc"
