/*
 * Drives the main window's commands end to end with their windows replaced by recorders. init
 * installs a modal runner, a URL opener and a quit action that record what would have opened, and
 * a RecordingNotifier collects notices instead of showing them. cleanup removes these hooks so no
 * test inherits another's. Each test builds the window through the fixture, fills or empties the
 * games folder, rebuilds the list with CreationListeCarte, then clicks buttons, triggers actions
 * or runs commands and compares the recorded window names, command numbers, URLs and notices. Some
 * tests let the runner drive the real window instead, such as the manual-game hub and the backup
 * window.
 */
#include "vq_test.h"

#include "designer/poster_designer_window.h"
#include "disk_syncs.h"
#include "games/backup_window.h"
#include "games/card_record.h"
#include "games/data_archive.h"
#include "games/data_backup.h"
#include "games/game_file.h"
#include "games/game_listing.h"
#include "games/manual_entry_window.h"
#include "games/manual_games_window.h"
#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/recent_games.h"
#include "mainwindow/tile_control.h"
#include "mainwindow/window_openers.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QAction>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <cerrno>
#include <optional>
#include <stdexcept>

namespace {

// Stands for the issuing window: its game choice holds the current game
// only when that game is automatic.
class FakeIssuing : public QDialog {
public:
    // Takes the list position stored under ClicLB. A position outside the list, as on an empty
    // list, leaves the choice empty. Otherwise the choice is set only when that game file's header
    // has the text "A" in its Tel field.
    void initialFrm()
    {
        const QStringList games = listGames();
        const int pos = LectureRegistreTexte(QStringLiteral("ClicLB")).toInt();
        if (pos < 0 || pos >= games.size())
            return;
        const auto header = GameFile::readHeader(QDir(gamesFolderSetting()).filePath(games[pos]));
        if (header && header->text(TCarte::Tel) == QLatin1String("A"))
            m_choice = games[pos];
    }
    // True while initialFrm has chosen no game.
    bool CtrleCbxVide() const { return m_choice.isEmpty(); }

private:
    QString m_choice;
};

using C = MainCommand;

} // namespace

class TestMainCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;
    QStringList m_opened;
    QList<QUrl> m_urls;
    // The value the URL opener returns. Setting it to false makes opening a page fail, as when no
    // browser is available.
    bool m_urlResult = true;
    int m_quits = 0;

    // Every window command a later window plugs in, with a stand-in opener
    // that records its name.
    void standIns(TfrmMain &w, const QList<C> &commands)
    {
        for (C c : commands)
            w.commands().setOpener(c, [this, c] { m_opened << QString::number(int(c)); });
    }
    void verifyNoGameBox(int at = 0)
    {
        // Checked before at() so that a missing notice fails the test rather than indexing past
        // the end of the list.
        QVERIFY(m_notes->seen().size() > at);
        const Notice &n = m_notes->seen().at(at);
        QCOMPARE(n.title, Lgn(308));
        QCOMPARE(n.text, Lgn(306) + "\r" + Lgn(307));
        QCOMPARE(n.icon, NoticeIcon::Information);
    }

