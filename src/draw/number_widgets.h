#pragma once

#include "shell/program_clock.h"

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QWidget>

#include <array>
#include <memory>

namespace draw {

// The counter label: while active it shows scrambled characters that settle,
// left to right, into its decoded text, one tick every `interval` ms; when
// the last character settles it stops and says so.
class CounterLabel : public QLabel {
    Q_OBJECT
public:
    explicit CounterLabel(QWidget *parent = nullptr, ProgramClock &clock = programClock());

    void setDecodedText(const QString &text) { m_decoded = text; }
    const QString &decodedText() const { return m_decoded; }
    void setInterval(int ms);
    int interval() const { return m_interval; }
    // Switching on restarts the reveal from scrambled characters.
    void setActive(bool on);
    bool isActive() const;
    // The changing text while it reveals; empty once it rests.
    QString currentText() const { return isActive() ? text() : QString(); }
    void setCurrentText(const QString &text) { setText(text); }
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }
    // The size the label is designed for; a smaller place shrinks it to fit.
    void setDesignPointSize(int points);
    int designPointSize() const { return m_designPoints; }

    // Scrambles per settled character: a two-character reveal at 15 ms lasts
    // one to two seconds.
    static constexpr int kMinScrambles = 34;
    static constexpr int kMaxScrambles = 66;

signals:
    void stopped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitFont();
    void tick();
    QChar randomChar();

    std::unique_ptr<ClockTimer> m_timer;
    QRandomGenerator m_random;
    QString m_decoded;
    int m_interval = 15;
    int m_settled = 0;
    int m_scramblesLeft = 0;
    int m_designPoints = 0;
};

// The most of a grid cell's width its number may take: the rest keeps the
// digits apart from the neighbouring cells' and from the cell's border, so
// that "46" "47" never reads "4647".
constexpr qreal kCellTextShare = 0.75;
// `font`, or smaller where `text` would take more of `cell` than that (and
// more than its height).
QFont fontFittingCell(const QFont &font, const QString &text, QSize cell);

// The look of a decorated digit gauge.
struct GaugePalette {
    QColor background;
    QColor frame;
    QColor lit;
    QColor unlit;
};
// The palette of one of the 21 named styles (see number_display.h); an
// unknown name gives the first.
GaugePalette gaugePalette(const QString &styleName);

// A two-digit seven-segment gauge. Lit and unlit colours left invalid take
// the style's own; the background is painted only when shown.
class SegmentGauge : public QWidget {
public:
    explicit SegmentGauge(QWidget *parent = nullptr);

    void setValue(const QString &value);
    const QString &value() const { return m_value; }
    void setLitColour(const QColor &colour);
    void setUnlitColour(const QColor &colour);
    QColor litColour() const { return m_lit; }
    QColor unlitColour() const { return m_unlit; }
    void setBackgroundShown(bool on);
    bool backgroundShown() const { return m_background; }
    void setTransparent(bool on);
    bool isTransparent() const { return m_transparent; }
    void setStyleName(const QString &name);
    const QString &styleName() const { return m_style; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_value = QStringLiteral("00");
    QColor m_lit;
    QColor m_unlit;
    bool m_background = false;
    bool m_transparent = true;
    QString m_style;
};

// The digit picture of a roulette wheel, painted: `size` is 32, 100, 150 or 165.
QPixmap digitPicture(int digit, int size);
// The picture list a roulette of height `h` takes; 0 keeps the current one.
int wheelPictureSize(bool bingo, int h);

// The roulette: two cyclic wheels of the digits 0 to 9, tens (0) and units (1).
class WheelPicker : public QWidget {
public:
    explicit WheelPicker(QWidget *parent = nullptr);

    void setItemIndex(int wheel, int index);
    int itemIndex(int wheel) const { return m_index[std::size_t(wheel & 1)]; }
    void setLineHeight(int h);
    int lineHeight() const { return m_lineHeight; }
    void setPictureSize(int size);
    int pictureSize() const { return m_pictureSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<int, 2> m_index{0, 0};
    int m_lineHeight = 40;
    int m_pictureSize = 32;
};

} // namespace draw
