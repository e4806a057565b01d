/*
 * Checks how element frames are made and initialised. createElementFrame builds a frame from its
 * class name and elementInterface reaches the element interface on it. TraitementCartInit and
 * TraitementImgInit write new card or picture defaults into the host's EditedModel, fill the
 * frame's edits and ask for a redraw. A number edit keeps any refused value out of the model.
 * FakeHost gives the frame its model and counts EnvoiInfosImpression calls, so each test can check
 * how many redraws an operation asked for.
 */
#include "designer/edited_model.h"
#include "designer/element_frame.h"
#include "models/element_defaults.h"
#include "platform/notices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include "vq_test.h"

#include <memory>

using namespace pres;

namespace {
class FakeHost : public ElementHost {
public:
    EditedModel edit;
    int redraws = 0;
    EditedModel &editedModel() override { return edit; }
    void EnvoiInfosImpression() override { ++redraws; }
};
} // namespace

class TestElementFrame : public QObject {
    Q_OBJECT
private slots:
    void framesAreMadeByName()
    {
        FakeHost host;
        std::unique_ptr<QWidget> frame(
            createElementFrame(QStringLiteral("TAncestorFrame1"), host, nullptr));
        QVERIFY(elementInterface(frame.get()));
        // A class name the factory does not know gives a null frame.
        QVERIFY(!createElementFrame(QStringLiteral("TAncestorFrame"), host, nullptr));
    }

