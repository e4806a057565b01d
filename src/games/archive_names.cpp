#include "games/archive_names.h"

#include "games/data_archive.h"
#include "platform/cp850.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace dataarchive {
namespace {

// Zip tools on Linux store names in UTF-8 without the flag. A name in the
// DOS code page with accents is almost never well-formed UTF-8 as well: an
// accented letter there is one byte of 0x80 or more, which UTF-8 never has
// alone.
bool isMultiByteUtf8(const QByteArray &raw)
{
    if (std::all_of(raw.cbegin(), raw.cend(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(raw);
    return !utf8.hasError() && !decoded.contains(QChar::ReplacementCharacter);
}

} // namespace

EntryName entryName(const QString &relative)
{
    if (std::optional<QByteArray> oem = cp850::encode(relative); oem && !isMultiByteUtf8(*oem))
        return {*oem, ZIP_FL_ENC_GUESS};
    return {relative.toUtf8(), ZIP_FL_ENC_UTF_8};
}

QString decodeEntryName(const QByteArray &raw, bool utf8Flagged)
{
    // Archives made on Windows store the DOS code page of a Western
    // European system.
    QString name =
        utf8Flagged || isMultiByteUtf8(raw) ? QString::fromUtf8(raw) : cp850::decode(raw);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString unsafeNameReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("élément sans nom");
    if (name.contains(QChar(0)))
        return QStringLiteral("nom d'élément contenant un caractère nul");
    const QString n = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (n.startsWith(QLatin1Char('/')))
        return QStringLiteral("nom d'élément absolu : %1").arg(name);
    if (n.size() >= 2 && n.at(1) == QLatin1Char(':') && n.at(0).isLetter())
        return QStringLiteral("nom d'élément désignant un lecteur : %1").arg(name);
    for (const QString &part : n.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QStringLiteral("nom d'élément sortant du dossier des données : %1").arg(name);
    return {};
}

} // namespace dataarchive
