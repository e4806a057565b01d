#pragma once

#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

// A window's caption routine: a list of caption numbers, each with the place
// that shows it. `apply()` looks each number up with `LgnC`, in list order,
// and writes the text there, its "\r" line breaks made real ones. Windows
// call it when they are set up; a number
// may appear more than once.
class CaptionRoutine {
public:
    using Setter = std::function<void(const QString &)>;

    CaptionRoutine &add(int number, QAbstractButton *button);
    CaptionRoutine &add(int number, QLabel *label);
    CaptionRoutine &add(int number, QGroupBox *box);
    CaptionRoutine &add(int number, QAction *action);
    CaptionRoutine &addTab(int number, QTabWidget *tabs, int index);
    // Any other target: a command-link note, a frame-bar title...
    CaptionRoutine &add(int number, Setter setter);

    void apply() const;
    int size() const { return int(m_entries.size()); }

private:
    struct Entry {
        int number;
        Setter setter;
    };
    QList<Entry> m_entries;
};
