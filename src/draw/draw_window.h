#pragma once

#include "draw/automatic_draws.h"
#include "draw/draw_engine.h"
#include "draw/draw_options.h"
#include "draw/draw_sequence.h"
#include "draw/draw_sounds.h"
#include "draw/full_screen_pages.h"
#include "draw/grid_presentation.h"
#include "draw/logo_overlay.h"
#include "draw/number_places.h"
#include "draw/second_screen_link.h"
#include "shell/coalesced_settings_writer.h"
#include "shell/program_clock.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <functional>

#include <array>
#include <memory>

class QAbstractItemModel;
class QAction;
class QBoxLayout;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class PageDocument;
class PreviewPane;
class SoundPlayer;

namespace draw {

class CardPanel;
class PartnerLogoOverlay;
class TFrmSon;
class TFrmStrL;
class TfrmAutom;
class TZCartePnl;
class TypedNumberKeeper;
class WinnerListModel;

// The lotto and bingo draw window: one implementation, two profiles. The
// draw itself is the engine's; the window takes the entries, shows each
// number in the chosen display style on its three number places and on its
// grids, fills the winner lists, announces first winners, keeps its options,
// and ends the draw with its result file. Every timing runs on the
// program's clock (shell/program_clock.h).
class DrawWindow : public QDialog {
public:
    DrawWindow(GameKind kind, QWidget *parent = nullptr);
    ~DrawWindow() override;

    DrawEngine &engine() { return m_engine; }
    const DrawEngine &engine() const { return m_engine; }
    GameKind kind() const { return m_engine.kind(); }

    // Hand-over by the draw preparation (lotto; bingo with its patterns).
    void FormCreation(QObject *Sender, const QStringList &ITGE, const QString &LocFic);
    void FormCreation(QObject *Sender, const QStringList &ITGE, const QString &LocFic,
                      const QString &PttN, const QString &PttSt, const QString &PttNB,
                      const QString &PttStB);
    void setGameName(const QString &name);           // Recup_Nom_Cbx_Tirage
    void setGridBlock(const QString &DdeBlocStrGrd); // "OK" or "NO"
    void setRandomButtonCaption(const QString &caption);
    // The game-type banner; hidden for an empty text.
    void setGameTypeBanner(const QString &text);

    // The sound of the winner jingle; not owned. Empty: the window's own.
    void setSoundPlayer(SoundPlayer *player);
    // The random step of the roulette (0 to 9); tests fix it.
    void setWheelStep(std::function<int()> step) { m_wheelStep = std::move(step); }
    // The audience screen; not owned. Empty: none.
    void setSecondScreen(SecondScreenLink *link);

    // --- Entries ----------------------------------------------------------
    void Button1Click();                        // "TIRER UN NUMERO": random
    void Button11Click();                       // "Tirer n° >>": the number typed in Edit2
    void StringGrid1Click(int row, int column); // a number of the grid

    // --- Display sequence -------------------------------------------------
    void AffichageLbRes(int Val);
    void MajCtrlTir();
    void majStrGrdTir(const QString &NmTir);

    // --- Owner lookup of the winner lists ---------------------------------
    // `box` is 4 to 9.
    void listBoxClick(int box, int row);
    QString entryOf(int box, int row) const;
    int itemCount(int box) const;

    // --- Ending -------------------------------------------------------------
    void openExitQuestion(); // "Quitter - Réinitialiser"
    void LancementReset();   // the exit question's "Réinitialiser"
    bool FormCloseQuery();   // true when the window may close
    void SortiTirage();

    // --- Draw clock -------------------------------------------------------
    void StartTimerLanct();
    void UpdateTimer();
    bool clockRunning() const;

    // --- Options of the normal page (each stores at once) ------------------
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void PmLBAnimClick();
    void PmLBNormalClick();
    void Image3Click();
    void Button3Click(); // "--"
    void Button4Click(); // "+"

    // --- Display styles ("Affichage") ---------------------------------------
    void TxtNumTirNormalClick();
    void TxtNumTirDigitsClick();
    void TestClick(int tag); // "Style 1" to "Style 21"
    void TxtAffBallsClick();
    void Txt_Wheel_PickClick();
    void AnimBalls(int NumAff);
    void SevenSegColor();
    NumberPlaces &numberPlaces() { return m_places; }
    QString EtEcrNGPE = QStringLiteral("N");

