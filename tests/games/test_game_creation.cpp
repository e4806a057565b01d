/*
 * Tests automatic game creation from start to finish. createAutomaticGame is driven with seeded or
 * stuck random sources, the written file is reopened through GameFile, and every record is checked
 * field by field and against the lotto or bingo card rules. checkLottoLine is the shared
 * validator: it parses one card line and returns the card's numbers as a bitset, so the tests can
 * prove that no two cards repeat and that each sheet of six covers 1 to 90 once. Other cases cover
 * one game per seed, the generator helpers, failures that must leave no file behind, refusal to
 * replace an existing file, and the rules for new game names.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"

#include "game_fixtures.h"
#include "games/card_generator.h"
#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_listing.h"
#include "games/random_source.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <bitset>
#include <cerrno>
#include <set>

namespace {

// Always the same draw: every "redraw while taken" loop would spin forever.
class StuckSource : public RandomSource {
public:
    // Returning the lower bound every time makes every draw equal. A generator that redraws until
    // a value is free can then never progress, so the tests expect a GenerationStuck exception or
    // a failed outcome rather than a hang.
    int bounded(int low, int) override { return low; }
};

using Numbers = std::bitset<128>;

// number stays -1 unless checkLottoLine reached its last step, so a card that failed a check never
// carries a valid number.
struct LottoCard {
    int number = -1;
    Numbers numbers;
};

// Checks one lotto line against the card rules; the numbers it holds.
LottoCard checkLottoLine(const QString &line, int expectedNumber)
{
    // The checks run inside an immediately invoked lambda because QCOMPARE and QVERIFY return from
    // the enclosing function on failure, and that function must return void. The outer function
    // still returns the partly filled card, so callers must test QTest::currentTestFailed()
    // themselves.
    LottoCard out;
    [&] {
        QCOMPARE(line.size(), cardline::LottoLength);
        const auto parsed = cardline::parse(line);
        QVERIFY(parsed);
        QCOMPARE(parsed->number, expectedNumber);
        QCOMPARE(parsed->cells.size(), cardline::LottoCells);
        // Indexed by row number 1 to 3, with slot 0 left unused, so row can index it directly.
        int perRow[4] = {};
        for (int column = 1; column <= 9; ++column) {
            int inColumn = 0;
            for (int row = 1; row <= 3; ++row) {
                const QString &cell = parsed->cells[cardline::lottoCell(column, row)];
                const int n = cardline::cellNumber(cell);
                // cellNumber also yields 0 for non-numeric cells such as "ZZ", so the exact "00"
                // text is required here to accept an empty lotto cell.
                if (n == 0) {
                    QCOMPARE(cell, QStringLiteral("00"));
                    continue;
                }
                // lottoHigh is exclusive. Column c accepts lottoLow(c) up to lottoHigh(c) - 1,
                // which matches the ChRenvoiAlea check further down.
                QVERIFY2(n >= lottoLow(column) && n < lottoHigh(column), qPrintable(line));
                QVERIFY2(!out.numbers.test(n), qPrintable(line));
                out.numbers.set(n);
                ++inColumn;
                ++perRow[row];
            }
            // With 9 columns and 15 numbers (5 per row times 3 rows), one or two per column means
            // exactly six columns hold two numbers and three hold one: 9 + 6 = 15.
            QVERIFY2(inColumn == 1 || inColumn == 2, qPrintable(line));
        }
        QCOMPARE(perRow[1], 5);
        QCOMPARE(perRow[2], 5);
        QCOMPARE(perRow[3], 5);
        // Set only after every check has passed.
        out.number = parsed->number;
    }();
    return out;
}

} // namespace

class TestGameCreation : public QObject {
    Q_OBJECT

    QString path(const QString &name) const { return vqtest::sandboxDir() + u'/' + name; }

    // The fixed date and mark reappear as text in the Edit and DispA fields that the tests compare
    // against.
    static CreationSettings settings(GameKind kind)
    {
        CreationSettings s;
        s.kind = kind;
        s.date = QDate(2024, 3, 9);
        s.mark = QStringLiteral("AR");
        return s;
    }

private slots:
    void lottoGameKeepsEveryRule()
    {
        const QString p = path(QStringLiteral("Loto.dat"));
        // A fixed seed makes the whole ten-thousand-card run reproducible.
        SeededRandomSource random(20240309);
        QList<int> cardSteps, sheetSteps;
        QSet<int> maxima;
        // The progress callback receives the phase, the current step and that phase's maximum.
        // Card and sheet steps are kept apart, and every maximum seen is collected.
        const CreationOutcome outcome = createAutomaticGame(
            p, settings(GameKind::Lotto), random, [&](CreationPhase phase, int value, int max) {
                if (phase == CreationPhase::Cards)
                    cardSteps << value;
                if (phase == CreationPhase::Sheets)
                    sheetSteps << value;
                maxima << max;
            });
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        // One callback per card, ending at 10000, and one per sheet. The set of maxima shows that
        // only the values 10000, 200 and 1 are ever reported.
        QCOMPARE(cardSteps.size(), 10000);
        QCOMPARE(cardSteps.last(), 10000);
        QCOMPARE(sheetSteps.size(), 200);
        QCOMPARE(maxima, (QSet<int>{10000, 200, 1}));

        // 1 header + 10000 cards + 200 sheets of 6 records gives 11201 records of 573 bytes each,
        // with no trailing bytes.
        QCOMPARE(QFileInfo(p).size(), qint64(11201) * 573);
        GameFile file(p);
        QVERIFY(file.open());
        QCOMPARE(file.recordCount(), 11201);
        const auto records = file.readAll();
        QVERIFY(records);

        // Record 0 is the header. Its Num is "0", Ville carries the last card number 11200 as
        // text, and its card line is a valid card numbered 0.
        const TCarte &h = records->at(0);
        QCOMPARE(h.text(TCarte::Num), QStringLiteral("0"));
        QCOMPARE(h.text(TCarte::EtatCarte), QStringLiteral("D"));
        QCOMPARE(h.text(TCarte::Coupon), QStringLiteral("S"));
        QCOMPARE(h.text(TCarte::Ville), QStringLiteral("11200"));
        QCOMPARE(h.text(TCarte::Tel), QStringLiteral("A"));
        QCOMPARE(h.text(TCarte::Edit), QStringLiteral("09/03/2024"));
        QCOMPARE(h.text(TCarte::DispA), QStringLiteral("AR"));
        QCOMPARE(h.text(TCarte::DispC), QString());
        QCOMPARE(h.text(TCarte::InfMB), QString());
        QVERIFY(h.numIsZero());
        QVERIFY(h.lineIsHeader());
        // lastCard agrees with both the header count and the index of the file's final record.
        QCOMPARE(file.lastCard(), 11200);

        QSet<QByteArray> seen;
        // Keying by the bitset text means two cards collide whenever they hold the same numbers,
        // whatever cells those numbers occupy.
        const auto remember = [&](const Numbers &n, int record) {
            const QByteArray key = QByteArray::fromStdString(n.to_string());
            QVERIFY2(!seen.contains(key), qPrintable(QString::number(record)));
            seen.insert(key);
        };
        // The header's own card takes part in the uniqueness check.
        remember(checkLottoLine(h.text(TCarte::LgnCarte), 0).numbers, 0);

        for (int n = 1; n <= 10000; ++n) {
            const TCarte &r = records->at(n);
            QCOMPARE(r.text(TCarte::Num), QString::number(n));
            QCOMPARE(r.text(TCarte::EtatCarte), QStringLiteral("D"));
            QCOMPARE(r.text(TCarte::Coupon), QStringLiteral("S"));
            QCOMPARE(r.text(TCarte::DispA), QStringLiteral("AR"));
            QCOMPARE(r.text(TCarte::Edit), QStringLiteral("09/03/2024"));
            QCOMPARE(r.text(TCarte::Ville), QString());
            QCOMPARE(r.text(TCarte::Tel), QString());
            QCOMPARE(r.text(TCarte::DispC), QString());
            const LottoCard card = checkLottoLine(r.text(TCarte::LgnCarte), n);
            // checkLottoLine cannot abort this function, so a failed card is detected here. The
            // loop stops at the first bad card instead of going on through thousands.
            if (QTest::currentTestFailed())
                return;
            remember(card.numbers, n);
        }

        // Sheet g occupies records 10001 + 6(g-1) to that index plus 5. For example, sheet 2
        // covers 10007 to 10012, and its DispC reads "002".
        for (int g = 1; g <= 200; ++g) {
            Numbers sheet;
            for (int i = 0; i < 6; ++i) {
                const int n = 10001 + 6 * (g - 1) + i;
                const TCarte &r = records->at(n);
                QCOMPARE(r.text(TCarte::Num), QString::number(n));
                QCOMPARE(r.text(TCarte::EtatCarte), QStringLiteral("D"));
                QCOMPARE(r.text(TCarte::Coupon), QStringLiteral("S"));
                QCOMPARE(r.text(TCarte::DispC), QString::number(g).rightJustified(3, u'0'));
                QCOMPARE(r.text(TCarte::DispA), QString()); // no mark, no date
                QCOMPARE(r.text(TCarte::Edit), QString());
                const LottoCard card = checkLottoLine(r.text(TCarte::LgnCarte), n);
                if (QTest::currentTestFailed())
                    return;
                // Cards on one sheet share no number. Six cards of 15 numbers therefore fill
                // exactly 90 distinct values, which is checked once the sheet is complete.
                QVERIFY((sheet & card.numbers).none());
                sheet |= card.numbers;
                remember(card.numbers, n);
            }
            QCOMPARE(int(sheet.count()), 90);
            // Values run from 1 to 90. Bit 0 is never set, since 0 means an empty cell.
            QVERIFY(!sheet.test(0) && sheet.test(1) && sheet.test(90));
        }
        // Every record a creator writes leaves the reserved fields empty.
        for (const TCarte &r : *records)
            for (TCarte::Field f : {TCarte::Pos, TCarte::DispB, TCarte::TelPort, TCarte::AdrMail,
                                    TCarte::FichImgA, TCarte::RefPerso})
                QCOMPARE(r.text(f), QString());
    }

    // A bingo game is 10001 records, a header plus 10000 cards. DispC reads "US" on every record,
    // the header included.
    void bingoGameKeepsEveryRule()
    {
        const QString p = path(QStringLiteral("Bingo.dat"));
        SeededRandomSource random(75);
        const CreationOutcome outcome = createAutomaticGame(p, settings(GameKind::Bingo), random);
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(QFileInfo(p).size(), qint64(10001) * 573);
        GameFile file(p);
        QVERIFY(file.open());
        const auto records = file.readAll();
        QVERIFY(records);
        const TCarte &h = records->at(0);
        QCOMPARE(h.text(TCarte::Ville), QStringLiteral("10000"));
        QCOMPARE(h.text(TCarte::Tel), QStringLiteral("A"));
        QCOMPARE(h.text(TCarte::DispC), QStringLiteral("US"));
        QCOMPARE(h.text(TCarte::DispA), QStringLiteral("AR"));

        QSet<QByteArray> seen;
        bool fifteenInB = false;
        for (int n = 0; n <= 10000; ++n) {
            const TCarte &r = records->at(n);
            QCOMPARE(r.text(TCarte::Num), QString::number(n));
            QCOMPARE(r.text(TCarte::DispC), QStringLiteral("US"));
            QCOMPARE(r.text(TCarte::EtatCarte), QStringLiteral("D"));
            const QString line = r.text(TCarte::LgnCarte);
            QCOMPARE(line.size(), cardline::BingoLength);
            const auto parsed = cardline::parse(line);
            QVERIFY(parsed);
            QCOMPARE(parsed->number, n);
            // BingoCentre is 1-based, hence the minus one. The free centre cell always holds "ZZ".
            QCOMPARE(parsed->cells.at(cardline::BingoCentre - 1), QStringLiteral("ZZ"));
            Numbers numbers;
            for (int column = 1; column <= 5; ++column) {
                for (int row = 1; row <= 5; ++row) {
                    const int k = cardline::bingoCell(column, row);
                    if (k == cardline::BingoCentre - 1)
                        continue;
                    const int value = cardline::cellNumber(parsed->cells.at(k));
                    // Column c draws only from the 15 consecutive values that start at
                    // bingoLow(c).
                    QVERIFY2(value >= bingoLow(column) && value < bingoLow(column) + 15,
                             qPrintable(line));
                    QVERIFY(!numbers.test(value));
                    numbers.set(value);
                    // Across all the cards, at least one must hold 15 in column 1, so the
                    // generator's draws must reach that value somewhere.
                    fifteenInB = fifteenInB || (column == 1 && value == 15);
                }
            }
            // 25 cells minus the free centre leave 24 distinct numbers.
            QCOMPARE(int(numbers.count()), 24);
            const QByteArray key = QByteArray::fromStdString(numbers.to_string());
            QVERIFY(!seen.contains(key));
            seen.insert(key);
        }
        QVERIFY(fifteenInB);
    }

    // englishCapacity lowers the header's count to 10000, yet recordCount stays 11201. The file
    // size does not follow the header's count.
    void englishLottoCapacity()
    {
        CreationSettings s = settings(GameKind::Lotto);
        s.englishCapacity = true;
        SeededRandomSource random(1);
        GameCreator creator(random, s);
        // GenerePersonneAlea(0) builds record 0, the header.
        QCOMPARE(creator.GenerePersonneAlea(0).text(TCarte::Ville), QStringLiteral("10000"));
        QCOMPARE(creator.recordCount(), 11201);
    }

    // Equal seeds must give byte-identical files, and a different seed a different file. With 10
    // sheets of 6 records, the size is (1 + 300 + 60) × 573.
    void oneSeedOneGame()
    {
        SeededRandomSource a(99), b(99), c(100);
        CreationSettings s = settings(GameKind::Lotto);
        s.cards = 300;
        s.sheets = 10;
        const QByteArray first = GameCreator(a, s).build();
        QCOMPARE(first.size(), (1 + 300 + 60) * 573);
        QCOMPARE(GameCreator(b, s).build(), first);
        QVERIFY(GameCreator(c, s).build() != first);
    }

    // Fifty rounds per helper catch rare bad draws. ChaineExt must hold each of 1, 2 and 3 four
    // times, with the pairs at positions 6/7, 8/9 and 10/11 differing. ChaineExtSix gives six
    // distinct values from 1 to 9, ChaineSix a permutation of 1 to 6, and ChaineDeux two distinct
    // values from 2 to 8.
    void generatorHelpersDrawWhatTheyName()
    {
        SeededRandomSource random(5);
        CardGenerator g(random);
        for (int i = 0; i < 50; ++i) {
            const auto rows = g.ChaineExt();
            int count[4] = {};
            for (int d : rows)
                ++count[d];
            QCOMPARE(count[1], 4);
            QCOMPARE(count[2], 4);
            QCOMPARE(count[3], 4);
            for (int p = 0; p < 3; ++p)
                QVERIFY(rows[6 + 2 * p] != rows[7 + 2 * p]);
            const auto six = g.ChaineExtSix();
            QCOMPARE(int(std::set<int>(six.begin(), six.end()).size()), 6);
            QVERIFY(*std::min_element(six.begin(), six.end()) >= 1);
            QVERIFY(*std::max_element(six.begin(), six.end()) <= 9);
            const auto order = g.ChaineSix();
            QCOMPARE(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
            const auto two = g.ChaineDeux();
            QVERIFY(two[0] != two[1] && two[0] >= 2 && two[1] <= 8 && two[1] >= 2 && two[0] <= 8);
        }
        for (int column = 1; column <= 9; ++column) {
            // ChRenvoiAlea(column) must return every value of the column's range, from lottoLow up
            // to lottoHigh - 1, in some order.
            const auto numbers = g.ChRenvoiAlea(column);
            std::set<int> all(numbers.begin(), numbers.end());
            QCOMPARE(int(all.size()), lottoHigh(column) - lottoLow(column));
            QCOMPARE(*all.begin(), lottoLow(column));
            QCOMPARE(*all.rbegin(), lottoHigh(column) - 1);
        }
        // A series of a manual game is a sheet without the uniqueness test.
        const auto series = g.randomSeries();
        Numbers all;
        for (const QString &body : series)
            all |= checkLottoLine(cardline::build(1, body), 1).numbers;
        QCOMPARE(int(all.count()), 90);
        // knownCards stays at zero: drawing a series adds nothing to the generator's memory of
        // issued cards.
        QCOMPARE(g.knownCards(), std::size_t(0));
    }

    // Both kinds must fail with a message and must create no file. CreaPlch, called directly, must
    // throw GenerationStuck.
    void stuckGeneratorEndsInAnError()
    {
        StuckSource stuck;
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo}) {
            // The same path serves both kinds because a failed run leaves nothing behind.
            const QString p = path(QStringLiteral("Stuck.dat"));
            const CreationOutcome outcome = createAutomaticGame(p, settings(kind), stuck);
            QVERIFY(!outcome.ok);
            QVERIFY(!outcome.error.isEmpty());
            QVERIFY(!QFile::exists(p));
        }
        CardGenerator g(stuck);
        QVERIFY_THROWS_EXCEPTION(GenerationStuck, g.CreaPlch());
    }

    void failedWriteLeavesNothing()
    {
        // Nothing can be created in /proc, not even by root.
        SeededRandomSource random(3);
        // 20 cards keeps the run small; the write is expected to fail anyway.
        CreationSettings s = settings(GameKind::Bingo);
        s.cards = 20;
        const QString p = QStringLiteral("/proc/self/Velquarto.dat");
        const CreationOutcome outcome = createAutomaticGame(p, s, random);
        QVERIFY(!outcome.ok);
        QVERIFY(!QFile::exists(p));

        QString error;
        // writeWholeFile reports failure through its return value and fills the error text.
        QVERIFY(!writeWholeFile(p, QByteArray(573, 'x'), &error));
        QVERIFY(!error.isEmpty());
        const QString ok = path(QStringLiteral("whole.dat"));
        QVERIFY(writeWholeFile(ok, QByteArray(573, 'x')));
        QCOMPARE(fixtures::readBytes(ok), QByteArray(573, 'x'));
        // No temporary file stays beside it.
        QCOMPARE(QDir(vqtest::sandboxDir()).entryList({QStringLiteral("whole.dat*")}, QDir::Files),
                 QStringList{QStringLiteral("whole.dat")});
    }

    // A games folder the disk refuses to sync: the game is told not created,
    // is not there to be listed, and its name is free for the next try.
    void refusedFolderSyncLeavesNoGame()
    {
        // The name holds a non-ASCII letter, so the path is also exercised beyond plain ASCII.
        const QString p = path(QStringLiteral("Refusé.dat"));
        SeededRandomSource random(3);
        CreationSettings s = settings(GameKind::Lotto);
        s.cards = 5;
        {
            // Folder syncs fail only while syncs is alive. Leaving the block restores normal
            // syncing for the retry below.
            DiskSyncs syncs;
            syncs.failSyncsOf(QFileInfo(p).path(), EIO);
            const CreationOutcome outcome = createAutomaticGame(p, s, random);
            QVERIFY(!outcome.ok);
            // nameTaken stays false, which keeps this failure apart from the existing-file case.
            // The reported reason is the system text for EIO.
            QVERIFY(!outcome.nameTaken);
            QCOMPARE(outcome.writeError, systemReason(EIO));
        }
        QVERIFY(!QFileInfo::exists(p));
        QVERIFY(!listGameFiles(QFileInfo(p).path()).contains(QStringLiteral("Refusé.dat")));
        // The retry with the same name succeeds, so the failed attempt left no file and no
        // reservation.
        const CreationOutcome again = createAutomaticGame(p, s, random);
        QVERIFY(again.ok);
        QVERIFY(QFileInfo(p).isFile());
    }

    // An existing file makes creation report nameTaken and leaves its four bytes untouched.
    void existingFileIsNeverReplaced()
    {
        const QString p = path(QStringLiteral("Kept.dat"));
        QVERIFY(fixtures::writeBytes(p, "keep"));
        SeededRandomSource random(3);
        CreationSettings s = settings(GameKind::Bingo);
        s.cards = 5;
        QVERIFY(createAutomaticGame(p, s, random).nameTaken);
        QCOMPARE(fixtures::readBytes(p), QByteArray("keep"));

        // Another program takes the name after the check, while the game is written.
        const QString raced = path(QStringLiteral("Raced.dat"));
        // The interposer runs once the game's device is open. It creates the target file at that
        // moment, then wraps the device so that writes fail only after 2^30 bytes. A six-record
        // game never reaches that point, so the write path itself succeeds and only the name race
        // remains.
        setWholeFileInterposer([&](QIODevice &file) {
            fixtures::writeBytes(raced, "theirs");
            return std::make_unique<FailingDevice>(file, FailingDevice::Failure::AfterBytes,
                                                   qint64(1) << 30);
        });
        const CreationOutcome outcome = createAutomaticGame(raced, s, random);
        // The interposer is cleared before any check, because a failed check returns early and
        // would leave it installed for later tests.
        setWholeFileInterposer({});
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.nameTaken);
        // The other program's file survives, and no temporary file remains beside it.
        QCOMPARE(fixtures::readBytes(raced), QByteArray("theirs"));
        QCOMPARE(QDir(vqtest::sandboxDir()).entryList({QStringLiteral("Raced.dat*")}, QDir::Files),
                 QStringList{QStringLiteral("Raced.dat")});
    }

    // A blank name fails as EmptyName even with no folder, so the name is checked before the
    // folder. "/" and ":" in a name map to the same character as "-", and outer spaces are
    // trimmed, so both variants collide with Loto-Samedi.dat. "*" maps the same way, and ".dat" is
    // appended to build the path.
    void nameChecks()
    {
        const QString folder = fixtures::makeGamesFolder();
        QVERIFY(fixtures::writeBytes(folder + QStringLiteral("/Loto-Samedi.dat"), "x"));
        QCOMPARE(checkNewGameName(QStringLiteral("   "), folder).check, NameCheck::EmptyName);
        QCOMPARE(checkNewGameName(QStringLiteral(""), QString()).check, NameCheck::EmptyName);
        QCOMPARE(checkNewGameName(QStringLiteral("A"), folder + QStringLiteral("/none")).check,
                 NameCheck::NoGamesFolder);
        QCOMPARE(checkNewGameName(QStringLiteral("Loto/Samedi"), folder).check,
                 NameCheck::NameTaken);
        QCOMPARE(checkNewGameName(QStringLiteral(" Loto:Samedi "), folder).check,
                 NameCheck::NameTaken);
        const NameCheckResult ok = checkNewGameName(QStringLiteral(" Loto*Dimanche "), folder);
        QCOMPARE(ok.check, NameCheck::Ok);
        QCOMPARE(ok.path, folder + QStringLiteral("/Loto-Dimanche.dat"));
    }
};

VQ_TEST_MAIN(TestGameCreation)
#include "test_game_creation.moc"
