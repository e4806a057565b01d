/*
 * Checks the two text lookups: Lgn for message numbers 0 to 700 and LgnC for caption numbers, each
 * in French ("Frc") and English ("Eng"). Counts per block or per window pin down which numbers
 * carry a text. Spot checks pin exact strings with their blanks, CRs and quotes, and the edge rows
 * show which misses raise a notice. A RecordingNotifier in scope collects those notices, so a test
 * can require none or exactly one. The language code is global, so init() and cleanup() set it
 * back to French around every test.
 */
#include "vq_test.h"

#include "platform/notices.h"
#include "shell/shared_values.h"
#include "shell/text_tables.h"
#include "shell/texts.h"

#include <initializer_list>

namespace {

// An inclusive pair: {0, 0} covers one number, and {1, 36} covers 36.
struct Range {
    int first;
    int last;
};

// Numbers of one window (or block) that carry a text.
int countWithText(std::initializer_list<Range> ranges, QString (*lookup)(int))
{
    // Every number of every range is looked up, so a number that appears in two ranges is counted
    // twice.
    int n = 0;
    for (const Range &r : ranges)
        for (int i = r.first; i <= r.last; ++i)
            if (!lookup(i).isEmpty())
                ++n;
    return n;
}

// Start of the notice text for a number outside a table; English message lookups append " Eng",
// and English caption lookups append a blank and the number.
const QString kExcluded = QStringLiteral("erreur: code exclus de la fontion");

} // namespace

class TestTexts : public QObject {
    Q_OBJECT

private slots:
    // setLanguageCode changes state that later tests read, so French is restored both before and
    // after each test.
    void init() { setLanguageCode(QStringLiteral("Frc")); }
    void cleanup() { setLanguageCode(QStringLiteral("Frc")); }

    void frenchMessageCountsPerBlock();
    void englishMessagesCoverTheFrenchOnesExceptTheListedGaps();
    void messageSpotChecks_data();
    void messageSpotChecks();
    void programTitleIsReadAtEachLookup();
    void messageEdges_data();
    void messageEdges();
    void captionCountsPerWindow();
    void captionSpotChecks_data();
    void captionSpotChecks();
    void captionEdges_data();
    void captionEdges();
    void otherLanguageCodesGiveEmptyTextsSilently();
    void frEnPicksTheLiteralOfTheLanguage();
    void englishTextsOfTheDrawExit();
};

void TestTexts::frenchMessageCountsPerBlock()
{
    // rec collects any notice raised during the count; the test ends by requiring none.
    RecordingNotifier rec;
    struct Block {
        int first, last, count;
    };
    // Each entry is first, last and the number of texts in that inclusive range: {1, 36, 35} means
    // exactly one number from 1 to 36 has no text, and {0, 0, 1} is message 0 alone.
    const Block blocks[] = {
        {0, 0, 1},       {1, 36, 35},    {42, 58, 17},   {59, 76, 18},   {77, 80, 4},
        {81, 86, 6},     {87, 101, 15},  {103, 110, 8},  {111, 117, 7},  {118, 122, 5},
        {123, 148, 26},  {149, 154, 6},  {155, 164, 10}, {173, 188, 16}, {189, 198, 10},
        {200, 227, 28},  {231, 258, 28}, {261, 281, 21}, {282, 283, 2},  {300, 305, 6},
        {306, 479, 155}, {488, 488, 1},  {490, 494, 5},  {500, 549, 46}, {555, 575, 21},
        {579, 586, 8},   {600, 645, 36},
    };
    int total = 0;
    for (const Block &b : blocks) {
        const int n = countWithText({{b.first, b.last}}, Lgn);
        QVERIFY2(n == b.count, qPrintable(QStringLiteral("block %1-%2: %3 texts, expected %4")
                                              .arg(b.first)
                                              .arg(b.last)
                                              .arg(n)
                                              .arg(b.count)));
        total += n;
    }
    // Two texts stand outside every block.
    QCOMPARE(Lgn(102), QStringLiteral("infos"));
    // 102 and 480 fall in the holes between blocks (101 to 103, and 479 to 488).
    QCOMPARE(Lgn(480), QStringLiteral("Il est nécessaire d'indiquer un prix de vente différent de "
                                      "0 ou désactivez cette fonction. Merci."));
    // The block totals plus those two give 543, and scanning 0 to 700 finds the same 543, so no
    // text lies elsewhere; messageRows() must hold one row per text.
    QCOMPARE(total + 2, 543);
    QCOMPARE(countWithText({{0, 700}}, Lgn), 543);
    QCOMPARE(int(texttables::messageRows().size()), 543);
    QVERIFY(rec.seen().isEmpty());
}

