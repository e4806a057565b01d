/*
 * Builds the name and path of a game's partner-logo INI file, and the two partner-logo folders,
 * from the shared path values.
 */
#include "games/partner_logo_file.h"

#include "shell/shared_values.h"

QString IniLogoJeuName(const QString &gameFileName)
{
    // replace works on the copy, and every ".dat" in any case is replaced, not just the last.
    QString name = gameFileName;
    return name.replace(QStringLiteral(".dat"), QStringLiteral(".ini"), Qt::CaseInsensitive);
}

// Empty without a data home (absolute() says so).
QString partnerLogoIniFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_LGPRT_INI);
}

QString partnerLogoPictureFolder()
{
    return SharedValues::absolute(sharedValues().STR_CHEM_LGPRT_IMG);
}

QString partnerLogoIniPath(const QString &gameFileName)
{
    const QString folder = partnerLogoIniFolder();
    // An unknown data home gives an empty path, not a bare relative file name.
    if (folder.isEmpty())
        return {};
    return folder + u'/' + IniLogoJeuName(gameFileName);
}
