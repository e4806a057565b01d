/*
 * Tests PartnerLogoStore, which keeps one INI file of logo slots per game and a folder of copied
 * logo pictures. The tests cover writing the fresh file, reading a screen's six slots into
 * TabEltBloc while repairing bad entries, writing single keys, finding a free slot, and copying a
 * chosen picture under a name built from the clock. init() starts each test from empty folders and
 * a new RecordingNotifier, so notices and file bytes can be compared against freshFile() or
 * against earlier snapshots. The file dialog and the clock are replaced through setPictureChooser
 * and setNow, and cleanup() resets both. Failures are staged with FullDisk and NoFreeDescriptor to
 * reach the error paths.
 */
#include "vq_test.h"

#include "draw/partner_logo_store.h"
#include "failing_device.h"
#include "platform/notices.h"
#include "platform/profile_ini.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace draw;

namespace {

// Game file name used by every test; the space in it checks that names are not split.
const QString kGame = QStringLiteral("Loto de mai.ini");
// The eight screen ids in the order the store numbers them: NomEltVersId gives 1 for the first and
// 8 for the last, and logoScreenIds() must return exactly this list.
const QStringList kScreens = {
    QStringLiteral("LT_PM_NR"), QStringLiteral("LT_PM_AL"), QStringLiteral("LT_SC_NR"),
    QStringLiteral("LT_SC_AL"), QStringLiteral("BG_PM_NR"), QStringLiteral("BG_PM_AL"),
    QStringLiteral("BG_SC_NR"), QStringLiteral("BG_SC_AL"),
};

// The fresh file, from the rules: "Global" with every screen's grid shown,
// then six free slots per screen, screens and slots in order.
QByteArray freshFile()
{
    // Lines end in CRLF, and the comparisons are byte for byte, so any change to spacing, line
    // ends or key order here breaks the fresh-file tests.
    QString text = QStringLiteral("[Global]\r\n");
    for (const QString &id : kScreens)
        text += QStringLiteral("Gr_%1=Y\r\n").arg(id);
    // 8 screens times 6 slots gives 48 sections, each with 11 keys; Index repeats the slot number
    // and Name is built as P_<screen>_<slot>, so slot 4 of BG_SC_NR is named P_BG_SC_NR_4.
    for (const QString &id : kScreens)
        for (int k = 0; k < 6; ++k)
            text +=
                QStringLiteral("[%1_%2]\r\nName=P_%1_%2\r\nHeight=100\r\nLeft=200\r\nTop=200\r\n"
                               "Width=200\r\nCFich=\r\nNFich=\r\nIndex=%2\r\nExt=png\r\n"
                               "Actif=N\r\nTag=0\r\n")
                    .arg(id)
                    .arg(k);
    // Latin-1 encoding matches the bytes read back from disk; every character used here is ASCII.
    return text.toLatin1();
}

// Makes a file of exactly `size` bytes, all zero, with an existing file truncated first. A failed
// QVERIFY here returns only from this helper: the calling test carries on but is marked as failed.
void makeFile(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(f.resize(size)); // sparse: no need to write the bytes
}

// Reads the store's current game file from disk again, bypassing TabEltBloc, so the file and the
// table can be checked separately.
QString slotValue(const PartnerLogoStore &store, const QString &section, const QString &key)
{
    ProfileIni ini(store.Chem_INI + store.Fich_INI);
    ini.load();
    return ini.value(section, key, QStringLiteral("<none>"));
}

} // namespace

// Each slot runs between init() and cleanup(), so no test sees files, notices, a chooser or a
// clock left by another.
class TestPartnerLogoStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFreshFileIsWrittenByteForByte();
    void aMissingPictureFreesItsSlot();
    void aBadPlaceOrSizeTakesOnlyItsFreshValue_data();
    void aBadPlaceOrSizeTakesOnlyItsFreshValue();
    void writesOnlyTheElevenKeysOfTheEightScreens();
    void findsScreenIds();
    void findsTheFirstFreeSlot();
    void saysSoWhenTheFileCantBeWritten();
    void refusesPicturesFromTheLimitOn();
    void namesCopiesByDateAndTimeWithoutClashing();
    void aFailedCopyLeavesNothingPending();
    void aPictureThatCantBeReadSaysWhyInFrench();
    void aPictureTooLargeToDecodeIsInvalid();