void TestTexts::englishMessagesCoverTheFrenchOnesExceptTheListedGaps()
{
    RecordingNotifier rec;
    // Numbers whose French text has no English counterpart; together with the French empties, they
    // are the only English empties.
    QList<int> gaps = {34, 35, 36, 396, 404, 458, 640};
    for (int i = 192; i <= 198; ++i)
        gaps << i;
    for (int i = 601; i <= 626; ++i)
        gaps << i;
    for (int i = 630; i <= 636; ++i)
        gaps << i;

    QStringList french;
    // The French texts are read first because Lgn answers in the current language.
    for (int i = 0; i <= 700; ++i)
        french << Lgn(i);
    setLanguageCode(QStringLiteral("Eng"));
    int english = 0;
    for (int i = 0; i <= 700; ++i) {
        const QString text = Lgn(i);
        // A number is empty in English exactly when it is listed above or is empty in French.
        if (gaps.contains(i) || french[i].isEmpty())
            QVERIFY2(text.isEmpty(), qPrintable(QString::number(i)));
        else
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(i)));
        english += text.isEmpty() ? 0 : 1;
    }
    // That leaves 496 English texts against 543 French ones.
    QCOMPARE(english, 496);

    const QList<QPair<int, QString>> given = {
        {302, "Information"},
        {306, "Please, Note that you must create a game before doing anything else."},
        {308, "No game selection..."},
        {431, "Are you sure you want to delete this game ?"},
        {488, "Progress"},
        {490, "Called"},
        {491, "Full"},
        {492, "2 rows"},
        {493, "1 row"},
    };
    for (const auto &[number, text] : given)
        QCOMPARE(Lgn(number), text);
    // In English, numbers 0 and 300 give sharedValues().MpA rather than a text from the table.
    QCOMPARE(Lgn(0), sharedValues().MpA);
    QCOMPARE(Lgn(300), sharedValues().MpA);
    QVERIFY(rec.seen().isEmpty());
}

void TestTexts::messageSpotChecks_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // Strings are compared whole, so leading and trailing blanks, lone CRs, inner quotes and
    // double blanks must survive exactly.
    QTest::newRow("302") << 302 << QStringLiteral("Remarque");
    QTest::newRow("488") << 488 << QStringLiteral("Patientez");
    QTest::newRow("trailing blank 322")
        << 322 << QStringLiteral("Pour ce tirage la limite de création des cartes fixée à : ");
    QTest::newRow("leading blank 323") << 323 << QStringLiteral(" est atteinte. (ou le sera).");
    QTest::newRow("both ends 561") << 561 << QStringLiteral(" Création Terminée ");
    QTest::newRow("479") << 479 << QStringLiteral(" euro.");
    QTest::newRow("lone CR 25")
        << 25
        << QStringLiteral("Vous disposez déjà de cartons de jeu...\r...pour créer et complèter un "
                          "jeu   ----------->>");
    QTest::newRow("lone CR 459")
        << 459 << QStringLiteral("TIRER UN NUMÉRO (aléatoire)\r(ou double-cliquez sur la grille)");
    QTest::newRow("inner quotes 610")
        << 610 << QStringLiteral("Planches \"marque toujours\" à 90 numéros uniques :");
    QTest::newRow("inner quotes 616")
        << 616
        << QStringLiteral(
               "Pour cela, revenir à l'écran précédent, Cliquez : \"Créer - Imprimer des "
               "cartons\" ensuite \"Gérer une distribution\".");
    QTest::newRow("double blank 187") << 187 << QStringLiteral("Imprimer -  liste entière.");
    QTest::newRow("631")
        << 631
        << QStringLiteral(
               "Souhaitez - vous aussi imprimer les cartes ? \rCliquez NON pour terminer "
               "l'opération sans imprimer; OUI pour terminer et imprimer.\rPour "
               "interrompre totalement l'opération en cours cliquez sur Annuler");
    // 199 lies between the blocks 189 to 198 and 200 to 227, and 646 lies after 600 to 645, so
    // both give an empty string.
    QTest::newRow("empty 199") << 199 << QString();
    QTest::newRow("empty 646") << 646 << QString();
}

