/*
 * Takes files over from the folders of older editions, under the special folder, into the current
 * program's folders. Older files are found in two ways: by a tag (folder index times 10 plus root
 * index) from the kind lists, or by the labelled folders of the conversion list.
 * LancementRecup_Cartes and LancementRecup_Global restore one tagged file: game files are
 * rewritten to current records, older address files become player bases, and other files go
 * through the copy window. convertOlderFile takes over one listed .dat under a new name. It checks
 * everything and converts the records before it asks the user, so it writes nothing until the user
 * says yes.
 */
#include "games/older_editions.h"

#include "games/file_copy_window.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/older_records.h"
#include "games/shared_routines.h"
#include "platform/file_writes.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/system_reasons.h"
#include "shell/message_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace oldereditions {

namespace {

// A tag packs two indexes: tag / 10 picks the folder in taggedFolders and tag % 10 picks the root
// in olderRoots; for example, tag 42 is folder 4 under root 2.
constexpr int kTagStep = 10;

// The folders of the tag bases 0, 10, 20 … 100.
const QStringList &taggedFolders()
{
    // Order matters: a folder's index times kTagStep must equal the base tag that takeoverKinds
    // gives it, as "Adresses" at index 3 has base 30.
    static const QStringList folders = {
        QStringLiteral("Cartes"),
        QStringLiteral("PresentationPers"),
        QStringLiteral("PresentationPersBNG"),
        QStringLiteral("Adresses"),
        QStringLiteral("PresentationPersImg"),
        QStringLiteral("PresentationPersImgBNG"),
        QStringLiteral("AffichesBdd"),
        QStringLiteral("Resultats"),
        QStringLiteral("TombolaBdd"),
        QStringLiteral("TombolaMd"),
        QStringLiteral("Masques"),
    };
    return folders;
}

QString folderNameOfTag(int tag)
{
    const int base = tag / kTagStep;
    // An empty name means an invalid tag: a negative tag, a base past the 11 folders, or a root
    // digit of 4 to 9; for example, tag 115 gives base 11 and is refused.
    if (tag < 0 || base >= taggedFolders().size() || tag % kTagStep >= olderRoots().size())
        return {};
    return taggedFolders()[base];
}

QString rootOfTag(int tag)
{
    // Callers check the tag with folderNameOfTag first; a root digit past the list would give an
    // empty string here.
    return olderRoots().value(tag % kTagStep);
}

QString twoLines(int first, int second)
{
    return Lgn(first) + u'\n' + Lgn(second);
}

// Shows the box, waits for OK, and reports Refused so callers can return this in one line.
Outcome refused(const QString &title, const QString &text, NoticeIcon icon, QWidget *parent)
{
    notices::box(title, text, icon, Ok, NoButton, parent);
    return Outcome::Refused;
}

Outcome missingSource(QWidget *parent)
{
    return refused(Lgn(302), twoLines(365, 312), NoticeIcon::Information, parent);
}

// No game of any edition is larger than the largest current game; an
// address file is given far more room.
constexpr qint64 kMaxGameBytes = GameFile::MaxSize;
// 256 MiB, that is 268,435,456 bytes, for files that are not games.
constexpr qint64 kMaxOtherBytes = qint64(256) << 20;

// error must not be null. On failure it holds the system reason or the size refusal, and bytes is
// left alone.
bool readWhole(const QString &path, QByteArray &bytes, QString *error,
               qint64 maxBytes = kMaxOtherBytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = systemReasonOf(f);
        return false;
    }
    // Refused from its size alone: never read whole into memory.
    if (f.size() > maxBytes) {
        *error = QStringLiteral("Fichier trop volumineux (%1 octets).").arg(f.size());
        return false;
    }
    // readAll can stop short on a read error, so the device error is checked after it and a
    // partial buffer is never reported as success.
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = systemReasonOf(f);
        return false;
    }
    return true;
}

// The application's error box for a read or write that failed.
Outcome failed(const QString &path, const QString &reason, QWidget *parent)
{
    notices::error(sharedValues().STR_NOM_PROG, QDir::toNativeSeparators(path) + u'\n' + reason,
                   parent);
    return Outcome::Failed;
}

// The one success path for tagged restores: a short notice, then Done.
Outcome finished(QWidget *parent)
{
    notices::shortNotice(QStringLiteral("Recupération Terminée"), parent);
    return Outcome::Done;
}

