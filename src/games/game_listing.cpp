/*
 * Lists the game files of the games folder, orders them and picks the entry a list preselects.
 * Every listing goes through listGameFiles. It keeps only files whose names end in lower-case
 * ".dat" and sorts them with gameNameLess: a case-insensitive French collation, with ties broken
 * by exact text. The folder comes from the `LocaAppCart` setting, or from gamesFolder() when the
 * settings can't be read.
 */
#include "games/game_listing.h"

#include "games/game_header.h"
#include "platform/settings_store.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

const QCollator &collator()
{
    // A fixed locale: the order must not change with the user's environment.
    static const QCollator c = [] {
        QCollator k{QLocale(QLocale::French, QLocale::France)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        return k;
    }();
    return c;
}

} // namespace

bool gameNameLess(const QString &a, const QString &b)
{
    const int c = collator().compare(a, b);
    if (c != 0)
        return c < 0;
    // Names the collator calls equal ("a.dat" and "A.dat") still get a fixed order, so std::sort
    // gets a strict order and every list places them alike.
    return a < b;
}

QStringList listGameFiles(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList games;
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : entries)
        if (name.endsWith(QLatin1String(".dat"), Qt::CaseSensitive))
            games.append(name);
    std::sort(games.begin(), games.end(), gameNameLess);
    return games;
}

QString gamesFolderSetting()
{
    // Start-up writes the program's own games folder there at every start;
    // settings that can't be read give that folder, where games are made.
    QString folder;
    if (!LectureRegistre(QStringLiteral("LocaAppCart"), folder))
        return gamesFolder();
    return folder;
}

QStringList listGames()
{
    return listGameFiles(gamesFolderSetting());
}

QStringList gameEntriesOrNotice()
{
    if (gamesFolderSetting().isEmpty())
        return {QStringLiteral("Images indisponibles"), QStringLiteral("Créez un répertoire ...")};
    return listGames();
}

int preselectedEntry(int count)
{
    if (count <= 0)
        return -1;
    const int stored = LectureRegistreTexte(QStringLiteral("ClicLB")).trimmed().toInt();
    // With 5 entries, a stored 3 gives 3. A stored 0 or 5, or text that is not a number (toInt
    // gives 0), gives 0.
    return stored < 1 || stored >= count ? 0 : stored;
}
