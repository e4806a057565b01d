/*
 * Keeps program settings in a text file made of [section] headers and typed lines, s:name=text or
 * i:name=integer, with escapes so that line breaks, '=' and '[' survive. SettingsStore rereads the
 * file on each access but parses again only when its bytes changed. A write copies what was read,
 * changes the copy and saves the whole file. holdSaves and releaseSaves, driven by
 * SettingsSavedTogether, keep changes in memory and save once when the last hold ends. A damaged
 * or oversized file is copied or moved aside before anything replaces it, and the free routines at
 * the end work on the empty section of the single instance and show error boxes.
 */
#include "platform/settings_store.h"

#include "platform/file_reads.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

namespace {

const QString kWriteError =
    QStringLiteral("Une erreur est survenue lors de l'écriture dans la base de registre.");
const QString kReadError =
    QStringLiteral("Une erreur est survenue lors de la lecture dans la base de registre.");
const QString kDeleteError =
    QStringLiteral("Une erreur est survenue lors de la suppression dans la base de registre.");
const QString kErrorCaption = QStringLiteral("Erreur");

const QString kHeader =
    QStringLiteral("# Velquarto settings: [section], then s:name=text or i:name=integer");

// When not empty, this path replaces the standard location in defaultPath(); it is set through
// setDefaultPathOverride.
QString g_pathOverride;

// Makes the folder of the file at `path` with the folders above it; false
// with the system's reason in `why` when one of them can't be made (a full
// disk, a file in the way). QDir::mkpath keeps no reason.
bool makeFolderOf(const QString &path, QString *why)
{
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    // Starting at 1 skips the leading slash, so /a/b/c is made as /a, then /a/b, then /a/b/c.
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = folder.indexOf(u'/', from);
        const QByteArray part = QFile::encodeName(slash < 0 ? folder : folder.left(slash));
        struct stat info {};
        if (::stat(part.constData(), &info) != 0) {
            // EEXIST is accepted because the folder may have appeared between the stat and the
            // mkdir.
            if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
                *why = systemReason(errno);
                return false;
            }
        } else if (!S_ISDIR(info.st_mode)) {
            *why = systemReason(ENOTDIR);
            // An existing entry that is not a folder blocks the path and fails with ENOTDIR.
            return false;
        }
        // The last part has no slash after it, so handling it ends the walk.
        if (slash < 0)
            return true;
        from = slash + 1;
    }
}

// Escapes the characters that would break a line: the backslash, line breaks and tab, '=' (which
// ends the name) and '[' (which starts a header). For example, a=b is written a\eb.
QString escape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '=':
            out += QLatin1String("\\e");
            break;
        case '[':
            out += QLatin1String("\\b");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses escape(). It returns false on a trailing lone backslash or an unknown escape letter,
