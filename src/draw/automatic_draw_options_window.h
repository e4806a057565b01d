#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace draw {

// "Automatisation des tirages - Lancement - reprise des tirs.": the display
// time of a drawn number on the full-screen page and the time between
// automatic draws. It stores both; the draw window that opened it arms its
// run from them once the dialog is left with the start button.
class TfrmAutom : public QDialog {
public:
    explicit TfrmAutom(QWidget *parent = nullptr);

    void FormShow();
    void MajCaptionNv();
    void btn1Click(); // "LANCER - REPRENDRE  L'AUTOMATISATION"
    void btn2Click(); // "SORTIR"
    // Leaving a time field; false when its text was refused (the field is
    // emptied and keeps the focus).
    bool EdtTpsAffichageExit();
    bool EdtTpsAffichRetourExit();

    // "FR" opened by the lotto window, "BG" by the bingo window.
    QString TypT;
    // Numbers drawn when it was opened.
    int Nb = 0;

    // Set by the start button: the window arms its run with these.
    bool armed() const { return m_armed; }
    int displaySeconds() const { return m_displaySeconds; }
    int intervalSeconds() const { return m_intervalSeconds; }

    QLineEdit *EdtTpsAffichage = nullptr;
    QLineEdit *EdtTpsAffichRetour = nullptr;
    QPushButton *btn1 = nullptr, *btn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool leaveField(QLineEdit *edit);

    bool m_armed = false;
    int m_displaySeconds = 0;
    int m_intervalSeconds = 0;
    bool m_shown = false;
};

// The two pictures of the main page's strip, drawn here: start or resume
// (a triangle) and stop (a square).
QIcon automaticStartIcon();
QIcon automaticStopIcon();

} // namespace draw
