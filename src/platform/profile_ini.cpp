#include "platform/profile_ini.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

ProfileIni::ProfileIni(const QString &path) : m_path(path) {}

bool ProfileIni::load(QString *error)
{
    m_unreadable = false;
    m_readError.clear();
    QByteArray bytes;
    switch (readWholeFileCapped(m_path, MaxSize, &bytes, &m_readError)) {
    case CappedRead::Read:
        parse(bytes);
        m_bytes = std::move(bytes);
        return true;
    case CappedRead::Missing:
        // No file reads as empty; a folder (or anything else) of that name
        // is never written over.
        if (!QFileInfo::exists(m_path)) {
            m_readError.clear();
            setContent({});
            return true;
        }
        break;
    case CappedRead::TooLarge:
        m_readError = QStringLiteral("Fichier trop volumineux (plus de %1 octets).").arg(MaxSize);
        break;
    case CappedRead::OpenFailed:
    case CappedRead::ReadFailed:
        break;
    }
    // Unreadable, and so never replaced by a save.
    m_unreadable = true;
    if (error)
        *error = m_readError;
    setContent({});
    return false;
}

namespace {

// Calls `line(start, length)` for each line of bytes[begin, end): a line ends
// at "\n", and a "\r" just before it is no part of it.
template <typename Visit>
void forEachLine(const QByteArray &bytes, qsizetype begin, qsizetype end, Visit line)
{
    const char *data = bytes.constData();
    qsizetype start = begin;
    while (start < end) {
        const auto *newline =
            static_cast<const char *>(std::memchr(data + start, '\n', std::size_t(end - start)));
        qsizetype stop = newline ? newline - data : end;
        const qsizetype next = stop + 1;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        line(start, stop - start);
        start = next;
    }
}

// What QChar::isSpace() says of the ASCII characters, at once.
bool isAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A "[name]" line: its first character that is no space is "[".
bool isHeaderLine(const char *line, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) {
            if (isAsciiSpace(byte))
                continue;
            return byte == '[';
        }
        QChar c;
        win1252::decodeInto(QByteArrayView(line + i, 1), &c);
        if (!c.isSpace())
            return false;
    }
    return false;
}

// How many times `byte` is in bytes[0, size), counting no further than `limit`.
qsizetype countUpTo(const char *bytes, qsizetype size, char byte, qsizetype limit)
{
    qsizetype n = 0;
    const char *end = bytes + size;
    for (const char *at = bytes; n < limit; ++n, ++at) {
        at = static_cast<const char *>(std::memchr(at, byte, std::size_t(end - at)));
        if (!at)
            break;
    }
    return n;
}

// How many lines bytes[begin, end) holds, counting no further than `limit`:
// room made at once for a section's lines (a logo section has a dozen).
qsizetype lineCountUpTo(const QByteArray &bytes, qsizetype begin, qsizetype end, qsizetype limit)
{
    if (begin >= end)
        return 0;
    const qsizetype ends = countUpTo(bytes.constData() + begin, end - begin, '\n', limit);
    return std::min(ends + 1, limit);
}

} // namespace

void ProfileIni::setContent(const QByteArray &bytes)
{
    parse(bytes);
    // A copy of our own: the sections are places in it, and `bytes` may be
    // the caller's raw data.
    m_bytes = QByteArray(bytes.constData(), bytes.size());
}

