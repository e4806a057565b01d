#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TfrmMain;

// A main window with its game lists and commands installed, in the test's
// sandbox, and small game files to fill its games folder.
namespace mwfixture {

// Starts afresh: no settings, no data folder.
void resetSandbox();
// The window, created as start-up creates it (parts installed first).
std::unique_ptr<TfrmMain> makeWindow();

// The games folder the window lists.
QString gamesFolder();
// Writes a small game file: a header of the kind ("A" automatic, "M"
// manual) and one card. Returns its full path.
QString writeGame(const QString &name, const QString &kind = QStringLiteral("A"));
// Removes every game of the folder (the sample game too).
void emptyGamesFolder();

// Before the click that opens a modal window: runs `step` on that window
// once `shown` says it is shown, and closes it afterwards whatever `step`
// found (a failed check never leaves the test blocked in its loop).
void whileModal(const std::function<bool(QWidget &)> &shown,
                const std::function<void(QWidget &)> &step);

} // namespace mwfixture
