#pragma once

#include <QElapsedTimer>
#include <QObject>

// Enter on a push button that has the keyboard presses it, as the space bar
// does, in every window. The program's buttons are no auto-default buttons,
// so that Enter in a field fires none of them; without this, Tab reaches a
// button that Enter then ignores. The Enter that ends a barcode scan (a digit
// just before it) presses no button, auto-default ones included.
class ButtonEnterKeys : public QObject {
public:
    using QObject::QObject;

    // How close behind a digit an Enter counts as a scanner's.
    static constexpr int kScanEnterMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_sinceDigit;
};

// Installed once on the application at start-up.
void installButtonEnterKeys();
