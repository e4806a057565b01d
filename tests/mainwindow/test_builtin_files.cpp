/*
 * Tests the files the program writes from its built-in data: the sample lotto game, model files,
 * and the sound and presentation databases. init wipes the data folder and recreates its folders
 * before each test, so every case starts from the same tree. The database tests check each created
 * record byte by byte, check that a later record gets the next number, and check that a deleted
 * database file is not created again. DiskSyncs counts and refuses disk syncs, to check that an
 * added record is synced once and removed again when its sync fails.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/sample_game.h"
#include "mainwindow/builtin_files.h"
#include "models/layout_model.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {
} // namespace

class TestBuiltinFiles : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QDir(GetSpecialFolderPath()).removeRecursively();
        QString failure;
        // createDataFolders must succeed here, or every later path would point into folders that
        // do not exist.
        QVERIFY(createDataFolders(&failure));
    }

    void sampleGameIsAPlayedAutomaticLottoGame()
    {
        const QString path = SharedValues::absolute(sharedValues().STR_CHEM_CART_SL)
                             + sharedValues().DemoName + QStringLiteral(".dat");
        QVERIFY(EcritureResourceStr(QStringLiteral("rs_dmo_loto"), path));
        const QByteArray bytes = vqtest::fileBytes(path);
        QCOMPARE(bytes.size(), 6418173);
        // Comparing with sampleGameBytes checks that the resource and the generator give identical
        // files.
        QCOMPARE(sampleGameBytes(), bytes); // the same on every run

        GameFile game(path);
        QVERIFY(game.open());
        QCOMPARE(game.recordCount(), 11201);
        const TCarte header = *game.read(0);
        QCOMPARE(header.text(TCarte::DispA), QStringLiteral("AR"));
        QCOMPARE(header.text(TCarte::Tel), QStringLiteral("A"));
        QCOMPARE(header.text(TCarte::Ville), QStringLiteral("10000"));
        QCOMPARE(header.text(TCarte::DispC), QString());
        QCOMPARE(header.text(TCarte::InfMB).trimmed().size(), 7);
        QCOMPARE(header.text(TCarte::Edit), QStringLiteral("10/01/2026"));

        // The rows sample the edges of each range. Cards 1–400 are state J, 401–500 are E, and 501
        // onward are D. Coupon is N up to card 500 and S after it, and InfA and InfMB are filled
        // only for cards up to 500.
        const struct {
            int card;
            const char *state;
            const char *coupon;
        } rows[] = {{1, "J", "N"},   {400, "J", "N"},   {401, "E", "N"},   {500, "E", "N"},
                    {501, "D", "S"}, {10000, "D", "S"}, {10001, "D", "S"}, {11200, "D", "S"}};
        for (const auto &row : rows) {
            const TCarte c = *game.read(row.card);
            QCOMPARE(c.text(TCarte::Num), QString::number(row.card));
            QCOMPARE(c.text(TCarte::EtatCarte), QLatin1String(row.state));
            QCOMPARE(c.text(TCarte::Coupon), QLatin1String(row.coupon));
            const bool played = row.card <= 500;
            QCOMPARE(c.text(TCarte::InfA).isEmpty(), !played);
            QCOMPARE(c.text(TCarte::InfMB).isEmpty(), !played);
            QVERIFY(cardline::parse(c.text(TCarte::LgnCarte)).has_value());
        }
        // The checks show that cards past 10000 carry their offset from 10000, padded to three
        // digits: 10001 gives 001 and 11200 gives 200.
        QCOMPARE(game.read(10001)->text(TCarte::DispC), QStringLiteral("001"));
        QCOMPARE(game.read(11200)->text(TCarte::DispC), QStringLiteral("200"));
    }

    void modelResourcesAndUnknownNames()
    {
        const QString model =
            modelFolder(ModelKind::Bingo) + QStringLiteral("6 Grilles par page.dat");
        QVERIFY(EcritureResourceStr(QStringLiteral("MDRESOURCEBNG_5"), model));
        QCOMPARE(QFileInfo(model).size(), 25272);

        const QString nowhere = GetSpecialFolderPath() + QStringLiteral("/nothing.dat");
        QString error;
        // An unknown resource name must fail, give an error text, and leave no file behind.
        QVERIFY(!EcritureResourceStr(QStringLiteral("MDRESOURCELT_9"), nowhere, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(nowhere));
    }

    void databasesGetOneFirstRecord()
    {
        QString failure;
        QCOMPARE(createSoundDatabase(&failure), DatabaseStart::Done);
        QCOMPARE(createPresentationDatabase(&failure), DatabaseStart::Done);
        const QByteArray son =
            vqtest::fileBytes(soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat"));
        const QByteArray pres =
            vqtest::fileBytes(presentationDatabaseFolder() + QStringLiteral("/BdFichPres.dat"));
        QCOMPARE(son.size(), 300);
        QCOMPARE(pres.size(), 144);
        // The first record begins with a four-byte record number of zero. Its text fields follow,
        // each as a length byte and then the text, so "\x05HELLO" is 5 followed by five letters.
        QCOMPARE(son.left(4), QByteArray(4, '\0'));
        QCOMPARE(son.mid(4, 6), QByteArray("\x05HELLO"));
        QCOMPARE(son.mid(92, 10), QByteArray("\x09NMFICHIER"));
        QCOMPARE(pres.mid(4, 8), QByteArray("\x07"
                                            "BONJOUR"));
        QCOMPARE(pres.mid(35, 7), QByteArray("\x06GDPLUS"));
        // Everything else stays zero.
        QCOMPARE(son.count('\0'), 300 - 6 - 10);

        // The next record is numbered after the ones already there.
        QVERIFY(EcrtFichSon(QStringLiteral("BdFichSon"), QStringLiteral("X"), QStringLiteral("wav"),
                            QStringLiteral("a.wav"), QStringLiteral("Y"), QStringLiteral("N"),
                            QStringLiteral("Y"), QStringLiteral("N")));
        const QByteArray two =
            vqtest::fileBytes(soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat"));
        QCOMPARE(two.size(), 600);
        // The second record starts at byte 300, and its number 1 is stored as four bytes with the
        // low byte first.
        QCOMPARE(two.mid(300, 4), QByteArray("\x01\0\0\0", 4));

        // Created only with its folder: a deleted file stays deleted.
        QFile::remove(soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat"));
        // The folder still exists, so the start reports Done without creating the file again. The
        // addition that follows then fails instead of creating the file.
        QCOMPARE(createSoundDatabase(&failure), DatabaseStart::Done);
        QVERIFY(!QFileInfo::exists(soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat")));
        QVERIFY(
            !EcrtFichSon(QStringLiteral("BdFichSon"), QStringLiteral("X"), {}, {}, {}, {}, {}, {}));
        QVERIFY(!QFileInfo::exists(soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat")));
    }

    // A record added to the sound or presentation database is on the disk
    // before it is told added: one sync of the file; a disk that refuses it
    // fails the addition.
    void addedRecordsAreSyncedOnce_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<int>("refusal");
        // Four rows: sounds or presentations, each with the sync succeeding and with the sync
        // refused with EIO.
        for (bool sound : {true, false})
            for (int refusal : {0, EIO})
                QTest::addRow("%s, %s", sound ? "sounds" : "presentations",
                              refusal != 0 ? "the disk refuses" : "synced")
                    << sound << refusal;
    }
    void addedRecordsAreSyncedOnce()
    {
        QFETCH(bool, sound);
        QFETCH(int, refusal);
        QString failure;
        QCOMPARE(sound ? createSoundDatabase(&failure) : createPresentationDatabase(&failure),
                 DatabaseStart::Done);
        const QString path = sound
                                 ? soundDatabaseFolder() + QStringLiteral("/BdFichSon.dat")
                                 : presentationDatabaseFolder() + QStringLiteral("/BdFichPres.dat");
        QVERIFY(QFileInfo(path).isFile());
        const qint64 sizeBefore = QFileInfo(path).size();
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        QString error;
        const bool added =
            sound
                ? EcrtFichSon(QStringLiteral("BdFichSon"), QStringLiteral("X"),
                              QStringLiteral("wav"), QStringLiteral("a.wav"), QStringLiteral("Y"),
                              QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("N"), &error)
                : EcrtFichPres(QStringLiteral("BdFichPres"), QStringLiteral("X"),
                               QStringLiteral("GDPLUS"), {}, {}, {}, QStringLiteral("N"), {}, {},
                               {}, QStringLiteral("Y"), &error);
        // Exactly one sync is expected, even when it is refused, so a retry or a skipped sync both
        // fail here.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(added, refusal == 0);
        // A record told not added is not left at the end of the file, and
        // the failure names it.
        if (refusal != 0) {
            // A refused sync must truncate the file back to its earlier size, so no half-added
            // record stays on the disk.
            QCOMPARE(QFileInfo(path).size(), sizeBefore);
            QCOMPARE(error, syncFailureText(path, refusal));
        }
    }

    void databaseFolderThatCannotBeMade()
    {
        QFile f(soundDatabaseFolder());
        // Creates the parent and then removes the folder itself, so the folder is missing when the
        // database start tries to make it.
        QVERIFY(QDir().mkpath(QFileInfo(soundDatabaseFolder()).path()));
        QDir(soundDatabaseFolder()).removeRecursively();
        // Its parent is a file: the folder cannot be made.
        QDir(SharedValues::absolute(sharedValues().STR_CHEM_DOSS)).removeRecursively();
        // An empty file takes the place of the STR_CHEM_DOSS folder, so no folder can be made
        // beneath it.
        QFile blocker(SharedValues::absolute(sharedValues().STR_CHEM_DOSS));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QString failure;
        // Both starts report FolderRefused, each with its own failure text.
        QCOMPARE(createSoundDatabase(&failure), DatabaseStart::FolderRefused);
        QCOMPARE(failure, QStringLiteral("Impossible de créer le repertoire des Bdd Presentation"));
        QCOMPARE(createPresentationDatabase(&failure), DatabaseStart::FolderRefused);
        QCOMPARE(failure, QStringLiteral("Impossible de créer le repertoire des AfficheBdd"));
    }
};

VQ_TEST_MAIN(TestBuiltinFiles)
#include "test_builtin_files.moc"