    // The "Init" operations write the defaults, then complete the geometry
    // and ask for one redraw.
    void newCardIsComputed_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("expected"); // card width, height, cell width, cell height
        // Kind "1" fixes the card and computes the cells from it; kind "2" fixes the cells and
        // computes the card.
        QTest::newRow("lotto card > cells") << "LT"
                                            << "1" << QList<int>{120, 60, 11, 14};
        QTest::newRow("bingo card > cells") << "BNG"
                                            << "1" << QList<int>{95, 95, 15, 12};
        QTest::newRow("lotto cells > card") << "LT"
                                            << "2" << QList<int>{169, 82, 15, 20};
        QTest::newRow("bingo cells > card") << "BNG"
                                            << "2" << QList<int>{93, 110, 15, 15};
    }
    void newCardIsComputed()
    {
        QFETCH(QString, game);
        QFETCH(QString, kind);
        QFETCH(QList<int>, expected);
        FakeHost host;
        LayoutModel &m = host.edit.model;
        m.setModelWide(TypeLtBng, game);
        m.setModelWide(Orientation, QStringLiteral("Port"));
        m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
        m.setModelWide(SensCartCase1CaseCart2, kind);
        // Stored new-model choices are cleared, so the defaults follow only the model-wide fields
        // set above.
        NewModelChoices::clearSettings();
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        // An Init asks for exactly one redraw after writing all of its defaults.
        QCOMPARE(host.redraws, 1);
        QCOMPARE(m.text(1, CarteOuImageCI), QStringLiteral("C"));
        QCOMPARE(m.text(1, ValidePourImpressYN), QStringLiteral("Y"));
        QCOMPARE(m.text(1, SpecialOYH), QStringLiteral("Carte1"));
        const bool cells = kind == QLatin1String("2");
        // Kind 2 stores its geometry in the B fields. For example, lotto kind 2 gives a 169 by 82
        // card from 15 by 20 cells.
        QCOMPARE((QList<int>{m.number(1, cells ? CarteLongB : CarteLong),
                             m.number(1, cells ? CarteLargB : CarteLarg),
                             m.number(1, cells ? CasesCsCtLongB : CasesCsCtLong),
                             m.number(1, cells ? CasesCsCtLargB : CasesCsCtLarg)}),
                 expected);
        // The edits show both geometries: 120 x 60 (lotto) or 95 x 95 at 8/8.
        const bool lotto = game == QLatin1String("LT");
        QCOMPARE(frame.EdtLong->text(), lotto ? QStringLiteral("120") : QStringLiteral("95"));
        QCOMPARE(frame.EdtLarg->text(), lotto ? QStringLiteral("60") : QStringLiteral("95"));
        QCOMPARE(frame.EdtGauche->text(), QStringLiteral("8"));
        QCOMPARE(frame.EdtTop->text(), QStringLiteral("8"));
        QCOMPARE(frame.EdtCaseLong->text(), QStringLiteral("15"));
        QCOMPARE(frame.EdtCasesLarg->text(), lotto ? QStringLiteral("20") : QStringLiteral("15"));
        QCOMPARE(frame.EdtComtCases->text(), QStringLiteral("10"));
        QCOMPARE(m.number(1, TxtComtTxTaille), 10);
        // The second card tab is shown only for kind 2.
        QCOMPARE(frame.PgCtrl1->isTabVisible(1), cells);
    }

    void newPicture()
    {
        FakeHost host;
        host.edit.model.setModelWide(Orientation, QStringLiteral("Pays"));
        host.edit.model.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
        TAncestorFrame1 frame(host);
        frame.TraitementImgInit(2, QStringLiteral("Image2"));
        // The picture limits are computed from the landscape A4 page set on the model.
        QCOMPARE(frame.limits.ImageLong.max, 279);
        QCOMPARE(host.redraws, 1);
        QCOMPARE(host.edit.model.text(2, CarteOuImageCI), QStringLiteral("I"));
        QCOMPARE(host.edit.model.number(2, ImageLong), 100);
        QCOMPARE((QStringList{frame.EdtGauchImage->text(), frame.EdtHautImage->text(),
                              frame.EdtImageLong->text(), frame.EdtImageLargeur->text()}),
                 (QStringList{"8", "8", "100", "80"}));
        QVERIFY(frame.ChkImageVisible->isChecked());
        // A picture frame shows the picture pages and hides the card pages.
        QVERIFY(frame.PageCtrlImg->isVisibleTo(&frame));
        QVERIFY(!frame.PgCtrl1->isVisibleTo(&frame));
    }

    // What passes on the way ("28" while "280" is typed) never stays in the
    // model, the preview or a saved file once the typed value is refused;
    // the edit then shows the value in force.
    void refusedValueIsNeverUsed()
    {
        RecordingNotifier notes;
        FakeHost host;
        LayoutModel &m = host.edit.model;
        m.setModelWide(TypeLtBng, QStringLiteral("LT"));
        m.setModelWide(Orientation, QStringLiteral("Port"));
        m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
        m.setModelWide(SensCartCase1CaseCart2, QStringLiteral("1"));
        NewModelChoices::clearSettings();
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // inForce is the top margin the Init wrote. Every refused value must bring the model back
        // to it.
        const int inForce = m.number(1, CarteTopDmr);
        QCOMPARE(frame.EdtTop->text(), QString::number(inForce));

        QTest::mouseClick(frame.EdtTop, Qt::LeftButton);
        QVERIFY(frame.EdtTop->hasFocus());
        // Ctrl+A selects the whole text, so the typed digits replace it.
        QTest::keyClick(frame.EdtTop, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(frame.EdtTop, QStringLiteral("28"));
        QCOMPARE(m.number(1, CarteTopDmr), 28); // the preview follows the typing
        const int redrawsAt28 = host.redraws;
        // Typing "0" turns "28" into "280", which is refused. The model returns to inForce and
        // another redraw is asked for, so the preview no longer shows 28.
        QTest::keyClicks(frame.EdtTop, QStringLiteral("0"));
        QCOMPARE(m.number(1, CarteTopDmr), inForce);
        QVERIFY(host.redraws > redrawsAt28);

        // Leaving with Tab shows one range message, puts inForce back into the edit and returns
        // the focus to it.
        QTest::keyClick(frame.EdtTop, Qt::Key_Tab);
        QCOMPARE(notes.seen().size(), 1); // the range
        QCOMPARE(m.number(1, CarteTopDmr), inForce);
        QCOMPARE(frame.EdtTop->text(), QString::number(inForce));
        QTRY_VERIFY(frame.EdtTop->hasFocus());

        // Not a number: the same.
        QTest::keyClick(frame.EdtTop, Qt::Key_A, Qt::ControlModifier);
        // "1x" is refused while typing as well, so the model never holds the "1" that passed on
        // the way.
        QTest::keyClicks(frame.EdtTop, QStringLiteral("1x"));
        QCOMPARE(m.number(1, CarteTopDmr), inForce);
        QTest::keyClick(frame.EdtTop, Qt::Key_Tab);
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(frame.EdtTop->text(), QString::number(inForce));
        QTRY_VERIFY(frame.EdtTop->hasFocus());

        // An accepted value is kept.
        QTest::keyClick(frame.EdtTop, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(frame.EdtTop, QStringLiteral("12"));
        // "12" is accepted: Tab leaves the edit with no new message, and the model and the edit
        // both keep 12.
        QTest::keyClick(frame.EdtTop, Qt::Key_Tab);
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(m.number(1, CarteTopDmr), 12);
        QCOMPARE(frame.EdtTop->text(), QStringLiteral("12"));
        QVERIFY(!frame.EdtTop->hasFocus());
    }
};

VQ_TEST_MAIN(TestElementFrame)
#include "test_element_frame.moc"
