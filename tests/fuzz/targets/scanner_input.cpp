// What a barcode scanner (or anything else) types into a window: the first
// seven bytes are the game's id, the rest is typed one character at a time.
#include "fuzz_support.h"

#include "games/game_header.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QString all = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString id = storedBarcodeId(all.left(7));
    const QString typed = all.mid(7);
    if (const auto card = cardFromScan(typed, id)) {
        FUZZ_CHECK(*card >= 1 && *card <= 99999);
        // Only the last twelve characters count, and they spell the card's code.
        FUZZ_CHECK(typed.right(12) == cardBarcode(id, *card));
    }
    ScanBuffer buffer;
    for (QChar c : typed)
        if (const auto card = buffer.add(c, id))
            FUZZ_CHECK(*card >= 1 && cardFromScan(cardBarcode(id, *card), id) == card);
    return 0;
}
