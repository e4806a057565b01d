/*
 * Holds the texts of the localised message dialog and the helpers around its language files. The
 * single DialogLanguage is made on the first instance() call. It starts from the built-in French
 * texts, then tries the file named after the user's default language id. load parses a file with
 * readIni and decodeText, takes titles from the "DLG Type" section and captions from "Button
 * Names", and falls back to the built-in text key by key. Free functions map the system locale to
 * an id through kLanguageIds, list the ".lng" files, choose the start-up file and feed the
 * captions to the notice interface.
 */
#include "shell/dialog_language.h"

#include "platform/notices.h"

#include "platform/folders.h"
#include "platform/win1252.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QTranslator>

namespace {

// One row of the id table: a numeric language id with the Qt language and territory it stands for.
struct LanguageId {
    int id;
    QLocale::Language language;
    QLocale::Territory territory;
};

// Language ids of the locales users are likely to run; the first row of a
// language is its default.
const LanguageId kLanguageIds[] = {
    {1036, QLocale::French, QLocale::France},
    {2060, QLocale::French, QLocale::Belgium},
    {3084, QLocale::French, QLocale::Canada},
    {4108, QLocale::French, QLocale::Switzerland},
    {5132, QLocale::French, QLocale::Luxembourg},
    {6156, QLocale::French, QLocale::Monaco},
    {1033, QLocale::English, QLocale::UnitedStates},
    {2057, QLocale::English, QLocale::UnitedKingdom},
    {3081, QLocale::English, QLocale::Australia},
    {4105, QLocale::English, QLocale::Canada},
    {6153, QLocale::English, QLocale::Ireland},
    {1031, QLocale::German, QLocale::Germany},
    {2055, QLocale::German, QLocale::Switzerland},
    {3079, QLocale::German, QLocale::Austria},
    {3082, QLocale::Spanish, QLocale::Spain},
    {2058, QLocale::Spanish, QLocale::Mexico},
    {1040, QLocale::Italian, QLocale::Italy},
    {2064, QLocale::Italian, QLocale::Switzerland},
    {1043, QLocale::Dutch, QLocale::Netherlands},
    {2067, QLocale::Dutch, QLocale::Belgium},
    {2070, QLocale::Portuguese, QLocale::Portugal},
    {1046, QLocale::Portuguese, QLocale::Brazil},
    {1030, QLocale::Danish, QLocale::Denmark},
    {1035, QLocale::Finnish, QLocale::Finland},
    {1044, QLocale::NorwegianBokmal, QLocale::Norway},
    {1053, QLocale::Swedish, QLocale::Sweden},
    {1045, QLocale::Polish, QLocale::Poland},
    {1029, QLocale::Czech, QLocale::CzechRepublic},
    {1051, QLocale::Slovak, QLocale::Slovakia},
    {1038, QLocale::Hungarian, QLocale::Hungary},
    {1048, QLocale::Romanian, QLocale::Romania},
    {1050, QLocale::Croatian, QLocale::Croatia},
    {1026, QLocale::Bulgarian, QLocale::Bulgaria},
    {1032, QLocale::Greek, QLocale::Greece},
    {1049, QLocale::Russian, QLocale::Russia},
    {1058, QLocale::Ukrainian, QLocale::Ukraine},
    {1055, QLocale::Turkish, QLocale::Turkey},
    {1037, QLocale::Hebrew, QLocale::Israel},
    {1025, QLocale::Arabic, QLocale::SaudiArabia},
    {1041, QLocale::Japanese, QLocale::Japan},
    {1042, QLocale::Korean, QLocale::SouthKorea},
    {2052, QLocale::Chinese, QLocale::China},
    {1028, QLocale::Chinese, QLocale::Taiwan},
    {1027, QLocale::Catalan, QLocale::Spain},
};

// Returned when the system language matches no row. It is the id of the English (United States)
// row.
constexpr int kDefaultLanguageId = 1033;

// Indexed by TMsgDlgType, with one key per type in "DLG Type". mtCustom has none, so its title is
// never set from a file and stays empty.
const std::array<const char *, kDialogTypeCount> kTitleKeys = {
    "DlgWarning", "DlgError", "DlgInformation", "DlgConfirm", nullptr};

// Indexed by TMsgDlgBtn in enum order. mbClose has no key, so load clears its caption and
// buttonKey returns empty for it.
const std::array<const char *, kButtonKindCount> kButtonKeys = {
    "Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
    "Ignore", "All", "NoToAll", "YesToAll", "Help",  nullptr};

// A Windows-style INI file: case-insensitive section and key names, blanks
// around names and values ignored, one pair of enclosing quotes removed.
// Text is UTF-8 when it decodes as such, else Windows-1252.
using IniSections = QHash<QString, QHash<QString, QString>>;

QString decodeText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    // The byte-order mark is dropped before decoding. Kept, it would become a leading character
    // that trimmed does not remove, and the first "[section]" line would not start with '['.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Decoding the whole buffer at once lets hasError report any invalid sequence. One such
    // sequence anywhere sends the entire file to Windows-1252, not just its line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return win1252::decode(data);
}

