/*
 * Drives program windows through their deleting, clearing, overwriting or creating buttons and
 * checks where the keyboard focus lands after each one. Each case builder empties the folders it
 * uses, writes the files it needs, opens a window and returns a DeleteCase. The DeleteCase bundles
 * the window, the button, the widget that must get focus, a chooser and a before/after predicate.
 * keyboardBackToTheList takes one case by row index and runs two rounds: first the question is
 * cancelled and a follow-up Enter must neither ask again nor change anything, then it is answered
 * so the work is done. m_owned keeps the current case's window alive until cleanup deletes it.
 * clearedTextsTypedAgain checks that clear buttons with no question hand focus back to the field
 * they emptied.
 */
#include "vq_test.h"

#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "designer/poster_designer_window.h"
#include "draw/draw_preparation_window.h"
#include "draw/grid_presentation_window.h"
#include "draw/pattern_editor_window.h"
#include "draw/pattern_file.h"
#include "draw/results_reader_window.h"
#include "draw/withdrawal_window.h"
#include "game_fixture.h"
#include "games/backup_window.h"
#include "games/conversion_window.h"
#include "games/data_archive.h"
#include "games/data_backup.h"
#include "games/fusion_exchange_windows.h"
#include "games/game_export_window.h"
#include "games/game_listing.h"
#include "games/manual_game_files.h"
#include "games/older_records.h"
#include "games/player_base.h"
#include "games/random_source.h"
#include "games/takeover_window.h"
#include "models/layout_model.h"
#include "models/poster_file.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "program_start.h"
#include "sale_fixtures.h"
#include "sales/distribution_window.h"
#include "sales/player_bases_window.h"
#include "sales/raffle.h"
#include "sales/raffle_window.h"
#include "sales/sheet_distribution_window.h"
#include "shell/shared_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