// Writes the whole converted buffer to target, replacing any file there, which the caller has
// already had the user accept.
Outcome writeConverted(const QString &target, const QByteArray &bytes, QWidget *parent)
{
    QString reason;
    if (!writeWholeFile(target, bytes, &reason))
        return failed(target, reason, parent);
    return finished(parent);
}

// Only an explicit Yes counts; closing the dialog counts as No.
bool replaceAccepted(const QString &question)
{
    return MessageDlgTraduit(Lgn(0), question, mtCustom, buttonSet({mbYes, mbNo}), 0) == mrYes;
}

// Entries of a folder but "." and "..", hidden ones and sub-folders too, in
// the order the file system gives them.
QStringList entriesOf(const QString &folder)
{
    // A missing folder, or a path that names a file, gives an empty list rather than an error, so
    // absent older editions just list nothing.
    if (!QFileInfo(folder).isDir())
        return {};
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

} // namespace

const QStringList &olderRoots()
{
    // Indexed by tag % kTagStep. Each root has slashes on both ends because it sits between the
    // special folder and the folder name.
    static const QStringList roots = {
        QStringLiteral("/Taqueral/"), QStringLiteral("/TaqueralPlus1/"),
        QStringLiteral("/TaqueralPlus2/"), QStringLiteral("/Taqueral2/")};
    return roots;
}

const QList<TakeoverKind> &takeoverKinds()
{
    // Each kind is one user choice. A kind with two folders, such as the loto and bingo variants,
    // lists entries from both.
    static const QList<TakeoverKind> kinds = {
        {QStringLiteral("Cartes de jeux [ Lotos et bingos ]"), {{QStringLiteral("Cartes"), 0}}},
        {QStringLiteral("Personnalisations cartes [ Lotos et bingos ]"),
         {{QStringLiteral("PresentationPers"), 10}, {QStringLiteral("PresentationPersBNG"), 20}}},
        {QStringLiteral("Base Adresses"), {{QStringLiteral("Adresses"), 30}}},
        {QStringLiteral("Images / Modèles [ Lotos et bingos ]"),
         {{QStringLiteral("PresentationPersImg"), 40},
          {QStringLiteral("PresentationPersImgBNG"), 50}}},
        {QStringLiteral("Base Affiches"), {{QStringLiteral("AffichesBdd"), 60}}},
        {QStringLiteral("Résultats"), {{QStringLiteral("Resultats"), 70}}},
        {QStringLiteral("Tombolas Bases de données"), {{QStringLiteral("TombolaBdd"), 80}}},
        {QStringLiteral("Tombolas Modèles"), {{QStringLiteral("TombolaMd"), 90}}},
        {QStringLiteral("Masques gagnants Bingos"), {{QStringLiteral("Masques"), 100}}},
    };
    return kinds;
}

// Entries come folder by folder, then root by root. Each entry keeps its tag, so a restore finds
// its source again without a path.
QList<OlderEntry> listKind(int kind)
{
    QList<OlderEntry> entries;
    // A kind index out of range gives an empty list.
    if (kind < 0 || kind >= takeoverKinds().size())
        return entries;
    for (const auto &[folder, base] : takeoverKinds()[kind].folders)
        for (int root = 0; root < olderRoots().size(); ++root)
            for (const QString &name : entriesOf(olderFolderOfTag(base + root)))
                entries.append({name, base + root});
    return entries;
}

QString olderFolderOfTag(int tag)
{
    const QString folder = folderNameOfTag(tag);
    const QString home = GetSpecialFolderPath();
    // With no special folder there is no older path at all, and callers treat the empty result as
    // a missing source.
    if (folder.isEmpty() || home.isEmpty())
        return {};
    return home + rootOfTag(tag) + folder;
}

QString currentFolderOfTag(int tag)
{
    const QString folder = folderNameOfTag(tag);
    if (folder.isEmpty())
        return {};
    const QString path = SharedValues::absolute(sharedValues().STR_CHEM_SLSH + folder);
    // If absolute gives back just the bare folder name, the result counts as having no current
    // folder, and the caller refuses.
    return path == folder ? QString() : path;
}

