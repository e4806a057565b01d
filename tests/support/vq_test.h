#pragma once

#include <QApplication>
#include <QString>
#include <QTest>

// Test programs never touch the real home: before the application object
// exists, HOME and the XDG folders point into a private temporary folder
// that lives until the program ends.
namespace vqtest {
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
} // namespace vqtest

#define VQ_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        vqtest::isolateEnvironment();                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
