#pragma once

#include "platform/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class TCarte;

// The details of a card's holder, as the card record and the player record
// both keep them (the widths are the same, so one copies into the other
// without loss).
struct HolderDetails {
    QString nom, prenom, adres1, adres2, cp, ville, tel;

    bool operator==(const HolderDetails &) const = default;
};

// One player of a player base: 428 bytes, no header in the file, record n at
// byte n * 428. `NumEnrg` is the position the record was appended at; a
// deleted player keeps its record with `Hide` set and empty details.
class TBaseJoueur {
public:
    enum Field : int {
        NumEnrg,
        Nom,
        Prenom,
        Adres1,
        Adres2,
        CP,
        Ville,
        Tel,
        Reserve1,
        Reserve2,
        Reserve3,
        Reserve4,
        Reserve5,
        Reserve6,
        Reserve7,
        Reserve8,
        Reserve9,
        Reserve10,
        Hide,
        FieldCount
    };

    static constexpr int Size = 428;
    static const RecordLayout &layout();

    TBaseJoueur(); // zeroed
    // Bytes as read from a file; padded with zeros or cut to Size.
    explicit TBaseJoueur(const QByteArray &bytes);
    // A fresh player record: the details cut to their widths, `Hide` 0.
    static TBaseJoueur player(qint32 position, const HolderDetails &details);
    // The record that replaces a deleted player: only `NumEnrg` and `Hide`.
    static TBaseJoueur blanked(qint32 position);

    QString text(Field field) const { return m_record.text(field); }
    void setText(Field field, QStringView value) { m_record.setText(field, value); }
    qint32 numEnrg() const { return m_record.integer(NumEnrg); }
    bool hidden() const { return m_record.flag(Hide); }

    HolderDetails details() const;
    void setDetails(const HolderDetails &details);

    const QByteArray &bytes() const { return m_record.bytes(); }
    bool operator==(const TBaseJoueur &other) const { return m_record == other.m_record; }

private:
    Record m_record;
};

// The holder fields of a card record.
HolderDetails holderOf(const TCarte &card);
// Sets the seven holder fields of a card, each cut to its width.
void setHolder(TCarte &card, const HolderDetails &details);