private:
    // A throwaway store gives the default ini folder, so the tests use the same path the code
    // under test uses.
    QString iniFolder() const
    {
        return PartnerLogoStore(PartnerLogoStore::Host::DrawWindow).Chem_INI;
    }
    // Same for the default picture folder.
    QString pictureFolder() const
    {
        return PartnerLogoStore(PartnerLogoStore::Host::DrawWindow).Chem_PICP;
    }
    // A file with a picture in slot `slot` of `screen`.
    void placePicture(PartnerLogoStore &store, const QString &screen, int slot,
                      const QString &name);

    // Owned by the fixture: created in init(), deleted in cleanup(). The store's notices are read
    // back through it.
    RecordingNotifier *m_notes = nullptr;
};

void TestPartnerLogoStore::init()
{
    // Both folders are wiped so that each test starts with no game file and no copied pictures.
    QDir(iniFolder()).removeRecursively();
    QDir(pictureFolder()).removeRecursively();
    // Only the picture folder is made again; the ini folder stays missing so the first read of a
    // game has to create its file.
    QDir().mkpath(pictureFolder());
    m_notes = new RecordingNotifier;
}

void TestPartnerLogoStore::cleanup()
{
    delete m_notes;
    m_notes = nullptr;
    // An empty function resets the chooser and the clock to their defaults, so a later test cannot
    // reach a lambda that captured locals of a finished test.
    PartnerLogoStore::setPictureChooser({});
    PartnerLogoStore::setNow({});
}

void TestPartnerLogoStore::placePicture(PartnerLogoStore &store, const QString &screen, int slot,
                                        const QString &name)
{
    // An existing picture is left as it is, so a test can make a file of its own before calling
    // this helper.
    if (!QFileInfo::exists(store.Chem_PICP + name))
        makeFile(store.Chem_PICP + name, 10);
    // NFich is written before Actif; both go to the section <screen>_<slot> of the file named by
    // Fich_INI.
    store.EcritureLigneFileL(screen, slot, QStringLiteral("NFich"), name);
    store.EcritureLigneFileL(screen, slot, QStringLiteral("Actif"), QStringLiteral("Y"));
}

void TestPartnerLogoStore::aFreshFileIsWrittenByteForByte()
{
    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    // The default folders end in these fixed subfolder names, each with a trailing slash, so file
    // names can be appended directly.
    QVERIFY(store.Chem_INI.endsWith(QLatin1String("/IniPartBdd/")));
    QVERIFY(store.Chem_PICP.endsWith(QLatin1String("/ImgPartBdd/")));

    // The first read of a game without a file writes one and shows nothing.
    store.LectureBlocFileL(QStringLiteral("LT_PM_AL"), kGame);
    // With no file for the game, the first read writes the fresh file and fills nothing into the
    // table.
    QCOMPARE(vqtest::fileBytes(store.Chem_INI + kGame), freshFile());
    for (const TEltBloc &slot : store.TabEltBloc)
        QVERIFY(slot.Name.isEmpty() && slot.Actif.isEmpty());

    // The next read fills the table and leaves the file as it is.
    store.LectureBlocFileL(QStringLiteral("BG_SC_NR"), kGame);
    QCOMPARE(store.Fich_INI, kGame);
    QVERIFY(store.iniExists());
    QCOMPARE(store.TabEltBloc[4].Name, QStringLiteral("P_BG_SC_NR_4"));
    QCOMPARE(store.TabEltBloc[4].Index, QStringLiteral("4"));
    QCOMPARE(store.TabEltBloc[4].Actif, QStringLiteral("N"));
    QCOMPARE(store.TabEltBloc[4].Ext, QStringLiteral("png"));
    // A read that finds nothing to repair must not rewrite the file.
    QCOMPARE(vqtest::fileBytes(store.iniPath()), freshFile());
    // Lookups match the section and key whatever their case ("global" finds [Global], "GR_" finds
    // "Gr_"), and a missing key gives an empty string.
    QCOMPARE(store.LectureIniFileL(QStringLiteral("global"), QStringLiteral("GR_BG_SC_AL")),
             QStringLiteral("Y"));
    QCOMPARE(store.LectureIniFileL(QStringLiteral("Global"), QStringLiteral("Nothing")), QString());
    // In the fresh file every slot is "N", so the first free slot is 0.
    QCOMPARE(store.Next_Dispo(QStringLiteral("LT_SC_AL")), 0);
    QVERIFY(m_notes->seen().isEmpty());

    // Asked for while a file exists, it changes nothing it would not write.
    store.CreerIniOriginal(kGame);
    QCOMPARE(vqtest::fileBytes(store.iniPath()), freshFile());
}

