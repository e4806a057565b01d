#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Tells the Enter that ends a barcode scan: a scanner types its digits and
// at once Enter, so an Enter close behind a run of digits, with no other key
// between, is the scanner's.
class ScanTail {
public:
    // How close behind a digit an Enter (or the next digit) counts as a
    // scanner's.
    static constexpr int kScanEnterMs = 300;

    // `minDigits`: how many digits in a run make a scan, where a person may
    // type a few digits and Enter.
    explicit ScanTail(int minDigits = 1) : m_minDigits(minDigits) {}

    // Takes each key pressed, once; true for the Enter that ends a scan.
    bool endsScan(const QKeyEvent &key);
    // The digits of the run the last key belongs to: 1 for the first of a
    // run, 0 after any other key.
    int runDigits() const { return m_digits; }

private:
    int m_minDigits;
    int m_digits = 0;
    QElapsedTimer m_sinceDigit;
};

// A barcode scanner types its digits and a closing Enter into whatever has
// the focus, a box included. A box has no use for digits: while the guard
// lives they are dropped, and so is an Enter close behind one, so a scan
// never answers a question. An Enter typed by hand, Escape and the letters
// of the buttons still reach the box.
class BoxScanGuard : public QObject {
public:
    // Watches the keys sent to `box` and to any widget inside it.
    explicit BoxScanGuard(QWidget *box);
    ~BoxScanGuard() override;

    static constexpr int kScanEnterMs = ScanTail::kScanEnterMs;

    // Whether the key is a scan's, and so is dropped.
    bool dropsKey(const QKeyEvent &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_box;
    ScanTail m_tail;
};
