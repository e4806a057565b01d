/*
 * Drives the layout designer window through its buttons, model list, element tabs and keys, and
 * checks what it writes to disk and draws in its preview. The areas covered are model creation,
 * element limits, save-as and delete, switching or closing with unsaved changes, damaged and
 * vanished model files, markers, edge warnings, printing, English texts and redraw coalescing.
 * Each test starts from a freshly rebuilt data folder and base file. A RecordingNotifier made in
 * init() collects the notices shown and hands out the answers queued with answerNext, in the order
 * the prompts are asked. Dialogs are answered through the window's runDialog hook, and readBack
 * reloads saved files so checks see what was really written.
 */
#include "designer/designer_hooks.h"
#include "designer/element_frame.h"
#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "models/builtin_models.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "printing/page_document.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include "vq_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace pres;

namespace {

// Answers the new-model dialog with a name and a game.
std::function<int(QDialog &)> createModel(const QString &name, bool bingo = false,
                                          bool landscape = false, bool cellsFirst = false)
{
    // The dynamic casts tell the creation dialog (from BtnAjoutModeleClick) from the save-as
    // dialog (from BtnEnregSousClick), so one answer serves both; any other dialog gets no input
    // and just returns its current result.
    return [=](QDialog &d) {
        if (auto *c = dynamic_cast<TFrmCreationMdl *>(&d)) {
            (bingo ? c->RbtBingo : c->RbtLoto)->setChecked(true);
            (landscape ? c->RbtPaysage : c->RbtPortrait)->setChecked(true);
            (cellsFirst ? c->RbtCasesCarte : c->RbtCarteCases)->setChecked(true);
            // The name goes in raw; cleaning it (for example a colon turned into "-") is left to
            // the dialog and window under test.
            c->EdtNomModele->setText(name);
            c->BtnValiderClick();
        } else if (auto *s = dynamic_cast<TFrmModeleEnrgSous *>(&d)) {
            s->EdtNouveauNom->setText(name);
            s->BtnCreerClick();
        }
        // The window receives whatever result the dialog's own button handler left, so a name the
        // dialog refuses reaches the window as a refusal, not as a forced accept.
        return d.result();
    };
}

// Reads the model back from its file, adding ".dat", so assertions check what was saved rather
// than the window's in-memory copy.
LayoutModel readBack(const QString &name)
{
    LayoutModel m;
    LectFichPresentation(name + QStringLiteral(".dat"), m);
    return m;
}

// Searches every draw op on every page for TextInRect or TextAt text equal to text. A colour of 0
// means any colour; otherwise the op's font colour must match. Black is still testable, because
// qRgb(0, 0, 0) carries a full alpha byte and is not 0.
bool hasText(const PageDocument &doc, const QString &text, QRgb colour = 0)
{
    for (const Page &p : doc.pages())
        for (const DrawOp &op : p.ops)
            if ((op.kind == DrawOp::TextInRect || op.kind == DrawOp::TextAt) && op.text == text
                && (colour == 0 || doc.fonts().at(op.font).color == colour))
                return true;
    return false;
}

} // namespace

// Each test builds its own window via openDesigner and shares only notes, which init and cleanup
// recreate and delete around every test.
class TestFrmPresntCart : public QObject {
    Q_OBJECT

    RecordingNotifier *notes = nullptr;

    // The window is shown so isHidden, isVisible, close and focus behave as they would for a user.
    std::unique_ptr<TFrmPresntCart> openDesigner()
    {
        auto w = std::make_unique<TFrmPresntCart>();
        w->show();
        return w;
    }

