/*
 * These tests run MainInitialisation against a RecordingView that logs what the window is asked to
 * do. They then check three results: the values left in the settings store, the folder tree and
 * files under GetSpecialFolderPath, and the notices collected by RecordingNotifier. Before each
 * test the settings file, the data folder and the first-call state are cleared, so every test
 * begins as a first start. Later starts are staged by running again in the same test, sometimes
 * after resetFirstCall. DiskSyncs makes syncs of chosen paths fail with an errno, which lets the
 * tests drive save and database failures without a real faulty disk.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "mainwindow/app_start.h"
#include "mainwindow/initialisations.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstring>

namespace {

// Records what the initialisation asks of the window.
class RecordingView : public InitialisationView {
public:
    // Ordered log of the steps that carry no value. The order test compares it whole, so adding a
    // logged step changes that expected list.
    QStringList calls;
    // Starts as true, not empty, so the "other" row of storedChoicesAreRestored can only see no
    // value if showBarcodes was really called with none.
    std::optional<bool> barcodes = true;
    // One entry per showWinnerEffect call, in call order. Entry 2's flag is false after a first
    // start, where StrRegAnimCPLcSon defaults to "N", and true after "Y" is written.
    QList<QPair<WinnerEffect, bool>> effects;
    // -1 is a value no test expects, so reading 0 or 3 shows that showIconSet was called.
    int iconSet = -1;
    QString title;

    // Logs a plain and an animated open as different entries, so the order test can tell the two
    // calls apart.
    void openGameListItem(bool animated) override
    {
        calls << (animated ? QStringLiteral("open animated") : QStringLiteral("open"));
    }
    void showBarcodes(std::optional<bool> active) override { barcodes = active; }
    void showWinnerEffect(WinnerEffect which, bool ticked) override
    {
        effects.append({which, ticked});
    }
    void rebuildRecentGames() override { calls << QStringLiteral("recent"); }
    void setCaptions() override { calls << QStringLiteral("captions"); }
    void refreshGameLists() override { calls << QStringLiteral("game lists"); }
    void showIconSet(int set) override { iconSet = set; }
    void showTitle(const QString &t) override { title = t; }
    void finishLayout() override { calls << QStringLiteral("layout"); }
    // Fixed screen size. The defaults table's FrmTirW 1920, FrmTirH 1055 and Pnl3W 1152 are the
    // values expected with this size.
    QSize screenSize() const override { return {1920, 1080}; }
};

// Read side of the store that EcritureRegistre writes, as laterStartKeepsWhatTheUserChanged shows
// by reading back what it wrote.
QString setting(const QString &name)
{
    return LectureRegistreTexte(name);
}

} // namespace

// Each private slot is one test; Qt Test calls init before every one of them.
class TestInitialisations : public QObject {
    Q_OBJECT

    QString data() const { return GetSpecialFolderPath() + QStringLiteral("/TaqueralPlus2E"); }

    // A fresh MainInitialisation per start, while the view stays with the caller so its log can be
    // checked afterwards.
    void run(RecordingView &view)
    {
        MainInitialisation init(view);
        init.run();
    }

private slots:
    // Removing only the settings file would keep the data tree, and removing only the tree would
    // keep the stored values. Both go, and resetFirstCall clears state that outlives any one
    // MainInitialisation object.
    void init()
    {
        QFile::remove(SettingsStore::defaultPath());
        QDir(GetSpecialFolderPath()).removeRecursively();
        MainInitialisation::resetFirstCall();
    }

    // One row per value the first start must write. The data paths are built from the same special
    // folder, so they follow wherever the tests point it.
    void firstStartWritesTheDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString games = GetSpecialFolderPath() + QStringLiteral("/TaqueralPlus2E/");
        const std::pair<const char *, QString> rows[] = {
            {"StrRegAnimCPEcran", "Y"},
            {"StrRegAnimCPEcran_B", "Y"},
            {"StrRegAnimCPLcSon", "N"},
            {"StrRegLancApercuResultat", "N"},
            {"RgUtilsCodeBarreYN", "Y"},
            {"FrmTirW", "1920"},
            {"FrmTirH", "1055"},
            {"Pnl3W", "1152"},
            {"LTFrmsgfZ", "37"},
            {"BNFrmsgfZ", "32"},
            {"LocaAppCart", games + "Cartes"},
            {"LocaAppResult", games + "Resultats"},
            {"LocaAppAdress", games + "Adresses"},
            {"SecondOuv", "Oui"},
            {"ClicLB", "0"},
            {"PrCol", "1"},
            {"PrBl", "N"},
            {"PrSz", "26"},
            {"ChoixIconesEcrPpal", "0"},
            {"EcrFichMdl", "ok"},
            {"AppliPresNv", "14"},
            {"CREA_DMO_LT_YN2", "Y"},
            {"AppliPresNom", "Grey Oscuro"},
        };
        // The row is named after the setting, so a failure names the value that differs.
        for (const auto &[name, value] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << value;
    }
    // Every row starts from an empty store, checks one value, and also requires that the start
    // raised no notice at all.
    void firstStartWritesTheDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        RecordingNotifier notes;
        RecordingView view;
        run(view);
        QCOMPARE(setting(name), value);
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    // The defaults go to the disk in one save: the file synced once, its
    // folder once. A disk that refuses it gives one box, not one a value.
    void firstStartSavesOnce_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the disk takes it") << false;
        QTest::newRow("the disk refuses it") << true;
    }
    // The settings folder is made first so that failSyncsOf is given an existing path to refuse.
    void firstStartSavesOnce()
    {
        QFETCH(bool, refused);
        RecordingNotifier notes;
        const QString folder = QFileInfo(SettingsStore::defaultPath()).path();
        QVERIFY(QDir().mkpath(folder));
        DiskSyncs syncs;
        if (refused)
            syncs.failSyncsOf(folder, EIO);
        RecordingView view;
        run(view);
        // Two syncs in both rows: a refused save is not retried once per value, and the refusal
        // yields a single write-error box with the system's reason.
        QCOMPARE(syncs.syncsWithin(folder).size(), 2);
        const QStringList told =
            refused ? QStringList{QStringLiteral("Une erreur est survenue lors de l'écriture dans "
                                                 "la base de registre.\n\n")
                                  + systemReason(EIO)}
                    : QStringList{};
        QCOMPARE(notes.texts(), told);
    }

    // After one first start, every folder of the tree exists and the model, sample and database
    // files have the given counts and sizes.
    void firstStartBuildsTheTreeAndTheFiles()
    {
        RecordingNotifier notes;
        RecordingView view;
        run(view);
        for (const char *folder :
             {"Cartes", "Adresses", "Resultats", "TombolaMd", "TombolaBdd", "AffichesBdd",
              "ImgPartBdd", "IniPartBdd", "PresentationPers", "PresentationPersBNG",
              "PresentationPersImg", "PresentationPersImgBNG", "SonsBdd", "PresBdd"})
            QVERIFY2(QFileInfo(data() + u'/' + QLatin1String(folder)).isDir(), folder);
        // Exactly 11 and 9 model files, so a model added to or dropped from either set shows here.
        QCOMPARE(QDir(data() + QStringLiteral("/PresentationPers"))
                     .entryList({QStringLiteral("*.dat")}, QDir::Files)
                     .size(),
                 11);
        QCOMPARE(QDir(data() + QStringLiteral("/PresentationPersBNG"))
                     .entryList({QStringLiteral("*.dat")}, QDir::Files)
                     .size(),
                 9);
        QVERIFY(QFileInfo::exists(sharedValues().STR_LOCFICH_BSLT_NRM_DAT));
        // The sample game's exact size, 6418173 bytes; later tests reuse it to tell that the file
        // was written again.
        QCOMPARE(QFileInfo(data() + QStringLiteral("/Cartes/Démonstration Jeu de Loto.dat")).size(),
                 6418173);
        QCOMPARE(QFileInfo(data() + QStringLiteral("/SonsBdd/BdFichSon.dat")).size(), 300);
        QCOMPARE(QFileInfo(data() + QStringLiteral("/PresBdd/BdFichPres.dat")).size(), 144);
        // The order of the window's steps.
        QCOMPARE(view.calls, (QStringList{"open", "recent", "open animated", "captions",
                                          "game lists", "layout"}));
        QCOMPARE(view.iconSet, 0);
        QCOMPARE(view.barcodes, std::optional<bool>(true));
        QCOMPARE(view.title, QStringLiteral("Velquarto et Bingo"));
        QCOMPARE(sharedValues().Utils_Code_Barre_YN, QStringLiteral("Y"));
        // Four effects. The third is unticked, matching the "N" default of StrRegAnimCPLcSon.
        QCOMPARE(view.effects.size(), 4);
        QCOMPARE(view.effects.at(2).second, false);
    }

    // The first start runs in its own scope. Values and files are then changed by hand before a
    // second start on the same store.
    void laterStartKeepsWhatTheUserChanged()
    {
        RecordingNotifier notes;
        {
            RecordingView first;
            run(first);
        }
        EcritureRegistre(QStringLiteral("FrmTirW"), QStringLiteral("1200"));
        // ApplPr "O" keeps the presentation options, so PrSz stays 30 below. Writing "N" further
        // down brings PrSz back to the default 26.
        EcritureRegistre(QStringLiteral("ApplPr"), QStringLiteral("O"));
        EcritureRegistre(QStringLiteral("PrSz"), QStringLiteral("30"));
        EcritureRegistre(QStringLiteral("StrRegAnimCPLcSon"), QStringLiteral("Y"));
        QFile::remove(data() + QStringLiteral("/PresentationPers/4 Cartes par page.dat"));
        QFile::remove(data() + QStringLiteral("/Cartes/Démonstration Jeu de Loto.dat"));
        QFile::remove(data()
                      + QStringLiteral("/PresentationPers/Personnalisation Loto - Modèle 2.dat"));
        RecordingView second;
        run(second);
        QCOMPARE(setting(QStringLiteral("FrmTirW")), QStringLiteral("1200"));
        QCOMPARE(setting(QStringLiteral("PrSz")), QStringLiteral("30"));
        QCOMPARE(second.effects.at(2).second, true);
        // The second start restores one removed model file but not "Modèle 2". It also leaves the
        // sample game absent, since its marker is still set from the first start.
        QVERIFY(
            QFileInfo::exists(data() + QStringLiteral("/PresentationPers/4 Cartes par page.dat")));
        QVERIFY(!QFileInfo::exists(
            data() + QStringLiteral("/PresentationPers/Personnalisation Loto - Modèle 2.dat")));
        QVERIFY(
            !QFileInfo::exists(data() + QStringLiteral("/Cartes/Démonstration Jeu de Loto.dat")));
        QVERIFY(notes.seen().isEmpty());
        // "N" resets the presentation options like an absent value.
        EcritureRegistre(QStringLiteral("ApplPr"), QStringLiteral("N"));
        RecordingView third;
        run(third);
        // 26 is the PrSz value of the defaults table.
        QCOMPARE(setting(QStringLiteral("PrSz")), QStringLiteral("26"));
    }

    // The sample game never replaces a file of its name.
    void sampleGameNeverReplacesAFile()
    {
        RecordingNotifier notes;
        const QString demo = data() + QStringLiteral("/Cartes/Démonstration Jeu de Loto.dat");
        {
            RecordingView first;
            run(first);
        }
        // Writes six bytes at offset 5000. The size stays 6418173, so only the content can show
        // whether the file was replaced.
        QFile f(demo);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(5000));
        f.write("played");
        f.close();
        const QByteArray played = [&] {
            QFile r(demo);
            r.open(QIODevice::ReadOnly);
            return r.readAll();
        }();
        // Removing the marker and resetting the first-call state make the next start take the
        // sample-game path while a file of that name exists.
        SuppressionValeurRegistre(QStringLiteral("CREA_DMO_LT_YN2"));
        MainInitialisation::resetFirstCall();
        {
            RecordingView second;
            run(second);
        }
        QFile after(demo);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == played);
        QVERIFY(notes.seen().isEmpty());

        // The marker is written again even though the file was left alone.
        QCOMPARE(setting(QStringLiteral("CREA_DMO_LT_YN2")), QStringLiteral("Y"));

        // Gone with its marker: written again.
        QVERIFY(QFile::remove(demo));
        SuppressionValeurRegistre(QStringLiteral("CREA_DMO_LT_YN2"));
        MainInitialisation::resetFirstCall();
        {
            RecordingView third;
            run(third);
        }
        // With both the file and its marker gone, the sample is written at its full size.
        QCOMPARE(QFileInfo(demo).size(), 6418173);
    }

    // A database the disk refuses at the first start is told once, naming
    // its file, and the start goes on; it is not left behind empty as if
    // written (no later start would complete it): the next start makes it.
    void refusedDatabaseIsToldAndMadeAtTheNextStart_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("recordRefused");
        const struct {
            const char *folder, *file;
            int size;
            const char *step;
        } bases[] = {{"SonsBdd", "BdFichSon.dat", 300, "base des sons"},
                     {"PresBdd", "BdFichPres.dat", 144, "base des présentations"}};
        for (const auto &b : bases) {
            // The first record's sync, or the folder's sync that puts the
            // new file's name on the disk.
            for (bool record : {true, false})
                QTest::addRow("%s, %s refused", b.file, record ? "its record" : "its name")
                    << QString::fromLatin1(b.folder) << QString::fromLatin1(b.file) << b.size
                    << QString::fromUtf8(b.step) << record;
        }
    }
    // DiskSyncs lives only in the first start's scope, so the start at the end of the test syncs
    // normally.
    void refusedDatabaseIsToldAndMadeAtTheNextStart()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(int, size);
        QFETCH(QString, step);
        QFETCH(bool, recordRefused);
        const QString folderPath = data() + u'/' + folder;
        const QString path = folderPath + u'/' + file;
        RecordingNotifier notes;
        {
            DiskSyncs syncs;
            // A refused record fails the file's own sync; a refused name fails the sync of its
            // folder.
            syncs.failSyncsOf(recordRefused ? path : folderPath, EIO);
            RecordingView view;
            run(view);
            // The start still reaches its last step, layout, after the refusal.
            QCOMPARE(view.calls.last(), QStringLiteral("layout"));
        }
        QCOMPARE(notes.seen().size(), 1);
        const QString told = notes.seen().constFirst().text;
        // The single notice is the step's failure text, a carriage return, text naming the file in
        // « », and the system's reason for EIO. For a refused record the part after the carriage
        // return is exactly syncFailureText.
        QVERIFY2(told.startsWith(MainInitialisation::failureText(step) + u'\r'), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("« %1 »").arg(file)), qPrintable(told));
        QVERIFY2(told.endsWith(systemReason(EIO)), qPrintable(told));
        if (recordRefused)
            QCOMPARE(told,
                     MainInitialisation::failureText(step) + u'\r' + syncFailureText(path, EIO));
        // Neither the file nor its folder remains, so the next start finds the database missing.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(folderPath));
        // The rest of the start was done.
        QCOMPARE(setting(QStringLiteral("SecondOuv")), QStringLiteral("Oui"));
        QCOMPARE(QFileInfo(data() + QStringLiteral("/Cartes/Démonstration Jeu de Loto.dat")).size(),
                 6418173);
        // The other database is made normally, with its own size: 144 for presentations, 300 for
        // sounds.
        const bool sounds = folder == QLatin1String("SonsBdd");
        QCOMPARE(QFileInfo(data()
                           + (sounds ? QStringLiteral("/PresBdd/BdFichPres.dat")
                                     : QStringLiteral("/SonsBdd/BdFichSon.dat")))
                     .size(),
                 sounds ? 144 : 300);

        // A second start without failures makes the database silently, at its full size.
        notes.clear();
        MainInitialisation::resetFirstCall();
        RecordingView second;
        run(second);
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(QFileInfo(path).size(), qint64(size));
    }

    // "N" and "Y" set both the shared value and the shown state. Any other stored text gives an
    // empty shared value and a showBarcodes call with no value. In all three rows the stored text
    // itself is kept.
    void storedChoicesAreRestored_data()
    {
        QTest::addColumn<QString>("barcodes");
        QTest::addColumn<QString>("utils");
        QTest::addColumn<int>("shown"); // -1 none, 0 no, 1 yes
        QTest::newRow("N") << "N"
                           << "N" << 0;
        QTest::newRow("Y") << "Y"
                           << "Y" << 1;
        QTest::newRow("other") << "X"
                               << "" << -1;
    }
    // An icon set of 3 stored beforehand reaches showIconSet and is not reset to the default 0.
    void storedChoicesAreRestored()
    {
        QFETCH(QString, barcodes);
        QFETCH(QString, utils);
        QFETCH(int, shown);
        RecordingNotifier notes;
        EcritureRegistre(QStringLiteral("RgUtilsCodeBarreYN"), barcodes);
        EcritureRegistre(QStringLiteral("ChoixIconesEcrPpal"), QStringLiteral("3"));
        RecordingView view;
        run(view);
        QCOMPARE(sharedValues().Utils_Code_Barre_YN, utils);
        QCOMPARE(view.barcodes.has_value(), shown >= 0);
        if (shown >= 0)
            QCOMPARE(*view.barcodes, shown == 1);
        QCOMPARE(setting(QStringLiteral("RgUtilsCodeBarreYN")), barcodes);
        QCOMPARE(view.iconSet, 3);
        QCOMPARE(setting(QStringLiteral("ChoixIconesEcrPpal")), QStringLiteral("3"));
    }

    // A plain file at the data root makes every folder creation below it fail.
    void blockedDataFolderIsReportedAndTheRestStillRuns()
    {
        RecordingNotifier notes;
        // A file where the data root should be: nothing can be created there.
        QVERIFY(QDir().mkpath(GetSpecialFolderPath()));
        QFile blocker(data());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        RecordingView view;
        // Built here rather than through run so that dataFoldersReady can be asked afterwards.
        MainInitialisation init(view);
        init.run();
        QVERIFY(!init.dataFoldersReady());
        QCOMPARE(notes.texts(), QStringList{"Impossible de créer le repertoire des cartes"});
        // Neither the cards path nor the second-open flag is recorded when the folders are not
        // ready.
        QVERIFY(!ValeurRegistreRenseignee(QStringLiteral("LocaAppCart")));
        QVERIFY(!LectureSecondeOuverture());
        // The steps that don't write into the data folder still ran.
        QCOMPARE(setting(QStringLiteral("ClicLB")), QStringLiteral("0"));
        QCOMPARE(setting(QStringLiteral("PrSz")), QStringLiteral("26"));
        QCOMPARE(view.iconSet, 0);
        QVERIFY(view.calls.contains(QStringLiteral("game lists")));
        QCOMPARE(view.calls.last(), QStringLiteral("layout"));
    }

    // A data home that can't be made: its message, and no tree anywhere else
    // (the path fields would otherwise name folders at the root).
    void noDataHomeCreatesNothing()
    {
        RecordingNotifier notes;
        // Kept so XDG_DATA_HOME can be put back. The new value points below a regular file, so no
        // data home can be made.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const QString blocker = vqtest::sandboxDir() + QStringLiteral("/no-home");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/share")));
        // The root's state is taken first, so the check below only asks whether the run created
        // it.
        const bool rootTreeBefore = QFileInfo::exists(QStringLiteral("/TaqueralPlus2E"));
        // Checked first: a path here would be created at the root by the run.
        if (!SharedValues::absolute(sharedValues().STR_CHEM_CART).isEmpty()) {
            qputenv("XDG_DATA_HOME", saved);
            QFile::remove(blocker);
            QFAIL("a data path without a data home");
        }

        RecordingView view;
        MainInitialisation init(view);
        init.run();
        // The environment is restored before any check, since a failing QCOMPARE leaves the
        // function at once.
        qputenv("XDG_DATA_HOME", saved);
        QFile::remove(blocker);

        QVERIFY(!init.dataFoldersReady());
        QCOMPARE(notes.texts(), QStringList{"Impossible de créer le repertoire des cartes"});
        QCOMPARE(QFileInfo::exists(QStringLiteral("/TaqueralPlus2E")), rootTreeBefore);
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + QStringLiteral("/TaqueralPlus2E")));
        // The sample-game marker is not written when no data folder could be made.
        QVERIFY(!ValeurRegistreRenseignee(QStringLiteral("CREA_DMO_LT_YN2")));
    }

    // A folder in the settings file's place fails every read and write,
    // for root too: one box for the reads and one for the writes, each
    // with the system's reason, and no word of an earlier start.
    void unreadableSettingsGiveOneBoxEach()
    {
        RecordingNotifier notes;
        // A directory at the settings path makes every read and write of the store fail with
        // EISDIR.
        QVERIFY(QDir().mkpath(SettingsStore::defaultPath()));
        RecordingView view;
        run(view);
        // Removed right after the run, before any check can return, because init's QFile::remove
        // would not delete a directory.
        QVERIFY(QDir(SettingsStore::defaultPath()).removeRecursively());

        const QString reason = systemReason(EISDIR);
        const QStringList texts = notes.texts();
        QCOMPARE(texts.filter(QStringLiteral("lecture dans la base de registre")),
                 QStringList{QStringLiteral("Une erreur est survenue lors de la lecture dans la "
                                            "base de registre.\n\n")
                             + reason});
        QCOMPARE(texts.filter(QStringLiteral("écriture dans la base de registre")),
                 QStringList{QStringLiteral("Une erreur est survenue lors de l'écriture dans la "
                                            "base de registre.\n\n")
                             + reason});
        // The failing reads must not be taken as a store saying the program was never opened, or
        // was already open.
        QVERIFY(texts.filter(QStringLiteral("Appli jamais ouverte")).isEmpty());
        QVERIFY(texts.filter(QStringLiteral("Déjà ouvert")).isEmpty());
    }

    void failingStepIsNamedAndLaterStepsRun()
    {
        RecordingNotifier notes;
        // Throws from the captions step only, so the run must catch it, name that step and go on.
        struct Throwing : RecordingView {
            void setCaptions() override { throw std::runtime_error("boom"); }
        } view;
        MainInitialisation init(view);
        init.run();
        // Only "libellés" is listed as failed, with one notice whose icon is the error one. Data
        // folders, the value EcrFichMdl and the final layout step still happen.
        QCOMPARE(init.failedSteps(), QStringList{QStringLiteral("libellés")});
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY(notes.seen().first().text.startsWith(
            MainInitialisation::failureText(QStringLiteral("libellés"))));
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        QVERIFY(init.dataFoldersReady());
        QCOMPARE(setting(QStringLiteral("EcrFichMdl")), QStringLiteral("ok"));
        QCOMPARE(view.calls.last(), QStringLiteral("layout"));
    }

    // Boxes are titled with the program's name; window titles stay bare,
    // which on X11 means no display name is set (Qt would append it to
    // every title: "Tirage — Velquarto et Bingo").
    void programNamesLeaveTitlesBare()
    {
        // The display name is checked right after setProgramNames. Changing the application name
        // then changes the display name too, which shows no explicit display name was set. The
        // last call puts the names back for later tests.
        setProgramNames();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Velquarto et Bingo"));
        // Not set: the display name follows the application name.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
        setProgramNames();
    }
};

VQ_TEST_MAIN(TestInitialisations)
#include "test_initialisations.moc"
