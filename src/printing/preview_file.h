#pragma once

#include <QByteArray>
#include <QString>

class PageDocument;

// Preview files (".ppv"): a saved page document. The format is this
// program's own: a magic text, a version, the payload length and its SHA-256,
// then fonts, pictures (PNG) and pages with their operations, all
// little-endian. A dropped file is outside input, so reading is strict:
// every count and index is checked against what the file can hold, and a
// file with anything wrong is refused whole.

constexpr quint16 kPreviewFileVersion = 1;

// Writes the document (whole-file replace). False with `error` on failure.
bool savePreviewFile(const PageDocument &doc, const QString &fileName, QString *error = nullptr);

// Reads a preview file into `doc` (replacing its pages and telling its views)
// only when the whole file is sound; otherwise `doc` is left as it was and
// `error` says why.
bool LoadFromFile(PageDocument &doc, const QString &fileName, QString *error = nullptr);

// The same for the bytes of a file already read; `fileName` only names it in `error`.
bool loadPreviewBytes(PageDocument &doc, const QByteArray &bytes, const QString &fileName,
                      QString *error = nullptr);
