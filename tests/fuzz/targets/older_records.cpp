// A file of an older edition (games of 507-byte records, addresses of
// 164-byte records, or anything else found in its folders): the record-size
// checks, and the conversions, whose results must be clean current records.
#include "fuzz_support.h"

#include "games/card_record.h"
#include "games/older_records.h"
#include "games/player_record.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString mark = QStringLiteral("AR");

    const int game = gameRecordStride(bytes);
    FUZZ_CHECK(game == 0 || game == TCarte::Size || game == oldercard::Size);
    FUZZ_CHECK(game == 0 || bytes.size() % game == 0);
    const int address = addressRecordStride(bytes);
    FUZZ_CHECK(address == 0 || address == TBaseJoueur::Size || address == olderaddress::Size);
    FUZZ_CHECK(address == 0 || bytes.size() % address == 0);

    // Converted games are current records that a rewrite leaves as they are.
    const QByteArray converted = CreaCarteTransfert(bytes, mark);
    FUZZ_CHECK(converted.size() == bytes.size() / oldercard::Size * TCarte::Size);
    FUZZ_CHECK(rewriteCardRecords(converted, mark) == converted);
    if (!converted.isEmpty())
        FUZZ_CHECK(TCarte(converted.left(TCarte::Size)).text(TCarte::DispA) == mark);

    const QByteArray rewritten = rewriteCardRecords(bytes, mark);
    FUZZ_CHECK(rewritten.size() == bytes.size() / TCarte::Size * TCarte::Size);
    FUZZ_CHECK(rewriteCardRecords(rewritten, mark) == rewritten);
    for (qsizetype at = 0; at < rewritten.size(); at += TCarte::Size)
        for (const FieldSpec &f : TCarte::layout().fields)
            FUZZ_CHECK(quint8(rewritten[at + f.offset]) <= f.width);

    const QByteArray players = CreaBaseUtilsTransfert(bytes);
    const qsizetype count = bytes.size() / olderaddress::Size;
    FUZZ_CHECK(players.size() == count * TBaseJoueur::Size);
    for (qsizetype n = 0; n < count; ++n) {
        const QByteArray record = players.mid(n * TBaseJoueur::Size, TBaseJoueur::Size);
        const TBaseJoueur player(record);
        FUZZ_CHECK(player.bytes() == record);
        FUZZ_CHECK(player.numEnrg()
                   == counted::readInt32(bytes.constData() + n * olderaddress::Size, 0));
        FUZZ_CHECK(player.hidden() == (bytes[n * olderaddress::Size + 160] != 0));
        FUZZ_CHECK(quint8(record[426]) <= 1);
        FUZZ_CHECK(record.mid(160, 266) == QByteArray(266, '\0') && record[427] == '\0');
    }
    return 0;
}
