#include "vq_test.h"

#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "platform/notices.h"
#include "program_start.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The layout designer as an organiser uses it with the program started:
// Enter on the focused button through the program's own filter, and where
// the keyboard is after each button that works for a while.
namespace {

// The progress window of the work leaves the offscreen platform's focus on
// itself once hidden, where the X server gives the keyboard back to the
// window below: the window gets it back here as it does there.
void activeAgain(QWidget &w)
{
    QTRY_VERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &w);
    QTest::qWait(50);
    if (QApplication::activeWindow() != &w)
        QApplication::setActiveWindow(&w);
    QCOMPARE(QApplication::activeWindow(), &w);
}

// Clicks `button` and gives where the keyboard is once the window is active
// again.
QWidget *press(QWidget &w, QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    activeAgain(w);
    return vqtest::focused();
}

// Types `keys` at a person's pace once the window is active again.
void type(QWidget &w, const QString &keys)
{
    for (const QChar key : keys) {
        activeAgain(w);
        vqtest::typeAtPace(QString(key));
    }
    activeAgain(w);
}

QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

} // namespace

class TestDesignerKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(vqtest::startProgram()); }
    void cleanupTestCase() { vqtest::stopProgram(); }

    // "Actualiser", the markers box and "Ajouter Carte" are shut while they
    // work: the keyboard stays on each, so that the next Enter does the same
    // again and never what the next control does.
    void keyboardStaysOnTheButtonThatWorked()
    {
        RecordingNotifier notes;
        TFrmPresntCart w;
        w.runDialog = [](QDialog &d) {
            if (auto *c = dynamic_cast<TFrmCreationMdl *>(&d)) {
                c->EdtNomModele->setText(QStringLiteral("Clavier"));
                c->BtnValiderClick();
            }
            return d.result();
        };
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        press(w, w.BtnBigCreationMdl);
        QCOMPARE(tabTexts(w.PgCtrlElements), QStringList{QStringLiteral("Carte1")});

        // "Actualiser" reloads the model, again on Enter; nothing is added.
        QCOMPARE(press(w, w.BtnValider), static_cast<QWidget *>(w.BtnValider));
        const int redraws = w.redrawCount();
        type(w, QStringLiteral("\n"));
        FOCUS_IS(w.BtnValider);
        QVERIFY(w.redrawCount() > redraws);
        QCOMPARE(tabTexts(w.PgCtrlElements), QStringList{QStringLiteral("Carte1")});
        type(w, QStringLiteral("\t"));
        FOCUS_IS(w.BtnAjoutCarte);

        // The markers box reloads the model too; the space bar takes the
        // markers off again.
        QCOMPARE(press(w, w.RepCartesChk), static_cast<QWidget *>(w.RepCartesChk));
        QVERIFY(w.markersOn());
        type(w, QStringLiteral(" "));
        FOCUS_IS(w.RepCartesChk);
        QVERIFY(!w.markersOn());

        // "Ajouter Carte", then Enter: two cards, no picture.
        QCOMPARE(press(w, w.BtnAjoutCarte), static_cast<QWidget *>(w.BtnAjoutCarte));
        type(w, QStringLiteral("\n"));
        FOCUS_IS(w.BtnAjoutCarte);
        QCOMPARE(tabTexts(w.PgCtrlElements),
                 (QStringList{QStringLiteral("Carte1"), QStringLiteral("Carte2"),
                              QStringLiteral("Carte3")}));
        type(w, QStringLiteral("\t\n"));
        FOCUS_IS(w.BtnAjoutImage);
        QCOMPARE(tabTexts(w.PgCtrlElements).last(), QStringLiteral("Image4"));
        QVERIFY2(notes.texts().isEmpty(), qPrintable(notes.texts().join(u'|')));
        w.BtnEnrgSltClick();
        w.close();
    }
};

VQ_TEST_MAIN(TestDesignerKeys)
#include "test_designer_keys.moc"
