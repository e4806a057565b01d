/*
 * Tests the big-screen message window TFrmMsgEcr, where each of kLines edit fields is mirrored
 * live into a large label above it. Button1 hides the edit zone and Button2 brings it back without
 * moving the labels or resizing the window. Escape closes at once when nothing is typed, and asks
 * first when something is. The run uses two virtual screens: index 0 fits the design size, and
 * index 1 is the smaller laptop area, where the window must shrink its lines and type to fit.
 */
#include "vq_test.h"

#include "draw/big_screen_message_window.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

class TestFrmMsgEcr : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setLanguageCode(QStringLiteral("Frc")); }

    void opensEmptyWithTheEditZone()
    {
        // Opened twice, so a second window also starts empty.
        for (int opening = 0; opening < 2; ++opening) {
            TFrmMsgEcr w;
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("Loto - Quine"));
            QCOMPARE(w.size(), QSize(1112, 766));
            // The font name is checked only where that font file is installed.
            if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")))
                QCOMPARE(QFontInfo(w.Labels[0]->font()).family(), QStringLiteral("Tahoma"));
            QVERIFY(w.sPanel1->isVisible());
            QVERIFY(!w.Button2->isVisible());
            QCOMPARE(w.Button1->text(), QStringLiteral("Masquer cette zone"));
            for (int i = 0; i < TFrmMsgEcr::kLines; ++i) {
                QCOMPARE(w.Labels[i]->text(), QString());
                QCOMPARE(w.Edits[i]->text(), QString());
                QCOMPARE(w.Labels[i]->height(), 112);
                QCOMPARE(w.Labels[i]->font().pixelSize(), 93);
                QCOMPARE(w.Edits[i]->maxLength(), 120);
            }
            QTest::keyClicks(w.Edits[0], QStringLiteral("Pause"));
            QCOMPARE(w.Labels[0]->text(), QStringLiteral("Pause"));
        }
    }

    void typedTextShowsAsTypedCharacterByCharacter()
    {
        TFrmMsgEcr w;
        w.show();
        QTest::keyClicks(w.Edits[2], QStringLiteral("<b>"));
        QCOMPARE(w.Labels[2]->text(), QStringLiteral("<b>"));
        // Plain text, so typed markup shows as typed and each key or deletion shows at once.
        QCOMPARE(w.Labels[2]->textFormat(), Qt::PlainText);
        QTest::keyClick(w.Edits[2], Qt::Key_Backspace);
        QCOMPARE(w.Labels[2]->text(), QStringLiteral("<b"));
        w.Edits[2]->clear();
        QCOMPARE(w.Labels[2]->text(), QString());
        // A pasted line shows at once.
        QGuiApplication::clipboard()->setText(QStringLiteral("Prochaine partie : 21 h"));
        w.Edits[0]->paste();
        QCOMPARE(w.Labels[0]->text(), QStringLiteral("Prochaine partie : 21 h"));
        // 120 characters at most, no wrap.
        QTest::keyClicks(w.Edits[5], QString(130, u'W'));
        QCOMPARE(w.Labels[5]->text(), QString(120, u'W'));
        QVERIFY(!w.Labels[5]->wordWrap());
        QCOMPARE(w.Labels[5]->font().pixelSize(), 93);
    }

    void hidingTheZoneKeepsTheLines()
    {
        setLanguageCode(QStringLiteral("Eng"));
        TFrmMsgEcr w;
        w.show();
        QCOMPARE(w.Button1->text(), QStringLiteral("Hide this area"));
        QTest::keyClicks(w.Edits[3], QStringLiteral("Lots"));
        const QRect place = w.Labels[3]->geometry();
        w.Button1->click();
        QVERIFY(!w.sPanel1->isVisible());
        QVERIFY(w.Button2->isVisible());
        QCOMPARE(w.Button2->text(), QStringLiteral("Show Texts"));
        QCOMPARE(w.Labels[3]->text(), QStringLiteral("Lots"));
        // Hiding the zone leaves the label in the same place with its text.
        QCOMPARE(w.Labels[3]->geometry(), place);
        w.Button2->click();
        QVERIFY(w.sPanel1->isVisible());
        QVERIFY(!w.Button2->isVisible());
    }

    void fitsTheScreenItOpensOn()
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        // Needs the two screens set up at the end of the file; index 1 is the laptop area.
        QCOMPARE(screens.size(), 2);
        QScreen *laptop = screens.at(1);
        TFrmMsgEcr w;
        w.move(laptop->geometry().topLeft() + QPoint(10, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.screen(), laptop);
        const QRect frame = w.frameGeometry();
        // The whole frame, title bar included, must lie within the laptop's free area.
        QVERIFY2(laptop->availableGeometry().contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        // All six fields and all six lines stand inside the window.
        for (int i = 0; i < TFrmMsgEcr::kLines; ++i) {
            for (QWidget *part :
                 {static_cast<QWidget *>(w.Edits[i]), static_cast<QWidget *>(w.Labels[i])}) {
                const QRect r(part->mapTo(&w, QPoint()), part->size());
                QVERIFY2(w.rect().contains(r), qPrintable(part->objectName()));
            }
        }
        // The lines shrink with their type.
        QVERIFY(w.Labels[0]->height() < TFrmMsgEcr::kLineHeight);
        QVERIFY(w.Labels[0]->font().pixelSize() < TFrmMsgEcr::kFontPixels);
        QTest::keyClicks(w.Edits[5], QStringLiteral("Fin"));
        QCOMPARE(w.Labels[5]->text(), QStringLiteral("Fin"));
    }

    // On the laptop the window fills what the screen leaves: hiding the
    // edit zone and showing it again, by mouse or by keyboard, keeps its
    // size, and the keyboard is always on a control that shows.
    void hidingAndShowingTheZoneKeepsTheSize()
    {
        QScreen *laptop = QGuiApplication::screens().at(1);
        TFrmMsgEcr w;
        w.move(laptop->geometry().topLeft() + QPoint(10, 10));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QSize size = w.size();
        // A height under the design height shows the window was fitted to the laptop.
        QVERIFY(size.height() < TFrmMsgEcr::kDesignSize.height());

        // After the click, the control with focus must still be visible, since the button that was
        // clicked is now hidden.
        QWidget *focus = vqtest::clickAndFocus(w.Button1);
        QVERIFY(!w.sPanel1->isVisible());
        QVERIFY2(focus && focus->isVisible(), qPrintable(vqtest::describe(focus)));
        vqtest::clickAndFocus(w.Button2);
        QVERIFY(w.sPanel1->isVisible());
        QCOMPARE(w.size(), size);

        // By keyboard: from the first line back to its button, Space.
        QCOMPARE(QApplication::focusWidget(), w.Edits[0]);
        // Backtab from the first line reaches Button1; Space then hides the zone.
        QTest::keyClick(w.Edits[0], Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.Button1);
        QTest::keyClick(w.Button1, Qt::Key_Space);
        QVERIFY(!w.sPanel1->isVisible());
        focus = QApplication::focusWidget();
        QVERIFY2(focus && focus->isVisible(), qPrintable(vqtest::describe(focus)));
        // Space on whichever control took focus brings the zone back, focus returns to the first
        // line, and the size is unchanged.
        QTest::keyClick(focus, Qt::Key_Space);
        QVERIFY(w.sPanel1->isVisible());
        QCOMPARE(QApplication::focusWidget(), w.Edits[0]);
        QCOMPARE(w.size(), size);
        QTest::keyClicks(w.Edits[0], QStringLiteral("Pause"));
        QCOMPARE(w.Labels[0]->text(), QStringLiteral("Pause"));
    }

    void escapeAsksBeforeDroppingTypedLines()
    {
        RecordingNotifier notes;
        {
            // Nothing typed: Escape is the window's cancel.
            TFrmMsgEcr w;
            w.show();
            QTest::keyClick(w.Edits[0], Qt::Key_Escape);
            QVERIFY(!w.isVisible());
            QVERIFY(notes.seen().isEmpty());
        }
        TFrmMsgEcr w;
        w.show();
        QTest::keyClicks(w.Edits[2], QStringLiteral("Pause 10 min"));
        QTest::keyClicks(w.Edits[3], QStringLiteral("Buvette"));
        notes.answerNext(No);
        // Typed text makes Escape ask a Question; No keeps every line, typed or shown.
        QTest::keyClick(w.Edits[3], Qt::Key_Escape);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Question);
        QVERIFY(w.isVisible());
        QCOMPARE(w.Edits[2]->text(), QStringLiteral("Pause 10 min"));
        QCOMPARE(w.Labels[3]->text(), QStringLiteral("Buvette"));
        notes.answerNext(Yes);
        // Yes closes the window as Rejected.
        QTest::keyClick(w.Edits[3], Qt::Key_Escape);
        QCOMPARE(notes.seen().size(), 2);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
};

// A large screen first (the design size fits), then what a laptop of
// 1366 x 768 leaves free under its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestFrmMsgEcr, QSize(1920, 1080), QSize(1366, 728))
#include "test_big_screen_message_window.moc"
