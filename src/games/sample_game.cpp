/*
 * Builds the sample lotto game as one byte array of fixed-size records: record 0 is the header and
 * records 1 onward are the cards. A seeded creator with fixed settings produces the game, then the
 * patch helper rewrites chosen text fields record by record. Because the seed and settings never
 * change, the result is identical on every run.
 */
#include "games/sample_game.h"

#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_header.h"
#include "games/random_source.h"

#include <cstring>

namespace {
constexpr quint32 kSeed = 20260110;
constexpr int kInPlay = 400;
constexpr int kIssued = 100;
} // namespace

QByteArray sampleGameBytes()
{
    SeededRandomSource random(kSeed);
    CreationSettings settings = CreationSettings::forKind(GameKind::Lotto);
    settings.date = QDate(2026, 1, 10);
    settings.englishCapacity = true; // the sample game's header says "10000"
    GameCreator creator(random, settings);
    QByteArray bytes = creator.build();

    // Copies record n (bytes n*TCarte::Size up to (n+1)*TCarte::Size) into a TCarte, lets `change`
    // edit that copy, then writes it back over the same span. An edit only reaches `bytes` through
    // this copy-back.
    const auto patch = [&bytes](int n, const auto &change) {
        TCarte rec(bytes.mid(qsizetype(n) * TCarte::Size, TCarte::Size));
        change(rec);
        std::memcpy(bytes.data() + qsizetype(n) * TCarte::Size, rec.bytes().constData(),
                    TCarte::Size);
    };
    patch(0, [](TCarte &header) {
        header.setText(TCarte::InfMB, storedBarcodeId(barcodeIdText(4726105)));
    });
    // Cards 1 to 400 get state "J" and the earlier edit time; cards 401 to 500 get "E" and the
    // later one.
    for (int n = 1; n <= kInPlay + kIssued; ++n) {
        patch(n, [n](TCarte &card) {
            const bool inPlay = n <= kInPlay;
            card.setText(TCarte::EtatCarte, inPlay ? QStringLiteral("J") : QStringLiteral("E"));
            card.setText(TCarte::Coupon, QStringLiteral("N"));
            card.setText(TCarte::Edit, inPlay ? QStringLiteral("10/01/2026 20:15:00")
                                              : QStringLiteral("10/01/2026 20:40:00"));
            card.setText(TCarte::InfA, QStringLiteral("Grand loto de démonstration"));
            card.setText(TCarte::InfB, QStringLiteral("Salle des fêtes - samedi 20 h"));
            card.setText(TCarte::InfMA, QStringLiteral("Loto démonstration"));
            card.setText(TCarte::InfMB, QStringLiteral("Carte n° ") + QString::number(n));
        });
    }
    return bytes;
}
