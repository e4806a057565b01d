#pragma once

#include "games/card_record.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>

class CardGenerator;
class QWidget;
class RandomSource;

// The file routines of manual games (`CreaTirExt`): blank lotto and bingo
// files whose every card slot exists, numbered, empty and in state "Z", so a
// paper card is typed in at the record of its own number; the counts and the
// status of a manual file; the free-or-used test of a card number.
//
// A game name is trimmed and loses a final ".dat" (any case); the file is the
// games folder's base + ".dat". The path mode "FsLt" means the name is a full
// path, used as it stands; "Lt" and "Bn" mean a game of the games folder.
namespace manualgame {

inline constexpr QStringView Lotto = u"Lt";
inline constexpr QStringView Bingo = u"Bn";
inline constexpr QStringView FullPath = u"FsLt";

inline constexpr int LottoCards = 10000;
inline constexpr int BingoCards = 12000;
inline constexpr int Series = 200; // random series of six cards after the lotto cards

// Step texts of the progress dialog during a creation.
inline constexpr QStringView StepStart = u"Début - Création du tirage";
inline constexpr QStringView StepCards = u"Préparation en cours...";
inline constexpr QStringView StepSeries = u"Fin - Création du tirage";

} // namespace manualgame

// The name trimmed, without a final ".dat" in any case.
QString manualGameBase(const QString &name);
// The file of a manual game for a path mode ("FsLt", else the games folder).
QString manualGamePath(QStringView mode, const QString &name);

// Lines of blank cards: the number in five digits, ",", then 27 cells "00"
// (lotto) or 25 cells "00" with "ZZ" as cell 13 (bingo).
QString LigneVideLoto(const QString &number);
QString LigneVideBingo(const QString &number);

// What every blank record of one creation shares.
struct BlankFileSettings {
    QDate date;                   // creation date; today when null
    QString mark;                 // program mark; `STR_VERSION_PRG` when empty
    bool englishCapacity = false; // lotto header capacity "10000" in place of "11200"

    // A creation of today in the current language.
    static BlankFileSettings current();
};

// Blank record n of a manual lotto or bingo game; record 0 is the header.
TCarte EnregistrementVideLoto(int n, const BlankFileSettings &settings);
TCarte EnregistrementVideBingo(int n, const BlankFileSettings &settings);
// The six records of random series `group` (1-based), the first at `firstRecord`.
std::array<TCarte, 6> blankSeriesRecords(int firstRecord, int group, CardGenerator &generator);

enum class BlankStep { Cards, Series };
// Called after each card record and each series; value runs from 1 to maximum.
using BlankProgress = std::function<void(BlankStep step, int value, int maximum)>;

// The whole blank files, built in memory: 11,201 records for lotto (header,
// 10,000 blank cards, 200 random series), 12,001 for bingo.
QByteArray blankLottoFile(RandomSource &random, const BlankFileSettings &settings,
                          const BlankProgress &progress = {});
QByteArray blankBingoFile(const BlankFileSettings &settings, const BlankProgress &progress = {});

// What a creation may change for a test; a default request is the program's.
struct ManualCreationOptions {
    QString folder;                 // games folder; gamesFolder() when empty
    RandomSource *random = nullptr; // a fresh generator when null
    BlankFileSettings settings;     // BlankFileSettings::current() when its date is null
    QWidget *parent = nullptr;      // of the boxes
    // Completes the blank file before it is written (a merge copies its
    // cards in); false abandons the creation, the filler having said why.
    std::function<bool(QByteArray &file)> fill;
};

enum class ManualCreation {
    NotAKind, // neither "Lt" nor "Bn": nothing done
    Refused,  // a check failed and said why; nothing written
    Written,
    WriteFailed, // the error box was shown; nothing left under the game's name
    Abandoned,   // the filler gave up; nothing written
};

// Creates the blank file of kind "Lt" or "Bn" under the typed name, with the
// checks and their boxes, the progress dialog, the completion box (lotto only
// with the flag "Y", bingo always), then the game lists and, for lotto, the
// recent games. The file is written once, whole: a failed write leaves no
// game behind and changes no list.
ManualCreation createManualGame(QStringView kind, const QString &name, QStringView flag,
                                const ManualCreationOptions &options = {});
// The program's creation; true when a file was written.
bool CreationFichierManuel(QStringView kind, const QString &name, QStringView flag,
                           QWidget *parent = nullptr);

// One pass over a manual file: what the counts and the status are made of.
struct ManualFileSummary {
    enum class Access { Readable, Missing, Unreadable };
    Access access = Access::Missing;
    int blankSlots = 0; // card number not "00000" and state "Z"
    int numbered = 0;   // card line not beginning with "00000"
    int nextNumber = 0; // highest card number of a record not "Z", plus 1
};
ManualFileSummary summarizeManualFile(const QString &path);

// "ERR" (unreadable), "NOUV" (at least 10 blank slots: the current format),
// "MAJN" (older format with at least 10,000 numbered records: too large to
// update) or "MAJP" (older format that can be updated; also a missing file).
QString manualFileStatus(const ManualFileSummary &summary);

QString EtatFichierManuel(QStringView mode, const QString &name);
// Blank slots; 0 for a missing file, -1 for an unreadable one.
int CompteEmplacementsVides(QStringView mode, const QString &name);
// Numbered records; 0 for a missing file, -1 for an unreadable one.
int CompteEnregistrementsNumerotes(QStringView mode, const QString &name);
// The number to propose next: 1 when no card is used; 0 for a missing file,
// -1 for an unreadable one. Not bounded: with card 10000 used it is 10001.
int ProchainNumeroCarte(QStringView kind, const QString &name);

// Whether a card number of a manual game of the games folder is in use.
enum class CardNumberUse {
    NoNumber,    // nothing typed
    Free,        // its slot is blank (state "Z")
    Used,        // its record holds the card, in a state other than "Z"
    MissingFile, // the game file is gone
    Unreadable,  // no such record, not a number, or the file can't be read
};
CardNumberUse cardNumberUse(const QString &name, const QString &number);
// The text that follows the number in the entry windows: " est disponible.",
// " est utilisé - la carte est modifiable.", " > Saisir un numéro de carte.";
// empty for a missing or unreadable file.
QString cardNumberUseText(CardNumberUse use);

// The manual games of the games folder, in the one order of the game lists;
// an unreadable file is skipped. With no games folder setting: the one item
// "Réinitialiser l'application ..." (message 575).
QStringList listManualGames();
