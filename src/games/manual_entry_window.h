#pragma once

#include "games/manual_card_rules.h"
#include "shell/coalesced_settings_writer.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;

// A small round lamp: lit or unlit.
class LedIndicator : public QWidget {
public:
    explicit LedIndicator(QWidget *parent = nullptr);
    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lit = false;
};

// The window in which paper cards are typed into a manual game, for lotto
// or bingo by its profile. `Label7` names the game (its file name with
// ".dat"); the rules and file writes are those of manual_card_rules.h.
class ManualEntryWindow : public QDialog {
public:
    ManualEntryWindow(const ManualCardProfile &profile, QWidget *parent = nullptr);

    const ManualCardProfile &profile() const { return m_profile; }
    // The game to complete: its file name with ".dat" (`Label7`).
    void setGame(const QString &fileName);
    // "N" numbered mode, "A" append mode, empty when the game can't be used.
    const QString &Etat_MajAN() const { return m_mode; }
    const QString &LaDate() const { return m_laDate; }
    QStringList cellTexts() const;
    void setCellTexts(const QStringList &texts);
    QLineEdit *cell(int index) const { return m_cells.value(index); }
    QStringList listLines() const;

    void ActivationFrm();
    QString ControleNumeroLibre(const QString &number);
    void BtnAjoutNouveauClick();
    void BtnModifierSCNDClick();
    void BtnModifierClick();
    void BtnBlocDeblocClick();
    void ListBoxCartesClick();
    void BtnMiseAJourTirageClick();
    void Button4Click(); // example card
    void HelpClick();
    void Remiseazero();
    void ChargtLBMan();

    QLabel *Label7 = nullptr;        // hidden: file name of the game being entered
    QGroupBox *sGroupBox1 = nullptr; // "Numéro de la carte à créer."
    QLineEdit *MemNumBox = nullptr;
    QLabel *LblInfosCarte = nullptr;
    QLabel *LblInfosCarteSCND = nullptr;
    LedIndicator *LED_Ajout_Haut = nullptr;
    QCheckBox *ChkBxNumCarteAutom = nullptr;
    QPushButton *BtnMiseAJourTirage = nullptr;
    QGroupBox *GroupBox1 = nullptr; // "Carton à créer.": the grid of the card
    // Lotto: Label4 to Label6 and Label8 are the entry hints; bingo: Label1 to
    // Label5 head the columns B I N G O.
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QLabel *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label8 = nullptr;
    QGroupBox *GroupBox3 = nullptr; // bingo: the card's action buttons
    QPushButton *BtnAjoutNouveau = nullptr;
    QPushButton *BtnModifierSCND = nullptr;
    QPushButton *Button4 = nullptr; // "Ex. de remplissage": shows an example card
    QCheckBox *ChBxRemiseCaseAVide = nullptr;
    QCheckBox *ChBxArretCtrlCasesVides = nullptr;
    QPushButton *Button2 = nullptr; // help on empty columns (bingo `sButton1`)
    QGroupBox *GroupBox4 = nullptr; // lotto: name boxes; bingo: texts on the cards
    QGroupBox *GroupBox6 = nullptr; // bingo: name boxes
    QLineEdit *EdtBoxNomDet = nullptr;
    QLineEdit *EdtBoxPrenomDet = nullptr;
    QPushButton *BtnRepriseNom2 = nullptr;    // "R": takes the last name typed again
    QPushButton *BtnReprisePrenom2 = nullptr; // "R": takes the last name and first name typed again
    QPushButton *BtnRepriseNom = nullptr;     // hidden twins of the two above
    QPushButton *BtnReprisePrenom = nullptr;
    QCheckBox *ChkAjoutJeu = nullptr;
    QPushButton *BtnModifier = nullptr;
    QPushButton *BtnBlocDebloc = nullptr;
    QLabel *LblnfosModif = nullptr;
    QGroupBox *GroupBox5 = nullptr;       // lotto: texts on the cards
    QRadioButton *RadioButton1 = nullptr; // lotto: texts on the cards, "Oui"
    QRadioButton *RadioButton2 = nullptr; // lotto: "Non"
    QCheckBox *CheckBox1 = nullptr;       // bingo: "Pas de zone de texte"
    QLineEdit *Memo1 = nullptr;           // text A on the card
    QLineEdit *Memo2 = nullptr;           // text B on the card
    QLineEdit *Memo3 = nullptr;           // bingo only
    QPushButton *Button5 = nullptr;       // bingo only: "effacer"
    QGroupBox *GroupBox2 = nullptr;       // the cards of the game with their states
    QListView *ListBoxCartes = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The button the chain of Enters through the cells ends on: "Ajouter."
    // for a new card, the change of the card shown for a listed card or a
    // used number.
    QPushButton *cardButton() const;
    // Where the next card starts: the number box, or in append mode (no
    // number typed) the first cell.
    QWidget *nextCardStart() const;
    QLineEdit *firstCell() const;
    // Append mode, after a write: what is typed next is a new card, until
    // the organiser chooses a line again. No line chosen, and the number box
    // back on the highest number in use.
    void newCardAwaited();
    void placeWindow();
    // Every value of the window is read and written through these two, so
    // that the card texts still waiting for a pause in the typing go to the
    // disk before anything reads or replaces them.
    QString setting(const QString &name) const;
    void store(const QString &name, const QString &value);
    QString gamePath() const;
    QString gameName() const;
    void MajCaptionNv();
    void applyTextSettings();
    void applyBoxSetting(QCheckBox *box, const QString &name);
    void numberCheck(bool leaving);
    // The number box checked as before a write; the number, or 0 after a notice.
    int checkedNumber();
    bool cardChecked(bool emptyColumns);
    void showProblem(const EntryProblem &problem);
    // The write failure box; `reason`, when the system gave one, below it.
    void showWriteError(const QString &reason = {});
    bool cellLeft(QLineEdit *cell);
    void loadCard(int number);
    void setCellsEnabled(bool enabled);
    // Stores the card texts once typing pauses; at once when `now`.
    void MemoTxtComptRegistre(bool now);
    void flashDone();
    CardEntryTexts entryTexts() const;
    bool writeSlot(int number, const QString &cells);
    int selectedNumber() const;

    const ManualCardProfile &m_profile;
    QList<QLineEdit *> m_cells;      // component order
    QLineEdit *m_lastCell = nullptr; // the last the keyboard reaches
    int m_listedCard = 0;            // append mode: the listed card in the cells
    int m_rowBeforeKey = -1;
    QStringListModel *m_list = nullptr;
    QString m_mode;
    QString m_laDate;
    QString PourMemoNom, PourMemoPrenom;
    bool AnnulRemiseZeroYN = false;
    bool m_checkingCell = false;
    bool m_shown = false;
    QTimer m_doneTimer;
    mutable CoalescedSettingsWriter m_textsWriter{CoalescedSettingsWriter::kTypingPauseMs};
};

// The lotto entry window.
class TfrmCreaMan : public ManualEntryWindow {
public:
    explicit TfrmCreaMan(QWidget *parent = nullptr)
        : ManualEntryWindow(ManualCardProfile::forLotto(), parent)
    {
    }
};

// The bingo entry window.
class TFrmBmc : public ManualEntryWindow {
public:
    explicit TFrmBmc(QWidget *parent = nullptr)
        : ManualEntryWindow(ManualCardProfile::forBingo(), parent)
    {
    }
};
