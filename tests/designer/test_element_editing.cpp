/*
 * Drives TAncestorFrame1 through an EditingHost, which owns an EditedModel and counts redraw
 * requests, and checks what the frame's buttons, edits, lists and colour boxes write into the
 * LayoutModel. A RecordingNotifier made fresh for each test records every message shown and
 * supplies the answers to questions; each answer is queued with answerNext before the click that
 * asks. pageOf sets the model-wide page fields before a frame is built. Free functions used by the
 * frame are tested next to it: styleSourceSlot, copyCardStyle, shownFontFamily, and the picture
 * library folder the frame lists.
 */
#include "designer/edited_model.h"
#include "designer/element_editing.h"
#include "designer/element_frame.h"
#include "designer/element_widgets.h"
#include "designer/picture_library.h"
#include "designer/picture_library_window.h"
#include "models/element_checks.h"
#include "models/element_defaults.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include "vq_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

using namespace pres;

namespace {
// The frame reaches the model only through editedModel(). It asks for a redraw through
// EnvoiInfosImpression, which this host only counts.
class EditingHost : public ElementHost {
public:
    EditedModel edit;
    int redraws = 0;
    EditedModel &editedModel() override { return edit; }
    void EnvoiInfosImpression() override { ++redraws; }
};

// kind defaults to "1". NewModelChoices settings are cleared so that choices stored by an earlier
// test do not reach the new frame.
void pageOf(LayoutModel &m, const QString &game, const QString &orientation,
            const QString &kind = QStringLiteral("1"))
{
    m.setModelWide(TypeLtBng, game);
    m.setModelWide(Orientation, orientation);
    m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
    m.setModelWide(SensCartCase1CaseCart2, kind);
    NewModelChoices::clearSettings();
}
} // namespace

class TestElementEditing : public QObject {
    Q_OBJECT

    RecordingNotifier *notes = nullptr;

private slots:
    // A new notifier per test keeps queued answers and recorded texts from leaking between tests.
    void init() { notes = new RecordingNotifier; }
    void cleanup() { delete notes; }

    void centring_data()
    {
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<int>("left");
        // Each row gives the page orientation, the coupon flag and the left margin that centring
        // must produce.
        QTest::newRow("portrait with coupon") << "Port"
                                              << "Y" << 20;
        QTest::newRow("landscape with coupon") << "Pays"
                                               << "Y" << 63;
        QTest::newRow("portrait without coupon") << "Port"
                                                 << "N" << 45;
    }
    void centring()
    {
        QFETCH(QString, orientation);
        QFETCH(QString, coupon);
        QFETCH(int, left);
        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("LT"), orientation);
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        m.setText(1, TxtCpnYN, coupon);
        // Answering No keeps the left margin at 8, the value the Init operation wrote. Answering
        // Yes then sets the row's value: 20, 63 or 45.
        notes->answerNext(No);
        frame.BtnCentrageA->click();
        QCOMPARE(m.number(1, CarteLeftDmr), 8);
        notes->answerNext(Yes);
        frame.BtnCentrageA->click();
        QCOMPARE(m.number(1, CarteLeftDmr), left);
        QCOMPARE(frame.EdtGauche->text(), QString::number(left));

