// A result file from outside, listed by the results reader: its lines read
// back as written, and the detailed listing names only cards of the game.
#include "fuzz_support.h"

#include "draw/result_reader.h"
#include "games/game_file.h"
#include "games/sample_game.h"
#include "platform/win1252.h"

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = fuzzing::putFile(QStringLiteral("Loto.dat Date x.txt"), bytes);
    const std::optional<QStringList> lines = results::readResultLines(path);
    FUZZ_CHECK(lines.has_value());
    for (const QString &line : *lines)
        FUZZ_CHECK(!line.contains(u'\n'));

    // Written the way the draw writes its lines, they read back the same.
    QByteArray written;
    for (const QString &line : *lines)
        written += win1252::encode(line) + "\r\n";
    const QString again = fuzzing::putFile(QStringLiteral("again.txt"), written);
    FUZZ_CHECK(results::readResultLines(again) == lines);

    static const QString gamePath = fuzzing::putFile(QStringLiteral("Loto.dat"), sampleGameBytes());
    GameFile game(gamePath);
    FUZZ_CHECK(game.open());
    const results::CardShape shape =
        size > 0 && data[0] & 1 ? results::CardShape::Bingo : results::CardShape::Lotto;
    const QStringList detailed = results::detailedLines(game, shape, *lines);
    FUZZ_CHECK(detailed.size() <= lines->size());
    for (const QString &line : *lines)
        results::ChgtBaseVersLB(line, shape);
    return 0;
}
