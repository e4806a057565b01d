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
#include "games/game_listing.h"
#include "games/player_base.h"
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
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <memory>

// A button that deletes, withdraws or clears clicked, its question answered
// "Non" (the Escape of the box), then Enter: the keyboard went back to the
// list or field the button acts on, so the Enter asks nothing again and
// changes nothing. With "Oui" the keyboard goes back there too. With the
// program started, as its Enter on the focused button is in place.
namespace {

struct DeleteCase {
    QWidget *window = nullptr;
    QPushButton *button = nullptr;
    QWidget *list = nullptr;
    std::function<void()> choose;     // the line to delete, as a person picks it
    std::function<bool()> stillThere; // the thing the button deletes
};

void clickItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickItem(QListWidget *list, QListWidgetItem *item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void clickRow(QListView *view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
}

// The line of a pick-only list, as a person picks it.
std::function<void()> pick(QComboBox *list, const QString &text)
{
    return [list, text] { list->setCurrentIndex(list->findText(text)); };
}

std::function<bool()> fileThere(const QString &path)
{
    return [path] { return QFileInfo(path).isFile(); };
}

// The place that holds the keyboard for `target` (a tab page's bar).
bool holds(const QWidget *focused, QWidget *target)
{
    return focused && (focused == target || focused == target->focusProxy());
}

// A lotto game of eight cards: 1, 2, 5, 8 in play, 3 and 6 out of play.
void writeEightCards()
{
    QDir(gamesFolder()).removeRecursively();
    EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    fixtures::writeGame(QStringLiteral("B.dat"), {{"J", {}, {}},
                                                  {"J", {}, {}},
                                                  {"E", {}, {}},
                                                  {"D", {}, {}},
                                                  {"J", {}, {}},
                                                  {"E", {}, {}},
                                                  {"Z", {}, {}},
                                                  {"J", {}, {}}});
}

int rows(const QListView *view)
{
    return view->model()->rowCount();
}

// Answers the new-model dialog with a lotto model's name.
int nameNewModel(QDialog &d, const QString &name)
{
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
        auto *w = new Window(args...);
        m_owned.reset(w);
        w->show();
        return w;
    }

    DeleteCase patternEditor()
    {
        QDir(patterns::patternFolder()).removeRecursively();
        auto *w = open<draw::TFrmPat>(); // its showing makes the empty pattern file
        const QString top = QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W");
        if (!patterns::WriteToTable(QStringLiteral("Haut"), QStringLiteral("Haut"), top, top, {},
                                    {}, patterns::patternFilePath(), false, false))
            return {};
        w->MajLWBP();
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
        if (QFile base(folder + QStringLiteral("/Nord.dat")); !base.open(QIODevice::WriteOnly))
            return {};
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
        QDir(gamesFolderSetting()).removeRecursively();
        QDir().mkpath(gamesFolderSetting());
        if (QFile game(gamesFolderSetting() + QStringLiteral("/Loto.dat"));
            !game.open(QIODevice::WriteOnly))
            return {};
        const QString name = QStringLiteral("Loto.dat Date sam 12 déc.txt");
        const QString file = GetSpecialFolderPath() + sharedValues().STR_CHEM_RESULT_SL + name;
        QDir().mkpath(QFileInfo(file).path());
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
        for (ModelKind kind : {ModelKind::Lotto, ModelKind::Bingo})
            for (const QString &f : QDir(modelFolder(kind)).entryList(QDir::Files))
                QFile::remove(modelFolder(kind) + f);
        auto *w = open<TFrmPresntCart>();
        for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Beta")}) {
            w->runDialog = [name](QDialog &d) { return nameNewModel(d, name); };
            w->BtnAjoutModeleClick();
        }
        return w->CbxChoixModele->currentText() == QLatin1String("Beta") ? w : nullptr;
    }

    DeleteCase designerModel()
    {
        TFrmPresntCart *w = designerWithTwoModels();
        if (!w)
            return {};
        const QString file = modelFolder(ModelKind::Lotto) + QStringLiteral("Beta.dat");
        return {w, w->BtnSupprModele, w->CbxChoixModele, [] {}, fileThere(file)};
    }