// A button that deletes, withdraws, clears, overwrites or creates clicked,
// its question answered as its Escape answers it, then Enter: the keyboard
// went back to the list or field the button acts on, so the Enter asks
// nothing again and changes nothing. With "Oui" the keyboard goes back there
// too. With the program started, as its Enter on the focused button is in
// place.
namespace {

// A default-built case has a null window. A builder returns one when its setup fails, and
// keyboardBackToTheList then fails its first QVERIFY rather than running on half-made data.
struct DeleteCase {
    QWidget *window = nullptr;
    QPushButton *button = nullptr;
    // Must hold the keyboard after both clicks, directly or through its focus proxy (see holds).
    // In several cases it is a field or a browse button rather than a list.
    QWidget *list = nullptr;
    std::function<void()> choose;     // the line to act on, as a person picks it
    std::function<bool()> stillThere; // the thing the button deletes, or the files as they were
    int escape = No;                  // the answer Escape gives to the button's question
    int done = Yes;                   // the answer that does the work
    bool closesWhenDone = false;      // the window closes once the work is done
};

// Clicks the centre of the item's rectangle on the viewport, so selection and current item change
// as they would under a real mouse click, with the same signals.
void clickItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickItem(QListWidget *list, QListWidgetItem *item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Same for a list view row, located through the model index in column 0. The row must exist in the
// view's model.
void clickRow(QListView *view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
}

// The line of a pick-only list, as a person picks it.
std::function<void()> pick(QComboBox *list, const QString &text)
{
    // findText gives -1 for an absent entry, and setCurrentIndex(-1) leaves the combo with no
    // current item, so a missing entry shows up later in the button's behaviour rather than here.
    return [list, text] { list->setCurrentIndex(list->findText(text)); };
}

std::function<bool()> fileThere(const QString &path)
{
    // isFile is false for a missing path and for a directory, so either counts as the thing being
    // gone.
    return [path] { return QFileInfo(path).isFile(); };
}

// The place that holds the keyboard for `target` (a tab page's bar).
bool holds(const QWidget *focused, QWidget *target)
{
    // A null focused widget, as when nothing has focus, gives false; target itself must not be
    // null.
    return focused && (focused == target || focused == target->focusProxy());
}

// A lotto game of eight cards: 1, 2, 5, 8 in play, 3 and 6 out of play.
void writeEightCards()
{
    // The games folder is emptied so the window lists this game alone.
    QDir(gamesFolder()).removeRecursively();
    EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    // Four cards carry "J" (1, 2, 5, 8) and two carry "E" (3, 6). The withdrawal case relies on
    // this: its list shows four rows until a card is withdrawn.
    fixtures::writeGame(QStringLiteral("B.dat"), {{"J", {}, {}},
                                                  {"J", {}, {}},
                                                  {"E", {}, {}},
                                                  {"D", {}, {}},
                                                  {"J", {}, {}},
                                                  {"E", {}, {}},
                                                  {"Z", {}, {}},
                                                  {"J", {}, {}}});
}

// Counts root rows of the view's model, which is what the list shows.
int rows(const QListView *view)
{
    return view->model()->rowCount();
}

// The files as they are now, and whether they are so still (an absent file
// stays absent).
std::function<bool()> filesAsTheyAre(const QStringList &paths)
{
    // One entry per path, in the same order: the bytes when the file exists, nullopt when it does
    // not. The lambda captures this by value, so the comparison is always against the state at
    // case-building time.
    QList<std::optional<QByteArray>> before;
    for (const QString &path : paths)
        before << (QFileInfo(path).isFile() ? std::optional(fixtures::fileBytes(path))
                                            : std::nullopt);
    // True only if no path changed. A file that appears, disappears or gets different bytes makes
    // it false. Example: the export case captures "older save"; once the export writes the game
    // over it the bytes differ, and !c.stillThere() proves the work was done.
    return [paths, before] {
        for (int i = 0; i < paths.size(); ++i) {
            const std::optional<QByteArray> now = QFileInfo(paths[i]).isFile()
                                                      ? std::optional(fixtures::fileBytes(paths[i]))
                                                      : std::nullopt;
            if (now != before[i])
                return false;
        }
        return true;
    };
}

// A game of `cards` lotto cards in the games folder, named `name`.
QString writeCards(const QString &name, int cards)
{
    // All cards are the same {"D", {}, {}} card. The returned path is whatever fixtures::writeGame
    // reports for the written game.
    return fixtures::writeGame(
        name, QList<fixtures::FixtureCard>(cards, fixtures::FixtureCard{"D", {}, {}}));
}

// Creates missing parent folders and truncates any earlier content. Returns the path on success
// and an empty string when opening fails or fewer bytes than given were written.
QString putFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// A lotto game of the older edition's records.
QByteArray olderGame(int cards)
{
    // Builds a current-format game in a scratch file only to read its bytes, then removes the
    // scratch file so it never appears in the games list.
    const QString scratch = writeCards(QStringLiteral("Scratch.dat"), cards);
    const QByteArray current = fixtures::fileBytes(scratch);
    QFile::remove(scratch);
    QByteArray bytes;
    // n runs from 0 to cards inclusive, so cards + 1 slices are converted, each starting at n *
    // TCarte::Size and 459 bytes long. Example: olderGame(3) takes slices at 0, Size, 2*Size and
    // 3*Size and yields four older-layout records.
    for (int n = 0; n <= cards; ++n)
        bytes += Record(oldercard::layout(), current.mid(n * TCarte::Size, 459)).bytes();
    return bytes;
}

// Answers the new-model dialog with a lotto model's name.
int nameNewModel(QDialog &d, const QString &name)
{
    // Only the new-model dialog is filled in and validated. Any other dialog given to runDialog is
    // never shown and is returned with whatever result it already holds.
    if (auto *c = dynamic_cast<TFrmCreationMdl *>(&d)) {
        c->EdtNomModele->setText(name);
        c->BtnValiderClick();
    }
    return d.result();
}

} // namespace

class TestDeleteKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_owned;

    // A window of this case, shown, freed with the next case.
    template <typename Window, typename... Args> Window *open(Args... args)
    {
        // Arguments are taken by value and forwarded as copies. The reset deletes the earlier
        // window before the new one is shown.
        auto *w = new Window(args...);
        m_owned.reset(w);
        w->show();
        return w;
    }

    DeleteCase patternEditor()
    {
        // Emptying the pattern folder first makes "Haut" the only pattern the editor can list once
        // written.
        QDir(patterns::patternFolder()).removeRecursively();
        auto *w = open<draw::TFrmPat>(); // its showing makes the empty pattern file
        const QString top = QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W");
        if (!patterns::WriteToTable(QStringLiteral("Haut"), QStringLiteral("Haut"), top, top, {},
                                    {}, patterns::patternFilePath(), false, false))
            return {};
        // Refreshes the window's list after the write; without it the list would not yet show
        // "Haut" and the chooser would click a null item.
        w->MajLWBP();
        // Exact match in column 0, so the case is still present as long as a line named "Haut" is
        // listed.
        const auto listed = [w] {
            return !w->ListView1->findItems(QStringLiteral("Haut"), Qt::MatchExactly, 0).isEmpty();
        };
        return {
            w, w->Button3, w->ListView1,
            [w] {
                clickItem(
                    w->ListView1,
                    w->ListView1->findItems(QStringLiteral("Haut"), Qt::MatchExactly, 0).value(0));
            },
            listed};
    }

