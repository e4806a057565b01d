#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

// The gauge of the progress dialog: fills in proportion to its progress
// between 0 and its maximum and shows the reached share as a whole
// percentage followed by "%". Positions are kept within the range.
class ProgressGauge : public QWidget {
public:
    explicit ProgressGauge(QWidget *parent = nullptr);

    int minValue() const { return 0; }
    int maxValue() const { return m_max; }
    void setMaxValue(int max);
    int progress() const { return m_progress; }
    void setProgress(int progress);
    // 0 to 100; 0 while the maximum is 0.
    int percent() const;
    QString text() const;

    QSize sizeHint() const override { return {377, 21}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_max = 100;
    int m_progress = 0;
};

// The shared progress window of long operations. Each operation shows it,
// sets the maximum once, writes each step's text and position, pumps the
// events between steps and hides it at the end, failures included
// (`ProgressSession` does the showing and hiding). The user cannot close it:
// the close box, Alt+F4 and Escape do nothing; only `hide()` removes it.
class Tfrmgauge : public QDialog {
public:
    explicit Tfrmgauge(QWidget *parent = nullptr);

    QString stepText() const;
    void setStepText(const QString &text);
    int maximum() const;
    void setMaximum(int max);
    int position() const;
    void setPosition(int position);
    int percent() const;

    // One step: text and position, then the events are pumped.
    void step(int position, const QString &text);
    // Lets the program repaint and react between steps, at most every few
    // dozen milliseconds unless forced.
    static void pump(bool force = false);

    QLabel *Label1 = nullptr;              // what is in progress
    ProgressGauge *ProgressBar1 = nullptr; // progress in percent

    void reject() override;

    // Shows the window above `owner`'s window, modal ones included; tied to
    // it by its window only, so the shared gauge never dies with it. A null
    // owner: the window named by the running ProgressOwner, if any.
    void showAbove(QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;
    // Gives the keyboard back to the widget that had it when the window was
    // shown, the X server's focus included, however the window is hidden.
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<QWidget> m_keyboardBefore;
};

// The window that starts long work names itself while the work runs, so the
// progress shown by the code it calls (painters, writers) stands above it.
// Guessing it from the active window fails just after a box or a file
// dialog closed: the progress then went below the visible windows.
class ProgressOwner {
public:
    explicit ProgressOwner(QWidget *window);
    ~ProgressOwner();
    ProgressOwner(const ProgressOwner &) = delete;
    ProgressOwner &operator=(const ProgressOwner &) = delete;

    // The window of the innermost running scope; nullptr when none runs.
    static QWidget *current();

private:
    QPointer<QWidget> m_previous;
};

// The one instance, created on first use and kept until the program ends.
Tfrmgauge &frmgauge();

// Shows the progress window with a maximum above `owner`, the window that
// starts the work, and hides it when it goes out of scope, whatever path the
// operation takes.
class ProgressSession {
public:
    ProgressSession(QWidget *owner, int maximum);
    ~ProgressSession();
    ProgressSession(const ProgressSession &) = delete;
    ProgressSession &operator=(const ProgressSession &) = delete;

    Tfrmgauge &gauge() { return m_gauge; }

private:
    Tfrmgauge &m_gauge;
};
