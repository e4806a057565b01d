#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TMainForm;

// The card-list window: for one game, the cards out of play or the cards in
// play with their holders, as a listing in the print window's preview. The
// window closes once the preview has been shown.
class TfrmImpress : public QDialog {
public:
    explicit TfrmImpress(QWidget *parent = nullptr);

    void MajCaption();
    void CreationListeCarteCbx();
    void Button1Click(); // "Lancer Aperçu"

    // The list code of the chosen radio: "Editee" or "Jeu".
    QString chosenCode() const;
    // The full path of the chosen game; empty when no game is chosen.
    QString chosenGamePath() const;

    // Shows a prepared print window; modal by default. Tests put their own.
    std::function<void(TMainForm &)> showPrintWindow;

    QComboBox *ComboBox1 = nullptr;       // the game whose cards are listed
    QGroupBox *GroupBox1 = nullptr;       // "Choix d'impression (listes triées)"
    QRadioButton *RadioButton1 = nullptr; // "Cartes hors jeu (non distribuées)."
    QRadioButton *RadioButton2 = nullptr; // "Cartes en jeu + nom joueur (si disponible)"
    QPushButton *Button1 = nullptr;       // "Lancer Aperçu"
    QPushButton *Button2 = nullptr;       // "Quitter"
    QStatusBar *StatusBar1 = nullptr;     // bottom status bar

    // The lines of the last listing.
    const QStringList &ITG() const { return m_ITG; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    QStringList m_ITG;
    QString m_nomf;
    bool m_shown = false;
};
