/*
 * Runs the main window's start-up as a fixed sequence of named steps. Each step is wrapped by
 * step, so an exception becomes a box naming the step and an entry in m_failed, and the run goes
 * on. Most steps read a setting, write a default when it is absent, and mirror the result on the
 * InitialisationView. The caller stores the setting; the view only shows it. dataFolders clears
 * m_foldersReady on failure, and run then skips the steps that write into the data folder. A
 * process-wide flag makes firstCall's work happen once per process until resetFirstCall clears it.
 */
#include "mainwindow/initialisations.h"

#include "mainwindow/builtin_files.h"
#include "mainwindow/layout_rules.h"
#include "mainwindow/main_options.h"
#include "models/builtin_models.h"
#include "models/presentation_options.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/data_folders.h"
#include "shell/dialog_language.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <exception>

namespace {

// Process-wide, not per instance: a second MainInitialisation in the same process skips
// firstCall's work until resetFirstCall clears this.
bool g_firstCallDone = false;

QString title()
{
    // Title of every box this file shows; a box raised before sharedConstants runs carries
    // whatever STR_NOM_PROG held at that moment.
    return sharedValues().STR_NOM_PROG;
}

} // namespace

bool MainInitialisation::firstCallDone()
{
    return g_firstCallDone;
}

void MainInitialisation::resetFirstCall()
{
    g_firstCallDone = false;
}

void MainInitialisation::applyProcessFormats()
{
    // French conventions give the decimal comma and "dd/MM/yyyy"; set as the
    // default they hold for the whole run, whatever the system says later.
    QLocale formats(QLocale::French, QLocale::France);
    // Without the group separator, a value such as 1234.5 is formatted as "1234,5" rather than
    // with a thousands separator.
    formats.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(formats);
}

QString MainInitialisation::failureText(const QString &step)
{
    // "\r" separates the sentences, and fail appends another "\r" followed by the exception text
    // when there is one.
    return QStringLiteral("Le démarrage n'a pas pu terminer l'étape : %1.\r"
                          "Le programme continue sans elle ; relancez-le si le problème persiste.")
        .arg(step);
}

// A std::exception gives its what() text as the box detail, and anything else gives a box with no
// detail; in both cases the exception stops here and run carries on with the next step.
template <typename F> void MainInitialisation::step(const QString &name, F &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        fail(name, QString::fromUtf8(e.what()));
    } catch (...) {
        fail(name);
    }
}

// Names are appended as given, so a name used by several steps, such as "présentation", can appear
// more than once in failedSteps.
void MainInitialisation::fail(const QString &step, const QString &message)
{
    m_failed.append(step);
    QString text = failureText(step);
    if (!message.isEmpty())
        text += u'\r' + message;
    notices::error(title(), text);
}

