/*
 * Turns error numbers and the English error texts of the C library and Qt into the French reasons
 * shown to the user. reasonText holds the words. systemReason reads them by number.
 * systemReasonOfText maps a text back to a number through strerror(), or to Qt's own phrases
 * through qtTexts, or strips Qt's leading words and tries again. systemReasonOf chooses between a
 * device's errorString() and the caller's fallback before passing the text on. Both lookup tables
 * are built on first use and only read after that.
 */
#include "platform/system_reasons.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>

namespace {

// Returns null for a code it does not list, so systemReason adds the number itself and the
// strerror table leaves that code out. Several codes share one wording, such as EACCES and EPERM.
const char *reasonText(int code)
{
    switch (code) {
    case ENOSPC:
        return "plus de place sur le disque";
    case EDQUOT:
        return "quota du disque dépassé";
    case EACCES:
    case EPERM:
        return "accès refusé";
    case EROFS:
        return "disque en lecture seule";
    case ENOENT:
        return "fichier ou dossier introuvable";
    case EIO:
        return "erreur d'entrée-sortie du disque";
    case EFBIG:
        return "fichier trop volumineux";
    case EISDIR:
        return "un dossier porte ce nom";
    case ENOTDIR:
        return "un fichier porte le nom d'un dossier";
    case ENOTEMPTY:
        return "dossier non vide";
    case EEXIST:
        return "un fichier ou un dossier porte déjà ce nom";
    case EBUSY:
        return "fichier ou disque occupé";
    case ETXTBSY:
        return "fichier en cours d'utilisation";
    case ENAMETOOLONG:
        return "nom de fichier trop long";
    case ELOOP:
        return "trop de liens symboliques";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers ouverts";
    case ENOMEM:
        return "mémoire insuffisante";
    case EXDEV:
        return "déplacement impossible d'un disque à un autre";
    case EMLINK:
        return "trop de liens vers ce fichier";
    case ENXIO:
    case ENODEV:
        return "périphérique absent";
    case ESTALE:
        return "fichier réseau qui n'est plus disponible";
    case ETIMEDOUT:
        return "le disque ne répond pas";
    case EAGAIN:
        return "ressource momentanément indisponible";
    case EINTR:
        return "opération interrompue";
    case EINVAL:
        return "opération refusée par le disque";
    case EOPNOTSUPP:
        return "opération non prise en charge par le disque";
    case EBADF:
        return "fichier non ouvert";
    case ENOLCK:
        return "aucun verrou disponible";
    default:
        break;
    }
    return nullptr;
}

// Qt's own words for a failed file or image operation, where it gives no
// system reason (QFile::rename, QFile::copy, QImageWriter).
const QHash<QString, QString> &qtTexts()
{
    // Built on the first call only. Entries that stand for a system failure take their words from
    // reasonText, so the two tables never word one failure two ways.
    static const QHash<QString, QString> texts = [] {
        const auto reason = [](int code) { return QString::fromUtf8(reasonText(code)); };
        return QHash<QString, QString>{
            {QStringLiteral("file to open is a directory"), reason(EISDIR)},
            {QStringLiteral("Source file does not exist."), reason(ENOENT)},
            {QStringLiteral("Destination file exists"), reason(EEXIST)},
            {QStringLiteral("Destination file is the same file."),
             QStringLiteral("la destination est le fichier lui-même")},
            {QStringLiteral("Will not rename sequential file using block copy"),
             QStringLiteral("ce fichier ne peut pas être déplacé")},
            {QStringLiteral("Cannot remove source file"),
             QStringLiteral("le fichier d'origine n'a pas pu être supprimé")},
            {QStringLiteral("Unsupported image format"),
             QStringLiteral("format d'image non pris en charge")},
            {QStringLiteral("Image is empty"), QStringLiteral("image vide")},
            {QStringLiteral("Unable to read image data"),
             QStringLiteral("données de l'image illisibles")},
            {QStringLiteral("Device not writable"), QStringLiteral("écriture impossible")},
            {QStringLiteral("Device is not set"), QStringLiteral("aucun fichier désigné")},
        };
    }();
    return texts;
}

// Qt's words put before a system reason ("Cannot open destination file: No
// such file or directory"): the reason alone is kept.
constexpr QLatin1String kReasonAfter[] = {
    QLatin1String("Cannot open destination file: "),
    QLatin1String("Cannot open for output: "),
    QLatin1String("Failure to write block: "),
    QLatin1String("Cannot open device for writing: "),
};

} // namespace