void TestTexts::messageSpotChecks()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(Lgn(number), text);
}

// The draw window's exit button and the closing question, in English.
void TestTexts::englishTextsOfTheDrawExit()
{
    setLanguageCode(QStringLiteral("Eng"));
    QCOMPARE(Lgn(225), QStringLiteral("EXIT"));
    QCOMPARE(Lgn(460), QStringLiteral("Are you sure you want to exit this session ?"));
}

void TestTexts::programTitleIsReadAtEachLookup()
{
    // The title is saved so it can be restored at the end, because sharedValues() outlives the
    // test.
    const QString saved = sharedValues().STR_NOM_PROG;
    QCOMPARE(Lgn(0), saved);
    QCOMPARE(Lgn(300), saved);
    // Changing the title changes what 0 and 300 return at once, so the title is not kept from an
    // earlier lookup.
    sharedValues().STR_NOM_PROG = QStringLiteral("Autre titre");
    QCOMPARE(Lgn(0), QStringLiteral("Autre titre"));
    QCOMPARE(Lgn(300), QStringLiteral("Autre titre"));
    sharedValues().STR_NOM_PROG = saved;

    // Message 317: several lines, CR LF breaks, runs of blanks kept.
    const QString m317 = Lgn(317);
    QVERIFY(m317.startsWith(QStringLiteral("Exemples pour la sélection d'une série : \r\n     ")));
    // Ten CR LF pairs, unlike the lone CR line breaks of messages 25 and 459.
    QCOMPARE(m317.count(QStringLiteral("\r\n")), 10);
    QVERIFY(m317.contains(QStringLiteral(
        "\r\n20-25                :           pour les cartes allant de 20 à 25. \r\n")));
    QVERIFY(
        m317.endsWith(QStringLiteral("Les saisies invalides ne sont simplement pas traitées.")));
}

void TestTexts::messageEdges_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notice"); // empty: none
    const QString fr = QStringLiteral("Frc"), en = QStringLiteral("Eng");
    // -1 and 701 fall outside 0 to 700 and give an empty text and one notice; 700 is inside but
    // has no text, so it is empty without a notice.
    QTest::newRow("fr -1") << fr << -1 << QString() << kExcluded;
    QTest::newRow("fr 701") << fr << 701 << QString() << kExcluded;
    QTest::newRow("fr 700") << fr << 700 << QString() << QString();
    QTest::newRow("fr 50") << fr << 50 << QStringLiteral("effacer") << QString();
    QTest::newRow("fr 51") << fr << 51 << QStringLiteral("Infos Cartes") << QString();
    // English notices add " Eng"; 34 is a listed English gap, so it stays silent.
    QTest::newRow("en -1") << en << -1 << QString() << kExcluded + QStringLiteral(" Eng");
    QTest::newRow("en 701") << en << 701 << QString() << kExcluded + QStringLiteral(" Eng");
    QTest::newRow("en 34") << en << 34 << QString() << QString();
    QTest::newRow("en 700") << en << 700 << QString() << QString();
}

