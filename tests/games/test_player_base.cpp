/*
 * Tests the player base: the 428-byte `TBaseJoueur` record, the `.dat` files that `create`, `list`
 * and `remove` handle in a folder, and the `File` class that appends, reads, blanks and lists
 * players by their position in the file. Each test works in the folder returned by `baseFolder`,
 * and `cleanup` deletes it after each test so no file carries over. The tests for failed writes
 * cause real failures, either through a file-size limit or through the sync refusals that
 * `DiskSyncs` injects. They check that the file keeps only whole records and that the error names
 * the cause.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "game_fixtures.h"
#include "games/player_base.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace playerbase;

namespace {

HolderDetails dupont()
{
    // The "Bât. B" address line contains a non-ASCII character, which tests the single-byte
    // encoding used on disk.
    return {QStringLiteral("DUPONT"),    QStringLiteral("Jean"),  QStringLiteral("1 rue Haute"),
            QStringLiteral("Bât. B"),    QStringLiteral("69001"), QStringLiteral("Lyon"),
            QStringLiteral("0102030405")};
}

// The folder is created on demand because `cleanup` removes it after every test.
QString baseFolder()
{
    const QString f = folder();
    QDir().mkpath(f);
    return f;
}

} // namespace

class TestPlayerBase : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDir(baseFolder()).removeRecursively(); }

    void recordIsByteExact()
    {
        QByteArray expected(TBaseJoueur::Size, '\0');
        // 263 is 0x0107, so the low byte 7 comes first, then 1.
        expected[0] = 7; // NumEnrg, little endian
        expected[1] = 1;
        const auto put = [&expected](int offset, const QByteArray &text) {
            expected[offset] = char(text.size());
            expected.replace(offset + 1, text.size(), text);
        };
        // Each field is a length byte followed by its characters: Nom 15 wide at 4, Prenom 15 at
        // 20, Adres1 and Adres2 35 at 36 and 72, CP 5 at 108, Ville 30 at 114, Tel 14 at 145,
        // ending at 160.
        put(4, "DUPONT");
        put(20, "Jean");
        put(36, "1 rue Haute");
        put(72, "B\xE2t. B"); // Windows-1252
        put(108, "69001");
        put(114, "Lyon");
        put(145, "0102030405");

        const TBaseJoueur r = TBaseJoueur::player(263, dupont());
        QCOMPARE(r.bytes(), expected);
        QCOMPARE(r.numEnrg(), 263);
        QVERIFY(!r.hidden());

        // Spare bytes written by another program survive a read and a write.
        QByteArray foreign = expected;
        // Byte 200 lies in the spare area and byte 427 is the last byte of the record. The record
        // must keep them without change.
        foreign[200] = 'x';
        foreign[427] = 'y';
        QCOMPARE(TBaseJoueur(foreign).bytes(), foreign);
        QCOMPARE(TBaseJoueur(foreign).details(), dupont());

        const TBaseJoueur gone = TBaseJoueur::blanked(3);
        // Only two bytes are nonzero: NumEnrg's low byte, 3, and the hidden flag, 1, at byte 426.
        QCOMPARE(gone.bytes().count('\0'), TBaseJoueur::Size - 2);
        QCOMPARE(gone.numEnrg(), 3);
        QVERIFY(gone.hidden());
        QCOMPARE(gone.bytes().at(426), '\1');
    }

    void fieldsAreCutAndLengthsClamped()
    {
        HolderDetails d;
        d.nom = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        d.cp = QStringLiteral("690012");
        d.tel = QString(20, u'9');
        const TBaseJoueur r = TBaseJoueur::player(0, d);
        // Text longer than a field is cut to the field's width: Nom to 15 characters, CP to 5, Tel
        // to 14.
        QCOMPARE(r.text(TBaseJoueur::Nom), QStringLiteral("ABCDEFGHIJKLMNO"));
        QCOMPARE(r.text(TBaseJoueur::CP), QStringLiteral("69001"));
        QCOMPARE(r.text(TBaseJoueur::Tel), QString(14, u'9'));

        // A length byte past the field's width reads only the field.
        QByteArray bytes = r.bytes();
        bytes[4] = char(200);
        QCOMPARE(TBaseJoueur(bytes).text(TBaseJoueur::Nom).size(), 15);
        // A short record is padded with zeros, never read past.
        const TBaseJoueur cut(bytes.left(10));
        QCOMPARE(cut.bytes().size(), TBaseJoueur::Size);
        QCOMPARE(cut.bytes().mid(10), QByteArray(TBaseJoueur::Size - 10, '\0'));
    }

    void createRefusesBadNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("file");
        // The name is trimmed and path or drive separators become '-'. The new file is empty.
        QTest::newRow("cleaned") << "  Club/Nord:2 " << int(CreateResult::Created)
                                 << "Club-Nord-2.dat";
        QTest::newRow("nothing typed") << "" << int(CreateResult::NoText) << "";
        QTest::newRow("blanks only") << "   " << int(CreateResult::BlankName) << "";
        // The existing Club.dat is reported by name and is not overwritten. It must still hold
        // "keep" afterwards.
        QTest::newRow("exists") << "Club" << int(CreateResult::Exists) << "Club.dat";
    }
    void createRefusesBadNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, file);
        const QString dir = baseFolder();
        QVERIFY(fixtures::writeBytes(dir + "/Club.dat", "keep"));

        const Creation c = create(dir, typed);
        QCOMPARE(int(c.result), result);
        QCOMPARE(c.name, file);
        const QStringList listed = list(dir).value();
        if (c.result == CreateResult::Created) {
            QCOMPARE(QFileInfo(dir + "/" + file).size(), 0);
            QVERIFY(listed.contains(file));
        }
        QCOMPARE(fixtures::readBytes(dir + "/Club.dat"), QByteArray("keep"));
        // Club.dat is always listed, so a successful create makes the count two.
        QCOMPARE(listed.size(), c.result == CreateResult::Created ? 2 : 1);
    }

    void createWithoutFolderAndListing()
    {
        const QString dir = baseFolder();
        QCOMPARE(create(dir + "/missing", "Club").result, CreateResult::NoFolder);
        QVERIFY(!list(dir + "/missing"));

        for (const char *name : {"b.dat", "A.dat", "c.DAT", "d.txt", "e.dat.bak"})
            QVERIFY(fixtures::writeBytes(dir + "/" + name, {}));
        QDir().mkpath(dir + "/sub.dat");
        // Only regular files ending in exactly ".dat" are listed. Upper case ".DAT", other
        // extensions, a ".dat.bak" file and a directory named sub.dat are all left out.
        QCOMPARE(list(dir).value(), (QStringList{"A.dat", "b.dat"}));

        QVERIFY(remove(dir, "b.dat"));
        QVERIFY(!QFileInfo::exists(dir + "/b.dat"));
        // A name that climbs out of the folder is refused.
        QVERIFY(!remove(dir, "../A.dat"));
    }

    void playersAreAddressedByPosition()
    {
        const QString path = baseFolder() + "/Club.dat";
        QVERIFY(fixtures::writeBytes(path, {}));
        File base(path);
        HolderDetails a = dupont(), b = dupont(), c = dupont();
        b.nom = QStringLiteral("MARTIN");
        c.nom = QStringLiteral("BERNARD");
        QVERIFY(base.append(a));
        QVERIFY(base.append(b));
        QVERIFY(base.append(c));
        // Appended records are numbered by their position in the file, so the third one carries 2.
        QCOMPARE(base.read(2)->numEnrg(), 2);

        // A stored position that lies must not steer a pick or a deletion.
        QByteArray bytes = fixtures::readBytes(path);
        // This is the low byte of the second record's NumEnrg, which now claims 99 while the
        // record sits at position 1.
        bytes[TBaseJoueur::Size] = char(99);
        QVERIFY(fixtures::writeBytes(path, bytes));
        QCOMPARE(base.read(1)->text(TBaseJoueur::Nom), QStringLiteral("MARTIN"));
        QVERIFY(base.blank(1));
        QCOMPARE(QFileInfo(path).size(), 3 * TBaseJoueur::Size);
        // The blanked record is numbered by its position (1), not by the stored number 99.
        QCOMPARE(base.read(1)->bytes(), TBaseJoueur::blanked(1).bytes());
        QCOMPARE(base.read(2)->text(TBaseJoueur::Nom), QStringLiteral("BERNARD"));

        // Blanked records are skipped, so positions 0 and 2 remain, each tagged with where it lies
        // in the file.
        const QList<Entry> active = base.activePlayers().value();
        QCOMPARE(active.size(), 2);
        QCOMPARE(active[0].position, 0);
        QCOMPARE(active[1].position, 2);
        QCOMPARE(active[1].nom, QStringLiteral("BERNARD"));

        // Position 3 is one past the last record. The call fails with OutOfRange and the file
        // keeps its size.
        QVERIFY(!base.blank(3));
        QCOMPARE(base.error(), File::Error::OutOfRange);
        QCOMPARE(QFileInfo(path).size(), 3 * TBaseJoueur::Size);
    }

    // The remains of an append cut short are dropped by the next write, so
    // the base is not refused for ever.
    void partialRecordIsDroppedByTheNextWrite()
    {
        const QString path = baseFolder() + "/Odd.dat";
        const QByteArray first = TBaseJoueur::player(0, dupont()).bytes();
        QVERIFY(fixtures::writeBytes(path, first + QByteArray(5, 'z')));
        File base(path);
        // The 5 stray bytes make the file no whole number of records. Reading still lists the one
        // whole record.
        QVERIFY(!base.isWhole());
        QCOMPARE(base.activePlayers()->size(), 1);
        QVERIFY(base.blank(0));
        QVERIFY(base.isWhole());
        // Blanking truncates the tail, so the file is exactly one blanked record.
        QCOMPARE(fixtures::readBytes(path), TBaseJoueur::blanked(0).bytes());

        QVERIFY(fixtures::writeBytes(path, first + QByteArray(5, 'z')));
        QVERIFY(base.append(dupont()));
        // The append cuts the 5 stray bytes first, so the new record lands at position 1 and is
        // numbered 1.
        QCOMPARE(fixtures::readBytes(path), first + TBaseJoueur::player(1, dupont()).bytes());

        File missing(baseFolder() + "/none.dat");
        QVERIFY(!missing.activePlayers());
        QVERIFY(!missing.append(dupont()));
        // A missing file makes both reading and appending fail, and the error says why.
        QCOMPARE(missing.error(), File::Error::Missing);
    }

    // The disk fills in the middle of a record (a file-size limit stands in
    // for a full disk): the base keeps its whole records and says why.
    void appendOnAFullDiskLeavesTheBaseAsItWas()
    {
        const QString path = baseFolder() + "/Full.dat";
        const QByteArray before = TBaseJoueur::player(0, dupont()).bytes();
        QVERIFY(fixtures::writeBytes(path, before));
        File base(path);

        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        // Exceeding the limit would otherwise raise SIGXFSZ and kill the test. With the signal
        // ignored, the write fails with EFBIG.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // The limit leaves 100 bytes free, less than one 428-byte record, so the append breaks off
        // partway through.
        small.rlim_cur = rlim_t(before.size() + 100);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        const bool appended = base.append(dupont());
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!appended);
        QCOMPARE(base.error(), File::Error::WriteFailed);
        QCOMPARE(base.errorString(), systemReason(EFBIG));
        // The 100 bytes written before the failure are removed. The file holds only the record it
        // had before.
        QCOMPARE(fixtures::readBytes(path), before);

        // Space again: the next add works.
        QVERIFY(base.append(dupont()));
        QCOMPARE(base.recordCount(), 2);
        QVERIFY(base.isWhole());
    }

    // A player added or deleted is on the disk before the write is done: one
    // sync of the base. A sync the disk refuses fails the write, the base
    // named.
    void writesAreOnTheDiskBeforeTheyAreDone_data()
    {
        QTest::addColumn<bool>("append"); // else the first player deleted
        QTest::addColumn<int>("refusal");
        QTest::newRow("append") << true << 0;
        QTest::newRow("append, the disk refuses") << true << EIO;
        QTest::newRow("delete") << false << 0;
        QTest::newRow("delete, the disk is full at the sync") << false << ENOSPC;
    }
    void writesAreOnTheDiskBeforeTheyAreDone()
    {
        QFETCH(bool, append);
        QFETCH(int, refusal);
        const QString path = baseFolder() + "/Club.dat";
        QVERIFY(fixtures::writeBytes(path, TBaseJoueur::player(0, dupont()).bytes()));
        File base(path);
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        // The expected result follows the injected refusal: success only when the sync goes
        // through.
        QCOMPARE(append ? base.append(dupont()) : base.blank(0), refusal == 0);
        // Exactly one sync of the base, whether it succeeds or fails.
        QCOMPARE(syncs.syncsOf(path), 1);
        if (refusal == 0)
            return;
        // A player told not added is not left at the end of the base.
        QCOMPARE(QFileInfo(path).size(), TBaseJoueur::Size);
        QCOMPARE(base.error(), File::Error::WriteFailed);
        QCOMPARE(base.errorString(), syncFailureText(path, refusal));
        // The message names the base file between « and » quotes.
        QVERIFY(base.errorString().contains(QStringLiteral("« Club.dat »")));
    }

    void searchByPrefixWraps_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("row");
        // Matching ignores case: "mar" finds MARTIN at row 1.
        QTest::newRow("case ignored") << "mar" << 0 << 1;
        // Starting at row 2, the search runs past the end and wraps round to Bernard at row 0.
        QTest::newRow("wraps") << "ber" << 2 << 0;
        // From row 2 (Petit), the next name starting with m is Moreau at row 3.
        QTest::newRow("next match") << "m" << 2 << 3;
        QTest::newRow("none") << "z" << 0 << -1;
        // An empty prefix matches nothing and returns -1, like a prefix with no match.
        QTest::newRow("empty") << "" << 0 << -1;
    }
    void searchByPrefixWraps()
    {
        QFETCH(QString, prefix);
        QFETCH(int, start);
        QFETCH(int, row);
        const QStringList names{"Bernard", "MARTIN", "Petit", "Moreau"};
        QCOMPARE(findByPrefix(names, prefix, start), row);
    }
};

VQ_TEST_MAIN(TestPlayerBase)
#include "test_player_base.moc"