QString systemReason(int code)
{
    if (const char *text = reasonText(code))
        return QString::fromUtf8(text);
    // A code missing from reasonText, such as 9999, comes back as this text with 9999 in it.
    return QStringLiteral("erreur du système n° %1").arg(code);
}

QString systemReasonOfText(const QString &text)
{
    // Qt's and the C library's texts are strerror()'s, whatever the locale
    // of the program.
    static const QHash<QString, int> codes = [] {
        // Only codes from 1 to 133 that have words in reasonText are entered, keyed by
        // strerror()'s text. If two codes give the same text, the later insert replaces the
        // earlier.
        QHash<QString, int> out;
        for (int code = 1; code < 134; ++code)
            if (reasonText(code))
                out.insert(QString::fromLocal8Bit(std::strerror(code)), code);
        return out;
    }();
    // What Qt says of a write that fell short without a reason.
    if (text == QLatin1String("Unknown error"))
        return unknownSystemReason();
    // The C library's words for a code it has no text for.
    static const QLatin1String unknown("Unknown error ");
    // "Unknown error 200" parses to 200 and goes to systemReason, which gives the numbered text.
    // If no number follows, the checks below still run.
    if (text.startsWith(unknown)) {
        bool ok = false;
        const int code = text.mid(unknown.size()).toInt(&ok);
        if (ok)
            return systemReason(code);
    }
    // The first match wins, in this order: the strerror text, then Qt's own phrase, then Qt's
    // prefixes.
    const auto found = codes.constFind(text);
    if (found != codes.cend())
        return systemReason(*found);
    const auto qt = qtTexts().constFind(text);
    if (qt != qtTexts().cend())
        return *qt;
    // Each prefix removal shortens the text, so the recursion ends. "Cannot open destination file:
    // " followed by ENOSPC's strerror text comes back as the disk-full words.
    for (const QLatin1String &words : kReasonAfter)
        if (text.startsWith(words))
            return systemReasonOfText(text.mid(words.size()));
    // The same around a file's name: "Cannot create %1 for output: %2",
    // "Cannot open %1 for input".
    static const QLatin1String created("Cannot create "), output(" for output: ");
    // lastIndexOf takes the last " for output: ", so a file name that holds those words is not
    // read as the reason.
    if (const qsizetype at = text.lastIndexOf(output); text.startsWith(created) && at > 0)
        return systemReasonOfText(text.mid(at + output.size()));
    if (text.startsWith(QLatin1String("Cannot open "))
        && text.endsWith(QLatin1String(" for input")))
        return QStringLiteral("le fichier d'origine n'a pas pu être ouvert");
    return text;
}

// A file that reports NoError gives `otherwise`, even if its errorString() has text. An empty text
// or a bare "Unknown error" also gives `otherwise`, which may itself be empty.
QString systemReasonOf(const QIODevice &device, const QString &otherwise)
{
    // A file tells whether it failed; any device says "Unknown error" when
    // nothing set a reason.
    if (const auto *file = qobject_cast<const QFileDevice *>(&device))
        if (file->error() == QFileDevice::NoError)
            return otherwise;
    const QString text = device.errorString();
    if (text.isEmpty() || text == QLatin1String("Unknown error"))
        return otherwise;
    return systemReasonOfText(text);
}

QString missingFileReason(const QString &path)
{
    // Any path that is not a folder gets the not-found words.
    return systemReason(QFileInfo(path).isDir() ? EISDIR : ENOENT);
}

QString unknownSystemReason()
{
    return QStringLiteral("erreur inconnue");
}
