#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace draw;

// The typed-number field of the draw window holds the keyboard, as the X
// server sees it, from the opening and after every number typed into it.
class TestDrawFocus : public QObject {
    Q_OBJECT

private:
    FakeSoundPlayer m_sound;
    QString m_game;

    bool typedFieldHasTheKeyboard(DrawWindow &w)
    {
        return QApplication::focusWidget() == w.Edit2 && wm::focusedWindow() == w.winId();
    }

private slots:
    void initTestCase()
    {
        m_game = fixtures::writeGame(
            QStringLiteral("Soirée.dat"),
            {{"J", fixtures::drawLottoLine(1), {}}, {"J", fixtures::drawLottoLine(2), {}}});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
        // Each number shown at once: the focus, not the animation, is watched.
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
    }

    void typedNumbersKeepTheKeyboard()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, fixtures::drawLottoLines(2), m_game);
        w.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&w); }));
        wm::activate(&w);
        // The normal page has no typed-number field: the grid takes the keys.
        QVERIFY(wm::waitFor([&] {
            return QApplication::focusWidget() == w.StringGrid1 && wm::focusedWindow() == w.winId();
        }));
        // Tab leaves the grid for the window's buttons and fields.
        wm::pressKey(QStringLiteral("Tab"));
        QVERIFY2(wm::waitFor([&] {
                     QWidget *f = QApplication::focusWidget();
                     return f && f != w.StringGrid1 && f->window() == &w;
                 }),
                 "Tab stays in the grid");
        // The page of the manual and automatic draws, chosen from its menu.
        w.PmPermSansGrille->trigger();
        QVERIFY(wm::waitFor([&] { return w.Edit2->isVisible(); }));
        QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(w); }),
                 "the typed-number field does not hold the keyboard on its page");

        for (const QString &number : {QStringLiteral("12"), QStringLiteral("34")}) {
            const int before = w.engine().drawnCount();
            wm::typeKeys(number);
            wm::pressKey(QStringLiteral("Return"));
            QVERIFY(wm::waitFor([&] { return w.engine().drawnCount() == before + 1; }));
            QVERIFY(wm::waitFor([&] { return w.Edit2->isEnabled(); }, 10000));
            QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(w); }),
                     qPrintable(
                         QStringLiteral("after %1 the keyboard is in %2")
                             .arg(number,
                                  QApplication::focusWidget()
                                      ? QApplication::focusWidget()->objectName() + QLatin1Char(' ')
                                            + QApplication::focusWidget()->metaObject()->className()
                                      : QStringLiteral("nothing"))));
        }
        QCOMPARE(notes.seen().size(), 0);
        w.hide();
    }
};

VQ_WM_TEST_MAIN(TestDrawFocus)
#include "test_draw_focus.moc"
