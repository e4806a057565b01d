/*
 * Builds the fixed-size question for lotto or bingo, laying its three buttons out from a per-kind
 * geometry table, and records which answer ended it. Each button, and any rejection such as Escape
 * or closing the window, goes through choose, which stores the outcome and closes with Rejected
 * for Cancel and Accepted otherwise. On each show the buttons are recentred across the status
 * bar's width and the dialog is centred on the main window.
 */
#include "draw/exit_question.h"

#include "platform/box_scan_guard.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>

namespace draw {

namespace {

// Window width, button width, first left edge and the tops of the three buttons, in pixels.
struct QuestionGeometry {
    int clientWidth;
    int buttonWidth;
    int left;
    int tops[3];
};

const QuestionGeometry &geometryOf(GameKind kind)
{
    static const QuestionGeometry lotto{233, 177, 24, {40, 112, 184}};
    static const QuestionGeometry bingo{241, 201, 16, {24, 104, 184}};
    return kind == GameKind::Bingo ? bingo : lotto;
}

} // namespace

ExitQuestion::ExitQuestion(GameKind kind, QWidget *parent) : QDialog(parent)
{
    const QuestionGeometry &g = geometryOf(kind);
    setWindowTitle(QStringLiteral("Sortie / Tirage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Both kinds are 266 pixels high; only the width differs.
    setFixedSize(g.clientWidth, 266);

    QFont bold(QStringLiteral("Segoe UI"));
    bold.setPixelSize(13);
    bold.setBold(true);
    const QString captions[3] = {QStringLiteral("Réinitialiser"), QStringLiteral("Quitter"),
                                 QStringLiteral("Annuler")};
    QPushButton **buttons[3] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(captions[i], this);
        b->setFont(bold);
        // The left edge is provisional: FormShow recentres each button, so lotto's 24 becomes (233
        // − 177) / 2 = 28 and bingo's 16 becomes 20.
        b->setGeometry(g.left, g.tops[i], g.buttonWidth, 35);
        *buttons[i] = b;
    }
    Button3->setDefault(true);
    // A scanner types into the question like a keyboard: its digits mean
    // nothing here, and the Enter that ends its code must not answer.
    new BoxScanGuard(this);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // Pinned to the bottom 19 pixels at the full window width, which is the width FormShow centres
    // on.
    StatusBar1->setGeometry(0, 266 - 19, g.clientWidth, 19);
}

void ExitQuestion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void ExitQuestion::FormShow()
{
    // Centred over the status bar, which spans the whole window.
    for (QPushButton *b : {Button1, Button2, Button3})
        b->move((StatusBar1->width() - b->width()) / 2, b->y());
    centreOnMainWindow(this);
}

void ExitQuestion::Button1Click()
{
    choose(Outcome::Reset);
}

void ExitQuestion::Button2Click()
{
    choose(Outcome::Quit);
}

void ExitQuestion::Button3Click()
{
    choose(Outcome::Cancel);
}

void ExitQuestion::reject()
{
    choose(Outcome::Cancel);
}

void ExitQuestion::choose(Outcome outcome)
{
    m_outcome = outcome;
    // Cancel gives Rejected, Reset and Quit give Accepted; outcome() tells the two accepted
    // answers apart.
    done(outcome == Outcome::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace draw
