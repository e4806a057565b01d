/*
 * Shows a page document as a scrollable page with a thumbnail strip and page tabs, keeping all
 * three on the same page. PreviewPane holds the current page from 1, or 0 when there are no pages.
 * It pushes that page to the tabs and the thumbnail selection through PrintPreviewChange, and to
 * the PageView through layoutPage, which also works out the zoom in effect. Choices made in the
 * tabs or the thumbnails come back through setCurrentPage. A document change returns to the first
 * page and drops every cached thumbnail.
 */
#include "printing/preview_pane.h"

#include "printing/page_document.h"
#include "printing/page_output.h"
#include "printing/page_tabs.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kMargin = 12;
constexpr int kThumbWidth = 100;
const QColor kBackground(192, 192, 192);

// Pixel size of a page at `zoom` percent on a device of `dpi`.
QSize pagePixels(const Page &page, double dpi, int zoom)
{
    // Page sizes count 2540 units an inch: a width of 21000 at 96 dpi and 100 % gives 21000 × 96 /
    // 2540 ≈ 794 pixels.
    return QSize(int(std::lround(page.width * dpi / 2540.0 * zoom / 100.0)),
                 int(std::lround(page.height * dpi / 2540.0 * zoom / 100.0)));
}
} // namespace

// Paints one page of `doc` at `zoom`; with no document or an index out of range, pageSize is empty
// and only the background is painted.
class PageView : public QWidget {
public:
    // An opaque paint event is possible because paintEvent fills its whole rectangle before
    // anything else.
    explicit PageView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    PageDocument *doc = nullptr;
    int pageIndex = -1;
    int zoom = 100;

    QSize pageSize() const
    {
        if (!doc || pageIndex < 0 || pageIndex >= doc->TotalPages())
            return {};
        return pagePixels(doc->page(pageIndex), logicalDpiX(), zoom);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kBackground);
        const QSize size = pageSize();
        if (size.isEmpty())
            return;
        // The page is centred across the width but kept at least kMargin from the left edge, and
        // always kMargin from the top.
        const QRect paper(QPoint(std::max(kMargin, (width() - size.width()) / 2), kMargin), size);
        // The shadow is the paper rectangle moved 3 pixels right and down, drawn before the paper
        // so only its edges show.
        p.fillRect(paper.translated(3, 3), QColor(96, 96, 96));
        p.fillRect(paper, Qt::white);
        renderPage(p, *doc, pageIndex, paper);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the outline inside the paper, since QRect's right and
        // bottom edges are inclusive.
        p.drawRect(paper.adjusted(0, 0, -1, -1));
    }
};

// One row per page of `doc`: the text is the page number, and the icon is rendered on first
// request and cached until reset.
class ThumbnailModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    PageDocument *doc = nullptr;

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() || !doc ? 0 : doc->TotalPages();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!doc || !index.isValid() || index.row() >= doc->TotalPages())
            return {};
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            // Drawn when first asked for: a long document shows only a few.
            auto it = m_cache.find(index.row());
            if (it == m_cache.end())
                it = m_cache.insert(index.row(), render(index.row()));
            return *it;
        }
        if (role == Qt::SizeHintRole)
            return QSize(kThumbWidth + 8, thumbSize(index.row()).height() + 24);
        return {};
    }
    // Needed after any document change, since the cached pixmaps and the row count would otherwise
    // describe the old pages.
    void reset()
    {
        beginResetModel();
        m_cache.clear();
        endResetModel();
    }

private:
    QSize thumbSize(int row) const
    {
        const Page &page = doc->page(row);
        // Keeps the page's aspect at width 100: a 21000 by 29700 page gives 141; the height is
        // never below 1.
        return QSize(kThumbWidth,
                     std::max(1, int(std::lround(double(kThumbWidth) * page.height / page.width))));
    }
    QPixmap render(int row) const
    {
        const QSize size = thumbSize(row);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        renderPage(p, *doc, row, QRect(QPoint(0, 0), size));
        p.setPen(Qt::black);
        p.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
        p.end();
        return QPixmap::fromImage(img);
    }
    mutable QHash<int, QPixmap> m_cache;
};