// and load() counts either as damage.
bool unescape(QStringView s, QString &out)
{
    out.clear();
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size())
            return false;
        switch (s[i].unicode()) {
        case '\\':
            out += u'\\';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case 'e':
            out += u'=';
            break;
        case 'b':
            out += u'[';
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool RepeatedFailures::tell(const QString &reason)
{
    // The same reason twice in a row gives false, so the caller shows nothing the second time.
    if (m_told == reason)
        return false;
    m_told = reason;
    return true;
}

SettingsStore::SettingsStore(QString path) : m_path(std::move(path)) {}

QString SettingsStore::defaultPath()
{
    if (!g_pathOverride.isEmpty())
        return g_pathOverride;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zq/Dunmarrow.conf");
}

void SettingsStore::setDefaultPathOverride(const QString &path)
{
    g_pathOverride = path;
    // The single instance moves to the new path, and the last told failure is forgotten so that a
    // failure at the new path is shown.
    instance().m_path = defaultPath();
    instance().m_toldFailures.saved();
}

SettingsStore &SettingsStore::instance()
{
    // The instance is made at the first call, using the path defaultPath() gives at that moment.
    static SettingsStore store(defaultPath());
    return store;
}

bool SettingsStore::keyExists() const
{
    return QFileInfo::exists(m_path);
}

bool SettingsStore::createKey()
{
    // With saves held or the file present there is nothing to make. Otherwise the folders are made
    // and empty content is saved, which writes only the header line.
    if (m_held || keyExists())
        return true;
    m_lastWriteError.clear();
    if (!makeFolderOf(m_path, &m_lastWriteError))
        return false;
    return saveOrHold(Content{});
}

void SettingsStore::holdSaves()
{
    ++m_holds;
}

bool SettingsStore::releaseSaves()
{
    // Only the release of the last hold saves, and a release with no hold does nothing.
    if (m_holds == 0 || --m_holds > 0)
        return true;
    if (!m_held) {
        m_lastWriteError.clear();
        return true;
    }
    // Whatever the save gives, the values stand again at the file's.
    const Content held = *std::exchange(m_held, std::nullopt);
    return save(held);
}

const SettingsStore::Content *SettingsStore::current() const
{
    // While saves are held, readers see the held content, so a read after a held write gives the
    // new value.
    return m_held ? &*m_held : load();
}

bool SettingsStore::saveOrHold(Content content)
{
    if (m_holds > 0) {
        m_held = std::move(content);
        m_lastWriteError.clear();
        return true;
    }
    return save(content);
}

const SettingsStore::Content *SettingsStore::load() const
{
    // The result is null only when the file exists but can't be read; a missing or oversized file
    // reads as no values.
    m_lastReadError.clear();
    QByteArray raw;
    QString why;
    switch (readWholeFileCapped(m_path, kMaxFileSize, &raw, &why)) {
    case CappedRead::Read:
        break;
    case CappedRead::Missing:
        // A folder in the file's place can't be read, and says why; no file
        // at all reads as no values.
        if (QFileInfo(m_path).isDir()) {
            m_lastReadError = systemReason(EISDIR);
            return nullptr;
        }
        m_content.clear();
        // m_parsed is cleared so that real bytes read later are parsed again, even when they equal
        // the last bytes parsed.
        m_parsed = false;
        return &m_content;
    case CappedRead::TooLarge:
        moveOversizedAside();
        m_content.clear();
        m_parsed = false;
        return &m_content;
    case CappedRead::OpenFailed:
    case CappedRead::ReadFailed:
        m_lastReadError = systemReasonOfText(why);
        return nullptr;
    }
    // The same bytes give the same values, and the same damage (already kept
    // aside and reported).
    if (m_parsed && raw == m_parsedBytes)
        return &m_content;
    m_content.clear();
    m_parsed = false;
    Content &content = m_content;

    bool damaged = false;
    QString section;
    // The bytes are decoded as UTF-8, matching save(), and splitting on LF with a chopped CR reads
    // both LF and CRLF files.
    const QString text = QString::fromUtf8(raw);
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                damaged = true;
                continue;
            }
            // Section names are lowered for lookup and are not unescaped, so "[]" is the empty
            // main section.
            section = line.mid(1, line.size() - 2).toString().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A value line needs a type letter, a colon and a name of at least one character before
        // the first '='. For example, s:a=1 has eq 3, while s:=1 has eq 2 and counts as damage.
        if (line.size() < 3 || line[1] != u':' || eq < 3) {
            damaged = true;
            continue;
        }
        Value v;
        QString valueText;
        if (!unescape(line.mid(2, eq - 2), v.name) || !unescape(line.mid(eq + 1), valueText)
            || v.name.isEmpty()) {
            damaged = true;
            continue;
        }
        // s marks a text and i an integer; any other letter, or an integer toInt rejects, counts
        // as damage and the line is skipped.
        if (line[0] == u's') {
            v.text = valueText;
        } else if (line[0] == u'i') {
            bool ok = false;
            v.integer = valueText.toInt(&ok);
            v.isInteger = true;
            if (!ok) {
                damaged = true;
                continue;
            }
        } else {
            damaged = true;
            continue;
        }
        // Entries are keyed by the lowered name so lookups ignore case, while v.name keeps the
        // case as written.
        content[section].insert(v.name.toLower(), v);
    }
    // m_damaged still holds the previous read's state here, so the copy is kept only when a clean
    // read turns damaged, not on every reread of the same damage.
    if (damaged && !m_damaged) {
        // Keep the damaged original for the user before a save replaces it.
        m_damagedKept = keepDamagedCopy(raw);
    }
    m_damaged = damaged;
    // The damage box is shown at most once for the store's lifetime.
    if (damaged && !m_damagedReported) {
        m_damagedReported = true;
        notices::error(kErrorCaption, kReadError);
    }
    m_parsedBytes = std::move(raw);
    m_parsed = true;
    return &m_content;
}

