/*
 * Tests for the poster designer window, which drive it through its public widgets and click
 * handlers and check the poster records it writes to the poster folder. Before each test, init
 * empties that folder. A RecordingNotifier collects every notice the window raises and gives the
 * scripted answers queued with answerNext to its questions. recordOnDisk decodes a saved poster so
 * its slots can be compared by index. Printing is watched through the replaceable showPrintWindow
 * callback, and failed writes come from a FullDisk scope.
 */
#include "vq_test.h"

#include "designer/poster_designer_window.h"
#include "failing_device.h"
#include "models/poster_file.h"
#include "platform/notices.h"
#include "printing/page_document.h"
#include "printing/print_window.h"
#include "shell/font_faces.h"
#include "shell/texts.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

using namespace poster;

namespace {

// Removes the folder and then recreates it, so each test starts with no posters and a folder that
// still exists for the window to write into.
void clearPosters()
{
    QDir(posterFolder()).removeRecursively();
    QDir().mkpath(posterFolder());
}

// Gives an empty list when the file cannot be opened; otherwise it gives the slots decoded from
// the whole file.
QStringList recordOnDisk(const QString &fileName)
{
    QFile f(posterFolder() + u'/' + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return decodePoster(f.readAll());
}

// A poster created through the window, left on its design page.
void createPoster(TFrmCraff &w, const QString &name)
{
    // Goes through the name field and the create handler, the same way a user would; the window
    // then clears the field and moves to its design page.
    w.ZEdtNomFich->setText(name);
    w.ZBtnCreaAffClick();
}

} // namespace

class TestFrmCraff : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so no posters carry over from one test to the
    // next.
    void init() { clearPosters(); }