PreviewPane::PreviewPane(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(m_splitter);

    m_thumbs = new QListView(m_splitter);
    m_thumbModel = new ThumbnailModel(this);
    m_thumbs->setModel(m_thumbModel);
    m_thumbs->setViewMode(QListView::IconMode);
    m_thumbs->setFlow(QListView::TopToBottom);
    m_thumbs->setWrapping(false);
    m_thumbs->setMovement(QListView::Static);
    m_thumbs->setResizeMode(QListView::Adjust);
    m_thumbs->setUniformItemSizes(false);
    m_thumbs->setIconSize(QSize(kThumbWidth, kThumbWidth * 2));
    m_thumbs->setMinimumWidth(110);
    m_thumbs->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *right = new QWidget(m_splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_scroll = new QScrollArea(right);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    QPalette pal = m_scroll->palette();
    pal.setColor(QPalette::Dark, kBackground);
    m_scroll->setPalette(pal);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    m_tabs = new PageTabs(right);
    QFont tabFont(QStringLiteral("Arial"));
    tabFont.setPixelSize(19);
    tabFont.setBold(true);
    m_tabs->setFont(tabFont);
    rightLayout->addWidget(m_scroll, 1);
    rightLayout->addWidget(m_tabs);

    m_splitter->addWidget(m_thumbs);
    m_splitter->addWidget(right);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({130, 800});
    m_splitter->setCollapsible(0, false);

    // m_syncing keeps tab changes made by PrintPreviewChange itself from calling setCurrentPage
    // back.
    connect(m_tabs, &PageTabs::currentChanged, this, [this](int index) {
        // A chosen tab shows page tab index + 1.
        if (!m_syncing && index >= 0)
            setCurrentPage(index + 1);
    });
    connect(m_thumbs, &QListView::clicked, this,
            [this](const QModelIndex &index) { setCurrentPage(index.row() + 1); });
    connect(m_thumbs, &QListView::activated, this,
            [this](const QModelIndex &index) { setCurrentPage(index.row() + 1); });
}

PreviewPane::~PreviewPane() = default;

// The old document is disconnected first so its changes no longer reset this pane; the document is
// not owned.
void PreviewPane::setDocument(PageDocument *doc)
{
    if (m_doc)
        disconnect(m_doc, nullptr, this, nullptr);
    m_doc = doc;
    m_view->doc = doc;
    m_thumbModel->doc = doc;
    if (doc)
        connect(doc, &PageDocument::changed, this, &PreviewPane::documentChanged);
    documentChanged();
}

void PreviewPane::documentChanged()
{
    // Every change goes back to page 1, or 0 for an empty document, before tabs and thumbnails are
    // rebuilt.
    m_page = TotalPages() > 0 ? 1 : 0;
    m_thumbModel->reset();
    PrintPreviewChange();
    layoutPage();
    emit currentPageChanged(m_page);
}

int PreviewPane::TotalPages() const
{
    return m_doc ? m_doc->TotalPages() : 0;
}

int PreviewPane::CurrentPage() const
{
    return m_page;
}

void PreviewPane::setCurrentPage(int page)
{
    const int count = TotalPages();
    // With 5 pages, 0 becomes 1 and 9 becomes 5; with none, always 0. An unchanged page returns
    // without a signal.
    page = count == 0 ? 0 : std::clamp(page, 1, count);
    if (page == m_page)
        return;
    m_page = page;
    PrintPreviewChange();
    layoutPage();
    emit currentPageChanged(m_page);
}

void PreviewPane::PrintPreviewChange()
{
    // Setting the count and index can make the tabs emit currentChanged; the flag stops those
    // emissions from being taken as a user's choice.
    m_syncing = true;
    const int count = TotalPages();
    m_tabs->setCount(count);
    if (m_page > 0)
        m_tabs->setCurrentIndex(m_page - 1);
    if (m_page > 0)
        m_thumbs->setCurrentIndex(m_thumbModel->index(m_page - 1));
    m_syncing = false;
    m_tabs->updateGeometry();
    update();
}

void PreviewPane::setZoom(int percent)
{
    m_zoom.setZoom(percent);
    layoutPage();
    emit zoomChanged();
}

void PreviewPane::setZoomState(ZoomState state)
{
    m_zoom.setState(state);
    layoutPage();
    emit zoomChanged();
}

void PreviewPane::setZoomBounds(int minimum, int maximum)
{
    m_zoom.setBounds(minimum, maximum);
    layoutPage();
}

int PreviewPane::Zoom() const
{
    // With no page shown the stored percentage is answered; otherwise the fit is computed from the
    // page at 100 % and the usable viewport, 28 pixels smaller each way for margins and the
    // shadow.
    if (!m_doc || m_page < 1)
        return m_zoom.zoom();
    const QSize at100 = pagePixels(m_doc->page(m_page - 1), m_view->logicalDpiX(), 100);
    // The space without scroll bars; fitting the width leaves room for the
    // vertical bar that a page taller than the view brings.
    QSize view = m_scroll->maximumViewportSize() - QSize(2 * kMargin + 4, 2 * kMargin + 4);
    if (m_zoom.state() == ZoomState::PageWidth)
        view.rwidth() -= m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return m_zoom.effectiveZoom(at100, view);
}

void PreviewPane::setThumbnailsVisible(bool on)
{
    m_thumbs->setVisible(on);
}

void PreviewPane::setPageTabsVisible(bool on)
{
    m_tabs->setVisible(on);
}

QWidget *PreviewPane::pageView() const
{
    return m_view;
}

void PreviewPane::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A fixed percentage does not depend on the viewport, so only fit states need a relayout on
    // resize.
    if (m_zoom.state() != ZoomState::Other)
        layoutPage();
}

void PreviewPane::layoutPage()
{
    // With page 0 the index is -1, the size is empty and the view shrinks to its margins, 24 by
    // 24.
    m_view->pageIndex = m_page - 1;
    m_view->zoom = Zoom();
    const QSize size = m_view->pageSize();
    // Just the page and its margins: the scroll area centres it, and a view
    // no wider than the page brings no needless scroll bar.
    m_view->resize(size.width() + 2 * kMargin, size.height() + 2 * kMargin);
    m_view->update();
}
