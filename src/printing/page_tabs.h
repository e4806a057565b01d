#pragma once

#include <QList>
#include <QWidget>

class QStyleOptionTab;
class QToolButton;

// The page tabs below a preview: one tab per page, captioned with the page's
// number, the chosen one raised. A whole game is thousands of pages, and a
// QTabBar lays out every tab again on each insertion (seconds for a game), so
// these tabs are only a count: just the ones in view are measured and drawn.
// Left and right (with the focus), the wheel and the two arrow buttons move
// along them; a click chooses one.
class PageTabs : public QWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget *parent = nullptr);

    int count() const { return m_count; }
    // Tabs "1" to `count`; the chosen tab is kept within them (-1 when none).
    void setCount(int count);
    int currentIndex() const { return m_current; }
    // Chooses tab `index` and brings it into view; out-of-range indexes are
    // ignored, as a tab bar does.
    void setCurrentIndex(int index);
    QString tabText(int index) const;
    // Where tab `index` is drawn; empty while it is scrolled out of view.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QStyleOptionTab option(int index) const;
    int tabWidth(int index) const;
    int tabHeight() const;
    int tabsRight() const; // where the tabs' room ends
    void scrollTo(int first);
    void bringIntoView(int index);
    void layoutTabs();

    int m_count = 0;
    int m_current = -1;
    int m_first = 0;      // the first tab in view
    QList<QRect> m_rects; // the tabs in view, from m_first
    QToolButton *m_left;
    QToolButton *m_right;
};