    // --- Grids --------------------------------------------------------------
    void RedimStrGrd();
    void BtnStrgClick();
    // The look in use (colours, font, bold) and the grid font size.
    const GridLook &gridLook() const { return m_look; }
    int gridFontSize() const { return m_gridFontSize; }
    // The fill of a number-grid cell and of a row of the drawn-numbers column.
    QColor gridCellColour(int row, int column) const;
    QColor drawnColumnRowColour(int row) const;
    // The dialog of "Personnaliser la grille"; tests answer it through this
    // hook (the dialog is given before it shows). Empty: shown modally.
    void setGridDialogHook(std::function<void(class TFrmStrL &)> hook);

    // A number is being processed, from its entry to the end of its display:
    // every entry (buttons, grid, panels) waits.
    bool numberInProgress() const { return m_inProgress; }
    // The logo file of the game (Fich_INI) and its folders.
    QString Chem_INI, Fich_INI, Chem_PICP;

    StepQueue &steps() { return m_steps; }
    // Captions of the alerts shown, in order (the window's own record).
    const QStringList &alertLog() const { return m_alertLog; }
    // The callouts opened, by list box.
    const QList<int> &calloutLog() const { return m_calloutLog; }
    // Entry controls enabled (no number in progress).
    bool entryEnabled() const;
    // The latest number as its label shows it: "x" before the first one,
    // "XX" after a reset.
    QString latestNumberText() const;
    void stopWheelTimer();

    // Controls, by the names the window's handlers use.
    QPushButton *Button1 = nullptr;  // TIRER UN NUMERO
    QPushButton *Button11 = nullptr; // Tirer n° >>
    QLineEdit *Edit2 = nullptr;      // number typed for "Tirer n° >>"
    QPushButton *BtnQuitter = nullptr;
    QTableWidget *StringGrid1 = nullptr; // grid of all numbers; a click shows the cards holding one
    QLabel *LblNumero = nullptr;         // the normal page's counter label
    CounterLabel *lblCodeBreaker = nullptr; // the same, as the counter it is
    QLabel *Label10 = nullptr;              // last number
    QLabel *LblCompte = nullptr;            // "Nb de tirs effectués >>>" count
    QLabel *LblTemps = nullptr;             // "Temps "
    QLabel *LblTempsCalc = nullptr;         // "Temps calcul: "
    QLabel *LblHorloge = nullptr;           // draw clock
    QLabel *Panel12 = nullptr;              // owner of the clicked card
    QLabel *JvLbl = nullptr;                // game type
    QListWidget *ListBox1 = nullptr;        // drawn numbers
    std::array<QListView *, 6> ListBoxes{}; // ListBox4 to ListBox9
    std::array<QLabel *, 6> ImgEmpty{};     // Img4 to Img9
    std::array<QLabel *, 6> ImgWinners{};   // Img4c to Img9c

