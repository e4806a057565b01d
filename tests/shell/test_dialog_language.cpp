/*
 * Tests DialogLanguage, the process-wide table of message box button captions and dialog titles,
 * with the free functions that load .lng files into it, list its folder, choose a file at startup
 * and name language ids. Each test gets a fresh Lang folder in a temporary directory, points the
 * singleton there and resets it to its built-in French texts, so no load carries over between
 * tests. The last test checks that boxes, recorded or really shown, take their button texts from
 * the table.
 */
#include "vq_test.h"

#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/win1252.h"
#include "shell/dialog_language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// QVERIFY here returns only from this helper, so a failed open is reported but the caller goes on;
// the QFile closes and writes out when it leaves scope, before any load reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads every button caption, then every title, through the singleton in enum order, so one
// comparison covers the whole table.
QStringList allCaptions()
{
    QStringList out;
    for (int b = 0; b < kButtonKindCount; ++b)
        out << DialogLanguage::instance().caption(TMsgDlgBtn(b));
    for (int t = 0; t < kDialogTypeCount; ++t)
        out << DialogLanguage::instance().title(TMsgDlgType(t));
    return out;
}

// Same order as allCaptions but from the built-in tables, giving what a reset must restore.
QStringList builtInCaptions()
{
    QStringList out;
    for (int b = 0; b < kButtonKindCount; ++b)
        out << DialogLanguage::builtInCaption(TMsgDlgBtn(b));
    for (int t = 0; t < kDialogTypeCount; ++t)
        out << DialogLanguage::builtInTitle(TMsgDlgType(t));
    return out;
}

} // namespace

class TestDialogLanguage : public QObject {
    Q_OBJECT

private slots:
    void init();

    void missingFileTakesTheBuiltInTexts();
    void partialFileKeepsBuiltInTextsForMissingKeys();
    void iniSyntaxAndEncodings();
    void filesAreListedSortedAndNonNumericNamesSkipped();
    void emptyOrMissingFolderListsNothing();
    void startupChoice();
    void shippedFilesHaveEveryKeyInTheirLanguage_data();
    void shippedFilesHaveEveryKeyInTheirLanguage();
    void languageIdsAndNames();
    void boxesSpeakTheProgramsLanguage();

private:
    QTemporaryDir m_dir;
    QString m_lang;
};

void TestDialogLanguage::init()
{
    // m_dir lives as long as the test object, so only its Lang subfolder is removed and remade
    // each time.
    m_lang = m_dir.path() + QStringLiteral("/Lang");
    QDir(m_lang).removeRecursively();
    QVERIFY(QDir().mkpath(m_lang));
    DialogLanguage::instance().setFolder(m_lang);
    DialogLanguage::instance().useBuiltIn();
}

void TestDialogLanguage::missingFileTakesTheBuiltInTexts()
{
    writeFile(m_lang + QStringLiteral("/1033.lng"), "[Button Names]\nYes=&Yes\n");
    QVERIFY(ChargementLangueDlgId(1033));
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("&Yes"));

    // A failed load of the absent 1049 file does not keep what 1033 set: every text returns to the
    // built-in one, so Yes reads &Oui again.
    QVERIFY(!ChargementLangueDlgId(1049));
    QCOMPARE(allCaptions(), builtInCaptions());
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("&Oui"));
    QCOMPARE(DialogLanguage::instance().title(mtError), QStringLiteral("Erreur"));
    // The custom title and the Close caption are empty even in the built-in tables.
    QCOMPARE(DialogLanguage::instance().title(mtCustom), QString());
    QCOMPARE(DialogLanguage::instance().caption(mbClose), QString());
    // An empty name fails just as an absent file does.
    QVERIFY(!ChargementLangueDlg(QString()));
}

