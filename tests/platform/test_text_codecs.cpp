/*
 * Tests the Windows-1252 and DOS code page 850 codecs and the fixed-size Record built on a
 * RecordLayout. The codec tests check that all 256 bytes decode to 256 characters and encode back
 * unchanged. A character with no byte becomes '?' in Windows-1252, while the cp850 encode gives
 * nullopt. kLayout describes a 24-byte record with two counted texts (a length byte followed by
 * the characters), a 32-bit integer and a one-byte flag. The record tests trace which bytes each
 * write changes and how out-of-range lengths and buffer sizes are handled.
 */
#include "vq_test.h"

#include "platform/cp850.h"
#include "platform/record_layout.h"
#include "platform/win1252.h"

namespace {
// Each counted text takes its width plus one length byte, so Num spans bytes 0 to 5 and Texte
// spans 6 to 16. The integer fills 17 to 20, the flag sits at 21, and bytes 22 and 23 stay unused.
constexpr FieldSpec kFields[] = {
    {"Num", 0, 5},
    {"Texte", 6, 10},
    {"Entier", 17, 0, FieldKind::Int32},
    {"Cache", 21, 0, FieldKind::Byte},
};
constexpr RecordLayout kLayout{"Essai", 24, kFields};
// A layout whose fields overlap or run past the record fails the build here instead of failing at
// run time.
static_assert(kLayout.isConsistent());
} // namespace