    // Pages and regions.
    QStackedWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // the normal draw page
    QWidget *TabSheet2 = nullptr; // full-screen page: the number alone
    QWidget *TabSheet3 = nullptr; // full-screen page: the number beside the grid
    QWidget *Panel1 = nullptr;    // bottom band: winner boxes, "Résultats", draw buttons
    QWidget *Panel2 = nullptr;    // left column: drawn numbers and "Annuler un tirage"
    QWidget *Panel3 = nullptr;    // middle column: number grid, card view and their buttons
    QWidget *Panel4 = nullptr;    // right column: last number, display and sound options
    QWidget *Panel5 = nullptr;    // "DERNIER TIRAGE >>>", draw count and "Quitter"
    QWidget *Panel6 = nullptr;    // card view below the grid
    QWidget *Panel21 = nullptr;   // strip of the right column: "Affichage", clock, automatic draws
    QWidget *NumberArea = nullptr;
    QWidget *Panel20 = nullptr; // number area of the full-screen number page
    QWidget *PnlGaucheNb = nullptr;
    QSplitter *sSplitter1 = nullptr; // between the three columns
    QSplitter *sSplitter2 = nullptr; // between the columns and the bottom band
    QSplitter *sSplitter4 = nullptr; // between the number grid and the card view
    QTableWidget *StringGridTIRS = nullptr;
    QPushButton *BtnLBMenu = nullptr;
    QPushButton *BtnButton8 = nullptr; // "Annuler un tirage": the number selected in ListBox1
    QMenu *pmLB = nullptr;
    QAction *PmLBAnim = nullptr, *PmLBNormal = nullptr;
    QPushButton *BtnMltEcr = nullptr, *BtnStrg = nullptr;
    QPushButton *BtnMultiEcr = nullptr; // "Multi-Écrans" (bingo "Multi Ecrans")
    QPushButton *Button3 = nullptr;     // "--": smaller grid font
    QPushButton *Button4 = nullptr;     // "+": larger grid font
    QPushButton *Button7 = nullptr;     // "Plein écran"
    QPushButton *BtnAffichage = nullptr;
    QMenu *PopupMenu = nullptr;
    QMenu *D1 = nullptr; // "Digital Décoration" submenu of the number styles
    QAction *TxtNumTirNormal = nullptr, *TxtNumTirDigits = nullptr, *TxtAffBalls = nullptr;
    QAction *Txt_Wheel_Pick = nullptr;
    QList<QAction *> mis;          // "Style 1" to "Style 21"
    QToolButton *Image3 = nullptr; // the clock picture
    QLabel *DxTimer = nullptr;     // the draw clock (LblHorloge)
    QGroupBox *GroupAffichage = nullptr, *GroupAnimationSon = nullptr;
    QGroupBox *GroupAnimCpt = nullptr, *GroupPleinEcr = nullptr;
    QGroupBox *GroupTirageNumero = nullptr, *GroupLectureNumero = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "Tirage numéro" Oui: sound when a number is drawn
    QRadioButton *RadioButton2 = nullptr; // "Tirage numéro" Non
    QRadioButton *RadioButton3 = nullptr; // "Lecture numéro" Oui: the number is spoken
    QRadioButton *RadioButton4 = nullptr; // "Lecture numéro" Non
    QRadioButton *RadioButton5 = nullptr; // "Animation compteur." Activer
    QRadioButton *RadioButton6 = nullptr; // "Animation compteur." Désactiver
    QRadioButton *RadioButton7 = nullptr; // "Plein écran" Oui
    QRadioButton *RadioButton8 = nullptr; // "Plein écran" Non
    QPushButton *Permanent = nullptr;
    QLabel *Label11 = nullptr; // "DERNIER TIRAGE >>>"

    // --- Card view (card_view_window.h, bingo_card_page.h) -----------------
    // Lotto: the clicked card in the panel under the grid, large on demand.
    void VoirClickB2(const QString &MaCarte);
    void RetranscrireNumVide(const QString &MaCarte);
    void TestDonnees();
    void TestDonneesVide();
    void PnlFondComResize();
    void AGRClick();
    void Button13Click(); // "Eff."
    void Button14Click(); // "-M-"
    // Bingo: the clicked card, or the draw's winning patterns, on the page.
    void VoirClick(const QString &MaCarte);
    void VoirClickPP();
    void Button8Click(); // "Voir combinaisons gagnantes"
    // The large card view; tests answer it (empty: shown modally).
    void setCardViewHook(std::function<void(TZCartePnl &)> hook)
    {
        m_cardViewHook = std::move(hook);
    }
    QString Str_VoirClickB2_AffichagePE;
    CardPanel *PnlFondCom = nullptr;                      // lotto
    QPushButton *AGR = nullptr;                           // lotto
    QPushButton *Button13 = nullptr, *Button14 = nullptr; // lotto
    QPushButton *Button8 = nullptr;                       // bingo
    PreviewPane *PrintPreview1 = nullptr;                 // bingo
    PageDocument *cardPage() const { return m_cardPage; }

