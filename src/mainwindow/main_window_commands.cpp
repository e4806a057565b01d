/*
 * Wires each main command to a guard and to some of its actions. Every command in kRules gets an
 * Around wrapper. The wrapper first runs the rule's check (a game in the main list, one in the
 * side list, or none), then calls the opener. It turns any thrown exception into either a standard
 * error box or a diagnostic report. The URL opener and the quit action are process-wide,
 * replaceable hooks; left empty, they fall back to QDesktopServices and a queued application quit.
 * installCommands installs the wrappers, the help, barcode, site and quit openers, and the
 * game-list hooks that let other windows refresh the main window's lists, then calls
 * installWindowOpeners.
 */
#include "mainwindow/main_window_commands.h"

#include "games/game_list_hooks.h"
#include "mainwindow/game_list.h"
#include "mainwindow/main_window.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "shell/message_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace maincommands {

namespace {

// A function-local static, so it exists on first use. While it is empty, openUrl falls back to the
// system default.
UrlOpener &urlOpener()
{
    static UrlOpener o;
    return o;
}

// Empty until setQuitAction fills it. From then on, quitProgram calls it instead of quitting the
// application.
std::function<void()> &quitAction()
{
    static std::function<void()> q;
    return q;
}

bool openUrl(const QUrl &url)
{
    // Returns whether the URL was handed off successfully.
    return urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
}

// The default quit is queued, so it runs once control returns to the event loop, after the current
// handler has finished.
void quitProgram()
{
    if (quitAction())
        quitAction()();
    else
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// A line of 71 hyphens that separates sections in the help and diagnostic texts.
const QString kHyphens = QString(71, QLatin1Char('-'));
const QString kCrLf = QStringLiteral("\r\n");

// typeid on a reference to a polymorphic exception gives its dynamic type, so a derived class
// shows its own name. __cxa_demangle returns a malloc'd string, and std::free of null does
// nothing. Any status other than 0 falls back to the mangled name.
QString className(const std::exception &e)
{
    const char *raw = typeid(e).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : raw);
    std::free(demangled);
    return name;
}

// Ties one command to its precondition and to the way its errors are reported.
struct Rule {
    MainCommand command;
    Check check;
    OnError onError;
};

using C = MainCommand;
// Every command, with its check and its error report.
const Rule kRules[] = {
    {C::BtnGrdCreationClick, Check::None, OnError::StandardBox},
    {C::BtnGrdManuelClick, Check::None, OnError::StandardBox},
    {C::Button11Click, Check::Game, OnError::StandardBox},
    {C::BtnCreerCartonsClick, Check::Game, OnError::StandardBox},
    {C::PmReeditCartesClick, Check::Game, OnError::StandardBox},
    {C::Button5Click, Check::Game, OnError::StandardBox},
    {C::Button8Click, Check::Game, OnError::StandardBox},
    {C::Button7Click, Check::Game, OnError::StandardBox},
    {C::Button6Click, Check::Game, OnError::Diagnostic},
    {C::MenuAttribuerCartonClick, Check::GameSideList, OnError::Diagnostic},
    {C::Button13Click, Check::Game, OnError::Diagnostic},
    {C::Edt_Planche_90NumClick, Check::Game, OnError::DiagnosticTitled},
    {C::Visualiserlescartes1Click, Check::Game, OnError::StandardBox},
    {C::MenuVisualCartesClick, Check::Game, OnError::StandardBox},
    {C::MenuCartonsHJClick, Check::Withdrawal, OnError::Diagnostic},
    {C::MenuListeRsultats1Click, Check::None, OnError::StandardBox},
    {C::MenuImpressListeCarteClick, Check::None, OnError::StandardBox},
    {C::MenuMessEcranClick, Check::None, OnError::StandardBox},
    {C::Messagegrandcran1Click, Check::None, OnError::StandardBox},
    {C::Button9Click, Check::None, OnError::StandardBox},
    {C::MenuImprAfficheClick, Check::None, OnError::StandardBox},
    {C::sButton9Click, Check::None, OnError::StandardBox},
    {C::MenuTombolaClick, Check::None, OnError::StandardBox},
    {C::BtnButton1Click, Check::None, OnError::StandardBox},
    {C::BtnPersonnalisationCartonsClick, Check::None, OnError::StandardBox},
    {C::BtnOptionsPresentationClick, Check::Game, OnError::StandardBox},
    {C::MenuImportExportClick, Check::None, OnError::StandardBox},
    {C::BtnHautSauvegardeGlobaleClick, Check::None, OnError::StandardBox},
    {C::btnBtnRpRenomClick, Check::None, OnError::StandardBox},
    {C::Mn_RecupAnc_VersClick, Check::None, OnError::StandardBox},
    {C::Mn_ReprisesClick, Check::None, OnError::StandardBox},
    {C::sButton2Click, Check::None, OnError::StandardBox},
    {C::Lanct_Util_ZClick, Check::None, OnError::StandardBox},
    {C::btnBtnRpSupprClick, Check::None, OnError::StandardBox},
    {C::DecAideClick, Check::None, OnError::StandardBox},
    {C::MenuAideMnClick, Check::None, OnError::StandardBox},
    {C::BtnAideBcClick, Check::None, OnError::StandardBox},
    {C::sLabelFX1Click, Check::None, OnError::StandardBox},
    {C::BtnHtDoorOutClick, Check::None, OnError::StandardBox},
    {C::MenuQuitterProgrammeClick, Check::None, OnError::StandardBox},
    {C::BtnHtNouveauClick, Check::None, OnError::StandardBox},
    {C::BtnHtMessageEcrClick, Check::None, OnError::StandardBox},
    {C::BtnHtMessageEcrBClick, Check::None, OnError::StandardBox},
    {C::BtnGrdReeditionClick, Check::None, OnError::StandardBox},
    {C::BtnGrdVenteDistClick, Check::None, OnError::StandardBox},
};

// The title comes from entry 308, and the body is entries 306 and 307 joined by a CR.
void noGameBox(TfrmMain &frm)
{
    notices::information(Lgn(308), Lgn(306) + QLatin1Char('\r') + Lgn(307), &frm);
}

// Game counts the main list, while GameSideList and Withdrawal count the side list. Withdrawal
// fails with its own fixed French notice instead of the no-game box.
bool passes(TfrmMain &frm, Check check)
{
    switch (check) {
    case Check::None:
        return true;
    case Check::Game:
        if (gamelist::gameCount(frm) > 0)
            return true;
        noGameBox(frm);
        return false;
    case Check::GameSideList:
        if (gamelist::sideListGameCount(frm) > 0)
            return true;
        noGameBox(frm);
        return false;
    case Check::Withdrawal:
        if (gamelist::sideListGameCount(frm) > 0)
            return true;
        notices::information(
            QStringLiteral("Pas de tirage en sélection..."),
            QStringLiteral("Avant d'utiliser cette fonction il faut créer un tirage.\r"
                           "Choisissez >> Jeu Automatique ou Jeu Manuel ensuite Créer des "
                           "cartons ..."),
            &frm);
        return false;
    }
    // Reached only for a value outside the listed cases; such a check passes.
    return true;
}

// StandardBox shows the message alone. Both diagnostic kinds show a report without an icon,
// holding the exception's class name.
void reportError(TfrmMain &frm, OnError kind, const QString &cls, const QString &message)
{
    if (kind == OnError::StandardBox)
        notices::error(sharedValues().STR_NOM_PROG, message, &frm);
    else
        notices::box(sharedValues().STR_NOM_PROG, diagnosticText(cls, message, kind),
                     NoticeIcon::None, Ok, NoButton, &frm);
}

// frm is captured by reference, so the window must outlive its commands; rule is copied. A failed
// check has already shown its notice, and the opener is simply not run.
MainCommands::Around around(TfrmMain &frm, Rule rule)
{
    return [&frm, rule](const MainCommands::Opener &open) {
        if (!passes(frm, rule.check))
            return;
        try {
            open();
        } catch (const std::exception &e) {
            reportError(frm, rule.onError, className(e), QString::fromUtf8(e.what()));
        } catch (...) {
            // Exceptions not derived from std::exception get a generic text that frEn picks in
            // French or English.
            notices::error(
                sharedValues().STR_NOM_PROG,
                frEn(QStringLiteral("Erreur inconnue."), QStringLiteral("Unknown error.")), &frm);
        }
    };
}

// The program quits only on mrYes; any other result keeps it running.
void askAndQuit()
{
    const int answer = MessageDlgTraduit(QStringLiteral("Fermeture"),
                                         QStringLiteral("Voulez-vous quitter l'application ?"),
                                         mtCustom, buttonSet({mbYes, mbNo}), 0);
    if (answer == mrYes)
        quitProgram();
}

} // namespace

