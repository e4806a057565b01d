#pragma once

#include <QString>

// Whether two paths name one file: the same path once links and ".." are
// resolved, or the same file on disk (a hard link). False when either file
// does not exist.
bool isSameFile(const QString &a, const QString &b);
