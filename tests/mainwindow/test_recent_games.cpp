/*
 * Tests the recent-games list in two layers: the recentgames routines run on table-driven inputs
 * with a file-existence test built in memory, and the main window's behaviour as games are
 * created, recalled by button and cleared. Slots are fixed arrays of recentgames::kSlots strings,
 * turned to and from QStringList here so that rows and results read as plain lists. Persisted
 * state is read back setting by setting. Each test starts from a reset sandbox and a fresh
 * RecordingNotifier, which records notices and scripts the answer to the clearing question.
 */
#include "vq_test.h"

#include "main_window_fixture.h"
#include "mainwindow/frame_bar.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recent_games.h"
#include "platform/notices.h"
#include "platform/settings_store.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>

using recentgames::Slots;

namespace {

// Copies the list into the slots in order and leaves every slot past its end as an empty string;
// entries beyond kSlots are dropped.
Slots slotsOf(const QStringList &list)
{
    Slots s;
    for (int i = 0; i < recentgames::kSlots; ++i)
        s[i] = i < list.size() ? list[i] : QString();
    return s;
}

// Empty slots stay empty strings, so results compare entry for entry with padded lists.
QStringList listOf(const Slots &s)
{
    return QStringList(s.begin(), s.end());
}

// Ten entries: the given ones, then "..." up to the tenth.
QStringList padded(QStringList list, const QString &with = QStringLiteral("..."))
{
    // With the default filler, "..." marks a free slot; passing QString() instead reproduces the
    // empty settings that start-up leaves.
    while (list.size() < recentgames::kSlots)
        list.append(with);
    return list;
}

// Gives what is persisted under each slot's setting name, not what the buttons show.
QStringList storedSettings()
{
    QStringList out;
    for (int i = 0; i < recentgames::kSlots; ++i)
        out << LectureRegistreTexte(recentgames::settingName(i));
    return out;
}

} // namespace