void SettingsStore::moveOversizedAside() const
{
    // Never read nor copied: a rename costs nothing whatever the size, and
    // the program goes on with its default values.
    const QString aside = m_path + QStringLiteral(".damaged");
    const QString size =
        QLocale(QLocale::French)
            .formattedDataSize(QFileInfo(m_path).size(), 1, QLocale::DataSizeTraditionalFormat);
    QString reason;
    // When the rename fails, the file stays in place and errno from rename is the reason shown.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData())
        == 0)
        reason = QStringLiteral("Le fichier des réglages est anormalement volumineux (%1) : il a "
                                "été mis de côté sous le nom %2 et les réglages repartent de "
                                "leurs valeurs par défaut.")
                     .arg(size, QFileInfo(aside).fileName());
    else
        reason = QStringLiteral("Le fichier des réglages est anormalement volumineux (%1) et n'a "
                                "pas pu être mis de côté : %2.")
                     .arg(size, systemReason(errno));
    notices::error(kErrorCaption, notices::withReason(kReadError, reason));
}

bool SettingsStore::keepDamagedCopy(const QByteArray &raw, QString *error) const
{
    const QString copy = m_path + QStringLiteral(".damaged");
    QString why;
    // The damaged copy goes under the same .damaged name that oversized files are moved to.
    if (writeWholeFile(copy, raw, &why))
        return true;
    if (error)
        *error = QStringLiteral("la copie du fichier endommagé n'a pas pu être gardée "
                                "(« %1 » : %2) : il n'a pas été remplacé")
                     .arg(QFileInfo(copy).fileName(), why);
    return false;
}

bool SettingsStore::save(const Content &content)
{
    m_lastWriteError.clear();
    // The damaged original goes only once its copy is on the disk.
    if (m_damaged && !m_damagedKept) {
        m_damagedKept = keepDamagedCopy(m_parsedBytes, &m_lastWriteError);
        if (!m_damagedKept)
            return false;
    }
    if (!makeFolderOf(m_path, &m_lastWriteError))
        return false;
    // The whole file is rebuilt from content alone, so comment lines and skipped damaged lines of
    // the old file do not come back.
    QString out = kHeader + u'\n';
    // The main key first (empty section name), then the sub-keys.
    for (auto s = content.cbegin(); s != content.cend(); ++s) {
        out += u'[' + s.key() + QStringLiteral("]\n");
        for (const Value &v : s.value()) {
            // Integers are written in decimal without escaping, and load reads them back with
            // toInt.
            if (v.isInteger)
                out += QStringLiteral("i:") + escape(v.name) + u'=' + QString::number(v.integer);
            else
                out += QStringLiteral("s:") + escape(v.name) + u'=' + escape(v.text);
            out += u'\n';
        }
    }
    if (!writeWholeFile(m_path, out.toUtf8(), &m_lastWriteError))
        return false;
    // Only a successful save reaches this point, so the next failure is told even when its reason
    // matches the last one.
    m_toldFailures.saved();
    return true;
}

SettingsStore::Status SettingsStore::readValue(const QString &subKey, const QString &name,
                                               bool asInteger, Value &out) const
{
    const Content *c = current();
    if (!c)
        return Status::IoError;
    const auto s = c->constFind(subKey.toLower());
    if (s == c->cend())
        return Status::Missing;
    const auto v = s->constFind(name.toLower());
    if (v == s->cend())
        return Status::Missing;
    if (v->isInteger != asInteger)
        return Status::WrongType;
    out = *v;
    return Status::Ok;
}

