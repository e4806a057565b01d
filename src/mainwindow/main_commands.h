#pragma once

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QAction;
class TileControl;

// Every command of the main window, named after its handler. A command runs
// the opener registered for it; one without an opener is shown disabled on
// every control bound to it.
enum class MainCommand {
    BtnGrdCreationClick,             // automatic game
    BtnGrdManuelClick,               // manual-game hub
    Button11Click,                   // card issuing
    BtnCreerCartonsClick,            // card issuing
    PmReeditCartesClick,             // reprint
    Button5Click,                    // reprint
    Button8Click,                    // draw preparation (play)
    Button7Click,                    // direct sale
    Button6Click,                    // distribution
    MenuAttribuerCartonClick,        // distribution
    Button13Click,                   // 90-number sheets
    Edt_Planche_90NumClick,          // 90-number sheets
    Visualiserlescartes1Click,       // card viewer
    MenuVisualCartesClick,           // card viewer
    MenuCartonsHJClick,              // withdrawal from play
    MenuListeRsultats1Click,         // results reader
    MenuImpressListeCarteClick,      // card lists
    MenuMessEcranClick,              // big-screen message
    Messagegrandcran1Click,          // big-screen message
    Button9Click,                    // poster designer
    MenuImprAfficheClick,            // poster designer, first page
    sButton9Click,                   // poster designer, first page
    MenuTombolaClick,                // raffle
    BtnButton1Click,                 // raffle
    BtnPersonnalisationCartonsClick, // layout-model designer
    BtnOptionsPresentationClick,     // card presentation options
    MenuImportExportClick,           // export and import of one game
    BtnHautSauvegardeGlobaleClick,   // backup and restore
    btnBtnRpRenomClick,              // rename
    Mn_RecupAnc_VersClick,           // takeover of older editions
    Mn_ReprisesClick,                // conversion of older record formats ("Reprises")
    sButton2Click,                   // program diagram
    Lanct_Util_ZClick,               // support utility
    btnBtnRpSupprClick,              // delete the current game
    DecAideClick,                    // help file
    MenuAideMnClick,                 // help file
    BtnAideBcClick,                  // barcode help
    sLabelFX1Click,                  // web site
    BtnHtDoorOutClick,               // quit after a question
    MenuQuitterProgrammeClick,       // quit
    BtnHtNouveauClick,               // pop-up menus under buttons
    BtnHtMessageEcrClick,
    BtnHtMessageEcrBClick,
    BtnGrdReeditionClick, // pop-up menus at the pointer
    BtnGrdVenteDistClick,
};

// The openers of the main window's commands and the controls bound to them.
class MainCommands {
public:
    using Opener = std::function<void()>;

    // What runs around a command's opener: the checks in front of it and
    // the handling of its errors. It calls the opener it is given, or does
    // not call it to refuse the command.
    using Around = std::function<void(const Opener &opener)>;

    void setOpener(MainCommand command, Opener opener);
    bool hasOpener(MainCommand command) const;
    // Kept for the command whatever opener it gets later.
    void setAround(MainCommand command, Around around);
    // Runs the command (through its Around when set); false when it has no
    // opener.
    bool run(MainCommand command) const;

    // Binds a control: its click runs the command, and it is enabled only
    // while the command has an opener.
    void bind(QAbstractButton *button, MainCommand command);
    void bind(QAction *action, MainCommand command);
    void bindTile(TileControl *tiles, const QString &tileName, MainCommand command);

    // The controls bound to a command.
    QList<QObject *> controls(MainCommand command) const;

    // Enables or disables every bound control from the openers.
    void refreshStates();

private:
    struct Binding {
        QPointer<QObject> control;
        QString tileName; // for tiles
        MainCommand command;
    };
    void refresh(const Binding &b);

    QHash<int, Opener> m_openers;
    QHash<int, Around> m_arounds;
    QList<Binding> m_bindings;
};
