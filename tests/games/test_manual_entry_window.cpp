/*
 * Exercises the manual card entry windows, TfrmCreaMan for lotto and TFrmBmc for bingo, through
 * QtTest. Each test writes a game file into a scratch folder and opens a window on it by putting
 * the file name in Label7 before show(). It then types, clicks or calls the click slots, and
 * checks the widgets, the notices and the bytes on disk. A RecordingNotifier made in each test
 * records every notice the window raises and answers its questions as told. init empties the
 * folder and the stored setting keys before each test, so no test sees the files or choices of
 * another.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/manual_entry_window.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <memory>

using fixtures::lottoCard;
using fixtures::recordAt;

namespace {

// Focuses the number box and selects its text, so the typed keys replace the current number
// instead of appending to it. Sending real key clicks lets the box's key filter act, which is how
// "1x2" ends up as "12".
void typeNumber(ManualEntryWindow &w, const QString &number)
{
    w.MemNumBox->setFocus();
    w.MemNumBox->selectAll();
    QTest::keyClicks(w.MemNumBox, number);
}

} // namespace

class TestManualEntryWindow : public QObject {
    Q_OBJECT

    QString m_folder;

    // Builds a blank lotto game with seed 4 and a fixed date, so every call gives the same bytes
    // and the same free slots. The full path is returned so tests can read records back with
    // recordAt or compare raw bytes.
    QString blankLotto(const QString &name)
    {
        SeededRandomSource random(4);
        BlankFileSettings s;
        s.date = QDate(2024, 3, 9);
        const QString path = m_folder + u'/' + name;
        fixtures::writeBytes(path, blankLottoFile(random, s));
        return path;
    }

private slots:
    // The folder is made once; init wipes and recreates it before every test function.
    void initTestCase() { m_folder = fixtures::makeGamesFolder(); }
    void init()
    {
        // Removing the whole folder drops games written by earlier tests, including ones with the
        // same file name.
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        // Deletes the setting keys the windows read and write, so first-show defaults such as
        // MInfComp reading "N" hold in whichever order the tests run.
        for (const char *name : {"MInfComp", "MInfCompA", "MInfCompB", "ChkAjoutJeuYN",
                                 "ChkIncrtAutoYN", "USMInfComp"})
            SuppressionValeurRegistre(QLatin1String(name));
    }

    // Follows one lotto card through its life: added as number 42, reported as used when typed
    // again, refused a second add, then blocked and put back in play.
    void numberedModeAddsIntoTheSlot()
    {
        const QString path = blankLotto(QStringLiteral("Manuel.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Manuel.dat"));
        w.show();
        // "N" with no notice is a normal open; unusable games give an empty state and an older
        // game gives "A".
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("N"));
        QVERIFY(notes.seen().isEmpty());
        // First show: no texts on cards, the in-play and proposal boxes on.
        QVERIFY(w.RadioButton2->isChecked());
        QCOMPARE(LectureRegistreTexte(QStringLiteral("MInfComp")), QStringLiteral("N"));
        QVERIFY(w.ChkAjoutJeu->isChecked() && w.ChkBxNumCarteAutom->isChecked());
        QVERIFY(w.listLines().isEmpty());

        // The label holds only the rest of the sentence after the number, so a free number gives "
        // est disponible.".
        typeNumber(w, QStringLiteral("42"));
        // The label follows the number box and says the rest.
        QCOMPARE(w.LblInfosCarte->text(), QStringLiteral(" est disponible."));
        QVERIFY(w.BtnAjoutNouveau->isVisible() && !w.BtnModifierSCND->isVisible());
        // Fills the cells before adding; later checks show that a card loaded back from the file
        // equals lottoCard().
        w.Button4Click();
        w.EdtBoxNomDet->setText(QStringLiteral("Martin"));
        w.BtnAjoutNouveau->click();
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        // The card number is also its slot in the file, so slot 42 is read straight back, and the
        // Edit field must carry the window's own date.
        const TCarte card = recordAt(path, 42);
        QCOMPARE(card.text(TCarte::EtatCarte), QStringLiteral("J"));
        QCOMPARE(card.text(TCarte::Nom), QStringLiteral("Martin"));
        QCOMPARE(card.text(TCarte::Edit), w.LaDate());
        QCOMPARE(w.listLines().size(), 1);
        // A list line starts with the five-digit number, the state and then the first cell.
        QVERIFY(w.listLines().first().startsWith(u"00042  J  >  .01."));
        // The next number is proposed and the cells are empty again.
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("43"));
        QVERIFY(w.cell(0)->text().isEmpty());
        QVERIFY(w.EdtBoxNomDet->text().isEmpty());
        // The name box was emptied by the reset after the add, but the reprise button still brings
        // back the last name entered.
        w.BtnRepriseNom2->click(); // the last name typed comes back
        QCOMPARE(w.EdtBoxNomDet->text(), QStringLiteral("Martin"));
        w.EdtBoxNomDet->clear();

        // "Ajouter." on a used number writes nothing and says it is used.
        const QByteArray before = fixtures::readBytes(path);
        typeNumber(w, QStringLiteral("42"));
        QCOMPARE(w.LblInfosCarte->text(),
                 QStringLiteral(" est utilisé - la carte est modifiable."));
        QVERIFY(w.LED_Ajout_Haut->isVisible() && w.LED_Ajout_Haut->isLit());
        QCOMPARE(w.cellTexts(), lottoCard()); // the card loaded
        // Calls the slot directly rather than clicking, which still goes through the used-number
        // check.
        w.BtnAjoutNouveauClick();
        QCOMPARE(fixtures::readBytes(path), before);

        // Blocking it, then again with the in-play box: "B", then "J".
        w.BtnBlocDeblocClick();
        QCOMPARE(recordAt(path, 42).text(TCarte::EtatCarte), QStringLiteral("B"));
        QVERIFY(w.LblnfosModif->isVisible());
        // The modification label hides on its own after a delay, so QTRY_VERIFY polls until it is
        // gone.
        QTRY_VERIFY(!w.LblnfosModif->isVisible());
        w.BtnBlocDeblocClick();
        QCOMPARE(recordAt(path, 42).text(TCarte::EtatCarte), QStringLiteral("J"));
    }

    // The surname box takes a long name as typed; the card keeps its first
    // 15 characters and "R" gives back what was typed.
    void longSurnameTypedWhole()
    {
        const QString path = blankLotto(QStringLiteral("Noms.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Noms.dat"));
        w.show();
        typeNumber(w, QStringLiteral("7"));
        w.Button4Click();
        // Seven copies of a 34-character text make 238 characters. The box keeps the first 200,
        // and the record keeps the first 15, "Delacroix-Beaum".
        const QString typed = QStringLiteral("Delacroix-Beaumarchais de la Tour ").repeated(7);
        QTest::keyClicks(w.EdtBoxNomDet, typed);
        QCOMPARE(w.EdtBoxNomDet->text(), typed.left(200));
        w.BtnAjoutNouveau->click();
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(recordAt(path, 7).text(TCarte::Nom), QStringLiteral("Delacroix-Beaum"));
        w.BtnRepriseNom2->click();
        QCOMPARE(w.EdtBoxNomDet->text(), typed.left(200).trimmed());
    }

    // Card 2 is filled with the same cells as card 1, so the add raises a question; answering No
    // must change neither the file, the cells, the number nor the list.
    void identicalCardAnsweredNoWritesNothing()
    {
        const QString path = blankLotto(QStringLiteral("Double.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Double.dat"));
        w.show();
        typeNumber(w, QStringLiteral("1"));
        w.Button4Click();
        w.BtnAjoutNouveau->click();
        typeNumber(w, QStringLiteral("2"));
        w.Button4Click();
        const QByteArray before = fixtures::readBytes(path);
        const QStringList list = w.listLines();
        notes.answerNext(No);
        w.BtnAjoutNouveau->click();
        QCOMPARE(notes.texts(), QStringList{Lgn(512)});
        // An Enter too many must not add it twice.
        QCOMPARE(notes.seen()[0].defaultButton, int(No));
        QCOMPARE(fixtures::readBytes(path), before);
        QCOMPARE(w.cellTexts(), lottoCard());
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("2"));
        QCOMPARE(w.listLines(), list);
    }

    // setText puts a value in a cell without the check that runs when the cell is left. The add
    // must run that check itself rather than write a one-digit value in column 2.
    void shortcutPastTheCellCheckWritesNoShortCell()
    {
        const QString path = blankLotto(QStringLiteral("Court.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Court.dat"));
        w.show();
        typeNumber(w, QStringLiteral("5"));
        w.Button4Click();
        // "7" left in column 2 with no exit from the cell.
        w.cell(19)->setText(QStringLiteral("7"));
        w.BtnAjoutNouveauClick();
        QCOMPARE(notes.texts(), QStringList{Lgns({531, 532})});
        // The refused add leaves slot 5 with the state it had in the blank file.
        QCOMPARE(recordAt(path, 5).text(TCarte::EtatCarte), QStringLiteral("Z"));
        // "7" in column 1 is written on two digits: the line keeps 86 characters.
        notes.clear();
        // With "17" in column 2 and "7" in column 1, the add pads the latter to "07", so the
        // stored line keeps its 86 characters and begins "00005,07,".
        w.cell(19)->setText(QStringLiteral("17"));
        w.cell(0)->setText(QStringLiteral("7"));
        w.BtnAjoutNouveauClick();
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(recordAt(path, 5).text(TCarte::LgnCarte).size(), 86);
        QVERIFY(recordAt(path, 5).text(TCarte::LgnCarte).startsWith(u"00005,07,"));
    }

    void cellsAndNumberBoxFilterTheirKeys()
    {
        blankLotto(QStringLiteral("Touches.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Touches.dat"));
        w.show();
        // Leaving a cell by key only triggers its check when the window holds the focus, so the
        // test waits until it is active.
        QApplication::setActiveWindow(&w); // leaving a field needs the focus
        QVERIFY(QTest::qWaitForWindowActive(&w));
        typeNumber(w, QStringLiteral("1x2"));
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("12"));
        w.cell(1)->setFocus();
        QTest::keyClicks(w.cell(1), QStringLiteral("a7"));
        QCOMPARE(w.cell(1)->text(), QStringLiteral("7"));
        // Return leaves cell 1: the lone "7" is refused there with the two notices and the cell is
        // emptied, while the same "7" in cell 0 is padded to "07" on Tab.
        QTest::keyClick(w.cell(1), Qt::Key_Return); // moves on: the cell is checked
        QCOMPARE(notes.texts(), QStringList{Lgns({531, 532})});
        QVERIFY(w.cell(1)->text().isEmpty());
        w.cell(0)->setFocus();
        QTest::keyClicks(w.cell(0), QStringLiteral("7"));
        QTest::keyClick(w.cell(0), Qt::Key_Tab);
        QCOMPARE(w.cell(0)->text(), QStringLiteral("07"));
        // A paste of letters into the number box is caught too.
        notes.clear();
        w.MemNumBox->setFocus();
        w.MemNumBox->selectAll();
        // insert() skips the key filter the way a paste would, and emitting textEdited runs the
        // box's edit check as a user edit does.
        w.MemNumBox->insert(QStringLiteral("ab"));
        emit w.MemNumBox->textEdited(w.MemNumBox->text());
        QCOMPARE(notes.texts(), QStringList{"Saisir une valeur numérique valide."});
        QVERIFY(w.MemNumBox->text().isEmpty());
    }

    void listClickLoadsTheCard()
    {
        const QString path = blankLotto(QStringLiteral("Liste.dat"));
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            CardEntryTexts t;
            t.mInfComp = QStringLiteral("O");
            t.memo1 = QStringLiteral("Salle");
            t.memo2 = QStringLiteral("Samedi");
            t.nom = QStringLiteral("Dupont");
            t.prenom = QStringLiteral("Anne");
            // Writes card 42 with its four texts through the same routine the window uses, so the
            // list shows one row before show().
            QCOMPARE(ChargFinCreaUnitMod(ManualCardProfile::forLotto(), f, 42,
                                         cellsText(ManualCardProfile::forLotto(), lottoCard()), t),
                     CardWrite::Written);
        }
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Liste.dat"));
        w.show();
        QVERIFY(w.ChkAjoutJeu->isChecked());
        w.ListBoxCartes->setCurrentIndex(w.ListBoxCartes->model()->index(0, 0));
        w.ListBoxCartesClick();
        // The number comes from the list row, so it keeps its five-digit form.
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("00042"));
        QCOMPARE(w.cellTexts(), lottoCard());
        QCOMPARE(w.Memo1->text(), QStringLiteral("Salle"));
        QCOMPARE(w.Memo2->text(), QStringLiteral("Samedi"));
        QCOMPARE(w.EdtBoxNomDet->text(), QStringLiteral("Dupont"));
        QCOMPARE(w.EdtBoxPrenomDet->text(), QStringLiteral("Anne"));
        QVERIFY(!w.ChkAjoutJeu->isChecked()); // the card is "E"
        QVERIFY(w.BtnModifierSCND->isVisible());
        QVERIFY(notes.seen().isEmpty());
    }

    // Card 9 is loaded, then its slot on disk is changed behind the window. The window must refuse
    // Modifier, and the refusal must keep the cells and number so the typing is not lost.
    void failedSlotWriteKeepsTheCells()
    {
        const QString path = blankLotto(QStringLiteral("Perdu.dat"));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Perdu.dat"));
        w.show();
        typeNumber(w, QStringLiteral("9"));
        w.Button4Click();
        // The slot now holds another card's number: nothing may be written there.
        {
            GameFile f(path);
            QVERIFY(f.open(GameFile::Mode::ReadWrite));
            TCarte stray = recordAt(path, 9);
            // Swaps the leading "00009," for "00099," and keeps the rest of the record's line, so
            // only the number in the slot disagrees.
            stray.setText(TCarte::LgnCarte,
                          QStringLiteral("00099,") + stray.text(TCarte::LgnCarte).mid(6));
            QVERIFY(f.write(9, stray));
        }
        const QByteArray before = fixtures::readBytes(path);
        w.BtnModifierSCNDClick();
        QCOMPARE(notes.texts(), QStringList{Lgns({517, 518})});
        QCOMPARE(notes.seen().first().title, Lgn(519));
        QCOMPARE(fixtures::readBytes(path), before);
        QCOMPARE(w.cellTexts(), lottoCard());
        QCOMPARE(w.MemNumBox->text(), QStringLiteral("9"));
        QVERIFY(!w.LblnfosModif->isVisible());
    }

    // A three-byte file and a file that does not exist both leave the entry group disabled with an
    // empty state. The first notice number tells them apart: 357 for the bad file, 313 for the
    // absent one.
    void unusableGamesOpenShut()
    {
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Abime.dat"), "abc"));
        for (const char *game : {"Abime.dat", "Absent.dat"}) {
            RecordingNotifier notes;
            TFrmBmc w;
            w.Label7->setText(QLatin1String(game));
            w.show();
            QVERIFY(w.Etat_MajAN().isEmpty());
            QVERIFY(!w.GroupBox1->isEnabled());
            QCOMPARE(notes.texts(), QStringList{QLatin1String(game) == QLatin1String("Abime.dat")
                                                    ? Lgns({357, 312})
                                                    : Lgns({313, 312})});
        }
    }

    // A manual game cut short: a card typed into what is left would go into
    // a game whose other cards are gone. The window names the file, opens
    // shut and writes nothing.
    void aGameCutShortOpensShut_data()
    {
        // Sizes are in bytes. A full game holds 11201 records, of which 11200 are counted as
        // cards. So 600 whole records give 599 cards, and 11200 whole records plus 100 bytes give
        // 11199, with the partial record not counted.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut at 600 records")
            << qint64(600) * TCarte::Size
            << QStringLiteral("le fichier « Coupe.dat » ne contient que 599 carte(s) sur les "
                              "11200 qu'il doit contenir : il est endommagé");
        QTest::newRow("last card cut mid-record")
            << qint64(11200) * TCarte::Size + 100
            << QStringLiteral("le fichier « Coupe.dat » ne contient que 11199 carte(s) sur les "
                              "11200 qu'il doit contenir : il est endommagé");
    }
    void aGameCutShortOpensShut()
    {
        QFETCH(qint64, size);
        QFETCH(QString, damage);
        const QString path = blankLotto(QStringLiteral("Coupe.dat"));
        // Truncates the fresh blank game to the row's size before the window opens it.
        QVERIFY(QFile::resize(path, size));
        const QByteArray before = fixtures::readBytes(path);
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Coupe.dat"));
        w.show();
        QVERIFY(w.Etat_MajAN().isEmpty());
        QVERIFY(!w.GroupBox1->isEnabled());
        // The damage text is combined with the usual bad-file notice (357, 312), and the notice
        // carries title 358.
        QCOMPARE(notes.texts(), QStringList{notices::withReason(Lgns({357, 312}), damage)});
        QCOMPARE(notes.seen().first().title, Lgn(358));
        QVERIFY(w.listLines().isEmpty());
        QCOMPARE(fixtures::readBytes(path), before);
    }

    // The bingo window saves the third text with the card; its record line is 80 characters
    // against lotto's 86.
    void bingoCardsAndTheirThirdText()
    {
        const QString path = m_folder + QStringLiteral("/Bingo.dat");
        BlankFileSettings s;
        s.date = QDate(2024, 3, 9);
        QVERIFY(fixtures::writeBytes(path, blankBingoFile(s)));
        RecordingNotifier notes;
        TFrmBmc w;
        w.Label7->setText(QStringLiteral("Bingo.dat"));
        w.show();
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("N"));
        QVERIFY(!w.BtnMiseAJourTirage->isVisible() && !w.ChBxArretCtrlCasesVides->isVisible());
        QVERIFY(!w.CheckBox1->isChecked());
        // Unlike lotto, where MInfComp reads "N" after first show, bingo stores "O" under its own
        // key.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("USMInfComp")), QStringLiteral("O"));
        typeNumber(w, QStringLiteral("7"));
        w.Button4Click();
        w.Memo3->setText(QStringLiteral("Club de l'amitié - 2024"));
        w.BtnAjoutNouveau->click();
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
        QCOMPARE(memo3Of(recordAt(path, 7)), QStringLiteral("Club de l'amitié - 2024"));
        QCOMPARE(recordAt(path, 7).text(TCarte::LgnCarte).size(), 80);
        QVERIFY(w.listLines().first().startsWith(u"00007  J  >  .14.27.34.55.67.-"));
        // Cell 12 keeps "ZZ" while the other cells are emptied by the reset after the add.
        QCOMPARE(w.cell(12)->text(), QStringLiteral("ZZ")); // the centre stays after the reset
    }

    // Cards added and rows clicked never move the buttons under the mouse:
    // the window keeps its size whatever the hints and the list say, on a
    // laptop too, where the bingo window scrolls.
    void sizeStaysAsCardsAreHandled_data()
    {
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<bool>("laptop");
        QTest::newRow("lotto") << false << false;
        QTest::newRow("bingo") << true << false;
        QTest::newRow("lotto on a laptop") << false << true;
        QTest::newRow("bingo on a laptop") << true << true;
    }
    void sizeStaysAsCardsAreHandled()
    {
        QFETCH(bool, bingo);
        QFETCH(bool, laptop);
        const QString name = bingo ? QStringLiteral("LargeurB.dat") : QStringLiteral("Largeur.dat");
        const QString path = m_folder + u'/' + name;
        BlankFileSettings settings;
        settings.date = QDate(2024, 3, 9);
        SeededRandomSource random(4);
        QVERIFY(fixtures::writeBytes(path, bingo ? blankBingoFile(settings)
                                                 : blankLottoFile(random, settings)));
        RecordingNotifier notes;
        // Every question is answered Yes, so repeated example cards still get added and the layout
        // is checked after real writes.
        notes.responder = [](const Notice &) { return int(Yes); };
        std::unique_ptr<ManualEntryWindow> w;
        if (bingo)
            w = std::make_unique<TFrmBmc>();
        else
            w = std::make_unique<TfrmCreaMan>();
        w->Label7->setText(name);
        // Screen 1 is the 1366 x 728 one given to the main macro; the check after show() makes
        // sure the window really landed there.
        w->move(QGuiApplication::screens().at(laptop ? 1 : 0)->availableGeometry().topLeft());
        w->show();
        QCOMPARE(w->screen(), QGuiApplication::screens().at(laptop ? 1 : 0));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The size, and the places of what the organiser clicks and types in.
        const auto layoutNow = [&] {
            QList<QRect> places{w->rect()};
            for (QWidget *c :
                 {static_cast<QWidget *>(w->MemNumBox), static_cast<QWidget *>(w->cell(0)),
                  static_cast<QWidget *>(w->Button4), static_cast<QWidget *>(w->BtnBlocDebloc),
                  static_cast<QWidget *>(w->ListBoxCartes)})
                places.append(QRect(c->mapTo(w.get(), QPoint()), c->size()));
            return places;
        };
        const QList<QRect> before = layoutNow();
        // What moved, empty when nothing did.
        const auto sizeChange = [&](const char *after) {
            QCoreApplication::processEvents();
            const QList<QRect> now = layoutNow();
            for (qsizetype i = 0; i < now.size(); ++i)
                if (now.at(i) != before.at(i))
                    return QStringLiteral("place %1: %2,%3 %4x%5 -> %6,%7 %8x%9 after %10")
                        .arg(i)
                        .arg(before.at(i).x())
                        .arg(before.at(i).y())
                        .arg(before.at(i).width())
                        .arg(before.at(i).height())
                        .arg(now.at(i).x())
                        .arg(now.at(i).y())
                        .arg(now.at(i).width())
                        .arg(now.at(i).height())
                        .arg(QLatin1String(after));
            return QString();
        };
// A macro rather than a lambda, because QVERIFY2 returns from the function it is written in and
// must end the test function itself.
#define SAME_SIZE(after)                                                                           \
    do {                                                                                           \
        const QString change = sizeChange(after);                                                  \
        QVERIFY2(change.isEmpty(), qPrintable(change));                                            \
    } while (false)
        // Numbers of one, five and two digits, so a wider number in the box or list cannot resize
        // the window unseen.
        for (const QString number : {"7", "12345", "58"}) {
            QTest::mouseClick(w->MemNumBox, Qt::LeftButton);
            // Ctrl+A selects the old number so the typed one replaces it, and Tab leaves the box
            // so its exit handling runs.
            QTest::keyClick(w->MemNumBox, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->MemNumBox, number);
            QTest::keyClick(w->MemNumBox, Qt::Key_Tab);
            SAME_SIZE("a number");
            QTest::mouseClick(w->Button4, Qt::LeftButton);
            QTest::keyClicks(w->EdtBoxNomDet, QStringLiteral("Bartholome-Dupont"));
            QTest::mouseClick(w->BtnAjoutNouveau, Qt::LeftButton);
            SAME_SIZE("a card added");
        }
        QVERIFY(!w->listLines().isEmpty());
        // Clicks each row at the centre of its drawn rectangle, then Modifier, checking the layout
        // after both.
        for (int row = 0; row < w->listLines().size(); ++row) {
            const QRect r = w->ListBoxCartes->visualRect(w->ListBoxCartes->model()->index(row, 0));
            QTest::mouseClick(w->ListBoxCartes->viewport(), Qt::LeftButton, {}, r.center());
            SAME_SIZE("a row clicked");
            QTest::mouseClick(w->BtnModifierSCND, Qt::LeftButton);
            SAME_SIZE("a change");
        }
        QTest::mouseClick(w->BtnBlocDebloc, Qt::LeftButton);
        SAME_SIZE("a card blocked");
#undef SAME_SIZE
    }

    void bingoWindowGroupsAndCaptions()
    {
        BlankFileSettings s;
        s.date = QDate(2024, 3, 9);
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/Bingo.dat"), blankBingoFile(s)));
        QMainWindow main;
        // The main window sits away from the screen centre, so being centred over it differs from
        // being centred on the screen.
        main.setGeometry(40, 60, 1100, 900);
        main.show();
        RecordingNotifier notes;
        TFrmBmc w;
        w.Label7->setText(QStringLiteral("Bingo.dat"));
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Créer manuellement un jeu de bingo."));
        // A fixed-size dialog over the main window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Centred over the main window within two pixels of rounding, unlike lotto, which centres
        // on the screen.
        QVERIFY((w.frameGeometry().center() - main.frameGeometry().center()).manhattanLength()
                <= 2);
        // The shared caption numbers replace the window's own ("Modèle",
        // "Exemple", "Ajouter la carte.", "Remplacer").
        const QList<std::pair<QString, QString>> captions{
            {w.GroupBox1->title(), QStringLiteral("Carton à créer.")},
            {w.Label1->text() + w.Label2->text() + w.Label3->text() + w.Label4->text()
                 + w.Label5->text(),
             QStringLiteral("BINGO")},
            {w.Button4->text(), QStringLiteral("Ex. de remplissage")},
            {w.GroupBox2->title(), LgnC(551)},
            {w.GroupBox4->title(), QStringLiteral("Complément utilisateur (facultatif)")},
            {w.GroupBox6->title(), QStringLiteral("Complément utilisateur (facultatif)")},
            {w.CheckBox1->text(), QStringLiteral("Pas de zone de texte")},
            {w.Button5->text(), QStringLiteral("effacer")},
            {w.GroupBox3->title(), QStringLiteral("Actions")},
            {w.BtnAjoutNouveau->text(), QStringLiteral("Ajouter.")},
            {w.BtnModifierSCND->text(), QStringLiteral("Modifier")},
            {w.BtnModifier->text(), QStringLiteral("Modifier.")},
            {w.ChkAjoutJeu->text(), QStringLiteral("Mise en jeu la carte saisie / sélectionnée")},
        };
        for (const auto &[shown, expected] : captions)
            QCOMPARE(shown, expected);
        // The texts on the cards sit with the list; the name boxes apart.
        QVERIFY(w.GroupBox2->isAncestorOf(w.GroupBox4) && w.GroupBox4->isAncestorOf(w.Memo3));
        // The bingo window has no GroupBox5, so that pointer is null.
        QVERIFY(w.GroupBox6->isAncestorOf(w.EdtBoxNomDet) && !w.GroupBox5);
        QVERIFY(w.GroupBox3->isAncestorOf(w.BtnAjoutNouveau));
        // The second text line waits for the user to ask for texts.
        QVERIFY(!w.CheckBox1->isChecked() && w.Memo1->isVisible() && !w.Memo2->isVisible());
        w.CheckBox1->click();
        QVERIFY(!w.Memo1->isVisible() && !w.Memo2->isVisible());
        w.CheckBox1->click();
        QVERIFY(w.Memo1->isVisible() && w.Memo2->isVisible());
    }

    // The lotto window centres on the screen's free area, not over the small main window, and
    // unlike bingo it can be resized.
    void lottoWindowStandsInTheMiddleOfTheScreen()
    {
        blankLotto(QStringLiteral("Milieu.dat"));
        QMainWindow main;
        main.setGeometry(0, 0, 600, 500);
        main.show();
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Milieu.dat"));
        w.show();
        const QPoint middle = w.screen()->availableGeometry().center();
        QVERIFY((w.frameGeometry().center() - middle).manhattanLength() <= 2);
        QVERIFY(w.minimumSize() != w.maximumSize());
    }

    // An older game opens in state "A" with the number box disabled until the update is run and
    // answered Yes.
    void oldGameIsUpdatedFromTheWindow()
    {
        const QString path = m_folder + QStringLiteral("/Vieux.dat");
        QVERIFY(fixtures::writeOlderManualGame(path));
        RecordingNotifier notes;
        TfrmCreaMan w;
        w.Label7->setText(QStringLiteral("Vieux.dat"));
        w.show();
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("A"));
        QVERIFY(!w.MemNumBox->isEnabled());
        QVERIFY(w.BtnMiseAJourTirage->isVisible());
        QCOMPARE(w.listLines().size(), 3);
        notes.answerNext(Yes);
        w.BtnMiseAJourTirage->click();
        // The question plus the closing notice make two.
        QCOMPARE(notes.seen().size(), 2);
        QCOMPARE(notes.seen().last().title, QStringLiteral("Mise à jour terminée."));
        QCOMPARE(w.Etat_MajAN(), QStringLiteral("N"));
        QVERIFY(w.MemNumBox->isEnabled());
        // The list keeps its three cards after the update.
        QCOMPARE(w.listLines().size(), 3);
        // The file before the update is kept under the "ANCIEN_" prefix, while the game itself is
        // rewritten to the full 11201 records.
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/ANCIEN_Vieux.dat")));
        QCOMPARE(QFileInfo(path).size(), qint64(11201) * TCarte::Size);
    }
};

// A large screen first, then what a laptop of 1366 x 768 leaves free under
// its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestManualEntryWindow, QSize(1920, 1080), QSize(1366, 728))
#include "test_manual_entry_window.moc"