class TestTextCodecs : public QObject {
    Q_OBJECT

private slots:
    // Decoding the bytes in order and encoding them back must give the same 256 bytes, which
    // proves the mapping is one-to-one over the whole byte range.
    void everyByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = win1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(win1252::encode(text), all);
    }

    // A byte above ASCII is found wherever it stands, in the eight-byte
    // words looked at first or in the bytes left after them.
    void decodesEveryPlaceOfAHighByte()
    {
        // Lengths 0 to 17 include the empty input, and at length 17 the bytes split as 8 + 8 + 1.
        // The high byte is placed at every index in turn, including the single leftover byte at
        // index 16.
        for (int length = 0; length <= 17; ++length) {
            const QByteArray ascii(length, 'a');
            QCOMPARE(win1252::decode(ascii), QString(length, u'a'));
            for (int at = 0; at < length; ++at) {
                QByteArray bytes = ascii;
                bytes[at] = '\x80';
                QString text(length, u'a');
                text[at] = QChar(0x20AC);
                QCOMPARE(win1252::decode(bytes), text);
            }
        }
        // An embedded zero byte decodes to U+0000 and does not end the text.
        QCOMPARE(win1252::decode(QByteArray("a\0b", 3)), QString(u"a\0b"_qs));
    }

    // A row whose bytes contain '?' only goes one way: the character has no byte and becomes '?'.
    void knownCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("oe") << QStringLiteral("œŒ") << QByteArray("\x9C\x8C");
        QTest::newRow("apostrophe") << QStringLiteral("l’été") << QByteArray("l\x92\xE9t\xE9");
        QTest::newRow("latin-1") << QStringLiteral("Démonstration à Noël")
                                 << QByteArray("D\xE9monstration \xE0 No\xEBl");
        QTest::newRow("no byte") << QStringLiteral("日本") << QByteArray("??");
        // A surrogate pair is one character, so it must give a single '?', not two.
        QTest::newRow("outside the plane is one")
            << (QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("b"))
            << QByteArray("a?b");
    }
    void knownCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(win1252::encode(text), bytes);
        // Decoding '?' would give '?' back instead of the original characters, so those rows skip
        // the reverse check.
        if (!bytes.contains('?'))
            QCOMPARE(win1252::decode(bytes), text);
    }

    // The DOS code page of zip entry names: every byte has its character
    // and comes back; a character it lacks has no bytes at all.
    void codePage850()
    {
        // encode returns an optional here. For all 256 bytes it must hold exactly the bytes that
        // were decoded.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = cp850::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(cp850::encode(text), std::optional<QByteArray>(all));
        // Each pair is checked in both directions. The last pair is plain ASCII, which must pass
        // through unchanged, slash included.
        const struct {
            const char16_t *text;
            const char *bytes;
        } known[] = {{u"Soirée à Noël", "Soir\x82"
                                        "e \x85 No\x89l"},
                     {u"ÉÇÀç", "\x90\x80\xB7\x87"},
                     {u"ı\u00A0ÿ£", "\xD5\xFF\x98\x9C"},
                     {u"Cartes/a.dat", "Cartes/a.dat"}};
        for (const auto &k : known) {
            QCOMPARE(cp850::encode(QStringView(k.text)), std::optional<QByteArray>(k.bytes));
            QCOMPARE(cp850::decode(k.bytes), QString::fromUtf16(k.text));
        }
        // A single character missing from the page makes the whole encode give nullopt instead of
        // substituting, so a text that cannot be stored whole yields no bytes.
        for (const char16_t *lacking : {u"Prix 5 €", u"Œuvre", u"日本", u"a😀b"})
            QCOMPARE(cp850::encode(QStringView(lacking)), std::nullopt);
    }

    void countedTextsClampAndCut()
    {
        // A fresh record holds 24 zero bytes.
        Record r(kLayout);
        QCOMPARE(r.bytes(), QByteArray(24, '\0'));

        // The text has fifteen characters and Texte holds ten, so it is cut after "€1" and the
        // length byte at offset 6 records 10.
        r.setText("Texte", QStringLiteral("Œuvre’s €123456"));
        QCOMPARE(r.text("Texte"), QStringLiteral("Œuvre’s €1")); // cut to 10
        QCOMPARE(static_cast<int>(r.bytes().at(6)), 10);

        // A length byte larger than the width reads as the width, never past it.
        QByteArray raw = r.bytes();
        // 200 exceeds Num's width of 5, so reading must stop at five characters instead of running
        // on into Texte's length byte.
        raw[0] = char(200);
        raw.replace(1, 5, "12345");
        const Record clamped(kLayout, raw);
        QCOMPARE(clamped.text("Num"), QStringLiteral("12345"));

        // Shorter texts keep the bytes after them (the record is carried over).
        Record again(kLayout, raw);
        again.setText("Texte", QStringLiteral("ab"));
        QCOMPARE(again.text("Texte"), QStringLiteral("ab"));
        // Bytes 9 to 16 are Texte's old third to tenth characters. A shorter setText rewrites only
        // the length byte and offsets 7 and 8.
        QCOMPARE(again.bytes().mid(9, 8), raw.mid(9, 8));

        // replaceText zeroes its own field first and nothing beyond it.
        Record replaced(kLayout, raw);
        // Field 1 is Texte. The expected 11 bytes are length 2, "ab" and eight zeros up to offset
        // 16, while bytes 0 to 5 and everything from 17 on stay as they were in raw.
        replaced.replaceText(1, QStringLiteral("ab"));
        QCOMPARE(replaced.bytes().mid(6, 11), QByteArray("\x02"
                                                         "ab"
                                                         "\0\0\0\0\0\0\0\0",
                                                         11));
        QCOMPARE(replaced.bytes().left(6), raw.left(6));
        QCOMPARE(replaced.bytes().mid(17), raw.mid(17));
    }

    void integersAndFlags()
    {
        Record r(kLayout);
        // -2 is stored as four little-endian two's-complement bytes at 17 to 20, and the true flag
        // as the single byte 1 at 21.
        r.setInteger(2, -2);
        r.setFlag(3, true);
        QCOMPARE(r.bytes().mid(17, 5), QByteArray("\xFE\xFF\xFF\xFF\x01", 5));
        QCOMPARE(r.integer(2), -2);
        QVERIFY(r.flag(3));
        // A short buffer is padded with zeros, a long one cut.
        QCOMPARE(Record(kLayout, QByteArray(3, 'x')).bytes().size(), 24);
        QCOMPARE(Record(kLayout, QByteArray(40, 'x')).bytes().size(), 24);
    }

    void layoutChecks()
    {
        // Field A covers bytes 0 to 5 once its length byte is counted, so B starting at 5 shares a
        // byte with it.
        constexpr FieldSpec overlapping[] = {{"A", 0, 5}, {"B", 5, 2}};
        QVERIFY(!(RecordLayout{"X", 10, overlapping}.isConsistent()));
        // A ten-character text needs eleven bytes, one more than the record's ten.
        constexpr FieldSpec outside[] = {{"A", 0, 10}};
        QVERIFY(!(RecordLayout{"X", 10, outside}.isConsistent()));
        // indexOf gives the field's position in the array, or -1 for a name the array does not
        // contain.
        QCOMPARE(kLayout.indexOf("Cache"), 3);
        QCOMPARE(kLayout.indexOf("Rien"), -1);
    }
};

VQ_TEST_MAIN(TestTextCodecs)
#include "test_text_codecs.moc"
