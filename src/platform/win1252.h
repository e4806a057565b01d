#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text in the data files is single-byte Windows-1252. These two functions are
// the only way text crosses between files and the program.
namespace win1252 {

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same
// value, as Windows does, so that any byte survives a decode/encode round trip.
QString decode(QByteArrayView bytes);
// The same into `out`, which holds bytes.size() characters: no text made.
void decodeInto(QByteArrayView bytes, QChar *out);

// One byte per character; a character with no byte becomes "?".
QByteArray encode(QStringView text);
// The same, added at the end of `out`.
void appendEncoded(QStringView text, QByteArray &out);

// The byte of one character, or '?' when it has none.
char encodeChar(char32_t codePoint);

} // namespace win1252
