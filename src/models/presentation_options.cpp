/*
 * Turns the presentation texts of the settings store into typed values through two helpers,
 * number() for integers and flag() for "O"/"N", and writes the defaults back on reset; painters
 * read the pen colour, boldness and size per card, the window reads initialSelection(), and
 * resetAtStart() resets only when the keep flag is empty or "N".
 */
#include "models/presentation_options.h"

#include "models/colour_table.h"
#include "platform/settings_store.h"

#include <algorithm>

namespace presentation {

namespace {
QString read(const char *name)
{
    return LectureRegistreTexte(QLatin1String(name));
}

// Surrounding spaces are ignored, so " 24 " gives 24; empty or non-numeric text gives nothing.
std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Empty counts as "N"; any text besides "O" and "N" gives nothing.
std::optional<bool> flag(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("N"))
        return false;
    if (text == QLatin1String("O"))
        return true;
    return std::nullopt;
}
} // namespace

bool isOfferedSize(int size)
{
    return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes);
}

QRgb lineColour()
{
    const auto index = number(read(kColour));
    // An index outside the table is never written; read it as black too.
    return index ? colourAt(*index).value_or(qRgb(0, 0, 0)) : qRgb(0, 0, 0);
}

std::optional<bool> boldNumbers()
{
    return flag(read(kBold));
}

// A stored "25" is a number but not offered, so this gives 26 and, with storeDefault, writes "26".
int numberSize(bool storeDefault)
{
    const QString stored = read(kSize);
    const auto size = number(stored);
    if (size && isOfferedSize(*size))
        return *size;
    if (storeDefault)
        EcritureRegistre(QLatin1String(kSize), QString::number(kDefaultSize));
    return kDefaultSize;
}

void resetValues()
{
    EcritureRegistre(QLatin1String(kColour), QString::number(kDefaultColourIndex));
    EcritureRegistre(QLatin1String(kBold), QStringLiteral("N"));
    EcritureRegistre(QLatin1String(kSize), QString::number(kDefaultSize));
}

void resetAtStart()
{
    const QString keep = read(kKeep);
    if (keep.isEmpty() || keep == QLatin1String("N"))
        resetValues();
}

InitialSelection initialSelection()
{
    InitialSelection s;
    const QString colour = read(kColour);
    // A non-numeric colour keeps the default index 1; a number missing from the table gives -1.
    if (const auto index = number(colour))
        s.colourIndex = colourAt(*index) ? *index : -1;
    s.bold = flag(read(kBold));
    const auto size = number(read(kSize));
    s.size = size && isOfferedSize(*size) ? *size : kDefaultSize;
    s.keep = flag(read(kKeep));
    return s;
}

} // namespace presentation
