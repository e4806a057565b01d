#pragma once

#include "platform/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>

// The two files of a raffle: one ticket model record and a series of ticket
// records, one per ticket number.

// The texts printed on every ticket of a raffle: one 1836-byte record, the
// only one of its file. The constant texts are written with every save and
// never read back.
class TTombolaModele {
public:
    enum Field : int {
        TestTbl1,
        TxtOrganisateur,
        TxtEvenement,
        TxtLgn1,
        TxtLgn2,
        TxtLgn3,
        TxtLgn4,
        TxtLgn5,
        TxtLgn6,
        TxtLgn7,
        TestTblSlg3,
        CpnOrganisateur,
        CpnLieu,
        CpnDate,
        CpnLgn,
        TestDate1,
        TestText,
        Reserve,
        Flag,
        FieldCount
    };

    static constexpr int Size = 1836;
    static const RecordLayout &layout();
    // The thirteen texts the user words, in the order of the window's fields.
    static constexpr std::array<Field, 13> kWordedFields = {
        TxtOrganisateur, TxtEvenement, TxtLgn1,         TxtLgn2, TxtLgn3, TxtLgn4, TxtLgn5,
        TxtLgn6,         TxtLgn7,      CpnOrganisateur, CpnLieu, CpnDate, CpnLgn};
    // The width of a field, in characters.
    static int width(Field field);

    // Every byte 0 but the constant texts: a blank model ready to be saved.
    TTombolaModele();
    // Bytes as read from a file; padded with zeros or cut to Size.
    explicit TTombolaModele(const QByteArray &bytes);
    // The texts a new raffle starts with, in French, or in English when
    // `language` is "Eng".
    static TTombolaModele defaults(const QString &language);

    QString text(Field field) const { return m_record.text(field); }
    // Cut to the field's width; what was there before is cleared.
    void setText(Field field, QStringView value);

    const QByteArray &bytes() const { return m_record.bytes(); }
    bool operator==(const TTombolaModele &other) const { return m_record == other.m_record; }

private:
    Record m_record;
};

// One ticket of a raffle's series: 298 bytes, record n for ticket n (0 to
// 10000). Only `EtatCarte` changes after creation.
class TTombolaBase {
public:
    enum Field : int {
        Pos,
        Num,
        NomBase,
        EtatCarte,
        Coupon,
        Nom,
        Prenom,
        Adres1,
        Adres2,
        CP,
        Ville,
        Tel,
        Mail,
        Edit,
        DispA,
        DispB,
        FieldCount
    };

    static constexpr int Size = 298;
    static const RecordLayout &layout();

    TTombolaBase(); // zeroed
    explicit TTombolaBase(const QByteArray &bytes);
    // Ticket `number` of the series file `seriesFileName` (with ".dat"), not
    // yet printed.
    static TTombolaBase ticket(int number, const QString &seriesFileName);

    QString text(Field field) const { return m_record.text(field); }
    void setText(Field field, QStringView value);

    const QByteArray &bytes() const { return m_record.bytes(); }
    bool operator==(const TTombolaBase &other) const { return m_record == other.m_record; }

private:
    Record m_record;
};

// Ticket states.
namespace ticketstate {
inline constexpr const char *NotPrinted = "E";
inline constexpr const char *Printed = "J";
} // namespace ticketstate
