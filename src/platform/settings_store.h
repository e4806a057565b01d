#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// A failed save told once while it repeats: a disk that refuses every save
// (full, or failing) would otherwise show the same box for every value the
// program writes. A failure whose reason is the one last told is held back
// until a save goes through; another reason is told at once.
class RepeatedFailures {
public:
    // True when a failure for `reason` is to be told; it is then the one
    // last told.
    bool tell(const QString &reason);
    // A save went through: the next failure is told, whatever it says.
    void saved() { m_told.reset(); }

private:
    std::optional<QString> m_told;
};

// The program's settings: named values under one key, with sub-keys for the
// few integer values. Stored as a small typed key/value file under the XDG
// config home, standing in for the user's registry key.
//
// Value names are case-insensitive; the type of each value is kept, so reading
// an integer as a string fails as a registry read would. Every call reads the
// file afresh and every write is saved atomically at once; only the parsing
// of bytes already parsed is spared, and a value written as it already stands
// saves nothing. Saves may be held for a while (a first start writes some
// thirty-five defaults) and made in one.
class SettingsStore {
public:
    enum class Status { Ok, Missing, WrongType, IoError };

    // The store at `path`; the default one lives at
    // <XDG config home>/Zq/Dunmarrow.conf.
    explicit SettingsStore(QString path);
    static SettingsStore &instance();
    static QString defaultPath();
    // Points the process-wide store at another file (tests); empty restores.
    // Nothing told of the former file's failures holds for the new one.
    static void setDefaultPathOverride(const QString &path);

    const QString &path() const { return m_path; }

    // The key itself: the file. Creating an empty file when it is missing.
    bool keyExists() const;
    bool createKey();

    Status readString(const QString &subKey, const QString &name, QString &out);
    Status readInteger(const QString &subKey, const QString &name, qint32 &out);
    bool writeString(const QString &subKey, const QString &name, const QString &value);
    bool writeInteger(const QString &subKey, const QString &name, qint32 value);
    // Several texts in one save (none when every one stands as it is).
    bool writeStrings(const QString &subKey, const QMap<QString, QString> &values);
    // Removing an absent value is a success.
    bool remove(const QString &subKey, const QString &name);

    // Between holdSaves() and the matching releaseSaves(), what is written
    // (values, removals, the key itself) is read back at once but reaches
    // the disk only when the outermost hold ends, in one save. The file is
    // not read again meanwhile. False when that save failed: what was held
    // then counts as not stored, and lastWriteError() says why.
    void holdSaves();
    bool releaseSaves();

    // The failed saves told to the organiser; a save that goes through
    // clears it.
    RepeatedFailures &toldFailures() { return m_toldFailures; }
    // Without creating anything; false also when the file can't be read.
    bool exists(const QString &subKey, const QString &name) const;

    // Set when the last load found lines it could not understand; the file
    // was copied aside to <path>.damaged before any later save. A file far
    // larger than any the program writes is moved there unread (its box
    // says so), and the values start again from nothing.
    bool lastLoadWasDamaged() const { return m_damaged; }

    // The system's reason when the last save failed ("plus de place sur le disque").
    QString lastWriteError() const { return m_lastWriteError; }
    // The system's reason when the file could not be read ("un dossier porte ce nom").
    QString lastReadError() const { return m_lastReadError; }

private:
    struct Value {
        QString name; // as first written
        bool isInteger = false;
        QString text;
        qint32 integer = 0;
    };
    using Section = QMap<QString, Value>; // by lower-case name
    using Content = QMap<QString, Section>;

    // Far beyond any file the program writes (a few kilobytes): a larger one
    // is damaged or foreign and is never read.
    static constexpr qint64 kMaxFileSize = qint64(1) << 20;

    // The file's content as read now; null when it could not be read.
    const Content *load() const;
    // What the values stand at: the held content, else the file's.
    const Content *current() const;
    // Saves `content`, or holds it while saves are held.
    bool saveOrHold(Content content);
    void moveOversizedAside() const;
    bool writeValue(const QString &subKey, const QString &name, const Value &value);
    bool writeValues(const QString &subKey, const QList<std::pair<QString, Value>> &values);
    Status readValue(const QString &subKey, const QString &name, bool asInteger, Value &out) const;
    bool save(const Content &content);
    // Writes `raw`, the damaged original, beside it; false with the reason.
    bool keepDamagedCopy(const QByteArray &raw, QString *error = nullptr) const;

    QString m_path;
    // The bytes last parsed and what they gave: a file read again as it was
    // (a read of every value at start-up) is not parsed again.
    mutable QByteArray m_parsedBytes;
    mutable bool m_parsed = false;
    mutable Content m_content;
    mutable bool m_damaged = false;
    mutable bool m_damagedReported = false;
    // The damaged original's copy is on the disk: only then may a save
    // replace the original.
    mutable bool m_damagedKept = false;
    QString m_lastWriteError;
    mutable QString m_lastReadError;
    int m_holds = 0;
    // What the held saves would write; none while nothing changed.
    std::optional<Content> m_held;
    RepeatedFailures m_toldFailures;
};

// The seven routines of the settings store, under the program's names. They
// work on the main key; each failure shows its error box and the caller goes on.
bool EcritureRegistre(const QString &name, const QString &value);
// Several values of the main key in one save, with one box on failure.
bool EcritureRegistre(const QMap<QString, QString> &values);
bool LectureRegistre(const QString &name, QString &value);
bool ValeurRegistreRenseignee(const QString &name);
bool ExisteValeurRegistre(const QString &name);
bool SuppressionValeurRegistre(const QString &name);
bool EcritureSecondeOuverture();
bool LectureSecondeOuverture();

// While it lives, the values written through the routines above (and the
// store's other writes) are saved together when it ends: one save instead
// of one per value, and one box if that save fails. Reads in between see
// what was written.
class SettingsSavedTogether {
public:
    SettingsSavedTogether();
    ~SettingsSavedTogether();
    SettingsSavedTogether(const SettingsSavedTogether &) = delete;
    SettingsSavedTogether &operator=(const SettingsSavedTogether &) = delete;

    // Ends the hold now; false, its box shown, when the save failed.
    bool finish();

private:
    bool m_open = true;
};

// Convenience: the text of a value, or the empty text (no box when absent).
QString LectureRegistreTexte(const QString &name);

// The integer values of the sub-keys "1.0" and "2.0" (second-screen placements).
bool readSubKeyInteger(const QString &subKey, const QString &name, qint32 &out);
bool writeSubKeyInteger(const QString &subKey, const QString &name, qint32 value);
