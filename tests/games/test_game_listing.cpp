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
        QStringList names{"b.dat", "B.dat", "a.dat"};
        std::sort(names.begin(), names.end(), gameNameLess);
        QCOMPARE(names, (QStringList{"a.dat", "B.dat", "b.dat"}));
    }

    void missingFolderOrSettingGivesNoGame()
    {
        QVERIFY(listGameFiles(QString()).isEmpty());
        QVERIFY(listGameFiles(vqtest::sandboxDir() + QStringLiteral("/none")).isEmpty());

        QFile::remove(SettingsStore::defaultPath());
        QVERIFY(gamesFolderSetting().isEmpty());
        QVERIFY(listGames().isEmpty());

        QTemporaryDir dir;
        touch(dir.filePath(QStringLiteral("a.dat")));
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), dir.path()));
        QCOMPARE(listGames(), QStringList{"a.dat"});
    }
};

VQ_TEST_MAIN(TestGameListing)
#include "test_game_listing.moc"