void ProfileIni::parse(const QByteArray &bytes)
{
    m_bytes.clear();
    m_sections.clear();
    m_firstWithHash.clear();
    m_indexed = false;
    m_lastAsked = QString();
    m_lastFound = -1;
    m_modified = false;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    m_preambleEnd = size;
    // Room for the sections of a file as the program writes it (a logo file
    // holds 49); a damaged file with more grows the list as it goes.
    const qsizetype opens = countUpTo(data, size, '[', 64);
    if (opens > 0)
        m_sections.reserve(countUpTo(data, size, '\n', opens - 1) + 1);
    // Only a line holding a "[" can be a header: the others are passed over
    // whole. `from` is always where a line starts.
    qsizetype from = 0;
    while (from < size) {
        const auto *open =
            static_cast<const char *>(std::memchr(data + from, '[', std::size_t(size - from)));
        if (!open)
            break;
        const qsizetype at = open - data;
        const auto *before =
            static_cast<const char *>(::memrchr(data + from, '\n', std::size_t(at - from)));
        const qsizetype start = before ? before - data + 1 : from;
        const auto *newline =
            static_cast<const char *>(std::memchr(open, '\n', std::size_t(size - at)));
        // The body starts after the line's end ("\r\n" or "\n").
        const qsizetype next = newline ? newline - data + 1 : size;
        from = next;
        // A header when all before its first "[" is space.
        if (!isHeaderLine(data + start, at - start + 1))
            continue;
        qsizetype stop = newline ? newline - data : size;
        if (stop > start && data[stop - 1] == '\r')
            --stop;
        if (m_sections.isEmpty())
            m_preambleEnd = start;
        else
            m_sections.last().bodyEnd = start;
        Section section;
        section.header = start;
        section.headerLength = stop - start;
        section.body = next;
        section.bodyEnd = size;
        addSection(std::move(section), headerHash(data + start, stop - start, at - start));
    }
}

QString ProfileIni::headerText(const Section &section) const
{
    if (!section.ownHeader.isNull())
        return section.ownHeader;
    return win1252::decode(
        QByteArrayView(m_bytes.constData() + section.header, section.headerLength));
}

QStringView ProfileIni::sectionName(QStringView headerText)
{
    const QStringView trimmed = headerText.trimmed();
    qsizetype close = trimmed.indexOf(u']');
    if (close < 0)
        close = trimmed.size();
    return trimmed.mid(1, close - 1).trimmed();
}

const ProfileIni::Section &ProfileIni::decoded(const Section &section) const
{
    if (!section.decoded) {
        section.lines.clear();
        section.lines.reserve(lineCountUpTo(m_bytes, section.body, section.bodyEnd, 64));
        forEachLine(m_bytes, section.body, section.bodyEnd, [&](qsizetype start, qsizetype length) {
            section.lines.append(
                win1252::decode(QByteArrayView(m_bytes.constData() + start, length)));
        });
        indexKeys(section);
        section.decoded = true;
    }
    return section;
}

void ProfileIni::indexKeys(const Section &section)
{
    section.keyLines.clear();
    section.keyLines.reserve(section.lines.size());
    for (int i = 0; i < int(section.lines.size()); ++i) {
        const QString &line = section.lines.at(i);
        if (line.contains(u'='))
            section.keyLines.append({nameHash(lineKey(line)), i});
    }
}

QByteArray ProfileIni::toBytes() const
{
    QByteArray out;
    out.reserve(m_bytes.size() + m_bytes.size() / 8 + 64);
    // Lines as read, each ending in CRLF: lines that end so already are
    // copied at once.
    const auto putLines = [this, &out](qsizetype begin, qsizetype end) {
        const char *data = m_bytes.constData();
        // When every line ends in CRLF, as the program writes them (Qt
        // counts the line ends), all go in one copy; a last line with no
        // end is seen to below.
        const QByteArrayView lines(data + begin, end - begin);
        const QByteArrayView ended = lines.first(lines.lastIndexOf('\n') + 1);
        if (ended.count('\n') == ended.count("\r\n")) {
            out.append(ended);
            begin += ended.size();
        }
        qsizetype run = begin, at = begin;
        while (at < end) {
            const auto *newline =
                static_cast<const char *>(std::memchr(data + at, '\n', std::size_t(end - at)));
            if (!newline) {
                // The last line, with no line end: a "\r" it ends in is no part of it.
                qsizetype stop = end;
                if (data[stop - 1] == '\r')
                    --stop;
                out.append(data + run, stop - run);
                out.append("\r\n", 2);
                return;
            }
            const qsizetype stop = newline - data;
            if (stop > at && data[stop - 1] == '\r') {
                at = stop + 1;
                continue;
            }
            out.append(data + run, stop - run);
            out.append("\r\n", 2);
            run = at = stop + 1;
        }
        out.append(data + run, end - run);
    };
    putLines(0, m_preambleEnd);
    for (const Section &section : m_sections) {
        if (section.ownHeader.isNull())
            out.append(m_bytes.constData() + section.header, section.headerLength);
        else
            win1252::appendEncoded(section.ownHeader, out);
        out.append("\r\n", 2);
        if (!section.decoded) {
            putLines(section.body, section.bodyEnd);
            continue;
        }
        for (const QString &line : std::as_const(section.lines)) {
            win1252::appendEncoded(line, out);
            out.append("\r\n", 2);
        }
    }
    return out;
}