void TestDialogLanguage::partialFileKeepsBuiltInTextsForMissingKeys()
{
    // Only the buttons section, and only some of its keys; one left blank.
    writeFile(m_lang + QStringLiteral("/1033.lng"), "[Button Names]\nYes=&Yes\nNo=\nHelp=&Help\n");
    QVERIFY(ChargementLangueDlgId(1033));
    const DialogLanguage &l = DialogLanguage::instance();
    QCOMPARE(l.caption(mbYes), QStringLiteral("&Yes"));
    QCOMPARE(l.caption(mbHelp), QStringLiteral("&Help"));
    // No= with nothing after it counts as missing, so the built-in &Non stays, as do the titles of
    // the section the file lacks.
    QCOMPARE(l.caption(mbNo), QStringLiteral("&Non"));
    QCOMPARE(l.caption(mbCancel), QStringLiteral("Annuler"));
    QCOMPARE(l.title(mtWarning), QStringLiteral("Avertissement"));
    QCOMPARE(l.title(mtConfirmation), QStringLiteral("Confirmation"));
    QCOMPARE(l.caption(mbClose), QString());
}

void TestDialogLanguage::iniSyntaxAndEncodings()
{
    // Windows-style: names in any case, blanks and quotes around values,
    // comments, CR LF endings, Windows-1252 text.
    writeFile(m_lang + QStringLiteral("/1036.lng"),
              "; dialogues\r\n[dlg type]\r\n  dlgerror =  \"Probl\xE8me\" \r\n"
              "[BUTTON NAMES]\r\nyes=&Oui\r\nnotoall = Non pour \xE9tape\r\n"
              "Yes=second ignored\r\n");
    QVERIFY(ChargementLangueDlgId(1036));
    const DialogLanguage &l = DialogLanguage::instance();
    QCOMPARE(l.title(mtError), QStringLiteral("Problème"));
    QCOMPARE(l.caption(mbNoToAll), QStringLiteral("Non pour étape"));
    // The later Yes line in the same section is ignored, so the first occurrence of a key wins and
    // &Oui stays.
    QCOMPARE(l.caption(mbYes), QStringLiteral("&Oui"));

    // This file opens with the UTF-8 byte order mark and is read as UTF-8, unlike the Windows-1252
    // file above.
    writeFile(m_lang + QStringLiteral("/1031.lng"),
              "\xEF\xBB\xBF[DLG Type]\nDlgConfirm=Best\xC3\xA4tigung\n");
    QVERIFY(ChargementLangueDlgId(1031));
    QCOMPARE(l.title(mtConfirmation), QStringLiteral("Bestätigung"));
    // A load replaces every text: what the previous file set is gone.
    QCOMPARE(l.title(mtError), QStringLiteral("Erreur"));
}

void TestDialogLanguage::filesAreListedSortedAndNonNumericNamesSkipped()
{
    // Only .lng files count: readme.txt is left out, as is the 1040.lng entry made below, since it
    // is a folder.
    for (const char *name : {"1036.lng", "2057.lng", "1031.lng", "readme.txt", "francais.lng",
                             "1033.lng", "70000.lng"})
        writeFile(m_lang + u'/' + QLatin1String(name), "[Button Names]\n");
    QVERIFY(QDir().mkpath(m_lang + QStringLiteral("/1040.lng"))); // a folder, not a file

    QStringList names = {QStringLiteral("before")};
    ListeFichiersLangue(m_lang, names);
    // ListeFichiersLangue appends the base names, sorted, after what the list held, keeping
    // francais and 70000; ListLangFiles below keeps only 1031, 1033, 1036 and 2057.
    QCOMPARE(names, QStringList({"before", "1031", "1033", "1036", "2057", "70000", "francais"}));

    const QList<LanguageFileItem> items = ListLangFiles();
    QList<int> ids;
    for (const LanguageFileItem &item : items)
        ids << item.id;
    QCOMPARE(ids, QList<int>({1031, 1033, 1036, 2057}));
    QCOMPARE(items[2].displayName, QStringLiteral("French (France)"));

    QComboBox combo;
    // Given a combo box, the same four entries fill it in the same order, each id stored as the
    // item data.
    ListLangFiles(&combo);
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemData(1).toInt(), 1033);
    QCOMPARE(combo.itemText(1), items[1].displayName);
}

