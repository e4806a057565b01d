#include "vq_test.h"

#include "draw/big_screen_message_window.h"
#include "shell/texts.h"

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TestFrmMsgEcr : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setLanguageCode(QStringLiteral("Frc")); }

    void opensEmptyWithTheEditZone()
    {
        for (int opening = 0; opening < 2; ++opening) {
            TFrmMsgEcr w;
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("Loto - Quine"));
            QCOMPARE(w.size(), QSize(1112, 766));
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
        QCOMPARE(w.Labels[3]->geometry(), place);
        w.Button2->click();
        QVERIFY(w.sPanel1->isVisible());
        QVERIFY(!w.Button2->isVisible());
    }
};

VQ_TEST_MAIN(TestFrmMsgEcr)
#include "test_big_screen_message_window.moc"
