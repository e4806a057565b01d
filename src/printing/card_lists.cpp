/*
 * Turns a game file's card records into the text lines of the card listings. It loads every
 * record, skips the header, keeps the cards whose state fits the list code and formats each one as
 * number, state, grid and holder name. Grids are laid out from the card line's comma-separated
 * cells, read column by column.
 */
#include "printing/card_lists.h"

#include "games/card_record.h"
#include "games/game_file.h"
#include "shell/texts.h"

#include <QFileInfo>

namespace cardlists {

namespace {

QString cardListRows(const QString &cells, int rows, int columns)
{
    const QStringList items = cells.split(u',', Qt::KeepEmptyParts);
    QString out;
    out.reserve(rows * (columns * 3 + 2));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Cells are taken column by column: with 3 rows and 9 columns, row 0 shows items 0, 3,
            // 6 … 24. Missing items print as two blanks, and each cell keeps at most two
            // characters.
            const int k = c * rows + r;
            QString cell = k < items.size() ? items.at(k).left(2) : QString();
            out += u'.';
            out += cell.leftJustified(2, u' ');
        }
        out += QStringLiteral(".-");
    }
    return out;
}

} // namespace

QString ChgtBaseVersLB(const QString &cells)
{
    return cardListRows(cells, 3, 9);
}

QString ChgtBaseVersLBEE(const QString &cells)
{
    return cardListRows(cells, 5, 5);
}

QString AfficheCarteMan(const TCarte &card)
{
    const QString line = card.text(TCarte::LgnCarte);
    const int comma = line.indexOf(u',');
    const QString cells = comma < 0 ? QString() : line.mid(comma + 1);
    // Exactly 25 cells make a 5×5 bingo grid; any other count, including a line with no comma, is
    // drawn as the 3×9 lotto grid.
    const bool bingo = cells.split(u',').size() == 25;
    return line.left(5) + QStringLiteral("  ") + card.text(TCarte::EtatCarte)
           + QStringLiteral("  >  ") + (bingo ? ChgtBaseVersLBEE(cells) : ChgtBaseVersLB(cells))
           + QStringLiteral("  >  ") + card.text(TCarte::Nom);
}

bool listTakes(const QString &code, const QString &state)
{
    // The out-of-play code takes states "E" and "B", the in-play code takes "J", and any other
    // code takes no card.
    if (code == QLatin1String(OutOfPlay))
        return state == u"E" || state == u"B";
    if (code == QLatin1String(InPlay))
        return state == u"J";
    return false;
}

std::optional<QStringList> ChargtTSL(const QString &gamePath, const QString &code, QString *damage)
{
    // A missing file, a failed opening or a failed read gives nothing; only a file cut short also
    // fills `damage`.
    if (!QFileInfo(gamePath).isFile())
        return std::nullopt;
    GameFile file(gamePath);
    if (!file.open())
        return std::nullopt;
    if (!file.isWhole()) {
        if (damage && file.error() == GameFile::Error::CutShort)
            *damage = file.errorString();
        return std::nullopt;
    }
    std::optional<QList<TCarte>> all = file.readAll();
    file.close();
    if (!all)
        return std::nullopt;
    QStringList lines;
    for (const TCarte &card : *all) {
        // The header record is skipped by its card-line prefix, so it never appears as a card.
        if (card.text(TCarte::LgnCarte).startsWith(gamekind::HeaderNumber))
            continue;
        if (listTakes(code, card.text(TCarte::EtatCarte)))
            lines.append(AfficheCarteMan(card));
    }
    return lines;
}

QString listHeading(const QString &code, const QString &gamePath)
{
    return Lgn(code == QLatin1String(InPlay) ? 416 : 415) + gamePath;
}

} // namespace cardlists
