/*
 * Exercises the renaming of a game: its .dat file in the games folder and its logo .ini file in
 * the logos folder. TestGameRename calls gamerename::renameGame on a temporary pair of folders. It
 * checks the sanitised names, the refusals that leave both folders as they were, and the folder
 * syncs and take-backs when the disk refuses a sync. TestFrmRenom drives the TRenom window over
 * the sandbox data folder, checking its preselection, its notices and the refresh and rename hooks
 * it calls. main runs both test objects in one application and combines their results.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "game_fixtures.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/game_rename.h"
#include "games/partner_logo_file.h"
#include "games/rename_window.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

// Lets Outcome values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(gamerename::Outcome)

namespace {

// Records a test failure if the write fails. The default content makes the file non-empty, so
// moved files can be told apart by their bytes.
void touch(const QString &path, const QByteArray &bytes = "x")
{
    QVERIFY(fixtures::writeBytes(path, bytes));
}

// Lists files only, hidden ones included, sorted by name, so the results can be compared with
// expected lists whatever the directory order.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestGameRename : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    QString m_games;
    QString m_logos;

private slots:
    // Each test function gets a fresh root holding the games folder Cartes and the logos folder
    // IniPartBdd.
    void init()
    {
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        m_games = m_dir->filePath("Cartes");
        m_logos = m_dir->filePath("IniPartBdd");
        QVERIFY(QDir().mkpath(m_games));
        QVERIFY(QDir().mkpath(m_logos));
    }
    void cleanup()
    {
        // Deleting the QTemporaryDir removes the root with everything renamed into it.
        delete m_dir;
        m_dir = nullptr;
    }

    void logoFileNameFollowsTheGameFileName_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("ini");
        // Every .dat is replaced with .ini, whatever its case: Loto.data.dat gives Loto.inia
        // followed by .ini. A name without .dat is returned as it stands.
        QTest::newRow("plain") << "Loto.dat"
                               << "Loto.ini";
        QTest::newRow("capitals") << "Loto.DAT"
                                  << "Loto.ini";
        QTest::newRow("every .dat") << "Loto.data.dat"
                                    << "Loto.inia.ini";
        QTest::newRow("mixed case inside") << "a.Dat.dat"
                                           << "a.ini.ini";
        QTest::newRow("no .dat") << "Loto"
                                 << "Loto";
    }
    void logoFileNameFollowsTheGameFileName()
    {
        QFETCH(QString, game);
        QFETCH(QString, ini);
        QCOMPARE(IniLogoJeuName(game), ini);
    }

    // Each case: the game to rename, its logo file or none, the typed name,
    // then the files of both folders afterwards.
    void renamesTheGameAndItsLogos_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("oldIni");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QStringList>("logos");
        // Each of / : * becomes a dash, so "Loto 12/05: salle*" gives "Loto 12-05- salle-". The
        // game gets .dat and its logo gets .ini.
        QTest::newRow("forbidden characters")
            << "Soir"
            << "Soir.ini"
            << "Loto 12/05: salle*" << QStringList{"Loto 12-05- salle-.dat"}
            << QStringList{"Loto 12-05- salle-.ini"};
        // Blanks are not trimmed: three spaces make a valid name.
        QTest::newRow("blanks only")
            << "Soir" << QString() << "   " << QStringList{"   .dat"} << QStringList{};
        QTest::newRow("no logo file")
            << "Soir" << QString() << "Samedi" << QStringList{"Samedi.dat"} << QStringList{};
        // The old logo file is found through IniLogoJeuName of the old file name, so game
        // Loto.data looks for Loto.inia.ini.
        QTest::newRow("a name holding .dat keeps its logos")
            << "Loto.data"
            << "Loto.inia.ini"
            << "Samedi" << QStringList{"Samedi.dat"} << QStringList{"Samedi.ini"};
        QTest::newRow("into a name holding .dat")
            << "Soir"
            << "Soir.ini"
            << "Soir.data" << QStringList{"Soir.data.dat"} << QStringList{"Soir.inia.ini"};
        // ".." plus .dat is the plain file name "...dat", and separators become dashes, so no
        // typed name reaches outside the games folder.
        QTest::newRow("dots stay inside the folder")
            << "Soir" << QString() << ".." << QStringList{"...dat"} << QStringList{};
        QTest::newRow("separators stay inside the folder")
            << "Soir" << QString() << "../../etc/x" << QStringList{"..-..-etc-x.dat"}
            << QStringList{};
    }
    void renamesTheGameAndItsLogos()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, oldIni);
        QFETCH(QString, typed);
        QFETCH(QStringList, games);
        QFETCH(QStringList, logos);
        // The game gets known bytes so the test can check that the renamed file kept them.
        touch(m_games + '/' + oldName + ".dat", "the cards");
        if (!oldIni.isEmpty())
            touch(m_logos + '/' + oldIni, "[logos]");

        const gamerename::Result r = gamerename::renameGame(m_games, m_logos, oldName, typed);

        QCOMPARE(r.outcome, gamerename::Outcome::Renamed);
        QVERIFY(!r.logoStayed);
        // newPath is the full path of the renamed game. Its name is the first expected entry of
        // the games folder.
        QCOMPARE(r.newPath, m_games + '/' + games.at(0));
        QCOMPARE(filesIn(m_games), games);
        QCOMPARE(filesIn(m_logos), logos);
        QCOMPARE(fixtures::readBytes(r.newPath), QByteArray("the cards"));
        // Nothing may appear beside the two folders. This catches a name that escaped its folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"Cartes", "IniPartBdd"}));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<gamerename::Outcome>("outcome");
        using O = gamerename::Outcome;
        // An empty name is refused before the folder is looked at, so EmptyName wins even when the
        // folder is missing.
        QTest::newRow("empty") << "Soir"
                               << "" << true << O::EmptyName;
        QTest::newRow("empty before a missing folder") << "Soir"
                                                       << "" << false << O::EmptyName;
        QTest::newRow("no games folder") << "Soir"
                                         << "Samedi" << false << O::NoGamesFolder;
        QTest::newRow("vanished game") << "Parti"
                                       << "Samedi" << true << O::OldMissing;
        // The game's own name counts as taken because Soir.dat is there.
        QTest::newRow("own name") << "Soir"
                                  << "Soir" << true << O::NameTaken;
        QTest::newRow("another game's name") << "Soir"
                                             << "Autre" << true << O::NameTaken;
    }
    void refusalsChangeNothing()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, typed);
        QFETCH(bool, folderThere);
        QFETCH(gamerename::Outcome, outcome);
        // Every row starts from these files, and after any refusal both folders must still hold
        // exactly them.
        touch(m_games + "/Soir.dat");
        touch(m_games + "/Autre.dat");
        touch(m_logos + "/Soir.ini");
        const QString folder = folderThere ? m_games : m_dir->filePath("none");
        QCOMPARE(gamerename::renameGame(folder, m_logos, oldName, typed).outcome, outcome);
        QCOMPARE(filesIn(m_games), (QStringList{"Autre.dat", "Soir.dat"}));
        QCOMPARE(filesIn(m_logos), QStringList{"Soir.ini"});
    }

    void refusedMovesAreReported()
    {
        touch(m_games + "/Soir.dat");
        touch(m_logos + "/Soir.ini", "old logos");
        // This mover is passed as renameGame's optional move function. It refuses every move and
        // gives a reason, which comes back in Result::reason.
        const auto refuse = [](const QString &, const QString &, QString *reason) {
            *reason = QStringLiteral("Fichier utilisé");
            return false;
        };
        gamerename::Result r = gamerename::renameGame(m_games, m_logos, "Soir", "Samedi", refuse);
        QCOMPARE(r.outcome, gamerename::Outcome::MoveFailed);
        QCOMPARE(r.reason, QStringLiteral("Fichier utilisé"));
        // When the game's move is refused, the logo file is not moved either.
        QCOMPARE(filesIn(m_games), QStringList{"Soir.dat"});
        QCOMPARE(filesIn(m_logos), QStringList{"Soir.ini"});

        // A logo file already under the new name is never replaced.
        touch(m_logos + "/Samedi.ini", "someone else's logos");
        // With the default mover, the game is renamed but its logo move is refused because
        // Samedi.ini exists. logoStayed is then set with a reason, and both .ini files keep their
        // bytes.
        r = gamerename::renameGame(m_games, m_logos, "Soir", "Samedi");
        QVERIFY(r.renamed());
        QVERIFY(r.logoStayed);
        QVERIFY(!r.logoReason.isEmpty());
        QCOMPARE(filesIn(m_games), QStringList{"Samedi.dat"});
        QCOMPARE(fixtures::readBytes(m_logos + "/Samedi.ini"), QByteArray("someone else's logos"));
        QCOMPARE(fixtures::readBytes(m_logos + "/Soir.ini"), QByteArray("old logos"));
    }

    // A rename is on the disk before it is told done: each folder is synced
    // after its name changed. A folder the disk refuses to sync fails its
    // move, and the file taken back keeps the name it had: the game's, which
    // fails the rename, or its logos', which stay behind the renamed game,
    // as for any move of them refused.
    void renamesAreSyncedWithTheirFolders_data()
    {
        QTest::addColumn<QString>("refusing"); // the folder the disk refuses to sync
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QStringList>("logos");
        // If the games folder's sync is refused, the game goes back to Soir.dat and the logos are
        // never touched. If only the logos folder's sync is refused, only the logo goes back.
        QTest::newRow("both synced")
            << QString() << QStringList{"Samedi.dat"} << QStringList{"Samedi.ini"};
        QTest::newRow("the games folder refused")
            << "Cartes" << QStringList{"Soir.dat"} << QStringList{"Soir.ini"};
        QTest::newRow("the logos folder refused")
            << "IniPartBdd" << QStringList{"Samedi.dat"} << QStringList{"Soir.ini"};
    }
    void renamesAreSyncedWithTheirFolders()
    {
        QFETCH(QString, refusing);
        QFETCH(QStringList, games);
        QFETCH(QStringList, logos);
        touch(m_games + "/Soir.dat", "the cards");
        touch(m_logos + "/Soir.ini", "[logos]");
        // DiskSyncs collects the folder syncs made while it lives, and failSyncsOf makes the syncs
        // of a chosen path fail with the given errno.
        DiskSyncs syncs;
        if (!refusing.isEmpty())
            syncs.failSyncsOf(m_dir->filePath(refusing), EIO);

        const gamerename::Result r = gamerename::renameGame(m_games, m_logos, "Soir", "Samedi");

        // The games folder is always synced. The logos folder is synced only when the game's
        // rename held. The paths are in the form systemPathOf returns.
        QStringList synced{"sync " + systemPathOf(m_games)};
        if (refusing != QLatin1String("Cartes"))
            synced << "sync " + systemPathOf(m_logos);
        QCOMPARE(syncs.events, synced);
        // Each folder's sync saw the new name, on the file moved.
        if (refusing != QLatin1String("Cartes"))
            QVERIFY(syncs.folderSyncSawNameOf(m_games + "/Samedi.dat"));
        if (refusing.isEmpty())
            QVERIFY(syncs.folderSyncSawNameOf(m_logos + "/Samedi.ini"));
        QCOMPARE(filesIn(m_games), games);
        QCOMPARE(filesIn(m_logos), logos);
        QCOMPARE(fixtures::readBytes(m_games + '/' + games.first()), QByteArray("the cards"));
        QCOMPARE(fixtures::readBytes(m_logos + '/' + logos.first()), QByteArray("[logos]"));
        if (refusing.isEmpty()) {
            QVERIFY(r.renamed());
            QVERIFY(!r.logoStayed);
        } else if (refusing == QLatin1String("Cartes")) {
            QCOMPARE(r.outcome, gamerename::Outcome::MoveFailed);
            // The reason is syncFailureText for the new path, and it names the file between « ».
            QCOMPARE(r.reason, syncFailureText(m_games + "/Samedi.dat", EIO));
            QVERIFY(r.reason.contains(QStringLiteral("« Samedi.dat »")));
        } else {
            QVERIFY(r.renamed());
            QCOMPARE(r.newPath, m_games + "/Samedi.dat");
            QVERIFY(r.logoStayed);
            // The game stays renamed, and the logo's failure goes into logoReason instead of
            // failing the whole result.
            QCOMPARE(r.logoReason, syncFailureText(m_logos + "/Samedi.ini", EIO));
        }
    }

    // Between the rename and the refused sync of its folder, another
    // program changes the names: the take-back moves the file the rename
    // moved, and nothing else. A file put under the new name in its place
    // stays there (the game, moved away, stays where it was moved); a file
    // put at the old name is never replaced, and the game stays under the
    // new name.
    void aTakeBackMovesOnlyWhatTheRenameMoved_data()
    {
        QTest::addColumn<bool>("atTheNewName");
        QTest::newRow("a file put under the new name") << true;
        QTest::newRow("a file put at the old name") << false;
    }
    void aTakeBackMovesOnlyWhatTheRenameMoved()
    {
        QFETCH(bool, atTheNewName);
        touch(m_games + "/Soir.dat", "the cards");
        const QString elsewhere = m_dir->filePath("Ailleurs.dat");
        DiskSyncs syncs;
        // Every sync of the games folder fails, and the hook runs just before the first sync,
        // while the game sits at Samedi.dat.
        syncs.failSyncsOf(m_games, EIO);
        syncs.beforeFirstSyncOf(m_games, [&] {
            QVERIFY(QFile::exists(m_games + "/Samedi.dat"));
            QVERIFY(!QFile::exists(m_games + "/Soir.dat"));
            // In one row the moved game is carried off to Ailleurs.dat and a new file takes
            // Samedi.dat. In the other, a new file appears at Soir.dat.
            if (atTheNewName)
                QVERIFY(QFile::rename(m_games + "/Samedi.dat", elsewhere));
            touch(m_games + (atTheNewName ? "/Samedi.dat" : "/Soir.dat"), "the organiser's");
        });

        const gamerename::Result r = gamerename::renameGame(m_games, m_logos, "Soir", "Samedi");

        // Only one sync of the games folder is made, even though a take-back follows it.
        QCOMPARE(syncs.syncsOf(m_games), 1);
        QCOMPARE(r.outcome, gamerename::Outcome::MoveFailed);
        QCOMPARE(r.reason, syncFailureText(m_games + "/Samedi.dat", EIO));
        // If the old name was retaken, both files remain: the new one at Soir.dat and the game
        // still at Samedi.dat.
        const QStringList games =
            atTheNewName ? QStringList{"Samedi.dat"} : QStringList{"Samedi.dat", "Soir.dat"};
        QCOMPARE(filesIn(m_games), games);
        if (atTheNewName) {
            QCOMPARE(fixtures::readBytes(m_games + "/Samedi.dat"), QByteArray("the organiser's"));
            QCOMPARE(fixtures::readBytes(elsewhere), QByteArray("the cards"));
        } else {
            QCOMPARE(fixtures::readBytes(m_games + "/Soir.dat"), QByteArray("the organiser's"));
            QCOMPARE(fixtures::readBytes(m_games + "/Samedi.dat"), QByteArray("the cards"));
        }
    }
};

// The window over the data folder of the sandbox.
class TestFrmRenom : public QObject {
    Q_OBJECT

    QString m_games;
    // Logo folder found through partnerLogoIniFolder, which must not be empty.
    QString m_logos;
    // Counts calls to the refreshGameList hook.
    int m_refreshes = 0;
    // Paths passed to the recordRename hook, in call order.
    QStringList m_renamed;

    // Rebuilds both folders empty, creates the given game files and clears the hook records, so
    // each test starts from a known state.
    void resetFolder(const QStringList &games)
    {
        QDir(m_games).removeRecursively();
        QDir(m_logos).removeRecursively();
        QVERIFY(QDir().mkpath(m_games));
        QVERIFY(QDir().mkpath(m_logos));
        for (const QString &g : games)
            touch(m_games + '/' + g);
        m_refreshes = 0;
        m_renamed.clear();
    }

private slots:
    void initTestCase()
    {
        // Points LocaAppCart at the fixture folder so the window lists it, and installs hooks that
        // count refreshes and collect renamed paths.
        m_games = fixtures::makeGamesFolder();
        m_logos = partnerLogoIniFolder();
        QVERIFY(!m_logos.isEmpty());
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), m_games));
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
        gameListHooks().recordRename = [this](const QString &p) { m_renamed << p; };
    }

    void showsTheGamesAndPreselectsTheCurrentOne()
    {
        // Only a.dat and b.dat count as games: c.DAT is not lower case and c.txt is not a game.
        // ClicLB 1 then preselects the second entry, b, and names show without .dat.
        resetFolder({"b.dat", "a.dat", "c.DAT", "c.txt"});
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        RecordingNotifier notes;
        TRenom w;
        // Text left in the edit before the window shows is cleared when it shows.
        w.EdtNouveauNom->setText("left over");
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Renommer un jeu"));
        QCOMPARE(w.BtnValidNom->text(), QStringLiteral("Valider"));
        QCOMPARE(w.CbxAncienNom->count(), 2);
        QCOMPARE(w.CbxAncienNom->itemText(0), QStringLiteral("a"));
        QCOMPARE(w.CbxAncienNom->currentText(), QStringLiteral("b"));
        QVERIFY(w.EdtNouveauNom->text().isEmpty());
        QCOMPARE(w.EdtNouveauNom->maxLength(), 60);
        // Typed letters never change the game; the arrow keys do.
        QTest::keyClicks(w.CbxAncienNom, "a");
        QCOMPARE(w.CbxAncienNom->currentText(), QStringLiteral("b"));
        QTest::keyClick(w.CbxAncienNom, Qt::Key_Up);
        QCOMPARE(w.CbxAncienNom->currentText(), QStringLiteral("a"));
        QVERIFY(notes.seen().isEmpty());

        // A position past the list selects nothing.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("7"));
        TRenom past;
        past.show();
        QCOMPARE(past.CbxAncienNom->currentIndex(), -1);
    }

    void renameClosesAndTellsTheMainWindow()
    {
        resetFolder({"a.dat", "b.dat"});
        touch(m_logos + "/b.ini");
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        RecordingNotifier notes;
        TRenom w;
        w.show();
        // Return in the edit acts like the button. The name is sanitised as in renameGame, b's
        // logo moves with the game, the window closes and each hook fires once.
        w.EdtNouveauNom->setText("Loto 12/05: salle*");
        QTest::keyClick(w.EdtNouveauNom, Qt::Key_Return);

        QVERIFY(notes.seen().isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(filesIn(m_games), (QStringList{"Loto 12-05- salle-.dat", "a.dat"}));
        QCOMPARE(filesIn(m_logos), QStringList{"Loto 12-05- salle-.ini"});
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_renamed, QStringList{m_games + "/Loto 12-05- salle-.dat"});
    }

    // Every refusal keeps the window open with the name typed; closing it
    // then refreshes the list but records no rename.
    void refusalsKeepTheWindowOpen()
    {
        resetFolder({"a.dat", "b.dat"});
        // ClicLB 0 preselects a.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        RecordingNotifier notes;
        TRenom w;
        w.show();

        // Four refusals in a row: an empty name, another game's name (b), the game's own name (a),
        // and a rename of a.dat after it was deleted. Each one raises one notice.
        w.EdtNouveauNom->setText("");
        w.BtnValidNom->click();
        w.EdtNouveauNom->setText("b");
        w.BtnValidNom->click();
        w.EdtNouveauNom->setText("a");
        w.BtnValidNom->click();
        QFile::remove(m_games + "/a.dat");
        w.EdtNouveauNom->setText("c");
        w.BtnValidNom->click();

        // A taken name shows three text lines joined by newlines.
        const QString taken = Lgn(331) + '\n' + Lgn(332) + '\n' + Lgn(333);
        QCOMPARE(notes.texts(), (QStringList{Lgn(330), taken, taken,
                                             QStringLiteral("Fichier à renommer inexistant")}));
        QCOMPARE(notes.seen().at(0).title, Lgn(302));
        QVERIFY(w.isVisible());
        QCOMPARE(w.EdtNouveauNom->text(), QStringLiteral("c"));
        QCOMPARE(filesIn(m_games), QStringList{"b.dat"});

        // Closing without a rename still refreshes the list once.
        w.close();
        QCOMPARE(m_refreshes, 1);
        QVERIFY(m_renamed.isEmpty());
    }

    void missingGamesFolderIsReported()
    {
        // The folder is removed after the reset, so LocaAppCart points at a path that does not
        // exist.
        resetFolder({});
        QDir(m_games).removeRecursively();
        RecordingNotifier notes;
        TRenom w;
        w.show();
        QCOMPARE(notes.texts(), QStringList{Lgn(313) + '\n' + Lgn(312)});
        QCOMPARE(w.CbxAncienNom->count(), 0);
        // Escape closes the window, and closing refreshes the list.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(m_refreshes, 1);
        // Recreates the folder so the tests that follow find it.
        QVERIFY(QDir().mkpath(m_games));

        // No games folder setting: 329, and the list stays empty.
        notes.clear();
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), QString()));
        TRenom unset;
        unset.show();
        QCOMPARE(notes.texts(), QStringList{Lgn(329)});
        QCOMPARE(unset.CbxAncienNom->count(), 0);
        // Restores the setting for whatever runs next.
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), m_games));
    }
};

int main(int argc, char **argv)
{
    vqtest::isolateEnvironment();
    QApplication app(argc, argv);
    TestGameRename logic;
    TestFrmRenom window;
    // qExec returns a failure count. The non-short-circuit | runs both objects, and the result is
    // non-zero when either had a failure.
    return QTest::qExec(&logic, argc, argv) | QTest::qExec(&window, argc, argv);
}
#include "test_game_rename.moc"
