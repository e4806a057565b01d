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

    QComboBox *ComboBox1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MajCaption();
    QString chosenFile() const;

    bool m_shownOnce = false;
    bool m_loading = false;
};
