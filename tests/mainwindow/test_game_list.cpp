/*
 * Checks the main window's two game lists, LBX1 and the side list of the game-list frame, against
 * the games folder: which files are listed, how the stored position `ClicLB` follows its game
 * across refreshes, that no line is highlighted until the organiser clicks one, deletion to the
 * trash with its boxes, the left button bar setting, and refreshes after the creation and rename
 * windows. Each test function starts from a reset sandbox and a new RecordingNotifier; mwfixture
 * builds windows and writes game files, and gamelist::CreationListeCarte re-reads the folder into
 * both lists. Windows opened by commands are intercepted with windowopeners::setModalRunner, which
 * cleanup clears.
 */
#include "vq_test.h"

#include "draw/draw_preparation_window.h"
#include "games/game_list_hooks.h"
#include "games/rename_window.h"
#include "main_window_fixture.h"
#include "mainwindow/frame_bar.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "mainwindow/window_registry.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "sales/direct_sale_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

class TestGameList : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

    // Read from the settings store on each call, so it shows what the window last wrote.
    static QString clicLB() { return LectureRegistreTexte(QStringLiteral("ClicLB")); }
    // The side list is the frame's own ListBox1, a widget separate from LBX1.
    static QListWidget *side(TfrmMain &w) { return gamelist::gameListFrame(w)->ListBox1; }
    static QStringList lines(const QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The window with exactly these games.
    static std::unique_ptr<TfrmMain> windowWith(const QStringList &names)
    {
        // The window is made first (its start-up lists the sample game), then the folder is
        // emptied and the given games written, and a refresh leaves exactly these in the lists.
        auto w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        for (const QString &n : names)
            mwfixture::writeGame(n);
        gamelist::CreationListeCarte(*w);
        return w;
    }
    // Both lists, the setting and the label name the same game.
    static void verifyCurrent(TfrmMain &w, int pos, const QString &name)
    {
        // A chosen game must agree everywhere: the setting, both lists' current rows, the side
        // list's selection and both texts.
        QCOMPARE(clicLB(), QString::number(pos));
        QCOMPARE(w.LBX1->currentRow(), pos);
        QCOMPARE(side(w)->currentRow(), pos);
        QVERIFY(side(w)->currentItem()->isSelected());
        QCOMPARE(w.LBX1->currentItem()->text(), name);
        QCOMPARE(w.lblJeuSelection->text(), name);
    }

    // After a refresh: nothing highlighted, no game named as chosen.
    static void verifyNoneCurrent(TfrmMain &w)
    {
        QVERIFY(side(w)->selectedItems().isEmpty());
        QCOMPARE(w.LBX1->currentRow(), -1);
        QVERIFY(gamelist::currentGame(w).isEmpty());
        // With no game chosen the label shows LgnC(91) instead of a game name.
        QCOMPARE(w.lblJeuSelection->text(), LgnC(91));
    }

private slots:
    void init()
    {
        mwfixture::resetSandbox();
        m_notes = std::make_unique<RecordingNotifier>();
    }
    void cleanup()
    {
        m_notes.reset();
        windowopeners::setModalRunner({});
    }

    void listsHoldTheSameGames()
    {
        auto w = mwfixture::makeWindow();
        // Start-up lists the sample game and highlights nothing.
        QCOMPARE(gamelist::games(*w), QStringList{sharedValues().DemoName + ".dat"});
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("0"));

        // Only names ending in lowercase ".dat" are listed: "b.DAT" and "c.txt" stay out, so two
        // games remain.
        mwfixture::writeGame(QStringLiteral("a.dat"));
        mwfixture::writeGame(QStringLiteral("b.DAT"));
        QFile f(mwfixture::gamesFolder() + QStringLiteral("/c.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        gamelist::CreationListeCarte(*w);
        QCOMPARE(lines(w->LBX1), (QStringList{"a.dat", sharedValues().DemoName + ".dat"}));
        QCOMPARE(lines(side(*w)), lines(w->LBX1));
        QCOMPARE(gamelist::gameCount(*w), 2);
        // The frame bar still has its first section open after the refresh.
        QCOMPARE(w->sFrameBar1->openIndex(), 0);
        QVERIFY(m_notes->seen().isEmpty());
    }

    void missingFolderSettingGivesOneLineThatIsNoGame()
    {
        auto w = mwfixture::makeWindow();
        // With the games folder setting removed, two refreshes in a row still give a single line,
        // Lgn(438), which counts as no game in either list.
        QVERIFY(SuppressionValeurRegistre(QStringLiteral("LocaAppCart")));
        gamelist::CreationListeCarte(*w);
        gamelist::CreationListeCarte(*w);
        QCOMPARE(lines(w->LBX1), QStringList{Lgn(438)});
        QCOMPARE(lines(side(*w)), QStringList{Lgn(438)});
        QCOMPARE(gamelist::gameCount(*w), 0);
        QCOMPARE(gamelist::sideListGameCount(*w), 0);
        QCOMPARE(clicLB(), QStringLiteral("0"));

        // Choosing the line chooses nothing.
        side(*w)->setCurrentRow(0);
        // Choosing that line leaves the label on its no-game text and LBX1 with no current row.
        gamelist::ListBox1Click(*w, 0);
        QCOMPARE(w->lblJeuSelection->text(), LgnC(91));
        QCOMPARE(w->LBX1->currentRow(), -1);

        // No window opens on it.
        int runs = 0;
        // The opener is replaced by a counter; the command must refuse before calling it and raise
        // one box titled Lgn(308).
        w->commands().setOpener(MainCommand::Button8Click, [&runs] { ++runs; });
        w->commands().run(MainCommand::Button8Click);
        QCOMPARE(runs, 0);
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, Lgn(308));
    }

    // No refresh selects a line; `ClicLB`, which the work windows preselect,
    // keeps naming its game wherever the list moves it.
    void storedGameIsCheckedAtEveryRefresh()
    {
        // A stored position of 7 with three games is past the end, so the refresh stores 0.
        QVERIFY(EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("7")));
        auto w = windowWith({"b.dat", "c.dat", "d.dat"});
        // Past the end: the first game.
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("0"));

        // Chosen in the side list, with the mouse or the arrow keys.
        side(*w)->setCurrentRow(2);
        verifyCurrent(*w, 2, QStringLiteral("d.dat"));

        // A game listed before it: the stored game is followed.
        mwfixture::writeGame(QStringLiteral("a.dat"));
        gamelist::CreationListeCarte(*w);
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("3"));
        mwfixture::writeGame(QStringLiteral("0.dat"));
        gamelist::CreationListeCarte(*w);
        QCOMPARE(clicLB(), QStringLiteral("4"));

        // The stored game vanished: the first game.
        QVERIFY(QFile::remove(mwfixture::gamesFolder() + QStringLiteral("/d.dat")));
        gamelist::CreationListeCarte(*w);
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("0"));

        // A position written by someone else is taken as it is.
        QVERIFY(EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1")));
        gamelist::CreationListeCarte(*w);
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("1"));

        // No game at all.
        mwfixture::emptyGamesFolder();
        gamelist::CreationListeCarte(*w);
        QCOMPARE(clicLB(), QStringLiteral("0"));
        verifyNoneCurrent(*w);
    }

    // At start and after "Non" to the deletion, no line is highlighted: only
    // the organiser chooses a game; the work windows still preselect the
    // stored one.
    void noGameIsHighlightedUntilTheOrganiserChoosesOne()
    {
        // This first window only lays down the folder; it is discarded, and resetFirstCall lets
        // the next window run the start-up as a new program start would.
        windowWith({"a.dat", "b.dat", "c.dat"});
        QVERIFY(EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("1")));
        MainInitialisation::resetFirstCall();
        auto w = mwfixture::makeWindow(); // the next start
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "b.dat", "c.dat"}));
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("1"));
        // A fresh preparation window preselects the game at the stored position, here "b.dat" at
        // 1.
        const auto preselected = [] {
            TfrmEchange preparation;
            preparation.show();
            return preparation.ComboBox1->currentText();
        };
        QCOMPARE(preselected(), QStringLiteral("b.dat"));

        QListWidget *list = side(*w);
        // A real mouse click at the item's centre, as the organiser would choose it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(2)).center());
        verifyCurrent(*w, 2, QStringLiteral("c.dat"));

        // After No to the deletion asked by the frame's button, the lists are refreshed with
        // nothing highlighted while the position still names "c.dat".
        m_notes->answerNext(No);
        QTest::mouseClick(gamelist::gameListFrame(*w)->btn2Frm, Qt::LeftButton);
        QCOMPARE(m_notes->texts(), QStringList{Lgn(431) + "\rc.dat"});
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "b.dat", "c.dat"}));
        verifyNoneCurrent(*w);
        QCOMPARE(clicLB(), QStringLiteral("2"));
        QCOMPARE(preselected(), QStringLiteral("c.dat"));
    }

    // Names that sort differently by case, accents, locale and the hidden
    // dot: the position chosen in the main window names the same game in
    // the preparation, the issuing and the sale.
    void everyWindowTakesTheSameGameAtAPosition()
    {
        // The names differ by case, accents and a leading dot; the order gamelist::games returns
        // is the reference every window must follow.
        auto w = windowWith(
            {"Automne.dat", "bingo club.dat", "Été loto.dat", "Loto Noel.dat", ".x.dat"});
        const QStringList names = gamelist::games(*w);
        QCOMPARE(names.size(), 5);
        for (int pos = 0; pos < names.size(); ++pos) {
            gamelist::ListBox1Click(*w, pos);
            const QString name = gamelist::currentGame(*w);
            QCOMPARE(name, names.at(pos));

            TfrmEchange preparation;
            preparation.show();
            QCOMPARE(preparation.ComboBox1->currentText(), name);

            // The issuing and sale windows fill their lists through initialFrm instead of being
            // shown.
            TfrmCreaCar issuing;
            issuing.initialFrm();
            QCOMPARE(issuing.CbxNomTirage->currentText(), name);

            TfrmVDir sale;
            sale.initialFrm();
            QCOMPARE(sale.ComboBox1->currentText(), name);
        }
    }

    void deleteAsksThenTrashesTheGameShown_data()
    {
        QTest::addColumn<int>("answer");
        // The answers go in as ints so they fit the data column.
        QTest::newRow("no") << int(No);
        QTest::newRow("yes") << int(Yes);
    }

    void deleteAsksThenTrashesTheGameShown()
    {
        QFETCH(int, answer);
        auto w = windowWith({"a.dat", "b.dat", "c.dat"});
        side(*w)->setCurrentRow(1);
        m_notes->answerNext(answer);
        // One Yes/No box titled Lgn(0), its text Lgn(431) followed by "\r" and the game shown.
        w->btnBtnRpSuppr->click();

        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, Lgn(0));
        QCOMPARE(m_notes->seen().first().text, Lgn(431) + "\rb.dat");
        QCOMPARE(m_notes->seen().first().buttons, Yes | No);
        const QString path = mwfixture::gamesFolder() + QStringLiteral("/b.dat");
        // No keeps the file and the stored position but still clears the highlight.
        if (answer == No) {
            QVERIFY(QFileInfo::exists(path));
            QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "b.dat", "c.dat"}));
            verifyNoneCurrent(*w);
            QCOMPARE(clicLB(), QStringLiteral("1"));
        } else {
            // Yes moves the file into Trash/files under the special folder instead of deleting it
            // outright.
            QVERIFY(!QFileInfo::exists(path));
            QVERIFY(
                QFileInfo::exists(GetSpecialFolderPath() + QStringLiteral("/Trash/files/b.dat")));
            QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
            verifyNoneCurrent(*w);
        }
    }

    // A second press after a deletion takes nothing: no game was chosen
    // since, so it asks for one; a click on a game then deletes that one.
    void deleteTwice()
    {
        auto w = windowWith({"a.dat", "b.dat", "c.dat"});
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QListWidget *list = side(*w);
        const auto clickRow = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        };
        clickRow(1);
        verifyCurrent(*w, 1, QStringLiteral("b.dat"));
        m_notes->answerNext(Yes);
        QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        verifyNoneCurrent(*w);
        // The list taking the focus back (a box closed) chooses nothing.
        w->btnBtnRpSuppr->setFocus();
        list->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(list->hasFocus());
        verifyNoneCurrent(*w);

        m_notes->clear();
        m_notes->answerNext(Yes);
        // The second press finds no chosen game and shows the no-selection text Lgn(309) and
        // Lgn(310); the lists are unchanged.
        QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
        QCOMPARE(m_notes->texts(), QStringList{Lgn(309) + "\r" + Lgn(310)});
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        verifyNoneCurrent(*w);

        // Lists refreshed by another window's work keep nothing highlighted.
        gamelist::CreationListeCarte(*w);
        verifyNoneCurrent(*w);

        m_notes->clear();
        // After "b.dat" went, row 1 holds "c.dat", and the frame's button deletes that one.
        clickRow(1);
        verifyCurrent(*w, 1, QStringLiteral("c.dat"));
        m_notes->answerNext(Yes);
        QTest::mouseClick(gamelist::gameListFrame(*w)->btn2Frm, Qt::LeftButton);
        QCOMPARE(m_notes->texts(), QStringList{Lgn(431) + "\rc.dat"});
        QCOMPARE(gamelist::games(*w), QStringList{"a.dat"});
    }

    void deleteTakesTheGameARecentButtonChose()
    {
        auto w = windowWith({"a.dat", "c.dat"});
        const QString c = mwfixture::gamesFolder() + QStringLiteral("/c.dat");
        // "c.dat" is put in the recent list while the side list points at "a.dat"; the recent
        // button in section 1 then chooses "c.dat", which section 0 shows as current at row 1.
        gamelist::FichRecentsCreationNvFic(*w, c);
        side(*w)->setCurrentRow(0);
        w->sFrameBar1->openItem(1);
        gamelist::recentGamesFrame(*w)->SpBtnZlbl[0]->click();
        w->sFrameBar1->openItem(0);
        verifyCurrent(*w, 1, QStringLiteral("c.dat"));

        m_notes->answerNext(Yes);
        gamelist::gameListFrame(*w)->btn2Frm->click();
        QVERIFY(!QFileInfo::exists(c));
        QVERIFY(QFileInfo::exists(mwfixture::gamesFolder() + QStringLiteral("/a.dat")));
        // The recent list drops the deleted game.
        QCOMPARE(LectureRegistreTexte(QStringLiteral("ZRecent0")), QStringLiteral("..."));
    }

    void deleteWithoutSelectionOrWithoutFile()
    {
        auto w = windowWith({});
        // With no games the button raises an information box titled Lgn(302).
        w->btnBtnRpSuppr->click();
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().title, Lgn(302));
        QCOMPARE(m_notes->seen().first().text, Lgn(309) + "\r" + Lgn(310));
        QCOMPARE(m_notes->seen().first().icon, NoticeIcon::Information);

        m_notes->clear();
        mwfixture::writeGame(QStringLiteral("a.dat"));
        gamelist::CreationListeCarte(*w);
        side(*w)->setCurrentRow(0);
        // The file vanishes after it was chosen: the box reports Lgn(311) and Lgn(312), and the
        // lists are refreshed to no game.
        QVERIFY(QFile::remove(mwfixture::gamesFolder() + QStringLiteral("/a.dat")));
        w->btnBtnRpSuppr->click();
        QCOMPARE(m_notes->seen().size(), 1);
        QCOMPARE(m_notes->seen().first().text, Lgn(311) + "\r" + Lgn(312));
        // The lists were refreshed all the same.
        QCOMPARE(gamelist::gameCount(*w), 0);
    }

    void aFailedMoveToTheTrashIsReported()
    {
        auto w = windowWith({"a.dat"});
        // A file where the trash folder should be: nothing can go there.
        const QString trash = GetSpecialFolderPath() + QStringLiteral("/Trash");
        QDir(trash).removeRecursively();
        // A plain file named Trash stops the trash folder from being made, so the move fails.
        QFile blocker(trash);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        side(*w)->setCurrentRow(0);
        m_notes->answerNext(Yes);
        w->btnBtnRpSuppr->click();
        // The blocker is removed before the checks; the two boxes are the question and then an
        // error naming the game, and the game stays listed.
        QFile::remove(trash);
        QCOMPARE(m_notes->seen().size(), 2);
        QCOMPARE(m_notes->seen().last().icon, NoticeIcon::Error);
        QVERIFY(m_notes->seen().last().text.contains(QStringLiteral("a.dat")));
        QVERIFY(QFileInfo::exists(mwfixture::gamesFolder() + QStringLiteral("/a.dat")));
        QCOMPARE(gamelist::games(*w), QStringList{"a.dat"});
    }

    void buttonPanelFollowsTheLeftBarSetting()
    {
        auto w = mwfixture::makeWindow();
        TBarPanel_Visible *frame = gamelist::gameListFrame(*w);
        QVERIFY(!frame->spnl1->isHidden());
        const auto click = [frame] {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2),
                              frame->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(frame, &press);
        };
        // The setting is read on a mouse press in the frame: "F" and "?" both hide the button
        // panel, "O" shows it.
        EcritureRegistre(QStringLiteral("BarreCdeGauche"), QStringLiteral("F"));
        click();
        QVERIFY(frame->spnl1->isHidden());
        EcritureRegistre(QStringLiteral("BarreCdeGauche"), QStringLiteral("?"));
        click();
        QVERIFY(frame->spnl1->isHidden());
        EcritureRegistre(QStringLiteral("BarreCdeGauche"), QStringLiteral("O"));
        click();
        QVERIFY(!frame->spnl1->isHidden());

        frame->spnl1->resize(258, 40);
        frame->FrameResize();
        // For a panel 258 wide each of the three buttons gets (258 - 18) / 3 = 80.
        QCOMPARE(frame->btn1Frm->width(), (258 - 18) / 3);
        QCOMPARE(frame->btn1Frm->toolTip(), QStringLiteral("Jouer - Lancer un tirage"));
        QCOMPARE(frame->ListBox1->toolTip(), QStringLiteral("Liste des jeux actifs"));
    }

    // The option changed while "Récents" is open holds when the list opens.
    void leftBarOptionSetWhileRecentsIsOpen()
    {
        auto w = windowWith({"a.dat"});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Opens a section by clicking its title button, named "frameBarTitle" plus the index, as a
        // user would.
        const auto openSection = [&w](int index) {
            auto *title = w->sFrameBar1->findChild<QToolButton *>(
                QStringLiteral("frameBarTitle%1").arg(index));
            QTest::mouseClick(title, Qt::LeftButton);
            QCOMPARE(w->sFrameBar1->openIndex(), index);
        };
        TBarPanel_Visible *frame = gamelist::gameListFrame(*w);
        QVERIFY(w->ChkBxCdeGauche->isChecked());
        // The option starts checked, so the first click unchecks it (panel hidden) and the second
        // checks it again (panel shown), each time with "Récents" open.
        for (const bool shown : {false, true}) {
            openSection(1);
            w->ChkBxCdeGauche->click(); // on the options page, out of sight
            QCOMPARE(w->ChkBxCdeGauche->isChecked(), shown);
            openSection(0);
            QCOMPARE(frame->spnl1->isVisible(), shown);
        }
    }

    void creationWindowRefreshesTheLists()
    {
        auto w = windowWith({"b.dat"});
        QStringList opened;
        bool isInstance = false;
        // The runner stands in for the creation window's work: it writes "a.dat" and sends both
        // notifications, and checks that the window handed over is the registered instance of its
        // class.
        windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
            opened << cls;
            isInstance = windowregistry::instance(cls) == &window;
            // What the window does after a creation.
            mwfixture::writeGame(QStringLiteral("a.dat"));
            notifyGameListChanged();
            notifyGameCreated(mwfixture::gamesFolder() + QStringLiteral("/a.dat"));
        });
        w->BtnGrdCreation->click();
        QCOMPARE(opened, QStringList{"TfrmCreaTir"});
        QVERIFY(isInstance);
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "b.dat"}));
        verifyNoneCurrent(*w);
        // "b.dat" moved from 0 to 1 when "a.dat" was inserted, and the stored position followed
        // it.
        QCOMPARE(clicLB(), QStringLiteral("1"));
        // The creation notice put the new game in the first recent slot.
        QCOMPARE(w->Zlbl[0]->text(), QStringLiteral("1 - a.dat"));

        // A rename puts the new name in the vanished slot.
        QVERIFY(QFile::rename(mwfixture::gamesFolder() + QStringLiteral("/a.dat"),
                              mwfixture::gamesFolder() + QStringLiteral("/z.dat")));
        // Renaming on disk and notifying with the new path replaces the vanished "a.dat" in its
        // recent slot.
        notifyGameRenamed(mwfixture::gamesFolder() + QStringLiteral("/z.dat"));
        QCOMPARE(w->Zlbl[0]->text(), QStringLiteral("1 - z.dat"));
    }

    // The rename window from the main window: the list and the recent game
    // follow a rename; a name typed and left unconfirmed touches neither.
    void renameWindowUpdatesTheLists()
    {
        auto w = windowWith({"a.dat", "b.dat"});
        // "b.dat" goes in the recent list and row 1 is chosen, so the rename window offers "b",
        // without the extension.
        gamelist::FichRecentsCreationNvFic(*w, mwfixture::gamesFolder() + QStringLiteral("/b.dat"));
        side(*w)->setCurrentRow(1);
        QString typed = QStringLiteral("z");
        bool confirm = true;
        windowopeners::setModalRunner([&](QWidget &window, const QString &cls) {
            QCOMPARE(cls, QStringLiteral("TRenom"));
            auto &renom = dynamic_cast<TRenom &>(window);
            renom.show();
            QCOMPARE(renom.CbxAncienNom->currentText(), QStringLiteral("b"));
            renom.EdtNouveauNom->setText(typed);
            if (confirm)
                renom.BtnValidNom->click();
            renom.close();
        });
        w->btnBtnRpRenom->click();
        QCOMPARE(lines(w->LBX1), (QStringList{"a.dat", "z.dat"}));
        QCOMPARE(w->Zlbl[0]->text(), QStringLiteral("1 - z.dat"));
        QVERIFY(m_notes->seen().isEmpty());

        // "b.dat" is written again and chosen; "a" is typed but not confirmed, so the lists and
        // the recent slot stay as they were.
        mwfixture::writeGame(QStringLiteral("b.dat"));
        gamelist::CreationListeCarte(*w);
        side(*w)->setCurrentRow(1);
        typed = QStringLiteral("a");
        confirm = false;
        w->btnBtnRpRenom->click();
        QCOMPARE(lines(w->LBX1), (QStringList{"a.dat", "b.dat", "z.dat"}));
        QCOMPARE(w->Zlbl[0]->text(), QStringLiteral("1 - z.dat"));
        windowopeners::setModalRunner({});
    }
};

VQ_TEST_MAIN(TestGameList)
#include "test_game_list.moc"
