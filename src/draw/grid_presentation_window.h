#pragma once

#include "draw/draw_options.h"
#include "draw/grid_presentation.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;

namespace draw {

// A coloured square that opens the colour choice when clicked.
class ColourSquare;

// "Présentation grille de numéros": the look of the number grid of one game
// kind, stored when "Valider" is pressed; the close box stores nothing.
class TFrmStrL : public QDialog {
public:
    explicit TFrmStrL(GameKind kind, QWidget *parent = nullptr);

    GameKind kind() const { return m_kind; }
    QString PrefX() const { return gridLookPrefix(m_kind); }
    // True once "Valider" stored the look.
    bool validated() const { return m_validated; }
    GridLook look() const;

    void FormShow();
    void Button1Click(); // "+"
    void Button2Click(); // "-"
    void BtnValDefClick();
    void BtnValidClick();

    // Tests pick a colour without the colour dialog.
    void setColours(const QColor &base, const QColor &last, const QColor &rest,
                    const QColor &chars);

    ColourSquare *Color_Base = nullptr;
    ColourSquare *Color_Last = nullptr;
    ColourSquare *Color_ResteTires = nullptr;
    ColourSquare *Color_CharNum = nullptr;
    QFontComboBox *cxFontNameComboBox1 = nullptr;
    QCheckBox *sCheckBox1 = nullptr; // "Numéros en gras."
    QLineEdit *sEdit1 = nullptr;     // grid font size
    QPushButton *Button1 = nullptr;  // "+": font size one larger
    QPushButton *Button2 = nullptr;  // "-": font size one smaller
    QPushButton *BtnValDef = nullptr;
    QPushButton *BtnValid = nullptr;

private:
    int typedSize() const;
    GameKind m_kind;
    bool m_validated = false;
};

// The size the dialog shows when none is stored: 18, bingo 30.
int dialogDefaultFontSize(GameKind kind);

} // namespace draw