// Passing an empty function restores the QDesktopServices default.
void setUrlOpener(UrlOpener opener)
{
    urlOpener() = std::move(opener);
}

// Passing an empty function restores the queued application quit.
void setQuitAction(std::function<void()> quit)
{
    quitAction() = std::move(quit);
}

// Example: "LotoAideQZV" gives programDir() + "/Help/LotoAideQZV.html".
QString helpFilePath(const QString &baseName)
{
    return programDir() + QStringLiteral("/Help/") + baseName + QStringLiteral(".html");
}

void openHelp(const QString &baseName)
{
    const QString path = helpFilePath(baseName);
    // A missing file shows the notice built from entries 432 to 434 and opens nothing.
    if (!QFileInfo(path).isFile()) {
        notices::information(Lgn(434), Lgn(432) + QLatin1Char('\r') + Lgn(433));
        return;
    }
    // The page is there: no word of a missing help file.
    if (!openUrl(QUrl::fromLocalFile(path)))
        notices::error(Lgn(319),
                       frEn(QStringLiteral("Aucun navigateur n'a pu ouvrir la page d'aide :"),
                            QStringLiteral("No browser could open the help page:"))
                           + QLatin1Char('\r') + QDir::toNativeSeparators(path));
}

// The lines are joined with CRLF. Two of the separator lines carry a trailing space.
QString barcodeHelpText()
{
    const QStringList lines = {
        QStringLiteral("Si vous disposez d'un lecteur code-barres "),
        QStringLiteral(
            "(lecteur à brancher sur une prise USB de votre pc et compatible code-barres EAN13)"),
        kHyphens,
        QStringLiteral(
            "Celui-ci pourra servir à la sélection (mise en jeu) des cartes avant le tirage."),
        QStringLiteral("Ou aussi lors de la gestion d'une distribution de cartes."),
        QStringLiteral("Les codes barres sont à imprimer lors de la création des cartes de jeu."),
        QStringLiteral(
            "Ces derniers peuvent aussi être mis en place lors d'une réedition de cartes."),
        QStringLiteral("Seuls les styles personnalisés peuvent contenir des codes barres (styles "
                       "à adapter si nécessaire)..."),
        QStringLiteral("Pour des raisons pratiques, la présentation du code-barres et de son "
                       "numéro n'est pas modifiable."),
        kHyphens + QLatin1Char(' '),
        QStringLiteral("Le type de code-barres utilisé est l'EAN13 - 12 chiffres sont utilisés "
                       "pour identifier une carte : "),
        QStringLiteral("EAN13 est reconnu par la plupart des lecteurs (celui-ci devra "
                       "préalablement être paramétré pour ce type de carte)."),
        QStringLiteral("Pour cela utiliser le mode d'emploi du lecteur - choisir EAN13."),
        QStringLiteral("Les 7 premiers chiffres servent à identifier le jeu (la série) de carte."),
        QStringLiteral("Les 5 derniers chiffres servent à identifier une carte dans un jeu."),
        kHyphens + QLatin1Char(' '),
        QStringLiteral("Précaution: Lors de l'utilisation du lecteur: "),
        QStringLiteral("La sélection se fait carte par carte - une carte scannée = une sélection "
                       "ou un mouvement de carte. "),
        QStringLiteral("Eviter d'utiliser en même temps les zones de saisie 'Plages - séries ou "
                       "du N° au N° ...' pour éviter toute confusion. "),
        QStringLiteral("Les fonctions code-barres peuvent être désactivées: Ecran principal puis "
                       "onglet 'Liens - Options'..."),
    };
    return lines.join(kCrLf);
}

