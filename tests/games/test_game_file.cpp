/*
 * Tests the fixed-size record TCarte, card line parsing and building, card state letters, and
 * GameFile's opening, reading, writing and completeness checks. Each TCarte field has an offset
 * and a width: a length byte sits at the offset and the text follows it, so tests check byte
 * positions directly. GameFile tests write raw bytes through fixtures, open the file, and check
 * the error code it reports for missing, short, oversized, out-of-range and read-only cases. The
 * last group compares a file's size with the record count its kind implies, and confirms that the
 * card viewer shows nothing of a damaged game.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/card_line.h"
#include "games/card_list_model.h"
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "games/sample_game.h"
#include "platform/notices.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QRandomGenerator>

class TestGameFile : public QObject {
    Q_OBJECT

    QString path(const QString &name) const { return vqtest::sandboxDir() + u'/' + name; }

private slots:
    void fieldTable_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        // Each field's length byte plus its width ends just before the next field. For example,
        // Num at 6 with width 5 uses bytes 6 to 11, so LgnCarte starts at 12.
        const struct {
            TCarte::Field f;
            int offset, width;
        } table[] = {
            {TCarte::Pos, 0, 5},        {TCarte::Num, 6, 5},         {TCarte::LgnCarte, 12, 86},
            {TCarte::EtatCarte, 99, 2}, {TCarte::Coupon, 102, 1},    {TCarte::InfA, 104, 70},
            {TCarte::InfB, 175, 70},    {TCarte::InfMA, 246, 17},    {TCarte::InfMB, 264, 17},
            {TCarte::Nom, 282, 15},     {TCarte::Prenom, 298, 15},   {TCarte::Adres1, 314, 35},
            {TCarte::Adres2, 350, 35},  {TCarte::CP, 386, 5},        {TCarte::Ville, 392, 30},
            {TCarte::Tel, 423, 14},     {TCarte::Edit, 438, 20},     {TCarte::DispA, 459, 5},
            {TCarte::DispB, 465, 5},    {TCarte::DispC, 471, 5},     {TCarte::TelPort, 477, 14},
            {TCarte::AdrMail, 492, 45}, {TCarte::FichImgA, 538, 12}, {TCarte::SzeImgW, 551, 4},
            {TCarte::SzeImgH, 556, 4},  {TCarte::AffImgYN, 561, 1},  {TCarte::XCopieDoc, 563, 3},
            {TCarte::RefPerso, 567, 5},
        };
        // Rows are named after the layout's own field names, so a failure names the field.
        for (const auto &row : table)
            QTest::newRow(TCarte::layout().fields[row.f].name.data())
                << int(row.f) << row.offset << row.width;
    }
    void fieldTable()
    {
        QFETCH(int, field);
        QFETCH(int, offset);
        QFETCH(int, width);
        const FieldSpec &spec = TCarte::layout().fields[field];
        QCOMPARE(spec.offset, offset);
        QCOMPARE(spec.width, width);
        // A full-width text lands right after its length byte.
        TCarte r;
        // A text 3 characters longer than the field is cut to its width. The length byte then
        // equals the width, and no byte spills into the next field.
        r.setText(TCarte::Field(field), QString(width + 3, u'x'));
        QCOMPARE(int(uchar(r.bytes().at(offset))), width);
        QCOMPARE(r.bytes().mid(offset + 1, width), QByteArray(width, 'x'));
        QCOMPARE(r.text(TCarte::Field(field)), QString(width, u'x'));
    }

    void recordRoundTripKeepsEveryByte()
    {
        // Random bytes include length bytes far past their widths. TCarte must still return the
        // raw record unchanged.
        QByteArray raw(TCarte::Size, '\0');
        QRandomGenerator rng(7);
        for (char &c : raw)
            c = char(rng.bounded(256));
        TCarte r(raw);
        QCOMPARE(r.bytes(), raw);
        // Changing one field leaves reserved fields and leftovers alone.
        r.setText(TCarte::EtatCarte, u"J");
        const FieldSpec &state = TCarte::layout().fields[TCarte::EtatCarte];
        // Only the length byte and the first text byte may change. Writing the one-letter "J" into
        // the two-wide state field leaves its second text byte holding the old random value.
        for (int i = 0; i < TCarte::Size; ++i)
            if (i < state.offset || i > state.offset + 1)
                QCOMPARE(r.bytes().at(i), raw.at(i));
        QCOMPARE(r.text(TCarte::EtatCarte), QStringLiteral("J"));
        // A length byte past the width is clamped.
        raw[TCarte::layout().fields[TCarte::Coupon].offset] = char(200);
        QCOMPARE(TCarte(raw).text(TCarte::Coupon).size(), 1);
    }

    void headerTests()
    {
        TCarte r;
        // numIsZero holds only for the text "0"; an empty Num, "12" or "x" all fail it.
        // lineIsHeader holds for a line numbered 00000 and not for 00001.
        QVERIFY(!r.numIsZero()); // empty Num is no number
        r.setText(TCarte::Num, u"0");
        QVERIFY(r.numIsZero());
        r.setText(TCarte::Num, u"12");
        QVERIFY(!r.numIsZero());
        r.setText(TCarte::Num, u"x");
        QVERIFY(!r.numIsZero());
        QVERIFY(!r.lineIsHeader());
        r.setText(TCarte::LgnCarte, u"00000,05");
        QVERIFY(r.lineIsHeader());
        r.setText(TCarte::LgnCarte, u"00001,05");
        QVERIFY(!r.lineIsHeader());
    }

    void cardStates()
    {
        // All five states survive a round trip through their letters, and InPlay's letter is "J".
        for (CardState s : {CardState::Available, CardState::Blank, CardState::Issued,
                            CardState::InPlay, CardState::Blocked})
            QCOMPARE(cardStateFromText(cardStateText(s)), std::optional<CardState>(s));
        QCOMPARE(cardStateText(CardState::InPlay), QStringLiteral("J"));
        // An empty text, an unknown letter or two letters give no state.
        QVERIFY(!cardStateFromText(u""));
        QVERIFY(!cardStateFromText(u"X"));
        QVERIFY(!cardStateFromText(u"DD"));
    }

    void cardLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("cells");
        // The format is a five-digit number, a comma, then two-character cells separated by
        // commas. A 27-cell line is 5 + 1 + 27×2 + 26 = 86 characters, the width of LgnCarte. A
        // 25-cell line is 80.
        QTest::newRow("lotto") << cardline::build(12, QStringList(27, QStringLiteral("05"))) << true
                               << 12 << 27;
        QTest::newRow("bingo header")
            << cardline::build(0, QStringList(25, QStringLiteral("ZZ"))) << true << 0 << 25;
        QTest::newRow("one cell") << QStringLiteral("12000,90") << true << 12000 << 1;
        // Rejected forms: a separator other than a comma, a four-digit number, no cell, a
        // three-character cell, letters in the number, and an empty string.
        QTest::newRow("no comma") << QStringLiteral("00012;05,06") << false << 0 << 0;
        QTest::newRow("short number") << QStringLiteral("0012,05,06") << false << 0 << 0;
        QTest::newRow("no cells") << QStringLiteral("00012,") << false << 0 << 0;
        QTest::newRow("cell of three") << QStringLiteral("00012,051,06") << false << 0 << 0;
        QTest::newRow("bad separator") << QStringLiteral("00012,05;06") << false << 0 << 0;
        QTest::newRow("letters") << QStringLiteral("0a012,05") << false << 0 << 0;
        QTest::newRow("empty") << QString() << false << 0 << 0;
    }
    void cardLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(int, number);
        QFETCH(int, cells);
        const auto parsed = cardline::parse(line);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(parsed->number, number);
        QCOMPARE(parsed->cells.size(), cells);
        // Building from the parsed number and cells reproduces the exact line.
        QCOMPARE(cardline::build(parsed->number, parsed->cells), line);
        if (cells == 27)
            QCOMPARE(line.size(), cardline::LottoLength);
        if (cells == 25)
            QCOMPARE(line.size(), cardline::BingoLength);
    }

    void cellHelpers()
    {
        // Cells are stored column by column, three rows each, so lottoCell(c, r) = 3(c-1) + (r-1).
        // For example, (2,1) gives 3 and (9,3) gives 26.
        QCOMPARE(cardline::lottoCell(1, 1), 0);
        QCOMPARE(cardline::lottoCell(2, 1), 3);
        QCOMPARE(cardline::lottoCell(9, 3), 26);
        QCOMPARE(cardline::bingoCell(3, 3), cardline::BingoCentre - 1);
        // Only two-digit numeric cells count. "ZZ", "VV" and a single digit all give 0, just like
        // "00".
        QCOMPARE(cardline::cellNumber(u"07"), 7);
        QCOMPARE(cardline::cellNumber(u"90"), 90);
        QCOMPARE(cardline::cellNumber(u"00"), 0);
        QCOMPARE(cardline::cellNumber(u"ZZ"), 0);
        QCOMPARE(cardline::cellNumber(u"VV"), 0);
        QCOMPARE(cardline::cellNumber(u"7"), 0);
    }

    void openRefusesMissingAndShortFiles()
    {
        RecordingNotifier notes;
        // A missing file fails with Missing.
        GameFile missing(path(QStringLiteral("absent.dat")));
        QVERIFY(!missing.open());
        QCOMPARE(missing.error(), GameFile::Error::Missing);

        const QString shortPath = path(QStringLiteral("short.dat"));
        // A file one byte short of a record fails with TooShort.
        QVERIFY(fixtures::writeBytes(shortPath, QByteArray(TCarte::Size - 1, 'x')));
        GameFile shortFile(shortPath);
        // openOrReport shows exactly the given title and text with the error icon, and the file
        // stays closed.
        QVERIFY(!shortFile.openOrReport(GameFile::Mode::Read, QStringLiteral("Titre"),
                                        QStringLiteral("Texte")));
        QCOMPARE(shortFile.error(), GameFile::Error::TooShort);
        QVERIFY(!shortFile.isOpen());
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, QStringLiteral("Titre"));
        QCOMPARE(notes.seen().at(0).text, QStringLiteral("Texte"));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Error);
        // readHeader gives nothing for a short or missing file.
        QVERIFY(!GameFile::readHeader(shortPath));
        QVERIFY(!GameFile::readHeader(path(QStringLiteral("absent.dat"))));
    }

    // A file dropped into the games folder is refused from its size alone:
    // a 2 GiB sparse file would otherwise be read whole into memory.
    void oversizedFileIsRefusedUnread()
    {
        const QString bigPath = path(QStringLiteral("huge.dat"));
        {
            QFile big(bigPath);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Only the first record is written; resize then extends the file to 2 GiB without
            // writing the rest.
            QVERIFY(big.write(fixtures::header("10000").bytes()) == TCarte::Size);
            QVERIFY(big.resize(qint64(2) << 30));
        }
        GameFile file(bigPath);
        // Every entry point refuses the file on its size: open, readHeader, scanRawRecords (whose
        // callback is never called), and the card list model.
        QVERIFY(!file.open());
        QCOMPARE(file.error(), GameFile::Error::TooLarge);
        QVERIFY(!file.isOpen());
        QVERIFY(!GameFile::readHeader(bigPath));
        int visited = 0;
        QVERIFY(!scanRawRecords(bigPath, [&](const char *) { return ++visited, true; }));
        QCOMPARE(visited, 0);
        CardListModel model;
        QCOMPARE(model.load(bigPath, QStringLiteral("Loto"), QStringLiteral("huge.dat")),
                 CardListModel::Load::Unreadable);
        // The sparse file is removed at once so the next case starts without it.
        QFile::remove(bigPath);

        // The largest game the program writes, a blank manual bingo game,
        // still opens; one record more is refused.
        const QString largest = path(QStringLiteral("largest.dat"));
        // BingoCards + 1 records is the largest accepted game. MaxSize plus one record is refused,
        // so the limit lies between these two sizes.
        QVERIFY(fixtures::writeBytes(
            largest, QByteArray((manualgame::BingoCards + 1) * TCarte::Size, '\0')));
        GameFile fits(largest);
        QVERIFY(fits.open());
        QCOMPARE(fits.recordCount(), manualgame::BingoCards + 1);
        fits.close();
        QVERIFY(fixtures::writeBytes(largest, QByteArray(GameFile::MaxSize + TCarte::Size, '\0')));
        QVERIFY(!fits.open());
        QCOMPARE(fits.error(), GameFile::Error::TooLarge);
    }

    void readWriteInPlace()
    {
        const QString p = path(QStringLiteral("game.dat"));
        QList<TCarte> records{fixtures::header(QStringLiteral("3"))};
        for (int n = 1; n <= 3; ++n)
            records << fixtures::card(n);
        QByteArray bytes;
        for (const TCarte &r : records)
            bytes += r.bytes();
        // The trailing 100 bytes are ignored: recordCount is 4, not 5.
        bytes += QByteArray(100, 'p'); // a partial record at the end is no record
        QVERIFY(fixtures::writeBytes(p, bytes));

        GameFile f(p);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        QCOMPARE(f.recordCount(), 4);
        // Records are indexed from 0 to recordCount - 1. Index 4 sets OutOfRange, and -1 is
        // refused as well.
        QCOMPARE(f.read(2)->bytes(), records[2].bytes());
        QVERIFY(!f.read(4));
        QCOMPARE(f.error(), GameFile::Error::OutOfRange);
        QVERIFY(!f.read(-1));

        TCarte changed = *f.read(2);
        changed.setText(TCarte::EtatCarte, cardStateText(CardState::InPlay));
        QVERIFY(f.write(2, changed));
        // Writing past the last record fails rather than growing the file.
        QVERIFY(!f.write(4, changed)); // never grows the file
        QCOMPARE(f.error(), GameFile::Error::OutOfRange);

        const auto all = f.readAll();
        QVERIFY(all);
        QCOMPARE(all->size(), 4);
        QCOMPARE(all->at(2).text(TCarte::EtatCarte), QStringLiteral("J"));
        QCOMPARE(all->at(3).bytes(), records[3].bytes());
        f.close();

        // Only record 2 changed, in place.
        QByteArray expected = bytes;
        // Only record 2's bytes differ from the original file; even the 100 trailing bytes are
        // kept.
        expected.replace(2 * TCarte::Size, TCarte::Size, changed.bytes());
        QCOMPARE(fixtures::readBytes(p), expected);

        GameFile readOnly(p);
        QVERIFY(readOnly.open());
        // A file opened for reading only refuses writes with WriteFailed.
        QVERIFY(!readOnly.write(1, changed));
        QCOMPARE(readOnly.error(), GameFile::Error::WriteFailed);
    }

    // The header may promise more records than the file holds: reads stop at
    // the last record, and such a file, cut short, is not whole.
    void lastCardStopsAtTheLastRecord_data()
    {
        // The file holds a header and cards 1 to 4, so record 4 is the last one. lastCard is the
        // header's capacity capped at that index. Capacity 5 gives 4 and is not whole, while
        // capacity 3 gives 3 and is whole. A non-numeric capacity falls back to 4 and counts as
        // whole.
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<bool>("whole");
        QTest::newRow("capacity past the end") << QStringLiteral("11200") << qint64(4) << false;
        QTest::newRow("one past the end") << QStringLiteral("5") << qint64(4) << false;
        QTest::newRow("capacity the last record") << QStringLiteral("4") << qint64(4) << true;
        QTest::newRow("capacity inside") << QStringLiteral("3") << qint64(3) << true;
        QTest::newRow("capacity no number") << QStringLiteral("abc") << qint64(4) << true;
    }
    void lastCardStopsAtTheLastRecord()
    {
        QFETCH(QString, capacity);
        QFETCH(qint64, last);
        QFETCH(bool, whole);
        const QString p = path(QStringLiteral("capacity.dat"));
        QList<TCarte> records{fixtures::header(capacity)};
        for (int n = 1; n <= 4; ++n)
            records << fixtures::card(n);
        QVERIFY(fixtures::writeRecords(p, records));
        GameFile f(p);
        QVERIFY(f.open());
        QCOMPARE(f.lastCard(), last);
        QCOMPARE(f.isWhole(), whole);
        QCOMPARE(f.error(), whole ? GameFile::Error::None : GameFile::Error::CutShort);
        // The cut-short message names the file between « » quotes.
        if (!whole)
            QVERIFY2(f.errorString().contains(QStringLiteral("« capacity.dat »")),
                     qPrintable(f.errorString()));
    }

    // A game is whole when it holds every record its kind implies: the
    // header, its cards and, for an automatic lotto game, the records of its
    // sheets. Shorter, or ending in part of a record, it is damaged; longer
    // is no damage (a manual game of the older format appends its cards
    // after a header that kept its count).
    void aGameShorterThanItsKindIsCutShort_data()
    {
        // A size of 0 keeps the built file as it is. Otherwise it is cut, or padded with 'x' bytes
        // when it is longer than the built file.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");  // bytes kept; 0 keeps the file as made
        QTest::addColumn<QString>("told"); // empty for a whole game
        // For example, keeping 10500 records of the sample leaves 10499 cards after the header,
        // out of the 11200 its kind requires. An extra 100 bytes after 10001 records is not
        // counted as a card.
        const qint64 record = TCarte::Size;
        const QString cut = QStringLiteral("ne contient que %1 carte(s) sur les %2 qu'il doit");
        const QString partial = QStringLiteral("se termine par une carte incomplète");
        // The sample game's header counts its 10,000 cards alone.
        QTest::newRow("sample, whole") << "sample" << qint64(0) << QString();
        QTest::newRow("sample, 10,500 records")
            << "sample" << 10500 * record << cut.arg(10499).arg(11200);
        QTest::newRow("sample, 10,001 records and 100 bytes")
            << "sample" << 10001 * record + 100 << cut.arg(10000).arg(11200);
        QTest::newRow("sample, the last sheet record missing")
            << "sample" << 11200 * record << cut.arg(11199).arg(11200);
        // A whole file followed by part of a record is reported as ending in an incomplete card,
        // not as cut short.
        QTest::newRow("sample, whole and part of a record")
            << "sample" << 11201 * record + 100 << partial;
        QTest::newRow("lotto, whole") << "lotto" << qint64(0) << QString();
        QTest::newRow("lotto, 10,001 records and 100 bytes")
            << "lotto" << 10001 * record + 100 << cut.arg(10000).arg(11200);
        QTest::newRow("lotto, cut mid-record")
            << "lotto" << 2000 * record + 300 << cut.arg(1999).arg(11200);
        QTest::newRow("bingo, whole") << "bingo" << qint64(0) << QString();
        QTest::newRow("bingo, last card missing")
            << "bingo" << 10000 * record << cut.arg(9999).arg(10000);
        QTest::newRow("bingo, whole and part of a record")
            << "bingo" << 10001 * record + 1 << partial;
        QTest::newRow("manual lotto, whole") << "manual lotto" << qint64(0) << QString();
        QTest::newRow("manual lotto, 600 records")
            << "manual lotto" << 600 * record << cut.arg(599).arg(11200);
        QTest::newRow("manual bingo, whole") << "manual bingo" << qint64(0) << QString();
        QTest::newRow("manual bingo, last card missing")
            << "manual bingo" << 12000 * record << cut.arg(11999).arg(12000);
        QTest::newRow("older manual, as counted") << "older" << qint64(0) << QString();
        QTest::newRow("older manual, cards appended past its count")
            << "older appended" << qint64(0) << QString();
        QTest::newRow("older manual counting 10,000 cards, no series")
            << "older 10000" << qint64(0) << QString();
        // Five records (header and four cards) plus 200 bytes is reported as partial even though
        // the header counts only three cards.
        QTest::newRow("older manual, the last card cut")
            << "older appended" << 5 * record + 200 << partial;
    }
    // The card viewer shows nothing of a game cut short: its lost cards
    // would be missing from the grid without a word.
    void theViewerShowsNoCardOfAGameCutShort()
    {
        const QString p = path(QStringLiteral("Démo.dat"));
        QVERIFY(fixtures::writeBytes(p, sampleGameBytes().left(10500 * TCarte::Size)));
        // A cut game loads as Damaged with no rows, and the damage text names the file.
        CardListModel model;
        QCOMPARE(model.load(p, QStringLiteral("Loto"), QStringLiteral("Démo.dat")),
                 CardListModel::Load::Damaged);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY2(model.damage().contains(QStringLiteral("« Démo.dat »")),
                 qPrintable(model.damage()));
        QVERIFY(fixtures::writeBytes(p, sampleGameBytes()));
        QCOMPARE(model.load(p, QStringLiteral("Loto"), QStringLiteral("Démo.dat")),
                 CardListModel::Load::Loaded);
        // A whole sample shows 11200 rows: every record but the header.
        QCOMPARE(model.rowCount(), 11200);
        QVERIFY(model.damage().isEmpty());
    }

    void aGameShorterThanItsKindIsCutShort()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(QString, told);
        // The static cache builds each kind's bytes once per run, even though several rows use
        // them.
        static QHash<QString, QByteArray> made;
        if (!made.contains(kind)) {
            SeededRandomSource random(11);
            CreationSettings settings;
            settings.date = QDate(2024, 2, 1);
            settings.mark = QStringLiteral("AR");
            BlankFileSettings blank;
            blank.date = settings.date;
            blank.mark = settings.mark;
            // Builds an older-format manual game: a header counting counted cards with kind "M",
            // then cards 1 to cards, each with state "E". Cards beyond the count stand for cards
            // appended after the header.
            const auto older = [](int counted, int cards) {
                QByteArray bytes = fixtures::header(QString::number(counted), {}, "M").bytes();
                for (int n = 1; n <= cards; ++n) {
                    TCarte c = fixtures::card(n);
                    c.setText(TCarte::EtatCarte, u"E");
                    bytes += c.bytes();
                }
                return bytes;
            };
            QByteArray bytes;
            if (kind == u"sample") {
                bytes = sampleGameBytes();
            } else if (kind == u"lotto" || kind == u"bingo") {
                settings.kind = kind == u"lotto" ? GameKind::Lotto : GameKind::Bingo;
                bytes = GameCreator(random, settings).build({});
            } else if (kind == u"manual lotto") {
                bytes = blankLottoFile(random, blank);
            } else if (kind == u"manual bingo") {
                bytes = blankBingoFile(blank);
            } else if (kind == u"older") {
                bytes = older(3, 3);
            } else if (kind == u"older appended") {
                bytes = older(3, 5);
            } else if (kind == u"older 10000") {
                bytes = older(10000, 10000);
            }
            made.insert(kind, bytes);
        }
        const QByteArray bytes = made.value(kind);
        QVERIFY(!bytes.isEmpty());
        // A size past the built file is allowed only when it is not a whole number of records. For
        // example, a sample of 11201 records plus 100 bytes gets 100 'x' bytes appended.
        QVERIFY(size <= bytes.size() || size % TCarte::Size != 0);
        QByteArray kept = size == 0 ? bytes : bytes.left(size);
        if (size > bytes.size())
            kept += QByteArray(size - bytes.size(), 'x');
        const QString p = path(QStringLiteral("Coupé.dat"));
        QVERIFY(fixtures::writeBytes(p, kept));

        GameFile f(p);
        QVERIFY(f.open());
        QCOMPARE(f.isWhole(), told.isEmpty());
        if (told.isEmpty()) {
            QCOMPARE(f.error(), GameFile::Error::None);
            // cutShortReason gives the same verdict as opening the file: nothing for a whole game,
            // otherwise exactly the errorString text.
            QCOMPARE(GameFile::cutShortReason(p), std::nullopt);
        } else {
            QCOMPARE(f.error(), GameFile::Error::CutShort);
            const QString why = f.errorString();
            QVERIFY2(why.contains(told) && why.contains(QStringLiteral("« Coupé.dat »"))
                         && why.endsWith(QStringLiteral("il est endommagé")),
                     qPrintable(why));
            QCOMPARE(GameFile::cutShortReason(p), std::optional<QString>(why));
        }
        f.close();
        // Opening and checking never repair or truncate the file; its bytes stay exactly as
        // written.
        QCOMPARE(fixtures::readBytes(p), kept); // only read
    }
};

VQ_TEST_MAIN(TestGameFile)
#include "test_game_file.moc"
