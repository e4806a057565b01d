/*
 * Reads and writes the fields of a fixed-size record kept as raw bytes. The counted helpers handle
 * two encodings at a byte offset: a length-prefixed Windows-1252 text, and a 32-bit little-endian
 * integer. Record looks up a field's FieldSpec in its RecordLayout, by index or by name, and
 * passes the offset and width to those helpers. Both constructors leave the bytes exactly
 * layout.size long, padding with zeros or cutting, so bytes of untouched fields carry over
 * unchanged. A lookup by name throws std::out_of_range for an unknown field, while a lookup by
 * index only asserts.
 */
#include "platform/record_layout.h"

#include "platform/win1252.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace counted {

QString read(const char *record, qsizetype recordSize, int offset, int width)
{
    // An offset outside the record gives an empty text instead of reading past the buffer.
    if (offset < 0 || offset >= recordSize)
        return {};
    const int declared = static_cast<unsigned char>(record[offset]);
    const qsizetype available = recordSize - offset - 1;
    // The length is the smallest of the stored length byte, the field width and the bytes left
    // after the length byte. For example, a length byte of 40 in a width-30 field at offset 90 of
    // a 100-byte record reads min(40, 30, 9) = 9 bytes.
    const qsizetype length = std::min<qsizetype>({declared, width, available});
    return win1252::decode(QByteArrayView(record + offset + 1, length));
}

void write(char *record, qsizetype recordSize, int offset, int width, QStringView text)
{
    if (offset < 0 || offset >= recordSize)
        return;
    QByteArray bytes = win1252::encode(text);
    // Room is also capped at 255 because the length must fit in its single byte, so a long text in
    // a width-400 field keeps at most 255 bytes.
    const qsizetype room = std::min<qsizetype>({width, recordSize - offset - 1, 255});
    if (bytes.size() > room)
        bytes.truncate(room);
    // Only the length byte and the text bytes are written, so older bytes further into the field
    // stay; replaceText clears the field first for that reason.
    record[offset] = static_cast<char>(bytes.size());
    std::memcpy(record + offset + 1, bytes.constData(), bytes.size());
}

qint32 readInt32(const char *record, int offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(record + offset);
    // The lowest byte comes first, so the bytes 01 00 00 80 give 0x80000001, which reads as a
    // negative qint32.
    return static_cast<qint32>(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                               | quint32(p[3]) << 24);
}

void writeInt32(char *record, int offset, qint32 value)
{
    const auto v = static_cast<quint32>(value);
    // The lowest byte is written first, which is the order readInt32 reads back.
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace counted

Record::Record(const RecordLayout &layout) : m_layout(&layout), m_bytes(layout.size, '\0') {}

// Input longer than the layout is cut to its size, and shorter input is padded with zero bytes.
Record::Record(const RecordLayout &layout, const QByteArray &bytes)
    : m_layout(&layout), m_bytes(bytes.left(layout.size))
{
    if (m_bytes.size() < layout.size)
        m_bytes.append(QByteArray(layout.size - m_bytes.size(), '\0'));
}

const FieldSpec &Record::spec(int field) const
{
    Q_ASSERT(field >= 0 && field < static_cast<int>(m_layout->fields.size()));
    return m_layout->fields[static_cast<std::size_t>(field)];
}

int Record::indexOrFail(std::string_view field) const
{
    const int i = m_layout->indexOf(field);
    // The exception names both the field and the record, so a bad lookup can be traced from the
    // message alone.
    if (i < 0)
        throw std::out_of_range("no field " + std::string(field) + " in record "
                                + std::string(m_layout->name));
    return i;
}

QString Record::text(int field) const
{
    const FieldSpec &f = spec(field);
    return counted::read(m_bytes.constData(), m_bytes.size(), f.offset, f.width);
}

QString Record::text(std::string_view field) const
{
    return text(indexOrFail(field));
}

void Record::setText(int field, QStringView value)
{
    const FieldSpec &f = spec(field);
    counted::write(m_bytes.data(), m_bytes.size(), f.offset, f.width, value);
}

void Record::replaceText(int field, QStringView value)
{
    const FieldSpec &f = spec(field);
    // The cleared span runs from the length byte through the width text bytes (f.size() is width +
    // 1 for a text), clamped to the record's end.
    const qsizetype end = std::min<qsizetype>(f.offset + f.size(), m_bytes.size());
    if (f.offset < end)
        std::memset(m_bytes.data() + f.offset, 0, std::size_t(end - f.offset));
    setText(field, value);
}

void Record::setText(std::string_view field, QStringView value)
{
    setText(indexOrFail(field), value);
}

qint32 Record::integer(int field) const
{
    return counted::readInt32(m_bytes.constData(), spec(field).offset);
}

void Record::setInteger(int field, qint32 value)
{
    counted::writeInt32(m_bytes.data(), spec(field).offset, value);
}

bool Record::flag(int field) const
{
    // Any nonzero byte reads as true, while setFlag always writes exactly 1 or 0.
    return m_bytes.at(spec(field).offset) != 0;
}

void Record::setFlag(int field, bool value)
{
    m_bytes[spec(field).offset] = value ? '\1' : '\0';
}
