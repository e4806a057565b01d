#include "vq_test.h"

#include "shell/button_keys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Enter on the button that has the keyboard presses it, once; Enter in a
// field presses none; a scanner's Enter presses nothing.
class TestButtonKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installButtonEnterKeys(); }

    void enterOnAButton_data()
    {
        // Keys typed through the focused widget: '>' Tab, '!' Enter, 'k'
        // keypad Enter, 'c' Ctrl+Enter, '_' a pause longer than a scan's,
        // digits as typed. Then the clicks each button got.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<int>>("clicks"); // plain, second plain, third
        // The third button is auto-default, as a box's are, where the keys
        // reach it; otherwise plain, as the windows' buttons are (an
        // auto-default button of a dialog takes an Enter in a field).
        QTest::newRow("Enter in the field") << "!" << QList<int>{0, 0, 0};
        QTest::newRow("Tab, Enter") << ">!" << QList<int>{1, 0, 0};
        QTest::newRow("Tab twice, keypad Enter") << ">>k" << QList<int>{0, 1, 0};
        QTest::newRow("auto-default button, once") << ">>>!" << QList<int>{0, 0, 1};
        QTest::newRow("Ctrl+Enter") << ">c" << QList<int>{0, 0, 0};
        QTest::newRow("scan on a button") << ">3760123456789!" << QList<int>{0, 0, 0};
        QTest::newRow("scan on the auto-default") << ">>>3760123456789!" << QList<int>{0, 0, 0};
        QTest::newRow("digits, then Enter by hand") << ">12_!" << QList<int>{1, 0, 0};
        // A field typed into and left with Enter, then at once Enter on the
        // button: the keys between make it no scan.
        QTest::newRow("field, Tab, Enter at once") << "65>!" << QList<int>{1, 0, 0};
    }

    void enterOnAButton()
    {
        QFETCH(QString, keys);
        QFETCH(QList<int>, clicks);
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *field = new QLineEdit(&dialog);
        layout->addWidget(field);
        QList<int> got{0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            auto *b = new QPushButton(QStringLiteral("B%1").arg(i), &dialog);
            b->setAutoDefault(i == 2 && keys.startsWith(QStringLiteral(">>>")));
            connect(b, &QPushButton::clicked, this, [&got, i] { ++got[i]; });
            layout->addWidget(b);
        }
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        for (const QChar k : std::as_const(keys)) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (k == u'>')
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (k == u'!')
                QTest::keyClick(focus, Qt::Key_Return);
            else if (k == u'k')
                QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            else if (k == u'c')
                QTest::keyClick(focus, Qt::Key_Return, Qt::ControlModifier);
            else if (k == u'_')
                QTest::qWait(ButtonEnterKeys::kScanEnterMs + 50);
            else
                QTest::keyClicks(focus, QString(k));
        }
        QCOMPARE(got, clicks);
        QVERIFY(dialog.isVisible());
    }

    // Work that disables the window gives the keyboard back to the field
    // that had it, where the next key goes; a guard inside another leaves
    // the window disabled for the outer one.
    void keyboardBackAfterDisabledWork()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *first = new QLineEdit(&dialog);
        auto *second = new QLineEdit(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(second));
        {
            DisabledWhileWorking outer(&dialog);
            {
                DisabledWhileWorking inner(&dialog);
            }
            QVERIFY(!dialog.isEnabled());
        }
        QVERIFY(dialog.isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(second));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(second->text(), QStringLiteral("7"));
        QVERIFY(first->text().isEmpty());
    }
};

VQ_TEST_MAIN(TestButtonKeys)
#include "test_button_keys.moc"
