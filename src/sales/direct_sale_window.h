#pragma once

#include "sales/direct_sale.h"
#include "shell/coalesced_settings_writer.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMainForm;

// The direct sale: sells the next cards of a game to a buyer at the door and
// prints them at once. The rules live in direct_sale.h; this class wires the
// widgets to them and keeps the options in the settings store the moment a
// choice changes.
class TfrmVDir : public QDialog {
public:
    explicit TfrmVDir(QWidget *parent = nullptr);
    ~TfrmVDir() override;

    // The opening; runs when the window is first shown.
    void initialFrm();

    // Handlers.
    void ComboBox1Change();
    void Button1Click(); // "<< Valider >>"
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();
    void RadioButton10Click();
    void RbtStylePreDefClick();
    void RbtStylePersoClick();
    void CheckBox2Click();
    // A key let go in, or the leaving of, either card-text field: the texts
    // are stored once typing pauses, at once when the field is left.
    void MemoChanged(bool leaving = false);
    void Edit1OnExit(); // leaving the price field
    // Release in the quantity field of a key pressed there (a Qt key code).
    void EditKeyUp(int key);

    // The sale of a validated quantity; the print of the sold cards.
    void ValidCrDir(int quantity);
    void Impression(const QStringList &RensSL);

    // Shows a painted print window with its preview; prints one at once.
    // Both are replaced in tests.
    std::function<void(TMainForm &)> showPrintWindow;
    std::function<void(TMainForm &)> printAtOnce;

    // The quantity field's colour: white, green when valid, red on an error.
    enum class FieldState { Neutral, Valid, Invalid };
    FieldState quantityState() const { return m_quantityState; }
    FieldState priceState() const { return m_priceState; }

    GameKind gameKind() const;
    directsale::PrintMode printMode() const;

    // Controls.
    QComboBox *ComboBox1 = nullptr;               // games
    QGroupBox *GroupBox2 = nullptr;               // "Quantité"
    QLineEdit *Edit9 = nullptr;                   // quantity
    QPushButton *Button1 = nullptr;               // "<< Valider >>": sells the quantity
    QLabel *Label9 = nullptr, *Label10 = nullptr; // "<< Prix >>" and the total
    QGroupBox *GroupBox5 = nullptr;               // "Renseignements (facultatifs)": the buyer
    QLineEdit *Edit2 = nullptr;                   // buyer's "Nom"
    QLineEdit *Edit3 = nullptr;                   // buyer's "Prénom"
    QLineEdit *Edit4 = nullptr;                   // buyer's "Tèl."
    QLineEdit *Edit5 = nullptr;                   // buyer's "Adr 1"
    QLineEdit *Edit6 = nullptr;                   // buyer's "Adr 2"
    QLineEdit *Edit7 = nullptr;                   // buyer's "CP"
    QLineEdit *Edit8 = nullptr;                   // buyer's "Ville"
    QGroupBox *GroupBox8 = nullptr;        // "Infos sur cartes ...": texts printed on the cards
    QLabel *Label11 = nullptr;             // "Textes personnalisables >>>"
    QRadioButton *RadioButton9 = nullptr;  // card texts "Oui"
    QRadioButton *RadioButton10 = nullptr; // card texts "Non"
    QLineEdit *Memo1 = nullptr;            // card text A
    QLineEdit *Memo2 = nullptr;            // card text B
    QLineEdit *Memo3 = nullptr;            // coupon text A
    QLineEdit *Memo4 = nullptr;            // coupon text B
    QGroupBox *GroupBox4 = nullptr; // "Avertissement si oubli infos titulaire (renseignements ...)"
    QRadioButton *RadioButton1 = nullptr; // warning "Activer"
    QRadioButton *RadioButton2 = nullptr; // warning "Désactiver (Pas d'avertissement)."
    QGroupBox *GroupBox3 = nullptr;       // "Infos Prix"
    QLabel *Label1 = nullptr;             // "Prix Unitaire"
    QLineEdit *Edit1 = nullptr;           // unit price
    QRadioButton *RadioButton3 = nullptr; // price "Activer"
    QRadioButton *RadioButton4 = nullptr; // price "Désactiver"
    QGroupBox *GroupBox7 = nullptr;       // "Impression cartes après << validation >>"
    QRadioButton *RadioButton5 = nullptr; // print "Demande."
    QRadioButton *RadioButton6 = nullptr; // print "Oui, aperçu."
    QRadioButton *RadioButton7 = nullptr; // print "Non, jamais."
    QRadioButton *RadioButton8 = nullptr; // print "Oui, sans aperçu."
    QGroupBox *GroupBox9 = nullptr;       // "Zone de texte sur les cartes" (bingo)
    QCheckBox *CheckBox1 = nullptr;       // "Retirer la zone de texte."
    QGroupBox *GroupBox10 = nullptr;      // "Option d'impression:"
    QCheckBox *CheckBox2 = nullptr;       // "Ajouter coupons"
    QGroupBox *GroupBox11 = nullptr;      // "Styles - cartes"
    QRadioButton *RbtStylePreDef = nullptr, *RbtStylePerso = nullptr;
    QComboBox *CbxStylePreDef = nullptr, *CbxStylePerso = nullptr;
    QLabel *LblTp = nullptr; // hidden: "US" bingo, empty lotto
    QLabel *GameLabel = nullptr;

    // Window state.
    QString nomf;
    QString Capacite;
    QString TypTir;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void MajCaptionNv();
    void restoreOptions();
    void Nettoyage();
    void CreationListeCbxPresentationVte();
    void setQuantityState(FieldState state);
    void setPriceState(FieldState state);
    // Selects a radio button as the opening does: its handler runs.
    using Handler = void (TfrmVDir::*)();
    // Each option button with the handler its click runs.
    QList<std::pair<QRadioButton *, Handler>> radioHandlers() const;
    void select(QRadioButton *button);
    bool quantityKeyPress(QKeyEvent *event);
    // Notes a key pressed in a field; tells whether a key let go there was
    // pressed there.
    void noteKeyDown(QObject *field, const QKeyEvent *event);
    bool takeKeyDown(QObject *field, const QKeyEvent *event);
    // "0", as the opening and each sale leave the quantity.
    void resetQuantity();
    // Checks a quantity that changed since the last check; false when the
    // key handling ends there.
    bool checkChangedQuantity();
    bool priceKeyPress(QKeyEvent *event);
    // The total; false when it could not be shown (a refusal was told, and at
    // a validation also an unreadable price).
    bool MakeCalc(bool validating);
    bool refuseQuantity();
    QString chosenGame() const;
    directsale::Buyer buyer() const;
    directsale::SaleTexts saleTexts() const;
    void reportSale(const directsale::SaleOutcome &outcome, int quantity);

    FieldState m_quantityState = FieldState::Neutral;
    QString m_checkedQuantity;     // the quantity as last checked
    QString m_quantityAsFound;     // the quantity when the field was last reset or left
    bool m_quantityEdited = false; // typed into since the field was last reset or left
    // The keys pressed in a watched field and not let go yet: only their
    // release is a key up there. Compared, never used as an object.
    const QObject *m_keysField = nullptr;
    QSet<qint64> m_keysDown;
    FieldState m_priceState = FieldState::Neutral;
    bool m_opened = false;
    bool m_placed = false; // sized and centred at the first show
    bool m_changingGame = false;
    CoalescedSettingsWriter m_textsWriter{CoalescedSettingsWriter::kTypingPauseMs};
};
