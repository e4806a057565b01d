/*
 * Checks element values in layout models. checkElementValue tests one value against the limits
 * that RecupLimites gives for a kind, paper format and orientation. Each answer holds an accepted
 * flag and a report that depends on how the value came in: typed, left or entered. The texts shown
 * are checked in both languages. firstValueOutOfRange walks a whole model and names the first
 * printed element that holds a refused value.
 */
#include "models/element_checks.h"

#include "models/builtin_models.h"

#include "vq_test.h"

#include <functional>

// Registered so these types can be columns of the QTest data tables.
Q_DECLARE_METATYPE(CheckedValue)
Q_DECLARE_METATYPE(CheckForm)
Q_DECLARE_METATYPE(CheckReport)

namespace {
ElementLimits limitsFor(const QString &kind, const QString &format, const QString &orientation)
{
    ElementLimits l;
    // RecupLimites fills the struct it is given, so each call starts from a fresh ElementLimits.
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
        // Same value, other ways in: leaving reports Message, entering reports Labels, and typing
        // only reports White.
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
        // Entering reports Labels even for an accepted value, while typing and leaving report
        // None.
        QTest::newRow("lotto 120 entering")
            << LT << A4 << V::CarteLong << "120" << F::Enter << true << R::Labels;
        // Bingo's card width goes lower: 80 passes there, while 80 fails under an empty kind.
        QTest::newRow("bingo 80") << BNG << A4 << V::CarteLong << "80" << F::Typing << true
                                  << R::None;
        // An empty kind takes the lotto limits, so 80 falls below their 120.
        QTest::newRow("empty kind is lotto")
            << QString() << A4 << V::CarteLong << "80" << F::Typing << false << R::White;
        // Zero is refused whatever the limits; only leaving shows the box.
        QTest::newRow("0 entering")
            << LT << A4 << V::CarteLong << "0" << F::Enter << false << R::White;
        QTest::newRow("0 typing") << LT << A4 << V::CarteLong << "0" << F::Typing << false
                                  << R::White;
        QTest::newRow("0 leaving")
            << LT << A4 << V::CarteLong << "0" << F::Leave << false << R::Message;
        // A negative margin is refused like zero, with the same report for each way in.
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
        // An empty text counts as not a number, not as zero.
        QTest::newRow("empty leaving")
            << LT << A4 << V::CarteLong << "" << F::Leave << false << R::NotANumber;
        // 1.5 is not a whole number, so it is refused silently while typing.
        QTest::newRow("1.5 typing")
            << LT << A4 << V::TxtCasesNmTaille << "1.5" << F::Typing << false << R::Silent;
        // Border widths: 4 to 10.
        QTest::newRow("border 3") << LT << A4 << V::TraitsCasesTaille << "3" << F::Leave << false
                                  << R::Message;
        // 4 and 10 are both accepted, so both ends of the border range are included, in either
        // kind.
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
        // The A4 maximum of 10 is under the A3 minimum of 50.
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
        // Orientation is portrait in every row; sentences takes landscape limits.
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
        // Landscape changes the limits: the top margin runs from 6 to 192 here.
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
        // The value and the way in are fixed; only the title and the range sentence are compared.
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
        // Range k is set to k,k, so each of the 18 ranges holds a value no other one has:
        // CarteLeftDmr gets 1, TraitsCarteTaille 18.
        int k = 1;
        for (ElementLimits::Range *r :
             {&l.CarteLeftDmr, &l.CarteTopDmr, &l.CarteLong, &l.CarteLarg, &l.CasesCsCtLong,
              &l.CasesCsCtLarg, &l.ImageLeftDmr, &l.ImageTopDmr, &l.ImageLong, &l.ImageLarg,
              &l.CartHrzIntervDmrFin, &l.CartHrzInterv, &l.CartVrtIntervDmrFin, &l.CartVrtInterv,
              &l.TxtComtTxTaille, &l.TxtCasesNmTaille, &l.TraitsCasesTaille, &l.TraitsCarteTaille})
            *r = {k, k}, ++k;
        // Value v must find the range set to v+1, so CheckedValue has to follow the order of the
        // list above. Typing v+1 must then be accepted, since it is both minimum and maximum.
        for (int v = 0; v < int(CheckedValue::Count); ++v) {
            const auto value = CheckedValue(v);
            QCOMPARE(limitsOf(l, value).min, v + 1);
            QVERIFY(checkElementValue(value, QString::number(v + 1), CheckForm::Typing, l,
                                      QStringLiteral("Frc"))
                        .accepted);
            // Every check's name starts with Ct.
            QVERIFY(checkName(value).startsWith(QLatin1String("Ct")));
        }
    }

