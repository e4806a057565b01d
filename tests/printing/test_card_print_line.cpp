/*
 * Checks three things: the fixed-width print line built from a card record, finding one card's
 * line in a game file by its number, and the table of predefined print styles. The print-line test
 * builds a record whose first text is short. It then checks the total length, the state and coupon
 * letters at fixed 1-based positions, and that splitting the line gives each field back. The
 * lookup test creates a small lotto game from a seeded random source, so the file it searches is
 * the same on every run. The style tests compare chosen table rows column by column and probe both
 * ends of the table.
 */
#include "vq_test.h"

#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/random_source.h"
#include "printing/card_print_line.h"

#include <QTemporaryDir>

namespace {
// Fills every text of a record with a fixed value except the card line and the first text, so each
// data row varies only those two. The state letter E and the coupon letter C are what the position
// checks look for.
TCarte card(const QString &line, const QString &infA)
{
    TCarte c;
    c.setText(TCarte::LgnCarte, line);
    c.setText(TCarte::EtatCarte, QStringLiteral("E"));
    c.setText(TCarte::Coupon, QStringLiteral("C"));
    c.setText(TCarte::InfA, infA);
    c.setText(TCarte::InfB, QStringLiteral("Salle des fêtes"));
    c.setText(TCarte::InfMA, QStringLiteral("Coupon"));
    c.setText(TCarte::InfMB, QStringLiteral("n° 12"));
    return c;
}
} // namespace

class TestCardPrintLine : public QObject {
    Q_OBJECT

private slots:
    void fieldsStayAtTheirPositions_data()
    {
        QTest::addColumn<QString>("cardLine");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("couponAt"); // 1-based
        // The lotto sample has its first five characters replaced by 00012. Lotto lines are 262
        // characters long with the coupon letter at position 88. Bingo lines are 256 long with it
        // at 82.
        QTest::newRow("lotto") << cardprint::sampleLine(GameKind::Lotto).replace(0, 5, "00012")
                               << 262 << 88;
        QTest::newRow("bingo") << cardprint::sampleLine(GameKind::Bingo) << 256 << 82;
    }
    void fieldsStayAtTheirPositions()
    {
        QFETCH(QString, cardLine);
        QFETCH(int, length);
        QFETCH(int, couponAt);
        // A short first text does not move the fields behind it.
        const QString line = AfficheCarteC(card(cardLine, QStringLiteral("Loto")));
        QCOMPARE(line.size(), length);
        // couponAt is 1-based, so the coupon letter sits at index couponAt - 1 and the state
        // letter just before it. For lotto that is indexes 87 and 86.
        QCOMPARE(line.at(couponAt - 1), QChar(u'C'));
        QCOMPARE(line.at(couponAt - 2), QChar(u'E'));
        // The rows carry no kind column, so the kind is recovered from the expected length. Any
        // row whose length is not 262 is split as bingo.
        const GameKind kind = length == 262 ? GameKind::Lotto : GameKind::Bingo;
        const cardprint::Fields f = cardprint::split(line, kind);
        // The card line must come back unchanged. The texts come back padded to their field
        // widths, hence the trimmed() calls below.
        QCOMPARE(f.cardLine, cardLine);
        QCOMPARE(f.infA.trimmed(), QStringLiteral("Loto"));
        QCOMPARE(f.infB.trimmed(), QStringLiteral("Salle des fêtes"));
        QCOMPARE(f.infMB.trimmed(), QStringLiteral("n° 12"));
    }

