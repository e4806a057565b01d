#include "shell/font_faces.h"

#include <QFile>
#include <QFontDatabase>

void registerWindowsFaces()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QStringLiteral("/usr/share/wine/fonts/") + QString::fromLatin1(file);
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}
