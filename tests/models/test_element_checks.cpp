#include "models/element_checks.h"

#include "vq_test.h"

Q_DECLARE_METATYPE(CheckedValue)
Q_DECLARE_METATYPE(CheckForm)
Q_DECLARE_METATYPE(CheckReport)

namespace {
ElementLimits limitsFor(const QString &kind, const QString &format, const QString &orientation)
{
    ElementLimits l;
    RecupLimites(l, kind, format, orientation);
    return l;
}
} // namespace

class TestElementChecks : public QObject {
    Q_OBJECT
private slots:
    void outcomes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<CheckedValue>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<CheckForm>("form");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<CheckReport>("report");

        using V = CheckedValue;
        using F = CheckForm;
        using R = CheckReport;
        const QString LT = QStringLiteral("LT"), BNG = QStringLiteral("BNG");
        const QString A4 = QStringLiteral("A4"), A3 = QStringLiteral("A3");
        // Card width of a portrait lotto model: 120 to 190.
        QTest::newRow("lotto 119 typing")
            << LT << A4 << V::CarteLong << "119" << F::Typing << false << R::White;
        QTest::newRow("lotto 119 leaving")
            << LT << A4 << V::CarteLong << "119" << F::Leave << false << R::Message;
        QTest::newRow("lotto 119 entering")
            << LT << A4 << V::CarteLong << "119" << F::Enter << false << R::Labels;
        QTest::newRow("lotto 120 typing")
            << LT << A4 << V::CarteLong << "120" << F::Typing << true << R::None;
        QTest::newRow("lotto 190 leaving")
            << LT << A4 << V::CarteLong << "190" << F::Leave << true << R::None;
        QTest::newRow("lotto 191 typing")
            << LT << A4 << V::CarteLong << "191" << F::Typing << false << R::White;
        QTest::newRow("lotto 120 entering")
            << LT << A4 << V::CarteLong << "120" << F::Enter << true << R::Labels;
        QTest::newRow("bingo 80") << BNG << A4 << V::CarteLong << "80" << F::Typing << true
                                  << R::None;
        QTest::newRow("empty kind is lotto")
            << QString() << A4 << V::CarteLong << "80" << F::Typing << false << R::White;
        // Zero is refused whatever the limits; only leaving shows the box.
        QTest::newRow("0 entering")
            << LT << A4 << V::CarteLong << "0" << F::Enter << false << R::White;
        QTest::newRow("0 typing") << LT << A4 << V::CarteLong << "0" << F::Typing << false
                                  << R::White;
        QTest::newRow("0 leaving")
            << LT << A4 << V::CarteLong << "0" << F::Leave << false << R::Message;
        QTest::newRow("-5 leaving")
            << LT << A4 << V::CarteLeftDmr << "-5" << F::Leave << false << R::Message;
        QTest::newRow("-5 typing")
            << LT << A4 << V::CarteLeftDmr << "-5" << F::Typing << false << R::White;
        // Not a number: silent while typing, the numeric-value path otherwise.
        QTest::newRow("12a entering")
            << LT << A4 << V::CarteLong << "12a" << F::Enter << false << R::NotANumber;
        QTest::newRow("12a typing")
            << LT << A4 << V::CarteLong << "12a" << F::Typing << false << R::Silent;
        QTest::newRow("12a leaving")
            << LT << A4 << V::CarteLong << "12a" << F::Leave << false << R::NotANumber;
        QTest::newRow("empty leaving")
            << LT << A4 << V::CarteLong << "" << F::Leave << false << R::NotANumber;
        QTest::newRow("1.5 typing")
            << LT << A4 << V::TxtCasesNmTaille << "1.5" << F::Typing << false << R::Silent;
        // Border widths: 4 to 10.
        QTest::newRow("border 3") << LT << A4 << V::TraitsCasesTaille << "3" << F::Leave << false
                                  << R::Message;
        QTest::newRow("border 4") << LT << A4 << V::TraitsCasesTaille << "4" << F::Leave << true
                                  << R::None;
        QTest::newRow("border 10")
            << BNG << A4 << V::TraitsCarteTaille << "10" << F::Leave << true << R::None;
        QTest::newRow("border 11")
            << BNG << A4 << V::TraitsCarteTaille << "11" << F::Typing << false << R::White;
        // A3: nothing but the border widths, which take 50 to 100.
        QTest::newRow("A3 width") << LT << A3 << V::CarteLong << "150" << F::Leave << false
                                  << R::Message;
        QTest::newRow("A3 margin")
            << BNG << A3 << V::CarteLeftDmr << "10" << F::Typing << false << R::White;
        QTest::newRow("A3 border 50")
            << LT << A3 << V::TraitsCasesTaille << "50" << F::Leave << true << R::None;
        QTest::newRow("A3 border 100")
            << LT << A3 << V::TraitsCarteTaille << "100" << F::Leave << true << R::None;
        QTest::newRow("A3 border 10")
            << LT << A3 << V::TraitsCarteTaille << "10" << F::Leave << false << R::Message;
    }
    void outcomes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, format);
        QFETCH(CheckedValue, value);
        QFETCH(QString, text);
        QFETCH(CheckForm, form);
        QFETCH(bool, accepted);
        QFETCH(CheckReport, report);
        const ElementLimits l = limitsFor(kind, format, QStringLiteral("Port"));
        const CheckOutcome out = checkElementValue(value, text, form, l, QStringLiteral("Frc"));
        QCOMPARE(out.accepted, accepted);
        QCOMPARE(out.report, report);
    }

    // The sentences as users read them, both languages, typos kept.
    void sentences_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("langue");
        QTest::addColumn<CheckedValue>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sentence");
        using V = CheckedValue;
        QTest::newRow("card width")
            << "LT"
            << "Port"
            << "Frc" << V::CarteLong << "Longueur de la carte - En millimètres"
            << "La valeur doit être comprise entre 120 et 190 millimètres.";
        QTest::newRow("top margin landscape")
            << "LT"
            << "Pays"
            << "Frc" << V::CarteTopDmr << "Marge du haut - Entre la page et la carte"
            << "La valeur doit être comprise entre 6 et 192 millimètres.";
        QTest::newRow("border") << "LT"
                                << "Port"
                                << "Frc" << V::TraitsCasesTaille
                                << "Taille des traits - Epaisseur traits Cases numérotées."
                                << "La taille doit être comprise entre 4 et 10 .";
        QTest::newRow("font") << "BNG"
                              << "Port"
                              << "Frc" << V::TxtComtTxTaille
                              << "Taille de la police - Texte Commentaire carte"
                              << "La police doit être comprise entre 4 et 50 millimètres.";
        QTest::newRow("english height")
            << "BNG"
            << "Port"
            << "Eng" << V::CarteLarg << "Witdh of the card - in millimeters"
            << "Value must be between 90 and 190 millimeters.";
        QTest::newRow("english left")
            << "LT"
            << "Pays"
            << "Eng" << V::ImageLeftDmr << "Left margin - Between the page and the image"
            << "The value must be between 6 and 279 millimeters.";
        QTest::newRow("english border")
            << "LT"
            << "Port"
            << "Eng" << V::TraitsCarteTaille << "Line height - Line height Numbered boxes"
            << "The size must be between 4 and 10 .";
    }
    void sentences()
    {
        QFETCH(QString, kind);
        QFETCH(QString, orientation);
        QFETCH(QString, langue);
        QFETCH(CheckedValue, value);
        QFETCH(QString, title);
        QFETCH(QString, sentence);
        const ElementLimits l = limitsFor(kind, QStringLiteral("A4"), orientation);
        const CheckOutcome out =
            checkElementValue(value, QStringLiteral("0"), CheckForm::Leave, l, langue);
        QCOMPARE(out.title, title);
        QCOMPARE(out.rangeSentence, sentence);
    }

    void everyCheckHasItsOwnLimits()
    {
        // Each row names the limit pair of its own value: a check of a value
        // against its neighbour's pair would pass the tables above unnoticed.
        ElementLimits l;
        int k = 1;
        for (ElementLimits::Range *r :
             {&l.CarteLeftDmr, &l.CarteTopDmr, &l.CarteLong, &l.CarteLarg, &l.CasesCsCtLong,
              &l.CasesCsCtLarg, &l.ImageLeftDmr, &l.ImageTopDmr, &l.ImageLong, &l.ImageLarg,
              &l.CartHrzIntervDmrFin, &l.CartHrzInterv, &l.CartVrtIntervDmrFin, &l.CartVrtInterv,
              &l.TxtComtTxTaille, &l.TxtCasesNmTaille, &l.TraitsCasesTaille, &l.TraitsCarteTaille})
            *r = {k, k}, ++k;
        for (int v = 0; v < int(CheckedValue::Count); ++v) {
            const auto value = CheckedValue(v);
            QCOMPARE(limitsOf(l, value).min, v + 1);
            QVERIFY(checkElementValue(value, QString::number(v + 1), CheckForm::Typing, l,
                                      QStringLiteral("Frc"))
                        .accepted);
            QVERIFY(checkName(value).startsWith(QLatin1String("Ct")));
        }
    }
};

VQ_TEST_MAIN(TestElementChecks)
#include "test_element_checks.moc"
