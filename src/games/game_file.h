#pragma once

#include "games/card_record.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string_view>

class QWidget;

// A game file: packed 573-byte `TCarte` records and nothing else; record n
// begins at byte n * 573. The record count is always taken from the file's
// size, never from the header, so no reader goes past the end.
class GameFile {
public:
    enum class Mode { Read, ReadWrite };
    enum class Error {
        None,
        Missing,    // no file at that path
        OpenFailed, // exists but can't be opened
        TooShort,   // not even a whole header record
        TooLarge,   // larger than any game can be: damaged, never read
        ReadFailed,
        WriteFailed, // fewer bytes written than a record, or the flush failed
        OutOfRange,  // a record number past the last record
        NotOpen,
        CutShort, // fewer records than its kind implies, or a partial last one: damaged
    };

    // The largest game file of any kind: a blank manual bingo game (header
    // and 12,000 card slots) is the largest the program writes.
    static constexpr qint64 MaxRecords = 12001;
    static constexpr qint64 MaxSize = MaxRecords * TCarte::Size;

    explicit GameFile(QString path);
    ~GameFile();
    GameFile(const GameFile &) = delete;
    GameFile &operator=(const GameFile &) = delete;

    const QString &path() const { return m_path; }

    // Opens an existing game file. A file shorter than one record or larger
    // than MaxSize is refused before anything is read.
    bool open(Mode mode = Mode::Read);
    // As open(); on failure shows the caller's error box (title, text) first.
    bool openOrReport(Mode mode, const QString &title, const QString &text,
                      QWidget *parent = nullptr);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    // File size / 573 as it was when the file was opened; trailing bytes of a
    // partial record are ignored. A file cut short by another program while
    // open makes a read fail, never return part of a record.
    qint64 recordCount() const;

    // Record n, or nothing (error() says why).
    std::optional<TCarte> read(qint64 n);
    // Rewrites record n in place; it must already exist. Checks that the
    // whole record was written and flushed.
    bool write(qint64 n, const TCarte &record);
    // Puts the records written through this handle on the disk. A write the
    // system took sits in its memory until its writeback, up to half a
    // minute later, and a power cut meanwhile undoes it: an operation that
    // writes records calls this once, after its last record and before it
    // tells the organiser the work is done. False (WriteFailed, with the
    // system's reason) when the disk refused: the operation failed.
    bool sync();
    // Every record at once, in order.
    std::optional<QList<TCarte>> readAll();

    // The header's capacity (`Ville`, the number of the last record), bounded
    // by the records really in the file: scans from 1 to lastCard() stay
    // inside it whatever the header says. The last record when the capacity
    // is no number; -1 when the header can't be read.
    qint64 lastCard();

    // False when the file is shorter than its header implies (see
    // requiredRecords) or ends in a partial record: it was cut short and is
    // damaged, and error() is CutShort, whose text names the file and says
    // what it holds against what it should hold. A longer file is whole: a
    // manual game of the older format has cards appended after a header that
    // kept its count.
    bool isWhole();

    // The records a game with this header must hold: the header, then the
    // records its capacity counts and, for an automatic lotto game whose
    // header counts its 10,000 cards alone (the English header and the sample
    // game's), the 1,200 records of its 200 sheets after them. 1 when the
    // capacity is no number.
    static qint64 requiredRecords(const TCarte &header);

    // Why the game file at `path` is cut short (as errorString() says it, the
    // file named), or nothing: a whole file, or one that can't be opened or
    // read at all, which its reader tells in its own way. Opens the file to
    // read and closes it again; writes nothing.
    static std::optional<QString> cutShortReason(const QString &path);

    Error error() const { return m_error; }
    // Why, in the organiser's language, with the system's reason.
    QString errorString() const;

    // Record 0 of the game file at `path`, or nothing when the file is
    // missing, unreadable or too short; the file is closed again.
    static std::optional<TCarte> readHeader(const QString &path);

private:
    bool fail(Error e);

    QString m_path;
    QFile m_file;
    qint64 m_records = 0;         // taken at open
    bool m_partialRecord = false; // bytes of a partial record after the last whole one
    // What a file found cut short holds and what it should hold, in cards.
    qint64 m_cardsHeld = 0, m_cardsRequired = 0;
    Error m_error = Error::None;
    int m_syncFailure = 0;  // the error number of the last failed sync
    int m_writeRefusal = 0; // the error number of a write refused before it began
};

// The five-digit number of card n when record n holds its own card (its Num
// and the number part of its card line both say n) in state `state`. Writers
// go by the card's number, so a record holding another card must never be
// taken for card n.
std::optional<QString> ownCardIn(const TCarte &card, const QString &state, qint64 n);

// The numbers of every card in `state` whose record holds its own card,
// records 1 to `last` in order; nullopt when a record can't be read.
std::optional<QStringList> ownCardsInState(GameFile &file, const QString &state, qint64 last);

// Every whole record of the game file at `path`, in order, as raw bytes, read
// a block at a time so that memory stays bounded; `visit` returns false to
// stop. False when the file is missing or can't be read to its end.
bool scanRawRecords(const QString &path, const std::function<bool(const char *record)> &visit);
// The bytes of a counted field of a raw record, its length clamped to the field.
std::string_view rawFieldText(const char *record, TCarte::Field field);
