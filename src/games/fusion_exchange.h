#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QWidget;
class TFileCopy;

// Moving a manual game between PCs for a merge: the extraction tags a game of
// the games folder and copies it to a folder of the user's choice; the
// integration checks a file wherever it lies (kind and signature) before the
// merge window lists it. Each step that stops says why in its box.
namespace fusionexchange {

// Shown by the windows while nothing is chosen.
inline constexpr QStringView NothingChosen = u"...";

enum class Extraction {
    Refused,   // a check stopped it (its box was shown); nothing written
    Declined,  // the user kept the copy that was there
    Failed,    // tagging or copying failed (its box was shown)
    Cancelled, // the copy was cancelled: the target is as it was
    Extracted,
};

// Tags the game `name` (with its ".dat") of the games folder and copies it
// into `folder` (the label's text: "..." when none is chosen).
Extraction extractForMerge(const QString &name, const QString &folder, TFileCopy &copier,
                           QWidget *parent = nullptr);

// A file accepted for the merge: its name, its folder with a final "/", and
// the identity of the installation that extracted it.
struct IntegratedFile {
    QString name;
    QString folder;
    QString identity;
};

// Checks the file `name` in `folder` (the labels' texts) for a merge of kind
// "Lt" or "Bn": a readable game of that kind whose signature matches the
// identity it carries. Nothing when refused (its box or notice was shown).
std::optional<IntegratedFile> integrateForMerge(const QString &folder, const QString &name,
                                                QStringView kind, QWidget *parent = nullptr);

} // namespace fusionexchange
