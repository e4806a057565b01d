/*
 * Keeps the preview's zoom either as a fixed percentage within bounds or as a fit state, and turns
 * it into the percentage actually shown for a given page and view size. setZoom leaves any fit
 * state. setState changes only the state, so the stored percentage stays as it was while
 * effectiveZoom and checkedItem follow the fit.
 */
#include "printing/zoom_model.h"

#include <algorithm>

void ZoomModel::setBounds(int minimum, int maximum)
{
    m_min = std::max(1, minimum);
    // The maximum is raised to the minimum, so setBounds(200, 50) gives the range 200 to 200, and
    // the current zoom is then pulled into the new range.
    m_max = std::max(m_min, maximum);
    m_zoom = std::clamp(m_zoom, m_min, m_max);
}

void ZoomModel::setZoom(int percent)
{
    m_zoom = std::clamp(percent, m_min, m_max);
    m_state = ZoomState::Other;
}

int ZoomModel::effectiveZoom(const QSize &pageAt100, const QSize &view) const
{
    if (m_state == ZoomState::Other || pageAt100.isEmpty() || view.isEmpty())
        return m_zoom;
    const double byWidth = 100.0 * view.width() / pageAt100.width();
    const double byHeight = 100.0 * view.height() / pageAt100.height();
    double fit = byWidth;
    if (m_state == ZoomState::PageHeight)
        fit = byHeight;
    else if (m_state == ZoomState::WholePage)
        fit = std::min(byWidth, byHeight);
    // int() truncates: a 500-pixel view of an 800-pixel page gives 62.5, so 62, before clamping.
    return std::clamp(int(fit), m_min, m_max);
}

int ZoomModel::percentOf(ZoomItem item)
{
    switch (item) {
    case ZoomItem::Zoom25:
        return 25;
    case ZoomItem::Zoom50:
        return 50;
    case ZoomItem::Zoom100:
        return 100;
    case ZoomItem::Zoom150:
        return 150;
    case ZoomItem::Zoom200:
        return 200;
    default:
        return 0;
    }
}

ZoomItem ZoomModel::checkedItem() const
{
    switch (m_state) {
    case ZoomState::PageWidth:
        return ZoomItem::PageWidth;
    case ZoomState::PageHeight:
        return ZoomItem::PageHeight;
    case ZoomState::WholePage:
        return ZoomItem::WholePage;
    case ZoomState::Other:
        break;
    }
    for (ZoomItem item : {ZoomItem::Zoom25, ZoomItem::Zoom50, ZoomItem::Zoom100, ZoomItem::Zoom150,
                          ZoomItem::Zoom200})
        if (percentOf(item) == m_zoom)
            return item;
    return ZoomItem::None;
}
