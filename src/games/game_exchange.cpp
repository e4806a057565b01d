/*
 * Copies a manual game between the games folder and a folder the user chooses, in either
 * direction. exportGame and importGame run the same chain of checks, each showing its own box and
 * returning Refused at the first failure. The checks are: something is chosen, the source is a
 * plain existing file, its kind is "A" or "M", and the target folder exists. After that, a copy
 * onto the source itself is reported and counts as Failed, an existing target needs the user's
 * Yes, and copy maps the copier's result to Copied, Cancelled or Failed.
 */
#include "games/game_exchange.h"

#include "games/file_copy_window.h"
#include "games/game_header.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QFileInfo>

namespace gameexchange {

namespace {

QString twoLines(int first, int second)
{
    return Lgn(first) + u'\n' + Lgn(second);
}

Outcome refused(const QString &title, const QString &text, NoticeIcon icon, QWidget *parent)
{
    notices::box(title, text, icon, Ok, NoButton, parent);
    return Outcome::Refused;
}

bool overwriteAccepted(int question)
{
    // Any answer other than mrYes counts as a refusal to overwrite.
    return MessageDlgTraduit(Lgn(0), Lgn(question), mtCustom, buttonSet({mbYes, mbNo}), 0) == mrYes;
}

Outcome copy(const QString &source, const QString &target, TFileCopy &copier, QWidget *parent)
{
    // Each CopyOutcome is mapped here; a value outside the three falls through to Failed.
    switch (copyReportingFailure(copier, source, target, parent).outcome) {
    case CopyOutcome::Done:
        return Outcome::Copied;
    case CopyOutcome::Cancelled:
        return Outcome::Cancelled;
    case CopyOutcome::Failed:
        break;
    }
    return Outcome::Failed;
}

// A copy onto the file itself would empty it: refused before the question.
bool refusedOntoItself(const QString &source, const QString &target, QWidget *parent)
{
    // checkCopyTarget serves only as a pre-check. done() lets the copy proceed; anything else is
    // reported and returns true.
    const CopyResult check = checkCopyTarget(source, target);
    if (check.done())
        return false;
    reportCopyFailure(check, parent);
    return true;
}

} // namespace

bool isExchangeable(const QString &path)
{
    const QString kind = RechercheCapMan(path);
    return kind == u"A" || kind == u"M";
}

Outcome exportGame(const QString &entry, const QString &folder, TFileCopy &copier, QWidget *parent)
{
    const QString source = gameFilePath(entry);
    if (folder.trimmed().isEmpty())
        return refused(Lgn(302), Lgn(356), NoticeIcon::Information, parent);
    if (!isPlainFileName(entry) || source.isEmpty() || !QFileInfo(source).isFile())
        return refused(Lgn(302), twoLines(313, 312), NoticeIcon::Information, parent);
    if (!isExchangeable(source))
        return refused(Lgn(358), twoLines(357, 312), NoticeIcon::Error, parent);
    if (!QFileInfo(folder).isDir())
        return refused(Lgn(302), twoLines(359, 360), NoticeIcon::Information, parent);
    // entry has passed isPlainFileName, so it is joined to the chosen folder as a single file
    // name.
    const QString target = folder + u'/' + entry;
    if (refusedOntoItself(source, target, parent))
        return Outcome::Failed;
    if (QFileInfo::exists(target) && !overwriteAccepted(361))
        return Outcome::Declined;
    return copy(source, target, copier, parent);
}

Outcome importGame(const QString &file, TFileCopy &copier, QWidget *parent)
{
    if (file.trimmed().isEmpty())
        return refused(Lgn(302), Lgn(364), NoticeIcon::Information, parent);
    if (!QFileInfo(file).isFile())
        return refused(Lgn(302), twoLines(365, 312), NoticeIcon::Information, parent);
    if (!isExchangeable(file))
        return refused(Lgn(367), twoLines(366, 312), NoticeIcon::Error, parent);
    const QString folder = gamesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return refused(Lgn(302), twoLines(368, 369), NoticeIcon::Information, parent);
    // Import keeps the file's own name, which must be plain before it is joined to the games
    // folder.
    const QString name = QFileInfo(file).fileName();
    if (!isPlainFileName(name))
        return refused(Lgn(302), twoLines(365, 312), NoticeIcon::Information, parent);
    const QString target = folder + u'/' + name;
    if (refusedOntoItself(file, target, parent))
        return Outcome::Failed;
    // Declined returns before any copy, so the existing file in the games folder stays as it was.
    if (QFileInfo::exists(target) && !overwriteAccepted(370))
        return Outcome::Declined;
    return copy(file, target, copier, parent);
}

} // namespace gameexchange
