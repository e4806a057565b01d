/*
 * Tests exporting a game from the games folder to another folder, importing one back,
 * RechercheCapMan's reading of a header's kind letter, and the export window TfrmExpVx.
 * initTestCase stores the games folder under the LocaAppCart setting and points the game-list
 * refresh hook at a counter. Before each test, init empties the games folder, creates a fresh
 * temporary export folder and resets the counter; cleanup then deletes that folder. Each test
 * records notices with RecordingNotifier and checks the outcome, the exact notice texts built from
 * Lgn lines, and the files left on disk.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/file_copy_window.h"
#include "games/game_exchange.h"
#include "games/game_export_window.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using gameexchange::Outcome;

Q_DECLARE_METATYPE(gameexchange::Outcome)

namespace {

// Two-part notices are compared as two Lgn lines joined by a newline.
QString twoLines(int a, int b)
{
    return Lgn(a) + '\n' + Lgn(b);
}

// Builds a header carrying the card count and the given kind letter, followed by cards 1 to cards.
// For example, game("A") is four records.
QByteArray game(const QString &kind, int cards = 3)
{
    QList<TCarte> records{fixtures::header(QString::number(cards), {}, kind)};
    for (int i = 1; i <= cards; ++i)
        records << fixtures::card(i);
    QByteArray bytes;
    for (const TCarte &r : records)
        bytes += r.bytes();
    return bytes;
}

// Hidden files are included so that a leftover temporary file would show up. Sorting by name keeps
// comparisons stable.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestGameExchange : public QObject {
    Q_OBJECT

    QString m_games;
    // Created in init and deleted in cleanup, so each test gets an empty export folder. Deleting
    // the QTemporaryDir removes the folder and its contents.
    QTemporaryDir *m_out = nullptr;
    int m_refreshes = 0;

private slots:
    void initTestCase()
    {
        m_games = fixtures::makeGamesFolder();
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), m_games));
        // The hook stays installed for the whole run. init resets the counter, so each test sees
        // only its own refreshes.
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
    }
    void init()
    {
        QDir(m_games).removeRecursively();
        QVERIFY(QDir().mkpath(m_games));
        m_out = new QTemporaryDir;
        QVERIFY(m_out->isValid());
        m_refreshes = 0;
    }
    void cleanup()
    {
        delete m_out;
        m_out = nullptr;
    }

    void headerKind_data()
    {
        // The expected value is the header's kind letter when the header is readable. A header
        // whose Num is "1" gives an empty string. A non-numeric Num, a file one byte short of a
        // record, or an empty file gives "Z".
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kind");
        TCarte numOne = fixtures::header("3");
        numOne.setText(TCarte::Num, u"1");
        TCarte noNumber = fixtures::header("3");
        noNumber.setText(TCarte::Num, u"x");
        QTest::newRow("automatic") << game("A") << "A";
        QTest::newRow("manual") << game("M") << "M";
        QTest::newRow("other letter") << game("Q") << "Q";
        QTest::newRow("Num 1") << numOne.bytes() << "";
        QTest::newRow("Num not a number") << noNumber.bytes() << "Z";
        QTest::newRow("short file") << game("A").left(572) << "Z";
        QTest::newRow("empty file") << QByteArray() << "Z";
    }
    void headerKind()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        const QString path = m_out->filePath("g.dat");
        QVERIFY(fixtures::writeBytes(path, bytes));
        QCOMPARE(RechercheCapMan(path), kind);
        // A missing file gives an empty string, not "Z".
        QCOMPARE(RechercheCapMan(m_out->filePath("none.dat")), QString());
    }

    // The export checks in their order; each stops before anything is written.
    void exportRefusals_data()
    {
        // The rows follow the order of the checks. A blank folder is reported even when no game is
        // chosen, so the folder is checked first.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("folder"); // "OUT": the export folder
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no folder chosen") << "a.dat"
                                          << "  " << Lgn(302) << Lgn(356);
        QTest::newRow("no folder before no game") << ""
                                                  << "" << Lgn(302) << Lgn(356);
        QTest::newRow("no game selected") << ""
                                          << "OUT" << Lgn(302) << twoLines(313, 312);
        QTest::newRow("vanished game") << "gone.dat"
                                       << "OUT" << Lgn(302) << twoLines(313, 312);
        QTest::newRow("not a game") << "bad.dat"
                                    << "OUT" << Lgn(358) << twoLines(357, 312);
        QTest::newRow("folder removed") << "a.dat"
                                        << "OUT/removed" << Lgn(302) << twoLines(359, 360);
    }
    void exportRefusals()
    {
        QFETCH(QString, entry);
        QFETCH(QString, folder);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(fixtures::writeBytes(m_games + "/a.dat", game("A")));
        // A game cut to 100 bytes, shorter than one record, is what the "not a game" row selects.
        QVERIFY(fixtures::writeBytes(m_games + "/bad.dat", game("A").left(100)));
        // "OUT" becomes the temporary folder's path at run time. "OUT/removed" is a subfolder that
        // never exists.
        folder.replace("OUT", m_out->path());
        RecordingNotifier notes;
        TFileCopy copy;
        QCOMPARE(gameexchange::exportGame(entry, folder, copy), Outcome::Refused);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen()[0].title, title);
        QCOMPARE(notes.seen()[0].text, text);
        // Only the "not a game" refusal carries the error icon; the other refusals are
        // informational.
        QCOMPARE(notes.seen()[0].icon,
                 title == Lgn(358) ? NoticeIcon::Error : NoticeIcon::Information);
        // Every refusal comes before any copy, so the export folder stays empty.
        QVERIFY(filesIn(m_out->path()).isEmpty());
    }

    void exportCopiesAndAsksBeforeReplacing()
    {
        const QByteArray manual = game("M", 40);
        QVERIFY(fixtures::writeBytes(m_games + "/Soir.dat", manual));
        RecordingNotifier notes;
        TFileCopy copy;
        QCOMPARE(gameexchange::exportGame("Soir.dat", m_out->path(), copy), Outcome::Copied);
        QVERIFY(notes.seen().isEmpty()); // no message follows a copy
        QCOMPARE(fixtures::readBytes(m_out->filePath("Soir.dat")), manual);

        // The saved copy exists: 361, and No keeps both files.
        QVERIFY(fixtures::writeBytes(m_out->filePath("Soir.dat"), "older save"));
        // On No, the outcome is Declined, and both the saved copy and the game keep their bytes.
        // The question offers Yes and No.
        notes.answerNext(No);
        QCOMPARE(gameexchange::exportGame("Soir.dat", m_out->path(), copy), Outcome::Declined);
        QCOMPARE(notes.texts(), QStringList{Lgn(361)});
        QCOMPARE(notes.seen()[0].buttons, Yes | No);
        QCOMPARE(fixtures::readBytes(m_out->filePath("Soir.dat")), QByteArray("older save"));
        QCOMPARE(fixtures::readBytes(m_games + "/Soir.dat"), manual);
        notes.clear();
        // Answering Yes replaces the older save with the game's current bytes.
        notes.answerNext(Yes);
        QCOMPARE(gameexchange::exportGame("Soir.dat", m_out->path(), copy), Outcome::Copied);
        QCOMPARE(fixtures::readBytes(m_out->filePath("Soir.dat")), manual);
    }

    void importCopiesIntoTheGamesFolder()
    {
        const QByteArray automatic = game("A", 20);
        QVERIFY(fixtures::writeBytes(m_out->filePath("Samedi.dat"), automatic));
        QVERIFY(fixtures::writeBytes(m_out->filePath("Samedi.bak"), automatic));
        RecordingNotifier notes;
        TFileCopy copy;
        QCOMPARE(gameexchange::importGame(m_out->filePath("Samedi.dat"), copy), Outcome::Copied);
        // Any name is kept as it is, even one that no list shows.
        QCOMPARE(gameexchange::importGame(m_out->filePath("Samedi.bak"), copy), Outcome::Copied);
        QVERIFY(notes.seen().isEmpty());
        // Both files land in the games folder under their own names, byte for byte.
        QCOMPARE(filesIn(m_games), (QStringList{"Samedi.bak", "Samedi.dat"}));
        QCOMPARE(fixtures::readBytes(m_games + "/Samedi.dat"), automatic);

        // With a game of that name already present, import asks first. No leaves the existing game
        // unchanged.
        QVERIFY(fixtures::writeBytes(m_games + "/Samedi.dat", game("M")));
        notes.answerNext(No);
        QCOMPARE(gameexchange::importGame(m_out->filePath("Samedi.dat"), copy), Outcome::Declined);
        QCOMPARE(notes.texts(), QStringList{Lgn(370)});
        QCOMPARE(fixtures::readBytes(m_games + "/Samedi.dat"), game("M"));
    }

    void importRefusals()
    {
        QVERIFY(fixtures::writeBytes(m_out->filePath("bad.dat"), game("A").left(10)));
        RecordingNotifier notes;
        TFileCopy copy;
        // In order: a blank path, a missing file, and a 10-byte file that cannot be a game each
        // produce one notice. Only the last uses its own title and the error icon.
        QCOMPARE(gameexchange::importGame(" ", copy), Outcome::Refused);
        QCOMPARE(gameexchange::importGame(m_out->filePath("none.dat"), copy), Outcome::Refused);
        QCOMPARE(gameexchange::importGame(m_out->filePath("bad.dat"), copy), Outcome::Refused);
        QCOMPARE(notes.texts(), (QStringList{Lgn(364), twoLines(365, 312), twoLines(366, 312)}));
        QCOMPARE(notes.seen()[2].title, Lgn(367));
        QCOMPARE(notes.seen()[2].icon, NoticeIcon::Error);

        notes.clear();
        QVERIFY(fixtures::writeBytes(m_out->filePath("ok.dat"), game("A")));
        // With the games folder gone, import is refused and does not recreate it.
        QDir(m_games).removeRecursively();
        QCOMPARE(gameexchange::importGame(m_out->filePath("ok.dat"), copy), Outcome::Refused);
        QCOMPARE(notes.texts(), QStringList{twoLines(368, 369)});
        QVERIFY(!QDir(m_games).exists());
    }

    // Exporting into the games folder, or importing a game picked from it,
    // would copy a file onto itself: refused before the question.
    void copyOntoItselfIsRefused()
    {
        const QByteArray automatic = game("A", 30);
        QVERIFY(fixtures::writeBytes(m_games + "/Soir.dat", automatic));
        RecordingNotifier notes;
        TFileCopy copy;
        // The folder is spelled with "/../" through its parent, yet it is still recognised as the
        // games folder, so the comparison cannot rest on the raw path text. Both cases end as
        // Failed, not Refused.
        QCOMPARE(
            gameexchange::exportGame("Soir.dat", m_games + "/../" + QDir(m_games).dirName(), copy),
            Outcome::Failed);
        QCOMPARE(gameexchange::importGame(m_games + "/Soir.dat", copy), Outcome::Failed);
        QCOMPARE(notes.seen().size(), 2);
        for (const Notice &n : notes.seen()) {
            QCOMPARE(n.icon, NoticeIcon::Error);
            QVERIFY(n.text.contains("lui-même"));
        }
        // The game's bytes are unchanged after both attempts.
        QCOMPARE(fixtures::readBytes(m_games + "/Soir.dat"), automatic);
    }

    void windowChoosesAndRefreshesAtClose()
    {
        QVERIFY(fixtures::writeBytes(m_games + "/a.dat", game("A")));
        QVERIFY(fixtures::writeBytes(m_games + "/b.dat", game("M")));
        // With ClicLB stored as "1", the combo opens on b.dat rather than on the first entry.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1"));
        RecordingNotifier notes;
        TfrmExpVx w;
        w.Label2->setText("left over");
        QString offered;
        // chooseFolder replaces the folder dialog. Returning an empty string acts as Cancel, and
        // the current folder is captured to check what the dialog was offered.
        w.chooseFolder = [&](QWidget *, const QString &current) {
            offered = current;
            return QString(); // cancelled
        };
        w.show();
        QCOMPARE(w.windowTitle(), Lgn(103));
        QCOMPARE(w.GroupBox1->title(), LgnC(613));
        QCOMPARE(w.Button4->text(), LgnC(620));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("b.dat"));
        // Showing the window clears any text left in Label2.
        QVERIFY(w.Label2->text().isEmpty());

        w.Label1->setText(m_out->path());
        w.Button2->click(); // cancelled: the folder stays, with notice 363
        QCOMPARE(w.Label1->text(), m_out->path());
        QCOMPARE(notes.texts(), QStringList{Lgn(363)});
        QCOMPARE(offered, m_out->path());

        notes.clear();
        const QString other = m_out->filePath("other");
        QVERIFY(QDir().mkpath(other));
        w.chooseFolder = [&](QWidget *, const QString &) { return other; };
        w.Button2->click();
        QCOMPARE(w.Label1->text(), other);
        QVERIFY(notes.seen().isEmpty());
        // Button1 exports the selected game into the folder shown in Label1.
        w.Button1->click();
        QCOMPARE(filesIn(other), QStringList{"b.dat"});

        w.chooseFile = [&](QWidget *) { return other + "/b.dat"; };
        // Button3 picks a file through chooseFile, and its path appears in Label2. Button4 then
        // imports it; removing b.dat first shows that the import really copied it back.
        w.Button3->click();
        QCOMPARE(w.Label2->text(), other + "/b.dat");
        QFile::remove(m_games + "/b.dat");
        w.Button4->click();
        QCOMPARE(filesIn(m_games), (QStringList{"a.dat", "b.dat"}));
        QVERIFY(notes.seen().isEmpty());
        QVERIFY(w.isEnabled());

        // The game list is refreshed only when the window closes, once, and not after each import
        // or export.
        QCOMPARE(m_refreshes, 0);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(m_refreshes, 1);
    }
};

VQ_TEST_MAIN(TestGameExchange)
#include "test_game_exchange.moc"
