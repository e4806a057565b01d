#include "vq_test.h"

#include "disk_syncs.h"
#include "game_fixtures.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_entry_window.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "held_program_clock.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "program_start.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringListModel>
#include <QWindow>

#include <cerrno>
#include <memory>

// The manual entry as an organiser uses it with the program started: keys
// at a person's pace, Enter on the focused button through the program's own
// filter, and after each button, where the keyboard went.
using fixtures::lottoCard;
using fixtures::recordAt;

namespace {

QString stateOf(const QString &path, int n)
{
    return recordAt(path, n).text(TCarte::EtatCarte);
}

#define NEW_CARD_AWAITED()                                                                         \
    do {                                                                                           \
        newCardAwaited();                                                                          \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

} // namespace

class TestManualEntryKeys : public QObject {
    Q_OBJECT

    QString m_folder;

    static void open(ManualEntryWindow &w, const QString &game)
    {
        w.Label7->setText(game);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    QString blankGame(const QString &name, bool bingo)
    {
        BlankFileSettings s;
        s.date = QDate(2024, 3, 9);
        SeededRandomSource random(4);
        const QString path = m_folder + u'/' + name;
        fixtures::writeBytes(path, bingo ? blankBingoFile(s) : blankLottoFile(random, s));
        return path;
    }

    static void clickRow(ManualEntryWindow &w, int row)
    {
        const QRect r = w.ListBoxCartes->visualRect(w.ListBoxCartes->model()->index(row, 0));
        QTest::mouseClick(w.ListBoxCartes->viewport(), Qt::LeftButton, {}, r.center());
    }

    // A click at the end of a cell's text, as a person does to change it.
    static void clickEndOf(QLineEdit *cell)
    {
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 3, cell->height() / 2));
        QCOMPARE(vqtest::focused(), static_cast<QWidget *>(cell));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vqtest::startProgram());
        m_folder = fixtures::makeGamesFolder();
    }
    void cleanupTestCase() { vqtest::stopProgram(); }
    void init()
    {
        for (const char *name : {"MInfComp", "ChkAjoutJeuYN", "ChkIncrtAutoYN", "USMInfComp",
                                 "USChkAjoutJeuYN", "USChkIncrtAutoYN"})
            SuppressionValeurRegistre(QLatin1String(name));
    }

    // A file of the older format (cards appended one after the other),
    // lotto and bingo. A card chosen in the list and corrected is written
    // back in its place by the Enters at the end of the cells; the window
    // then waits for a new card: the next paper card typed is appended, the
    // corrected one left as it is. Corrected again after a click on its
    // line, it is written in its place again. The same after a card is
    // blocked.
    void appendModeCorrectionThenNextCards_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::newRow("lotto") << false;
        QTest::newRow("bingo") << true;
    }
    void appendModeCorrectionThenNextCards()
    {
        QFETCH(bool, bingo);
        const ManualCardProfile &profile =
            bingo ? ManualCardProfile::forBingo() : ManualCardProfile::forLotto();
        // Cards in the cells' order: lotto row by row, bingo row by row with
        // its centre, which no key reaches.
        const QStringList listed =
            bingo ? QStringList{"14", "27", "34", "55", "67", "03", "19", "32", "46",
                                "75", "11", "20", "ZZ", "58", "66", "08", "16", "43",
                                "54", "68", "05", "28", "44", "50", "70"}
                  : lottoCard();
        const QStringList paper1 =
            bingo ? QStringList{"01", "16", "31", "46", "61", "02", "17", "32", "47",
                                "62", "03", "18", "ZZ", "48", "63", "04", "19", "33",
                                "49", "64", "05", "20", "34", "50", "65"}
                  : QStringList{"03", "00", "00", "33", "00", "51", "61", "00", "88",
                                "04", "00", "21", "00", "41", "00", "62", "71", "00",
                                "00", "11", "00", "31", "42", "52", "00", "72", "00"};
        const QStringList paper2 =
            bingo ? QStringList{"06", "21", "35", "51", "66", "07", "22", "36", "52",
                                "67", "08", "23", "ZZ", "53", "68", "09", "24", "37",
                                "54", "69", "10", "25", "38", "55", "70"}
                  : QStringList{"05", "00", "00", "34", "00", "53", "63", "00", "89",
                                "06", "00", "22", "00", "43", "00", "64", "73", "00",
                                "00", "12", "00", "35", "44", "54", "00", "74", "00"};
        // The cell corrected: the lotto 76 of row 3, the bingo 70 of column O.
        const int fixed = bingo ? 24 : 25;
        const auto typed = [&](const QStringList &card) {
            QString keys;
            for (int i = 0; i < card.size(); ++i)
                if (!profile.isCentre(i))
                    keys += card.at(i) + u'\n';
            return keys;
        };
        const auto line = [&](int n, const QStringList &card) {
            return AddLeadingZeros(QString::number(n), 5) + u',' + cellsText(profile, card);
        };
        const auto records = [&](const QString &path) {
            return int(QFileInfo(path).size() / TCarte::Size);
        };

        const QString name = bingo ? QStringLiteral("Ancien B.dat") : QStringLiteral("Ancien.dat");
        const QString path = m_folder + u'/' + name;
        QList<TCarte> file{fixtures::header(
            QStringLiteral("3"), bingo ? QStringLiteral("US") : QString(), QStringLiteral("M"))};
        for (int n = 1; n <= 3; ++n) {
            TCarte c = fixtures::card(n);
            c.setText(TCarte::LgnCarte, line(n, listed));
            c.setText(TCarte::EtatCarte, u"E");
            c.setText(TCarte::Coupon, u"N");
            c.setText(TCarte::Nom, u"DURAND");
            file << c;
        }
        QVERIFY(fixtures::writeRecords(path, file));
        RecordingNotifier notes;
        std::unique_ptr<ManualEntryWindow> w;
        if (bingo)
            w = std::make_unique<TFrmBmc>();
        else
            w = std::make_unique<TfrmCreaMan>();
        open(*w, name);
        QCOMPARE(w->Etat_MajAN(), QStringLiteral("A"));
        // After a write: the cells, the names and the choice emptied, the
        // keyboard in the first cell.
        const auto newCardAwaited = [&] {
            FOCUS_IS(w->cell(0));
            QStringList empty(profile.cellCount());
            if (bingo)
                empty[12] = QStringLiteral("ZZ");
            QCOMPARE(w->cellTexts(), empty);
            QCOMPARE(w->EdtBoxNomDet->text(), QString());
            QVERIFY(!w->ListBoxCartes->currentIndex().isValid());
        };

        // The first correction of card 2.
        clickRow(*w, 1);
        QCOMPARE(w->cellTexts(), listed);
        QCOMPARE(w->EdtBoxNomDet->text(), QStringLiteral("DURAND"));
        clickEndOf(w->cell(fixed));
        QStringList corrected = listed;
        corrected[fixed] = bingo ? QStringLiteral("72") : QStringLiteral("77");
        vqtest::typeAtPace(QStringLiteral("\b\b") + corrected[fixed]
                           + QString(profile.cellCount() - fixed, u'\n'));
        FOCUS_IS(w->BtnModifier);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(recordAt(path, 2).text(TCarte::LgnCarte), line(2, corrected));
        QCOMPARE(records(path), 4); // nothing appended
        NEW_CARD_AWAITED();

        // The next paper card, typed with an Enter after each cell and once
        // more, is added; the corrected card stays as written.
        const QByteArray correctedBytes = recordAt(path, 2).bytes();
        vqtest::typeAtPace(typed(paper1));
        FOCUS_IS(w->BtnAjoutNouveau);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(records(path), 5);
        QVERIFY(recordAt(path, 2).bytes() == correctedBytes);
        QCOMPARE(recordAt(path, 4).text(TCarte::LgnCarte), line(4, paper1));
        QCOMPARE(recordAt(path, 4).text(TCarte::Nom), QString());
        QCOMPARE(w->listLines().size(), 4);
        NEW_CARD_AWAITED();

        // Card 2 chosen again and corrected again: written in its place.
        clickRow(*w, 1);
        QCOMPARE(w->cellTexts(), corrected);
        clickEndOf(w->cell(fixed));
        corrected[fixed] = bingo ? QStringLiteral("73") : QStringLiteral("79");
        vqtest::typeAtPace(QStringLiteral("\b\b") + corrected[fixed]
                           + QString(profile.cellCount() - fixed, u'\n'));
        FOCUS_IS(w->BtnModifier);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(recordAt(path, 2).text(TCarte::LgnCarte), line(2, corrected));
        QCOMPARE(records(path), 5);
        NEW_CARD_AWAITED();

        // Card 3 blocked (an Enter on its line blocks nothing), then the
        // next paper card typed: added, the blocked card left as it is.
        clickRow(*w, 2);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QCOMPARE(stateOf(path, 3), QStringLiteral("E"));
        QCOMPARE(vqtest::clickAndFocus(w->BtnBlocDebloc), static_cast<QWidget *>(w->cell(0)));
        QCOMPARE(stateOf(path, 3), QStringLiteral("B"));
        QVERIFY(w->listLines().value(2).startsWith(u"00003  B"));
        NEW_CARD_AWAITED();
        const QByteArray blockedBytes = recordAt(path, 3).bytes();
        vqtest::typeAtPace(typed(paper2));
        FOCUS_IS(w->BtnAjoutNouveau);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(records(path), 6);
        QVERIFY(recordAt(path, 3).bytes() == blockedBytes);
        QCOMPARE(recordAt(path, 2).text(TCarte::LgnCarte), line(2, corrected));
        QCOMPARE(recordAt(path, 5).text(TCarte::LgnCarte), line(5, paper2));
        NEW_CARD_AWAITED();

        // A line reached with the arrows is a choice too: its card is loaded
        // and the cells end on "Modifier.".
        clickRow(*w, 3);
        QTest::keyClick(w->ListBoxCartes, Qt::Key_Up);
        QCOMPARE(w->cellTexts(), listed);
        clickEndOf(w->cell(profile.cellCount() - 1));
        vqtest::typeAtPace(QStringLiteral("\n"));
        FOCUS_IS(w->BtnModifier);
    }

    // "Mise à jour du tirage" turns a file of the older format into a
    // numbered one: once its closing box is gone, the keyboard is in the
    // number, where the next digit and Enter go. "Non" to its question
    // leaves the keyboard in the cells, not on the button.
    void updatedOldGameTakesANumber()
    {
        const QString path = m_folder + QStringLiteral("/Vieux.dat");
        QVERIFY(fixtures::writeOlderManualGame(path));
        RecordingNotifier notes;
        TfrmCreaMan w;
        open(w, QStringLiteral("Vieux.dat"));
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("A"));

        notes.answerNext(No);
        QCOMPARE(vqtest::clickAndFocus(w.BtnMiseAJourTirage), static_cast<QWidget *>(w.cell(0)));
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("A"));

        notes.answerNext(Yes);
        QCOMPARE(vqtest::clickAndFocus(w.BtnMiseAJourTirage), static_cast<QWidget *>(w.MemNumBox));
        QCOMPARE(notes.seen().last().title, QStringLiteral("Mise à jour terminée."));
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("N"));
        vqtest::typeAtPace(QStringLiteral("7\n"));
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("7"));
        FOCUS_IS(w.cell(0));
    }

    // Numbered mode, a used number typed: the Enters through the cells end
    // on "Modifier", which rewrites that card; the keyboard then goes back
    // to the number. "Blocage-Déblocage" clicked leaves it there too, so a
    // digit typed next goes into the number and Enter unblocks nothing.
    void usedNumberEndsOnModifier()
    {
        const QString path = blankGame(QStringLiteral("Numeros.dat"), false);
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            CardEntryTexts t;
            t.mInfComp = QStringLiteral("N");
            QCOMPARE(ChargFinCreaUnitMod(ManualCardProfile::forLotto(), f, 42,
                                         cellsText(ManualCardProfile::forLotto(), lottoCard()), t),
                     CardWrite::Written);
        }
        RecordingNotifier notes;
        TfrmCreaMan w;
        open(w, QStringLiteral("Numeros.dat"));
        FOCUS_IS(w.MemNumBox);
        vqtest::typeAtPace(QStringLiteral("42\n"));
        FOCUS_IS(w.cell(0));
        QCOMPARE(w.cellTexts(), lottoCard());
        vqtest::typeAtPace(QString(25, u'\n') + QStringLiteral("77\n\n"));
        FOCUS_IS(w.BtnModifierSCND);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QStringList changed = lottoCard();
        changed[25] = QStringLiteral("77");
        QCOMPARE(recordAt(path, 42).text(TCarte::LgnCarte),
                 QStringLiteral("00042,") + cellsText(ManualCardProfile::forLotto(), changed));
        FOCUS_IS(w.MemNumBox);
        QCOMPARE(w.MemNumBox->selectedText(), QStringLiteral("42"));

        QCOMPARE(vqtest::clickAndFocus(w.BtnBlocDebloc), static_cast<QWidget *>(w.MemNumBox));
        QCOMPARE(stateOf(path, 42), QStringLiteral("B"));
        vqtest::typeAtPace(QStringLiteral("5\n"));
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("5"));
        QCOMPARE(stateOf(path, 42), QStringLiteral("B"));
        FOCUS_IS(w.cell(0));
    }

    // Cards typed one after the other without the mouse: the number, Enter,
    // each cell and Enter, Enter on "Ajouter."; the keyboard is then back
    // on the number for the next card.
    void cardsTypedInARow_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::newRow("lotto") << false;
        QTest::newRow("bingo") << true;
    }
    void cardsTypedInARow()
    {
        QFETCH(bool, bingo);
        const QString name =
            bingo ? QStringLiteral("Clavier B.dat") : QStringLiteral("Clavier L.dat");
        const QString path = blankGame(name, bingo);
        RecordingNotifier notes;
        std::unique_ptr<ManualEntryWindow> w;
        if (bingo)
            w = std::make_unique<TFrmBmc>();
        else
            w = std::make_unique<TfrmCreaMan>();
        open(*w, name);
        // Bingo, in the order the keyboard goes: B 1-15, I 16-30, N 31-45
        // (its centre is no cell to type), G 46-60, O 61-75, row by row.
        // Lotto: the card row by row, "00" for an empty cell.
        const QStringList bingoCard{"1",  "16", "31", "46", "61", "2",  "17", "32",
                                    "47", "62", "3",  "18", "48", "63", "4",  "19",
                                    "33", "49", "64", "5",  "20", "34", "50", "65"};
        const QString cells = (bingo ? bingoCard : lottoCard()).join(u'\n') + u'\n';
        FOCUS_IS(w->MemNumBox);
        vqtest::typeAtPace(QStringLiteral("9\n") + cells);
        FOCUS_IS(w->BtnAjoutNouveau);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QVERIFY(w->listLines().value(0).startsWith(u"00009"));
        // The next number is proposed, ready to be typed over.
        FOCUS_IS(w->MemNumBox);
        QCOMPARE(w->MemNumBox->selectedText(), QStringLiteral("10"));
        // The second card, with a number of the organiser's; the bingo card
        // whole, the lotto one to its first cell.
        vqtest::typeAtPace(QStringLiteral("12\n"));
        FOCUS_IS(w->cell(0));
        if (!bingo)
            return;
        vqtest::typeAtPace(QString(cells).replace(QStringLiteral("65"), QStringLiteral("66")));
        FOCUS_IS(w->BtnAjoutNouveau);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(w->listLines().size(), 2);
        QVERIFY(w->listLines().value(1).startsWith(u"00012"));
        QCOMPARE(stateOf(path, 12), QStringLiteral("J"));
        FOCUS_IS(w->MemNumBox);
    }

    // A card typed and added is on the disk before the window shows it
    // added: the list refreshed, the keyboard on to the next card. A disk
    // that refuses it gives the write error with the reason naming the file
    // below it; the card is not listed and stays in the cells to be added
    // again. Into its slot of a numbered game, and appended to an older one.
    void aCardIsOnTheDiskBeforeItIsToldAdded_data()
    {
        QTest::addColumn<bool>("appended");
        QTest::addColumn<int>("refusal");
        // One test each (tests/games/CMakeLists.txt): no spaces in the tags.
        QTest::newRow("slot-synced") << false << 0;
        QTest::newRow("slot-refused") << false << EIO;
        QTest::newRow("appended-synced") << true << 0;
        QTest::newRow("appended-refused") << true << EIO;
    }
    void aCardIsOnTheDiskBeforeItIsToldAdded()
    {
        QFETCH(bool, appended);
        QFETCH(int, refusal);
        const QString name =
            appended ? QStringLiteral("Disque ancien.dat") : QStringLiteral("Disque numéroté.dat");
        QString path = m_folder + u'/' + name;
        if (appended)
            QVERIFY(fixtures::writeOlderManualGame(path));
        else
            path = blankGame(name, false);
        RecordingNotifier notes;
        DiskSyncs syncs;
        syncs.logBoxesOf(notes);
        if (refusal != 0)
            syncs.failSyncsOf(path, refusal);
        TfrmCreaMan w;
        open(w, name);
        const QStringList listedBefore = w.listLines();
        const QByteArray bytesBefore = vqtest::fileBytes(path);
        const auto *list = qobject_cast<QStringListModel *>(w.ListBoxCartes->model());
        QVERIFY(list);
        connect(list, &QAbstractItemModel::modelReset, this,
                [&syncs] { syncs.events << QStringLiteral("list refreshed"); });

        QString keys = lottoCard().join(u'\n') + u'\n';
        if (appended) {
            QCOMPARE(w.Etat_MajAN(), QStringLiteral("A"));
            QTest::mouseClick(w.cell(0), Qt::LeftButton, {}, w.cell(0)->rect().center());
            FOCUS_IS(w.cell(0));
        } else {
            FOCUS_IS(w.MemNumBox);
            keys.prepend(QStringLiteral("9\n"));
        }
        // The card texts as an earlier card left them: a card costs its
        // game's one sync, and no save of the settings (two syncs each,
        // felt on a slow disk).
        for (const char *text : {"MInfCompA", "MInfCompB"})
            EcritureRegistre(QLatin1String(text), QString());
        const qsizetype typingFrom = syncs.events.size();
        vqtest::typeAtPace(keys);
        FOCUS_IS(w.BtnAjoutNouveau);
        QTest::mouseClick(w.BtnAjoutNouveau, Qt::LeftButton, {},
                          w.BtnAjoutNouveau->rect().center());
        const QString events = syncs.events.join(u'\n');
        QCOMPARE(syncs.syncsOf(path), 1);
        const QStringList cardSyncs =
            syncs.events.mid(typingFrom).filter(QRegularExpression(QStringLiteral("^sync ")));
        QCOMPARE(cardSyncs.size(), 1);
        const qint64 grown = bytesBefore.size() + (appended ? TCarte::Size : 0);
        QCOMPARE(syncs.sizeSeenAtLastSyncOf(path), grown);
        if (refusal == 0) {
            QCOMPARE(syncs.seenAtLastSyncOf(path), DiskSyncs::contentOf(path));
            QCOMPARE(QFileInfo(path).size(), grown);
            QVERIFY2(notes.seen().isEmpty(), qPrintable(events));
            const int refreshed = int(syncs.events.indexOf(QStringLiteral("list refreshed")));
            QVERIFY2(refreshed > syncs.firstSyncOf(path), qPrintable(events));
            QCOMPARE(w.listLines().size(), listedBefore.size() + 1);
            QVERIFY(w.cell(0)->text().isEmpty());
            FOCUS_IS(appended ? static_cast<QWidget *>(w.cell(0)) : w.MemNumBox);
            return;
        }
        QCOMPARE(notes.seen().size(), 1);
        const Notice told = notes.seen().first();
        QCOMPARE(told.icon, NoticeIcon::Error);
        QCOMPARE(told.title, Lgn(519));
        QCOMPARE(told.text,
                 Lgns({517, 518}) + QStringLiteral("\n\n") + syncFailureText(path, refusal));
        QVERIFY2(!syncs.events.contains(QStringLiteral("list refreshed")), qPrintable(events));
        QCOMPARE(w.listLines(), listedBefore);
        // The appended card the disk refused is taken off the file too, so
        // that adding it again makes one card, not two.
        if (appended)
            QCOMPARE(vqtest::fileBytes(path), bytesBefore);
        else
            QCOMPARE(QFileInfo(path).size(), grown);
        QCOMPARE(w.cellTexts(), lottoCard());
        FOCUS_IS(w.cell(0));
    }

    // The bingo card texts, typed key by key, are saved once typing pauses
    // (a save syncs twice, felt on a slow disk), and at once when the window
    // is closed just after the last key: what was typed is kept.
    void bingoCardTextsAreSavedOncePaused()
    {
        blankGame(QStringLiteral("Textes.dat"), true);
        for (const char *text : {"USMInfCompA", "USMInfCompB", "USMInfCompC"})
            EcritureRegistre(QLatin1String(text), QString());
        vqtest::HeldProgramClock clock;
        RecordingNotifier notes;
        TFrmBmc w;
        open(w, QStringLiteral("Textes.dat"));
        QCOMPARE(LectureRegistreTexte(QStringLiteral("USMInfComp")), QStringLiteral("O"));
        const QString folder = QFileInfo(SettingsStore::defaultPath()).absolutePath();
        DiskSyncs syncs;
        QTest::mouseClick(w.Memo3, Qt::LeftButton, {}, w.Memo3->rect().center());
        FOCUS_IS(w.Memo3);
        vqtest::typeAtPace(clock, QStringLiteral("Club 24"));
        QCOMPARE(syncs.syncsOf(folder), 0);
        clock.advance(CoalescedSettingsWriter::kTypingPauseMs - 1);
        QCOMPARE(syncs.syncsOf(folder), 0);
        clock.advance(1);
        QCOMPARE(syncs.syncsOf(folder), 1);
        QCOMPARE(LectureRegistreTexte(QStringLiteral("USMInfCompC")), QStringLiteral("Club 24"));

        FOCUS_IS(w.Memo3);
        QTest::qWait(vqtest::kPersonPauseMs);
        vqtest::typeAtPace(clock, QStringLiteral(" bis\x1b"));
        QVERIFY(!w.isVisible());
        QCOMPARE(syncs.syncsOf(folder), 2);
        QCOMPARE(LectureRegistreTexte(QStringLiteral("USMInfCompC")),
                 QStringLiteral("Club 24 bis"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    // The lotto card texts typed, the window closed with the keyboard still
    // in a text: the next opening shows what was typed.
    void lottoCardTextsAreKeptWhenTheWindowCloses_data()
    {
        QTest::addColumn<QString>("after"); // typed after the text
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("closeBox"); // else Escape
        QTest::newRow("Escape") << QString() << false << false;
        QTest::newRow("the close box") << QString() << false << true;
        QTest::newRow("a pause, then Escape") << QString() << true << false;
        QTest::newRow("Enter, then the close box") << QStringLiteral("\n") << false << true;
    }
    void lottoCardTextsAreKeptWhenTheWindowCloses()
    {
        QFETCH(QString, after);
        QFETCH(bool, pause);
        QFETCH(bool, closeBox);
        const QString name = QStringLiteral("Textes loto.dat");
        blankGame(name, false);
        EcritureRegistre(QStringLiteral("MInfComp"), QStringLiteral("O"));
        EcritureRegistre(QStringLiteral("MInfCompA"), QStringLiteral("Ancien"));
        EcritureRegistre(QStringLiteral("MInfCompB"), QString());
        vqtest::HeldProgramClock clock;
        RecordingNotifier notes;
        {
            TfrmCreaMan w;
            open(w, name);
            QCOMPARE(w.Memo1->text(), QStringLiteral("Ancien"));
            QTest::mouseDClick(w.Memo1, Qt::LeftButton, {}, w.Memo1->rect().center());
            FOCUS_IS(w.Memo1);
            QCOMPARE(w.Memo1->selectedText(), QStringLiteral("Ancien"));
            const QString folder = QFileInfo(SettingsStore::defaultPath()).absolutePath();
            DiskSyncs syncs;
            vqtest::typeAtPace(clock, QStringLiteral("Club 24") + after);
            QCOMPARE(w.Memo1->text(), QStringLiteral("Club 24"));
            QCOMPARE(syncs.syncsOf(folder), 0); // no save at every key
            FOCUS_IS(w.Memo1);
            QTest::qWait(vqtest::kPersonPauseMs);
            if (pause) {
                clock.advance(CoalescedSettingsWriter::kTypingPauseMs);
                QCOMPARE(LectureRegistreTexte(QStringLiteral("MInfCompA")),
                         QStringLiteral("Club 24"));
            } else {
                clock.advance(vqtest::kPersonPauseMs);
            }
            if (closeBox)
                w.windowHandle()->close();
            else
                vqtest::typeAtPace(QStringLiteral("\x1b"));
            QVERIFY(!w.isVisible());
            // Stored as the window hides, not only when it is freed.
            QCOMPARE(LectureRegistreTexte(QStringLiteral("MInfCompA")), QStringLiteral("Club 24"));
        }
        TfrmCreaMan again;
        open(again, name);
        QVERIFY(again.RadioButton1->isChecked());
        QCOMPARE(again.Memo1->text(), QStringLiteral("Club 24"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    // The button the program puts the keyboard on, "Ajouter." at the end of
    // a card's cells, shows it as it does when Tab brings the keyboard there:
    // the next Enter presses it. (A box's default answer already shows it as
    // the default button.)
    void keyboardShownOnTheButton()
    {
        const QString name = QStringLiteral("Vue clavier.dat");
        blankGame(name, false);
        TfrmCreaMan w;
        open(w, name);
        FOCUS_IS(w.MemNumBox);
        vqtest::typeAtPace(QStringLiteral("9\n") + lottoCard().join(u'\n') + u'\n');
        QPushButton *add = w.BtnAjoutNouveau;
        FOCUS_IS(add);
        const QImage given = add->grab().toImage();
        // Off the button and back with real keys.
        QTest::keyClick(add, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(!add->hasFocus());
        const QImage without = add->grab().toImage();
        QTest::keyClick(vqtest::focused(), Qt::Key_Tab);
        FOCUS_IS(add);
        const QImage byTab = add->grab().toImage();
        QVERIFY2(given != without, "the button looks the same without the keyboard");
        QVERIFY2(given == byTab, "the button looks otherwise once Tab brought the keyboard");
        vqtest::typeAtPace(QStringLiteral("\n"));
        QCOMPARE(w.listLines().size(), 1);
    }
};

// What a laptop of 1366 x 768 leaves free under its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestManualEntryKeys, QSize(1366, 728))
#include "test_manual_entry_keys.moc"
