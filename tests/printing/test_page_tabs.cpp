#include "vq_test.h"

#include "printing/page_document.h"
#include "printing/page_tabs.h"
#include "printing/preview_pane.h"

#include <QToolButton>

class TestPageTabs : public QObject {
    Q_OBJECT

private slots:
    // A game's thousands of pages: every page has its tab, and the keys, the
    // clicks and the arrows reach any of them.
    void everyPageOfALongDocumentIsReached()
    {
        PageDocument doc;
        for (int i = 0; i < 3000; ++i)
            doc.addPage(21000, 29700);
        PreviewPane pane;
        pane.resize(700, 500);
        pane.setDocument(&doc);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        PageTabs *tabs = pane.PageNavigator();
        QCOMPARE(tabs->count(), 3000);
        QCOMPARE(tabs->tabText(2999), QStringLiteral("3000"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!tabs->tabRect(0).isEmpty());
        QVERIFY(tabs->tabRect(2999).isEmpty()); // far out of view

        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_End);
        QCOMPARE(pane.CurrentPage(), 3000);
        QVERIFY(tabs->tabRect(2999).right() < tabs->width());
        QTest::keyClick(tabs, Qt::Key_Left);
        QCOMPARE(pane.CurrentPage(), 2999);

        // A click on a tab in view shows its page.
        const QRect third = tabs->tabRect(2997);
        QVERIFY(!third.isEmpty());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, third.center());
        QCOMPARE(pane.CurrentPage(), 2998);

        QTest::keyClick(tabs, Qt::Key_Home);
        QCOMPARE(pane.CurrentPage(), 1);
        // The right arrow brings the next tab into view without choosing it.
        QToolButton *right = nullptr;
        for (QToolButton *b : tabs->findChildren<QToolButton *>())
            if (b->arrowType() == Qt::RightArrow)
                right = b;
        QVERIFY(right && right->isVisible());
        int firstHidden = 0;
        while (!tabs->tabRect(firstHidden).isEmpty())
            ++firstHidden;
        QTest::mouseClick(right, Qt::LeftButton);
        QVERIFY(!tabs->tabRect(firstHidden).isEmpty());
        QCOMPARE(pane.CurrentPage(), 1);

        // Choosing a page elsewhere moves the tabs with it.
        pane.setCurrentPage(1500);
        QCOMPARE(tabs->currentIndex(), 1499);
        QVERIFY(!tabs->tabRect(1499).isEmpty());
    }
};

VQ_TEST_MAIN(TestPageTabs)
#include "test_page_tabs.moc"