Outcome LancementRecup_Cartes(const QString &name, int tag, QWidget *parent)
{
    // A name made only of spaces counts as no selection.
    if (name.trimmed().isEmpty()) {
        notices::shortNotice(
            QStringLiteral("Merci de selectionner un fichier à restaurer dans la liste ci dessus."),
            parent);
        return Outcome::Refused;
    }
    const QString folder = olderFolderOfTag(tag);
    const QString source = folder + u'/' + name;
    // Only tags in the "Cartes" folder are accepted here; other kinds go through
    // LancementRecup_Global.
    if (folder.isEmpty() || folderNameOfTag(tag) != u"Cartes" || !isPlainFileName(name)
        || !QFileInfo(source).isFile())
        return missingSource(parent);

    // Only files that RechercheCapMan marks "M" or "A" are read at all. For any other kind the &&
    // skips the read, so stride stays 0 and the file is refused.
    const QString kind = RechercheCapMan(source);
    QByteArray bytes;
    QString reason;
    const bool read =
        (kind == u"M" || kind == u"A") && readWhole(source, bytes, &reason, kMaxGameBytes);
    // A stride of 0 means the records fit neither layout, or the read failed; both get the same
    // refusal.
    const int stride = read ? gameRecordStride(bytes) : 0;
    if (stride == 0)
        return refused(Lgn(367), twoLines(366, 312), NoticeIcon::Error, parent);

    // The target name comes from the source name, so the current game has the same name as the
    // older one.
    const QString target = gameFilePath(name);
    if (target.isEmpty())
        return failed(name, Lgn(338), parent);
    // Declining the overwrite returns Declined with no message.
    if (QFileInfo::exists(target) && !replaceAccepted(Lgn(370)))
        return Outcome::Declined;
    // A game of older records is converted, never read as current records.
    const QString &mark = sharedValues().STR_VERSION_PRG;
    // The older record size goes through CreaCarteTransfert; any other stride that
    // gameRecordStride accepted is rewritten record by record with the current version mark.
    const QByteArray rewritten = stride == oldercard::Size ? CreaCarteTransfert(bytes, mark)
                                                           : rewriteCardRecords(bytes, mark);
    return writeConverted(target, rewritten, parent);
}

Outcome LancementRecup_Global(const QString &name, int tag, TFileCopy &copier, QWidget *parent)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        notices::shortNotice(
            QStringLiteral("Merci de selectionner un fichier à restaurer dans la liste."), parent);
        return Outcome::Refused;
    }
    const QString folder = olderFolderOfTag(tag);
    const QString source = folder + u'/' + trimmed;
    // The trimmed name is used throughout, so spaces around the listed name don't end up in either
    // path.
    if (folder.isEmpty() || !isPlainFileName(trimmed) || !QFileInfo(source).isFile())
        return missingSource(parent);
    const QString targetFolder = currentFolderOfTag(tag);
    // The current folder must already exist; this code never creates it.
    if (targetFolder.isEmpty() || !QFileInfo(targetFolder).isDir())
        return refused(Lgn(302), twoLines(368, 369), NoticeIcon::Information, parent);
    const QString target = targetFolder + u'/' + trimmed;
    if (QFileInfo::exists(target)
        && !replaceAccepted(QStringLiteral("Un fichier portant le même nom que celui à récupérer "
                                           "existe, voulez-vous réecrire par dessus ?")))
        return Outcome::Declined;

    // An address file of older records becomes a player base; copied whole
    // it would read as garbage.
    if (folderNameOfTag(tag) == u"Adresses") {
        QByteArray bytes;
        QString reason;
        if (!readWhole(source, bytes, &reason))
            return failed(source, reason, parent);
        // An address file whose records are not of the older size falls through and is copied as
        // it is; a read failure stops here instead.
        if (addressRecordStride(bytes) == olderaddress::Size)
            return writeConverted(target, CreaBaseUtilsTransfert(bytes), parent);
    }

    // The copy window takes its paths as fields, so both are set just before each CopyFile.
    copier.FileSource = source;
    copier.FileDestination = target;
    const CopyResult result = copier.CopyFile(parent);
    // Only Done reports success. Cancelled returns with no message, and Failed breaks out to the
    // shared report below.
    switch (result.outcome) {
    case CopyOutcome::Done:
        return finished(parent);
    case CopyOutcome::Cancelled:
        return Outcome::Cancelled;
    case CopyOutcome::Failed:
        break;
    }
    reportCopyFailure(result, parent);
    return Outcome::Failed;
}

