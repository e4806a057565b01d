/*
 * Checks, formats, writes and displays the cards that are typed by hand into lotto (9 columns × 3
 * rows) and bingo (5 × 5, with a centre and no number) games. The grid is indexed row by row, but
 * each cell also has a tag of column × 10 + row. Files store a card's cells column by column as
 * two-digit items after its five-digit number. CtrlEtFormat checks one cell as it is typed,
 * validSaisiEdt and validSaisiEdtSec check the whole grid, cellsText builds the line, and
 * WriteToBase or ChargFinCreaUnitMod writes it. ChargtLBMan and ChgtBaseVersLB turn stored lines
 * back into row-by-row display text, and cellsOfLine turns them back into grid cells.
 * updateOldManualGame rebuilds an old manual game on top of a blank lotto file.
 */
#include "games/manual_card_rules.h"

#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"
#include "shell/texts.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <set>

namespace manual_card_rules {
namespace {

const QString kZero = QStringLiteral("00");
const QString kCentre = QStringLiteral("ZZ");

EntryProblem box(const QString &title, const QString &text,
                 NoticeIcon icon = NoticeIcon::Information)
{
    return {EntryProblem::Kind::Box, title, text, icon};
}

// A whole number as the checks read it: "1," or "x" is none.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString twoDigits(int value)
{
    // 5 gives "05", 100 stays "100" (no truncation) and -3 stays "-3".
    return value < 0 ? QString::number(value) : QString::number(value).rightJustified(2, u'0');
}

const char *const kBingoOrdinals[] = {"première", "seconde", "troisième", "quatrième", "cinquième"};

// The box of a value outside its column; nothing when the value fits.
std::optional<EntryProblem> columnProblem(const ManualCardProfile &profile, int column, int value)
{
    if (profile.bingo) {
        if (column < 1 || column > 5)
            return box(Lgn(302),
                       QStringLiteral("Vérifiez les valeurs saisies.\n"
                                      "Erreur pendant le processus de validation."),
                       NoticeIcon::Error);
        // Column c holds 15c-14 to 15c, so column 3 accepts 31 to 45. A 0 fits no bingo column.
        const int low = 15 * column - 14;
        const int high = 15 * column;
        if (value >= low && value <= high)
            return std::nullopt;
        return box(QStringLiteral("Erreur de saisi sur une colonne ..."),
                   QStringLiteral("Vérifiez la saisie de la %1 colonne.\n"
                                  "Les valeurs dans cette colonne doivent être comprises "
                                  "entre %2 et %3")
                       .arg(QString::fromUtf8(kBingoOrdinals[column - 1]))
                       .arg(low)
                       .arg(high));
    }
    if (column < 1 || column > 9)
        return box(Lgn(302), Lgns({547, 548}), NoticeIcon::Error);
    // Column 1 takes 0-9, columns 2 to 8 take 10(c-1) to 10c-1, and column 9 takes 80-90. A 0 is
    // an empty lotto cell and passes in every column.
    const int low = column == 1 ? 0 : column * 10 - 10;
    const int high = column == 1 ? 9 : (column == 9 ? 90 : column * 10 - 1);
    if (value == 0 || (value >= low && value <= high))
        return std::nullopt;
    // Each column has two message lines: column 1 uses 528-529, column 2 uses 531-532, and so on
    // up to column 9 at 545-546.
    const int first = column == 1 ? 528 : 531 + 2 * (column - 2);
    return box(Lgn(530), Lgns({first, first + 1}));
}

QString padded(const QString &text, int width)
{
    return text.leftJustified(width, u' ', true);
}

// A slot belongs to its card when the card line starts with the card's number in five digits, for
// example "00042" for card 42.
bool ownsNumber(const TCarte &card, int number)
{
    return card.text(TCarte::LgnCarte).startsWith(AddLeadingZeros(QString::number(number), 5));
}

// The fields both writers fill, by `MInfComp`.
void fillCard(const ManualCardProfile &profile, TCarte &r, int number, const QString &cells,
              const CardEntryTexts &t, bool append)
{
    // The line is the number, a comma, then the cells: "00042,05,00,...".
    r.setText(TCarte::LgnCarte, AddLeadingZeros(QString::number(number), 5) + u',' + cells);
    const bool bingoAppend = profile.bingo && append;
    // An appended bingo card always starts as "E", whatever inPlay says.
    r.setText(TCarte::EtatCarte, (t.inPlay && !bingoAppend) ? u"J" : u"E");
    r.setText(TCarte::Coupon, u"N");
    const bool texts = t.mInfComp == QLatin1String("O");
    for (TCarte::Field f : {TCarte::InfA, TCarte::InfB, TCarte::InfMA, TCarte::InfMB,
                            TCarte::Adres1, TCarte::Adres2, TCarte::CP, TCarte::Ville, TCarte::Tel})
        r.setText(f, QString());
    if (profile.bingo) {
        if (texts) {
            // An appended bingo card keeps the spaces of its texts, while a modified one has them
            // trimmed.
            const QString a = append ? t.memo1 : t.memo1.trimmed();
            const QString b = append ? t.memo2 : t.memo2.trimmed();
            r.setText(TCarte::InfA, padded(a, 48));
            r.setText(TCarte::InfB, padded(b, 48));
        }
        // The third text is kept whole over its two fields: its box takes 34
        // characters and the coupon reads the second half from InfMB, so a
        // card written again (modified) keeps what it had.
        if (texts || append) {
            r.setText(TCarte::InfMA, padded(t.memo3.left(17), 17));
            r.setText(TCarte::InfMB, padded(t.memo3.mid(17, 17), 17));
        }
    } else if (texts) {
        r.setText(TCarte::InfA, padded(t.memo1.trimmed(), 70));
        r.setText(TCarte::InfB, padded(t.memo2.trimmed(), 70));
    }
    // An appended bingo card gets no names.
    const bool names = !bingoAppend;
    r.setText(TCarte::Nom, names ? t.nom.trimmed().left(15) : QString());
    r.setText(TCarte::Prenom, names ? t.prenom.trimmed().left(15) : QString());
    r.setText(TCarte::Edit, t.date);
}

} // namespace
} // namespace manual_card_rules

