/*
 * Drives the card viewer through its list model and its window. Fixture game files are written
 * into a temporary games folder whose path is stored under the LocaAppCart setting. They are then
 * loaded either straight into a CardListModel or by showing a TFrmVisual, whose combo box lists
 * that folder's files and whose table shows the chosen file's cards. The ClicLB setting, written
 * before each window is built, picks the entry loaded first. A RecordingNotifier created before
 * each window catches the notices, so each test can check both the grid and what was told.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/card_list_model.h"
#include "games/card_viewer_window.h"
#include "games/game_header.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace {

// Builds the fixture card for `number` with the given state letter and player name; the name
// defaults to empty.
TCarte player(int number, const char *state, const QString &name = {})
{
    TCarte c = fixtures::card(number);
    c.setText(TCarte::EtatCarte, QString::fromLatin1(state));
    c.setText(TCarte::Nom, name);
    return c;
}

// Reads one column's display text row by row, in the model's current row order, so a sorting
// proxy's order is what gets compared.
QStringList column(const QAbstractItemModel &m, int col)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, col).data().toString();
    return out;
}

} // namespace

class TestCardViewer : public QObject {
    Q_OBJECT

    QString m_games;

    // Empties the games folder so a window lists only the files its test writes; the Soir.dat left
    // by the model test would otherwise show up in the combo box.
    void resetGames()
    {
        QDir(m_games).removeRecursively();
        QVERIFY(QDir().mkpath(m_games));
    }

private slots:
    void initTestCase()
    {
        m_games = fixtures::makeGamesFolder();
        // Points the games folder setting at the temporary folder; each window below builds its
        // list from there.
        QVERIFY(EcritureRegistre(QStringLiteral("LocaAppCart"), m_games));
    }

    // Only the upper-case letters D, E and J have a text; a lower-case letter, two letters,
    // another letter or no letter all give an empty string.
    void stateTexts_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("available") << "D"
                                   << "Disponible";
        QTest::newRow("issued") << "E"
                                << "Editée";
        QTest::newRow("in play") << "J"
                                 << "En Jeu";
        QTest::newRow("blank slot") << "Z"
                                    << "";
        QTest::newRow("blocked") << "B"
                                 << "";
        QTest::newRow("two letters") << "DE"
                                     << "";
        QTest::newRow("lower case") << "d"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void stateTexts()
    {
        QFETCH(QString, state);
        QFETCH(QString, text);
        QCOMPARE(CardListModel::stateText(state), text);
    }

    void rowsHoldTheCardsInRecordOrder()
    {
        TCarte sold = player(7, "J", QStringLiteral("Dupont"));
        sold.setText(TCarte::Prenom, u"Léa");
        sold.setText(TCarte::Adres1, u"1 rue Haute");
        sold.setText(TCarte::Adres2, u"Bât. B");
        sold.setText(TCarte::CP, u"75001");
        sold.setText(TCarte::Ville, u"Paris");
        sold.setText(TCarte::Tel, u"0102030405");
        const QString path = m_games + "/Soir.dat";
        // The header claims two cards, matching the two records after it; card 12 with state Z
        // comes first in the file and so stays row 0.
        QVERIFY(fixtures::writeRecords(path, {fixtures::header("2"), player(12, "Z"), sold}));

        CardListModel m;
        QCOMPARE(m.load(path, "Loto", "Soir.dat"), CardListModel::Load::Loaded);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 11);
        const CardListModel::Row expected{"00007", "Loto",        "En Jeu",  "Dupont",
                                          "Léa",   "1 rue Haute", "Bât. B",  "75001",
                                          "Paris", "0102030405",  "Soir.dat"};
        // The sold card is the second record, so it is row 1; its state J reads En Jeu and its
        // number is padded to five digits.
        QCOMPARE(m.rowAt(1), expected);
        QCOMPARE(m.rowAt(0)[CardListModel::NbCarte], QStringLiteral("00012"));
        // The Z card's state column is empty, as stateText gives for Z.
        QCOMPARE(m.rowAt(0)[CardListModel::Edite], QString());
        QVERIFY(!(m.flags(m.index(0, 0)) & Qt::ItemIsEditable));

        // Header only: no row. Missing or broken file: no row either.
        QVERIFY(fixtures::writeRecords(path, {fixtures::header("0")}));
        QCOMPARE(m.load(path, "Loto", "Soir.dat"), CardListModel::Load::Loaded);
        QCOMPARE(m.rowCount(), 0);
        // Loading one card first makes the empty grid after the missing file show that a failed
        // load clears earlier rows instead of keeping them.
        QVERIFY(fixtures::writeRecords(path, {fixtures::header("1"), sold}));
        m.load(path, "Loto", "Soir.dat");
        QCOMPARE(m.load(m_games + "/none.dat", "Loto", "none.dat"), CardListModel::Load::Missing);
        QCOMPARE(m.rowCount(), 0);
        // 100 bytes of 'x' are no game file: the load reports Unreadable and again leaves no rows.
        QVERIFY(fixtures::writeBytes(path, QByteArray(100, 'x')));
        QCOMPARE(m.load(path, "Loto", "Soir.dat"), CardListModel::Load::Unreadable);
        QCOMPARE(m.rowCount(), 0);
    }

    void headersAndSortingByCardNumber()
    {
        resetGames();
        // Cards 10, 9, 100, 2 are written out of order, so the sorted order differs from record
        // order.
        QVERIFY(fixtures::writeRecords(m_games + "/Bingo.dat",
                                       {fixtures::header("4", "US"), player(10, "D"),
                                        player(9, "E"), player(100, "J"), player(2, "D")}));
        // ClicLB 0 selects the first and only entry, Bingo.dat.
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        RecordingNotifier notes;
        TFrmVisual w;
        w.show();

        QCOMPARE(w.windowTitle(), QStringLiteral("Visualisation des cartes"));
        QCOMPARE(w.Label1->text(), LgnC(1152));
        const QStringList headers{"N° carte", "Type Jeu", "Etat",       "Nom Joueur",
                                  "Prénom",   "Adr1",     "Adr2",       "Cp",
                                  "Ville",    "Tèl.",     "Nom Fichier"};
        QStringList shown;
        for (int c = 0; c < 11; ++c)
            shown << w.Lwc->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, headers);
        QCOMPARE(w.Lwc->columnWidth(CardListModel::ColNmFic), 140);
        QCOMPARE(w.Lwc->columnWidth(CardListModel::Nom), 120);
        QCOMPARE(w.Lwc->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Record order until a header is clicked.
        const QAbstractItemModel &grid = *w.Lwc->model();
        QCOMPARE(column(grid, 0), (QStringList{"00010", "00009", "00100", "00002"}));
        QCOMPARE(column(grid, 1), QStringList(4, "Bingo"));
        // Clicks 20 px inside the first header section. The sort compares text, and since every
        // number has five digits, 00002 < 00009 < 00010 < 00100 matches numeric order.
        QTest::mouseClick(w.Lwc->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w.Lwc->horizontalHeader()->sectionViewportPosition(0) + 20, 5));
        QCOMPARE(column(grid, 0), (QStringList{"00002", "00009", "00010", "00100"}));
        // The state column moved with its rows: card 2 was D, 9 E, 10 D and 100 J.
        QCOMPARE(column(grid, 2), (QStringList{"Disponible", "Editée", "Disponible", "En Jeu"}));
        QVERIFY(notes.seen().isEmpty());
    }

    // A vanished game falls back on the first entry, and its cards replace
    // those of the game shown before.
    void vanishedGameShowsTheFirstEntry()
    {
        resetGames();
        QVERIFY(fixtures::writeRecords(m_games + "/a.dat",
                                       {fixtures::header("1"), player(1, "D", "Premier")}));
        QVERIFY(fixtures::writeRecords(m_games + "/b.dat",
                                       {fixtures::header("1"), player(1, "J", "Second")}));
        QVERIFY(fixtures::writeRecords(m_games + "/c.dat",
                                       {fixtures::header("1"), player(1, "E", "Troisième")}));
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("9")); // past the end
        RecordingNotifier notes;
        TFrmVisual w;
        w.show();
        // ClicLB 9 is past the three entries, so the window falls back to index 0.
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("a.dat"));
        QCOMPARE(column(*w.Lwc->model(), CardListModel::Nom), QStringList{"Premier"});

        w.ComboBox1->setCurrentIndex(1);
        // ComboBox1Change is called after the index is set and reloads the grid from the chosen
        // file; Second replacing Premier shows the old rows are not kept.
        w.ComboBox1Change();
        QCOMPARE(column(*w.Lwc->model(), CardListModel::Nom), QStringList{"Second"});

        // c.dat is removed after the list was filled, so the entry is still offered. Choosing it
        // gives notice 402, resets the choice to index 0 and shows a.dat's cards, with a.dat in
        // the file name column.
        QFile::remove(m_games + "/c.dat");
        w.ComboBox1->setCurrentIndex(2);
        w.ComboBox1Change();
        QCOMPARE(notes.texts(), QStringList{Lgn(402)});
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        QCOMPARE(column(*w.Lwc->model(), CardListModel::Nom), QStringList{"Premier"});
        QCOMPARE(column(*w.Lwc->model(), CardListModel::ColNmFic), QStringList{"a.dat"});
    }

    // A game cut short chosen in the list is told as damaged, its file
    // named, with an empty grid; a whole game chosen next shows its cards.
    void gameCutShortIsToldWithAnEmptyGrid()
    {
        resetGames();
        QVERIFY(fixtures::writeRecords(m_games + "/a.dat",
                                       {fixtures::header("1"), player(1, "D", "Premier")}));
        const QString cut = m_games + "/Coupé.dat";
        // The header claims 3 cards but only 2 records follow; the notice below quotes both counts
        // and the file's name.
        QVERIFY(fixtures::writeRecords(
            cut, {fixtures::header("3"), player(1, "J", "Un"), player(2, "J", "Deux")}));
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        RecordingNotifier notes;
        TFrmVisual w;
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        // Waits for the modal window to be active before the combo box is driven by clicks.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("a.dat"));
        QVERIFY(notes.seen().isEmpty());

        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("Coupé.dat"));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen()[0].title, Lgn(358));
        QCOMPARE(notes.seen()[0].text,
                 notices::withReason(Lgn(321),
                                     QStringLiteral("le fichier « Coupé.dat » ne contient que 2 "
                                                    "carte(s) sur les 3 qu'il doit contenir : il "
                                                    "est endommagé")));
        QCOMPARE(notes.seen()[0].icon, NoticeIcon::Error);
        QCOMPARE(w.Lwc->model()->rowCount(), 0);

        CHOOSE_BY_CLICKS(w.ComboBox1, QStringLiteral("a.dat"));
        // Still one notice: the whole game a.dat loads without a new one.
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(column(*w.Lwc->model(), CardListModel::Nom), QStringList{"Premier"});
    }

    void unreadableGameIsReportedWithAnEmptyGrid()
    {
        resetGames();
        // 300 bytes of 0x01 make the only file, so even with an empty ClicLB it is loaded at once;
        // the notice comes during show(), before any choice.
        QVERIFY(fixtures::writeBytes(m_games + "/broken.dat", QByteArray(300, '\1')));
        EcritureRegistre(QStringLiteral("ClicLB"), QString());
        RecordingNotifier notes;
        TFrmVisual w;
        w.show();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen()[0].title, Lgn(358));
        QCOMPARE(notes.seen()[0].text, Lgn(357) + '\n' + Lgn(312));
        QCOMPARE(notes.seen()[0].icon, NoticeIcon::Error);
        QCOMPARE(w.Lwc->model()->rowCount(), 0);
    }
};

VQ_TEST_MAIN(TestCardViewer)
#include "test_card_viewer.moc"
