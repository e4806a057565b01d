#pragma once

#include "platform/box_scan_guard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QLineEdit;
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
//
// With sweepFields, the owner's text fields never keep a scan. A scanner
// types its digits close behind each other and then Enter, where a person
// types a few digits and pauses: a run of at least 12 digits closed by Enter
// is a scan. At that Enter the field the run was typed into gets back the
// text it had before the run, and the Enter is dropped, so the keyboard stays
// in that field. A window that recognises a scan says so from its handler
// (takeScan): the field gets its text back at once, and the rest of the scan
// (the check digit and Enter) is dropped.
class BarcodeKeyFilter : public QObject {
public:
    using CharHandler = std::function<void(QChar)>;

    // Installs itself on the application; removed when destroyed. `owner`:
    // the window whose scans are wanted. `handler` may be empty: the window
    // takes no scan and only has them swept out of its fields.
    BarcodeKeyFilter(CharHandler handler, QWidget *owner, QObject *parent = nullptr);
    ~BarcodeKeyFilter() override;

    // While paused (a draw window is open) nothing is passed on.
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

    // Keeps scans out of the owner's text fields. `restored` is told each
    // field that got its text back, for the window to check it again.
    void sweepFields(std::function<void(QLineEdit *)> restored = {});
    // From the handler: the character it was just given completes a scan.
    // Does nothing outside a key the filter is passing on, or unswept.
    void takeScan();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ownerInFront() const;
    // Watches one key for the sweep; true when it is dropped.
    bool sweepKey(QWidget *receiver, const QKeyEvent &key);
    void restoreField();

    CharHandler m_handler;
    QPointer<QWidget> m_owner;
    bool m_paused = false;

    bool m_sweeping = false;
    std::function<void(QLineEdit *)> m_restored;
    // A scan: at least the digits that name a card, closed by Enter.
    static constexpr int kScanDigits = 12;
    ScanTail m_run{kScanDigits};
    // The field the current run of digits is typed into, as it was before.
    QPointer<QLineEdit> m_field;
    QString m_fieldText;
    int m_fieldCursor = 0;
    bool m_passingKey = false; // the handler is being given a key
    bool m_scanTaken = false;  // ...and it completed a scan
    bool m_droppingTail = false;
    QElapsedTimer m_sinceTailKey;
};