using namespace manual_card_rules;

const ManualCardProfile &ManualCardProfile::forLotto()
{
    static const ManualCardProfile p{false, 9, 3, QStringLiteral("Lt"), 80, 100};
    return p;
}

const ManualCardProfile &ManualCardProfile::forBingo()
{
    static const ManualCardProfile p{true, 5, 5, QStringLiteral("Bn"), 74, 98};
    return p;
}

int ManualCardProfile::tagOf(int index) const
{
    // Index 10 in lotto is row 2, column 2, so its tag is 22. indexOfTag(22) gives back (2-1)·9 +
    // 2-1 = 10.
    return (index % columns + 1) * 10 + index / columns + 1;
}

int ManualCardProfile::indexOfTag(int tag) const
{
    const int column = tag / 10;
    const int row = tag % 10;
    // A tag holds the column and the row in one digit each. Any tag outside the grid gives -1.
    if (column < 1 || column > columns || row < 1 || row > rows)
        return -1;
    return (row - 1) * columns + column - 1;
}

bool ManualCardProfile::isCentre(int index) const
{
    // 25 / 2 = 12, which is row 3, column 3: the bingo centre.
    return bingo && index == cellCount() / 2;
}

CellCheck CtrlEtFormat(const ManualCardProfile &profile, int tag, const QString &typed)
{
    CellCheck out;
    const QString text = typed.trimmed();
    // An empty cell is no problem. Bingo keeps the typed text as it stands, while lotto clears it.
    if (text.isEmpty()) {
        out.text = profile.bingo ? typed : text;
        return out;
    }
    const std::optional<int> value = wholeNumber(text);
    if (!value) {
        out.problem =
            profile.bingo
                ? EntryProblem{EntryProblem::Kind::Notice, Lgn(0),
                               QStringLiteral("Saisir un nombre valide. Choisir un nombre"),
                               NoticeIcon::Error}
                : EntryProblem{EntryProblem::Kind::Notice, Lgn(0), Lgn(527), NoticeIcon::Error};
        return out;
    }
    // The column is the tag's tens digit. On a problem the text stays empty. In lotto, tag 21
    // typed as "7" gets column 2's box, and "0" gives "00".
    out.problem = columnProblem(profile, tag / 10, *value);
    if (!out.problem)
        out.text = twoDigits(*value);
    return out;
}

