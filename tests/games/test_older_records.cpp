/*
 * Checks the readers and converters for older records against bytes built by hand: 507-byte older
 * game records, 164-byte older address records, and the current 573-byte game and 428-byte player
 * records. The helpers in the anonymous namespace lay out each kind of record through its field
 * table. The data-driven stride test feeds `gameRecordStride` and `addressRecordStride` whole
 * files of each kind, plus damaged and ambiguous ones. Later tests pass older files through
 * `CreaCarteTransfert` and `CreaBaseUtilsTransfert`, and current files through
 * `rewriteCardRecords`, then check the output byte by byte.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/card_record.h"
#include "games/older_records.h"
#include "games/player_record.h"

#include <cstring>

namespace {

// Only the surname is set; the other holder fields keep their default values, which is all that
// the player records built by `players` need.
HolderDetails named(const QString &nom)
{
    HolderDetails d;
    d.nom = nom;
    return d;
}

// An older game record: the current record's first 459 bytes (same layout)
// followed by the three wider texts.
QByteArray olderCard(const TCarte &card, const QString &dispA, const QString &dispB,
                     const QString &dispC)
{
    // The card's 459 bytes fill the prefix the two layouts share. The three display texts are then
    // written into the older record's own wider fields, which follow that prefix.
    Record r(oldercard::layout(), card.bytes().left(459));
    r.setText("DispA", dispA);
    r.setText("DispB", dispB);
    r.setText("DispC", dispC);
    return r.bytes();
}

// The header record carries the card count as text and the mark in its DispA. It is followed by
// cards numbered 1 to `cards`, so a file of N cards holds N + 1 records of 507 bytes.
QByteArray olderGame(int cards, const QString &mark = QStringLiteral("TQ"))
{
    QByteArray bytes = olderCard(fixtures::header(QString::number(cards)), mark, {}, {});
    for (int i = 1; i <= cards; ++i)
        bytes += olderCard(fixtures::card(i), {}, {}, {});
    return bytes;
}

// The same file in the current layout: N + 1 records of 573 bytes, the header first.
QByteArray currentGame(int cards)
{
    QByteArray bytes = fixtures::header(QString::number(cards)).bytes();
    for (int i = 1; i <= cards; ++i)
        bytes += fixtures::card(i).bytes();
    return bytes;
}

QByteArray olderAddress(qint32 number, const QString &name, char hidden)
{
    Record r(olderaddress::layout());
    r.setInteger(olderaddress::NumEnrg, number);
    r.setText(olderaddress::Nom, name);
    r.setText(olderaddress::Prenom, u"Jeanne");
    r.setText(olderaddress::Adres1, u"3 rue des Lilas");
    r.setText(olderaddress::CP, u"69003");
    r.setText(olderaddress::Ville, u"Lyon");
    r.setText(olderaddress::Tel, u"0478000000");
    QByteArray bytes = r.bytes();
    // Byte 160 is the byte that `flag(Hide)` reads. Any nonzero value counts as hidden, as the
    // conversion test shows with 2.
    bytes[160] = hidden;
    bytes[161] = '\x7f'; // padding carries nothing over
    return bytes;
}

// Players are numbered `first`, `first + 1`, and so on, and named N0, N1 and so on. A run of
// 428-byte records made with `first` 1 is numbered 1, 2, 3.
QByteArray players(int count, qint32 first = 1)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += TBaseJoueur::player(first + i, named(QStringLiteral("N%1").arg(i))).bytes();
    return bytes;
}

} // namespace

class TestOlderRecords : public QObject {
    Q_OBJECT

private slots:
    void layoutsCoverTheirRecords()
    {
        QCOMPARE(oldercard::layout().size, 507);
        QCOMPARE(olderaddress::layout().size, 164);
        // The older game record's first seventeen fields are the card record's.
        for (int f = 0; f < 17; ++f) {
            // If these offsets or widths drift, the byte-prefix copy in `olderCard` would put the
            // card's fields in the wrong places.
            QCOMPARE(oldercard::layout().fields[f].offset, TCarte::layout().fields[f].offset);
            QCOMPARE(oldercard::layout().fields[f].width, TCarte::layout().fields[f].width);
        }
        // Byte-exact round trip through the field table.
        QByteArray raw(507, '\0');
        // Multiplying by 7 gives every byte a different value from its neighbours, so a field
        // written back at the wrong offset or width shows up as a mismatch.
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = char(i * 7);
        QCOMPARE(Record(oldercard::layout(), raw).bytes(), raw);
        const QByteArray address = olderAddress(9, "Durand", 1);
        Record a(olderaddress::layout(), address);
        QCOMPARE(a.integer(olderaddress::NumEnrg), 9);
        QCOMPARE(a.text(olderaddress::Nom), QStringLiteral("Durand"));
        QCOMPARE(a.text(olderaddress::Tel), QStringLiteral("0478000000"));
        QVERIFY(a.flag(olderaddress::Hide));
        QCOMPARE(a.bytes(), address);
    }

    void strides_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("address");
        // Byte 0 of a player record is the low byte of NumEnrg. Setting it in the third record
        // changes the numbers from 1, 2, 3 to 1, 2, 5.
        QByteArray misnumbered = players(3);
        std::memset(misnumbered.data() + 2 * 428, 5, 1);
        QByteArray noCardOne = currentGame(2);
        TCarte two = fixtures::card(2);
        // Record 1 now holds card 2, so the file has a whole number of 573-byte records but fails
        // the check that each record follows in turn.
        noCardOne.replace(573, 573, two.bytes());
        QTest::newRow("current game") << currentGame(2) << 573 << 0;
        QTest::newRow("older game") << olderGame(2) << 507 << 0;
        QTest::newRow("current header alone") << currentGame(0) << 573 << 0;
        QTest::newRow("older header alone") << olderGame(0) << 507 << 0;
        // Size alone does not decide a stride. The records must also read as a header followed by
        // cards numbered 1, 2 and so on.
        QTest::newRow("record 1 is not card 1") << noCardOne << 0 << 0;
        QTest::newRow("player base") << players(3) << 0 << 428;
        // Numbering may start at 0 or at 1. Both runs are taken as player bases.
        QTest::newRow("player base from 0") << players(3, 0) << 0 << 428;
        QTest::newRow("older addresses")
            << olderAddress(1, "A", 0) + olderAddress(2, "B", 0) + olderAddress(3, "C", 1) << 0
            << 164;
        QTest::newRow("one player") << players(1) << 0 << 428;
        QTest::newRow("one older address") << olderAddress(4, "A", 0) << 0 << 164;
        // The numbers 1, 2, 5 do not follow each other, so the file is refused even though 3 × 428
        // bytes divide evenly.
        QTest::newRow("numbers not following") << misnumbered << 0 << 0;
        QTest::newRow("fits neither") << QByteArray(1000, 'x') << 0 << 0;
        // 1145 bytes is one byte short of two whole records, so neither stride fits.
        QTest::newRow("cut game") << currentGame(2).chopped(1) << 0 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        // 573 x 164 bytes of garbage: a whole number of both, yet neither.
        QByteArray garbage(573 * 164, '\0');
        // Multiplying by 31 and adding 7 gives bytes that hold no valid numbering, so the content
        // checks must reject a size that both strides divide.
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char(i * 31 + 7);
        QTest::newRow("garbage") << garbage << 0 << 0;
    }
    // Each row states the one stride expected from each detector, with 0 meaning refused. Both
    // detectors run on every row.
    void strides()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, game);
        QFETCH(int, address);
        QCOMPARE(gameRecordStride(bytes), game);
        QCOMPARE(addressRecordStride(bytes), address);
    }

    void olderGameConverted()
    {
        TCarte card = fixtures::card(1);
        card.setText(TCarte::Nom, u"Martin");
        card.setText(TCarte::Tel, u"0102030405");
        // The header's mark is longer than the current DispA field. The card's DispB and DispC are
        // longer than their current fields, which hold five characters each.
        QByteArray older = olderCard(fixtures::header("1"), QStringLiteral("PELLARIN2"),
                                     QStringLiteral("abc"), QStringLiteral("US"))
                           + olderCard(card, QStringLiteral("x"), QStringLiteral("DOUZE-CARACT"),
                                       QStringLiteral("0123456789"));
        // The foreign mark PELLARIN2 is replaced by the mark passed in. DispB and DispC carry
        // over.
        const QByteArray converted = CreaCarteTransfert(older, QStringLiteral("AR"));
        QCOMPARE(converted.size(), 2 * 573);

        const TCarte header(converted.left(573));
        QCOMPARE(header.text(TCarte::DispA), QStringLiteral("AR"));
        QCOMPARE(header.text(TCarte::DispB), QStringLiteral("abc"));
        QCOMPARE(header.text(TCarte::DispC), QStringLiteral("US"));
        // The converted header's Tel reads "A".
        QCOMPARE(header.text(TCarte::Tel), QStringLiteral("A"));
        // No tail of the foreign mark behind the new one.
        QCOMPARE(converted.mid(459, 6), QByteArray("\x02"
                                                   "AR\0\0\0",
                                                   6));

        const TCarte one(converted.mid(573, 573));
        // Twelve characters are cut to the first five, and ten characters to the first five.
        QCOMPARE(one.text(TCarte::DispB), QStringLiteral("DOUZE"));
        QCOMPARE(one.text(TCarte::DispC), QStringLiteral("01234"));
        QCOMPARE(one.text(TCarte::DispA), QStringLiteral("x"));
        // Everything up to `Edit` is the card's own bytes; the reserved fields
        // are empty.
        QCOMPARE(converted.mid(573, 459), card.bytes().left(459));
        // 459 shared bytes plus three display fields of 6 bytes each (a length byte and 5
        // characters) end at 477. The remaining 96 bytes of each record are zero.
        QCOMPARE(converted.mid(573 + 477), QByteArray(573 - 477, '\0'));
        QCOMPARE(gameRecordStride(converted), 573);
    }

    void olderGameOfManyRecords()
    {
        const QByteArray older = olderGame(300, QStringLiteral("AR"));
        const QByteArray converted = CreaCarteTransfert(older, QStringLiteral("AR"));
        QCOMPARE(converted.size(), 301 * 573);
        // Records 0, 37, 74 and so on up to 296 are sampled. Each card keeps its own number, and
        // the header's Num reads "0".
        for (int n = 0; n <= 300; n += 37) {
            const TCarte r(converted.mid(n * 573, 573));
            QCOMPARE(r.text(TCarte::Num), n == 0 ? QStringLiteral("0") : QString::number(n));
        }
    }

    void oversizedLengthsClamped()
    {
        // A length byte larger than its field: the copy keeps the field's
        // width and nothing of the next field.
        QByteArray older = olderGame(1);
        // In the older file, byte 104 of record 1 is InfA's length byte. Setting it to 200 claims
        // more than the 70 characters the field holds, and 'Z' becomes InfA's first character.
        older[507 + 104] = char(200); // InfA, 70 wide
        older[507 + 105] = 'Z';
        // 496 plus a length byte and 10 characters reaches exactly 507, so an unclamped read would
        // run past the record.
        older[507 + 496] = char(255); // DispC, 10 wide, ends the record
        QByteArray current = currentGame(1);
        current[573 + 104] = char(200);
        current[573 + 567] = char(255); // RefPerso, 5 wide, ends the record
        // This byte is the header's Pos length. It shows that the header is clamped as well as the
        // cards.
        current[0] = char(9);           // Pos, 5 wide
        // The older-file converter and the current-file rewrite must clamp in the same way, so
        // both outputs go through the same checks.
        for (const QByteArray &out : {CreaCarteTransfert(older, QStringLiteral("AR")),
                                      rewriteCardRecords(current, QStringLiteral("AR"))}) {
            QCOMPARE(out.size(), 2 * 573);
            // Copying 70 characters from InfA leaves InfB empty instead of taking InfA's overflow.
            QCOMPARE(quint8(out[573 + 104]), quint8(70));
            QCOMPARE(TCarte(out.mid(573, 573)).text(TCarte::InfB), QString());
        }
        const QByteArray rewritten = rewriteCardRecords(current, QStringLiteral("AR"));
        QCOMPARE(quint8(rewritten[0]), quint8(5));
        QCOMPARE(quint8(rewritten[573 + 567]), quint8(5));
        // Byte 471 of a current record is DispC's length byte (DispA at 459, DispB at 465, DispC
        // at 471). The older value 255 is clamped to 5.
        QCOMPARE(quint8(CreaCarteTransfert(older, QStringLiteral("AR"))[573 + 471]), quint8(5));
    }

    void rewriteKeepsRecordsAndStampsHeader()
    {
        TCarte head = fixtures::header("2");
        head.setText(TCarte::DispA, u"ZZZZZ");
        TCarte card = fixtures::card(1);
        card.setText(TCarte::EtatCarte, u"J");
        card.setText(TCarte::AdrMail, u"a@b.c");
        const QByteArray current = head.bytes() + card.bytes() + fixtures::card(2).bytes();
        const QByteArray out = rewriteCardRecords(current, QStringLiteral("AR"));
        QCOMPARE(out.size(), current.size());
        QCOMPARE(out.mid(573), current.mid(573)); // clean records come out as they were
        QCOMPARE(TCarte(out.left(573)).text(TCarte::DispA), QStringLiteral("AR"));
        // The stamp is the length byte 2, the mark, then zeros where the Z's of the five-character
        // mark used to be.
        QCOMPARE(out.mid(459, 6), QByteArray("\x02"
                                             "AR\0\0\0",
                                             6));

        // A record 0 that is no header is rewritten but not stamped.
        TCarte notHeader = fixtures::card(0);
        // With this LgnCarte, record 0 is not taken for a header, as the check that follows shows.
        notHeader.setText(TCarte::LgnCarte, u"12345,");
        notHeader.setText(TCarte::DispA, u"QQ");
        const QByteArray unstamped =
            rewriteCardRecords(notHeader.bytes() + card.bytes(), QStringLiteral("AR"));
        QCOMPARE(TCarte(unstamped.left(573)).text(TCarte::DispA), QStringLiteral("QQ"));
    }

    void olderAddressesConverted()
    {
        // The hidden bytes are 0, 2 and 1, so both nonzero values must come out as hidden.
        const QByteArray older = olderAddress(7, QStringLiteral("Durand"), 0)
                                 + olderAddress(8, QStringLiteral("Petit"), 2)
                                 + olderAddress(9, QStringLiteral("Roux"), 1);
        const QByteArray converted = CreaBaseUtilsTransfert(older);
        QCOMPARE(converted.size(), 3 * 428);
        const TBaseJoueur first(converted.left(428));
        QCOMPARE(first.numEnrg(), 7);
        QVERIFY(!first.hidden());
        QCOMPARE(first.details(), (HolderDetails{"Durand", "Jeanne", "3 rue des Lilas", "", "69003",
                                                 "Lyon", "0478000000"}));
        const TBaseJoueur second(converted.mid(428, 428));
        QCOMPARE(second.numEnrg(), 8);
        QVERIFY(second.hidden());
        // Byte 426 of a current player record is the hidden flag. Older nonzero values are
        // normalised to 1.
        QCOMPARE(quint8(converted[428 + 426]), quint8(1)); // written as 1
        // The detail bytes are the older ones; the spare fields and the
        // padding are empty.
        QCOMPARE(converted.left(160), older.left(160));
        // The older hidden byte at 160 and the 0x7f padding at 161 are not copied: the current
        // record's bytes 160 to 425 are zero.
        QCOMPARE(converted.mid(160, 266), QByteArray(266, '\0'));
        QCOMPARE(converted.at(427), '\0');
        QCOMPARE(addressRecordStride(converted), 428);
    }
};

VQ_TEST_MAIN(TestOlderRecords)
#include "test_older_records.moc"
