// A player base file from outside (copied, or damaged by a crash): every
// record, the players listed, the record codec's round trip, and an append
// and a deletion that keep every other record as it was.
#include "fuzz_support.h"

#include "games/player_base.h"

#include <QFile>

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("players.dat"), bytes);

    playerbase::File file(path);
    const qint64 count = file.recordCount();
    FUZZ_CHECK(count == qint64(size) / TBaseJoueur::Size);
    const auto records = file.readAll();
    FUZZ_CHECK(records.has_value());
    FUZZ_CHECK(records->size() == count);
    qint64 shown = 0;
    for (qint64 i = 0; i < count; ++i) {
        const TBaseJoueur &record = records->at(i);
        // Read byte for byte, and written back byte for byte.
        FUZZ_CHECK(record.bytes() == bytes.mid(i * TBaseJoueur::Size, TBaseJoueur::Size));
        FUZZ_CHECK(TBaseJoueur(record.bytes()).bytes() == record.bytes());
        // The details as read survive being stored again in a fresh record.
        const HolderDetails details = record.details();
        FUZZ_CHECK(TBaseJoueur::player(record.numEnrg(), details).details() == details);
        if (!record.hidden())
            ++shown;
    }

    const auto players = file.activePlayers();
    FUZZ_CHECK(players.has_value() && players->size() == shown);
    qint64 previous = -1;
    for (const playerbase::Entry &e : *players) {
        FUZZ_CHECK(e.position > previous && e.position < count);
        previous = e.position;
    }

    const HolderDetails added{
        QStringLiteral("Dupré"), QStringLiteral("Zoé"),   QStringLiteral("1 rue"), QString(),
        QStringLiteral("75001"), QStringLiteral("Paris"), QStringLiteral("0102")};
    // A partial last record is dropped by the first write: every later
    // record stays in step.
    FUZZ_CHECK(!file.blank(count) && file.error() == playerbase::File::Error::OutOfRange);
    FUZZ_CHECK(file.append(added));
    FUZZ_CHECK(file.recordCount() == count + 1 && file.isWhole());
    const auto last = file.read(count);
    FUZZ_CHECK(last && last->numEnrg() == count && !last->hidden() && last->details() == added);
    if (count > 0) {
        FUZZ_CHECK(file.blank(0));
        const auto first = file.read(0);
        FUZZ_CHECK(first && first->hidden() && first->details() == HolderDetails{});
    }
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // Only the first record was replaced and one appended, after the whole
    // records.
    const qint64 whole = count * TBaseJoueur::Size;
    FUZZ_CHECK(after.size() == whole + TBaseJoueur::Size);
    const qint64 kept = count > 0 ? TBaseJoueur::Size : 0;
    FUZZ_CHECK(after.mid(kept, whole - kept) == bytes.mid(kept, whole - kept));
    return 0;
}
