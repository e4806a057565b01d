#pragma once

#include <QListWidget>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

// A game list: typed keys never pick a game (no search by the first letters),
// so a game is only chosen with the mouse or the arrow keys.
class GameListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    void keyboardSearch(const QString &) override {}
};

// The side-bar frame "Liste des jeux": the visible game list and the play,
// delete and rename buttons under it.
class TBarPanel_Visible : public QWidget {
public:
    explicit TBarPanel_Visible(QWidget *parent = nullptr);

    GameListBox *ListBox1; // the active games
    QWidget *spnl1;        // the button panel
    QToolButton *btn1Frm, *btn2Frm, *btn3Frm;

    // A click on the frame's background (`FrameClick`).
    std::function<void()> onFrameClick;

    // Each button takes a third of the panel (`FrameResize`).
    void FrameResize();
    // The icons of a set (0 to 3) on the three buttons.
    void applyIconSet(int set);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// The side-bar frame "Récents": one link per recent-game slot and the button
// that clears the list.
class TBarPanel_AppStyle : public QWidget {
public:
    explicit TBarPanel_AppStyle(QWidget *parent = nullptr);

    std::array<QPushButton *, 10> SpBtnZlbl; // SpBtnZlbl0 to SpBtnZlbl9
    QPushButton *SpBtnRemZero;
    QLabel *sImage1; // picture above the recent games

    // The icons of a set (0 to 3) on the picture and the links.
    void applyIconSet(int set);
};
