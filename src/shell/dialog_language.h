#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;

// Dialog types and button kinds of the localised message dialog, in their
// fixed order: callers pass the ordinals.
enum TMsgDlgType { mtWarning = 0, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose,
};
constexpr int kDialogTypeCount = 5;
constexpr int kButtonKindCount = 12;

// The titles and button captions that the localised message dialog takes,
// loaded from the dialog-language files ("<id>.lng" in the "Lang" folder
// beside the program) or built in. One per process.
class DialogLanguage {
public:
    // Built-in texts; filled from the user's default language on first use.
    static DialogLanguage &instance();

    QString title(TMsgDlgType type) const;
    QString caption(TMsgDlgBtn kind) const;

    // The folder of the files, with its trailing "/".
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);

    // Loads "<folder><idText>.lng". True when the file was there and read;
    // otherwise every text goes back to the built-in one. A key missing from
    // the file, or left blank, keeps the built-in text of that key.
    bool load(const QString &idText);
    void useBuiltIn();

    static QString builtInTitle(TMsgDlgType type);
    static QString builtInCaption(TMsgDlgBtn kind);
    // The key of a button kind in the files and the name of its button in
    // the dialog; empty for Close.
    static QString buttonKey(TMsgDlgBtn kind);

private:
    DialogLanguage();

    QString m_folder;
    std::array<QString, kDialogTypeCount> m_titles;
    std::array<QString, kButtonKindCount> m_captions;
};

// The user's default language as a numeric language id (1036 French, 1033
// English (United States), 1031 German...), from the system locale.
int userDefaultLanguageId();
// The display name of a language id ("French (France)"), or a placeholder.
QString languageDisplayName(int id);

bool ChargementLangueDlg(const QString &id);
bool ChargementLangueDlgId(int id);

// Appends the name (without extension) of every ".lng" file of the folder,
// sorted by name so that every machine sees the same order.
void ListeFichiersLangue(const QString &folder, QStringList &list);

struct LanguageFileItem {
    int id = 0;
    QString displayName;
};

// The dialog-language files of the language folder, in name order; a file
// whose name is not a language id is left out.
QList<LanguageFileItem> ListLangFiles();
// Fills a list control with them, each item carrying its id as data.
void ListLangFiles(QComboBox *items);

// The start-up choice: with "Frc" the third file is loaded, with "Eng" the
// second. False when the list has no such item (nothing is loaded then).
bool loadStartupDialogLanguage(const QList<LanguageFileItem> &items, const QString &langue);

// Gives every box of the notice interface the dialog language's button
// names ("&Oui", "&Non", "Annuler"...) in place of the toolkit's own.
void installNoticeButtonTexts();

// Loads the toolkit's own French texts (file and print dialogs, standard
// buttons) into the application. False when they are not installed.
bool installToolkitTranslations();
