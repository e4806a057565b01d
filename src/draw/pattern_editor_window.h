#pragma once

#include "draw/pattern_masks.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace draw {

// The 5 by 5 cells of the pattern editor: 45-pixel squares 51 pixels apart,
// white or black; a double click turns one over.
class PatternCellsWidget : public QWidget {
public:
    explicit PatternCellsWidget(QWidget *parent = nullptr);

    const patterns::PatternCells &cells() const { return m_cells; }
    void setCells(const patterns::PatternCells &cells);
    // `BToW`: turns cell k (1 to 25) over.
    void BToW(int k);
    // The cell under a point, 0 for none.
    int cellAt(QPoint point) const;
    // The square of cell k.
    QRect cellRect(int k) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    patterns::PatternCells m_cells{};
};

// The winning-pattern editor (`TFrmPat`): the stored patterns on the left,
// the cells and the name of the one being drawn on the right.
class TFrmPat : public QDialog {
public:
    explicit TFrmPat(QWidget *parent = nullptr);

    // Refreshes the draw preparation's two pattern lists after a change;
    // `enableFirst` after an add.
    std::function<void(bool enableFirst)> refreshPatternLists;

    void FormShow();
    void ListView1Click();
    void Button4Click(); // "N > B"
    void Button2Click(); // "Ajouter"
    void Button1Click(); // "Remplacer"
    void Button3Click(); // "Supprimer"

    void MiseABlancB();
    void BToW(int k) { JvEmbeddedFormPanels->BToW(k); }
    QString SortChaine() const;
    void MajCases();
    void MajLWBP();
    void ClicOnLWB(int ValRech);

    QLabel *Label1 = nullptr; // "Cliquez sur un modèle pour le voir apparaitre à droite ..."
    QLabel *Label2 = nullptr; // "Double-cliquez sur un carré blanc pour le passer noir ."
    QLabel *Label3 = nullptr; // "Double-cliquez sur un carré noir pour le passer blanc."
    QLabel *Label4 = nullptr; // "Mettre tous les carrés blancs >>"
    QTreeWidget *ListView1 = nullptr; // the stored patterns
    PatternCellsWidget *JvEmbeddedFormPanels = nullptr;
    QGroupBox *GroupBox1 = nullptr; // "Nom du modèle à créer:"
    QLineEdit *Edit1 = nullptr;     // hidden: the mask of the chosen pattern
    QLineEdit *Edit2 = nullptr;     // the name
    QPushButton *Button1 = nullptr; // "Remplacer"
    QPushButton *Button2 = nullptr; // "Ajouter"
    QPushButton *Button3 = nullptr; // "Supprimer"
    QPushButton *Button4 = nullptr; // whitens every square
    QString Supp_Note, Supp_Quest;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MajCaptionNv();
    bool ensureFolder();
    void refreshPreparation(bool enableFirst);
    // The record number and name of the selected row; false with none.
    bool selectedPattern(int *number, QString *name) const;
    void resetCells();
    // Replace and delete: the selected record rewritten once confirmed.
    using RecordRewrite = std::function<bool(const QString &path, int number, QString *error)>;
    void rewriteSelected(const QString &questionEnd, const RecordRewrite &rewrite);
};

} // namespace draw
