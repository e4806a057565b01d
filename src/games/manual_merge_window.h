#pragma once

#include "games/manual_merge.h"
#include "shell/button_keys.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTreeWidget;
class QTreeWidgetItem;

// The merge of manual games: lists the manual games of one kind with their
// state and origin, lets the user check 2 to 10 of them, brings files from
// other PCs in through the integration, and merges the checked ones into a
// new game. The rules are in manual_merge.h; this window wires the widgets.
class TFrmFusionTirage : public QDialog {
public:
    explicit TFrmFusionTirage(QWidget *parent = nullptr);

    // The kind to merge, set by the opener before showing (`RadB_Loto` or
    // `RadB_Bingo` checked).
    void setBingo(bool bingo);
    bool bingo() const;
    // The listing's progress (files seen, their number); the hub's gauge.
    std::function<void(int seen, int total)> listingProgress;
    // Shows the extraction and integration windows; the program's modal
    // runner when empty.
    std::function<void(QDialog &window, const QString &className)> showChild;

    void CreationListeFichiersManuels();
    void RemplissageLW();
    void ListerUniqueShaNmMajLW();
    void sListview1Click(QTreeWidgetItem *item);
    int ComptageLWChecked() const;
    void BtnLanctFusionClick();
    void BtnLanctExtractionClick();
    void BtnLanctIntegrationClick();
    void BtnAjoutFichParcourirClick();
    void BtnAideClick();
    void ChargtLBFus();

    // Handed over by the integration window.
    QString Nom_Fich_AIntegrer;
    QString Chem_Fich_AIntegrer;
    QString Sha_Fich_AIntegrer;

    const QList<MergeRow> &rows() const { return m_rows; }
    const QStringList &errorLines() const { return TST_LIST_ERR; }
    // True while the list is built or a merge runs: the window takes no input.
    bool isBusy() const { return m_busy; }

    QGroupBox *sGroupBox1 = nullptr; // "Nom du nouveau jeu .": name, kind and start of the merge
    QLabel *LblNomNouveauTirage = nullptr;
    QLineEdit *EdtNomNouveauTirage = nullptr;
    QPushButton *BtnLanctFusion = nullptr;
    QRadioButton *RadB_Loto = nullptr;
    QRadioButton *RadB_Bingo = nullptr;
    QPushButton *BtnLanctExtraction = nullptr;
    QPushButton *BtnLanctIntegration = nullptr;
    QPushButton *BtnAide = nullptr;
    QLabel *LblInfos = nullptr;
    QLabel *LblInfosSelLW = nullptr;
    QTreeWidget *sListView1 = nullptr; // the games and card files to merge
    QLabel *LblErreurs = nullptr;
    QListView *LstBoxErreurs = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void MajCaptionNv();
    void addRow(const MergeRow &row);
    void setBusy(bool busy);
    void openChild(QDialog &window, const QString &className);

    QWidget *m_content = nullptr;
    QList<MergeRow> m_rows;
    QStringList TST_LIST_ERR;
    QStringListModel *m_errors = nullptr;
    bool m_shown = false;
    bool m_busy = false;
    std::optional<DisabledWhileWorking> m_contentBusy;
};
