// A backup archive from outside (any bytes, or a crafted zip): the entry
// name checks, and a restore that never writes beside or above the data
// folder, whatever the archive names.
#include "fuzz_support.h"

#include "games/data_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

namespace {

// Every path under `folder`, links not followed.
QSet<QString> treeOf(const QString &folder)
{
    QSet<QString> paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.insert(it.next());
    return paths;
}

// A name that passes the check stays inside whatever folder it is put under.
void checkName(const QByteArray &raw, bool utf8)
{
    const QString name = dataarchive::decodeEntryName(raw, utf8);
    if (!dataarchive::unsafeNameReason(name).isEmpty())
        return;
    const QString base = QStringLiteral("/base/data");
    const QString joined = QDir::cleanPath(base + u'/' + name);
    FUZZ_CHECK(joined == base || joined.startsWith(base + u'/'));
}

} // namespace

int fuzz(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size <= 512) {
        checkName(bytes, true);
        checkName(bytes, false);
    }

    // root/data is restored over; root/outside and root/ itself must not change.
    const QString root = fuzzing::workDir() + QStringLiteral("/restore");
    const QString dataFolder = root + QStringLiteral("/data");
    // Made again only after a restore that went through: a refused one
    // leaves everything as it was, which the checks below make sure of.
    static bool asMade = false;
    static QSet<QString> before, outsideBefore;
    if (!asMade) {
        QDir(root).removeRecursively();
        QDir().mkpath(dataFolder + QStringLiteral("/Jeux"));
        QDir().mkpath(root + QStringLiteral("/outside"));
        for (const QString &name : {dataFolder + QStringLiteral("/Jeux/partie.dat"),
                                    root + QStringLiteral("/outside/keep.txt")}) {
            QFile f(name);
            FUZZ_CHECK(f.open(QIODevice::WriteOnly) && f.write("kept") == 4);
        }
        before = treeOf(root);
        outsideBefore.clear();
        for (const QString &p : std::as_const(before))
            if (!p.startsWith(dataFolder + u'/'))
                outsideBefore.insert(p);
        asMade = true;
    }
    const QString archive = fuzzing::putFile(QStringLiteral("backup.zip"), bytes);

    dataarchive::RestoreLimits limits;
    limits.maxTotalBytes = 1 << 20;
    limits.maxEntries = 256;
    const auto result = dataarchive::restoreArchive(archive, dataFolder, {}, limits);

    const QSet<QString> after = treeOf(root);
    QSet<QString> outsideAfter;
    for (const QString &p : after)
        if (!p.startsWith(dataFolder + u'/'))
            outsideAfter.insert(p);
    // Nothing new beside the data folder, and the restore folder is gone.
    FUZZ_CHECK(outsideAfter == outsideBefore);
    QFile keep(root + QStringLiteral("/outside/keep.txt"));
    FUZZ_CHECK(keep.open(QIODevice::ReadOnly) && keep.readAll() == "kept");
    // Nothing written above the root either.
    const QStringList top =
        QDir(fuzzing::workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    FUZZ_CHECK(QSet<QString>(top.begin(), top.end())
               == QSet<QString>({QStringLiteral("restore"), QStringLiteral("backup.zip")}));
    if (!result.ok) {
        // All or nothing: a refused restore leaves the data folder as it was.
        FUZZ_CHECK(after == before);
        QFile game(dataFolder + QStringLiteral("/Jeux/partie.dat"));
        FUZZ_CHECK(game.open(QIODevice::ReadOnly) && game.readAll() == "kept");
    } else {
        asMade = false;
    }
    return 0;
}