    void createListsAndOpensWithSamples()
    {
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        QVERIFY(!w.designPageShown());
        createPoster(w, QStringLiteral("Loto: juin"));
        QVERIFY(notes.seen().isEmpty());
        QVERIFY(w.designPageShown());
        // The typed name is stored as a file name, for example "Loto: juin" becomes "Loto-
        // juin.dat": the colon is replaced and ".dat" is added.
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Loto- juin.dat"));
        QVERIFY(w.ZEdtNomFich->text().isEmpty());
        QCOMPARE(w.ZLH1->text(), QStringLiteral("SOIREE - LOTO"));

        const QStringList saved = recordOnDisk(QStringLiteral("Loto- juin.dat"));
        // A new poster is saved at once with sample values in all kSlotCount slots, and the name
        // slot NM_BDD is left empty.
        QCOMPARE(saved.size(), kSlotCount);
        QCOMPARE(saved[LH1], QStringLiteral("SOIREE - LOTO"));
        QCOMPARE(saved[LB2], QStringLiteral("Contactez comité des fêtes"));
        QCOMPARE(saved[LHCBXCL], QStringLiteral("1"));
        QCOMPARE(saved[LHTT], QStringLiteral("26"));
        QCOMPARE(saved[LMTG], QStringLiteral("non"));
        QCOMPARE(saved[TDCTT], QStringLiteral("9"));
        QCOMPARE(saved[LBTT], QStringLiteral("18"));
        QCOMPARE(saved[LBDIV1], QStringLiteral("petite"));
        QVERIFY(saved[NM_BDD].isEmpty());
        // A small poster previews as one page 9000 wide; a large one is 21000 wide, as the later
        // tests check.
        QCOMPARE(w.previewDocument().TotalPages(), 1);
        QCOMPARE(w.previewDocument().PaperWidth(), 9000);

        // Saving the edits and leaving closes without a question.
        w.ZLM[0]->setText(QString(75, QLatin1Char('m')));
        // With no error, saving and leaving hides the window without asking anything.
        w.EnregistrerQuitterClick();
        QVERIFY(notes.seen().isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(recordOnDisk(QStringLiteral("Loto- juin.dat"))[LM1],
                 QString(75, QLatin1Char('m')));

        // A second creation under that name is refused.
        TFrmCraff again;
        again.show();
        createPoster(again, QStringLiteral("Loto: juin"));
        QCOMPARE(notes.texts().size(), 1);
        QVERIFY(notes.texts().first().contains(
            QStringLiteral("Ce nom de fichier est déjà utilisé. Merci d'en choisir un autre.")));
        QVERIFY(!again.designPageShown());
        QCOMPARE(recordOnDisk(QStringLiteral("Loto- juin.dat"))[LM1],
                 QString(75, QLatin1Char('m')));
    }

    void openShowsTheSavedPosterAndUnmatchedRadioLeavesGroupEmpty()
    {
        RecordingNotifier notes;
        {
            // This scope destroys the first window before the saved record is edited and opened
            // again.
            TFrmCraff w;
            w.show();
            createPoster(w, QStringLiteral("Affiche"));
            w.RbGrandes->click();
            w.EnregistrerQuitterClick();
        }
        QStringList v = recordOnDisk(QStringLiteral("Affiche.dat"));
        QCOMPARE(v[LBDIV1], QStringLiteral("grande"));
        // These values match no control: "xx" matches no radio button, 40 is past the colour list
        // and 99999 is past the font list.
        v[LHTG] = QStringLiteral("xx");
        v[LHCBXCL] = QStringLiteral("40");
        v[LTCBXFT] = QStringLiteral("99999");
        QVERIFY(writePosterFile(QStringLiteral("Affiche"), v) == PosterIo::Ok);

        TFrmCraff w;
        w.show();
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Affiche.dat")));
        w.ZbtnModifClick();
        QVERIFY(notes.seen().isEmpty());
        QVERIFY(w.designPageShown());
        QVERIFY(w.largePoster());
        QVERIFY(w.ZLM[3]->isHidden());
        // This holds if ZTD1 is hidden itself or if one of its parents within the window is
        // hidden.
        QVERIFY(w.ZTD1->isHidden() || !w.ZTD1->isVisibleTo(&w));
        QCOMPARE(w.previewDocument().PaperWidth(), 21000);
        // An unmatched value: no button of the group is selected, and the
        // slot is left as it was.
        const TFrmCraff::RadioGroup *bold = w.radioGroup(LHTG);
        QVERIFY(bold);
        for (const auto &[button, value] : bold->buttons)
            QVERIFY(!button->isChecked());
        // The out-of-range colour shows index 1 and is also stored back as "1".
        QCOMPARE(w.ZLHCBXCL->currentIndex(), 1); // out of range reads as Noir
        QCOMPARE(w.ValSl()[LHCBXCL], QStringLiteral("1"));
        // A font past the list reads as Arial (or the face drawn for it).
        QVERIFY(arialFontIndex() >= 0);
        QCOMPARE(w.ZLTCBXFT->currentIndex(), arialFontIndex());
        QCOMPARE(w.ValSl()[LTCBXFT], QString::number(arialFontIndex()));

        // Typing in middle line 1 redraws the A4 page.
        w.ZLM[0]->setText(QStringLiteral("Grand texte"));
        // setText does not emit textEdited, so the signal is sent by hand to run the window's edit
        // handler.
        emit w.ZLM[0]->textEdited(w.ZLM[0]->text());
        QCOMPARE(w.ValSl()[LM1], QStringLiteral("Grand texte"));
        QCOMPARE(w.previewDocument().PaperWidth(), 21000);

        // Back to small posters: the hidden controls return.
        w.RbPetites->click();
        QVERIFY(!w.ZLM[3]->isHidden());
        QCOMPARE(w.previewDocument().PaperWidth(), 9000);
    }

    void damagedOrMissingPosterIsNotOpened()
    {
        RecordingNotifier notes;
        // A 100-byte file is too short to be a poster record, so opening it gives an error notice
        // that says it is damaged.
        QFile f(posterFolder() + QStringLiteral("/Court.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x'));
        f.close();
        TFrmCraff w;
        w.show();
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("Court.dat")));
        w.ZbtnModifClick();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY(notes.texts().first().contains(QStringLiteral("endommagé")));
        QVERIFY(!w.designPageShown());

        notes.clear();
        // The file is deleted while it is still selected, so opening it reports that the file does
        // not exist.
        QVERIFY(QFile::remove(f.fileName()));
        w.ZbtnModifClick();
        QVERIFY(notes.texts().value(0).contains(QStringLiteral("Le fichier n'existe pas")));
        QVERIFY(!w.designPageShown());

        notes.clear();
        // With no selection at all, the window asks the user to select a poster first.
        w.ComboBox1->setCurrentIndex(-1);
        w.ZbtnModifClick();
        QVERIFY(notes.texts().value(0).startsWith(QStringLiteral("Merci de sélectionner")));
    }

    void typedPathIsNeverDeleted()
    {
        RecordingNotifier notes;
        // This path is in the parent of the poster folder, so "../x.dat" read from inside that
        // folder points to it.
        const QString outside = QFileInfo(posterFolder()).absolutePath() + QStringLiteral("/x.dat");
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        TFrmCraff w;
        w.show();
        QVERIFY(!w.ComboBox1->isEditable());
        // Even a name that reached the list somehow is checked against the folder.
        w.ComboBox1->addItem(QStringLiteral("../x.dat"));
        w.ComboBox1->setCurrentIndex(w.ComboBox1->count() - 1);
        // Even with a Yes queued, the name is refused because it points outside the folder, and
        // the file is kept.
        notes.answerNext(Yes);
        w.ZbtnClick();
        QVERIFY(QFileInfo(outside).isFile());
        QVERIFY(notes.texts().value(0).startsWith(QStringLiteral("Absence de fichier")));
        QFile::remove(outside);
    }

    void deleteAfterConfirmation()
    {
        RecordingNotifier notes;
        QVERIFY(createPosterFile(QStringLiteral("A")) == PosterIo::Ok);
        TFrmCraff w;
        w.show();
        w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(QStringLiteral("A.dat")));
        // Answering No keeps the file; answering Yes deletes it and also removes its entry from
        // the list.
        notes.answerNext(No);
        w.ZbtnClick();
        QVERIFY(QFileInfo(posterFolder() + QStringLiteral("/A.dat")).isFile());
        notes.answerNext(Yes);
        w.ZbtnClick();
        QVERIFY(!QFileInfo(posterFolder() + QStringLiteral("/A.dat")).exists());
        QCOMPARE(w.ComboBox1->findText(QStringLiteral("A.dat")), -1);
    }