    // What a printed model may hold: every built-in model passes; the first
    // refused value of a printed element is named, whatever its kind;
    // elements that don't print are not looked at.
    void valuesOutOfRangeInAModel()
    {
        using namespace pres;
        // Each built-in model must pass; a fault is printed with the model's name and the fault's
        // text.
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const std::optional<ElementRangeFault> f =
                firstValueOutOfRange(builtin_models::model(e.resource));
            QVERIFY2(!f, qPrintable(e.name + u' ' + (f ? rangeFaultText(*f, {}) : QString())));
        }
        const LayoutModel base = builtin_models::model(QStringLiteral("MDRESOURCELT_1"));
        // slot is the element expected to hold the fault, with 0 meaning no fault; value and
        // number are the check and the figure expected in it.
        struct Case {
            const char *what;
            std::function<void(LayoutModel &)> change;
            int slot;
            CheckedValue value;
            int number;
        };
        const QList<Case> cases{
            {"card width", [](LayoutModel &m) { m.setNumber(2, CarteLong, 191); }, 2,
             CheckedValue::CarteLong, 191},
            {"text size 0", [](LayoutModel &m) { m.setNumber(3, TxtComtTxTaille, 0); }, 3,
             CheckedValue::TxtComtTxTaille, 0},
            {"landscape top",
             [](LayoutModel &m) {
                 // In landscape the top margin goes up to 192, so 193 is the first value refused.
                 m.setModelWide(Orientation, QStringLiteral("Pays"));
                 m.setNumber(1, CarteTopDmr, 193);
             },
             1, CheckedValue::CarteTopDmr, 193},
            {"cells > card",
             [](LayoutModel &m) {
                 // Element 1 becomes a shown cells > card entry with every card measure at 10;
                 // then only the vertical interval is raised to 21, which is what the fault must
                 // name.
                 m.setText(1, SensCartCase1CaseCart2, QStringLiteral("2"));
                 m.setText(1, CarteOuImageVisibleYNB, QStringLiteral("Y"));
                 for (Field f : {CarteLeftDmrB, CarteTopDmrB, CasesCsCtLongB, CasesCsCtLargB,
                                 CartHrzIntervDmrB, CartHrzIntervB, CartHrzIntervFinB,
                                 CartVrtIntervDmrB, CartVrtIntervB, CartVrtIntervFinB})
                     m.setNumber(1, f, 10);
                 m.setNumber(1, CartVrtIntervB, 21);
             },
             1, CheckedValue::CartVrtInterv, 21},
            {"picture",
             [](LayoutModel &m) {
                 // Element 4 becomes a printed, visible picture whose length is 99999.
                 m.setText(4, CarteOuImageCI, QStringLiteral("I"));
                 m.setText(4, ValidePourImpressYN, QStringLiteral("Y"));
                 m.setText(4, CarteOuImageVisibleYNI, QStringLiteral("Y"));
                 m.setNumber(4, ImageLeftDmr, 10);
                 m.setNumber(4, ImageTopDmr, 10);
                 m.setNumber(4, ImageLong, 99999);
                 m.setNumber(4, ImageLarg, 10);
             },
             4, CheckedValue::ImageLong, 99999},
            {"hidden card",
             [](LayoutModel &m) {
                 // Hidden, so the 99999 is not looked at and no fault comes back.
                 m.setText(3, CarteOuImageVisibleYN, QStringLiteral("N"));
                 m.setNumber(3, CarteLong, 99999);
             },
             0, CheckedValue::CarteLong, 0},
        };
        for (const Case &c : cases) {
            LayoutModel m = base;
            c.change(m);
            const std::optional<ElementRangeFault> f = firstValueOutOfRange(m);
            // A fault must come back exactly when slot is not 0.
            QVERIFY2(bool(f) == (c.slot != 0), c.what);
            if (!f)
                continue;
            QCOMPARE(f->slot, c.slot);
            QCOMPARE(f->value, c.value);
            QCOMPARE(f->number, c.number);
        }
        // An entry kind other than card > cells or cells > card prints no
        // card: refused like a value, whether the card is shown or not.
        for (const QString &entry : {QStringLiteral("9"), QString()}) {
            LayoutModel odd = base;
            odd.setModelWide(SensCartCase1CaseCart2, entry);
            odd.setText(1, SpecialOYH, QStringLiteral("Carte1"));
            // The card is hidden, yet the entry kind 9 or empty still gives a fault on element 1,
            // with the entry kind carried in it.
            odd.setText(1, CarteOuImageVisibleYN, QStringLiteral("N"));
            const std::optional<ElementRangeFault> f = firstValueOutOfRange(odd);
            QVERIFY2(f, qPrintable(entry));
            QCOMPARE(f->slot, 1);
            QCOMPARE(f->entryKind, std::optional<QString>(entry));
        }
        LayoutModel nine = base;
        nine.setModelWide(SensCartCase1CaseCart2, QStringLiteral("9"));
        // The French text quotes the kind 9 and names the two kinds accepted.
        QCOMPARE(rangeFaultText(*firstValueOutOfRange(nine), QStringLiteral("Frc")),
                 QStringLiteral("l'élément « Carte1 » : Type de Cartes de jeu = « 9 ». La "
                                "valeur doit être 1 (Carte > Cases) ou 2 (Cases > Carte)."));

        // Named by its label, else by its place; in both languages.
        LayoutModel m = base;
        // 191 is one over the 120 to 190 range of card length.
        m.setNumber(2, CarteLong, 191);
        m.setText(2, SpecialOYH, QStringLiteral("Carte2"));
        const ElementRangeFault f = *firstValueOutOfRange(m);
        QCOMPARE(rangeFaultText(f, QStringLiteral("Frc")),
                 QStringLiteral("l'élément « Carte2 » : Longueur de la carte - En millimètres = "
                                "191. La valeur doit être comprise entre 120 et 190 millimètres."));
        // With its label cleared, the element is named by its place, "element 2" in English.
        m.setText(2, SpecialOYH, QString());
        QCOMPARE(rangeFaultText(*firstValueOutOfRange(m), QStringLiteral("Eng")),
                 QStringLiteral("the element \"element 2\": Length of the card - in millimeters = "
                                "191. Value must be between 120 and 190 millimeters."));
    }
};

VQ_TEST_MAIN(TestElementChecks)
#include "test_element_checks.moc"
