#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A plain INI file read and written the way the Windows profile functions do
// it, which the files we share with older installations expect: lines stay
// where they are and as they are, a changed value is rewritten in its own
// line, a new key goes at the end of its section and a new section at the end
// of the file. Section and key names are found whatever their letter case;
// names and values are read trimmed. An empty value is written "key=". Lines
// end in CRLF; text is Windows-1252.
//
// Nothing reaches the disk until save() (or writeValue(), one profile write);
// the file is made by the first save. Several values set and then saved once
// give the same file as one writeValue() per value.
class ProfileIni {
public:
    // The profile files we share hold a few kilobytes; a larger file is
    // damaged and is refused from its size, unread.
    static constexpr qint64 MaxSize = qint64(1) << 20;

    explicit ProfileIni(const QString &path = {});

    const QString &path() const { return m_path; }

    // Reads the file. A missing file reads as empty and is no failure; a file
    // that exists but can't be read, or is larger than MaxSize, is, and
    // save() then refuses to replace it.
    bool load(QString *error = nullptr);
    // Parses `bytes` as the file's content (CRLF or LF).
    void setContent(const QByteArray &bytes);
    // The file as save() writes it.
    QByteArray toBytes() const;

    bool containsSection(const QString &section) const;
    bool contains(const QString &section, const QString &key) const;
    // The first value of `key` in the first section of that name, trimmed;
    // `fallback` when either is missing.
    QString value(const QString &section, const QString &key,
                  const QString &fallback = QString()) const;
    QStringList sectionNames() const;
    QStringList keys(const QString &section) const;

    // Sets a value in memory; true when the content changed. Line breaks in
    // the value become spaces so that it stays on its line.
    bool setValue(const QString &section, const QString &key, const QString &value);
    bool isModified() const { return m_modified; }

    // Writes the whole file atomically. On failure the file keeps its former
    // content, `error` says why, and the changes stay in memory.
    bool save(QString *error = nullptr);
    // One profile write: setValue(), then save() when something changed.
    bool writeValue(const QString &section, const QString &key, const QString &value,
                    QString *error = nullptr);

private:
    struct Line {
        QString text;
        QString key; // case-folded, trimmed; empty for a line without "="
        bool isEntry = false;
    };
    struct Section {
        QString header; // the "[name]" line as read
        QString name;
        QList<Line> lines;
        QHash<QString, int> keyIndex; // first line of each key
    };

    static QString fold(const QString &name) { return name.trimmed().toCaseFolded(); }
    const Line *findLine(const QString &section, const QString &key) const;
    void indexSection(Section &section);
    Section &addSection(const QString &header, const QString &name);

    QString m_path;
    QList<QString> m_preamble; // lines before the first section
    QList<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // first section of each name
    bool m_modified = false;
    bool m_unreadable = false;
    QString m_readError;
};