    DeleteCase designerElement()
    {
        TFrmPresntCart *w = designerWithTwoModels();
        if (!w)
            return {};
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
        if (QFile empty(base); !empty.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        HolderDetails bernard;
        bernard.nom = QStringLiteral("BERNARD");
        if (playerbase::File file(base); !file.append(bernard))
            return {};
        auto *w = open<TfrmGestDist>();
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
        return {w, w->Button1, w->ListBox1, [w] { clickRow(w->ListBox1, 0); },
                [w] { return rows(w->ListBox1) == 4; }};
    }

    DeleteCase preparation(bool outOfPlay)
    {
        writeEightCards();
        EcritureRegistre(QStringLiteral("InfEchange"), QStringLiteral("T"));
        auto *w = open<TfrmEchange>();
        QListView *list = outOfPlay ? w->ListBox1 : w->ListBox2;
        const int listed = rows(list);
        return {w, outOfPlay ? w->Button2 : w->Button3, list, [list] { clickRow(list, 0); },
                [list, listed] { return rows(list) == listed; }};
    }

    // "Valeurs par défaut" of the grid's look: chosen again from its font.
    DeleteCase gridLook()
    {
        auto *w = open<draw::TFrmStrL>(draw::GameKind::Lotto);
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
        QTest::keyClick(w->ZEdtNomFich, Qt::Key_Return);
        if (!w->ZLH1->isVisible())
            return {};
        QTest::keyClicks(w->ZLT1, QStringLiteral("Grand loto"));
        return {w, w->BtnRaz, w->ZLH1, [] {}, [w] { return !w->ZLT1->text().isEmpty(); }};
    }

private slots:
    void initTestCase() { QVERIFY(vqtest::startProgram()); }
    void cleanup()
    {
        m_owned.reset();
        frmGesBAs().hide();
    }
    void cleanupTestCase() { vqtest::stopProgram(); }

    void keyboardBackToTheList_data()
    {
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
    }
    void keyboardBackToTheList()
    {
        QFETCH(int, which);
        RecordingNotifier notes;
        const std::function<DeleteCase()> cases[] = {
            [this] { return patternEditor(); },      [this] { return posters(); },
            [this] { return playerBases(); },        [this] { return raffleSeries(); },
            [this] { return raffleTicket(); },       [this] { return resultsReader(); },
            [this] { return designerModel(); },      [this] { return designerElement(); },
            [this] { return distributionPlayer(); }, [this] { return withdrawal(); },
            [this] { return preparation(true); },    [this] { return preparation(false); },
            [this] { return gridLook(); },           [this] { return posterTexts(); },
        };
        const DeleteCase c = cases[which]();
        QVERIFY(c.window && c.stillThere());
        c.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        c.choose();
        notes.answerNext(No);
        QWidget *after = vqtest::clickAndFocus(c.button);
        QVERIFY2(holds(after, c.list), qPrintable(vqtest::describe(after)));
        QCOMPARE(notes.seen().size(), 1);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QCOMPARE(notes.seen().size(), 1); // asked once
        QVERIFY(c.stillThere());

        c.choose();
        notes.answerNext(Yes);
        vqtest::clickAndFocus(c.button);
        // Asked of the window: a gauge of the work may still hold the
        // activation, and the keyboard waits in the window for it.
        after = c.window->focusWidget();
        QVERIFY2(holds(after, c.list), qPrintable(vqtest::describe(after)));
        QVERIFY(!c.stillThere());
    }

    // A button that clears texts without a question: the keyboard goes back
    // to the first of them, so what is typed next is the new text, not an
    // Enter that clears again.
    void clearedTextsTypedAgain_data()
    {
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
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Loto du club"));
        QWidget *after = vqtest::clickAndFocus(button);
        QVERIFY2(after == field, qPrintable(vqtest::describe(after)));
        QVERIFY(field->text().isEmpty());
        vqtest::typeAtPace(QStringLiteral("Kermesse"));
        QCOMPARE(field->text(), QStringLiteral("Kermesse"));
    }
};

VQ_TEST_MAIN(TestDeleteKeys)
#include "test_delete_keys.moc"
