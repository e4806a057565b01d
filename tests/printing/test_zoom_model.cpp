/*
 * Checks how ZoomModel turns a fixed percentage or a fit mode into the zoom the preview uses, held
 * within its bounds, 30 to 159 unless the embedding window sets others, and which menu item it
 * marks. A fixed zoom switches the state to Other and ignores page and view sizes, while fit
 * states scale the 794 x 1123 page to the view with any fraction dropped.
 */
#include "vq_test.h"

#include "printing/zoom_model.h"

class TestZoomModel : public QObject {
    Q_OBJECT

private slots:
    void fixedZoomIsClampedAndMarked_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("checked");
        // Below the lower bound 30, raised to it; only the preset values 50, 100 and 150 mark an
        // item.
        QTest::newRow("25% shows 30%, unmarked") << 25 << 30 << int(ZoomItem::None);
        QTest::newRow("50%") << 50 << 50 << int(ZoomItem::Zoom50);
        QTest::newRow("100%") << 100 << 100 << int(ZoomItem::Zoom100);
        QTest::newRow("150%") << 150 << 150 << int(ZoomItem::Zoom150);
        // Above the upper bound 159, lowered to it.
        QTest::newRow("200% shows 159%, unmarked") << 200 << 159 << int(ZoomItem::None);
        QTest::newRow("other value") << 75 << 75 << int(ZoomItem::None);
    }
    void fixedZoomIsClampedAndMarked()
    {
        QFETCH(int, asked);
        QFETCH(int, shown);
        QFETCH(int, checked);
        ZoomModel z;
        // Starting from a fit state shows that a fixed zoom leaves it for Other.
        z.setState(ZoomState::WholePage);
        z.setZoom(asked);
        QCOMPARE(z.state(), ZoomState::Other);
        QCOMPARE(z.zoom(), shown);
        // With a fixed zoom, page and view sizes do not change the result.
        QCOMPARE(z.effectiveZoom(QSize(794, 1123), QSize(400, 300)), shown);
        QCOMPARE(int(z.checkedItem()), checked);
    }

    void fitStatesFollowTheView_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("checked");
        // A4 at 96 dpi and 100 % is 794 x 1123 pixels.
        QTest::newRow("width") << int(ZoomState::PageWidth) << QSize(794, 300) << 100
                               << int(ZoomItem::PageWidth);
        // 561 / 1123 is 49.96 %, and 49 is kept: the fraction is dropped, not rounded.
        QTest::newRow("height") << int(ZoomState::PageHeight) << QSize(300, 1123 / 2) << 49
                                << int(ZoomItem::PageHeight);
        // Whole page takes the smaller of the width and height fits: 397 / 794 gives 50.
        QTest::newRow("whole page, narrow view")
            << int(ZoomState::WholePage) << QSize(397, 2000) << 50 << int(ZoomItem::WholePage);
        // 842 / 1123 is 74.98 %, giving 74.
        QTest::newRow("whole page, low view")
            << int(ZoomState::WholePage) << QSize(2000, 842) << 74 << int(ZoomItem::WholePage);
        // 3000 / 794 would be 377 %, held at 159.
        QTest::newRow("wide screen clamps")
            << int(ZoomState::PageWidth) << QSize(3000, 900) << 159 << int(ZoomItem::PageWidth);
        // 50 / 1123 is about 4 %, raised to 30.
        QTest::newRow("tiny view clamps")
            << int(ZoomState::WholePage) << QSize(50, 50) << 30 << int(ZoomItem::WholePage);
    }
    void fitStatesFollowTheView()
    {
        QFETCH(int, state);
        QFETCH(QSize, view);
        QFETCH(int, zoom);
        QFETCH(int, checked);
        ZoomModel z;
        // The fixed 100 set first is ignored once a fit state is chosen.
        z.setZoom(100);
        z.setState(ZoomState(state));
        QCOMPARE(z.effectiveZoom(QSize(794, 1123), view), zoom);
        QCOMPARE(int(z.checkedItem()), checked);
    }

    void boundsCanBeSetByTheEmbeddingWindow()
    {
        ZoomModel z;
        // Wider bounds let 200 through and mark the 200 item.
        z.setBounds(10, 400);
        z.setZoom(200);
        QCOMPARE(z.zoom(), 200);
        QCOMPARE(z.checkedItem(), ZoomItem::Zoom200);
        // Narrowing the bounds pulls the current zoom down into them.
        z.setBounds(50, 100);
        QCOMPARE(z.zoom(), 100);
    }
};

VQ_TEST_MAIN(TestZoomModel)
#include "test_zoom_model.moc"
