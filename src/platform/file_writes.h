#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file beside it, renamed at the end:
// on failure nothing is left under `path` and an existing file keeps its
// content. The reason goes to `error`.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