        // A card whose printed width is not defined is not centred.
        m.setNumber(1, CarteLong, 0);
        notes->answerNext(Yes);
        frame.BtnCentrageA->click();
        QCOMPARE(notes->texts().last(), QStringLiteral("Centrage impossible - Ln 418..."));
        QCOMPARE(m.number(1, CarteLeftDmr), left);
    }

    void takeOver()
    {
        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("LT"), QStringLiteral("Port"));
        TAncestorFrame1 first(host);
        first.TraitementCartInit(1, QStringLiteral("Carte1"));
        // Slot 1 has no card before it to copy from, so the button only shows the refusal.
        first.Btn2->click();
        QCOMPARE(notes->texts().last(),
                 QStringLiteral("La copie ne peut pas avoir lieu. Choisir une autre carte."));

        // Only pictures below: refused.
        EditedModel pics;
        pageOf(pics.model, QStringLiteral("LT"), QStringLiteral("Port"));
        writeNewPictureDefaults(pics.model, 1, QStringLiteral("Image1"));
        pics.model.setText(1, CarteOuImageCI, QStringLiteral("I"));
        TakeOverRefusal refusal;
        // Searching for a style source below slot 2 finds only a picture in slot 1. The function
        // returns 0 and fills in the refusal, whose text names the missing card.
        QCOMPARE(styleSourceSlot(pics.model, 2, &refusal), 0);
        QCOMPARE(takeOverRefusalText(refusal),
                 QStringLiteral("La copie ne peut pas avoir lieu. La dernière carte est "
                                "introuvable."));

        // Slot 1 a styled card, slot 2 a picture, slot 3 the new card.
        m.setText(1, TxtComtTxCouleur, QStringLiteral("$000000FF"));
        m.setNumber(1, TxtCasesNmTaille, 30);
        m.setText(1, TxtCasesNmPolice, QStringLiteral("NoSuchFontAnywhere"));
        m.setText(1, TxtComtTxGrasYN, QStringLiteral("N"));
        m.setText(1, TxtCasesNmGrasYN, QString());
        m.setText(1, TxtCpnYN, QStringLiteral("x"));
        m.setText(1, TxtSpeLgn1, QStringLiteral("Soirée #"));
        m.setNumber(1, CarteLong, 130);
        m.setNumber(1, CarteLeftDmr, 30);
        m.setNumber(1, CasesCsCtLongB, 17);
        writeNewPictureDefaults(m, 2, QStringLiteral("Image2"));
        m.setText(2, CarteOuImageCI, QStringLiteral("I"));
        TAncestorFrame1 third(host);
        third.TraitementCartInit(3, QStringLiteral("Carte3"));
        // Refusing the question copies nothing, so the size stays at the default of 24.
        notes->answerNext(No);
        third.Btn2->click();
        QCOMPARE(m.number(3, TxtCasesNmTaille), 24);
        notes->answerNext(Yes);
        // Slot 2 holds a picture, so the copy is taken from the card in slot 1.
        third.Btn2->click();
        QCOMPARE(m.text(3, TxtComtTxCouleur), QStringLiteral("$000000FF"));
        QCOMPARE(m.number(3, TxtCasesNmTaille), 30);
        QCOMPARE(third.EdtTailleNumCases->text(), QStringLiteral("30"));
        QCOMPARE(m.text(3, TxtComtTxGrasYN), QStringLiteral("N"));
        // The empty bold flag arrives as "Y" and the coupon flag "x" arrives as "N", while text,
        // colour and size are copied as they are.
        QCOMPARE(m.text(3, TxtCasesNmGrasYN), QStringLiteral("Y"));
        QCOMPARE(m.text(3, TxtCpnYN), QStringLiteral("N"));
        QCOMPARE(m.text(3, TxtSpeLgn1), QStringLiteral("Soirée #"));
        QCOMPARE(third.EdtTxtA->text(), QStringLiteral("Soirée #"));
        // The slot takes the font its list shows.
        QCOMPARE(m.text(3, TxtCasesNmPolice), third.CbxPoliceNumCases->currentText());
        // Kind 1 takes the card's size, not its place nor the kind-2 cells.
        QCOMPARE(m.number(3, CarteLong), 130);
        // Kind 1 takes the card width but not its left margin (8 stays) or its kind-2 cell length
        // (15 stays).
        QCOMPARE(m.number(3, CarteLeftDmr), 8);
        QCOMPARE(m.number(3, CasesCsCtLongB), 15);

        // Kind 2 takes the cells and spaces instead.
        m.setText(3, SensCartCase1CaseCart2, QStringLiteral("2"));
        m.setNumber(3, CarteLong, 120);
        // The last argument is given a function that returns its QString unchanged, so it leaves
        // the copy as it is.
        copyCardStyle(m, 1, 3, [](const QString &f) { return f; });
        QCOMPARE(m.number(3, CasesCsCtLongB), 17);
        QCOMPARE(m.number(3, CarteLong), 120);
    }

    void fonts()
    {
        const QStringList families{"DejaVu Sans", "Liberation Sans", "Arial"};
        // Matching ignores case. A missing family falls back to "Arial" when that family is
        // listed; with only "DejaVu Sans" listed, that family is shown instead.
        QCOMPARE(shownFontFamily("arial", families), QStringLiteral("Arial"));
        QCOMPARE(shownFontFamily("LIBERATION SANS", families), QStringLiteral("Liberation Sans"));
        QCOMPARE(shownFontFamily("Missing", families), QStringLiteral("Arial"));
        QCOMPARE(shownFontFamily("Missing", {"DejaVu Sans"}), QStringLiteral("DejaVu Sans"));

        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("LT"), QStringLiteral("Port"));
        writeNewCardDefaults(m, 1, cardContext(m, {}), QStringLiteral("Carte1"));
        m.setText(1, TxtComtTxPolice, QStringLiteral("NoSuchFontAnywhere"));
        TAncestorFrame1 frame(host);
        // TraitementCart opens an existing slot without writing defaults. The list then shows the
        // fallback family, while the model keeps the unknown name untouched.
        frame.TraitementCart(1, QStringLiteral("Carte1"));
        const QStringList installed = installedFontFamilies()->stringList();
        QCOMPARE(frame.CbxPoliceCmtCases->currentText(),
                 shownFontFamily(QStringLiteral("NoSuchFontAnywhere"), installed));
        QCOMPARE(m.text(1, TxtComtTxPolice), QStringLiteral("NoSuchFontAnywhere"));
        // Every list of every frame shares one model.
        TAncestorFrame1 other(host);
        // Both lists, on two different frames, use the same model object.
        QCOMPARE(other.CbxPoliceNumCases->model(), frame.CbxPoliceCmtCases->model());
    }

    void numberEdits()
    {
        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("LT"), QStringLiteral("Port"));
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        // The frame is shown, activated and given focus, because the checks that follow depend on
        // focus entering and leaving the edit.
        frame.show();
        QApplication::setActiveWindow(&frame);
        frame.EdtLong->setFocus();
        QTRY_VERIFY(frame.EdtLong->hasFocus());
        QVERIFY(!frame.LblInfCarteA->text().isEmpty());

        // Accepted while typing: written and recomputed.
        frame.EdtLong->selectAll();
        // Each accepted keystroke is written at once, so the model holds 140 after the typing.
        QTest::keyClicks(frame.EdtLong, QStringLiteral("140"));
        QCOMPARE(m.number(1, CarteLong), 140);

        // Refused while typing: nothing said, and the model goes back to the
        // value the edit had when entered ("1" and "12" passed on the way).
        const int seen = notes->seen().size();
        frame.EdtLong->selectAll();
        QTest::keyClicks(frame.EdtLong, QStringLiteral("12a"));
        QCOMPARE(m.number(1, CarteLong), 120);
        // selectAll on another edit does not move focus, so no message has been shown yet.
        frame.EdtLarg->selectAll();
        QCOMPARE(notes->seen().size(), seen);

        // Leaving shows the message and keeps the focus.
        frame.EdtLarg->setFocus();
        QCOMPARE(notes->texts().last(), notANumberMessage(languageCode()));
        QTRY_VERIFY(frame.EdtLong->hasFocus());
        QVERIFY(frame.LblInfCarteA->text().isEmpty() || frame.EdtLong->hasFocus());

        // Enter moves on.
        frame.EdtLong->setText(QStringLiteral("130"));
        // Return validates the edit and moves focus on, and the model keeps the accepted 130.
        QTest::keyClick(frame.EdtLong, Qt::Key_Return);
        QVERIFY(!frame.EdtLong->hasFocus());
        QCOMPARE(m.number(1, CarteLong), 130);
    }

    void choices()
    {
        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("BNG"), QStringLiteral("Port"));
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        // On a bingo page the new card's comment choice starts at "2", and the "no text" radio
        // button writes "3".
        QCOMPARE(m.text(1, SpeTxtComtYN), QStringLiteral("2"));
        frame.RbtPasDeTexte->click();
        QCOMPARE(m.text(1, SpeTxtComtYN), QStringLiteral("3"));

        frame.ChkCouponCartCase->click();
        QCOMPARE(m.text(1, TxtCpnYN), QStringLiteral("Y"));
        // Ticking the coupon box writes "Y" and shows the coupon height edit.
        QVERIFY(!frame.EdtCouponHaut->isHidden());

        // The card lines take their field's width, so nothing loaded is cut.
        QCOMPARE(frame.EdtTxtA->maxLength(), 75);

        // A custom colour is stored in its hexadecimal form.
        ColourSelector::pickCustom() = [](const QColor &, QWidget *) {
            return QColor(0x12, 0x34, 0x56);
        };
        emit frame.ClrFondCartePleine->activated(frame.ClrFondCartePleine->count() - 1);
        // Worked example: QColor(0x12, 0x34, 0x56) is stored as "$00" followed by the blue, green
        // and red bytes in that order: 56, 34, 12.
        QCOMPARE(m.text(1, FondClrCarteSeule), QStringLiteral("$00563412"));
        // A standard colour too, never its name.
        emit frame.ClrFondCartePleine->activated(0);
        QCOMPARE(m.text(1, FondClrCarteSeule), QStringLiteral("$00000000"));
    }

    // A name the model would cut is refused; the library opens from the frame
    // and the list follows it.
    void placingPictures()
    {
        const QString folder = pictureLibraryFolder();
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString longName = QString(22, u'a') + QStringLiteral(".jpg");
        QVERIFY(image.save(folder + QLatin1Char('/') + longName));
        QVERIFY(image.save(folder + QStringLiteral("/Logo.jpg")));

        EditingHost host;
        LayoutModel &m = host.edit.model;
        pageOf(m, QStringLiteral("LT"), QStringLiteral("Port"));
        TAncestorFrame1 frame(host);
        frame.TraitementImgInit(1, QStringLiteral("Image1"));
        QCOMPARE(frame.CbxChoixImage->count(), 2);
        frame.CbxChoixImage->setCurrentIndex(frame.CbxChoixImage->findText(longName));
        // activated is emitted by hand because setCurrentIndex alone does not emit it, and the
        // frame reacts only to activated.
        emit frame.CbxChoixImage->activated(frame.CbxChoixImage->currentIndex());
        QVERIFY(m.text(1, NomFichierImage).isEmpty());
        // The long name leaves NomFichierImage empty and shows exactly one message.
        QCOMPARE(notes->seen().size(), 1);
        frame.CbxChoixImage->setCurrentIndex(frame.CbxChoixImage->findText("Logo.jpg"));
        emit frame.CbxChoixImage->activated(frame.CbxChoixImage->currentIndex());
        QCOMPARE(m.text(1, NomFichierImage), QStringLiteral("Logo.jpg"));

        // The modal run is replaced by a function that checks the dialog is a TFrmChxImage and
        // saves a third image into the library.
        TAncestorFrame1::runModal() = [&](QDialog &d) {
            QVERIFY(dynamic_cast<TFrmChxImage *>(&d));
            image.save(folder + QStringLiteral("/Added.jpg"));
        };
        frame.BtnAjoutImage->click();
        // After the library closes, the list is read again: it now has three entries and keeps
        // "Logo.jpg" selected.
        QCOMPARE(frame.CbxChoixImage->count(), 3);
        QCOMPARE(frame.CbxChoixImage->currentText(), QStringLiteral("Logo.jpg"));
    }
};

VQ_TEST_MAIN(TestElementEditing)
#include "test_element_editing.moc"
