/*
 * Exercises the data folder tree under the special folder: createDataFolders makes twelve
 * subfolders under TaqueralPlus2E and reports a message for a folder it cannot make,
 * SharedValues::buildPaths derives folder and file paths from the language, and
 * ExisteCheminAncienAppliYN looks for an older edition's folder. init wipes the special folder
 * before each test, so every case starts with no tree.
 */
#include "vq_test.h"

#include "platform/folders.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestDataFolders : public QObject {
    Q_OBJECT

    QString root() const { return GetSpecialFolderPath() + QStringLiteral("/TaqueralPlus2E"); }

private slots:
    void init() { QDir(GetSpecialFolderPath()).removeRecursively(); }

    void treeIsCreated()
    {
        QString failure;
        QVERIFY(createDataFolders(&failure));
        const QStringList expected{QStringLiteral("AffichesBdd"),
                                   QStringLiteral("Adresses"),
                                   QStringLiteral("Cartes"),
                                   QStringLiteral("ImgPartBdd"),
                                   QStringLiteral("IniPartBdd"),
                                   QStringLiteral("PresentationPers"),
                                   QStringLiteral("PresentationPersBNG"),
                                   QStringLiteral("PresentationPersImg"),
                                   QStringLiteral("PresentationPersImgBNG"),
                                   QStringLiteral("Resultats"),
                                   QStringLiteral("TombolaBdd"),
                                   QStringLiteral("TombolaMd")};
        QStringList got = QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QStringList want = expected;
        // Both lists are sorted so the check depends only on which folders exist, not on listing
        // order.
        got.sort();
        want.sort();
        QCOMPARE(got, want);
        // Calling again with the tree already present must still succeed, so existing folders are
        // not taken as a failure.
        QVERIFY(createDataFolders(&failure)); // a second start finds them
    }

    void englishModelFolders()
    {
        SharedValues v;
        v.Langue = QStringLiteral("Eng");
        v.buildPaths();
        // Eng adds an E to the presentation folders, PresentationPersImgBNG becoming
        // PresentationPersImgBNGE, while Cartes keeps its name.
        QCOMPARE(v.STR_CHEM_PRES_SL, QStringLiteral("/TaqueralPlus2E/PresentationPersE/"));
        QCOMPARE(v.STR_CHEM_PRES_IMG_SL_BNG,
                 QStringLiteral("/TaqueralPlus2E/PresentationPersImgBNGE/"));
        QCOMPARE(v.STR_CHEM_CART_SL, QStringLiteral("/TaqueralPlus2E/Cartes/"));
    }

    void aBlockedFolderStopsWithItsMessage_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("message");
        QTest::newRow("root") << ""
                              << "Impossible de créer le repertoire des cartes";
        QTest::newRow("results") << "Resultats"
                                 << "Impossible de créer le repertoire des Resultats";
        QTest::newRow("logos") << "ImgPartBdd"
                               << "Impossible de créer le repertoire des STR_CHEM_LGPRT_IMG";
        // Blocking PresentationPersBNG gives the same message as blocking the root, so a message
        // does not always name its folder.
        QTest::newRow("bingo models") << "PresentationPersBNG"
                                      << "Impossible de créer le repertoire des cartes";
    }
    void aBlockedFolderStopsWithItsMessage()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(GetSpecialFolderPath()));
        // In the root case the parent stays absent so the file itself takes the root's place;
        // otherwise the root is made first and the file sits where one subfolder belongs.
        if (!blocked.isEmpty())
            QVERIFY(QDir().mkpath(root()));
        // A file where the folder should be.
        QFile f(blocked.isEmpty() ? root() : root() + u'/' + blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString failure;
        QVERIFY(!createDataFolders(&failure));
        QCOMPARE(failure, message);
    }

    void olderEditions()
    {
        QVERIFY(QDir().mkpath(GetSpecialFolderPath()));
        QCOMPARE(ExisteCheminAncienAppliYN(), QStringLiteral("N"));
        QVERIFY(QDir().mkpath(GetSpecialFolderPath() + QStringLiteral("/Taqueral2")));
        // The answer is the string Y or N, and making a Taqueral2 folder under the special folder
        // turns it from N to Y.
        QCOMPARE(ExisteCheminAncienAppliYN(), QStringLiteral("Y"));
    }

    void builtinModelFamily()
    {
        SharedValues v;
        v.buildPaths();
        // With no model file on disk the check fails.
        QVERIFY(!v.ControleNommageVariableBases());
        QCOMPARE(v.STR_NOMFICH_BSLT_CPN4, QStringLiteral("4 Cartes par page - coupons"));
        QCOMPARE(
            v.STR_LOCFICH_BSBNG_NRM_DAT,
            GetSpecialFolderPath()
                + QStringLiteral("/TaqueralPlus2E/PresentationPersBNG/2 Grilles par page.dat"));
        // The model folder path is relative and needs absolute() before mkpath, whereas the
        // LOCFICH file paths, as the comparison above shows, are already full.
        QVERIFY(QDir().mkpath(SharedValues::absolute(v.STR_CHEM_PRES)));
        QFile f(v.STR_LOCFICH_BSLT_NRM_DAT);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Creating only the plain model file at STR_LOCFICH_BSLT_NRM_DAT is enough to make the
        // check pass.
        QVERIFY(v.ControleNommageVariableBases());
    }
};

VQ_TEST_MAIN(TestDataFolders)
#include "test_data_folders.moc"
