#include "vq_test.h"
#include "wm_support.h"

#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/print_window.h"
#include "sale_fixtures.h"
#include "sales/direct_sale_window.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace directsale;

namespace {

// Counts the releases of one key that reach a widget, as the X server sends
// them; lets every event through.
class ReleaseWatch : public QObject {
public:
    ReleaseWatch(QWidget *widget, int key) : m_key(key) { widget->installEventFilter(this); }
    int seen = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++seen;
        return false;
    }

private:
    int m_key;
};

// The window has the keyboard for Qt and for the X server.
bool inFront(const QWidget *window)
{
    return QApplication::activeWindow() == window && wm::focusedWindow() == window->winId();
}

bool holdsKeyboard(const QWidget *field)
{
    return vqtest::focused() == field && inFront(field->window());
}

} // namespace

// The keys of the direct sale as the X server delivers them: a key pressed
// in one window and let go in another.
class TestDirectSaleKeys : public QObject {
    Q_OBJECT

    QString m_game;

private slots:
    void initTestCase()
    {
        salefix::installModels();
        m_game = salefix::automaticGame(QStringLiteral("Loto du club.dat"), GameKind::Lotto, 12);
        // Print with preview: each sale shows its print window.
        EcritureRegistre(QLatin1String(option::InfImp), QStringLiteral("A"));
        QVERIFY(wm::setKeyRepeat(false));
    }

    void cleanupTestCase() { wm::setKeyRepeat(true); }

    // After a sale, Escape goes down in its print window, which closes, and
    // comes up once the keyboard is back in the quantity: no box when the
    // organiser goes on to the game list and "Nom", nothing sold, and the
    // next sale typed goes as the first.
    void escapeLetGoInTheQuantity()
    {
        RecordingNotifier notes;
        TfrmVDir w;
        w.show();
        QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit9); }),
                 qPrintable(wm::focusReport(&w)));
        ReleaseWatch escapes(w.Edit9, Qt::Key_Escape);

        // The Escape held in the print window until the keyboard is back.
        bool letGo = false;
        const auto escapeOnPrintWindow = [&] {
            letGo = false;
            wm::retry([&] {
                auto *form = dynamic_cast<TMainForm *>(QApplication::activeModalWidget());
                if (!form || !inFront(form))
                    return false;
                wm::keyDown(QStringLiteral("Escape"));
                wm::retry([&] {
                    if (!holdsKeyboard(w.Edit9))
                        return false;
                    wm::keyUp(QStringLiteral("Escape"));
                    letGo = true;
                    return true;
                });
                return true;
            });
        };
        // Never leaves the print window open on a failure.
        const auto closePrintWindow = qScopeGuard([] {
            if (auto *form = dynamic_cast<TMainForm *>(QApplication::activeModalWidget()))
                form->reject();
        });

        const struct {
            const char *quantity;
            QString states; // records 1 to 6 once sold
        } sales[] = {{"3", QStringLiteral("JJJDDD")}, {"2", QStringLiteral("JJJJJD")}};
        int released = 0;
        for (const auto &sale : sales) {
            notes.clear();
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Edit9);
            QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit9); }),
                     qPrintable(wm::focusReport(&w)));
            wm::pressKey(QStringLiteral("ctrl+a"));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::typeKeys(QLatin1String(sale.quantity));
            QVERIFY(wm::waitFor([&] {
                return w.Edit9->text() == QLatin1String(sale.quantity)
                       && w.quantityState() == TfrmVDir::FieldState::Valid;
            }));

            escapeOnPrintWindow();
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Button1);
            // Escape is let go once the keyboard is back in the quantity.
            QVERIFY2(wm::waitFor([&] { return letGo; }), qPrintable(wm::focusReport(&w)));
            QVERIFY(wm::waitFor([&] { return escapes.seen == released + 1; }));
            released = escapes.seen;
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QCOMPARE(salefix::states(m_game, 1, 6), sale.states);
            QCOMPARE(w.Edit9->text(), QStringLiteral("0"));

            // The game list, then "Nom".
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.ComboBox1);
            QVERIFY(wm::waitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::pressKey(QStringLiteral("Escape"));
            QVERIFY(wm::waitFor([] { return !QApplication::activePopupWidget(); }));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Edit2);
            QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit2); }),
                     qPrintable(wm::focusReport(&w)));
            QCOMPARE(notes.texts(), QStringList{Lgn(471)});
            QCOMPARE(salefix::states(m_game, 1, 6), sale.states);
        }

        // A percent sign typed with Shift, Shift let go first: the key comes
        // up as another character, and is still checked at its release.
        notes.clear();
        wm::click(w.Edit9);
        QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit9); }),
                 qPrintable(wm::focusReport(&w)));
        wm::pressKey(QStringLiteral("ctrl+a"));
        QTest::qWait(vqtest::kPersonPauseMs);
        wm::keyDown(QStringLiteral("shift"));
        wm::keyDown(QStringLiteral("5"));
        wm::keyUp(QStringLiteral("shift"));
        wm::keyUp(QStringLiteral("5"));
        QVERIFY(wm::waitFor([&] { return !notes.seen().isEmpty(); }));
        QCOMPARE(notes.texts(), QStringList{Lgn(476)});
        QCOMPARE(w.Edit9->text(), QStringLiteral("%"));
        QCOMPARE(w.quantityState(), TfrmVDir::FieldState::Invalid);
    }
};

VQ_WM_TEST_MAIN(TestDirectSaleKeys)
#include "test_direct_sale_keys.moc"
