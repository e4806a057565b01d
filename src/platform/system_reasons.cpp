#include "platform/system_reasons.h"

#include <QHash>

#include <cerrno>
#include <cstring>

namespace {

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

} // namespace

QString systemReason(int code)
{
    if (const char *text = reasonText(code))
        return QString::fromUtf8(text);
    return QStringLiteral("erreur du système n° %1").arg(code);
}

QString systemReasonOfText(const QString &text)
{
    // Qt's and the C library's texts are strerror()'s, whatever the locale
    // of the program.
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> out;
        for (int code = 1; code < 134; ++code)
            if (reasonText(code))
                out.insert(QString::fromLocal8Bit(std::strerror(code)), code);
        return out;
    }();
    // What Qt says of a write that fell short without a reason.
    if (text == QLatin1String("Unknown error"))
        return QStringLiteral("erreur inconnue");
    // The C library's words for a code it has no text for.
    static const QLatin1String unknown("Unknown error ");
    if (text.startsWith(unknown)) {
        bool ok = false;
        const int code = text.mid(unknown.size()).toInt(&ok);
        if (ok)
            return systemReason(code);
    }
    const auto found = codes.constFind(text);
    return found == codes.cend() ? text : systemReason(*found);
}
