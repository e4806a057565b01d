/*
 * Binds TCarte to its fixed 573-byte layout. A table of field names, offsets and widths is checked
 * at compile time against the Field enum and for gapless coverage of the record, and it backs
 * every text read and write. Also maps the one-letter card states to and from CardState.
 */
#include "games/card_record.h"

namespace {

// The entries must stay in Field order, since a field's enum value is its index in this table.
constexpr FieldSpec kFields[] = {
    {"Pos", 0, 5},        {"Num", 6, 5},        {"LgnCarte", 12, 86},  {"EtatCarte", 99, 2},
    {"Coupon", 102, 1},   {"InfA", 104, 70},    {"InfB", 175, 70},     {"InfMA", 246, 17},
    {"InfMB", 264, 17},   {"Nom", 282, 15},     {"Prenom", 298, 15},   {"Adres1", 314, 35},
    {"Adres2", 350, 35},  {"CP", 386, 5},       {"Ville", 392, 30},    {"Tel", 423, 14},
    {"Edit", 438, 20},    {"DispA", 459, 5},    {"DispB", 465, 5},     {"DispC", 471, 5},
    {"TelPort", 477, 14}, {"AdrMail", 492, 45}, {"FichImgA", 538, 12}, {"SzeImgW", 551, 4},
    {"SzeImgH", 556, 4},  {"AffImgYN", 561, 1}, {"XCopieDoc", 563, 3}, {"RefPerso", 567, 5},
};

constexpr RecordLayout kLayout{"TCarte", TCarte::Size, kFields};

static_assert(std::size(kFields) == TCarte::FieldCount);
static_assert(kLayout.isConsistent());

// The fields cover the record with no gap: the record is packed.
static_assert(kLayout.isPackedUpTo(TCarte::Size));

} // namespace

const RecordLayout &TCarte::layout()
{
    return kLayout;
}

TCarte::TCarte() : m_record(kLayout) {}

TCarte::TCarte(const QByteArray &bytes) : m_record(kLayout, bytes) {}

bool TCarte::numIsZero() const
{
    bool ok = false;
    // The text is trimmed so that padding does not make toInt fail. An empty or non-numeric Num
    // reads as not zero.
    const int n = text(Num).trimmed().toInt(&ok);
    return ok && n == 0;
}

bool TCarte::lineIsHeader() const
{
    return text(LgnCarte).startsWith(gamekind::HeaderNumber);
}

QString cardStateText(CardState state)
{
    // The enum's underlying char is the letter itself; for example, Issued gives "E".
    return QString(QChar(static_cast<char16_t>(state)));
}

std::optional<CardState> cardStateFromText(QStringView text)
{
    // Only one-letter texts can match; the empty text and longer ones give nothing.
    if (text.size() != 1)
        return std::nullopt;
    switch (text[0].unicode()) {
    case 'D':
        return CardState::Available;
    case 'Z':
        return CardState::Blank;
    case 'E':
        return CardState::Issued;
    case 'J':
        return CardState::InPlay;
    case 'B':
        return CardState::Blocked;
    default:
        return std::nullopt;
    }
}
