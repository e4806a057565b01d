#pragma once

#include "draw/draw_preparation.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStringListModel;

// The withdrawal: the organiser picks cards in play of a game (by list, range
// or series) and takes them out of play for good.
class TfrmRetir : public QDialog {
public:
    explicit TfrmRetir(QWidget *parent = nullptr);

    void FormShow();
    void ComboBox1Change();
    void CreationListeCarteCbx();
    // Loads the cards in play of the chosen game; false, once told, when its
    // file is there but can't be read or was cut short.
    bool ChargtLB();
    // "Retirer du jeu les cartes en sélection."
    void Button1Click();
    // "Aide".
    void Button4Click();

    // The cards listed, in file order.
    const QStringList &ITG() const { return m_itg; }
    QString nomf() const { return m_nomf; }

    QComboBox *ComboBox1 = nullptr; // the game
    QLabel *LblTp = nullptr;
    QGroupBox *GroupCartes = nullptr;
    QLabel *gbl = nullptr;
    QListView *ListBox1 = nullptr;  // the cards in play
    QPushButton *Button1 = nullptr; // "Retirer du jeu les cartes en sélection."
    QGroupBox *GroupPlage = nullptr;
    QLabel *LblDu = nullptr, *LblAu = nullptr, *LblSerie = nullptr;
    QLineEdit *Edit1 = nullptr;     // first card of the range to select
    QLineEdit *Edit2 = nullptr;     // last card of the range to select
    QLineEdit *Edit11 = nullptr;    // card series to select
    QPushButton *Button4 = nullptr; // "Aide"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MajCaption();
    void MajCaptionNv();
    void VerActSL();
    void showSelectionCount(int count);
    // The range and series fields take nothing: there is no card to select.
    void shutFields();
    QStringList selectedNumbers() const;
    QString chosenEntry() const;
    QString pathOf(const QString &entry) const;

    QGroupBox *m_gameGroup = nullptr;
    QStringListModel *m_model = nullptr;
    preparation::CardLists m_lists;
    QStringList m_itg;
    QString m_nomf;
    bool m_shownOnce = false;
    bool m_loading = false;
};
