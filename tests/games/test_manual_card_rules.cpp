/*
 * Checks the rules for cards typed in by hand, using ManualCardProfile for lotto (27 cells, three
 * rows of nine) and bingo (25 cells, five by five with a centre). It covers tag-to-index mapping,
 * the one-cell check on leaving a cell (CtrlEtFormat) and the whole-card checks. It also covers
 * the comma-joined cell text with its reading back, and the list lines. The writers that fill a
 * slot, append a card or toggle its block state are checked, each with one sync of the game file.
 * It ends with the search for identical cards, the list of entered cards and the one-time update
 * of an old manual game into a full-size file with a backup.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "game_fixtures.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_card_rules.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "platform/file_writes.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

// Each check takes one of these two profiles, which chooses between lotto and bingo rules.
const ManualCardProfile &L = ManualCardProfile::forLotto();
const ManualCardProfile &B = ManualCardProfile::forBingo();

// The example cards of the entry windows, row by row.
QStringList lottoCard()
{
    // 00 marks an empty cell. Each row holds five numbers, fifteen in all.
    return QStringList{"01", "00", "00", "36", "00", "55", "67", "00", "86", //
                       "02", "00", "20", "00", "40", "00", "65", "78", "00", //
                       "00", "17", "00", "30", "48", "57", "00", "76", "00"};
}
QStringList bingoCard()
{
    // Cell 12, the centre, holds ZZ.
    return QStringList{"14", "27", "34", "55", "67", "03", "19", "32", "46", "75", "11", "20", "ZZ",
                       "58", "66", "08", "16", "43", "54", "68", "05", "28", "44", "50", "70"};
}
// The card with some cells changed (index in component order, text).
QStringList with(QStringList cells, std::initializer_list<std::pair<int, const char *>> changes)
{
    // Changes are applied in order, so a later change to the same index wins.
    for (const auto &[index, text] : changes)
        cells[index] = QString::fromUtf8(text);
    return cells;
}

BlankFileSettings fixed()
{
    // Fixed date and mark, so blank files and updated headers don't depend on the day the test
    // runs.
    BlankFileSettings s;
    s.date = QDate(2024, 3, 9);
    s.mark = QStringLiteral("AR");
    return s;
}

TCarte recordAt(const QString &path, int n)
{
    GameFile f(path);
    // Gives a default TCarte when the file won't open or the read gives nothing, so comparisons
    // fail instead of crashing.
    return f.open() ? f.read(n).value_or(TCarte()) : TCarte();
}

QString bingoColumnText(const char *ordinal, int low, int high)
{
    return QStringLiteral("Vérifiez la saisie de la %1 colonne.\nLes valeurs dans cette colonne "
                          "doivent être comprises entre %2 et %3")
        .arg(QString::fromUtf8(ordinal))
        .arg(low)
        .arg(high);
}

} // namespace

class TestManualCardRules : public QObject {
    Q_OBJECT

    QString m_folder;

    QString blankGame(const QString &name, bool bingo)
    {
        const QString path = m_folder + u'/' + name;
        // Lotto blanks draw from this random source. The same seed on every call gives the same
        // file.
        SeededRandomSource random(3);
        fixtures::writeBytes(path,
                             bingo ? blankBingoFile(fixed()) : blankLottoFile(random, fixed()));
        return path;
    }

private slots:
    void initTestCase() { m_folder = fixtures::makeGamesFolder(); }
    void init()
    {
        // Each test starts from an empty games folder.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    void tagsFollowTheComponentOrder()
    {
        // Tag is column digit then row digit: index 0 is 11, index 8 (row 1, column 9) is 91,
        // index 9 starts row 2 as 12, and index 26 is 93. Bingo's centre, index 12, is 33.
        QCOMPARE(L.tagOf(0), 11);
        QCOMPARE(L.tagOf(8), 91);
        QCOMPARE(L.tagOf(9), 12);
        QCOMPARE(L.tagOf(26), 93);
        QCOMPARE(B.tagOf(12), 33);
        QVERIFY(B.isCentre(12) && !L.isCentre(12));
        for (const ManualCardProfile *p : {&L, &B})
            for (int i = 0; i < p->cellCount(); ++i)
                QCOMPARE(p->indexOfTag(p->tagOf(i)), i);
        // 94 would be a fourth row, which lotto does not have.
        QCOMPARE(L.indexOfTag(94), -1);
    }

    void cellLeftByTheUser_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        const QString none;
        // Lotto: a blank becomes empty, a lone digit is padded (7 gives 07, 0 gives 00), and each
        // column keeps its range. Column 2 takes 19 but refuses 7 and 20, and column 9 takes 90
        // but refuses 91. Bingo columns refuse values outside B 1..15, I 16..30 and O 61..75.
        QTest::newRow("lotto empty") << false << 21 << " "
                                     << "" << none;
        QTest::newRow("lotto 7 in column 1") << false << 11 << "7"
                                             << "07" << none;
        QTest::newRow("lotto 0 in column 1") << false << 13 << "0"
                                             << "00" << none;
        QTest::newRow("lotto 7 in column 2") << false << 22 << "7"
                                             << "" << Lgns({531, 532});
        QTest::newRow("lotto 0 in column 2") << false << 22 << "0"
                                             << "00" << none;
        QTest::newRow("lotto 19 in column 2") << false << 23 << "19"
                                              << "19" << none;
        QTest::newRow("lotto 20 in column 2") << false << 23 << "20"
                                              << "" << Lgns({531, 532});
        QTest::newRow("lotto 79 in column 8") << false << 81 << "79"
                                              << "79" << none;
        QTest::newRow("lotto 90 in column 9") << false << 91 << "90"
                                              << "90" << none;
        QTest::newRow("lotto 91 in column 9") << false << 91 << "91"
                                              << "" << Lgns({545, 546});
        QTest::newRow("lotto 1,") << false << 11 << "1,"
                                  << "" << Lgn(527);
        QTest::newRow("bingo 14 in B") << true << 11 << "14"
                                       << "14" << none;
        QTest::newRow("bingo 15 in B") << true << 12 << "15"
                                       << "15" << none;
        QTest::newRow("bingo 16 in B") << true << 12 << "16"
                                       << "" << bingoColumnText("première", 1, 15);
        QTest::newRow("bingo 0 in I") << true << 21 << "0"
                                      << "" << bingoColumnText("seconde", 16, 30);
        QTest::newRow("bingo 5 in O") << true << 51 << "5"
                                      << "" << bingoColumnText("cinquième", 61, 75);
        QTest::newRow("bingo 1,") << true << 11 << "1,"
                                  << ""
                                  << "Saisir un nombre valide. Choisir un nombre";
    }
    void cellLeftByTheUser()
    {
        QFETCH(bool, bingo);
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const CellCheck c = CtrlEtFormat(bingo ? B : L, tag, typed);
        // Compared trimmed, so padding the check adds doesn't matter.
        QCOMPARE(c.text.trimmed(), text);
        QCOMPARE(c.problem ? c.problem->text : QString(), problem);
    }

    void wholeCardChecks_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("emptyColumn");
        const QString none;
        const QStringList lotto = lottoCard();
        QTest::newRow("lotto example") << false << lotto << none << none;
        // Column 9 empty in every row, four "00" in each row all the same.
        QTest::newRow("lotto empty column")
            << false << with(lotto, {{8, "00"}, {1, "11"}}) << none << Lgns({500, 501});
        // Row 1 gains 12, row 2 loses 02 and row 3 gains 05, so the rows no longer hold five
        // numbers each.
        QTest::newRow("lotto six and four in two rows")
            << false << with(lotto, {{1, "12"}, {10, "00"}, {9, "00"}, {18, "05"}})
            << Lgns({508, 509}) << none;
        QTest::newRow("lotto fourteen numbers")
            << false << with(lotto, {{0, "00"}}) << Lgns({508, 509}) << none;
        // 17 in row 1 repeats row 3's 17. Clearing index 0 keeps fifteen numbers, so only the
        // duplicate check fails.
        QTest::newRow("lotto number twice")
            << false << with(lotto, {{1, "17"}, {0, "00"}}) << Lgns({510, 511}) << none;
        // A blank cell passes the one-cell check but fails the whole-card check.
        QTest::newRow("lotto empty cell")
            << false << with(lotto, {{4, " "}}) << Lgns({502, 503}) << none;
        QTest::newRow("lotto 1,") << false << with(lotto, {{0, "1,"}}) << Lgns({504, 505}) << none;
        // A shortcut that skipped the check at exit: the range still holds.
        QTest::newRow("lotto 7 in column 2")
            << false << with(lotto, {{19, "7"}}) << Lgns({531, 532}) << none;
        // 7 in column 1 is accepted without its padding.
        QTest::newRow("lotto 7 in column 1") << false << with(lotto, {{0, "7"}}) << none << none;
        const QStringList bingo = bingoCard();
        const QString filled =
            QStringLiteral("Vérifiez vos saisies.\nToutes les cases doivent être remplies avant "
                           "l'ajout de la carte.");
        QTest::newRow("bingo example") << true << bingo << none << none;
        // The centre may stay empty.
        QTest::newRow("bingo centre untouched") << true << with(bingo, {{12, ""}}) << none << none;
        QTest::newRow("bingo empty cell") << true << with(bingo, {{3, ""}}) << filled << none;
        // For bingo, an invalid number counts as an unfilled cell.
        QTest::newRow("bingo 1,") << true << with(bingo, {{3, "1,"}}) << filled << none;
        QTest::newRow("bingo 0") << true << with(bingo, {{4, "0"}})
                                 << bingoColumnText("cinquième", 61, 75) << none;
        QTest::newRow("bingo 16 in B")
            << true << with(bingo, {{0, "16"}}) << bingoColumnText("première", 1, 15) << none;
        // 03 at index 0 is within B's range, but it repeats index 5.
        QTest::newRow("bingo number twice")
            << true << with(bingo, {{0, "03"}})
            << QStringLiteral("Vérifiez vos saisies.\nPrésence de doublons dans la grille , il ne "
                              "peut y avoir deux fois le même nombre")
            << none;
    }
    void wholeCardChecks()
    {
        QFETCH(bool, bingo);
        QFETCH(QStringList, cells);
        QFETCH(QString, problem);
        QFETCH(QString, emptyColumn);
        const ManualCardProfile &p = bingo ? B : L;
        const std::optional<EntryProblem> found = validSaisiEdt(p, cells);
        QCOMPARE(found ? found->text : QString(), problem);
        if (found)
            QCOMPARE(found->title, found->text.startsWith(u"Vérifiez la saisi") ? Lgn(530)
                                   : found->text.startsWith(u"Vérifiez la saisie")
                                       ? QStringLiteral("Erreur de saisi sur une colonne ...")
                                       : Lgn(302));
        // validSaisiEdtSec reports only the empty-column case.
        const std::optional<EntryProblem> column = validSaisiEdtSec(p, cells);
        QCOMPARE(column ? column->text : QString(), emptyColumn);
    }

    void cellsTextAndLoadingOrder()
    {
        const QString lotto = cellsText(L, lottoCard());
        // Cells are written column by column, top to bottom, so 01,02,00 is column 1. 27 two-digit
        // cells and 26 commas make 80 characters.
        QCOMPARE(lotto, QStringLiteral("01,02,00,00,00,17,00,20,00,36,00,30,00,40,48,55,00,57,67,"
                                       "65,00,00,78,76,86,00,00"));
        QCOMPARE(lotto.size(), 80);
        // "7" typed past the check at exit is written on two digits.
        QCOMPARE(cellsText(L, with(lottoCard(), {{0, "1"}})).left(3), QStringLiteral("01,"));
        QCOMPARE(cellsText(L, with(lottoCard(), {{0, " 7"}})).size(), 80);
        const QString bingo = cellsText(B, with(bingoCard(), {{12, ""}}));
        // 25 cells and 24 commas make 74 characters. The empty centre is written as ZZ, and column
        // B comes first: 14,03,11,08,05.
        QCOMPARE(bingo.size(), 74);
        QCOMPARE(bingo.split(u',').at(12), QStringLiteral("ZZ"));
        QCOMPARE(bingo.left(15), QStringLiteral("14,03,11,08,05,"));

        // cellsOfLine drops the card number prefix and gives the cells back in row order, so it
        // inverts cellsText.
        QCOMPARE(cellsOfLine(L, QStringLiteral("00042,") + lotto), lottoCard());
        QCOMPARE(cellsOfLine(B, QStringLiteral("00042,") + bingo), bingoCard());
    }

    void listLines()
    {
        TCarte card;
        card.setText(TCarte::LgnCarte, QStringLiteral("00042,") + cellsText(L, lottoCard()));
        card.setText(TCarte::EtatCarte, u"J");
        // Card number, state and a marker, then each row's cells joined by dots, each row ending
        // in .-, in total exactly listLineLength characters.
        const QString line = AfficheCarteMan(L, card);
        QCOMPARE(line,
                 QStringLiteral("00042  J  >  .01.00.00.36.00.55.67.00.86.-"
                                ".02.00.20.00.40.00.65.78.00.-.00.17.00.30.48.57.00.76.00.-"));
        QCOMPARE(line.size(), L.listLineLength);

        card.setText(TCarte::LgnCarte, QStringLiteral("00007,") + cellsText(B, bingoCard()));
        card.setText(TCarte::EtatCarte, u"B");
        const QString bingo = AfficheCarteMan(B, card);
        QCOMPARE(bingo, QStringLiteral("00007  B  >  .14.27.34.55.67.-.03.19.32.46.75.-"
                                       ".11.20.ZZ.58.66.-.08.16.43.54.68.-.05.28.44.50.70.-"));
        QCOMPARE(bingo.size(), B.listLineLength);
    }

    void slotWriterFillsTheCard_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("mInfComp");
        QTest::newRow("lotto with texts") << false << "O";
        QTest::newRow("lotto without texts") << false << "N";
        QTest::newRow("lotto, unknown choice") << false << "X";
        QTest::newRow("bingo with texts") << true << "O";
        QTest::newRow("bingo without texts") << true << "N";
    }
    void slotWriterFillsTheCard()
    {
        QFETCH(bool, bingo);
        QFETCH(QString, mInfComp);
        const ManualCardProfile &p = bingo ? B : L;
        // The expected record starts from the slot's blank record, so every field the writer must
        // keep is checked byte for byte.
        const QString path = blankGame(QStringLiteral("Slots.dat"), bingo);
        const TCarte before = recordAt(path, 42);
        CardEntryTexts t;
        t.mInfComp = mInfComp;
        t.inPlay = true;
        t.memo1 = QStringLiteral("  Salle des fêtes ");
        t.memo2 = QStringLiteral("Samedi");
        t.memo3 = QStringLiteral("Club de l'amitié - 2024"); // 23 characters
        t.nom = QStringLiteral("  De La Fontaine-Dupré ");
        t.prenom = QStringLiteral("Jeanne");
        t.date = entryDateText(QDateTime(QDate(2024, 3, 9), QTime(20, 5, 7)));
        QCOMPARE(t.date, QStringLiteral("09/03/2024 20:05:07"));
        const QString cells = cellsText(p, bingo ? bingoCard() : lottoCard());
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            // Writes card 42 into slot 42 through the same open file used by the next writes.
            QCOMPARE(ChargFinCreaUnitMod(p, f, 42, cells, t), CardWrite::Written);
            // A slot holding another number is left alone and said so.
            TCarte stray = recordAt(path, 43);
            stray.setText(TCarte::LgnCarte, QStringLiteral("00099,") + cells);
            QVERIFY(f.write(43, stray));
            QCOMPARE(ChargFinCreaUnitMod(p, f, 43, cells, t), CardWrite::NotOwnSlot);
            // A slot number beyond the file's records fails.
            QCOMPARE(ChargFinCreaUnitMod(p, f, 99999, cells, t), CardWrite::Failed);
        }
        // inPlay gives J and Coupon is N. The name is trimmed and cut to 15 characters, "De La
        // Fontaine-", and Edit holds the date text.
        TCarte want = before;
        want.setText(TCarte::LgnCarte, QStringLiteral("00042,") + cells);
        want.setText(TCarte::EtatCarte, u"J");
        want.setText(TCarte::Coupon, u"N");
        want.setText(TCarte::Nom, u"De La Fontaine-");
        want.setText(TCarte::Prenom, u"Jeanne");
        want.setText(TCarte::Edit, t.date);
        // With O, the first two texts are trimmed and padded to 70 for lotto or 48 for bingo.
        // Bingo also splits the 23-character third text into halves of 17: "Club de l'amitié " and
        // "- 2024" padded. N or X writes no texts.
        if (mInfComp == QLatin1String("O")) {
            const int width = bingo ? 48 : 70;
            want.setText(TCarte::InfA, QStringLiteral("Salle des fêtes").leftJustified(width));
            want.setText(TCarte::InfB, QStringLiteral("Samedi").leftJustified(width));
            if (bingo) {
                want.setText(TCarte::InfMA, u"Club de l'amitié ");
                want.setText(TCarte::InfMB, QStringLiteral("- 2024").leftJustified(17));
            }
        }
        const TCarte written = recordAt(path, 42);
        QCOMPARE(written.bytes(), want.bytes());
        // memo3Of joins the two halves back into the text as typed.
        if (bingo && mInfComp == QLatin1String("O"))
            QCOMPARE(memo3Of(written), t.memo3);
        // The refused write left slot 43's state as the blank file had it.
        QCOMPARE(recordAt(path, 43).text(TCarte::EtatCarte), QStringLiteral("Z"));
    }

    void appendWriterAddsOneRecord()
    {
        const QString path = m_folder + QStringLiteral("/Ancien.dat");
        // A small old game: a header and cards 1 and 2.
        QVERIFY(fixtures::writeRecords(
            path, {fixtures::header(QStringLiteral("2"), {}, QStringLiteral("M")),
                   fixtures::card(1), fixtures::card(2)}));
        const QByteArray before = fixtures::readBytes(path);
        CardEntryTexts t;
        t.mInfComp = QStringLiteral("O");
        t.inPlay = true;
        t.memo1 = QStringLiteral("Texte");
        t.memo3 = QStringLiteral("abcdefghijklmnopqrstu");
        t.nom = QStringLiteral("Martin");
        t.date = QStringLiteral("09/03/2024 20:05:07");
        const QString cells = cellsText(L, lottoCard());
        // The card is appended after the last record, and its number, 3, is returned. The bytes
        // already there stay untouched.
        QCOMPARE(WriteToBase(L, path, cells, t), std::optional<int>(3));
        QCOMPARE(fixtures::readBytes(path).left(before.size()), before);
        // An appended card starts from an empty record. InfA and InfB are padded to 70 even though
        // the second text is empty, and lotto does not write the third text.
        TCarte want;
        want.setText(TCarte::Num, u"3");
        want.setText(TCarte::LgnCarte, QStringLiteral("00003,") + cells);
        want.setText(TCarte::EtatCarte, u"J");
        want.setText(TCarte::Coupon, u"N");
        want.setText(TCarte::InfA, QStringLiteral("Texte").leftJustified(70));
        want.setText(TCarte::InfB, QString(70, u' '));
        want.setText(TCarte::Nom, u"Martin");
        want.setText(TCarte::Edit, t.date);
        QCOMPARE(recordAt(path, 3).bytes(), want.bytes());

        // Bingo: always "E", no names, the third text over both halves.
        const QString bingoCells = cellsText(B, bingoCard());
        t.mInfComp = QStringLiteral("N");
        QCOMPARE(WriteToBase(B, path, bingoCells, t), std::optional<int>(4));
        const TCarte b = recordAt(path, 4);
        QCOMPARE(b.text(TCarte::EtatCarte), QStringLiteral("E"));
        QVERIFY(b.text(TCarte::Nom).isEmpty());
        QVERIFY(b.text(TCarte::InfA).isEmpty());
        QCOMPARE(b.text(TCarte::InfMA), QStringLiteral("abcdefghijklmnopq"));
        QCOMPARE(b.text(TCarte::InfMB), QStringLiteral("rstu").leftJustified(17));
        QCOMPARE(memo3Of(b), t.memo3);

        // A missing file gives no card number.
        QVERIFY(!WriteToBase(L, m_folder + QStringLiteral("/absent.dat"), cells, t));
    }

    void blockToggle()
    {
        // Lotto: E and J go to B; B goes back to J in play, or to E otherwise. Bingo swaps E and
        // B. Z never changes, nor does a bingo J.
        const struct {
            bool bingo;
            const char *state;
            bool inPlay;
            const char *next;
        } cases[] = {
            {false, "E", false, "B"}, {false, "J", true, "B"}, {false, "B", true, "J"},
            {false, "B", false, "E"}, {false, "Z", true, "Z"}, {true, "E", true, "B"},
            {true, "B", true, "E"},   {true, "J", false, "J"}, {true, "Z", false, "Z"},
        };
        for (const auto &c : cases)
            QCOMPARE(toggledState(c.bingo ? B : L, QString::fromLatin1(c.state), c.inPlay),
                     QString::fromLatin1(c.next));

        const QString path = blankGame(QStringLiteral("Bloc.dat"), false);
        GameFile f(path);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        CardEntryTexts t;
        t.mInfComp = QStringLiteral("N");
        // Slot 5 holds a J card first; then two toggles take it to B and back to J.
        QCOMPARE(ChargFinCreaUnitMod(L, f, 5, cellsText(L, lottoCard()), t), CardWrite::Written);
        QCOMPARE(ChargFinCreaUnit(L, f, 5, true), CardWrite::Written);
        QCOMPARE(f.read(5)->text(TCarte::EtatCarte), QStringLiteral("B"));
        QCOMPARE(ChargFinCreaUnit(L, f, 5, true), CardWrite::Written);
        QCOMPARE(f.read(5)->text(TCarte::EtatCarte), QStringLiteral("J"));
        QCOMPARE(ChargFinCreaUnit(L, f, 6, true), CardWrite::Written); // blank: unchanged
        QCOMPARE(f.read(6)->text(TCarte::EtatCarte), QStringLiteral("Z"));
        // A slot beyond the file fails.
        QCOMPARE(ChargFinCreaUnit(L, f, 20000, true), CardWrite::Failed);
    }

    // Each writer puts its card on the disk before it says written: one
    // sync of the game. A disk that refuses it fails the write, and the
    // reason names the file.
    void writersSyncTheirCard_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("refusal");
        // Six rows: each of the three writers, either synced or with its sync refused with EIO.
        for (const char *writer : {"into its slot", "appended", "block toggle"})
            for (int refusal : {0, EIO})
                QTest::addRow("%s, %s", writer, refusal != 0 ? "the disk refuses" : "synced")
                    << QString::fromLatin1(writer) << refusal;
    }
    void writersSyncTheirCard()
    {
        QFETCH(QString, writer);
        QFETCH(int, refusal);
        CardEntryTexts t;
        t.mInfComp = QStringLiteral("N");
        t.inPlay = true;
        const QString cells = cellsText(L, lottoCard());
        QString path;
        // Appending needs an existing game with a header; the other writers start from a blank
        // file.
        if (writer == QLatin1String("appended")) {
            path = m_folder + QStringLiteral("/Ancien.dat");
            QVERIFY(fixtures::writeRecords(
                path, {fixtures::header(QStringLiteral("2"), {}, QStringLiteral("M")),
                       fixtures::card(1), fixtures::card(2)}));
        } else {
            path = blankGame(QStringLiteral("Disque.dat"), false);
        }
        GameFile f(path);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        // The toggle needs a card in slot 42. It is written before DiskSyncs exists, so only the
        // toggle's sync is counted.
        if (writer == QLatin1String("block toggle"))
            QCOMPARE(ChargFinCreaUnitMod(L, f, 42, cells, t), CardWrite::Written);

        // Size before the write, to check that a refused write leaves it unchanged.
        const qint64 sizeBefore = QFileInfo(path).size();
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        bool written = false;
        QString error;
        if (writer == QLatin1String("appended")) {
            const std::optional<int> n = WriteToBase(L, path, cells, t, &error);
            written = n.has_value();
            QVERIFY(!n || *n == 3);
        } else {
            const CardWrite r = writer == QLatin1String("into its slot")
                                    ? ChargFinCreaUnitMod(L, f, 42, cells, t)
                                    : ChargFinCreaUnit(L, f, 42, true);
            QVERIFY(r == CardWrite::Written || r == CardWrite::Failed);
            written = r == CardWrite::Written;
            if (!written)
                error = f.errorString();
        }
        // Exactly one sync of the game file per write, whether it succeeds or not.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(written, refusal == 0);
        const bool appended = writer == QLatin1String("appended");
        // Except for a refused append, the file at its sync already held what it holds now.
        if (refusal == 0 || !appended)
            QCOMPARE(syncs.seenAtLastSyncOf(path), DiskSyncs::contentOf(path));
        if (refusal != 0) {
            QCOMPARE(error, syncFailureText(path, refusal));
            QVERIFY(error.contains(QStringLiteral("« %1 »").arg(QFileInfo(path).fileName())));
            // A card told not added is not left at the end of the file,
            // once the sync was asked for it.
            if (appended)
                QCOMPARE(syncs.sizeSeenAtLastSyncOf(path), sizeBefore + TCarte::Size);
            // Every refused write leaves the file at its old size.
            QCOMPARE(QFileInfo(path).size(), sizeBefore);
        }
    }

    void identicalCardsAndTheList()
    {
        const QString path = blankGame(QStringLiteral("Liste.dat"), false);
        const QString cells = cellsText(L, lottoCard());
        // ControlDbl looks for the cells text among the file's records. The example card is not in
        // the blank file, but record 10001's cells are.
        QVERIFY(!ControlDbl(cells, path));
        // Every record counts, the series included.
        const QString series = recordAt(path, 10001).text(TCarte::LgnCarte).right(80);
        QVERIFY(ControlDbl(series, path));
        // A blank file lists no cards.
        QVERIFY(ChargtLBMan(L, path)->isEmpty());

        GameFile f(path);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        CardEntryTexts t;
        t.mInfComp = QStringLiteral("N");
        t.inPlay = true;
        // Card 42 goes in while in play. Card 7, with 03 in place of 01, goes in out of play and
        // is then toggled to B.
        QCOMPARE(ChargFinCreaUnitMod(L, f, 42, cells, t), CardWrite::Written);
        t.inPlay = false;
        QCOMPARE(ChargFinCreaUnitMod(L, f, 7, cellsText(L, with(lottoCard(), {{0, "03"}})), t),
                 CardWrite::Written);
        QCOMPARE(ChargFinCreaUnit(L, f, 7, false), CardWrite::Written);
        f.close();
        QVERIFY(ControlDbl(cells, path));
        // Only the two entered cards are listed, 7 before 42.
        const QStringList lines = *ChargtLBMan(L, path);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(u"00007  B  >  .03."));
        QVERIFY(lines[1].startsWith(u"00042  J  >  .01."));
        // A missing file gives no list at all, not an empty one.
        QVERIFY(!ChargtLBMan(L, m_folder + QStringLiteral("/absent.dat")));
    }

    void oldGameUpdate()
    {
        const QString path = m_folder + QStringLiteral("/Vieux.dat");
        // An old manual game of 120 cards: count 120, mark M, a barcode id, an edit date and DispA
        // cleared. Every third card is J and the others E.
        TCarte header = fixtures::header(QStringLiteral("120"), {}, QStringLiteral("M"));
        header.setText(TCarte::InfMB, storedBarcodeId(u"1234567"));
        header.setText(TCarte::Edit, u"01/02/2019");
        header.setText(TCarte::DispA, u"");
        QList<TCarte> records{header};
        for (int n = 1; n <= 120; ++n) {
            TCarte c = fixtures::card(n);
            c.setText(TCarte::EtatCarte, n % 3 ? u"E" : u"J");
            c.setText(TCarte::Nom, QStringLiteral("Joueur %1").arg(n));
            records << c;
        }
        QVERIFY(fixtures::writeRecords(path, records));
        const QByteArray old = fixtures::readBytes(path);
        // The old file reads as MAJP whether or not its name carries .dat.
        QCOMPARE(EtatFichierManuel(u"Lt", QStringLiteral("Vieux.dat")), QStringLiteral("MAJP"));

        // A failed write of the new game leaves the old one as it was.
        OldGameUpdateOptions failing;
        SeededRandomSource random(9);
        failing.random = &random;
        failing.settings = fixed();
        int writes = 0;
        // Succeeds only on its first call and always sets a reason. The update still fails, so it
        // writes more than once, and it must leave the old file alone and no backup behind.
        failing.write = [&writes](const QString &p, const QByteArray &b, QString *error) {
            *error = QStringLiteral("disque plein");
            return ++writes == 1 && fixtures::writeBytes(p, b);
        };
        QString reason;
        QCOMPARE(updateOldManualGame(QStringLiteral("Vieux.dat"), failing, &reason),
                 OldGameUpdate::Failed);
        QCOMPARE(reason, QStringLiteral("disque plein"));
        QCOMPARE(fixtures::readBytes(path), old);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{"Vieux.dat"});

        OldGameUpdateOptions options;
        options.random = &random;
        options.settings = fixed();
        // A leading blank in the name is accepted.
        QCOMPARE(updateOldManualGame(QStringLiteral(" Vieux.dat"), options),
                 OldGameUpdate::Updated);
        // The old bytes are kept under ANCIEN_ plus the name. The new file holds 11201 records, a
        // header and cards 1 to 11200, with the 120 old cards copied unchanged.
        QCOMPARE(fixtures::readBytes(m_folder + QStringLiteral("/ANCIEN_Vieux.dat")), old);
        QCOMPARE(QFileInfo(path).size(), qint64(11201) * TCarte::Size);
        const QByteArray fresh = fixtures::readBytes(path);
        QCOMPARE(fresh.mid(TCarte::Size, 120 * TCarte::Size), old.mid(TCarte::Size));
        const TCarte newHeader = recordAt(path, 0);
        // The new header holds 11200 in Ville, keeps mark M, takes the fixed mark AR in DispA, and
        // keeps the barcode id and edit date.
        QCOMPARE(newHeader.text(TCarte::Ville), QStringLiteral("11200"));
        QCOMPARE(newHeader.text(TCarte::Tel), QStringLiteral("M"));
        QCOMPARE(newHeader.text(TCarte::DispA), QStringLiteral("AR"));
        QCOMPARE(newHeader.text(TCarte::InfMB), storedBarcodeId(u"1234567"));
        QCOMPARE(newHeader.text(TCarte::Edit), QStringLiteral("01/02/2019"));
        // The slot after the last old card is blank, Z.
        QCOMPARE(recordAt(path, 121).text(TCarte::EtatCarte), QStringLiteral("Z"));
        QCOMPARE(recordAt(path, 10000).text(TCarte::LgnCarte).left(6), QStringLiteral("10000,"));
        QCOMPARE(recordAt(path, 11200).text(TCarte::DispC), QStringLiteral("200"));
        QCOMPARE(EtatFichierManuel(u"Lt", QStringLiteral("Vieux")), QStringLiteral("NOUV"));
        // Numbering goes on after the 120 kept cards.
        QCOMPARE(ProchainNumeroCarte(u"Lt", QStringLiteral("Vieux")), 121);

        // Done once: a current file, and the backup name is taken.
        QCOMPARE(updateOldManualGame(QStringLiteral("Vieux"), options),
                 OldGameUpdate::NotUpdatable);
        // An absent game is Missing. Autre, an old header alone, cannot be updated because
        // ANCIEN_Autre.dat already exists.
        QCOMPARE(updateOldManualGame(QStringLiteral("Absent"), options), OldGameUpdate::Missing);
        QVERIFY(fixtures::writeRecords(m_folder + QStringLiteral("/Autre.dat"), {header}));
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/ANCIEN_Autre.dat"), "x"));
        QCOMPARE(updateOldManualGame(QStringLiteral("Autre"), options),
                 OldGameUpdate::BackupNameTaken);
    }
};

VQ_TEST_MAIN(TestManualCardRules)
#include "test_manual_card_rules.moc"
