// The from, to and series fields (lines of the input; the first byte picks
// the raffle's variant): a valid text names only cards 1 to 10000, and what
// a list selects is exactly what the text names.
#include "fuzz_support.h"

#include "games/series_selection.h"

int fuzz(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto variant = data[0] & 1 ? series::Variant::Raffle : series::Variant::Standard;
    const QStringList fields =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))
            .split(u'\n');
    const auto wanted =
        series::VerActSL(fields.value(0), fields.value(1), fields.value(2), variant);
    if (!wanted)
        return 0;
    static const QStringList items = [] {
        QStringList list;
        for (int n = 1; n <= 10000; n += 7)
            list << QString::number(n).rightJustified(5, u'0');
        return list;
    }();
    const QList<int> numbers = wanted->numbers();
    for (int n : numbers)
        FUZZ_CHECK(n >= 1 && n <= 10000);
    for (int row : series::matchingRows(items, *wanted))
        FUZZ_CHECK(std::binary_search(numbers.begin(), numbers.end(), items[row].toInt()));
    return 0;
}