    // --- Sounds of the group "Tirage numéro" --------------------------------
    void sSpeedButton1Click(); // "<))" (bingo "<)"): the sound options
    void sSpeedButton3Click(); // "v)": the lotto quick chooser
    void SpeedButton1Click();  // "retour"
    void CreationListeSon();
    void ComboBox1Change();
    // The sound-options dialog; tests answer it through this hook (given
    // before it shows). Empty: shown modally.
    void setSoundDialogHook(std::function<void(TFrmSon &)> hook);
    DrawSounds &sounds() { return m_sounds; }
    QToolButton *sSpeedButton1 = nullptr; // "<))" (bingo "<)"): the sound options
    QToolButton *sSpeedButton3 = nullptr; // "v)": the quick chooser of the draw sound
    QComboBox *ComboBox1 = nullptr;       // the draw sound, in the quick chooser
    QPushButton *SpeedButton1 = nullptr;  // "retour": closes the quick chooser
    QLabel *LblNoAudio = nullptr;         // no audio output
    QString SndFile_Def;
    // --- Full-screen pages and window commands ------------------------------
    void Button7Click();               // "Plein écran": the page with the board
    void imgECRClick();                // the full-screen picture: the same
    void PermanentClick();             // the menu of the permanent modes
    void PmPermAvecGrilleClick();      // "Permanent - avec Grille"
    void PmPermSansGrilleClick();      // "Permanent - sans Grille"
    void Button9Click();               // "<< RETOUR"
    void sSpeedButton2Click();         // "RETOUR ECRAN PRECEDENT (Tirage)"
    void ChkAffGrlNumClick();          // "N° et Grille"
    void EdtTitreCdrKeyUp();           // the banner follows the edit
    void BtnAidePleinEcranClick();     // help notice (lotto)
    void Btn1Click();                  // "Tirage" of the page with the board
    void Button10Click();              // "Tir aléatoire [autom.]"
    void ZpnlTg01DblClick(int number); // a number panel of the board
    void MajTiragepanel();
    void PnlContResize();
    void majStrGrdTir2();  // bingo
    void RedimStrGrd2();   // bingo
    void Button5Click();   // "Voir": the winner lists
    void Button6Click();   // "Masquer"
    void sButtonClick();   // "Affichage" menu at the pointer
    void BtnLBMenuClick(); // "(*)" menu at the pointer
    void MajCaptionNv();
    void MajCaptionB();
    // The partner logos of the pages; not owned. Empty: the window's own.
    void setLogoOverlay(LogoOverlay *overlay);
    PartnerLogoOverlay *partnerLogos() const { return m_ownLogos.get(); }
    void BtnLogosClick(); // "Insérer Images - Logos partenaires", the page without grid
    void BtnLogoClick();  // "Insérer image logo", the page with grid (bingo sButton1)
    PageState pageState() const;
    QLabel *boardPanel(int number) const;
    QString PMT;     // "OUI" while the permanent number page is on
    int DelayEE = 0; // display time of a number during automatic draws

    QWidget *Panel22 = nullptr; // command bar of the full-screen number page
    QWidget *PnlNouveau = nullptr;
    QWidget *PnlCont = nullptr;
    QWidget *PnlGlob = nullptr;
    QWidget *sPanel1 = nullptr; // command bar of the full-screen page with grid
    QLabel *PnlTextePE = nullptr;
    QLabel *PnlTextePE_B = nullptr;
    QLabel *Label18 = nullptr; // status of automatic draws on the full-screen number page
    QLabel *LblNumTirePE = nullptr;
    QPushButton *Button9 = nullptr;  // "<< RETOUR": leaves the permanent full-screen page
    QPushButton *Button10 = nullptr; // "Tir aléatoire [autom.]" on the full-screen number page
    QPushButton *Btn1 = nullptr;     // "Tirage" on the full-screen page with grid
    QPushButton *sSpeedButton2 = nullptr; // "RETOUR ÉCRAN PRÉCÉDENT (Tirage)"
    QPushButton *BtnAidePleinEcran = nullptr;
    QPushButton *BtnLogos = nullptr, *BtnLogo = nullptr;
    QPushButton *Button5 = nullptr; // "Résultats" Voir: shows the winner boxes
    QPushButton *Button6 = nullptr; // "Résultats" Masquer: hides the winner boxes
    QCheckBox *ChkAffGrlNum = nullptr;
    QLineEdit *EdtTitreCdr = nullptr;
    QSplitter *Splitter = nullptr;
    QTableWidget *StringGrid2 = nullptr; // bingo
    QMenu *pmECRAff = nullptr;
    QAction *PmPermAvecGrille = nullptr, *PmPermSansGrille = nullptr;

