// A card line as a game file or a paste holds it: parsed, then built again.
#include "fuzz_support.h"

#include "games/card_line.h"
#include "platform/win1252.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QString line =
        win1252::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    const auto parsed = cardline::parse(line);
    if (!parsed)
        return 0;
    FUZZ_CHECK(parsed->number >= 0 && parsed->number <= 99999);
    for (const QString &cell : parsed->cells) {
        FUZZ_CHECK(cell.size() == 2);
        const int n = cardline::cellNumber(cell);
        FUZZ_CHECK(n >= 0 && n <= 99);
    }
    // Building it again gives the line back, and the line parses the same.
    const QString built = cardline::build(parsed->number, parsed->cells);
    FUZZ_CHECK(built == line);
    const auto again = cardline::parse(built);
    FUZZ_CHECK(again && again->number == parsed->number && again->cells == parsed->cells);
    return 0;
}
