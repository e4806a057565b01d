/*
 * Describes the narrower record formats of older editions, tells which format a whole file holds,
 * and converts it into the current format. Each record is handled as fixed fields, most of them
 * counted texts, and copyCounted moves one text at a time with its length byte clamped. strideOf
 * tries the candidate record sizes, current size first, and a content check chooses between them.
 * The three conversions copy every record in memory and return the new file, so a caller writes it
 * once. Game conversions also stamp the program mark into the header record.
 */
#include "games/older_records.h"

#include "games/card_record.h"
#include "games/player_record.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Each text takes one length byte plus its width: "Pos" at 0 with width 5 uses bytes 0 to 5, so
// "Num" starts at 6, and "DispC" at 496 ends at byte 506 of 507.
constexpr FieldSpec kOlderCardFields[] = {
    {"Pos", 0, 5},       {"Num", 6, 5},      {"LgnCarte", 12, 86}, {"EtatCarte", 99, 2},
    {"Coupon", 102, 1},  {"InfA", 104, 70},  {"InfB", 175, 70},    {"InfMA", 246, 17},
    {"InfMB", 264, 17},  {"Nom", 282, 15},   {"Prenom", 298, 15},  {"Adres1", 314, 35},
    {"Adres2", 350, 35}, {"CP", 386, 5},     {"Ville", 392, 30},   {"Tel", 423, 14},
    {"Edit", 438, 20},   {"DispA", 459, 15}, {"DispB", 475, 20},   {"DispC", 496, 10},
};

constexpr RecordLayout kOlderCardLayout{"TCarteAncienne", oldercard::Size, kOlderCardFields};

// CreaCarteTransfert walks this table by index and writes field f into TCarte field f, so the
// count and order must match the first twenty TCarte fields.
static_assert(std::size(kOlderCardFields) == oldercard::FieldCount);
static_assert(kOlderCardLayout.isConsistent());

static_assert(kOlderCardLayout.isPackedUpTo(oldercard::Size));

// "NumEnrg" is a plain 4-byte integer and "Hide" a single byte. The texts in between are counted
// like the card texts, so "Nom" at 4 with width 15 ends at 19.
constexpr FieldSpec kOlderAddressFields[] = {
    {"NumEnrg", 0, 4, FieldKind::Int32},
    {"Nom", 4, 15},
    {"Prenom", 20, 15},
    {"Adres1", 36, 35},
    {"Adres2", 72, 35},
    {"CP", 108, 5},
    {"Ville", 114, 30},
    {"Tel", 145, 14},
    {"Hide", 160, 1, FieldKind::Byte},
};

constexpr RecordLayout kOlderAddressLayout{"TAdresseAncienne", olderaddress::Size,
                                           kOlderAddressFields};

static_assert(std::size(kOlderAddressFields) == olderaddress::FieldCount);
static_assert(kOlderAddressLayout.isConsistent());
// Three bytes of padding after the Boolean.
static_assert(kOlderAddressLayout.isPackedUpTo(olderaddress::Size - 3));

// Where each older address field goes in the player record.
constexpr std::array<TBaseJoueur::Field, olderaddress::FieldCount> kAddressTargets = {
    TBaseJoueur::NumEnrg, TBaseJoueur::Nom,    TBaseJoueur::Prenom,
    TBaseJoueur::Adres1,  TBaseJoueur::Adres2, TBaseJoueur::CP,
    TBaseJoueur::Ville,   TBaseJoueur::Tel,    TBaseJoueur::Hide};

// Copies a counted text byte for byte (no round trip through a text codec),
// its length clamped to both widths. The target starts zeroed, so the bytes
// behind the text stay zero.
void copyCounted(const char *from, const FieldSpec &src, char *to, const FieldSpec &dst)
{
    // The source width bounds a damaged length byte, so a stored 255 reads no further than the
    // field. Example: a stored length of 18 in a width-20 field copied into a width-5 field copies
    // 5 bytes and writes 5 as the new length.
    const int length =
        std::min({int(static_cast<unsigned char>(from[src.offset])), src.width, dst.width});
    to[dst.offset] = static_cast<char>(length);
    std::memcpy(to + dst.offset + 1, from + src.offset + 1, std::size_t(length));
}

const FieldSpec &cardField(TCarte::Field f)
{
    return TCarte::layout().fields[std::size_t(f)];
}

// The header's program mark, the whole field rewritten so no tail of the
// mark it held stays behind the new length byte.
void stampMark(QByteArray &records, const QString &mark)
{
    // The caller passes at least one whole current record: CreaCarteTransfert passes exactly one,
    // and rewriteCardRecords calls this only when count is above 0.
    TCarte head(records.left(TCarte::Size));
    head.replaceText(TCarte::DispA, mark);
    records.replace(0, TCarte::Size, head.bytes());
}

