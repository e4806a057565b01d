#pragma once

#include <QSize>

// Zoom of the page preview: a percentage clamped to its bounds, or one of the
// fit states that compute it from the view's size.
enum class ZoomState { Other, PageWidth, PageHeight, WholePage };

// The entries of a "Zoom" menu; the check mark goes to at most one.
enum class ZoomItem {
    None,
    Zoom25,
    Zoom50,
    Zoom100,
    Zoom150,
    Zoom200,
    PageWidth,
    PageHeight,
    WholePage
};

class ZoomModel {
public:
    static constexpr int kDefaultMin = 30;
    static constexpr int kDefaultMax = 159;

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setBounds(int minimum, int maximum);

    // A fixed percentage, clamped to the bounds; the state becomes Other.
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setState(ZoomState state) { m_state = state; }
    ZoomState state() const { return m_state; }

    // The percentage to show a page of `pageAt100` pixels (its size at 100 %)
    // in a view of `view` pixels: the fixed zoom, or the fit of the state,
    // clamped to the bounds.
    int effectiveZoom(const QSize &pageAt100, const QSize &view) const;

    // The menu entry that carries the check mark: the fit state's entry, or
    // in the state Other the entry whose value equals the zoom, else none.
    ZoomItem checkedItem() const;

    static int percentOf(ZoomItem item); // 25 ... 200, 0 for the others

private:
    int m_min = kDefaultMin;
    int m_max = kDefaultMax;
    int m_zoom = 100;
    ZoomState m_state = ZoomState::Other;
};
