#pragma once

#include "printing/zoom_model.h"

#include <QWidget>

class PageDocument;
class QListView;
class QScrollArea;
class QSplitter;
class PageTabs;
class PageView;
class ThumbnailModel;

// The page preview: a thumbnail strip on the left, the page at its zoom in
// the middle and one tab per page below it. The print window embeds it over
// its document; the layout designer, the raffle and the poster windows embed
// it over documents of their own paper size.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget *parent = nullptr);
    ~PreviewPane() override;

    // The document shown (not owned); its changes rebuild tabs and thumbnails.
    void setDocument(PageDocument *doc);
    PageDocument *document() const { return m_doc; }

    // Zoom: a percentage clamped to the bounds (30 to 159 by default), or a
    // fit state.
    void setZoom(int percent);
    void setZoomState(ZoomState state);
    int Zoom() const; // the percentage in effect
    ZoomState zoomState() const { return m_zoom.state(); }
    const ZoomModel &zoomModel() const { return m_zoom; }
    void setZoomBounds(int minimum, int maximum);

    // The page shown, from 1; 0 when the document has no pages.
    int CurrentPage() const;
    // Shows `page`, kept within 1 to the page count.
    void setCurrentPage(int page);
    int TotalPages() const;

    PageTabs *PageNavigator() const { return m_tabs; }
    QListView *ThumbnailPreview() const { return m_thumbs; }
    QWidget *pageView() const;
    void setThumbnailsVisible(bool on);
    void setPageTabsVisible(bool on);

    // Brings the page tabs in line with the document (one tab a page,
    // captioned with its number), then selects the current page's tab.
    void PrintPreviewChange();

signals:
    void currentPageChanged(int page);
    void zoomChanged();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void documentChanged();
    void layoutPage();

    PageDocument *m_doc = nullptr;
    ZoomModel m_zoom;
    int m_page = 0; // from 1
    QSplitter *m_splitter;
    QListView *m_thumbs;
    ThumbnailModel *m_thumbModel;
    QScrollArea *m_scroll;
    PageView *m_view;
    PageTabs *m_tabs;
    bool m_syncing = false;
};
