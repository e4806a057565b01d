#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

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
    // A section as read is a run of the file's bytes, decoded only when it
    // is looked into or changed: a reader looks into a few sections (the draw
    // reads a logo file of some 50 sections at every screen it shows).
    struct Section {
        qsizetype header = 0, headerLength = 0; // the "[name]" line in m_bytes
        qsizetype body = 0, bodyEnd = 0;        // its lines in m_bytes
        QString ownHeader;                      // a section the program added
        // Its lines as texts, once looked into; what the file gets after.
        mutable QStringList lines;
        mutable bool decoded = false;
        size_t nameHash = 0; // nameHash() of its name
        // Each line holding a key, in order: nameHash() of the key, line.
        mutable QList<std::pair<size_t, int>> keyLines;
        // Until it is decoded: each line holding a key, in order, as places
        // in m_bytes, made at the first look. A reader finds its values
        // without making a text of every line.
        struct RawKey {
            size_t hash = 0;
            qsizetype key = 0, keyLength = 0, value = 0, valueLength = 0;
        };
        mutable QList<RawKey> rawKeys;
        mutable bool rawIndexed = false;
    };

    static QString fold(QStringView name) { return name.trimmed().toString().toCaseFolded(); }
    static QString fold(const QString &name) { return name.trimmed().toCaseFolded(); }
    // fold() of a name asked for and its hash, kept: readers ask for the
    // same few sections and keys again and again.
    struct Folded {
        QString text;
        size_t hash = 0;
    };
    static Folded foldedName(const QString &name);
    // The hash of fold(name), without making a text when the name is ASCII:
    // a file of 50 sections is read at every screen the draw shows.
    static size_t nameHash(QStringView name);
    // Whether fold(name) == folded.
    static bool sameName(QStringView name, const QString &folded);
    // nameHash() and sameName() of a name given as the file's bytes.
    static size_t bytesNameHash(const char *name, qsizetype length);
    static bool bytesSameName(const char *name, qsizetype length, const QString &folded);
    // The hash of a header line's section name, from its bytes; `open` is
    // where its "[" is.
    static size_t headerHash(const char *line, qsizetype length, qsizetype open);
    // The first line of that key in a section not decoded, or null.
    const Section::RawKey *findRawKey(const Section &section, const Folded &key) const;
    QString rawValue(const Section::RawKey &key) const;
    // The first section of that name, or -1.
    int findSection(const QString &section) const;
    // The first line of that key in a decoded section, or -1.
    static int findKey(const Section &section, const Folded &key);
    void parse(const QByteArray &bytes);
    QString headerText(const Section &section) const;
    const Section &decoded(const Section &section) const;
    void addSection(Section section, size_t nameHash);
    static void indexKeys(const Section &section);
    static QStringView lineKey(const QString &line)
    {
        return QStringView(line).left(line.indexOf(u'='));
    }
    static QStringView sectionName(QStringView headerText);

    QString m_path;
    QByteArray m_bytes; // the file as read; the preamble is its start
    qsizetype m_preambleEnd = 0;
    QList<Section> m_sections;
    // For each section name's hash, the first section carrying it, made at
    // the first look into a file of many sections (a damaged file may hold
    // thousands).
    mutable QHash<size_t, int> m_firstWithHash;
    mutable bool m_indexed = false;
    // The section asked for last and where it was found: a reader asks for
    // each of a section's keys in turn.
    mutable QString m_lastAsked;
    mutable int m_lastFound = -1;
    bool m_modified = false;
    bool m_unreadable = false;
    QString m_readError;
};
