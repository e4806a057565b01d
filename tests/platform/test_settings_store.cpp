#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

class TestSettingsStore : public QObject {
    Q_OBJECT

    RecordingNotifier *m_notes = nullptr;
    QString m_path;

    int boxes() const { return m_notes->seen().size(); }

private slots:
    void init()
    {
        m_notes = new RecordingNotifier;
        m_path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/Zq/Dunmarrow.conf");
        // A test that failed half-way may have left a folder in the file's place.
        QDir(m_path).removeRecursively();
        QFile::remove(m_path);
        QFile::remove(m_path + QStringLiteral(".damaged"));
        SettingsStore::setDefaultPathOverride(QString());
    }
    void cleanup()
    {
        delete m_notes;
        m_notes = nullptr;
    }

    void livesUnderTheConfigHome()
    {
        QCOMPARE(SettingsStore::instance().path(), m_path);
        QVERIFY(m_path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }

    void routinesOnPreparedValues_data()
    {
        // How the file is prepared, then what each routine says of the name.
        QTest::addColumn<QString>("prepare"); // "none", "empty", "text", "int"
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("readOk");
        QTest::addColumn<int>("boxesShown");

        QTest::newRow("never written") << "none" << false << false << "" << true << 0;
        QTest::newRow("empty text") << "empty" << true << false << "" << true << 0;
        QTest::newRow("text") << "text" << true << true << "Bleu" << true << 0;
        // An integer under a name read as a string: both reads fail with a box
        // and leave the caller's text as it was.
        QTest::newRow("integer type") << "int" << true << false << "untouched" << false << 2;
    }
    void routinesOnPreparedValues()
    {
        QFETCH(QString, prepare);
        QFETCH(bool, exists);
        QFETCH(bool, filled);
        QFETCH(QString, read);
        QFETCH(bool, readOk);
        QFETCH(int, boxesShown);

        auto &store = SettingsStore::instance();
        if (prepare == QLatin1String("empty"))
            QVERIFY(EcritureRegistre(QStringLiteral("Valeur"), QString()));
        else if (prepare == QLatin1String("text"))
            QVERIFY(EcritureRegistre(QStringLiteral("Valeur"), QStringLiteral("Bleu")));
        else if (prepare == QLatin1String("int"))
            QVERIFY(store.writeInteger(QString(), QStringLiteral("Valeur"), 42));
        else
            QVERIFY(store.createKey());

        QCOMPARE(ExisteValeurRegistre(QStringLiteral("Valeur")), exists);
        QCOMPARE(ValeurRegistreRenseignee(QStringLiteral("Valeur")), filled);
        QString text = QStringLiteral("untouched");
        QCOMPARE(LectureRegistre(QStringLiteral("Valeur"), text), readOk);
        QCOMPARE(text, read);
        QCOMPARE(boxes(), boxesShown);
        for (const Notice &n : m_notes->seen()) {
            QCOMPARE(n.text, QStringLiteral("Une erreur est survenue lors de la lecture dans la "
                                            "base de registre."));
            QCOMPARE(n.icon, NoticeIcon::Error);
        }
    }

    void namesIgnoreCaseContentsDoNot()
    {
        QVERIFY(EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("14")));
        QVERIFY(EcritureRegistre(QStringLiteral("APPLIPRESNV"), QStringLiteral("15")));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("appliPresNv")), QStringLiteral("15"));

        QVERIFY(EcritureRegistre(QStringLiteral("SecondOuv"), QStringLiteral("oui")));
        QVERIFY(!LectureSecondeOuverture());
        QVERIFY(EcritureSecondeOuverture());
        QVERIFY(LectureSecondeOuverture());
    }

    // Each save syncs the file and its folder: a value written as it already
    // stands saves nothing, whatever the case of its name; any other change,
    // the type of a value included, is saved.
    void valueAsItStandsSavesNothing_data()
    {
        QTest::addColumn<bool>("integer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("number");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the same text") << false << "MInfCompA"
                                       << "Loto du club" << 0 << false;
        QTest::newRow("the same text, the name in other case") << false << "minfcompa"
                                                               << "Loto du club" << 0 << false;
        QTest::newRow("the text in other case") << false << "MInfCompA"
                                                << "loto du club" << 0 << true;
        QTest::newRow("a space more") << false << "MInfCompA"
                                      << "Loto du club " << 0 << true;
        QTest::newRow("the same number") << true << "Largeur"
                                         << "" << 1024 << false;
        QTest::newRow("another number") << true << "Largeur"
                                        << "" << 1025 << true;
        QTest::newRow("a text where a number stands") << false << "Largeur"
                                                      << "1024" << 0 << true;
        QTest::newRow("a new value, empty") << false << "MInfCompB"
                                            << "" << 0 << true;
    }
    void valueAsItStandsSavesNothing()
    {
        QFETCH(bool, integer);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(qint32, number);
        QFETCH(bool, saved);
        SettingsStore &store = SettingsStore::instance();
        QVERIFY(store.writeString(QString(), QStringLiteral("MInfCompA"),
                                  QStringLiteral("Loto du club")));
        QVERIFY(store.writeInteger(QString(), QStringLiteral("Largeur"), 1024));
        const QByteArray before = vqtest::fileBytes(m_path);
        DiskSyncs syncs;
        QVERIFY(integer ? store.writeInteger(QString(), name, number)
                        : store.writeString(QString(), name, text));
        QCOMPARE(syncs.events.isEmpty(), !saved);
        QCOMPARE(vqtest::fileBytes(m_path) == before, !saved);
        QString read;
        qint32 readNumber = 0;
        if (integer) {
            QCOMPARE(store.readInteger(QString(), name, readNumber), SettingsStore::Status::Ok);
            QCOMPARE(readNumber, number);
        } else {
            QCOMPARE(store.readString(QString(), name, read), SettingsStore::Status::Ok);
            QCOMPARE(read, text);
        }
        QCOMPARE(boxes(), 0);
    }

    // Values written together: one save, and none when every one stands.
    void severalValuesInOneSave()
    {
        QVERIFY(EcritureRegistre(QStringLiteral("VInfCompA"), QStringLiteral("Loto")));
        {
            DiskSyncs syncs;
            QVERIFY(EcritureRegistre(
                QMap<QString, QString>{{QStringLiteral("vinfcompa"), QStringLiteral("Loto")},
                                       {QStringLiteral("VInfCompB"), QString()}}));
            QCOMPARE(syncs.events.size(), 2); // the file, then its folder
        }
        DiskSyncs syncs;
        QVERIFY(EcritureRegistre(
            QMap<QString, QString>{{QStringLiteral("VInfCompA"), QStringLiteral("Loto")},
                                   {QStringLiteral("VInfCompB"), QString()}}));
        QVERIFY(syncs.events.isEmpty());
        QVERIFY(ExisteValeurRegistre(QStringLiteral("VInfCompB")));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("VINFCOMPA")), QStringLiteral("Loto"));
        QCOMPARE(boxes(), 0);
    }

    void textsSurviveExactly()
    {
        const QString tricky = QStringLiteral("a=b [c] \\d\r\ne\tf œ€’ ") + QChar(0x1F600);
        QVERIFY(EcritureRegistre(QStringLiteral("Tricky=Name["), tricky));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("tricky=name[")), tricky);
        QCOMPARE(boxes(), 0);
    }

    void keyCreationAndDeletion()
    {
        // The test routine never creates the key; every other one does.
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("X")));
        QVERIFY(!QFileInfo::exists(m_path));
        QVERIFY(!ValeurRegistreRenseignee(QStringLiteral("X")));
        QVERIFY(QFileInfo::exists(m_path));

        // Deleting an absent value: no box, no change.
        const QByteArray before = readFile();
        QVERIFY(SuppressionValeurRegistre(QStringLiteral("X")));
        QCOMPARE(readFile(), before);

        QVERIFY(EcritureRegistre(QStringLiteral("ZRecent0"), QStringLiteral("...")));
        QVERIFY(SuppressionValeurRegistre(QStringLiteral("zrecent0")));
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("ZRecent0")));
        QCOMPARE(boxes(), 0);
    }

    void subKeysHoldIntegers()
    {
        QVERIFY(writeSubKeyInteger(QStringLiteral("1.0"), QStringLiteral("Width"), 1280));
        QVERIFY(writeSubKeyInteger(QStringLiteral("2.0"), QStringLiteral("Left"), -1920));
        qint32 v = 0;
        QVERIFY(readSubKeyInteger(QStringLiteral("1.0"), QStringLiteral("width"), v));
        QCOMPARE(v, 1280);
        QVERIFY(readSubKeyInteger(QStringLiteral("2.0"), QStringLiteral("Left"), v));
        QCOMPARE(v, -1920);
        QVERIFY(!readSubKeyInteger(QStringLiteral("1.0"), QStringLiteral("Left"), v));
        // A sub-key value is not a main-key value.
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("Width")));
    }

    void damagedFileIsReportedAndKept()
    {
        QVERIFY(SettingsStore::instance().createKey());
        writeFile("[]\ns:Good=1\nthis line is garbage\ns:Bad=\\q\n");
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Good")), QStringLiteral("1"));
        QCOMPARE(boxes(), 1);
        QVERIFY(QFileInfo::exists(m_path + QStringLiteral(".damaged")));
        // The readable values survive the next save.
        QVERIFY(EcritureRegistre(QStringLiteral("Other"), QStringLiteral("2")));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Good")), QStringLiteral("1"));
    }

    // The damaged original is replaced only once its copy is on the disk:
    // the copy's sync and its folder's come before the save's own. A copy
    // the disk refuses stops the save, the original kept as it was, until
    // the disk takes the copy.
    void damagedCopyIsOnTheDiskBeforeTheSave_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("synced") << false;
        QTest::newRow("the disk refuses the copy") << true;
    }
    void damagedCopyIsOnTheDiskBeforeTheSave()
    {
        QFETCH(bool, refused);
        QVERIFY(SettingsStore::instance().createKey());
        const QByteArray damaged = "[]\ns:Good=1\nthis line is garbage\n";
        writeFile(damaged);
        const QString copyPath = m_path + QStringLiteral(".damaged");
        DiskSyncs syncs;
        if (refused)
            syncs.failSyncsOfTemporaryOf(copyPath, EIO);
        const bool written = EcritureRegistre(QStringLiteral("Other"), QStringLiteral("2"));
        const QString all = syncs.events.join(u'\n');
        const int copy = syncs.firstSyncOfTemporaryOf(copyPath);
        const int original = syncs.firstSyncOfTemporaryOf(m_path);
        QVERIFY2(copy >= 0, qPrintable(all));
        if (!refused) {
            QVERIFY(written);
            const QString folder = systemPathOf(QFileInfo(m_path).path());
            const int folderSynced =
                int(syncs.events.indexOf(QStringLiteral("sync ") + folder, copy));
            QVERIFY2(folderSynced > copy && original > folderSynced, qPrintable(all));
            QFile copied(copyPath);
            QVERIFY(copied.open(QIODevice::ReadOnly));
            QCOMPARE(copied.readAll(), damaged);
            QCOMPARE(LectureRegistreTexte(QStringLiteral("Other")), QStringLiteral("2"));
            return;
        }
        QVERIFY(!written);
        QCOMPARE(original, -1);
        QCOMPARE(readFile(), damaged);
        QVERIFY2(m_notes->texts().last().contains(
                     QStringLiteral("la copie du fichier endommagé n'a pas pu être gardée")),
                 qPrintable(m_notes->texts().join(u'\n')));
        QVERIFY(!QFileInfo::exists(copyPath));

        // The disk taking it again: the copy, then the save.
        syncs.stopFailingSyncs();
        QVERIFY(EcritureRegistre(QStringLiteral("Other"), QStringLiteral("2")));
        QFile copied(copyPath);
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), damaged);
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Good")), QStringLiteral("1"));
    }

    // Another program's change between two reads is seen at once, even one
    // made in place within the same instant and keeping the size, and even
    // back to what was read before.
    void changesByAnotherProgramAreSeen()
    {
        QVERIFY(SettingsStore::instance().createKey());
        writeFile("[]\ns:Langue=FR\ni:Nombre=1\n");
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Langue")), QStringLiteral("FR"));
        writeFile("[]\ns:Langue=EN\ni:Nombre=1\n");
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Langue")), QStringLiteral("EN"));
        writeFile("[]\ns:Langue=FR\ni:Nombre=1\n");
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Langue")), QStringLiteral("FR"));
        // A write of ours keeps the other program's values.
        writeFile("[]\ns:Langue=DE\ni:Nombre=1\n");
        QVERIFY(EcritureRegistre(QStringLiteral("Autre"), QStringLiteral("x")));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("Langue")), QStringLiteral("DE"));
        QFile::remove(m_path);
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("Langue")));
        QCOMPARE(boxes(), 0);
    }

    // A file far larger than any the program writes (a 2 GiB one here, with
    // no byte on the disk) is never read nor copied: it is moved aside by a
    // rename, the box says why, and the values start again from nothing.
    void oversizedFileMovedAsideUnread()
    {
        {
            QFile f(m_path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("[]\ns:A=kept\n") > 0);
            QVERIFY(f.resize(qint64(2) << 30));
        }
        struct stat before;
        QCOMPARE(stat(QFile::encodeName(m_path).constData(), &before), 0);

        QCOMPARE(LectureRegistreTexte(QStringLiteral("A")), QString());
        QCOMPARE(LectureRegistreTexte(QStringLiteral("B")), QString());
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Une erreur est survenue lors de la lecture dans la "
                                            "base de registre.\n\nLe fichier des réglages est "
                                            "anormalement volumineux (2,0 Go) : il a été mis de "
                                            "côté sous le nom Dunmarrow.conf.damaged et les "
                                            "réglages repartent de leurs valeurs par défaut.")});
        const QString aside = m_path + QStringLiteral(".damaged");
        struct stat moved;
        QCOMPARE(stat(QFile::encodeName(aside).constData(), &moved), 0);
        QCOMPARE(moved.st_ino, before.st_ino);
        QCOMPARE(qint64(moved.st_size), qint64(2) << 30);
        // The file in its place is a new, small one.
        struct stat now;
        QCOMPARE(stat(QFile::encodeName(m_path).constData(), &now), 0);
        QVERIFY(now.st_ino != before.st_ino);
        QVERIFY(now.st_size < 1000);

        QVERIFY(EcritureRegistre(QStringLiteral("A"), QStringLiteral("new")));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("A")), QStringLiteral("new"));
        QCOMPARE(boxes(), 1);
        QFile::remove(aside);
    }

    // A file that can't be read at all gives one box, not one per value.
    void unreadableFileGivesOneBox()
    {
        QFile::remove(m_path);
        QVERIFY(QDir().mkpath(m_path)); // a folder in the file's place
        for (const char *name : {"A", "B", "ClicLB", "LocaAppCart"})
            QVERIFY(LectureRegistreTexte(QString::fromLatin1(name)).isEmpty());
        QString value = QStringLiteral("kept");
        QVERIFY(!LectureRegistre(QStringLiteral("C"), value));
        QCOMPARE(value, QStringLiteral("kept"));
        // Writes fail too, with one box of their own; both give the reason.
        QVERIFY(!EcritureRegistre(QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(!EcritureRegistre(QStringLiteral("B"), QStringLiteral("2")));
        const QString reason = QStringLiteral("un dossier porte ce nom");
        QCOMPARE(m_notes->texts(),
                 (QStringList{QStringLiteral("Une erreur est survenue lors de la "
                                             "lecture dans la base de registre.\n\n")
                                  + reason,
                              QStringLiteral("Une erreur est survenue lors de l'écriture dans "
                                             "la base de registre.\n\n")
                                  + reason}));
        QVERIFY(QDir(m_path).removeRecursively());

        // Readable and writable again, then neither again: new boxes.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("A")), QString());
        QVERIFY(EcritureRegistre(QStringLiteral("A"), QStringLiteral("1")));
        QFile::remove(m_path);
        QVERIFY(QDir().mkpath(m_path));
        LectureRegistreTexte(QStringLiteral("A"));
        LectureRegistreTexte(QStringLiteral("B"));
        EcritureRegistre(QStringLiteral("A"), QStringLiteral("2"));
        EcritureRegistre(QStringLiteral("B"), QStringLiteral("2"));
        QCOMPARE(boxes(), 4);
        QVERIFY(QDir(m_path).removeRecursively());
        QVERIFY(EcritureRegistre(QStringLiteral("A"), QStringLiteral("1")));
    }

    // The store's folder can't be made (a file in its way here, a full disk
    // at a first start): the read that makes the store, the removal and the
    // write each say why, told once while the reason repeats.
    void unmadeFolderGivesTheReason()
    {
        const QString blocker =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/blocked");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString reason = systemReason(ENOTDIR);
        const QString path = blocker + QStringLiteral("/Zq/Dunmarrow.conf");
        SettingsStore::setDefaultPathOverride(path);
        QVERIFY(LectureRegistreTexte(QStringLiteral("A")).isEmpty());
        QVERIFY(!SuppressionValeurRegistre(QStringLiteral("A")));
        QVERIFY(!EcritureRegistre(QStringLiteral("A"), QStringLiteral("B")));
        QCOMPARE(m_notes->texts(),
                 QStringList{notices::withReason(
                     QStringLiteral(
                         "Une erreur est survenue lors de la lecture dans la base de registre."),
                     reason)});
        SettingsStore::setDefaultPathOverride(path);
        QVERIFY(!SuppressionValeurRegistre(QStringLiteral("A")));
        QVERIFY(!EcritureRegistre(QStringLiteral("A"), QStringLiteral("B")));
        QCOMPARE(m_notes->texts().mid(1),
                 (QStringList{notices::withReason(QStringLiteral("Une erreur est survenue lors de "
                                                                 "la suppression dans la base de "
                                                                 "registre."),
                                                  reason)}));
        SettingsStore::setDefaultPathOverride(QString());
        QFile::remove(blocker);
        QVERIFY(!QFileInfo::exists(path));
    }

    // A disk that refuses every save tells it once, not once per value: a
    // failure told is held back while it repeats, until a save goes through;
    // another failure is told at once. A value written as it stands saves
    // nothing, so it clears nothing. Every failed save still answers false.
    void failedSaveToldOnceWhileItRepeats_data()
    {
        // Each step: "full" (the disk full as a value is written), "refused"
        // (the disk refuses the folder's sync), "saved" (a value written),
        // "unchanged" (the value as it stands, on the full disk), "removal"
        // (a value removed on the full disk), "read" (a value read on the
        // full disk, the file gone: the key can't be made).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("told"); // the steps whose box shows
        QTest::newRow("the same failure") << QStringList{"full", "full", "full"} << QList<int>{0};
        QTest::newRow("a save between")
            << QStringList{"full", "full", "saved", "full", "full"} << QList<int>{0, 3};
        QTest::newRow("another reason")
            << QStringList{"full", "refused", "refused", "full"} << QList<int>{0, 1, 3};
        QTest::newRow("a value as it stands between")
            << QStringList{"full", "unchanged", "full"} << QList<int>{0};
        QTest::newRow("a removal, then a write")
            << QStringList{"removal", "full", "removal"} << QList<int>{0};
        QTest::newRow("the key for a read, then a write")
            << QStringList{"read", "read", "full"} << QList<int>{0};
    }
    void failedSaveToldOnceWhileItRepeats()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, told);
        const QString written =
            QStringLiteral("Une erreur est survenue lors de l'écriture dans la base de registre.");
        const QString removed = QStringLiteral(
            "Une erreur est survenue lors de la suppression dans la base de registre.");
        const QString name = QStringLiteral("Valeur");
        QVERIFY(EcritureRegistre(QStringLiteral("Autre"), QStringLiteral("a")));
        QVERIFY(EcritureRegistre(name, QStringLiteral("0")));
        QString stored = QStringLiteral("0");
        int next = 0;
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            const QString value = QString::number(++next);
            m_notes->clear();
            bool ok = false;
            QString box;
            if (step == QLatin1String("full")) {
                {
                    FullDisk disk(FailingDevice::Failure::AfterBytes, 0);
                    ok = EcritureRegistre(name, value);
                }
                // Read as another program would: nothing saved here.
                QString onDisk;
                SettingsStore(m_path).readString(QString(), name, onDisk);
                QCOMPARE(onDisk, stored);
                box = notices::withReason(written, systemReason(ENOSPC));
            } else if (step == QLatin1String("refused")) {
                DiskSyncs syncs;
                syncs.failSyncsOf(QFileInfo(m_path).path(), EIO);
                ok = EcritureRegistre(name, value);
                box = notices::withReason(written, systemReason(EIO));
                stored = LectureRegistreTexte(name);
            } else if (step == QLatin1String("saved")) {
                QVERIFY(EcritureRegistre(name, value));
                stored = value;
            } else if (step == QLatin1String("unchanged")) {
                FullDisk disk(FailingDevice::Failure::AfterBytes, 0);
                QVERIFY(EcritureRegistre(name, stored));
            } else if (step == QLatin1String("removal")) {
                FullDisk disk(FailingDevice::Failure::AfterBytes, 0);
                ok = SuppressionValeurRegistre(QStringLiteral("Autre"));
                box = notices::withReason(removed, systemReason(ENOSPC));
            } else {
                QFile::remove(m_path);
                stored.clear();
                FullDisk disk(FailingDevice::Failure::AfterBytes, 0);
                QString text = QStringLiteral("untouched");
                ok = LectureRegistre(name, text);
                QCOMPARE(text, QStringLiteral("untouched"));
                box = notices::withReason(QStringLiteral("Une erreur est survenue lors de la "
                                                         "lecture dans la base de registre."),
                                          systemReason(ENOSPC));
            }
            if (!box.isEmpty())
                QVERIFY2(!ok, qPrintable(step + QStringLiteral(": told saved")));
            const QStringList expected = told.contains(i) ? QStringList{box} : QStringList{};
            QVERIFY2(m_notes->texts() == expected,
                     qPrintable(QStringLiteral("step %1 (%2): %3")
                                    .arg(i)
                                    .arg(step, m_notes->texts().join(u'|'))));
        }
    }

    // Saves held: what is written is read back at once, and reaches the
    // disk in one save when the hold ends. A save the disk refuses is told
    // once, and what it held counts as not stored.
    void heldSavesAreOne_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("the disk takes it") << false;
        QTest::newRow("the disk is full") << true;
    }
    void heldSavesAreOne()
    {
        QFETCH(bool, full);
        QVERIFY(EcritureRegistre(QStringLiteral("Avant"), QStringLiteral("1")));
        const QByteArray before = readFile();
        DiskSyncs syncs;
        std::optional<FullDisk> disk;
        if (full)
            disk.emplace(FailingDevice::Failure::AfterBytes, 0);
        bool saved = false;
        {
            SettingsSavedTogether together;
            for (int i = 0; i < 10; ++i)
                QVERIFY(EcritureRegistre(QStringLiteral("Valeur%1").arg(i), QString::number(i)));
            QVERIFY(writeSubKeyInteger(QStringLiteral("1.0"), QStringLiteral("Width"), 1280));
            QVERIFY(SuppressionValeurRegistre(QStringLiteral("Avant")));
            {
                // A hold within a hold saves nothing of its own.
                SettingsSavedTogether inner;
                QVERIFY(EcritureRegistre(QStringLiteral("Dedans"), QStringLiteral("d")));
                QVERIFY(inner.finish());
            }
            // Read back as written, nothing on the disk yet.
            QCOMPARE(LectureRegistreTexte(QStringLiteral("Valeur7")), QStringLiteral("7"));
            QCOMPARE(LectureRegistreTexte(QStringLiteral("Dedans")), QStringLiteral("d"));
            QVERIFY(!ExisteValeurRegistre(QStringLiteral("Avant")));
            qint32 width = 0;
            QVERIFY(readSubKeyInteger(QStringLiteral("1.0"), QStringLiteral("Width"), width));
            QCOMPARE(width, 1280);
            QVERIFY(syncs.events.isEmpty());
            QCOMPARE(readFile(), before);
            saved = together.finish();
        }
        disk.reset();
        QCOMPARE(saved, !full);
        if (full) {
            QCOMPARE(m_notes->texts(),
                     QStringList{QStringLiteral("Une erreur est survenue lors de l'écriture dans "
                                                "la base de registre.\n\n")
                                 + systemReason(ENOSPC)});
            QCOMPARE(readFile(), before);
            QVERIFY(!ExisteValeurRegistre(QStringLiteral("Valeur7")));
            QCOMPARE(LectureRegistreTexte(QStringLiteral("Avant")), QStringLiteral("1"));
            return;
        }
        QCOMPARE(boxes(), 0);
        // The file, then its folder: one save.
        QCOMPARE(syncs.events.size(), 2);
        SettingsStore onDisk(m_path);
        QString text;
        QCOMPARE(onDisk.readString(QString(), QStringLiteral("Valeur7"), text),
                 SettingsStore::Status::Ok);
        QCOMPARE(text, QStringLiteral("7"));
        QCOMPARE(onDisk.readString(QString(), QStringLiteral("Avant"), text),
                 SettingsStore::Status::Missing);
    }

private:
    QByteArray readFile() const
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray &bytes) const
    {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

VQ_TEST_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