void TestTexts::messageEdges()
{
    QFETCH(QString, langue);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, notice);
    RecordingNotifier rec;
    setLanguageCode(langue);
    QCOMPARE(Lgn(number), text);
    if (notice.isEmpty()) {
        QVERIFY(rec.seen().isEmpty());
    } else {
        // Exactly one notice is expected, with no icon and only an Ok button.
        QCOMPARE(rec.seen().size(), 1);
        QCOMPARE(rec.seen().first().text, notice);
        QCOMPARE(rec.seen().first().icon, NoticeIcon::None);
        QCOMPARE(rec.seen().first().buttons, int(Ok));
    }
}

void TestTexts::captionCountsPerWindow()
{
    RecordingNotifier rec;
    struct Window {
        const char *name;
        std::initializer_list<Range> ranges;
        int count;
    };
    // Each window lists its inclusive ranges and how many numbers they hold; TfrmMain's seven
    // ranges give 18 + 16 + 44 + 16 + 25 + 24 + 10 = 153.
    const Window windows[] = {
        {"TfrmMain",
         {{51, 68}, {70, 85}, {88, 131}, {134, 149}, {151, 175}, {177, 200}, {1419, 1428}},
         153},
        {"TFrmPresntCart", {{201, 214}}, 14},
        {"TFrmPat", {{223, 231}}, 9},
        {"TfrmAAETirage", {{232, 288}, {370, 379}}, 67},
        {"TFrmReprt", {{380, 380}}, 1},
        {"TFrmCreationMdl", {{381, 393}}, 13},
        {"TFrmChxImage", {{394, 398}}, 5},
        {"TAAExtraireFRM", {{399, 401}, {403, 407}}, 8},
        {"TFrmFusionTirage", {{408, 415}}, 8},
        {"TZZIntegrerFrm", {{416, 423}}, 8},
        {"TfrmAutom", {{479, 491}}, 13},
        {"TFrmBmc", {{492, 497}, {499, 508}, {543, 543}, {548, 566}}, 36},
        {"TfrmCreaCar", {{509, 541}}, 33},
        {"TfrmCreaMan", {{543, 568}}, 26},
        {"TfrmCreaTir", {{569, 574}}, 6},
        {"TFrmCreaTirMan", {{575, 585}}, 11},
        {"TfrmEchange", {{586, 612}}, 27},
        {"TfrmExpVx", {{613, 620}}, 8},
        {"TfrmExp", {{621, 629}}, 9},
        {"TFrmSon", {{630, 636}}, 7},
        {"TfrmEditRes", {{637, 642}}, 6},
        {"TfrmGstPlc", {{647, 674}}, 28},
        {"TRenom", {{678, 678}}, 1},
        {"TfrmGesBAs", {{679, 682}}, 4},
        {"TfrmGestDist", {{683, 709}}, 27},
        {"TfrmImpress", {{710, 714}}, 5},
        {"TMainForm", {{715, 730}}, 16},
        {"TFrmPres", {{738, 752}}, 15},
        {"TfrmRetir", {{804, 813}}, 10},
        {"TFrmTbl", {{814, 850}}, 37},
        {"TfrmTirage", {{851, 871}, {873, 897}, {925, 947}, {1040, 1048}}, 78},
        {"TfrmVDir", {{1052, 1088}}, 37},
        {"TFrmCraff", {{1089, 1150}}, 62},
        {"TFrmVisual", {{1151, 1153}}, 3},
        {"TZTestBis", {{1155, 1156}, {1158, 1158}, {1250, 1251}, {1253, 1268}}, 21},
        {"TAAEZBis", {{1278, 1279}, {1281, 1281}, {1364, 1364}, {1374, 1385}}, 16},
        {"TAncestorFrame1", {{1387, 1418}}, 32},
    };
    for (const Window &w : windows) {
        // Every number of the window has a French text but 370.
        int expected = w.count;
        // Only TfrmAAETirage covers 370, so it expects 57 + 10 - 1 = 66 French captions.
        for (const Range &r : w.ranges)
            if (r.first <= 370 && 370 <= r.last)
                --expected;
        const int n = countWithText(w.ranges, LgnC);
        QVERIFY2(n == expected, qPrintable(QStringLiteral("%1: %2 French captions, expected %3")
                                               .arg(QLatin1String(w.name))
                                               .arg(n)
                                               .arg(expected)));
    }
    // Nothing beyond the windows' numbers; 839 French texts in all.
    QCOMPARE(countWithText({{texttables::kFirstCaption, texttables::kLastCaption}}, LgnC), 839);
    // Scanning the whole caption span finds 839 texts, while captionRows() has 840 rows; the extra
    // row is 370, which has an English text only.
    QCOMPARE(int(texttables::captionRows().size()), 840);

    // The English table has an entry for each of them and for 370.
    setLanguageCode(QStringLiteral("Eng"));
    // The return values are ignored; only the absence of notices is checked.
    for (const texttables::TextRow &row : texttables::captionRows())
        LgnC(row.number);
    QVERIFY(rec.seen().isEmpty());
    QCOMPARE(LgnC(370), QStringLiteral("55"));
    QCOMPARE(LgnC(52), QStringLiteral("Menu"));
    QCOMPARE(LgnC(53), QStringLiteral("Creation - card / ticket management"));
    QCOMPARE(LgnC(56), QStringLiteral("Play"));
    // An English entry may be empty: 232 is "Panel9" in French but empty in English.
    QCOMPARE(LgnC(232), QString());
    QCOMPARE(LgnC(528), QString());
}

