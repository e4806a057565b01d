/*
 * Builds a whole automatic lotto or bingo game in memory, then writes it once as a new file.
 * GameCreator fixes the settings and fills a template record with the fields all cards share.
 * build then lays out record 0 as the header, records 1 to cards as cards and, for lotto, six
 * records per sheet after them. Each card is the template copied raw, with its number and
 * generated line patched in. createAutomaticGame catches the generator's stuck exception and
 * writes without replacing an existing file; checkNewGameName computes and checks the target path
 * beforehand.
 */
#include "games/game_creation.h"

#include "games/card_generator.h"
#include "games/card_line.h"
#include "games/random_source.h"
#include "games/shared_routines.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const QString kAvailable = cardStateText(CardState::Available);
}

// englishCapacity is true only when the language is exactly "Eng"; it limits a lotto header's
// capacity to the card count.
CreationSettings CreationSettings::forKind(GameKind kind)
{
    CreationSettings s;
    s.kind = kind;
    s.date = QDate::currentDate();
    s.mark = sharedValues().STR_VERSION_PRG;
    s.englishCapacity = sharedValues().Langue == QLatin1String("Eng");
    return s;
}

// Bingo forces sheets to 0, so recordCount and build skip the sheet section whatever the settings
// say. The template is filled once here. writeCard copies its raw bytes into every card and the
// header, so any field set on it appears in each of those records.
GameCreator::GameCreator(RandomSource &random, CreationSettings settings)
    : m_generator(std::make_unique<CardGenerator>(random)), m_settings(std::move(settings))
{
    if (m_settings.date.isNull())
        m_settings.date = QDate::currentDate();
    if (m_settings.mark.isEmpty())
        m_settings.mark = sharedValues().STR_VERSION_PRG;
    if (m_settings.kind == GameKind::Bingo)
        m_settings.sheets = 0;
    m_dateText = m_settings.date.toString(u"dd/MM/yyyy");
    m_cardTemplate.setText(TCarte::EtatCarte, kAvailable);
    m_cardTemplate.setText(TCarte::Coupon, gamekind::NewCoupon);
    m_cardTemplate.setText(TCarte::DispA, m_settings.mark);
    m_cardTemplate.setText(TCarte::Edit, m_dateText);
    if (m_settings.kind == GameKind::Bingo)
        m_cardTemplate.setText(TCarte::DispC, gamekind::Bingo);
}

GameCreator::~GameCreator() = default;

// The default lotto gives 1 + 10000 + 6 * 200 = 11201 records; bingo with 10000 cards gives 10001.
int GameCreator::recordCount() const
{
    return 1 + m_settings.cards + 6 * m_settings.sheets;
}

namespace {

// Puts a Latin-1 text into a counted field of a raw record, as the codec would
// for a text of plain ASCII; used on the hot path of a creation.
void putAscii(char *record, TCarte::Field field, const char *text, int length)
{
    const FieldSpec &spec = TCarte::layout().fields[field];
    // The field is a count byte followed by the text. A length over the field width is cut to that
    // width, and the count byte stores the cut length.
    length = std::min(length, spec.width);
    record[spec.offset] = static_cast<char>(length);
    std::memcpy(record + spec.offset + 1, text, length);
}

} // namespace

void GameCreator::writeCard(char *record, int Place)
{
    std::memcpy(record, m_cardTemplate.bytes().constData(), TCarte::Size);
    char text[cardline::LottoLength];
    // The same buffer is then reused for the generated line. For Place 42 it holds "42" and digits
    // is 2.
    const int digits = std::snprintf(text, sizeof text, "%d", Place);
    putAscii(record, TCarte::Num, text, digits);
    const int length = m_settings.kind == GameKind::Bingo ? m_generator->LignLoBB(Place, text)
                                                          : m_generator->LignLo(Place, text);
    putAscii(record, TCarte::LgnCarte, text, length);
}

// Place 0 first gets the card fields from writeCard, then the header values. The capacity is the
// card count alone with englishCapacity, otherwise cards plus six per sheet, for example 10000 + 6
// * 200 = 11200. It is stored as text in Ville.
TCarte GameCreator::GenerePersonneAlea(int Place)
{
    QByteArray bytes(TCarte::Size, '\0');
    writeCard(bytes.data(), Place);
    TCarte r(bytes);
    if (Place == 0) {
        const int capacity = m_settings.englishCapacity ? m_settings.cards
                                                        : m_settings.sheets * 6 + m_settings.cards;
        r.setText(TCarte::Ville, QString::number(capacity));
        r.setText(TCarte::Tel, gamekind::Automatic);
    }
    return r;
}