std::optional<EntryProblem> validSaisiEdt(const ManualCardProfile &profile,
                                          const QStringList &cells)
{
    const auto remark = [](const QString &text) { return box(Lgn(302), text); };
    QList<int> numbers;
    // Indexed by row from 1 to rows. Slot 0 is not used.
    std::vector<int> zerosPerRow(profile.rows + 1, 0);
    for (int i = 0; i < profile.cellCount(); ++i) {
        if (profile.isCentre(i))
            continue;
        const QString text = cells.value(i).trimmed();
        const std::optional<int> value = wholeNumber(text);
        if (profile.bingo) {
            if (text.isEmpty() || !value)
                return remark(QStringLiteral("Vérifiez vos saisies.\nToutes les cases doivent "
                                             "être remplies avant l'ajout de la carte."));
        } else if (text.isEmpty()) {
            return remark(Lgns({502, 503}));
        } else if (!value) {
            return remark(Lgns({504, 505}));
        }
        // A shortcut may skip the check at exit: the range is checked again.
        if (std::optional<EntryProblem> p = columnProblem(profile, profile.tagOf(i) / 10, *value))
            return p;
        // Only lotto reaches a 0 here, because the bingo ranges have already refused it.
        if (*value == 0)
            ++zerosPerRow[profile.tagOf(i) % 10];
        else
            numbers << *value;
    }
    if (!profile.bingo) {
        // The 27 lotto cells must hold exactly 15 numbers, and each row must hold 4 zeros, so each
        // row has 5 numbers.
        const bool rowsOk = std::all_of(zerosPerRow.begin() + 1, zerosPerRow.end(),
                                        [](int zeros) { return zeros == 4; });
        if (numbers.size() != 15 || !rowsOk)
            return remark(Lgns({508, 509}));
    }
    // A set shorter than the list means some number appears twice. Zeros are not in the list, so
    // they are never counted as duplicates.
    if (std::set<int>(numbers.begin(), numbers.end()).size() != std::size_t(numbers.size()))
        return remark(profile.bingo ? QStringLiteral("Vérifiez vos saisies.\nPrésence de doublons "
                                                     "dans la grille , il ne peut y avoir deux "
                                                     "fois le même nombre")
                                    : Lgns({510, 511}));
    return std::nullopt;
}

std::optional<EntryProblem> validSaisiEdtSec(const ManualCardProfile &profile,
                                             const QStringList &cells)
{
    if (profile.bingo)
        return std::nullopt;
    for (int column = 1; column <= profile.columns; ++column) {
        bool empty = true;
        // A column counts as empty only when each of its rows reads exactly 0. A blank or
        // non-numeric cell gives no number, which is not equal to 0, so it ends the search for
        // that column.
        for (int row = 1; row <= profile.rows && empty; ++row)
            empty = wholeNumber(cells.value(profile.indexOfTag(column * 10 + row))) == 0;
        if (empty)
            return box(Lgn(302), Lgns({500, 501}));
    }
    return std::nullopt;
}

