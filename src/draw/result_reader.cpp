/*
 * Lists a game's result files, reads one back into lines, and turns those lines into the detailed
 * listing by looking up each winning card in the game file. detailedListingOf opens the game,
 * checks that it is whole, takes the card shape from record 0 and passes every line to one
 * DetailedListing. That object carries the label and listed flag from each block heading down to
 * the card numbers under it. ChgtBaseVersLB and AfficheCarteMan lay out a card's stored line as
 * rows.
 */
#include "draw/result_reader.h"

#include "draw/result_file.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "platform/file_reads.h"
#include "platform/win1252.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace results {

namespace {

constexpr int kNumberDigits = 5;

bool allDigits(const QString &s)
{
    // An empty string is not all digits, so empty lines fall through to the heading tests.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// The bingo pattern headings, as the closing and the reset write them: each
// labels its own cards.
bool isPatternHeading(const QString &line)
{
    return line == u"mdl A" || line == u"MDL A" || line == u"mdl B" || line == u"MDL B";
}

} // namespace

QStringList resultFilesOf(const QString &folder, const QString &gameEntry)
{
    QStringList files;
    if (gameEntry.isEmpty())
        return files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        const QString name = info.fileName();
        if (name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)
            && name.startsWith(gameEntry))
            files.append(name);
    }
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that are equal apart from case are ordered case-sensitively, so the order is the
        // same on every run.
        return c != 0 ? c < 0 : a < b;
    });
    return files;
}

std::optional<QStringList> readResultLines(const QString &path)
{
    QByteArray bytes;
    // Anything other than a complete read within the size cap, including an oversized file, gives
    // nothing.
    if (readWholeFileCapped(path, draw::kMaxResultFileSize, &bytes) != CappedRead::Read)
        return std::nullopt;
    QString text = win1252::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // The CRLF after the last line leaves one empty string at the end, which is removed here.
    // Empty lines elsewhere stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString ChgtBaseVersLB(const QString &cardLine, CardShape shape)
{
    const bool bingo = shape == CardShape::Bingo;
    const int rows = bingo ? 5 : 3;
    const int columns = bingo ? 5 : 9;
    // Item 0 is the card number; the cells follow column by column.
    const QStringList items = cardLine.split(u',');
    QString text;
    text.reserve(rows * (columns * 3 + 2));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            // Cells are stored column by column after the card number. For lotto, row 2 of column
            // 3 is item (3 - 1) × 3 + 2 = 8.
            const int item = (c - 1) * rows + r;
            text += u'.';
            // A short card line shows "00" for the cells it lacks instead of failing.
            text += item < items.size() ? items[item] : QStringLiteral("00");
        }
        text += QStringLiteral(".-");
    }
    return text;
}

QString AfficheCarteMan(const TCarte &card, CardShape shape)
{
    const QString line = card.text(TCarte::LgnCarte);
    // The first five characters of the card line are the card number, the same text the result
    // file lists.
    return line.left(kNumberDigits) + QStringLiteral("  >  ") + ChgtBaseVersLB(line, shape)
           + QStringLiteral("  >  ") + card.text(TCarte::Nom);
}

DetailedListing::DetailedListing(GameFile &game, CardShape shape) : m_game(game), m_shape(shape) {}

std::optional<QString> DetailedListing::lineFor(const QString &local)
{
    if (allDigits(local)) {
        // Drawn numbers (two digits) are no card.
        if (local.size() != kNumberDigits)
            return std::nullopt;
        const qint64 n = local.toLongLong();
        // Record 0 is the header, so card numbers run from 1 to one below the record count.
        if (n < 1 || n >= m_game.recordCount())
            return std::nullopt;
        const std::optional<TCarte> card = m_game.read(n);
        // The record's own line must start with the listed number. A card under "En jeu", an
        // unreadable record or a mismatched one gives no line.
        if (!card || !m_listed || card->text(TCarte::LgnCarte).left(kNumberDigits) != local)
            return std::nullopt;
        return m_gain + QStringLiteral(" > ") + AfficheCarteMan(*card, m_shape);
    }
    // Headings match only the texts of the current language, so they are found only when they
    // equal the texts the draw wrote.
    if (local == Lgn(491)) {
        m_gain = Lgn(374);
        m_listed = true;
    } else if (local == Lgn(492)) {
        m_gain = Lgn(375);
        m_listed = true;
    } else if (local == Lgn(493)) {
        m_gain = Lgn(376);
        m_listed = true;
    } else if (isPatternHeading(local)) {
        m_gain = local;
        m_listed = true;
    } else if (local == u"En jeu") {
        // The cards in play at the closing won nothing.
        m_listed = false;
    }
    // Headings, fillers and unknown lines only update the label or flag and never give a line.
    return std::nullopt;
}

QStringList detailedLines(GameFile &game, CardShape shape, const QStringList &resultLines)
{
    DetailedListing listing(game, shape);
    QStringList out;
    for (const QString &local : resultLines)
        if (std::optional<QString> line = listing.lineFor(local))
            out.append(*line);
    return out;
}

std::optional<QStringList> detailedListingOf(const QString &gamePath,
                                             const QStringList &resultLines, QString *error)
{
    GameFile game(gamePath);
    if (!game.open(GameFile::Mode::Read) || !game.isWhole()) {
        if (error)
            *error = game.errorString();
        return std::nullopt;
    }
    // The shape is read from record 0 of the same open file the cards are read from.
    return detailedLines(game, shapeOf(game), resultLines);
}

CardShape shapeOf(GameFile &game)
{
    const std::optional<TCarte> header = game.read(0);
    // A header other than "US", or one that cannot be read, is treated as lotto.
    return header && header->text(TCarte::DispC) == u"US" ? CardShape::Bingo : CardShape::Lotto;
}

} // namespace results