    // --- Cancelling a number and automatic draws -----------------------------
    void BtnButton8Click(); // "Annuler un tirage": the number selected in ListBox1
    void IntervalleClick(); // "Tirs aléatoires toutes les " (bingo "Tir aléatoire toute les ")
    void Button12Click();   // "Arrêt des tirs automatiques"
    void Image2Click();     // "Lancer - Reprendre les tirages automatisés"
    void Image1Click();     // "Arrêter les tirages automatiques."
    void LanctAuto(int DelayTT);
    // The automation dialog; tests answer it through this hook (given before
    // it shows). Empty: shown modally.
    void setAutomationDialogHook(std::function<void(TfrmAutom &)> hook);
    const AutomaticDraws &automaticDraws() const { return *m_auto; }
    QLabel *Label17 = nullptr; // status of the main page
    QPushButton *Intervalle = nullptr;
    QPushButton *Button12 = nullptr; // "Arrêt des tirs automatiques"
    QLineEdit *Edit4 = nullptr;      // seconds between automatic draws
    QToolButton *Image1 = nullptr;   // stops automatic draws
    QToolButton *Image2 = nullptr;   // starts or resumes automatic draws

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Full-screen pages, captions and commands (draw_window_fullscreen.cpp).
    void buildFullScreenPages();
    void wireWindowCommands();
    void applyPageCommand(PageCommand command);
    void runAfterNumberPages(std::function<void()> end);
    void showNumberPageForNumber();
    void fullScreenEvent(QObject *watched, QEvent *event);
    void setUpBanner();
    QList<QWidget *> fullScreenEntryControls() const;
    QList<QObject *> captionObjects(const char *control);
    void writeCaption(const char *control, const QString &text, bool hint);
    QString countCaption() const;
    std::unique_ptr<PartnerLogoOverlay> m_ownLogos;
    LogoOverlay *m_logos = &silentLogoOverlay();
    QHash<QString, QList<QObject *>> m_captionTargets;
    QList<QLabel *> m_boardPanels;
    std::unique_ptr<ClockTimer> m_boardTimer; // bingo: the board's one-shot lay-out
    int m_boardFontSize = 20;
    bool m_bannerLoading = false;

    void buildWindow();
    QAbstractItemModel *listModel(int i);
    QWidget *buildNormalPage();
    QWidget *buildListColumn();
    QWidget *buildGridColumn();
    QWidget *buildNumberColumn();
    QWidget *buildBottomBand();
    NumberPlace buildNumberPlace(QWidget *parent, NumberPage page);
    void buildDisplayMenu();
    void Onshowfrm();
    void setUpWindow();
    void applyFlagPairs();
    // The three columns of the normal page at their opening widths.
    void placeColumns();
    int m_panel3Width = 0; // the grid column's width as the window opened
    // Until the organiser moves a column's edge, the columns take their
    // opening widths again whenever the window's size changes.
    bool m_columnsFollowWindow = false;
    void applyStoredStyle();
    void applyDrawnColumnStyle(const QString &stored);
    void applyGridFont();
    void layOutNumberPlaces();
    void setStyleChecks(DisplayStyle style);
    void TimerTimer();
    void TimerWTimer();
    void Timer2Timer();
    void DelSuppTimer();
    void startNumberTimers();
    void stopNumberTimers();
    void fillDrawnColumn();
    QString option(DrawOption o) const;
    void setOption(DrawOption o, const QString &value);
    void fillGrid();
    void handleOutcome(const EntryOutcome &outcome, qint64 elapsedMs, bool gridCell);
    // A number of the grid or the board; false when refused.
    bool enterChosenNumber(int n, EntrySource source);
    // A double click on the grid or the board: entered now, or kept and
    // entered once the number on show has ended its display.
    void enterClickedNumber(int n, EntrySource source);
    void enterKeptNumber();
    // A number entered while another shows: its number, or for a typed one
    // the text typed (checked when its turn comes).
    struct KeptEntry {
        int number = 0;
        EntrySource source = EntrySource::Grid;
        QString typed;
    };
    QList<KeptEntry> m_keptNumbers;
    // Enter in the typed-number field: drawn now, or kept while a number shows.
    void typedNumberEntered();
    // `inField`: the text is the field's (emptied once drawn), not a kept one.
    void enterTypedNumber(const QString &text, bool inField);
    // A number shows, drawn by hand: typed numbers wait for its end.
    bool keepsTypedNumbers() const;
    bool keyOnGrid(QKeyEvent *key);
    // The keyboard's place: the typed-number field of the page in view.
    TypedNumberKeeper *m_keys = nullptr;
    // Where the field and "Tirer n° >>" sit on each page, and sit now.
    QBoxLayout *m_typedRowNormal = nullptr, *m_typedRowBar = nullptr, *m_typedRowGrid = nullptr;
    QBoxLayout *m_typedRowNow = nullptr;
    // Puts the field on the page in view and the keyboard back into it.
    void placeTypedNumberField();
    std::unique_ptr<ClockTimer> m_keptTimer;
    void setEntryEnabled(bool on);
    void refreshLists();
    void refreshPictures();
    void announce();
    void showAlert(const QString &caption);
    void showCallout(int box);
    void cancelPending();
    void clearDisplay();
    QString labelText(int number) const;
    WinnerList listOf(int box, bool *valid = nullptr) const;

