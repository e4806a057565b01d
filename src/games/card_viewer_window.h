#pragma once

#include <QDialog>
#include <QString>

class CardListModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QSortFilterProxyModel;
class QStatusBar;
class QTableView;

// The card viewer: every card record of one game in a read-only grid that
// sorts by any column's text. The rows come from CardListModel; the window
// picks the game and says when it can't be read.
class TFrmVisual : public QDialog {
public:
    explicit TFrmVisual(QWidget *parent = nullptr);

    void MajCaptionNv();
    void CreationListeCarteCbx();
    void RechercheLwCarte(const QString &InfVal = {});
    void ComboBox1Change();

    QGroupBox *GroupBox1 = nullptr; // "Liste des jeux:"
    QComboBox *ComboBox1 = nullptr; // the game whose cards are shown
    QLabel *Label1 = nullptr;       // hint: click the column headings to sort
    QLabel *LblTp = nullptr;
    QTableView *Lwc = nullptr;
    QStatusBar *sStatusBar1 = nullptr; // bottom status bar

    CardListModel *model() const { return m_model; }
    QSortFilterProxyModel *sorted() const { return m_sorted; }
    const QString &nomf() const { return m_nomf; }
    const QString &TypeTirage() const { return m_TypeTirage; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void takeEntry(int index);
    void showGame();

    CardListModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    QString m_nomf;
    QString m_NomFichier;
    QString m_TypeTirage;
    bool m_shown = false;
};
