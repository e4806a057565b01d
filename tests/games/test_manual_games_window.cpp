/*
 * Drives the manual games window TFrmCreaTirMan: its labels and default states, the list of
 * readable manual games, how the chosen game's kind switches between the Button2 and Button4
 * "Compléter" buttons, and what the window does on opening, merging and creating. Openers are the
 * manualGameWindows() hooks; setWindows() replaces them with recorders that append to m_opened.
 * init() clears the hooks, wipes the folder and writes the LocaAppCart setting that points the
 * window at it. Notices are captured by RecordingNotifier.
 */
#include "vq_test.h"

#include "game_fixtures.h"
#include "games/game_list_hooks.h"
#include "games/manual_game_files.h"
#include "games/manual_games_window.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The Lgn texts for these numbers, joined by newlines, as multi-line notices are compared.
QString joined(std::initializer_list<int> numbers)
{
    QStringList out;
    for (int n : numbers)
        out << Lgn(n);
    return out.join(u'\n');
}

// The combo box's item texts, in display order.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestFrmCreaTirMan : public QObject {
    Q_OBJECT

    QString m_folder;
    QStringList m_opened; // what the hub asked to open

    // Writes a one-record game: a header with count 11200, the capacity mark given by kind, and
    // dispC, which is "US" for the bingo fixtures.
    void writeGame(const QString &file, const QString &kind, const QString &dispC = {})
    {
        QVERIFY(fixtures::writeRecords(m_folder + u'/' + file,
                                       {fixtures::header(QStringLiteral("11200"), dispC, kind)}));
    }
    void setWindows()
    {
        // Each opener records which kind of window was asked for and the game it got; the merge
        // opener records only the kind.
        manualGameWindows().openLottoEntry = [this](const QString &g) { m_opened << "lotto " + g; };
        manualGameWindows().openBingoEntry = [this](const QString &g) { m_opened << "bingo " + g; };
        manualGameWindows().openMerge = [this](bool bingo, const auto &) {
            m_opened << (bingo ? QStringLiteral("merge bingo") : QStringLiteral("merge lotto"));
        };
    }