SettingsStore::Status SettingsStore::readString(const QString &subKey, const QString &name,
                                                QString &out)
{
    Value v;
    const Status st = readValue(subKey, name, false, v);
    if (st == Status::Ok)
        out = v.text;
    return st;
}

SettingsStore::Status SettingsStore::readInteger(const QString &subKey, const QString &name,
                                                 qint32 &out)
{
    Value v;
    const Status st = readValue(subKey, name, true, v);
    if (st == Status::Ok)
        out = v.integer;
    return st;
}

bool SettingsStore::writeValue(const QString &subKey, const QString &name, const Value &value)
{
    return writeValues(subKey, {{name, value}});
}

bool SettingsStore::writeValues(const QString &subKey,
                                const QList<std::pair<QString, Value>> &values)
{
    // An empty name refuses the whole batch before anything changes, since load would treat a line
    // such as s:=x as damage.
    for (const auto &[name, value] : values)
        if (name.isEmpty())
            return false;
    const Content *read = current();
    if (!read) {
        // Saving what could not be read would lose the other values.
        m_lastWriteError = m_lastReadError;
        return false;
    }
    // Values stored as they already stand write nothing: every save syncs
    // twice, which a slow disk makes felt.
    Content c = *read;
    bool changed = false;
    for (const auto &[name, value] : values) {
        // operator[] creates the section and the entry when absent, and a new entry's empty name
        // marks it as new.
        Value &v = c[subKey.toLower()][name.toLower()];
        if (!v.name.isEmpty() && v.isInteger == value.isInteger
            && (value.isInteger ? v.integer == value.integer : v.text == value.text))
            continue;
        // The case of the name first written is kept: writing Foo over foo changes the value, but
        // the file still says foo.
        const QString firstName = v.name.isEmpty() ? name : v.name;
        v = value;
        v.name = firstName;
        changed = true;
    }
    if (!changed) {
        m_lastWriteError.clear();
        return true;
    }
    return saveOrHold(std::move(c));
}

bool SettingsStore::writeStrings(const QString &subKey, const QMap<QString, QString> &values)
{
    QList<std::pair<QString, Value>> list;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        Value v;
        v.text = it.value();
        list.append({it.key(), v});
    }
    return writeValues(subKey, list);
}

bool SettingsStore::writeString(const QString &subKey, const QString &name, const QString &value)
{
    Value v;
    v.text = value;
    return writeValue(subKey, name, v);
}

bool SettingsStore::writeInteger(const QString &subKey, const QString &name, qint32 value)
{
    Value v;
    v.isInteger = true;
    v.integer = value;
    return writeValue(subKey, name, v);
}

bool SettingsStore::remove(const QString &subKey, const QString &name)
{
    const Content *read = current();
    if (!read) {
        m_lastWriteError = m_lastReadError;
        return false;
    }
    Content c = *read;
    auto s = c.find(subKey.toLower());
    if (s == c.end() || !s->contains(name.toLower()))
        return m_held || keyExists() || saveOrHold(std::move(c));
    s->remove(name.toLower());
    return saveOrHold(std::move(c));
}

bool SettingsStore::exists(const QString &subKey, const QString &name) const
{
    // With no held changes and no file, the answer is false without reading anything.
    if (!m_held && !keyExists())
        return false;
    const Content *c = current();
    if (!c)
        return false;
    const auto s = c->constFind(subKey.toLower());
    return s != c->cend() && s->contains(name.toLower());
}

// --- The routines -----------------------------------------------------------

