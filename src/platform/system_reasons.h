#pragma once

#include <QString>

// The system's reasons for a failed file operation, in the organiser's
// language: one table for every box of the program.

// The reason for the error number `code` (errno); a code the table does not
// hold is given with its number.
QString systemReason(int code);

// The same reason for a text the system or Qt gave in English ("No space
// left on device", what QFile::errorString() says): a text that is no
// system reason comes back unchanged.
QString systemReasonOfText(const QString &text);