    // runDialog must be set before the click, because the add button opens its dialog through that
    // hook; without bingo the model is a lotto one.
    void newModel(TFrmPresntCart &w, const QString &name, bool bingo = false)
    {
        w.runDialog = createModel(name, bingo);
        w.BtnAjoutModeleClick();
    }

private slots:
    // Wiping the shared data folder first means no user models exist, so list counts and file
    // checks start from zero; a failed folder or base-file setup stops the test.
    void init()
    {
        QDir(SharedValues::absolute(sharedValues().STR_CHEM_DOSS)).removeRecursively();
        QString failure;
        QVERIFY(createDataFolders(&failure));
        QVERIFY(OuvertureMajFichBase());
        notes = new RecordingNotifier;
    }
    void cleanup()
    {
        delete notes;
        notes = nullptr;
    }

    // With no user models the list is empty, so the window offers the big create button and hides
    // the add-card button.
    void opensWithoutModels()
    {
        auto w = openDesigner();
        QVERIFY(sharedValues().BLC_SKS_IMP);
        QVERIFY(w->RbtLotos->isChecked());
        // The built-in models are never offered for editing.
        QCOMPARE(w->CbxChoixModele->count(), 0);
        QVERIFY(!w->BtnBigCreationMdl->isHidden());
        QVERIFY(w->BtnAjoutCarte->isHidden());
        QCOMPARE(w->BtnBigCreationMdl->text(),
                 QStringLiteral("Créer un nouveau modèle de Cartes de Jeu "));
    }

    // Bingo, landscape and cells-first are all chosen here, and the loop below checks that each of
    // them reaches every slot of the saved file.
    void newModelHoldsOneDefaultCard()
    {
        auto w = openDesigner();
        w->runDialog = createModel(QStringLiteral("Soirée: été"), true, true, true);
        w->BtnAjoutModeleClick();
        // The cleaned name, chosen in the bingo list.
        QVERIFY(w->RbtBingos->isChecked());
        QCOMPARE(w->CbxChoixModele->currentText(), QStringLiteral("Soirée- été"));
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Soirée- été"));
        QCOMPARE(w->PgCtrlElements->count(), 1);
        QCOMPARE(w->PgCtrlElements->tabText(0), QStringLiteral("Carte1"));
        QVERIFY(!w->editedModel().modified());

        // Slots 1 to kSlotCount - 1 each repeat the model-wide settings; slot 0 is not checked.
        const LayoutModel m = readBack(QStringLiteral("Soirée- été"));
        QVERIFY(QFile::exists(modelFolder(ModelKind::Bingo) + QStringLiteral("Soirée- été.dat")));
        for (int slot = 1; slot < kSlotCount; ++slot) {
            QCOMPARE(m.text(slot, Orientation), QStringLiteral("Pays"));
            QCOMPARE(m.text(slot, FormatPageA4A3), QStringLiteral("A4"));
            QCOMPARE(m.text(slot, SensCartCase1CaseCart2), QStringLiteral("2"));
            QCOMPARE(m.text(slot, TypeLtBng), QStringLiteral("BNG"));
        }
        // The only element is a card ("C") of 15 by 15 cells, named Carte1.
        QCOMPARE(m.elementCount(), 1);
        QCOMPARE(m.text(1, CarteOuImageCI), QStringLiteral("C"));
        QCOMPARE(m.number(1, CasesCsCtLongB), 15);
        QCOMPARE(m.number(1, CasesCsCtLargB), 15);
        QCOMPARE(m.text(1, SpecialOYH), QStringLiteral("Carte1"));
        // The dialog's choices are not left behind for the next card.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("MdlType")), QString());
        QCOMPARE(LectureRegistreTexte(QStringLiteral("NomFichModele")), QString());
    }

    // The default card plus 23 more makes 24 cards, and with 5 pictures that makes 29 tabs, all
    // accepted silently. A 25th card and a 6th picture each give one notice and add no tab.
    void elementsUpToTheirLimits()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Grand"));
        for (int i = 0; i < 23; ++i)
            w->BtnAjoutCarteClick();
        for (int i = 0; i < 5; ++i)
            w->BtnAjoutImageClick();
        QVERIFY(notes->seen().isEmpty());
        QCOMPARE(w->PgCtrlElements->count(), 29);
        w->BtnAjoutCarteClick();
        w->BtnAjoutImageClick();
        QCOMPARE(notes->texts(),
                 (QStringList{QStringLiteral("Le nombre maximum de cartes est 24."),
                              QStringLiteral("Le nombre maximum d'images est 5.")}));
        QCOMPARE(w->PgCtrlElements->count(), 29);
        // The last tab is Image29, so numbering runs across cards and pictures together.
        QCOMPARE(w->PgCtrlElements->tabText(28), QStringLiteral("Image29"));
        QVERIFY(w->editedModel().modified());

