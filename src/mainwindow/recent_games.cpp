/*
 * Computes the recent-games slots as pure functions of the stored slots and a file test, and
 * reads, writes and clears the ZRecent0 to ZRecent9 settings. The list functions touch no
 * settings; each takes a whole array and returns a new one.
 */
#include "mainwindow/recent_games.h"

#include "platform/settings_store.h"

#include <QFileInfo>

namespace recentgames {

namespace {
// Text of a free slot.
const QString kFree = QStringLiteral("...");
}

bool namesFile(const QString &entry)
{
    return !entry.isEmpty() && entry != kFree && QFileInfo(entry).isFile();
}

QString hint(const QString &entry)
{
    if (entry.isEmpty() || entry == kFree)
        return entry;
    return QFileInfo(entry).fileName();
}

QString caption(int slot, const QString &entry)
{
    return QString::number(slot + 1) + QStringLiteral(" - ") + hint(entry);
}

// Example: slots A, B, C with B's file gone and new path C gives C, A, "...", and the rest "...".
// Entries past ten are cut. When the new path names no file, no entry is skipped, so a duplicate
// stays where it was.
Slots recordNew(const Slots &stored, const QString &newPath, const FileExists &exists)
{
    QStringList list;
    const bool added = exists(newPath);
    if (added)
        list.append(newPath);
    for (const QString &entry : stored) {
        if (added && entry == newPath)
            continue;
        list.append(exists(entry) ? entry : kFree);
    }
    Slots out;
    for (int i = 0; i < kSlots; ++i)
        out[i] = i < list.size() ? list[i] : kFree;
    return out;
}

Slots afterRename(const Slots &stored, const QString &newPath, const FileExists &exists)
{
    Slots out;
    bool used = false;
    // Example: A with its file gone, then B, then C with its file gone, and a new path N, gives N,
    // B, "...". Only the first vanished slot takes N.
    for (int i = 0; i < kSlots; ++i) {
        if (exists(stored[i])) {
            out[i] = stored[i];
        } else if (!used && exists(newPath)) {
            out[i] = newPath;
            used = true;
        } else {
            out[i] = kFree;
        }
    }
    return out;
}

Slots dropFirstVanished(const Slots &stored, const FileExists &exists)
{
    Slots out;
    bool gap = false;
    // From the first gap on, each slot takes the next stored entry, or "..." if that entry's file
    // is gone. The last slot gets an empty text, so it becomes "...". Example: A, B (gone), C
    // (gone), D gives A, "...", D, "...".
    for (int i = 0; i < kSlots; ++i) {
        if (!gap && !exists(stored[i]))
            gap = true;
        if (!gap) {
            out[i] = stored[i];
        } else {
            const QString next = i + 1 < kSlots ? stored[i + 1] : QString();
            out[i] = exists(next) ? next : kFree;
        }
    }
    return out;
}

QString settingName(int slot)
{
    return QStringLiteral("ZRecent%1").arg(slot);
}

Slots readStored()
{
    Slots s;
    for (int i = 0; i < kSlots; ++i)
        s[i] = LectureRegistreTexte(settingName(i));
    return s;
}

void writeStored(const Slots &entries)
{
    for (int i = 0; i < kSlots; ++i)
        EcritureRegistre(settingName(i), entries[i]);
}

void clearStored()
{
    // Only settings that are present are deleted.
    for (int i = 0; i < kSlots; ++i)
        if (ValeurRegistreRenseignee(settingName(i)))
            SuppressionValeurRegistre(settingName(i));
}

} // namespace recentgames
