#include "vq_test.h"
#include "wm_support.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/player_record.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sale_fixtures.h"
#include "sales/distribution_window.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionButton>

#include <memory>
#include <optional>

namespace {

const QString kGame = QStringLiteral("Loto du club.dat");

// The window has the keyboard for Qt and for the X server.
bool inFront(const QWidget *window)
{
    return QApplication::activeWindow() == window && wm::focusedWindow() == window->winId();
}

bool holdsKeyboard(const QWidget *field)
{
    return vqtest::focused() == field && inFront(field->window());
}

QString number(int card)
{
    return QStringLiteral("%1").arg(card, 5, 10, QLatin1Char('0'));
}

// A scanner on the X server: thirteen digits and Return, milliseconds apart.
void scan(const QString &barcodeId, int card)
{
    QStringList keys;
    for (const QChar c : cardBarcode(barcodeId, card) + QStringLiteral("7"))
        keys << QString(c);
    keys << QStringLiteral("Return");
    wm::pressKeys(keys);
}

// A radio button stretched by its layout takes clicks on its circle and
// label only.
QPoint circleOf(QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()
        ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
        .center();
}

QStringList listed(TfrmGestDist &w)
{
    return static_cast<QStringListModel *>(w.ListBox1->model())->stringList();
}

} // namespace

// The take-back and the next buyer, with the scanner's keys, the clicks and
// the Return that closes the box all on the X server.
class TestDistributionKeys : public QObject {
    Q_OBJECT

    QString m_game;

private slots:
    void initTestCase()
    {
        QVERIFY(wm::setKeyRepeat(false));
        salefix::clearGames();
        // Cards 1 to 3 handed out, 4 to 8 not.
        QList<salefix::ManualCard> cards(8, {QStringLiteral("E"), QString()});
        for (int i = 0; i < 3; ++i)
            cards[i].state = QStringLiteral("J");
        m_game = salefix::manualGame(kGame, cards);
        GameFile f(m_game);
        QVERIFY(f.open(GameFile::Mode::ReadWrite));
        for (int n = 1; n <= 3; ++n) {
            TCarte card = f.read(n).value();
            card.setText(TCarte::Nom, QStringLiteral("DUPONT%1").arg(n));
            QVERIFY(f.write(n, card));
        }
        f.close();
        QVERIFY(CreaEnrgCodeBarre(kGame));
        SuppressionValeurRegistre(QStringLiteral("ClicLB"));
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    }

    void cleanupTestCase() { wm::setKeyRepeat(true); }

    // Three times: a card taken back by its scan, the box closed with
    // Return; the next buyer's card scanned, a name typed, « Valider /
    // Modifier »: that card alone goes to that buyer, the returned card
    // stays on sale with no holder, the keyboard waits in « Du n° », and
    // the Return let go in the window starts nothing.
    void eachTakeBackThenTheNextBuyer()
    {
        const QString id = RechercheCodeBarre(kGame).trimmed();
        std::optional<RecordingNotifier> notes(std::in_place);
        TfrmGestDist w;
        w.setWindowModality(Qt::ApplicationModal);
        w.show();
        QVERIFY2(wm::waitFor([&] { return inFront(&w); }), qPrintable(wm::focusReport(&w)));
        for (int round = 1; round <= 3; ++round) {
            const int returned = round;
            const int bought = 3 + round;
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.RadioButton3, circleOf(w.RadioButton3));
            QVERIFY(wm::waitFor([&] { return listed(w).contains(number(returned)); }));
            QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.RadioButton3); }),
                     qPrintable(wm::focusReport(&w)));
            QTest::qWait(vqtest::kPersonPauseMs);
            scan(id, returned);
            QVERIFY(wm::waitFor([&] { return w.Edit11->text() == number(returned); }));
            QCOMPARE(w.selectedCards(), QStringList{number(returned)});

            // The take-back's box, shown for real, closed with Return.
            notes.reset();
            // (Kept apart from the test function: the watch may outlive it.)
            const auto boxes = std::make_shared<QStringList>();
            wm::retry([boxes] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !inFront(box))
                    return false;
                *boxes << box->text();
                wm::pressKey(QStringLiteral("Return"));
                return true;
            });
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Button1);
            QVERIFY2(
                wm::waitFor([&] { return !boxes->isEmpty() && holdsKeyboard(w.Edit1); }),
                qPrintable(QStringLiteral("boxes %1; ").arg(boxes->size()) + wm::focusReport(&w)));
            notes.emplace();
            QCOMPARE(*boxes, QStringList{Lgn(401)});
            QCOMPARE(holderOf(salefix::record(m_game, returned)), HolderDetails{});
            for (const QLineEdit *field : {w.Edit1, w.Edit2, w.Edit11, w.Edit3})
                QVERIFY2(field->text().isEmpty(), qPrintable(vqtest::describe(field)));

            QTest::qWait(vqtest::kPersonPauseMs);
            scan(id, bought);
            QVERIFY(wm::waitFor([&] { return !w.Edit11->text().isEmpty(); }));
            QCOMPARE(w.Edit11->text(), number(bought));
            QCOMPARE(w.selectedCards(), QStringList{number(bought)});
            QVERIFY2(holdsKeyboard(w.Edit1), qPrintable(wm::focusReport(&w)));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Edit3);
            QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit3); }),
                     qPrintable(wm::focusReport(&w)));
            const QString name = QStringLiteral("Achat%1").arg(round);
            for (const QChar c : name) {
                QTest::qWait(vqtest::kPersonPauseMs);
                wm::typeKeys(QString(c));
            }
            QVERIFY(wm::waitFor([&] { return w.Edit3->text() == name; }));
            QTest::qWait(vqtest::kPersonPauseMs);
            wm::click(w.Button3);
            QVERIFY(wm::waitFor([&] { return !notes->seen().isEmpty(); }));
            QCOMPARE(notes->texts(), QStringList{Lgn(401)});
            notes->clear();
            // Not left on the button, where the next Enter would hand out again.
            QVERIFY2(wm::waitFor([&] { return holdsKeyboard(w.Edit1); }),
                     qPrintable(wm::focusReport(&w)));

            for (int n = 1; n <= 8; ++n) {
                const TCarte card = salefix::record(m_game, n);
                const bool handedOut = n > 3 ? n <= bought : n > round;
                QCOMPARE(card.text(TCarte::EtatCarte),
                         handedOut ? QStringLiteral("J") : QStringLiteral("E"));
                if (n == bought)
                    QCOMPARE(holderOf(card).nom, name);
                if (!handedOut)
                    QCOMPARE(holderOf(card), HolderDetails{});
            }
        }
    }
};

VQ_WM_TEST_MAIN(TestDistributionKeys)
#include "test_distribution_keys.moc"
