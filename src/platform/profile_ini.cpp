#include "platform/profile_ini.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/win1252.h"

#include <QFile>
#include <QFileInfo>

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
        QChar c;
        win1252::decodeInto(QByteArrayView(line + i, 1), &c);
        if (!c.isSpace())
            return c == u'[';
    }
    return false;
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
    m_sectionIndex.clear();
    m_modified = false;
    m_preambleEnd = bytes.size();
    // Room for every line that may be a section: each holds a "[".
    m_sections.reserve(std::min(std::count(bytes.cbegin(), bytes.cend(), '['),
                                std::count(bytes.cbegin(), bytes.cend(), '\n') + 1));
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
        addSection(std::move(section),
                   win1252::decode(QByteArrayView(bytes.constData() + start, length)));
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
    section.keyIndex.clear();
    for (int i = int(section.lines.size()) - 1; i >= 0; --i) {
        const QString &line = section.lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            section.keyIndex.insert(fold(QStringView(line).left(eq)), i); // the first one wins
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
            out.append(win1252::encode(section.ownHeader));
        out.append("\r\n", 2);
        if (!section.decoded) {
            putLines(section.body, section.bodyEnd);
            continue;
        }
        for (const QString &line : std::as_const(section.lines)) {
            out.append(win1252::encode(line));
            out.append("\r\n", 2);
        }
    }
    return out;
}

void ProfileIni::addSection(Section section, QStringView header)
{
    m_sections.append(std::move(section));
    const QString folded = fold(sectionName(header));
    if (!m_sectionIndex.contains(folded)) // the first of a repeated name is the one used
        m_sectionIndex.insert(folded, int(m_sections.size() - 1));
}

QString ProfileIni::foldedName(const QString &name) const
{
    const auto known = m_folded.constFind(name);
    if (known != m_folded.cend())
        return *known;
    if (m_folded.size() >= 256)
        m_folded.clear();
    return *m_folded.insert(name, fold(name));
}

const QString *ProfileIni::findLine(const QString &section, const QString &key) const
{
    const int s = m_sectionIndex.value(foldedName(section), -1);
    if (s < 0)
        return nullptr;
    const Section &sec = decoded(m_sections.at(s));
    const int k = sec.keyIndex.value(foldedName(key), -1);
    return k < 0 ? nullptr : &sec.lines.at(k);
}

bool ProfileIni::containsSection(const QString &section) const
{
    return m_sectionIndex.contains(foldedName(section));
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
    const int s = m_sectionIndex.value(foldedName(section), -1);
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

    int s = m_sectionIndex.value(foldedName(section), -1);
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
    const int k = sec.keyIndex.value(folded, -1);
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
        sec.keyIndex.insert(folded, at);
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
