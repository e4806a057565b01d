/*
 * Tests the routines that hand cards to a holder and take them back in a game file. writeGame
 * writes a seven-record game: a header plus six cards in fixed states. OpenedGame loads that game
 * into a CardTable and opens the same file read-write. distribute and takeBack update both the
 * file and the table. The tests then reread records through recordOf and compare fields or whole
 * record bytes. The overwrite question is answered by a lambda, and the player base is an empty
 * file from emptyBase. DiskSyncs counts syncs, and FileSizeLimit makes writes fail. The last tests
 * cover the order of checkDistribution's checks and how scans become a series.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "games/card_line.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/player_base.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/system_reasons.h"
#include "sales/card_distribution.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>

using namespace distribution;

namespace {

TCarte gameRecord(int number, const QString &state, const QString &holder = {})
{
    // Cells cycle 01 to 09, so records differ only by their card number and the fields set below.
    // Ville is set only when a holder is given.
    TCarte r;
    r.setText(TCarte::Num, QString::number(number));
    QStringList cells;
    for (int i = 0; i < cardline::LottoCells; ++i)
        cells << QString::number(i % 9 + 1).rightJustified(2, u'0');
    r.setText(TCarte::LgnCarte, cardline::build(number, cells));
    r.setText(TCarte::EtatCarte, state);
    r.setText(TCarte::InfA, u"texte du carton");
    r.setText(TCarte::Edit, u"01/02/2024");
    r.setText(TCarte::Nom, holder);
    if (!holder.isEmpty())
        r.setText(TCarte::Ville, u"Paris");
    return r;
}

// Cards 1-3 issued, 4 held by DUPONT, 5 by MARTIN, 6 not issued.
QString writeGame()
{
    // The path is the same on every call, so a second call rewrites the game. An empty return
    // means the open failed or the write fell short.
    const QString path = vqtest::sandboxDir() + "/Soirée.dat";
    QList<TCarte> records{
        gameRecord(0, "D"), gameRecord(1, "E"),           gameRecord(2, "E"),
        gameRecord(3, "E"), gameRecord(4, "J", "DUPONT"), gameRecord(5, "J", "MARTIN"),
        gameRecord(6, "D")};
    records[0].setText(TCarte::Num, u"0");
    QByteArray bytes;
    for (const TCarte &r : records)
        bytes += r.bytes();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

TCarte recordOf(const QString &path, int n)
{
    GameFile f(path);
    f.open();
    // A missing or unreadable record gives a default TCarte.
    return f.read(n).value_or(TCarte());
}

HolderDetails durand()
{
    // The name and the postcode are longer than their fields. The tests expect them cut to the
    // stored widths, for example the six-character postcode read back as its first five
    // characters.
    return {QStringLiteral("DURAND-LEFEBVRE-X"),
            QStringLiteral("Anne"),
            QStringLiteral("2 place du Marché"),
            QString(),
            QStringLiteral("750012"),
            QStringLiteral("Paris"),
            QStringLiteral("0601020304")};
}

QString emptyBase()
{
    const QString dir = playerbase::folder();
    QDir().mkpath(dir);
    const QString path = dir + "/Club.dat";
    QFile f(path);
    // Truncating gives a base with zero records, which lets later checks expect a record count of
    // exactly 0 or 1.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return path;
}

// The game above, its cards listed and its file open for writing, as the
// window has them when the organiser hands cards out or takes them back.
struct OpenedGame {
    // Members are initialised in declaration order. path must be filled by writeGame before file
    // is built from it, so reordering these fields would open an empty path.
    QString path = writeGame();
    CardTable table;
    GameFile file{path};
    bool ready()
    {
        // The table is loaded before the file is opened for writing, and both must succeed for a
        // test to go on.
        return table.load(path) == CardTable::Load::Loaded && file.open(GameFile::Mode::ReadWrite);
    }
};

} // namespace

class TestCardDistribution : public QObject {
    Q_OBJECT

private slots:
    void listsAndHoldersFromOneReading()
    {
        const QString path = writeGame();
        CardTable table;
        // One load gives both the state lists and the holders. Cards without a holder give empty
        // details, and an unknown card gives none.
        QCOMPARE(table.load(path), CardTable::Load::Loaded);
        QCOMPARE(table.cardsInState(CardState::Issued), (QStringList{"00001", "00002", "00003"}));
        QCOMPARE(table.cardsInState(CardState::InPlay), (QStringList{"00004", "00005"}));
        QCOMPARE(table.holder("00004"), QStringLiteral("DUPONT"));
        QCOMPARE(table.holder("00002"), QString());
        QCOMPARE(table.details("00005")->ville, QStringLiteral("Paris"));
        QCOMPARE(table.details("00001"), HolderDetails{});
        QVERIFY(!table.details("00099"));
        // A failed load reports Unreadable and leaves the table empty, discarding what the
        // previous load filled.
        QCOMPARE(table.load(path + ".gone"), CardTable::Load::Unreadable);
        QVERIFY(table.isEmpty());
    }

    void distributingWritesOnlyHolderAndState()
    {
        OpenedGame game;
        QVERIFY(game.ready());
        auto &[path, table, file] = game;
        const QList<TCarte> before{recordOf(path, 1), recordOf(path, 2), recordOf(path, 3)};
        int questions = 0;
        const Outcome out = distribute(file, table, {"00001", "00002", "00003"}, durand(),
                                       [&](const QString &) { return ++questions, int(Yes); });
        file.close();
        QCOMPARE(out.status, Outcome::Status::Done);
        QCOMPARE(out.written, (QStringList{"00001", "00002", "00003"}));
        QVERIFY(!out.playerAdded);
        QCOMPARE(questions, 0);

        for (int n = 1; n <= 3; ++n) {
            const TCarte after = recordOf(path, n);
            QCOMPARE(after.text(TCarte::Nom), QStringLiteral("DURAND-LEFEBVRE"));
            QCOMPARE(after.text(TCarte::CP), QStringLiteral("75001"));
            QCOMPARE(after.text(TCarte::Adres1), QStringLiteral("2 place du Marché"));
            QCOMPARE(after.text(TCarte::EtatCarte), QStringLiteral("J"));
            // Every byte outside the holder fields and the state is unchanged.
            TCarte expected = before[n - 1];
            // The expected record is the old record with setHolder and state J applied. Any other
            // byte that changed would fail the comparison.
            setHolder(expected, durand());
            expected.setText(TCarte::EtatCarte, u"J");
            QCOMPARE(after.bytes(), expected.bytes());
        }
        QCOMPARE(table.cardsInState(CardState::Issued), QStringList());
        QCOMPARE(table.holder("00002"), QStringLiteral("DURAND-LEFEBVRE"));

        // A shorter holder leaves nothing of the longer one behind.
        QVERIFY(file.open(GameFile::Mode::ReadWrite));
        HolderDetails shortName;
        shortName.nom = QStringLiteral("LI");
        distribute(file, table, {"00001"}, shortName, [](const QString &) { return int(Yes); });
        file.close();
        const QByteArray nomField = recordOf(path, 1).bytes().mid(282, 16);
        // The 16 bytes read back must be a length byte of 2, the two letters, and thirteen zero
        // bytes, so no letter of the longer name is left behind.
        QCOMPARE(nomField, QByteArray("\x02LI") + QByteArray(13, '\0'));
    }

    void questionNamesTheHolder()
    {
        // The question is two program texts joined around the holder's name. The second check pins
        // the exact characters on each side of the name.
        QCOMPARE(questionText("DUPONT"), Lgn(397) + "DUPONT" + Lgn(398));
        QVERIFY(questionText("DUPONT").contains(QStringLiteral(":DUPONTVoulez")));
    }

    void answersDecideWhatIsWritten_data()
    {
        QTest::addColumn<QList<int>>("answers");
        // Card 1 is only issued, so no question is asked for it. Cards 4 and 5 have holders, so
        // one question each.
        QTest::addColumn<QStringList>("holders"); // of cards 1, 4, 5 afterwards
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("asked");
        const QString d = "DURAND-LEFEBVRE";
        const int done = int(Outcome::Status::Done);
        const int cancelled = int(Outcome::Status::Cancelled);
        // Each row lists answers in question order. "no, yes" keeps card 4's holder and writes
        // cards 1 and 5. YesToAll stops further questions, so the asked count drops to 1. Cancel
        // stops before later cards but keeps the ones already written.
        QTest::newRow("yes, yes") << QList<int>{Yes, Yes} << QStringList{d, d, d} << done << 2;
        QTest::newRow("no, yes") << QList<int>{No, Yes} << QStringList{d, "DUPONT", d} << done << 2;
        QTest::newRow("no, no") << QList<int>{No, No} << QStringList{d, "DUPONT", "MARTIN"} << done
                                << 2;
        QTest::newRow("yes to all first")
            << QList<int>{YesToAll} << QStringList{d, d, d} << done << 1;
        QTest::newRow("no, then yes to all")
            << QList<int>{No, YesToAll} << QStringList{d, "DUPONT", d} << done << 2;
        QTest::newRow("cancel first")
            << QList<int>{Cancel} << QStringList{d, "DUPONT", "MARTIN"} << cancelled << 1;
        QTest::newRow("yes, then cancel")
            << QList<int>{Yes, Cancel} << QStringList{d, d, "MARTIN"} << cancelled << 2;
    }
    void answersDecideWhatIsWritten()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, holders);
        QFETCH(int, status);
        QFETCH(int, asked);
        OpenedGame game;
        QVERIFY(game.ready());
        auto &[path, table, file] = game;
        const QString base = emptyBase();
        QStringList askedAbout;
        const Outcome out = distribute(
            file, table, {"00001", "00004", "00005"}, durand(),
            [&](const QString &holder) {
                askedAbout << holder;
                // An answer past the end of the list is Cancel, so a row that gets more questions
                // than it has answers ends cancelled.
                return answers.value(askedAbout.size() - 1, Cancel);
            },
            base);
        file.close();

        QCOMPARE(int(out.status), status);
        QCOMPARE(askedAbout.size(), asked);
        // The first question always names card 4's holder, because card 1 is written without
        // asking.
        QCOMPARE(askedAbout.first(), QStringLiteral("DUPONT"));
        const int cards[] = {1, 4, 5};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(recordOf(path, cards[i]).text(TCarte::Nom), holders[i]);
        QStringList written;
        for (int i = 0; i < 3; ++i)
            if (holders[i] == "DURAND-LEFEBVRE")
                written << AddLeadingZeros(QString::number(cards[i]), 5);
        QCOMPARE(out.written, written);

        // Only an operation that went to its end adds the player.
        const bool finished = status == int(Outcome::Status::Done);
        QCOMPARE(out.playerAdded, finished);
        playerbase::File players(base);
        // The base gains exactly one record when the operation finished, and none when it was
        // cancelled.
        QCOMPARE(players.recordCount(), finished ? 1 : 0);
        if (finished)
            QCOMPARE(players.read(0)->details().nom, QStringLiteral("DURAND-LEFEBVRE"));
    }

    void takeBackEmptiesHolders()
    {
        OpenedGame game;
        QVERIFY(game.ready());
        auto &[path, table, file] = game;
        const TCarte before = recordOf(path, 4);
        // Take-back asks nothing and has no player base to update.
        const Outcome out = takeBack(file, table, {"00004", "00005"});
        file.close();
        QCOMPARE(out.status, Outcome::Status::Done);
        QCOMPARE(out.written, (QStringList{"00004", "00005"}));
        const TCarte after = recordOf(path, 4);
        QCOMPARE(holderOf(after), HolderDetails{});
        // The state goes back to E, so the cards are listed as issued again. The card's stored
        // text is untouched.
        QCOMPARE(after.text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(after.text(TCarte::InfA), before.text(TCarte::InfA));
        QCOMPARE(table.cardsInState(CardState::Issued),
                 (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        QCOMPARE(table.holder("00004"), QString());
    }

    void failedWriteStopsAndCounts()
    {
        const QString path = writeGame();
        CardTable table;
        QCOMPARE(table.load(path), CardTable::Load::Loaded);
        // The file is opened read-only, so the first write fails. No card is written, and the
        // table still lists three issued cards.
        GameFile file(path); // read only: every write fails
        QVERIFY(file.open(GameFile::Mode::Read));
        const Outcome out = distribute(file, table, {"00001", "00002"}, durand(),
                                       [](const QString &) { return int(Yes); });
        QCOMPARE(out.status, Outcome::Status::Failed);
        QVERIFY(out.written.isEmpty());
        file.close();
        QCOMPARE(recordOf(path, 1).text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(table.cardsInState(CardState::Issued).size(), 3);
    }

    // Whatever ends a hand-out or a take-back, the cards it wrote are put on
    // the disk by one sync of the game before the outcome is told: those
    // written before a failed write or a cancel were told written too. A
    // sync the disk refuses fails the operation with the game named, and
    // then no player is added to the base.
    void writtenCardsAreSyncedOnce_data()
    {
        QTest::addColumn<bool>("handOut");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QList<int>>("answers");
        // N writable records means a size limit of N records. With 3, records 0 to 2 fit, so the
        // write of card 3 fails after cards 1 and 2. With 5 in a take-back, card 4 fits and card 5
        // fails.
        QTest::addColumn<int>("writableRecords"); // writes past them fail; 0: none fails
        QTest::addColumn<int>("refusal");         // the sync's error number; 0: synced
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("written");
        const int done = int(Outcome::Status::Done);
        const int cancelled = int(Outcome::Status::Cancelled);
        const int failed = int(Outcome::Status::Failed);
        const QStringList three{"00001", "00002", "00003"};
        const QStringList held{"00001", "00004", "00005"};
        const QList<int> none;
        const QList<int> yesThenCancel{Yes, Cancel};
        QTest::newRow("hand out") << true << three << none << 0 << 0 << done << three;
        QTest::newRow("hand out, the disk refuses")
            << true << three << none << 0 << EIO << failed << three;
        QTest::newRow("hand out, the third write fails")
            << true << three << none << 3 << 0 << failed << QStringList{"00001", "00002"};
        QTest::newRow("hand out, cancelled") << true << held << yesThenCancel << 0 << 0 << cancelled
                                             << QStringList{"00001", "00004"};
        QTest::newRow("hand out, cancelled, the disk refuses")
            << true << held << yesThenCancel << 0 << EIO << failed << QStringList{"00001", "00004"};
        const QStringList inPlay{"00004", "00005"};
        QTest::newRow("take back") << false << inPlay << none << 0 << 0 << done << inPlay;
        QTest::newRow("take back, the disk is full at the sync")
            << false << inPlay << none << 0 << ENOSPC << failed << inPlay;
        QTest::newRow("take back, the second write fails")
            << false << inPlay << none << 5 << 0 << failed << QStringList{"00004"};
    }
    void writtenCardsAreSyncedOnce()
    {
        QFETCH(bool, handOut);
        QFETCH(QStringList, cards);
        QFETCH(QList<int>, answers);
        QFETCH(int, writableRecords);
        QFETCH(int, refusal);
        QFETCH(int, status);
        QFETCH(QStringList, written);
        OpenedGame game;
        QVERIFY(game.ready());
        auto &[path, table, file] = game;
        const QString base = emptyBase();
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        Outcome out;
        {
            // The optional limit is destroyed at the end of this block, before the file is closed
            // and read back.
            std::optional<FileSizeLimit> full;
            if (writableRecords > 0)
                full.emplace(qint64(writableRecords) * TCarte::Size);
            qsizetype asked = 0;
            // asked counts questions across the whole call, so each question takes the next answer
            // in the list.
            out = handOut ? distribute(
                      file, table, cards, durand(),
                      [&](const QString &) { return answers.value(asked++, Cancel); }, base)
                          : takeBack(file, table, cards);
        }
        file.close();

        QCOMPARE(int(out.status), status);
        QCOMPARE(out.written, written);
        // Exactly one sync per run, and the content seen at that sync equals the final file, so
        // nothing was written after it.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(path), DiskSyncs::contentOf(path));
        if (writableRecords > 0)
            QVERIFY2(out.error.contains(systemReason(EFBIG)), qPrintable(out.error));
        else if (refusal != 0)
            QCOMPARE(out.error, syncFailureText(path, refusal));
        // Only a hand-out can add a player, so a take-back stops here.
        if (!handOut)
            return;
        const bool onDisk = status == int(Outcome::Status::Done);
        QCOMPARE(out.playerAdded, onDisk);
        QCOMPARE(playerbase::File(base).recordCount(), onDisk ? 1 : 0);
    }

    void checksComeInOrder()
    {
        const QString game = writeGame();
        const QString base = emptyBase();
        const QStringList one{"00001"};
        // Each call supplies one more valid item, so a check is reached only when all earlier
        // checks pass. The order is: game file, name, cards, base choice, base file.
        QCOMPARE(checkDistribution(game + "x", "", {}, true, "", ""), Check::GameMissing);
        QCOMPARE(checkDistribution(game, "", {}, true, "", ""), Check::NoName);
        QCOMPARE(checkDistribution(game, "A", {}, true, "", ""), Check::NoCards);
        QCOMPARE(checkDistribution(game, "A", one, true, "", ""), Check::NoBaseChosen);
        QCOMPARE(checkDistribution(game, "A", one, true, "X.dat", base + "x"), Check::BaseMissing);
        QCOMPARE(checkDistribution(game, "A", one, true, "Club.dat", base), Check::Ok);
        QFile odd(base);
        // Three bytes appended to the empty base make a partial record.
        QVERIFY(odd.open(QIODevice::Append) && odd.write("xyz") == 3);
        odd.close();
        // The partial record an interrupted append left is dropped by the
        // next append, so it no longer stops a distribution.
        QCOMPARE(checkDistribution(game, "A", one, true, "Club.dat", base), Check::Ok);
        // With the fourth argument false, empty base names still pass.
        QCOMPARE(checkDistribution(game, "A", one, false, "", ""), Check::Ok);
    }

    void scansBuildTheSeries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("series");
        QTest::newRow("match") << "1234567000129\n"
                               << "00012";
        QTest::newRow("wrong prefix") << "7654321000129"
                                      << "";
        QTest::newRow("noise before") << "ab99123456700012"
                                      << "00012";
        QTest::newRow("two scans") << "1234567000129\n1234567000474\n"
                                   << "00012,00047";
        QTest::newRow("past the last card") << "1234567100013"
                                            << "";
        QTest::newRow("header") << "1234567000000"
                                << "";
    }
    void scansBuildTheSeries()
    {
        QFETCH(QString, typed);
        QFETCH(QString, series);
        ScanBuffer buffer;
        QString text;
        // Characters are fed one at a time. buffer.add returns a card once a scan with the prefix
        // "1234567" completes. seriesAfterScan appends that card, and keeps the old text when it
        // returns nothing.
        for (const QChar c : typed)
            if (const std::optional<int> card = buffer.add(c, u"1234567"))
                text = seriesAfterScan(text, *card).value_or(text);
        QCOMPARE(text, series);
    }
};

VQ_TEST_MAIN(TestCardDistribution)
#include "test_card_distribution.moc"