void TestDialogLanguage::emptyOrMissingFolderListsNothing()
{
    QStringList names = {QStringLiteral("kept")};
    ListeFichiersLangue(m_lang, names);
    // A folder with no files and one that does not exist both leave the list as it was, without
    // error.
    ListeFichiersLangue(m_dir.path() + QStringLiteral("/nowhere"), names);
    QCOMPARE(names, QStringList({QStringLiteral("kept")}));
    QVERIFY(ListLangFiles().isEmpty());
}

void TestDialogLanguage::startupChoice()
{
    writeFile(m_lang + QStringLiteral("/1031.lng"), "[Button Names]\nYes=&Ja\n");
    writeFile(m_lang + QStringLiteral("/1033.lng"), "[Button Names]\nYes=&Yes\n");
    // Two files: French wants the third, so nothing is loaded.
    writeFile(m_lang + QStringLiteral("/1031.lng"), "[Button Names]\nYes=&Ja\n");
    DialogLanguage::instance().load(QStringLiteral("1031"));
    // With only 1031 and 1033 present, Frc asks for the third file in sorted order, which is
    // absent, so false comes back and the German caption loaded just before stays.
    QVERIFY(!loadStartupDialogLanguage(ListLangFiles(), QStringLiteral("Frc")));
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("&Ja"));
    QVERIFY(loadStartupDialogLanguage(ListLangFiles(), QStringLiteral("Eng")));
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("&Yes"));

    writeFile(m_lang + QStringLiteral("/1036.lng"), "[Button Names]\nYes=Oui !\n");
    QVERIFY(loadStartupDialogLanguage(ListLangFiles(), QStringLiteral("Frc")));
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("Oui !"));
    // The code is matched case-sensitively: frc selects nothing and the current texts stay.
    QVERIFY(!loadStartupDialogLanguage(ListLangFiles(), QStringLiteral("frc")));
    QCOMPARE(DialogLanguage::instance().caption(mbYes), QStringLiteral("Oui !"));
}

void TestDialogLanguage::shippedFilesHaveEveryKeyInTheirLanguage_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("expected"); // captions 0-10, then titles 0-3
    QTest::newRow("German") << 1031 << QStringList{"&Ja",          "&Nein",       "OK",
                                                   "Abbrechen",    "&Abbrechen",  "&Wiederholen",
                                                   "&Ignorieren",  "&Alle",       "N&ein für alle",
                                                   "J&a für alle", "&Hilfe",      "Warnung",
                                                   "Fehler",       "Information", "Bestätigung"};
    QTest::newRow("English") << 1033
                             << QStringList{"&Yes",       "&No",         "OK",      "Cancel",
                                            "&Abort",     "&Retry",      "&Ignore", "&All",
                                            "N&o to All", "Yes to &All", "&Help",   "Warning",
                                            "Error",      "Information", "Confirm"};
    // The French row is the built-in table itself, so the shipped 1036 file must spell out exactly
    // the built-in texts.
    QStringList french;
    for (int b = 0; b <= mbHelp; ++b)
        french << DialogLanguage::builtInCaption(TMsgDlgBtn(b));
    for (int t = 0; t <= mtConfirmation; ++t)
        french << DialogLanguage::builtInTitle(TMsgDlgType(t));
    QTest::newRow("French") << 1036 << french;
}

