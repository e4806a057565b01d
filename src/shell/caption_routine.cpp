/*
 * Builds and replays a window's caption list. Each add overload wraps its target in a setter
 * closure and appends it with its number. apply walks the entries in insertion order, fetches each
 * text with LgnC, turns its "\r\n" pairs and lone "\r" into "\n", and passes the text to the
 * setter. Every add returns the routine itself, so calls can be chained.
 */
#include "shell/caption_routine.h"

#include "shell/texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>

// Targets are held weakly: a control gone since the list was made is skipped.
template <typename T>
static CaptionRoutine::Setter textSetter(T *target, void (T::*set)(const QString &))
{
    // A QPointer becomes null when its target is destroyed, so a setter that outlives its control
    // writes nothing instead of touching a dead object.
    QPointer<T> guarded(target);
    return [guarded, set](const QString &text) {
        if (guarded)
            (guarded.data()->*set)(text);
    };
}

CaptionRoutine &CaptionRoutine::add(int number, QAbstractButton *button)
{
    return add(number, textSetter(button, &QAbstractButton::setText));
}

CaptionRoutine &CaptionRoutine::add(int number, QLabel *label)
{
    return add(number, textSetter(label, &QLabel::setText));
}

CaptionRoutine &CaptionRoutine::add(int number, QGroupBox *box)
{
    return add(number, textSetter(box, &QGroupBox::setTitle));
}

CaptionRoutine &CaptionRoutine::add(int number, QAction *action)
{
    return add(number, textSetter(action, &QAction::setText));
}

CaptionRoutine &CaptionRoutine::addTab(int number, QTabWidget *tabs, int index)
{
    // Held weakly like textSetter. The index is captured by value, so apply writes to whatever tab
    // sits at that index when it runs.
    QPointer<QTabWidget> guarded(tabs);
    return add(number, [guarded, index](const QString &text) {
        if (guarded)
            guarded->setTabText(index, text);
    });
}

CaptionRoutine &CaptionRoutine::add(int number, Setter setter)
{
    m_entries.append({number, std::move(setter)});
    return *this;
}

void CaptionRoutine::apply() const
{
    // The tables break lines with "\r", which no control shows as a break.
    for (const Entry &e : m_entries) {
        QString text = LgnC(e.number);
        // Pairs are replaced before lone returns, so "a\r\nb" becomes "a\nb", not "a\n\nb".
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        e.setter(text);
    }
}
