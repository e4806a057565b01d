/*
 * Drives a SizeCtrl grip with real mouse and key events on a small window, then checks what it
 * selects, moves and reports. Each test builds a fresh Fixture. Its constructor wires every grip
 * callback into counters and lists, shows the window, registers the tagged labels through
 * Inscription_Logos, and only then enables the grip. Tests act through QTest events and compare
 * widget geometry, handle rectangles and recorded callbacks. A count checked late in a test
 * therefore depends on every event sent before it.
 */
#include "vq_test.h"

#include "draw/size_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

using draw::SizeCtrl;

namespace {

// One OnDuringSizeMove report. It holds the offset and state passed to the callback, plus the
// first target's geometry read during the call, so a test can tell whether the widget had already
// moved when the report was made.
struct Move {
    int dx, dy;
    SizeCtrl::State state;
    QRect targetDuringCall;
};

// A window with two logos at 200, 200 and 400, 100 and a button, watched by
// a grip that records what it reports.
struct Fixture {
    QWidget window;
    QLabel *logo = nullptr;
    QLabel *other = nullptr;
    QPushButton *button = nullptr;
    // Members are built in declaration order, so the window already exists when the grip is
    // constructed on it.
    SizeCtrl grip{&window};
    // Counts OnTargetChange calls; tests compare it with the number of real selection changes, so
    // a click that leaves the selection as it was must not raise it.
    int targetChanges = 0;
    QList<Move> moves;
    int ends = 0;
    QRect geometryAtEnd;
    // Keys handed to OnKeyDown, in order; a key the grip lets through to another widget never
    // appears here.
    QList<int> keys;
    QList<QWidget *> pressedOn;

    Fixture()
    {
        window.resize(800, 600);
        logo = new QLabel(&window);
        logo->setObjectName(QStringLiteral("P_LT_PM_AL_0"));
        logo->setGeometry(200, 200, 120, 80);
        // The Tag property set to kLogoControlTag is what makes Inscription_Logos register a
        // label; registrationAtAnyDepth shows a label with another Tag staying out.
        logo->setProperty("Tag", draw::kLogoControlTag);
        other = new QLabel(&window);
        other->setObjectName(QStringLiteral("P_LT_PM_AL_1"));
        other->setGeometry(400, 100, 50, 50);
        other->setProperty("Tag", draw::kLogoControlTag);
        button = new QPushButton(QStringLiteral("x"), &window);
        button->setGeometry(10, 550, 40, 22);
        grip.OnTargetChange = [this] { ++targetChanges; };
        grip.OnDuringSizeMove = [this](int dx, int dy, SizeCtrl::State s) {
            // The geometry is read inside the callback, before the grip returns, which is how
            // dragMovesToThePixel sees the rectangle as it was before the drag.
            moves.append({dx, dy, s, grip.Targets(0) ? grip.Targets(0)->geometry() : QRect()});
        };
        grip.OnEndSizeMove = [this] {
            ++ends;
            geometryAtEnd = grip.Targets(0) ? grip.Targets(0)->geometry() : QRect();
        };
        // Modifiers are ignored; only the key code is recorded.
        grip.OnKeyDown = [this](int key, Qt::KeyboardModifiers) { keys.append(key); };
        // Records each reported press and leaves handled untouched, so the grip goes on to select;
        // mouseDownHandledStopsTheGrip swaps in a callback that sets it.
        grip.OnMouseDown = [this](QWidget *t, QPoint, bool &) { pressedOn.append(t); };
        window.show();
        // On failure QVERIFY returns from the constructor here, leaving the labels unregistered
        // and the grip disabled.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Runs after all three widgets exist, so both tagged labels are registered and the button
        // is not.
        draw::Inscription_Logos(&window, grip);
        grip.setEnabled(true);
    }

