#pragma once

#include "mainwindow/initialisations.h"
#include "mainwindow/main_commands.h"
#include "shell/skin_table.h"

#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>

#include <functional>
#include <memory>
#include <optional>

class FrameBar;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QCommandLinkButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TileControl;

// The main window: the hub from which every work window opens. It holds the
// four interchangeable command layouts, the two optional bars and the
// options that other subsystems obey.
class TfrmMain : public QMainWindow, public InitialisationView {
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    MainCommands &commands() { return m_commands; }

    // Creation: runs once from the constructor.
    void Initialisations();
    const MainInitialisation *initialisation() const { return m_init.get(); }
    // Runs each time the window becomes visible.
    void FormShow();

    // Layout.
    void FormResize();
    void PnlContOuvResize();
    void PnlGlob_Lct_ResizeOuv(int, int, int);

    // Captions from the message table, then from the caption table.
    void MajCaption();
    void MajCaptionNv();

    // Colours of the stored skin's preset on the four-step panel, and its
    // tile colour on the tiles.
    void PresentAppli();
    void PresTilesColor();
    // The colours of a preset (1 to 39) on the four-step panel; any other
    // number keeps the colours shown.
    void applyPreset(int number);
    // Gives the icons of a set (0 to 3) to every picture button, the
    // game-list frame and the recent links included.
    void ChangementIcones(int set);

    // Option handlers (each stores its setting at once).
    void RbtBtnsAffStandardClick();
    void RbtBtnsAffMenusClick();
    void RbtnIntermediaireClick();
    void RbtnTuilesClick();
    void ChkBxCdeGaucheClick();
    void ChkBxCdeHautClick();
    void RadioCodeBrActifYesClick();
    void RadioCodeBrActifNoClick();
    void ChckBxEffetsEcranClick();
    void ChckBxAutreCartesClick();
    void ChckBxEffetsSonClick();
    void ChckBxEditResClick();
    void BtnTestEffetsGrilleClick();
    void BtnChangerDpiRectClick();

    // The winner picture of the test alert (0 to 2); random unless replaced.
    void setPictureChooser(std::function<int()> chooser) { m_chooser = std::move(chooser); }
    QWidget *lastAlert() const;

    // The applied display scaling: nullopt when it cannot be read, 0 when
    // the system gives none. Replaceable for tests.
    void setAppliedDpiReader(std::function<std::optional<int>()> reader)
    {
        m_dpiReader = std::move(reader);
    }

    // Which command layout is shown: 'S', 'M', 'I' or 'T'.
    QChar shownLayout() const;

