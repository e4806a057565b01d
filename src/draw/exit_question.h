#pragma once

#include "draw/draw_profile.h"

#include <QDialog>

class QPushButton;
class QStatusBar;

namespace draw {

// The three-button question of the draw window's "Quitter - Réinitialiser"
// button: start a new draw, leave the draw, or go back to it.
class ExitQuestion : public QDialog {
public:
    enum class Outcome { None, Reset, Quit, Cancel };

    ExitQuestion(GameKind kind, QWidget *parent = nullptr);

    // What the organiser chose; Cancel when the question was closed otherwise.
    Outcome outcome() const { return m_outcome; }

    void Button1Click(); // "Réinitialiser"
    void Button2Click(); // "Quitter"
    void Button3Click(); // "Annuler"

    QPushButton *Button1 = nullptr;   // "Réinitialiser"
    QPushButton *Button2 = nullptr;   // "Quitter"
    QPushButton *Button3 = nullptr;   // "Annuler", the default
    QStatusBar *StatusBar1 = nullptr; // bottom strip; the buttons are centred on its width

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void FormShow();
    void choose(Outcome outcome);

    Outcome m_outcome = Outcome::None;
};

// The lotto and bingo questions.
class TFrmQuestTN : public ExitQuestion {
public:
    explicit TFrmQuestTN(QWidget *parent = nullptr) : ExitQuestion(GameKind::Lotto, parent) {}
};

class TQFrm : public ExitQuestion {
public:
    explicit TQFrm(QWidget *parent = nullptr) : ExitQuestion(GameKind::Bingo, parent) {}
};

} // namespace draw
