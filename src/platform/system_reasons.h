#pragma once

#include <QString>

class QIODevice;

// The system's reasons for a failed file operation, in the organiser's
// language: one table for every box of the program.

// The reason for the error number `code` (errno); a code the table does not
// hold is given with its number.
QString systemReason(int code);

// The same reason for a text the system or Qt gave in English ("No space
// left on device", what QFile::errorString() says, Qt's own "Destination
// file exists"): a text that is no such reason comes back unchanged.
QString systemReasonOfText(const QString &text);

// Why `device` (a QFile, a QSaveFile) failed, from its errorString(), in
// the organiser's language; Qt's own words ("Source file does not exist.")
// are in the table too. `otherwise` where the device gives no reason (a
// short read at the end of a file): the caller's words, never Qt's
// "Unknown error".
QString systemReasonOf(const QIODevice &device, const QString &otherwise = {});

// Why there is no file at `path` to open: a folder of that name, or nothing.
QString missingFileReason(const QString &path);

// What is said of a failure the system gave no reason for.
QString unknownSystemReason();
