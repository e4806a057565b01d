/*
 * Tests the helpers that clean game names, pad numbers, read a game's draw kind from its header
 * record, and create, sync and read back the header's barcode id, plus the scanner rules that turn
 * typed digits into a card number. Each case writes game files into a sandboxed games folder
 * through fixtures, calls the helpers by bare file name, and checks both their results and the
 * bytes left on disk. The barcode cases use seeded QRandomGenerator instances, and DiskSyncs and
 * RefusedWrites objects held in std::optional that are reset or re-emplaced between steps to
 * change what the disk accepts. initTestCase must run first, because every case builds its paths
 * from m_folder.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "game_fixtures.h"
#include "games/card_record.h"
#include "games/game_header.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <optional>

class TestGameHeader : public QObject {
    Q_OBJECT

    QString m_folder;

    // Writes a game file whose first record is the given header, followed by fixture cards
    // numbered 1 to cards. With the default of 2, the file holds three records.
    void writeGame(const QString &name, const TCarte &header, int cards = 2)
    {
        QList<TCarte> records{header};
        for (int n = 1; n <= cards; ++n)
            records << fixtures::card(n);
        QVERIFY(fixtures::writeRecords(m_folder + u'/' + name, records));
    }

private slots:
    void initTestCase() { m_folder = fixtures::makeGamesFolder(); }

    void gamesFolderLiesInTheDataFolder()
    {
        QVERIFY(m_folder.startsWith(vqtest::sandboxDir()));
        QVERIFY(m_folder.endsWith(QStringLiteral("/TaqueralPlus2E/Cartes")));
        // gameFilePath joins the folder and the name with a single slash, the same form the other
        // tests build by hand as m_folder + '/' + name.
        QCOMPARE(gameFilePath(QStringLiteral("a.dat")), m_folder + QStringLiteral("/a.dat"));
    }

    void traiteNomFic_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        // Each forbidden character becomes '-' one for one, so "12/05:" becomes "12-05-" and the
        // trailing '*' becomes '-'.
        QTest::newRow("example") << QStringLiteral("Loto 12/05: salle*")
                                 << QStringLiteral("Loto 12-05- salle-");
        QTest::newRow("all eleven")
            << QStringLiteral("/\\:*?\"<>[]|") << QStringLiteral("-----------");
        // Spaces, accents, apostrophes, parentheses and dots pass through unchanged, including the
        // leading and trailing spaces, so the name is not trimmed.
        QTest::newRow("untouched") << QStringLiteral("  Noël d'été (2024) ..  ")
                                   << QStringLiteral("  Noël d'été (2024) ..  ");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("slash") << QStringLiteral("Loto/Samedi") << QStringLiteral("Loto-Samedi");
    }
    void traiteNomFic()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QCOMPARE(TraiteNomFic(typed), cleaned);
        // Because replacement is one character for one, the cleaned name always has the typed
        // length.
        QCOMPARE(TraiteNomFic(typed).size(), typed.size());
    }

    void addLeadingZeros_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("len");
        QTest::addColumn<QString>("padded");
        QTest::newRow("card") << QStringLiteral("7") << 5 << QStringLiteral("00007");
        // A source longer than len is returned whole rather than cut to len.
        QTest::newRow("never cut") << QStringLiteral("123") << 2 << QStringLiteral("123");
        // An empty source gives len zeros, for example 3 gives "000".
        QTest::newRow("empty") << QString() << 3 << QStringLiteral("000");
        QTest::newRow("exact") << QStringLiteral("200") << 3 << QStringLiteral("200");
        QTest::newRow("zero width") << QStringLiteral("5") << 0 << QStringLiteral("5");
    }
    void addLeadingZeros()
    {
        QFETCH(QString, source);
        QFETCH(int, len);
        QFETCH(QString, padded);
        QCOMPARE(AddLeadingZeros(source, len), padded);
    }

    void gameKindLookups()
    {
        // Loto.dat's header is built without a kind and Bingo.dat's with "US". The files after it
        // each break one condition the lookups need.
        writeGame(QStringLiteral("Loto.dat"), fixtures::header(QStringLiteral("11200")));
        writeGame(QStringLiteral("Bingo.dat"),
                  fixtures::header(QStringLiteral("10000"), QStringLiteral("US")));
        // The first record is a plain card carrying the same DispC and DispA texts a header would.
        // The lookups still return nothing, because that record is not a header.
        TCarte noHeader = fixtures::card(5);
        noHeader.setText(TCarte::DispC, u"US");
        noHeader.setText(TCarte::DispA, u"AR");
        writeGame(QStringLiteral("NoHeader.dat"), noHeader);
        // This header's Num field is not a number, and that is enough for the lookup to return
        // empty.
        TCarte badNum = fixtures::header(QStringLiteral("10000"), QStringLiteral("US"));
        badNum.setText(TCarte::Num, u"zéro");
        writeGame(QStringLiteral("BadNum.dat"), badNum);
        // Ten zero bytes are shorter than one record. A missing file below gives the same empty
        // result rather than an error.
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Short.dat"), QByteArray(10, 0)));

        QCOMPARE(RechercheTypeTir(QStringLiteral("Loto.dat")), QString());
        QCOMPARE(RechercheTypeTir(QStringLiteral("Bingo.dat")), QStringLiteral("US"));
        QCOMPARE(RechercheTypeTir(QStringLiteral("NoHeader.dat")), QString());
        QCOMPARE(RechercheTypeTir(QStringLiteral("BadNum.dat")), QString());
        QCOMPARE(RechercheTypeTir(QStringLiteral("Short.dat")), QString());
        QCOMPARE(RechercheTypeTir(QStringLiteral("Absent.dat")), QString());

        // RechercheTypeTirLg reads another field: it gives "AR" for Loto, where RechercheTypeTir
        // gave nothing.
        QCOMPARE(RechercheTypeTirLg(QStringLiteral("Loto.dat")), QStringLiteral("AR"));
        QCOMPARE(RechercheTypeTirLg(QStringLiteral("NoHeader.dat")), QString());
        QCOMPARE(RechercheTypeTirLg(QStringLiteral("Short.dat")), QString());

        // Any folder, and the kind rather than the mark.
        const QString other = vqtest::sandboxDir() + QStringLiteral("/elsewhere");
        QDir().mkpath(other);
        QVERIFY(
            QFile::copy(m_folder + QStringLiteral("/Bingo.dat"), other + QStringLiteral("/B.dat")));
        QVERIFY(
            QFile::copy(m_folder + QStringLiteral("/Loto.dat"), other + QStringLiteral("/L.dat")));
        // RechercheTypeTirLgChem takes a full path, so it reads copies outside the games folder.
        // Its results match RechercheTypeTir (US for Bingo, empty for Loto), not
        // RechercheTypeTirLg's "AR".
        QCOMPARE(RechercheTypeTirLgChem(other + QStringLiteral("/B.dat")), QStringLiteral("US"));
        QCOMPARE(RechercheTypeTirLgChem(other + QStringLiteral("/L.dat")), QString());
        QCOMPARE(RechercheTypeTirLgChem(other + QStringLiteral("/none.dat")), QString());
    }

    void barcodeIdIsCreatedOnceAndKept()
    {
        const QString name = QStringLiteral("Codes.dat");
        writeGame(name, fixtures::header(QStringLiteral("11200")), 3);
        const QString path = m_folder + u'/' + name;
        const QByteArray before = fixtures::readBytes(path);
        // A fresh header has no barcode id yet.
        QCOMPARE(RechercheCodeBarre(name), QString());

        QRandomGenerator rng(42);
        const QString id = CreationEnregistrementCodeBarre(name, &rng);
        // The returned id is seven digits followed by ten spaces, 17 characters in all, the stored
        // form that storedBarcodeId produces.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{7} {10}$")).match(id).hasMatch(),
                 qPrintable(id));
        const int value = id.trimmed().toInt();
        QVERIFY(value >= 1 && value <= 9989998);

        // Only the header's InfMB changed.
        const QByteArray after = fixtures::readBytes(path);
        QCOMPARE(after.size(), before.size());
        const FieldSpec &infMB = TCarte::layout().fields[TCarte::InfMB];
        // Every byte before InfMB's offset, and every byte from 18 past it, must match the old
        // file. The write therefore touches only that window of the header.
        QCOMPARE(after.left(infMB.offset), before.left(infMB.offset));
        QCOMPARE(after.mid(infMB.offset + 18), before.mid(infMB.offset + 18));
        // Parsing the first Size bytes as a record gives back the id in InfMB, padding included.
        QCOMPARE(TCarte(after.left(TCarte::Size)).text(TCarte::InfMB), id);

        // A second call returns the same id and writes nothing.
        QCOMPARE(CreationEnregistrementCodeBarre(name, &rng), id);
        QCOMPARE(RechercheCodeBarre(name), id);
        QCOMPARE(fixtures::readBytes(path), after);
    }

    // Cards are printed with the game's code once it is made: it is on the
    // disk before it is used, and a disk that refuses it makes none.
    void barcodeIdIsSyncedBeforeItIsUsed_data()
    {
        // Zero lets the sync succeed; any other value is the errno that failSyncsOf makes the game
        // file's sync fail with.
        QTest::addColumn<int>("refusal");
        QTest::newRow("synced") << 0;
        QTest::newRow("the disk refuses") << EIO;
    }
    void barcodeIdIsSyncedBeforeItIsUsed()
    {
        QFETCH(int, refusal);
        const QString name = QStringLiteral("Code sur disque.dat");
        writeGame(name, fixtures::header(QStringLiteral("11200")), 3);
        const QString path = m_folder + u'/' + name;
        const QByteArray before = fixtures::readBytes(path);
        // DiskSyncs is held in an optional so that emplace can later replace it with a fresh
        // instance that refuses nothing and counts from zero.
        std::optional<DiskSyncs> syncs(std::in_place);
        if (refusal != 0)
            syncs->failSyncsOf(path, refusal);
        QRandomGenerator rng(7);
        QString error;
        const QString id = CreationEnregistrementCodeBarre(name, &rng, &error);
        // Exactly one sync of the game file is made per creation, whether or not it is refused.
        QCOMPARE(syncs->syncsOf(path), 1);
        if (refusal == 0) {
            QVERIFY(!id.trimmed().isEmpty());
            QVERIFY(error.isEmpty());
            return;
        }
        // Refused: no code, the write failure named, and none left in the
        // system's memory for the next reader to take for the game's.
        QCOMPARE(id, QString());
        QCOMPARE(error, syncFailureText(path, refusal));
        QCOMPARE(RechercheCodeBarre(name), QString());
        // After a refused sync the file is byte-identical to before, so the written code was taken
        // back out.
        QCOMPARE(fixtures::readBytes(path), before);

        // The disk taking it again: the next use makes one and syncs it.
        syncs.emplace();
        const QString later = CreationEnregistrementCodeBarre(name, &rng, &error);
        QVERIFY(!later.trimmed().isEmpty());
        // The count belongs to the new DiskSyncs, so 1 here counts only the sync of the second
        // creation.
        QCOMPARE(syncs->syncsOf(path), 1);
        QCOMPARE(RechercheCodeBarre(name), later);
    }

    // A disk that refuses the code's sync and then every write: the code
    // stays in the header as it is read, yet it is told and never the
    // game's in this run, however often it is asked for; once the disk
    // takes writes again, a new code is made and synced.
    void refusedCodeThatCantBeTakenBackIsNeverUsed()
    {
        const QString name = QStringLiteral("Disque en panne.dat");
        writeGame(name, fixtures::header(QStringLiteral("11200")), 3);
        const QString path = m_folder + u'/' + name;
        // Reads the header's InfMB straight from disk, trimmed, so the file's content is checked
        // apart from what RechercheCodeBarre reports.
        const auto codeInFile = [&path] {
            return TCarte(fixtures::readBytes(path).left(TCarte::Size))
                .text(TCarte::InfMB)
                .trimmed();
        };
        std::optional<DiskSyncs> syncs(std::in_place);
        syncs->failSyncsOf(path, EIO);
        std::optional<RefusedWrites> writes(std::in_place, path, EIO, 1);
        QRandomGenerator rng(11);
        QString error;
        QCOMPARE(CreationEnregistrementCodeBarre(name, &rng, &error), QString());
        QCOMPARE(writes->writes, 2);
        const QString refused = codeInFile();
        QVERIFY(!refused.isEmpty());
        // The error joins the sync failure text and, on a new line, a sentence naming the game and
        // the system reason for the failed write.
        QCOMPARE(error, syncFailureText(path, EIO)
                            + QStringLiteral("\nLe code refusé n'a pas pu être retiré du jeu « "
                                             "Disque en panne.dat » (erreur d'écriture : ")
                            + systemReason(EIO)
                            + QStringLiteral(") : il ne sera utilisé pour aucune carte."));
        // The refused code is still in the header, yet RechercheCodeBarre gives nothing for it.
        QCOMPARE(RechercheCodeBarre(name), QString());

        // Asked again while the disk still refuses: told, and still none.
        error.clear();
        QCOMPARE(CreationEnregistrementCodeBarre(name, &rng, &error), QString());
        // On the repeat call the error is only the write failure text, with no sync failure part.
        QCOMPARE(error, writeFailureText(path, QStringLiteral("erreur d'écriture : ")
                                                   + systemReason(EIO)));
        QCOMPARE(codeInFile(), refused);
        QCOMPARE(RechercheCodeBarre(name), QString());

        // The same game under another name keeps what its disk refused.
        const QString renamed = QStringLiteral("Disque renommé.dat");
        // Under another file name the game still yields no code, so the refusal does not depend on
        // the name. Renaming it back keeps the later paths valid.
        QVERIFY(QFile::rename(path, m_folder + u'/' + renamed));
        QCOMPARE(RechercheCodeBarre(renamed), QString());
        QVERIFY(QFile::rename(m_folder + u'/' + renamed, path));

        // Dropping RefusedWrites and re-emplacing DiskSyncs lets both writes and syncs through
        // again.
        writes.reset();
        syncs.emplace();
        error.clear();
        const QString later = CreationEnregistrementCodeBarre(name, &rng, &error).trimmed();
        QVERIFY(error.isEmpty());
        QVERIFY(!later.isEmpty());
        QVERIFY(later != refused);
        QCOMPARE(syncs->syncsOf(path), 1);
        // The one sync ran after the file held its final bytes.
        QVERIFY(syncs->syncSawFinalContentOf(path));
        QCOMPARE(codeInFile(), later);
        QCOMPARE(RechercheCodeBarre(name).trimmed(), later);
    }

    void barcodeIdNeedsAHeader()
    {
        // An unknown name gives no id and does not create the file.
        QCOMPARE(CreationEnregistrementCodeBarre(QStringLiteral("Nowhere.dat")), QString());
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/Nowhere.dat")));

        const QString name = QStringLiteral("NotAHeader.dat");
        // With a card as the first record there is no header to hold an id. Both entry points
        // refuse, and the bytes stay as they were.
        writeGame(name, fixtures::card(9));
        const QByteArray before = fixtures::readBytes(m_folder + u'/' + name);
        QCOMPARE(CreationEnregistrementCodeBarre(name), QString());
        QVERIFY(!CreaEnrgCodeBarre(name));
        QCOMPARE(fixtures::readBytes(m_folder + u'/' + name), before);

        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Tiny.dat"), QByteArray(5, '0')));
        QCOMPARE(CreationEnregistrementCodeBarre(QStringLiteral("Tiny.dat")), QString());
        QCOMPARE(fixtures::readBytes(m_folder + QStringLiteral("/Tiny.dat")), QByteArray(5, '0'));

        // A game the system won't open for writing gets no code, and says
        // why with the file named, for the print to tell it.
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/Dossier.dat")));
        QString error;
        QVERIFY(!CreaEnrgCodeBarre(QStringLiteral("Dossier.dat"), nullptr, &error));
        const QString start = writeFailureText(m_folder + QStringLiteral("/Dossier.dat"), {});
        QVERIFY2(error.startsWith(start) && error.size() > start.size(), qPrintable(error));
    }

    void barcodeTexts()
    {
        QCOMPARE(barcodeIdText(42), QStringLiteral("0000042"));
        QCOMPARE(storedBarcodeId(u"0000042"), QStringLiteral("0000042          "));
        QCOMPARE(storedBarcodeId(u"0000042").size(), 17);
        // The card barcode is the seven id digits followed by the card number padded to five:
        // "0000042" plus "00123" gives "000004200123", 12 characters.
        QCOMPARE(cardBarcode(storedBarcodeId(u"0000042"), 123), QStringLiteral("000004200123"));
        QRandomGenerator rng(1);
        // Two hundred draws from seed 1 all stay seven digits long and within 1 to 9989998.
        for (int i = 0; i < 200; ++i) {
            const QString id = RandomIdCarte(&rng);
            QCOMPARE(id.size(), 7);
            QVERIFY(id.toInt() >= 1 && id.toInt() <= 9989998);
        }
    }

    void scannerRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("card"); // -1: nothing
        const QString id = QStringLiteral("0000042          ");
        // A 12-character scan matches when its first seven digits equal the id's digits; the last
        // five give the card.
        QTest::newRow("code") << QStringLiteral("000004200123") << id << 123;
        // Only the last 12 characters count. "ab9000004210000" ends in "000004210000", which is id
        // 0000042 and card 10000.
        QTest::newRow("after noise") << QStringLiteral("ab9000004210000") << id << 10000;
        QTest::newRow("other game") << QStringLiteral("000004300123") << id << -1;
        QTest::newRow("too short") << QStringLiteral("00004200123") << id << -1;
        QTest::newRow("letter inside") << QStringLiteral("0000042001a3") << id << -1;
        // Card number 0 is never returned.
        QTest::newRow("header") << QStringLiteral("000004200000") << id << -1;
        // Without an id, no scan matches.
        QTest::newRow("no id yet") << QStringLiteral("000004200123") << QString() << -1;
    }
    void scannerRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, id);
        QFETCH(int, card);
        const std::optional<int> found = cardFromScan(typed, id);
        QCOMPARE(found.value_or(-1), card);
    }

    void scanBufferClearsOnACard()
    {
        ScanBuffer buffer;
        const QString id = QStringLiteral("1234567          ");
        std::optional<int> found;
        // Characters are fed one at a time. Once the last 12 read "123456700042", add returns 42
        // and the buffer empties.
        for (QChar c : QStringLiteral("xx123456700042"))
            if (auto f = buffer.add(c, id))
                found = f;
        QCOMPARE(found.value_or(-1), 42);
        QVERIFY(buffer.text().isEmpty());
        for (QChar c : QStringLiteral("99999999999999999"))
            QVERIFY(!buffer.add(c, id));
        // Seventeen nines match nothing, and the buffer keeps only 12 characters of them.
        QCOMPARE(buffer.text().size(), 12);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included at the end
// of the file.
VQ_TEST_MAIN(TestGameHeader)
#include "test_game_header.moc"
