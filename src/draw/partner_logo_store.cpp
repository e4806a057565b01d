/*
 * Reads and writes the partner-logo ini file: a "Global" section with one Gr_ flag per screen,
 * plus one section per screen and slot holding the keys of kSlotKeys. LectureBlocFileL loads one
 * screen into TabEltBloc, creating the file with fresh values when it is absent and repairing
 * missing pictures and non-numeric places, then saves once. Writes pass through setSlotValue,
 * which sets the ini value and the matching TabEltBloc field together. Selection_Fichier copies a
 * chosen picture into the picture folder under a name built from the time and leaves that name
 * pending in NomAttente_Fich. Static hooks let tests replace the file dialog and the clock.
 */
#include "draw/partner_logo_store.h"

#include "draw/logo_picture.h"

#include "games/partner_logo_file.h"
#include "platform/file_dialogs.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/profile_ini.h"
#include "platform/system_reasons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace draw {

namespace partner_logo_store_impl {

// The keys of a slot section in the order a fresh file lists them, with the
// length each keeps in the slot table.
struct SlotKey {
    // The key exactly as written in the file; slotKey compares names case-sensitively.
    const char *name;
    // Characters kept in TabEltBloc: the file keeps the whole value, but the table keeps
    // value.left(length), so a 50-character Name is cut to 30 there.
    int length;
    // A member pointer into TEltBloc, so one loop can read or write any key's field.
    QString TEltBloc::*field;
};
// The order here is the order CreerIniOriginal writes, and slotKeyName relies on it to index its
// parallel array.
const SlotKey kSlotKeys[] = {
    {"Name", 30, &TEltBloc::Name},   {"Height", 4, &TEltBloc::Height},
    {"Left", 4, &TEltBloc::Left},    {"Top", 4, &TEltBloc::Top},
    {"Width", 4, &TEltBloc::Width},  {"CFich", 200, &TEltBloc::CFich},
    {"NFich", 40, &TEltBloc::NFich}, {"Index", 4, &TEltBloc::Index},
    {"Ext", 4, &TEltBloc::Ext},      {"Actif", 4, &TEltBloc::Actif},
    {"Tag", 4, &TEltBloc::Tag},
};

// The keys' names as texts, made once: a screen shown reads and may mend
// 66 values.
const QString &slotKeyName(const SlotKey &key)
{
    static const auto names = [] {
        std::array<QString, std::size(kSlotKeys)> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = QLatin1String(kSlotKeys[i].name);
        return made;
    }();
    // The index is the pointer difference, so key must be an element of kSlotKeys itself, not a
    // copy.
    return names[std::size_t(&key - kSlotKeys)];
}

// Returns nullptr for an unknown name, which setSlotValue and writeSlotValues use to reject a
// write.
const SlotKey *slotKey(const QString &name)
{
    for (const SlotKey &key : kSlotKeys)
        if (name == QLatin1String(key.name)) // exactly: "height" is no key
            return &key;
    return nullptr;
}

QString slotSection(const QString &screen, int slot)
{
    // The sections of our screens made once: every screen shown reads six
    // and may mend them.
    static const auto made = [] {
        std::array<std::array<QString, kLogoSlots>, kLogoScreens> names;
        for (int id = 0; id < kLogoScreens; ++id)
            for (int s = 0; s < kLogoSlots; ++s)
                names[std::size_t(id)][std::size_t(s)] =
                    logoScreenIds().at(id) + u'_' + QString::number(s);
        return names;
    }();
    // NomEltVersId is 1-based, hence id - 1; for example "LT_PM_NR" slot 2 gives the cached
    // "LT_PM_NR_2".
    const int id = NomEltVersId(screen);
    if (id > 0 && slot >= 0 && slot < kLogoSlots)
        return made[std::size_t(id - 1)][std::size_t(slot)];
    // Unknown screens or slots out of range build the same "screen_slot" form without the cache.
    return screen + u'_' + QString::number(slot);
}

// Values of a newly created slot: for LT_SC_NR slot 0, Name is "P_LT_SC_NR_0" and Index is "0";
// Actif "N" makes the slot one that Next_Dispo can hand out.
QString freshValue(const QString &key, const QString &screen, int slot)
{
    if (key == QLatin1String("Name"))
        return QStringLiteral("P_") + slotSection(screen, slot);
    if (key == QLatin1String("Height"))
        return QStringLiteral("100");
    if (key == QLatin1String("Left") || key == QLatin1String("Top")
        || key == QLatin1String("Width"))
        return QStringLiteral("200");
    if (key == QLatin1String("Index"))
        return QString::number(slot);
    if (key == QLatin1String("Ext"))
        return QStringLiteral("png");
    if (key == QLatin1String("Actif"))
        return QStringLiteral("N");
    if (key == QLatin1String("Tag"))
        return QStringLiteral("0");
    return {}; // CFich, NFich
}

// A whole decimal number, as the overlay needs for a place or a size.
bool isWholeNumber(const QString &text)
{
    // An optional leading sign followed by at least one digit: "+12" passes, while "", "-" and
    // "1.5" fail.
    qsizetype i = 0;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        i = 1;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}

// A copy's name that could lead out of the picture folder (the files arrive
// through backups too) is treated as no picture at all.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QLatin1String(".."));
}

