#pragma once

#include <QString>

#include <array>
#include <functional>

// The ten most recent games: slot 0 the newest, each slot the full path of a
// game file, "..." or an empty text for a free slot. Stored as the settings
// `ZRecent0` to `ZRecent9`. The rules live here apart from any window; the
// main window mirrors the slots in its labels and buttons.
namespace recentgames {

constexpr int kSlots = 10;
using Slots = std::array<QString, kSlots>;
// True when the entry names an existing file.
using FileExists = std::function<bool(const QString &)>;

bool namesFile(const QString &entry);

// What a slot shows: its number plus one, " - " and the entry's file name
// ("4 - Noel.dat", "4 - ...", "4 - " for an empty slot).
QString caption(int slot, const QString &entry);
// The entry's file name without its folder ("Noel.dat", "...", "").
QString hint(const QString &entry);

// A new game at the head: the new path (when it names a file), then the
// slots that still name a file with every other slot as "...", the oldest
// dropped past ten. A path already listed moves to the head instead of being
// listed twice.
Slots recordNew(const Slots &stored, const QString &newPath, const FileExists &exists = namesFile);
// After a rename: slots that name a file stay; the first slot whose file
// vanished takes the new path (when it names a file); every other one "...".
Slots afterRename(const Slots &stored, const QString &newPath,
                  const FileExists &exists = namesFile);
// The first slot whose file vanished is removed and the later ones move up;
// a later vanished entry becomes "..." and goes at a later call.
Slots dropFirstVanished(const Slots &stored, const FileExists &exists = namesFile);

// The settings.
QString settingName(int slot);
Slots readStored();
void writeStored(const Slots &entries);
// Deletes every slot setting that holds a text.
void clearStored();

} // namespace recentgames