QString cellsText(const ManualCardProfile &profile, const QStringList &cells)
{
    QStringList out;
    for (int column = 1; column <= profile.columns; ++column)
        for (int row = 1; row <= profile.rows; ++row) {
            const int index = profile.indexOfTag(column * 10 + row);
            if (profile.isCentre(index))
                out << kCentre;
            else
                out << twoDigits(wholeNumber(cells.value(index)).value_or(0));
        }
    return out.join(u',');
}

bool ControlDbl(const QString &FLigne, const QString &LocBase)
{
    // The Latin-1 cells are matched against the end of each record's card line, so the card's own
    // number plays no part: a match means the same grid is already in the game.
    const QByteArray cells = FLigne.toLatin1();
    bool found = false;
    scanRawRecords(LocBase, [&](const char *record) {
        const std::string_view line = rawFieldText(record, TCarte::LgnCarte);
        found = line.size() >= std::size_t(cells.size())
                && line.substr(line.size() - cells.size())
                       == std::string_view(cells.constData(), cells.size());
        // `found` is set again for each record, so the result depends on the scan stopping at the
        // first callback that returns false.
        return !found;
    });
    return found;
}

QString entryDateText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

CardWrite ChargFinCreaUnitMod(const ManualCardProfile &profile, GameFile &file, int number,
                              const QString &cells, const CardEntryTexts &texts)
{
    // Modifying a card keeps its number and refuses a slot whose line names another card. The card
    // is only told written once the write and the sync both succeed.
    std::optional<TCarte> card = file.read(number);
    if (!card)
        return CardWrite::Failed;
    if (!ownsNumber(*card, number))
        return CardWrite::NotOwnSlot;
    fillCard(profile, *card, number, cells, texts, false);
    return file.write(number, *card) && file.sync() ? CardWrite::Written : CardWrite::Failed;
}

std::optional<int> WriteToBase(const ManualCardProfile &profile, const QString &path,
                               const QString &cells, const CardEntryTexts &texts, QString *error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 oldSize = file.size();
    // The new card goes in slot n, the count of whole records, so a file of header plus 3 cards (4
    // records) gets card 4. Trailing bytes shorter than a record are written over.
    const int n = int(oldSize / TCarte::Size);
    if (n < 1)
        return std::nullopt; // not even a header: no game
    TCarte r;
    // The card's own record number is both its `Num` and the first five digits of its line.
    r.setText(TCarte::Num, QString::number(n));
    fillCard(profile, r, n, cells, texts, true);
    if (!file.seek(qint64(n) * TCarte::Size) || file.write(r.bytes()) != TCarte::Size
        || !file.flush()) {
        // `error` stays untouched on this path; it is only filled when the sync fails.
        file.resize(oldSize); // no partial card left at the end
        return std::nullopt;
    }
    // The card and the file's new length on the disk before it is told added;
    // a card told not added is taken off again, so that adding it once more
    // does not make two.
    if (int code = 0; !syncDescriptor(file.handle(), path, &code)) {
        file.resize(oldSize);
        if (error)
            *error = syncFailureText(path, code);
        return std::nullopt;
    }
    return n;
}

QString toggledState(const ManualCardProfile &profile, const QString &state, bool inPlay)
{
    // Bingo swaps "E" and "B". Lotto sends "E" or "J" to "B", and sends "B" back to "J" or "E"
    // according to inPlay. Any other state is kept.
    if (profile.bingo) {
        if (state == QLatin1String("E"))
            return QStringLiteral("B");
        if (state == QLatin1String("B"))
            return QStringLiteral("E");
        return state;
    }
    if (state == QLatin1String("E") || state == QLatin1String("J"))
        return QStringLiteral("B");
    if (state == QLatin1String("B"))
        return inPlay ? QStringLiteral("J") : QStringLiteral("E");
    return state;
}