// Record 1 at `stride` holds card 1. Both game formats share the layout of
// `Num` and `LgnCarte`.
bool holdsCardOne(const QByteArray &file, int stride)
{
    // Record 1 is read, not record 0, because record 0 is the header. A one-record file never gets
    // here, since strideOf accepts it by size first.
    const TCarte second(file.mid(stride, stride));
    bool ok = false;
    // The left side of && runs first, so `ok` is already set by toInt when it is tested.
    return second.text(TCarte::Num).trimmed().toInt(&ok) == 1 && ok
           && second.text(TCarte::LgnCarte).startsWith(u"00001,");
}

bool numbersFollow(const QByteArray &file, int stride)
{
    // At most four records are checked. Each "NumEnrg" must be the first one plus its index, so 7,
    // 8, 9, 10 passes, and the first value need not be 0.
    const qsizetype count = std::min<qsizetype>(file.size() / stride, 4);
    const qint32 first = counted::readInt32(file.constData(), 0);
    for (qsizetype k = 1; k < count; ++k)
        if (counted::readInt32(file.constData() + k * stride, 0) != first + qint32(k))
            return false;
    return true;
}

template <typename Follows>
int strideOf(const QByteArray &file, std::initializer_list<int> strides, Follows follows)
{
    // The first size that both divides the file and passes the check wins. Example: a 17548-byte
    // address file is 41 records of 428 and also 107 of 164, so numbersFollow decides. An empty
    // file matches no size and gives 0.
    for (int stride : strides) {
        if (file.isEmpty() || file.size() % stride != 0)
            continue;
        if (file.size() == stride || follows(file, stride))
            return stride;
    }
    return 0;
}

} // namespace

const RecordLayout &oldercard::layout()
{
    return kOlderCardLayout;
}

const RecordLayout &olderaddress::layout()
{
    return kOlderAddressLayout;
}

int gameRecordStride(const QByteArray &file)
{
    return strideOf(file, {TCarte::Size, oldercard::Size}, holdsCardOne);
}

int addressRecordStride(const QByteArray &file)
{
    return strideOf(file, {TBaseJoueur::Size, olderaddress::Size}, numbersFollow);
}

QByteArray CreaCarteTransfert(const QByteArray &older, const QString &mark)
{
    // This assumes the 507-byte stride. A trailing 100 bytes counts for no record and is never
    // read.
    const qsizetype count = older.size() / oldercard::Size;
    QByteArray out;
    out.reserve(count * TCarte::Size);
    for (qsizetype n = 0; n < count; ++n) {
        // The record starts zeroed, so the reserved fields stay empty and no bytes remain behind a
        // shortened text.
        QByteArray bytes(TCarte::Size, '\0');
        const char *from = older.constData() + n * oldercard::Size;
        for (int f = 0; f < oldercard::FieldCount; ++f)
            copyCounted(from, kOlderCardFields[f], bytes.data(), cardField(TCarte::Field(f)));
        // Only record 0, the header, gets the mark; it is stamped after the copy so it overwrites
        // whatever "DispA" held.
        if (n == 0)
            stampMark(bytes, mark);
        out += bytes;
    }
    return out;
}

QByteArray CreaBaseUtilsTransfert(const QByteArray &older)
{
    const qsizetype count = older.size() / olderaddress::Size;
    QByteArray out;
    out.reserve(count * TBaseJoueur::Size);
    const auto &playerFields = TBaseJoueur::layout().fields;
    for (qsizetype n = 0; n < count; ++n) {
        const Record from(kOlderAddressLayout,
                          older.mid(n * olderaddress::Size, olderaddress::Size));
        QByteArray bytes(TBaseJoueur::Size, '\0');
        // The loop runs from "Nom" to "Tel" only, because "NumEnrg" and "Hide" are not counted
        // texts; they go through the Record integer and flag calls below.
        for (int f = olderaddress::Nom; f <= olderaddress::Tel; ++f)
            copyCounted(from.bytes().constData(), kOlderAddressFields[f], bytes.data(),
                        playerFields[std::size_t(kAddressTargets[std::size_t(f)])]);
        Record to(TBaseJoueur::layout(), bytes);
        to.setInteger(TBaseJoueur::NumEnrg, from.integer(olderaddress::NumEnrg));
        to.setFlag(TBaseJoueur::Hide, from.flag(olderaddress::Hide));
        out += to.bytes();
    }
    return out;
}

QByteArray rewriteCardRecords(const QByteArray &current, const QString &mark)
{
    const qsizetype count = current.size() / TCarte::Size;
    // A zero-filled output means padding bytes, and bytes past each text's length, come out zero.
    // Only bytes inside counted texts are carried over.
    QByteArray out(count * TCarte::Size, '\0');
    const auto &fields = TCarte::layout().fields;
    for (qsizetype n = 0; n < count; ++n) {
        const char *from = current.constData() + n * TCarte::Size;
        char *to = out.data() + n * TCarte::Size;
        for (const FieldSpec &f : fields)
            copyCounted(from, f, to, f);
    }
    // The mark goes in only when record 0's card line marks it as a header, so a file without one
    // keeps its first card untouched.
    if (count > 0 && TCarte(out.left(TCarte::Size)).lineIsHeader())
        stampMark(out, mark);
    return out;
}
