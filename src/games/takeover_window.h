#pragma once

#include "games/file_copy_window.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;

// Takeover of the files of older editions: one kind of data at a time, the
// entries of its older folders, and the chosen one brought into the current
// data folder. The sequences are in older_editions.h; the window holds the
// choices and refreshes the main window's game list at close.
class TFrmRecup : public QDialog {
public:
    explicit TFrmRecup(QWidget *parent = nullptr);

    void MajCaptionNv() {}
    // Refills the list for the checked kind (`Creation_CartesJeux` …).
    void CreationListeKind(int kind);
    void Btn_RecupererClick();

    QLabel *Heading = nullptr;
    QGroupBox *GroupKinds = nullptr;
    QRadioButton *Rbt_Cartes = nullptr;
    QRadioButton *Rbt_PersoPres = nullptr;
    QRadioButton *Rbt_Adresses = nullptr;
    QRadioButton *Rbt_Images = nullptr;
    QRadioButton *Rbt_Affiches = nullptr;
    QRadioButton *Rbt_Resultat = nullptr;
    QRadioButton *Rbt_Tombola_Bases = nullptr;
    QRadioButton *Rbt_Tombola_Modele = nullptr;
    QRadioButton *Rbt_MasquesBNG = nullptr;
    QGroupBox *GroupFiles = nullptr;
    QComboBox *ComboBox1 = nullptr; // the older files of the chosen kind
    QPushButton *Btn_Recuperer = nullptr;
    QStatusBar *sStatusBar1 = nullptr; // bottom status bar
    TFileCopy FileCopy1;               // copies the chosen older file, with progress

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int checkedKind() const;

    QButtonGroup *m_kinds = nullptr;
    bool m_shown = false;
};
