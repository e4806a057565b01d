/*
 * Supports reprinting cards of a saved game. ReprintGame::load reads a game file once, keeps every
 * record, indexes the issued cards and maps each card number to its last record. The batch lists,
 * cardsOfBatch, cardLine and printLines then answer from memory only. The free functions turn a
 * button and game kind into a painter plan and put the barcode fields on the engine before
 * painting. They also compute the geometry and cell texts for showing a card on screen.
 */
#include "printing/reprint.h"

#include "games/game_file.h"
#include "games/game_header.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/print_engine.h"
#include "shell/texts.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace reprint {

namespace {

bool reprintIssued(const QString &state)
{
    // Issued cards carry state "E" or "J"; cards in any other state are left out of every batch
    // list.
    return state == u"E" || state == u"J";
}

QString reprintNumberOf(const TCarte &card)
{
    // The card number is the first five characters of the card line.
    return card.text(TCarte::LgnCarte).left(5);
}

// Sorted as the window's string lists sort: without regard to case, then by
// exact text, each text once.
QStringList reprintSortedOnce(QList<QString> texts)
{
    // Case-insensitive order comes first and exact comparison breaks ties, so "ABC" sorts before
    // "abc". Equal texts end up side by side for std::unique, which drops only exact duplicates.
    std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

} // namespace

ReprintGame::Load ReprintGame::load(const QString &path)
{
    // Clearing first means a failed load leaves nothing of the previous game.
    clear();
    if (!QFileInfo(path).isFile())
        return Load::Missing;
    GameFile file(path);
    if (!file.open())
        return Load::Unreadable;
    // The issued cards past the cut are gone: a list of the rest would pass
    // for all of them.
    if (!file.isWhole()) {
        // Only a file cut short is Damaged, with its message kept in m_damage; any other fault is
        // Unreadable.
        if (file.error() != GameFile::Error::CutShort)
            return Load::Unreadable;
        m_damage = file.errorString();
        return Load::Damaged;
    }
    std::optional<QList<TCarte>> all = file.readAll();
    file.close();
    if (!all)
        return Load::Unreadable;
    m_records = std::move(*all);
    for (int n = 0; n < m_records.size(); ++n) {
        const TCarte &card = m_records.at(n);
        const QString number = reprintNumberOf(card);
        // insert overwrites, so a number seen twice maps to its later record.
        m_lastRecord.insert(number, n);
        // The header record and unissued cards stay in m_records and m_lastRecord, but out of
        // m_cards and m_issued.
        if (number == gamekind::HeaderNumber || !reprintIssued(card.text(TCarte::EtatCarte)))
            continue;
        m_cards.append(number);
        m_issued.append(n);
    }
    return Load::Loaded;
}

void ReprintGame::clear()
{
    m_records.clear();
    m_cards.clear();
    m_issued.clear();
    m_lastRecord.clear();
    m_damage.clear();
}

QStringList ReprintGame::batchesByDate() const
{
    QList<QString> dates;
    for (int n : m_issued)
        dates.append(m_records.at(n).text(TCarte::Edit));
    return reprintSortedOnce(std::move(dates));
}

QStringList ReprintGame::batchesByName() const
{
    QList<QString> names;
    for (int n : m_issued) {
        const TCarte &card = m_records.at(n);
        const QString name = card.text(TCarte::Nom);
        // Only "J" cards with a name form name batches.
        if (card.text(TCarte::EtatCarte) == u"J" && !name.isEmpty())
            names.append(name);
    }
    return reprintSortedOnce(std::move(names));
}

QStringList ReprintGame::cardsOfBatch(const QString &text) const
{
    if (text.isEmpty())
        return {};
    QList<QString> numbers;
    for (int n : m_issued) {
        const TCarte &card = m_records.at(n);
        // The text matches either an edit date or a name; repeated numbers collapse in the sort.
        if (card.text(TCarte::Edit) == text || card.text(TCarte::Nom) == text)
            numbers.append(reprintNumberOf(card));
    }
    return reprintSortedOnce(std::move(numbers));
}

std::optional<QString> ReprintGame::cardLine(const QString &number) const
{
    const auto found = m_lastRecord.constFind(number);
    if (found == m_lastRecord.constEnd())
        return std::nullopt;
    return m_records.at(*found).text(TCarte::LgnCarte);
}

QStringList ReprintGame::printLines(const QStringList &numbers) const
{
    QStringList lines;
    lines.reserve(numbers.size());
    for (const QString &number : numbers) {
        bool ok = false;
        const int n = number.toInt(&ok);
        // Each entry is read as a record index, not looked up by number. For example, "00012"
        // selects record 12 and prints only if that record's number is also "00012". Non-numeric
        // or out-of-range entries are skipped.
        if (!ok || n < 0 || n >= m_records.size())
            continue;
        const TCarte &card = m_records.at(n);
        if (reprintNumberOf(card) == number)
            lines.append(AfficheCarteC(card));
    }
    return lines;
}

QString batchMode(const QString &stored, bool *rewrite)
{
    // "V" stays in name mode and "E" in date mode, both without a rewrite. Any other stored value
    // becomes "E" and sets *rewrite.
    const bool names = stored == u"V";
    if (rewrite)
        *rewrite = !names && stored != u"E";
    return names ? QStringLiteral("V") : QStringLiteral("E");
}

QRect PictureGeometry::cell(int row, int column) const
{
    // Rows and columns count from 1, and each step adds a cell plus a gap of Wi. With b = 10 on a
    // lotto card, row 2 column 3 is at x 20+2*40 = 100, y 20+50 = 70, 30 by 40.
    return QRect(We + (column - 1) * (Wi + Wc), We + (row - 1) * (Wi + Hc), Wc, Hc);
}

PictureGeometry pictureGeometry(GameKind kind, QSize area)
{
    PictureGeometry g;
    // Example, a 400 x 300 lotto area: H = 270, and b = min(270/18 = 15, 394/39 = 10) = 10. That
    // gives Wc 30, Hc 40, Tw 390, Th 180 and a 396 x 186 frame at (2, 57), centred.
    const int H = (area.height() / 10) * 9;
    const bool lotto = kind == GameKind::Lotto;
    g.b = H / (lotto ? 18 : 28);
    // A narrow area bounds the unit too, so the card is never cut at the sides.
    g.b = std::max(0, std::min(g.b, (area.width() - 6) / (lotto ? 39 : 33)));
    g.Wc = (lotto ? 3 : 5) * g.b;
    g.Hc = 4 * g.b;
    g.Wi = g.Hi = g.b;
    g.We = g.He = 2 * g.b;
    g.Tw = (lotto ? 39 : 33) * g.b;
    g.Th = (lotto ? 18 : 28) * g.b;
    g.rows = lotto ? 3 : 5;
    g.columns = lotto ? 9 : 5;
    const int w = g.Tw + 6, h = g.Th + 6;
    g.frame = QRect(area.width() / 2 - w / 2, area.height() / 2 - h / 2, w, h);
    return g;
}

QPoint cellPlace(GameKind kind, int k)
{
    const int rows = kind == GameKind::Lotto ? 3 : 5;
    // Cells are numbered down each column: on a lotto card with 3 rows, k = 5 falls at column 2,
    // row 2.
    return QPoint((k - 1) / rows + 1, (k - 1) % rows + 1); // x column, y row
}

CellView emptyCell(int width)
{
    // The font size is 55% of the width, and never below 1.
    return {QStringLiteral("XX"), false, std::max(1, width * 55 / 100)};
}

CellView cardCell(GameKind kind, const QString &cell, int width)
{
    // Lotto "00" shows blank with the flag set. Bingo "ZZ" shows "Free" with the flag set, in
    // smaller type at 35%.
    if (kind == GameKind::Lotto) {
        if (cell == u"00")
            return {QString(), true, std::max(1, width * 62 / 100)};
        return {cell, false, std::max(1, width * 62 / 100)};
    }
    if (cell == u"ZZ")
        return {QStringLiteral("Free"), true, std::max(1, width * 35 / 100)};
    return {cell, false, std::max(1, width * 55 / 100)};
}

QStringList cardCells(const QString &cardLine, int count)
{
    // Text before the first comma isn't a cell, and a line with no comma gives all-empty cells.
    // Example: "X,12, 3 ,abc" with count 4 gives "12", "3", "ab", "".
    const int comma = cardLine.indexOf(u',');
    QStringList cells =
        comma < 0 ? QStringList() : cardLine.mid(comma + 1).split(u',', Qt::KeepEmptyParts);
    for (QString &c : cells)
        c = c.trimmed().left(2);
    while (cells.size() < count)
        cells.append(QString());
    cells.resize(count);
    return cells;
}

bool darkCells(const QString &AppliPresNv)
{
    bool ok = false;
    // Leading and trailing spaces are ignored; non-numeric text gives false.
    return AppliPresNv.trimmed().toInt(&ok) == 3 && ok;
}

bool takesAllCards(Button button)
{
    return button == Button::List;
}

bool setsBarcodeFields(Button button, bool barcodesOn)
{
    // Only the six-lotto button skips the barcode fields, and only when barcodes are off.
    return button != Button::SixLotto || barcodesOn;
}

ReprintPlan reprintPlan(Button button, GameKind kind, bool customStyles, const QString &model,
                        int predefinedEntry)
{
    ReprintPlan plan;
    // The six-lotto and six-bingo buttons use fixed painters; other buttons build an issuing plan.
    if (button == Button::SixLotto)
        plan.painter = Painter::SixLotto;
    else if (button == Button::SixBingo)
        plan.painter = Painter::SixBingo;
    else
        plan.issuing = issuing::printPlan(kind, customStyles, model, predefinedEntry, {});
    return plan;
}

bool paint(PrintEngine &engine, const ReprintPlan &plan, const QStringList &lines, QString *error)
{
    switch (plan.painter) {
    case Painter::SixLotto:
        return FormCreateAA(engine, lines, QString(), QString());
    case Painter::SixBingo:
        return FormCreateBBParSix(engine, lines);
    case Painter::Issuing:
        break;
    }
    return issuing::paint(engine, plan.issuing, lines, error);
}

bool setBarcodeFields(PrintEngine &engine, Button button, bool barcodesOn, int barcodeEntry,
                      const QString &gameName, QString *error)
{
    if (!setsBarcodeFields(button, barcodesOn))
        return true;
    QString why;
    // The barcode record is created before any painting. A reason text in `why` stops the reprint
    // with nothing printed.
    const QString id = CreationEnregistrementCodeBarre(gameName, nullptr, &why);
    if (!why.isEmpty()) {
        if (error)
            *error = barcodeNotWrittenText(why) + u'\n'
                     + frEn(QStringLiteral("Aucune carte n'a été imprimée."),
                            QStringLiteral("No card was printed."));
        return false;
    }
    engine.BC_POS = issuing::barcodeCorner(barcodeEntry);
    engine.BC_PREFIX_PPAL = id;
    return true;
}

QString rememberedModelKey(GameKind kind)
{
    // Bingo gets its own key; every other kind shares the lotto key.
    return kind == GameKind::Bingo ? QStringLiteral("CbxMemoReeditStPersoBng")
                                   : QStringLiteral("CbxMemoReeditStPersoLt");
}

QString rememberedStyleKey(GameKind kind)
{
    return kind == GameKind::Bingo ? QStringLiteral("CbxMemoReeditStPreDefBng")
                                   : QStringLiteral("CbxMemoReeditStPreDefLt");
}

} // namespace reprint
