#include "platform/win1252.h"

#include <array>
#include <cstring>

namespace {

// Characters of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of every byte, for a decode without a test per byte.
constexpr std::array<char16_t, 256> kCharOfByte = [] {
    std::array<char16_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[std::size_t(b)] =
            (b >= 0x80 && b <= 0x9F) ? kHighControls[std::size_t(b - 0x80)] : char16_t(b);
    return table;
}();

// Whether every byte is below 0x80, looked at eight at a time.
bool isAscii(QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 8; left -= 8, at += 8) {
        quint64 word;
        std::memcpy(&word, at, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; left > 0; --left, ++at)
        if (static_cast<unsigned char>(*at) >= 0x80)
            return false;
    return true;
}

} // namespace

namespace win1252 {

void decodeInto(QByteArrayView bytes, QChar *out)
{
    const auto *from = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(kCharOfByte[from[i]]);
}

QString decode(QByteArrayView bytes)
{
    // ASCII, what the program itself writes, reads as Latin-1: Qt's own
    // conversion, with no step per byte here.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    decodeInto(bytes, out.data());
    return out;
}

char encodeChar(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QByteArray encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    appendEncoded(text, out);
    return out;
}

void appendEncoded(QStringView text, QByteArray &out)
{
    // One byte per character at most: written in place, the room made once.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t cp = c.unicode();
        // A character outside the basic plane is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            ++i;
        }
        to[n++] = cp < 0x80 ? char(cp) : encodeChar(cp);
    }
    out.resize(start + n);
}

} // namespace win1252