// The bingo header always stores the card count as its capacity and ignores englishCapacity.
TCarte GameCreator::GenerePersonneAleaBB(int Place)
{
    QByteArray bytes(TCarte::Size, '\0');
    writeCard(bytes.data(), Place);
    TCarte r(bytes);
    if (Place == 0) {
        r.setText(TCarte::Ville, QString::number(m_settings.cards));
        r.setText(TCarte::Tel, gamekind::Automatic);
    }
    return r;
}

// Each call runs CreaPlch once, so the six records share one generated sheet and record i takes
// line i of RangeSortis. These records are built field by field on a fresh TCarte, not copied from
// the template. DispC holds the group number padded to three digits.
std::array<TCarte, 6> GameCreator::sheetRecords(int firstRecord, int group)
{
    m_generator->CreaPlch();
    const QString groupText = AddLeadingZeros(QString::number(group), 3);
    std::array<TCarte, 6> out;
    for (int i = 0; i < 6; ++i) {
        TCarte &r = out[i];
        const int n = firstRecord + i;
        r.setText(TCarte::Num, QString::number(n));
        r.setText(TCarte::LgnCarte, cardline::build(n, m_generator->RangeSortis()[i]));
        r.setText(TCarte::EtatCarte, kAvailable);
        r.setText(TCarte::Coupon, gamekind::NewCoupon);
        r.setText(TCarte::DispC, groupText);
    }
    return out;
}

// The buffer is sized from recordCount and zero-filled, and record n is copied to offset n * Size,
// computed in qsizetype. Sheets follow the cards directly, so with 10000 cards the first sheet
// starts at record 10001.
QByteArray GameCreator::build(const CreationProgress &progress)
{
    QByteArray file(qsizetype(recordCount()) * TCarte::Size, '\0');
    const bool bingo = m_settings.kind == GameKind::Bingo;
    const TCarte header = bingo ? GenerePersonneAleaBB(0) : GenerePersonneAlea(0);
    std::memcpy(file.data(), header.bytes().constData(), TCarte::Size);
    for (int n = 1; n <= m_settings.cards; ++n) {
        writeCard(file.data() + qsizetype(n) * TCarte::Size, n);
        if (progress)
            progress(CreationPhase::Cards, n, m_settings.cards);
    }
    int next = m_settings.cards + 1;
    for (int s = 1; s <= m_settings.sheets; ++s) {
        for (const TCarte &r : sheetRecords(next, s)) {
            std::memcpy(file.data() + qsizetype(next) * TCarte::Size, r.bytes().constData(),
                        TCarte::Size);
            ++next;
        }
        if (progress)
            progress(CreationPhase::Sheets, s, m_settings.sheets);
    }
    return file;
}

CreationOutcome createAutomaticGame(const QString &path, const CreationSettings &settings,
                                    RandomSource &random, const CreationProgress &progress)
{
    CreationOutcome out;
    QByteArray bytes;
    try {
        // The creator exists only inside the try, so the generator is gone before the write. A
        // GenerationStuck returns the error with ok and nameTaken false, and nothing is written.
        GameCreator creator(random, settings);
        bytes = creator.build(progress);
    } catch (const GenerationStuck &e) {
        out.error = QString::fromLatin1(e.what());
        return out;
    }
    if (progress)
        progress(CreationPhase::Writing, 1, 1);
    // Writing progress is reported before this check, so a taken name still reaches the Writing
    // phase.
    if (QFileInfo::exists(path)) {
        out.error = QStringLiteral("the file exists already");
        out.nameTaken = true;
        return out;
    }
    // The name may have been taken since the check: the write never replaces a file.
    const NewFileWrite written = writeNewWholeFile(path, bytes, &out.error);
    // AlreadyExists from the write sets nameTaken with ok false. Only Failed copies the error into
    // writeError.
    out.ok = written == NewFileWrite::Written;
    out.nameTaken = written == NewFileWrite::AlreadyExists;
    if (written == NewFileWrite::Failed)
        out.writeError = out.error;
    return out;
}

// The checks run in order: empty name, then missing folder, then existing file. path is set only
// once the first two pass, and it is returned even for NameTaken. For example, "  Tirage " in
// folder F gives F + "/" + TraiteNomFic("Tirage") + ".dat".
NameCheckResult checkNewGameName(const QString &typed, const QString &folder)
{
    NameCheckResult r;
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        r.check = NameCheck::EmptyName;
        return r;
    }
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.check = NameCheck::NoGamesFolder;
        return r;
    }
    r.path = folder + u'/' + TraiteNomFic(name) + QStringLiteral(".dat");
    if (QFileInfo::exists(r.path))
        r.check = NameCheck::NameTaken;
    return r;
}
