#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Application-wide watch of the keyboard for a barcode scanner, which types
// its digits like keystrokes into whatever control has the focus. Every
// character typed while the owner's window is in front is passed on once;
// none is swallowed, so each still reaches the focused control.
//
// While another modal window of the program stands above the owner, its keys
// are its own: they are neither passed on nor dropped, so a window opened
// from the owner (the player bases) takes digits as typed. A box has no use
// for a scan and drops it itself (BoxScanGuard).
class BarcodeKeyFilter : public QObject {
public:
    using CharHandler = std::function<void(QChar)>;

    // Installs itself on the application; removed when destroyed. `owner`:
    // the window whose scans are wanted.
    BarcodeKeyFilter(CharHandler handler, QWidget *owner, QObject *parent = nullptr);
    ~BarcodeKeyFilter() override;

    // While paused (a draw window is open) nothing is passed on.
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ownerInFront() const;

    CharHandler m_handler;
    QPointer<QWidget> m_owner;
    bool m_paused = false;
};
