// A raffle's ticket series from outside: the tickets offered are records
// that hold their own number, and printing some marks exactly those.
#include "fuzz_support.h"

#include "sales/raffle.h"
#include "sales/raffle_records.h"

#include <QBuffer>

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("series.dat"), bytes);
    const std::optional<raffle::TicketSeries> series = raffle::TicketSeries::read(path);
    FUZZ_CHECK(series.has_value());
    FUZZ_CHECK(series->recordCount() == qsizetype(size) / TTombolaBase::Size);

    const QStringList waiting = series->tickets(QLatin1String(ticketstate::NotPrinted));
    const QStringList printed = series->tickets(QLatin1String(ticketstate::Printed));
    FUZZ_CHECK(waiting.size() + printed.size() < std::max(1, series->recordCount()));
    int previous = 0;
    for (const QString &number : waiting) {
        FUZZ_CHECK(number.size() == 5);
        const int n = number.toInt();
        FUZZ_CHECK(n > previous && n <= raffle::kLastTicket && !printed.contains(number));
        const TTombolaBase record(bytes.mid(qsizetype(n) * TTombolaBase::Size, TTombolaBase::Size));
        FUZZ_CHECK(record.text(TTombolaBase::Num) == number);
        previous = n;
    }

    // The first tickets not yet printed, as a new edition takes them.
    const int quantity = size > 0 ? data[0] % 8 + 1 : 1;
    const QList<int> free = series->available(quantity);
    FUZZ_CHECK(free.size() == std::min<qsizetype>(quantity, waiting.size()));
    QStringList numbers;
    for (int i = 0; i < free.size(); ++i) {
        numbers.append(waiting.at(i));
        FUZZ_CHECK(waiting.at(i).toInt() == free.at(i));
    }
    // A number that is no ticket of the file is never marked.
    numbers << QStringLiteral("00000") << QStringLiteral("10001") << QStringLiteral("x");

    QByteArray changed = bytes;
    QBuffer buffer(&changed);
    FUZZ_CHECK(buffer.open(QIODevice::ReadWrite));
    const raffle::MarkResult marks = raffle::markPrinted(buffer, numbers);
    FUZZ_CHECK(marks.ok() && marks.marked == numbers.first(free.size()));
    FUZZ_CHECK(changed.size() == bytes.size());
    const raffle::TicketSeries after(changed);
    FUZZ_CHECK(after.tickets(QLatin1String(ticketstate::Printed)).size()
               == printed.size() + free.size());
    // Only the state of the marked records changed.
    for (int r = 0; r * qsizetype(TTombolaBase::Size) < changed.size(); ++r) {
        const qsizetype at = qsizetype(r) * TTombolaBase::Size;
        const QByteArray was = bytes.mid(at, TTombolaBase::Size);
        const QByteArray now = changed.mid(at, TTombolaBase::Size);
        if (!free.contains(r)) {
            FUZZ_CHECK(was == now);
            continue;
        }
        TTombolaBase expected{was};
        expected.setText(TTombolaBase::EtatCarte, QString::fromLatin1(ticketstate::Printed));
        FUZZ_CHECK(TTombolaBase(now) == expected);
    }
    return 0;
}