// The kind changes only the capitals of the raised-error words; every other line is fixed.
// Example: cls "std::runtime_error" with Diagnostic gives the first line "std::runtime_error
// erreur soulevée : ".
QString diagnosticText(const QString &cls, const QString &message, OnError kind)
{
    const QString raised = kind == OnError::DiagnosticTitled
                               ? QStringLiteral(" Erreur Soulevée : ")
                               : QStringLiteral(" erreur soulevée : ");
    const QStringList lines = {
        cls + raised,
        QStringLiteral("Message : ") + message,
        QStringLiteral("Unit : TfrmMain"),
        QStringLiteral("Procedure : TFormPrincipal.Socit1Click"),
        QStringLiteral("Table : <Néant>"),
        QStringLiteral("Requete : <Néant>"),
        kHyphens,
        QStringLiteral("Votre demande n'est pas accessible pour le moment."),
        QStringLiteral("Si le problème persiste, merci de contacter votre revendeur"),
    };
    return lines.join(kCrLf);
}

// Needs a window whose commands() outlives the wrappers, because frm is captured by reference in
// them.
void installCommands(TfrmMain &frm)
{
    MainCommands &c = frm.commands();
    // Each listed command is wrapped, including those whose openers are set by
    // installWindowOpeners.
    for (const Rule &rule : kRules)
        c.setAround(rule.command, around(frm, rule));

    // Opener for deleting a game, delegated to the game list.
    c.setOpener(C::btnBtnRpSupprClick, [&frm] { gamelist::btnBtnRpSupprClick(frm); });
    c.setOpener(C::DecAideClick, [] { openHelp(QStringLiteral("Pellarin")); });
    c.setOpener(C::MenuAideMnClick, [] { openHelp(QStringLiteral("LotoAideQZV")); });
    c.setOpener(C::BtnAideBcClick, [&frm] {
        // The barcode help is shown in a plain box, with no icon, titled with the program name.
        notices::box(sharedValues().STR_NOM_PROG, barcodeHelpText(), NoticeIcon::None, Ok, NoButton,
                     &frm);
    });
    // The site's address is the program's own; nothing is reported.
    c.setOpener(C::sLabelFX1Click, [] { openUrl(QUrl(sharedValues().STR_URL_SITE)); });
    // The door button asks for confirmation first; the menu item below quits at once.
    c.setOpener(C::BtnHtDoorOutClick, [] { askAndQuit(); });
    c.setOpener(C::MenuQuitterProgrammeClick, [] { quitProgram(); });

    // The windows that create, rename or import games refresh the lists.
    const QPointer<TfrmMain> main(&frm);
    GameListHooks &hooks = gameListHooks();
    // The QPointer turns null when the window is destroyed, so a hook called later does nothing
    // instead of touching a deleted window.
    hooks.refreshGameList = [main] {
        if (main)
            gamelist::CreationListeCarte(*main);
    };
    hooks.recordNewGame = [main](const QString &path) {
        if (main)
            gamelist::FichRecentsCreationNvFic(*main, path);
    };
    hooks.recordRename = [main](const QString &path) {
        if (main)
            gamelist::FichRecentsRenommage(*main, path);
    };

    // The work-window openers are installed last, after the wrappers are in place.
    installWindowOpeners(frm);
}

} // namespace maincommands
