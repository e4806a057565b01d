#pragma once

#include <QApplication>
#include <QList>
#include <QSize>
#include <QString>
#include <QTest>

class QComboBox;

namespace vqtest {
// Test programs never touch the real home: before the application object
// exists, HOME and the XDG folders point into a private temporary folder
// that lives until the program ends.
void isolateEnvironment();
// The private folder of this test program.
QString sandboxDir();
// The characters of a window's button texts that no installed font can draw
// (they show as a missing-glyph box); empty when every one is drawn.
QString undrawableButtonText(const QWidget *window);
// The bytes of a file; empty when it can't be read.
QByteArray fileBytes(const QString &path);
// Writes a file whole, failing the running test when it can't.
void putFile(const QString &path, const QByteArray &bytes);
// Before the application object exists: the offscreen platform shows these
// screens (side by side, left to right) instead of its one 800 x 800 screen.
// Unframed, windows get none of the platform's thin 2-px frames: they know
// no frame, as on X11 before the window manager has framed them.
enum class Frames { Thin, None };
void useOffscreenScreens(const QList<QSize> &sizes, Frames frames = Frames::Thin);

// A person's pace: the pause between two keys typed by hand, longer than
// Qt's keyboard input interval (400 ms) and than a scanner's run of digits.
constexpr int kPersonPauseMs = 600;
// Types `keys` one by one into whatever has the keyboard when each key is
// typed (the focused widget, else the active window), through the
// application's filters, with `pauseMs` between two keys. '\n' is Enter,
// '\t' Tab, '\x1b' Escape; every other character is typed as itself.
void typeAtPace(const QString &keys, int pauseMs = kPersonPauseMs);
// Types `keys` as a scanner does: every key at once, no pause.
void typeAsScanner(const QString &keys);
// Clicks `button` with the mouse, lets the events settle, and gives the
// widget that then has the keyboard (null when none has it).
QWidget *clickAndFocus(QWidget *button);
// Chooses the entry `text` of a list box as a person does: a click opens
// its list, the mouse goes onto the entry, a click there takes it. Empty
// when chosen, else which step failed (CHOOSE_BY_CLICKS fails the test with it).
QString chooseByClicks(QComboBox *box, const QString &text);
// The name of a widget for a failure message: its object name, its class
// and, for a button or a field, its text.
QString describe(const QWidget *widget);
// The widget that has the keyboard (null when none has it).
QWidget *focused();
// The modal window in front that a command or a button opened: the active
// modal window, unless it is the progress window of long work in hand (it
// is modal to the window doing the work, and gone when the work ends).
// Null when there is none, or while only the progress window is in front.
QWidget *openedModal();
} // namespace vqtest

// Fails the test function, naming where the keyboard is, unless `widget` has it.
#define FOCUS_IS(widget)                                                                           \
    QVERIFY2(                                                                                      \
        vqtest::focused() == static_cast<QWidget *>(widget),                                       \
        qPrintable(QStringLiteral("the keyboard is on ") + vqtest::describe(vqtest::focused())))

// Chooses the entry `text` of the list box `box` by clicks, failing the test
// function with the step that failed.
#define CHOOSE_BY_CLICKS(box, text)                                                                \
    do {                                                                                           \
        const QString chooseFailed_ = vqtest::chooseByClicks(box, text);                           \
        QVERIFY2(chooseFailed_.isEmpty(), qPrintable(chooseFailed_));                              \
    } while (false)

// The main function of a test program; `setUp` runs before the application
// object exists.
#define VQ_TEST_MAIN_WITH(TestObject, setUp)                                                       \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        vqtest::isolateEnvironment();                                                              \
        setUp;                                                                                     \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define VQ_TEST_MAIN(TestObject) VQ_TEST_MAIN_WITH(TestObject, (void)0)

// A test program whose offscreen platform shows the given screens.
#define VQ_TEST_MAIN_ON_SCREENS(TestObject, ...)                                                   \
    VQ_TEST_MAIN_WITH(TestObject, vqtest::useOffscreenScreens({__VA_ARGS__}))

// The same, with windows that know no frame.
#define VQ_TEST_MAIN_ON_UNFRAMED_SCREENS(TestObject, ...)                                          \
    VQ_TEST_MAIN_WITH(TestObject, vqtest::useOffscreenScreens({__VA_ARGS__}, vqtest::Frames::None))