void TestPartnerLogoStore::aMissingPictureFreesItsSlot()
{
    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    const QString screen = QStringLiteral("LT_SC_AL");
    // This first read only creates the file.
    store.LectureBlocFileL(screen, kGame);
    // Set by hand so that the writes below and slotValue reach this game's file.
    store.Fich_INI = kGame;
    placePicture(store, screen, 1, QStringLiteral("2025101.png"));
    placePicture(store, screen, 2, QStringLiteral("gone.png"));
    QFile::remove(store.Chem_PICP + QStringLiteral("gone.png"));
    // Names that would lead out of the folder, though the file exists.
    placePicture(store, screen, 3, QStringLiteral("../IniPartBdd/") + kGame);
    // A backslash in the name is refused in the same way, even though a file by that exact name is
    // there.
    makeFile(store.Chem_PICP + QStringLiteral("sub\\x.png"), 10);
    placePicture(store, screen, 4, QStringLiteral("sub\\x.png"));
    // Set on a slot that will be freed, to show that freeing it clears only NFich and Actif.
    store.EcritureLigneFileL(screen, 2, QStringLiteral("Width"), QStringLiteral("321"));
    // A slot of another screen is not this read's business.
    store.EcritureLigneFileL(QStringLiteral("BG_PM_NR"), 2, QStringLiteral("Actif"),
                             QStringLiteral("Y"));

    // This read frees slots 2, 3 and 4 both in the file and in the table, and keeps slot 1 because
    // its picture is there and its name stays inside the folder.
    store.LectureBlocFileL(screen, kGame);
    QCOMPARE(store.TabEltBloc[1].NFich, QStringLiteral("2025101.png"));
    QCOMPARE(store.TabEltBloc[1].Actif, QStringLiteral("Y"));
    QCOMPARE(slotValue(store, screen + QStringLiteral("_1"), QStringLiteral("Actif")),
             QStringLiteral("Y"));
    for (int slot : {2, 3, 4}) {
        const QString section = screen + u'_' + QString::number(slot);
        QCOMPARE(slotValue(store, section, QStringLiteral("NFich")), QString());
        QCOMPARE(slotValue(store, section, QStringLiteral("Actif")), QStringLiteral("N"));
        QCOMPARE(store.TabEltBloc[slot].NFich, QString());
        QCOMPARE(store.TabEltBloc[slot].Actif, QStringLiteral("N"));
    }
    // Its other keys stay.
    QCOMPARE(store.TabEltBloc[2].Width, QStringLiteral("321"));
    // Only the screen being read is checked; slot 2 of BG_PM_NR stays active with no picture file.
    QCOMPARE(slotValue(store, QStringLiteral("BG_PM_NR_2"), QStringLiteral("Actif")),
             QStringLiteral("Y"));
    QVERIFY(QFile::exists(store.Chem_INI + kGame));
    QVERIFY(m_notes->seen().isEmpty());
}

// Each row puts one bad value into one place or size key; the store's read must put back only that
// key's fresh value from freshFile().
void TestPartnerLogoStore::aBadPlaceOrSizeTakesOnlyItsFreshValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("fresh");
    QTest::newRow("Top letters") << "Top"
                                 << "abc"
                                 << "200";
    QTest::newRow("Width empty") << "Width"
                                 << ""
                                 << "200";
    QTest::newRow("Height decimal") << "Height"
                                    << "1.5"
                                    << "100";
    QTest::newRow("Left sign only") << "Left"
                                    << "-"
                                    << "200";
    QTest::newRow("Top spaces inside") << "Top"
                                       << "1 2"
                                       << "200";
}