CardWrite ChargFinCreaUnit(const ManualCardProfile &profile, GameFile &file, int number,
                           bool inPlay)
{
    std::optional<TCarte> card = file.read(number);
    if (!card)
        return CardWrite::Failed;
    if (!ownsNumber(*card, number))
        return CardWrite::NotOwnSlot;
    const QString state = card->text(TCarte::EtatCarte);
    const QString next = toggledState(profile, state, inPlay);
    // An unchanged state writes nothing and still counts as done.
    if (next == state)
        return CardWrite::Written;
    card->setText(TCarte::EtatCarte, next);
    return file.write(number, *card) && file.sync() ? CardWrite::Written : CardWrite::Failed;
}

QString ChgtBaseVersLB(const ManualCardProfile &profile, const QString &line)
{
    const int cells = profile.cellCount();
    QString out;
    out.reserve(profile.rows * (3 * profile.columns + 2));
    // A well-formed line holds cell k at 6 + 3 (k - 1): no need to split it.
    const bool regular =
        line.size() == 6 + 3 * cells - 1
        && std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 128; });
    QStringList items;
    if (!regular) // Lotto: the last 81 characters, so an empty first item; bingo: the number first.
        items = (profile.bingo ? line : line.right(81)).split(u',');
    for (int row = 1; row <= profile.rows; ++row) {
        for (int column = 1; column <= profile.columns; ++column) {
            // k is the cell's 1-based place in the stored column-by-column order, so lotto row 2,
            // column 3 is k = 3·2 + 2 = 8.
            const int k = profile.rows * (column - 1) + row;
            // Each row reads ".05.00.23….90.-": a dot before each cell and ".-" at the end, which
            // matches the reserved rows × (3·columns + 2).
            out += u'.';
            if (regular)
                out += QStringView(line).mid(6 + 3 * (k - 1), 2);
            else
                out += items.value(k);
        }
        out += QStringLiteral(".-");
    }
    return out;
}

QString AfficheCarteMan(const ManualCardProfile &profile, const TCarte &card)
{
    const QString line = card.text(TCarte::LgnCarte);
    // For example "00042  E  >  " followed by the grid text.
    return line.left(5) + QStringLiteral("  ") + card.text(TCarte::EtatCarte)
           + QStringLiteral("  >  ") + ChgtBaseVersLB(profile, line);
}

std::optional<QStringList> ChargtLBMan(const ManualCardProfile &profile, const QString &path)
{
    QStringList lines;
    const bool read = scanRawRecords(path, [&](const char *record) {
        // Only entered cards: one letter E, J or B; the header is never one.
        const std::string_view state = rawFieldText(record, TCarte::EtatCarte);
        // Any other state, blank included, marks a record that is not a hand-entered card.
        if (state != "E" && state != "J" && state != "B")
            return true;
        if (rawFieldText(record, TCarte::LgnCarte).substr(0, 5) == "00000")
            return true;
        lines << AfficheCarteMan(profile, TCarte(QByteArray(record, TCarte::Size)));
        return true;
    });
    // The list is returned only when the whole file could be scanned.
    if (!read)
        return std::nullopt;
    return lines;
}

QStringList cellsOfLine(const ManualCardProfile &profile, const QString &line)
{
    const QStringList items = line.split(u',');
    // Item 0 is the card number, so the cells start at item 1 and fill the grid column by column.
    // Missing items give empty cells.
    QStringList cells(profile.cellCount());
    int i = 1;
    for (int column = 1; column <= profile.columns; ++column)
        for (int row = 1; row <= profile.rows; ++row, ++i)
            cells[profile.indexOfTag(column * 10 + row)] = items.value(i);
    // The bingo centre is always "ZZ", whatever the line holds there.
    if (profile.bingo)
        cells[profile.cellCount() / 2] = kCentre;
    return cells;
}

QString memo3Of(const TCarte &card)
{
    // This reverses fillCard's split: InfMA is padded back to 17 characters before InfMB is added,
    // so inner spaces at the join survive.
    return (card.text(TCarte::InfMA).leftJustified(17, u' ') + card.text(TCarte::InfMB)).trimmed();
}

