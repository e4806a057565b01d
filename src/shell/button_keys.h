#pragma once

#include "platform/box_scan_guard.h"

#include <QObject>

// Enter on a push button that has the keyboard presses it, as the space bar
// does, in every window. The program's buttons are no auto-default buttons,
// so that Enter in a field fires none of them; without this, Tab reaches a
// button that Enter then ignores. The Enter that ends a barcode scan (a digit
// just before it) presses no button, auto-default ones included.
class ButtonEnterKeys : public QObject {
public:
    using QObject::QObject;

    static constexpr int kScanEnterMs = ScanTail::kScanEnterMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScanTail m_tail;
};

// Installed once on the application at start-up.
void installButtonEnterKeys();
