/*
 * Tests that files left in older editions' root folders under the special folder are listed, taken
 * over into the current data folders, or converted through the two windows. Fixtures build current
 * games (a header record then one record per card), older games cut from those records, and older
 * address records. Each test starts from emptied older roots and a fresh current data folder.
 * Test-wide hooks count game-list refreshes and collect the paths of new games. A
 * RecordingNotifier captures every notice and supplies scripted answers, so tests can check the
 * exact messages, titles, icons and buttons.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "game_fixtures.h"
#include "games/conversion_window.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/older_editions.h"
#include "games/older_records.h"
#include "games/player_record.h"
#include "games/takeover_window.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace oldereditions;

namespace {

// Only nom is set; every other field keeps the value of a default-constructed HolderDetails.
HolderDetails named(const QString &nom)
{
    HolderDetails d;
    d.nom = nom;
    return d;
}

// Two-part notices are expected as the two texts joined by one newline, e.g. twoLines(365, 312) is
// Lgn(365), a newline, then Lgn(312).
QString twoLines(int a, int b)
{
    return Lgn(a) + '\n' + Lgn(b);
}

QString home()
{
    return GetSpecialFolderPath();
}

// Writes a file into an older root's folder ("Taqueral", "Cartes").
QString putOlder(const QString &root, const QString &folder, const QString &name,
                 const QByteArray &bytes)
{
    // mkpath creates every missing level, so the root need not exist yet; the path is empty when
    // the write fails, and most callers here ignore it.
    const QString dir = home() + '/' + root + '/' + folder;
    QDir().mkpath(dir);
    const QString path = dir + '/' + name;
    return fixtures::writeBytes(path, bytes) ? path : QString();
}

// The header carries the card count as text, e.g. currentGame(2) is a header saying "2" followed
// by cards 1 and 2, three records in all.
QByteArray currentGame(int cards, const QString &kind = QStringLiteral("A"))
{
    QByteArray bytes = fixtures::header(QString::number(cards), {}, kind).bytes();
    for (int i = 1; i <= cards; ++i)
        bytes += fixtures::card(i).bytes();
    return bytes;
}

QByteArray olderGame(int cards, const QString &mark = QStringLiteral("PELL"))
{
    QByteArray bytes;
    const QByteArray current = currentGame(cards);
    // There is one older record per current record, the header included, so the loop runs from 0
    // to cards inclusive.
    for (int n = 0; n <= cards; ++n) {
        // Each older record takes the first 459 bytes of a 573-byte current record; for cards = 2
        // the slices start at offsets 0, 573 and 1146.
        Record r(oldercard::layout(), current.mid(n * 573, 459));
        // Only the header record gets the mark in DispA; DispB is set on every record.
        if (n == 0)
            r.setText("DispA", mark);
        r.setText("DispB", QStringLiteral("DOUZE-CARACT"));
        bytes += r.bytes();
    }
    return bytes;
}

// Records are numbered from 1 and named Nom0, Nom1 and so on, and the second record is the only
// hidden one, so conversions also see a hidden entry.
QByteArray olderAddresses(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        Record r(olderaddress::layout());
        r.setInteger(olderaddress::NumEnrg, i + 1);
        r.setText(olderaddress::Nom, QStringLiteral("Nom%1").arg(i));
        r.setFlag(olderaddress::Hide, i == 1);
        bytes += r.bytes();
    }
    return bytes;
}

// Current folders are the shared STR_CHEM_SLSH prefix plus the name, made absolute by
// SharedValues.
QString currentFolder(const QString &name)
{
    return SharedValues::absolute(sharedValues().STR_CHEM_SLSH + name);
}

} // namespace

class TestOlderEditions : public QObject {
    Q_OBJECT

    int m_refreshes = 0;
    // Paths passed to the recordNewGame hook, in call order; m_refreshes counts calls to
    // refreshGameList.
    QStringList m_recorded;

private slots:
    void initTestCase()
    {
        // The hooks are installed once for the whole run and capture this, so init only has to
        // reset the counters.
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
        gameListHooks().recordNewGame = [this](const QString &p) { m_recorded << p; };
    }
    void init()
    {
        // Files left by an earlier test would show up in the listings, so every older root and the
        // current data folder are removed before each test.
        for (const QString &root : olderRoots())
            QDir(home() + root).removeRecursively();
        QDir(home() + sharedValues().STR_CHEM_DOSS).removeRecursively();
        // Only these four current folders are recreated; Masques is left absent on purpose, which
        // conversionOfAddressesAndCopies relies on.
        for (const char *f : {"Cartes", "Adresses", "TombolaMd", "Resultats"})
            QVERIFY(QDir().mkpath(currentFolder(f)));
        m_refreshes = 0;
        m_recorded.clear();
    }

    // Each root gives its entries its own tag: here Taqueral gives 0, TaqueralPlus1 gives 1 and
    // Taqueral2 gives 3. Hidden files and subfolders are listed too.
    void listsEveryEntryWithItsTag()
    {
        putOlder("Taqueral", "Cartes", "Soir.dat", currentGame(2));
        putOlder("Taqueral2", "Cartes", "Soir.dat", olderGame(2));
        putOlder("Taqueral2", "Cartes", ".cache", "x");
        QDir().mkpath(home() + "/TaqueralPlus1/Cartes/sous-dossier");
        putOlder("TaqueralPlus2", "PresentationPersBNG", "m.bmp", "x");
        putOlder("Taqueral", "PresentationPers", "n.txt", "x");

        QList<QPair<QString, int>> games;
        for (const OlderEntry &e : listKind(Cartes))
            games << qMakePair(e.name, e.tag);
        // The listing order is not what this test checks, so the pairs are sorted before
        // comparing.
        std::sort(games.begin(), games.end());
        QCOMPARE(games, (QList<QPair<QString, int>>{
                            {".cache", 3}, {"Soir.dat", 0}, {"Soir.dat", 3}, {"sous-dossier", 1}}));
        // Folders in the table's order, then roots in their order.
        const QList<OlderEntry> designs = listKind(PersoPres);
        QCOMPARE(designs.size(), 2);
        QCOMPARE(designs[0].name, QStringLiteral("n.txt"));
        QCOMPARE(designs[0].tag, 10);
        QCOMPARE(designs[1].tag, 22);
        // No root was given a MasquesBNG folder, so that kind lists nothing.
        QVERIFY(listKind(MasquesBNG).isEmpty());
        // Tag 72 resolves both to the older TaqueralPlus2 folder and to the matching current
        // Resultats folder.
        QCOMPARE(olderFolderOfTag(72), home() + "/TaqueralPlus2/Resultats");
        QCOMPARE(currentFolderOfTag(72), currentFolder("Resultats"));
    }

    // Refused inputs are a blank name, a missing file, a folder, a game of kind "Q" and a game cut
    // 100 bytes short. Each refusal gives one notice and writes nothing.
    void gameTakeoverRefusals()
    {
        putOlder("Taqueral", "Cartes", "raffle.dat", currentGame(2, "Q"));
        putOlder("Taqueral", "Cartes", "cut.dat", currentGame(2).chopped(100));
        QDir().mkpath(home() + "/Taqueral/Cartes/folder.dat");
        RecordingNotifier notes;
        QCOMPARE(LancementRecup_Cartes("  ", 0), Outcome::Refused);
        QCOMPARE(LancementRecup_Cartes("gone.dat", 0), Outcome::Refused);
        QCOMPARE(LancementRecup_Cartes("folder.dat", 0), Outcome::Refused);
        QCOMPARE(LancementRecup_Cartes("raffle.dat", 0), Outcome::Refused);
        QCOMPARE(LancementRecup_Cartes("cut.dat", 0), Outcome::Refused);
        // The missing file and the folder share one text, and the wrong kind and the cut file
        // share another, but their titles differ: Lgn(302) and Lgn(367).
        QCOMPARE(notes.texts(),
                 (QStringList{"Merci de selectionner un fichier à restaurer dans la liste "
                              "ci dessus.",
                              twoLines(365, 312), twoLines(365, 312), twoLines(366, 312),
                              twoLines(366, 312)}));
        QCOMPARE(notes.seen()[1].title, Lgn(302));
        QCOMPARE(notes.seen()[3].title, Lgn(367));
        QCOMPARE(notes.seen()[4].icon, NoticeIcon::Error);
        QVERIFY(QDir(gamesFolder()).isEmpty());
    }

    // Tag 3 points at Taqueral2, whose older game is converted rather than copied.
    void olderGameTakenOverIsConverted()
    {
        putOlder("Taqueral2", "Cartes", "Loto.dat", olderGame(40));
        RecordingNotifier notes;
        QCOMPARE(LancementRecup_Cartes("Loto.dat", 3), Outcome::Done);
        QCOMPARE(notes.texts(), QStringList{"Recupération Terminée"});
        const QByteArray taken = fixtures::readBytes(gameFilePath("Loto.dat"));
        // The taken file must equal the converted older bytes with draw type "AR". Its records
        // then use the current 573-byte stride, and the draw type and the "A" value can be read
        // back from it.
        QCOMPARE(taken, CreaCarteTransfert(olderGame(40), "AR"));
        QCOMPARE(gameRecordStride(taken), 573);
        QCOMPARE(RechercheTypeTirLg("Loto.dat"), QStringLiteral("AR"));
        QCOMPARE(RechercheCapMan(gameFilePath("Loto.dat")), QStringLiteral("A"));
    }

    // A three-card game replaces an existing thirty-card one only after the overwrite question is
    // answered Yes.
    void currentGameReplacesALongerOne()
    {
        TCarte head = fixtures::header("3");
        head.setText(TCarte::DispA, u"QZ");
        // The header is rebuilt with "QZ" in DispA and the three cards are appended from offset
        // 573.
        const QByteArray older = head.bytes() + currentGame(3).mid(573);
        putOlder("TaqueralPlus1", "Cartes", "Soir.dat", older);
        const QByteArray existing = currentGame(30, "M");
        QVERIFY(fixtures::writeBytes(gameFilePath("Soir.dat"), existing));

        RecordingNotifier notes;
        notes.answerNext(No);
        QCOMPARE(LancementRecup_Cartes("Soir.dat", 1), Outcome::Declined);
        QCOMPARE(notes.texts(), QStringList{Lgn(370)});
        // Declining leaves the existing bytes untouched.
        QCOMPARE(fixtures::readBytes(gameFilePath("Soir.dat")), existing);

        notes.clear();
        notes.answerNext(Yes);
        QCOMPARE(LancementRecup_Cartes("Soir.dat", 1), Outcome::Done);
        // The result equals currentGame(3) byte for byte, so the QZ set in DispA does not survive
        // the takeover.
        QCOMPARE(fixtures::readBytes(gameFilePath("Soir.dat")), currentGame(3));
    }

    void failedWriteLeavesTheGame()
    {
        putOlder("Taqueral", "Cartes", "Soir.dat", currentGame(5));
        putOlder("Taqueral", "Adresses", "Club.dat", olderAddresses(3));
        const QByteArray existing = currentGame(30, "M");
        QVERIFY(fixtures::writeBytes(gameFilePath("Soir.dat"), existing));
        RecordingNotifier notes;
        TFileCopy copy;
        {
            // Writes fail once 1000 bytes have gone through; the device only fails inside this
            // block.
            FullDisk full(FailingDevice::Failure::AfterBytes, 1000);
            QCOMPARE(LancementRecup_Cartes("Soir.dat", 0), Outcome::Failed);
            QCOMPARE(LancementRecup_Global("Club.dat", 30, copy), Outcome::Failed);
        }
        // Only the game takeover asks a question, because only Soir.dat already exists; each
        // failed call then shows one error box.
        QCOMPARE(notes.seen().size(), 3); // question, error box, error box
        QCOMPARE(notes.seen()[1].icon, NoticeIcon::Error);
        QCOMPARE(notes.seen()[2].icon, NoticeIcon::Error);
        QVERIFY(!notes.texts().contains("Recupération Terminée"));
        QCOMPARE(fixtures::readBytes(gameFilePath("Soir.dat")), existing);
        // Listing hidden files as well shows that the failed write left no stray file beside the
        // game.
        QCOMPARE(QDir(gamesFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Soir.dat"});
        QVERIFY(QDir(currentFolder("Adresses")).isEmpty());
    }

    // Adresses from Taqueral2 (tag 33) are converted, while the Taqueral base (tag 30) and the
    // TombolaMd model (tag 92) are copied byte for byte.
    void otherKindsCopiedOrConverted()
    {
        putOlder("Taqueral2", "Adresses", "Club.dat", olderAddresses(3));
        QByteArray base;
        for (int i = 1; i <= 2; ++i)
            base += TBaseJoueur::player(i, named("X")).bytes();
        putOlder("Taqueral", "Adresses", "Base.dat", base);
        putOlder("TaqueralPlus2", "TombolaMd", "Modele.dat", "raffle model");
        putOlder("TaqueralPlus2", "Masques", "m.dat", "pattern");
        QDir().mkpath(home() + "/Taqueral/Resultats/sub");

        RecordingNotifier notes;
        TFileCopy copy;
        QCOMPARE(LancementRecup_Global("Club.dat", 33, copy), Outcome::Done);
        QCOMPARE(fixtures::readBytes(currentFolder("Adresses") + "/Club.dat"),
                 CreaBaseUtilsTransfert(olderAddresses(3)));
        QCOMPARE(LancementRecup_Global("Base.dat", 30, copy), Outcome::Done);
        QCOMPARE(fixtures::readBytes(currentFolder("Adresses") + "/Base.dat"), base);
        // Surrounding spaces in the name are trimmed before the file is looked up.
        QCOMPARE(LancementRecup_Global(" Modele.dat ", 92, copy), Outcome::Done);
        QCOMPARE(fixtures::readBytes(currentFolder("TombolaMd") + "/Modele.dat"),
                 QByteArray("raffle model"));
        QCOMPARE(notes.texts(), QStringList(3, "Recupération Terminée"));

        notes.clear();
        // The empty name, the folder "sub" and m.dat under tag 102 are each refused with their own
        // text; Modele.dat now exists, so the overwrite question is asked and declined.
        QCOMPARE(LancementRecup_Global("", 92, copy), Outcome::Refused);
        QCOMPARE(LancementRecup_Global("sub", 70, copy), Outcome::Refused);
        QCOMPARE(LancementRecup_Global("m.dat", 102, copy), Outcome::Refused);
        notes.answerNext(No);
        QCOMPARE(LancementRecup_Global("Modele.dat", 92, copy), Outcome::Declined);
        // Unlike the games window, this selection text has no "ci dessus".
        QCOMPARE(notes.texts(),
                 (QStringList{"Merci de selectionner un fichier à restaurer dans la liste.",
                              twoLines(365, 312), twoLines(368, 369),
                              "Un fichier portant le même nom que celui à récupérer existe, "
                              "voulez-vous réecrire par dessus ?"}));
    }

    // Only the .dat files are expected, and CAPS.DAT and the TaqueralPlus1 file are absent.
    // Taqueral2 lines are labelled "Pellarin", and lines follow root order and then folder order.
    void conversionLinesAreOlderDatFiles()
    {
        putOlder("Taqueral", "Cartes", "Loto.dat", olderGame(2));
        putOlder("Taqueral2", "Cartes", "Loto.dat", olderGame(2));
        putOlder("Taqueral2", "Cartes", "CAPS.DAT", olderGame(2));
        putOlder("Taqueral2", "Masques", "m.dat", "x");
        putOlder("TaqueralPlus1", "Cartes", "other.dat", olderGame(2));
        QList<QStringList> lines;
        for (const ConversionLine &l : conversionLines())
            lines << QStringList{l.label, l.name, l.path};
        QCOMPARE(lines,
                 (QList<QStringList>{
                     {"Taqueral - Cartes", "Loto.dat", home() + "/Taqueral/Cartes/Loto.dat"},
                     {"Pellarin - Cartes", "Loto.dat", home() + "/Taqueral2/Cartes/Loto.dat"},
                     {"Pellarin - Masques", "m.dat", home() + "/Taqueral2/Masques/m.dat"}}));
    }

    // The new name " Samedi: soir " becomes "Samedi- soir.dat": it is trimmed, the colon becomes a
    // hyphen, and ".dat" is appended.
    void conversionOfAnOlderGame()
    {
        putOlder("Taqueral", "Cartes", "Loto.dat", olderGame(12));
        const ConversionLine line = conversionLines().value(0);
        RecordingNotifier notes;
        TFileCopy copy;
        QVERIFY(convertOlderFile(line, "Loto", " Samedi: soir ", copy));
        const QString target = gamesFolder() + "/Samedi- soir.dat";
        QCOMPARE(fixtures::readBytes(target), CreaCarteTransfert(olderGame(12), "AR"));
        // No answer was scripted, and the conversion still went ahead after the Yes|No question;
        // the second notice confirms it and asks for a restart if needed.
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen()[0].text,
                 QStringLiteral("Voulez-vous reprendre le fichier en sélection ?"));
        QCOMPARE(notes.seen()[0].buttons, Yes | No);
        QCOMPARE(notes.seen()[1].title, Lgn(305));
        QCOMPARE(notes.seen()[1].text, QStringLiteral("La création du nouveau fichier est "
                                                      "terminée.\nVous pouvez maintenant utiliser "
                                                      "ces nouveaux éléments.\nRelancer "
                                                      "l'application si cela est nécessaire."));
        // A converted game refreshes the game list once and records its new path.
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_recorded, QStringList{target});

        // The name is taken now; a refusal writes nothing.
        notes.clear();
        // The same name after cleaning is refused as a duplicate before any question is asked.
        QVERIFY(!convertOlderFile(line, "Loto", "Samedi: soir", copy));
        // A blank new name and a blank old name each get a different text.
        QVERIFY(!convertOlderFile(line, "Loto", "  ", copy));
        QVERIFY(!convertOlderFile(line, " ", "Autre", copy));
        notes.answerNext(No);
        // Answering No to the selection question makes the call return false.
        QVERIFY(!convertOlderFile(line, "Loto", "Autre", copy));
        QCOMPARE(notes.texts(),
                 (QStringList{"Ce nom est déjà utilisé pour un tirage.\nIl ne peut y avoir deux "
                              "tirages portant le même nom. Modifier le nom saisi.",
                              "Il faut indiquer un nom de fichier.", "Indiquer un nom de fichier",
                              "Voulez-vous reprendre le fichier en sélection ?"}));
        QCOMPARE(QDir(gamesFolder()).entryList(QDir::Files), QStringList{"Samedi- soir.dat"});
    }

    // A current-format game and a player base both sit in older folders with the wrong record
    // size.
    void conversionRefusesWrongRecords()
    {
        putOlder("Taqueral", "Cartes", "Current.dat", currentGame(4));
        putOlder("Taqueral2", "Adresses", "Base.dat", TBaseJoueur::player(1, named("X")).bytes());
        RecordingNotifier notes;
        TFileCopy copy;
        // Said at once, with why, and no question is asked about a file
        // that can't be taken.
        for (const ConversionLine &line : conversionLines()) {
            notes.clear();
            QVERIFY(!convertOlderFile(line, "x", "Nouveau", copy));
            QCOMPARE(notes.seen().size(), 1);
            // The refusal comes as a single error notice titled Lgn(319), with no question first;
            // its text opens with two fixed lines and then gives the size reason.
            QCOMPARE(notes.seen()[0].title, Lgn(319));
            const QString text = notes.seen()[0].text;
            QVERIFY2(text.startsWith(twoLines(338, 327) + u'\n'), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("n'en ont pas la taille")), qPrintable(text));
            QCOMPARE(notes.seen()[0].icon, NoticeIcon::Error);
        }
        // Both files are still listed, so they are refused when converted, not when listed.
        QCOMPARE(conversionLines().size(), 2);
        QVERIFY(QDir(gamesFolder()).isEmpty());
        QVERIFY(QDir(currentFolder("Adresses")).isEmpty());
        QCOMPARE(m_refreshes, 0);
    }

    // A huge file in an older games folder is refused from its size, before
    // the question and without being read.
    void conversionRefusesAHugeGame()
    {
        const QString path = putOlder("Taqueral", "Cartes", "Huge.dat", olderGame(1));
        // qint64(2) << 30 is 2147483648 bytes, the figure the expected message ends with.
        QVERIFY(QFile::resize(path, qint64(2) << 30));
        RecordingNotifier notes;
        TFileCopy copy;
        QVERIFY(!convertOlderFile(conversionLines().value(0), "Huge", "Nouveau", copy));
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY2(notes.seen()[0].text.endsWith(
                     QStringLiteral("Fichier trop volumineux (2147483648 octets).")),
                 qPrintable(notes.seen()[0].text));
        QVERIFY(QDir(gamesFolder()).isEmpty());
        QFile::remove(path);
    }

    void conversionOfAddressesAndCopies()
    {
        putOlder("Taqueral2", "Adresses", "Club.dat", olderAddresses(4));
        putOlder("Taqueral2", "TombolaMd", "Mod.dat", "model bytes");
        putOlder("Taqueral2", "Masques", "m.dat", "pattern");
        RecordingNotifier notes;
        TFileCopy copy;
        // Three lines are listed: TombolaMd, then Adresses, then Masques.
        const QList<ConversionLine> lines = conversionLines();
        QCOMPARE(lines.size(), 3);
        QVERIFY(convertOlderFile(lines[0], "Mod", "Modele", copy)); // TombolaMd comes first
        QVERIFY(convertOlderFile(lines[1], "Club", "Club", copy));
        QCOMPARE(fixtures::readBytes(currentFolder("TombolaMd") + "/Modele.dat"),
                 QByteArray("model bytes"));
        QCOMPARE(fixtures::readBytes(currentFolder("Adresses") + "/Club.dat"),
                 CreaBaseUtilsTransfert(olderAddresses(4)));
        // Each conversion here gives three notices, and the third holds the completion text
        // without the restart sentence used for games.
        QCOMPARE(notes.seen().size(), 6);
        QCOMPARE(notes.seen()[2].text, QStringLiteral("La création du nouveau fichier est "
                                                      "terminée.\nVous pouvez maintenant utiliser "
                                                      "ces nouveaux éléments."));
        // Only games trigger a game-list refresh.
        QCOMPARE(m_refreshes, 0);
        // The pattern folder does not exist yet.
        notes.clear();
        // init never recreates Masques, so converting into it is refused with the missing-folder
        // text.
        QVERIFY(!convertOlderFile(lines[2], "m", "m", copy));
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY(notes.seen()[0].text.startsWith("Le dossier contenant les cartes est absent."));
    }

    void takeoverWindow()
    {
        putOlder("Taqueral", "Cartes", "Loto.dat", olderGame(3));
        putOlder("Taqueral2", "TombolaMd", "Mod.dat", "model");
        RecordingNotifier notes;
        TFrmRecup w;
        w.show();
        // The window opens at a fixed 1012 x 398 with the Cartes kind chosen and the one game
        // listed but not selected.
        QCOMPARE(w.size(), QSize(1012, 398));
        QVERIFY(w.Rbt_Cartes->isChecked());
        QCOMPARE(w.ComboBox1->count(), 1);
        QCOMPARE(w.ComboBox1->currentIndex(), -1);
        w.Btn_Recuperer->click();
        QCOMPARE(notes.texts(), QStringList{"Merci de selectionner un fichier à restaurer dans la "
                                            "liste ci dessus."});
        // Typed keys change nothing.
        QTest::keyClicks(w.ComboBox1, "L");
        QCOMPARE(w.ComboBox1->currentIndex(), -1);
        w.ComboBox1->setCurrentIndex(0);
        notes.clear();
        w.Btn_Recuperer->click();
        QCOMPARE(notes.texts(), QStringList{"Recupération Terminée"});
        // After a takeover the list is filled again and the selection cleared.
        QCOMPARE(w.ComboBox1->currentIndex(), -1); // refilled
        QVERIFY(QFile::exists(gamesFolder() + "/Loto.dat"));

        w.Rbt_Tombola_Modele->click();
        QCOMPARE(w.ComboBox1->count(), 1);
        // The model from Taqueral2's TombolaMd carries tag 93 as its item data.
        QCOMPARE(w.ComboBox1->itemData(0).toInt(), 93);
        w.ComboBox1->setCurrentIndex(0);
        notes.clear();
        w.Btn_Recuperer->click();
        QCOMPARE(notes.texts(), QStringList{"Recupération Terminée"});
        QCOMPARE(fixtures::readBytes(currentFolder("TombolaMd") + "/Mod.dat"), QByteArray("model"));
        // The grab is saved to the sandbox so the window's look can be checked by hand.
        w.grab().save(vqtest::sandboxDir() + "/frm_recup.png");
        QCOMPARE(m_refreshes, 0);
        w.reject();
        // The game list is refreshed only when the window is closed, not after each takeover.
        QCOMPARE(m_refreshes, 1);
    }

    void conversionWindow()
    {
        putOlder("Taqueral", "Cartes", "Vieux jeu.dat", olderGame(3));
        RecordingNotifier notes;
        TFrmReprt w;
        // The text set before show is cleared when the window opens.
        w.EdtNouvNom->setText("left over");
        w.show();
        QCOMPARE(w.size(), QSize(643, 404));
        QCOMPARE(w.windowTitle(), QStringLiteral("Reprises"));
        QCOMPARE(w.BtnValiderReprise->text(), LgnC(380));
        QVERIFY(w.EdtNouvNom->text().isEmpty());
        QCOMPARE(w.EdtNouvNom->maxLength(), 60);
        QCOMPARE(w.sListView1->rowCount(), 1);
        QCOMPARE(w.sListView1->item(0, 0)->text(), QStringLiteral("Taqueral - Cartes"));

        w.BtnValiderReprise->click();
        // Clicking with no row selected gives two notices, one after the other.
        QCOMPARE(notes.texts(),
                 (QStringList{"Sélectionner un fichier dans la liste.",
                              "Problème de sélection. Choisir un fichier à reprendre."}));
        w.sListView1->selectRow(0);
        // Selecting a row fills the old name without its ".dat".
        QCOMPARE(w.EdtAncNom->text(), QStringLiteral("Vieux jeu"));
        // Enter in the name field starts nothing.
        w.EdtNouvNom->setText("Nouveau");
        notes.clear();
        // Return in the name field must not start a conversion, so no notice appears.
        QTest::keyClick(w.EdtNouvNom, Qt::Key_Return);
        QVERIFY(notes.seen().isEmpty());
        w.grab().save(vqtest::sandboxDir() + "/frm_reprt.png");
        w.BtnValiderReprise->click();
        QVERIFY(QFile::exists(gamesFolder() + "/Nouveau.dat"));
        // The converted game's path is passed to the recordNewGame hook.
        QCOMPARE(m_recorded, QStringList{gamesFolder() + "/Nouveau.dat"});
    }
};

VQ_TEST_MAIN(TestOlderEditions)
#include "test_older_editions.moc"
