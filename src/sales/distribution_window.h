#pragma once

#include "games/game_header.h"
#include "sales/card_distribution.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <memory>

class BarcodeKeyFilter;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTreeWidget;

// The distribution of cards to players: hands issued cards of a game to a
// typed player or one from a player base, and takes them back. The rules
// live in card_distribution.h and player_base.h; this class wires widgets.
class TfrmGestDist : public QDialog {
public:
    explicit TfrmGestDist(QWidget *parent = nullptr);
    ~TfrmGestDist() override;

    void initialFrm();
    void CreationListeCarteCbx();
    void ComboBox1Change();
    void ChargtLB(CardState state);
    void ListBox1Click();
    void VerActSL();
    void Button3Click(); // distribute
    void Button1Click(); // take back
    void MajLWB();
    void clicLW();
    void Button10Click(); // delete the chosen player
    void EditKeyUpLW();
    void Button5Click(); // the player-base window
    void ProcessBarcodeMessage(QChar typed);
    void OnBarcode(const QString &BarCode);
    void Timer1Timer();
    void BtnBarcodeClick();

    // The selected card numbers, in list order.
    QStringList selectedCards() const;
    bool barcodeHookInstalled() const { return m_hook != nullptr; }

    QComboBox *ComboBox1 = nullptr;
    QListView *ListBox1 = nullptr;
    QGroupBox *GBL = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button10 = nullptr, *BtnBarcode = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit11 = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr,
              *Edit7 = nullptr, *Edit8 = nullptr, *Edit10 = nullptr;
    QLineEdit *Edit9 = nullptr, *EdtEvacuerCodeBarre = nullptr;
    QLabel *Label10 = nullptr;
    QTreeWidget *ListView1 = nullptr;
    QTimer Timer1;

    // Shows the player-base window; replaced in tests.
    std::function<void()> showPlayerBaseWindow;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void MajCaptions();
    void updateSelectionCaption();
    QString gamePath() const;
    QString basePath() const;
    HolderDetails typedPlayer() const;
    void setTypedPlayer(const HolderDetails &d);
    QList<QLineEdit *> editFields() const;
    void finishOperation();

    bool m_initialised = false;
    QString m_barcodeId; // read once per change of game
    ScanBuffer m_scan;
    distribution::CardTable m_table;
    QStringListModel *m_cards = nullptr;
    std::unique_ptr<BarcodeKeyFilter> m_hook;
};
