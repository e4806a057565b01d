/*
 * Tests card issuing on real game files. The steps are checking the capacity and quantity typed,
 * finding the next unissued cards, marking them with the issue texts and date, and syncing the
 * game once. Further tests cover the choices around an issue: which game is preselected, which
 * model pairs with a coupon model, which painter prints, and which keys the quantity field takes.
 * Each slot builds its game through issuefix so it starts from the same seeded file. Whole files
 * or records are compared before and after, proving that a refused or failed issue leaves bytes
 * untouched and that a successful one changes only the issue fields of the cards it takes.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/sample_game.h"
#include "issuing_fixtures.h"
#include "platform/file_writes.h"
#include "printing/card_issuing.h"

#include <QFile>

#include <cerrno>

using namespace issuing;

namespace {

// Records lie back to back, so record n starts at n * TCarte::Size, and record 0 is the header.
TCarte record(const QByteArray &file, int n)
{
    return TCarte(file.mid(n * TCarte::Size, TCarte::Size));
}

// Every byte outside the fields an issue writes is kept.
bool onlyIssueFieldsDiffer(const TCarte &before, const TCarte &after)
{
    // The seven issue fields are zeroed in both copies, so any difference that remains lies
    // outside them.
    QByteArray a = before.bytes(), b = after.bytes();
    for (TCarte::Field f : {TCarte::EtatCarte, TCarte::Coupon, TCarte::InfA, TCarte::InfB,
                            TCarte::InfMA, TCarte::InfMB, TCarte::Edit}) {
        const FieldSpec &spec = TCarte::layout().fields[f];
        a.replace(spec.offset, spec.size(), QByteArray(spec.size(), '\0'));
        b.replace(spec.offset, spec.size(), QByteArray(spec.size(), '\0'));
    }
    return a == b;
}

// The upper card text has spaces on both sides, and the first test expects it stored trimmed and
// padded to 70.
const IssueTexts kTexts{QStringLiteral("  Loto du club  "), QStringLiteral("Voir >> site"),
                        QStringLiteral("Tirage"), QStringLiteral("21 Juin 2024")};
const QString kDate = QStringLiteral("21/06/2024 20:30:00");

} // namespace

class TestCardIssuing : public QObject {
    Q_OBJECT

private slots:
    void twoIssuesTakeTheNextCards()
    {
        const QString path = issuefix::automaticGame(QStringLiteral("Loto.dat"), GameKind::Lotto);
        const QByteArray fresh = issuefix::bytes(path);
        // The capacity is read from the game as text and passed back unchanged to each issue.
        const QString capacity = readCapacity(path);
        QCOMPARE(capacity, QStringLiteral("1200"));

        const IssueOutcome first =
            issueCards(path, capacity, QStringLiteral("5"), kTexts, GameKind::Lotto, kDate);
        QCOMPARE(first.status, IssueStatus::Issued);
        // Card numbers have five digits. The second request, " 5 " with its spaces trimmed,
        // continues at 00006 because the first five are now marked.
        QCOMPARE(first.issued, (QStringList{"00001", "00002", "00003", "00004", "00005"}));
        const IssueOutcome second =
            issueCards(path, capacity, QStringLiteral(" 5 "), kTexts, GameKind::Lotto, kDate);
        QCOMPARE(second.issued, (QStringList{"00006", "00007", "00008", "00009", "00010"}));

        const QByteArray after = issuefix::bytes(path);
        QCOMPARE(after.size(), fresh.size());
        // Records 1 to 10 are the ten cards issued. The header and every later record must be
        // byte-identical to the fresh file.
        const int records = int(fresh.size() / TCarte::Size);
        for (int n = 0; n < records; ++n) {
            const TCarte was = record(fresh, n), now = record(after, n);
            if (n < 1 || n > 10) {
                QVERIFY2(was == now, qPrintable(QStringLiteral("record %1 changed").arg(n)));
                continue;
            }
            QVERIFY(onlyIssueFieldsDiffer(was, now));
            QCOMPARE(now.text(TCarte::EtatCarte), QStringLiteral("E"));
            QCOMPARE(now.text(TCarte::Coupon), QStringLiteral("N"));
            // Texts are stored left-justified to their field's width: 70 for InfA and 17 for
            // InfMB.
            QCOMPARE(now.text(TCarte::InfA), QStringLiteral("Loto du club").leftJustified(70));
            QCOMPARE(now.text(TCarte::InfMB), QStringLiteral("21 Juin 2024").leftJustified(17));
            QCOMPARE(now.text(TCarte::Edit), kDate);
        }
    }

    void refusedIssuesWriteNothing_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<IssueStatus>("status");
        // The rows are a quantity over the capacity, zero or blank, a decimal, and a capacity of
        // 1000 or none for a 1200-card game. Each one is refused.
        QTest::newRow("too many") << "1200"
                                  << "1201" << IssueStatus::NotEnough;
        QTest::newRow("zero") << "1200"
                              << "0" << IssueStatus::QuantityEmpty;
        QTest::newRow("empty") << "1200"
                               << "  " << IssueStatus::QuantityEmpty;
        QTest::newRow("decimal") << "1200"
                                 << "2,5" << IssueStatus::QuantityInvalid;
        QTest::newRow("small capacity") << "1000"
                                        << "5" << IssueStatus::BadCapacity;
        QTest::newRow("no capacity") << ""
                                     << "5" << IssueStatus::BadCapacity;
    }
    void refusedIssuesWriteNothing()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, quantity);
        const QString path = issuefix::automaticGame(QStringLiteral("Loto.dat"), GameKind::Lotto);
        const QByteArray fresh = issuefix::bytes(path);
        const IssueOutcome out =
            issueCards(path, capacity, quantity, kTexts, GameKind::Lotto, kDate);
        // QTEST compares with the row's status column. Afterwards the file must equal its fresh
        // bytes exactly.
        QTEST(out.status, "status");
        QVERIFY(out.issued.isEmpty());
        QCOMPARE(issuefix::bytes(path), fresh);
    }

    void missingOrDamagedGames()
    {
        // A path inside a folder that does not exist gives GameMissing.
        QCOMPARE(issueCards(QStringLiteral("/nonexistent/Jeu.dat"), QStringLiteral("1200"),
                            QStringLiteral("5"), kTexts, GameKind::Lotto, kDate)
                     .status,
                 IssueStatus::GameMissing);
        // A capacity beyond the game's own (the file changed since it was
        // read): the file is whole, and the scan stops at its last record
        // instead of reading past the end.
        const QString path = issuefix::automaticGame(QStringLiteral("Court.dat"), GameKind::Lotto);
        // 5000 exceeds the 1200 cards the file holds, yet five cards are still found and marked.
        const IssueOutcome out = issueCards(path, QStringLiteral("5000"), QStringLiteral("5"),
                                            kTexts, GameKind::Lotto, kDate);
        QCOMPARE(out.status, IssueStatus::Issued);
        QCOMPARE(out.issued.size(), 5);
        // Asking for more than the file holds writes nothing.
        const QByteArray before = issuefix::bytes(path);
        // 4000 fits within the claimed 5000 but not within the 1200 cards on file, so the issue is
        // NotEnough.
        QCOMPARE(issueCards(path, QStringLiteral("5000"), QStringLiteral("4000"), kTexts,
                            GameKind::Lotto, kDate)
                     .status,
                 IssueStatus::NotEnough);
        QCOMPARE(issuefix::bytes(path), before);
    }

    // A game file shorter than its kind implies lost cards that may be in
    // players' hands: it is damaged, the reason names it, and nothing is
    // issued from what is left. The sample game's header counts its cards
    // alone: its sheets are still part of it.
    void aGameCutShortIssuesNothing_data()
    {
        QTest::addColumn<bool>("sample");
        QTest::addColumn<qint64>("size");
        // The sizes cut the file after whole records, mid-record, without its last record, or one
        // byte short of whole. Only 11201 whole records, a header plus 11200 cards, may issue.
        const qint64 record = TCarte::Size;
        QTest::newRow("after record 50") << false << 51 * record;
        QTest::newRow("at 600") << false << 600 * record;
        QTest::newRow("at 2,000") << false << 2000 * record;
        QTest::newRow("mid-record") << false << 5000 * record + 300;
        QTest::newRow("last card missing") << false << 11200 * record;
        QTest::newRow("last card cut") << false << 11201 * record - 1;
        QTest::newRow("whole") << false << 11201 * record;
        QTest::newRow("sample, 10,500 records") << true << 10500 * record;
        QTest::newRow("sample, 10,001 records and 100 bytes") << true << 10001 * record + 100;
        QTest::newRow("sample, last sheet record missing") << true << 11200 * record;
        QTest::newRow("sample, whole") << true << 11201 * record;
    }
    void aGameCutShortIssuesNothing()
    {
        QFETCH(bool, sample);
        QFETCH(qint64, size);
        const QString path =
            issuefix::automaticGame(QStringLiteral("Coupé.dat"), GameKind::Lotto, 10000, 200);
        if (sample) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(sampleGameBytes()), qint64(11201) * TCarte::Size);
        }
        const int issuedBefore = issuefix::issuedCount(path);
        const QString capacity = readCapacity(path);
        QCOMPARE(capacity, sample ? QStringLiteral("10000") : QStringLiteral("11200"));
        // Resizing cuts the file, or leaves it as it is for the two "whole" rows.
        QVERIFY(QFile::resize(path, size));
        const QByteArray before = issuefix::bytes(path);
        const IssueOutcome out =
            issueCards(path, capacity, QStringLiteral("5"), kTexts, GameKind::Lotto, kDate);
        // Only the two whole rows reach this branch, once for the generated game and once for the
        // sample.
        if (size == 11201 * TCarte::Size) {
            QCOMPARE(out.status, IssueStatus::Issued);
            QCOMPARE(out.issued.size(), 5);
            QCOMPARE(issuefix::issuedCount(path), issuedBefore + 5);
            return;
        }
        QCOMPARE(out.status, IssueStatus::Unreadable);
        QVERIFY(out.issued.isEmpty());
        // The message must name the file in guillemets, say it is damaged, and carry size /
        // TCarte::Size - 1. For example, 51 records give 50 and 10500 records give 10499.
        QVERIFY2(out.error.contains(QStringLiteral("« Coupé.dat »"))
                     && out.error.contains(QStringLiteral("endommagé"))
                     && out.error.contains(QString::number(size / TCarte::Size - 1)),
                 qPrintable(out.error));
        // Unchanged bytes show that no card was marked from the part that is left.
        QCOMPARE(issuefix::bytes(path), before);
    }

    void aRecordHoldingAnotherCardIsNotOffered()
    {
        const QString path = issuefix::automaticGame(QStringLiteral("Abime.dat"), GameKind::Lotto);
        GameFile file(path);
        QVERIFY(file.open(GameFile::Mode::ReadWrite));
        // Record 2 claims to hold card 4; card 4 must not be marked through it.
        TCarte damaged = *file.read(2);
        damaged.setText(TCarte::LgnCarte,
                        QStringLiteral("00004") + damaged.text(TCarte::LgnCarte).mid(5));
        QVERIFY(file.write(2, damaged));
        // The expected list skips 00002, whose record is damaged, and lists 00004 only once, from
        // its own record.
        const std::optional<QStringList> available = scanAvailableCards(file, 6);
        QVERIFY(available);
        QCOMPARE(*available, (QStringList{"00001", "00003", "00004", "00005", "00006"}));
        QString error;
        // Marking 00002 must fail with a message, since its record now holds another number.
        QVERIFY(
            !ChargFinCrea(file, QStringLiteral("00002"), kTexts, GameKind::Lotto, kDate, &error));
        QVERIFY(!error.isEmpty());
    }

    // The cards issued are on the disk before the issue is told done (and
    // printed), and so are those marked before a failure: one sync of the
    // game. A disk that refuses them fails the issue with the game named.
    void issuedCardsAreSyncedOnce_data()
    {
        QTest::addColumn<bool>("strayRecord");
        QTest::addColumn<int>("refusal");
        QTest::newRow("synced") << false << 0;
        QTest::newRow("the disk refuses") << false << EIO;
        QTest::newRow("the disk is full at the sync") << false << ENOSPC;
        QTest::newRow("a mark fails part-way") << true << 0;
        QTest::newRow("a mark fails part-way, the disk refuses") << true << EIO;
    }
    void issuedCardsAreSyncedOnce()
    {
        QFETCH(bool, strayRecord);
        QFETCH(int, refusal);
        const QString path = issuefix::automaticGame(QStringLiteral("Disque.dat"), GameKind::Lotto);
        // The issue is checked first and record 3 may be altered afterwards, so mark can meet a
        // record that no longer holds the card it expects.
        CardIssue issue(path);
        QCOMPARE(issue.check(readCapacity(path), QStringLiteral("5")).status, IssueStatus::Issued);
        if (strayRecord) {
            // Record 3 now holds another card: the marking stops there.
            GameFile other(path);
            QVERIFY(other.open(GameFile::Mode::ReadWrite));
            TCarte stray = *other.read(3);
            stray.setText(TCarte::LgnCarte,
                          QStringLiteral("00099") + stray.text(TCarte::LgnCarte).mid(5));
            QVERIFY(other.write(3, stray));
        }
        // The sync count and the content seen at the last sync are read after the mark. When
        // refusal is non-zero, syncs of this path are made to fail with that errno.
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        const IssueOutcome out = issue.mark(kTexts, GameKind::Lotto, kDate);
        // There must be exactly one sync whatever the outcome, and the content it saw must equal
        // the final file, so no write follows it.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(syncs.seenAtLastSyncOf(path), DiskSyncs::contentOf(path));
        if (strayRecord) {
            // The mark's own failure is told, with the cards marked before it.
            QCOMPARE(out.status, IssueStatus::MarkFailed);
            // Records 1 and 2 are marked before record 3, now holding 00099, stops the marking.
            // The error must not blame the disk even when the sync is also refused.
            QCOMPARE(out.issued, (QStringList{"00001", "00002"}));
            QVERIFY(!out.error.isEmpty());
            QVERIFY2(!out.error.contains(QStringLiteral("disque")), qPrintable(out.error));
            QCOMPARE(issuefix::issuedCount(path), 2);
            return;
        }
        if (refusal == 0) {
            QCOMPARE(out.status, IssueStatus::Issued);
            QCOMPARE(out.issued.size(), 5);
            return;
        }
        QCOMPARE(out.status, IssueStatus::MarkFailed);
        // A refused sync turns an issue that would otherwise succeed into MarkFailed, with exactly
        // the text syncFailureText builds for this path and errno.
        QCOMPARE(out.error, syncFailureText(path, refusal));
        QVERIFY(out.error.contains(QStringLiteral("« Disque.dat »")));
    }

    void couponTextsByKind()
    {
        // For bingo, a thirty-character text splits across the two 17-character coupon fields: the
        // first 17 go into InfMA and the last 13, padded to 17, into InfMB. The fourth text is
        // ignored.
        const QString thirty = QStringLiteral("Bingo du samedi - coupon 12345");
        QCOMPARE(thirty.size(), 30);
        TCarte bingo;
        markIssued(bingo, {QString(), QString(), thirty, QStringLiteral("ignoré")}, GameKind::Bingo,
                   kDate);
        QCOMPARE(bingo.text(TCarte::InfMA), thirty.left(17));
        QCOMPARE(bingo.text(TCarte::InfMB), thirty.mid(17).leftJustified(17));

        const QString long34 = QStringLiteral("Grand loto de la fête - coupon 1/2");
        QCOMPARE(long34.size(), 34);
        TCarte lotto;
        // For lotto, the leading spaces are trimmed and the 34 characters are cut to 17 in InfMA,
        // while InfMB takes the fourth text.
        markIssued(lotto,
                   {QString(), QString(), QStringLiteral("  ") + long34, QStringLiteral("Bas")},
                   GameKind::Lotto, kDate);
        QCOMPARE(lotto.text(TCarte::InfMA), long34.left(17));
        QCOMPARE(lotto.text(TCarte::InfMB), QStringLiteral("Bas").leftJustified(17));
        // The print still receives the whole text.
        const PrintPlan plan = printPlan(GameKind::Lotto, true, QStringLiteral(" Modèle "), 0,
                                         {QString(), QString(), long34 + u' ', QString()});
        QCOMPARE(plan.texts.upperCoupon, long34);
        QCOMPARE(plan.model, QStringLiteral("Modèle"));
    }

    void gamePreselection_data()
    {
        QTest::addColumn<int>("clicLB");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<int>("selected");
        const QStringList automatic{"A.dat", "C.dat", "D.dat"};
        // For -1 the first automatic game is selected. clicLB 2 names C.dat in the full list,
        // which is index 1 among the automatic games. B.dat at 1 is not automatic, and -2 and 4
        // fall outside, so those rows get an empty list and -1.
        QTest::newRow("first automatic") << -1 << automatic << 0;
        QTest::newRow("below -1") << -2 << QStringList() << -1;
        QTest::newRow("automatic game") << 2 << automatic << 1;
        QTest::newRow("manual game") << 1 << QStringList() << -1;
        QTest::newRow("beyond the list") << 4 << QStringList() << -1;
    }
    void gamePreselection()
    {
        QFETCH(int, clicLB);
        const GameChoice choice =
            chooseGame({"A.dat", "B.dat", "C.dat", "D.dat"}, {"A.dat", "C.dat", "D.dat"}, clicLB);
        QTEST(choice.games, "games");
        QTEST(choice.selected, "selected");
        // With no automatic games, even -1 selects nothing.
        QCOMPARE(chooseGame({"M.dat"}, {}, -1).selected, -1);
    }

    void couponPartners()
    {
        // The models must be installed before couponPartner and the offered list can find them.
        issuefix::installModels();
        const QString three = QStringLiteral("3 Cartes par page");
        const QString threeC = QStringLiteral("3 Cartes par page - coupons");
        QCOMPARE(couponPartner(three, GameKind::Lotto, true), threeC);
        // The upper-cased coupon name still finds its partner, which comes back in the model's own
        // case.
        QCOMPARE(couponPartner(threeC.toUpper(), GameKind::Lotto, false), three);
        QCOMPARE(couponPartner(three, GameKind::Bingo, true), three); // lotto pair, bingo game
        QCOMPARE(couponPartner(QStringLiteral("2 Grilles par page"), GameKind::Bingo, true),
                 QStringLiteral("2 Grilles par page - coupons"));
        QCOMPARE(modelFamily(QStringLiteral("6 grilles par page")), ModelFamily::NoCardTexts);
        QCOMPARE(modelFamily(QStringLiteral("6 Cartes par page")), ModelFamily::Other);
        QCOMPARE(modelFamily(threeC), ModelFamily::Coupon);
        // The last match is returned, index 2.
        QCOMPARE(lastIndexOfName({"a", "B", "b"}, QStringLiteral("b")), 2);
        // The issuing offers the built-in models too, sorted by name: a model
        // before the ones whose name goes on from it.
        const QStringList offered = issuing::CreationListeCbxPresentation(GameKind::Lotto);
        QVERIFY(offered.contains(three));
        QVERIFY2(offered.indexOf(three) < offered.indexOf(threeC), qPrintable(offered.join(u'|')));
    }

    void printPlans()
    {
        // Only the kind, the custom flag and the style entry vary. The model "M" and the upper
        // card text "H" stay fixed.
        const auto plan = [](GameKind k, bool custom, int entry) {
            return printPlan(k, custom, QStringLiteral("M"), entry,
                             {QStringLiteral("H"), {}, {}, {}});
        };
        QCOMPARE(plan(GameKind::Lotto, true, 5).painter, Painter::Model);
        QCOMPARE(plan(GameKind::Lotto, true, 5).texts.upperCard, QStringLiteral("H"));
        // For lotto without a custom model, entry 0 gives the plain painter and entry 12 a styled
        // painter that carries 12 as its style.
        QCOMPARE(plan(GameKind::Lotto, false, 0).painter, Painter::PlainLotto);
        QCOMPARE(plan(GameKind::Lotto, false, 12).painter, Painter::StyleLotto);
        QCOMPARE(plan(GameKind::Lotto, false, 12).style, 12);
        // A bingo plan carries no card texts even when they are given.
        QCOMPARE(plan(GameKind::Bingo, true, 0).texts.upperCard, QString()); // bingo: no texts
        QCOMPARE(plan(GameKind::Bingo, false, 0).painter, Painter::Model);
        QCOMPARE(plan(GameKind::Bingo, false, 60).painter, Painter::StyleBingo);
        // Corners 1 and 4 give two-letter codes, and 0 gives an empty text.
        QCOMPARE(barcodeCorner(1), QStringLiteral("HD"));
        QCOMPARE(barcodeCorner(4), QStringLiteral("BG"));
        QCOMPARE(barcodeCorner(0), QString());
    }

    void quantityInput()
    {
        // Digits, percent, apostrophe, comma and dot pass the key filter, and so does backspace
        // (code 8). Letters, signs and space do not.
        for (QChar c : QStringLiteral("0123456789%',."))
            QVERIFY(acceptQuantityKey(c));
        QVERIFY(acceptQuantityKey(QChar(8)));
        for (QChar c : QStringLiteral("a-+ e"))
            QVERIFY(!acceptQuantityKey(c));
        // The field accepts "12,5" as typed text, yet parseQuantity gives nullopt for it while "
        // 40 " gives 40.
        QVERIFY(quantityFieldValid(QStringLiteral("12,5")));
        QVERIFY(!quantityFieldValid(QStringLiteral("1.2.")));
        // An empty field counts as valid input.
        QVERIFY(quantityFieldValid(QString()));
        QCOMPARE(parseQuantity(QStringLiteral("12,5")), std::nullopt);
        QCOMPARE(parseQuantity(QStringLiteral(" 40 ")), 40);
    }
};

VQ_TEST_MAIN(TestCardIssuing)
#include "test_card_issuing.moc"
