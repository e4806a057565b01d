/*
 * Lays out and paints the 27-cell lotto card and builds the cell lists it shows. cardSizes turns
 * the panel size into one unit u from which every length derives. CardPanel stores that result on
 * each resize, moves the optional side button beside the card and repaints. markedCells and
 * plainCells turn a card line into text and colours; showCells hands them to the panel, which
 * paints them into the frames cellFrame gives.
 */
#include "draw/card_panel.h"

#include "platform/settings_store.h"
#include "printing/reprint.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>

namespace draw {

namespace {

constexpr int kCells = 27;
const QColor kLimeCell(0, 255, 0);
const QColor kGreenCell(0, 128, 0);
const QColor kSilverCell(192, 192, 192);

// Cell k of a card line (entry 0 is the card number); empty when the line
// is too short.
QString cardEntry(const QStringList &entries, int k)
{
    // Trimming lets " 12" match "12" in the drawn list.
    return k < entries.size() ? entries.at(k).trimmed() : QString();
}

} // namespace

QRect CardSizes::cellFrame(int k) const
{
    // Cells run down each column first: k = 1 to 3 fill column 1 and k = 4 starts column 2. For
    // example, k = 14 gives r = 2, c = 5.
    const int r = (k - 1) % 3 + 1;
    const int c = (k - 1) / 3 + 1;
    const QPoint origin = card().topLeft();
    // Each step is a cell plus a gap. With u = 10, column 5 starts 2u + 4 x 40 = 180 pixels into
    // the card.
    return QRect(origin.x() + We + (c - 1) * (Wi + Wc), origin.y() + We + (r - 1) * (Wi + Hc), Wc,
                 Hc);
}

QSize cardAreaMargins(CardHost host)
{
    return host == CardHost::CardView ? QSize(35, 12) : QSize(30, 2);
}

CardSizes cardSizes(CardHost host, QSize panel)
{
    CardSizes s;
    const QSize margins = cardAreaMargins(host);
    const int areaWidth = qMax(0, panel.width() - 2 * margins.width());
    const int areaHeight = qMax(0, panel.height() - 2 * margins.height());
    // In the card view the frame may use three quarters of the area's height; in the draw window
    // it may use nine tenths.
    const int frameHeight = host == CardHost::CardView ? areaHeight / 4 * 3 : areaHeight / 10 * 9;
    // The card is 18 units high (2+3x4+2x1+2) and 39 units wide (2+9x3+8x1+2); the 6 pixels are
    // the black border. For a 400 x 300 draw-window panel, the area is 340 x 296 and the frame
    // height 261, so u = min(14, 8) = 8.
    s.u = qMax(0, qMin(frameHeight / 18, (areaWidth - 6) / 39));
    s.Wc = 3 * s.u;
    s.Wi = s.u;
    s.We = 2 * s.u;
    s.Tw = 39 * s.u;
    s.Hc = 4 * s.u;
    s.Hi = s.u;
    s.He = 2 * s.u;
    s.Th = 18 * s.u;
    s.area = QRect((panel.width() - areaWidth) / 2, (panel.height() - areaHeight) / 2, areaWidth,
                   areaHeight);
    // The frame is the card plus a 3-pixel border on each side, centred in the area.
    const int fw = s.Tw + 6, fh = s.Th + 6;
    s.frame = QRect(s.area.left() + areaWidth / 2 - fw / 2, s.area.top() + areaHeight / 2 - fh / 2,
                    fw, fh);
    return s;
}

bool darkCardTheme()
{
    return reprint::darkCells(LectureRegistreTexte(QStringLiteral("AppliPresNv")));
}

QList<CardCell> markedCells(const QString &MaCarte, const QStringList &drawn, bool dark)
{
    const QStringList entries = MaCarte.split(u',');
    QList<CardCell> out;
    for (int k = 1; k <= kCells; ++k) {
        const QString entry = cardEntry(entries, k);
        // Default colours follow the theme: a black cell with white text when dark, otherwise
        // white with black. An entry missing from a short line keeps these colours and no text.
        CardCell cell{QString(), dark ? Qt::black : Qt::white, dark ? Qt::white : Qt::black};
        // "00" is the empty cell: silver, with no text.
        if (entry == QLatin1String("00")) {
            cell.colour = kSilverCell;
        } else if (!entry.isEmpty()) {
            if (drawn.contains(entry))
                cell.colour = dark ? kGreenCell : kLimeCell;
            cell.text = entry;
        }
        out << cell;
    }
    return out;
}

QList<CardCell> plainCells(const QString &MaCarte)
{
    const QStringList entries = MaCarte.split(u',');
    QList<CardCell> out;
    for (int k = 1; k <= kCells; ++k) {
        const QString entry = cardEntry(entries, k);
        CardCell cell{QString(), Qt::white, Qt::black};
        if (entry == QLatin1String("00"))
            cell.colour = kSilverCell;
        else
            cell.text = entry;
        out << cell;
    }
    return out;
}

CardPanel::CardPanel(CardHost host, QWidget *parent) : QWidget(parent), m_host(host)
{
    // Starts with the placeholder card, so a card is painted before any is chosen.
    showCells(plainCells(QString::fromLatin1(kPlaceholderCard)));
}

void CardPanel::showCells(const QList<CardCell> &cells)
{
    m_cells = cells;
    update();
}

void CardPanel::PnlFondComResize()
{
    m_sizes = cardSizes(m_host, size());
    if (m_side) {
        const QRect f = m_sizes.frame;
        // The button goes right of the card: its left edge is one button width plus 15 pixels past
        // the card's width, measured from the frame's left. Its top is 16 pixels above the card
        // height. raise keeps it above sibling widgets.
        m_side->move(f.left() + m_sizes.Tw + m_side->width() + 15, f.top() + m_sizes.Th - 16);
        m_side->raise();
    }
    update();
}

void CardPanel::setSideButton(QPushButton *button)
{
    m_side = button;
    PnlFondComResize();
}

void CardPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PnlFondComResize();
}

void CardPanel::paintEvent(QPaintEvent *)
{
    // Nothing is painted before the first layout, or in a panel too small for one unit.
    if (m_sizes.u <= 0)
        return;
    QPainter p(this);
    p.fillRect(m_sizes.frame, Qt::black);
    p.fillRect(m_sizes.card(), Qt::white);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(qMax(1, m_sizes.fontPoints()));
    // Where the stand-in font is wider than Tahoma, two digits still fit.
    const int room = qMax(1, m_sizes.Wc - 4);
    const int wide = QFontMetrics(font).horizontalAdvance(QStringLiteral("88"));
    // When "88" is wider than the cell less 4 pixels, the pixel size shrinks in proportion. For
    // example, 30 px text measuring 40 wide, with 26 of room, becomes 19 px.
    if (wide > room)
        font.setPixelSize(qMax(1, QFontInfo(font).pixelSize() * room / wide));
    p.setFont(font);
    for (int k = 1; k <= m_cells.size(); ++k) {
        const QRect frame = m_sizes.cellFrame(k);
        const CardCell &cell = m_cells.at(k - 1);
        // A black fill followed by a fill inset by 1 pixel leaves a black outline around each
        // cell.
        p.fillRect(frame, Qt::black);
        const QRect inner = frame.adjusted(1, 1, -1, -1);
        p.fillRect(inner, cell.colour);
        if (!cell.text.isEmpty()) {
            p.setPen(cell.textColour);
            p.drawText(inner, Qt::AlignCenter, cell.text);
        }
    }
}

} // namespace draw
