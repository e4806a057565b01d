#pragma once

#include "models/element_defaults.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ColourSelector;
class EditedModel;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// What an element frame needs of the designer: the model being edited and
// the redraw of the preview.
class ElementHost {
public:
    virtual ~ElementHost() = default;
    virtual EditedModel &editedModel() = 0;
    // Asks for a redraw from the model; many calls in one event-loop turn
    // give one redraw.
    virtual void EnvoiInfosImpression() = 0;
};

// The operations the designer calls on the frame of an element tab.
class IMyInterface1 {
public:
    virtual ~IMyInterface1() = default;
    // Sets the frame's captions in the current language.
    virtual void TraitementUn() = 0;
    // A picture or a card of a model that was opened: shows its values.
    virtual void TraitementImg(int IntAPorter, const QString &StrInfo) = 0;
    virtual void TraitementCart(int IntAPorter, const QString &StrInfo) = 0;
    // A new picture or card: fills the slot with defaults, then recomputes.
    virtual void TraitementImgInit(int IntAPorter, const QString &StrInfo) = 0;
    virtual void TraitementCartInit(int IntAPorter, const QString &StrInfo) = 0;
};

// The element editor: the values of one card or picture of the model, each
// written into the model as soon as it is accepted, the preview following.
class TAncestorFrame1 : public QWidget, public IMyInterface1 {
public:
    TAncestorFrame1(ElementHost &host, QWidget *parent = nullptr);
    ~TAncestorFrame1() override;

    void TraitementUn() override;
    void TraitementImg(int IntAPorter, const QString &StrInfo) override;
    void TraitementCart(int IntAPorter, const QString &StrInfo) override;
    void TraitementImgInit(int IntAPorter, const QString &StrInfo) override;
    void TraitementCartInit(int IntAPorter, const QString &StrInfo) override;

    // The buttons' actions.
    void CentrageCarte();
    void RepriseCartePreced();
    void CreationListeImgCbx();
    void openPictureLibrary();
    void openHelp(int tab);

    int IdBddPosition = 0;
    QString TYPE_JEU_BN_LT;
    ElementLimits limits;
    QChar elementType() const { return m_type; }

    // Runs a modal dialog of the frame (the picture library, the help);
    // tests replace it.
    static std::function<void(QDialog &)> &runModal();

    // The controls, by their names.
    QTabWidget *PgCtrl1, *PgCtrlPresBas, *PageCtrlImg;
    QLineEdit *EdtLong, *EdtLarg, *EdtGauche, *EdtTop;
    QLineEdit *EdtCaseLong, *EdtCasesLarg, *EdtCasesIntervDrtGch, *EdtCasesIntervHtBas,
        *EdtIntervEntrCasesHrzt, *EdtIntervEntrCasesVrt, *EdtCasesMargeGch, *EdtCasesMargeHaut;
    QLineEdit *EdtTailleNumCases, *EdtComtCases, *EdtTailleTraitCarte, *EdtTailleTraitCases;
    QLineEdit *EdtGauchImage, *EdtHautImage, *EdtImageLong, *EdtImageLargeur;
    QLineEdit *EdtTxtA, *EdtTxtB, *EdtCouponHaut, *EdtCouponBas;
    QCheckBox *ChkCartCaseVisible, *ChkCouponCartCase, *ChkCaseCartVisible, *ChkCouponCaseCart;
    QCheckBox *ChkTxtCasesNmGrasYN, *ChkTxtComtTxGrasYN, *ChkImageVisible;
    QRadioButton *RbtAfficherTxt, *RbtTexteDefaut, *RbtPasDeTexte;
    QComboBox *CbxPoliceNumCases, *CbxPoliceCmtCases, *CbxChoixImage;
    ColourSelector *ClrNumCases, *ClrComtCases, *ClrFondCasePleine, *ClrFondCaseVides,
        *ClrFondCartePleine, *CltTraitCartes, *ClrTraitCases;
    QPushButton *BtnCentrageA;
    QPushButton *BtnCentrageB;
    QPushButton *Btn1; // "Reprise Style": takes the styles of an earlier element (boxes page)
    QPushButton *Btn2; // "Reprise Styles": takes the styles of an earlier element (card page)
    QPushButton *BtnInfosCarte;
    QPushButton *BtnCasesInfos;
    QPushButton *BtnAjoutImage;
    QLabel *LblInfCarteA, *LblInfCarteB, *LblInfCasesA, *LblInfCasesB, *LblInfImgA, *LblInfImgB;
    QLabel *LblIndxMemo, *LblTypeElement;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct NumberEdit;
    struct Controls;
    void buildControls();
    void modelContext();
    void showKindPage(const QString &kind);
    void showCard();
    void showNumbers();
    void showLook();
    void couponLayout();
    void recomputeByKind();
    void recomputePicture();
    void setFlag(pres::Field field, bool on);
    LayoutModel &model();
    QString slotText(pres::Field field) const;

    ElementHost &m_host;
    // The edit being typed in and the model values it had when entered: a
    // refused text gives them back, so that nothing refused stays in force.
    QLineEdit *m_enteredEdit = nullptr;
    QList<int> m_valuesAtEntry;
    QChar m_type;
    QString m_cardKind;
    std::unique_ptr<Controls> m_c;
    QString m_takeOverQuestion, m_takeOverTitle;
};

// Frames are made by class name, as the designer asks for them.
using ElementFrameMaker = std::function<QWidget *(ElementHost &host, QWidget *parent)>;
void registerElementFrame(const QString &className, ElementFrameMaker maker);
// The frame of that class, nullptr when no class has that name.
QWidget *createElementFrame(const QString &className, ElementHost &host, QWidget *parent);
IMyInterface1 *elementInterface(QWidget *frame);