class TestRecentGames : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    // A new notifier per test, so each test sees only its own notices and scripted answers.
    void init()
    {
        mwfixture::resetSandbox();
        m_notes = std::make_unique<RecordingNotifier>();
    }
    void cleanup() { m_notes.reset(); }

    // Each row gives the routine, the stored slots, the files that exist, the path passed in
    // (empty where none applies) and the slots expected back.
    void routines_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");

        // Ten distinct paths, enough to fill every slot.
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("/g/A%1.dat").arg(i);
        // All slots are taken, so N goes to the head and the last entry, A9, falls off: N, A0 to
        // A8.
        QTest::newRow("eleventh game drops the oldest")
            << "new" << ten << (ten + QStringList{"/g/N.dat"}) << "/g/N.dat"
            << (QStringList{"/g/N.dat"} + ten.mid(0, 9));
        // B has vanished, so its slot is freed before N goes to the head: A, free, C shifts to N,
        // A, free, C, and the stored empty strings come back as "...".
        QTest::newRow("vanished entries become free")
            << "new" << padded({"/g/A.dat", "/g/B.dat", "/g/C.dat"}, QString())
            << QStringList{"/g/A.dat", "/g/C.dat", "/g/N.dat"} << "/g/N.dat"
            << padded({"/g/N.dat", "/g/A.dat", "...", "/g/C.dat"});
        // B is already listed, so it moves to the head without a duplicate, A shifts into its old
        // slot and C stays put.
        QTest::newRow("a listed game moves to the head")
            << "new" << padded({"/g/A.dat", "/g/B.dat", "/g/C.dat"})
            << QStringList{"/g/A.dat", "/g/B.dat", "/g/C.dat"} << "/g/B.dat"
            << padded({"/g/B.dat", "/g/A.dat", "/g/C.dat"});
        // An empty path adds nothing; vanished B becomes "..." in place and nothing moves.
        QTest::newRow("nothing new only frees vanished entries")
            << "new" << padded({"/g/A.dat", "/g/B.dat", "/g/C.dat"})
            << QStringList{"/g/A.dat", "/g/C.dat"} << "" << padded({"/g/A.dat", "...", "/g/C.dat"});
        // X is gone and Y exists, so Y takes X's slot in the middle rather than the head.
        QTest::newRow("rename takes the renamed game's slot")
            << "rename" << padded({"/g/A.dat", "/g/X.dat", "/g/C.dat"})
            << QStringList{"/g/A.dat", "/g/Y.dat", "/g/C.dat"} << "/g/Y.dat"
            << padded({"/g/A.dat", "/g/Y.dat", "/g/C.dat"});
        // V and X are both gone; Y fills the first vanished slot, V's, and X's slot becomes free.
        QTest::newRow("rename takes the first vanished slot")
            << "rename" << padded({"/g/V.dat", "/g/X.dat", "/g/C.dat"})
            << QStringList{"/g/Y.dat", "/g/C.dat"} << "/g/Y.dat"
            << padded({"/g/Y.dat", "...", "/g/C.dat"});
        // The first vanished entry, B, is removed and the rest close up; empty stored slots come
        // back as "...".
        QTest::newRow("drop removes the first vanished game")
            << "drop" << padded({"/g/A.dat", "/g/B.dat", "/g/C.dat"}, QString())
            << QStringList{"/g/A.dat", "/g/C.dat"} << "" << padded({"/g/A.dat", "/g/C.dat"});
        // Only B, the first vanished game, closes up; D, vanished later, is freed in place: A, C,
        // free, E.
        QTest::newRow("drop frees a later vanished game in place")
            << "drop" << padded({"/g/A.dat", "/g/B.dat", "/g/C.dat", "/g/D.dat", "/g/E.dat"})
            << QStringList{"/g/A.dat", "/g/C.dat", "/g/E.dat"} << ""
            << padded({"/g/A.dat", "/g/C.dat", "...", "/g/E.dat"});
        // With every listed game present, drop returns the list unchanged.
        QTest::newRow("drop keeps a full list") << "drop" << ten << ten << "" << ten;
    }

    void routines()
    {
        QFETCH(QString, routine);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, existing);
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        // The existence test reads only this set, so the routines never touch the disk.
        const QSet<QString> files(existing.begin(), existing.end());
        const auto exists = [&files](const QString &p) { return files.contains(p); };
        Slots out;
        // Any routine other than new or rename runs dropFirstVanished, which takes no path.
        if (routine == QLatin1String("new"))
            out = recentgames::recordNew(slotsOf(stored), path, exists);
        else if (routine == QLatin1String("rename"))
            out = recentgames::afterRename(slotsOf(stored), path, exists);
        else
            out = recentgames::dropFirstVanished(slotsOf(stored), exists);
        QCOMPARE(listOf(out), expected);
    }

    // Captions number slots from one, so index 3 reads "4 - ", and keep only the file name; an
    // empty slot keeps its number and separator. Hints give the file name alone and pass "..."
    // through.
    void captionsAndHints()
    {
        QCOMPARE(recentgames::caption(0, QStringLiteral("/g/Noel.dat")),
                 QStringLiteral("1 - Noel.dat"));
        QCOMPARE(recentgames::caption(3, QStringLiteral("...")), QStringLiteral("4 - ..."));
        QCOMPARE(recentgames::caption(3, QString()), QStringLiteral("4 - "));
        QCOMPARE(recentgames::hint(QStringLiteral("/g/Noel.dat")), QStringLiteral("Noel.dat"));
        QCOMPARE(recentgames::hint(QStringLiteral("...")), QStringLiteral("..."));
    }

    void firstGameIsRecordedAndShownOnTheButtons()
    {
        auto w = mwfixture::makeWindow();
        // Start-up leaves an unused list empty.
        QCOMPARE(storedSettings(), padded({}, QString()));

        // Building the frame marks every slot free.
        w->sFrameBar1->openItem(1);
        auto *frame = gamelist::recentGamesFrame(*w);
        QVERIFY(frame);
        QCOMPARE(storedSettings(), padded({}));
        // The stored slot is "...", yet the button reads "4 - "; only the tooltip shows the
        // filler.
        QCOMPARE(frame->SpBtnZlbl[3]->text(), QStringLiteral("4 - "));
        QCOMPARE(frame->SpBtnZlbl[3]->toolTip(), QStringLiteral("..."));

        // The first game created is listed, and the buttons follow at once.
        const QString first = mwfixture::writeGame(QStringLiteral("Noel.dat"));
        gamelist::FichRecentsCreationNvFic(*w, first);
        QCOMPARE(storedSettings(), padded({first}));
        QCOMPARE(w->Zlbl[0]->text(), QStringLiteral("1 - Noel.dat"));
        QCOMPARE(w->Zlbl[0]->toolTip(), QStringLiteral("Noel.dat"));
        QCOMPARE(frame->SpBtnZlbl[0]->text(), QStringLiteral("1 - Noel.dat"));
        QCOMPARE(frame->SpBtnZlbl[1]->text(), QStringLiteral("2 - ..."));
    }

    // Recording stores the game even when the recent-games frame has never been built.
    void firstGameIsRecordedWithoutTheFrame()
    {
        auto w = mwfixture::makeWindow();
        const QString path = mwfixture::writeGame(QStringLiteral("Mai.dat"));
        gamelist::FichRecentsCreationNvFic(*w, path);
        QCOMPARE(storedSettings(), padded({path}));
    }

    void aRecentButtonChoosesItsGameInBothLists()
    {
        // c is recorded last, so it heads the recent list, while the game list puts a first; the
        // first recent button must select c's row everywhere.
        auto w = mwfixture::makeWindow();
        const QString a = mwfixture::writeGame(QStringLiteral("a.dat"));
        const QString c = mwfixture::writeGame(QStringLiteral("c.dat"));
        gamelist::FichRecentsCreationNvFic(*w, a);
        gamelist::FichRecentsCreationNvFic(*w, c);
        gamelist::CreationListeCarte(*w);
        const QStringList games = gamelist::games(*w);
        QCOMPARE(games.first(), QStringLiteral("a.dat"));

        w->sFrameBar1->openItem(1);
        auto *frame = gamelist::recentGamesFrame(*w);
        QCOMPARE(frame->SpBtnZlbl[0]->text(), QStringLiteral("1 - c.dat"));
        frame->SpBtnZlbl[0]->click();
        const int pos = games.indexOf(QStringLiteral("c.dat"));
        // ClicLB holds the chosen row as text.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("ClicLB")), QString::number(pos));
        QCOMPARE(w->LBX1->currentRow(), pos);
        QCOMPARE(gamelist::gameListFrame(*w)->ListBox1->currentRow(), pos);
        QCOMPARE(w->lblJeuSelection->text(), QStringLiteral("c.dat"));

        // A free slot chooses nothing.
        frame->SpBtnZlbl[5]->click();
        // A free slot leaves the selection where it was and raises no notice.
        QCOMPARE(w->LBX1->currentRow(), pos);
        QVERIFY(m_notes->seen().isEmpty());
    }

    void clearingAsksFirst()
    {
        auto w = mwfixture::makeWindow();
        const QString a = mwfixture::writeGame(QStringLiteral("a.dat"));
        gamelist::FichRecentsCreationNvFic(*w, a);
        w->sFrameBar1->openItem(1);
        auto *frame = gamelist::recentGamesFrame(*w);

        // No is answered first: the Yes/No question appears once and the list stays as it was.
        m_notes->answerNext(No);
        frame->SpBtnRemZero->click();
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().text, QStringLiteral("Supprimer la liste des récents ?"));
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::None);
        QCOMPARE(m_notes->seen().first().buttons, Yes | No);
        QCOMPARE(storedSettings(), padded({a}));

        m_notes->answerNext(Yes);
        frame->SpBtnRemZero->click();
        // Yes deletes each slot's setting outright instead of writing the filler.
        for (int i = 0; i < recentgames::kSlots; ++i)
            QVERIFY(!ExisteValeurRegistre(recentgames::settingName(i)));
        QCOMPARE(frame->SpBtnZlbl[0]->text(), QStringLiteral("1 - "));
        QCOMPARE(w->Zlbl[0]->toolTip(), QString());
        // Clearing refreshes the game list, which shows again.
        QCOMPARE(w->sFrameBar1->openIndex(), 0);

        // After clearing, the next game is listed again.
        const QString b = mwfixture::writeGame(QStringLiteral("b.dat"));
        gamelist::FichRecentsCreationNvFic(*w, b);
        QCOMPARE(storedSettings(), padded({b}));
    }

    // The keyboard never stays on "Effacer la liste", where an Enter would
    // ask again: "Non" gives it to the recent games, the clearing to the
    // game list that shows again.
    void clearingHandsTheKeyboardBack()
    {
        auto w = mwfixture::makeWindow();
        gamelist::FichRecentsCreationNvFic(*w, mwfixture::writeGame(QStringLiteral("a.dat")));
        w->show();
        w->activateWindow();
        // Focus checks need a real, active window, so the test shows it and waits until it is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->sFrameBar1->openItem(1);
        auto *frame = gamelist::recentGamesFrame(*w);
        // Polls until the clear button, inside the frame just opened, is visible.
        QTRY_VERIFY(frame->SpBtnRemZero->isVisible());

        m_notes->answerNext(No);
        QWidget *after = vqtest::clickAndFocus(frame->SpBtnRemZero);
        // On failure the message describes the widget that holds focus.
        QVERIFY2(after == frame->SpBtnZlbl[0], qPrintable(vqtest::describe(after)));

        m_notes->answerNext(Yes);
        after = vqtest::clickAndFocus(frame->SpBtnRemZero);
        QVERIFY2(after == gamelist::gameListFrame(*w)->ListBox1,
                 qPrintable(vqtest::describe(after)));
    }
};

VQ_TEST_MAIN(TestRecentGames)
#include "test_recent_games.moc"