// Each entry holds the older root, its folder, the label the user sees, how the file is taken
// over, and the current folder it goes to. convertOlderFile finds the entry again by its label, so
// labels must stay unique.
QList<OlderFolder> conversionFolders()
{
    const SharedValues &v = sharedValues();
    const QString kwr = v.ANC_CHEM_KWR;
    const QString qzv = v.ANC_CHEM_QZV;
    using K = ConversionKind;
    return {
        {kwr, QStringLiteral("Cartes"), QStringLiteral("Taqueral - Cartes"), K::Game,
         v.STR_CHEM_CART_SL},
        {kwr, QStringLiteral("Adresses"), QStringLiteral("Taqueral - Adresses"), K::Players,
         v.STR_CHEM_ADRESSES_SL},
        {qzv, QStringLiteral("Cartes"), QStringLiteral("Pellarin - Cartes"), K::Game,
         v.STR_CHEM_CART_SL},
        {qzv, QStringLiteral("TombolaBdd"), QStringLiteral("Pellarin - Tombola Adresses"), K::Copy,
         v.STR_CHEM_TMBLA_BDD_SL},
        {qzv, QStringLiteral("TombolaMd"), QStringLiteral("Pellarin - Tombola Modèles"), K::Copy,
         v.STR_CHEM_TMBLA_MD_SL},
        {qzv, QStringLiteral("Adresses"), QStringLiteral("Pellarin - Adresses"), K::Players,
         v.STR_CHEM_ADRESSES_SL},
        {qzv, QStringLiteral("AffichesBdd"), QStringLiteral("Pellarin - Affiches"), K::Copy,
         v.STR_CHEM_AFFCH_BDD_SL},
        {qzv, QStringLiteral("Masques"), QStringLiteral("Pellarin - Masques"), K::Copy,
         v.STR_CHEM_MASQUES_SL},
    };
}

QList<ConversionLine> conversionLines()
{
    QList<ConversionLine> lines;
    const QString home = GetSpecialFolderPath();
    // With no special folder, nothing can be listed.
    if (home.isEmpty())
        return lines;
    for (const OlderFolder &f : conversionFolders()) {
        const QString folder = home + f.root + f.folder;
        // Only names ending in lower-case ".dat" are offered, so "X.DAT" is skipped.
        for (const QString &name : entriesOf(folder))
            if (name.endsWith(QLatin1String(".dat"), Qt::CaseSensitive))
                lines.append({f.label, name, folder + u'/' + name});
    }
    return lines;
}

namespace {

// The usual lines, then what the system or the check said.
void conversionFailed(const QString &reason, QWidget *parent)
{
    // The two standard lines are shown with the specific reason added.
    notices::box(Lgn(319), notices::withReason(twoLines(338, 327), reason), NoticeIcon::Error, Ok,
                 NoButton, parent);
}

const QString &doneLine1()
{
    static const QString s = QStringLiteral("La création du nouveau fichier est terminée.");
    return s;
}

const QString &doneLine2()
{
    static const QString s =
        QStringLiteral("Vous pouvez maintenant utiliser ces nouveaux éléments.");
    return s;
}

// The older file converted, or nothing with the reason: it can't be read,
// or its records are not of the older size.
std::optional<QByteArray> convertedRecords(const QString &source, ConversionKind kind,
                                           QString *reason)
{
    QByteArray bytes;
    // Game files get the tighter size limit, and every other kind gets the 256 MiB one.
    if (!readWhole(source, bytes, reason,
                   kind == ConversionKind::Game ? kMaxGameBytes : kMaxOtherBytes))
        return std::nullopt;
    // Only Game and Players kinds reach this function; Copy files never come here.
    if (kind == ConversionKind::Game) {
        if (gameRecordStride(bytes) == oldercard::Size)
            return CreaCarteTransfert(bytes, sharedValues().STR_VERSION_PRG);
        *reason = QStringLiteral("Ce fichier n'est pas un fichier de cartes de l'ancienne "
                                 "version : ses enregistrements n'en ont pas la taille.");
    } else {
        if (addressRecordStride(bytes) == olderaddress::Size)
            return CreaBaseUtilsTransfert(bytes);
        *reason = QStringLiteral("Ce fichier n'est pas un fichier d'adresses de l'ancienne "
                                 "version : ses enregistrements n'en ont pas la taille.");
    }
    return std::nullopt;
}

} // namespace