    void lookUpByNumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.dat"));
        CreationSettings settings = CreationSettings::forKind(GameKind::Lotto);
        settings.cards = 5;
        // No sheets are requested, so the game holds just the five cards asked for.
        settings.sheets = 0;
        // A fixed seed makes the created file identical on every run.
        SeededRandomSource random(7);
        QVERIFY(createAutomaticGame(path, settings, random).ok);
        GameFile file(path);
        QVERIFY(file.open());
        const auto line = RechercheImp(file, QStringLiteral("00003"));
        QVERIFY(line.has_value());
        // A found line starts with the card number and a comma, and it has the full lotto
        // print-line length.
        QVERIFY(line->startsWith(QLatin1String("00003,")));
        QCOMPARE(line->size(), 262);
        // 00009 lies past the five cards and 00000 matches none, so both lookups return no line.
        QVERIFY(!RechercheImp(file, QStringLiteral("00009")).has_value());
        QVERIFY(!RechercheImp(file, QStringLiteral("00000")).has_value());
    }

    void styleTable_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("nbElt");
        QTest::addColumn<int>("plTG");
        QTest::addColumn<int>("rectif");
        QTest::addColumn<int>("fcl");
        QTest::addColumn<int>("mcl");
        QTest::addColumn<int>("ccl");
        QTest::newRow("1") << 1 << "College - 2 numéros - noir"
                           << "College" << 3 << 44 << 100 << 0 << 9868950 << 8421504;
        QTest::newRow("2") << 2 << "Go Long - 2 numéros - noir"
                           << "Go Long" << 3 << 44 << 200 << 0 << 9868950 << 8421504;
        QTest::newRow("6") << 6 << "College - 1 numéro - noir"
                           << "College" << 1 << 44 << 100 << 0 << 9868950 << 8421504;
        QTest::newRow("11") << 11 << "College - 2 numéros - jaune"
                            << "College" << 3 << 44 << 100 << 52479 << 65535 << 10092543;
        QTest::newRow("12") << 12 << "Go Long - 2 numéros - jaune"
                            << "Go Long" << 3 << 44 << 200 << 52479 << 65535 << 10092543;
        QTest::newRow("17") << 17 << "Go Long - 1 numéro - jaune"
                            << "Go Long" << 1 << 44 << 100 << 52479 << 65535 << 10092543;
        QTest::newRow("45") << 45 << "Bodoni - 2 numéros - vert"
                            << "Bodoni" << 3 << 42 << 100 << 32768 << 52377 << 13434828;
        QTest::newRow("60") << 60 << "Bodoni - 1 numéro - blanc"
                            << "Bodoni" << 1 << 42 << 100 << 0 << 9868950 << 16777215;
    }
    void styleTable()
    {
        QFETCH(int, number);
        QFETCH(QString, caption);
        QFETCH(QString, font);
        QFETCH(int, nbElt);
        QFETCH(int, plTG);
        QFETCH(int, rectif);
        QFETCH(int, fcl);
        QFETCH(int, mcl);
        QFETCH(int, ccl);
        const QStringList captions = predefinedStyleCaptions();
        // The caption list has 61 entries. Index 0 is the no-style caption, so captions.at(number)
        // lines up with the style number.
        QCOMPARE(captions.size(), 61);
        QCOMPARE(captions.at(number), caption);
        const auto s = predefinedStyle(number);
        QVERIFY(s.has_value());
        QCOMPARE(s->NmPl, font);
        QCOMPARE(s->NbElt, nbElt);
        QCOMPARE(s->PlTG, plTG);
        QCOMPARE(s->Rectif1, rectif);
        QCOMPARE(s->Fcl, fcl);
        QCOMPARE(s->Mcl, mcl);
        QCOMPARE(s->Ccl, ccl);
        // All rows checked here share these three values, so they are compared with constants
        // rather than data columns.
        QCOMPARE(s->PlHT, 44);
        QCOMPARE(s->PlTxtPub, 12);
        QVERIFY(s->Spe.isEmpty());
    }
    void styleEdges()
    {
        QCOMPARE(predefinedStyleCaptions().first(),
                 QStringLiteral("Pas de style - aucun style appliqué"));
        QVERIFY(!predefinedStyle(0).has_value());
        // Number 0 is the no-style entry and 61 is one past the last caption index; neither yields
        // a style.
        QVERIFY(!predefinedStyle(61).has_value());
        QCOMPARE(predefinedStyle(2)->NmFicPl, QStringLiteral("Golong.ttf"));
    }
};

VQ_TEST_MAIN(TestCardPrintLine)
#include "test_card_print_line.moc"
