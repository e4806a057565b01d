#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

// Backup of the whole data folder into a folder of the user's choice and
// restore of such a backup. The sequences are in data_backup.h; the window
// holds the two choices.
class TfrmExp : public QDialog {
public:
    explicit TfrmExp(QWidget *parent = nullptr);

    // The folder and file choosers (tests replace them); they give an empty
    // text when cancelled.
    std::function<QString(QWidget *parent, const QString &current)> chooseFolder;
    std::function<QString(QWidget *parent)> chooseFile;

    void MajCaptionNv();
    void SauvRegistreFichSauvegarde(const QString &folder);
    void BtnParcourirSvgClick();
    void BtnParcourirRestaurClick();
    void BtnLanctSauvgClick();
    void BtnLanctRestaurClick();

    QGroupBox *sGroupBox1 = nullptr; // "SAUVEGARDE"
    QPushButton *BtnLanctSauvg = nullptr;
    QGroupBox *sGroupBox2 = nullptr; // "Localisation du fichier de sauvegarde"
    QPushButton *BtnParcourirSvg = nullptr;
    QLabel *LblCheminSauvgFrm = nullptr;
    QGroupBox *sGroupBox3 = nullptr; // "RESTAURATION"
    QGroupBox *sGroupBox4 = nullptr; // "Localisation du fichier de sauvegarde (fichiers *.zip)"
    QPushButton *BtnParcourirRestaur = nullptr;
    QLabel *LblLocaRestaur = nullptr;
    QPushButton *BtnLanctRestaur = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    bool m_shown = false;
};