void TestTexts::captionSpotChecks_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("52 trailing blanks") << 52 << QStringLiteral("Menu       ");
    QTest::newRow("1428 both ends") << 1428 << QStringLiteral("   Présentation > ");
    QTest::newRow("60 CR") << 60 << QStringLiteral("Autres Éditions \r(Tombola, tracts ...)");
    QTest::newRow("96") << 96 << QStringLiteral("6 - ");
    QTest::newRow("97") << 97 << QStringLiteral("5 - ");
    QTest::newRow("110 same as message 25")
        << 110
        << QStringLiteral("Vous disposez déjà de cartons de jeu...\r...pour créer et complèter un "
                          "jeu   ----------->>");
    QTest::newRow("136 double CR")
        << 136
        << QStringLiteral("Les cartes de jeu peuvent être visualisées à l'aide de l'aperçu avant "
                          "impression. \r\rLes cartes peuvent être réeditées. Des styles de cartes "
                          "peuvent être appliqués.");
    // A control name comes back like any other caption text.
    QTest::newRow("232 control name") << 232 << QStringLiteral("Panel9");
    // 370 has no French text, only the English "55".
    QTest::newRow("370 no French text") << 370 << QString();
    QTest::newRow("563") << 563 << QStringLiteral("R");
    QTest::newRow("564") << 564 << QStringLiteral("R");
    QTest::newRow("533") << 533 << QStringLiteral("effacer");
    QTest::newRow("534") << 534 << QStringLiteral("effacer");
    QTest::newRow("581") << 581 << QStringLiteral("Compléter");
    QTest::newRow("582") << 582 << QStringLiteral("Compléter");
    QTest::newRow("647 double quotes")
        << 647 << QStringLiteral("Planches \"marque toujours\" à 90 numéros uniques :");
    QTest::newRow("649 double quotes")
        << 649
        << QStringLiteral(
               "Pour cela, revenir à l'écran précédent, Cliquez : \"Créer - Imprimer des "
               "cartons\" ensuite \"Gérer une distribution\".");
    QTest::newRow("1107 double quotes")
        << 1107
        << QStringLiteral("   Infos > Pensez à mettre des espaces ex: '      Ligne du milieu\" au "
                          "lieu de \"Ligne du milieu\"  pour que les lignes en diagonales ne "
                          "chevauchent pas avec les lignes horizontales.");
}

