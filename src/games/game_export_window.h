#pragma once

#include "games/file_copy_window.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

// Export of one game into a folder of the user's choice and import of a game
// file into the games folder. The sequences are in game_exchange.h; the
// window holds the choices and refreshes the main window's list at close.
class TfrmExpVx : public QDialog {
public:
    explicit TfrmExpVx(QWidget *parent = nullptr);

    // The folder and file choosers (tests replace them); they give an empty
    // text when cancelled.
    std::function<QString(QWidget *parent, const QString &current)> chooseFolder;
    std::function<QString(QWidget *parent)> chooseFile;

    void MajCaption();
    void MajCaptionNv();
    void CreationListeCarteCbx();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    QGroupBox *GroupBox1 = nullptr;    // "SAUVEGARDE"
    QComboBox *ComboBox1 = nullptr;    // the game to save
    QPushButton *Button1 = nullptr;    // "Sauvegarder ce Tirage."
    QGroupBox *GroupBox2 = nullptr;    // "Dossier de sauvegarde"
    QPushButton *Button2 = nullptr;    // "Parcourir ...": chooses the backup folder
    QLabel *Label1 = nullptr;          // the chosen backup folder
    QGroupBox *GroupBox3 = nullptr;    // "RESTAURATION"
    QGroupBox *GroupBox4 = nullptr;    // "Tirage à restaurer (fichiers *.dat)"
    QPushButton *Button3 = nullptr;    // "Parcourir ...": chooses the file to restore
    QLabel *Label2 = nullptr;          // the chosen file to restore
    QPushButton *Button4 = nullptr;    // "Restaurer ce Fichier."
    QStatusBar *sStatusBar1 = nullptr; // bottom status bar
    TFileCopy FileCopy1;               // copies the game file either way, with progress

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    bool m_shown = false;
};
