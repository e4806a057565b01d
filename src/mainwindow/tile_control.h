#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// A board of large coloured tiles in groups, each group a column of tiles
// side by side with the others. A tile shows a title (text 1), up to two lower
// lines (texts 3 and 4) and a glyph; it is clicked with the mouse, or chosen
// with the arrow keys and pressed with Enter or Space.
class TileControl : public QWidget {
    Q_OBJECT

public:
    explicit TileControl(QWidget *parent = nullptr);

    // Adds a tile at the end of its group; a tall tile takes two rows.
    void addTile(const QString &name, int group, bool tall = false, const QString &glyph = {});
    bool hasTile(const QString &name) const;
    QStringList tileNames() const;

    // Texts 1 to 4; the captions set all four, and a tile draws 1, 3 and 4.
    void setTileText(const QString &name, int index, const QString &text);
    QString tileText(const QString &name, int index) const;

    // The gradient runs from the start to the end colour.
    void setTileColours(const QString &name, const QColor &start, const QColor &end);
    QColor tileStartColour(const QString &name) const;

    void setTileEnabled(const QString &name, bool enabled);
    bool isTileEnabled(const QString &name) const;

    // The height that shows every row at the current width, or at `width`.
    int preferredHeight() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QRect tileRect(const QString &name) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tileClicked(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    struct Tile {
        QString name;
        int group = 0;
        bool tall = false;
        QString glyph;
        QString texts[4];
        QColor start{0x2d, 0x2d, 0x2d};
        QColor end{0x2d, 0x2d, 0x2d};
        bool enabled = true;
        QRect rect;
    };

    int indexOf(const QString &name) const;
    int tileAt(const QPoint &pos) const;
    void relayout();
    int rowHeight(int width) const;
    void activate(int index);
    void moveFocus(int dx, int dy);

    QList<Tile> m_tiles;
    int m_hover = -1;
    int m_pressed = -1;
    int m_focus = -1;
};
