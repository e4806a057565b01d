/*
 * Exercises EditedModel together with the model file functions: a model saved with
 * CreaFichPresentation and read back is adopted and snapshotted, and modified() then compares the
 * model against that snapshot. The tests also cover the element limits, removing the last element,
 * the defaults written for new cards and pictures, the naming rules for saved models, and refusal
 * of a model file with a field that is no number. modelWith builds models the way the designer
 * does: it takes each slot from nextSlot, writes that slot's defaults, then registers the slot
 * with addElement.
 */
#include "designer/edited_model.h"
#include "designer/model_files.h"
#include "models/element_defaults.h"
#include "platform/notices.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include "vq_test.h"

#include <QDir>
#include <QFile>

using namespace pres;

namespace {
// A model of `cards` cards then `pictures` pictures, as the designer makes
// them.
EditedModel modelWith(int cards, int pictures)
{
    // The model-wide game, orientation, page format and kind are set before any card is written,
    // because cardContext is given no dialog choices here and so reads them from the model.
    EditedModel e;
    e.model.setModelWide(TypeLtBng, QStringLiteral("LT"));
    e.model.setModelWide(Orientation, QStringLiteral("Port"));
    e.model.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
    e.model.setModelWide(SensCartCase1CaseCart2, QStringLiteral("1"));
    for (int i = 0; i < cards + pictures; ++i) {
        // nextSlot is read before addElement registers the slot, so each pass gets the next
        // number. For example, modelWith(2, 1) fills slots 1 and 2 with cards and slot 3 with a
        // picture, which is why the snapshot test edits ImageLong in slot 3.
        const int slot = e.nextSlot();
        if (i < cards) {
            // Cards always come before pictures, and each name carries its slot number: Carte1,
            // Carte2, then Image3.
            writeNewCardDefaults(e.model, slot, cardContext(e.model, {}),
                                 QStringLiteral("Carte%1").arg(slot));
            e.model.setText(slot, CarteOuImageCI, QStringLiteral("C"));
            e.model.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
            // The kind letter given to addElement is what cardCount and pictureCount count later.
            e.addElement(slot, u'C');
        } else {
            writeNewPictureDefaults(e.model, slot, QStringLiteral("Image%1").arg(slot));
            e.addElement(slot, u'I');
        }
    }
    return e;
}
} // namespace