PartnerLogoStore::PictureChooser &chooserHook()
{
    // Function-local statics shared by every store; while empty, the real dialog and clock are
    // used.
    static PartnerLogoStore::PictureChooser hook;
    return hook;
}

std::function<QDateTime()> &nowHook()
{
    static std::function<QDateTime()> hook;
    return hook;
}

const QString &pictureFilter()
{
    static const QString filter =
        QStringLiteral("Fichiers Images (*.BMP *.JPG *.JPEG *.GIF *.PNG *.bmp *.jpg *.jpeg *.gif "
                       "*.png)");
    return filter;
}

} // namespace partner_logo_store_impl

using namespace partner_logo_store_impl;

const QStringList &logoScreenIds()
{
    // The position in this list sets each screen's id, so reordering it changes every id.
    static const QStringList ids = {
        QStringLiteral("LT_PM_NR"), QStringLiteral("LT_PM_AL"), QStringLiteral("LT_SC_NR"),
        QStringLiteral("LT_SC_AL"), QStringLiteral("BG_PM_NR"), QStringLiteral("BG_PM_AL"),
        QStringLiteral("BG_SC_NR"), QStringLiteral("BG_SC_AL"),
    };
    return ids;
}

int NomEltVersId(const QString &NomPosElt)
{
    // indexOf gives -1 for an unknown name, so 0 means "not one of the screens"; "LT_PM_NR" gives
    // 1 and "BG_SC_AL" gives 8.
    return int(logoScreenIds().indexOf(NomPosElt)) + 1;
}

QString RegexElement(const QString &StrChaine)
{
    static const QRegularExpression screenId(QStringLiteral("[A-Z]{2}_[A-Z]{2}_[A-Z]{2}"));
    // The first unanchored match, or empty when there is none; "Img_LT_PM_NR_3" yields "LT_PM_NR".
    return screenId.match(StrChaine).captured(0);
}

qint64 FileSize(const QString &FileName)
{
    const QFileInfo info(FileName);
    // A missing path or a directory counts as size 0.
    return info.isFile() ? info.size() : 0;
}