bool readIni(const QString &path, IniSections &sections)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = decodeText(file.readAll());
    QString section;
    // Splitting on "\n" leaves the "\r" of CRLF files at the end of each line; trimmed removes it.
    // Lines starting with ';' are comments.
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            // A header missing its "]" takes the rest of the line as its name, so "[Button Names"
            // still gives "button names". Section and key names are lowered so that lookups ignore
            // case.
            section = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed().toLower();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // This drops lines with no '=' and lines with an empty key such as "=x". Pairs before any
        // header go under an unnamed section that load never reads.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        // Only matching quotes at both ends are removed, and only once: 'Oui' gives Oui, a value
        // opened with one kind of quote and closed with the other stays as typed, and a doubly
        // quoted value keeps its inner pair.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // The first occurrence of a key wins, as with the Windows profile API.
        auto &keys = sections[section];
        if (!keys.contains(key))
            keys.insert(key, value);
    }
    return true;
}

} // namespace

DialogLanguage::DialogLanguage()
{
    // The Lang folder beside the program, with the trailing slash that load relies on when it
    // appends the file name.
    m_folder = programDir() + QStringLiteral("/Lang/");
    // The texts are filled before any file is read, so they are set even if no load ever succeeds.
    useBuiltIn();
}

DialogLanguage &DialogLanguage::instance()
{
    // Built once by a function-local static initialiser and never deleted. The first call also
    // loads the default language's file, for example "1036.lng" on a French (France) system; if
    // that fails, the built-in texts remain.
    static DialogLanguage *language = [] {
        auto *l = new DialogLanguage;
        l->load(QString::number(userDefaultLanguageId()));
        return l;
    }();
    return *language;
}

QString DialogLanguage::title(TMsgDlgType type) const
{
    // Callers pass raw ordinals, so a value outside the enum gives an empty string instead of
    // reading outside the array.
    return type >= 0 && type < kDialogTypeCount ? m_titles[std::size_t(type)] : QString();
}

QString DialogLanguage::caption(TMsgDlgBtn kind) const
{
    return kind >= 0 && kind < kButtonKindCount ? m_captions[std::size_t(kind)] : QString();
}

void DialogLanguage::setFolder(const QString &folder)
{
    m_folder = folder;
    // The slash is added here so that load can join folder and file name directly.
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

QString DialogLanguage::builtInTitle(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Avertissement");
    case mtError:
        return QStringLiteral("Erreur");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirmation");
    case mtCustom:
        break;
    }
    return {};
}

QString DialogLanguage::builtInCaption(TMsgDlgBtn kind)
{
    switch (kind) {
    case mbYes:
        return QStringLiteral("&Oui");
    case mbNo:
        return QStringLiteral("&Non");
    case mbOK:
        return QStringLiteral("OK");
    case mbCancel:
        return QStringLiteral("Annuler");
    case mbAbort:
        return QStringLiteral("&Abandonner");
    case mbRetry:
        return QStringLiteral("&Retenter");
    case mbIgnore:
        return QStringLiteral("&Ignorer");
    case mbAll:
        return QStringLiteral("&Tous");
    case mbNoToAll:
        return QStringLiteral("Non &pour tout");
    case mbYesToAll:
        return QStringLiteral("O&ui pour tout");
    case mbHelp:
        return QStringLiteral("&Aide");
    case mbClose:
        break;
    }
    return {};
}

QString DialogLanguage::buttonKey(TMsgDlgBtn kind)
{
    if (kind < 0 || kind >= kButtonKindCount || !kButtonKeys[std::size_t(kind)])
        return {};
    return QLatin1String(kButtonKeys[std::size_t(kind)]);
}

void DialogLanguage::useBuiltIn()
{
    for (int t = 0; t < kDialogTypeCount; ++t)
        m_titles[std::size_t(t)] = builtInTitle(TMsgDlgType(t));
    for (int b = 0; b < kButtonKindCount; ++b)
        m_captions[std::size_t(b)] = builtInCaption(TMsgDlgBtn(b));
}

