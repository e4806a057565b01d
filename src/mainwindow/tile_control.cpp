/*
 * Lays out, paints and drives a board of gradient tiles kept in m_tiles, each found by its name.
 * Adding a tile or resizing runs relayout, which gives every group an equal column, stacks the
 * group's tiles in rows and stores each rectangle in its tile. Painting, hit tests and arrow-key
 * moves all read those stored rectangles. Three indexes into m_tiles, m_hover, m_pressed and
 * m_focus, carry the mouse and keyboard state between events. A press and release on the same
 * enabled tile, or Enter or Space on the focused tile, emits tileClicked with the tile's name.
 */
#include "mainwindow/tile_control.h"

#include "shell/skin_table.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Outer margin, gap between rows and the wider gap between group columns, all in pixels.
constexpr int kMargin = 10;
constexpr int kGap = 10;
constexpr int kGroupGap = 26;
} // namespace

TileControl::TileControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void TileControl::addTile(const QString &name, int group, bool tall, const QString &glyph)
{
    Tile t;
    t.name = name;
    t.group = group;
    t.tall = tall;
    t.glyph = glyph;
    m_tiles.append(t);
    // The layout runs at once so the new tile has a rectangle before any paint or hit test;
    // updateGeometry lets layouts ask again, because the group count, and with it the height, can
    // change.
    relayout();
    updateGeometry();
}

bool TileControl::hasTile(const QString &name) const
{
    return indexOf(name) >= 0;
}

QStringList TileControl::tileNames() const
{
    QStringList names;
    for (const Tile &t : m_tiles)
        names.append(t.name);
    return names;
}

void TileControl::setTileText(const QString &name, int index, const QString &text)
{
    const int i = indexOf(name);
    // Indexes run from 1 to 4; an unknown name or an index outside that range changes nothing.
    if (i < 0 || index < 1 || index > 4)
        return;
    m_tiles[i].texts[index - 1] = text;
    update();
}

QString TileControl::tileText(const QString &name, int index) const
{
    const int i = indexOf(name);
    if (i < 0 || index < 1 || index > 4)
        return {};
    return m_tiles[i].texts[index - 1];
}

void TileControl::setTileColours(const QString &name, const QColor &start, const QColor &end)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_tiles[i].start = start;
    m_tiles[i].end = end;
    update();
}

QColor TileControl::tileStartColour(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QColor() : m_tiles[i].start;
}

void TileControl::setTileEnabled(const QString &name, bool enabled)
{
    const int i = indexOf(name);
    if (i < 0)
        return;
    m_tiles[i].enabled = enabled;
    update();
}

bool TileControl::isTileEnabled(const QString &name) const
{
    const int i = indexOf(name);
    return i >= 0 && m_tiles[i].enabled;
}

// A linear search that returns the first match, so every name-based call reaches only the first of
// two tiles with the same name.
int TileControl::indexOf(const QString &name) const
{
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].name == name)
            return i;
    return -1;
}

int TileControl::rowHeight(int width) const
{
    // The group count is the highest group number plus one, so tiles in groups 0 and 2 alone still
    // leave an empty column for group 1.
    int groups = 0;
    for (const Tile &t : m_tiles)
        groups = std::max(groups, t.group + 1);
    if (groups == 0)
        return 100;
    // Example: at width 900 with three groups, (900 - 20 - 2 * 26) / 3 = 276 per column, and 276 *
    // 11 / 20 = 151, which is inside the 90 to 170 clamp.
    const int column = (width - 2 * kMargin - (groups - 1) * kGroupGap) / groups;
    return std::clamp(column * 11 / 20, 90, 170);
}

int TileControl::preferredHeight() const
{
    return heightForWidth(width());
}

int TileControl::heightForWidth(int width) const
{
    // Two rows, the margins and one gap between the rows: at width 900 with three groups, 20 + 2 *
    // 151 + 10 = 332.
    return 2 * kMargin + 2 * rowHeight(width) + kGap;
}

QSize TileControl::sizeHint() const
{
    return {900, preferredHeight()};
}

QSize TileControl::minimumSizeHint() const
{
    return {400, 2 * kMargin + 2 * 90 + kGap};
}

QRect TileControl::tileRect(const QString &name) const
{
    const int i = indexOf(name);
    return i < 0 ? QRect() : m_tiles[i].rect;
}

void TileControl::relayout()
{
    int groups = 0;
    for (const Tile &t : m_tiles)
        groups = std::max(groups, t.group + 1);
    if (groups == 0)
        return;
    // Uses the same column formula as rowHeight, so the columns and rows agree at the current
    // width.
    const int column = (width() - 2 * kMargin - (groups - 1) * kGroupGap) / groups;
    const int row = rowHeight(width());
    QList<int> nextRow(groups, 0);
    for (Tile &t : m_tiles) {
        const int x = kMargin + t.group * (column + kGroupGap);
        // nextRow holds each group's first free row; a tall tile spans two rows and the gap
        // between them, so a row of 151 gives a tile 312 high.
        const int r = nextRow[t.group];
        const int rows = t.tall ? 2 : 1;
        t.rect = QRect(x, kMargin + r * (row + kGap), column, rows * row + (rows - 1) * kGap);
        nextRow[t.group] = r + rows;
    }
}

void TileControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TileControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const Tile &t = m_tiles[i];
        QColor a = t.start, b = t.end;
        // Disabled takes precedence over pressed and hover; each channel becomes one third tile
        // colour and two thirds window colour.
        if (!t.enabled) {
            // Faded toward the background, so the board still reads as a whole.
            const QColor bg = palette().window().color();
            const auto fade = [&bg](QColor c) {
                return QColor((c.red() + 2 * bg.red()) / 3, (c.green() + 2 * bg.green()) / 3,
                              (c.blue() + 2 * bg.blue()) / 3);
            };
            a = fade(a);
            b = fade(b);
        } else if (i == m_pressed) {
            a = a.darker(125);
            b = b.darker(125);
        } else if (i == m_hover) {
            a = a.lighter(125);
            b = b.lighter(125);
        }
        QLinearGradient g(t.rect.topLeft(), t.rect.bottomLeft());
        g.setColorAt(0, a);
        g.setColorAt(1, b);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(t.rect);

        // White or black, whichever reads better on both ends of the fill.
        const auto worst = [a, b](const QColor &c) {
            return std::min(skins::contrastRatio(c, a), skins::contrastRatio(c, b));
        };
        QColor ink = worst(Qt::white) >= worst(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
        const auto faint = [&ink](int alpha) {
            QColor c = ink;
            c.setAlpha(alpha);
            return c;
        };
        if (!t.enabled)
            ink = faint(190);
        const QRect inner = t.rect.adjusted(14, 10, -14, -10);

        if (!t.glyph.isEmpty()) {
            QFont gf = font();
            gf.setPixelSize(std::min(inner.height(), t.tall ? 110 : 56));
            p.setFont(gf);
            p.setPen(faint(t.enabled ? 150 : 90));
            p.drawText(inner, Qt::AlignRight | Qt::AlignBottom, t.glyph);
        }

        QFont title = font();
        title.setBold(true);
        title.setPixelSize(t.tall ? 20 : 15);
        p.setFont(title);
        p.setPen(ink);
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t.texts[0]);

        QFont small = font();
        small.setPixelSize(12);
        p.setFont(small);
        const int lineH = QFontMetrics(small).height();
        // Text 4 sits on the bottom line, and text 3 is raised one line plus 2 pixels above it;
        // with no text 4, text 3 takes the bottom line.
        QRect bottom = inner;
        if (!t.texts[3].isEmpty()) {
            p.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, t.texts[3]);
            bottom.setBottom(bottom.bottom() - lineH - 2);
        }
        if (!t.texts[2].isEmpty())
            p.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, t.texts[2]);

        if (i == m_focus && hasFocus()) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(faint(220), 2, Qt::DashLine));
            p.drawRect(t.rect.adjusted(4, 4, -4, -4));
        }
    }
}

int TileControl::tileAt(const QPoint &pos) const
{
    // The first tile whose rectangle holds the point; margins and gaps give -1.
    for (int i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].rect.contains(pos))
            return i;
    return -1;
}

void TileControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int i = tileAt(event->position().toPoint());
    // A press on a disabled tile or on empty space changes nothing; a press on an enabled tile
    // also moves the keyboard focus there.
    if (i >= 0 && m_tiles[i].enabled) {
        m_pressed = i;
        m_focus = i;
        update();
    }
}

void TileControl::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed is cleared on every release, but a click fires only for the left button released
    // over the tile it went down on, so dragging off a tile cancels it.
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    if (event->button() == Qt::LeftButton && pressed >= 0
        && tileAt(event->position().toPoint()) == pressed)
        activate(pressed);
}

void TileControl::mouseMoveEvent(QMouseEvent *event)
{
    const int i = tileAt(event->position().toPoint());
    // Disabled tiles get neither the hover highlight nor the hand cursor, and a repaint happens
    // only when the hovered tile changes.
    const int hover = (i >= 0 && m_tiles[i].enabled) ? i : -1;
    setCursor(hover >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void TileControl::leaveEvent(QEvent *event)
{
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void TileControl::focusInEvent(QFocusEvent *event)
{
    // Gaining focus with no tile chosen picks the first tile, so the arrow keys have a start.
    if (m_focus < 0 && !m_tiles.isEmpty())
        m_focus = 0;
    QWidget::focusInEvent(event);
    update();
}

void TileControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(-1, 0);
        break;
    case Qt::Key_Right:
        moveFocus(1, 0);
        break;
    case Qt::Key_Up:
        moveFocus(0, -1);
        break;
    case Qt::Key_Down:
        moveFocus(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_focus >= 0)
            activate(m_focus);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TileControl::moveFocus(int dx, int dy)
{
    if (m_tiles.isEmpty())
        return;
    if (m_focus < 0) {
        m_focus = 0;
        update();
        return;
    }
    // The nearest tile whose centre lies in the asked direction.
    const QPoint from = m_tiles[m_focus].rect.center();
    int best = -1;
    long bestScore = 0;
    for (int i = 0; i < m_tiles.size(); ++i) {
        const QPoint d = m_tiles[i].rect.center() - from;
        // along is the signed distance in the asked direction and across the distance to the side;
        // only tiles strictly ahead are candidates.
        const int along = dx != 0 ? d.x() * dx : d.y() * dy;
        const int across = dx != 0 ? std::abs(d.y()) : std::abs(d.x());
        if (i == m_focus || along <= 0)
            continue;
        // Sideways distance weighs three times as much as distance ahead: a tile 300 right and
        // level scores 300, one 100 right and 100 down scores 400, so the first is chosen.
        const long score = long(along) + 3L * across;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best >= 0) {
        m_focus = best;
        update();
    }
}

void TileControl::activate(int index)
{
    // moveFocus does not skip disabled tiles, so focus can rest on one; this check keeps Enter or
    // Space on it from emitting.
    if (index < 0 || index >= m_tiles.size() || !m_tiles[index].enabled)
        return;
    emit tileClicked(m_tiles[index].name);
}
