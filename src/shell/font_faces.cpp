/*
 * Registers two font files from a fixed folder with the application and builds, once per run, a
 * case-insensitively sorted list of the non-private font families. The index lookups read that one
 * list. Registration runs inside the list's one-time initialiser, so those faces are already
 * listed.
 */
#include "shell/font_faces.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>

void registerWindowsFaces()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QStringLiteral("/usr/share/wine/fonts/") + QString::fromLatin1(file);
        // A missing file is skipped, and its face is then absent from the list.
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

const QStringList &installedFontNames()
{
    static const QStringList names = [] {
        registerWindowsFaces(); // before the list, so that its indexes hold for the run
        QStringList list;
        const QStringList families = QFontDatabase::families();
        for (const QString &f : families)
            if (!QFontDatabase::isPrivateFamily(f))
                list.append(f);
        // Case-insensitive order keeps a lower-case family beside its capitalised neighbours.
        std::sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        return list;
    }();
    return names;
}

QString fontAtIndex(int index)
{
    const QStringList &names = installedFontNames();
    if (index < 0 || index >= names.size())
        return QStringLiteral("Arial");
    return names.at(index);
}

int arialFontIndex()
{
    const QStringList &names = installedFontNames();
    qsizetype i = names.indexOf(QStringLiteral("Arial"));
    if (i < 0)
        i = names.indexOf(QFontInfo(QFont(QStringLiteral("Arial"))).family());
    return int(i);
}