    DrawEngine m_engine;
    WinnerAnnouncer m_announcer;
    StepQueue m_steps;
    NumberPlaces m_places;
    SecondScreenLink *m_second = &silentSecondScreen();
    GridLook m_look;
    int m_gridFontSize = 37;
    std::function<void(TFrmStrL &)> m_gridDialogHook;
    CoalescedSettingsWriter m_settingsWriter;
    // The banner is typed key by key: stored once typing pauses.
    CoalescedSettingsWriter m_bannerWriter{CoalescedSettingsWriter::kTypingPauseMs};
    std::unique_ptr<ClockTimer> m_mirrorTimer;  // Timer, 150 ms
    std::unique_ptr<ClockTimer> m_wheelTimer;   // TimerW, 200 ms
    std::unique_ptr<ClockTimer> m_arrowTimer;   // Timer2, 1 s (lotto)
    std::unique_ptr<ClockTimer> m_releaseTimer; // DelSupp, 4 s (bingo)
    QRandomGenerator m_wheelRandom;
    std::function<int()> m_wheelStep;
    bool m_inProgress = false;
    ListAlignment m_listAlignment = ListAlignment::Centred;
    QString m_pleinEcr;   // PleinEcr as last read or written
    QStringList m_gridSl; // the drawn numbers as the grids show them
    QString m_gridLast;   // the last number as the grids show it
    bool m_settingUp = false;
    std::unique_ptr<SoundPlayer> m_ownPlayer;
    SoundPlayer *m_player = nullptr;
    std::array<WinnerListModel *, 6> m_models{};
    std::unique_ptr<ClockTimer> m_clock;
    QDateTime m_FStartTime;
    QRandomGenerator m_alertRandom; // picks the alert's picture
    QList<QPointer<QWidget>> m_popups;
    QStringList m_alertLog;
    QList<int> m_calloutLog;
    bool m_shownOnce = false;
    bool m_closing = false;
    bool m_holdEntries = false; // the jingle plays: the entries wait for its end
    QPointer<QDialog> m_question;
    // Cancel and automatic draws (draw_window_automatic.cpp).
    void wireAutomaticDraws();
    void showAutomaticStatus(AutoStatus status);
    void setRunControls(bool running);
    void restoreCounterAnimation();
    bool displayIdle() const;
    void refreshAfterCancel();
    std::unique_ptr<AutomaticDraws> m_auto;
    std::function<void(TfrmAutom &)> m_autoDialogHook;
    void buildCardView();
    void showClickedCard(int box, const QString &number);
    PageDocument *m_cardPage = nullptr;
    std::function<void(TZCartePnl &)> m_cardViewHook;

    // Sounds (draw_window_sounds.cpp).
    void buildSoundControls();
    void showSoundNote();
    void showNumberLists(int number);
    DrawSounds m_sounds;
    bool m_voicePending = false; // lotto: the lists wait for the spoken number
    std::function<void(TFrmSon &)> m_soundDialogHook;
};

class TfrmTirage : public DrawWindow {
public:
    explicit TfrmTirage(QWidget *parent = nullptr) : DrawWindow(GameKind::Lotto, parent) {}
};

class TfrmAAETirage : public DrawWindow {
public:
    explicit TfrmAAETirage(QWidget *parent = nullptr) : DrawWindow(GameKind::Bingo, parent) {}
};

// The sound player the draw windows created from now on use (tests);
// nullptr: each window plays through its own.
void setDrawSoundPlayer(SoundPlayer *player);

} // namespace draw
