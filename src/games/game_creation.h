#pragma once

#include "games/card_record.h"
#include "platform/file_writes.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class CardGenerator;
class RandomSource;

enum class GameKind { Lotto, Bingo };

// What an automatic game is made of. The defaults are the program's; the
// header capacity of a lotto game is "10000" with the English texts.
struct CreationSettings {
    GameKind kind = GameKind::Lotto;
    int cards = 10000; // `QteTir`
    int sheets = 200;  // `QtéPlc`, lotto only
    QDate date;        // creation date; today when null
    QString mark;      // program mark; `STR_VERSION_PRG` when empty
    bool englishCapacity = false;

    // The settings of a new game of that kind in the current language.
    static CreationSettings forKind(GameKind kind);
};

enum class CreationPhase { Cards, Sheets, Writing };
// Called after each record (cards), each sheet and before the write; value
// runs from 1 to maximum.
using CreationProgress = std::function<void(CreationPhase phase, int value, int maximum)>;

// Builds the records of a new automatic game in memory.
class GameCreator {
public:
    GameCreator(RandomSource &random, CreationSettings settings);
    ~GameCreator();

    // Record `Place` of a lotto or bingo game: the header for 0, else a card.
    TCarte GenerePersonneAlea(int Place);
    TCarte GenerePersonneAleaBB(int Place);
    // The six records of sheet `group` (1-based), the first at `firstRecord`.
    std::array<TCarte, 6> sheetRecords(int firstRecord, int group);

    // The whole file: header, cards and, for lotto, the sheets.
    // Throws GenerationStuck when a generation loop hits its cap.
    QByteArray build(const CreationProgress &progress = {});

    const CreationSettings &settings() const { return m_settings; }
    // Records in the file: 1 + cards (+ 6 * sheets for lotto).
    int recordCount() const;

private:
    // Writes card `Place` (or the header's common fields) into a zeroed record.
    void writeCard(char *record, int Place);

    TCarte m_cardTemplate; // the fields every card of this game shares
    std::unique_ptr<CardGenerator> m_generator;
    CreationSettings m_settings;
    QString m_dateText;
};

struct CreationOutcome {
    bool ok = false;
    bool nameTaken = false; // a file of that name appeared; nothing was replaced
    QString error;          // for the record; the window shows its own box
    QString writeError;     // the system's reason when the file could not be written
};

// Creates the game file `path` (which must not exist yet): builds every record
// with one generator seeded once, then writes the file in one go.
CreationOutcome createAutomaticGame(const QString &path, const CreationSettings &settings,
                                    RandomSource &random, const CreationProgress &progress = {});

// The checks before a creation, in their order.
enum class NameCheck { Ok, EmptyName, NoGamesFolder, NameTaken };
struct NameCheckResult {
    NameCheck check = NameCheck::Ok;
    QString path; // the game file to create
};
// `typed` is trimmed and cleaned by TraiteNomFic; `folder` is the games folder.
NameCheckResult checkNewGameName(const QString &typed, const QString &folder);