        // Deleting the last picture does not make room for a 25th card.
        notes->clear();
        notes->answerNext(Yes);
        w->BtnSupprimerCarteClick();
        QCOMPARE(w->PgCtrlElements->count(), 28);
        w->BtnAjoutCarteClick();
        QCOMPARE(notes->texts().last(), QStringLiteral("Le nombre maximum de cartes est 24."));
        w->BtnAjoutImageClick();
        QCOMPARE(w->PgCtrlElements->count(), 29);
    }

    // No keeps the picture and Yes removes it. The last remaining card is then refused with a
    // notice even though no answer is queued.
    void lastElementCannotBeDeleted()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Seul"));
        w->BtnAjoutImageClick();
        notes->answerNext(No);
        w->BtnSupprimerCarteClick();
        QCOMPARE(w->PgCtrlElements->count(), 2);
        notes->answerNext(Yes);
        w->BtnSupprimerCarteClick();
        QCOMPARE(w->PgCtrlElements->count(), 1);
        w->BtnSupprimerCarteClick();
        QCOMPARE(w->PgCtrlElements->count(), 1);
        QVERIFY(notes->texts().last().startsWith(
            QStringLiteral("Cette carte ne peut pas être supprimée.")));
    }

    // Both names are refused with the same notice. "6 Cartes par page" is the name of the built-in
    // lotto model at entries() index 5, whose bytes are compared with its file below. "bingo du
    // club" differs only in case from a model of the other kind.
    void saveAsRefusesNamesReadersWouldMistake()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Bingo du club"), true);
        newModel(*w, QStringLiteral("Loto du club"));
        QVERIFY(w->RbtLotos->isChecked());
        const QByteArray builtin =
            builtin_models::resourceBytes(builtin_models::entries().at(5).resource);
        for (const QString &name :
             {QStringLiteral("6 Cartes par page"), QStringLiteral("bingo du club")}) {
            notes->clear();
            w->runDialog = createModel(name);
            w->BtnEnregSousClick();
            QCOMPARE(
                notes->texts(),
                QStringList{QStringLiteral(
                    " Un modèle porte déjà ce nom. \r\nChoisir un nom différent pour ce modèle.")});
        }
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Loto du club"));
        QVERIFY(
            !QFile::exists(modelFolder(ModelKind::Lotto) + QStringLiteral("bingo du club.dat")));
        // The built-in model is untouched.
        QFile f(modelFolder(ModelKind::Lotto) + QStringLiteral("6 Cartes par page.dat"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), builtin);
    }

    // In each save-as, the first queued answer is for saving "Deux" before going on, and the
    // second is for replacing "Un". No, No leaves "Un" at its 1 element. No, Yes overwrites "Un"
    // with the 2 elements being edited, and the window then edits "Un", unmodified.
    void saveAsAsksBeforeReplacing()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Un"));
        newModel(*w, QStringLiteral("Deux"));
        w->BtnAjoutImageClick();
        notes->answerNext(No); // no save of "Deux" first
        notes->answerNext(No); // don't replace "Un"
        w->runDialog = createModel(QStringLiteral("Un"));
        w->BtnEnregSousClick();
        QCOMPARE(readBack(QStringLiteral("Un")).elementCount(), 1);
        notes->answerNext(No);
        notes->answerNext(Yes);
        w->BtnEnregSousClick();
        QCOMPARE(readBack(QStringLiteral("Un")).elementCount(), 2);
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Un"));
        QCOMPARE(w->CbxChoixModele->currentText(), QStringLiteral("Un"));
        QVERIFY(!w->editedModel().modified());
        // "Deux" kept what was saved.
        QCOMPARE(readBack(QStringLiteral("Deux")).elementCount(), 1);
    }

    // The test sets the list index itself and then calls CbxChoixModele_vxChange. Cancel puts the
    // list back on "B" with its unsaved card. Yes saves "B" with 2 elements, then loads "A".
    void switchingAfterAChangeAsks()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("A"));
        newModel(*w, QStringLiteral("B"));
        w->BtnAjoutCarteClick();
        // Typing into the list chooses nothing.
        QTest::keyClicks(w->CbxChoixModele, QStringLiteral("A"));
        QCOMPARE(w->CbxChoixModele->currentText(), QStringLiteral("B"));
        QVERIFY(notes->seen().isEmpty());
        const int a = w->CbxChoixModele->findText(QStringLiteral("A"));
        w->CbxChoixModele->setCurrentIndex(a);
        notes->answerNext(Cancel);
        w->CbxChoixModele_vxChange();
        QCOMPARE(w->CbxChoixModele->currentText(), QStringLiteral("B"));
        QCOMPARE(w->PgCtrlElements->count(), 2);
        QVERIFY(w->editedModel().modified());

        w->CbxChoixModele->setCurrentIndex(a);
        notes->answerNext(Yes);
        w->CbxChoixModele_vxChange();
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("A"));
        QCOMPARE(w->PgCtrlElements->count(), 1);
        QCOMPARE(readBack(QStringLiteral("B")).elementCount(), 2);
    }

    // "Cassé" is saved intact and then overwritten with four bytes at offset 96 of record 1, the
    // start of record 1 being 1 * kRecordSize. Loading it must give one error notice naming the
    // file and element 1, while the window stays on "Bon", unmodified.
    void halfReadModelKeepsThePreviousOne()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Bon"));
        newModel(*w, QStringLiteral("Cassé"));
        QFile f(modelFolder(ModelKind::Lotto) + QStringLiteral("Cassé.dat"));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(1 * kRecordSize + 96)); // record 1, card width
        f.write(QByteArray("\x03"
                           "abc",
                           4));
        f.close();
        w->CbxChoixModele->setCurrentIndex(w->CbxChoixModele->findText(QStringLiteral("Bon")));
        w->CbxChoixModele_vxChange();
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Bon"));

        notes->clear();
        w->CbxChoixModele->setCurrentIndex(w->CbxChoixModele->findText(QStringLiteral("Cassé")));
        w->CbxChoixModele_vxChange();
        QCOMPARE(notes->seen().size(), 1);
        QCOMPARE(notes->seen().first().icon, NoticeIcon::Error);
        QVERIFY(notes->texts().first().contains(QStringLiteral("Cassé")));
        QVERIFY(notes->texts().first().contains(QStringLiteral("élément 1")));
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Bon"));
        QCOMPARE(w->CbxChoixModele->currentText(), QStringLiteral("Bon"));
        QCOMPARE(w->PgCtrlElements->count(), 1);
        QVERIFY(!w->editedModel().modified());
    }

    // The picture makes the model modified, so ticking the marker box is refused with a notice and
    // the box stays clear. After BtnEnrgSltClick the markers draw each element's name in
    // kMarkerColour.
    void markersWaitForASavedModel()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Repères"));
        w->BtnAjoutImageClick();
        QTest::mouseClick(w->RepCartesChk, Qt::LeftButton);
        QCOMPARE(notes->texts(),
                 QStringList{QStringLiteral(
                     "Enregistrer vos modifications avant d'afficher / retirer les repères.")});
        QVERIFY(!w->RepCartesChk->isChecked());
        QVERIFY(!w->markersOn());
        QVERIFY(!hasText(w->previewDocument(), QStringLiteral("Carte1")));

        w->BtnEnrgSltClick();
        QVERIFY(!w->editedModel().modified());
        QTest::mouseClick(w->RepCartesChk, Qt::LeftButton);
        QVERIFY(w->markersOn());
        QVERIFY(hasText(w->previewDocument(), QStringLiteral("Carte1"), kMarkerColour));
        QVERIFY(hasText(w->previewDocument(), QStringLiteral("Image2"), kMarkerColour));
    }

    // The preview warns a card the organiser brings within 4 mm of the
    // paper's edge, and a card its model file puts wholly off the page.
    void cardsNearOrOffThePaperAreWarned()
    {
        // bingo = true with landscape left false, so this is a portrait bingo model.
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Bord"), true);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto *card = dynamic_cast<TAncestorFrame1 *>(w->PgCtrlElements->widget(0));
        QVERIFY(card);
        const QString nearEdge =
            QStringLiteral("Attention, cette carte est à moins de 4 mm du bord de la page.");
        const QString offPage = QStringLiteral("Attention, cette carte dépasse de la page.");
        const QRgb red = qRgb(255, 0, 0);
        // "Haut" of the new bingo card, 95 mm high with the 19-mm text frame
        // of issued cards under it.
        const auto typeTop = [&](const QString &top) {
            QTest::mouseClick(card->EdtTop, Qt::LeftButton);
            QTRY_VERIFY(card->EdtTop->hasFocus());
            QTest::keyClick(card->EdtTop, Qt::Key_A, Qt::ControlModifier);
            vqtest::typeAtPace(top);
            QCoreApplication::processEvents(); // the preview's redraw
        };
        // On a 297-mm-tall page, a top of 180 leaves 297 − 180 − 95 − 19 = 3 mm, under 4, so the
        // red warning shows. A top of 170 leaves 13 mm and shows no warning.
        typeTop(QStringLiteral("180"));
        QCOMPARE(w->editedModel().model.number(1, CarteTopDmr), 180);
        QVERIFY(hasText(w->previewDocument(), nearEdge, red));
        typeTop(QStringLiteral("170"));
        QCOMPARE(w->editedModel().model.number(1, CarteTopDmr), 170);
        QVERIFY(!hasText(w->previewDocument(), nearEdge));
        QVERIFY(!hasText(w->previewDocument(), offPage));

        // Saved, then put far below the page by another hand.
        QTest::mouseClick(w->BtnEnrgSlt, Qt::LeftButton);
        QVERIFY(!w->editedModel().modified());
        LayoutModel m = readBack(QStringLiteral("Bord"));
        QCOMPARE(m.number(1, CarteTopDmr), 170);
        // The file is rewritten behind the window with a top of 500, far below the page.
        // BtnValider reloads it, so the model in memory becomes 500 without any typing.
        m.setNumber(1, CarteTopDmr, 500);
        QVERIFY(CreaFichPresentation(m, QStringLiteral("Bord"), ModelKind::Bingo));
        QTest::mouseClick(w->BtnValider, Qt::LeftButton); // "Actualiser"
        QCoreApplication::processEvents();
        QCOMPARE(w->editedModel().model.number(1, CarteTopDmr), 500);
        // If several ops match, the last one is kept; only its colour and position are checked.
        const DrawOp *warning = nullptr;
        for (const DrawOp &op : w->previewDocument().page(0).ops)
            if (op.kind == DrawOp::TextInRect && op.text == offPage)
                warning = &op;
        QVERIFY(warning);
        QCOMPARE(w->previewDocument().fonts().at(warning->font).color, red);
        // The warning itself must lie inside the sheet, which is 21000 by 29700 here (A4 in
        // hundredths of a millimetre), even though the card is off it.
        QVERIFY(QRect(0, 0, 21000, 29700)
                    .contains(QRect(QPoint(warning->a[0], warning->a[1]),
                                    QPoint(warning->a[2], warning->a[3]))));
    }

    // Yes confirms moving "Jeter" to the trash; the list then falls back to the remaining model,
    // "Garder".
    void deleteReportsARefusedTrash()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Garder"));
        newModel(*w, QStringLiteral("Jeter"));
        notes->answerNext(Yes);
        w->BtnSupprModeleClick();
        QCOMPARE(w->CbxChoixModele->count(), 1);
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Garder"));
        QVERIFY(!QFile::exists(modelFolder(ModelKind::Lotto) + QStringLiteral("Jeter.dat")));

        // A trash that can't be made refuses the file: it stays listed.
        const QString trash = QDir::homePath() + QStringLiteral("/.local/share/Trash");
        QDir(trash).removeRecursively();
        // A plain file is put where the trash folder would be, so the trash cannot be created
        // there.
        QFile blocker(trash);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        notes->clear();
        notes->answerNext(Yes);
        w->BtnSupprModeleClick();
        // The blocking file is removed before any result is checked, so a skip still leaves the
        // home folder as it was.
        QFile::remove(trash);
        if (!QFile::exists(modelFolder(ModelKind::Lotto) + QStringLiteral("Garder.dat")))
            QSKIP("this system's trash took the file anyway");
        QCOMPARE(notes->seen().last().icon, NoticeIcon::Error);
        QCOMPARE(w->CbxChoixModele->count(), 1);
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("Garder"));
    }

    // With Cancel, close() returns false and the window stays open. With Yes, the added card is
    // saved before closing, giving 2 elements on disk.
    void closingAsksAboutChanges()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Fin"));
        w->BtnAjoutCarteClick();
        notes->answerNext(Cancel);
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        notes->answerNext(Yes);
        QVERIFY(w->close());
        QCOMPARE(readBack(QStringLiteral("Fin")).elementCount(), 2);
    }

    // Escape raises the same "Document modifié" prompt as the close box. Switching to bingo, where
    // no models exist, asks the same way: Cancel keeps lotto checked and the changes pending,
    // while Yes saves "Loto" with 2 elements and shows the create button.
    void escapeAndTheKindSwitchKeepChanges()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Loto"));
        w->BtnAjoutImageClick();
        // Escape asks like the close box.
        notes->answerNext(Cancel);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(notes->seen().size(), 1);
        QCOMPARE(notes->seen().first().title, QStringLiteral("Document modifié"));

        // Going to a kind without models asks before the changes are dropped.
        notes->answerNext(Cancel);
        QTest::mouseClick(w->RbtBingos, Qt::LeftButton);
        QVERIFY(w->RbtLotos->isChecked());
        QVERIFY(w->editedModel().modified());
        notes->answerNext(Yes);
        QTest::mouseClick(w->RbtBingos, Qt::LeftButton);
        QVERIFY(w->RbtBingos->isChecked());
        QVERIFY(!w->BtnBigCreationMdl->isHidden());
        QCOMPARE(readBack(QStringLiteral("Loto")).elementCount(), 2);
    }

    // askPrinter reads the job name before redirecting output to a PDF of page 1 only. More than
    // 1000 bytes is a coarse sign that a page was drawn, and no notices means nothing failed.
    void printsThePreviewUnderTheJobTitle()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Imprimé"));
        const QString pdf = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("designer.pdf"));
        QString job;
        w->askPrinter = [&](QPrinter &printer, int &from, int &to) {
            job = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            from = to = 1;
            return true;
        };
        QTest::mouseClick(w->BtnImpressTest, Qt::LeftButton);
        QCOMPARE(job, QStringLiteral("Présentation personnalisée des cartes - "));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(notes->seen().isEmpty());
    }

    // The installed opener records the window's class name and then "designer" if it is a
    // TFrmPresntCart, so value(1) is that second entry. The issuing window's static opener is
    // called with nullptr.
    void issuingWindowOpensTheDesigner()
    {
        QStringList opened;
        installLayoutDesignerOpener([&](QWidget &window) {
            opened << window.metaObject()->className()
                   << (dynamic_cast<TFrmPresntCart *>(&window) ? QStringLiteral("designer")
                                                               : QString());
        });
        QVERIFY(TfrmCreaCar::layoutDesignerOpener());
        TfrmCreaCar::layoutDesignerOpener()(nullptr);
        QCOMPARE(opened.value(1), QStringLiteral("designer"));
    }

    // A directory named "Bloqué.dat" stops the file from being written. The No declines saving "B"
    // first; the failed save reports an error and leaves the window on "B", still modified.
    void vanishedAndUnwritableFiles()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("A"));
        newModel(*w, QStringLiteral("B"));
        w->BtnAjoutCarteClick();
        // A save that fails says so and keeps the changes as changes.
        QVERIFY(QDir().mkpath(modelFolder(ModelKind::Lotto) + QStringLiteral("Bloqué.dat")));
        notes->answerNext(No);
        w->runDialog = createModel(QStringLiteral("Bloqué"));
        w->BtnEnregSousClick();
        QCOMPARE(notes->seen().last().icon, NoticeIcon::Error);
        QVERIFY(w->editedModel().modified());
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("B"));

        // The model being edited vanished: choosing another says so and
        // starts again from the list.
        notes->clear();
        // Once "B.dat" is gone, switching gives a fixed-text error, drops "B" from the list and
        // loads "A".
        QVERIFY(QFile::remove(modelFolder(ModelKind::Lotto) + QStringLiteral("B.dat")));
        w->CbxChoixModele->setCurrentIndex(w->CbxChoixModele->findText(QStringLiteral("A")));
        w->CbxChoixModele_vxChange();
        QCOMPARE(notes->texts(),
                 QStringList{QStringLiteral("Erreur, le fichier n'est pas accessible. 4139")});
        QCOMPARE(w->CbxChoixModele->findText(QStringLiteral("B")), -1);
        QCOMPARE(w->editedModel().NomAncienFichier, QStringLiteral("A"));

        // Closing over a vanished model says so and closes.
        notes->clear();
        // With "A.dat" gone as well, close() still succeeds and shows one error notice.
        QVERIFY(QFile::remove(modelFolder(ModelKind::Lotto) + QStringLiteral("A.dat")));
        QVERIFY(w->close());
        QCOMPARE(notes->texts(),
                 QStringList{QStringLiteral("Erreur, le fichier n'est pas accessible. 3525")});
    }

    // French is restored right after building the window, and the checks below still expect
    // English. This shows that texts are taken when the window and its tabs are built, and it
    // keeps French for the tests that follow.
    void englishTexts()
    {
        setLanguageCode(QStringLiteral("Eng"));
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Evening"));
        w->BtnAjoutImageClick();
        setLanguageCode(QStringLiteral("Frc"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Personalized cards presentation"));
        QCOMPARE(w->PgCtrlElements->tabText(0), QStringLiteral("Card1"));
        QCOMPARE(w->PgCtrlElements->tabText(1), QStringLiteral("Picture2"));
        QCOMPARE(w->RbtLotos->text(), QStringLiteral("Lottos"));
        QCOMPARE(w->MSG_ENRG_MDF, QStringLiteral("Do you want to save changes?"));
    }

    // The first processEvents lets any redraw queued by model creation finish, so before is
    // stable. Ten calls to EnvoiInfosImpression redraw nothing at once; the next pass of the event
    // loop gives exactly one redraw and a one-page preview.
    void redrawsAreCoalesced()
    {
        auto w = openDesigner();
        newModel(*w, QStringLiteral("Vite"));
        QCoreApplication::processEvents();
        const int before = w->redrawCount();
        for (int i = 0; i < 10; ++i)
            w->EnvoiInfosImpression();
        QCOMPARE(w->redrawCount(), before);
        QCoreApplication::processEvents();
        QCOMPARE(w->redrawCount(), before + 1);
        QCOMPARE(w->previewDocument().TotalPages(), 1);
    }
};

VQ_TEST_MAIN(TestFrmPresntCart)
#include "test_layout_designer_window.moc"
