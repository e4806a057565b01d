#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class RandomSource;

// The merge of manual games typed on several PCs: the list of files to merge
// with their state and origin, the rule for checking a row, and the merge
// itself, which builds the new game whole before it is written once. The
// merge window (manual_merge_window.h) only wires widgets to these.
namespace manualmerge {

inline constexpr int MaxFiles = 10; // `NbMaxFichiers`

// Where a listed file lies (`TST_ETAT_FIC`).
inline constexpr QStringView GamesFolder = u"*Nm*";
inline constexpr QStringView OtherFolder = u"*Ext*";
inline constexpr QStringView NotMergeable = u"*Err*";

// The merge tag turns a "NOUV" file of the games folder into this state.
inline constexpr QStringView MergeResultState = u"RFUS";

} // namespace manualmerge

// A file to merge: its name with ".dat" and its folder with a final "/".
struct MergeSource {
    QString name;
    QString folder;
    QString path() const { return folder + name; }
};

// One row of the merge list.
struct MergeRow {
    QString name;          // file name with ".dat"
    QString state;         // "NOUV", "MAJP", "MAJN", "ERR" or "RFUS"
    QString location;      // full path (games folder) or the file's folder, with "/" (integrated)
    QString identity;      // installation the file comes from
    QString place;         // "*Nm*", "*Ext*" or "*Err*"
    bool external = false; // handed over by the integration
    // Why the file is cut short, the file named; empty for a whole file.
    QString damage;

    // The file itself.
    QString path() const;
    // The file as a merge takes it.
    MergeSource source() const;
    // Third column: what the state means, the folder of an integrated file,
    // or the damage of a file cut short.
    QString stateText() const;
    // Fourth column: the state code, empty for "ERR" and a file cut short.
    QString code() const;
};

// The manual games of the games folder of one kind (`CreationListeFichiersManuels`
// and the places of `RemplissageLW`), in the order of the game lists, each
// from one pass over the file. A file that can't be read as a game is left
// out; one whose slots can't be counted is listed as "ERR", one cut short
// with its damage. `progress` gets the files seen and their number after
// each file.
QList<MergeRow> listMergeCandidates(bool bingo,
                                    const std::function<void(int seen, int total)> &progress = {});

// The row of a file handed over by the integration; nothing for a file whose
// state is "ERR" (it is not added). A file cut short is listed with its damage.
std::optional<MergeRow> integratedMergeRow(const QString &name, const QString &folder,
                                           const QString &identity);

// The origin label of each identity (`ListerUniqueShaNmMajLW`): "Sur ce Pc"
// for an empty one or this installation's, "Pc Externe N°: k " for the others,
// numbered by their order ignoring case.
QStringList originLabels(const QStringList &identities, const QString &ownIdentity);

// What a click on an unchecked row gives (`sListview1Click`).
struct CheckDecision {
    bool check = false;
    bool limitReached = false; // 10 rows checked already: the limit box
    bool notMergeable = false; // not "NOUV": the invalid-file box
    bool damaged = false;      // cut short: the unusable-source box with its damage, alone
};
CheckDecision decideCheck(const QString &code, int checkedCount);
CheckDecision decideCheck(const MergeRow &row, int checkedCount);
QString limitReachedText();
QString notMergeableText();

struct MergeOutcome {
    QByteArray file;    // the new game, merge tag included; empty when a source failed
    QStringList errors; // the error list's lines
    std::optional<MergeSource> unusable; // a source gone, unreadable, cut short or no longer "NOUV"
    QString damage; // why the unusable source is cut short, the file named; empty otherwise
};

// Copies the cards of the sources, in order, into a blank manual game
// (`CreaCarteTransfertFus`) and tags the result. A source cut short stops it
// as one that can't be read: its cards past the cut would be missing. Only
// cards are copied: a record in state "Z" is skipped, and one whose `Num`
// is not 1 to 10,000 or whose card line does not begin with that number is
// reported and skipped. A card whose number an earlier file gave is
// reported and not copied.
// `fileBegun` gets 1, 2, ... as each source is begun.
MergeOutcome CreaCarteTransfertFus(const QByteArray &blank, const QList<MergeSource> &sources,
                                   const std::function<void(int begun)> &fileBegun = {});

// The "Fichier invalide." box of a source that can't be read, with the damage
// of one cut short after it.
void reportUnusableSource(const MergeSource &source, QWidget *parent, const QString &damage = {});

// What a merge may change for a test; a default request is the program's.
struct MergeOptions {
    QString folder;                 // games folder; gamesFolder() when empty
    RandomSource *random = nullptr; // of the new lotto game
    QWidget *parent = nullptr;
    // Once the new game is written, before "Traitement terminé.": the window
    // shows the error lines there.
    std::function<void(const QStringList &errors)> merged;
};

enum class MergeRun {
    Refused,  // a check said why; nothing written
    Declined, // the user answered No
    Failed,   // a source or the write failed and said so; nothing written
    Merged,
};

// `BtnLanctFusionClick` from its checks on: the name, at least 2 sources, the
// name free, the question, every source still there, whole and "NOUV" and at most
// 10 of them; then the new game built whole, written once, and "Traitement
// terminé.".
MergeRun mergeManualGames(bool bingo, const QString &name, const QList<MergeSource> &sources,
                          const MergeOptions &options = {});
