#pragma once

#include "games/file_copy_window.h"
#include "games/fusion_exchange.h"

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

// The extraction of a manual game for a merge on another PC, opened by the
// merge window on the game it names. The sequence is in fusion_exchange.h.
class TAAExtraireFRM : public QDialog {
public:
    explicit TAAExtraireFRM(QWidget *parent = nullptr);

    // The folder browser (tests replace it); empty when cancelled.
    std::function<QString(QWidget *parent)> chooseFolder;

    void MajCaptionNv();
    void BtnParcourirExtractionClick();
    void BtnTerminerExtractionClick();

    QGroupBox *sGroupBox1 = nullptr; // "DESTINATION DU FICHIER A EXTRAIRE"
    QLabel *LblInfo = nullptr;
    QLabel *LblNomFichierSelectionLW = nullptr; // set by the opener
    QPushButton *BtnParcourirExtraction = nullptr;
    QGroupBox *sGroupBox2 = nullptr; // "Localisation du chemin de destination"
    QLabel *LblLocalDossier = nullptr;
    QGroupBox *sGroupBox3 = nullptr; // choose the folder, then "Terminer l'extraction."
    QPushButton *BtnTerminerExtraction = nullptr;
    QLabel *LblInfoExtraction = nullptr;
    TFileCopy FileCopy1; // copies the extracted file, with progress

protected:
    void showEvent(QShowEvent *event) override;
};

// The integration of a file extracted on another PC: checks it and hands it
// to the merge window that opened it.
class TZZIntegrerFrm : public QDialog {
public:
    explicit TZZIntegrerFrm(QWidget *parent = nullptr);

    // "Lt" or "Bn": the kind of the merge, set by the opener.
    QString TypeJeuIntgr;
    // Receives the accepted file; set by the opener.
    std::function<void(const fusionexchange::IntegratedFile &)> handOver;
    // The open dialog (tests replace it); empty when cancelled.
    std::function<QString(QWidget *parent)> chooseFile;

    void MajCaptionNv();
    void BtnParcourirIntegrerClick();
    void BtnTerminerIntegrationClick();

    QGroupBox *sGroupBox1 = nullptr; // "INTÉGRER UN NOUVEAU FICHIER [FUSION]"
    QGroupBox *sGroupBox2 = nullptr; // where the file to integrate is
    QPushButton *BtnParcourirIntegrer = nullptr;
    QLabel *LblCheminDossierIntegration = nullptr;
    QLabel *Lbl_InfoX = nullptr;
    QLabel *LblNomFichierIntegration = nullptr;
    QPushButton *BtnTerminerIntegration = nullptr;
    QLabel *LblInfoIntegration = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
