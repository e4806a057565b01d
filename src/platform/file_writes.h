#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// Whole-file writes go through a temporary file beside the target, written
// unbuffered, synced, then renamed over the target. On any failure the
// temporary file is removed, an existing file keeps its content, and `error`
// receives the system's reason ("No space left on device").
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The same for a writer that streams its bytes (a PDF writer, say): `fill`
// writes into the device and gives false to cancel. Bytes that the device
// did not take make the whole write fail, even when `fill` ignored it.
using WholeFileFiller = std::function<bool(QIODevice &)>;
bool writeWholeFileWith(const QString &path, const WholeFileFiller &fill, QString *error = nullptr);

// A file that must not exist yet: the final rename refuses a file that
// appeared at `path` since the caller looked, and says so.
enum class NewFileWrite { Written, Failed, AlreadyExists };
NewFileWrite writeNewWholeFile(const QString &path, const QByteArray &bytes,
                               QString *error = nullptr);

// Test seam: when set, every whole-file write passes its bytes through the
// device this returns (opened, writing on to `file`). Bytes it accepts but
// never hands on count as lost, and its errorString() is the reason given.
using WholeFileInterposer = std::function<std::unique_ptr<QIODevice>(QIODevice &file)>;
void setWholeFileInterposer(WholeFileInterposer interposer);
