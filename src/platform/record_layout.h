#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <span>
#include <string_view>

// Fixed-size records of the data files, declared as tables of fields.
//
// A text field is a counted text: one length byte L followed by exactly W
// bytes of Windows-1252 text. Readers clamp L to W and never trust it further;
// writers start from a zeroed record. Integer fields are 32-bit little endian,
// flag fields one byte.

enum class FieldKind { Text, Int32, Byte };

struct FieldSpec {
    std::string_view name;
    int offset; // of the length byte for texts
    int width;  // characters for texts; ignored for the other kinds
    FieldKind kind = FieldKind::Text;

    constexpr int size() const
    {
        return kind == FieldKind::Text ? width + 1 : (kind == FieldKind::Int32 ? 4 : 1);
    }
};

struct RecordLayout {
    std::string_view name;
    int size;
    std::span<const FieldSpec> fields;

    // Index of a field by name, -1 when there is none.
    constexpr int indexOf(std::string_view fieldName) const
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == fieldName)
                return static_cast<int>(i);
        return -1;
    }

    // True when the fields, in table order, follow each other with no gap
    // from byte 0 to byte `end` (the record's size, or less when the record
    // ends in alignment padding).
    constexpr bool isPackedUpTo(int end) const
    {
        int next = 0;
        for (const FieldSpec &f : fields) {
            if (f.offset != next)
                return false;
            next = f.offset + f.size();
        }
        return next == end;
    }

    // True when every field lies inside the record and no two overlap.
    constexpr bool isConsistent() const
    {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldSpec &a = fields[i];
            if (a.offset < 0 || a.offset + a.size() > size)
                return false;
            for (std::size_t j = i + 1; j < fields.size(); ++j) {
                const FieldSpec &b = fields[j];
                if (a.offset < b.offset + b.size() && b.offset < a.offset + a.size())
                    return false;
            }
        }
        return true;
    }
};

namespace counted {

// The text of a counted field at `offset` in `record`, length clamped to `width`
// and to the bytes available.
QString read(const char *record, qsizetype recordSize, int offset, int width);

// Writes `text` as a counted field, cut to `width` characters. Bytes after the
// text are left as they are.
void write(char *record, qsizetype recordSize, int offset, int width, QStringView text);

qint32 readInt32(const char *record, int offset);
void writeInt32(char *record, int offset, qint32 value);

} // namespace counted

// One record held as its raw bytes, so that fields the program does not know
// or does not touch are carried over byte for byte.
class Record {
public:
    explicit Record(const RecordLayout &layout);                 // zeroed
    Record(const RecordLayout &layout, const QByteArray &bytes); // padded or cut to size

    const RecordLayout &layout() const { return *m_layout; }
    const QByteArray &bytes() const { return m_bytes; }

    QString text(int field) const;
    QString text(std::string_view field) const;
    void setText(int field, QStringView value);
    void setText(std::string_view field, QStringView value);
    // Zeroes the whole field before writing, so a shorter text leaves no
    // tail of the longer one behind its length byte.
    void replaceText(int field, QStringView value);

    qint32 integer(int field) const;
    void setInteger(int field, qint32 value);
    bool flag(int field) const;
    void setFlag(int field, bool value);

    bool operator==(const Record &other) const { return m_bytes == other.m_bytes; }

private:
    const FieldSpec &spec(int field) const;
    int indexOrFail(std::string_view field) const;

    const RecordLayout *m_layout;
    QByteArray m_bytes;
};
