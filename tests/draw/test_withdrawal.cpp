/*
 * Drives the withdrawal window TfrmRetir against real game files. Before each test, init writes
 * Loto.dat from fifteenCards, whose eight cards in state "J" (1, 2, 3, 10, 11, 12, 14, 15) are the
 * ones listed. It also installs a RecordingNotifier: the boxes shown are read through seen() and
 * texts(), and answerNext sets the reply to the next question. Each test opens the window, selects
 * rows or types numbers into Edit1, Edit2 or Edit11, and presses Button1. It then checks the
 * boxes, the list, the count label gbl and the file's bytes; fixtures damage, remove or cut the
 * game between those steps.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "draw/withdrawal.h"
#include "draw/withdrawal_window.h"
#include "game_fixture.h"
#include "games/game_file.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <cerrno>

using fixtures::FixtureCard;

namespace {

// Cards 1-6 and 10-15: in play but 4 ("E"), 5 ("D"), 6 ("B"), 13 ("Z").
QList<FixtureCard> fifteenCards()
{
    QList<FixtureCard> cards;
    for (int n = 1; n <= 15; ++n) {
        // Every card starts as "J", the state the window lists; the branches below move seven of
        // them out of play, which leaves eight listed.
        QString state = QStringLiteral("J");
        if (n == 4 || n == 7 || n == 8 || n == 9)
            state = QStringLiteral("E");
        else if (n == 5)
            state = QStringLiteral("D");
        else if (n == 6)
            state = QStringLiteral("B");
        else if (n == 13)
            state = QStringLiteral("Z");
        // Odd-numbered cards carry "Martin" in the third member and even ones an empty string, so
        // withdrawn records have a non-empty field to clear.
        cards.append({state, {}, n % 2 ? QStringLiteral("Martin") : QString()});
    }
    return cards;
}

// Reads the display text of column 0 row by row, so the result keeps the list's own order.
QStringList shown(QListView *view)
{
    QStringList items;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        items << view->model()->index(r, 0).data().toString();
    return items;
}

// Record n starts at byte n * TCarte::Size, so n = 3 gives bytes 3·Size to 4·Size; record 0 comes
// before card 1, and a file cut short yields a shorter or empty slice.
QByteArray recordBytes(const QByteArray &file, int n)
{
    return file.mid(n * TCarte::Size, TCarte::Size);
}

// Clearing first makes the selection exactly these rows; the window's count in gbl follows the
// selection, as the tests check.
void selectRows(QListView *view, std::initializer_list<int> rows)
{
    view->selectionModel()->clearSelection();
    for (int r : rows)
        view->selectionModel()->select(view->model()->index(r, 0), QItemSelectionModel::Select);
}

} // namespace

class TestWithdrawal : public QObject {
    Q_OBJECT

    RecordingNotifier *m_notes = nullptr;
    // Path of Loto.dat as returned by writeGame; tests that write the game again store the new
    // path here.
    QString m_game;

    // Showing the window runs its opening work, so any boxes it raises are in m_notes when this
    // returns.
    std::unique_ptr<TfrmRetir> openWindow()
    {
        auto w = std::make_unique<TfrmRetir>();
        w->show();
        return w;
    }

private slots:
    // Runs before every test: French texts because some expected messages are spelled out in
    // French, an empty games folder so only the games written here exist, and Loto.dat rewritten
    // fresh.
    void init()
    {
        m_notes = new RecordingNotifier;
        sharedValues().Langue = QStringLiteral("Frc");
        QDir(gamesFolder()).removeRecursively();
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_game = fixtures::writeGame(QStringLiteral("Loto.dat"), fifteenCards());
    }
    // Each test gets its own notifier, so boxes recorded by one test never reach the next.
    void cleanup()
    {
        delete m_notes;
        m_notes = nullptr;
    }

    void listsOnlyTheCardsInPlay()
    {
        auto w = openWindow();
        // Opening on a sound game must raise no box; the joined texts are printed if one appears.
        QVERIFY2(m_notes->seen().isEmpty(), qPrintable(m_notes->texts().join("|")));
        QCOMPARE(w->windowTitle(), Lgn(189));
        // Numbers are shown as five digits, in card order, and only for the "J" cards.
        QCOMPARE(shown(w->ListBox1), (QStringList{"00001", "00002", "00003", "00010", "00011",
                                                  "00012", "00014", "00015"}));
        // The count label is Lgn(399), the number selected, then Lgn(400); nothing is selected
        // yet, so 0.
        QCOMPARE(w->gbl->text(), Lgn(399) + QStringLiteral("0") + Lgn(400));
        QVERIFY(w->Edit1->isEnabled());
    }

    void threeCardsWithdrawnKeepEveryOtherByte()
    {
        auto w = openWindow();
        const QByteArray before = fixtures::fileBytes(m_game);
        // Rows 0, 2 and 5 of the list above are cards 1, 3 and 12.
        selectRows(w->ListBox1, {0, 2, 5}); // 1, 3, 12
        QCOMPARE(w->gbl->text(), Lgn(399) + QStringLiteral("3") + Lgn(400));
        m_notes->answerNext(Yes);
        w->Button1Click();
        // After the Yes answer, the only text recorded is Lgn(455) + "3" + Lgn(456).
        QCOMPARE(m_notes->texts(), QStringList{Lgn(455) + QStringLiteral("3") + Lgn(456)});
        // The eight listed cards minus 1, 3 and 12 leave five.
        QCOMPARE(shown(w->ListBox1), (QStringList{"00002", "00010", "00011", "00014", "00015"}));

        const QByteArray after = fixtures::fileBytes(m_game);
        // A withdrawal rewrites records in place: the file keeps its size.
        QCOMPARE(after.size(), before.size());
        // Covers record 0 as well as cards 1 to 15; every record other than 1, 3 and 12 must be
        // byte-identical.
        for (int n = 0; n <= 15; ++n) {
            if (n != 1 && n != 3 && n != 12) {
                QCOMPARE(recordBytes(after, n), recordBytes(before, n));
                continue;
            }
            // Both versions are decoded so fields can be compared by name rather than by offset.
            TCarte was(recordBytes(before, n)), now(recordBytes(after, n));
            // A withdrawn card takes state "E", one of the states outside play.
            QCOMPARE(now.text(TCarte::EtatCarte), QStringLiteral("E"));
            for (auto field : {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
                               TCarte::CP, TCarte::Ville, TCarte::Tel})
                QCOMPARE(now.text(field), QString());
            // Put the changed fields back: nothing else may differ.
            now.setText(TCarte::EtatCarte, was.text(TCarte::EtatCarte));
            // Putting back the eight changed fields and comparing whole records proves the write
            // touched no other byte of the record.
            for (auto field : {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
                               TCarte::CP, TCarte::Ville, TCarte::Tel})
                now.setText(field, was.text(field));
            QCOMPARE(now.bytes(), was.bytes());
        }
    }

    // With No as the answer, the file and the eight-row list stay exactly as they were.
    void answeringNoChangesNothing()
    {
        auto w = openWindow();
        const QByteArray before = fixtures::fileBytes(m_game);
        selectRows(w->ListBox1, {0, 1});
        m_notes->answerNext(No);
        w->Button1Click();
        QCOMPARE(fixtures::fileBytes(m_game), before);
        QCOMPARE(shown(w->ListBox1).size(), 8);
    }

    // "10-12.15.13" reads as the range 10 to 12 plus 15 and 13; card 13 is "Z" and not listed, so
    // four rows are selected.
    void seriesSelectsTheNamedCardsInPlay()
    {
        auto w = openWindow();
        QTest::keyClicks(w->Edit11, QStringLiteral("10-12.15.13"));
        QCOMPARE(w->gbl->text(), Lgn(399) + QStringLiteral("4") + Lgn(400));
        QModelIndexList rows = w->ListBox1->selectionModel()->selectedRows();
        QStringList numbers;
        for (const QModelIndex &i : rows)
            numbers << i.data().toString();
        // Selected rows come back in no fixed order, so they are sorted before comparing.
        numbers.sort();
        QCOMPARE(numbers, (QStringList{"00010", "00011", "00012", "00015"}));
        // The key filter drops letters.
        QTest::keyClicks(w->Edit1, QStringLiteral("a1b"));
        // Of "a1b" only the digit is kept.
        QCOMPARE(w->Edit1->text(), QStringLiteral("1"));
        QCOMPARE(w->Edit1->maxLength(), 10);
        QCOMPARE(w->Edit11->maxLength(), 5000);
    }

    // Each refusal gives its own box: no card selected, then the game file removed after
    // selecting, then Button4.
    void refusalsNameWhatIsMissing()
    {
        auto w = openWindow();
        w->Button1Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(314) + u'\r' + Lgn(316)});
        m_notes->clear();
        selectRows(w->ListBox1, {0});
        QFile::remove(m_game);
        w->Button1Click();
        // The file removed after the list was read gives Lgn(311) and Lgn(312), joined by a
        // carriage return.
        QCOMPARE(m_notes->texts(), QStringList{Lgn(311) + u'\r' + Lgn(312)});
        m_notes->clear();
        w->Button4Click();
        QCOMPARE(m_notes->texts(), QStringList{Lgn(317)});
    }

    void gameWithoutCardsInPlayDisablesTheFields()
    {
        // Three cards, all "E": a game with no card in play.
        QList<FixtureCard> none(3, FixtureCard{"E", {}, {}});
        fixtures::writeGame(QStringLiteral("Aaa.dat"), none);
        // Games are listed by name, so Aaa.dat is chosen on opening instead of Loto.dat.
        auto w = openWindow(); // Aaa.dat comes first
        QCOMPARE(w->ComboBox1->currentText(), QStringLiteral("Aaa.dat"));
        // Two boxes: one naming Aaa.dat, then Lgn(453) and Lgn(454); the last is a warning.
        QCOMPARE(m_notes->texts(), (QStringList{Lgn(452) + QStringLiteral("Aaa.dat") + Lgn(414),
                                                Lgn(453) + u'\r' + Lgn(454)}));
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Warning);
        for (QLineEdit *e : {w->Edit1, w->Edit2, w->Edit11})
            QVERIFY(!e->isEnabled());
        // Index 1 is Loto.dat; choosing it enables the three fields again and lists its eight
        // cards.
        w->ComboBox1->setCurrentIndex(1);
        for (QLineEdit *e : {w->Edit1, w->Edit2, w->Edit11})
            QVERIFY(e->isEnabled());
        QCOMPARE(shown(w->ListBox1).size(), 8);
    }

    // A game cut short is told once, as damaged and with its file's name,
    // never as absent nor as a game without cards in play: its fields shut
    // and nothing is written. A whole game chosen next by clicks takes a
    // range typed at a person's pace.
    void aGameCutShortIsToldOnceAndAnotherChosen()
    {
        // A name with a space and an accented letter, quoted in the expected message.
        const QString cut = fixtures::writeGame(QStringLiteral("Aaa coupé.dat"), fifteenCards());
        // The header still counts 15 cards but only 11 remain; the returned bytes are compared at
        // the end to show nothing was written.
        const QByteArray bytes = fixtures::cutGame(cut, 15, 11);

        TfrmRetir w;
        // The window must be active before clicks and typed keys can reach it.
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Aaa coupé.dat"));
        // The damage is told with both counts, 11 of 15, and the file's name, and is the only box.
        QCOMPARE(m_notes->texts(),
                 QStringList{QStringLiteral(
                     "Le fichier contenant les cartes n'a pas pu être lu.\r"
                     "le fichier « Aaa coupé.dat » ne contient que 11 carte(s) sur les 15 qu'il "
                     "doit contenir : il est endommagé")});
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Error);
        // A damaged game lists nothing and shuts all three fields.
        QVERIFY(shown(w.ListBox1).isEmpty());
        for (QLineEdit *e : {w.Edit1, w.Edit2, w.Edit11})
            QVERIFY(!e->isEnabled());

        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("Loto.dat"));
        // Choosing the sound game adds no box.
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(shown(w.ListBox1).size(), 8);
        FOCUS_IS(w.ComboBox1);
        QTest::mouseClick(w.Edit1, Qt::LeftButton, {}, w.Edit1->rect().center());
        FOCUS_IS(w.Edit1);
        // Tab moves focus from Edit1 to Edit2, so "10" and "12" form the range 10 to 12: three
        // cards in play.
        vqtest::typeAtPace(QStringLiteral("10\t"));
        FOCUS_IS(w.Edit2);
        vqtest::typeAtPace(QStringLiteral("12"));
        QCOMPARE(w.gbl->text(), Lgn(399) + QStringLiteral("3") + Lgn(400));

        // Back on the damaged game: told again, shut again.
        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("Aaa coupé.dat"));
        // Choosing the damaged game again shows the same box a second time.
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(m_notes->seen().last().text, m_notes->seen().first().text);
        QVERIFY(!w.Edit1->isEnabled());
        // Bytes identical to right after the cut: nothing was written to the damaged game.
        QCOMPARE(fixtures::fileBytes(cut), bytes);
    }

    void openingWithoutGamesSaysWhy()
    {
        // With LocaAppCart empty, opening shows Lgn(329) then Lgn(451) and lists no game.
        EcritureRegistre(QStringLiteral("LocaAppCart"), QString());
        auto unset = openWindow();
        QCOMPARE(m_notes->texts(), (QStringList{Lgn(329), Lgn(451)}));
        QCOMPARE(unset->ComboBox1->count(), 0);

        m_notes->clear();
        QDir(gamesFolder()).removeRecursively();
        // Removing the games folder gives Lgn(313) and Lgn(312) before Lgn(451).
        auto missing = openWindow();
        QCOMPARE(m_notes->texts(), (QStringList{Lgn(313) + u'\r' + Lgn(312), Lgn(451)}));

        // A game that vanished after the list was made.
        m_notes->clear();
        fixtures::writeGame(QStringLiteral("Aaa.dat"), fifteenCards());
        m_game = fixtures::writeGame(QStringLiteral("Loto.dat"), fifteenCards());
        auto w = openWindow();
        // Loto.dat is removed after the list of games was made; choosing it gives Lgn(451) alone
        // and falls back to index 0.
        QFile::remove(m_game);
        w->ComboBox1->setCurrentIndex(1);
        QCOMPARE(m_notes->texts(), QStringList{Lgn(451)});
        QCOMPARE(w->ComboBox1->currentIndex(), 0);
        QVERIFY(w->ITG().isEmpty());
    }

    void aFailurePartWayIsReportedAndTheListReloaded()
    {
        auto w = openWindow();
        // Rows 1 to 4 of the list are cards 2, 3, 10 and 11.
        selectRows(w->ListBox1, {1, 2, 3, 4}); // 2, 3, 10, 11
        // The file loses its last cards after the list was read: card 10
        // can no longer be read.
        QFile cut(m_game);
        // Keeping 10 records leaves record 0 and cards 1 to 9; card 10 can no longer be read.
        QVERIFY(cut.resize(10 * TCarte::Size));
        m_notes->answerNext(Yes);
        w->Button1Click();
        // Two boxes: the question, then an error saying that 2 cards, 2 and 3, were withdrawn
        // before the stop.
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Error);
        QVERIFY(m_notes->seen().last().text.contains(QStringLiteral("2 carte(s)")));
        // The reloaded list holds cards 1 to 9 of which only card 1 is still "J", since 2 and 3
        // were withdrawn and 4 to 9 were never in play.
        QCOMPARE(shown(w->ListBox1), QStringList{"00001"});
        GameFile f(m_game);
        QVERIFY(f.open());
        QCOMPARE(f.read(2)->text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(f.read(3)->text(TCarte::EtatCarte), QStringLiteral("E"));
    }

    // A withdrawal is done, its selection emptied, only once the cards are
    // on the disk; a disk that refuses them gives the failure box with the
    // game named, and what was typed stays.
    void aWithdrawalIsOnTheDiskBeforeItIsDone_data()
    {
        // 0 lets syncs succeed; EIO makes each sync of the game fail with that errno.
        QTest::addColumn<int>("refusal");
        QTest::newRow("synced") << 0;
        QTest::newRow("the disk refuses") << EIO;
    }
    void aWithdrawalIsOnTheDiskBeforeItIsDone()
    {
        QFETCH(int, refusal);
        // Records syncs and boxes in one event list, so their order can be checked.
        DiskSyncs syncs;
        syncs.logBoxesOf(*m_notes);
        if (refusal != 0)
            syncs.failSyncsOf(m_game, refusal);
        TfrmRetir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(w.Edit11, Qt::LeftButton, {}, w.Edit11->rect().center());
        FOCUS_IS(w.Edit11);
        vqtest::typeAtPace(QStringLiteral("2.3"));
        QCOMPARE(w.gbl->text(), Lgn(399) + QStringLiteral("2") + Lgn(400));
        m_notes->answerNext(Yes);
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        const QString question = withdrawal::questionText(2);
        const QString events = syncs.events.join(u'\n');
        // The withdrawal syncs the game exactly once, and only after the question box was shown.
        QCOMPARE(syncs.syncsOf(m_game), 1);
        QVERIFY2(syncs.firstBoxWith(question) >= 0
                     && syncs.firstBoxWith(question) < syncs.firstSyncOf(m_game),
                 qPrintable(events));
        // On success the question is the only box, Edit11 is emptied and the list drops from 8 to
        // 6 rows.
        if (refusal == 0) {
            QCOMPARE(m_notes->texts(), QStringList{question});
            QCOMPARE(w.Edit11->text(), QString());
            QCOMPARE(shown(w.ListBox1).size(), 6);
            return;
        }
        // On a refused sync a second box, an error naming the game and the errno, follows the
        // question.
        QCOMPARE(m_notes->seen().size(), 2);
        const Notice told = m_notes->seen().last();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QVERIFY2(told.text.contains(syncFailureText(m_game, refusal)), qPrintable(told.text));
        // The series typed stays in an enabled field, so it can be sent again.
        QCOMPARE(w.Edit11->text(), QStringLiteral("2.3"));
        QVERIFY(w.Edit11->isEnabled());
    }

    // A game cut short after its list was read, whose header counts its
    // cards: the withdrawal stops at the first card gone, and the reload
    // that follows finds the game damaged. It is told so once, with its
    // file's name, and the fields shut: nothing more is taken from it.
    void aGameCutAfterItsListWasReadShutsTheFields()
    {
        TfrmRetir w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Loto.dat"));
        QTest::mouseClick(w.Edit11, Qt::LeftButton, {}, w.Edit11->rect().center());
        FOCUS_IS(w.Edit11);
        // Cards 2, 3, 10 and 11, all in play, so the count is 4.
        vqtest::typeAtPace(QStringLiteral("2.3.10.11"));
        QCOMPARE(w.gbl->text(), Lgn(399) + QStringLiteral("4") + Lgn(400));
        // A copy stopped part-way: the header counts 15 cards, 9 are left.
        fixtures::cutGame(m_game, 15, 9);
        m_notes->answerNext(Yes);
        QTest::mouseClick(w.Button1, Qt::LeftButton, {}, w.Button1->rect().center());
        const QString damaged = QStringLiteral(
            "Le fichier contenant les cartes n'a pas pu être lu.\r"
            "le fichier « Loto.dat » ne contient que 9 carte(s) sur les 15 qu'il doit "
            "contenir : il est endommagé");
        const QStringList texts = m_notes->texts();
        // The damage is reported exactly once, and last, after the question and the stop after 2
        // cards.
        QCOMPARE(texts.count(damaged), 1);
        QCOMPARE(texts.size(), 3); // the question, the withdrawal stopped, the damage
        QVERIFY2(texts.at(1).contains(QStringLiteral("2 carte(s)")), qPrintable(texts.at(1)));
        QCOMPARE(texts.last(), damaged);
        // The reload finds the game damaged: empty list, all three fields disabled.
        QVERIFY(shown(w.ListBox1).isEmpty());
        for (QLineEdit *e : {w.Edit1, w.Edit2, w.Edit11})
            QVERIFY2(!e->isEnabled(), qPrintable(e->objectName()));
        GameFile f(m_game);
        QVERIFY(f.open());
        // Cards 2 and 3, read before the stop, stay withdrawn on disk.
        QCOMPARE(f.read(2)->text(TCarte::EtatCarte), QStringLiteral("E"));
        QCOMPARE(f.read(3)->text(TCarte::EtatCarte), QStringLiteral("E"));
    }

    void tenThousandCardsInPlayLoadAndSelectAtOnce()
    {
        // Writes Loto.dat again with 10000 cards in play, replacing the one from init.
        fixtures::writeGame(QStringLiteral("Loto.dat"),
                            QList<FixtureCard>(10000, FixtureCard{"J", {}, {}}));
        auto w = openWindow();
        QCOMPARE(w->ListBox1->model()->rowCount(), 10000);
        // The range 1-10000 selects every one of the 10000 rows.
        QTest::keyClicks(w->Edit11, QStringLiteral("1-10000"));
        QCOMPARE(w->gbl->text(), Lgn(399) + QStringLiteral("10000") + Lgn(400));
    }
};

VQ_TEST_MAIN(TestWithdrawal)
#include "test_withdrawal.moc"
