#pragma once

#include "platform/record_layout.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// One record of a game file: record 0 is the game's header, record n (n >= 1)
// is card n. Fields are counted texts; the bytes are kept whole so that the
// reserved fields and anything this program does not write survive a copy.
class TCarte {
public:
    // In file order; the value is the field's index in layout().
    enum Field : int {
        Pos,
        Num,
        LgnCarte,
        EtatCarte,
        Coupon,
        InfA,
        InfB,
        InfMA,
        InfMB,
        Nom,
        Prenom,
        Adres1,
        Adres2,
        CP,
        Ville,
        Tel,
        Edit,
        DispA,
        DispB,
        DispC,
        TelPort,
        AdrMail,
        FichImgA,
        SzeImgW,
        SzeImgH,
        AffImgYN,
        XCopieDoc,
        RefPerso,
        FieldCount
    };

    static constexpr int Size = 573;
    static const RecordLayout &layout();

    TCarte(); // zeroed
    // Bytes of one record as read from a file; padded with zeros or cut to Size.
    explicit TCarte(const QByteArray &bytes);

    QString text(Field field) const { return m_record.text(field); }
    void setText(Field field, QStringView value) { m_record.setText(field, value); }
    void replaceText(Field field, QStringView value) { m_record.replaceText(field, value); }

    const QByteArray &bytes() const { return m_record.bytes(); }
    const Record &record() const { return m_record; }

    // The header test of the game-kind lookups: `Num` reads as the number 0.
    bool numIsZero() const;
    // The header test of the barcode id: the card line begins with "00000".
    bool lineIsHeader() const;

    bool operator==(const TCarte &other) const { return m_record == other.m_record; }

private:
    Record m_record;
};

// Values of `EtatCarte`.
enum class CardState : char {
    Available = 'D', // created automatically, not yet issued
    Blank = 'Z',     // blank slot of a manual game, series of a manual lotto game
    Issued = 'E',    // issued, out of play, withdrawn
    InPlay = 'J',    // sold, distributed or put in play
    Blocked = 'B',   // blocked card of a manual game
};

QString cardStateText(CardState state);
// The state a field holds; nothing for an empty or unknown letter.
std::optional<CardState> cardStateFromText(QStringView text);

// Fixed texts of the header.
namespace gamekind {
inline constexpr QStringView Bingo = u"US";           // `DispC` of a 75-ball bingo game
inline constexpr QStringView Automatic = u"A";        // `Tel` of an automatic game
inline constexpr QStringView Manual = u"M";           // `Tel` of a manual game
inline constexpr QStringView NewCoupon = u"S";        // `Coupon` of a card not yet issued
inline constexpr QStringView HeaderNumber = u"00000"; // card number in the header's line
} // namespace gamekind