// SecondScreen is used here so that the repair path is also run with the other host.
void TestPartnerLogoStore::aBadPlaceOrSizeTakesOnlyItsFreshValue()
{
    QFETCH(QString, key);
    QFETCH(QString, bad);
    QFETCH(QString, fresh);
    PartnerLogoStore store(PartnerLogoStore::Host::SecondScreen);
    const QString screen = QStringLiteral("BG_SC_AL");
    store.LectureBlocFileL(screen, kGame);
    store.Fich_INI = kGame;
    placePicture(store, screen, 3, QStringLiteral("2025111.png"));
    placePicture(store, screen, 4, QStringLiteral("2025112.png"));
    // Writes the fresh value to the key under test before the other keys are changed.
    store.EcritureLigneFileL(screen, 3, key, fresh);
    store.EcritureLigneFileL(screen, 3, QStringLiteral("Left"), QStringLiteral("-12"));
    store.EcritureLigneFileL(screen, 3, QStringLiteral("Top"), QStringLiteral("12345"));
    store.EcritureLigneFileL(screen, 3, key, fresh);
    // The file as it should look after the repair: the key at its fresh value, Left at -12 and Top
    // at 12345, unless one of these is the key under test.
    const QByteArray expected = vqtest::fileBytes(store.iniPath());

    // The bad value really lands in the file, so the next read has something to repair.
    store.EcritureLigneFileL(screen, 3, key, bad);
    QCOMPARE(slotValue(store, QStringLiteral("BG_SC_AL_3"), key), bad);
    store.LectureBlocFileL(screen, kGame);

    // The file is rewritten only at the bad key, so its bytes match the snapshot exactly.
    QCOMPARE(vqtest::fileBytes(store.iniPath()), expected);
    QCOMPARE(slotValue(store, QStringLiteral("BG_SC_AL_3"), key), fresh);
    const TEltBloc &slot = store.TabEltBloc[3];
    QCOMPARE(slot.NFich, QStringLiteral("2025111.png"));
    QCOMPARE(slot.Actif, QStringLiteral("Y"));
    // Repairing slot 3 leaves the neighbouring slot 4 active.
    QCOMPARE(store.TabEltBloc[4].Actif, QStringLiteral("Y"));
    // A long place is kept whole in the file and cut in the table.
    if (key != QLatin1String("Top")) {
        QCOMPARE(slot.Top, QStringLiteral("1234"));
        QCOMPARE(slotValue(store, QStringLiteral("BG_SC_AL_3"), QStringLiteral("Top")),
                 QStringLiteral("12345"));
    }
    // Skipped when Left is the key under test, since it holds its fresh "200" then.
    if (key != QLatin1String("Left"))
        QCOMPARE(slot.Left, QStringLiteral("-12"));
    QVERIFY(m_notes->seen().isEmpty());
}

void TestPartnerLogoStore::writesOnlyTheElevenKeysOfTheEightScreens()
{
    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    // Read twice: the first read creates the file, the second fills the table from it.
    store.LectureBlocFileL(QStringLiteral("LT_PM_NR"), kGame);
    store.LectureBlocFileL(QStringLiteral("LT_PM_NR"), kGame);
    const QByteArray before = vqtest::fileBytes(store.iniPath());
    const TEltBloc tableBefore = store.TabEltBloc[1];

    struct Refused {
        QString screen;
        int slot;
        QString key;
    };
    // Each write here is refused and changes neither the file nor the table: a key in the wrong
    // case, a key that is not a slot key, slots 6 and -1 (slots run 0 to 5), an unknown screen,
    // and a screen id in the wrong case.
    const Refused refused[] = {
        {QStringLiteral("LT_PM_NR"), 1, QStringLiteral("height")},
        {QStringLiteral("LT_PM_NR"), 1, QStringLiteral("Global")},
        {QStringLiteral("LT_PM_NR"), 6, QStringLiteral("Height")},
        {QStringLiteral("LT_PM_NR"), -1, QStringLiteral("Height")},
        {QStringLiteral("XX_PM_NR"), 1, QStringLiteral("Height")},
        {QStringLiteral("lt_pm_nr"), 1, QStringLiteral("Height")},
    };
    for (const Refused &r : refused)
        store.EcritureLigneFileL(r.screen, r.slot, r.key, QStringLiteral("77"));
    QCOMPARE(vqtest::fileBytes(store.iniPath()), before);
    QCOMPARE(store.TabEltBloc[1].Height, tableBefore.Height);

    // The same write with a valid screen, slot and key updates both the table and the file.
    store.EcritureLigneFileL(QStringLiteral("LT_PM_NR"), 1, QStringLiteral("Height"),
                             QStringLiteral("77"));
    QCOMPARE(store.TabEltBloc[1].Height, QStringLiteral("77"));
    QCOMPARE(slotValue(store, QStringLiteral("LT_PM_NR_1"), QStringLiteral("Height")),
             QStringLiteral("77"));

    // Each key keeps its own length in the table; the file keeps it all.
    struct Cut {
        QString key;
        int length;
        QString TEltBloc::*field;
    };
    // Length kept in TabEltBloc for each key: a 250-character value is stored whole in the file,
    // but the table field keeps only its first `length` characters, e.g. 30 for Name and 4 for
    // Width.
    const Cut cuts[] = {
        {QStringLiteral("Name"), 30, &TEltBloc::Name},
        {QStringLiteral("Width"), 4, &TEltBloc::Width},
        {QStringLiteral("CFich"), 200, &TEltBloc::CFich},
        {QStringLiteral("NFich"), 40, &TEltBloc::NFich},
        {QStringLiteral("Index"), 4, &TEltBloc::Index},
        {QStringLiteral("Ext"), 4, &TEltBloc::Ext},
        {QStringLiteral("Actif"), 4, &TEltBloc::Actif},
        {QStringLiteral("Tag"), 4, &TEltBloc::Tag},
    };
    // 250 characters cycling a to z, longer than the largest cut of 200, so every cut is checked.
    QString longValue;
    for (int i = 0; i < 250; ++i)
        longValue += QChar(u'a' + i % 26);
    for (const Cut &c : cuts) {
        store.EcritureLigneFileL(QStringLiteral("LT_PM_NR"), 2, c.key, longValue);
        // A member pointer picks the TabEltBloc field that matches the key.
        QCOMPARE(store.TabEltBloc[2].*(c.field), longValue.left(c.length));
        QCOMPARE(slotValue(store, QStringLiteral("LT_PM_NR_2"), c.key), longValue);
    }
}

