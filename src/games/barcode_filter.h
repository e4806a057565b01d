#pragma once

#include <QObject>

#include <functional>

// Application-wide watch of the keyboard for a barcode scanner, which types
// its digits like keystrokes into whatever control has the focus. Every
// character typed anywhere in the program is passed on once; none is
// swallowed, so each still reaches the focused control.
class BarcodeKeyFilter : public QObject {
public:
    using CharHandler = std::function<void(QChar)>;

    // Installs itself on the application; removed when destroyed.
    explicit BarcodeKeyFilter(CharHandler handler, QObject *parent = nullptr);
    ~BarcodeKeyFilter() override;

    // While paused (a draw window is open) nothing is passed on.
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CharHandler m_handler;
    bool m_paused = false;
};
