#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Code page 850, the DOS ("OEM") code page of Western European systems, in
// which zip archives made on Windows store their entry names.
namespace cp850 {

// Every byte maps to one character; bytes below 0x80 are ASCII.
QString decode(QByteArrayView bytes);

// One byte per character, or nothing when a character has no byte in the
// code page (the caller then keeps another encoding).
std::optional<QByteArray> encode(QStringView text);

} // namespace cp850
