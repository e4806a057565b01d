#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes a whole file through a temporary file beside it, renamed at the end:
// on failure nothing is left under `path` and an existing file keeps its
// content. The reason goes to `error`.
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// As writeWholeFile() for content written piece by piece (a copy with its
// progress): `write` fills the temporary file and returns false to abandon it
// (a cancel, a failed read), which leaves `path` as it was.
enum class StreamedWrite { Written, Abandoned, Failed };
StreamedWrite writeWholeFileStreamed(const QString &path,
                                     const std::function<bool(QIODevice &file)> &write,
                                     QString *error = nullptr);
