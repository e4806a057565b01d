#include "vq_test.h"

#include "game_fixtures.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_entry_window.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "program_start.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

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

QWidget *focused()
{
    return QApplication::focusWidget();
}

#define FOCUS_IS(widget)                                                                           \
    QVERIFY2(focused() == static_cast<QWidget *>(widget),                                          \
             qPrintable(QStringLiteral("the keyboard is on ") + vqtest::describe(focused())))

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
        QCOMPARE(focused(), static_cast<QWidget *>(cell));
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

    // A file of the older format (cards appended one after the other): a
    // card chosen in the list and changed is written back in its place by
    // the Enter at the end of the cells; nothing is appended. The card stays
    // chosen, so a second correction of it is written in its place too.
    void appendModeChangesTheChosenCard()
    {
        const QString path = m_folder + QStringLiteral("/Ancien.dat");
        QList<TCarte> records{fixtures::header(QStringLiteral("3"), {}, QStringLiteral("M"))};
        const ManualCardProfile lotto = ManualCardProfile::forLotto();
        for (int n = 1; n <= 3; ++n) {
            TCarte c = fixtures::card(n);
            c.setText(TCarte::LgnCarte, AddLeadingZeros(QString::number(n), 5) + u','
                                            + cellsText(lotto, lottoCard()));
            c.setText(TCarte::EtatCarte, u"E");
            records << c;
        }
        QVERIFY(fixtures::writeRecords(path, records));
        RecordingNotifier notes;
        TfrmCreaMan w;
        open(w, QStringLiteral("Ancien.dat"));
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("A"));

        clickRow(w, 1);
        QCOMPARE(w.cellTexts(), lottoCard());
        clickEndOf(w.cell(25));
        vqtest::typeAtPace(QStringLiteral("\b\b77\n\n"));
        FOCUS_IS(w.BtnModifier);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QStringList changed = lottoCard();
        changed[25] = QStringLiteral("77");
        QCOMPARE(recordAt(path, 2).text(TCarte::LgnCarte),
                 QStringLiteral("00002,") + cellsText(lotto, changed));
        QCOMPARE(QFileInfo(path).size(), qint64(4) * TCarte::Size); // nothing appended
        QCOMPARE(w.listLines().size(), 3);
        // The keyboard is back in the first cell, the card still chosen:
        // the cells end on "Modifier." again.
        FOCUS_IS(w.cell(0));
        QVERIFY(w.ListBoxCartes->currentIndex().data().toString().startsWith(u"00002"));
        vqtest::typeAtPace(QString(25, u'\n') + QStringLiteral("79\n\n"));
        FOCUS_IS(w.BtnModifier);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        changed[25] = QStringLiteral("79");
        QCOMPARE(recordAt(path, 2).text(TCarte::LgnCarte),
                 QStringLiteral("00002,") + cellsText(lotto, changed));
        QCOMPARE(QFileInfo(path).size(), qint64(4) * TCarte::Size);
        QCOMPARE(w.listLines().size(), 3);
        FOCUS_IS(w.cell(0));

        // Blocking acts on the list's line: the keyboard goes back to it,
        // the line stays chosen, and an arrow loads the card it reaches.
        clickRow(w, 2);
        QCOMPARE(vqtest::clickAndFocus(w.BtnBlocDebloc), static_cast<QWidget *>(w.ListBoxCartes));
        QCOMPARE(stateOf(path, 3), QStringLiteral("B"));
        QVERIFY(w.ListBoxCartes->currentIndex().data().toString().startsWith(u"00003  B"));
        vqtest::typeAtPace(QStringLiteral("\n")); // Enter on the list blocks nothing
        QCOMPARE(stateOf(path, 3), QStringLiteral("B"));
        QTest::keyClick(w.ListBoxCartes, Qt::Key_Up);
        QCOMPARE(w.cellTexts(), changed);
        clickEndOf(w.cell(26));
        vqtest::typeAtPace(QStringLiteral("\n"));
        FOCUS_IS(w.BtnModifier);
    }

    // "Mise à jour du tirage" turns a file of the older format into a
    // numbered one: once its closing box is gone, the keyboard is in the
    // number, where the next digit and Enter go. "Non" to its question
    // leaves the keyboard in the cells, not on the button.
    void updatedOldGameTakesANumber()
    {
        const QString path = m_folder + QStringLiteral("/Vieux.dat");
        QList<TCarte> records{fixtures::header(QStringLiteral("3"), {}, QStringLiteral("M"))};
        for (int n = 1; n <= 3; ++n) {
            TCarte c = fixtures::card(n);
            c.setText(TCarte::EtatCarte, u"E");
            records << c;
        }
        QVERIFY(fixtures::writeRecords(path, records));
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
};

// What a laptop of 1366 x 768 leaves free under its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestManualEntryKeys, QSize(1366, 728))
#include "test_manual_entry_keys.moc"