bool DialogLanguage::load(const QString &idText)
{
    IniSections ini;
    const QString path = m_folder + idText + QStringLiteral(".lng");
    // Any failure (an empty id, no such file, an unreadable file) resets every text to its
    // built-in value, so a failed load keeps nothing from the previous language.
    if (idText.isEmpty() || !QFileInfo(path).isFile() || !readIni(path, ini)) {
        useBuiltIn();
        return false;
    }
    // The lookup lowers both names, matching the lowered names that readIni stored.
    const auto value = [&ini](const char *section, const char *key, const QString &builtIn) {
        const auto keys = ini.value(QString::fromLatin1(section).toLower());
        const QString k = QString::fromLatin1(key).toLower();
        // A missing or blank entry keeps the built-in text: never a blank button.
        const QString text = keys.value(k);
        return text.isEmpty() ? builtIn : text;
    };
    for (int t = 0; t < kDialogTypeCount; ++t)
        if (kTitleKeys[std::size_t(t)])
            m_titles[std::size_t(t)] =
                value("DLG Type", kTitleKeys[std::size_t(t)], builtInTitle(TMsgDlgType(t)));
    // Every caption is rewritten, and mbClose's is set to empty, so switching files leaves no
    // caption from the language before.
    for (int b = 0; b < kButtonKindCount; ++b)
        m_captions[std::size_t(b)] =
            kButtonKeys[std::size_t(b)]
                ? value("Button Names", kButtonKeys[std::size_t(b)], builtInCaption(TMsgDlgBtn(b)))
                : QString();
    return true;
}

int userDefaultLanguageId()
{
    const QLocale system = QLocale::system();
    // Language and territory must both match first; after that, the first row of the language is
    // taken. French in Canada gives 3084, and French in a territory that is not listed gives 1036.
    for (const LanguageId &l : kLanguageIds)
        if (l.language == system.language() && l.territory == system.territory())
            return l.id;
    for (const LanguageId &l : kLanguageIds)
        if (l.language == system.language())
            return l.id;
    return kDefaultLanguageId;
}

QString languageDisplayName(int id)
{
    for (const LanguageId &l : kLanguageIds) {
        if (l.id != id)
            continue;
        // Built from QLocale's names of the language and territory: 1036 gives "French (France)".
        return QLocale::languageToString(l.language) + QStringLiteral(" (")
               + QLocale::territoryToString(l.territory) + u')';
    }
    return QStringLiteral("Langue inconnue");
}

bool ChargementLangueDlg(const QString &id)
{
    return DialogLanguage::instance().load(id);
}

bool ChargementLangueDlgId(int id)
{
    return ChargementLangueDlg(QString::number(id));
}

void ListeFichiersLangue(const QString &folder, QStringList &list)
{
    const QDir dir(folder);
    // Sorted with QDir::Name. Hidden and System bring in files that would otherwise be skipped.
    // CaseSensitive makes "*.lng" match only the lower-case extension.
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive,
        QDir::Name);
    for (const QFileInfo &entry : entries)
        list << entry.completeBaseName();
}

QList<LanguageFileItem> ListLangFiles()
{
    QStringList names;
    ListeFichiersLangue(DialogLanguage::instance().folder(), names);
    QList<LanguageFileItem> items;
    for (const QString &name : names) {
        bool ok = false;
        const uint id = name.toUInt(&ok);
        // Names that are not unsigned numbers, or that exceed 0xFFFF, are skipped: "1036" is kept,
        // "french" and "70000" are not.
        if (!ok || id > 0xFFFF)
            continue;
        items.append({int(id), languageDisplayName(int(id))});
    }
    return items;
}

void ListLangFiles(QComboBox *items)
{
    // Each item holds its id as its data, so the id can be read back from the selected item.
    for (const LanguageFileItem &item : ListLangFiles())
        items->addItem(item.displayName, item.id);
}

bool loadStartupDialogLanguage(const QList<LanguageFileItem> &items, const QString &langue)
{
    int index = -1;
    if (langue == QLatin1String("Frc"))
        index = 2;
    else if (langue == QLatin1String("Eng"))
        index = 1;
    // Any other langue value, or a list too short for the index ("Frc" with only two files),
    // returns false without loading anything.
    if (index < 0 || index >= items.size())
        return false;
    return ChargementLangueDlgId(items[index].id);
}

void installNoticeButtonTexts()
{
    // The source receives the notice interface's button ordinal and maps it to a TMsgDlgBtn. The
    // caption is read from the current DialogLanguage at each call, so a later load changes the
    // next box's texts.
    setButtonTextSource([](int button) -> QString {
        static const QList<QPair<int, TMsgDlgBtn>> kinds = {
            {Ok, mbOK},           {Cancel, mbCancel}, {Yes, mbYes},       {No, mbNo},
            {Abort, mbAbort},     {Retry, mbRetry},   {Ignore, mbIgnore}, {YesToAll, mbYesToAll},
            {NoToAll, mbNoToAll}, {Help, mbHelp}};
        // Close has no dialog-language caption, so it gets a fixed French text. A button missing
        // from the list gets an empty string.
        if (button == Close)
            return QStringLiteral("&Fermer");
        for (const auto &k : kinds)
            if (k.first == button)
                return DialogLanguage::instance().caption(k.second);
        return {};
    });
}

bool installToolkitTranslations()
{
    // Without an application object there is nothing to install into.
    if (!QCoreApplication::instance())
        return false;
    // Set only after a successful install, so later calls add no second translator, while a failed
    // load leaves it null and the next call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    // The translator is parented to the application. It is deleted at once when no French (France)
    // qtbase file loads from Qt's translations path.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
