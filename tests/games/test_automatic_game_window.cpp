/*
 * Tests the automatic game creation window TfrmCreaTir from its buttons: each test types a name,
 * clicks the launch button and checks the notices caught by RecordingNotifier, the files in the
 * shared games folder and the game-list hooks. initTestCase points those hooks at m_refreshes and
 * m_recent once, and init clears them before every test. Failures are forced with a missing
 * folder, a folder that refuses new files, or a whole-file interposer, while SeededRandomSource
 * and ClosingSource replace the window's random draws.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "platform/file_writes.h"

#include "game_fixtures.h"
#include "games/automatic_game_window.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/random_source.h"
#include "platform/notices.h"
#include "platform/system_reasons.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// What the system says when a file is made in `folder`, in the table's words.
QString refusal(const char *folder)
{
    // Only the open matters: its error, put in the table's words, is the reason expected in a
    // notice, and an empty answer means the folder accepted the file.
    QFile probe(QString::fromLatin1(folder) + QStringLiteral("/probe"));
    return probe.open(QIODevice::WriteOnly) ? QString() : systemReasonOfText(probe.errorString());
}

QString joined(std::initializer_list<int> numbers)
{
    // Each number is looked up with Lgn and the texts stacked one per line, so joined({331, 332,
    // 333}) gives three lines.
    QStringList out;
    for (int n : numbers)
        out << Lgn(n);
    return out.join(u'\n');
}

// Tries to close the window from inside the creation, as an impatient user.
class ClosingSource : public RandomSource {
public:
    // Filled in on the first draw only: whether the close was tried, whether the window stayed
    // visible, and whether the gauge alone was showing.
    struct Seen {
        bool tried = false;
        bool stayedOpen = false;
        bool gaugeShown = false;
    };
    ClosingSource(TfrmCreaTir &window, Seen &seen) : m_window(window), m_seen(seen), m_inner(11) {}
    // Every draw is passed to a source seeded with 11, so the game is still made; only the first
    // draw also tries to close.
    int bounded(int low, int high) override
    {
        if (!m_seen.tried) {
            m_seen.tried = true;
            // Both close and reject are tried, since either could end a dialog; the window must
            // ignore both while it creates.
            m_window.close();
            m_window.reject();
            m_seen.stayedOpen = m_window.isVisible();
            m_seen.gaugeShown = m_window.GbxGauge->isVisible() && !m_window.GbxCreation->isVisible()
                                && !m_window.BtnLancement->isVisible();
        }
        return m_inner.bounded(low, high);
    }

private:
    TfrmCreaTir &m_window;
    Seen &m_seen;
    SeededRandomSource m_inner;
};

} // namespace

class TestFrmCreaTir : public QObject {
    Q_OBJECT

    QString m_folder;
    // Calls of the refresh hook since init.
    int m_refreshes = 0;
    // Paths given to the new-game hook since init.
    QStringList m_recent;

    QStringList gameFiles() const
    {
        // Sorted by name, so two listings compare equal exactly when the folder holds the same
        // files.
        return QDir(m_folder).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        m_folder = fixtures::makeGamesFolder();
        // The hooks stay set for the whole suite; init clears what they gathered.
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
        gameListHooks().recordNewGame = [this](const QString &p) { m_recent << p; };
    }

    void init()
    {
        m_refreshes = 0;
        m_recent.clear();
    }

    void showPreparesTheWindow()
    {
        TfrmCreaTir w;
        w.show();
        QCOMPARE(w.windowTitle(), Lgn(77));
        QVERIFY(w.GbxCreation->isVisible());
        QVERIFY(!w.GbxGauge->isVisible());
        QVERIFY(w.BtnLancement->isVisible());
        QVERIFY(w.RbtChoixLoto->isChecked());
        QCOMPARE(w.EdtNomTirage->maxLength(), 60);
        QVERIFY(w.EdtNomTirage->text().isEmpty());

        // Choosing a kind relabels both the button and the gauge box.
        w.RbtChoixBingo->click();
        QCOMPARE(w.BtnLancement->text(), QStringLiteral("Créer Jeu de Bingo"));
        QCOMPARE(w.GbxGauge->title(), QStringLiteral("Nouveau Bingo"));
        w.RbtChoixLoto->click();
        QCOMPARE(w.BtnLancement->text(), QStringLiteral("Créer Jeu de Loto"));
        QCOMPARE(w.GbxGauge->title(), QStringLiteral("Nouveau Loto"));
    }

    void badNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString() << Lgn(330);
        QTest::newRow("blank") << QStringLiteral("   ") << Lgn(330);
        // Exis|tant is cleaned to Exis-tant, which already exists, so the check is made on the
        // cleaned name.
        QTest::newRow("taken") << QStringLiteral("Existant") << joined({331, 332, 333});
        QTest::newRow("taken once cleaned")
            << QStringLiteral("Exis|tant") << joined({331, 332, 333});
    }
    void badNamesWriteNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        // Both taken names are written before every row, so the listing taken after them stays the
        // same whatever the row.
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Existant.dat"), "old"));
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Exis-tant.dat"), "old"));
        const QStringList before = gameFiles();

        RecordingNotifier notes;
        TfrmCreaTir w;
        w.show();
        w.EdtNomTirage->setText(typed);
        w.BtnLancement->click();

        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, Lgn(302));
        QCOMPARE(notes.seen().at(0).text, text);
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Information);
        QVERIFY(w.isVisible()); // stays open for another name
        QVERIFY(w.GbxCreation->isVisible());
        QCOMPARE(gameFiles(), before);
        QCOMPARE(fixtures::readBytes(m_folder + QStringLiteral("/Existant.dat")),
                 QByteArray("old"));
        QCOMPARE(m_refreshes, 0);
    }

    void missingGamesFolder()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        w.setGamesFolder(vqtest::sandboxDir() + QStringLiteral("/no-such-folder"));
        w.show();
        w.EdtNomTirage->setText(QStringLiteral("Loto"));
        w.BtnLancement->click();
        // The window reports the missing folder and does not create it.
        QCOMPARE(notes.texts(), QStringList{joined({313, 312})});
        QVERIFY(!QDir(vqtest::sandboxDir() + QStringLiteral("/no-such-folder")).exists());
    }

    void lottoGameWithASlash()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        // A fixed seed draws the same cards on every run.
        w.setRandomSource(std::make_unique<SeededRandomSource>(17));
        w.show();
        w.EdtNomTirage->setText(QStringLiteral("Loto/Samedi"));
        w.BtnLancement->click();

        // The slash becomes a dash in the file name.
        const QString path = m_folder + QStringLiteral("/Loto-Samedi.dat");
        QVERIFY(QFile::exists(path));
        // 11201 × 573 = 6,418,173 bytes; the bingo game below is 10001 × 573 = 5,730,573.
        QCOMPARE(QFileInfo(path).size(), qint64(11201) * 573);
        // A lotto game reads back an empty type, while the bingo game below reads US.
        QCOMPARE(RechercheTypeTir(QStringLiteral("Loto-Samedi.dat")), QString());
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, Lgn(305));
        QCOMPARE(notes.seen().at(0).text, joined({335, 336, 337}));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Information);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(m_recent, QStringList{path});
        // isVisibleTo checks the box against its own window, which is now hidden.
        QVERIFY(w.GbxCreation->isVisibleTo(&w)); // controls restored

        // The same name again is refused and the game is kept.
        const QByteArray game = fixtures::readBytes(path);
        notes.clear();
        TfrmCreaTir again;
        again.show();
        again.EdtNomTirage->setText(QStringLiteral("Loto/Samedi"));
        again.BtnLancement->click();
        QCOMPARE(notes.texts(), QStringList{joined({331, 332, 333})});
        QCOMPARE(fixtures::readBytes(path), game);
    }

    void bingoGameIsNoRecentGame()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        w.show();
        w.RbtChoixBingo->click();
        // The spaces around the name are dropped, giving Bingo du club.dat.
        w.EdtNomTirage->setText(QStringLiteral("  Bingo du club  "));
        w.BtnLancement->click();
        QCOMPARE(RechercheTypeTir(QStringLiteral("Bingo du club.dat")), QStringLiteral("US"));
        QCOMPARE(QFileInfo(m_folder + QStringLiteral("/Bingo du club.dat")).size(),
                 qint64(10001) * 573);
        QCOMPARE(notes.texts(), QStringList{joined({335, 336, 337})});
        QCOMPARE(m_refreshes, 1);
        // Only the lotto game above reached the new-game hook.
        QVERIFY(m_recent.isEmpty());
    }

    // The system's reason stands below the texts, which blame reading.
    void failedWriteShowsTheErrorAndRefreshesNothing()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        w.setGamesFolder(QStringLiteral("/proc/self")); // exists, and refuses new files, root too
        w.show();
        // Waiting for the window to be active lets the typed keys and the click reach the widgets
        // as a user's would.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.EdtNomTirage->setFocus();
        QTest::keyClicks(w.EdtNomTirage, QStringLiteral("Perdu"));
        QTest::mouseClick(w.BtnLancement, Qt::LeftButton);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).title, Lgn(319));
        // The system's text stands two lines below the table's, and is what refusal gets from its
        // own failed open in the same folder.
        QCOMPARE(notes.seen().at(0).text,
                 joined({338, 327}) + QStringLiteral("\n\n") + refusal("/proc/self"));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Error);
        QVERIFY(!QFile::exists(QStringLiteral("/proc/self/Perdu.dat")));
        // On failure the window still closes, with its creation controls back and the gauge
        // hidden.
        QVERIFY(!w.isVisible());
        QCOMPARE(m_refreshes, 0);
        QVERIFY(m_recent.isEmpty());
        QVERIFY(w.GbxCreation->isVisibleTo(&w));
        QVERIFY(!w.GbxGauge->isVisibleTo(&w));
    }

    // Another program takes the name while the game is being written: the
    // organiser hears that the name is taken, and the other file stays.
    void nameTakenDuringTheWrite()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        w.setGamesFolder(m_folder);
        w.show();
        w.EdtNomTirage->setText(QStringLiteral("Course"));
        const QString path = m_folder + QStringLiteral("/Course.dat");
        // The interposer first puts another file at the path, then wraps the window's file; its
        // limit of 2^30 = 1,073,741,824 bytes lets a whole game through, so only the name clash
        // can cause the refusal.
        setWholeFileInterposer([&](QIODevice &file) {
            fixtures::writeBytes(path, "theirs");
            return std::make_unique<FailingDevice>(file, FailingDevice::Failure::AfterBytes,
                                                   qint64(1) << 30);
        });
        w.BtnLancement->click();
        // Cleared at once, so later tests write directly.
        setWholeFileInterposer({});
        QCOMPARE(notes.texts(), QStringList{joined({331, 332, 333})});
        QCOMPARE(fixtures::readBytes(path), QByteArray("theirs"));
        QCOMPARE(m_refreshes, 0);
        QVERIFY(m_recent.isEmpty());
        // Removed so the shared folder holds no Course.dat for later tests.
        QFile::remove(path);
    }

    void cannotCloseDuringCreation()
    {
        RecordingNotifier notes;
        TfrmCreaTir w;
        ClosingSource::Seen seen;
        // The source needs the window to act on, so it is made after it and handed over.
        w.setRandomSource(std::make_unique<ClosingSource>(w, seen));
        w.show();
        w.RbtChoixBingo->click();
        w.EdtNomTirage->setText(QStringLiteral("Patience"));
        w.BtnLancement->click();
        QVERIFY(seen.tried);
        QVERIFY(seen.stayedOpen);
        QVERIFY(seen.gaugeShown);
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/Patience.dat")));
        // The creation still finishes, with the usual notice.
        QCOMPARE(notes.texts(), QStringList{joined({335, 336, 337})});
        QVERIFY(!w.isVisible());
    }
};

VQ_TEST_MAIN(TestFrmCreaTir)
#include "test_automatic_game_window.moc"
