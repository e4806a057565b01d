#pragma once

#include "draw/draw_engine.h"
#include "draw/draw_sequence.h"

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QTableWidget;
class SoundPlayer;

namespace draw {

class WinnerListModel;

// The lotto and bingo draw window: one implementation, two profiles. The
// draw itself is the engine's; the window takes the entries, shows each
// number in its counter label and on its number grid, fills the winner
// lists, announces first winners, and ends the draw with its result file.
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

    StepQueue &steps() { return m_steps; }
    // Captions of the alerts shown, in order (the window's own record).
    const QStringList &alertLog() const { return m_alertLog; }
    // The callouts opened, by list box.
    const QList<int> &calloutLog() const { return m_calloutLog; }
    // Entry controls enabled (no number in progress).
    bool entryEnabled() const;

    // Controls, by the names the window's handlers use.
    QPushButton *Button1 = nullptr;  // TIRER UN NUMERO
    QPushButton *Button11 = nullptr; // Tirer n° >>
    QLineEdit *Edit2 = nullptr;
    QPushButton *BtnQuitter = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QLabel *LblNumero = nullptr;            // the counter label of the number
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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void Onshowfrm();
    void fillGrid();
    void handleOutcome(const EntryOutcome &outcome, qint64 elapsedMs, bool gridCell);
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
    std::unique_ptr<SoundPlayer> m_ownPlayer;
    SoundPlayer *m_player = nullptr;
    std::array<WinnerListModel *, 6> m_models{};
    QTimer m_clock;
    QDateTime m_FStartTime;
    QRandomGenerator m_alertRandom; // picks the alert's picture
    QList<QPointer<QWidget>> m_popups;
    QStringList m_alertLog;
    QList<int> m_calloutLog;
    bool m_shownOnce = false;
    bool m_closing = false;
    bool m_holdEntries = false; // the jingle plays: the entries wait for its end
    QPointer<QDialog> m_question;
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
