#pragma once

#include "sales/raffle_records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;
struct RaffleTicketTexts;

// The raffles of the data folder, apart from the raffle window: each raffle
// is a model file in "TombolaMd" and a series file in "TombolaBdd", both
// named after the raffle.
namespace raffle {

inline constexpr int kLastTicket = 10000;
inline constexpr int kSeriesRecords = kLastTicket + 1; // record 0 is never a ticket

// The two folders, absolute, with a trailing "/"; empty when the data folder
// can't be found.
QString modelFolder();
QString seriesFolder();
QString modelPath(const QString &fileName);
QString seriesPath(const QString &fileName);

// The raffles (model file names with ".dat"), in the listing order of the
// other lists; nothing when the model folder is missing.
std::optional<QStringList> listRaffles();

// The whole series of a new raffle, as written: tickets 0 to 10000.
QByteArray seriesBytes(const QString &fileName);

enum class CreateStatus {
    Created,
    NameInUse, // its series file exists
    EmptyName,
    ModelFolderMissing,
    ModelExists,
    WriteFailed, // `error` says why; neither file was left behind
};
struct CreateResult {
    CreateStatus status = CreateStatus::Created;
    QString fileName; // with ".dat"
    QString error;
};
// Creates both files of a raffle: its series, then its default model in
// `language`, each written whole. The raffle is listed by its model, so it
// appears whole or not at all; a blank series that an interrupted creation
// left without its model is written anew.
CreateResult createRaffle(const QString &typedName, const QString &language);
// Test seam: called between the series and the model of a creation.
void setCreationStepHook(std::function<void()> hook);
// Removes the blank series that creations stopped between their two files
// left: a series no model names and with no ticket printed or sold. A
// series that holds tickets is kept. The number removed.
int removeLeftOverSeries();
// Whether a listed raffle has lost its series (a raffle an older edition of
// the program left half made): it can only be deleted.
bool seriesMissing(const QString &fileName);

enum class ModelStatus { Ok, Missing, Unreadable };
struct ModelRead {
    ModelStatus status = ModelStatus::Ok;
    TTombolaModele model;
    QString error;
};
ModelRead readModel(const QString &fileName);
// Rewrites the model of an existing raffle; Missing writes nothing.
ModelStatus saveModel(const QString &fileName, const TTombolaModele &model, QString *error);

// What is printed on the tickets, from a model.
RaffleTicketTexts ticketTexts(const TTombolaModele &model);

struct DeleteResult {
    bool anyExisted = false;
    QStringList notTrashed; // paths the trash refused
};
// Moves the model and then the series to the trash, those that exist.
DeleteResult deleteRaffle(const QString &fileName);

// One reading of a series file. Only whole records count; a ticket is one
// whose record holds its own number, so a short or damaged series offers
// only its sound tickets.
class TicketSeries {
public:
    // Nothing, with the reason in `error`, when the file can't be read or is
    // larger than a new raffle's series: never read whole then.
    static std::optional<TicketSeries> read(const QString &path, QString *error = nullptr);
    explicit TicketSeries(const QByteArray &bytes);

    int recordCount() const { return m_records; }
    // The five-digit numbers of the tickets in `state`, in file order.
    QStringList tickets(const QString &state) const;
    // The first `quantity` tickets not yet printed (1 to 10000), ascending;
    // all of them when fewer remain.
    QList<int> available(int quantity) const;

private:
    bool isTicket(int n) const;
    QString state(int n) const;
    QByteArray m_bytes;
    int m_records = 0;
};

struct MarkResult {
    QStringList marked; // five-digit numbers now printed
    QString error;      // empty when every ticket was marked
    bool ok() const { return error.isEmpty(); }
};
// Marks the tickets printed in place, one after the other: a record is
// changed only when it holds its own number.
MarkResult markPrinted(const QString &path, const QStringList &numbers);
// The same on an open series (read and write).
MarkResult markPrinted(QIODevice &series, const QStringList &numbers);

// Why a series larger than any raffle's is refused.
QString damagedSeriesText();

// How many tickets a new edition may ask for: a whole number from 1.
std::optional<int> wholeQuantity(const QString &text);

struct NewEdition {
    enum class Status { Marked, Missing, Limit, Failed };
    Status status = Status::Marked;
    int limit = 0;    // with Limit: the series' records less one
    MarkResult marks; // with Marked and Failed
};
// Takes the next `quantity` tickets not yet printed and marks them printed;
// refuses the whole quantity when fewer remain.
NewEdition newEdition(const QString &path, int quantity);

// The message of a new edition that asks for more tickets than remain.
QString limitMessage(int limit);

} // namespace raffle
