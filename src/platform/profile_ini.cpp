#include "platform/profile_ini.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

ProfileIni::ProfileIni(const QString &path) : m_path(path) {}

bool ProfileIni::load(QString *error)
{
    m_unreadable = false;
    m_readError.clear();
    if (!QFileInfo(m_path).isFile()) {
        if (QFileInfo::exists(m_path)) {
            // A folder of that name: never write over it.
            m_unreadable = true;
            m_readError = QStringLiteral("Is a directory");
            if (error)
                *error = m_readError;
            setContent({});
            return false;
        }
        setContent({});
        return true;
    }
    QByteArray bytes;
    switch (readWholeFileCapped(m_path, MaxSize, &bytes, &m_readError)) {
    case CappedRead::Read:
        parse(bytes);
        m_bytes = std::move(bytes);
        return true;
    case CappedRead::TooLarge:
        m_readError = QStringLiteral("Fichier trop volumineux (plus de %1 octets).").arg(MaxSize);
        break;
    case CappedRead::Missing:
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

// A "[name]" line: its first character that is no space is "[".
bool isHeaderLine(const char *line, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80) { // what QChar::isSpace() says of the ASCII characters, at once
            if (byte == ' ' || (byte >= '\t' && byte <= '\r'))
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
    m_modified = false;
    m_preambleEnd = bytes.size();
    // Room for every line that may be a section: each holds a "[".
    const qsizetype opens = countUpTo(bytes.constData(), bytes.size(), '[', bytes.size());
    if (opens > 0)
        m_sections.reserve(countUpTo(bytes.constData(), bytes.size(), '\n', opens - 1) + 1);
    forEachLine(bytes, 0, bytes.size(), [&](qsizetype start, qsizetype length) {
        if (!isHeaderLine(bytes.constData() + start, length))
            return;
        if (m_sections.isEmpty())
            m_preambleEnd = start;
        else
            m_sections.last().bodyEnd = start;
        Section section;
        section.header = start;
        section.headerLength = length;
        // The body starts after the line's end ("\r\n" or "\n").
        const qsizetype from = start + length;
        const auto *newline = static_cast<const char *>(
            std::memchr(bytes.constData() + from, '\n', std::size_t(bytes.size() - from)));
        section.body = newline ? newline - bytes.constData() + 1 : bytes.size();
        section.bodyEnd = bytes.size();
        // Decoded on the stack: only its folded name is kept.
        QVarLengthArray<QChar, 256> header(length);
        win1252::decodeInto(QByteArrayView(bytes.constData() + start, length), header.data());
        addSection(std::move(section), QStringView(header.constData(), length));
    });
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
    const auto putLines = [this, &out](qsizetype begin, qsizetype end) {
        forEachLine(m_bytes, begin, end, [this, &out](qsizetype start, qsizetype length) {
            out.append(m_bytes.constData() + start, length);
            out.append("\r\n", 2);
        });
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

void ProfileIni::addSection(Section section, QStringView header)
{
    section.nameHash = nameHash(sectionName(header));
    m_sections.append(std::move(section));
}

namespace {

// The trimmed name when it is all ASCII, whose folding is plain lower case.
bool isAscii(QStringView name)
{
    for (QChar c : name)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}

} // namespace

QString ProfileIni::foldedName(const QString &name)
{
    thread_local QHash<QString, QString> folded;
    const auto known = folded.constFind(name);
    if (known != folded.cend())
        return *known;
    if (folded.size() >= 256)
        folded.clear();
    return *folded.insert(name, fold(name));
}

size_t ProfileIni::nameHash(QStringView name)
{
    name = name.trimmed();
    if (!isAscii(name))
        return qHash(fold(name));
    QVarLengthArray<QChar, 128> lower(name.size());
    for (qsizetype i = 0; i < name.size(); ++i)
        lower[i] = QChar(asciiLower(name[i]));
    return qHash(QStringView(lower.constData(), lower.size()));
}

bool ProfileIni::sameName(QStringView name, const QString &folded)
{
    name = name.trimmed();
    if (!isAscii(name))
        return fold(name) == folded;
    if (name.size() != folded.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (asciiLower(name[i]) != folded[i].unicode())
            return false;
    return true;
}

int ProfileIni::findSection(const QString &section) const
{
    const QString folded = foldedName(section);
    const size_t hash = qHash(folded);
    // The first of a repeated name is the one used.
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section &candidate = m_sections.at(s);
        if (candidate.nameHash != hash)
            continue;
        if (!candidate.ownHeader.isNull()) {
            if (sameName(sectionName(candidate.ownHeader), folded))
                return s;
            continue;
        }
        QVarLengthArray<QChar, 256> header(candidate.headerLength);
        win1252::decodeInto(
            QByteArrayView(m_bytes.constData() + candidate.header, candidate.headerLength),
            header.data());
        if (sameName(sectionName(QStringView(header.constData(), header.size())), folded))
            return s;
    }
    return -1;
}

const QString *ProfileIni::findLine(const QString &section, const QString &key) const
{
    const int s = findSection(section);
    if (s < 0)
        return nullptr;
    const Section &sec = decoded(m_sections.at(s));
    const int k = findKey(sec, foldedName(key));
    return k < 0 ? nullptr : &sec.lines.at(k);
}

int ProfileIni::findKey(const Section &section, const QString &folded)
{
    const size_t hash = qHash(folded);
    // The first line of a repeated key is the one used.
    for (const auto &[lineHash, line] : std::as_const(section.keyLines))
        if (lineHash == hash && sameName(lineKey(section.lines.at(line)), folded))
            return line;
    return -1;
}

bool ProfileIni::containsSection(const QString &section) const
{
    return findSection(section) >= 0;
}

bool ProfileIni::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString ProfileIni::value(const QString &section, const QString &key, const QString &fallback) const
{
    const QString *line = findLine(section, key);
    if (!line)
        return fallback;
    return QStringView(*line).mid(line->indexOf(u'=') + 1).trimmed().toString();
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
        added.ownHeader = u'[' + section.trimmed() + u']';
        added.decoded = true;
        const QString header = added.ownHeader;
        addSection(std::move(added), header);
        s = int(m_sections.size() - 1);
    }
    Section &sec = m_sections[s];
    decoded(sec);
    const QString folded = foldedName(keyName);
    const int k = findKey(sec, folded);
    if (k >= 0) {
        QString &line = sec.lines[k];
        const qsizetype eq = line.indexOf(u'=');
        if (QStringView(line).mid(eq + 1).trimmed() == QStringView(clean).trimmed())
            return false;
        // The key keeps the spelling it has in the file.
        line = QStringView(line).left(eq).trimmed().toString() + u'=' + clean;
        m_modified = true;
        return true;
    }

    // After the section's last line that is not blank, so that a blank line
    // kept between sections stays between them.
    int at = int(sec.lines.size());
    while (at > 0 && sec.lines.at(at - 1).trimmed().isEmpty())
        --at;
    sec.lines.insert(at, keyName + u'=' + clean);
    if (at == sec.lines.size() - 1)
        sec.keyLines.append({qHash(folded), at});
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
