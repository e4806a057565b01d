#pragma once

#include <QDialog>
#include <QSize>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The support utility (`TFormZZ`): on its command word, resets the stored
// placements of the draw windows and the second screens.
class TFormZZ : public QDialog {
public:
    explicit TFormZZ(QWidget *parent = nullptr);

    // "Activer".
    void sSpeedButton1Click();

    // The status bar's width and the window's outer height that the reset
    // is computed from; replaceable for tests.
    void setMeasure(std::function<QSize()> measure) { m_measure = std::move(measure); }
    QSize measure() const { return m_measure(); }

    QLabel *sImgLabel1;         // "Utilitaire" heading
    QLabel *Label1;             // "Nom de la commande"
    QLineEdit *Edit1;           // the command word to run
    QPushButton *sSpeedButton1; // "Activer": runs the command typed in Edit1
    QStatusBar *sStatusBar1;    // status bar; its width sizes the reset

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QSize()> m_measure;
};