private slots:
    void init()
    {
        mwfixture::resetSandbox();
        m_notes = std::make_unique<RecordingNotifier>();
        m_opened.clear();
        m_urls.clear();
        m_urlResult = true;
        m_quits = 0;
        // The runner only records the class name, so no window is ever run modally.
        windowopeners::setModalRunner([this](QWidget &, const QString &cls) { m_opened << cls; });
        maincommands::setUrlOpener([this](const QUrl &u) {
            m_urls << u;
            return m_urlResult;
        });
        maincommands::setQuitAction([this] { ++m_quits; });
    }
    void cleanup()
    {
        m_notes.reset();
        windowopeners::setModalRunner({});
        maincommands::setUrlOpener({});
        maincommands::setQuitAction({});
        // Clears the program folder override that the help test sets.
        setProgramDirOverride(QString());
    }

    void emptyFolderRefusesTheGameCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("refused");
        // These twelve commands need a game and must be refused on an empty folder.
        const std::pair<const char *, C> checked[] = {
            {"JOUER", C::Button8Click},
            {"Réedition", C::Button5Click},
            {"Réédition de cartes", C::PmReeditCartesClick},
            {"Gérer une distribution", C::Button6Click},
            {"Attribuer cartons distribués", C::MenuAttribuerCartonClick},
            {"Edition ou Vente Directe", C::Button7Click},
            {"Planches avec 90 n° uniques", C::Button13Click},
            {"Planches de 6 cartes", C::Edt_Planche_90NumClick},
            {"Visualiser les cartes", C::Visualiserlescartes1Click},
            {"Visualiser les cartes (menu)", C::MenuVisualCartesClick},
            {"Créer cartons", C::Button11Click},
            {"Créer des Cartons", C::BtnCreerCartonsClick},
        };
        for (const auto &[name, c] : checked)
            QTest::newRow(name) << int(c) << true;
        // These four commands must still open with no game.
        const std::pair<const char *, C> free[] = {
            {"Jeu manuel", C::BtnGrdManuelClick},
            {"Liste Résultats", C::MenuListeRsultats1Click},
            {"Création affiches", C::Button9Click},
            {"Créer une tombola", C::BtnButton1Click},
        };
        for (const auto &[name, c] : free)
            QTest::newRow(name) << int(c) << false;
    }

    void emptyFolderRefusesTheGameCommands()
    {
        QFETCH(int, command);
        QFETCH(bool, refused);
        // The window is built before the folder is emptied. The list is then rebuilt so the window
        // sees no game.
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        standIns(*w, {C(command)});
        // run returns true whether the command is refused or opens its window.
        QVERIFY(w->commands().run(C(command)));
        if (refused) {
            QVERIFY(m_opened.isEmpty());
            QCOMPARE(m_notes->seen().size(), 1);
            verifyNoGameBox();
        } else {
            QCOMPARE(m_opened, QStringList{QString::number(command)});
            QVERIFY(m_notes->seen().isEmpty());
        }
    }

    void emptyFolderStillCreatesAGame()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        // Both buttons and the PmCreaAutom action open the automatic creation window even with no
        // game, giving three records and no notice.
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->BtnGrdCreation),
                                   static_cast<QAbstractButton *>(w->sButton1)})
            b->click();
        w->findChild<QAction *>(QStringLiteral("PmCreaAutom"))->trigger();
        QCOMPARE(m_opened, (QStringList{"TfrmCreaTir", "TfrmCreaTir", "TfrmCreaTir"}));
        QVERIFY(m_notes->seen().isEmpty());
    }

    void manualGameControlsOpenTheHub()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(w->BtnGrdManuel),
                                   static_cast<QAbstractButton *>(w->BtnButton4),
                                   static_cast<QAbstractButton *>(w->PnlLienBas1)})
            b->click();
        for (const char *item : {"iragemanuel1", "PmCreaManuel"})
            w->findChild<QAction *>(QLatin1String(item))->trigger();
        // Emitting tileClicked with the tile's name stands in for a click on the tile. Together
        // with the three buttons and two actions, it makes six opens of the hub.
        emit w->dxTileControl1->tileClicked(QStringLiteral("Tile_CreerMan"));
        QCOMPARE(m_opened, QStringList(6, QStringLiteral("TFrmCreaTirMan")));
        QVERIFY(m_notes->seen().isEmpty());
    }

    void manualGamesCreatedFromTheHubAreListed()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        QStringList hubList;
        QString entryGame;
        // This runner drives the real hub. It creates a lotto and a bingo game by name, collects
        // the hub's list, then completes entry 1. The entry window is not run; only its Label7
        // text is kept to learn which game it was given.
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            if (className == QLatin1String("TfrmCreaMan")) {
                // A dynamic_cast to a reference throws if the window has another type, which ends
                // the test with an error.
                entryGame = dynamic_cast<ManualEntryWindow &>(window).Label7->text();
                return;
            }
            auto &hub = dynamic_cast<TFrmCreaTirMan &>(window);
            hub.show();
            hub.EdtNomTirageManuel->setText(QStringLiteral("Loto manuel"));
            hub.Button1->click();
            hub.EdtNomTirageManuel->setText(QStringLiteral("Bingo manuel"));
            hub.Button3->click();
            for (int i = 0; i < hub.ComboBox1->count(); ++i)
                hubList << hub.ComboBox1->itemText(i);
            // "Compléter" opens the lotto entry window on the chosen game.
            hub.ComboBox1->setCurrentIndex(1);
            hub.Button2->click();
        });
        w->BtnGrdManuel->click();
        QCOMPARE(m_notes->seen().size(), 2); // the two completion boxes
        // The hub lists the bingo game first. The main window's list must then match the hub's
        // list entry for entry.
        QCOMPARE(hubList, (QStringList{"Bingo manuel.dat", "Loto manuel.dat"}));
        QCOMPARE(gamelist::games(*w), hubList);
        QCOMPARE(entryGame, QStringLiteral("Loto manuel.dat"));
        // Only the lotto game joins the recent games.
        const recentgames::Slots recent = recentgames::readStored();
        // Slot 0 holds the lotto game's full path inside the games folder.
        QCOMPARE(recent[0], mwfixture::gamesFolder() + QStringLiteral("/Loto manuel.dat"));
        QVERIFY(!recent[1].contains(QStringLiteral("Bingo")));
    }

    void withdrawalHasItsOwnTexts()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        standIns(*w, {C::MenuCartonsHJClick});
        w->findChild<QAction *>(QStringLiteral("MenuCartonsHJ"))->trigger();
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, QStringLiteral("Pas de tirage en sélection..."));
        QCOMPARE(m_notes->seen().first().text,
                 QStringLiteral("Avant d'utiliser cette fonction il faut créer un tirage.\r"
                                "Choisissez >> Jeu Automatique ou Jeu Manuel ensuite Créer "
                                "des cartons ..."));
    }

    void onlyManualGames()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        // Only games written with "M" exist, so the current game is one of them.
        mwfixture::writeGame(QStringLiteral("m1.dat"), QStringLiteral("M"));
        mwfixture::writeGame(QStringLiteral("m2.dat"), QStringLiteral("M"));
        gamelist::CreationListeCarte(*w);
        // Both issuing commands open FakeIssuing under the class name TfrmCreaCar. The runner
        // records that name only if the fake's check passes.
        for (C c : {C::Button11Click, C::BtnCreerCartonsClick})
            w->commands().setOpener(
                c, [] { openIssuingWindow<FakeIssuing>(QStringLiteral("TfrmCreaCar")); });
        standIns(*w, {C::Button8Click});

        // The issuing window is refused: the current game is manual.
        w->BtnCreerCartons->click();
        w->BtnHtCreationCartes->click();
        QVERIFY(m_opened.isEmpty());
        // Each of the two buttons gives one notice with the manual-game texts, and nothing opens.
        QCOMPARE(m_notes->seen().size(), 2);
        for (const Notice &n : m_notes->seen()) {
            QCOMPARE(n.title, Lgn(437));
            QCOMPARE(n.text, Lgn(435) + "\r" + Lgn(436));
            QCOMPARE(n.icon, NoticeIcon::Information);
        }

        // The game checks pass.
        w->BtnButton2->click();
        QCOMPARE(m_opened, QStringList{QString::number(int(C::Button8Click))});

        // An automatic game chosen: the issuing window opens.
        m_opened.clear();
        m_notes->clear();
        mwfixture::writeGame(QStringLiteral("auto.dat"));
        gamelist::CreationListeCarte(*w);
        // Selects entry 0, which the label confirms is auto.dat. That game becomes the one the
        // fake reads, so the issuing window now opens.
        gamelist::ListBox1Click(*w, 0);
        QCOMPARE(w->lblJeuSelection->text(), QStringLiteral("auto.dat"));
        w->BtnCreerCartons->click();
        QCOMPARE(m_opened, QStringList{"TfrmCreaCar"});
        QVERIFY(m_notes->seen().isEmpty());
    }

    void commandsWithoutAWindowStayDisabled()
    {
        auto w = mwfixture::makeWindow();
        // Windows that exist: play, issuing, automatic creation, delete, help.
        QVERIFY(w->BtnButton2->isEnabled());
        QVERIFY(w->BtnCreerCartons->isEnabled());
        QVERIFY(w->BtnGrdCreation->isEnabled());
        QVERIFY(w->btnBtnRpSuppr->isEnabled());
        QVERIFY(w->BtnAideBc->isEnabled());
        TBarPanel_Visible *frame = gamelist::gameListFrame(*w);
        QVERIFY(frame->btn1Frm->isEnabled());
        QVERIFY(frame->btn2Frm->isEnabled());
        // The older editions' windows open from both menus.
        for (const char *name :
             {"Mn_RecupAnc_Vers", "MenuRecupAnc_Vers", "Mn_Reprises", "MenuReprises"}) {
            QAction *a = w->findChild<QAction *>(QLatin1String(name));
            QVERIFY2(a && a->isEnabled(), name);
        }
        // Every command on a menu has its window today: its entries are enabled.
        QList<QAction *> entries;
        // For every command value up to BtnGrdVenteDistClick, each bound QAction must have an
        // opener and be enabled. Bound controls that are not actions are skipped in this loop.
        for (int c = 0; c <= int(C::BtnGrdVenteDistClick); ++c)
            for (QObject *o : w->commands().controls(C(c)))
                if (auto *a = qobject_cast<QAction *>(o)) {
                    QVERIFY2(w->commands().hasOpener(C(c)), qPrintable(a->objectName()));
                    QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
                    entries << a;
                }
        // Guards against the loop passing because it found no action at all.
        QVERIFY(!entries.isEmpty());
        // A command whose window goes is disabled on every control bound to
        // it (its buttons, its tile and its menu entries), and a window that
        // arrives enables it everywhere.
        const C sale = C::Button7Click;
        QList<QAction *> items;
        QList<QAbstractButton *> buttons;
        for (QObject *o : w->commands().controls(sale)) {
            if (auto *a = qobject_cast<QAction *>(o))
                items << a;
            else if (auto *b = qobject_cast<QAbstractButton *>(o))
                buttons << b;
        }
        QVERIFY(!items.isEmpty());
        QVERIFY(!buttons.isEmpty());
        const QString tile = QStringLiteral("Tile_Vente");
        QVERIFY(w->dxTileControl1->isTileEnabled(tile));
        // Setting an empty opener disables every control bound to the command, including its tile.
        // standIns then enables them all again.
        w->commands().setOpener(sale, {});
        for (QAction *a : items)
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAbstractButton *b : buttons)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!w->dxTileControl1->isTileEnabled(tile));
        standIns(*w, {sale});
        for (QAction *a : items)
            QVERIFY(a->isEnabled());
        for (QAbstractButton *b : buttons)
            QVERIFY(b->isEnabled());
        QVERIFY(w->dxTileControl1->isTileEnabled(tile));
        mwfixture::writeGame(QStringLiteral("a.dat"));
        gamelist::CreationListeCarte(*w);
        items.first()->trigger();
        QCOMPARE(m_opened, QStringList{QString::number(int(sale))});
    }

    // Rename, card viewer, export and import: every control opens its window;
    // the viewer wants a game first.
    void renameViewerAndExchangeOpenTheirWindows()
    {
        auto w = mwfixture::makeWindow();
        TBarPanel_Visible *frame = gamelist::gameListFrame(*w);
        const auto action = [&](const char *name) {
            return w->findChild<QAction *>(QString::fromLatin1(name));
        };
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        // With no game, the viewer button shows the no-game box and opens nothing.
        w->BtnHtVisualiser->click();
        verifyNoGameBox();
        QVERIFY(m_opened.isEmpty());

        mwfixture::writeGame(QStringLiteral("auto.dat"));
        gamelist::CreationListeCarte(*w);
        w->btnBtnRpRenom->click();
        frame->btn3Frm->click();
        w->BtnHtVisualiser->click();
        action("Visualiserlescartes1")->trigger();
        action("MenuVisualCartes")->trigger();
        w->btnBtnSvgHaut->click();
        action("MenuImportExport")->trigger();
        // Seven controls give seven opens: two for rename, three for the viewer and two for export
        // and import.
        QCOMPARE(m_opened, (QStringList{"TRenom", "TRenom", "TFrmVisual", "TFrmVisual",
                                        "TFrmVisual", "TfrmExpVx", "TfrmExpVx"}));
    }

    // The takeover of older editions and "Reprises", right after it in both
    // menus, open their windows with no check.
    void olderEditionWindowsOpen()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        for (const auto &[older, reprises] : {std::pair{"Mn_RecupAnc_Vers", "Mn_Reprises"},
                                              {"MenuRecupAnc_Vers", "MenuReprises"}}) {
            QAction *a = w->findChild<QAction *>(QLatin1String(older));
            QAction *b = w->findChild<QAction *>(QLatin1String(reprises));
            QVERIFY(a && b);
            // The first associated object is taken as the widget holding the action, and its
            // action list gives the menu's order. With no associated widget, both indexes become
            // -1, and the comparison of -1 with 0 fails.
            const QList<QAction *> siblings =
                a->associatedObjects().isEmpty()
                    ? QList<QAction *>()
                    : qobject_cast<QWidget *>(a->associatedObjects().first())->actions();
            QCOMPARE(siblings.indexOf(b), siblings.indexOf(a) + 1);
            QCOMPARE(b->text(), QStringLiteral("Reprises"));
            a->trigger();
            b->trigger();
        }
        // Each menu opens both windows with an empty games folder and shows no notice.
        QCOMPARE(m_opened, (QStringList{"TFrmRecup", "TFrmReprt", "TFrmRecup", "TFrmReprt"}));
        QVERIFY(m_notes->seen().isEmpty());
    }

    // The backup button opens the backup window; a backup, a deleted game
    // and a restore bring the game back into the main window's list.
    void backupAndRestoreBringAGameBack()
    {
        auto w = mwfixture::makeWindow();
        QTemporaryDir backups;
        QVERIFY(QDir().mkpath(mwfixture::gamesFolder()));
        const QString game = mwfixture::writeGame(QStringLiteral("Soirée.dat"));
        gamelist::CreationListeCarte(*w);
        const int listed = w->LBX1->count();
        QVERIFY(listed >= 1);
        // Backups go to the temporary folder, which is removed when the test ends.
        QVERIFY(EcritureRegistre(QStringLiteral("Loca_DossSauvegarde"), backups.path()));

        QString archive;
        // The runner drives the real backup window. It makes a backup, deletes the game, checks
        // that the list has one entry fewer, then restores the archive it just made.
        windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
            m_opened << cls;
            auto *frm = dynamic_cast<TfrmExp *>(&window);
            QVERIFY(frm);
            frm->show();
            frm->BtnLanctSauvg->click();
            archive =
                QDir(backups.path()).entryInfoList({"Loto_Sauvegarde_*.zip"}).value(0).filePath();
            QVERIFY(QFile::remove(game));
            gamelist::CreationListeCarte(*w);
            QCOMPARE(w->LBX1->count(), listed - 1);
            // The file dialog is replaced so that browsing returns the archive path.
            frm->chooseFile = [&](QWidget *) { return archive; };
            frm->BtnParcourirRestaur->click();
            // Queued before the restore click, so the question the restore asks is answered Yes.
            m_notes->answerNext(Yes);
            frm->BtnLanctRestaur->click();
        });
        w->BtnHautSauvegardeGlobale->click();
        QCOMPARE(m_opened, QStringList{"TfrmExp"});
        QVERIFY(!archive.isEmpty());
        QVERIFY(QFileInfo(game).isFile());
        // After the restore, the game file is back and the list has its original count.
        QCOMPARE(w->LBX1->count(), listed);
        QCOMPARE(m_notes->texts().first(), QString("Opération terminée"));
    }

    // A restore whose last folder syncs the disk refuses is told unfinished,
    // its files in place all the same: the main window lists the backup's
    // games, not those of before.
    void unfinishedRestoreListsTheBackupsGames()
    {
        auto w = mwfixture::makeWindow();
        QTemporaryDir backups;
        QVERIFY(QDir().mkpath(mwfixture::gamesFolder()));
        const QString game = mwfixture::writeGame(QStringLiteral("Soirée.dat"));
        mwfixture::writeGame(QStringLiteral("Autre.dat"));
        gamelist::CreationListeCarte(*w);
        const QStringList listed = gamelist::games(*w);
        QVERIFY(listed.size() >= 2);
        QVERIFY(EcritureRegistre(QStringLiteral("Loca_DossSauvegarde"), backups.path()));

        std::optional<DiskSyncs> syncs;
        // Whatever fails, no restore is left pending for the next test.
        const auto tidy = qScopeGuard([&syncs] {
            syncs.reset();
            dataarchive::finishInterruptedRestores(databackup::dataFolder());
        });
        windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
            m_opened << cls;
            auto *frm = dynamic_cast<TfrmExp *>(&window);
            QVERIFY(frm);
            frm->show();
            QVERIFY(QTest::qWaitForWindowExposed(frm));
            const auto click = [](QPushButton *b) {
                // Each button gets a real mouse click at its centre, so the window is waited on
                // until it is exposed.
                QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            };
            click(frm->BtnLanctSauvg);
            const QString archive =
                QDir(backups.path()).entryInfoList({"Loto_Sauvegarde_*.zip"}).value(0).filePath();
            QVERIFY(!archive.isEmpty());
            QVERIFY(QFile::remove(game));
            gamelist::CreationListeCarte(*w);
            QCOMPARE(gamelist::games(*w).size(), listed.size() - 1);
            frm->chooseFile = [&](QWidget *) { return archive; };
            click(frm->BtnParcourirRestaur);
            // The sync failure is set up only now, so the backup made above syncs normally and
            // only the restore is refused.
            syncs.emplace();
            syncs->failSyncsOf(mwfixture::gamesFolder(), EIO);
            m_notes->answerNext(Yes);
            click(frm->BtnLanctRestaur);
        });
        w->BtnHautSauvegardeGlobale->click();
        QCOMPARE(m_opened, QStringList{"TfrmExp"});
        // A positive count shows that the restore did try to sync the games folder.
        QVERIFY(syncs && syncs->syncsOf(mwfixture::gamesFolder()) > 0);
        QVERIFY2(
            m_notes->texts().last().contains(QStringLiteral("la restauration n'est pas terminée")),
            qPrintable(m_notes->texts().last()));
        QVERIFY(QFileInfo(game).isFile());
        // Although the restore is reported unfinished, the deleted game is back and the list
        // equals the list from before the backup.
        QCOMPARE(gamelist::games(*w), listed);
    }

    // Every control of the 90-number sheets opens the sheet window.
    void sheetControlsOpenTheSheetWindow()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::writeGame(QStringLiteral("auto.dat"));
        gamelist::CreationListeCarte(*w);
        w->BtnButton9->click();
        // The BtnButton9 button and these four actions each open the sheet window, five in all.
        for (const char *name : {"CreerPlanche90Num", "Edt_Planche_90Num", "PmCreaPlanches",
                                 "CrationPlanchede90Nuniques1"})
            w->findChild<QAction *>(QString::fromLatin1(name))->trigger();
        QCOMPARE(m_opened, QStringList(5, QStringLiteral("TfrmGstPlc")));
    }

    void presentationOptionsNeedAGame()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        // With no game, the presentation options show the no-game box. Once a game is listed, they
        // open TFrmPres.
        w->BtnOptionsPresentation->click();
        verifyNoGameBox();
        QVERIFY(m_opened.isEmpty());
        mwfixture::writeGame(QStringLiteral("auto.dat"));
        gamelist::CreationListeCarte(*w);
        w->BtnOptionsPresentation->click();
        QCOMPARE(m_opened, QStringList{"TFrmPres"});
    }

    void errorsWhileOpeningAreReported_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("firstLine");
        // Two commands report the error as a multi-line text whose first lines differ only in
        // letter case. The play command shows the bare message with an error icon.
        QTest::newRow("distribution")
            << int(C::Button6Click) << "std::runtime_error erreur soulevée : ";
        QTest::newRow("sheets menu")
            << int(C::Edt_Planche_90NumClick) << "std::runtime_error Erreur Soulevée : ";
        QTest::newRow("play") << int(C::Button8Click) << "";
    }

    void errorsWhileOpeningAreReported()
    {
        QFETCH(int, command);
        QFETCH(QString, firstLine);
        auto w = mwfixture::makeWindow();
        // The opener throws, and run's result is not checked here.
        w->commands().setOpener(C(command), [] { throw std::runtime_error("boom"); });
        w->commands().run(C(command));
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice &n = m_notes->seen().first();
        if (firstLine.isEmpty()) {
            QCOMPARE(n.icon, NoticeIcon::Error);
            QCOMPARE(n.text, QStringLiteral("boom"));
            return;
        }
        QCOMPARE(n.icon, NoticeIcon::None);
        // The report is split on CRLF into nine lines: a header, the message, unit, procedure,
        // table and query lines, a 71-hyphen rule, then two closing lines.
        const QStringList lines = n.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines,
                 (QStringList{firstLine, "Message : boom", "Unit : TfrmMain",
                              "Procedure : TFormPrincipal.Socit1Click", "Table : <Néant>",
                              "Requete : <Néant>", QString(71, u'-'),
                              "Votre demande n'est pas accessible pour le moment.",
                              "Si le problème persiste, merci de contacter votre revendeur"}));
    }

    void helpOpensThePagesBesideTheProgram()
    {
        auto w = mwfixture::makeWindow();
        w->findChild<QAction *>(QStringLiteral("DecAide"))->trigger();
        w->findChild<QAction *>(QStringLiteral("MenuAideMn"))->trigger();
        // Each help action opens its page in the Help folder beside the program, passed as a local
        // file URL.
        QCOMPARE(m_urls,
                 (QList<QUrl>{QUrl::fromLocalFile(programDir() + "/Help/Pellarin.html"),
                              QUrl::fromLocalFile(programDir() + "/Help/LotoAideQZV.html")}));
        QVERIFY(m_notes->seen().isEmpty());

        // No browser: said so, and the page is not called missing.
        m_urlResult = false;
        w->findChild<QAction *>(QStringLiteral("DecAide"))->trigger();
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice noBrowser = m_notes->seen().first();
        QCOMPARE(noBrowser.icon, NoticeIcon::Error);
        QCOMPARE(noBrowser.title, Lgn(319));
        QVERIFY(noBrowser.text.startsWith(
            QStringLiteral("Aucun navigateur n'a pu ouvrir la page d'aide :\r")));
        QVERIFY(noBrowser.text.endsWith(QStringLiteral("Pellarin.html")));
        // A browser failure must not be reported with the texts used for a missing page.
        QVERIFY(!(noBrowser.title + noBrowser.text).contains(Lgn(434)));
        QVERIFY(!noBrowser.text.contains(Lgn(432)));

        // A missing page: the help-file message.
        m_notes->clear();
        m_urls.clear();
        QTemporaryDir empty;
        // An empty temporary folder as the program folder leaves the page missing. No URL is
        // opened, and the missing-page notice appears instead.
        setProgramDirOverride(empty.path());
        w->findChild<QAction *>(QStringLiteral("MenuAideMn"))->trigger();
        QVERIFY(m_urls.isEmpty());
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, Lgn(434));
        QCOMPARE(m_notes->seen().first().text, Lgn(432) + "\r" + Lgn(433));
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Information);
    }

    void webLabelOpensTheSite()
    {
        auto w = mwfixture::makeWindow();
        // Only a release at (1,1) with the left button is sent, straight to the label with no
        // press before it. That release alone opens the site.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->sLabelFX1, &release);
        QCOMPARE(m_urls, QList<QUrl>{QUrl(sharedValues().STR_URL_SITE)});
        QVERIFY(m_notes->seen().isEmpty());
    }

    void quitting()
    {
        auto w = mwfixture::makeWindow();
        // The menu entry quits at once, with no question.
        w->findChild<QAction *>(QStringLiteral("MenuQuitterProgramme"))->trigger();
        QCOMPARE(m_quits, 1);
        QVERIFY(m_notes->seen().isEmpty());

        // The door button asks first; answering No leaves the quit count at 1.
        m_notes->answerNext(No);
        w->BtnHtDoorOut->click();
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, QStringLiteral("Fermeture"));
        QCOMPARE(m_notes->seen().first().text,
                 QStringLiteral("Voulez-vous quitter l'application ?"));
        QCOMPARE(m_notes->seen().first().buttons, Yes | No);

        m_notes->answerNext(Yes);
        w->BtnHtDoorOut->click();
        // Answering Yes runs the quit action a second time.
        QCOMPARE(m_quits, 2);
    }

    void barcodeHelp()
    {
        auto w = mwfixture::makeWindow();
        w->BtnAideBc->click();
        QCOMPARE(m_notes->seen().size(), 1);
        const Notice &n = m_notes->seen().first();
        QCOMPARE(n.icon, NoticeIcon::None);
        const QStringList lines = n.text.split(QStringLiteral("\r\n"));
        // The help text splits on CRLF into 20 lines. The 71-hyphen rule appears at index 2, and
        // with a trailing space at indexes 9 and 15.
        QCOMPARE(lines.size(), 20);
        const QString hyphens(71, u'-');
        QCOMPARE(lines[0], QStringLiteral("Si vous disposez d'un lecteur code-barres "));
        QCOMPARE(lines[2], hyphens);
        QCOMPARE(lines[9], hyphens + ' ');
        QCOMPARE(lines[15], hyphens + ' ');
        QCOMPARE(lines[16], QStringLiteral("Précaution: Lors de l'utilisation du lecteur: "));
        QCOMPARE(lines[19], QStringLiteral("Les fonctions code-barres peuvent être désactivées: "
                                           "Ecran principal puis onglet 'Liens - Options'..."));
    }

    void withdrawalResultsAndMessageOpenTheirWindows()
    {
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        mwfixture::writeGame(QStringLiteral("a.dat"));
        gamelist::CreationListeCarte(*w);
        // With one game listed, the four actions open three windows; the two screen-message
        // actions open the same window.
        for (const char *item :
             {"MenuCartonsHJ", "MenuListeRsultats1", "MenuMessEcran", "Messagegrandcran1"})
            w->findChild<QAction *>(QLatin1String(item))->trigger();
        QCOMPARE(m_opened, (QStringList{"TfrmRetir", "TfrmEditRes", "TFrmMsgEcr", "TFrmMsgEcr"}));
        QVERIFY(m_notes->seen().isEmpty());
    }

    void postersOpenOnTheirListPage()
    {
        auto w = mwfixture::makeWindow();
        for (C command : {C::Button9Click, C::MenuImprAfficheClick, C::sButton9Click}) {
            m_opened.clear();
            bool listPage = false;
            // The runner is replaced for each command. It records which page of the poster window
            // is current at the moment the window would be run.
            windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
                m_opened << cls;
                auto *frm = dynamic_cast<TFrmCraff *>(&window);
                QVERIFY(frm);
                listPage = frm->PageControl->currentWidget() == frm->sTabSheet1;
            });
            QVERIFY(w->commands().run(command));
            QCOMPARE(m_opened, QStringList{"TFrmCraff"});
            QVERIFY(listPage);
        }
    }
};

VQ_TEST_MAIN(TestMainCommands)
#include "test_main_commands.moc"
