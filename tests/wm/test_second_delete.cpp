#include "vq_test.h"
#include "wm_support.h"

#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Answers the next box the program shows once the window manager shows it:
// Yes when it asks, else its only button. Its texts land in `seen`. A box
// that never comes up whole is closed, so that the test fails, not hangs.
void answerNextBox(QStringList &seen)
{
    auto tries = std::make_shared<int>(0);
    wm::retry([tries, &seen] {
        QWidget *modal = QApplication::activeModalWidget();
        QAbstractButton *answer = nullptr;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            answer = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)
                                                   : box->buttons().value(0);
        else if (auto *box = dynamic_cast<TranslatedMessageDialog *>(modal))
            answer = box->button(mbYes) ? box->button(mbYes) : box->button(mbOK);
        if (answer && wm::viewable(modal)) {
            QString texts;
            for (const QLabel *label : modal->findChildren<QLabel *>())
                texts += label->text() + u'\n';
            seen << texts;
            QTest::mouseClick(answer, Qt::LeftButton);
            return true;
        }
        if (++*tries > 200) {
            if (modal)
                modal->close();
            return true;
        }
        return false;
    });
}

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
        QVERIFY(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }));

        QListWidget *list = gamelist::gameListFrame(*w)->ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(gamelist::currentGame(*w), QStringLiteral("b.dat"));

        QStringList seen;
        answerNextBox(seen);
        QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral("b.dat")), qPrintable(seen.first()));
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        // The window manager gives the window, and the list its focus, back.
        QVERIFY(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }));
        QTest::qWait(500);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(gamelist::currentGame(*w).isEmpty());

        seen.clear();
        answerNextBox(seen);
        QTest::mouseClick(w->btnBtnRpSuppr, Qt::LeftButton);
        QTest::qWait(300);
        // It asks for a game instead of deleting one.
        QCOMPARE(seen.size(), 1);
        QVERIFY2(!seen.first().contains(QStringLiteral(".dat")), qPrintable(seen.first()));
        QCOMPARE(gamelist::games(*w), (QStringList{"a.dat", "c.dat"}));
        QVERIFY(list->selectedItems().isEmpty());
    }
};

VQ_WM_TEST_MAIN(TestSecondDelete)
#include "test_second_delete.moc"
