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
    // Whether scans are taken (barcodes on); the fields are swept either way.
    bool barcodeHookInstalled() const { return m_takesScans; }

    QComboBox *ComboBox1 = nullptr; // the game
    QListView *ListBox1 = nullptr;  // the cards shown: distributed or not
    QGroupBox *GBL = nullptr;
    QRadioButton *RadioButton1 = nullptr; // "Oui": add the holder to the player base
    QRadioButton *RadioButton2 = nullptr; // "Non": don't add the holder
    QRadioButton *RadioButton3 = nullptr; // "Dist.": show the distributed cards
    QRadioButton *RadioButton4 = nullptr; // "Non Dist.": show the cards not distributed
    QPushButton *Button1 = nullptr;       // "Annuler distribution" of the selected cards
    QPushButton *Button2 = nullptr;       // "Tous": clears the player search
    // "Valider / Modifier": distributes the selected cards to the holder
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;  // "Aide"
    QPushButton *Button5 = nullptr;  // "Créer-Selection base": chooses the player base
    QPushButton *Button10 = nullptr; // "Suppr. Enrgt.": deletes the selected player from the base
    QPushButton *BtnBarcode = nullptr;
    QLineEdit *Edit1 = nullptr;       // first card of the range to select
    QLineEdit *Edit2 = nullptr;       // last card of the range to select
    QLineEdit *Edit11 = nullptr;      // card series to select
    QLineEdit *Edit3 = nullptr;       // holder's name
    QLineEdit *Edit4 = nullptr;       // holder's first name
    QLineEdit *Edit5 = nullptr;       // holder's address line 1
    QLineEdit *Edit6 = nullptr;       // holder's address line 2
    QLineEdit *Edit7 = nullptr;       // holder's postcode
    QLineEdit *Edit8 = nullptr;       // holder's town
    QLineEdit *Edit10 = nullptr;      // holder's phone
    QLineEdit *Edit9 = nullptr;       // search of a player by the start of the name
    QLabel *Label10 = nullptr;        // name of the chosen player base
    QTreeWidget *ListView1 = nullptr; // the players of the chosen base
    QTimer Timer1;                    // clears the range fields shortly after a scan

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
    // The end of a hand-out or a take-back once the game was opened for it
    // (or refused to open), whatever came of it.
    void finishOperation();

    bool m_initialised = false;
    QString m_barcodeId; // read once per change of game
    ScanBuffer m_scan;
    distribution::CardTable m_table;
    QStringListModel *m_cards = nullptr;
    std::unique_ptr<BarcodeKeyFilter> m_hook;
    bool m_takesScans = false;
};
