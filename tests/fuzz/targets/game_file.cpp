// A game file from outside (a copied or damaged ".dat"): its header and
// every record, and the record codec's round trip.
#include "fuzz_support.h"

#include "games/card_line.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_header.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("game.dat"), bytes);

    RechercheTypeTirLgChem(path);
    GameFile file(path);
    if (!file.open())
        return 0;
    const qint64 last = file.lastCard();
    FUZZ_CHECK(last >= 0 && last < file.recordCount() + 1);
    if (const auto records = file.readAll()) {
        FUZZ_CHECK(records->size() == file.recordCount());
        for (const TCarte &record : *records) {
            // What was read is what is written back, byte for byte.
            TCarte copy;
            for (int f = 0; f < TCarte::FieldCount; ++f)
                copy.setText(TCarte::Field(f), record.text(TCarte::Field(f)));
            FUZZ_CHECK(TCarte(copy.bytes()).bytes() == copy.bytes());
            for (int f = 0; f < TCarte::FieldCount; ++f)
                FUZZ_CHECK(copy.text(TCarte::Field(f)) == record.text(TCarte::Field(f)));
            cardline::parse(record.text(TCarte::LgnCarte));
        }
    }
    ownCardsInState(file, QStringLiteral("V"), last);
    return 0;
}
