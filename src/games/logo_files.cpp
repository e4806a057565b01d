/*
 * Derives the logo file name by text replacement only.
 */
#include "games/logo_files.h"

QString logoFileName(const QString &gameFileName)
{
    QString name = gameFileName;
    name.replace(QStringLiteral(".dat"), QStringLiteral(".ini"), Qt::CaseInsensitive);
    return name;
}