QString logoCopyName(const QDateTime &at, const QString &extensionWithDot)
{
    const QDate d = at.date();
    const QTime t = at.time();
    QString name;
    // The fields are not zero-padded, so different moments can give the same text (month 1 day 12
    // and month 11 day 2 both give "112"). The copy loop in Selection_Fichier handles such
    // collisions.
    for (int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        name += QString::number(part);
    return name + extensionWithDot;
}

PartnerLogoStore::PartnerLogoStore(Host host) : m_host(host)
{
    setDefaultFolders();
}

void PartnerLogoStore::setDefaultFolders()
{
    const QString ini = partnerLogoIniFolder();
    const QString pictures = partnerLogoPictureFolder();
    // The slash is added only when a folder is known; otherwise paths are used as bare file names.
    Chem_INI = ini.isEmpty() ? QString() : ini + u'/';
    Chem_PICP = pictures.isEmpty() ? QString() : pictures + u'/';
}

QString PartnerLogoStore::iniPath() const
{
    return Chem_INI + Fich_INI;
}

bool PartnerLogoStore::iniExists() const
{
    // Fich_INI is set only when LectureBlocFileL finds an existing file, so the file counts as
    // absent until such a read has happened.
    return !Chem_INI.isEmpty() && !Fich_INI.isEmpty() && QFileInfo(iniPath()).isFile();
}

QString PartnerLogoStore::noticeTitle() const
{
    return m_host == Host::SecondScreen ? QStringLiteral("Logos partenaires")
                                        : QApplication::applicationDisplayName();
}

void PartnerLogoStore::inform(const QString &text, QWidget *parent) const
{
    // The second screen gets an information box; the other hosts get the short notice.
    if (m_host == Host::SecondScreen)
        notices::information(noticeTitle(), text, parent);
    else
        notices::shortNotice(text, parent);
}

bool PartnerLogoStore::saveIni(ProfileIni &ini, QWidget *parent) const
{
    // An unmodified file is not rewritten, and that counts as success.
    if (!ini.isModified())
        return true;
    QString error;
    if (ini.save(&error))
        return true;
    notices::error(
        noticeTitle(),
        QStringLiteral("Impossible d'enregistrer le fichier des logos partenaires %1 :\n%2")
            .arg(QDir::toNativeSeparators(ini.path()), error),
        parent);
    return false;
}

bool PartnerLogoStore::loadIni(ProfileIni &ini, QWidget *parent) const
{
    QString error;
    if (ini.load(&error))
        return true;
    notices::error(noticeTitle(),
                   QStringLiteral("Impossible de lire le fichier des logos partenaires %1 :\n%2")
                       .arg(QDir::toNativeSeparators(ini.path()), error),
                   parent);
    return false;
}

bool PartnerLogoStore::setSlotValue(ProfileIni &ini, const QString &screen, int slot,
                                    const QString &key, const QString &value)
{
    const SlotKey *k = slotKey(key);
    // Rejects an unknown key, an unknown screen or an out-of-range slot without touching the file
    // or the table.
    if (!k || NomEltVersId(screen) == 0 || slot < 0 || slot >= kLogoSlots)
        return false;
    ini.setValue(slotSection(screen, slot), slotKeyName(*k), value);
    // TabEltBloc holds one screen at a time; this row is set whichever screen is named.
    TabEltBloc[slot].*(k->field) = value.left(k->length);
    return true;
}

void PartnerLogoStore::CreerIniOriginal(const QString &NomJeu)
{
    // The folder is created first so the save can write the new file.
    if (!Chem_INI.isEmpty())
        QDir().mkpath(Chem_INI);
    ProfileIni ini(Chem_INI + NomJeu);
    if (!loadIni(ini))
        return;
    // All values set, then one save: the same file as writing them one by one.
    for (const QString &id : logoScreenIds())
        ini.setValue(QStringLiteral("Global"), QStringLiteral("Gr_") + id, QStringLiteral("Y"));
    for (const QString &id : logoScreenIds())
        for (int slot = 0; slot < kLogoSlots; ++slot)
            for (const SlotKey &key : kSlotKeys) {
                const QString name = QLatin1String(key.name);
                // After creation, LectureBlocFileL returns with the table cleared and Fich_INI
                // unset, so a later read is what fills them.
                ini.setValue(slotSection(id, slot), name, freshValue(name, id, slot));
            }
    saveIni(ini);
}

void PartnerLogoStore::LectureBlocFileL(const QString &NomBloc, const QString &NomJeu)
{
    // Cleared first, so an unknown screen or a failed load leaves empty records.
    TabEltBloc.fill(TEltBloc{});
    if (NomEltVersId(NomBloc) == 0)
        return;
    if (!QFileInfo(Chem_INI + NomJeu).isFile()) {
        CreerIniOriginal(NomJeu);
        return;
    }
    // Later writes and Next_Dispo reach this file through iniPath.
    Fich_INI = NomJeu;
    ProfileIni ini(iniPath());
    if (!loadIni(ini))
        return;
    // Resolved once; these names are in kSlotKeys, so the lookups never return null.
    static const SlotKey &nFich = *slotKey(QStringLiteral("NFich"));
    static const SlotKey &actif = *slotKey(QStringLiteral("Actif"));
    static const std::array<const SlotKey *, 4> places = {
        slotKey(QStringLiteral("Height")), slotKey(QStringLiteral("Left")),
        slotKey(QStringLiteral("Top")), slotKey(QStringLiteral("Width"))};
    for (int slot = 0; slot < kLogoSlots; ++slot) {
        const QString section = slotSection(NomBloc, slot);
        TEltBloc &record = TabEltBloc[slot];
        for (const SlotKey &key : kSlotKeys)
            record.*(key.field) = ini.value(section, slotKeyName(key)).left(key.length);

        const QString picture = record.NFich.trimmed();
        // A name with path parts, or one whose file is gone from Chem_PICP, empties NFich and sets
        // Actif to "N" in both the file and the table.
        if (!isPlainFileName(picture) || !QFileInfo(Chem_PICP + picture).isFile()) {
            setSlotValue(ini, NomBloc, slot, slotKeyName(nFich), QString());
            setSlotValue(ini, NomBloc, slot, slotKeyName(actif), QStringLiteral("N"));
        }
        // A place or size that is no number takes its fresh value; the
        // slot's picture and the other slots stay as they are.
        for (const SlotKey *key : places)
            if (!isWholeNumber(record.*(key->field)))
                setSlotValue(ini, NomBloc, slot, slotKeyName(*key),
                             freshValue(slotKeyName(*key), NomBloc, slot));
    }
    // The repairs of one read go to the disk at once.
    saveIni(ini);
}

void PartnerLogoStore::EcritureLigneFileL(const QString &NomBlocElt, int IdxEltBloc,
                                          const QString &ElementEc, const QString &ValeurEc)
{
    writeSlotValues(NomBlocElt, {{IdxEltBloc, ElementEc, ValeurEc}});
}

bool PartnerLogoStore::writeSlotValues(const QString &NomBlocElt, const QList<SlotValue> &values)
{
    // Invalid entries are dropped one by one; if none remain, the file is not opened and the
    // result is true.
    QList<SlotValue> ours;
    for (const SlotValue &v : values)
        if (slotKey(v.key) && NomEltVersId(NomBlocElt) != 0 && v.slot >= 0 && v.slot < kLogoSlots)
            ours.append(v);
    if (ours.isEmpty())
        return true;
    ProfileIni ini(iniPath());
    if (!loadIni(ini))
        return false;
    for (const SlotValue &v : std::as_const(ours))
        setSlotValue(ini, NomBlocElt, v.slot, v.key, v.value);
    // One load and one save for the whole batch.
    return saveIni(ini);
}

bool PartnerLogoStore::writeGlobalValue(const QString &key, const QString &value, QWidget *parent)
{
    ProfileIni ini(iniPath());
    if (!loadIni(ini, parent))
        return false;
    ini.setValue(QStringLiteral("Global"), key, value);
    return saveIni(ini, parent);
}

QString PartnerLogoStore::LectureIniFileL(const QString &NomCat, const QString &NomElt) const
{
    // A failed load is not reported here; the value comes from whatever the ini object holds.
    ProfileIni ini(iniPath());
    ini.load();
    return ini.value(NomCat, NomElt);
}

int PartnerLogoStore::Next_Dispo(const QString &NomPosElt)
{
    if (NomEltVersId(NomPosElt) == 0)
        return -1;
    if (!iniExists()) {
        inform(QStringLiteral("Fichier ini inexistant - NextDispo"));
        return -1;
    }
    ProfileIni ini(iniPath());
    if (!loadIni(ini))
        return -1;
    // Takes the first slot whose Actif is exactly "N". Its Index is returned when numeric,
    // otherwise the slot number; for example, slots 0 and 1 at "Y" and slot 2 at "N" with Index
    // "2" give 2. The result is -1 when no slot is free or the file is missing or unreadable.
    for (int slot = 0; slot < kLogoSlots; ++slot) {
        const QString section = slotSection(NomPosElt, slot);
        if (ini.value(section, QStringLiteral("Actif")) != QLatin1String("N"))
            continue;
        bool ok = false;
        const int index = ini.value(section, QStringLiteral("Index")).toInt(&ok);
        return ok ? index : slot;
    }
    return -1;
}

void PartnerLogoStore::Selection_Fichier(QWidget *parent)
{
    // Cleared first, so every early return leaves no picture pending.
    NomAttente_Fich.clear();
    // The time is taken before the dialog opens, and the copy is named from it.
    const QDateTime now = nowHook() ? nowHook()() : QDateTime::currentDateTime();

    const QString chosen =
        chooserHook() ? chooserHook()(parent, pictureFilter())
                      : chooseFileToOpen(parent, DialogFiles::Pictures,
                                         QStringLiteral("Insertion logo"), pictureFilter());
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    const QString tooLarge =
        QStringLiteral("Le fichier image doit avoir une taille inférieure à 3 Mo.");
    if (FileSize(chosen) >= kLogoPictureLimit) {
        inform(tooLarge, parent);
        return;
    }

    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        notices::error(noticeTitle(),
                       QStringLiteral("Impossible de lire le fichier %1 :\n%2")
                           .arg(QDir::toNativeSeparators(chosen), systemReasonOf(source)),
                       parent);
        return;
    }
    // Reads at most the limit; reaching it means the file has grown past the limit since the size
    // check.
    const QByteArray bytes = source.read(kLogoPictureLimit);
    if (bytes.size() >= kLogoPictureLimit) { // it grew since it was chosen
        inform(tooLarge, parent);
        return;
    }
    source.close();

    // The copy never replaces another: a name taken (two pictures within one
    // second, or dates that run together) gets "-2", "-3"...
    const QString suffix = QFileInfo(chosen).suffix();
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    const QString stem = logoCopyName(now, QString());
    if (!Chem_PICP.isEmpty())
        QDir().mkpath(Chem_PICP);
    QString copyName, error;
    bool copied = false;
    // Tries up to 1000 names. A name already on disk is skipped, Failed stops the search, and any
    // other result moves on to the next name.
    for (int n = 1; n <= 1000 && !copied; ++n) {
        copyName = stem + (n == 1 ? QString() : u'-' + QString::number(n)) + extension;
        const QString target = Chem_PICP + copyName;
        if (QFileInfo::exists(target))
            continue;
        const NewFileWrite written = writeNewWholeFile(target, bytes, &error);
        if (written == NewFileWrite::Failed)
            break;
        copied = written == NewFileWrite::Written;
    }
    if (!copied) {
        notices::error(noticeTitle(),
                       QStringLiteral("Impossible de copier l'image dans le dossier %1 :\n%2")
                           .arg(QDir::toNativeSeparators(Chem_PICP), error),
                       parent);
        return;
    }

    ImageBs = QImage();
    // The shown picture is read from the chosen original, not from the copy.
    ImageBs = readLogoPicture(chosen);
    if (ImageBs.isNull())
        notices::error(QStringLiteral("Insertion logo"), QStringLiteral("Image invalide"), parent);
    // Pending even when the picture can't be shown: the insertion then frees
    // the slot again.
    NomAttente_Fich = copyName;
}

void PartnerLogoStore::setPictureChooser(PictureChooser chooser)
{
    // Passing an empty function restores the real dialog.
    chooserHook() = std::move(chooser);
}

void PartnerLogoStore::setNow(std::function<QDateTime()> now)
{
    nowHook() = std::move(now);
}

} // namespace draw
