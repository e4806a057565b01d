#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Création Nouveau Modèle": game, format, orientation, card type and name of
// a new model. On success the choices go to the settings "MdlOriention",
// "MdlFormat", "MdlType", "MdlTypeJeu" and "NomFichModele" and the dialog is
// accepted; closing it otherwise creates nothing.
class TFrmCreationMdl : public QDialog {
public:
    explicit TFrmCreationMdl(QWidget *parent = nullptr);

    void BtnValiderClick(); // "Enregistrer - Continuer"

    QRadioButton *RbtLoto, *RbtBingo;
    QRadioButton *RbtA4; // "A4" page format
    QRadioButton *RbtA3; // "A3" page format, never enabled
    QRadioButton *RbtPortrait, *RbtPaysage;
    QRadioButton *RbtCarteCases, *RbtCasesCarte;
    QLineEdit *EdtNomModele;
    QPushButton *BtnValider;
};

// "Nom du modèle": the name to save the model under. The cleaned name goes to
// the setting "NomFichModele" and the dialog is accepted.
class TFrmModeleEnrgSous : public QDialog {
public:
    explicit TFrmModeleEnrgSous(const QString &currentName, QWidget *parent = nullptr);

    void BtnCreerClick(); // "Créer le modèle"

    QLineEdit *EdtAncienNom;
    QLineEdit *EdtNouveauNom;
    QPushButton *BtnCreer;
};

// Saying that a model name is missing.
QString enterModelNameMessage();
