#include "vq_test.h"
#include "wm_support.h"

#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Answers the box that the click made while it lives opens, once the window
// manager shows it: Yes when it asks, else its only button; the texts of
// every box seen land in `seen`. The click's modal loop is the one wait of
// the test that nothing else ends, so every box is ended here within a
// bounded time, never after a count of tries (each try asks the X server,
// which a loaded machine answers slowly): a box not shown whole in time, a
// box still open after its click and any box after the answered one are
// closed, and the test fails on what `seen` holds instead of hanging.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QStringList &seen, int shownWithinMs = 30000)
        : m_seen(seen), m_shownWithin(shownWithinMs)
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }

private:
    static QAbstractButton *answerOf(QWidget *modal)
    {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            return box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)
                                                 : box->buttons().value(0);
        if (auto *box = dynamic_cast<TranslatedMessageDialog *>(modal))
            return box->button(mbYes) ? box->button(mbYes) : box->button(mbOK);
        return nullptr;
    }

    void note(QWidget *modal)
    {
        QString texts;
        for (const QLabel *label : modal->findChildren<QLabel *>())
            texts += label->text() + u'\n';
        m_seen << texts;
    }

    static void end(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (!m_answered) {
            QAbstractButton *answer = answerOf(modal);
            if (answer && wm::viewable(modal)) {
                note(modal);
                m_answered = modal;
                m_closedAfterClick.setRemainingTime(5000);
                QTest::mouseClick(answer, Qt::LeftButton);
            } else if (m_shownWithin.hasExpired()) {
                note(modal);
                end(modal);
            }
            return;
        }
        if (modal == m_answered && !m_closedAfterClick.hasExpired())
            return;
        if (modal != m_answered)
            note(modal);
        end(modal);
    }

    QStringList &m_seen;
    QDeadlineTimer m_shownWithin;
    QDeadlineTimer m_closedAfterClick;
    QPointer<QWidget> m_answered;
    QTimer m_timer;
};

} // namespace

// Deleting a game through real boxes, whose closing gives the keyboard back
// to the game list: the second press never takes a game nobody chose.
class TestSecondDelete : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setLanguageCode(QStringLiteral("Frc")); }

    void secondDeleteTakesNothing()
    {
        const std::unique_ptr<TfrmMain> w = mwfixture::makeWindow();
        mwfixture::emptyGamesFolder();
        for (const char *name : {"a.dat", "b.dat", "c.dat"})
            mwfixture::writeGame(QString::fromLatin1(name));
        gamelist::CreationListeCarte(*w);
        w->show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(w.get()); }));
        wm::activate(w.get());
        QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }),
                 qPrintable(wm::focusReport(w.get())));

        QListWidget *list = gamelist::gameListFrame(*w)->ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(gamelist::currentGame(*w), QStringLiteral("b.dat"));

        QStringList seen;
        {
            BoxAnswerer answerer(seen);
            QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
        }
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral("b.dat")), qPrintable(seen.first()));
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        // The window manager gives the window, and the list its focus, back.
        QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }),
                 qPrintable(QStringLiteral("after the first delete: ") + wm::focusReport(w.get())));
        QTest::qWait(500);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(gamelist::currentGame(*w).isEmpty());

        seen.clear();
        {
            BoxAnswerer answerer(seen);
            QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
            QTest::qWait(300);
        }
        // It asks for a game instead of deleting one.
        QCOMPARE(seen.size(), 1);
        QVERIFY2(!seen.first().contains(QStringLiteral(".dat")), qPrintable(seen.first()));
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        QVERIFY(list->selectedItems().isEmpty());
    }
};

VQ_WM_TEST_MAIN(TestSecondDelete)
#include "test_second_delete.moc"
