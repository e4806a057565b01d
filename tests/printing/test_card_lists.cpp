/*
 * Checks the text lines the card-list module builds for printing. The tests cover how a card's
 * cells become dotted rows, how a whole record is laid out with its number, state and name, and
 * how a game file is filtered into lists by state. The row converters take only the cells, so
 * cellsOf strips the number first. When the file is missing or damaged, ChargtTSL returns no value
 * instead of a list and can fill in a reason. listHeading builds the title of each list.
 */
#include "vq_test.h"

#include "games/card_record.h"
#include "issuing_fixtures.h"
#include "printing/card_lists.h"
#include "printing/card_print_line.h"

#include <QFile>

using namespace cardlists;
using issuefix::card;

namespace {

QString cellsOf(const QString &line)
{
    // Drops the five-digit number and its comma; for example, "00017,03,…" becomes "03,…".
    return line.mid(6);
}

} // namespace

class TestCardLists : public QObject {
    Q_OBJECT

private slots:
    void listingLinesOfTheSampleCards()
    {
        const QString lottoCells = cellsOf(cardprint::sampleLine(GameKind::Lotto));
        // Lotto cells become three rows of nine cells: each cell has a leading dot and each row
        // ends with ".-". The sample's first three cells (03, 08, 00) fill the first column, so
        // cells are placed column by column.
        QCOMPARE(ChgtBaseVersLB(lottoCells),
                 QStringLiteral(".03.00.25.37.00.51.00.00.84.-.08.00.00.34.45.00.61.71.00.-"
                                ".00.10.00.33.44.53.00.78.00.-"));
        const QString bingoLine = cardprint::sampleLine(GameKind::Bingo);
        // Bingo gives five rows of five, and the centre cell keeps its ZZ in this listing.
        const QString bingoRows =
            QStringLiteral(".02.23.31.57.73.-.06.22.32.60.74.-.10.16.ZZ.53.68.-"
                           ".03.30.45.46.70.-.12.18.34.54.75.-");
        QCOMPARE(ChgtBaseVersLBEE(cellsOf(bingoLine)), bingoRows);

        // The kind follows from the card line; a card without a name ends
        // with the separator.
        QCOMPARE(AfficheCarteMan(card(bingoLine, "J", {}, QStringLiteral("Dupont"))),
                 QStringLiteral("00002  J  >  ") + bingoRows + QStringLiteral("  >  Dupont"));
        // The layout is number, two spaces, state, then "  >  " before the rows and again before
        // the name.
        QCOMPARE(AfficheCarteMan(card(QStringLiteral("00017,") + lottoCells, "E")),
                 QStringLiteral("00017  E  >  ") + ChgtBaseVersLB(lottoCells)
                     + QStringLiteral("  >  "));
    }

    void damagedLinesStayInsideTheirCells()
    {
        // Cells missing or not two characters: blanks in their place, never
        // the next cell's text.
        const QString rows = ChgtBaseVersLB(QStringLiteral("1,234,56"));
        // The width stays fixed however few cells there are: three rows of 9 × 3 + 2 characters
        // give 87.
        QCOMPARE(rows.size(), 3 * (9 * 3 + 2));
        QVERIFY(rows.startsWith(QStringLiteral(".1 .  .  .  ")));
        // Character 29 starts the second row, one full row of 29 characters in.
        QCOMPARE(rows.mid(29, 6), QStringLiteral(".23.  "));
        // An empty bingo input still gives five rows of 5 × 3 + 2 = 17 characters, 85 in all.
        QCOMPARE(ChgtBaseVersLBEE(QString()).size(), 5 * (5 * 3 + 2));
        // A record with a number only still gets its number, state and separator prefix.
        QCOMPARE(AfficheCarteMan(card(QStringLiteral("00005"), "E")).left(13),
                 QStringLiteral("00005  E  >  "));
    }

    void listsByStateInRecordOrder()
    {
        const QString cells = cellsOf(cardprint::sampleLine(GameKind::Lotto));
        // Zero-pads the number to five digits; for example, 1 gives "00001," followed by the
        // sample cells.
        auto line = [&](int n) {
            return QStringLiteral("%1,").arg(n, 5, 10, QLatin1Char('0')) + cells;
        };
        // The header holds "J" and "E"-like data and is listed by neither;
        // the sheet cards behind the game's cards come last.
        const QString path = issuefix::gameOf(
            QStringLiteral("Listes.dat"),
            {card(QStringLiteral("00000,00"), "J"), card(line(1), "J", {}, "Zoé"),
             card(line(2), "E"), card(line(3), "B"), card(line(4), "D"), card(line(5), "S"),
             card(line(6), "E"), card(line(10001), "J", {}, "Planche")});

        // The out-of-play list takes the records in states E and B in file order (2, 3, 6); the J,
        // D and S records stay out.
        const auto out = ChargtTSL(path, QLatin1String(OutOfPlay));
        QVERIFY(out.has_value());
        QCOMPARE(out->size(), 3);
        QVERIFY(out->at(0).startsWith(QStringLiteral("00002  E")));
        QVERIFY(out->at(1).startsWith(QStringLiteral("00003  B")));
        QVERIFY(out->at(2).startsWith(QStringLiteral("00006  E")));

        const auto in = ChargtTSL(path, QLatin1String(InPlay));
        QVERIFY(in.has_value());
        QCOMPARE(in->size(), 2);
        QVERIFY(in->at(0).endsWith(QStringLiteral("  >  Zoé")));
        QVERIFY(in->at(1).startsWith(QStringLiteral("10001  J")));

        // A file that does not exist gives no value at all, not an empty list.
        QVERIFY(!ChargtTSL(path + QStringLiteral("x"), QLatin1String(InPlay)));

        // Cut in its last card, the game lists nothing and says why.
        QVERIFY(QFile::resize(path, 8 * TCarte::Size - 1));
        // The file holds eight records, so a size of 8 × TCarte::Size − 1 cuts one byte from the
        // last. The reason names the file in French quotes.
        QString damage;
        QVERIFY(!ChargtTSL(path, QLatin1String(InPlay), &damage));
        QVERIFY2(damage.contains(QStringLiteral("« Listes.dat »"))
                     && damage.contains(QStringLiteral("endommagé")),
                 qPrintable(damage));
        // The heading's prefix depends only on the state code and is followed by the full path.
        QCOMPARE(listHeading(QLatin1String(InPlay), path),
                 QStringLiteral("Cartes en jeu pour: ") + path);
        QCOMPARE(listHeading(QLatin1String(OutOfPlay), path),
                 QStringLiteral("Cartes éditées pour: ") + path);
    }
};

VQ_TEST_MAIN(TestCardLists)
#include "test_card_lists.moc"