    DeleteCase posters()
    {
        QDir(poster::posterFolder()).removeRecursively();
        QDir().mkpath(poster::posterFolder());
        // The poster file must exist before the window opens so that its combo lists it.
        if (poster::createPosterFile(QStringLiteral("Soirée")) != poster::PosterIo::Ok)
            return {};
        auto *w = open<TFrmCraff>();
        const QString file = poster::posterFolder() + QStringLiteral("/Soirée.dat");
        return {w, w->Zbtn, w->ComboBox1, pick(w->ComboBox1, QStringLiteral("Soirée.dat")),
                fileThere(file)};
    }

    DeleteCase playerBases()
    {
        const QString folder = playerbase::folder();
        QDir().mkpath(folder);
        // The if-initializer closes the empty file at the end of the statement; an empty file is
        // enough for the base to be listed.
        if (QFile base(folder + QStringLiteral("/Nord.dat")); !base.open(QIODevice::WriteOnly))
            return {};
        // The program's shared player-base window, not owned by m_owned; it is shown here and
        // hidden in cleanup.
        TfrmGesBAs *w = &frmGesBAs();
        w->show();
        return {
            w, w->Button2, w->ListBox1,
            [w] {
                clickItem(
                    w->ListBox1,
                    w->ListBox1->findItems(QStringLiteral("Nord.dat"), Qt::MatchExactly).value(0));
            },
            fileThere(folder + QStringLiteral("/Nord.dat"))};
    }