private slots:
    void initTestCase()
    {
        m_folder = fixtures::makeGamesFolder();
        // The list hooks are emptied so that creations in this test call no refresh or recent-game
        // recorder.
        gameListHooks() = {};
    }

    void init()
    {
        m_opened.clear();
        // Clearing the opener hooks leaves the entry and merge buttons disabled unless a test
        // calls setWindows().
        manualGameWindows() = {};
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        // The setting is written before every slot, because emptyListAndNoSetting removes it.
        EcritureRegistre(QStringLiteral("LocaAppCart"), m_folder);
    }

    void showPreparesTheWindow()
    {
        writeGame(QStringLiteral("Manuel.dat"), QStringLiteral("M"));
        TFrmCreaTirMan w;
        w.show();
        QCOMPARE(w.windowTitle(), Lgn(81));
        QCOMPARE(w.GroupBox1->title(), LgnC(575));
        QCOMPARE(w.GroupBox3->title(), QStringLiteral("Nom du tirage :"));
        QCOMPARE(w.Button1->text(), QStringLiteral("Créer Loto"));
        QCOMPARE(w.Button3->text(), QStringLiteral("Créer Bingo"));
        QCOMPARE(w.BtnLancementFusion->text(), QStringLiteral("Fusionner des fichiers."));
        QCOMPARE(w.sGroupBox1->title(), QStringLiteral("Fusionner des tirages manuels en un seul"));
        QCOMPARE(w.EdtNomTirageManuel->maxLength(), 60);
        QVERIFY(w.RD_LOTO->isChecked());
        QVERIFY(!w.LblTp->isVisible());
        QVERIFY(w.Button2->isVisible());
        QVERIFY(!w.Button4->isVisible());
        // No entry or merge window yet: shown, not usable.
        QVERIFY(!w.Button2->isEnabled());
        QVERIFY(!w.BtnLancementFusion->isEnabled());
        QVERIFY(w.BtnLancementFusion->isVisible());
        // Enter in the name field must not press a creation button.
        for (QPushButton *b : w.findChildren<QPushButton *>())
            QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->text()));

        RecordingNotifier notes;
        // Help gives one Short notice with the text below and nothing else.
        w.BtnAide->click();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().at(0).kind, Notice::Kind::Short);
        QCOMPARE(
            notes.seen().at(0).text,
            QStringLiteral("L'élaboration de la saisie des cartes de jeu peut être partagée "
                           "entre plusieurs utilisateurs et postes (pc).\n\nLes fichiers ainsi "
                           "obtenus pourront être fusionnés en un seul fichier unique.\n\n"
                           "Utilisez les fonctions Extraire/Intégrer pour déplacer les "
                           "fichiers d'un poste de travail à un autre.\n"));
    }

    void listsOnlyReadableManualGames()
    {
        writeGame(QStringLiteral("b lotto.dat"), QStringLiteral("M"));
        // Only readable "M" games with a lower-case ".dat" are listed: the automatic game, the
        // upper-case ".DAT" file and the three-byte file are all left out.
        writeGame(QStringLiteral("a auto.dat"), QStringLiteral("A"));
        writeGame(QStringLiteral("c capitales.DAT"), QStringLiteral("M"));
        QVERIFY(fixtures::writeBytes(m_folder + QStringLiteral("/C abime.dat"), "abc"));
        writeGame(QStringLiteral("d bingo.dat"), QStringLiteral("M"), QStringLiteral("US"));

        TFrmCreaTirMan w;
        w.show();
        QCOMPARE(items(w.ComboBox1), (QStringList{"b lotto.dat", "d bingo.dat"}));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        // The lotto game has no DispC, so the kind label stays empty.
        QVERIFY(w.LblTp->text().isEmpty());

        // The kind of the chosen game picks the "Compléter" button.
        w.ComboBox1->setCurrentIndex(1);
        QCOMPARE(w.LblTp->text(), QStringLiteral("US"));
        QVERIFY(!w.Button2->isVisible());
        QVERIFY(w.Button4->isVisible());
        w.ComboBox1->setCurrentIndex(0);
        QVERIFY(w.Button2->isVisible());
        QVERIFY(!w.Button4->isVisible());

        // Typed keys choose nothing.
        w.ComboBox1->setFocus();
        // Typed letters do not jump to a matching item; only the arrow keys change the choice.
        QTest::keyClicks(w.ComboBox1, QStringLiteral("dD"));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        QTest::keyClick(w.ComboBox1, Qt::Key_Down);
        QCOMPARE(w.ComboBox1->currentIndex(), 1); // the arrows still move
    }

    void emptyListAndNoSetting()
    {
        // Only an automatic game exists, so the list is empty and shows placeholder text 555.
        writeGame(QStringLiteral("auto.dat"), QStringLiteral("A"));
        setWindows();
        RecordingNotifier notes;
        {
            TFrmCreaTirMan w;
            w.show();
            QCOMPARE(w.ComboBox1->count(), 0);
            QCOMPARE(w.ComboBox1->placeholderText(), Lgn(555));
            QVERIFY(!w.Button2->isEnabled());
            // The slot is called directly; with no game it gives a notice and the window stays
            // open.
            w.Button4Click();
            QCOMPARE(notes.texts(), QStringList{"Merci de créer un jeu manuel..."});
            QVERIFY(w.isVisible());
        }
        notes.clear();
        SuppressionValeurRegistre(QStringLiteral("LocaAppCart"));
        TFrmCreaTirMan w;
        w.show();
        // Without the setting, text 575 is shown as an item, and pressing the button gives a
        // notice instead of opening anything.
        QCOMPARE(items(w.ComboBox1), QStringList{Lgn(575)});
        w.Button2->click();
        QCOMPARE(notes.texts(), QStringList{joined({564, 565})});
        QVERIFY(m_opened.isEmpty());
    }

    void openersGetTheChosenGame()
    {
        writeGame(QStringLiteral("Loto.dat"), QStringLiteral("M"));
        writeGame(QStringLiteral("Bingo.dat"), QStringLiteral("M"), QStringLiteral("US"));
        setWindows();
        RecordingNotifier notes;
        {
            TFrmCreaTirMan w;
            w.show();
            // With openers installed, both entry buttons are enabled.
            QVERIFY(w.Button2->isEnabled() && w.Button4->isEnabled());
            // The items are sorted by name, so Bingo.dat comes first and is chosen by default.
            QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("Bingo.dat"));
            w.Button4->click();
            QVERIFY(!w.isVisible()); // goes with the entry window
        }
        {
            TFrmCreaTirMan w;
            w.show();
            // Index 1 is Loto.dat, so the lotto opener gets it.
            w.ComboBox1->setCurrentIndex(1);
            w.Button2->click();
        }
        for (bool bingo : {false, true}) {
            TFrmCreaTirMan w;
            w.show();
            (bingo ? w.RAD_BNG : w.RD_LOTO)->click();
            w.BtnLancementFusion->click();
            QVERIFY(!w.isVisible());
        }
        QCOMPARE(m_opened,
                 (QStringList{"bingo Bingo.dat", "lotto Loto.dat", "merge lotto", "merge bingo"}));
        QVERIFY(notes.seen().isEmpty());
    }

    void vanishedGameIsSaid()
    {
        writeGame(QStringLiteral("Loto.dat"), QStringLiteral("M"));
        writeGame(QStringLiteral("Bingo.dat"), QStringLiteral("M"), QStringLiteral("US"));
        setWindows();
        RecordingNotifier notes;
        TFrmCreaTirMan w;
        w.show();
        // The files are removed after the list was built, so each click finds its chosen game
        // gone.
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/Bingo.dat")));
        w.Button4->click();
        w.ComboBox1->setCurrentIndex(1);
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/Loto.dat")));
        w.Button2->click();
        // The vanished bingo game gives texts 574 and 312 under title 302 with an information
        // icon, and the vanished lotto game gives texts 564 and 565.
        QCOMPARE(notes.texts(), (QStringList{joined({574, 312}), joined({564, 565})}));
        QCOMPARE(notes.seen().at(0).title, Lgn(302));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Information);
        QVERIFY(w.isVisible());
        QVERIFY(m_opened.isEmpty());
    }

    void creationKeepsOrEmptiesTheName()
    {
        writeGame(QStringLiteral("Existant.dat"), QStringLiteral("M"));
        RecordingNotifier notes;
        bool disabledDuringCreation = false;
        TFrmCreaTirMan *hub = nullptr;
        // The responder runs during the creation notice: it checks that the window reports
        // creating with its controls disabled, then tries reject() and expects the window to stay
        // visible.
        notes.responder = [&](const Notice &) {
            disabledDuringCreation = hub && hub->isCreating() && !hub->GroupBox1->isEnabled()
                                     && !hub->Button1->isEnabled();
            if (hub) {
                hub->reject(); // Escape while it works: ignored
                disabledDuringCreation = disabledDuringCreation && hub->isVisible();
            }
            return NoButton;
        };
        TFrmCreaTirMan w;
        hub = &w;
        w.show();

        // Refused: the name stays for the user to mend.
        w.EdtNomTirageManuel->setText(QStringLiteral(" Existant.DAT"));
        w.Button1->click();
        w.EdtNomTirageManuel->setText(QStringLiteral("Existant"));
        w.Button3->click();
        QCOMPARE(notes.texts(), QStringList(2, joined({331, 332, 333})));
        QCOMPARE(w.EdtNomTirageManuel->text(), QStringLiteral("Existant"));
        QCOMPARE(items(w.ComboBox1), QStringList{"Existant.dat"});

        // Written: the name is emptied and the list holds the new game.
        notes.clear();
        // A successful bingo creation empties the name, enables the controls again and adds the
        // new game to the list, whose status is then "NOUV".
        w.EdtNomTirageManuel->setText(QStringLiteral("Nouveau Bingo"));
        w.Button3->click();
        QCOMPARE(notes.texts(), QStringList{joined({335, 336, 337})});
        QVERIFY(disabledDuringCreation);
        QVERIFY(w.isVisible());
        QVERIFY(w.GroupBox1->isEnabled());
        QVERIFY(w.EdtNomTirageManuel->text().isEmpty());
        QCOMPARE(items(w.ComboBox1), (QStringList{"Existant.dat", "Nouveau Bingo.dat"}));
        QCOMPARE(EtatFichierManuel(u"Bn", QStringLiteral("Nouveau Bingo")), QStringLiteral("NOUV"));

        // Escape closes the idle window.
        QTest::keyClick(w.EdtNomTirageManuel, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

VQ_TEST_MAIN(TestFrmCreaTirMan)
#include "test_manual_games_window.moc"
