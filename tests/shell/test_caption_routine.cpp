/*
 * Checks that a CaptionRoutine, given caption numbers paired with widgets, a tab index, an action
 * or a callback, writes each number's text onto its targets when apply() runs, and that the
 * language code picks which table is read. The second test applies one routine again after each
 * change of code.
 */
#include "vq_test.h"

#include "platform/notices.h"
#include "shell/caption_routine.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

class TestCaptionRoutine : public QObject {
    Q_OBJECT

private slots:
    // languageDecidesWhatIsWritten switches the code to Eng and Xyz; setting it back to Frc here
    // keeps the next test from starting in either.
    void cleanup() { setLanguageCode(QStringLiteral("Frc")); }

    void writesEachNumberOnItsTargetsInListOrder();
    void languageDecidesWhatIsWritten();
};

void TestCaptionRoutine::writesEachNumberOnItsTargetsInListOrder()
{
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("design"));
    auto *box = new QGroupBox(&window);
    auto *check = new QCheckBox(&window);
    auto *link = new QCommandLinkButton(&window);
    QAction action(&window);
    QList<QLabel *> skinLabels;
    for (int i = 0; i < 4; ++i)
        skinLabels << new QLabel(&window);
    auto *zlbl4 = new QLabel(&window);
    auto *zlbl5 = new QLabel(&window);
    auto *gone = new QLabel(&window);
    QStringList order;

    CaptionRoutine routine;
    routine.addTab(52, tabs, 0).add(64, box).add(76, check).add(126, link);
    routine.add(1419, [link](const QString &t) { link->setDescription(t); });
    routine.add(151, &action);
    // gone is deleted before apply(), so the test passes only if apply() goes through with one
    // target no longer alive.
    routine.add(96, zlbl5).add(97, zlbl4).add(370, gone); // deleted before apply()
    for (QLabel *l : skinLabels)
        routine.add(1428, l);
    // 1426 is registered before 1425 and order gets Récents then Liste des jeux, so callbacks run
    // in registration order, not number order.
    routine.add(1426, [&order](const QString &t) { order << t; });
    routine.add(1425, [&order](const QString &t) { order << t; });
    delete gone;
    routine.apply();

    QCOMPARE(tabs->tabText(0), QStringLiteral("Menu       "));
    QCOMPARE(box->title(), QStringLiteral("Utilisation  Code-Barres"));
    // The tables' line breaks become real ones.
    QCOMPARE(check->text(), QStringLiteral("Cde Liste Jeux\n(Côté gauche)"));
    QCOMPARE(link->text(), QStringLiteral("Nouveau Jeu Automatique"));
    QCOMPARE(link->description(), QStringLiteral("Création d'un jeu automatique..."));
    QCOMPARE(action.text(), QStringLiteral("Jeu Automatique"));
    QCOMPARE(zlbl5->text(), QStringLiteral("6 - "));
    QCOMPARE(zlbl4->text(), QStringLiteral("5 - "));
    for (QLabel *l : skinLabels)
        QCOMPARE(l->text(), QStringLiteral("   Présentation > "));
    QCOMPARE(order, QStringList({QStringLiteral("Récents"), QStringLiteral("Liste des jeux")}));
    // Fifteen entries: tab, box, check, link, description callback and action make six, the three
    // labels nine, the skin labels thirteen, the two callbacks fifteen; the deleted label still
    // counts.
    QCOMPARE(routine.size(), 15);
}

void TestCaptionRoutine::languageDecidesWhatIsWritten()
{
    // Recording notices shows that no apply() below, even under an unknown code, raises one.
    RecordingNotifier rec;
    QLabel menu(QStringLiteral("design")), empty(QStringLiteral("design"));
    CaptionRoutine routine;
    routine.add(52, &menu).add(370, &empty);

    routine.apply();
    QCOMPARE(menu.text(), QStringLiteral("Menu       "));
    QCOMPARE(empty.text(), QString()); // no French text: the label starts empty

    setLanguageCode(QStringLiteral("Eng"));
    routine.apply();
    QCOMPARE(menu.text(), QStringLiteral("Menu"));
    QCOMPARE(empty.text(), QStringLiteral("55"));

    setLanguageCode(QStringLiteral("Xyz"));
    routine.apply();
    // Under an unknown code the label is emptied rather than left with its Eng text.
    QCOMPARE(menu.text(), QString());
    QVERIFY(rec.seen().isEmpty());
}

VQ_TEST_MAIN(TestCaptionRoutine)
#include "test_caption_routine.moc"
