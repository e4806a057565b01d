#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Application-wide watch of the keyboard for a barcode scanner, which types
// its digits like keystrokes into whatever control has the focus. Every
// character typed anywhere in the program is passed on once; none is
// swallowed, so each still reaches the focused control.
//
// While a box or another modal window of the program stands above the owner,
// a scan must never answer it: its digits are dropped with a beep, and so is
// the Enter that ends a code (an Enter close behind a digit). Keys typed by
// hand (Enter alone, Escape, letters) still reach the box.
class BarcodeKeyFilter : public QObject {
public:
    using CharHandler = std::function<void(QChar)>;

    // Installs itself on the application; removed when destroyed. `owner`:
    // the window whose scans are wanted; none, every window of the program.
    explicit BarcodeKeyFilter(CharHandler handler, QWidget *owner = nullptr,
                              QObject *parent = nullptr);
    ~BarcodeKeyFilter() override;

    // While paused (a draw window is open) nothing is passed on.
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

    // How close behind a digit an Enter counts as a scanner's.
    static constexpr int kScanEnterMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool boxAboveOwner() const;

    CharHandler m_handler;
    QPointer<QWidget> m_owner;
    bool m_hasOwner = false;
    bool m_paused = false;
    QElapsedTimer m_sinceDigit;
};
