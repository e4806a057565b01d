#include "platform/profile_ini.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/win1252.h"

#include <QFile>
#include <QFileInfo>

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
        setContent(bytes);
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

void ProfileIni::setContent(const QByteArray &bytes)
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_modified = false;

    QList<QByteArrayView> rawLines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes.at(stop - 1) == '\r')
            --stop;
        rawLines.append(QByteArrayView(bytes.constData() + start, stop - start));
        start = end + 1;
    }

    for (const QByteArrayView raw : rawLines) {
        const QString text = win1252::decode(raw);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[')) {
            qsizetype close = trimmed.indexOf(u']');
            if (close < 0)
                close = trimmed.size();
            addSection(text, trimmed.mid(1, close - 1).trimmed());
            continue;
        }
        if (m_sections.isEmpty()) {
            m_preamble.append(text);
            continue;
        }
        Line line;
        line.text = text;
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0) {
            line.isEntry = true;
            line.key = fold(text.left(eq));
        }
        m_sections.last().lines.append(line);
    }
    for (Section &section : m_sections)
        indexSection(section);
}

QByteArray ProfileIni::toBytes() const
{
    QString text;
    const auto put = [&text](const QString &line) {
        text += line;
        text += QLatin1String("\r\n");
    };
    for (const QString &line : m_preamble)
        put(line);
    for (const Section &section : m_sections) {
        put(section.header);
        for (const Line &line : section.lines)
            put(line.text);
    }
    return win1252::encode(text);
}

ProfileIni::Section &ProfileIni::addSection(const QString &header, const QString &name)
{
    Section section;
    section.header = header;
    section.name = name;
    m_sections.append(section);
    const QString folded = fold(name);
    if (!m_sectionIndex.contains(folded)) // the first of a repeated name is the one used
        m_sectionIndex.insert(folded, int(m_sections.size() - 1));
    return m_sections.last();
}

void ProfileIni::indexSection(Section &section)
{
    section.keyIndex.clear();
    for (int i = int(section.lines.size()) - 1; i >= 0; --i)
        if (section.lines.at(i).isEntry)
            section.keyIndex.insert(section.lines.at(i).key, i); // the first one wins
}

const ProfileIni::Line *ProfileIni::findLine(const QString &section, const QString &key) const
{
    const int s = m_sectionIndex.value(fold(section), -1);
    if (s < 0)
        return nullptr;
    const Section &sec = m_sections.at(s);
    const int k = sec.keyIndex.value(fold(key), -1);
    return k < 0 ? nullptr : &sec.lines.at(k);
}

bool ProfileIni::containsSection(const QString &section) const
{
    return m_sectionIndex.contains(fold(section));
}

bool ProfileIni::contains(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QString ProfileIni::value(const QString &section, const QString &key, const QString &fallback) const
{
    const Line *line = findLine(section, key);
    if (!line)
        return fallback;
    return line->text.mid(line->text.indexOf(u'=') + 1).trimmed();
}

QStringList ProfileIni::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        names << section.name;
    return names;
}

QStringList ProfileIni::keys(const QString &section) const
{
    QStringList names;
    const int s = m_sectionIndex.value(fold(section), -1);
    if (s < 0)
        return names;
    for (const Line &line : m_sections.at(s).lines)
        if (line.isEntry)
            names << line.text.left(line.text.indexOf(u'=')).trimmed();
    return names;
}

bool ProfileIni::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString keyName = key.trimmed();
    if (keyName.isEmpty())
        return false;
    QString clean = value;
    clean.replace(u'\r', u' ').replace(u'\n', u' ');

    int s = m_sectionIndex.value(fold(section), -1);
    if (s < 0) {
        const QString name = section.trimmed();
        addSection(u'[' + name + u']', name);
        s = int(m_sections.size() - 1);
    }
    Section &sec = m_sections[s];
    const QString folded = fold(keyName);
    const int k = sec.keyIndex.value(folded, -1);
    if (k >= 0) {
        Line &line = sec.lines[k];
        const qsizetype eq = line.text.indexOf(u'=');
        if (line.text.mid(eq + 1).trimmed() == clean.trimmed())
            return false;
        // The key keeps the spelling it has in the file.
        line.text = line.text.left(eq).trimmed() + u'=' + clean;
        m_modified = true;
        return true;
    }

    Line line;
    line.text = keyName + u'=' + clean;
    line.key = folded;
    line.isEntry = true;
    // After the section's last line that is not blank, so that a blank line
    // kept between sections stays between them.
    int at = int(sec.lines.size());
    while (at > 0 && sec.lines.at(at - 1).text.trimmed().isEmpty())
        --at;
    sec.lines.insert(at, line);
    if (at == sec.lines.size() - 1)
        sec.keyIndex.insert(folded, at);
    else
        indexSection(sec);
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
