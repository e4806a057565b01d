/*
 * Looks up numbered texts in the message and caption tables, in French when sharedValues().Langue
 * is "Frc" and in English when it is "Eng". Each table gets a flat index from number to row
 * position, built on its first lookup, so a lookup is one range test and one array read. Some
 * numbers that can't be served show a plain notice box, and others return an empty string
 * silently.
 */
#include "shell/texts.h"

#include "platform/notices.h"
#include "shell/shared_values.h"
#include "shell/text_tables.h"

#include <QGuiApplication>
#include <QStringList>

#include <array>

namespace texttables {

namespace {

// Slot number - First holds the row's position, or -1 where no row has that number. Rows outside
// First to Last are skipped, and where two rows share a number the later one wins. Positions are
// kept as short, so a table must stay under 32768 rows.
template <int First, int Last>
std::array<short, Last - First + 1> buildIndex(std::span<const TextRow> rows)
{
    std::array<short, Last - First + 1> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].number >= First && rows[i].number <= Last)
            index[rows[i].number - First] = short(i);
    return index;
}

template <int First, int Last>
const TextRow *rowOf(const std::array<short, Last - First + 1> &index,
                     std::span<const TextRow> rows, int number)
{
    if (number < First || number > Last)
        return nullptr;
    const short at = index[number - First];
    return at < 0 ? nullptr : &rows[std::size_t(at)];
}

} // namespace

const TextRow *messageRow(int number)
{
    // Built once, on the first call; a function-local static's first initialisation is
    // thread-safe.
    static const auto index = buildIndex<kFirstMessage, kLastMessage>(messageRows());
    return rowOf<kFirstMessage, kLastMessage>(index, messageRows(), number);
}

const TextRow *captionRow(int number)
{
    static const auto index = buildIndex<kFirstCaption, kLastCaption>(captionRows());
    return rowOf<kFirstCaption, kLastCaption>(index, captionRows(), number);
}

} // namespace texttables

namespace {

const QString kFrench = QStringLiteral("Frc");
const QString kEnglish = QStringLiteral("Eng");

QString fromRow(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// A plain box without icon, titled with the application's title.
void excludedNumberNotice(const QString &text)
{
    notices::box(QGuiApplication::applicationDisplayName(), text, NoticeIcon::None, Ok);
}

} // namespace

QString Lgn(int number)
{
    const QString &langue = sharedValues().Langue;
    const bool french = langue == kFrench;
    // A language code other than Frc or Eng gives an empty text with no notice.
    if (!french && langue != kEnglish)
        return {};
    // Only numbers outside 0 to 700 raise the notice; a number inside the range with no row
    // returns empty silently.
    if (number < texttables::kFirstMessage || number > texttables::kLastMessage) {
        excludedNumberNotice(french ? QStringLiteral("erreur: code exclus de la fontion")
                                    : QStringLiteral("erreur: code exclus de la fontion Eng"));
        return {};
    }
    const texttables::TextRow *row = texttables::messageRow(number);
    if (!row)
        return {};
    // Rows marked as the program title ignore their own texts: French gets STR_NOM_PROG and
    // English gets MpA.
    if (row->programTitle)
        return french ? sharedValues().STR_NOM_PROG : sharedValues().MpA;
    if (row->englishProgramTitle && !french)
        return sharedValues().MpA;
    return fromRow(french ? row->french : row->english);
}

QString LgnC(int number)
{
    const QString &langue = sharedValues().Langue;
    const texttables::TextRow *row = texttables::captionRow(number);
    // In French a missing row gives an empty text silently. Only English reports a missing row or
    // a missing English text, with the number in the notice.
    if (langue == kFrench)
        return row ? fromRow(row->french) : QString();
    if (langue != kEnglish)
        return {};
    if (!row || !row->english) {
        excludedNumberNotice(QStringLiteral("erreur: code exclus de la fontion ")
                             + QString::number(number));
        return {};
    }
    return fromRow(row->english);
}

QString languageCode()
{
    return sharedValues().Langue;
}

void setLanguageCode(const QString &code)
{
    sharedValues().Langue = code;
}

QString frEn(const QString &french, const QString &english)
{
    return sharedValues().Langue == kEnglish ? english : french;
}

QString Lgns(std::initializer_list<int> numbers)
{
    QStringList out;
    for (int n : numbers)
        out << Lgn(n);
    // Each number gives one line, so an empty message still leaves an empty line.
    return out.join(u'\n');
}
