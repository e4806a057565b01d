#pragma once

#include "games/game_creation.h"
#include "printing/reprint.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class TMainForm;

// The card picture of the reprint window: a black frame holding a white
// panel with 27 lotto or 25 bingo number panels, laid out from the size of
// the card area.
class ReprintCardPicture : public QWidget {
public:
    explicit ReprintCardPicture(QWidget *parent = nullptr);

    void setKind(GameKind kind);
    GameKind kind() const { return m_kind; }
    // Every panel shows "XX".
    void showEmpty();
    // The cells of a card line; damaged lines show what they hold.
    void showCard(const QString &cardLine);
    QLabel *panel(int k) const { return m_panels.value(k - 1); } // k from 1
    const reprint::PictureGeometry &geometry() const { return m_geometry; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void paintPanel(QLabel *panel, const reprint::CellView &view);

    GameKind m_kind = GameKind::Lotto;
    QFrame *m_frame = nullptr;
    QFrame *m_white = nullptr;
    QList<QFrame *> m_cells;
    QList<QLabel *> m_panels;
    reprint::PictureGeometry m_geometry;
};

// Viewing and reprinting the issued cards of a game.
class TfrmReedit : public QDialog {
public:
    explicit TfrmReedit(QWidget *parent = nullptr);

    void initialFrm();
    void MajCaption();
    void CreationListeCarteCbx();
    void ComboBox1Change();
    void ListBox1Click();
    void ListBox2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RbtStylePersoClick();
    void RbtStylePreDefClick();
    void CbxStylePersoChange();
    void CbxStylePreDefChange();
    void EditKeyUp();
    void Button2Click();
    void BtnCreaNvStyleClick();
    void BtnLant_IMPClick();
    void Button6Click();
    void Button3Click();
    void Button4Click();
    void CreationListeCbxPresentation();

    GameKind gameKind() const { return m_kind; }
    const QStringList &ITG() const { return m_ITG; }
    const QStringList &ITGED() const { return m_ITGED; }
    const reprint::ReprintGame &game() const { return m_game; }

    // Shows a prepared print window; modal by default. Tests put their own.
    std::function<void(TMainForm &)> showPrintWindow;

    QComboBox *ComboBox1 = nullptr; // the game whose cards are reprinted
    QComboBox *CbxCodeBarre = nullptr;
    QGroupBox *GroupBox1 = nullptr;       // card list
    QListView *ListBox1 = nullptr;        // the game's cards
    QPushButton *Button1 = nullptr;       // "Voir tous les cartons ..."
    QGroupBox *GroupBox2 = nullptr;       // batches
    QListView *ListBox2 = nullptr;        // the printing or sale batches of the game
    QRadioButton *RadioButton1 = nullptr; // "Éditions": batches by printing
    QRadioButton *RadioButton2 = nullptr; // "Ventes": batches by sale
    QLabel *Label1 = nullptr;             // "Du Carton N°"
    QLabel *Label2 = nullptr;             // "au carton N°"
    QLabel *Label11 = nullptr;            // "Série"
    QLabel *LblChoix = nullptr;
    QLabel *LblGame = nullptr;
    QLineEdit *Edit1 = nullptr;     // first card of the range to select
    QLineEdit *Edit2 = nullptr;     // last card of the range to select
    QLineEdit *Edit11 = nullptr;    // card series to select
    QPushButton *Button2 = nullptr; // "Aide"
    QLabel *Label3 = nullptr;       // "Carte N°" of the card shown
    ReprintCardPicture *Picture = nullptr;
    QRadioButton *RbtStylePreDef = nullptr;
    QComboBox *CbxStylePreDef = nullptr;
    QRadioButton *RbtStylePerso = nullptr;
    QComboBox *CbxStylePerso = nullptr;
    QPushButton *BtnCreaNvStyle = nullptr;
    QPushButton *BtnLant_IMP = nullptr;
    QPushButton *Button6 = nullptr; // "Imprimer la LISTE"
    QPushButton *Button3 = nullptr; // "Imprimer 6 cartes / page" (lotto)
    QPushButton *Button4 = nullptr; // "Imp. 6 cartes / page" (bingo)

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString gameName() const;
    void setCards(const QStringList &numbers);
    void setBatches(const QStringList &batches);
    void refillBatches();
    void selectRememberedModel(const QString &name);
    void Print(reprint::Button button);
    bool barcodesOn() const;

    reprint::ReprintGame m_game;
    QStringList m_ITG;
    QStringList m_ITGED;
    QStringListModel *m_cardsModel = nullptr;
    QStringListModel *m_batchModel = nullptr;
    QString m_nomf;
    GameKind m_kind = GameKind::Lotto;
    bool m_shown = false;
    bool m_filling = false;
};