    // The quantity is checked at each key release that follows a change,
    // as typed, pasted or deleted; keys that change nothing repeat no box.
    void quantityField_data()
    {
        // A message of 0 means no notice is expected and the field turns green; any other number
        // is the Lgn text expected, and the field turns red.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("emptied") << "" << false << 473 << "";
        QTest::newRow("zero") << "0" << false << 474 << "0";
        QTest::newRow("point") << "." << false << 476 << ".";
        // The pasted "1,6" is rounded and shown as "2".
        QTest::newRow("pasted decimal rounded") << "1,6" << true << 0 << "2";
    }
    void quantityField()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, message);
        QFETCH(QString, shown);
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("Q"));
        // The window must be active and the field focused, or the simulated keys never reach
        // Edit1.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(w.Edit1->isVisible());
        QTest::mouseClick(w.Edit1, Qt::LeftButton);
        QVERIFY(w.Edit1->hasFocus());
        if (typed.isEmpty()) {
            // A 5 is typed first so that select-all and Delete really change the text; only a
            // change starts the check.
            QTest::keyClicks(w.Edit1, QStringLiteral("5"));
            QTest::keyClick(w.Edit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w.Edit1, Qt::Key_Delete);
        } else if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            QTest::keyClick(w.Edit1, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(w.Edit1, typed);
        }
        QCOMPARE(w.Edit1->text(), shown);
        const QColor base = w.Edit1->palette().color(QPalette::Base);
        if (message == 0) {
            QVERIFY(notes.seen().isEmpty());
            QCOMPARE(base, QColor(0, 255, 0));
        } else {
            QCOMPARE(notes.texts(), QStringList{Lgn(message)});
            QCOMPARE(base, QColor(Qt::red));
        }
        // Keys that change nothing don't check again.
        for (int key : {Qt::Key_Control, Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Alt})
            QTest::keyClick(w.Edit1, Qt::Key(key));
        QCOMPARE(notes.seen().size(), message == 0 ? 0 : 1);
        // Backspace is never checked; the next change is.
        notes.clear();
        // Backspace at the end removes a character without a check; the "." typed after it is
        // checked and gives message 476.
        QTest::keyClick(w.Edit1, Qt::Key_End);
        QTest::keyClick(w.Edit1, Qt::Key_Backspace);
        QVERIFY(notes.seen().isEmpty());
        QTest::keyClicks(w.Edit1, QStringLiteral("."));
        QCOMPARE(notes.texts().value(0), Lgn(476));
    }

    void printHandsTheQuantityToThePainter_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("pages");
        // With a quantity of 5, small posters give 2 pages and large posters give 5.
        QTest::newRow("small") << false << 2;
        QTest::newRow("large") << true << 5;
    }
    void printHandsTheQuantityToThePainter()
    {
        QFETCH(bool, large);
        QFETCH(int, pages);
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("P"));
        if (large)
            w.RbGrandes->click();
        int shownPages = -1;
        // The print window is replaced by a lambda that only records the page count, so shownPages
        // stays at -1 if printing never gets that far.
        w.showPrintWindow = [&](TMainForm &form) { shownPages = form.PrintPreview().TotalPages(); };
        // An empty quantity is refused with message 473 before anything is printed.
        w.Edit1->clear();
        w.EnvoiImpressionClick();
        QCOMPARE(notes.texts().value(0), Lgn(473));
        QCOMPARE(shownPages, -1);
        notes.clear();
        w.Edit1->setText(QStringLiteral("5"));
        w.EnvoiImpressionClick();
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(shownPages, pages);
        QVERIFY(w.isVisible()); // the designer stays open

        // A poster file gone since: nothing printed.
        shownPages = -1;
        // The poster file is removed after it was created, so printing stops with a notice that
        // starts with Lgn(313).
        QVERIFY(QFile::remove(posterFolder() + QStringLiteral("/P.dat")));
        w.EnvoiImpressionClick();
        QCOMPARE(shownPages, -1);
        QVERIFY(notes.texts().value(0).startsWith(Lgn(313)));
    }

    void printWindowFailureIsReported()
    {
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("F"));
        // The exception thrown from the print window is caught, reported with its text and an
        // error icon, and the designer stays open.
        w.showPrintWindow = [](TMainForm &) { throw std::runtime_error("no printer driver"); };
        w.Edit1->setText(QStringLiteral("4"));
        w.EnvoiImpressionClick();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY(notes.texts().first().contains(QStringLiteral("no printer driver")));
        QVERIFY(w.isVisible());
    }

    void fontListsShareOneModel()
    {
        TFrmCraff w;
        w.show();
        // All five font lists share one model, so they always hold the same installed font names.
        for (QComboBox *box : {w.ZLTCBXFT, w.ZLMCBXFT, w.ZTDCBXFT, w.ZLBCBXFT})
            QCOMPARE(box->model(), w.ZLHCBXFT->model());
        QCOMPARE(w.ZLHCBXFT->count(), int(installedFontNames().size()));
        QCOMPARE(w.ZLHCBXFT->currentIndex(), 0);
        // The colour list has 17 entries and starts at index 1, the same default that an
        // out-of-range colour falls back to.
        QCOMPARE(w.ZTDCBXCL->count(), 17);
        QCOMPARE(w.ZTDCBXCL->currentIndex(), 1);
    }

    void failedSaveKeepsTheWindowAndTheFile()
    {
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("Plein"));
        w.ZLH1->setText(QStringLiteral("Changé"));
        {
            // Only within this scope, writes fail after 100 bytes, so this save breaks part way
            // through.
            FullDisk full(FailingDevice::Failure::AfterBytes, 100);
            w.EnregistrerQuitterClick();
        }
        QVERIFY(w.isVisible());
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        // The poster on disk is whole and as it was.
        QCOMPARE(recordOnDisk(QStringLiteral("Plein.dat"))[LH1], QStringLiteral("SOIREE - LOTO"));
        // Leaving still asks, since nothing was saved.
        notes.clear();
        notes.answerNext(No);
        // Because nothing was saved, closing still asks, and answering No keeps the window open.
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(notes.seen().size(), 1);
    }

    void closingTheDesignPageAsks()
    {
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("C"));
        notes.answerNext(No);
        w.close();
        QVERIFY(w.isVisible());
        QVERIFY(notes.texts().value(0).contains(
            QStringLiteral("Voulez-vous quitter sans enregistrer ?")));
        notes.answerNext(Yes);
        // reject, which Escape triggers, asks the same question as close; answering Yes hides the
        // window.
        w.reject(); // Escape
        QVERIFY(!w.isVisible());

        // From the list page: no question.
        notes.clear();
        TFrmCraff list;
        list.show();
        // A window still on its list page has nothing unsaved, so it closes without asking.
        list.close();
        QVERIFY(!list.isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    void resetClearsTheTextsOnly()
    {
        RecordingNotifier notes;
        TFrmCraff w;
        w.show();
        createPoster(w, QStringLiteral("R"));
        // Colour index 13 is set before the reset; afterwards only the text fields are empty and
        // this choice is kept.
        w.ZLMCBXCL->setCurrentIndex(13);
        notes.answerNext(Yes);
        w.RazSaisiesClick();
        QVERIFY(w.ZLH1->text().isEmpty());
        QVERIFY(w.ZTD2->text().isEmpty());
        QCOMPARE(w.ValSl()[LMCBXCL], QStringLiteral("13"));
        // Nothing written.
        QCOMPARE(recordOnDisk(QStringLiteral("R.dat"))[LH1], QStringLiteral("SOIREE - LOTO"));
    }
};

// The moc include after this line is needed because the Q_OBJECT test class is declared in this
// .cpp file.
VQ_TEST_MAIN(TestFrmCraff)
#include "test_poster_designer_window.moc"