    // A drag with the left button from `from` to `to`, in the window's
    // coordinates, through a point halfway.
    void drag(QPoint from, QPoint to)
    {
        // The two moves give two OnDuringSizeMove reports per drag. QPoint division rounds to
        // nearest, so from 210,210 to 20,25 the halfway point is 115,118 (235/2 = 117.5 rounds
        // up), giving the -95,-92 checked below.
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        QTest::mouseMove(&window, (from + to) / 2);
        QTest::mouseMove(&window, to);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
    }
};

} // namespace

class TestSizeControl : public QObject {
    Q_OBJECT

private slots:
    void clickSelectsAndShowsTheHandles()
    {
        Fixture f;
        QCOMPARE(f.grip.TargetCount(), 0);
        // With nothing selected there are no handles at all.
        QVERIFY(f.grip.handleRects().isEmpty());
        QTest::mouseClick(f.logo, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.grip.TargetCount(), 1);
        QCOMPARE(f.grip.Targets(0), f.logo);
        // One click, one selection change; the press is reported too, and the grip still selects
        // because OnMouseDown left handled false.
        QCOMPARE(f.targetChanges, 1);
        QCOMPARE(f.pressedOn, QList<QWidget *>{f.logo});
        QCOMPARE(f.ends, 0); // a click moves nothing
        QCOMPARE(f.logo->geometry(), QRect(200, 200, 120, 80));

        // Eight 8-pixel squares on the corners and the middles of the sides,
        // clockwise from the top-left.
        const QList<QRect> handles = f.grip.handleRects();
        QCOMPARE(handles.size(), 8);
        // Each square is centred on its point, 4 pixels either side. The corner 200,200 gives
        // 196,196. The top middle at x 200+120/2 = 260 gives 256. The corner 320,280 gives
        // 316,276. The left middle at y 200+80/2 = 240 gives 236.
        QCOMPARE(handles[0], QRect(196, 196, 8, 8));
        QCOMPARE(handles[1], QRect(256, 196, 8, 8));
        QCOMPARE(handles[4], QRect(316, 276, 8, 8));
        QCOMPARE(handles[7], QRect(196, 236, 8, 8));

        // The handles are painted above the logo and take no click.
        QWidget *layer = f.window.findChild<QWidget *>(QStringLiteral("SizeCtrlHandles"));
        QVERIFY(layer && layer->isVisible());
        QVERIFY(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        // As the window's last child, the layer is on top of its siblings in Qt's stacking order,
        // so it draws over the logo.
        QCOMPARE(f.window.children().last(), layer);
        const QImage shot = f.window.grab().toImage();
        // 200,200 lies inside the top-left handle; 196,196 is that handle's outermost pixel.
        QCOMPARE(shot.pixelColor(200, 200), QColor(220, 20, 60)); // fill
        QCOMPARE(shot.pixelColor(196, 196), QColor(255, 0, 0));   // frame

        // Another logo takes the selection; the same one changes nothing.
        QTest::mouseClick(f.other, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(f.grip.Targets(0), f.other);
        QCOMPARE(f.grip.TargetCount(), 1);
        QCOMPARE(f.targetChanges, 2);
        QTest::mouseClick(f.other, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(f.targetChanges, 2);
        // Shift adds a target.
        QTest::mouseClick(f.logo, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
        // With Shift the earlier target stays and the clicked logo joins it, as one more change.
        QCOMPARE(f.grip.TargetCount(), 2);
        QCOMPARE(f.targetChanges, 3);

        // A button keeps its click and the selection; the window's background
        // clears it.
        int clicks = 0;
        QObject::connect(f.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        // The button is not registered, so its click reaches it and the two targets stay.
        QTest::mouseClick(f.button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(f.grip.TargetCount(), 2);
        // 700,500 lies on no child widget, so the click lands on the window itself.
        QTest::mouseClick(&f.window, Qt::LeftButton, {}, QPoint(700, 500));
        QCOMPARE(f.grip.TargetCount(), 0);
        QCOMPARE(f.targetChanges, 4);
        QVERIFY(f.grip.handleRects().isEmpty());
        // Once nothing is selected, the handle layer is no longer found among the window's
        // children.
        QVERIFY(!f.window.findChild<QWidget *>(QStringLiteral("SizeCtrlHandles")));
    }

    void dragMovesToThePixel()
    {
        Fixture f;
        // Dragging the body from 210, 210 by -190, -185: the logo lands at
        // 10, 15, not on the grid.
        f.drag(QPoint(210, 210), QPoint(20, 25));
        QCOMPARE(f.grip.Targets(0), f.logo);
        // Only the position moves, by the full -190,-185 from 200,200; the size stays 120 by 80.
        QCOMPARE(f.logo->geometry(), QRect(10, 15, 120, 80));
        // Press and release report nothing; only the two moves do.
        QCOMPARE(f.moves.size(), 2);
        QCOMPARE(f.moves[0].dx, -95);
        QCOMPARE(f.moves[0].dy, -92); // halfway, rounded
        QCOMPARE(f.moves[1].dx, -190);
        QCOMPARE(f.moves[1].dy, -185);
        for (const Move &m : f.moves) {
            QCOMPARE(m.state, SizeCtrl::State::scsMoving);
            // The callback sees the rectangle the drag began with.
            QCOMPARE(m.targetDuringCall, QRect(200, 200, 120, 80));
        }
        QCOMPARE(f.ends, 1);
        QCOMPARE(f.geometryAtEnd, QRect(10, 15, 120, 80));
        // The handles followed.
        QCOMPARE(f.grip.handleRects()[0], QRect(6, 11, 8, 8));

        // A drag partly out of the window keeps its place.
        f.drag(QPoint(20, 20), QPoint(-5, 10));
        // The second drag moves the logo by -25,-10 from 10,15, giving -15,5, even though the
        // pointer left the window.
        QCOMPARE(f.logo->pos(), QPoint(-15, 5));
    }

    // reported is the size change passed to OnDuringSizeMove, and expected is the geometry after
    // release. The rows agree with offsets cut toward zero to a multiple of 10, then kept above
    // zero size.
    void handleDragResizesInGridSteps_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<QPoint>("reported");
        // Bottom-right: 37, 24 further gives 30, 20 more.
        QTest::newRow("bottom-right")
            << 4 << QPoint(37, 24) << QRect(200, 200, 150, 100) << QPoint(30, 20);
        // Top-left dragged up and left grows the logo; its bottom-right stays.
        QTest::newRow("top-left grows")
            << 0 << QPoint(-20, -15) << QRect(180, 190, 140, 90) << QPoint(20, 10);
        // The left-middle handle moves only the left edge. x grows by 40, so the width falls from
        // 120 to 80 and the size change is -40; the vertical 33 is dropped.
        QTest::newRow("left shrinks")
            << 7 << QPoint(40, 33) << QRect(240, 200, 80, 80) << QPoint(-40, 0);
        // The bottom-middle handle ignores the 99 across; -30 takes the height from 80 to 50.
        QTest::newRow("bottom only")
            << 5 << QPoint(99, -30) << QRect(200, 200, 120, 50) << QPoint(0, -30);
        // Never below one pixel.
        QTest::newRow("right to nothing")
            << 3 << QPoint(-500, 0) << QRect(200, 200, 1, 80) << QPoint(-119, 0);
    }

    void handleDragResizesInGridSteps()
    {
        QFETCH(int, handle);
        QFETCH(QPoint, by);
        QFETCH(QRect, expected);
        QFETCH(QPoint, reported);
        Fixture f;
        // AddTarget selects without a click, so the press lands on a handle of a logo that is
        // already selected.
        f.grip.AddTarget(f.logo);
        const QPoint centre = f.grip.handleRects()[handle].center();
        f.drag(centre, centre + by);
        QCOMPARE(f.logo->geometry(), expected);
        QVERIFY(!f.moves.isEmpty());
        // A drag that starts on a handle reports scsSizing instead of scsMoving.
        QCOMPARE(f.moves.last().state, SizeCtrl::State::scsSizing);
        QCOMPARE(QPoint(f.moves.last().dx, f.moves.last().dy), reported);
        // What the overlay renders during the drag is the final size.
        QCOMPARE(f.moves.last().targetDuringCall.size() + QSize(reported.x(), reported.y()),
                 expected.size());
        // Each drag ends once, however many moves it made, and the end report sees the final
        // geometry.
        QCOMPARE(f.ends, 1);
        QCOMPARE(f.geometryAtEnd, expected);
    }

    void shrinkAndBackFindsTheOldSize()
    {
        Fixture f;
        f.grip.AddTarget(f.logo);
        QPoint corner = f.grip.handleRects()[4].center();
        // 120,80 less 100,60 gives 20,20; both offsets are whole steps.
        f.drag(corner, corner - QPoint(100, 60));
        QCOMPARE(f.logo->size(), QSize(20, 20));
        // The handles are read again because they moved with the corner.
        corner = f.grip.handleRects()[4].center();
        f.drag(corner, corner + QPoint(100, 60));
        // The same offset back restores the starting size exactly.
        QCOMPARE(f.logo->size(), QSize(120, 80));
    }

    void keysGoToTheGripWhileSelected()
    {
        Fixture f;
        // Created after Inscription_Logos ran, so the grip never registered it.
        auto *field = new QLineEdit(&f.window);
        field->setGeometry(600, 10, 100, 22);
        field->show();
        // Nothing selected: keys go where they were sent.
        QTest::keyClick(field, Qt::Key_A);
        // A plain Key_A click types a lowercase letter.
        QCOMPARE(field->text(), QStringLiteral("a"));
        QVERIFY(f.keys.isEmpty());

        f.grip.AddTarget(f.logo);
        // A text field keeps its keys while a logo is selected: a number
        // typed or scanned during the draw is never lost to the logo.
        QTest::keyClick(field, Qt::Key_7);
        QCOMPARE(field->text(), QStringLiteral("a7"));
        QVERIFY(f.keys.isEmpty());
        // Keys sent to the window, rather than a text field, reach OnKeyDown while a logo is
        // selected; Key_A is reported though it moves nothing.
        QTest::keyClick(&f.window, Qt::Key_A);
        QTest::keyClick(&f.window, Qt::Key_Left);
        QTest::keyClick(&f.window, Qt::Key_Down);
        QCOMPARE(f.keys, (QList<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_Down}));
        // The arrows move by one pixel and end a move each.
        QCOMPARE(f.logo->pos(), QPoint(199, 201));
        // Key_A ends no move, so the two ends come from the arrows that took 200,200 to 199,201.
        QCOMPARE(f.ends, 2);
        QTest::keyClick(&f.window, Qt::Key_Right, Qt::ControlModifier);
        // With Control the arrow steps 10 pixels: 199 becomes 209.
        QCOMPARE(f.logo->pos(), QPoint(209, 201));
        // Escape lets the logo go; keys then go where they were sent again.
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QCOMPARE(f.grip.TargetCount(), 0);
        QTest::keyClick(field, Qt::Key_B);
        QCOMPARE(field->text(), QStringLiteral("a7b"));
        // Escape itself is still reported before the selection clears.
        QCOMPARE(f.keys.last(), int(Qt::Key_Escape));
    }

    // Letters, digits, function keys and punctuation are expected to beep; arrows, modifiers,
    // Escape, Space, Delete and Return are not.
    void beepingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("beeps");
        QTest::newRow("A") << int(Qt::Key_A) << true;
        QTest::newRow("0") << int(Qt::Key_0) << true;
        QTest::newRow("F5") << int(Qt::Key_F5) << true;
        QTest::newRow("comma") << int(Qt::Key_Comma) << true;
        QTest::newRow("left") << int(Qt::Key_Left) << false;
        QTest::newRow("up") << int(Qt::Key_Up) << false;
        QTest::newRow("right") << int(Qt::Key_Right) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("control") << int(Qt::Key_Control) << false;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("space") << int(Qt::Key_Space) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
        QTest::newRow("return") << int(Qt::Key_Return) << false;
    }

    void beepingKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, beeps);
        QCOMPARE(draw::beepsForKey(key), beeps);
    }

    void disabledDoesNothing()
    {
        Fixture f;
        f.grip.AddTarget(f.logo);
        QCOMPARE(f.targetChanges, 1);
        // setEnabled reports success, and turning the grip off drops the selection as one more
        // change.
        QVERIFY(f.grip.setEnabled(false));
        QVERIFY(!f.grip.Enabled());
        QCOMPARE(f.grip.TargetCount(), 0);
        QCOMPARE(f.targetChanges, 2);
        QVERIFY(!f.window.findChild<QWidget *>(QStringLiteral("SizeCtrlHandles")));

        // While the grip is off, none of this input may reach a callback or change the logo.
        f.drag(QPoint(210, 210), QPoint(10, 25));
        QTest::keyClick(&f.window, Qt::Key_A);
        // AddTarget is refused while disabled, and the change count stays at 2.
        f.grip.AddTarget(f.logo);
        QCOMPARE(f.grip.TargetCount(), 0);
        QCOMPARE(f.logo->geometry(), QRect(200, 200, 120, 80));
        QVERIFY(f.moves.isEmpty());
        QVERIFY(f.keys.isEmpty());
        QVERIFY(f.pressedOn.isEmpty());
        QCOMPARE(f.targetChanges, 2);

        QVERIFY(f.grip.setEnabled(true));
        QTest::mouseClick(f.logo, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f.grip.TargetCount(), 1);
    }

    void mouseDownHandledStopsTheGrip()
    {
        Fixture f;
        // Setting handled stops the grip before it selects, so the press neither selects nor drags
        // the logo.
        f.grip.OnMouseDown = [](QWidget *, QPoint, bool &handled) { handled = true; };
        f.drag(QPoint(210, 210), QPoint(10, 25));
        QCOMPARE(f.grip.TargetCount(), 0);
        QCOMPARE(f.logo->pos(), QPoint(200, 200));
    }

    void registrationAtAnyDepth()
    {
        Fixture f;
        auto *panel = new QWidget(&f.window);
        auto *inner = new QWidget(panel);
        auto *deep = new QLabel(inner);
        deep->setProperty("Tag", draw::kLogoControlTag);
        auto *unmarked = new QLabel(inner);
        // A Tag other than kLogoControlTag keeps a label out at any depth.
        unmarked->setProperty("Tag", 5);
        // A second call on the same window adds the nested label and keeps the first ones.
        draw::Inscription_Logos(&f.window, f.grip);
        QVERIFY(f.grip.isRegistered(f.logo));
        QVERIFY(f.grip.isRegistered(deep));
        QVERIFY(!f.grip.isRegistered(unmarked));
        QVERIFY(!f.grip.isRegistered(f.button));

        f.grip.AddTarget(f.logo);
        QCOMPARE(f.targetChanges, 1);
        // Unregisters only what lies under panel; the logo elsewhere in the window stays.
        draw::Desinscription_Ctrls(panel, f.grip);
        QVERIFY(!f.grip.isRegistered(deep));
        QVERIFY(f.grip.isRegistered(f.logo));
        draw::Desinscription_Ctrls(&f.window, f.grip);
        QVERIFY(!f.grip.isRegistered(f.logo));
        // The target went with its registration.
        QCOMPARE(f.grip.TargetCount(), 0);
        QCOMPARE(f.targetChanges, 2);
        // An unregistered label no longer selects on click.
        QTest::mouseClick(f.logo, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f.grip.TargetCount(), 0);
    }

    void aDeletedTargetIsForgotten()
    {
        Fixture f;
        f.grip.AddTarget(f.logo);
        delete f.logo;
        // The count drops as soon as the delete returns.
        QCOMPARE(f.grip.TargetCount(), 0);
        // QTRY_COMPARE keeps the event loop running until the second change shows, so the change
        // notice may come later than the count drop.
        QTRY_COMPARE(f.targetChanges, 2);
        QVERIFY(f.grip.handleRects().isEmpty());
    }
};

VQ_TEST_MAIN(TestSizeControl)
#include "test_size_control.moc"
