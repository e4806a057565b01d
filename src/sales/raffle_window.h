#pragma once

#include "printing/page_document.h"
#include "printing/raffle_ticket_painter.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class PreviewPane;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QStringListModel;
class TMainForm;
class TTombolaModele;

// The raffle window: creates raffles, words their ticket with a live
// preview, and prints new tickets or chosen ones again. Three pages whose
// tabs are hidden; the buttons move between them.
class TFrmTbl : public QDialog {
public:
    explicit TFrmTbl(QWidget *parent = nullptr);
    ~TFrmTbl() override;

    // Pages.
    QStackedWidget *PageControl = nullptr;
    QWidget *sTabSheet1 = nullptr; // ticket model
    QWidget *sTabSheet2 = nullptr; // raffles
    QWidget *sTabSheet3 = nullptr; // printing
    void setActivePage(QWidget *page);
    QWidget *activePage() const;

    // Raffle page.
    QLabel *sPanel3 = nullptr;
    QGroupBox *GroupBoxCreation = nullptr, *GroupBoxChoice = nullptr;
    QLineEdit *Edit13 = nullptr;     // name of the new raffle
    QPushButton *Button2 = nullptr;  // "Créer un jeu de billet"
    QComboBox *ComboBox1 = nullptr;  // the raffle to change, delete or print
    QPushButton *sButton2 = nullptr; // "Modifier": the chosen raffle's ticket model
    QPushButton *sButton3 = nullptr; // "Supprimer": the chosen raffle
    QPushButton *sButton4 = nullptr; // "Imprimer des billets" of the chosen raffle

    // Model page.
    QLabel *sPanel1 = nullptr;
    QGroupBox *GroupBoxPreview = nullptr, *GroupBoxFields = nullptr;
    PreviewPane *PrintPreview1 = nullptr; // preview of the ticket
    QLineEdit *Edit2 = nullptr;           // ticket's organiser
    QLineEdit *Edit3 = nullptr;           // ticket's event
    QLineEdit *Edit4 = nullptr;           // ticket line L1
    QLineEdit *Edit5 = nullptr;           // ticket line L2
    QLineEdit *Edit6 = nullptr;           // ticket line L3
    QLineEdit *Edit7 = nullptr;           // ticket line L4
    QLineEdit *Edit77 = nullptr;          // ticket line L5
    QLineEdit *Edit8 = nullptr;           // ticket line 6
    QLineEdit *Edit9 = nullptr;           // ticket line 7
    QLineEdit *Edit10 = nullptr;          // stub's organiser
    QLineEdit *Edit11 = nullptr;          // stub's place
    QLineEdit *Edit12 = nullptr;          // stub's date
    QLineEdit *Edit15 = nullptr;          // stub's line, stored but never printed
    QLabel *LabelL1 = nullptr;            // "L1"
    QLabel *LabelL2 = nullptr;            // "L2"
    QLabel *LabelL3 = nullptr;            // "L3"
    QLabel *LabelL4 = nullptr;            // "L4"
    QLabel *LabelL5 = nullptr;            // "L5"
    QPushButton *sButton7 = nullptr;      // "Tout Effacer"
    QPushButton *sButton1 = nullptr;      // "Enregistrer et Quitter"
    QPushButton *sButton6 = nullptr;      // "Enregistrer et Imprimer"

    // Printing page.
    QLabel *sPanel6 = nullptr;
    QGroupBox *GroupBoxSelection = nullptr, *GroupBoxList = nullptr, *GroupBoxShown = nullptr,
              *GroupBoxNew = nullptr;
    QLabel *LabelFrom = nullptr, *LabelTo = nullptr, *LabelSeries = nullptr,
           *LabelReprint = nullptr, *LabelQuantity = nullptr;
    QLineEdit *Edit111 = nullptr;         // first ticket of the range to reprint
    QLineEdit *Edit222 = nullptr;         // last ticket of the range to reprint
    QLineEdit *Edit1111 = nullptr;        // ticket series to reprint
    QLineEdit *Edit14 = nullptr;          // "Quantité à imprimer :" of new tickets
    QListView *sListBox1 = nullptr;       // the tickets of the raffle
    QRadioButton *RadioButton1 = nullptr; // "OUI": hide the tickets already printed
    QRadioButton *RadioButton2 = nullptr; // "NON": show them too, to reprint
    QPushButton *sButton5 = nullptr; // ">>  Lancer l'impression.": reprints the selected tickets
    QPushButton *Button3 = nullptr;  // "Créer  / Imprimer" new tickets

    // Operations.
    void MajCaption();
    void CreationListeTombola();
    void ComboBox1Change();
    void Button2Click();  // create a raffle
    bool ModifVerTxt();   // loads the chosen raffle's model into the fields
    void sButton2Click(); // "Modifier"
    void sButton3Click(); // "Supprimer"
    void sButton4Click(); // "Imprimer des billets"
    void LctApercuTbl();  // redraws the ticket preview
    void sButton7Click(); // "Tout Effacer"
    void sButton1Click(); // "Enregistrer et Quitter"
    void sButton6Click(); // "Enregistrer et Imprimer"
    bool MajBdd();        // saves the model; false when nothing was saved
    void ChargtQZV(const QString &state);
    void RadioButton1Click();
    void RadioButton2Click();
    void VerActSL();
    void sButton5Click(); // re-edition of the selected tickets
    void Button3Click();  // new edition
    void Edit14Exit();
    void ImpressionTB(const QStringList &numbers);

    // The texts the tickets print, from the model fields as they stand.
    RaffleTicketTexts ticketTexts() const;
    // The model the fields hold, as it would be saved.
    TTombolaModele modelFromFields() const;
    // The chosen raffle's file name, as the list shows it.
    QString chosenRaffle() const;
    // The five-digit numbers the ticket list holds, in order.
    QStringList listedTickets() const;
    const PageDocument &previewDocument() const { return m_preview; }
    bool quantityRefused() const { return m_quantityRefused; }

    // Shows a prepared print window; modal by default. Tests put their own.
    std::function<void(TMainForm &)> showPrintWindow;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRafflePage();
    void buildModelPage();
    void buildPrintingPage();
    void FormShow();
    bool FormCloseQuery();
    void loadModel(const TTombolaModele &model);
    QList<QLineEdit *> modelEdits() const; // in the order of TTombolaModele::kWordedFields
    void showPrintingPage();
    void setQuantityRefused(bool refused);
    void afterEdition();

    PageDocument m_preview;
    QStringListModel *m_tickets = nullptr;
    bool Passage = false;
    bool m_shown = false;
    bool m_quantityRefused = false;
    bool m_closeConfirmed = false;
};