void ProfileIni::addSection(Section section, size_t nameHash)
{
    section.nameHash = nameHash;
    if (m_indexed && !m_firstWithHash.contains(nameHash))
        m_firstWithHash.insert(nameHash, int(m_sections.size()));
    m_sections.append(std::move(section));
    // A name not found before may be found now.
    if (m_lastFound < 0)
        m_lastAsked = QString();
}

namespace {

// Lower case of the ASCII characters, the folding of an ASCII name; 0 for
// the others, whose folding needs the whole of Unicode.
constexpr std::array<char16_t, 256> kAsciiFolded = [] {
    std::array<char16_t, 256> table{};
    for (int c = 0; c < 0x80; ++c)
        table[std::size_t(c)] = char16_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return table;
}();

// An ASCII character of the same byte is 0 only for NUL, which folds to itself.
bool foldsAsAscii(char16_t c, char16_t *folded)
{
    if (c >= 0x80)
        return false;
    *folded = kAsciiFolded[c];
    return true;
}

// The bytes of a name without the ASCII spaces around it.
std::pair<const unsigned char *, const unsigned char *> withoutAsciiSpaces(const char *name,
                                                                           qsizetype length)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(name);
    const auto *end = begin + length;
    while (begin < end && isAsciiSpace(*begin))
        ++begin;
    while (end > begin && isAsciiSpace(end[-1]))
        --end;
    return {begin, end};
}

} // namespace

namespace {

// FNV-1a over the characters of a folded name, one at a time: an ASCII name
// is hashed while it is folded, with no text made.
constexpr size_t kHashStart = 14695981039346656037ull;
size_t hashStep(size_t hash, char16_t c)
{
    return (hash ^ c) * 1099511628211ull;
}

size_t hashOfFolded(QStringView folded)
{
    size_t hash = kHashStart;
    for (const char16_t c : std::u16string_view(folded.utf16(), std::size_t(folded.size())))
        hash = hashStep(hash, c);
    return hash;
}

} // namespace

ProfileIni::Folded ProfileIni::foldedName(const QString &name)
{
    thread_local QHash<QString, Folded> folded;
    const auto known = folded.constFind(name);
    if (known != folded.cend())
        return *known;
    if (folded.size() >= 256)
        folded.clear();
    Folded made;
    made.text = fold(name);
    made.hash = hashOfFolded(made.text);
    return *folded.insert(name, std::move(made));
}

size_t ProfileIni::nameHash(QStringView name)
{
    name = name.trimmed();
    size_t hash = kHashStart;
    char16_t c = 0;
    for (const char16_t u : std::u16string_view(name.utf16(), std::size_t(name.size()))) {
        if (!foldsAsAscii(u, &c))
            return hashOfFolded(fold(name));
        hash = hashStep(hash, c);
    }
    return hash;
}

size_t ProfileIni::bytesNameHash(const char *name, qsizetype length)
{
    const auto [begin, end] = withoutAsciiSpaces(name, length);
    size_t hash = kHashStart;
    char16_t c = 0;
    for (const unsigned char *at = begin; at < end; ++at) {
        if (!foldsAsAscii(*at, &c)) {
            // Not ASCII: decoded, and folded as any text is.
            const qsizetype n = end - begin;
            QVarLengthArray<QChar, 128> text(n);
            win1252::decodeInto(QByteArrayView(begin, n), text.data());
            return nameHash(QStringView(text.constData(), n));
        }
        hash = hashStep(hash, c);
    }
    return hash;
}

bool ProfileIni::bytesSameName(const char *name, qsizetype length, const QString &folded)
{
    const auto [begin, end] = withoutAsciiSpaces(name, length);
    const qsizetype n = end - begin;
    const auto *want = reinterpret_cast<const char16_t *>(folded.constData());
    char16_t c = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (!foldsAsAscii(begin[i], &c)) {
            QVarLengthArray<QChar, 128> text(n);
            win1252::decodeInto(QByteArrayView(begin, n), text.data());
            return sameName(QStringView(text.constData(), n), folded);
        }
        if (i >= folded.size() || c != want[i])
            return false;
    }
    return n == folded.size();
}

