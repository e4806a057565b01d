#pragma once

#include "games/player_record.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The player bases: one file of `TBaseJoueur` records each, named
// "<name>.dat", in the "Adresses" folder of the data folder. Records are only
// appended or overwritten in place, so a player's position never changes and
// is the one way to address it (the stored `NumEnrg` is not trusted).
namespace playerbase {

// The "Adresses" folder, without trailing "/"; empty when the data folder is
// unknown.
QString folder();

// The bases of `folder`: names of its files ending in ".dat" exactly, in the
// order of the game lists; nothing when the folder does not exist.
std::optional<QStringList> list(const QString &folder);

enum class CreateResult {
    Created,
    NoText,    // nothing typed: message 382
    BlankName, // only blanks: message 388
    NoFolder,  // messages 389 + 312
    Exists,    // messages 390 + 312; the file is left alone
    Failed,    // the empty file could not be written
};
struct Creation {
    CreateResult result = CreateResult::Created;
    QString name; // the file name with ".dat"
    QString error;
};
// Creates the empty base named by what was typed (trimmed, cleaned).
Creation create(const QString &folder, const QString &typed);

// Moves a base to the trash; false when it failed or the name is no plain
// file name.
bool remove(const QString &folder, const QString &name);

// A player as the list shows it.
struct Entry {
    qint64 position = 0; // record number in the file
    QString nom, prenom;
};

// One base file. Each call opens the file and closes it again.
class File {
public:
    enum class Error { None, Missing, OpenFailed, ReadFailed, WriteFailed, Damaged, OutOfRange };

    // No player is added past this many records; readAll() refuses a larger
    // file as damaged, before reading it.
    static constexpr qint64 MaxRecords = 100000;
    static constexpr qint64 MaxSize = MaxRecords * TBaseJoueur::Size;

    explicit File(QString path);
    const QString &path() const { return m_path; }

    bool exists() const;
    // Size / 428; the bytes of a partial last record are not counted.
    qint64 recordCount() const;
    // True when the size is a whole number of records.
    bool isWhole() const;

    // Every whole record, in file order.
    std::optional<QList<TBaseJoueur>> readAll();
    std::optional<TBaseJoueur> read(qint64 position);
    // The players not deleted, in file order, each with its position.
    std::optional<QList<Entry>> activePlayers();
    // Appends a player at the end; its `NumEnrg` is the number of records
    // before it. The whole record is written or the file is left as it was
    // (WriteFailed, with the system's reason). A partial last record, left
    // by an append that was cut short, is dropped first (Damaged when that
    // fails).
    bool append(const HolderDetails &details);
    // Replaces the player at `position` by a deleted record. A partial last
    // record is dropped as by append; OutOfRange past the last record.
    bool blank(qint64 position);

    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

private:
    bool fail(Error e, const QString &text = {});
    bool openFile(QFile &f, QIODevice::OpenMode mode);
    bool writeAt(qint64 position, const TBaseJoueur &record, bool mayGrow);

    QString m_path;
    Error m_error = Error::None;
    QString m_errorString;
};

// Row of the first player whose surname begins with `prefix`, case ignored,
// searching from `start` and wrapping past the end; -1 when none does or
// the prefix is empty.
int findByPrefix(const QStringList &surnames, const QString &prefix, int start = 0);

} // namespace playerbase
