#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

// The player bases: lists the base files, creates an empty one, deletes one
// and chooses one for the window that opened it. The one instance lives for
// the whole run (frmGesBAs()).
class TfrmGesBAs : public QDialog {
public:
    explicit TfrmGesBAs(QWidget *parent = nullptr);

    // Empties the name field and reloads the list; runs each time the window
    // is shown.
    void FormInitial();
    void CreationListeAdress();
    void Button1Click(); // new base
    void Button2Click(); // delete
    void Button3Click(); // select

    // Receives the chosen base (file name with ".dat"); set by the opener.
    std::function<void(const QString &)> onBaseChosen;

    QLineEdit *Edit1 = nullptr;      // name of the new base
    QListWidget *ListBox1 = nullptr; // the stored player bases
    QPushButton *Button1 = nullptr;  // "NOUVELLE BASE": creates the base named in Edit1
    QPushButton *Button2 = nullptr;  // "Supprimer": the selected base
    QPushButton *Button3 = nullptr;  // "SELECTIONNER": chooses the selected base

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *GroupBox1 = nullptr; // "Nom de la base."
    QStatusBar *sStatusBar = nullptr;
};

// The instance created once at start-up and never re-created.
TfrmGesBAs &frmGesBAs();
