/*
 * Defines the 428-byte player record layout and builds fresh and deleted player records. Holder
 * details move between player records and card records through parallel field tables, which
 * detailSlots lines up with the seven HolderDetails members.
 */
#include "games/player_record.h"

#include "games/card_record.h"

#include <array>

namespace {

// Texts are a length byte plus their width, so "Nom" at 4 uses bytes 4 to 19. "Hide" is byte 426,
// and byte 427 belongs to no field.
constexpr FieldSpec kPlayerFields[] = {
    {"NumEnrg", 0, 4, FieldKind::Int32},
    {"Nom", 4, 15},
    {"Prenom", 20, 15},
    {"Adres1", 36, 35},
    {"Adres2", 72, 35},
    {"CP", 108, 5},
    {"Ville", 114, 30},
    {"Tel", 145, 14},
    {"Reserve1", 160, 45},
    {"Reserve2", 206, 14},
    {"Reserve3", 221, 20},
    {"Reserve4", 242, 70},
    {"Reserve5", 313, 50},
    {"Reserve6", 364, 15},
    {"Reserve7", 380, 2},
    {"Reserve8", 383, 20},
    {"Reserve9", 404, 10},
    {"Reserve10", 415, 10},
    {"Hide", 426, 1, FieldKind::Byte},
};

constexpr RecordLayout kPlayerLayout{"TBaseJoueur", TBaseJoueur::Size, kPlayerFields};

static_assert(std::size(kPlayerFields) == TBaseJoueur::FieldCount);
static_assert(kPlayerLayout.isConsistent());

// Packed up to the one alignment byte at the end.
static_assert(kPlayerLayout.isPackedUpTo(TBaseJoueur::Size - 1));

// The seven detail fields, in the same order in both records.
constexpr std::array<TBaseJoueur::Field, 7> kPlayerDetailFields = {
    TBaseJoueur::Nom, TBaseJoueur::Prenom, TBaseJoueur::Adres1, TBaseJoueur::Adres2,
    TBaseJoueur::CP,  TBaseJoueur::Ville,  TBaseJoueur::Tel};
// Index i of this table, of kPlayerDetailFields and of detailSlots names the same detail.
// Reordering one table without the others would swap details.
constexpr std::array<TCarte::Field, 7> kCardHolderFields = {
    TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
    TCarte::CP,  TCarte::Ville,  TCarte::Tel};

// Pointers into `d` in the order of the two field tables; they are valid only while `d` lives.
std::array<QString *, 7> detailSlots(HolderDetails &d)
{
    return {&d.nom, &d.prenom, &d.adres1, &d.adres2, &d.cp, &d.ville, &d.tel};
}

std::array<const QString *, 7> detailSlots(const HolderDetails &d)
{
    return {&d.nom, &d.prenom, &d.adres1, &d.adres2, &d.cp, &d.ville, &d.tel};
}

} // namespace

const RecordLayout &TBaseJoueur::layout()
{
    return kPlayerLayout;
}

TBaseJoueur::TBaseJoueur() : m_record(kPlayerLayout) {}

TBaseJoueur::TBaseJoueur(const QByteArray &bytes) : m_record(kPlayerLayout, bytes) {}

TBaseJoueur TBaseJoueur::player(qint32 position, const HolderDetails &details)
{
    // The record starts zeroed, so the reserved fields and "Hide" stay 0 unless set below.
    TBaseJoueur r;
    r.m_record.setInteger(NumEnrg, position);
    r.setDetails(details);
    return r;
}

TBaseJoueur TBaseJoueur::blanked(qint32 position)
{
    // Nothing but the position and the flag is written, so the details of a deleted player stay
    // empty.
    TBaseJoueur r;
    r.m_record.setInteger(NumEnrg, position);
    r.m_record.setFlag(Hide, true);
    return r;
}

HolderDetails TBaseJoueur::details() const
{
    HolderDetails d;
    const auto fieldsOf = detailSlots(d);
    for (std::size_t i = 0; i < fieldsOf.size(); ++i)
        *fieldsOf[i] = text(kPlayerDetailFields[i]);
    return d;
}

void TBaseJoueur::setDetails(const HolderDetails &details)
{
    const auto fieldsOf = detailSlots(details);
    for (std::size_t i = 0; i < fieldsOf.size(); ++i)
        setText(kPlayerDetailFields[i], *fieldsOf[i]);
}

HolderDetails holderOf(const TCarte &card)
{
    HolderDetails d;
    const auto fieldsOf = detailSlots(d);
    for (std::size_t i = 0; i < fieldsOf.size(); ++i)
        *fieldsOf[i] = card.text(kCardHolderFields[i]);
    return d;
}

void setHolder(TCarte &card, const HolderDetails &details)
{
    const auto fieldsOf = detailSlots(details);
    // A shorter name leaves no tail of the previous holder's.
    for (std::size_t i = 0; i < fieldsOf.size(); ++i)
        card.replaceText(kCardHolderFields[i], *fieldsOf[i]);
}
