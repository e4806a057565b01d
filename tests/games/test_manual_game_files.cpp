/*
 * Checks the manual game file routines: the byte content of blank lotto and bingo files, creating
 * a game from a typed name, status and count queries on a game file, whether a card number is
 * free, and the listing of manual games. Every slot writes into m_folder, which init() wipes and
 * recreates, so each test starts with an empty games folder. The list hooks are installed once in
 * initTestCase(), and init() resets their counters. Notices are captured by a RecordingNotifier
 * rather than shown, and a few cases also inspect the progress window returned by frmgauge().
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/progress_dialog.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>

#include <set>

namespace {

// A fixed date keeps the Edit field predictable; blankLottoFileByteForByte expects it written as
// "09/03/2024", day first.
const QDate kDate(2024, 3, 9);

// The english flag changes the card count written in the header: the lotto header's Ville field is
// 11200 without it and 10000 with it.
BlankFileSettings fixedSettings(bool english = false)
{
    BlankFileSettings s;
    s.date = kDate;
    s.mark = QStringLiteral("AR");
    s.englishCapacity = english;
    return s;
}

// Record n starts at n * TCarte::Size bytes, and record 0 is the header. For example, n = 2 takes
// Size bytes from offset 2 * Size.
TCarte recordOf(const QByteArray &file, int n)
{
    return TCarte(file.mid(qsizetype(n) * TCarte::Size, TCarte::Size));
}

// A record with exactly these fields and every other byte zero.
TCarte expected(std::initializer_list<std::pair<TCarte::Field, QString>> fields)
{
    TCarte r;
    // Fields are set in list order on a zeroed record, so any byte the list does not name stays
    // zero in the comparison.
    for (const auto &[field, value] : fields)
        r.setText(field, value);
    return r;
}

// Builds count comma-separated "00" cells. A non-empty centre replaces only cell 13, the middle of
// a 25-cell bingo grid: cells(25, "ZZ") gives twelve "00", then "ZZ", then twelve "00".
QString cells(int count, const QString &centre = {})
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << (i == 13 && !centre.isEmpty() ? centre : QStringLiteral("00"));
    return out.join(u',');
}

// Multi-line notices are compared against the Lgn texts for these numbers, joined by newlines in
// the given order.
QString joined(std::initializer_list<int> numbers)
{
    QStringList out;
    for (int n : numbers)
        out << Lgn(n);
    return out.join(u'\n');
}

} // namespace

class TestManualGameFiles : public QObject {
    Q_OBJECT

    QString m_folder;
    // Counts the calls made to the refreshGameList hook.
    int m_refreshes = 0;
    // Collects each path passed to the recordNewGame hook, in call order.
    QStringList m_recent;

    QStringList folderFiles() const
    {
        // Includes hidden files and sorts by name, so a test can tell that nothing extra, even a
        // hidden temporary file, was left in the folder.
        return QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // A blank lotto game of the games folder, created by the program's routine.
    QString makeBlankLotto(const QString &name)
    {
        // A fixed seed keeps the random series records the same on every run.
        SeededRandomSource random(5);
        const QString path = m_folder + u'/' + name + QStringLiteral(".dat");
        // Removes any earlier file first, so the fixture is always a fresh blank lotto.
        QFile::remove(path);
        fixtures::writeBytes(path, blankLottoFile(random, fixedSettings()));
        return path;
    }

private slots:
    void initTestCase()
    {
        m_folder = fixtures::makeGamesFolder();
        // The hooks capture this and stay installed for every slot; init() only resets what they
        // record.
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
        gameListHooks().recordNewGame = [this](const QString &p) { m_recent << p; };
    }

    void init()
    {
        m_refreshes = 0;
        m_recent.clear();
        // Wiping and recreating the folder before each slot keeps files from earlier tests out of
        // listings and name checks.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    void blankLottoFileByteForByte()
    {
        SeededRandomSource random(7);
        const QByteArray file = blankLottoFile(random, fixedSettings());
        // 11201 records: the header, cards 1 to 10000, and 200 series groups of six (1200
        // records), giving 10000 + 1200 + 1 = 11201.
        QCOMPARE(file.size(), qsizetype(11201) * TCarte::Size);

        const QString date = QStringLiteral("09/03/2024");
        const QString body = cells(27);
        // Besides the card fields, the header carries the card count in Ville and "M" in Tel.
        QCOMPARE(recordOf(file, 0).bytes(), expected({{TCarte::Num, "0"},
                                                      {TCarte::LgnCarte, "00000," + body},
                                                      {TCarte::EtatCarte, "Z"},
                                                      {TCarte::Coupon, "S"},
                                                      {TCarte::Ville, "11200"},
                                                      {TCarte::Tel, "M"},
                                                      {TCarte::Edit, date},
                                                      {TCarte::DispA, "AR"}})
                                                .bytes());
        // Samples from the plain cards. Each line starts with the card number padded to five
        // digits, e.g. 250 gives "00250,00,00,…".
        for (int n : {1, 250, 10000}) {
            const QString line = QString::number(n).rightJustified(5, u'0') + u',' + body;
            QCOMPARE(line.size(), cardline::LottoLength);
            QCOMPARE(recordOf(file, n).bytes(), expected({{TCarte::Num, QString::number(n)},
                                                          {TCarte::LgnCarte, line},
                                                          {TCarte::EtatCarte, "Z"},
                                                          {TCarte::Coupon, "S"},
                                                          {TCarte::Edit, date},
                                                          {TCarte::DispA, "AR"}})
                                                    .bytes());
        }

        // Series: six records per group, no mark, no date, 1 to 90 once each.
        for (int g = 1; g <= 200; ++g) {
            std::multiset<int> numbers;
            for (int i = 0; i < 6; ++i) {
                // Group g covers records 10001 + 6(g-1) through 10006 + 6(g-1). For example, g =
                // 200 ends at 11200, the last record of the file.
                const int n = 10001 + 6 * (g - 1) + i;
                const TCarte r = recordOf(file, n);
                const std::optional<cardline::CardLine> line =
                    cardline::parse(r.text(TCarte::LgnCarte));
                QVERIFY(line);
                QCOMPARE(line->number, n);
                QCOMPARE(line->cells.size(), cardline::LottoCells);
                // Only cells with a number above zero are counted; the others are the blank cells
                // of the series lines.
                for (const QString &c : line->cells)
                    if (cardline::cellNumber(c) > 0)
                        numbers.insert(cardline::cellNumber(c));
                // The series line is random, so it is compared with itself; only the other bytes
                // are checked. DispC holds the group number padded to three digits (g = 7 gives
                // "007"), and there is no Edit date or DispA mark.
                QCOMPARE(r.bytes(),
                         expected({{TCarte::Num, QString::number(n)},
                                   {TCarte::LgnCarte, r.text(TCarte::LgnCarte)},
                                   {TCarte::EtatCarte, "Z"},
                                   {TCarte::Coupon, "S"},
                                   {TCarte::DispC, QString::number(g).rightJustified(3, u'0')}})
                             .bytes());
            }
            // Ninety entries, ninety distinct values, a smallest of 1 and a largest of 90 together
            // mean each group holds exactly the numbers 1 to 90 once.
            QCOMPARE(numbers.size(), std::size_t(90));
            QCOMPARE(std::set<int>(numbers.begin(), numbers.end()).size(), std::size_t(90));
            QCOMPARE(*numbers.begin(), 1);
            QCOMPARE(*numbers.rbegin(), 90);
        }

        // The English header counts the cards alone.
        SeededRandomSource again(7);
        // A new source with the same seed gives the same generation, so only the english flag
        // differs from the first file.
        QCOMPARE(recordOf(blankLottoFile(again, fixedSettings(true)), 0).text(TCarte::Ville),
                 QStringLiteral("10000"));
    }

    void blankBingoFileByteForByte()
    {
        // The bingo file takes no random source; all of its card lines are blank grids.
        const QByteArray file = blankBingoFile(fixedSettings());
        // One header plus 12000 cards.
        QCOMPARE(file.size(), qsizetype(12001) * TCarte::Size);
        const QString body = cells(25, QStringLiteral("ZZ"));
        // Samples the header and a few cards. Every sampled record has the same card fields and
        // "US" in DispC.
        for (int n : {0, 1, 7, 12000}) {
            const QString line = QString::number(n).rightJustified(5, u'0') + u',' + body;
            QCOMPARE(line.size(), cardline::BingoLength);
            TCarte want = expected({{TCarte::Num, QString::number(n)},
                                    {TCarte::LgnCarte, line},
                                    {TCarte::EtatCarte, "Z"},
                                    {TCarte::Coupon, "S"},
                                    {TCarte::Edit, QStringLiteral("09/03/2024")},
                                    {TCarte::DispA, "AR"},
                                    {TCarte::DispC, "US"}});
            // The header differs from a card only by the count in Ville and the "M" in Tel.
            if (n == 0) {
                want.setText(TCarte::Ville, u"12000");
                want.setText(TCarte::Tel, u"M");
            }
            QCOMPARE(recordOf(file, n).bytes(), want.bytes());
        }
        // Walks all 12001 records, header included, to check that every one carries "US".
        for (int n = 0; n <= 12000; ++n)
            QCOMPARE(recordOf(file, n).text(TCarte::DispC), QStringLiteral("US"));
    }

    void creationWritesTheGameAndTellsTheLists_data()
    {
        // The columns are the kind code, the name as typed, the done-box flag, the expected file
        // name, the expected record count, the expected notices as "title|text", and whether
        // recordNewGame should be called.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("records");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("recent");
        const QString done = QStringLiteral("La création du fichier est terminée.\n"
                                            "Vous pouvez maintenant enregistrer vos cartes de "
                                            "jeu.\nChoisir un jeu et cliquer sur 'Compléter'");
        // Surrounding spaces are trimmed and the upper-case ".DAT" becomes ".dat". Flag "Y" brings
        // the done notice.
        QTest::newRow("lotto, upper-case extension")
            << "Lt"
            << "  Loto.DAT "
            << "Y"
            << "Loto.dat" << qint64(11201) << QStringList{"Création terminée|" + done} << true;
        // With flag "N", lotto creation shows no notice.
        QTest::newRow("lotto without its box")
            << "Lt"
            << "Repris"
            << "N"
            << "Repris.dat" << qint64(11201) << QStringList() << true;
        // The slash is replaced by a hyphen, so "Club 12/05" becomes "Club 12-05.dat". Bingo
        // creation does not call recordNewGame.
        QTest::newRow("bingo, cleaned name")
            << "Bn"
            << "Club 12/05"
            << "Y"
            << "Club 12-05.dat" << qint64(12001)
            << QStringList{Lgn(305) + u'|' + joined({335, 336, 337})} << false;
        // The bingo notice appears even with flag "N".
        QTest::newRow("bingo always says it is done")
            << "Bn"
            << "Fusion"
            << "N"
            << "Fusion.dat" << qint64(12001)
            << QStringList{Lgn(305) + u'|' + joined({335, 336, 337})} << false;
    }
    void creationWritesTheGameAndTellsTheLists()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, flag);
        QFETCH(QString, file);
        QFETCH(qint64, records);
        QFETCH(QStringList, boxes);
        QFETCH(bool, recent);

        RecordingNotifier notes;
        bool gaugeShown = false;
        // The responder runs while the notice is shown, so it records whether the progress window
        // was still visible at that moment.
        notes.responder = [&gaugeShown](const Notice &) {
            gaugeShown = frmgauge().isVisible();
            return NoButton;
        };
        QVERIFY(CreationFichierManuel(kind, typed, flag));

        // Exactly one file is in the folder, so no temporary or extra file was left behind.
        QCOMPARE(folderFiles(), QStringList{file});
        const QString path = m_folder + u'/' + file;
        QCOMPARE(QFileInfo(path).size(), records * TCarte::Size);
        // Reading the header back gives "M" for the new file. The listing test shows "A" for an
        // automatic header, "Z" for a file shorter than a record, and empty for a missing file.
        QCOMPARE(RechercheCapMan(path), QStringLiteral("M"));
        QStringList seen;
        for (const Notice &n : notes.seen())
            seen << n.title + u'|' + n.text;
        QCOMPARE(seen, boxes);
        if (!boxes.isEmpty())
            QVERIFY(gaugeShown); // the box comes while the progress is still up
        QVERIFY(!frmgauge().isVisible());
        // After the call the progress window keeps its last step text: lotto ends on "Fin", while
        // bingo is still on "Début".
        QCOMPARE(frmgauge().stepText(), kind == QLatin1String("Lt")
                                            ? QStringLiteral("Fin - Création du tirage")
                                            : QStringLiteral("Début - Création du tirage"));
        // Exactly one list refresh per successful creation; only lotto rows expect the path in
        // m_recent.
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_recent, recent ? QStringList{path} : QStringList());
    }

    void refusedNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // An empty name, and a name that is only the extension once trimmed, both give text 330.
        QTest::newRow("empty") << QString() << Lgn(330);
        QTest::newRow("only the extension") << QStringLiteral(" .Dat ") << Lgn(330);
        // "Samedi.DAT" matches the existing Samedi.dat. "Sam|edi" is cleaned to "Sam-edi", which
        // also exists, so both are refused as taken.
        QTest::newRow("taken") << QStringLiteral("Samedi.DAT") << joined({331, 332, 333});
        QTest::newRow("taken once cleaned") << QStringLiteral("Sam|edi") << joined({331, 332, 333});
    }
    void refusedNamesWriteNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        // Both files hold "old", so a refused name must leave their content and the folder listing
        // unchanged.
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Samedi.dat"), "old"));
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Sam-edi.dat"), "old"));
        const QStringList before = folderFiles();
        RecordingNotifier notes;
        for (const QString &kind : {QStringLiteral("Lt"), QStringLiteral("Bn")}) {
            // Each kind refuses the same name, so two identical notices are expected.
            QCOMPARE(createManualGame(kind, typed, u"Y"), ManualCreation::Refused);
        }
        QCOMPARE(notes.texts(), (QStringList{text, text}));
        QCOMPARE(notes.seen().first().title, Lgn(302));
        QCOMPARE(folderFiles(), before);
        QCOMPARE(fixtures::readBytes(m_folder + QStringLiteral("/Samedi.dat")), QByteArray("old"));
        QCOMPARE(m_refreshes, 0);

        // Neither kind: nothing at all.
        QCOMPARE(createManualGame(u"Xx", QStringLiteral("Autre"), u"Y"), ManualCreation::NotAKind);
        QCOMPARE(notes.seen().size(), 2);
    }

    void missingGamesFolderIsSaid()
    {
        RecordingNotifier notes;
        ManualCreationOptions options;
        // The options point creation at a folder that does not exist instead of the games folder.
        options.folder = vqtest::sandboxDir() + QStringLiteral("/no-such-folder");
        QCOMPARE(createManualGame(u"Lt", QStringLiteral("Loto"), u"Y", options),
                 ManualCreation::Refused);
        // Creation must not make the folder; it only gives the notice.
        QCOMPARE(notes.texts(), QStringList{joined({313, 312})});
        QVERIFY(!QDir(options.folder).exists());
    }

    void failedWriteLeavesNothingAndTellsNoList()
    {
        for (const QString &kind : {QStringLiteral("Lt"), QStringLiteral("Bn")}) {
            RecordingNotifier notes;
            ManualCreationOptions options;
            options.folder = QStringLiteral("/proc/self"); // a folder that refuses new files
            QCOMPARE(createManualGame(kind, QStringLiteral("Perdu"), u"Y", options),
                     ManualCreation::WriteFailed);
            QCOMPARE(notes.seen().size(), 1);
            QCOMPARE(notes.seen().at(0).title, Lgn(319));
            // Opening a file in the same folder fails too, and its errorString() is the system's
            // reason the notice is expected to end with.
            QFile probe(QStringLiteral("/proc/self/probe"));
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            // The system's reason below the texts, which blame reading.
            QCOMPARE(notes.seen().at(0).text,
                     joined({338, 327}) + QStringLiteral("\n\n") + probe.errorString());
            QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Error);
            // A failed write leaves no partial game file behind, and the progress window is hidden
            // again.
            QVERIFY(!QFile::exists(QStringLiteral("/proc/self/Perdu.dat")));
            QVERIFY(!frmgauge().isVisible());
        }
        // Neither hook runs for a failed creation.
        QCOMPARE(m_refreshes, 0);
        QVERIFY(m_recent.isEmpty());
    }

    void statusAndCountsOfManualFiles_data()
    {
        // The columns are the fixture name, the expected status code, the blank-slot count, the
        // numbered-record count and the next card number; -1 marks a count that cannot be read.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("numbered");
        QTest::addColumn<int>("next");
        QTest::newRow("new lotto") << "new lotto"
                                   << "NOUV" << 11200 << 11200 << 1;
        QTest::newRow("new bingo") << "new bingo"
                                   << "NOUV" << 12000 << 12000 << 1;
        // Entering card 250 removes one blank slot (11199) but keeps 11200 numbered records, and
        // the next number is one above the highest entered card: 251.
        QTest::newRow("card 250 entered") << "card 250"
                                          << "NOUV" << 11199 << 11200 << 251;
        QTest::newRow("card 10000 in use") << "card 10000"
                                           << "NOUV" << 11199 << 11200 << 10001;
        // An older file holds only entered cards, so there are no blank slots, and the next number
        // follows the last card: 120 cards give 121.
        QTest::newRow("older format, 120 cards") << "old 120"
                                                 << "MAJP" << 0 << 120 << 121;
        QTest::newRow("older format, 10,000 cards") << "old 10000"
                                                    << "MAJN" << 0 << 10000 << 10001;
        // No file is written; the status is still given, and every count is zero.
        QTest::newRow("missing") << "missing"
                                 << "MAJP" << 0 << 0 << 0;
        // A file one byte shorter than a record gives "ERR" and -1 for every count.
        QTest::newRow("shorter than a record") << "short"
                                               << "ERR" << -1 << -1 << -1;
    }
    void statusAndCountsOfManualFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, status);
        QFETCH(int, blank);
        QFETCH(int, numbered);
        QFETCH(int, next);

        const QString name = QStringLiteral("Jeu");
        const QString path = m_folder + QStringLiteral("/Jeu.dat");
        // Starts from a blank lotto and overwrites record n with card n marked "E".
        auto withCard = [&](int n) {
            makeBlankLotto(name);
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            TCarte card = fixtures::card(n);
            card.setText(TCarte::EtatCarte, u"E");
            QVERIFY(f.write(n, card));
        };
        // Writes a header with the card count, then cards 1 to cards, odd ones marked "E" and even
        // ones "J", with no blank slots after them.
        auto oldFormat = [&](int cards) {
            QList<TCarte> records{fixtures::header(QString::number(cards), {}, "M")};
            for (int n = 1; n <= cards; ++n) {
                TCarte c = fixtures::card(n);
                c.setText(TCarte::EtatCarte, n % 2 ? u"E" : u"J");
                records << c;
            }
            QVERIFY(fixtures::writeRecords(path, records));
        };
        if (fixture == QLatin1String("new lotto"))
            makeBlankLotto(name);
        else if (fixture == QLatin1String("new bingo"))
            QVERIFY(fixtures::writeBytes(path, blankBingoFile(fixedSettings())));
        else if (fixture == QLatin1String("card 250"))
            withCard(250);
        else if (fixture == QLatin1String("card 10000"))
            withCard(10000);
        else if (fixture == QLatin1String("old 120"))
            oldFormat(120);
        else if (fixture == QLatin1String("old 10000"))
            oldFormat(10000);
        else if (fixture == QLatin1String("short"))
            QVERIFY(fixtures::writeBytes(path, QByteArray(TCarte::Size - 1, '\0')));

        // The name as the lists show it, with ".dat", or bare.
        for (const QString &given : {name, QStringLiteral(" Jeu.dat")}) {
            QCOMPARE(EtatFichierManuel(u"Lt", given), status);
            QCOMPARE(CompteEmplacementsVides(u"Bn", given), blank);
            QCOMPARE(CompteEnregistrementsNumerotes(u"Lt", given), numbered);
            QCOMPARE(ProchainNumeroCarte(u"Lt", given), next);
        }
        // The same file moved out of the games folder, named by its full path.
        const QString outside = vqtest::sandboxDir() + QStringLiteral("/ailleurs.dat");
        QFile::remove(outside);
        // The "missing" fixture has no file to move, and it still expects "MAJP" and zero counts
        // at the outside path.
        if (QFile::exists(path))
            QVERIFY(QFile::rename(path, outside));
        // With "FsLt" the name is taken as a full path outside the games folder. The next card
        // number is not checked there.
        QCOMPARE(EtatFichierManuel(u"FsLt", outside), status);
        QCOMPARE(CompteEmplacementsVides(u"FsLt", outside), blank);
        QCOMPARE(CompteEnregistrementsNumerotes(u"FsLt", outside), numbered);
        QFile::remove(outside);
    }

    void freeOrUsedCardNumber()
    {
        const QString path = makeBlankLotto(QStringLiteral("Saisie"));
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            // Card 250 is marked "J" and counts as used.
            TCarte used = fixtures::card(250);
            used.setText(TCarte::EtatCarte, u"J");
            QVERIFY(f.write(250, used));
            // A record holding another card's line is no use of this number.
            TCarte stray = fixtures::card(42);
            stray.setText(TCarte::EtatCarte, u"E");
            QVERIFY(f.write(300, stray));
        }
        // Five bytes, shorter than one record.
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Court.dat"), "short"));

        const struct {
            const char *game;
            const char *number;
            CardNumberUse use;
        } cases[] = {
            {"Saisie.dat", "17", CardNumberUse::Free},
            {"Saisie", " 250 ", CardNumberUse::Used},
            {"Saisie", "251", CardNumberUse::Free},
            {"Saisie", "300", CardNumberUse::Free},
            {"Saisie", "11200", CardNumberUse::Free}, // the last series record
            {"Saisie", "11201", CardNumberUse::Unreadable},
            {"Saisie", "99999", CardNumberUse::Unreadable},
            {"Saisie", "-3", CardNumberUse::Unreadable},
            {"Saisie", "1a", CardNumberUse::Unreadable},
            {"Saisie", "  ", CardNumberUse::NoNumber},
            {"Absent", "17", CardNumberUse::MissingFile},
            {"Court", "0", CardNumberUse::Unreadable},
        };
        // The number text is the failure message, so a failing case can be told apart.
        for (const auto &c : cases)
            QVERIFY2(cardNumberUse(QString::fromUtf8(c.game), QString::fromLatin1(c.number))
                         == c.use,
                     c.number);

        // These texts follow the number in the window; the two failure cases have no text.
        QCOMPARE(cardNumberUseText(CardNumberUse::Free), QStringLiteral(" est disponible."));
        QCOMPARE(cardNumberUseText(CardNumberUse::Used),
                 QStringLiteral(" est utilisé - la carte est modifiable."));
        QCOMPARE(cardNumberUseText(CardNumberUse::NoNumber),
                 QStringLiteral(" > Saisir un numéro de carte."));
        QVERIFY(cardNumberUseText(CardNumberUse::Unreadable).isEmpty());
        QVERIFY(cardNumberUseText(CardNumberUse::MissingFile).isEmpty());
    }

    void manualGamesListing()
    {
        auto game = [this](const QString &file, const QList<TCarte> &records) {
            QVERIFY(fixtures::writeRecords(m_folder + u'/' + file, records));
        };
        // noNumber keeps the "M" mark but has a non-numeric Num, and the listing must leave it
        // out.
        const TCarte manual = fixtures::header(QStringLiteral("11200"), {}, QStringLiteral("M"));
        TCarte noNumber = manual;
        noNumber.setText(TCarte::Num, u"x");
        game(QStringLiteral("b manuel.dat"), {manual});
        // The listing leaves out the automatic header, the upper-case ".DAT", the non-numeric Num
        // and the three-byte file.
        game(QStringLiteral("a automatique.dat"), {fixtures::header(QStringLiteral("11200"))});
        game(QStringLiteral("c majuscules.DAT"), {manual});
        game(QStringLiteral("d pas un nombre.dat"), {noNumber});
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/C court.dat"), "abc"));
        game(
            QStringLiteral("E bingo.dat"),
            {fixtures::header(QStringLiteral("12000"), QStringLiteral("US"), QStringLiteral("M"))});
        game(QStringLiteral("z manuel.dat"), {manual});

        // listManualGames reads the folder from the LocaAppCart setting.
        EcritureRegistre(QStringLiteral("LocaAppCart"), m_folder);
        // The order b, E, z shows the names are sorted without regard to case; a case-sensitive
        // order would put "E bingo.dat" first.
        QCOMPARE(listManualGames(), (QStringList{"b manuel.dat", "E bingo.dat", "z manuel.dat"}));
        QCOMPARE(RechercheCapMan(m_folder + QStringLiteral("/a automatique.dat")),
                 QStringLiteral("A"));
        QCOMPARE(RechercheCapMan(m_folder + QStringLiteral("/C court.dat")), QStringLiteral("Z"));
        QVERIFY(RechercheCapMan(m_folder + QStringLiteral("/absent.dat")).isEmpty());

        // Without the setting, the list holds only text 575 instead of file names.
        SuppressionValeurRegistre(QStringLiteral("LocaAppCart"));
        QCOMPARE(listManualGames(), QStringList{Lgn(575)});
    }
};

VQ_TEST_MAIN(TestManualGameFiles)
#include "test_manual_game_files.moc"