void MainInitialisation::run()
{
    SharedValues &v = sharedValues();
    // The defaults below go to the disk in one save (start-up holds the
    // saves longer still, through the main window's show).
    SettingsSavedTogether defaults;

    // Three steps share the name "présentation", so a failure in firstCall, the skin selectors or
    // the skin selection reads the same in the box.
    step(QStringLiteral("présentation"), [&] { firstCall(); });
    // The selectors are filled here so that the later selectSkin step has entries to pick an index
    // from.
    step(QStringLiteral("présentation"), [&] { m_view.fillSkinSelectors(skins::names()); });
    step(QStringLiteral("formats"), [] { applyProcessFormats(); });
    // Must precede the steps that read Langue (dialogLanguage) or the paths set up by buildPaths
    // (folderSettings, consistencyNotices, sampleGame).
    step(QStringLiteral("valeurs du programme"), [&] { sharedConstants(); });
    step(QStringLiteral("codes-barres"), [&] { barcodes(); });
    step(QStringLiteral("effets des cartes gagnantes"), [&] { winnerEffects(); });
    step(QStringLiteral("jeux récents"), [&] { olderEditions(); });
    // Opening the list is allowed to fail: the bar stays as it is.
    step(QStringLiteral("liste des jeux"), [&] {
        m_view.openGameListItem(true);
        m_view.formResize();
    });
    step(QStringLiteral("présentation"), [&] {
        // The stored number counts from 1 and is turned into an index: 3 selects index 2, while 0
        // or a negative number leaves the selection alone.
        const int n = skins::storedSkinNumber();
        if (n > 0)
            m_view.selectSkin(n - 1);
    });
    step(QStringLiteral("langue des dialogues"), [&] { dialogLanguage(); });
    step(QStringLiteral("taille de la fenêtre de tirage"), [&] { firstRunSizes(); });
    step(QStringLiteral("taille des grilles"), [&] { gridFontSizes(); });
    step(QStringLiteral("libellés"), [&] { m_view.setCaptions(); });

    step(QStringLiteral("dossiers de données"), [&] { dataFolders(); });
    // Only dataFolders clears m_foldersReady; when it is false, these four steps, the sample game
    // and the layout models are skipped.
    if (m_foldersReady) {
        step(QStringLiteral("bases sons et présentations"), [&] { databases(); });
        step(QStringLiteral("chemins des dossiers"), [&] { folderSettings(); });
        step(QStringLiteral("première ouverture"), [] { EcritureSecondeOuverture(); });
        step(QStringLiteral("contrôle de la base"), [&] { consistencyNotices(); });
    }
    // Set outside any step and before sampleGame, which builds the demo file name from it.
    v.DemoName = QStringLiteral("Démonstration Jeu de Loto");
    if (m_foldersReady)
        step(QStringLiteral("jeu de démonstration"), [&] { sampleGame(); });
    step(QStringLiteral("jeu en cours"), [&] { currentGame(); });
    step(QStringLiteral("liste des jeux"), [&] { m_view.refreshGameLists(); });
    step(QStringLiteral("options de présentation des cartes"), [&] { presentationOptions(); });
    step(QStringLiteral("jeu d'icônes"), [&] { iconSet(); });
    if (m_foldersReady)
        step(QStringLiteral("modèles de présentation"), [&] { layoutModels(); });
    step(QStringLiteral("titres"), [&] {
        m_view.showWebLabel(v.STR_NM_SITE);
        m_view.showTitle(v.STR_NOM_PROG);
    });
    // Runs last, after the captions, web label and title have been set.
    step(QStringLiteral("disposition"), [&] { m_view.finishLayout(); });
}

void MainInitialisation::firstCall()
{
    // The flag is set before the work, so a throw from ActivSkinsRegistre still counts as done and
    // a later run in this process does not retry it.
    if (g_firstCallDone)
        return;
    g_firstCallDone = true;
    try {
        // Non-animated opening; its failure is swallowed so skin registration below still happens.
        m_view.openGameListItem(false);
    } catch (...) {
        // The bar stays closed; nothing else depends on it.
    }
    skins::ActivSkinsRegistre();
    sharedValues().BLC_SKS_IMP = false;
    sharedValues().BLC_SKS_DES = false;
}

void MainInitialisation::sharedConstants()
{
    SharedValues &v = sharedValues();
    v.STR_VERSION_PRG = QStringLiteral("AR");
    v.Langue = QStringLiteral("Frc");
    // With Langue just set to "Frc", this always passes true.
    m_view.showLanguageItems(v.Langue != QLatin1String("Eng"));
    v.ALT_SON_VX = 1;
    v.buildPaths();
    v.STR_NOM_PROG = QStringLiteral("Velquarto et Bingo");
    v.TJeu = QStringLiteral("ZZ");
    v.MpHH = QStringLiteral("Pellarin.chm");
    v.MpZ = v.MpA = v.MpB = v.Mp1 = v.Mp2 = QStringLiteral("Pellarin");
    v.Mp3 = QStringLiteral("Carte");
    v.Mp4 = QStringLiteral("carte");
    v.Mp5 = QStringLiteral("Cartes");
    v.Mp6 = QStringLiteral("cartes");
    v.Mp7 = QStringLiteral("CARTES");
    // Mp8 and Mp9 copy the e-mail and site values as they stand at this point.
    v.Mp8 = v.STR_ADR_EMAIL;
    v.Mp9 = v.STR_NM_SITE;
    v.Mp10.clear();
    v.Mp11.clear();
}

void MainInitialisation::barcodes()
{
    const QString name = QStringLiteral("RgUtilsCodeBarreYN");
    // A stored text other than "Y" or "N" leaves barcodes off for every
    // reader that asks for "Y", and both radios unticked.
    sharedValues().Utils_Code_Barre_YN.clear();
    // Trace: setting absent gives true, "Y" gives true, "N" gives false, any other text leaves no
    // value; only a value is stored.
    std::optional<bool> active;
    if (!ValeurRegistreRenseignee(name)) {
        active = true;
    } else {
        const QString stored = LectureRegistreTexte(name);
        if (stored == QLatin1String("Y"))
            active = true;
        else if (stored == QLatin1String("N"))
            active = false;
    }
    m_view.showBarcodes(active);
    // Ticking the radio runs its click action, which stores the choice.
    if (active)
        mainoptions::setBarcodes(*active);
}

