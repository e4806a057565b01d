#pragma once

#include "sales/direct_sale.h"

#include <QDialog>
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
    void MemoChanged(); // key release in, or leaving, either card-text field
    void Edit1OnExit(); // leaving the price field
    // Key release in the quantity field (a Qt key code).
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
    QComboBox *ComboBox1 = nullptr; // games
    QGroupBox *GroupBox2 = nullptr;
    QLineEdit *Edit9 = nullptr; // quantity
    QPushButton *Button1 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr; // "<< Prix >>" and the total
    QGroupBox *GroupBox5 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    QGroupBox *GroupBox8 = nullptr;
    QLabel *Label11 = nullptr;
    QRadioButton *RadioButton9 = nullptr, *RadioButton10 = nullptr;
    QLineEdit *Memo1 = nullptr, *Memo2 = nullptr, *Memo3 = nullptr, *Memo4 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // unit price
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QGroupBox *GroupBox7 = nullptr;
    QRadioButton *RadioButton5 = nullptr, *RadioButton6 = nullptr, *RadioButton7 = nullptr,
                 *RadioButton8 = nullptr;
    QGroupBox *GroupBox9 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QGroupBox *GroupBox10 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QGroupBox *GroupBox11 = nullptr;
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
    bool m_quantityEdited = false; // changed since the field was last left
    FieldState m_priceState = FieldState::Neutral;
    bool m_opened = false;
    bool m_changingGame = false;
};
