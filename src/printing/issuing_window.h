#pragma once

#include "games/game_creation.h"
#include "printing/card_issuing.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMainForm;

// The issuing window: issues the next available cards of an automatic game
// with their texts and prints them with a layout model or a predefined style.
// The rules live in card_issuing.h; this class wires the widgets to them.
class TfrmCreaCar : public QDialog {
public:
    explicit TfrmCreaCar(QWidget *parent = nullptr);
    ~TfrmCreaCar() override;

    // Prepares the window: texts emptied, game list chosen from the main
    // window's position "ClicLB", game change run.
    void initialFrm();
    // True when no game can be offered.
    bool CtrleCbxVide() const;

    // Prints: with "N" `RensSL` holds card numbers of the chosen game, with
    // any other value ready card lines (previews).
    void Impression(const QStringList &RensSL, const QString &AperYN);

    // Handlers.
    void Button1Click(); // "VALIDER"
    void CbxNomTirageChange();
    void CbxStylPersoChange();
    void ChkCpnClick();
    void RbtPreDefClick();
    void RbtStylPersClick();
    void EdtNbCartExit();
    void BtnCrCartApercuStyleClick();
    void BtnApercPreDefClick();
    void BtnCrCartStyleNouveauClick();
    void BtnInfoDieseClick();
    void BtnAideClick();
    void InfCbClick();
    void InfosTextesClick();
    // Warns when the chosen barcode corner leaves some card of the chosen
    // layout without room for its code; false then.
    bool checkBarcodeRoom();

    // The kind of the chosen game.
    GameKind gameKind() const { return m_kind; }
    issuing::IssueTexts texts() const;

    // Shows a prepared print window; modal by default. Tests put their own.
    std::function<void(TMainForm &)> showPrintWindow;
    // Opens the layout designer modally; the button stays disabled while no
    // designer is registered.
    static std::function<void(QWidget *parent)> &layoutDesignerOpener();

    QComboBox *CbxNomTirage = nullptr;
    QComboBox *CbxCodeBarre = nullptr;
    QPushButton *InfCb = nullptr;
    QLabel *Lbl1 = nullptr;   // "Indiquer le nombre de cartons à créer"
    QLabel *Label1 = nullptr; // "Créer / Imprimer", before the quantity
    QLineEdit *EdtNbCart = nullptr;
    QLabel *Label2 = nullptr; // "cartons de jeu pour ce tirage.", after the quantity
    QPushButton *BtnValiderHautLk = nullptr;
    QLabel *Lbl2 = nullptr; // "Textes sur les cartes "
    QLineEdit *EdtTxtCmtHaut = nullptr;
    QLineEdit *EdtTxtCmtBas = nullptr;
    QPushButton *BtnInfoDiese = nullptr;
    QPushButton *BtnEffacerCmt = nullptr;
    QLabel *Lbl3 = nullptr; // "Textes sur les coupons"
    QLineEdit *EdtCpnHaut = nullptr;
    QLineEdit *EdtCpnBas = nullptr;
    QCheckBox *ChkCpn = nullptr;
    QPushButton *BtnEffacerCpn = nullptr;
    QRadioButton *RbtStylPers = nullptr;
    QComboBox *CbxStylPerso = nullptr;
    QPushButton *InfosTextes = nullptr;
    QPushButton *BtnCrCartApercuStyle = nullptr;
    QPushButton *BtnCrCartStyleNouveau = nullptr;
    QRadioButton *RbtPreDef = nullptr;
    QComboBox *CbxStylePreDef = nullptr;
    QPushButton *BtnAide = nullptr;
    QPushButton *BtnApercPreDef = nullptr;
    QPushButton *BtnValider = nullptr;
    QLabel *LblTp = nullptr; // hidden: "US" bingo, empty lotto

    // Window state.
    QString nomf;
    QString Capacite;
    QString LaDate;
    QStringList Imptp;
    QStringList TSLFICT_LT, TSLFICT_BNG;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MajCaptionNv();
    void fillModelList();
    void presetCardTexts();
    void selectModel(int index);
    void reportIssue(const issuing::IssueOutcome &outcome);
    issuing::PrintPlan chosenPlan() const;
    // The corner of the codes the cards will carry; empty when none.
    QString chosenCorner() const;
    // Before `quantity` cards are issued: a plan that can't print them is
    // refused, and codes that would be missing are told; false when the
    // organiser goes back.
    bool printableAsAsked(int quantity);
    void help(const QString &french, const QString &english);
    QString chosenGame() const;

    GameKind m_kind = GameKind::Lotto;
    bool m_filling = false;  // lists being filled by the program
    bool m_prepared = false; // prepared for this showing
    // Cards the organiser was told would print without their code, before
    // they were issued; their print says it again only if it finds another
    // count.
    int m_missingCodesTold = 0;
};