OldGameUpdate updateOldManualGame(const QString &name, const OldGameUpdateOptions &options,
                                  QString *reason)
{
    const auto failed = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return OldGameUpdate::Failed;
    };
    const QString folder = options.folder.isEmpty() ? gamesFolder() : options.folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return OldGameUpdate::NoGamesFolder;
    const QString base = manualGameBase(name);
    const QString path = folder + u'/' + base + QStringLiteral(".dat");
    if (base.isEmpty() || !QFileInfo(path).isFile())
        return OldGameUpdate::Missing;
    // Only a file that summarizeManualFile rates "MAJP" is updated; every other state returns
    // NotUpdatable before anything is read or written.
    if (manualFileStatus(summarizeManualFile(path)) != QLatin1String("MAJP"))
        return OldGameUpdate::NotUpdatable;
    // The old game is kept under "ANCIEN_" + name. An existing file of that name stops the update,
    // so no earlier copy is overwritten.
    const QString backup =
        folder + u'/' + TraiteNomFic(QStringLiteral("ANCIEN_") + base) + QStringLiteral(".dat");
    if (QFileInfo::exists(backup))
        return OldGameUpdate::BackupNameTaken;

    QFile oldFile(path);
    if (!oldFile.open(QIODevice::ReadOnly))
        return failed(systemReasonOf(oldFile));
    if (oldFile.size() > GameFile::MaxSize)
        return failed(QStringLiteral("Fichier trop volumineux pour un jeu."));
    const QByteArray old = oldFile.readAll();
    if (oldFile.error() != QFileDevice::NoError)
        return failed(systemReasonOf(oldFile));
    oldFile.close();
    // Trailing bytes shorter than a record are not carried over; only the backup keeps them.
    const qsizetype oldRecords = old.size() / TCarte::Size;
    if (oldRecords < 1)
        return failed(QStringLiteral("Fichier plus court qu'un enregistrement."));

    BlankFileSettings settings = options.settings;
    if (settings.date.isNull())
        settings = BlankFileSettings::current();
    std::unique_ptr<SeededRandomSource> own;
    RandomSource *random = options.random;
    if (!random) {
        own = std::make_unique<SeededRandomSource>();
        random = own.get();
    }
    // The blank lotto file supplies the records past the old game's end and the header values to
    // take from it.
    QByteArray fresh = blankLottoFile(*random, settings);
    const TCarte blankHeader(fresh.left(TCarte::Size));
    // Every old record at its own place; a longer old file keeps all of them.
    if (fresh.size() < oldRecords * TCarte::Size)
        fresh.resize(oldRecords * TCarte::Size, '\0');
    std::copy(old.begin(), old.begin() + oldRecords * TCarte::Size, fresh.begin());
    // The old header is kept, except that `Ville` and `DispA` come from the blank file and `Tel`
    // marks the game as manual.
    TCarte header(old.left(TCarte::Size));
    header.setText(TCarte::Ville, blankHeader.text(TCarte::Ville));
    header.setText(TCarte::Tel, gamekind::Manual);
    header.setText(TCarte::DispA, blankHeader.text(TCarte::DispA));
    std::copy(header.bytes().begin(), header.bytes().end(), fresh.begin());

    const auto write =
        options.write ? options.write : [](const QString &p, const QByteArray &b, QString *error) {
            return writeWholeFile(p, b, error);
        };
    // The old game is copied aside first, then replaced in one step: the game
    // is never missing and never half copied.
    QString error;
    if (!write(backup, old, &error) || !write(path, fresh, &error)) {
        // Removing the backup after a failure keeps a retry from stopping at BackupNameTaken.
        QFile::remove(backup);
        return failed(error);
    }
    return OldGameUpdate::Updated;
}
