/*
 * Checks how game files are found and ordered in the games folder. Only files whose names end in
 * lower-case .dat are listed, and folders are left out. The list is sorted by gameNameLess, and a
 * missing folder or an unset folder setting gives no games. It also checks that preselectedEntry
 * maps the stored ClicLB position into the list, and that gameEntriesOrNotice gives two notice
 * lines instead of names when no folder is set.
 */
#include "vq_test.h"

#include "games/game_listing.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestGameListing : public QObject {
    Q_OBJECT

    static void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void onlyLowerCaseDatFilesInOneOrder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The names mix cases, accents and near-miss extensions. Only names ending exactly in .dat
        // come back, so b.DAT, y.Dat, c.txt and x.dat.bak are all left out.
        for (const char *name : {"a.dat", "b.DAT", "c.txt", "Noel.dat", "été.dat", ".cache.dat",
                                 "zebre.dat", "Zoe.dat", "x.dat.bak", "y.Dat"})
            touch(dir.filePath(QString::fromUtf8(name)));
        // A folder is no game, whatever its name.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));

        const QStringList games = listGameFiles(dir.path());
        // Hidden files count; case is ignored in the order; accents sort as
        // their letter.
        QCOMPARE(games, (QStringList{".cache.dat", "a.dat", "été.dat", "Noel.dat", "zebre.dat",
                                     "Zoe.dat"}));
        // Every call gives the same order.
        QCOMPARE(listGameFiles(dir.path()), games);
    }

    void namesDifferingOnlyInCaseHaveAFixedOrder()
    {
        // The two b names are equal apart from case. They still get a fixed order, upper case
        // first, so the result never depends on their order in the input.
        QStringList names{"b.dat", "B.dat", "a.dat"};
        std::sort(names.begin(), names.end(), gameNameLess);
        QCOMPARE(names, (QStringList{"a.dat", "B.dat", "b.dat"}));
    }

    void missingFolderOrSettingGivesNoGame()
    {
        QVERIFY(listGameFiles(QString()).isEmpty());
        QVERIFY(listGameFiles(vqtest::sandboxDir() + QStringLiteral("/none")).isEmpty());

        // With the settings file removed, no games folder is stored, so listGames has nowhere to
        // look.
        QFile::remove(SettingsStore::defaultPath());
        QVERIFY(gamesFolderSetting().isEmpty());
        QVERIFY(listGames().isEmpty());

        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("a.dat")));
        // Storing the folder under LocaAppCart is what listGames reads back.
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), dir.path()));
        QCOMPARE(listGames(), QStringList{"a.dat"});
    }

    void preselectionFromTheStoredPosition_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("entry");
        // Each row gives the stored text, the list size and the expected entry. An unset value, or
        // one outside 0..count-1, falls back to 0, and an empty list gives -1.
        QTest::newRow("unset") << "" << 3 << 0;
        QTest::newRow("inside") << "2" << 3 << 2;
        QTest::newRow("past the end") << "3" << 3 << 0;
        QTest::newRow("negative") << "-1" << 3 << 0;
        QTest::newRow("empty list") << "1" << 0 << -1;
    }
    void preselectionFromTheStoredPosition()
    {
        QFETCH(QString, stored);
        QFETCH(int, count);
        QFETCH(int, entry);
        QVERIFY(EcritureRegistre(QStringLiteral("ClicLB"), stored));
        QCOMPARE(preselectedEntry(count), entry);
    }

    void entriesSayWhenThereIsNoGamesFolder()
    {
        QFile::remove(SettingsStore::defaultPath());
        QCOMPARE(gameEntriesOrNotice(),
                 (QStringList{"Images indisponibles", "Créez un répertoire ..."}));
        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("a.dat")));
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), dir.path()));
        QCOMPARE(gameEntriesOrNotice(), QStringList{"a.dat"});
    }
};

VQ_TEST_MAIN(TestGameListing)
#include "test_game_listing.moc"
