#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;

// The lotto card as the draw window and the large card view show it: 27 cells
// on a white card in a black frame, laid out on one unit taken from the
// height of the card area.
namespace draw {

// Shown when no card is selected: 15 "XX" cells and 12 empty ones.
inline constexpr char kPlaceholderCard[] =
    "EX000,XX,XX,00,00,00,XX,XX,00,00,XX,XX,XX,00,XX,XX,XX,00,XX,00,XX,00,00,XX,XX,XX,00,00";

enum class CardHost { DrawWindow, CardView };

// The size computation: every length is a multiple of the unit u.
struct CardSizes {
    int u = 0;
    int Wc = 0, Wi = 0, We = 0, Tw = 0; // cell width, gap, margin, card width
    int Hc = 0, Hi = 0, He = 0, Th = 0; // cell height, gap, margin, card height
    QRect area;                         // PnlFondCarte in the panel
    QRect frame;                        // PnlFondNoirCRT in the panel
    // The white card (PnlFondBlancCRT) in the panel.
    QRect card() const { return frame.adjusted(3, 3, -3, -3); }
    // The frame of cell k (1 to 27: k = 3 (c - 1) + r) in the panel.
    QRect cellFrame(int k) const;
    // The number's font size: 62 % of the cell width, in points.
    int fontPoints() const { return Wc * 62 / 100; }
};
// Margins of the card area in the panel (left and right, top and bottom).
QSize cardAreaMargins(CardHost host);
// For a panel (PnlFondCom) of `panel` pixels. The unit comes from the card
// area's height; a card area too narrow for that card takes the unit its
// width allows, so the card is never cut.
CardSizes cardSizes(CardHost host, QSize panel);

struct CardCell {
    QString text;
    QColor colour;
    QColor textColour;
};
// Cells are dark with colour theme 3 (an unreadable theme is not 3).
bool darkCardTheme();

// `VoirClickB2` / `RetranscrireNum`: the numbers of `drawn` lime (green on
// the dark theme), the other numbers white (black), the empty "00" silver.
QList<CardCell> markedCells(const QString &MaCarte, const QStringList &drawn, bool dark);
// `RetranscrireNumVide`: no marks and no theme.
QList<CardCell> plainCells(const QString &MaCarte);

// The card panel (PnlFondCom with its card); resizing it re-lays it out.
class CardPanel : public QWidget {
public:
    explicit CardPanel(CardHost host, QWidget *parent = nullptr);

    void showCells(const QList<CardCell> &cells);
    const QList<CardCell> &cells() const { return m_cells; }
    const CardSizes &sizes() const { return m_sizes; }
    // `PnlFondComResize` with `PnlCart_Lct_Resize`: lays the card out again.
    void PnlFondComResize();
    // The large-view button kept at the card's right (the draw window's AGR).
    void setSideButton(QPushButton *button);
    // The text of cell k (1 to 27) and its colours, as painted.
    CardCell cell(int k) const
    {
        return k >= 1 && k <= m_cells.size() ? m_cells.at(k - 1) : CardCell{};
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CardHost m_host;
    CardSizes m_sizes;
    QList<CardCell> m_cells;
    QPointer<QPushButton> m_side;
};

} // namespace draw
