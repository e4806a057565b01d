#include "vq_test.h"

#include "designer/poster_designer_window.h"
#include "draw/pattern_editor_window.h"
#include "draw/pattern_file.h"
#include "games/player_base.h"
#include "models/poster_file.h"
#include "platform/notices.h"
#include "program_start.h"
#include "sales/player_bases_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

// A delete button clicked, its question answered "Non" (the Escape of the
// box), then Enter: the keyboard went back to the list the button acts on,
// so the Enter asks nothing again and deletes nothing. With "Oui" the
// keyboard goes back there too. With the program started, as its Enter on
// the focused button is in place.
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

} // namespace

class TestDeleteKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_owned;

    DeleteCase patternEditor()
    {
        QDir(patterns::patternFolder()).removeRecursively();
        auto *w = new draw::TFrmPat;
        m_owned.reset(w);
        w->show(); // makes the empty pattern file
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
        auto *w = new TFrmCraff;
        m_owned.reset(w);
        w->show();
        const QString file = poster::posterFolder() + QStringLiteral("/Soirée.dat");
        return {w, w->Zbtn, w->ComboBox1,
                [w] {
                    w->ComboBox1->setCurrentIndex(
                        w->ComboBox1->findText(QStringLiteral("Soirée.dat")));
                },
                [file] { return QFileInfo(file).isFile(); }};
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
            [folder] { return QFileInfo(folder + QStringLiteral("/Nord.dat")).isFile(); }};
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
    }
    void keyboardBackToTheList()
    {
        QFETCH(int, which);
        RecordingNotifier notes;
        const DeleteCase c = which == 0 ? patternEditor() : which == 1 ? posters() : playerBases();
        QVERIFY(c.window && c.stillThere());
        c.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c.window));
        c.choose();
        notes.answerNext(No);
        QWidget *after = vqtest::clickAndFocus(c.button);
        QVERIFY2(after == c.list, qPrintable(vqtest::describe(after)));
        QCOMPARE(notes.seen().size(), 1);
        vqtest::typeAtPace(QStringLiteral("\n"));
        QCOMPARE(notes.seen().size(), 1); // asked once
        QVERIFY(c.stillThere());

        c.choose();
        notes.answerNext(Yes);
        after = vqtest::clickAndFocus(c.button);
        QVERIFY2(after == c.list, qPrintable(vqtest::describe(after)));
        QVERIFY(!c.stillThere());
    }
};

VQ_TEST_MAIN(TestDeleteKeys)
#include "test_delete_keys.moc"
