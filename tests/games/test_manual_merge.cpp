/*
 * Exercises merging of hand-typed lotto and bingo games, built on fixed blank game files whose
 * fixed-size records the helpers read and overwrite in place. It covers the tags a game carries
 * (station identity, its signature, the merge mark), extraction to a drive for another PC, and
 * integration of such a copy. It also covers the card-by-card merge into a new game, the refusals
 * and damage rules that stop a merge before anything is written, and the merge window and hub
 * driven by clicks and keys. Every test starts from an emptied games folder and an emptied second
 * folder. The games-folder setting and window hooks are reset. A RecordingNotifier captures each
 * box shown and answers the questions asked.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "game_fixtures.h"
#include "games/card_record.h"
#include "games/file_copy_window.h"
#include "games/fusion_exchange.h"
#include "games/fusion_exchange_windows.h"
#include "games/fusion_tags.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/manual_game_files.h"
#include "games/manual_games_window.h"
#include "games/manual_merge.h"
#include "games/manual_merge_window.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>

namespace {

// Size of one record, in bytes: a game file is a run of records of this size, and record n starts
// at byte n * R.
constexpr int R = TCarte::Size;

// The same settings for every blank file, so that two blank files of one kind are byte for byte
// equal and can be compared after a merge.
BlankFileSettings fixedSettings()
{
    BlankFileSettings s;
    s.date = QDate(2026, 12, 1);
    s.mark = QStringLiteral("AR");
    return s;
}

// Built once and cached: later calls return the same bytes, so each test can compare its files
// against a fresh call.
QByteArray blankLotto()
{
    // A fixed seed of 7 makes the random source give the same sequence on each run, so the blank
    // lotto file never changes between runs.
    static const QByteArray bytes = [] {
        SeededRandomSource random(7);
        return blankLottoFile(random, fixedSettings());
    }();
    return bytes;
}

// Cached like blankLotto. No random source is passed, so every call returns equal bytes.
QByteArray blankBingo()
{
    static const QByteArray bytes = blankBingoFile(fixedSettings());
    return bytes;
}

// Copies record n out of the bytes: with R bytes per record, record 3 spans bytes 3 * R up to 4 *
// R. The offset is formed in qsizetype, not int.
TCarte recordAt(const QByteArray &file, int n)
{
    return TCarte(file.mid(qsizetype(n) * R, R));
}

// Overwrites record n in place at the same offset that recordAt reads, so the bytes around it stay
// as they were.
void putRecord(QByteArray &file, int n, const TCarte &record)
{
    file.replace(qsizetype(n) * R, R, record.bytes());
}

// A card typed at record `at`: number `num`, its line beginning with `lineNumber`.
void typeCard(QByteArray &file, int at, int num, int lineNumber = -1, const QString &name = {})
{
    // Starts from the record already there, so any field not set below keeps its blank-file value.
    TCarte r = recordAt(file, at);
    r.setText(TCarte::Num, QString::number(num));
    // The card line starts with the line number padded to five digits, so num 7 gives "00007,"
    // followed by the fixed numbers. Passing a lineNumber different from num, as in typeCard(bad,
    // 20, 20, 21), gives a line that names another card; the merge then skips that record as
    // invalid.
    r.setText(TCarte::LgnCarte,
              AddLeadingZeros(QString::number(lineNumber < 0 ? num : lineNumber), 5)
                  + QStringLiteral(",01,12,23,34,45,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
                                   "00,00,00,00,00,00,00"));
    // "E" marks a typed card. Records never typed keep "Z", which other tests check to tell typed
    // cards from blank slots.
    r.setText(TCarte::EtatCarte, u"E");
    r.setText(TCarte::Nom, name);
    putRecord(file, at, r);
}

// Reads the file from disk each time, so it sees what the code under test wrote, not a copy held
// in memory.
QString tagOf(const QString &path, int n)
{
    return recordAt(fixtures::readBytes(path), n).text(TCarte::InfA);
}

// What the damage line says of a manual lotto game cut to `records` records.
QString cutLottoLine(const QString &name, int records)
{
    // The count shown is records - 1, because the header is counted as a record. For example, a
    // file cut to 600 records is said to hold 599 cards.
    return QStringLiteral("le fichier « %1 » ne contient que %2 carte(s) sur les 11200 qu'il doit "
                          "contenir : il est endommagé")
        .arg(name)
        .arg(records - 1);
}

// The merge window's box of a source it can't use.
QString unusableText(const QString &name, const QString &folder)
{
    // The text the window shows for a source it refuses. Tests append the damage reason to it
    // through notices::withReason and compare the full text.
    return QStringLiteral("Le fichier de tirage suivant: %1 ne peut pas être lu.\n"
                          "Le fichier doit être situé dans: %2 ...\n"
                          "Le fichier n'est pas valide et ne peut pas être inclus dans la liste.\n"
                          "Vérifiez les connexions (Clé Usb - Emplacement du fichier). Choisir un "
                          "autre fichier / Décocher une sélection.")
        .arg(name, folder);
}

// A manual lotto game of the older form whose header counts three cards
// while five follow it: longer than its count, and whole.
QByteArray olderLongerThanItsCount()
{
    // A header whose count is "3", with the "M" flag, followed by five cards marked typed. The
    // listing must treat this as the older form, not as damage.
    QByteArray bytes = fixtures::header(QStringLiteral("3"), {}, QStringLiteral("M")).bytes();
    for (int n = 1; n <= 5; ++n) {
        TCarte c = fixtures::card(n);
        c.setText(TCarte::EtatCarte, u"E");
        bytes += c.bytes();
    }
    return bytes;
}

// A click on a row of the merge list, as the organiser makes it.
void clickRow(TFrmFusionTirage &w, int row)
{
    // Fails the calling test at once if the row does not exist, rather than clicking at an empty
    // rectangle.
    QTreeWidgetItem *item = w.sListView1->topLevelItem(row);
    QVERIFY(item);
    w.sListView1->scrollToItem(item);
    QTest::mouseClick(w.sListView1->viewport(), Qt::LeftButton, {},
                      w.sListView1->visualItemRect(item).center());
    // Gives the click's events time to be handled before the caller checks the check state or
    // focus.
    QTest::qWait(50);
}

} // namespace

// Every slot is a Qt Test case run in declaration order. init runs before each one and clears both
// folders, so no case depends on files left by another case.
class TestManualMerge : public QObject {
    Q_OBJECT

    QString m_games;
    // Emptied and recreated by init before each case. It plays the removable drive: files
    // extracted from here and files "extracted elsewhere" land in it.
    QTemporaryDir m_other; // another PC's removable drive

    // Path of a game inside the games folder that init registers in the settings.
    QString gamePath(const QString &name) const { return m_games + u'/' + name; }
    // QVERIFY inside a helper only returns from the helper, so a failed write is reported but the
    // calling case goes on.
    void writeGame(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(fixtures::writeBytes(gamePath(name), bytes));
    }
    // A file as another installation would have extracted it.
    QString extractedElsewhere(const QString &name, QByteArray bytes, const QString &identity)
    {
        // Rewrites the identity tag and then the signature tag with the signature of that
        // identity. The pair matches as another station's extraction would make it, and
        // integration accepts it.
        TCarte id = recordAt(bytes, fusiontag::IdentityRecord);
        setFusionTag(id, fusiontag::IdentityRecord, identity);
        putRecord(bytes, fusiontag::IdentityRecord, id);
        TCarte sig = recordAt(bytes, fusiontag::SignatureRecord);
        setFusionTag(sig, fusiontag::SignatureRecord, fusionSignature(identity));
        putRecord(bytes, fusiontag::SignatureRecord, sig);
        // Written to the second folder, not the games folder, so the file only appears in a merge
        // once it is integrated.
        const QString path = m_other.filePath(name);
        fixtures::writeBytes(path, bytes);
        return path;
    }

private slots:
    // A fixed station identity makes stationIdentity() and the "Sur ce Pc" origin predictable.
    // Empty hooks keep the game-list refresh from calling into anything during the cases.
    void initTestCase()
    {
        m_games = fixtures::makeGamesFolder();
        gameListHooks() = {};
        sharedValues().STR_ID_POSTE = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    }

    // Wipes and recreates both folders, so each case sees only the files it writes.
    void init()
    {
        QDir(m_games).removeRecursively();
        QDir().mkpath(m_games);
        QDir(m_other.path()).removeRecursively();
        QDir().mkpath(m_other.path());
        // Points the stored games-folder setting at the test folder, where the code under test
        // looks for games by bare name.
        EcritureRegistre(QStringLiteral("LocaAppCart"), m_games);
        // Resets the window hooks, so a hook set by hubGaugeFollowsTheListing does not outlive
        // that case.
        manualGameWindows() = {};
    }

    // Pins the signature hash: upper-case hexadecimal SHA-256 of the text encoded as Windows-1252,
    // 64 characters long.
    void signatureIsUpperCaseSha256OfWindows1252()
    {
        QString out;
        // Getsha256 writes its result into the out parameter rather than returning it.
        Getsha256(QStringLiteral("abc"), out);
        QCOMPARE(out, QStringLiteral(
                          "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
        // "é" must be hashed as the single Windows-1252 byte 0xE9, not as its two UTF-8 bytes, so
        // the expected value is built from that one byte.
        Getsha256(QStringLiteral("é"), out);
        QCOMPARE(
            out,
            QString::fromLatin1(
                QCryptographicHash::hash("\xE9", QCryptographicHash::Sha256).toHex().toUpper()));
        // An empty input leaves out as it was: the preset "kept" survives the call.
        out = QStringLiteral("kept");
        Getsha256(QString(), out);
        QCOMPARE(out, QStringLiteral("kept"));
        // The same text in every installation, 11 letters and digits.
        const QString salt = sharedValues().STR_SLT_USR;
        QCOMPARE(salt.size(), 11);
        for (QChar c : salt)
            QVERIFY(c.isLetterOrNumber() && c.unicode() < 128);
    }

    // stationIdentity() builds a UUID of 36 characters without braces when none is held in memory,
    // and stores it under "IdPosteFusion". A later run reads it back from there.
    void stationIdentityIsAStoredUuid()
    {
        const QString saved = sharedValues().STR_ID_POSTE;
        // Clearing the value in memory forces stationIdentity() to fetch or create one, rather
        // than return the identity that initTestCase fixed.
        sharedValues().STR_ID_POSTE.clear();
        const QString id = stationIdentity();
        QCOMPARE(id.size(), 36);
        QVERIFY(!id.contains(u'{'));
        // The new identity must be stored under "IdPosteFusion" at once, not only kept in memory.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("IdPosteFusion")), id);
        // The next run reads the same one.
        sharedValues().STR_ID_POSTE.clear();
        // With memory cleared again, the same identity comes back from the stored setting, so no
        // second UUID is made.
        QCOMPARE(stationIdentity(), id);
        // Puts back the fixed identity, because later cases compare origins and tags against it.
        sharedValues().STR_ID_POSTE = saved;
    }

    // Runs the round trip once on a blank lotto file and once on a blank bingo file.
    void tagsRoundTripOnBlankFiles_data()
    {
        QTest::addColumn<QByteArray>("blank");
        QTest::newRow("lotto") << blankLotto();
        QTest::newRow("bingo") << blankBingo();
    }
    // A blank file carries no tags. After the extraction and tagging finalisers it holds this
    // station's identity, that identity's 64-character signature, and the merge mark "XT0TG". Only
    // InfA changes, in records 11100 to 11102.
    void tagsRoundTripOnBlankFiles()
    {
        QFETCH(QByteArray, blank);
        writeGame(QStringLiteral("Tags.dat"), blank);
        const QString path = gamePath(QStringLiteral("Tags.dat"));
        QString id, sig, merged;
        // Lookups by game kind and name, before any tagging, must succeed and return empty tags.
        QVERIFY(RechercheCode100Fusion(u"Lt", QStringLiteral("Tags"), id));
        QVERIFY(RechercheCode101Fusion(u"Lt", QStringLiteral("Tags.dat"), sig));
        RechercheCode102Fusion(manualgame::FullPath, path, merged);
        QVERIFY(id.isEmpty() && sig.isEmpty() && merged.isEmpty());

        // The extraction finaliser writes the identity and signature tags; the tagging finaliser
        // writes the merge mark. Both are called here with the file's full path as the place to
        // write.
        QVERIFY(FinaliserExtractionFus(u"Lt", QStringLiteral("Tags.dat")));
        QVERIFY(FinaliserTaggageFus(manualgame::FullPath, path));
        QVERIFY(RechercheCode100Fusion(manualgame::FullPath, path, id));
        QVERIFY(RechercheCode101Fusion(manualgame::FullPath, path, sig));
        RechercheCode102Fusion(manualgame::FullPath, path, merged);
        // The signature read back must be fusionSignature of the identity read back: the two tags
        // are only meaningful as a pair.
        QCOMPARE(id, stationIdentity());
        QCOMPARE(sig, fusionSignature(id));
        QCOMPARE(sig.size(), 64);
        QCOMPARE(merged, QStringLiteral("XT0TG"));

        // Only InfA of the three records changed; they stay blank slots.
        const QByteArray after = fixtures::readBytes(path);
        QCOMPARE(after.size(), blank.size());
        // Records 11100 to 11102 hold the three tags. Each must equal its blank record with only
        // InfA replaced, and must keep EtatCarte "Z".
        for (int n : {11100, 11101, 11102}) {
            TCarte expected = recordAt(blank, n);
            expected.setText(TCarte::InfA, recordAt(after, n).text(TCarte::InfA));
            QCOMPARE(recordAt(after, n), expected);
            QCOMPARE(recordAt(after, n).text(TCarte::EtatCarte), QStringLiteral("Z"));
        }
        // The records before and after the three tag records must be untouched, so the cards and
        // header stay exactly as they were in the blank file.
        QCOMPARE(after.left(11100 * R), blank.left(11100 * R));
        QCOMPARE(after.mid(11103 * R), blank.mid(11103 * R));
    }

    // A merge goes on to rely on its tags: they are on the disk before the
    // tagging is done, one sync of the game. A disk that refuses them fails
    // the tagging, with the file named.
    void tagsAreSyncedBeforeTheyAreReliedOn_data()
    {
        // extraction picks which finaliser runs. refusal is the errno that the fake disk returns
        // for the sync, or 0 for a sync that succeeds.
        QTest::addColumn<bool>("extraction");
        QTest::addColumn<int>("refusal");
        QTest::newRow("extraction tags") << true << 0;
        QTest::newRow("extraction tags, the disk refuses") << true << EIO;
        QTest::newRow("merge tag") << false << 0;
        QTest::newRow("merge tag, the disk is full at the sync") << false << ENOSPC;
    }
    // Each finaliser must sync the game exactly once, whether the sync succeeds or fails. A failed
    // sync makes it return false with syncFailureText for that path as the reason, and the reason
    // names the file in « ».
    void tagsAreSyncedBeforeTheyAreReliedOn()
    {
        QFETCH(bool, extraction);
        QFETCH(int, refusal);
        writeGame(QStringLiteral("Disque.dat"), blankLotto());
        const QString path = gamePath(QStringLiteral("Disque.dat"));
        // Counts, and can fail, the disk syncs made while this object lives; its destructor ends
        // that at the end of the case.
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        QString reason;
        const bool tagged =
            extraction ? FinaliserExtractionFus(u"Lt", QStringLiteral("Disque.dat"), &reason)
                       : FinaliserTaggageFus(u"Lt", QStringLiteral("Disque.dat"), &reason);
        // One sync, not zero and not one per tag written: the tags reach the disk together before
        // the finaliser returns.
        QCOMPARE(syncs.syncsOf(path), 1);
        QCOMPARE(tagged, refusal == 0);
        if (refusal != 0) {
            QCOMPARE(reason, syncFailureText(path, refusal));
            QVERIFY(reason.contains(QStringLiteral("« Disque.dat »")));
        }
    }

    // A tag is only read from or written to a record whose own line marks it as the tag's record.
    // A file too short to hold the tags is reported as such instead.
    void tagsNeedTheirOwnRecord()
    {
        // A record that holds another number is never read or written as a tag.
        QByteArray bytes = blankBingo();
        // Record 11102 gets a line starting "00005", the line of another card, and the merge mark
        // in InfA. The lookup must ignore that InfA.
        TCarte other = recordAt(bytes, 11102);
        other.setText(TCarte::LgnCarte, QStringLiteral("00005,00"));
        other.setText(TCarte::InfA, QStringLiteral("XT0TG"));
        putRecord(bytes, 11102, other);
        writeGame(QStringLiteral("Other.dat"), bytes);
        QString merged;
        RechercheCode102Fusion(u"Lt", QStringLiteral("Other.dat"), merged);
        QCOMPARE(merged, QString());
        // Tagging reports success but leaves every byte as it was, so no merge mark is written
        // into a record that belongs to something else.
        QVERIFY(FinaliserTaggageFus(u"Lt", QStringLiteral("Other.dat")));
        QCOMPARE(fixtures::readBytes(gamePath(QStringLiteral("Other.dat"))), bytes);

        // Too short for the tags: a read error, "XT0TGA" for the merge tag, and
        // a failed extraction tag leaves the file as it was.
        const QByteArray shortFile = blankBingo().left(11101 * R);
        writeGame(QStringLiteral("Short.dat"), shortFile);
        QString id = QStringLiteral("given");
        // With 11101 records the identity record can still be read, so this lookup succeeds. The
        // signature record is missing, so the next lookup fails.
        QVERIFY(RechercheCode100Fusion(u"Lt", QStringLiteral("Short.dat"), id));
        QString sig;
        QVERIFY(!RechercheCode101Fusion(u"Lt", QStringLiteral("Short.dat"), sig));
        RechercheCode102Fusion(u"Lt", QStringLiteral("Short.dat"), merged);
        // A file without the merge-mark record yields "XT0TGA" instead of the mark or an empty
        // string.
        QCOMPARE(merged, QStringLiteral("XT0TGA"));
        QString reason;
        QVERIFY(!FinaliserExtractionFus(u"Lt", QStringLiteral("Short.dat"), &reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(fixtures::readBytes(gamePath(QStringLiteral("Short.dat"))), shortFile);
        // A missing file leaves the result as given.
        id = QStringLiteral("given");
        // A missing file counts as success with the result left as given, unlike a short file,
        // whose signature lookup fails.
        QVERIFY(RechercheCode100Fusion(u"Lt", QStringLiteral("Absent.dat"), id));
        QCOMPARE(id, QStringLiteral("given"));
    }

    // Rows: the kind of merge under way, the change made to the copy on the second drive, and the
    // one notice integration must show. Only the "Ce fichier..." notice comes with a result.
    void integrationChecksKindAndSignature_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("notice");
        const QString refused = QStringLiteral("Le fichier ne peut pas être intégré. Revoir "
                                               "l'extraction.");
        const QString unusable = QStringLiteral("Fichier non exploitable ou mise à jour "
                                                "nécessaire.");
        const QString accepted = QStringLiteral("Ce fichier est maintenant disponible dans la "
                                                "liste.");
        QTest::newRow("extracted") << "Lt"
                                   << "" << accepted;
        QTest::newRow("never extracted") << "Lt"
                                         << "untagged" << refused;
        QTest::newRow("identity changed") << "Lt"
                                          << "identity" << refused;
        QTest::newRow("cards changed") << "Lt"
                                       << "cards" << accepted;
        QTest::newRow("bingo file in a lotto merge")
            << "Lt"
            << "bingo"
            << QStringLiteral("Le type de jeu n'est pas correct (confusion Loto "
                              "et bingo)");
        QTest::newRow("lotto file in a bingo merge")
            << "Bn"
            << ""
            << QStringLiteral("Le type de jeu n'est pas correct (confusion Loto "
                              "et bingo)");
        QTest::newRow("bingo in a bingo merge") << "Bn"
                                                << "bingo" << accepted;
        QTest::newRow("fewer than 11,102 records") << "Lt"
                                                   << "short" << unusable;
        QTest::newRow("no header") << "Lt"
                                   << "header" << unusable;
    }
    // Integration of a file from the other drive checks four things before it accepts the file:
    // there are enough records, the header is valid, the game kind matches the merge, and the
    // stored signature fits the stored identity.
    void integrationChecksKindAndSignature()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(QString, notice);
        // Only the "bingo" rows start from a bingo file; every other row, including "lotto file in
        // a bingo merge", starts from lotto.
        QByteArray bytes = change == u"bingo" ? blankBingo() : blankLotto();
        const QString identity = QStringLiteral("bbbbbbbb-1111-4000-8000-000000000002");
        const QString path = m_other.filePath(QStringLiteral("F.dat"));
        if (change == u"untagged")
            QVERIFY(fixtures::writeBytes(path, bytes));
        else
            extractedElsewhere(QStringLiteral("F.dat"), bytes, identity);
        QByteArray file = fixtures::readBytes(path);
        // Changes only the last character of the identity in record 11100 while leaving the
        // signature as it was. The signature no longer fits, so integration refuses the file.
        if (change == u"identity") {
            TCarte r = recordAt(file, 11100);
            r.setText(TCarte::InfA, identity.left(35) + u'3');
            putRecord(file, 11100, r);
        } else if (change == u"cards") {
            // Typing a card does not touch the tags. The signature covers the identity alone, so
            // the file is still accepted.
            typeCard(file, 42, 42);
        } else if (change == u"short") {
            file = file.left(11101 * R);
        } else if (change == u"header") {
            TCarte r = recordAt(file, 0);
            r.setText(TCarte::Num, u"x");
            putRecord(file, 0, r);
        }
        QVERIFY(fixtures::writeBytes(path, file));

        // Records each box shown while it lives and answers the questions asked, so the count of
        // boxes and their texts can be checked.
        RecordingNotifier notes;
        const auto result =
            fusionexchange::integrateForMerge(m_other.path() + u'/', QStringLiteral("F.dat"), kind);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).text, notice);
        // A result is given only for an accepted file. It carries the identity read from the file
        // and the folder and name it was integrated from.
        QCOMPARE(result.has_value(), notice.startsWith(u"Ce fichier"));
        if (result) {
            QCOMPARE(result->identity, identity);
            QCOMPARE(result->folder, m_other.path() + u'/');
            QCOMPARE(result->name, QStringLiteral("F.dat"));
        }
    }

    // The placeholder "..." is what the labels show before a choice is made, so a folder of "..."
    // counts as none chosen. A folder that does not exist gets its own box.
    void integrationNeedsAFolder()
    {
        RecordingNotifier notes;
        // A folder of "..." counts as no choice: the first box asks the user to browse.
        QVERIFY(!fusionexchange::integrateForMerge(QStringLiteral("..."), QStringLiteral("..."),
                                                   u"Lt"));
        // A chosen folder that no longer exists gets the second box.
        QVERIFY(!fusionexchange::integrateForMerge(m_other.filePath(QStringLiteral("gone/")),
                                                   QStringLiteral("F.dat"), u"Lt"));
        QCOMPARE(
            notes.texts(),
            (QStringList{QStringLiteral("Pas de répertoire / Fichier en sélection - Cliquez "
                                        "sur Parcourir ..."),
                         QStringLiteral("Pas de répertoire en sélection - Dossier absent...")}));
    }

    // Extraction tags the game in the games folder and copies it to the chosen folder. Integration
    // then reads the copy back with this station's identity. A second extraction asks before
    // writing over the earlier copy.
    void extractionTagsAndCopies()
    {
        QByteArray bytes = blankLotto();
        // One typed card, so the byte comparison below would catch a copy made from a blank file.
        typeCard(bytes, 7, 7);
        writeGame(QStringLiteral("Salle A.dat"), bytes);
        TFileCopy copier;
        RecordingNotifier notes;
        QCOMPARE(
            fusionexchange::extractForMerge(QStringLiteral("Salle A.dat"), m_other.path(), copier),
            fusionexchange::Extraction::Extracted);
        QCOMPARE(notes.texts(),
                 QStringList{QStringLiteral("Fichier extrait et récupérable sur un autre poste.")});
        const QString copy = m_other.filePath(QStringLiteral("Salle A.dat"));
        // The copy must match the game byte for byte, tags included, so the game in the games
        // folder was tagged before it was copied.
        QCOMPARE(fixtures::readBytes(copy), fixtures::readBytes(gamePath("Salle A.dat")));
        QCOMPARE(tagOf(copy, 11100), stationIdentity());
        // The copy comes back in through the integration.
        notes.clear();
        // The folder is passed without a trailing slash, unlike other calls, and integration still
        // finds the file.
        const auto back =
            fusionexchange::integrateForMerge(m_other.path(), QStringLiteral("Salle A.dat"), u"Lt");
        QVERIFY(back);
        QCOMPARE(back->identity, stationIdentity());

        // A second extraction asks; No keeps the earlier copy.
        QVERIFY(fixtures::writeBytes(copy, "earlier"));
        notes.clear();
        // Answers No to the overwrite question. The function then reports Declined and leaves the
        // earlier copy as it was.
        notes.answerNext(No);
        QCOMPARE(
            fusionexchange::extractForMerge(QStringLiteral("Salle A.dat"), m_other.path(), copier),
            fusionexchange::Extraction::Declined);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).text,
                 QStringLiteral("Un fichier d'extraction existe déjà pour ce tirage, Voulez vous "
                                "réecrire par dessus ?"));
        QCOMPARE(fixtures::readBytes(copy), QByteArray("earlier"));
    }

    // Extraction checks the source, the destination and the file's length before it tags or copies
    // anything. Each refusal leaves both folders as they were.
    void extractionChecksBeforeTagging()
    {
        TFileCopy copier;
        RecordingNotifier notes;
        // The game vanished: said so, nothing tagged or copied.
        QCOMPARE(
            fusionexchange::extractForMerge(QStringLiteral("Gone.dat"), m_other.path(), copier),
            fusionexchange::Extraction::Refused);
        // Two text lines from the shared text table in one box, and the second folder stays empty.
        QCOMPARE(notes.texts(), QStringList{Lgns({313, 312})});
        QVERIFY(QDir(m_other.path()).isEmpty());

        // Into the games folder itself: the copy onto the file is refused
        // before the game is tagged.
        writeGame(QStringLiteral("Self.dat"), blankBingo());
        notes.clear();
        // The destination is the games folder itself, so the copy would land on the source. The
        // result is Failed, and the source keeps the bytes of an untagged blank bingo file.
        QCOMPARE(fusionexchange::extractForMerge(QStringLiteral("Self.dat"), m_games, copier),
                 fusionexchange::Extraction::Failed);
        QCOMPARE(fixtures::readBytes(gamePath("Self.dat")), blankBingo());

        // A file too short to hold the tags: reported, nothing copied.
        writeGame(QStringLiteral("Short.dat"), blankBingo().left(100 * R));
        notes.clear();
        QCOMPARE(
            fusionexchange::extractForMerge(QStringLiteral("Short.dat"), m_other.path(), copier),
            fusionexchange::Extraction::Failed);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Error);
        QVERIFY(!QFileInfo::exists(m_other.filePath(QStringLiteral("Short.dat"))));

        // No folder chosen, or one that is gone.
        notes.clear();
        // Results are not checked here: only the two boxes, in order, are compared below.
        fusionexchange::extractForMerge(QStringLiteral("Self.dat"), QStringLiteral("..."), copier);
        fusionexchange::extractForMerge(QStringLiteral("Self.dat"),
                                        m_other.filePath(QStringLiteral("gone")), copier);
        QCOMPARE(notes.texts(),
                 (QStringList{QStringLiteral("Pas de répertoire en sélection - Cliquez sur "
                                             "Parcourir ..."),
                              QStringLiteral("Pas de répertoire en sélection ...")}));
    }

    // Cancelling the copy between blocks leaves the window open, shows no box and leaves no file
    // on the drive. An uncancelled run shows the success box and closes the window.
    void cancelledExtractionKeepsTheWindowOpen()
    {
        writeGame(QStringLiteral("Big.dat"), blankLotto());
        TAAExtraireFRM w;
        w.LblNomFichierSelectionLW->setText(QStringLiteral("Big.dat"));
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("EXTRACTION D'UN FICHIER [FUSION]"));
        QCOMPARE(w.LblLocalDossier->text(), QStringLiteral("..."));
        // Stands in for the folder dialog, so browsing fills the folder label without a user.
        w.chooseFolder = [this](QWidget *) { return m_other.path(); };
        w.BtnParcourirExtraction->click();
        QCOMPARE(w.LblLocalDossier->text(), m_other.path());
        // Between copy blocks the progress window's button is clicked, so the copy stops part way
        // through.
        w.FileCopy1.onBetweenBlocks = [](TFileProg &p) { p.Button1Click(); };
        RecordingNotifier notes;
        w.BtnTerminerExtraction->click();
        QVERIFY(notes.texts().isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(!QFileInfo::exists(m_other.filePath(QStringLiteral("Big.dat"))));
        // Done: the box, then the window closes.
        w.FileCopy1.onBetweenBlocks = {};
        // The hook is cleared, so this run copies the whole file.
        w.BtnTerminerExtraction->click();
        QCOMPARE(notes.texts(),
                 QStringList{QStringLiteral("Fichier extrait et récupérable sur un autre poste.")});
        QVERIFY(!w.isVisible());
    }

    // Sources are taken in the order given. A card typed in more than one source keeps the first
    // source's record, and the later one is reported as blocked. A source with nothing typed adds
    // nothing.
    void mergeCopiesCardsAndReportsDoubles()
    {
        QByteArray a = blankLotto();
        typeCard(a, 125, 125, -1, QStringLiteral("Alice"));
        typeCard(a, 3, 3);
        QByteArray b = blankLotto();
        typeCard(b, 125, 125, -1, QStringLiteral("Bob"));
        typeCard(b, 9999, 9999);
        QByteArray empty = blankLotto();
        writeGame(QStringLiteral("A.dat"), a);
        writeGame(QStringLiteral("B.dat"), b);
        writeGame(QStringLiteral("Empty.dat"), empty);
        const QString folder = m_games + u'/';
        const QByteArray target = blankLotto();
        // The outcome holds the merged bytes, the error lines and, when a source could not be
        // used, that source. The target bytes passed in are left unchanged.
        const MergeOutcome out = CreaCarteTransfertFus(
            target, {{"A.dat", folder}, {"Empty.dat", folder}, {"B.dat", folder}});
        QVERIFY(!out.unusable);
        // Card 125 is typed in A and B. A comes first, so its card (named Alice) is kept and B's
        // is reported. Empty.dat lies between them and has no effect.
        QCOMPARE(out.errors,
                 QStringList{QStringLiteral("Carte: 125 - Déjà renseignée - Bloquée pour: B.dat")});
        QCOMPARE(recordAt(out.file, 125), recordAt(a, 125));
        QCOMPARE(recordAt(out.file, 3), recordAt(a, 3));
        QCOMPARE(recordAt(out.file, 9999), recordAt(b, 9999));
        QCOMPARE(recordAt(out.file, 11102).text(TCarte::InfA), QStringLiteral("XT0TG"));
        // Nothing else changed: the header, the blank slots, the series.
        QByteArray expected = target;
        for (int n : {3, 125, 9999, 11102})
            putRecord(expected, n, recordAt(out.file, n));
        QCOMPARE(out.file, expected);

        // A file with nothing typed adds nothing and reports nothing.
        const MergeOutcome none = CreaCarteTransfertFus(target, {{"Empty.dat", folder}});
        QVERIFY(none.errors.isEmpty());
        QCOMPARE(none.file.left(11102 * R), target.left(11102 * R));
    }

    // A record is skipped with an "Enregistrement" line when it is not a card: the header at
    // record 0, a record past the last card, or a record whose line names another card. Skipped
    // records are left blank in the result.
    void mergeSkipsRecordsThatAreNoCards()
    {
        QByteArray bad = blankBingo();
        typeCard(bad, 0, 0);         // the header, typed over
        typeCard(bad, 10001, 10001); // past the cards
        typeCard(bad, 20, 20, 21);   // its line names another card
        typeCard(bad, 30, 30);       // a real card
        writeGame(QStringLiteral("Bad.dat"), bad);
        const QByteArray target = blankBingo();
        const MergeOutcome out = CreaCarteTransfertFus(target, {{"Bad.dat", m_games + u'/'}});
        // The lines come out in record order: 0, 20, then 10001. Record 30 is a real card and gets
        // no line.
        QCOMPARE(out.errors,
                 (QStringList{
                     QStringLiteral("Enregistrement: 0 - Carte invalide - Ignorée pour: Bad.dat"),
                     QStringLiteral("Enregistrement: 20 - Carte invalide - Ignorée pour: Bad.dat"),
                     QStringLiteral("Enregistrement: 10001 - Carte invalide - Ignorée pour: "
                                    "Bad.dat")}));
        QCOMPARE(recordAt(out.file, 0), recordAt(target, 0));
        // The bad record 20 names card 21, but nothing is written to record 21.
        QCOMPARE(recordAt(out.file, 21), recordAt(target, 21));
        QCOMPARE(recordAt(out.file, 30), recordAt(bad, 30));
    }

    // A full bingo merge with one source from each folder writes the new game once under a cleaned
    // name. It refreshes the game list once and adds no recent game. It leaves the sources
    // untouched, and the result is listed as a merge result that cannot be checked.
    void mergeWritesTheWholeGameOnce()
    {
        QByteArray a = blankBingo();
        typeCard(a, 5, 5);
        QByteArray b = blankBingo();
        typeCard(b, 5, 5);
        typeCard(b, 6, 6);
        writeGame(QStringLiteral("A.dat"), a);
        // B comes from the second folder with another station's identity, so integration would
        // accept it.
        const QString ext = extractedElsewhere(
            QStringLiteral("B.dat"), b, QStringLiteral("cccccccc-2222-4000-8000-000000000003"));
        int listChanged = 0;
        // Count the list refreshes and the recent-game records made by the merge.
        gameListHooks().refreshGameList = [&listChanged] { ++listChanged; };
        QStringList recent;
        gameListHooks().recordNewGame = [&recent](const QString &p) { recent << p; };
        RecordingNotifier notes;
        QStringList shown;
        MergeOptions options;
        options.merged = [&shown](const QStringList &errors) { shown = errors; };
        // The name " Fusion/1.DAT " must become "Fusion-1.dat": spaces trimmed, the slash made a
        // dash, the extension in lower case.
        QCOMPARE(mergeManualGames(true, QStringLiteral(" Fusion/1.DAT "),
                                  {{"A.dat", m_games + u'/'}, {"B.dat", m_other.path() + u'/'}},
                                  options),
                 MergeRun::Merged);
        const QString result = gamePath(QStringLiteral("Fusion-1.dat"));
        QVERIFY(QFileInfo(result).isFile());
        QCOMPARE(shown, QStringList{QStringLiteral("Carte: 5 - Déjà renseignée - Bloquée pour: "
                                                   "B.dat")});
        const QByteArray merged = fixtures::readBytes(result);
        QCOMPARE(recordAt(merged, 6), recordAt(b, 6));
        QCOMPARE(tagOf(result, 11102), QStringLiteral("XT0TG"));
        QCOMPARE(listChanged, 1);
        QVERIFY(recent.isEmpty()); // bingo games are not recent games
        // Question, bingo creation notice, then the end.
        QCOMPARE(notes.seen().size(), 3);
        QCOMPARE(notes.seen().at(0).text,
                 QStringLiteral("Voulez-vous réaliser la fusion maintenant ?"));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::None);
        QVERIFY(notes.seen().at(2).text.startsWith(u"Traitement terminé."));
        QCOMPARE(ext, m_other.filePath(QStringLiteral("B.dat")));
        // The sources are never changed.
        QCOMPARE(fixtures::readBytes(gamePath("A.dat")), a);

        // The result is listed as a merge result and can't be checked.
        const QList<MergeRow> rows = listMergeCandidates(true);
        // Only the games folder is listed: A.dat and the result. B lives on the second drive.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).name, QStringLiteral("Fusion-1.dat"));
        QCOMPARE(rows.at(1).state, QStringLiteral("RFUS"));
        QCOMPARE(rows.at(1).stateText(),
                 QStringLiteral("Fichier non valide. Fichier résultat d'une fusion."));
        // The code of a merge result ("RFUS") must never allow a check, even with nothing checked
        // yet.
        QVERIFY(!decideCheck(rows.at(1).code(), 0).check);
        gameListHooks() = {};
    }

    // Every refusal leaves the games folder holding the same files as before. The name must not be
    // blank, at least two sources are needed, the name must not be taken, the question may be
    // declined, each source must exist and still be "NOUV", and no more than ten sources are
    // allowed.
    void mergeRefusalsWriteNothing()
    {
        writeGame(QStringLiteral("A.dat"), blankLotto());
        writeGame(QStringLiteral("B.dat"), blankLotto());
        writeGame(QStringLiteral("Taken.dat"), blankLotto());
        QVERIFY(fixtures::writeOlderManualGame(gamePath(QStringLiteral("Old.dat"))));
        const QString f = m_games + u'/';
        const QList<MergeSource> two{{"A.dat", f}, {"B.dat", f}};
        const QStringList before = QDir(m_games).entryList(QDir::Files);
        RecordingNotifier notes;
        // A name of only spaces counts as no name.
        QCOMPARE(mergeManualGames(false, QStringLiteral("  "), two), MergeRun::Refused);
        QCOMPARE(mergeManualGames(false, QStringLiteral("N"), {{"A.dat", f}}), MergeRun::Refused);
        // "Taken.DAT" clashes with the existing Taken.dat although the case differs.
        QCOMPARE(mergeManualGames(false, QStringLiteral("Taken.DAT"), two), MergeRun::Refused);
        QCOMPARE(notes.texts(),
                 (QStringList{QStringLiteral("Indiquez un nom pour le nouveau fichier.\n"),
                              QStringLiteral("Il faut choisir dans la liste au moins 2 fichiers à "
                                             "fusionner.\nCliquez sur les lignes (cases à cocher) "
                                             "des fichiers concernés et recommencez "
                                             "l'opération.\n"),
                              Lgns({331, 332, 333})}));
        notes.clear();
        notes.answerNext(No);
        // A No to the question gives Declined, which is not the same result as Refused.
        QCOMPARE(mergeManualGames(false, QStringLiteral("N"), two), MergeRun::Declined);

        // A source gone, or no longer "NOUV": the box, nothing written.
        for (const QString &bad : {QStringLiteral("Gone.dat"), QStringLiteral("Old.dat")}) {
            notes.clear();
            QCOMPARE(mergeManualGames(false, QStringLiteral("N"), {{"A.dat", f}, {bad, f}}),
                     MergeRun::Failed);
            QCOMPARE(notes.seen().size(), 2);
            QCOMPARE(notes.seen().at(1).title, QStringLiteral("Fichier invalide."));
            QVERIFY(notes.seen().at(1).text.startsWith(
                QStringLiteral("Le fichier de tirage suivant: %1 ne peut pas être lu.\n"
                               "Le fichier doit être situé dans: %2 ...")
                    .arg(bad, f)));
        }
        // Eleven files: the limit.
        QList<MergeSource> eleven;
        // Alternate B and A eleven times; the repeats do not matter, only the count.
        for (int i = 0; i < 11; ++i)
            eleven.append(i % 2 ? MergeSource{"A.dat", f} : MergeSource{"B.dat", f});
        notes.clear();
        // Eleven sources are refused with "Limite atteinte." as the last box, so ten is the most
        // allowed.
        QCOMPARE(mergeManualGames(false, QStringLiteral("N"), eleven), MergeRun::Refused);
        QCOMPARE(notes.seen().last().title, QStringLiteral("Limite atteinte."));
        QCOMPARE(QDir(m_games).entryList(QDir::Files), before);
    }

    // A source that disappears after the checks stops the merge. No result file is written and no
    // end box is shown.
    void sourceVanishingDuringTheMergeLeavesNoFile()
    {
        QByteArray a = blankLotto();
        typeCard(a, 1, 1);
        writeGame(QStringLiteral("A.dat"), a);
        writeGame(QStringLiteral("B.dat"), blankLotto());
        const QString f = m_games + u'/';
        // The second source goes while the first is copied.
        const QByteArray blank = blankLotto();
        // The callback is given the number of sources started so far. At 1, while A is being
        // copied, B is deleted.
        const MergeOutcome out =
            CreaCarteTransfertFus(blank, {{"A.dat", f}, {"B.dat", f}}, [f](int begun) {
                if (begun == 1)
                    QFile::remove(f + "B.dat");
            });
        QVERIFY(out.unusable);
        QCOMPARE(out.unusable->name, QStringLiteral("B.dat"));
        QVERIFY(out.file.isEmpty());

        // Through the whole merge: no game, no tag, no "Traitement terminé.".
        writeGame(QStringLiteral("B.dat"), blankLotto());
        RecordingNotifier notes;
        // The source is removed while the question is open. Returning NoButton is not a refusal:
        // the merge goes on to the copy and finds B gone.
        notes.responder = [f](const Notice &n) {
            if (n.text.startsWith(u"Voulez-vous"))
                QFile::remove(f + "B.dat"); // gone between the checks and the copy
            return int(NoButton);
        };
        // Failed rather than Declined shows that the NoButton answer did not stop the merge.
        QCOMPARE(mergeManualGames(false, QStringLiteral("Nouveau"), {{"A.dat", f}, {"B.dat", f}}),
                 MergeRun::Failed);
        QVERIFY(!QFileInfo::exists(gamePath(QStringLiteral("Nouveau.dat"))));
        for (const Notice &n : notes.seen())
            QVERIFY(!n.text.startsWith(u"Traitement"));
    }

    // A game cut short still has its blank slots: only the rule of damage
    // tells it from a whole one, in the folder and from another PC alike.
    void cutShortGamesAreListedDamaged()
    {
        // A.dat is whole. Cut.dat keeps 600 records. Part.dat loses its last 200 bytes, and
        // Older.dat is the older form of a game.
        writeGame(QStringLiteral("A.dat"), blankLotto());
        writeGame(QStringLiteral("Cut.dat"), blankLotto().left(600 * R));
        // Cut inside its last card: a reader of whole records drops the part.
        writeGame(QStringLiteral("Part.dat"), blankLotto().chopped(200));
        // Its header counts fewer cards than follow it. That is the older form, listed as needing
        // an update, not as damaged.
        writeGame(QStringLiteral("Older.dat"), olderLongerThanItsCount());
        fixtures::writeBytes(m_other.filePath(QStringLiteral("Ext cut.dat")),
                             blankLotto().left(600 * R));
        fixtures::writeBytes(m_other.filePath(QStringLiteral("Ext.dat")), blankLotto());

        // Only the games folder is listed, in name order. The two files on the second drive are
        // reached through integratedMergeRow.
        const QList<MergeRow> rows = listMergeCandidates(false);
        QStringList names;
        for (const MergeRow &row : rows)
            names << row.name;
        // Part.dat sorts after Older.dat, so the damaged rows are at indexes 1 and 3.
        QCOMPARE(names, (QStringList{"A.dat", "Cut.dat", "Older.dat", "Part.dat"}));
        const MergeRow &whole = rows.at(0);
        QVERIFY(whole.damage.isEmpty());
        QCOMPARE(whole.place, manualmerge::GamesFolder.toString());
        QVERIFY(decideCheck(whole, 0).check);
        // Longer than its count is the older form, not damage.
        const MergeRow &older = rows.at(2);
        QVERIFY(older.damage.isEmpty());
        QCOMPARE(older.stateText(),
                 QStringLiteral("Fichier non valide. Nécessite une mise à jour."));

        // The third argument fills a field the cases below do not check. Both files on the second
        // drive get rows, damaged or not.
        const std::optional<MergeRow> external =
            integratedMergeRow(QStringLiteral("Ext cut.dat"), m_other.path(), QStringLiteral("x"));
        const std::optional<MergeRow> externalWhole =
            integratedMergeRow(QStringLiteral("Ext.dat"), m_other.path(), QStringLiteral("x"));
        QVERIFY(external && externalWhole);
        QCOMPARE(externalWhole->place, manualmerge::OtherFolder.toString());
        QVERIFY(decideCheck(*externalWhole, 0).check);

        // Part.dat gives 11200 records to cutLottoLine. With the file cut inside its last record,
        // a reader of whole records counts one record fewer than the whole file holds.
        const QList<QPair<MergeRow, QString>> damaged{
            {rows.at(1), cutLottoLine("Cut.dat", 600)},
            {rows.at(3), cutLottoLine("Part.dat", 11200)},
            {*external, cutLottoLine("Ext cut.dat", 600)}};
        for (const auto &[row, line] : damaged) {
            QCOMPARE(row.damage, line);
            QCOMPARE(GameFile::cutShortReason(row.path()), std::optional<QString>(line));
            QCOMPARE(row.stateText(), line);
            QVERIFY(row.code().isEmpty());
            QCOMPARE(row.place, manualmerge::NotMergeable.toString());
            // Its own box alone, whatever else is checked.
            for (int checked : {0, 10}) {
                // A damaged row is refused for its damage alone, even when ten are already
                // checked: the limit flag stays off, so only one box is shown.
                const CheckDecision d = decideCheck(row, checked);
                QVERIFY(d.damaged && !d.check && !d.limitReached && !d.notMergeable);
            }
        }
    }

    // A source cut short after it was chosen stops the merge before anything
    // is written, its box naming the file and its damage.
    void cutShortSourceStopsTheMerge_data()
    {
        // Each row gives the size B.dat is cut to and the damage line expected for that size.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("line");
        QTest::newRow("600 records") << qint64(600) * R << cutLottoLine("B.dat", 600);
        QTest::newRow("inside its last card")
            << qint64(blankLotto().size() - 200) << cutLottoLine("B.dat", 11200);
        // Too few blank slots left: the status alone would call it an older game.
        QTest::newRow("5 records") << qint64(5) * R << cutLottoLine("B.dat", 5);
    }

    // B.dat is cut in two ways: while A is being copied, and after it was chosen but before the
    // question is answered. In both cases the merge stops with B named and its damage given, and
    // nothing is written.
    void cutShortSourceStopsTheMerge()
    {
        QFETCH(qint64, size);
        QFETCH(QString, line);
        QByteArray a = blankLotto();
        typeCard(a, 1, 1);
        writeGame(QStringLiteral("A.dat"), a);
        writeGame(QStringLiteral("B.dat"), blankLotto());
        const QString f = m_games + u'/';
        const QString b = f + QStringLiteral("B.dat");

        // Cut while the first source is copied.
        const MergeOutcome out =
            CreaCarteTransfertFus(blankLotto(), {{"A.dat", f}, {"B.dat", f}}, [&](int begun) {
                // The cut happens only once A, the first source, is under way, so the damage is
                // found when B is opened.
                if (begun == 1)
                    QFile::resize(b, size);
            });
        // The stop leaves no merged bytes and no error lines, only the unusable source and its
        // damage line.
        QVERIFY(out.unusable);
        QCOMPARE(out.unusable->name, QStringLiteral("B.dat"));
        QCOMPARE(out.damage, line);
        QVERIFY(out.file.isEmpty());
        QVERIFY(out.errors.isEmpty());

        // Cut once chosen, before the merge is asked for: the question, then
        // the box, no game and no "Traitement terminé.".
        const QStringList before = QDir(m_games).entryList(QDir::Files);
        // The question comes first, so the damage is found after Yes. The box shown is the second
        // of exactly two.
        RecordingNotifier notes;
        notes.answerNext(Yes);
        QCOMPARE(mergeManualGames(false, QStringLiteral("Soir"), {{"A.dat", f}, {"B.dat", f}}),
                 MergeRun::Failed);
        QCOMPARE(QDir(m_games).entryList(QDir::Files), before);
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen().at(1).title, QStringLiteral("Fichier invalide."));
        // The box text is the unusable-source text with the damage line added as its reason.
        QCOMPARE(notes.seen().at(1).text,
                 notices::withReason(unusableText(QStringLiteral("B.dat"), f), line));
    }

    // A disk that fails after 100000 bytes stops the write of the result. No file is left and no
    // merged callback or list refresh runs. The failure box ends with the system's reason for
    // ENOSPC, and neither the end box nor the bingo creation box appears.
    void failedWriteOfTheResultLeavesNothing()
    {
        writeGame(QStringLiteral("A.dat"), blankBingo());
        writeGame(QStringLiteral("B.dat"), blankBingo());
        const QString f = m_games + u'/';
        int listChanged = 0;
        gameListHooks().refreshGameList = [&listChanged] { ++listChanged; };
        RecordingNotifier notes;
        bool merged = false;
        MergeOptions options;
        options.merged = [&merged](const QStringList &) { merged = true; };
        {
            // The failing disk applies only inside this block, so the file reads and folder
            // listing below use the real disk.
            FullDisk full(FailingDevice::Failure::AfterBytes, 100000);
            QCOMPARE(mergeManualGames(true, QStringLiteral("Plein"), {{"A.dat", f}, {"B.dat", f}},
                                      options),
                     MergeRun::Failed);
        }
        // The merged callback must not run, because error lines belong to a merge that reached the
        // disk.
        QVERIFY(!merged);
        QCOMPARE(listChanged, 0);
        QCOMPARE(QDir(m_games).entryList(QDir::Files),
                 (QStringList{QStringLiteral("A.dat"), QStringLiteral("B.dat")}));
        QCOMPARE(notes.seen().last().title, Lgn(319));
        // The usual lines, then the disk's own reason.
        QCOMPARE(notes.seen().last().text,
                 notices::withReason(Lgns({338, 327}), systemReason(ENOSPC)));
        for (const Notice &n : notes.seen())
            QVERIFY(!n.text.startsWith(u"Traitement") && n.title != Lgn(305));
        gameListHooks() = {};
    }

    // The own identity, an empty identity and "mine" all give "Sur ce Pc", so case is ignored and
    // an empty identity counts as this PC. Other identities are numbered by their place in sorted
    // order, again ignoring case: "aa" and "AA" give N° 1, "mm" N° 2 and "zz" N° 3. The trailing
    // space is part of the label.
    void originsNumberExternalIdentities()
    {
        const QString own = QStringLiteral("MINE");
        // Labels come back in the order of the input, not the sorted order.
        QCOMPARE(originLabels({own, "zz", "", "aa", "mm", "AA", "mine"}, own),
                 (QStringList{"Sur ce Pc", "Pc Externe N°: 3 ", "Sur ce Pc", "Pc Externe N°: 1 ",
                              "Pc Externe N°: 2 ", "Pc Externe N°: 1 ", "Sur ce Pc"}));
    }

    // decideCheck takes a state code and the number already checked. "NOUV", even with a trailing
    // space, can be checked while fewer than ten are checked. At ten the limit flag is raised, and
    // a code other than "NOUV" also raises the not-mergeable flag. An empty code at zero raises
    // nothing.
    void checkRule()
    {
        // The trailing space in "NOUV " is ignored.
        QVERIFY(decideCheck(QStringLiteral("NOUV "), 9).check);
        // Ten already checked is the limit, whatever the code.
        const CheckDecision full = decideCheck(QStringLiteral("NOUV"), 10);
        QVERIFY(!full.check && full.limitReached && !full.notMergeable);
        // Both reasons are reported together, so the window can show both boxes.
        const CheckDecision both = decideCheck(QStringLiteral("MAJP"), 10);
        QVERIFY(!both.check && both.limitReached && both.notMergeable);
        const CheckDecision none = decideCheck(QString(), 0);
        QVERIFY(!none.check && !none.limitReached && !none.notMergeable);
    }

    // The window lists only games of its kind, reports progress as it reads files, and checks at
    // most ten rows. It refuses a row needing an update, treats Space as a click, stays busy
    // during a merge, and shows the merge's error lines.
    void windowListsChecksAndMerges()
    {
        // Eleven lotto games, a bingo one (not listed), an old one, a bad one.
        for (int i = 0; i < 11; ++i) {
            // Each game types its own card from 100 to 110, so the games do not clash with each
            // other.
            QByteArray bytes = blankLotto();
            typeCard(bytes, 100 + i, 100 + i);
            // L01 also types card 100, so it clashes with L00 and the merge must report it.
            if (i == 1)
                typeCard(bytes, 100, 100);
            writeGame(QStringLiteral("L%1.dat").arg(i, 2, 10, QChar(u'0')), bytes);
        }
        // The bingo game is not listed in a lotto window, and "M bad.dat" is too short to be a
        // game. Both still count in the listing progress.
        writeGame(QStringLiteral("Bingo.dat"), blankBingo());
        QVERIFY(fixtures::writeOlderManualGame(gamePath(QStringLiteral("Old.dat"))));
        writeGame(QStringLiteral("M bad.dat"), "abc");

        QList<QPair<int, int>> progress;
        TFrmFusionTirage w;
        w.setBingo(false);
        // Called once per file read, with the number read so far and the total.
        w.listingProgress = [&progress](int seen, int total) { progress.append({seen, total}); };
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Fusionner des tirages manuels."));
        QCOMPARE(w.BtnLanctFusion->text(), QStringLiteral("Démarrer la fusion."));
        QCOMPARE(w.BtnLanctExtraction->text(),
                 QStringLiteral("EXTRAIRE UN FICHIER\n[  Pour fusion sur un autre pc ]"));
        QVERIFY(!w.RadB_Loto->isEnabled() && w.RadB_Loto->isChecked());
        // Eleven lotto games plus Old.dat. Old.dat is listed, last, because it is a game in need
        // of an update.
        QCOMPARE(w.sListView1->topLevelItemCount(), 12);
        // Fourteen files are read, one report each, ending at (14, 14). Files that are not listed
        // are still reported.
        QCOMPARE(progress.size(), 14);
        QCOMPARE(progress.last(), qMakePair(14, 14));
        QTreeWidgetItem *old = w.sListView1->topLevelItem(11);
        QCOMPARE(old->text(1), QStringLiteral("Old.dat"));
        QCOMPARE(old->text(2), QStringLiteral("Fichier non valide. Nécessite une mise à jour."));
        QCOMPARE(old->text(3), QStringLiteral("MAJP"));
        QCOMPARE(w.sListView1->topLevelItem(0)->text(0), QStringLiteral("Sur ce Pc"));
        QCOMPARE(w.sListView1->topLevelItem(0)->text(2),
                 QStringLiteral("Fichier valide et fusionnable."));

        RecordingNotifier notes;
        // Clicks check the first ten rows. The eleventh is refused with one "Limite atteinte."
        // box.
        for (int i = 0; i < 11; ++i)
            w.sListview1Click(w.sListView1->topLevelItem(i));
        // Ten rows checked, the limit, matching the count in the info label.
        QCOMPARE(w.ComptageLWChecked(), 10);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, QStringLiteral("Limite atteinte."));
        QCOMPARE(w.LblInfos->text(),
                 QStringLiteral("Nombre de fichiers à fusionner: 10 - [en sélection]"));
        // Both refusals can follow one click.
        notes.clear();
        // With ten checked, Old.dat breaks both rules, and each gives its own box.
        w.sListview1Click(old);
        QCOMPARE(notes.seen().size(), 2);

        // Keep two: L00 and L01 both hold card 100.
        for (int i = 2; i < 10; ++i)
            w.sListview1Click(w.sListView1->topLevelItem(i));
        // Clicks on rows 2 to 9 uncheck them, leaving L00 and L01 checked.
        QCOMPARE(w.ComptageLWChecked(), 2);
        notes.clear();
        w.sListview1Click(old);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, QStringLiteral("Fichier invalide."));
        QCOMPARE(old->checkState(0), Qt::Unchecked);
        // Space on a row is a click.
        w.sListView1->setCurrentItem(w.sListView1->topLevelItem(10));
        // Space on the current row toggles its check, like a click: first on, then off.
        QTest::keyClick(w.sListView1, Qt::Key_Space);
        QCOMPARE(w.ComptageLWChecked(), 3);
        QTest::keyClick(w.sListView1, Qt::Key_Space);
        QCOMPARE(w.ComptageLWChecked(), 2);
        notes.clear();
        // While the merge runs, the window takes no second merge.
        bool busyAtQuestion = false;
        // Runs while the question box is open, so it sees the window in the middle of the merge.
        // It records whether the window is busy and whether the button and list are disabled.
        notes.responder = [&w, &busyAtQuestion](const Notice &n) {
            if (n.text.startsWith(u"Voulez-vous"))
                busyAtQuestion =
                    w.isBusy() && !w.BtnLanctFusion->isEnabled() && !w.sListView1->isEnabled();
            return int(NoButton);
        };
        w.EdtNomNouveauTirage->setText(QStringLiteral("Salle complète"));
        // NoButton does not stop the merge: the new game is written and its error lines are shown.
        w.BtnLanctFusion->click();
        QVERIFY(busyAtQuestion);
        QVERIFY(QFileInfo(gamePath(QStringLiteral("Salle complète.dat"))).isFile());
        QCOMPARE(w.errorLines(),
                 QStringList{QStringLiteral("Carte: 100 - Déjà renseignée - Bloquée pour: "
                                            "L01.dat")});
        QCOMPARE(w.LstBoxErreurs->model()->rowCount(), 1);
        QVERIFY(w.EdtNomNouveauTirage->text().isEmpty());
        QVERIFY(w.isEnabled() && !w.isBusy());
        QVERIFY(notes.seen().last().text.startsWith(u"Traitement terminé."));
    }

    // By clicks: a game cut short is listed with its damage and can't be
    // checked; one cut once checked stops the merge, and the organiser goes
    // on with a whole game in its place.
    void windowRefusesGamesCutShort()
    {
        // A, B and C each type one card: A card 1, B card 2, C card 3. The result later shows
        // which sources took part.
        for (const char *name : {"A.dat", "B.dat", "C.dat"}) {
            QByteArray bytes = blankLotto();
            // The first letter of the name minus 'A', plus 1, gives the card number: A gives 1, B
            // gives 2, C gives 3.
            typeCard(bytes, name[0] - 'A' + 1, name[0] - 'A' + 1);
            writeGame(QString::fromLatin1(name), bytes);
        }
        writeGame(QStringLiteral("Cut.dat"), blankLotto().left(600 * R));
        const QString f = m_games + u'/';
        RecordingNotifier notes;
        TFrmFusionTirage w;
        w.setBingo(false);
        w.show();
        // The window must be active for the clicks, the typing and the focus checks that follow.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.sListView1->topLevelItemCount(), 4);
        QTreeWidgetItem *cut = w.sListView1->topLevelItem(3);
        QCOMPARE(cut->text(1), QStringLiteral("Cut.dat"));
        QCOMPARE(cut->text(2), cutLottoLine("Cut.dat", 600));
        QVERIFY(cut->text(3).isEmpty());

        // Clicking the damaged row leaves it unchecked and shows its box, and focus stays on the
        // list.
        clickRow(w, 3);
        QCOMPARE(cut->checkState(0), Qt::Unchecked);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, QStringLiteral("Fichier invalide."));
        QCOMPARE(notes.seen().at(0).text,
                 notices::withReason(unusableText(QStringLiteral("Cut.dat"), f),
                                     cutLottoLine("Cut.dat", 600)));
        FOCUS_IS(w.sListView1);

        clickRow(w, 0);
        clickRow(w, 1);
        QCOMPARE(w.ComptageLWChecked(), 2);
        FOCUS_IS(w.sListView1);
        QCOMPARE(vqtest::clickAndFocus(w.EdtNomNouveauTirage), w.EdtNomNouveauTirage);
        vqtest::typeAtPace(QStringLiteral("Soir"));
        QCOMPARE(w.EdtNomNouveauTirage->text(), QStringLiteral("Soir"));

        // B is cut short on disk once checked.
        const QByteArray cutB = blankLotto().left(600 * R);
        // B is rewritten to 600 records after it was checked, so the damage can only be found when
        // the merge runs.
        QVERIFY(fixtures::writeBytes(f + QStringLiteral("B.dat"), cutB));
        const QString result = f + QStringLiteral("Soir.dat");
        notes.clear();
        notes.answerNext(Yes);
        // After the failed merge, focus returns to the name field. The typed name "Soir" is kept
        // for the next try.
        QCOMPARE(vqtest::clickAndFocus(w.BtnLanctFusion), w.EdtNomNouveauTirage);
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen().at(0).text,
                 QStringLiteral("Voulez-vous réaliser la fusion maintenant ?"));
        QCOMPARE(notes.seen().at(1).title, QStringLiteral("Fichier invalide."));
        QCOMPARE(notes.seen().at(1).text,
                 notices::withReason(unusableText(QStringLiteral("B.dat"), f),
                                     cutLottoLine("B.dat", 600)));
        QVERIFY(!QFileInfo::exists(result));
        QCOMPARE(fixtures::readBytes(f + QStringLiteral("B.dat")), cutB);
        QVERIFY(w.errorLines().isEmpty());
        QCOMPARE(w.EdtNomNouveauTirage->text(), QStringLiteral("Soir"));
        QVERIFY(w.isEnabled() && !w.isBusy());

        // B unchecked, C checked in its place: the merge goes through.
        clickRow(w, 1);
        // Row 1 (B) was checked, so this click unchecks it; the next one checks C.
        clickRow(w, 2);
        QCOMPARE(w.sListView1->topLevelItem(1)->checkState(0), Qt::Unchecked);
        QCOMPARE(w.sListView1->topLevelItem(2)->checkState(0), Qt::Checked);
        QCOMPARE(w.ComptageLWChecked(), 2);
        FOCUS_IS(w.sListView1);
        notes.clear();
        notes.answerNext(Yes);
        // The merge goes through with A and C, so the result holds cards 1 and 3 typed, while card
        // 2 stays a blank slot.
        vqtest::clickAndFocus(w.BtnLanctFusion);
        // The progress window showed: offscreen, no window manager hands the
        // activation back (the wm suite checks that), so the window's own
        // keyboard is what tells.
        QCOMPARE(w.focusWidget(), w.EdtNomNouveauTirage);
        QVERIFY(notes.seen().last().text.startsWith(u"Traitement terminé."));
        const QByteArray merged = fixtures::readBytes(result);
        QCOMPARE(merged.size(), blankLotto().size());
        QCOMPARE(recordAt(merged, 1).text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(recordAt(merged, 3).text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(recordAt(merged, 2).text(TCarte::EtatCarte), QStringLiteral("Z"));
        QVERIFY(w.EdtNomNouveauTirage->text().isEmpty());
    }

    // Three games from another PC are integrated through the child window. They are numbered by
    // the sorted order of their identities. A file that cannot be read is not added, and an
    // integrated row cannot be extracted again.
    void windowIntegratesFilesFromOtherPcs()
    {
        writeGame(QStringLiteral("Local.dat"), blankBingo());
        const QStringList ids{QStringLiteral("f0000000-0000-4000-8000-000000000000"),
                              QStringLiteral("10000000-0000-4000-8000-000000000000"),
                              QStringLiteral("a0000000-0000-4000-8000-000000000000")};
        // The identities sort as "1..." < "a..." < "f...", so Pc0 becomes N° 3, Pc1 N° 1 and Pc2
        // N° 2.
        for (int i = 0; i < 3; ++i)
            extractedElsewhere(QStringLiteral("Pc%1.dat").arg(i), blankBingo(), ids[i]);
        // Five bytes is too short to be a game. It is used below to check that an unreadable file
        // is refused.
        fixtures::writeBytes(m_other.filePath(QStringLiteral("Bad.dat")), "short");

        TFrmFusionTirage w;
        w.setBingo(true);
        QStringList children;
        int next = 0;
        // Stands in for showing the child window. It checks the window is the integration window
        // for bingo, picks the next Pc file, browses, finishes, and checks that the window closed.
        w.showChild = [&](QDialog &window, const QString &className) {
            children << className;
            auto *in = dynamic_cast<TZZIntegrerFrm *>(&window);
            QVERIFY(in);
            QCOMPARE(in->TypeJeuIntgr, QStringLiteral("Bn"));
            window.show();
            QCOMPARE(in->LblNomFichierIntegration->text(), QStringLiteral("..."));
            const QString file = m_other.filePath(QStringLiteral("Pc%1.dat").arg(next++));
            // Stands in for the file dialog, so the folder label is filled from the chosen file's
            // path.
            in->chooseFile = [file](QWidget *) { return file; };
            in->BtnParcourirIntegrer->click();
            QCOMPARE(in->LblCheminDossierIntegration->text(), m_other.path() + u'/');
            in->BtnTerminerIntegration->click();
            QVERIFY(!window.isVisible());
        };
        w.show();
        RecordingNotifier notes;
        // One click per file. Each opens a child that integrates the next Pc file in turn.
        for (int i = 0; i < 3; ++i)
            w.BtnLanctIntegration->click();
        QCOMPARE(children.size(), 3);
        // One local game plus the three integrated ones. The integrated rows show their folder and
        // the code "NOUV".
        QCOMPARE(w.sListView1->topLevelItemCount(), 4);
        QCOMPARE(w.sListView1->topLevelItem(0)->text(0), QStringLiteral("Sur ce Pc"));
        // Rows follow the order of integration; their numbers follow the sorted identities.
        QCOMPARE(w.sListView1->topLevelItem(1)->text(0), QStringLiteral("Pc Externe N°: 3 "));
        QCOMPARE(w.sListView1->topLevelItem(2)->text(0), QStringLiteral("Pc Externe N°: 1 "));
        QCOMPARE(w.sListView1->topLevelItem(3)->text(0), QStringLiteral("Pc Externe N°: 2 "));
        QCOMPARE(w.sListView1->topLevelItem(2)->text(2), m_other.path() + u'/');
        QCOMPARE(w.sListView1->topLevelItem(2)->text(3), QStringLiteral("NOUV"));

        // An unreadable file handed over directly is not added.
        notes.clear();
        // Hands a file name and folder straight to the window, skipping the child window.
        w.Nom_Fich_AIntegrer = QStringLiteral("Bad.dat");
        w.Chem_Fich_AIntegrer = m_other.path() + u'/';
        // The file is too short to be a game, so a "Remarque." box is shown and the list keeps
        // four rows.
        w.BtnAjoutFichParcourirClick();
        QCOMPARE(w.sListView1->topLevelItemCount(), 4);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, QStringLiteral("Remarque."));

        // An integrated file can't be extracted again from here.
        w.sListview1Click(w.sListView1->topLevelItem(2));
        notes.clear();
        // The selected row came from another PC, so extraction is refused with a box and no child
        // window opens.
        w.BtnLanctExtraction->click();
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY(
            notes.seen().at(0).text.startsWith(u"Ce fichier n'est pas disponible à l'extraction."));
        QCOMPARE(children.size(), 3);
    }

    // The hub's Merge button opens the merge window through the openMerge hook and passes along
    // the hub's progress reporter. With two games listed, the hub's gauge ends at a maximum of 2
    // and a value of 2.
    void hubGaugeFollowsTheListing()
    {
        writeGame(QStringLiteral("A.dat"), blankLotto());
        writeGame(QStringLiteral("B.dat"), blankLotto());
        bool opened = false;
        // Replaces the real opening of the merge window. It checks a lotto merge was asked for and
        // wires the progress reporter given by the hub into the window, so the listing moves the
        // hub's gauge.
        manualGameWindows().openMerge = [&opened](bool bingo, const auto &progress) {
            opened = true;
            QVERIFY(!bingo);
            TFrmFusionTirage w;
            w.setBingo(bingo);
            w.listingProgress = progress;
            w.show();
        };
        TFrmCreaTirMan hub;
        hub.show();
        hub.BtnLancementFusion->click();
        QVERIFY(opened);
        // The gauge's maximum and value both come from the window's listing of the two games.
        QCOMPARE(hub.sGauge1->maximum(), 2);
        QCOMPARE(hub.sGauge1->value(), 2);
    }
};

// Builds the test executable's main function, which runs every private slot of the class in
// declaration order.
VQ_TEST_MAIN(TestManualMerge)
#include "test_manual_merge.moc"