    DeleteCase raffleSeries()
    {
        // Both raffle folders are emptied and recreated so the created "Kermesse" raffle is the
        // only series listed.
        for (const QString &folder : {raffle::modelFolder(), raffle::seriesFolder()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        raffle::createRaffle(QStringLiteral("Kermesse"), QStringLiteral("Frc"));
        auto *w = open<TFrmTbl>();
        const QString series = raffle::seriesPath(QStringLiteral("Kermesse.dat"));
        return {w, w->sButton3, w->ComboBox1, pick(w->ComboBox1, QStringLiteral("Kermesse.dat")),
                fileThere(series)};
    }

    // "Tout Effacer" of the ticket model: the ticket is typed again from its
    // first line.
    DeleteCase raffleTicket()
    {
        // Reuses the series case to get a window with "Kermesse" picked, then opens its ticket
        // model. The case is abandoned unless the ticket page is active and Edit3 holds text,
        // since "Tout Effacer" needs text to erase; its success is Edit3 becoming empty.
        DeleteCase c = raffleSeries();
        auto *w = static_cast<TFrmTbl *>(c.window);
        c.choose();
        w->sButton2->click(); // "Modifier": the ticket model
        if (w->activePage() != w->sTabSheet1 || w->Edit3->text().isEmpty())
            return {};
        return {w, w->sButton7, w->Edit2, [] {}, [w] { return !w->Edit3->text().isEmpty(); }};
    }

    DeleteCase resultsReader()
    {
        // The game goes into gamesFolderSetting(), not gamesFolder(), and the results file name is
        // built from the game's file name.
        QDir(gamesFolderSetting()).removeRecursively();
        QDir().mkpath(gamesFolderSetting());
        if (QFile game(gamesFolderSetting() + QStringLiteral("/Loto.dat"));
            !game.open(QIODevice::WriteOnly))
            return {};
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc.txt");
        const QString file = GetSpecialFolderPath() + sharedValues().STR_CHEM_RESULT_SL + name;
        QDir().mkpath(QFileInfo(file).path());
        // write must report all three bytes, otherwise the case is abandoned.
        if (QFile result(file); !result.open(QIODevice::WriteOnly) || result.write("x\r\n") != 3)
            return {};
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        auto *w = open<TfrmEditRes>();
        return {w, w->Button2, w->ListBox1,
                [w, name] {
                    clickItem(w->ListBox1, w->ListBox1->findItems(name, Qt::MatchExactly).value(0));
                },
                fileThere(file)};
    }

    // Two models made; the one open, the second, is deleted.
    TFrmPresntCart *designerWithTwoModels()
    {
        // Only files are removed from both model folders, so the designer starts with no model of
        // either kind. Each pass replaces runDialog so the new-model dialog is answered with that
        // pass's name instead of waiting for a person.
        for (ModelKind kind : {ModelKind::Lotto, ModelKind::Bingo})
            for (const QString &f : QDir(modelFolder(kind)).entryList(QDir::Files))
                QFile::remove(modelFolder(kind) + f);
        auto *w = open<TFrmPresntCart>();
        for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
            w->runDialog = [name](QDialog &d) { return nameNewModel(d, name); };
            w->BtnAjoutModeleClick();
        }
        // Null unless "Beta", the second model, is the open one, since the delete button acts on
        // the open model.
        return w->CbxChoixModele->currentText() == QLatin1String("Beta") ? w : nullptr;
    }

    DeleteCase designerModel()
    {
        TFrmPresntCart *w = designerWithTwoModels();
        if (!w)
            return {};
        const QString file = modelFolder(ModelKind::Lotto) + QStringLiteral("Beta.dat");
        // Nothing is chosen: the button works on the model already open.
        return {w, w->BtnSupprModele, w->CbxChoixModele, [] {}, fileThere(file)};
    }

    DeleteCase designerElement()
    {
        TFrmPresntCart *w = designerWithTwoModels();
        if (!w)
            return {};
        // Adds a card element so the page control has two pages; deleting one brings the count
        // back below two.
        w->BtnAjoutCarte->click();
        if (w->PgCtrlElements->count() != 2)
            return {};
        return {w, w->BtnSupprimerCarte, w->PgCtrlElements, [] {},
                [w] { return w->PgCtrlElements->count() == 2; }};
    }

    DeleteCase distributionPlayer()
    {
        writeEightCards();
        const QString base = playerbase::folder() + QStringLiteral("/Sud.dat");
        QDir().mkpath(playerbase::folder());
        // Truncate empties a base left by an earlier run, so the list holds BERNARD alone and the
        // count of one is meaningful.
        if (QFile empty(base); !empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        HolderDetails bernard;
        bernard.nom = QStringLiteral("BERNARD");
        if (playerbase::File file(base); !file.append(bernard))
            return {};
        auto *w = open<TfrmGestDist>();
        // Sets the label by hand to the name the player-base window would give it, then MajLWB
        // reloads the list from that base.
        w->Label10->setText(QStringLiteral("Sud.dat")); // as the player-base window chooses it
        w->MajLWB();
        return {w, w->Button10, w->ListView1,
                [w] { clickItem(w->ListView1, w->ListView1->topLevelItem(0)); },
                [w] { return w->ListView1->topLevelItemCount() == 1; }};
    }

    DeleteCase withdrawal()
    {
        writeEightCards();
        auto *w = open<TfrmRetir>();
        // Row 0 is clicked; the case counts as done once the list no longer shows the four cards
        // writeEightCards puts in play.
        return {w, w->Button1, w->ListBox1, [w] { clickRow(w->ListBox1, 0); },
                [w] { return rows(w->ListBox1) == 4; }};
    }

    DeleteCase preparation(bool outOfPlay)
    {
        writeEightCards();
        // The InfEchange setting is written before the window opens, as the window is built from
        // it.
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T"));
        auto *w = open<TfrmEchange>();
        // outOfPlay selects ListBox1 with Button2, otherwise ListBox2 with Button3. The row count
        // is read now, so any move of a card changes it.
        QListView *list = outOfPlay ? w->ListBox1 : w->ListBox2;
        const int listed = rows(list);
        return {w, outOfPlay ? w->Button2 : w->Button3, list, [list] { clickRow(list, 0); },
                [list, listed] { return rows(list) == listed; }};
    }

    // "Valeurs par défaut" of the grid's look: chosen again from its font.
    DeleteCase gridLook()
    {
        auto *w = open<draw::TFrmStrL>(draw::GameKind::Lotto);
        // Cleared first, then clicked, so the box is checked through a click as a person would do
        // it. The defaults count as done when they leave it unchecked.
        w->sCheckBox1->setChecked(false);
        w->sCheckBox1->click();
        return {w, w->BtnValDef, w->cxFontNameComboBox1, [] {},
                [w] { return w->sCheckBox1->isChecked(); }};
    }

    // "Remise à zéro des saisies" of a poster: typed again from its top line.
    DeleteCase posterTexts()
    {
        QDir(poster::posterFolder()).removeRecursively();
        QDir().mkpath(poster::posterFolder());
        auto *w = open<TFrmCraff>();
        // A new poster opens on its design page.
        QTest::keyClicks(w->ZEdtNomFich, QStringLiteral("Kermesse"));
        // Return in the name field opens the new poster's design page; a hidden ZLH1 means the
        // page did not open and the case is abandoned.
        QTest::keyClick(w->ZEdtNomFich, Qt::Key_Return);
        if (!w->ZLH1->isVisible())
            return {};
        // Text typed into ZLT1 gives "Remise à zéro des saisies" something to clear; success is
        // ZLT1 ending empty.
        QTest::keyClicks(w->ZLT1, QStringLiteral("Grand loto"));
        return {w, w->BtnRaz, w->ZLH1, [] {}, [w] { return !w->ZLT1->text().isEmpty(); }};
    }

    // An older save of the game in the backup folder: "Sauvegarder ce
    // Tirage." replaces it.
    DeleteCase exportOverSave()
    {
        QDir(gamesFolder()).removeRecursively();
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        writeCards(QStringLiteral("Soir.dat"), 8);
        const QString saves = vqtest::sandboxDir() + QStringLiteral("/Sauvegardes");
        QDir(saves).removeRecursively();
        const QString save = putFile(saves + QStringLiteral("/Soir.dat"), "older save");
        auto *w = open<TfrmExpVx>();
        // Replaces the folder dialog with a fixed answer so no modal dialog stops the test;
        // Button2 then takes the backup folder.
        w->chooseFolder = [saves](QWidget *, const QString &) { return saves; };
        w->Button2->click();
        return {w, w->Button1, w->ComboBox1, pick(w->ComboBox1, QStringLiteral("Soir.dat")),
                filesAsTheyAre({save})};
    }

    // "Restaurer ce Fichier." replaces the game with its save.
    DeleteCase restoreOverGame()
    {
        QDir(gamesFolder()).removeRecursively();
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        const QString saves = vqtest::sandboxDir() + QStringLiteral("/Sauvegardes");
        QDir(saves).removeRecursively();
        // The save holds a 3-card game and the game is then rewritten with 8 cards, so restoring
        // the save must change the game's bytes.
        const QString save =
            putFile(saves + QStringLiteral("/Soir.dat"),
                    fixtures::fileBytes(writeCards(QStringLiteral("Soir.dat"), 3)));
        const QString game = writeCards(QStringLiteral("Soir.dat"), 8);
        auto *w = open<TfrmExpVx>();
        w->chooseFile = [save](QWidget *) { return save; };
        w->Button3->click();
        // The focus target is the browse button Button3, the one that picked the save.
        return {w, w->Button4, w->Button3, [] {}, filesAsTheyAre({game})};
    }

    // "Récupérer cet élément" replaces the game with the older edition's.
    DeleteCase takeoverOverGame()
    {
        QDir(gamesFolder()).removeRecursively();
        const QString older = GetSpecialFolderPath() + QStringLiteral("/Taqueral2");
        QDir(older).removeRecursively();
        // The older edition's copy holds 3 cards and the current game 8, so taking over changes
        // the game's bytes.
        putFile(older + QStringLiteral("/Cartes/Soir.dat"),
                fixtures::fileBytes(writeCards(QStringLiteral("Soir.dat"), 3)));
        const QString game = writeCards(QStringLiteral("Soir.dat"), 8);
        auto *w = open<TFrmRecup>();
        return {w, w->Btn_Recuperer, w->ComboBox1, pick(w->ComboBox1, QStringLiteral("Soir.dat")),
                filesAsTheyAre({game})};
    }

    // "Reprises", "Valider": the older game becomes a new game.
    DeleteCase conversion()
    {
        QDir(gamesFolder()).removeRecursively();
        writeCards(QStringLiteral("Loto.dat"), 2);
        // All older roots are emptied so Vieux.dat is the only older game the window can list; the
        // check of one row below depends on it.
        for (const char *root : {"/Taqueral", "/TaqueralPlus1", "/TaqueralPlus2", "/Taqueral2"})
            QDir(GetSpecialFolderPath() + QLatin1String(root)).removeRecursively();
        putFile(GetSpecialFolderPath() + QStringLiteral("/Taqueral/Cartes/Vieux.dat"),
                olderGame(3));
        auto *w = open<TFrmReprt>();
        if (w->sListView1->rowCount() != 1)
            return {};
        // Clicks column 1 of row 0; the same click is reused as the case's chooser.
        const auto chooseLine = [w] {
            QTest::mouseClick(w->sListView1->viewport(), Qt::LeftButton, {},
                              w->sListView1->visualItemRect(w->sListView1->item(0, 1)).center());
        };
        chooseLine();
        QTest::mouseClick(w->EdtNouvNom, Qt::LeftButton);
        QTest::keyClicks(w->EdtNouvNom, QStringLiteral("Nouveau"));
        // Nouveau.dat is captured while absent, so the conversion counts as done as soon as the
        // file exists.
        return {w, w->BtnValiderReprise, w->sListView1, chooseLine,
                filesAsTheyAre({gamesFolder() + QStringLiteral("/Nouveau.dat")})};
    }

    // The sheets: "Distribuer" hands a sheet over (its question's Escape
    // cancels; "Non" hands over without printing).
    DeleteCase sheetHandover()
    {
        QDir(gamesFolder()).removeRecursively();
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        const QString game =
            salefix::automaticGame(QStringLiteral("Planches.dat"), GameKind::Lotto, 12, 2);
        auto *w = open<TfrmGstPlc>();
        // Positional initialization: Cancel fills escape and No fills done, matching the question
        // this button asks; closesWhenDone keeps its default false.
        DeleteCase c{w,
                     w->Button1,
                     w->ListBox1,
                     [w] { clickRow(w->ListBox1, 0); },
                     filesAsTheyAre({game}),
                     Cancel,
                     No};
        return c;
    }

    // "Exclure" takes a handed-over sheet back.
    DeleteCase sheetTakeBack()
    {
        DeleteCase c = sheetHandover();
        auto *w = static_cast<TfrmGstPlc *>(c.window);
        {
            // A notifier scoped to this block answers the handover's question with No, so one
            // sheet is handed over without printing before the test's own round.
            RecordingNotifier handover;
            handover.answerNext(No);
            c.choose();
            w->Button1->click();
        }
        // Switches to the handed-over sheets; exactly one must be listed, the one just handed
        // over.
        w->RadioButton2->click();
        if (rows(w->ListBox2) != 1)
            return {};
        // Read after the handover, so the case captures the file only the take-back will change.
        const QString game = gamesFolder() + QStringLiteral("/Planches.dat");
        return {w, w->Button3, w->ListBox2, [w] { clickRow(w->ListBox2, 0); },
                filesAsTheyAre({game})};
    }

    // The whole data folder saved over an older backup of the same minute.
    DeleteCase backupOverBackup()
    {
        const QString saves = vqtest::sandboxDir() + QStringLiteral("/Sauvegardes");
        QDir(saves).removeRecursively();
        const QDateTime when(QDate(2026, 3, 14), QTime(20, 30));
        // The clock is fixed to one instant so archiveName(when) names exactly the file the backup
        // will write; the older file put there must be overwritten. cleanup restores the real
        // clock.
        databackup::clock() = [when] { return when; };
        const QString older = putFile(saves + u'/' + dataarchive::archiveName(when), "older");
        auto *w = open<TfrmExp>();
        w->chooseFolder = [saves](QWidget *, const QString &) { return saves; };
        w->BtnParcourirSvg->click();
        return {w, w->BtnLanctSauvg, w->BtnParcourirSvg, [] {}, filesAsTheyAre({older})};
    }

    // The whole data folder restored from a backup taken before a game changed.
    DeleteCase restoreOverData()
    {
        QDir(gamesFolder()).removeRecursively();
        writeCards(QStringLiteral("Soir.dat"), 3);
        const QString saves = vqtest::sandboxDir() + QStringLiteral("/Sauvegardes");
        QDir(saves).removeRecursively();
        QDir().mkpath(saves);
        const QString archive =
            saves + u'/' + dataarchive::archiveName(QDateTime(QDate(2026, 3, 14), QTime(20, 30)));
        // The archive is written while the game has 3 cards; the game is then rewritten with 8, so
        // restoring must change it back.
        if (!dataarchive::writeArchive(databackup::dataFolder(), archive).ok)
            return {};
        const QString game = writeCards(QStringLiteral("Soir.dat"), 8);
        auto *w = open<TfrmExp>();
        w->chooseFile = [archive](QWidget *) { return archive; };
        w->BtnParcourirRestaur->click();
        return {w, w->BtnLanctRestaur, w->BtnParcourirRestaur, [] {}, filesAsTheyAre({game})};
    }

    // The extraction of a manual game for a merge, over an earlier one.
    DeleteCase extractionOverEarlier()
    {
        QDir(gamesFolder()).removeRecursively();
        writeCards(QStringLiteral("Loto.dat"), 2);
        BlankFileSettings settings;
        settings.date = QDate(2026, 3, 14);
        // A fixed seed makes the blank lotto file's content the same on every run.
        SeededRandomSource random(4);
        putFile(gamesFolder() + QStringLiteral("/Salle A.dat"), blankLottoFile(random, settings));
        const QString out = vqtest::sandboxDir() + QStringLiteral("/Extractions");
        QDir(out).removeRecursively();
        const QString earlier = putFile(out + QStringLiteral("/Salle A.dat"), "earlier");
        auto *w = open<TAAExtraireFRM>();
        // Set by hand to the name the merge would give it, since the extraction window reads the
        // game to extract from this label.
        w->LblNomFichierSelectionLW->setText(QStringLiteral("Salle A.dat")); // as the merge sets it
        w->chooseFolder = [out](QWidget *) { return out; };
        w->BtnParcourirExtraction->click();
        DeleteCase c{w, w->BtnTerminerExtraction, w->BtnParcourirExtraction, [] {},
                     filesAsTheyAre({earlier})};
        // This window closes once the extraction is done, so the second focus check is replaced by
        // a visibility check.
        c.closesWhenDone = true;
        return c;
    }

private slots:
    void initTestCase() { QVERIFY(vqtest::startProgram()); }
    void cleanup()
    {
        // Deletes this case's window before the next case builds its own, and hides the shared
        // player-base window that m_owned does not own.
        m_owned.reset();
        frmGesBAs().hide();
        // Undoes the fixed clock of backupOverBackup so later cases name archives by real time.
        databackup::clock() = [] { return QDateTime::currentDateTime(); };
    }
    void cleanupTestCase() { vqtest::stopProgram(); }

    void keyboardBackToTheList_data()
    {
        // The index picks an entry of the cases array in keyboardBackToTheList, so the row order
        // must match the array order.
        QTest::addColumn<int>("which");
        QTest::newRow("pattern editor, Supprimer") << 0;
        QTest::newRow("posters, Supprimer") << 1;
        QTest::newRow("player bases, Supprimer") << 2;
        QTest::newRow("raffle, Supprimer la série") << 3;
        QTest::newRow("raffle ticket, Tout Effacer") << 4;
        QTest::newRow("results reader, Supprimer") << 5;
        QTest::newRow("layout designer, Supprimer le modèle") << 6;
        QTest::newRow("layout designer, last element") << 7;
        QTest::newRow("distribution, player deleted") << 8;
        QTest::newRow("withdrawal, cards withdrawn") << 9;
        QTest::newRow("preparation, out of play") << 10;
        QTest::newRow("preparation, into play") << 11;
        QTest::newRow("grid look, Valeurs par défaut") << 12;
        QTest::newRow("poster, Remise à zéro des saisies") << 13;
        QTest::newRow("game export, Sauvegarder ce Tirage.") << 14;
        QTest::newRow("game export, Restaurer ce Fichier.") << 15;
        QTest::newRow("takeover, Récupérer cet élément") << 16;
        QTest::newRow("Reprises, Valider") << 17;
        QTest::newRow("sheets, Distribuer") << 18;
        QTest::newRow("sheets, Exclure") << 19;
        QTest::newRow("backup, over an older backup") << 20;
        QTest::newRow("backup, Restaurer") << 21;
        QTest::newRow("merge, extraction over an earlier one") << 22;
    }
    void keyboardBackToTheList()
    {
        QFETCH(int, which);
        RecordingNotifier notes;
        // Builders are wrapped in lambdas so only the chosen case's files and window are made.
        const std::function<DeleteCase()> cases[] = {
            [this] { return patternEditor(); },
            [this] { return posters(); },
            [this] { return playerBases(); },
            [this] { return raffleSeries(); },
            [this] { return raffleTicket(); },
            [this] { return resultsReader(); },
            [this] { return designerModel(); },
            [this] { return designerElement(); },
            [this] { return distributionPlayer(); },
            [this] { return withdrawal(); },
            [this] { return preparation(true); },
            [this] { return preparation(false); },
            [this] { return gridLook(); },
            [this] { return posterTexts(); },
            [this] { return exportOverSave(); },
            [this] { return restoreOverGame(); },
            [this] { return takeoverOverGame(); },
            [this] { return conversion(); },
            [this] { return sheetHandover(); },
            [this] { return sheetTakeBack(); },
            [this] { return backupOverBackup(); },
            [this] { return restoreOverData(); },
            [this] { return extractionOverEarlier(); },
        };
        const DeleteCase c = cases[which]();
        // The thing must be present before either click, or the later checks would prove nothing.
        QVERIFY(c.window && c.stillThere());
        c.window->activateWindow();
        // Waits until the window is active so the clicks and the typed Enter reach it.
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        c.choose();
        // Queued before the click, so the button's question gets the answer Escape would give.
        notes.answerNext(c.escape);
        QWidget *after = vqtest::clickAndFocus(c.button);
        QVERIFY2(holds(after, c.list), qPrintable(vqtest::describe(after)));
        QVERIFY(!notes.seen().isEmpty());
        // buttons is a flag set; the question must offer a Yes button.
        QVERIFY(notes.seen()[0].buttons & Yes);
        const qsizetype said = notes.seen().size(); // the question, and what a cancel says
        // Had focus stayed on the button, this Enter would press it again, raise a second question
        // and grow the count.
        vqtest::typeAtPace(QStringLiteral("\n"));
        QCOMPARE(notes.seen().size(), said); // asked once
        QVERIFY(c.stillThere());

        // Second round: the line is chosen again and the question gets the answer that does the
        // work.
        c.choose();
        notes.answerNext(c.done);
        vqtest::clickAndFocus(c.button);
        QVERIFY(!c.stillThere());
        // A closed window has no focus to check, so the test stops once it is hidden.
        if (c.closesWhenDone) {
            QVERIFY(!c.window->isVisible());
            return;
        }
        // Asked of the window: a gauge of the work may still hold the
        // activation, and the keyboard waits in the window for it.
        after = c.window->focusWidget();
        QVERIFY2(holds(after, c.list), qPrintable(vqtest::describe(after)));
    }

    // A button that clears texts without a question: the keyboard goes back
    // to the first of them, so what is typed next is the new text, not an
    // Enter that clears again.
    void clearedTextsTypedAgain_data()
    {
        // Rows 0 and 1 use the same issuing window with different buttons and fields; row 2 uses
        // the sheets window.
        QTest::addColumn<int>("which");
        QTest::newRow("issuing, card texts effacer") << 0;
        QTest::newRow("issuing, coupon texts effacer") << 1;
        QTest::newRow("sheets, Effacer") << 2;
    }
    void clearedTextsTypedAgain()
    {
        QFETCH(int, which);
        RecordingNotifier notes;
        QWidget *window = nullptr;
        QPushButton *button = nullptr;
        QLineEdit *field = nullptr;
        if (which < 2) {
            // Built directly instead of through open because initialFrm must run before the window
            // is shown; m_owned still takes ownership.
            auto *w = new TfrmCreaCar;
            m_owned.reset(w);
            w->initialFrm();
            w->show();
            window = w;
            button = which == 0 ? w->BtnEffacerCmt : w->BtnEffacerCpn;
            field = which == 0 ? w->EdtTxtCmtHaut : w->EdtCpnHaut;
        } else {
            QDir(gamesFolder()).removeRecursively();
            EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
            // The same sheets game as in sheetHandover, so the Effacer button and its Memo1 field
            // are enabled.
            salefix::automaticGame(QStringLiteral("Planches.dat"), GameKind::Lotto, 12, 2);
            auto *w = open<TfrmGstPlc>();
            window = w;
            button = w->BtnEffacer;
            field = w->Memo1;
        }
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(field->isEnabled() && button->isEnabled());
        field->setFocus();
        // Selecting everything first makes the typed text replace whatever the field held, so the
        // field holds exactly "Loto du club" before the clear.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Loto du club"));
        QWidget *after = vqtest::clickAndFocus(button);
        QVERIFY2(after == field, qPrintable(vqtest::describe(after)));
        QVERIFY(field->text().isEmpty());
        // Goes to whatever has focus; if focus had stayed on the button, the field would remain
        // empty and the comparison would fail.
        vqtest::typeAtPace(QStringLiteral("Kermesse"));
        QCOMPARE(field->text(), QStringLiteral("Kermesse"));
    }
};

// Because the Q_OBJECT class is defined in this .cpp file, its moc output has to be included right
// after.
VQ_TEST_MAIN(TestDeleteKeys)
#include "test_delete_keys.moc"
