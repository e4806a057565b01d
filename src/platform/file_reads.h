#pragma once

#include <QByteArray>
#include <QString>

// A whole file read into memory, no larger than `maxSize`: the most a file
// of its kind can hold when the program wrote it. A larger file (dropped
// into the data folder, or damaged) is refused from its size alone, before a
// byte is read, and a file that grows while it is read is cut off there, so
// memory stays bounded whatever the file.
enum class CappedRead { Read, Missing, OpenFailed, TooLarge, ReadFailed };
// `error` receives the system's reason, except with TooLarge, where each
// reader says the file is damaged in its own words.
CappedRead readWholeFileCapped(const QString &path, qint64 maxSize, QByteArray *bytes,
                               QString *error = nullptr);
