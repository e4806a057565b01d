/*
 * Checks that a system error code, the English text Qt or the C library gives for it, and a
 * failing QFile all lead to the same French reason. The data slots pair an errno value or a text
 * with its expected reason. reasons() checks each code both directly and through the text
 * std::strerror gives for it, so the two paths must agree. reasonsOfFiles() causes real failures
 * inside a temporary folder and also checks a file that never failed, which gives no reason unless
 * a fallback is passed.
 */
#include "vq_test.h"

#include "platform/system_reasons.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

// One French table of the system's reasons for every box.
class TestSystemReasons : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an errno value with its expected reason. The last row uses a code outside the
    // listed ones, which must come out as a generic text that carries the number.
    void reasons_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << ENOSPC << "plus de place sur le disque";
        QTest::newRow("refused") << EACCES << "accès refusé";
        QTest::newRow("read-only disk") << EROFS << "disque en lecture seule";
        QTest::newRow("quota") << EDQUOT << "quota du disque dépassé";
        QTest::newRow("unknown code") << 4242 << "erreur du système n° 4242";
    }
    void reasons()
    {
        QFETCH(int, code);
        QFETCH(QString, reason);
        // The code path and the text path must give identical strings for every row.
        QCOMPARE(systemReason(code), reason);
        // What Qt or the C library says in English comes out the same.
        QCOMPARE(systemReasonOfText(QString::fromLocal8Bit(std::strerror(code))), reason);
    }

    // The texts are what Qt's file and image classes report. Some are whole messages, and others
    // end with the system's own text after a colon.
    void textsOfQt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown") << "Unknown error"
                                 << "erreur inconnue";
        QTest::newRow("folder opened to read") << "file to open is a directory"
                                               << "un dossier porte ce nom";
        QTest::newRow("rename of nothing") << "Source file does not exist."
                                           << "fichier ou dossier introuvable";
        QTest::newRow("rename onto a name taken") << "Destination file exists"
                                                  << "un fichier ou un dossier porte déjà ce nom";
        QTest::newRow("rename into no folder")
            << "Cannot open destination file: No such file or directory"
            << "fichier ou dossier introuvable";
        // The file name in this text contains ": " itself, yet the reason is still expected from
        // the system text at its end.
        QTest::newRow("copy to nowhere")
            << "Cannot create /x/a: b.dat for output: Read-only file system"
            << "disque en lecture seule";
        QTest::newRow("image format") << "Unsupported image format"
                                      << "format d'image non pris en charge";
        // A text of the program's own stays as it is.
        QTest::newRow("ours") << "élément sans nom"
                              << "élément sans nom";
    }
    // Only the text path is checked here, since these rows have no code to compare with.
    void textsOfQt()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        QCOMPARE(systemReasonOfText(text), reason);
    }

    // What a real file says when it fails, and when it gives no reason.
    void reasonsOfFiles()
    {
        // QTemporaryDir deletes the folder and everything in it when dir goes out of scope at the
        // end of the slot.
        QTemporaryDir dir;
        QFile missing(dir.filePath(QStringLiteral("none/x.dat")));
        // Opening for writing under a subfolder that does not exist fails, which gives the
        // not-found reason.
        QVERIFY(!missing.open(QIODevice::WriteOnly));
        QCOMPARE(systemReasonOf(missing), QStringLiteral("fichier ou dossier introuvable"));
        QFile folder(dir.path());
        // Opening the folder itself as a file fails, and the reason must name a folder, not a
        // missing file.
        QVERIFY(!folder.open(QIODevice::ReadOnly));
        QCOMPARE(systemReasonOf(folder), QStringLiteral("un dossier porte ce nom"));
        QFile renamed(dir.filePath(QStringLiteral("gone.dat")));
        // Renaming a file that was never created fails, so systemReasonOf must report the failure
        // of a rename as well as of an open.
        QVERIFY(!renamed.rename(dir.filePath(QStringLiteral("other.dat"))));
        QCOMPARE(systemReasonOf(renamed), QStringLiteral("fichier ou dossier introuvable"));
        // A short read at the end of a file is no failure of the system.
        QFile untouched(dir.filePath(QStringLiteral("x.dat")));
        QCOMPARE(systemReasonOf(untouched), QString());
        // The second argument is what comes back when the file holds no error of its own.
        QCOMPARE(systemReasonOf(untouched, QStringLiteral("lecture incomplète")),
                 QStringLiteral("lecture incomplète"));
        // missingFileReason tells a path that exists as a folder apart from a path that does not
        // exist at all.
        QCOMPARE(missingFileReason(dir.path()), QStringLiteral("un dossier porte ce nom"));
        QCOMPARE(missingFileReason(dir.filePath(QStringLiteral("none"))),
                 QStringLiteral("fichier ou dossier introuvable"));
    }
};

VQ_TEST_MAIN(TestSystemReasons)
#include "test_system_reasons.moc"