void TestTexts::captionSpotChecks()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(LgnC(number), text);
    // Captions break lines with a CR alone, so none of these holds a LF.
    QVERIFY(!LgnC(number).contains(u'\n'));
}

void TestTexts::captionEdges_data()
{
    QTest::addColumn<QString>("langue");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("notice"); // empty: none
    const QString fr = QStringLiteral("Frc"), en = QStringLiteral("Eng");
    // In French, numbers with no caption text give empty strings and no notice; 700 and 701 have
    // text because the captions run past the message limit of 700.
    QTest::newRow("fr -1") << fr << -1 << false << QString();
    QTest::newRow("fr 50") << fr << 50 << false << QString();
    QTest::newRow("fr 51") << fr << 51 << true << QString();
    QTest::newRow("fr 700") << fr << 700 << true << QString();
    QTest::newRow("fr 701") << fr << 701 << true << QString();
    QTest::newRow("fr 1428") << fr << 1428 << true << QString();
    QTest::newRow("fr 1429") << fr << 1429 << false << QString();
    QTest::newRow("fr 300") << fr << 300 << false << QString();
    // In English the same misses raise one notice that ends with the number.
    QTest::newRow("en 50") << en << 50 << false << kExcluded + QStringLiteral(" 50");
    QTest::newRow("en 300") << en << 300 << false << kExcluded + QStringLiteral(" 300");
    QTest::newRow("en 1429") << en << 1429 << false << kExcluded + QStringLiteral(" 1429");
    QTest::newRow("en -1") << en << -1 << false << kExcluded + QStringLiteral(" -1");
    QTest::newRow("en 51") << en << 51 << true << QString();
    QTest::newRow("en 1428") << en << 1428 << true << QString();
}

void TestTexts::captionEdges()
{
    QFETCH(QString, langue);
    QFETCH(int, number);
    QFETCH(bool, hasText);
    QFETCH(QString, notice);
    RecordingNotifier rec;
    setLanguageCode(langue);
    QCOMPARE(!LgnC(number).isEmpty(), hasText);
    if (notice.isEmpty()) {
        QVERIFY(rec.seen().isEmpty());
    } else {
        QCOMPARE(rec.seen().size(), 1);
        QCOMPARE(rec.seen().first().text, notice);
    }
}

void TestTexts::otherLanguageCodesGiveEmptyTextsSilently()
{
    RecordingNotifier rec;
    // Codes are matched exactly: lower- or upper-case variants, an empty code and an unknown code
    // all give empty texts, even for 0, and raise no notice.
    for (const QString &code : {QString(), QStringLiteral("frc"), QStringLiteral("FRC"),
                                QStringLiteral("eng"), QStringLiteral("Deu")}) {
        setLanguageCode(code);
        for (int n : {-1, 0, 50, 302, 700, 701, 1428, 1429}) {
            QVERIFY(Lgn(n).isEmpty());
            QVERIFY(LgnC(n).isEmpty());
        }
    }
    QVERIFY(rec.seen().isEmpty());
}

void TestTexts::frEnPicksTheLiteralOfTheLanguage()
{
    // In French frEn returns its first argument, and in English its second.
    QCOMPARE(frEn(QStringLiteral("Oui"), QStringLiteral("Yes")), QStringLiteral("Oui"));
    setLanguageCode(QStringLiteral("Eng"));
    QCOMPARE(frEn(QStringLiteral("Oui"), QStringLiteral("Yes")), QStringLiteral("Yes"));
}

VQ_TEST_MAIN(TestTexts)
#include "test_texts.moc"