void TestPartnerLogoStore::findsScreenIds()
{
    // Ids are 1-based positions in kScreens; 0 means not found.
    for (int i = 0; i < kScreens.size(); ++i)
        QCOMPARE(NomEltVersId(kScreens.at(i)), i + 1);
    QCOMPARE(logoScreenIds(), kScreens);
    // Matching is exact and case-sensitive: a lowercase id, an id with a slot suffix and an empty
    // string all give 0.
    QCOMPARE(NomEltVersId(QStringLiteral("lt_pm_nr")), 0);
    QCOMPARE(NomEltVersId(QStringLiteral("LT_PM_NR_0")), 0);
    QCOMPARE(NomEltVersId(QString()), 0);

    // RegexElement finds an upper-case screen id inside a longer text and returns the first one;
    // with "x BG_SC_NR LT_PM_AL" that is BG_SC_NR, and a lowercase id gives an empty string.
    const std::pair<const char *, const char *> cases[] = {
        {"P_LT_PM_AL_3", "LT_PM_AL"},
        {"LT_PM_AL_3", "LT_PM_AL"},
        {"P_lt_pm_nr_0", ""},
        {"", ""},
        {"x BG_SC_NR LT_PM_AL", "BG_SC_NR"},
    };
    for (const auto &[text, id] : cases)
        QCOMPARE(RegexElement(QString::fromLatin1(text)), QString::fromLatin1(id));

    // FileSize gives 0 both for a missing file and for a folder.
    QCOMPARE(FileSize(pictureFolder() + QStringLiteral("none.png")), qint64(0));
    QCOMPARE(FileSize(pictureFolder()), qint64(0));
    makeFile(pictureFolder() + QStringLiteral("ten.png"), 10);
    QCOMPARE(FileSize(pictureFolder() + QStringLiteral("ten.png")), qint64(10));
}

