/*
 * Checks the poster record and its files. encodePoster packs a list of slot strings into one
 * fixed-size record of length-prefixed, zero-padded texts, and decodePoster reads it back. The
 * file functions create, list, read and write those records as ".dat" files in posterFolder().
 * initTestCase makes the folder, and files left by one case remain for the cases after it.
 * missingFolder, declared last, deletes the folder and makes it again.
 */
#include "vq_test.h"

#include "models/poster_file.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace poster;

namespace {

// Builds a list as a save leaves it: every slot first gets "dispo", then a few slots get test
// values. setFixedSlots changes the list afterwards; the record test expects TDCTT and LBTT to
// encode as "9" and "18", which this function never sets itself.
QStringList savedSlots()
{
    QStringList v = freshValSl();
    for (int i = 0; i < kSlotCount; ++i)
        v[i] = QStringLiteral("dispo");     // what an unsaved list holds
    v[LH1] = QString(40, QLatin1Char('H')); // longer than its 25 characters
    v[LH2] = QStringLiteral("Top");
    v[LHCBXCL] = QStringLiteral("13");
    v[LHCBXFT] = QStringLiteral("0");
    v[LHTT] = QStringLiteral("26");
    v[LHTG] = QStringLiteral("oui");
    v[LB1] = QString(75, QLatin1Char('b'));
    v[LBDIV1] = QStringLiteral("petite");
    setFixedSlots(v);
    return v;
}

// The byte at a field's offset is its text's length, and the text follows one byte later.
int offsetOf(int slot)
{
    return TAffiche().fields[slot].offset;
}

} // namespace

class TestPosterFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QDir().mkpath(posterFolder())); }

    // For LB1, the 75 'b's encode as the byte 75 followed by the letters, 76 bytes in all.
    // Decoding keeps LH1's cut 25 letters, so encoding the decoded list again gives the same
    // record.
    void recordBytesAfterSave()
    {
        const QStringList v = savedSlots();
        const QByteArray r = encodePoster(v);
        QCOMPARE(r.size(), kRecordSize);
        QCOMPARE(TAffiche().fields.size(), std::size_t(kSlotCount));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(r.at(i), '\0');
        for (int i = 1756; i < kRecordSize; ++i)
            QCOMPARE(r.at(i), '\0');
        // Bytes after every text are zero.
        for (const FieldSpec &f : TAffiche().fields) {
            const int len = quint8(r.at(f.offset));
            QVERIFY(len <= f.width);
            // For a field of width w holding len bytes, the bytes from offset+1+len up to offset+w
            // must all be zero.
            for (int i = f.offset + 1 + len; i < f.offset + 1 + f.width; ++i)
                QCOMPARE(r.at(i), '\0');
        }
        QCOMPARE(r.mid(offsetOf(TDCTT), 2), QByteArray("\x01"
                                                       "9"));
        QCOMPARE(r.mid(offsetOf(LBTT), 3), QByteArray("\x02"
                                                      "18"));
        QCOMPARE(r.mid(offsetOf(LBDIV1), 7), QByteArray("\x06"
                                                        "petite"));
        QCOMPARE(r.mid(offsetOf(LB1), 76), QByteArray(1, char(75)) + QByteArray(75, 'b'));
        QCOMPARE(quint8(r.at(offsetOf(LH1))), 25); // cut to its width
        // Reserved values carry nothing, whatever the list held.
        for (int slot : {0, 7, 12, 33, 48, 58, 70})
            QCOMPARE(r.at(offsetOf(slot)), '\0');

        const QStringList back = decodePoster(r);
        QCOMPARE(back.size(), kSlotCount);
        QCOMPARE(back[LH1], QString(25, QLatin1Char('H')));
        QCOMPARE(back[LB1], v[LB1]);
        QCOMPARE(encodePoster(back), r); // byte-exact round trip
    }

    // The opening list holds one marker per slot, then kValSlSize ordinary values; the test
    // expects index 70 to be the last marker and 71 the first "dispo".
    void openingLists()
    {
        const QStringList o = freshValSlO();
        QCOMPARE(o.size(), kSlotCount + kValSlSize);
        QCOMPARE(o[0], QStringLiteral("x NM BDD X"));
        QCOMPARE(o[1], QStringLiteral("x LH1 X"));
        QCOMPARE(o[70], QStringLiteral("x LBDIV2 X"));
        QCOMPARE(o[71], QStringLiteral("dispo"));
        QCOMPARE(freshValSl(), QStringList(kValSlSize, QStringLiteral("dispo")));
    }

    void createWriteReadFile()
    {
        const QString typed = QStringLiteral("  Loto: juin ");
        // Outer spaces are dropped, the colon becomes a dash and ".dat" is added, so "Loto: juin"
        // names the same file, hence AlreadyExists.
        QCOMPARE(posterFileName(typed), QStringLiteral("Loto- juin.dat"));
        QCOMPARE(createPosterFile(typed), PosterIo::Ok);
        const QString path = posterFolder() + QStringLiteral("/Loto- juin.dat");
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(createPosterFile(QStringLiteral("Loto: juin")), PosterIo::AlreadyExists);

        QStringList listed;
        QVERIFY(listPosterFiles(&listed));
        QVERIFY(listed.contains(QStringLiteral("Loto- juin.dat")));
        QVERIFY(isListedPoster(QStringLiteral("Loto- juin.dat")));
        QCOMPARE(posterNameOfEntry(QStringLiteral("Loto- juin.dat")), QStringLiteral("Loto- juin"));

        // An empty file holds no poster yet.
        QStringList values;
        QCOMPARE(readPosterFile(typed, &values), PosterIo::Damaged);

        const QStringList v = savedSlots();
        QCOMPARE(writePosterFile(typed, v), PosterIo::Ok);
        QCOMPARE(QFileInfo(path).size(), kRecordSize);
        QCOMPARE(readPosterFile(typed, &values), PosterIo::Ok);
        QCOMPARE(values[LB1], v[LB1]);
        QCOMPARE(values[LBDIV1], QStringLiteral("petite"));

        // A file cut short is damaged, not read as a poster.
        QFile f(path);
        // One byte short of kRecordSize is refused like the empty file.
        QVERIFY(f.resize(kRecordSize - 1));
        QCOMPARE(readPosterFile(typed, &values), PosterIo::Damaged);

        QCOMPARE(readPosterFile(QStringLiteral("absent"), &values), PosterIo::FileMissing);
        // Writing never creates a file: the name must come from createPosterFile first.
        QCOMPARE(writePosterFile(QStringLiteral("absent"), v), PosterIo::FileMissing);
        QVERIFY(!QFileInfo(posterFolder() + QStringLiteral("/absent.dat")).exists());
    }

    // Only regular files ending in ".dat" are listed: another suffix and a folder named like a
    // poster are both left out, and a name reaching out through "../" is not a listed poster.
    void onlyDatFilesAreListed()
    {
        QFile other(posterFolder() + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(QDir(posterFolder()).mkpath(QStringLiteral("folder.dat")));
        QStringList listed;
        QVERIFY(listPosterFiles(&listed));
        QVERIFY(!listed.contains(QStringLiteral("notes.txt")));
        QVERIFY(!listed.contains(QStringLiteral("folder.dat")));
        QVERIFY(!isListedPoster(QStringLiteral("../notes.txt")));
    }

    // The language code is global, so it is set back to "Frc" before the English texts are
    // compared; a failing QCOMPARE returns at once and would otherwise leave English set for later
    // cases.
    void sampleTextsInBothLanguages()
    {
        QCOMPARE(textSlots().size(), 16);
        QStringList fr = sampleTexts();
        QCOMPARE(fr.size(), 16);
        QCOMPARE(fr[0], QStringLiteral("SOIREE - LOTO"));
        QCOMPARE(fr[4], QString(10, QLatin1Char(' ')) + QStringLiteral("Nombreux lots à gagner:"));
        setLanguageCode(QStringLiteral("Eng"));
        const QStringList en = sampleTexts();
        setLanguageCode(QStringLiteral("Frc"));
        QCOMPARE(en[15], QStringLiteral("Contact Party Committee"));
        QCOMPARE(en[7], QString(7, QLatin1Char(' ')) + QStringLiteral("- DVD player"));
    }

    // Declared last because it deletes the poster folder: listing then fails and creating reports
    // FolderMissing, after which the folder is made again.
    void missingFolder()
    {
        QVERIFY(QDir(posterFolder()).removeRecursively());
        QStringList listed;
        QVERIFY(!listPosterFiles(&listed));
        QCOMPARE(createPosterFile(QStringLiteral("x")), PosterIo::FolderMissing);
        QVERIFY(QDir().mkpath(posterFolder()));
    }
};

VQ_TEST_MAIN(TestPosterFile)
#include "test_poster_file.moc"
