#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Minimising a modal window of the program minimises the whole program, and
// restoring it, or any window minimised along with it, brings all of them
// back. A modal window minimised alone leaves the others refusing every
// click with nothing to say why. Closing the window while the program is
// minimised brings the others back too.
class ProgramMinimiser : public QObject {
public:
    // Watches `window` (and is owned by it).
    explicit ProgramMinimiser(QWidget *window);
    // The minimiser watching `window`, made on first use.
    static ProgramMinimiser *of(QWidget *window);

    // How long after the program was minimised a restore of the window is
    // taken for the window manager's doing, not the organiser's: the focus
    // falls back on a window that the modal one blocks, and Qt hands it on
    // to the modal window, which comes back alone.
    static constexpr int kSettleMs = 600;

    bool programMinimised() const { return m_programMinimised; }
    // Every other shown window of the program, then the window itself.
    void minimiseProgram();
    // Each window back in its state, the modal window in front with the
    // keyboard (the watched window when none is modal).
    void restoreProgram();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Minimised {
        QPointer<QWidget> window;
        Qt::WindowStates state;
    };
    // Gives the other windows back their states from before the minimise.
    void restoreOthers();

    QWidget *m_window;
    bool m_programMinimised = false;
    QElapsedTimer m_sinceMinimised;
    QList<Minimised> m_others;
    Qt::WindowStates m_stateBefore = Qt::WindowNoState;
};

// Gives every modal window of the program, whichever code shows it, the
// whole-program minimise, also when the window manager minimises it.
// Installed once on the application at start-up.
void installProgramMinimise();
