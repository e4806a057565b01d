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
    QLabel *sTitleBarItem5;
    QTabWidget *sPageControl1;
    QWidget *sMenuTab, *sTabSheet1, *sTabSheet2, *sTabSheet3;
    QToolButton *BtnHtNouveau, *BtnHtCreationCartes, *BtnHtReedition, *BtnHtDistribution,
        *BtnHtJouer, *BtnHtVisualiser, *BtnHtMessageEcr, *BtnHtMessageEcrB;
    QPushButton *btnBtnSvgHaut, *BtnHautSauvegardeGlobale, *BtnAideBc;
    QPushButton *BtnOptionsPresentation;
    QGroupBox *sGroupBox11, *sGroupBox13, *GbxEditResultat;
    QRadioButton *RadioCodeBrActifYes, *RadioCodeBrActifNo;
    QLabel *sWebLabel1;
    QPushButton *BtnTestEffetsGrille;
    QCheckBox *ChckBxEffetsEcran, *ChckBxAutreCartes, *ChckBxEffetsSon, *ChckBxEditRes;
    QLabel *LblPrintResults;
    QGroupBox *sGroupBox, *Gbx1, *sGroupBox7, *sGroupBox8, *sGroupBox10;
    QCheckBox *ChkBxCdeGauche, *ChkBxCdeHaut, *sCheckBox1;
    QRadioButton *RbtBtnsAffStandard, *RbtBtnsAffMenus, *RbtnIntermediaire, *RbtnTuiles;
    QLabel *LblScreen, *EdtCorrectifDpiLabel;
    QLineEdit *EdtCorrectifDpi;
    QPushButton *BtnChangerDpiRect, *BtnPersonnalisationCartons;
    QWidget *sPanel33;
    QLabel *sSkinSelector1Label, *sSkinSelector2Label;
    QComboBox *sSkinSelector1, *sSkinSelector2, *CbxHautSkins, *CbxSkinsComboBoxB, *cbx_Lang;
    FrameBar *sFrameBar1;
    QLabel *sLabelFX1;
    QWidget *BackPanel;
    QWidget *spnlPanelCentreHt;
    QToolButton *btnBtnRpRenom, *btnBtnRpJouer, *BtnHtDoorOut, *btnBtnRpSuppr;
    QLabel *lblJeuSelection;
    QWidget *MultiPnlCentre;
    // Standard buttons.
    QWidget *AncPanelClss, *sPanel16, *sPanel17;
    QGroupBox *sGroupBox1, *sGroupBox2, *sGroupBox3, *sGroupBox4, *sGroupBox5, *sGroupBox6;
    QPushButton *BtnButton1, *BtnButton2, *BtnButton3, *BtnButton4, *BtnButton5, *BtnButton6,
        *BtnButton7, *BtnButton8, *BtnButton9, *sButton1;
    QLabel *lblLabel1;
    // Command links.
    QWidget *NvPanelBtn;
    QCommandLinkButton *BtnGrdCreation, *BtnCreerCartons, *BtnGrdManuel, *BtnGrdReedition,
        *BtnGrdVenteDist, *BtnGrdJouer;
    // Numbered panels.
    QWidget *PnlContOuv, *PnlGlobOuv;
    QFrame *ZpnlTg01, *ZpnlTg02, *ZpnlTg03, *ZpnlTg04;
    QLabel *PnlTitre1, *PnlTitre2, *PnlTitre3, *PnlTitre4;
    QWidget *PnlCorps1, *PnlCorps2, *PnlCorps3, *PnlCorps4;
    QPushButton *PnlLienHaut1, *PnlLienBas1, *PnlLienHaut2, *PnlLienBas2, *PnlLienHaut3,
        *PnlLienBas3, *PnlLienHaut4;
    QLabel *LblPresent1, *LblPresent2, *LblPresent3, *LblPresent4;
    // Tiles.
    TileControl *dxTileControl1;
    // Bottom bar.
    QWidget *sPanel1;
    QPushButton *sButton2;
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