namespace {

SettingsStore &store()
{
    return SettingsStore::instance();
}

void failBox(const QString &text)
{
    notices::error(kErrorCaption, text);
}

// An unreadable file fails every value read at start-up: its box is shown
// once, and again only after a read succeeded in between.
bool g_unreadableShown = false;

// A failed save (a value written or removed, the key made for a read): told
// unless the same reason was told last and nothing has been saved since (a
// full disk refuses every save after the first).
void unsavedBox(const QString &message)
{
    // The reason comes from the failed store call that just ran.
    const QString reason = store().lastWriteError();
    if (store().toldFailures().tell(reason))
        failBox(notices::withReason(message, reason));
}

void unreadableBox()
{
    if (g_unreadableShown)
        return;
    g_unreadableShown = true;
    failBox(notices::withReason(kReadError, store().lastReadError()));
}

// Reads a string value; the key is created when missing. Shows the reading
// box on failure. Gives true with the text (empty when absent) or false.
bool readMain(const QString &name, QString &out)
{
    // The file is made first, so a read at start-up leaves a file behind. A failure to make it is
    // told as a save failure, using the reading message.
    if (!store().createKey()) {
        unsavedBox(kReadError);
        return false;
    }
    QString text;
    switch (store().readString(QString(), name, text)) {
    case SettingsStore::Status::Ok:
        // A successful read re-arms the unreadable box, so a later read failure is shown again.
        g_unreadableShown = false;
        out = text;
        return true;
    case SettingsStore::Status::Missing:
        g_unreadableShown = false;
        out.clear();
        return true;
    case SettingsStore::Status::WrongType:
        // An integer stored under this name shows the reading box every time, unlike the
        // unreadable box.
        failBox(kReadError);
        return false;
    case SettingsStore::Status::IoError:
        break;
    }
    unreadableBox();
    return false;
}

} // namespace

bool EcritureRegistre(const QString &name, const QString &value)
{
    // A single value goes through the batch form, so it is saved once only if it differs from the
    // stored value.
    return EcritureRegistre(QMap<QString, QString>{{name, value}});
}

bool EcritureRegistre(const QMap<QString, QString> &values)
{
    // Values go to the empty section, the same one readMain reads.
    if (!store().writeStrings(QString(), values)) {
        unsavedBox(kWriteError);
        return false;
    }
    return true;
}

bool LectureRegistre(const QString &name, QString &value)
{
    QString text;
    if (!readMain(name, text))
        return false; // the caller's text is left as it was
    value = text;
    return true;
}

bool ValeurRegistreRenseignee(const QString &name)
{
    QString text;
    return readMain(name, text) && !text.isEmpty();
}

bool ExisteValeurRegistre(const QString &name)
{
    // This shows no box and does not make the file.
    return store().exists(QString(), name);
}

bool SuppressionValeurRegistre(const QString &name)
{
    // The file is made first, so removing an absent name still leaves the file made.
    if (!store().createKey() || !store().remove(QString(), name)) {
        unsavedBox(kDeleteError);
        return false;
    }
    return true;
}

SettingsSavedTogether::SettingsSavedTogether()
{
    // Each object adds one hold, and nested ones save only when the outermost one finishes.
    store().holdSaves();
}

SettingsSavedTogether::~SettingsSavedTogether()
{
    finish();
}

bool SettingsSavedTogether::finish()
{
    // This acts only once: the destructor calling finish() after an explicit call returns true and
    // does nothing.
    if (!std::exchange(m_open, false))
        return true;
    if (store().releaseSaves())
        return true;
    unsavedBox(kWriteError);
    return false;
}

bool EcritureSecondeOuverture()
{
    return EcritureRegistre(QStringLiteral("SecondOuv"), QStringLiteral("Oui"));
}

bool LectureSecondeOuverture()
{
    QString text;
    // Only the exact text Oui counts; an absent value or any other text gives false.
    return readMain(QStringLiteral("SecondOuv"), text) && text == QLatin1String("Oui");
}

QString LectureRegistreTexte(const QString &name)
{
    QString text;
    // On failure text stays empty, so an unreadable value and an absent one both give an empty
    // string.
    LectureRegistre(name, text);
    return text;
}

bool readSubKeyInteger(const QString &subKey, const QString &name, qint32 &out)
{
    // Unlike the routines above, this shows no box and does not make the file; any status other
    // than Ok gives false and leaves out untouched.
    return store().readInteger(subKey, name, out) == SettingsStore::Status::Ok;
}

bool writeSubKeyInteger(const QString &subKey, const QString &name, qint32 value)
{
    // The store's result is returned without a box, and on failure the reason stays in
    // lastWriteError.
    return store().writeInteger(subKey, name, value);
}
