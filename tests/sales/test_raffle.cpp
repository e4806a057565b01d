/*
 * Tests the raffle files: the byte layout of the 1836-byte model record and the 298-byte ticket
 * record, and the creation of a raffle's model and series. It also covers creation refusals and
 * cleanup after failed or interrupted creations, choosing and marking tickets as printed, damaged
 * series, quantity parsing, deletion and the texts printed on tickets. init sets French and
 * empties both raffle folders, so every test function starts with no raffle. Helpers read files
 * whole, write ticket states directly into a series and decode length-prefixed texts.
 * FillingSeries imitates a disk that fills after a set number of writes.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"
#include "printing/raffle_ticket_painter.h"
#include "sales/raffle.h"
#include "shell/texts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file can't be opened, so a missing file compares equal to empty
// bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Removes and recreates both folders; this also restores the model folder that creationRefusals
// deletes.
void clearRaffles()
{
    for (const QString &folder : {raffle::modelFolder(), raffle::seriesFolder()}) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
}

// Marks tickets printed by writing their state straight into the series.
void markDirect(const QString &path, const QList<int> &numbers)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    for (int n : numbers) {
        // Record n starts at n*Size. A fresh ticket's state is the text at 43: its length byte is
        // at 43 and its one character at 44. Writing J there turns an E ticket into a J one
        // without going through the raffle code.
        QVERIFY(f.seek(qint64(n) * TTombolaBase::Size + 44));
        f.write("J", 1);
    }
}

// Both ends are included, e.g. range(1, 3) gives 1, 2, 3; first above last gives an empty list.
QList<int> range(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out.append(n);
    return out;
}

// Zero-pads to five digits as ticket numbers are stored, e.g. 7 gives 00007 and 10000 stays 10000.
QStringList fives(const QList<int> &numbers)
{
    QStringList out;
    for (int n : numbers)
        out.append(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    return out;
}

QString textAt(const QByteArray &bytes, int offset)
{
    // The byte at offset is the text's length, read unsigned (0 to 255), and the text follows it
    // as Latin-1. For example "\x04Loto" at 116 gives Loto.
    return QString::fromLatin1(bytes.mid(offset + 1, quint8(bytes.at(offset))));
}

// A series on a disk that fills up after `writes` records.
class FillingSeries : public QBuffer {
public:
    FillingSeries(QByteArray *bytes, int writes) : QBuffer(bytes), m_writes(writes) {}

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        // The count is taken before it drops. With writes = 2, the calls see 2 and 1 and pass, and
        // the third sees 0 and fails. Calls are counted, not bytes.
        if (m_writes-- <= 0) {
            // aFailedMarkSaysHowFarItGot expects the French reason in the result, not this string.
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, len);
    }

private:
    // Writes still allowed before the device reports it is full.
    int m_writes;
};

} // namespace

class TestRaffle : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // French first, so every message compared below is the French one.
        setLanguageCode(QStringLiteral("Frc"));
        clearRaffles();
    }

    void modelRecordLaysOutItsFieldsAndConstants()
    {
        const QByteArray b = TTombolaModele::defaults(QStringLiteral("Frc")).bytes();
        // 1836 bytes, starting with four zero bytes before the first text field.
        QCOMPARE(b.size(), 1836);
        QCOMPARE(b.left(4), QByteArray(4, '\0'));
        QCOMPARE(textAt(b, 4), QStringLiteral("Test Tbl1"));
        QCOMPARE(textAt(b, 30), QStringLiteral("ORGANISATEUR - organisateur - ORGANISATEUR - "
                                               "organisateur - ORGANISATEUR"));
        QCOMPARE(textAt(b, 116), QStringLiteral("EVENEMENT - TOMBOLA - EVENEMENT"));
        QCOMPARE(textAt(b, 177), QStringLiteral("Ligne 1 - LIGNE 1 - Ligne 1 - LIGNE 1 - Ligne "
                                                "1 - LIGNE 1 - Ligne 1 - LIGNE 1 - Ligne 1"));
        QVERIFY(textAt(b, 873).startsWith(QStringLiteral("Ligne 7 - LIGNE 7")));
        QCOMPARE(textAt(b, 964), QStringLiteral("Test Tbl Slg3"));
        QCOMPARE(textAt(b, 985), QStringLiteral("ORGANISATEUR"));
        QCOMPARE(textAt(b, 1016), QStringLiteral("LIEU - Lieu - LIEU - Lieu"));
        QCOMPARE(textAt(b, 1047), QStringLiteral("DATE - Date - DATE"));
        QCOMPARE(textAt(b, 1078), QStringLiteral("Ligne - LIGNE - Ligne"));
        QCOMPARE(textAt(b, 1109), QStringLiteral("Test Date 1"));
        QCOMPARE(textAt(b, 1130), QStringLiteral("Test"));
        QCOMPARE(textAt(b, 1146), QStringLiteral("Test"));
        // The last text, Test, has its length byte at 1146 and ends at 1150, so everything from
        // 1151 to the end is zero.
        QCOMPARE(b.mid(1151), QByteArray(1836 - 1151, '\0'));
        // Byte for byte through the codec, and a shorter text leaves no tail.
        TTombolaModele back(b);
        QCOMPARE(back.bytes(), b);
        back.setText(TTombolaModele::TxtEvenement, u"Loto");
        // The field keeps its 61 bytes, from 116 up to the next field at 177: one length byte of
        // 4, then Loto, then 56 zeros where the longer old text was.
        QCOMPARE(back.bytes().mid(116, 61), QByteArray("\x04Loto") + QByteArray(56, '\0'));
        // The English place is exactly as wide as its field.
        const TTombolaModele eng = TTombolaModele::defaults(QStringLiteral("Eng"));
        QCOMPARE(eng.text(TTombolaModele::CpnLieu),
                 QStringLiteral("LOCATION - Location - LOCATION"));
        QCOMPARE(eng.text(TTombolaModele::CpnLieu).size(), 30);
    }

    void ticketRecordLaysOutItsFields()
    {
        const QByteArray b =
            TTombolaBase::ticket(7, QStringLiteral("Un nom bien plus long que trente.dat")).bytes();
        // 298 bytes per ticket record; the six leading bytes are zero.
        QCOMPARE(b.size(), 298);
        QCOMPARE(b.left(6), QByteArray(6, '\0'));
        QCOMPARE(textAt(b, 6), QStringLiteral("00007"));
        // The name is cut to 30 characters. With its length byte at 12, it ends at 42, so the next
        // field starts at 43.
        QCOMPARE(textAt(b, 12), QStringLiteral("Un nom bien plus long que tren"));
        QCOMPARE(textAt(b, 43), QStringLiteral("E"));
        QCOMPARE(textAt(b, 46), QStringLiteral("S"));
        // FININ closes the record: its length byte at 292 plus five characters ends exactly at
        // byte 297.
        QCOMPARE(textAt(b, 292), QStringLiteral("FININ"));
        QCOMPARE(b.mid(48, 292 - 48), QByteArray(292 - 48, '\0'));
        // Decoding and re-encoding must give back every byte.
        QCOMPARE(TTombolaBase(b).bytes(), b);
    }

    void creationWritesBothFiles()
    {
        const raffle::CreateResult r =
            raffle::createRaffle(QStringLiteral("  Kermesse "), QStringLiteral("Frc"));
        QCOMPARE(r.status, raffle::CreateStatus::Created);
        // Surrounding blanks are trimmed and .dat is added.
        QCOMPARE(r.fileName, QStringLiteral("Kermesse.dat"));
        const QByteArray model = fileBytes(raffle::modelPath(r.fileName));
        QCOMPARE(model, TTombolaModele::defaults(QStringLiteral("Frc")).bytes());
        const QByteArray series = fileBytes(raffle::seriesPath(r.fileName));
        // 2980298 = 10001 × 298: records for tickets 00000 through 10000, checked at both ends
        // below.
        QCOMPARE(series.size(), 2980298);
        // Ticket 1 is the second record, at offset 298, and carries the raffle's file name.
        QCOMPARE(series.mid(298, 298), TTombolaBase::ticket(1, r.fileName).bytes());
        const TTombolaBase one(series.mid(298, 298));
        QCOMPARE(one.text(TTombolaBase::Num), QStringLiteral("00001"));
        QCOMPARE(one.text(TTombolaBase::NomBase), QStringLiteral("Kermesse.dat"));
        QCOMPARE(TTombolaBase(series.left(298)).text(TTombolaBase::Num), QStringLiteral("00000"));
        QCOMPARE(TTombolaBase(series.right(298)).text(TTombolaBase::Num), QStringLiteral("10000"));
        QCOMPARE(raffle::listRaffles().value(), QStringList{QStringLiteral("Kermesse.dat")});

        // Slash and colon become dashes in the file name.
        QCOMPARE(raffle::createRaffle(QStringLiteral("A/B:C"), QStringLiteral("Frc")).fileName,
                 QStringLiteral("A-B-C.dat"));
        QVERIFY(QFileInfo(raffle::seriesPath(QStringLiteral("A-B-C.dat"))).isFile());
    }

    void creationRefusals()
    {
        // A name that is only blanks is refused before anything is written.
        QCOMPARE(raffle::createRaffle(QStringLiteral("   "), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::EmptyName);
        // A series of that name: refused, and its model is not written.
        QFile series(raffle::seriesPath(QStringLiteral("Loto.dat")));
        QVERIFY(series.open(QIODevice::WriteOnly));
        series.write("x");
        series.close();
        QCOMPARE(raffle::createRaffle(QStringLiteral("Loto"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::NameInUse);
        // The existing series blocks the name, and the model is not written either.
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Loto.dat"))));
        // The refused creation leaves the one-byte series as it was.
        QCOMPARE(fileBytes(series.fileName()), QByteArray("x"));
        // A model without its series.
        QFile model(raffle::modelPath(QStringLiteral("Seul.dat")));
        QVERIFY(model.open(QIODevice::WriteOnly));
        model.close();
        // A model without a series is refused as ModelExists, and no series is added next to it.
        QCOMPARE(raffle::createRaffle(QStringLiteral("Seul"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::ModelExists);
        QVERIFY(!QFileInfo::exists(raffle::seriesPath(QStringLiteral("Seul.dat"))));
        QDir(raffle::modelFolder()).removeRecursively();
        QCOMPARE(raffle::createRaffle(QStringLiteral("Sans dossier"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::ModelFolderMissing);
        // Without the model folder the listing itself fails rather than giving an empty list.
        QVERIFY(!raffle::listRaffles());
    }

    void creationLeavesAnotherRaffleAlone()
    {
        QCOMPARE(raffle::createRaffle(QStringLiteral("Alpha"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
        TTombolaModele mine;
        mine.setText(TTombolaModele::TxtEvenement, u"Fête de l'école");
        // The saved model differs from the defaults, so any overwrite by the next creation would
        // show in the bytes.
        QCOMPARE(raffle::saveModel(QStringLiteral("Alpha.dat"), mine, nullptr),
                 raffle::ModelStatus::Ok);
        const QByteArray alpha = fileBytes(raffle::modelPath(QStringLiteral("Alpha.dat")));
        QCOMPARE(raffle::createRaffle(QStringLiteral("Beta"), QStringLiteral("Eng")).status,
                 raffle::CreateStatus::Created);
        QCOMPARE(fileBytes(raffle::modelPath(QStringLiteral("Alpha.dat"))), alpha);
        // The second raffle gets the English defaults, which shows the language argument is
        // applied per raffle.
        QCOMPARE(raffle::readModel(QStringLiteral("Beta.dat")).model,
                 TTombolaModele::defaults(QStringLiteral("Eng")));
        QCOMPARE(raffle::listRaffles().value(),
                 (QStringList{QStringLiteral("Alpha.dat"), QStringLiteral("Beta.dat")}));
    }

    void failedCreationLeavesNoFile()
    {
        {
            // The model goes through; the series stops after 2000 bytes.
            FullDisk disk(FailingDevice::Failure::AfterBytes, 2000);
            const raffle::CreateResult r =
                raffle::createRaffle(QStringLiteral("Plein"), QStringLiteral("Frc"));
            QCOMPARE(r.status, raffle::CreateStatus::WriteFailed);
            QVERIFY(!r.error.isEmpty());
        }
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Plein.dat"))));
        QVERIFY(!QFileInfo::exists(raffle::seriesPath(QStringLiteral("Plein.dat"))));
        // Hidden entries are listed too, so no half-written or temporary file may remain.
        QCOMPARE(QDir(raffle::seriesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A folder the disk refuses to sync fails the creation as it says: no
    // file kept, none listed, and the same name is created at the next try.
    void refusedFolderSyncKeepsNoFile_data()
    {
        QTest::addColumn<bool>("modelFolder");
        QTest::newRow("the series' folder") << false;
        QTest::newRow("the model's folder") << true;
    }
    void refusedFolderSyncKeepsNoFile()
    {
        QFETCH(bool, modelFolder);
        QVERIFY(QDir().mkpath(raffle::seriesFolder()));
        {
            DiskSyncs syncs;
            // One row fails the series folder's syncs with EIO and the other fails the model
            // folder's.
            syncs.failSyncsOf(modelFolder ? raffle::modelFolder() : raffle::seriesFolder(), EIO);
            const raffle::CreateResult r =
                raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
            QCOMPARE(r.status, raffle::CreateStatus::WriteFailed);
            QVERIFY2(r.error.startsWith(QStringLiteral("La tombola n'a pas pu être créée ; aucun "
                                                       "fichier n'a été gardé.")),
                     qPrintable(r.error));
            // The reason inside is the system's text for EIO, as systemReason gives it.
            QVERIFY2(r.error.contains(systemReason(EIO)), qPrintable(r.error));
        }
        QCOMPARE(raffle::listRaffles().value(), QStringList());
        QCOMPARE(QDir(raffle::modelFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(QDir(raffle::seriesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // Outside the DiskSyncs scope, the same name must now be created normally.
        QCOMPARE(raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
        QCOMPARE(raffle::listRaffles().value(), QStringList{QStringLiteral("Kermesse.dat")});
    }

    // The series is taken back only while its name holds the file the
    // creation wrote: one another program put there meanwhile stays.
    void aRefusedModelTakesBackOnlyItsOwnSeries()
    {
        QVERIFY(QDir().mkpath(raffle::seriesFolder()));
        const QString series = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        // The hook runs during creation and swaps in a different file at the series path, so the
        // rollback finds a file that is not the one it wrote.
        raffle::setCreationStepHook([&series] {
            // Made beside, then renamed over: another file, another inode.
            vqtest::putFile(series + QStringLiteral(".autre"), "d'un autre programme");
            QVERIFY(::rename(QFile::encodeName(series + QStringLiteral(".autre")).constData(),
                             QFile::encodeName(series).constData())
                    == 0);
        });
        DiskSyncs syncs;
        // A failing model-folder sync makes the creation undo itself after the hook has run.
        syncs.failSyncsOf(raffle::modelFolder(), EIO);
        const raffle::CreateResult r =
            raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        // Cleared before any check can return early, so the hook can't fire in a later creation.
        raffle::setCreationStepHook({});
        QCOMPARE(r.status, raffle::CreateStatus::WriteFailed);
        // The other program's file must still be there.
        QCOMPARE(vqtest::fileBytes(series), QByteArray("d'un autre programme"));
    }

    // Killed between its two files, a creation lists no raffle, and the
    // same name can be created at once; a series that has sold or printed
    // tickets is never taken for such a leftover.
    void aStoppedCreationLeavesNoHalfRaffle()
    {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The hook ends the child at once with code 3, skipping any cleanup; code 0 would mean
            // the hook never ran.
            raffle::setCreationStepHook([] { _exit(3); });
            raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
        QCOMPARE(raffle::listRaffles().value(), QStringList());
        const QString series = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        // The child left a series on disk, but without its model it is not listed.
        QVERIFY(QFileInfo(series).isFile());

        QCOMPARE(raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
        QCOMPARE(raffle::listRaffles().value(), QStringList{QStringLiteral("Kermesse.dat")});
        // The leftover was replaced by a fresh series with no stale bytes.
        QCOMPARE(fileBytes(series), raffle::seriesBytes(QStringLiteral("Kermesse.dat")));
        QVERIFY(!raffle::seriesMissing(QStringLiteral("Kermesse.dat")));

        // Without its model, a series with a printed ticket keeps its name.
        QVERIFY(QFile::remove(raffle::modelPath(QStringLiteral("Kermesse.dat"))));
        // With ticket 7 printed, the series counts as used, so its name is refused and its bytes
        // kept.
        markDirect(series, {7});
        const QByteArray used = fileBytes(series);
        QCOMPARE(raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::NameInUse);
        QCOMPARE(fileBytes(series), used);
    }

    void newEditionsTakeTheNextTickets()
    {
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString path = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        // Tickets 1 to 10 are already J, so the first edition of 4 takes 11 to 14.
        markDirect(path, range(1, 10));
        raffle::NewEdition e = raffle::newEdition(path, 4);
        QCOMPARE(e.status, raffle::NewEdition::Status::Marked);
        QCOMPARE(e.marks.marked, fives(range(11, 14)));
        markDirect(path, {16});
        e = raffle::newEdition(path, 3);
        // Ticket 16 was marked directly, so three more skip it: 15, 17, 18.
        QCOMPARE(e.marks.marked, fives({15, 17, 18}));
        const raffle::TicketSeries series = raffle::TicketSeries::read(path).value();
        QCOMPARE(series.tickets(QStringLiteral("J")), fives(range(1, 18)));
        QCOMPARE(series.tickets(QStringLiteral("E")).first(), QStringLiteral("00019"));
        // Tickets 1 to 18 are J, so 9982 E tickets remain. Ticket 00000 is not among them.
        QCOMPARE(series.tickets(QStringLiteral("E")).size(), 10000 - 18);
    }

    void aQuantityAboveWhatRemainsMarksNothing()
    {
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString path = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        // 9995 printed leaves five; asking for 20 is refused whole, and the file is unchanged.
        markDirect(path, range(1, 9995));
        const QByteArray before = fileBytes(path);
        const raffle::NewEdition e = raffle::newEdition(path, 20);
        QCOMPARE(e.status, raffle::NewEdition::Status::Limit);
        QCOMPARE(e.limit, 10000);
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(raffle::limitMessage(e.limit),
                 QStringLiteral("Pour ce tirage la limite de création des cartes fixée à : 10000 "
                                "est atteinte. (ou le sera)."));
        // The five left, ticket 10000 the last of them.
        QCOMPARE(raffle::newEdition(path, 5).marks.marked, fives(range(9996, 10000)));
        // With ticket 10000 taken, even one more ticket hits the limit.
        QCOMPARE(raffle::newEdition(path, 1).status, raffle::NewEdition::Status::Limit);
    }

    void reEditionMarksTheChosenTickets()
    {
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString path = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        markDirect(path, {3});
        // Ticket 3 is already J, but it is still reported as marked, like 9 and the last ticket,
        // 10000.
        const raffle::MarkResult m = raffle::markPrinted(path, fives({3, 9, 10000}));
        QVERIFY(m.ok());
        QCOMPARE(m.marked, fives({3, 9, 10000}));
        QCOMPARE(raffle::TicketSeries::read(path)->tickets(QStringLiteral("J")),
                 fives({3, 9, 10000}));
        // A vanished series is an error, and is not created again.
        QFile::remove(path);
        // After removal, marking fails without recreating the file, and a new edition reports it
        // missing.
        QVERIFY(!raffle::markPrinted(path, fives({1})).ok());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(raffle::newEdition(path, 1).status, raffle::NewEdition::Status::Missing);
    }

    void aFailedMarkSaysHowFarItGot()
    {
        // The series is built in memory, and markPrinted works on the device directly.
        QByteArray bytes = raffle::seriesBytes(QStringLiteral("Plein.dat"));
        FillingSeries series(&bytes, 2);
        QVERIFY(series.open(QIODevice::ReadWrite));
        // Only two writes are allowed, so ticket 6's write fails and 7 is never tried.
        const raffle::MarkResult m = raffle::markPrinted(series, fives({4, 5, 6, 7}));
        QVERIFY(!m.ok());
        QCOMPARE(m.error, QStringLiteral("plus de place sur le disque"));
        QCOMPARE(m.marked, fives({4, 5}));
        QCOMPARE(raffle::TicketSeries(bytes).tickets(QStringLiteral("J")), fives({4, 5}));
    }

    // Tickets are told marked printed only once their marks are on the disk:
    // one sync of the series for them all. A sync the disk refuses is the
    // marking's failure, with the series named, and a new edition then
    // fails as well, so that nothing is printed.
    void marksAreOnTheDiskBeforeTheyAreTold()
    {
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        const QString path = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        {
            DiskSyncs syncs;
            QVERIFY(raffle::markPrinted(path, fives({3, 9, 12})).ok());
            // Three marks, one sync of the series.
            QCOMPARE(syncs.syncsOf(path), 1);
        }
        DiskSyncs syncs;
        syncs.failSyncsOf(path, EIO);
        const raffle::MarkResult m = raffle::markPrinted(path, fives({20, 21}));
        QVERIFY(!m.ok());
        QCOMPARE(m.error, syncFailureText(path, EIO));
        QVERIFY(m.error.contains(QStringLiteral("« Kermesse.dat »")));
        const raffle::NewEdition e = raffle::newEdition(path, 2);
        QCOMPARE(e.status, raffle::NewEdition::Status::Failed);
        QCOMPARE(e.marks.error, syncFailureText(path, EIO));
        // Both markPrinted and newEdition tried one sync each under the failing scope.
        QCOMPARE(syncs.syncsOf(path), 2);
    }

    // A mark the disk refuses stops the marking: those before it are told
    // marked, and are on the disk.
    void marksBeforeAFailedMarkAreSynced()
    {
        raffle::createRaffle(QStringLiteral("Tombola"), QStringLiteral("Frc"));
        const QString path = raffle::seriesPath(QStringLiteral("Tombola.dat"));
        DiskSyncs syncs;
        raffle::MarkResult m;
        {
            // Ten records is 2980 bytes. Ticket 3's state byte at 3*298+44 = 938 fits, but ticket
            // 20's at 20*298+44 = 6004 does not.
            FileSizeLimit full(10 * TTombolaBase::Size);
            m = raffle::markPrinted(path, fives({3, 20}));
        }
        QVERIFY(!m.ok());
        QCOMPARE(m.marked, fives({3}));
        // The failed second mark still leaves one sync covering ticket 3.
        QCOMPARE(syncs.syncsOf(path), 1);
    }

    void damagedSeriesOffersOnlySoundTickets()
    {
        // Twelve whole records and half of a thirteenth; ticket 5 holds
        // another number.
        QByteArray bytes = raffle::seriesBytes(QStringLiteral("Court.dat")).left(12 * 298 + 100);
        // 5*298+7 is the first character of ticket 5's number, after its length byte at 6.
        bytes.replace(5 * 298 + 7, 5, "00006");
        const QString path = raffle::seriesPath(QStringLiteral("Court.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const raffle::TicketSeries series = raffle::TicketSeries::read(path).value();
        QCOMPARE(series.recordCount(), 12);
        // Ticket 5 holds the wrong number and is left out; tickets 1 to 4 and 6 to 11 remain, ten
        // in all.
        QCOMPARE(series.tickets(QStringLiteral("E")), fives({1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
        const raffle::NewEdition e = raffle::newEdition(path, 11);
        QCOMPARE(e.status, raffle::NewEdition::Status::Limit);
        // With ten sound tickets, eleven are refused and the limit reported is 11.
        QCOMPARE(e.limit, 11);
        QCOMPARE(raffle::newEdition(path, 10).marks.marked,
                 fives({1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
        // Asked by number, neither ticket 5 nor one past the end is marked.
        const QByteArray before = fileBytes(path);
        // Unsound or absent tickets are skipped without error, and nothing is written.
        const raffle::MarkResult m = raffle::markPrinted(path, fives({5, 12, 500}));
        QVERIFY(m.ok());
        QVERIFY(m.marked.isEmpty());
        QCOMPARE(fileBytes(path), before);
    }

    void quantities_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("quantity"); // 0: refused
        QTest::newRow("whole") << "4" << 4;
        QTest::newRow("blanks") << " 12 " << 12;
        QTest::newRow("whole with comma") << "3,0" << 3;
        QTest::newRow("fraction") << "1,5" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("zeros") << "000" << 0;
        QTest::newRow("percent") << "%" << 0;
        QTest::newRow("apostrophe") << "1'0" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void quantities()
    {
        QFETCH(QString, typed);
        QFETCH(int, quantity);
        // value_or(0) turns a refusal into 0, so the zero rows also show that zero itself is
        // refused.
        QCOMPARE(raffle::wholeQuantity(typed).value_or(0), quantity);
    }

    void deletionMovesBothFilesToTheTrash()
    {
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        raffle::createRaffle(QStringLiteral("Loto"), QStringLiteral("Frc"));
        // Loto keeps only its model, which tests deleting a raffle with its series already gone.
        QFile::remove(raffle::seriesPath(QStringLiteral("Loto.dat")));
        raffle::DeleteResult r = raffle::deleteRaffle(QStringLiteral("Kermesse.dat"));
        QVERIFY(r.anyExisted);
        QVERIFY(r.notTrashed.isEmpty());
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Kermesse.dat"))));
        QVERIFY(!QFileInfo::exists(raffle::seriesPath(QStringLiteral("Kermesse.dat"))));
        // A raffle whose series already went still loses its model.
        r = raffle::deleteRaffle(QStringLiteral("Loto.dat"));
        QVERIFY(r.anyExisted);
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Loto.dat"))));
        // Once both files are gone, a second deletion reports that nothing existed.
        QVERIFY(!raffle::deleteRaffle(QStringLiteral("Loto.dat")).anyExisted);
    }

    void ticketTextsComeFromTheModel()
    {
        const RaffleTicketTexts t =
            raffle::ticketTexts(TTombolaModele::defaults(QStringLiteral("Eng")));
        QCOMPARE(t.event, QStringLiteral("EVENT - TOMBOLA - EVENT"));
        QVERIFY(t.lines[4].startsWith(QStringLiteral("Line 5")));
        QVERIFY(t.smallPrint[1].startsWith(QStringLiteral("Line 7")));
        QCOMPARE(t.stub[2], QStringLiteral("DATE - Date - DATE"));
    }
};

VQ_TEST_MAIN(TestRaffle)
#include "test_raffle.moc"
