#pragma once

#include "sales/holder_fields.h"
#include "sales/sheet_distribution.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class GameFile;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class TMainForm;

// The distribution of the 90-number sheets: hands whole sheets of an
// automatic lotto game to a player, takes them back and prints them six
// cards per landscape page. The rules live in sheet_distribution.h; this
// class wires widgets.
class TfrmGstPlc : public QDialog {
public:
    explicit TfrmGstPlc(QWidget *parent = nullptr);
    ~TfrmGstPlc() override;

    // The opening; false when the window has nothing to show and closes.
    bool FormShow();
    void CreationListeCarteCbx();
    void ComboBox1Change();
    void ChargtLB();
    void RadioButton1Click();
    void RadioButton2Click();
    void Button1Click(); // distribute
    void Button2Click(); // print available sheets
    void Button3Click(); // take back
    void Button4Click(); // print distributed sheets
    void BtnEffacerClick();

    // The card numbers of the sheets selected in the available (or the
    // distributed) list, sheet by sheet.
    QStringList EnumSelLB() const;
    QStringList EnumSelLB2() const;
    const sheets::SheetGame &game() const { return m_game; }

    QComboBox *ComboBox1 = nullptr;       // the game
    QRadioButton *RadioButton1 = nullptr; // "Disponibles": shows the sheets still available
    QRadioButton *RadioButton2 = nullptr; // "Distribuées [en jeu]": shows the distributed sheets
    QListView *ListBox1 = nullptr;        // the available sheets
    QListView *ListBox2 = nullptr;        // the distributed sheets
    QPushButton *Button1 = nullptr; // "Distribuer - Attribuer.": the selected available sheets
    QPushButton *Button2 = nullptr; // "Imprimer [seulement]": the selected available sheets
    QPushButton *Button3 = nullptr; // "Exclure": the selected distributed sheets
    QPushButton *Button4 = nullptr; // "Imprimer.": the selected distributed sheets
    QPushButton *BtnEffacer = nullptr;
    QLineEdit *Edit3 = nullptr;  // holder's name
    QLineEdit *Edit4 = nullptr;  // holder's first name
    QLineEdit *Edit5 = nullptr;  // holder's address line 1
    QLineEdit *Edit6 = nullptr;  // holder's address line 2
    QLineEdit *Edit7 = nullptr;  // holder's postcode
    QLineEdit *Edit8 = nullptr;  // holder's town
    QLineEdit *Edit10 = nullptr; // holder's phone
    QRadioButton *RbtnInfoCarteOUI = nullptr, *RbtnInfoCarteNON = nullptr;
    QLineEdit *Memo1 = nullptr; // text A printed on the sheets
    QLineEdit *Memo2 = nullptr; // text B printed on the sheets

    // Test seams: shows the print window (modal); writes one record of the
    // open game file.
    std::function<void(TMainForm &)> showPrintWindow;
    std::function<bool(GameFile &file, qint64 record, const TCarte &card)> writeRecord;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWidgets();
    void MajCaption();
    QString gamePath() const;
    QStringList selectedSheets(const QListView *list) const;
    void refresh();
    void printCards(GameFile &file, const QStringList &cards);
    void printSelection(const QListView *list);
    sheets::RecordWriter writerFor(GameFile &file);

    bool m_shown = false;
    sheets::SheetGame m_game;
    sheets::SheetGame::Load m_load = sheets::SheetGame::Load::Missing;
    QStringListModel *m_available = nullptr;
    QStringListModel *m_distributed = nullptr;
    QGroupBox *m_gameBox = nullptr, *m_listBox = nullptr, *m_stateBox = nullptr,
              *m_playerBox = nullptr, *m_textBox = nullptr;
    HolderFieldEdits m_holder;
    QList<QLabel *> m_infoLabels; // the explanations beside the lists
};
