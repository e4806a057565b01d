#pragma once

#include "designer/picture_library.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

// The naming dialog of a picture being added: checks the wanted name and
// hands the cleaned one back. Closing it by its title bar changes nothing.
class TAA_AJ_IMG : public QDialog {
public:
    explicit TAA_AJ_IMG(QWidget *parent = nullptr);

    QString Nom_Dossier; // the library folder, with its trailing "/"
    QLabel *SkLabel1;    // "Affichage de: " the picture's file name
    QLabel *SkLabel2;    // how to size and add the picture
    QLineEdit *Edt_Actuel;
    QLineEdit *Edt_Souhait;
    QPushButton *BtnContinuer;
    // The cleaned name once confirmed; empty otherwise.
    QString confirmedName;

    void confirm();
};

// The picture library window: view, delete and add pictures.
class TFrmChxImage : public QDialog {
public:
    explicit TFrmChxImage(QWidget *parent = nullptr);

    // The source file chosen in the open dialog, empty when cancelled.
    std::function<QString(QWidget *parent)> chooseSourceFile;
    // Runs the naming dialog (modal by default).
    std::function<void(TAA_AJ_IMG &dialog)> runNamingDialog;

    void fillList();
    void viewSelected();
    void openSource();
    void addPicture();
    void deleteSelected();
    void setZoom(int percent);

    PictureAddition addition;
    QString OrgnPresImgLongueurW, OrgnPresImgLargeurH;

    QComboBox *CbxListeImage;
    QToolButton *BtnSupprimer;
    QLabel *Info_Label;
    QScrollArea *ImageScrollBox;
    QLabel *m_view;
    QSpinBox *ZoomEdit;
    QPushButton *BtnOuvrir;
    QPushButton *BtnAjouter;
    QToolButton *BtnQuitter;
    QLabel *Info_Label_Bas;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPicture(const QImage &image);
    void redraw();
    // Shows the hint line under the buttons, its text `indent` pixels in.
    void showLowerHint(const QString &text, int indent);
    int m_zoom = 100;
    bool m_settingZoom = false;
};