void MainInitialisation::winnerEffects()
{
    const SharedValues &v = sharedValues();
    const struct {
        QString setting;
        bool absentDefault;
        InitialisationView::WinnerEffect box;
    } boxes[] = {
        {v.STR_REG_CP_ECRAN, true, InitialisationView::WinnerEffect::FullCard},
        {v.STR_REG_CP_ECRAN_B, true, InitialisationView::WinnerEffect::OtherGrids},
        {v.STR_REG_CP_LCSON, false, InitialisationView::WinnerEffect::Sound},
        {v.STR_REG_RS_LCT_APERCU, false, InitialisationView::WinnerEffect::ResultsPreview},
    };
    for (const auto &b : boxes) {
        // Absent settings tick full card and other grids and leave sound and preview unticked;
        // when storedYesNo gives no value the box is left untouched and nothing is written.
        const std::optional<bool> ticked = mainoptions::storedYesNo(b.setting, b.absentDefault);
        if (!ticked)
            continue;
        m_view.showWinnerEffect(b.box, *ticked);
        // The box's click action stores the value it shows.
        mainoptions::setWinnerEffect(b.setting, *ticked);
    }
}

void MainInitialisation::olderEditions()
{
    // The recent games are rebuilt only for the exact answer "N"; any other answer leaves them as
    // they are.
    if (ExisteCheminAncienAppliYN() == QLatin1String("N"))
        m_view.rebuildRecentGames();
}

void MainInitialisation::dialogLanguage()
{
    // Without the dialog-language folder, the step returns before listing anything.
    if (!QFileInfo(DialogLanguage::instance().folder()).isDir())
        return;
    m_view.listDialogLanguages();
    // The French texts are the third file of the folder, the English the
    // second; with fewer files the texts loaded at program start stay.
    loadStartupDialogLanguage(ListLangFiles(), sharedValues().Langue);
}

void MainInitialisation::firstRunSizes()
{
    // Sizes are written only when LectureSecondeOuverture returns false; on a 1920x1080 screen
    // they are "1920", "1055" and "1152".
    if (LectureSecondeOuverture())
        return;
    const layoutrules::DrawWindowSizes s = layoutrules::firstRunDrawSizes(m_view.screenSize());
    EcritureRegistre(QStringLiteral("FrmTirW"), s.width);
    EcritureRegistre(QStringLiteral("FrmTirH"), s.height);
    EcritureRegistre(QStringLiteral("Pnl3W"), s.panel);
}

void MainInitialisation::gridFontSizes()
{
    // Each default is written only when absent, so a stored size is never overwritten: 37 for the
    // LT grids, 32 for the BN grids.
    if (!ValeurRegistreRenseignee(QStringLiteral("LTFrmsgfZ")))
        EcritureRegistre(QStringLiteral("LTFrmsgfZ"), QStringLiteral("37"));
    if (!ValeurRegistreRenseignee(QStringLiteral("BNFrmsgfZ")))
        EcritureRegistre(QStringLiteral("BNFrmsgfZ"), QStringLiteral("32"));
}

void MainInitialisation::dataFolders()
{
    QString message;
    // On success nothing is recorded; on failure the message from createDataFolders is shown as it
    // is, not wrapped by failureText.
    if (createDataFolders(&message))
        return;
    m_foldersReady = false;
    m_failed.append(QStringLiteral("dossiers de données"));
    notices::error(title(), message);
}

void MainInitialisation::databases()
{
    // Each is created once, together with its folder; a folder that can't be
    // made, or a file the disk refused, is reported and the other database is
    // still tried.
    const struct {
        DatabaseStart (*create)(QString *);
        QString step;
    } bases[] = {
        {createSoundDatabase, QStringLiteral("base des sons")},
        {createPresentationDatabase, QStringLiteral("base des présentations")},
    };
    for (const auto &b : bases) {
        QString message;
        // FolderRefused shows the bare message, while FileRefused goes through fail, which wraps
        // it in failureText; both record the step name, and the loop continues to the next
        // database.
        switch (b.create(&message)) {
        case DatabaseStart::Done:
            break;
        case DatabaseStart::FolderRefused:
            m_failed.append(b.step);
            notices::error(title(), message);
            break;
        case DatabaseStart::FileRefused:
            fail(b.step, message);
            break;
        }
    }
}

