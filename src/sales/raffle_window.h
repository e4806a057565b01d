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
    QLineEdit *Edit13 = nullptr;
    QPushButton *Button2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *sButton2 = nullptr, *sButton3 = nullptr, *sButton4 = nullptr;

    // Model page.
    QLabel *sPanel1 = nullptr;
    QGroupBox *GroupBoxPreview = nullptr, *GroupBoxFields = nullptr;
    PreviewPane *PrintPreview1 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit77 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr,
              *Edit15 = nullptr;
    QLabel *LabelL1 = nullptr, *LabelL2 = nullptr, *LabelL3 = nullptr, *LabelL4 = nullptr,
           *LabelL5 = nullptr;
    QPushButton *sButton7 = nullptr, *sButton1 = nullptr, *sButton6 = nullptr;

    // Printing page.
    QLabel *sPanel6 = nullptr;
    QGroupBox *GroupBoxSelection = nullptr, *GroupBoxList = nullptr, *GroupBoxShown = nullptr,
              *GroupBoxNew = nullptr;
    QLabel *LabelFrom = nullptr, *LabelTo = nullptr, *LabelSeries = nullptr,
           *LabelReprint = nullptr, *LabelQuantity = nullptr;
    QLineEdit *Edit111 = nullptr, *Edit222 = nullptr, *Edit1111 = nullptr, *Edit14 = nullptr;
    QListView *sListBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QPushButton *sButton5 = nullptr, *Button3 = nullptr;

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