void TestPartnerLogoStore::findsTheFirstFreeSlot()
{
    const QString screen = QStringLiteral("LT_PM_AL");
    // Both hosts run the same free-slot rules; they differ only in how the notice is shown.
    for (auto host : {PartnerLogoStore::Host::DrawWindow, PartnerLogoStore::Host::SecondScreen}) {
        QDir(iniFolder()).removeRecursively();
        m_notes->clear();
        PartnerLogoStore store(host);
        store.Fich_INI = kGame;
        // With no file for the game, Next_Dispo returns -1 and sends exactly one notice.
        QCOMPARE(store.Next_Dispo(screen), -1);
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral("Fichier ini inexistant - NextDispo")});
        const Notice &said = m_notes->seen().first();
        // DrawWindow sends a short notice titled with the application name; SecondScreen sends one
        // titled "Logos partenaires" with the information icon.
        if (host == PartnerLogoStore::Host::DrawWindow) {
            QCOMPARE(said.kind, Notice::Kind::Short);
            QCOMPARE(said.title, QApplication::applicationDisplayName());
        } else {
            QCOMPARE(said.title, QStringLiteral("Logos partenaires"));
            QCOMPARE(said.icon, NoticeIcon::Information);
        }
        m_notes->clear();

        store.CreerIniOriginal(kGame);
        QCOMPARE(store.Next_Dispo(screen), 0);
        // An unknown screen id gives -1, the same result as a full screen.
        QCOMPARE(store.Next_Dispo(QStringLiteral("LT_PM_XX")), -1);
        for (int slot = 0; slot < 6; ++slot)
            store.EcritureLigneFileL(screen, slot, QStringLiteral("Actif"), QStringLiteral("Y"));
        QCOMPARE(store.Next_Dispo(screen), -1);
        // Only "N" is free: an emptied "Actif" is not.
        store.EcritureLigneFileL(screen, 2, QStringLiteral("Actif"), QString());
        store.EcritureLigneFileL(screen, 4, QStringLiteral("Actif"), QStringLiteral("N"));
        QCOMPARE(store.Next_Dispo(screen), 4);
        // Writes to LT_PM_AL leave the other screens' slots free.
        QCOMPARE(store.Next_Dispo(QStringLiteral("BG_PM_AL")), 0);
        QVERIFY(m_notes->seen().isEmpty());
    }
}

void TestPartnerLogoStore::saysSoWhenTheFileCantBeWritten()
{
    PartnerLogoStore store(PartnerLogoStore::Host::SecondScreen);
    store.CreerIniOriginal(kGame);
    store.Fich_INI = kGame;
    {
        // Inside this block the write is meant to fail after 10 bytes.
        FullDisk full(FailingDevice::Failure::AfterBytes, 10);
        store.EcritureLigneFileL(QStringLiteral("LT_SC_NR"), 0, QStringLiteral("Top"),
                                 QStringLiteral("10"));
    }
    // After the failed write the file still holds the fresh bytes, so no partial file is left
    // behind.
    QCOMPARE(vqtest::fileBytes(store.iniPath()), freshFile());
    QCOMPARE(m_notes->seen().size(), 1);
    QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
    QCOMPARE(m_notes->seen().first().title, QStringLiteral("Logos partenaires"));
    // The error notice names the game file it could not write.
    QVERIFY(m_notes->seen().first().text.contains(kGame));

    // No file can be made: the read says so once, and the search for a free
    // slot, finding no file, says that.
    m_notes->clear();
    QDir(iniFolder()).removeRecursively();
    {
        FullDisk full(FailingDevice::Failure::AfterBytes, 10);
        // The file cannot be created here either; the read reports this once, as an error.
        store.LectureBlocFileL(QStringLiteral("LT_SC_NR"), kGame);
    }
    QCOMPARE(m_notes->seen().size(), 1);
    QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
    // The search then finds no file and adds its own "inexistant" notice after the read's error.
    QCOMPARE(store.Next_Dispo(QStringLiteral("LT_SC_NR")), -1);
    QCOMPARE(m_notes->texts().last(), QStringLiteral("Fichier ini inexistant - NextDispo"));
}

