#include "games/partner_logo_file.h"

#include "platform/folders.h"
#include "shell/shared_values.h"

QString IniLogoJeuName(const QString &gameFileName)
{
    QString name = gameFileName;
    return name.replace(QStringLiteral(".dat"), QStringLiteral(".ini"), Qt::CaseInsensitive);
}

QString partnerLogoIniFolder()
{
    if (GetSpecialFolderPath().isEmpty())
        return {};
    return SharedValues::absolute(sharedValues().STR_CHEM_LGPRT_INI);
}

QString partnerLogoPictureFolder()
{
    if (GetSpecialFolderPath().isEmpty())
        return {};
    return SharedValues::absolute(sharedValues().STR_CHEM_LGPRT_IMG);
}

QString partnerLogoIniPath(const QString &gameFileName)
{
    const QString folder = partnerLogoIniFolder();
    if (folder.isEmpty())
        return {};
    return folder + u'/' + IniLogoJeuName(gameFileName);
}