void MainInitialisation::folderSettings()
{
    const SharedValues &v = sharedValues();
    // Stored through SharedValues::absolute, so the settings hold absolute paths whatever form the
    // shared values use.
    EcritureRegistre(QStringLiteral("LocaAppCart"), SharedValues::absolute(v.STR_CHEM_CART));
    EcritureRegistre(QStringLiteral("LocaAppResult"), SharedValues::absolute(v.STR_CHEM_RESULT));
    EcritureRegistre(QStringLiteral("LocaAppAdress"), SharedValues::absolute(v.STR_CHEM_ADRESSES));
}

void MainInitialisation::consistencyNotices()
{
    const bool games = QFileInfo(SharedValues::absolute(sharedValues().STR_CHEM_CART)).isDir();
    // Settings that can't be read say nothing of an earlier start: their
    // own box has spoken.
    QString marker;
    // An unreadable marker gives no consistency notice at all.
    if (!LectureRegistre(QStringLiteral("SecondOuv"), marker))
        return;
    // Only the exact text "Oui" counts as opened. Opened without a games folder, or never opened
    // with one, gives a notice; the two matching cases stay silent.
    const bool opened = marker == QLatin1String("Oui");
    if (opened && !games)
        notices::box(title(), QStringLiteral("Déjà ouvert mais base non créee !"),
                     NoticeIcon::None);
    else if (!opened && games)
        notices::box(title(), QStringLiteral("Appli jamais ouverte mais base créee"),
                     NoticeIcon::None);
}

void MainInitialisation::sampleGame()
{
    const QString marker = QStringLiteral("CREA_DMO_LT_YN2");
    // Once the marker is set, the demo game is never written again, even if its file is later
    // removed.
    if (ValeurRegistreRenseignee(marker))
        return;
    const SharedValues &v = sharedValues();
    // absolute() and the name are joined as they are, with no separator added here, giving a file
    // named "Démonstration Jeu de Loto.dat".
    const QString file =
        SharedValues::absolute(v.STR_CHEM_CART_SL) + v.DemoName + QStringLiteral(".dat");
    // A game of that name may have been played already (settings lost, or
    // a game the organiser named so): it is never replaced.
    if (!QFileInfo::exists(file)) {
        QString error;
        if (!EcritureResourceStr(QStringLiteral("RS_DMO_LOTO"), file, &error)) {
            // No marker: the next start tries again.
            fail(QStringLiteral("jeu de démonstration"), error);
            return;
        }
    }
    // Also written when the file already existed, since the game is then present either way.
    EcritureRegistre(marker, QStringLiteral("Y"));
}

void MainInitialisation::currentGame()
{
    // The "0" default is written only when the setting is absent.
    if (!ValeurRegistreRenseignee(QStringLiteral("ClicLB")))
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
}

void MainInitialisation::presentationOptions()
{
    presentation::resetAtStart();
}

void MainInitialisation::iconSet()
{
    const QString name = QStringLiteral("ChoixIconesEcrPpal");
    // Absent setting: "0" is stored and set 0 is shown.
    if (!ValeurRegistreRenseignee(name)) {
        EcritureRegistre(name, QStringLiteral("0"));
        m_view.showIconSet(0);
        return;
    }
    const QString stored = LectureRegistreTexte(name);
    bool ok = false;
    const int set = stored.toInt(&ok);
    // Only one digit from 0 to 3 is accepted: "2" shows set 2, while "12", "-1" or "a" return with
    // both the setting and the view unchanged.
    if (!ok || stored.size() != 1 || set < 0 || set > 3)
        return;
    // The set's tab writes its value back.
    EcritureRegistre(name, stored);
    m_view.showIconSet(set);
}

void MainInitialisation::layoutModels()
{
    // Each of these reports its own failure and start-up goes on.
    OuvertureMajFichBase();
    const QString marker = QStringLiteral("EcrFichMdl");
    // The marker is written before OuvertureMajFichModele runs, so a failure inside it is not
    // retried at the next start.
    if (!ValeurRegistreRenseignee(marker)) {
        EcritureRegistre(marker, QStringLiteral("ok"));
        OuvertureMajFichModele();
    }
    // This check has its own try, so a throw becomes a short notice instead of the step's box and
    // is not recorded in failedSteps.
    try {
        if (!sharedValues().ControleNommageVariableBases())
            notices::shortNotice(QStringLiteral("ERREUR CREATION - POSITION FICHIER DE BASE"));
    } catch (...) {
        notices::shortNotice(QStringLiteral("Erreur Controle Base"));
    }
}