bool convertOlderFile(const ConversionLine &line, const QString &oldName, const QString &newName,
                      TFileCopy &copier, QWidget *parent)
{
    const QList<OlderFolder> folders = conversionFolders();
    // The label ties the chosen line back to its folder entry; if no entry matches, folderIt is
    // end.
    const auto folderIt = std::find_if(folders.begin(), folders.end(),
                                       [&](const OlderFolder &f) { return f.label == line.label; });
    const QString home = GetSpecialFolderPath();
    // TraiteNomFic cleans the typed name before the check, so a name that cleans down to nothing
    // is refused as empty.
    const QString cleaned = TraiteNomFic(newName.trimmed()).trimmed();
    if (cleaned.isEmpty()) {
        notices::box(Lgn(302), QStringLiteral("Il faut indiquer un nom de fichier."),
                     NoticeIcon::Information, Ok, NoButton, parent);
        return false;
    }
    if (TraiteNomFic(oldName).trimmed().isEmpty()) {
        notices::box(QStringLiteral("Remarque"), QStringLiteral("Indiquer un nom de fichier"),
                     NoticeIcon::Information, Ok, NoButton, parent);
        return false;
    }
    // If no folder matched or there is no special folder, the current folder stays empty and the
    // refusal below returns. That return is what makes the use of folderIt further down valid.
    const QString currentFolder =
        folderIt == folders.end() || home.isEmpty() ? QString() : home + folderIt->currentFolder;
    if (currentFolder.isEmpty() || !QFileInfo(currentFolder).isDir()) {
        notices::box(QStringLiteral("Remarque..."),
                     QStringLiteral("Le dossier contenant les cartes est absent.\nIl faut relancer "
                                    "le programme ou remettre le programme dans son dossier "
                                    "d'origine."),
                     NoticeIcon::Information, Ok, NoButton, parent);
        return false;
    }
    // The current folder comes straight from the shared values with no slash added, and ".dat" is
    // always appended.
    const QString target = currentFolder + cleaned + QStringLiteral(".dat");
    // This never overwrites: an existing name is refused and the user must type another.
    if (QFileInfo::exists(target)) {
        notices::box(QStringLiteral("Remarque..."),
                     QStringLiteral("Ce nom est déjà utilisé pour un tirage.\nIl ne peut y avoir "
                                    "deux tirages portant le même nom. Modifier le nom saisi."),
                     NoticeIcon::Information, Ok, NoButton, parent);
        return false;
    }
    // A file that can't be taken over is said before the question, not
    // after it.
    const QString source = home + folderIt->root + folderIt->folder + u'/' + line.name;
    if (!isPlainFileName(line.name) || !QFileInfo(source).isFile()) {
        conversionFailed(QStringLiteral("Fichier absent : ") + QDir::toNativeSeparators(source),
                         parent);
        return false;
    }
    QString reason;
    std::optional<QByteArray> converted;
    // Converting before the question means a file of the wrong record size is refused without
    // asking. The converted bytes are kept for the write that follows.
    if (folderIt->kind != ConversionKind::Copy) {
        converted = convertedRecords(source, folderIt->kind, &reason);
        if (!converted) {
            conversionFailed(reason, parent);
            return false;
        }
    }
    // Anything but Yes leaves the disk unchanged.
    if (notices::box(QApplication::applicationDisplayName(),
                     QStringLiteral("Voulez-vous reprendre le fichier en sélection ?"),
                     NoticeIcon::None, Yes | No, NoButton, parent)
        != Yes)
        return false;

    bool written = false;
    if (folderIt->kind == ConversionKind::Copy) {
        copier.FileSource = source;
        copier.FileDestination = target;
        const CopyResult result = copier.CopyFile(parent);
        // A cancelled copy returns false with no message; a failed one carries the copier's reason
        // to the report below.
        if (result.outcome == CopyOutcome::Cancelled)
            return false;
        written = result.done();
        reason = result.reason;
    } else {
        // writeNewWholeFile must report Written; any other result counts as failure and shows its
        // reason.
        written = writeNewWholeFile(target, *converted, &reason) == NewFileWrite::Written;
    }
    if (!written) {
        conversionFailed(reason, parent);
        return false;
    }

    notices::box(Lgn(305),
                 doneLine1() + u'\n' + doneLine2() + u'\n'
                     + QStringLiteral("Relancer l'application si cela est nécessaire."),
                 NoticeIcon::Information, Ok, NoButton, parent);
    // Only a new game is announced to the game list hooks. Other kinds get a second box instead,
    // so after a Copy or Players takeover the user sees two boxes.
    if (folderIt->kind == ConversionKind::Game) {
        notifyGameListChanged();
        notifyGameCreated(target);
    } else {
        notices::box(Lgn(305), doneLine1() + u'\n' + doneLine2(), NoticeIcon::Information, Ok,
                     NoButton, parent);
    }
    return true;
}

} // namespace oldereditions
