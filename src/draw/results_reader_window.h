#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The results reader: the result files of one game, printed as the file
// stands (synthetic) or with each winning card and its holder (detailed), or
// sent to the trash.
class TfrmEditRes : public QDialog {
public:
    explicit TfrmEditRes(QWidget *parent = nullptr);

    void FormShow();
    void CreationListeCarteCbx();
    void CreationListeCarte();
    // "Lire - éditer" (and a double click in the list).
    void Button1Click();
    // "Supprimer".
    void Button2Click();

    // Prints a listing once the reader has closed: the lines, the title and
    // the listing code. The default shows the print window; tests replace it.
    std::function<void(const QStringList &lines, const QString &title, const QString &code)>
        printListing;

    QComboBox *ComboBox1 = nullptr;       // the game whose results are listed
    QGroupBox *GroupBox1 = nullptr;       // "> Liste": kind of listing
    QRadioButton *RadioButton1 = nullptr; // "Synthétique"
    QRadioButton *RadioButton2 = nullptr; // "Détaillée (ajout nom joueur)"
    QListWidget *ListBox1 = nullptr;      // the stored results of the game
    QPushButton *Button1 = nullptr;       // "Lire - éditer": the selected result
    QPushButton *Button2 = nullptr;       // "Supprimer": the selected result
    QPushButton *Button3 = nullptr;       // "Quitter"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MajCaption();
    QString chosenFile() const;

    bool m_shownOnce = false;
    bool m_loading = false;
};
