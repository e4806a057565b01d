#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TFileCopy;

// Files of older editions of the program, in their own folders beside the
// current data folder ("Taqueral", "TaqueralPlus1", "TaqueralPlus2",
// "Taqueral2" under the data home): the takeover of one file into the same
// folder of the current data, and the conversion of the older record formats
// under a new name. The older folders are only read. Each sequence shows its
// own boxes; the windows only hold the choices.
namespace oldereditions {

// The four older roots, in the order they are visited (root index 0 to 3).
const QStringList &olderRoots();

// One kind of data the takeover offers: its caption, and its folders with
// their tag bases, in the order they are listed.
struct TakeoverKind {
    QString caption;
    QList<QPair<QString, int>> folders; // folder name, tag base
};
enum KindIndex : int {
    Cartes,
    PersoPres,
    Adresses,
    Images,
    Affiches,
    Resultat,
    Tombola_Bases,
    Tombola_Modele,
    MasquesBNG,
    KindCount
};
const QList<TakeoverKind> &takeoverKinds();

// One entry of an older folder; the tag (tag base + root index) tells where
// it comes from.
struct OlderEntry {
    QString name;
    int tag = 0;
};

// `CreationListe` for every folder of a kind and every root: all entries but
// "." and ".." (hidden ones and sub-folders too), in the file system's order.
QList<OlderEntry> listKind(int kind);

// The folder of a tag in its older root, without trailing "/"; empty for an
// unknown tag or when the data home is unknown.
QString olderFolderOfTag(int tag);
// The folder of the same name in the current data folder.
QString currentFolderOfTag(int tag);

enum class Outcome {
    Refused,   // a check stopped it (its box was shown)
    Declined,  // the user kept the file that was there
    Done,      // written; "Recupération Terminée" was shown
    Cancelled, // the copy was cancelled: nothing changed
    Failed,    // the write failed (its error box was shown)
};

// `LancementRecup_Cartes`: the game `name` of the older "Cartes" folder of
// `tag`, rewritten (current records) or converted (older records) into the
// games folder and stamped with the program mark.
Outcome LancementRecup_Cartes(const QString &name, int tag, QWidget *parent = nullptr);
// `LancementRecup_Global`: any other file, copied whole into the folder of
// the same name; an address file of older records is converted into a
// player base instead.
Outcome LancementRecup_Global(const QString &name, int tag, TFileCopy &copier,
                              QWidget *parent = nullptr);

// The conversion window's older folders, in the order they are listed.
enum class ConversionKind { Game, Players, Copy };
struct OlderFolder {
    QString root;   // "/Taqueral/"
    QString folder; // "Cartes"
    QString label;  // type label of its lines
    ConversionKind kind;
    QString currentFolder; // path field of the current data ("/…/Cartes/")
};
QList<OlderFolder> conversionFolders();

// One line of the conversion window.
struct ConversionLine {
    QString label, name, path;
};
// `RecupInfosPourLw` for the eight folders: entries whose name ends with
// ".dat", compared with case.
QList<ConversionLine> conversionLines();

// `BtnValiderRepriseClick` steps 2 to 11 for the chosen line and the typed
// names. True when the new file was written.
bool convertOlderFile(const ConversionLine &line, const QString &oldName, const QString &newName,
                      TFileCopy &copier, QWidget *parent = nullptr);

} // namespace oldereditions