size_t ProfileIni::headerHash(const char *line, qsizetype length, qsizetype open)
{
    // The name runs from after the "[" to the first "]" (or the line's end),
    // spaces around it left out.
    const char *begin = line + open + 1;
    const char *end = line + length;
    if (const void *close = std::memchr(begin, ']', std::size_t(end - begin)))
        end = static_cast<const char *>(close);
    return bytesNameHash(begin, end - begin);
}

bool ProfileIni::sameName(QStringView name, const QString &folded)
{
    name = name.trimmed();
    const char16_t *from = name.utf16();
    const auto *want = reinterpret_cast<const char16_t *>(folded.constData());
    char16_t c = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!foldsAsAscii(from[i], &c))
            return fold(name) == folded;
        if (i >= folded.size() || c != want[i])
            return false;
    }
    return name.size() == folded.size();
}

int ProfileIni::findSection(const QString &section) const
{
    if (!m_lastAsked.isNull() && section == m_lastAsked)
        return m_lastFound;
    const Folded folded = foldedName(section);
    int found = -1;
    int s = 0;
    if (m_sections.size() > 64) {
        if (!m_indexed) {
            m_firstWithHash.reserve(m_sections.size());
            for (int i = 0; i < int(m_sections.size()); ++i)
                if (!m_firstWithHash.contains(m_sections.at(i).nameHash))
                    m_firstWithHash.insert(m_sections.at(i).nameHash, i);
            m_indexed = true;
        }
        // No section before the first of the same hash can carry the name.
        const auto first = m_firstWithHash.constFind(folded.hash);
        s = first == m_firstWithHash.cend() ? int(m_sections.size()) : *first;
    }
    // The first of a repeated name is the one used.
    const Section *sections = m_sections.constData();
    const int count = int(m_sections.size());
    for (; s < count && found < 0; ++s) {
        const Section &candidate = sections[s];
        if (candidate.nameHash != folded.hash)
            continue;
        if (!candidate.ownHeader.isNull()) {
            if (sameName(sectionName(candidate.ownHeader), folded.text))
                found = s;
            continue;
        }
        QVarLengthArray<QChar, 256> header(candidate.headerLength);
        win1252::decodeInto(
            QByteArrayView(m_bytes.constData() + candidate.header, candidate.headerLength),
            header.data());
        if (sameName(sectionName(QStringView(header.constData(), header.size())), folded.text))
            found = s;
    }
    m_lastAsked = section;
    m_lastFound = found;
    return found;
}

int ProfileIni::findKey(const Section &section, const Folded &key)
{
    // The first line of a repeated key is the one used.
    for (const auto &[lineHash, line] : std::as_const(section.keyLines))
        if (lineHash == key.hash && sameName(lineKey(section.lines.at(line)), key.text))
            return line;
    return -1;
}

bool ProfileIni::containsSection(const QString &section) const
{
    return findSection(section) >= 0;
}

const ProfileIni::Section::RawKey *ProfileIni::findRawKey(const Section &section,
                                                          const Folded &key) const
{
    if (!section.rawIndexed) {
        section.rawKeys.clear();
        section.rawKeys.reserve(lineCountUpTo(m_bytes, section.body, section.bodyEnd, 64));
        const char *data = m_bytes.constData();
        forEachLine(m_bytes, section.body, section.bodyEnd, [&](qsizetype start, qsizetype length) {
            const auto *eq =
                static_cast<const char *>(std::memchr(data + start, '=', std::size_t(length)));
            if (!eq)
                return;
            Section::RawKey raw;
            raw.key = start;
            raw.keyLength = eq - (data + start);
            raw.hash = bytesNameHash(data + start, raw.keyLength);
            raw.value = start + raw.keyLength + 1;
            raw.valueLength = length - raw.keyLength - 1;
            section.rawKeys.append(raw);
        });
        section.rawIndexed = true;
    }
    // The first line of a repeated key is the one used.
    for (const Section::RawKey &raw : std::as_const(section.rawKeys))
        if (raw.hash == key.hash
            && bytesSameName(m_bytes.constData() + raw.key, raw.keyLength, key.text))
            return &raw;
    return nullptr;
}

