/*
 * Keeps one opener and an optional Around per command, keyed by the enum's integer value. Bound
 * buttons, actions and tiles call run on click and are recorded in m_bindings. Their enabled state
 * follows whether their command has an opener: setOpener refreshes every binding, while setAround
 * changes none, since it does not affect enabling.
 */
#include "mainwindow/main_commands.h"

#include "mainwindow/tile_control.h"

#include <QAbstractButton>
#include <QAction>

void MainCommands::setOpener(MainCommand command, Opener opener)
{
    // An empty function removes the opener, which disables every control bound to the command.
    if (opener)
        m_openers.insert(int(command), std::move(opener));
    else
        m_openers.remove(int(command));
    refreshStates();
}

bool MainCommands::hasOpener(MainCommand command) const
{
    return m_openers.contains(int(command));
}

void MainCommands::setAround(MainCommand command, Around around)
{
    if (around)
        m_arounds.insert(int(command), std::move(around));
    else
        m_arounds.remove(int(command));
}

bool MainCommands::run(MainCommand command) const
{
    const auto it = m_openers.constFind(int(command));
    if (it == m_openers.constEnd())
        return false;
    // Copies: the opener may replace itself while it runs.
    const Opener opener = *it;
    const Around around = m_arounds.value(int(command));
    if (around)
        around(opener);
    else
        opener();
    return true;
}

void MainCommands::bind(QAbstractButton *button, MainCommand command)
{
    // The connection's context is the button, so it ends when the button is deleted; this object
    // must stay alive while the button can be clicked.
    QObject::connect(button, &QAbstractButton::clicked, button, [this, command] { run(command); });
    m_bindings.append({button, {}, command});
    refresh(m_bindings.last());
}

void MainCommands::bind(QAction *action, MainCommand command)
{
    QObject::connect(action, &QAction::triggered, action, [this, command] { run(command); });
    m_bindings.append({action, {}, command});
    refresh(m_bindings.last());
}

void MainCommands::bindTile(TileControl *tiles, const QString &tileName, MainCommand command)
{
    QObject::connect(tiles, &TileControl::tileClicked, tiles,
                     [this, tileName, command](const QString &name) {
                         // Every tile click reaches each tile binding's lambda, and only the
                         // binding whose name matches runs its command.
                         if (name == tileName)
                             run(command);
                     });
    m_bindings.append({tiles, tileName, command});
    refresh(m_bindings.last());
}

QList<QObject *> MainCommands::controls(MainCommand command) const
{
    QList<QObject *> list;
    // m_bindings is never pruned; controls deleted since binding are skipped because their
    // QPointer is null.
    for (const Binding &b : m_bindings)
        if (b.command == command && b.control)
            list.append(b.control.data());
    return list;
}

void MainCommands::refreshStates()
{
    for (const Binding &b : std::as_const(m_bindings))
        refresh(b);
}

void MainCommands::refresh(const Binding &b)
{
    if (!b.control)
        return;
    const bool on = hasOpener(b.command);
    // An object that is none of these three types is left as it is.
    if (auto *button = qobject_cast<QAbstractButton *>(b.control.data()))
        button->setEnabled(on);
    else if (auto *action = qobject_cast<QAction *>(b.control.data()))
        action->setEnabled(on);
    else if (auto *tiles = qobject_cast<TileControl *>(b.control.data()))
        tiles->setTileEnabled(b.tileName, on);
}
