/*
 * Tests the preparation layer behind a draw: listing game files, loading a game's cards into
 * in-play and out-of-play lists, moving cards between those lists, and gathering the lines a draw
 * is launched with. Most tests write an eight-card fixture game and load it through
 * CardLists::ChargtLB. They then drive moveCards or collectLaunchCards and check both the lists
 * and the records read back from the file. Temporary moves change only the lists, while permanent
 * ones rewrite records and sync the file once. A damaged, missing or foreign-marked game comes
 * back as a status rather than a partial result. Scanner input, the game-type banner and pattern
 * checks are covered by small table-driven cases.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "draw/draw_preparation.h"
#include "draw_fixtures.h"
#include "game_fixture.h"
#include "games/game_file.h"
#include "games/older_records.h"
#include "platform/file_writes.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace preparation;
using fixtures::FixtureCard;

namespace {

// Cards 1 to 8: in play, in play, out, available, in play, out, blank, in
// play; card 1 and card 3 have a holder.
QList<FixtureCard> eightCards()
{
    // The first field is the state that decides the lists: J cards load into ITGJ, E cards into
    // ITGH, and the D and Z cards into neither, which is why kInPlay and kOut skip 4 and 7. The
    // third field is the holder name; only cards 1 and 3 carry one.
    return {{"J", {}, "Martin"}, {"J", {}, {}}, {"E", {}, "Durand"}, {"D", {}, {}},
            {"J", {}, {}},       {"E", {}, {}}, {"Z", {}, {}},       {"J", {}, {}}};
}

// Card numbers are zero-padded to five digits and listed in ascending order, as ITGJ holds them
// right after loading eightCards().
const QStringList kInPlay = {"00001", "00002", "00005", "00008"};
// What ITGH holds right after loading eightCards().
const QStringList kOut = {"00003", "00006"};

// Reads record n straight from the file rather than through CardLists, so a test sees what a move
// actually wrote. n must name a record the file holds, since the read result is dereferenced
// directly.
TCarte record(const QString &path, int n)
{
    GameFile f(path);
    f.open(GameFile::Mode::Read);
    return *f.read(n);
}

// Builds a Confirm that appends every question to *asked and gives the same answer each time. The
// log lets tests check the exact wording, or that no question was put at all. *asked must outlive
// the callback.
Confirm answer(bool yes, QStringList *asked)
{
    return [yes, asked](const QString &q) {
        asked->append(q);
        return yes;
    };
}

} // namespace

class TestDrawPreparation : public QObject {
    Q_OBJECT

private slots:
    // Only names ending in exactly ".dat" are kept, so the upper-case extension, the ".bak" suffix
    // and ".txt" are all dropped, and the two survivors come back in the order shown.
    void gameEntriesAreExactDatFilesInOrder()
    {
        QDir dir(vqtest::sandboxDir() + QStringLiteral("/entries"));
        dir.mkpath(dir.path());
        for (const char *name :
             {"zèbre.dat", "Alpha.dat", "beta.DAT", "gamma.dat.bak", "delta.txt"})
            QFile(dir.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
        QCOMPARE(gameEntries(dir.path()), (QStringList{"Alpha.dat", "zèbre.dat"}));
    }

    void listsLoadInPlayAndOutOfPlayOnly()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Load.dat"), eightCards());
        CardLists lists;
        // ChargtLB reports a Load status. The second call, on a path that does not exist, gives
        // Missing and leaves ITGJ empty, so a failed load does not keep the lists of the earlier
        // one.
        QCOMPARE(lists.ChargtLB(path), CardLists::Load::Loaded);
        QCOMPARE(lists.ITGJ(), kInPlay);
        QCOMPARE(lists.ITGH(), kOut);
        QCOMPARE(lists.ChargtLB(path + QStringLiteral("x")), CardLists::Load::Missing);
        QVERIFY(lists.ITGJ().isEmpty());
    }

    void moveModes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("unset") << QString() << int(MoveMode::Temporary);
        QTest::newRow("T") << "T" << int(MoveMode::Temporary);
        QTest::newRow("P") << "P" << int(MoveMode::Permanent);
        QTest::newRow("other") << "X" << int(MoveMode::None);
    }
    void moveModes()
    {
        QFETCH(QString, stored);
        QFETCH(int, mode);
        QCOMPARE(int(moveModeFrom(stored)), mode);
    }

    void temporaryMovesLeaveTheFileAlone()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Temp.dat"), eightCards());
        // The byte snapshot proves that a temporary move writes nothing to the game.
        const QByteArray before = fixtures::fileBytes(path);
        CardLists lists;
        lists.ChargtLB(path);
        QStringList asked;
        // A single question covers the whole batch and carries the count, here "2", between two
        // fixed texts.
        auto r = moveCards(lists, Direction::OutOfPlay, {"00002", "00008"}, MoveMode::Temporary,
                           path, answer(true, &asked));
        QCOMPARE(r.status, MoveResult::Status::Moved);
        QCOMPARE(r.moved, 2);
        QCOMPARE(asked, QStringList{Lgn(343) + QStringLiteral("2") + Lgn(345)});
        QCOMPARE(lists.ITGJ(), (QStringList{"00001", "00005"}));
        // The moved cards are merged into ITGH in number order rather than appended at its end.
        QCOMPARE(lists.ITGH(), (QStringList{"00002", "00003", "00006", "00008"}));
        QCOMPARE(fixtures::fileBytes(path), before);

        // Back into play: the card takes its place in number order.
        r = moveCards(lists, Direction::IntoPlay, {"00002"}, MoveMode::Temporary, path, {});
        QCOMPARE(lists.ITGJ(), (QStringList{"00001", "00002", "00005"}));
    }

    // "Move all" may hand over the list itself, in both directions.
    void moveAllWithTheListItself()
    {
        const QString path = fixtures::writeGame(QStringLiteral("All.dat"), eightCards());
        CardLists lists;
        lists.ChargtLB(path);
        // The selection is the very list being emptied, yet all four cards must move, so none may
        // be skipped while the source list shrinks.
        auto r =
            moveCards(lists, Direction::OutOfPlay, lists.ITGJ(), MoveMode::Temporary, path, {});
        QCOMPARE(r.moved, 4);
        QVERIFY(lists.ITGJ().isEmpty());
        QCOMPARE(lists.ITGH(), (QStringList{"00001", "00002", "00003", "00005", "00006", "00008"}));
        // With an empty Confirm no question is put and all six cards move, including card 3, whose
        // record now reads J in the file.
        r = moveCards(lists, Direction::IntoPlay, lists.ITGH(), MoveMode::Permanent, path, {});
        QCOMPARE(r.moved, 6);
        QVERIFY(lists.ITGH().isEmpty());
        QCOMPARE(record(path, 3).text(TCarte::EtatCarte), QStringLiteral("J"));
    }

    void refusedMovesChangeNothing()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Refused.dat"), eightCards());
        CardLists lists;
        lists.ChargtLB(path);
        QStringList asked;
        // A "no" answer yields Declined; the checks after the four calls show that the lists and
        // the file are unchanged.
        QCOMPARE(moveCards(lists, Direction::OutOfPlay, {"00001"}, MoveMode::Permanent, path,
                           answer(false, &asked))
                     .status,
                 MoveResult::Status::Declined);
        // In permanent mode the question uses Lgn(344) instead of Lgn(343), with the same
        // count-between-texts format.
        QCOMPARE(asked, QStringList{Lgn(344) + QStringLiteral("1") + Lgn(345)});
        asked.clear();
        // None is rejected before any question is put, which is why asked stays empty.
        QCOMPARE(moveCards(lists, Direction::OutOfPlay, {"00001"}, MoveMode::None, path,
                           answer(true, &asked))
                     .status,
                 MoveResult::Status::NoMode);
        QVERIFY(asked.isEmpty());
        // An empty selection yields NothingSelected without touching anything.
        QCOMPARE(moveCards(lists, Direction::IntoPlay, {}, MoveMode::Temporary, path, {}).status,
                 MoveResult::Status::NothingSelected);
        // The game file is checked even for a temporary move, so a vanished game yields
        // GameMissing.
        QCOMPARE(moveCards(lists, Direction::IntoPlay, {"00003"}, MoveMode::Temporary,
                           path + QStringLiteral(".gone"), {})
                     .status,
                 MoveResult::Status::GameMissing);
        QCOMPARE(lists.ITGJ(), kInPlay);
        QCOMPARE(lists.ITGH(), kOut);
        QCOMPARE(record(path, 1).text(TCarte::EtatCarte), QStringLiteral("J"));
    }

    void permanentMovesRewriteTheRecords()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Perm.dat"), eightCards());
        // Copies are taken before the moves so that fields which must survive can be compared
        // afterwards.
        const TCarte card1 = record(path, 1), card3 = record(path, 3), card2 = record(path, 2);
        CardLists lists;
        lists.ChargtLB(path);
        {
            GameFile f(path);
            f.open(GameFile::Mode::Read);
            // cardHasHolder reads the holder from an open GameFile. The braces end f's lifetime
            // before the moves below write to the same path.
            QVERIFY(cardHasHolder(f, QStringLiteral("00001")));
            QVERIFY(!cardHasHolder(f, QStringLiteral("00002")));
        }
        QCOMPARE(
            moveCards(lists, Direction::OutOfPlay, {"00001"}, MoveMode::Permanent, path, {}).moved,
            1);
        QCOMPARE(
            moveCards(lists, Direction::IntoPlay, {"00003"}, MoveMode::Permanent, path, {}).moved,
            1);
        // A permanent move in either direction flips the state (card 1 to E, card 3 to J) and
        // empties every holder field. The card's number, line, coupon and InfA stay as they were.
        for (auto [n, before, state] : {std::tuple{1, card1, "E"}, std::tuple{3, card3, "J"}}) {
            const TCarte after = record(path, n);
            QCOMPARE(after.text(TCarte::EtatCarte), QString::fromLatin1(state));
            for (auto field : {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
                               TCarte::CP, TCarte::Ville, TCarte::Tel})
                QVERIFY2(after.text(field).isEmpty(), qPrintable(QString::number(field)));
            for (auto field : {TCarte::Num, TCarte::LgnCarte, TCarte::Coupon, TCarte::InfA})
                QCOMPARE(after.text(field), before.text(field));
        }
        // A card that was not moved must be unchanged as a whole record.
        QCOMPARE(record(path, 2), card2);
        // The next opening reads the new states.
        CardLists again;
        again.ChargtLB(path);
        // A fresh CardLists builds its lists from the rewritten states, so the permanent moves
        // persist across openings.
        QCOMPARE(again.ITGJ(), (QStringList{"00002", "00003", "00005", "00008"}));
        QCOMPARE(again.ITGH(), (QStringList{"00001", "00006"}));
    }

    // Cards put in play or out of play for good are on the disk before the
    // move is told done, and so are those rewritten before a failure: one
    // sync of the game. A disk that refuses them fails the move with the
    // game named. A move for the evening alone writes and syncs nothing.
    void permanentMovesAreSyncedOnce_data()
    {
        // direction and mode are stored as ints because the table columns are ints; refusal is an
        // errno that DiskSyncs returns for syncs of the game, and 0 means every sync succeeds.
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<int>("refusal");
        const int out = int(Direction::OutOfPlay), in = int(Direction::IntoPlay);
        const int permanent = int(MoveMode::Permanent);
        QTest::newRow("out of play") << out << permanent << kInPlay.mid(0, 2) << 0;
        QTest::newRow("out of play, the disk refuses")
            << out << permanent << kInPlay.mid(0, 2) << EIO;
        QTest::newRow("into play, the disk is full at the sync")
            << in << permanent << kOut << ENOSPC;
        // Card 00099 lies past the eight records, so the move fails after card 00001 has already
        // been rewritten.
        QTest::newRow("a card past the end")
            << out << permanent << QStringList{"00001", "00099"} << 0;
        QTest::newRow("a card past the end, the disk refuses")
            << out << permanent << QStringList{"00001", "00099"} << EIO;
        // A temporary row moving every in-play card, used to check that nothing is written or
        // synced.
        QTest::newRow("for the evening") << out << int(MoveMode::Temporary) << kInPlay << 0;
    }
    void permanentMovesAreSyncedOnce()
    {
        QFETCH(int, direction);
        QFETCH(int, mode);
        QFETCH(QStringList, cards);
        QFETCH(int, refusal);
        const QString path = fixtures::writeGame(QStringLiteral("Disque.dat"), eightCards());
        CardLists lists;
        lists.ChargtLB(path);
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        const MoveResult r =
            moveCards(lists, Direction(direction), cards, MoveMode(mode), path, {});
        // For a temporary move not a single disk event may be recorded, whether a write or a sync.
        if (MoveMode(mode) == MoveMode::Temporary) {
            QCOMPARE(r.status, MoveResult::Status::Moved);
            QVERIFY2(syncs.events.isEmpty(), qPrintable(syncs.events.join(u'\n')));
            return;
        }
        // Every permanent row syncs the game exactly once, including the rows where the sync or a
        // card fails.
        QCOMPARE(syncs.syncsOf(path), 1);
        const bool pastTheEnd = cards.contains(QStringLiteral("00099"));
        // The card rewritten before the failure is in its new state.
        QCOMPARE(record(path, cards.first().toInt()).text(TCarte::EtatCarte),
                 Direction(direction) == Direction::OutOfPlay ? QStringLiteral("E")
                                                              : QStringLiteral("J"));
        if (refusal == 0 && !pastTheEnd) {
            QCOMPARE(r.status, MoveResult::Status::Moved);
            QCOMPARE(r.moved, int(cards.size()));
            return;
        }
        QCOMPARE(r.status, MoveResult::Status::Failed);
        // When both a missing card and a refused sync occur, the card failure is reported. One
        // card counts as moved, and the error does not mention the disk.
        if (pastTheEnd) {
            // The failure that stopped the moves is the one told.
            QCOMPARE(r.moved, 1);
            QVERIFY2(!r.error.isEmpty() && !r.error.contains(QStringLiteral("disque")),
                     qPrintable(r.error));
            return;
        }
        // A refused sync is reported with syncFailureText, whose text names the game file between
        // guillemets.
        QCOMPARE(r.error, syncFailureText(path, refusal));
        QVERIFY(r.error.contains(QStringLiteral("« Disque.dat »")));
    }

    void launchCollectsTheLinesInPlay()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Launch.dat"), eightCards());
        CardLists lists;
        lists.ChargtLB(path);
        // The temporary move takes card 5 out of ITGJ, and the launch follows the list it is given
        // rather than the file.
        moveCards(lists, Direction::OutOfPlay, {"00005"}, MoveMode::Temporary, path, {});
        // writeGame without a mark argument yields a game that the "AR" mark accepts, since the
        // status below is Ready.
        const LaunchCards cards = collectLaunchCards(path, lists.ITGJ(), QStringLiteral("AR"));
        QCOMPARE(cards.status, LaunchCards::Status::Ready);
        // ITGE holds one line per card in the given list, in list order: cards 1, 2 and 8.
        QCOMPARE(cards.ITGE, (QStringList{fixtures::plainLottoLine(1), fixtures::plainLottoLine(2),
                                          fixtures::plainLottoLine(8)}));
        // Pins the length of each launch line at 86 characters.
        QCOMPARE(cards.ITGE.first().size(), 86);
        // The temporary move is not in the file.
        QCOMPARE(record(path, 5).text(TCarte::EtatCarte), QStringLiteral("J"));
    }

    void launchRefusals()
    {
        const QString other =
            fixtures::writeGame(QStringLiteral("Other.dat"), eightCards(), QStringLiteral("KW"));
        // A game written with the "KW" mark is refused when "AR" is asked for.
        QCOMPARE(collectLaunchCards(other, kInPlay, QStringLiteral("AR")).status,
                 LaunchCards::Status::WrongMark);
        const QString path = fixtures::writeGame(QStringLiteral("Empty.dat"), eightCards());
        // An empty card list yields NoCards even though the game file exists.
        QCOMPARE(collectLaunchCards(path, {}, QStringLiteral("AR")).status,
                 LaunchCards::Status::NoCards);
        QCOMPARE(
            collectLaunchCards(path + QStringLiteral("x"), kInPlay, QStringLiteral("AR")).status,
            LaunchCards::Status::GameMissing);
    }

    // A game file larger than any game is there but unreadable: never
    // called absent, and why is said in French.
    void gameFileTooLargeIsNamedAsSuch()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Huge.dat"), eightCards());
        CardLists loaded;
        QCOMPARE(loaded.ChargtLB(path), CardLists::Load::Loaded);
        // The first load succeeded on the same file, so the size alone is what makes the loads,
        // launches and moves below fail.
        QVERIFY(QFile::resize(path, GameFile::MaxSize + 1));
        const QString reason =
            QStringLiteral("fichier plus volumineux que tout jeu : il est endommagé");
        CardLists lists;
        QCOMPARE(lists.ChargtLB(path), CardLists::Load::ReadFailed);
        QCOMPARE(lists.loadError(), reason);
        const LaunchCards cards = collectLaunchCards(path, kInPlay, QStringLiteral("AR"));
        QCOMPARE(cards.status, LaunchCards::Status::ReadFailed);
        QCOMPARE(cards.error, reason);
        QStringList asked;
        // The move uses lists loaded before the resize. It still fails with the same reason, so
        // the file is read again at move time.
        const MoveResult moved = moveCards(loaded, Direction::OutOfPlay, {QStringLiteral("00001")},
                                           MoveMode::Permanent, path, answer(true, &asked));
        QCOMPARE(moved.status, MoveResult::Status::Failed);
        QCOMPARE(moved.error, reason);
        // The box text is a fixed sentence, a \r and the reason. It must not contain Lgn(313), so
        // an unreadable game is never worded like a missing one.
        const QString box = unreadableGameText(reason);
        QCOMPARE(box,
                 QStringLiteral("Le fichier contenant les cartes n'a pas pu être lu.\r") + reason);
        QVERIFY(!box.contains(Lgn(313)));
    }

    // A game cut short is named as such: none of its cards is listed or
    // played, and the file is left as it is.
    void aGameCutShortIsNamedAsSuch()
    {
        const QString path = fixtures::writeGame(QStringLiteral("Coupé.dat"), eightCards());
        // Removing one byte leaves the last record incomplete.
        QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1));
        const QByteArray before = vqtest::fileBytes(path);
        CardLists lists;
        QCOMPARE(lists.ChargtLB(path), CardLists::Load::ReadFailed);
        // The load error names the file between guillemets and says it is damaged.
        QVERIFY2(lists.loadError().contains(QStringLiteral("« Coupé.dat »"))
                     && lists.loadError().contains(QStringLiteral("endommagé")),
                 qPrintable(lists.loadError()));
        const LaunchCards cards = collectLaunchCards(path, kInPlay, QStringLiteral("AR"));
        QCOMPARE(cards.status, LaunchCards::Status::ReadFailed);
        // The launch reports the same text as the load, and it gathers no lines at all rather than
        // a partial set.
        QCOMPARE(cards.error, lists.loadError());
        QVERIFY(cards.ITGE.isEmpty());
        // A read failure must leave the file byte for byte as it was.
        QCOMPARE(vqtest::fileBytes(path), before);
    }

    // A game of an older edition, converted from its 507-byte records with a
    // foreign mark, is played as the game it was.
    void convertedOlderGameIsPlayed()
    {
        const QString made =
            fixtures::writeGame(QStringLiteral("Made.dat"), eightCards(), QStringLiteral("KW"));
        QFile f(made);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray current = f.readAll();
        f.close();
        QByteArray older;
        // Rebuilds each current record, stepping by TCarte::Size, as an older-layout Record from
        // its first 459 bytes. The result is a game in the older format that still carries the
        // foreign "KW" mark.
        for (qsizetype at = 0; at < current.size(); at += TCarte::Size)
            older += Record(oldercard::layout(), current.mid(at, 459)).bytes();
        // gameRecordStride must recognise the older record size from the bytes alone.
        QCOMPARE(gameRecordStride(older), oldercard::Size);
        QFile out(vqtest::sandboxDir() + QStringLiteral("/Converted.dat"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // CreaCarteTransfert converts the older bytes and sets the "AR" mark, so the converted
        // game passes the launch's mark check.
        out.write(CreaCarteTransfert(older, QStringLiteral("AR")));
        out.close();
        const QString path = QFileInfo(out).absoluteFilePath();

        CardLists lists;
        lists.ChargtLB(path);
        // The converted game loads into the same in-play list as the game it came from.
        QCOMPARE(lists.ITGJ(), kInPlay);
        const LaunchCards cards = collectLaunchCards(path, lists.ITGJ(), QStringLiteral("AR"));
        QCOMPARE(cards.status, LaunchCards::Status::Ready);
        QCOMPARE(cards.ITGE.size(), 4);
        QCOMPARE(cards.ITGE.first(), fixtures::plainLottoLine(1));
    }

    // What the scanner's keystrokes select, and which way the card moves.
    void scannedCodes_data()
    {
        // ScanBuffer::add is fed one character at a time with the prefix "1234567". It yields a
        // card number only after seven prefix digits followed by five digits. Noise before the
        // prefix is skipped, while a short code, card 00000, a letter inside, or another prefix
        // yields nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("card");  // empty: nothing recognised
        QTest::addColumn<int>("direction"); // -1: no move
        QTest::newRow("in play") << "123456700002"
                                 << "00002" << int(Direction::OutOfPlay);
        QTest::newRow("out of play") << "123456700003"
                                     << "00003" << int(Direction::IntoPlay);
        QTest::newRow("noise first") << "ab9123456700006"
                                     << "00006" << int(Direction::IntoPlay);
        QTest::newRow("available card") << "123456700004"
                                        << "00004" << -1;
        QTest::newRow("not in the game") << "123456709999"
                                         << "09999" << -1;
        QTest::newRow("other game") << "765432100002"
                                    << "" << -1;
        QTest::newRow("eleven digits") << "12345670002"
                                       << "" << -1;
        QTest::newRow("header") << "123456700000"
                                << "" << -1;
        QTest::newRow("letter inside") << "1234567000a2"
                                       << "" << -1;
    }
    void scannedCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, card);
        QFETCH(int, direction);
        // The variable is static so that the game is written once and shared by every data row.
        static const QString path = fixtures::writeGame(QStringLiteral("Scan.dat"), eightCards());
        CardLists lists;
        lists.ChargtLB(path);
        ScanBuffer buffer;
        std::optional<int> found;
        // The latest card the buffer recognises wins.
        for (QChar c : typed)
            if (auto f = buffer.add(c, u"1234567"))
                found = f;
        // The number is padded back to five digits so it can be compared with the card column.
        QCOMPARE(found ? QString::number(*found).rightJustified(5, u'0') : QString(), card);
        // scanDirection sends a card from ITGJ out of play and a card from ITGH into play, and
        // gives no direction for a card in neither list, such as 00004 or 09999.
        const auto d = found ? scanDirection(lists, card) : std::nullopt;
        QCOMPARE(d ? int(*d) : -1, direction);
    }

    void gameTypeBanner()
    {
        // The empty text and the two placeholder entries in angle brackets are not shown in the
        // banner; a real type is.
        QCOMPARE(gameTypeChoices().size(), 69);
        QVERIFY(!showsGameType(QString()));
        QVERIFY(!showsGameType(QStringLiteral("< non précisé >")));
        QVERIFY(!showsGameType(QStringLiteral("< indéterminé >")));
        QVERIFY(showsGameType(QStringLiteral("Carton Plein")));
    }

    // Patterns left out of the draw are named; a sound one and "no choice"
    // are not.
    void unplayablePatternsAreNamed()
    {
        // fixtures::mask builds a pattern from cell coordinates; top is five cells that all share
        // a second coordinate of 0.
        const QString top = fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        const QString centre = fixtures::mask({{2, 2}});
        // Neither the sound pattern nor the entry with an empty name and mask is reported.
        QCOMPARE(unplayablePatterns({{QStringLiteral("Haut"), top}, {QString(), QString()}}),
                 QStringList{});
        // Both the single-cell pattern and the truncated mask (its first 20 characters) are
        // reported, in the order they were given.
        QCOMPARE(unplayablePatterns(
                     {{QStringLiteral("Centre"), centre}, {QStringLiteral("Abîmé"), top.left(20)}}),
                 (QStringList{"Centre", "Abîmé"}));
        QVERIFY(unplayablePatternText(QStringLiteral("Centre")).contains(u"« Centre »"));
    }
};

VQ_TEST_MAIN(TestDrawPreparation)
#include "test_draw_preparation.moc"