    // Controls, by their names in the design.
    QWidget *sTitleBar;
    QLabel *sTitleBarCaption;
    QList<QToolButton *> sTitleBarItems; // icon sets 0 to 3
    QLabel *sTitleBarItem5;              // window title, hidden
    QTabWidget *sPageControl1;           // the top tabs: menu, commands, links and options, display
    QWidget *sMenuTab;
    QWidget *sTabSheet1; // "Création - gestion cartes": picture buttons of the main commands
    QWidget *sTabSheet2; // "Liens - Options": backups, barcode use, effects
    QWidget *sTabSheet3; // "Affichage": command layout, print correction, personalisation
    QToolButton *BtnHtNouveau, *BtnHtCreationCartes, *BtnHtReedition, *BtnHtDistribution,
        *BtnHtJouer, *BtnHtVisualiser, *BtnHtMessageEcr, *BtnHtMessageEcrB;
    QPushButton *btnBtnSvgHaut, *BtnHautSauvegardeGlobale, *BtnAideBc;
    QPushButton *BtnOptionsPresentation;
    QGroupBox *sGroupBox11; // "Utilisation  Code-Barres"
    QGroupBox *sGroupBox13; // "Effets / Cartes gagnantes"
    QGroupBox *GbxEditResultat;
    QRadioButton *RadioCodeBrActifYes, *RadioCodeBrActifNo;
    QLabel *sWebLabel1; // web address, hidden
    QPushButton *BtnTestEffetsGrille;
    QCheckBox *ChckBxEffetsEcran, *ChckBxAutreCartes, *ChckBxEffetsSon, *ChckBxEditRes;
    QLabel *LblPrintResults;
    QGroupBox *sGroupBox;
    QGroupBox *Gbx1;        // "Type commande / Fenêtre principale"
    QGroupBox *sGroupBox7;  // "Correctifs impressions"
    QGroupBox *sGroupBox8;  // "Police - Affichage Écrans", hidden
    QGroupBox *sGroupBox10; // "Personnalisations"
    QCheckBox *ChkBxCdeGauche;
    QCheckBox *ChkBxCdeHaut;
    QCheckBox *sCheckBox1; // "Active", in "Police - Affichage Écrans"
    QRadioButton *RbtBtnsAffStandard, *RbtBtnsAffMenus, *RbtnIntermediaire, *RbtnTuiles;
    QLabel *LblScreen, *EdtCorrectifDpiLabel;
    QLineEdit *EdtCorrectifDpi;
    QPushButton *BtnChangerDpiRect, *BtnPersonnalisationCartons;
    QWidget *sPanel33; // skin chooser beside the tabs
    QLabel *sSkinSelector1Label, *sSkinSelector2Label;
    QComboBox *sSkinSelector1; // skin chooser beside the tabs
    QComboBox *sSkinSelector2; // skin chooser in the bottom bar
    QComboBox *CbxHautSkins;
    QComboBox *CbxSkinsComboBoxB;
    QComboBox *cbx_Lang;
    FrameBar *sFrameBar1; // left bar of folding sections
    QLabel *sLabelFX1;    // web address at the foot of the left bar
    QWidget *BackPanel;
    QWidget *spnlPanelCentreHt;
    QToolButton *btnBtnRpRenom, *btnBtnRpJouer, *BtnHtDoorOut, *btnBtnRpSuppr;
    QLabel *lblJeuSelection;
    QWidget *MultiPnlCentre;
    // Standard buttons.
    QWidget *AncPanelClss, *sPanel16, *sPanel17;
    QGroupBox *sGroupBox1;   // "Tombola"
    QGroupBox *sGroupBox2;   // "Tirage [loto-bingo] - Jouer"
    QGroupBox *sGroupBox3;   // automatic game and cards
    QGroupBox *sGroupBox4;   // "Créer un jeu de loto / bingo [Manuel]."
    QGroupBox *sGroupBox5;   // distribution and direct sale
    QGroupBox *sGroupBox6;   // reprint, posters, 90-number sheets
    QPushButton *BtnButton1; // "Créer une tombola"
    QPushButton *BtnButton2; // "JOUER"
    QPushButton *BtnButton3; // "Réedition"
    QPushButton *BtnButton4; // "Jeu manuel"
    QPushButton *BtnButton5; // "Créer - Editer des cartons"
    QPushButton *BtnButton6; // "Edition ou Vente Directe"
    QPushButton *BtnButton7; // "Gérer une distribution"
    QPushButton *BtnButton8; // "Création affiches"
    QPushButton *BtnButton9; // "Planches avec 90  n° uniques"
    QPushButton *sButton1;   // "Nouveau Jeu Automatique"
    QLabel *lblLabel1;
    // Command links.
    QWidget *NvPanelBtn;
    QCommandLinkButton *BtnGrdCreation, *BtnCreerCartons, *BtnGrdManuel, *BtnGrdReedition,
        *BtnGrdVenteDist, *BtnGrdJouer;
    // Numbered panels.
    QWidget *PnlContOuv, *PnlGlobOuv;
    QFrame *ZpnlTg01;          // step 1 panel: a new game
    QFrame *ZpnlTg02;          // step 2 panel: cards
    QFrame *ZpnlTg03;          // step 3 panel: distribution and sale
    QFrame *ZpnlTg04;          // step 4 panel: the draw
    QLabel *PnlTitre1;         // "1 - Création Nouveau Jeu"
    QLabel *PnlTitre2;         // "2 - Créer des cartes"
    QLabel *PnlTitre3;         // "3 - Distribution - Vente"
    QLabel *PnlTitre4;         // "4 - Jouer - Tirage"
    QWidget *PnlCorps1;        // body of step 1: its text and links
    QWidget *PnlCorps2;        // body of step 2: its text and links
    QWidget *PnlCorps3;        // body of step 3: its text and links
    QWidget *PnlCorps4;        // body of step 4: its text and link
    QPushButton *PnlLienHaut1; // "Créer un jeu Automatique."
    QPushButton *PnlLienBas1;  // "Créer un Jeu Manuel"
    QPushButton *PnlLienHaut2; // "Créer - Éditer des cartes"
    QPushButton *PnlLienBas2;  // "Réediter des cartes"
    QPushButton *PnlLienHaut3; // "Vente directe"
    QPushButton *PnlLienBas3;  // "Distribution (Pré-vente)"
    QPushButton *PnlLienHaut4; // "Jouer - Tirage ..."
    QLabel *LblPresent1;       // what step 1 is for
    QLabel *LblPresent2;       // what step 2 is for
    QLabel *LblPresent3;       // what step 3 is for
    QLabel *LblPresent4;       // what step 4 is for
    // Tiles.
    TileControl *dxTileControl1;
    // Bottom bar.
    QWidget *sPanel1;
    QPushButton *sButton2; // "... Schéma de fonctionnement du programme ..."
    // Hidden: the reference game list and the recent-game slots.
    QListWidget *LBX1;
    QList<QLabel *> Zlbl; // Zlbl0 to Zlbl9, Tag = slot
    // Menus.
    QMenu *pm1, *PopupMenu1, *PopupMenu2, *Pop_Men_Div, *pmBt1, *pmBt2, *pmBt3, *pmBt4,
        *LBPopUpMenu;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // InitialisationView
    void openGameListItem(bool animated) override;
    void fillSkinSelectors(const QStringList &names) override;
    void selectSkin(int index) override;
    void showLanguageItems(bool french) override;
    void showBarcodes(std::optional<bool> active) override;
    void showWinnerEffect(WinnerEffect which, bool ticked) override;
    void rebuildRecentGames() override;
    void listDialogLanguages() override;
    void formResize() override { FormResize(); }
    void setCaptions() override;
    void refreshGameLists() override;
    void showIconSet(int set) override;
    void showWebLabel(const QString &text) override;
    void showTitle(const QString &title) override;
    void finishLayout() override;
    QSize screenSize() const override;

    void buildTitleBar();
    void buildPageControl();
    void buildMenus();
    void buildCentre();
    void buildStandardButtons();
    void buildCommandLinks();
    void buildNumberedPanels();
    void buildTiles();
    void bindCommands();
    void installDefaultOpeners();
    void showLayout(QChar layout);
    void placeCentre();
    void placeCommandLinks();
    void onSkinChosen(int index);
    void sSkinManager1BeforeChange(const QString &leaving);
    void sSkinManager1AfterChange(int number);
    void popUpBelow(QMenu *menu, QWidget *button, QWidget *heightOf = nullptr);

    MainCommands m_commands;
    std::unique_ptr<MainInitialisation> m_init;
    std::function<int()> m_chooser;
    std::function<std::optional<int>()> m_dpiReader;
    QRandomGenerator m_random;
    QList<QPointer<QWidget>> m_alerts;
    bool m_syncingSkins = false;
    int m_iconSet = 0;
    skins::PanelLook m_look = *skins::panelLook(skins::kDefaultSkin);
};

// The main window's global instance, nullptr before start-up creates it.
TfrmMain *frmMain();
void setFrmMain(TfrmMain *window);