QString ProfileIni::rawValue(const Section::RawKey &key) const
{
    return win1252::decode(QByteArrayView(m_bytes.constData() + key.value, key.valueLength))
        .trimmed();
}

bool ProfileIni::contains(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return false;
    const Section &sec = m_sections.at(s);
    if (!sec.decoded)
        return findRawKey(sec, foldedName(key)) != nullptr;
    return findKey(sec, foldedName(key)) >= 0;
}

QString ProfileIni::value(const QString &section, const QString &key, const QString &fallback) const
{
    const int s = findSection(section);
    if (s < 0)
        return fallback;
    const Section &sec = m_sections.at(s);
    if (!sec.decoded) {
        const Section::RawKey *raw = findRawKey(sec, foldedName(key));
        return raw ? rawValue(*raw) : fallback;
    }
    const int k = findKey(sec, foldedName(key));
    if (k < 0)
        return fallback;
    const QString &line = sec.lines.at(k);
    return QStringView(line).mid(line.indexOf(u'=') + 1).trimmed().toString();
}

QStringList ProfileIni::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << sectionName(headerText(section)).toString();
    return names;
}

QStringList ProfileIni::keys(const QString &section) const
{
    QStringList names;
    const int s = findSection(section);
    if (s < 0)
        return names;
    for (const QString &line : std::as_const(decoded(m_sections.at(s)).lines)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            names << QStringView(line).left(eq).trimmed().toString();
    }
    return names;
}

namespace {

// The parts in one text, made at once.
QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (QStringView part : parts)
        size += part.size();
    QString out;
    out.reserve(size);
    for (QStringView part : parts)
        out.append(part);
    return out;
}

} // namespace

bool ProfileIni::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString keyName = key.trimmed();
    if (keyName.isEmpty())
        return false;
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');

    int s = findSection(section);
    if (s < 0) {
        Section added;
        added.ownHeader = joined({u"[", QStringView(section).trimmed(), u"]"});
        added.decoded = true;
        const size_t hash = nameHash(sectionName(added.ownHeader));
        addSection(std::move(added), hash);
        s = int(m_sections.size() - 1);
    }
    Section &sec = m_sections[s];
    const Folded folded = foldedName(keyName);
    // The same value again changes nothing, and needs no decoding.
    if (!sec.decoded) {
        const Section::RawKey *raw = findRawKey(sec, folded);
        if (raw) {
            QVarLengthArray<QChar, 128> was(raw->valueLength);
            win1252::decodeInto(QByteArrayView(m_bytes.constData() + raw->value, raw->valueLength),
                                was.data());
            if (QStringView(was.constData(), was.size()).trimmed() == QStringView(clean).trimmed())
                return false;
        }
    }
    decoded(sec);
    const int k = findKey(sec, folded);
    if (k >= 0) {
        QString &line = sec.lines[k];
        const qsizetype eq = line.indexOf(u'=');
        if (QStringView(line).mid(eq + 1).trimmed() == QStringView(clean).trimmed())
            return false;
        // The key keeps the spelling it has in the file.
        line = joined({QStringView(line).left(eq).trimmed(), u"=", clean});
        m_modified = true;
        return true;
    }

    // After the section's last line that is not blank, so that a blank line
    // kept between sections stays between them.
    int at = int(sec.lines.size());
    while (at > 0 && sec.lines.at(at - 1).trimmed().isEmpty())
        --at;
    sec.lines.insert(at, joined({keyName, u"=", clean}));
    if (at == sec.lines.size() - 1)
        sec.keyLines.append({folded.hash, at});
    else
        indexKeys(sec);
    m_modified = true;
    return true;
}

bool ProfileIni::save(QString *error)
{
    if (m_unreadable) {
        if (error)
            *error = m_readError;
        return false;
    }
    if (!writeWholeFile(m_path, toBytes(), error))
        return false;
    m_modified = false;
    return true;
}

bool ProfileIni::writeValue(const QString &section, const QString &key, const QString &value,
                            QString *error)
{
    if (!setValue(section, key, value) && !m_modified)
        return true;
    return save(error);
}