void TestPartnerLogoStore::refusesPicturesFromTheLimitOn()
{
    const QString source = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("big.png"));
    // Pins the clock to 2025-01-07 09:05:03, so copies are named 202517953.
    PartnerLogoStore::setNow([] { return QDateTime(QDate(2025, 1, 7), QTime(9, 5, 3)); });
    QString filterSeen;
    // Stands in for the file dialog: it records the filter it is given and returns `source`.
    PartnerLogoStore::setPictureChooser([&](QWidget *, const QString &filter) {
        filterSeen = filter;
        return source;
    });
    for (auto host : {PartnerLogoStore::Host::DrawWindow, PartnerLogoStore::Host::SecondScreen}) {
        m_notes->clear();
        PartnerLogoStore store(host);
        store.NomAttente_Fich = QStringLiteral("earlier.png");
        // Exactly at the limit, so the picture is refused; the test name says pictures are refused
        // from the limit on.
        makeFile(source, kLogoPictureLimit);
        store.Selection_Fichier(nullptr);
        QCOMPARE(filterSeen, QStringLiteral("Fichiers Images (*.BMP *.JPG *.JPEG *.GIF *.PNG "
                                            "*.bmp *.jpg *.jpeg *.gif *.png)"));
        // A refusal also clears a pending name left by an earlier choice.
        QCOMPARE(store.NomAttente_Fich, QString());
        // Nothing is copied into the picture folder.
        QCOMPARE(QDir(store.Chem_PICP).entryList(QDir::Files), QStringList());
        QCOMPARE(m_notes->texts(),
                 QStringList{
                     QStringLiteral("Le fichier image doit avoir une taille inférieure à 3 Mo.")});
        const Notice &said = m_notes->seen().first();
        QCOMPARE(said.title, host == PartnerLogoStore::Host::DrawWindow
                                 ? QApplication::applicationDisplayName()
                                 : QStringLiteral("Logos partenaires"));
    }

    // One byte less is copied (and, being no picture, called invalid).
    m_notes->clear();
    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    // One byte under the limit is accepted and copied, but zero bytes decode to no image, so
    // "Image invalide" follows while the pending name is kept.
    makeFile(source, kLogoPictureLimit - 1);
    store.Selection_Fichier(nullptr);
    // 2025, 1, 7, 9, 5, 3 joined without padding gives 202517953, with the extension of the source
    // added.
    QCOMPARE(store.NomAttente_Fich, QStringLiteral("202517953.png"));
    QCOMPARE(FileSize(store.Chem_PICP + QStringLiteral("202517953.png")), kLogoPictureLimit - 1);
    QCOMPARE(m_notes->texts(), QStringList{QStringLiteral("Image invalide")});
    QCOMPARE(m_notes->seen().first().title, QStringLiteral("Insertion logo"));
    QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
    QVERIFY(store.ImageBs.isNull());
}

void TestPartnerLogoStore::namesCopiesByDateAndTimeWithoutClashing()
{
    // Date and time fields are joined without zero padding, so different times can give the same
    // name.
    QCOMPARE(logoCopyName(QDateTime(QDate(2025, 1, 7), QTime(9, 5, 3)), QStringLiteral(".png")),
             QStringLiteral("202517953.png"));
    QCOMPARE(logoCopyName(QDateTime(QDate(2026, 3, 5), QTime(9, 4, 7)), QStringLiteral(".png")),
             QStringLiteral("202635947.png"));
    QCOMPARE(
        logoCopyName(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), QStringLiteral(".JPG")),
        QStringLiteral("20251231235959.JPG"));

    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString first = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("sponsor.png"));
    QVERIFY(red.save(first));
    QImage blue(12, 34, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString second = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("other.png"));
    QVERIFY(blue.save(second, "PNG"));

    PartnerLogoStore store(PartnerLogoStore::Host::SecondScreen);
    QString chosen = first;
    // 2025-01-12 12:03:04 gives 2025+1+12+12+3+4 = 20251121234.
    QDateTime now(QDate(2025, 1, 12), QTime(12, 3, 4));
    PartnerLogoStore::setPictureChooser([&](QWidget *, const QString &) { return chosen; });
    PartnerLogoStore::setNow([&] { return now; });

    store.Selection_Fichier(nullptr);
    QCOMPARE(store.NomAttente_Fich, QStringLiteral("20251121234.png"));
    QCOMPARE(store.ImageBs.size(), QSize(30, 20));

    // 2 November at 1:23:04 runs together the same way: the copy takes a
    // free name and the first copy stays as it was.
    now = QDateTime(QDate(2025, 11, 2), QTime(1, 23, 4));
    chosen = second;
    store.Selection_Fichier(nullptr);
    // ImageBs is loaded from the new copy, so its size follows the second picture.
    QCOMPARE(store.NomAttente_Fich, QStringLiteral("20251121234-2.png"));
    QCOMPARE(store.ImageBs.size(), QSize(12, 34));
    QCOMPARE(vqtest::fileBytes(store.Chem_PICP + QStringLiteral("20251121234.png")),
             vqtest::fileBytes(first));
    QCOMPARE(vqtest::fileBytes(store.Chem_PICP + QStringLiteral("20251121234-2.png")),
             vqtest::fileBytes(second));

    // A name already in the folder, whatever made it.
    makeFile(store.Chem_PICP + QStringLiteral("202517953.png"), 3);
    makeFile(store.Chem_PICP + QStringLiteral("202517953-2.png"), 3);
    now = QDateTime(QDate(2025, 1, 7), QTime(9, 5, 3));
    chosen = first;
    store.Selection_Fichier(nullptr);
    QCOMPARE(store.NomAttente_Fich, QStringLiteral("202517953-3.png"));
    QCOMPARE(FileSize(store.Chem_PICP + QStringLiteral("202517953.png")), qint64(3));

    // The extension as the file has it.
    chosen = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("SPONSOR.PNG"));
    QVERIFY(QFile::copy(first, chosen));
    store.Selection_Fichier(nullptr);
    QCOMPARE(store.NomAttente_Fich, QStringLiteral("202517953.PNG"));
    QVERIFY(m_notes->seen().isEmpty());

    // Cancelled, or a file that is no longer there: nothing pending.
    for (const QString &path :
         {QString(), QDir(vqtest::sandboxDir()).filePath(QStringLiteral("gone.png"))}) {
        chosen = path;
        store.Selection_Fichier(nullptr);
        QCOMPARE(store.NomAttente_Fich, QString());
    }
    QVERIFY(m_notes->seen().isEmpty());
}

