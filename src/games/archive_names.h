#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>

// How the entries of an archive are named: written in the DOS code page or
// in UTF-8, read back, and which names a restore may use
// (decodeEntryName and unsafeNameReason, in data_archive.h).
namespace dataarchive {

// Names go in the DOS code page, without the UTF-8 flag, as archivers on
// Windows read them; a name that code page can't hold goes in UTF-8,
// flagged, and so does one whose DOS bytes happen to be well-formed UTF-8
// ("ÈÉ.dat"), which the restore would read as UTF-8. libzip flags no name it
// is not told is UTF-8.
struct EntryName {
    QByteArray bytes;
    zip_flags_t flags = ZIP_FL_ENC_GUESS;
};

EntryName entryName(const QString &relative);

} // namespace dataarchive
