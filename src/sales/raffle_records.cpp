/*
 * Defines the byte layouts of the raffle model record and the ticket record, and builds records
 * from them. Each layout is a table of field name, offset and width that `Record` reads and writes
 * through, checked at compile time against the field enums and sizes declared in the header.
 * `TTombolaModele` starts from a zeroed record carrying a few constant texts, and `defaults` words
 * the texts a new raffle starts with. `TTombolaBase::ticket` fills in the handful of fields a
 * freshly created, unprinted ticket carries.
 */
#include "sales/raffle_records.h"

#include "games/shared_routines.h"

#include <algorithm>

namespace {

// Offsets leave one byte between fields: TestTbl1 covers 4 to 28, its last byte is 28 and
// TxtOrganisateur starts at 30. Flag at 1834 leaves byte 1835 as the last of the 1836.
constexpr FieldSpec kRaffleModelFields[] = {
    {"TestTbl1", 4, 25},
    {"TxtOrganisateur", 30, 85},
    {"TxtEvenement", 116, 60},
    {"TxtLgn1", 177, 120},
    {"TxtLgn2", 298, 120},
    {"TxtLgn3", 419, 120},
    {"TxtLgn4", 540, 120},
    {"TxtLgn5", 661, 120},
    {"TxtLgn6", 782, 90},
    {"TxtLgn7", 873, 90},
    {"TestTblSlg3", 964, 20},
    {"CpnOrganisateur", 985, 30},
    {"CpnLieu", 1016, 30},
    {"CpnDate", 1047, 30},
    {"CpnLgn", 1078, 30},
    {"TestDate1", 1109, 20},
    {"TestText", 1130, 15},
    {"Reserve", 1146, 687},
    {"Flag", 1834, 1, FieldKind::Byte},
};
constexpr RecordLayout kRaffleModelLayout{"TTombolaModele", TTombolaModele::Size,
                                          kRaffleModelFields};
// The table must have one entry per `Field`, in enum order, because `width()` and `Record` index
// it by the enum value.
static_assert(std::size(kRaffleModelFields) == TTombolaModele::FieldCount);
static_assert(kRaffleModelLayout.isConsistent());

// The ticket table ends with DispB at 292, five wide, so it finishes at byte 296 of the 298-byte
// record.
constexpr FieldSpec kRaffleTicketFields[] = {
    {"Pos", 0, 5},       {"Num", 6, 5},     {"NomBase", 12, 30}, {"EtatCarte", 43, 2},
    {"Coupon", 46, 1},   {"Nom", 48, 15},   {"Prenom", 64, 15},  {"Adres1", 80, 35},
    {"Adres2", 116, 35}, {"CP", 152, 5},    {"Ville", 158, 30},  {"Tel", 189, 14},
    {"Mail", 204, 50},   {"Edit", 255, 20}, {"DispA", 276, 15},  {"DispB", 292, 5},
};
constexpr RecordLayout kRaffleTicketLayout{"TTombolaBase", TTombolaBase::Size, kRaffleTicketFields};
static_assert(std::size(kRaffleTicketFields) == TTombolaBase::FieldCount);
static_assert(kRaffleTicketLayout.isConsistent());

} // namespace

const RecordLayout &TTombolaModele::layout()
{
    return kRaffleModelLayout;
}

int TTombolaModele::width(Field field)
{
    // Indexed by the enum, so this is only valid for real fields and not for `FieldCount`.
    return kRaffleModelFields[field].width;
}

// The constant texts go onto a zeroed record; every byte they don't cover, Flag included, stays 0.
TTombolaModele::TTombolaModele() : m_record(kRaffleModelLayout)
{
    m_record.setText(TestTbl1, u"Test Tbl1");
    m_record.setText(TestTblSlg3, u"Test Tbl Slg3");
    m_record.setText(TestDate1, u"Test Date 1");
    m_record.setText(TestText, u"Test");
    m_record.setText(Reserve, u"Test");
}

// The bytes are not checked here, so a damaged file still gives a record and its texts are
// whatever the bytes hold.
TTombolaModele::TTombolaModele(const QByteArray &bytes) : m_record(kRaffleModelLayout, bytes) {}

void TTombolaModele::setText(Field field, QStringView value)
{
    // `replaceText` clears the old value before writing, so a shorter text leaves no tail of the
    // previous one.
    m_record.replaceText(field, value);
}

TTombolaModele TTombolaModele::defaults(const QString &language)
{
    // Any code other than exactly "Eng" gives the French texts.
    const bool eng = language == QLatin1String("Eng");
    TTombolaModele m;
    const auto line = [eng](int digit) {
        const QString d = QString::number(digit);
        return eng ? QStringLiteral("Line %1 - LINE %1 - Line %1 - LINE %1 - Line %1 - LINE %1 - "
                                    "Line %1 - LINE %1 - Line %1")
                         .arg(d)
                   : QStringLiteral("Ligne %1 - LIGNE %1 - Ligne %1 - LIGNE %1 - Ligne %1 - "
                                    "LIGNE %1 - Ligne %1 - LIGNE %1 - Ligne %1")
                         .arg(d);
    };
    m.setText(TxtOrganisateur,
              eng ? QStringLiteral("ORGANIZER - organizer - ORGANIZER - organizer - ORGANIZER")
                  : QStringLiteral("ORGANISATEUR - organisateur - ORGANISATEUR - organisateur - "
                                   "ORGANISATEUR"));
    m.setText(TxtEvenement, eng ? QStringLiteral("EVENT - TOMBOLA - EVENT")
                                : QStringLiteral("EVENEMENT - TOMBOLA - EVENEMENT"));
    const Field lines[] = {TxtLgn1, TxtLgn2, TxtLgn3, TxtLgn4, TxtLgn5, TxtLgn6, TxtLgn7};
    // `lines` and the digits run together: index 0 writes "1" into TxtLgn1, up to index 6 writing
    // "7" into TxtLgn7.
    for (int i = 0; i < 7; ++i)
        m.setText(lines[i], line(i + 1));
    m.setText(CpnOrganisateur, eng ? QStringLiteral("ORGANIZER") : QStringLiteral("ORGANISATEUR"));
    m.setText(CpnLieu, eng ? QStringLiteral("LOCATION - Location - LOCATION")
                           : QStringLiteral("LIEU - Lieu - LIEU - Lieu"));
    m.setText(CpnDate, QStringLiteral("DATE - Date - DATE"));
    m.setText(CpnLgn,
              eng ? QStringLiteral("Line - LINE - Line") : QStringLiteral("Ligne - LIGNE - Ligne"));
    return m;
}

const RecordLayout &TTombolaBase::layout()
{
    return kRaffleTicketLayout;
}

TTombolaBase::TTombolaBase() : m_record(kRaffleTicketLayout) {}

TTombolaBase::TTombolaBase(const QByteArray &bytes) : m_record(kRaffleTicketLayout, bytes) {}

void TTombolaBase::setText(Field field, QStringView value)
{
    m_record.replaceText(field, value);
}

TTombolaBase TTombolaBase::ticket(int number, const QString &seriesFileName)
{
    TTombolaBase t;
    // The number is padded to five characters by AddLeadingZeros, the five-digit form in which
    // ticket lists give their numbers.
    t.m_record.setText(Num, AddLeadingZeros(QString::number(number), 5));
    t.m_record.setText(NomBase, seriesFileName);
    // Every new ticket starts as not printed; printing later changes only this field.
    t.m_record.setText(EtatCarte, QString::fromLatin1(ticketstate::NotPrinted));
    t.m_record.setText(Coupon, u"S");
    t.m_record.setText(DispB, u"FININ");
    return t;
}