void TestDialogLanguage::shippedFilesHaveEveryKeyInTheirLanguage()
{
    QFETCH(int, id);
    QFETCH(QStringList, expected);
    // This test reads the real files in the program's Lang folder, replacing the temporary folder
    // init set.
    const QString shipped = programDir() + QStringLiteral("/Lang");
    DialogLanguage::instance().setFolder(shipped);

    // Sorted, the shipped files put English second and French third.
    const QList<LanguageFileItem> items = ListLangFiles();
    QVERIFY(items.size() >= 3);
    QCOMPARE(items[1].id, 1033);
    QCOMPARE(items[2].id, 1036);

    // Every key is written out in the file itself.
    QFile file(shipped + u'/' + QString::number(id) + QStringLiteral(".lng"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Each key is searched with a newline before it so that, for example, All= inside NoToAll= or
    // YesToAll= does not count as present.
    for (const char *key :
         {"DlgWarning=", "DlgError=", "DlgInformation=", "DlgConfirm=", "Yes=", "No=", "OK=",
          "Cancel=", "Abort=", "Retry=", "Ignore=", "All=", "NoToAll=", "YesToAll=", "Help="})
        QVERIFY2(text.contains(QLatin1String("\n") + QLatin1String(key)), key);

    QVERIFY(ChargementLangueDlgId(id));
    QStringList got;
    for (int b = 0; b <= mbHelp; ++b)
        got << DialogLanguage::instance().caption(TMsgDlgBtn(b));
    for (int t = 0; t <= mtConfirmation; ++t)
        got << DialogLanguage::instance().title(TMsgDlgType(t));
    QCOMPARE(got, expected);
}

void TestDialogLanguage::languageIdsAndNames()
{
    const int id = userDefaultLanguageId();
    // The user's default id must be positive and fit in 16 bits.
    QVERIFY(id > 0 && id <= 0xFFFF);
    QCOMPARE(languageDisplayName(1036), QStringLiteral("French (France)"));
    QCOMPARE(languageDisplayName(1033), QStringLiteral("English (United States)"));
    QCOMPARE(languageDisplayName(1031), QStringLiteral("German (Germany)"));
    // An id without a known name gives the French fallback text.
    QCOMPARE(languageDisplayName(12345), QStringLiteral("Langue inconnue"));
}

VQ_TEST_MAIN(TestDialogLanguage)
// Every box of the notice interface, the real one included, names its
// buttons from the dialog language; the toolkit's own dialogs speak French.
void TestDialogLanguage::boxesSpeakTheProgramsLanguage()
{
    DialogLanguage::instance().useBuiltIn();
    installNoticeButtonTexts();
    {
        // While the recording notifier lives, boxes are only recorded, with each button's id and
        // text, here taken from the built-in French table.
        RecordingNotifier notes;
        notices::askYesNo(QStringLiteral("T"), QStringLiteral("Remettre à zéro ?"));
        notices::box(QStringLiteral("T"), QStringLiteral("?"), NoticeIcon::None, Ok | Cancel);
        const QList<QPair<int, QString>> yesNo{{Yes, QStringLiteral("&Oui")},
                                               {No, QStringLiteral("&Non")}};
        QCOMPARE(notes.seen().at(0).buttonTexts, yesNo);
        const QList<QPair<int, QString>> okCancel{{Ok, QStringLiteral("OK")},
                                                  {Cancel, QStringLiteral("Annuler")}};
        QCOMPARE(notes.seen().at(1).buttonTexts, okCancel);
    }

    QStringList shown;
    // The real box runs its own modal loop, so a timer started first reads the active modal box's
    // buttons and clicks No, making askYesNo return false.
    QTimer::singleShot(50, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            shown << b->text();
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!notices::askYesNo(QStringLiteral("T"), QStringLiteral("Remettre à zéro ?")));
    // Sorted so the check does not depend on the order the platform lays the buttons out.
    shown.sort();
    QCOMPARE(shown, (QStringList{"&Non", "&Oui"}));

    // Once the toolkit's translations are installed its standard texts come out in French; Save As
    // is only checked to differ from the English.
    QVERIFY(installToolkitTranslations());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    QVERIFY(QCoreApplication::translate("QFileDialog", "Save As") != QStringLiteral("Save As"));
}

#include "test_dialog_language.moc"
