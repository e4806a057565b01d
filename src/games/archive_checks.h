#pragma once

#include "games/data_archive.h"
#include "games/restore_journal.h"

#include <QDir>
#include <QString>

#include <zip.h>

#include <functional>
#include <memory>
#include <vector>

// What a restore checks of an archive before anything is written (the
// backup holds the archive it has just written to the same checks), and the
// texts libzip's failures are told in. Internal to the archive
// (data_archive.cpp).
namespace dataarchive {

// libzip's own texts are English: the organiser reads these.
QString zipCodeReason(int code);
// A libzip error, with the system's reason when it has one.
QString zipReason(zip_error_t *error);
QString zipError(int code);
QString zipError(zip_t *za);

struct ZipCloser {
    void operator()(zip_t *za) const { zip_discard(za); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct PlannedEntry {
    zip_uint64_t index = 0;
    QString name;     // as stored, decoded: what the reasons name
    QString relative; // cleaned, "/" separated, no trailing "/"
    bool folder = false;
    qint64 size = 0;
    bool existed = false; // a file of the data folder had its name
};

// The journal of a restore of `plan`: the folders it needs first (parents
// before children), then its files in the plan's order, each with the
// widest identity until the restore puts it in place (so that the journal
// is never larger than told here); `folderThere` tells which folders the
// data folder already has.
Journal journalOf(const std::vector<PlannedEntry> &plan,
                  const std::function<bool(const QString &)> &folderThere);

// The limits the backup checks up front, with the restore's own values:
// the number of entries, and the journal their names make (a line is as
// long whether its file was there before or not, and its identity is the
// widest).
bool tooManyEntries(qint64 count, const RestoreLimits &limits);
bool journalTooLarge(const std::vector<PlannedEntry> &plan);

// What a restore of the archive `za` (`archiveBytes` long) unpacks, each
// entry checked before anything is written: its name, its kind, its size
// and how it is packed, and the journal they make. Nothing of the data
// folder is looked at, so that the backup holds the archive it has just
// written to the same checks. An empty text when the archive passes.
QString planArchive(zip_t *za, qint64 archiveBytes, const RestoreLimits &limits,
                    std::vector<PlannedEntry> *plan, qint64 *total);

// Where each entry of `plan` lands in the data folder `root` (whose
// canonical path is `canonicalRoot`): inside it, and never where a link, a
// file in place of a folder or a folder in place of a file stands. Notes
// which files were there before. An empty text when every entry may land.
QString landingReason(std::vector<PlannedEntry> *plan, const QDir &root,
                      const QString &canonicalRoot);

} // namespace dataarchive
