#include "designer/edited_model.h"
#include "designer/element_frame.h"
#include "models/element_defaults.h"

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
        QVERIFY(!createElementFrame(QStringLiteral("TAncestorFrame"), host, nullptr));
    }

    // The "Init" operations write the defaults, then complete the geometry
    // and ask for one redraw.
    void newCardIsComputed_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("expected"); // card width, height, cell width, cell height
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
        NewModelChoices::clearSettings();
        TAncestorFrame1 frame(host);
        frame.TraitementCartInit(1, QStringLiteral("Carte1"));
        QCOMPARE(host.redraws, 1);
        QCOMPARE(m.text(1, CarteOuImageCI), QStringLiteral("C"));
        QCOMPARE(m.text(1, ValidePourImpressYN), QStringLiteral("Y"));
        QCOMPARE(m.text(1, SpecialOYH), QStringLiteral("Carte1"));
        const bool cells = kind == QLatin1String("2");
        QCOMPARE((QList<int>{m.number(1, cells ? CarteLongB : CarteLong),
                             m.number(1, cells ? CarteLargB : CarteLarg),
                             m.number(1, cells ? CasesCsCtLongB : CasesCsCtLong),
                             m.number(1, cells ? CasesCsCtLargB : CasesCsCtLarg)}),
                 expected);
        QVERIFY(frame.shownValues().join(u'\n').contains(
            QStringLiteral("%1 × %2").arg(expected[0]).arg(expected[1])));
    }

    void newPicture()
    {
        FakeHost host;
        host.edit.model.setModelWide(Orientation, QStringLiteral("Pays"));
        host.edit.model.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
        TAncestorFrame1 frame(host);
        frame.TraitementImgInit(2, QStringLiteral("Image2"));
        QCOMPARE(frame.limits.ImageLong.max, 279);
        QCOMPARE(host.redraws, 1);
        QCOMPARE(host.edit.model.text(2, CarteOuImageCI), QStringLiteral("I"));
        QCOMPARE(host.edit.model.number(2, ImageLong), 100);
    }
};

VQ_TEST_MAIN(TestElementFrame)
#include "test_element_frame.moc"
