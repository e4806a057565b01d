#pragma once

#include "platform/record_layout.h"

#include <QByteArray>
#include <QString>

// The narrower record formats of older editions, and their conversion into
// the current ones. Conversions work on whole files held in memory, so the
// caller writes the result once (a failure leaves no partial file).

// A game record of an older edition: 507 bytes, the layout of the current
// card record up to `Edit`, then three wider texts and no reserved fields.
// Its fields are in the order of the first twenty fields of TCarte.
namespace oldercard {
inline constexpr int Size = 507;
inline constexpr int FieldCount = 20;
const RecordLayout &layout();
} // namespace oldercard

// An address record of an older edition: 164 bytes, the player record's
// fields up to `Tel`, a Boolean (hidden) and three bytes of padding.
namespace olderaddress {
inline constexpr int Size = 164;
enum Field : int { NumEnrg, Nom, Prenom, Adres1, Adres2, CP, Ville, Tel, Hide, FieldCount };
const RecordLayout &layout();
} // namespace olderaddress

// The record size of a game file: 573 (current) or 507 (older) when the
// file's size is a whole number of such records and record 1 holds card 1
// ("1" in `Num`, a card line beginning "00001,"); a one-record file is told
// by its size alone. 0 when the file fits neither.
int gameRecordStride(const QByteArray &file);

// The record size of an address file: 428 (player base) or 164 (older) when
// the file's size is a whole number of such records and the `NumEnrg` of its
// first records follow each other; a one-record file is told by its size.
// 0 when it fits neither.
int addressRecordStride(const QByteArray &file);

// `CreaCarteTransfert`: a file of 507-byte records into 573-byte records,
// same count and order; every text cut to its new width (`DispA`, `DispB`,
// `DispC` to 5 characters), the reserved fields empty, and record 0's `DispA`
// replaced by `mark` whatever it held. A trailing partial record is dropped.
QByteArray CreaCarteTransfert(const QByteArray &older, const QString &mark);

// `CreaBaseUtilsTransfert`: a file of 164-byte address records into 428-byte
// player records: `NumEnrg` kept, the details copied, `Hide` set for any
// non-zero Boolean, the spare fields empty.
QByteArray CreaBaseUtilsTransfert(const QByteArray &older);

// The record-by-record rewrite of the takeover: every 573-byte record rebuilt
// from its 28 texts, each length byte clamped to its field's width; then the
// header (record 0 whose card line begins "00000") receives `mark` in `DispA`.
QByteArray rewriteCardRecords(const QByteArray &current, const QString &mark);
