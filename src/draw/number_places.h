#pragma once

#include "draw/number_display.h"
#include "draw/number_widgets.h"
#include "draw/second_screen_link.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

namespace draw {

// A ball picture: the image centred, shrunk to fit when the place is smaller.
class BallPicture : public QWidget {
public:
    explicit BallPicture(QWidget *parent = nullptr) : QWidget(parent) {}
    void setImage(const QImage &image, const QString &source);
    const QImage &image() const { return m_image; }
    // The file it came from ("balls550/7.png"); "painted:" first when the
    // file could not be read and the picture was painted instead.
    const QString &source() const { return m_source; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QString m_source;
};

// One number place: the four controls stacked in one area, of which the
// display style shows one.
struct NumberPlace {
    CounterLabel *label = nullptr;
    SegmentGauge *gauge = nullptr;
    WheelPicker *wheel = nullptr;
    BallPicture *ball = nullptr;
};

// The three number places of a draw window (normal page, full-screen number
// page, full-screen grid page) and what is done to them together: the
// display style, the theme colours, the balls, the mirror of the counter
// animation and the roulette spin. Knows nothing of the window around them.
class NumberPlaces {
public:
    explicit NumberPlaces(GameKind kind) : m_kind(kind) {}

    void setPlace(NumberPage page, const NumberPlace &place) { m_places[index(page)] = place; }
    const NumberPlace &place(NumberPage page) const { return m_places[index(page)]; }
    void setSecondScreen(SecondScreenLink *link) { m_second = link ? link : &silentSecondScreen(); }

    // Shows the style's control in every place and hides the others;
    // decorated: the style's own colours and background.
    void applyStyle(DisplayStyle style, int decoratedIndex = 0);
    DisplayStyle style() const { return m_style; }

    // SevenSegColor: the theme's digit and board colours; false (nothing
    // changed) for a theme outside 1 to 39.
    bool SevenSegColor(int theme);
    void ChgtClrDigit(const QColor &lit, const QColor &unlit);
    QColor RecupColorFond;
    BoardColours board = boardColours(0);

    // AnimBalls: ball `NumAff` (1 to 90, -1 the blank ball) into the page
    // named by EtEcrNGPE, and to the audience screen when it is shown.
    void AnimBalls(int NumAff, const QString &EtEcrNGPE);
    // The picture of a ball file beside the program, painted when the file is
    // missing or unreadable.
    static QImage loadBall(const QString &folder, int NumAff, QString *source = nullptr);
    // No number yet (opening, reset): the blank ball on the three pages and on
    // the audience screen, shown or not, the gauges at "00" and the wheels at 0.
    void showNoNumber();

    // The mirror tick: the gauges follow the changing text of `source`, and
    // the balls follow it while it reads as a number.
    void mirror(const QString &sourceText, const QString &EtEcrNGPE);
    // One roulette step on the page named, each wheel with its own random
    // value (0 to 9).
    void spinWheels(const QString &EtEcrNGPE, const std::function<int()> &random);
    // The wheels' picture list from the normal page's wheel height.
    void pickWheelPictures();

    // The final number everywhere: labels (with the column letter in bingo),
    // gauges, wheels, and the balls of the three pages.
    void showNumber(int number);
    void setGaugesValue(const QString &value);
    void setLabelsText(const QString &text);

private:
    static int index(NumberPage page) { return int(page); }
    GameKind m_kind;
    std::array<NumberPlace, 3> m_places{};
    DisplayStyle m_style = DisplayStyle::Balls;
    SecondScreenLink *m_second = &silentSecondScreen();
};

} // namespace draw
