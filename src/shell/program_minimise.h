#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Minimising a modal window of the program minimises the whole program, and
// restoring it, or any window minimised along with it, brings all of them
// back. A modal window minimised alone leaves the others refusing every
// click with nothing to say why.
class ProgramMinimiser : public QObject {
public:
    // Watches `window` (and is owned by it).
    explicit ProgramMinimiser(QWidget *window);

    bool programMinimised() const { return m_programMinimised; }
    // Every other shown window of the program, then the window itself.
    void minimiseProgram();
    // Each window back in its state, the watched window in front.
    void restoreProgram();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Minimised {
        QPointer<QWidget> window;
        Qt::WindowStates state;
    };

    QWidget *m_window;
    bool m_programMinimised = false;
    QList<Minimised> m_others;
    Qt::WindowStates m_stateBefore = Qt::WindowNoState;
};
