#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The card presentation options: colour of the card lines, boldness and size
// of the numbers, and whether these survive a restart. Every choice is
// written to the settings store the moment it is made; there is no OK or
// Cancel. The logic lives in presentation_options.h.
class TFrmPres : public QDialog {
public:
    explicit TFrmPres(QWidget *parent = nullptr);

    QTabWidget *PageControl = nullptr;
    QGroupBox *GbxCouleur = nullptr;
    QComboBox *ColorSmallCombo = nullptr;
    QGroupBox *GbxGras = nullptr;
    QRadioButton *RbGrasOui = nullptr;
    QRadioButton *RbGrasNon = nullptr;
    QGroupBox *GbxTaille = nullptr;
    QRadioButton *RbTaille[5] = {};
    QGroupBox *GbxAppliquer = nullptr;
    QRadioButton *RbApplOui = nullptr;
    QRadioButton *RbApplNon = nullptr;
    QPushButton *BtnReinit = nullptr;

    // Captions, then the stored choices (which writes the radio values).
    void FormShow();
    // "Réinitialiser": the three values back to their defaults, a notice, close.
    void BtnReinitClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void MajCaptionNv();
    bool m_shown = false;
};