void TestPartnerLogoStore::aFailedCopyLeavesNothingPending()
{
    const QString source = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("fine.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(source));
    PartnerLogoStore::setPictureChooser([&](QWidget *, const QString &) { return source; });

    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    // The picture folder can't be made: a file stands where it should be.
    const QString blocker = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("blocker"));
    makeFile(blocker, 1);
    store.Chem_PICP = blocker + QStringLiteral("/ImgPartBdd/");
    store.Selection_Fichier(nullptr);
    QCOMPARE(store.NomAttente_Fich, QString());
    QCOMPARE(m_notes->seen().size(), 1);
    QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);

    // A full disk: the same, and no half copy stays behind.
    m_notes->clear();
    // Puts the default folders back after the blocked path above.
    store.setDefaultFolders();
    {
        FullDisk full(FailingDevice::Failure::AfterBytes, 10);
        store.Selection_Fichier(nullptr);
    }
    QCOMPARE(store.NomAttente_Fich, QString());
    QCOMPARE(m_notes->seen().size(), 1);
    QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
    // After the failed copy nothing is left in the folder, not even a partial file.
    QCOMPARE(QDir(store.Chem_PICP).entryList(QDir::Files), QStringList());
}

void TestPartnerLogoStore::aPictureThatCantBeReadSaysWhyInFrench()
{
    const QString source = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("logo.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(source));
    // Chosen, then no file can be opened any more when it is read.
    std::optional<NoFreeDescriptor> none;
    PartnerLogoStore::setPictureChooser([&](QWidget *, const QString &) {
        none.emplace();
        return source;
    });

    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    store.Selection_Fichier(nullptr);
    // Released right after the call, so the test's own checks can open files again.
    none.reset();
    QCOMPARE(store.NomAttente_Fich, QString());
    QCOMPARE(m_notes->seen().size(), 1);
    const QString text = m_notes->texts().first();
    // The reason is given in French after " :\n" instead of the system's own error text, which
    // must not appear.
    QVERIFY2(text.endsWith(QStringLiteral(" :\ntrop de fichiers ouverts")), qPrintable(text));
    QVERIFY2(!text.contains(QString::fromLocal8Bit(std::strerror(EMFILE))), qPrintable(text));
}

void TestPartnerLogoStore::aPictureTooLargeToDecodeIsInvalid()
{
    // A few kilobytes of PNG that would unpack to 9000 x 8000 pixels.
    QImage huge(9000, 8000, QImage::Format_Mono);
    huge.fill(0);
    const QString source = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("huge.png"));
    QVERIFY(huge.save(source));
    // Checks that the file stays far under the size limit, so only decoding can reject it.
    QVERIFY(FileSize(source) < 1000000);
    PartnerLogoStore::setPictureChooser([&](QWidget *, const QString &) { return source; });

    // The process-wide QImageReader limit is recorded here and must be the same after the call.
    const int programLimit = QImageReader::allocationLimit();
    PartnerLogoStore store(PartnerLogoStore::Host::DrawWindow);
    store.Selection_Fichier(nullptr);
    QVERIFY(store.ImageBs.isNull());
    QCOMPARE(m_notes->texts(), QStringList{QStringLiteral("Image invalide")});
    QCOMPARE(QImageReader::allocationLimit(), programLimit);
    // The copy is still made and stays pending; only the image is left null.
    QVERIFY(!store.NomAttente_Fich.isEmpty());
}

VQ_TEST_MAIN(TestPartnerLogoStore)
#include "test_partner_logo_store.moc"
