#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QRandomGenerator;

// Services on the header (record 0) of a game file, used by every window that
// picks a game. `NmFl` is a game's file name with its ".dat", as the game
// lists show it; the file lies in the games folder. Each call opens the file,
// reads what it needs and closes it again: nothing is cached. Only the
// barcode ids the disk refused are remembered, for the rest of the run.

// The games folder ("Cartes" of the data folder), without trailing "/";
// empty when the data folder is unknown.
QString gamesFolder();
// gamesFolder() + "/" + NmFl; empty when the data folder is unknown.
QString gameFilePath(const QString &NmFl);

// Game kind: the header's `DispC` ("US" for bingo, empty for lotto) when
// record 0 is a header (`Num` reads as 0); empty when the file is missing,
// too short or record 0 is no header. Every value but "US" means lotto.
QString RechercheTypeTir(const QString &NmFl);
// The program mark (`DispA`) of the header, else empty.
QString RechercheTypeTirLg(const QString &NmFl);
// As RechercheTypeTir for a game file anywhere (full path).
QString RechercheTypeTirLgChem(const QString &ChemEtNmFl);

// The kind letter of the game file at `path` (full path), the one test of the
// windows that copy or merge whole games: the header's `Tel` ("A" automatic,
// "M" manual) when record 0's `Num` reads as 0; empty when `Num` is another
// number or the file is missing; "Z" when the file can't be read (shorter
// than one record) or `Num` is no number.
QString RechercheCapMan(const QString &path);

// The game's barcode id as stored (seven digits and ten spaces), created and
// written into the header first when it has none. Empty when the file is
// missing, unreadable or has no header, or when the disk refused the new id:
// then `error` says why, the file named, and the caller tells it and uses
// no code. Reports nothing itself.
// `rng` draws the new id; nullptr takes the process generator.
QString CreationEnregistrementCodeBarre(const QString &NmFl, QRandomGenerator *rng = nullptr,
                                        QString *error = nullptr);
// The stored id (`InfMB`) when record 0's card line begins with "00000",
// else empty. Empty too for an id the disk refused in this run of the
// program: the header may still be read to hold it when its take-back was
// refused as well.
QString RechercheCodeBarre(const QString &NmFl);
// Writes a new id into the header in place when record 0's card line begins
// with "00000". True when written and on the disk; when the file could not
// be opened for writing, or the write or its sync failed, `error` says why
// (the file named), and a header written is given its old id back. A
// refused id is never the game's in this run, and `error` says so when the
// header could not be given its old id back.
bool CreaEnrgCodeBarre(const QString &NomFich, QRandomGenerator *rng = nullptr,
                       QString *error = nullptr);
// What is told when the game's new id could not be written (`error` as
// CreationEnregistrementCodeBarre gave it); the caller adds what was not done.
QString barcodeNotWrittenText(const QString &error);
// A new id: uniform from 1 to 9,989,998, as seven digits.
QString RandomIdCarte(QRandomGenerator *rng = nullptr);

// "0000042" for 42.
QString barcodeIdText(int id);
// The id as the header stores it: left-justified in 17 characters ("%-17.17s").
QString storedBarcodeId(QStringView id);
// The 12 digits of a card's EAN-13 code before its check digit: the trimmed
// id followed by the card number in five digits.
QString cardBarcode(QStringView barcodeId, int card);

// The scanner rule: when the last 12 characters typed are digits and their
// first 7 equal the trimmed id of the chosen game, the last 5 name the card.
// Card 0 (the header) is never a card.
std::optional<int> cardFromScan(QStringView typed, QStringView barcodeId);

// Collects what a scanner types into a window; a recognised card clears it.
class ScanBuffer {
public:
    std::optional<int> add(QChar typed, QStringView barcodeId);
    void clear() { m_text.clear(); }
    const QString &text() const { return m_text; }

private:
    QString m_text; // the last 12 characters at most
};
