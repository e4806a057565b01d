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
        QCOMPARE(systemReason(code), reason);
        // What Qt or the C library says in English comes out the same.
        QCOMPARE(systemReasonOfText(QString::fromLocal8Bit(std::strerror(code))), reason);
    }

    void textsOfQt()
    {
        QTemporaryDir dir;
        QFile missing(dir.filePath(QStringLiteral("none/x.dat")));
        QVERIFY(!missing.open(QIODevice::WriteOnly));
        QCOMPARE(systemReasonOfText(missing.errorString()),
                 QStringLiteral("fichier ou dossier introuvable"));
        QCOMPARE(systemReasonOfText(QStringLiteral("Unknown error")),
                 QStringLiteral("erreur inconnue"));
        // A text of the program's own stays as it is.
        QCOMPARE(systemReasonOfText(QStringLiteral("élément sans nom")),
                 QStringLiteral("élément sans nom"));
    }
};

VQ_TEST_MAIN(TestSystemReasons)
#include "test_system_reasons.moc"