class TestEditedModel : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The whole shared data folder is deleted and the folder tree is recreated, so no test
        // sees a model saved by another test, and CreaFichPresentation has a folder to write into.
        QDir(SharedValues::absolute(sharedValues().STR_CHEM_DOSS)).removeRecursively();
        QString failure;
        QVERIFY(createDataFolders(&failure));
    }

    void snapshotSeesEveryEditedField()
    {
        EditedModel e = modelWith(2, 1);
        QVERIFY(CreaFichPresentation(e.model, QStringLiteral("Essai"), ModelKind::Lotto));
        LayoutModel read;
        QCOMPARE(readModelForEditing(QStringLiteral("Essai"), read).status, ModelReadStatus::Read);
        EditedModel loaded;
        // adopt takes the read model and takeSnapshot records its fields. After that, modified()
        // stays false until one of the snapshotted fields changes.
        loaded.adopt(read);
        loaded.takeSnapshot();
        QVERIFY(!loaded.modified());
        QCOMPARE(loaded.elementCount(), 3);
        QCOMPARE(loaded.cardCount(), 2);
        QCOMPARE(loaded.pictureCount(), 1);

        // The first and the last field of the snapshot, and one in a later slot.
        for (auto [slot, field, value] : {std::tuple{1, CarteOuImageVisibleYN, QStringLiteral("N")},
                                          std::tuple{2, CartModeEcoImprYN, QStringLiteral("Y")},
                                          std::tuple{3, ImageLong, QStringLiteral("101")}}) {
            // Each change is made on a fresh copy of the loaded model, so every field is checked
            // alone against the untouched snapshot.
            EditedModel changed = loaded;
            changed.model.setText(slot, field, value);
            QVERIFY2(changed.modified(), qPrintable(QString::number(field)));
        }
        // The model name field is not edited and does not count.
        EditedModel renamed = loaded;
        renamed.model.setText(1, NomModeleFich, QStringLiteral("x"));
        QVERIFY(!renamed.modified());
    }

    void elementLimits()
    {
        // 24 cards plus 5 pictures gives 29 elements, and both adds are refused.
        EditedModel full = modelWith(24, 5);
        QVERIFY(!full.canAddCard());
        QVERIFY(!full.canAddPicture());
        QCOMPARE(full.elementCount(), 29);

        // Deleting a picture frees a picture place only.
        EditedModel e = modelWith(24, 1);
        QVERIFY(!e.canAddCard());
        // The last element here is the picture in slot 25, so removing it brings the picture count
        // from 1 to 0 while the card count stays at 24.
        QVERIFY(e.removeLastElement());
        QCOMPARE(e.pictureCount(), 0);
        QCOMPARE(e.cardCount(), 24);
        QVERIFY(!e.canAddCard());
        QVERIFY(e.canAddPicture());
        // The deleted slot is empty but keeps its number.
        QCOMPARE(e.model.text(25, ValidePourImpressYN), QString());
        QCOMPARE(e.model.text(25, IdPres), QStringLiteral("25"));
        // Slot 25 is handed out again, because only its contents were cleared.
        QCOMPARE(e.nextSlot(), 25);
    }

    void lastElementIsKept()
    {
        EditedModel e = modelWith(2, 0);
        QVERIFY(e.removeLastElement());
        // With one element left, removeLastElement returns false and leaves the card in slot 1
        // valid for printing.
        QVERIFY(!e.removeLastElement());
        QCOMPARE(e.elementCount(), 1);
        QCOMPARE(e.model.text(1, ValidePourImpressYN), QStringLiteral("Y"));
    }

    void newElementDefaults()
    {
        EditedModel e;
        e.model.setModelWide(Orientation, QStringLiteral("Port"));
        e.model.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
        // These choices are portrait, A4, kind 2 and bingo. They win over the model: the card gets
        // kind "2" and bingo limits, even though the model's kind field is not set at this point.
        NewModelChoices bingo{QStringLiteral("Port"), QStringLiteral("A4"), QStringLiteral("2"),
                              QStringLiteral("BNG")};
        const ElementContext c = cardContext(e.model, bingo);
        QVERIFY(!c.lotto());
        QCOMPARE(c.limits.CarteLong.min, 80);
        writeNewCardDefaults(e.model, 1, c, QStringLiteral("Carte1"));
        QCOMPARE(e.model.text(1, SensCartCase1CaseCart2), QStringLiteral("2"));
        QCOMPARE(e.model.number(1, CarteLong), 95);
        QCOMPARE(e.model.number(1, CarteLarg), 95);
        QCOMPARE(e.model.number(1, CasesCsCtLargB), 15);
        QCOMPARE(e.model.number(1, CarteLeftDmrB), 6);
        // Without the dialog's choices a card follows slot 1.
        e.model.setModelWide(TypeLtBng, QStringLiteral("LT"));
        e.model.setModelWide(SensCartCase1CaseCart2, QStringLiteral("1"));
        const ElementContext lotto = cardContext(e.model, {});
        QVERIFY(lotto.lotto());
        writeNewCardDefaults(e.model, 2, lotto, QStringLiteral("Carte2"));
        QCOMPARE(e.model.number(2, CarteLong), 120);
        QCOMPARE(e.model.number(2, CarteLarg), 60);
        QCOMPARE(e.model.number(2, CasesCsCtLargB), 20);
        QCOMPARE(e.model.text(2, SensCartCase1CaseCart2), QStringLiteral("1"));

        writeNewPictureDefaults(e.model, 3, QStringLiteral("Image3"));
        QCOMPARE(e.model.number(3, ImageLong), 100);
        QCOMPARE(e.model.number(3, ImageLarg), 80);
        QCOMPARE(e.model.number(3, ImageTopDmr), 8);
        QCOMPARE(e.model.text(3, CarteOuImageVisibleYNI), QStringLiteral("Y"));
    }

    void namesOfSavedModels()
    {
        EditedModel bingo = modelWith(1, 0);
        // The same model is saved under two names: "Grilles du club" as bingo and "Club" as lotto.
        QVERIFY(
            CreaFichPresentation(bingo.model, QStringLiteral("Grilles du club"), ModelKind::Bingo));
        QVERIFY(CreaFichPresentation(bingo.model, QStringLiteral("Club"), ModelKind::Lotto));
        struct Case {
            const char *name;
            SaveAsTarget target;
        };
        // Matching ignores case: "2 grilles PAR page" is refused and "CLUB" replaces "Club". A
        // name saved as bingo is refused as a lotto target, while the lotto name "Club" is
        // replaced. A name that differs by a suffix is new.
        for (Case c : {Case{"6 Cartes par page", SaveAsTarget::Refused},
                       Case{"2 grilles PAR page", SaveAsTarget::Refused},
                       Case{"Grilles du club", SaveAsTarget::Refused},
                       Case{"Club", SaveAsTarget::Replaces}, Case{"CLUB", SaveAsTarget::Replaces},
                       Case{"6 Cartes par page bis", SaveAsTarget::NewFile}})
            QVERIFY2(saveAsTarget(QString::fromUtf8(c.name), ModelKind::Lotto) == c.target, c.name);
        QVERIFY(nameTakenForNewModel(QStringLiteral("grilles du club")));
        QVERIFY(nameTakenForNewModel(QStringLiteral("3 Cartes par page")));
        QVERIFY(!nameTakenForNewModel(QStringLiteral("Soirée")));
        // Worked example: the spaces at both ends are trimmed, and "/" and ":" each become "-". So
        // "  Loto 1/2: été " gives "Loto 1-2- été".
        QCOMPARE(cleanModelName(QStringLiteral("  Loto 1/2: été ")),
                 QStringLiteral("Loto 1-2- été"));
    }

    void halfReadModelIsNotGiven()
    {
        EditedModel e = modelWith(3, 0);
        QVERIFY(CreaFichPresentation(e.model, QStringLiteral("Abîmé"), ModelKind::Lotto));
        // Record 2's card width is no number.
        QFile f(modelFolder(ModelKind::Lotto) + QStringLiteral("Abîmé.dat"));
        // ReadWrite opens the file without truncating it, so only the four bytes written at the
        // seek position change and every other record stays intact.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(2 * kRecordSize + 96));
        f.write(QByteArray("\x03"
                           "1x0",
                           4));
        f.close();

        LayoutModel out;
        // A value is placed in the output model first, so the test can show that a failed read
        // leaves the caller's model exactly as it was.
        out.setText(1, SpecialOYH, QStringLiteral("avant"));
        const ModelLoad load = readModelForEditing(QStringLiteral("Abîmé"), out);
        QCOMPARE(load.status, ModelReadStatus::BadNumber);
        // The error text names both the model and the record number.
        QVERIFY(load.error.contains(QStringLiteral("Abîmé")));
        QVERIFY(load.error.contains(QStringLiteral("2")));
        QCOMPARE(out.text(1, SpecialOYH), QStringLiteral("avant"));
    }
};

VQ_TEST_MAIN(TestEditedModel)
#include "test_edited_model.moc"
