/*
 * Shows a grid's print-out as a column of scaled pages in a scroll area. showPages takes the sheet
 * size, the printable offset and the resolution from the printer, and has a PageComposer lay the
 * pages out. setScale turns printer pixels into screen pixels, and the scroll bars span every page
 * plus the gaps. paintEvent draws only the sheets that cross the damaged rectangle, asking
 * rendered for each one. rendered keeps up to kPagesKept images, and any change of scale or layout
 * empties that cache so that no page shows at a stale size.
 */
#include "platform/grid/page_view.h"

#include "platform/grid/grid.h"
#include "platform/grid/page_composer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <climits>
#include <cmath>

namespace grid {

namespace {

// Around and between the pages, screen pixels.
constexpr int kGap = 12;
// The pages kept painted: those a screen shows at once, and a few more for scrolling back.
constexpr std::size_t kPagesKept = 8;

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
}

PageView::~PageView() = default;

void PageView::showPages(const Grid& grid, const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    m_resolution = printer.resolution();
    const QRect printable = layout.paintRectPixels(m_resolution);
    m_paper = layout.fullRectPixels(m_resolution).size();
    m_printable = printable.topLeft();
    m_composer = std::make_unique<PageComposer>(grid, grid.printSettings());
    m_composer->layout(printer, printable.size());
    // The cached images belong to the old layout, and setScale clears them only when the scale
    // itself changes, so they are dropped here first.
    m_pages.clear();
    if (m_mode == ZoomMode::FitToWidth)
        fitToWidth();
    else
        setScale(m_scale);
}

void PageView::clear()
{
    m_composer.reset();
    m_pages.clear();
    updateScrollBars();
    viewport()->update();
}

int PageView::pageCount() const
{
    return m_composer ? m_composer->pageCount() : 0;
}

QSize PageView::pageSize() const
{
    // The size is rounded and kept at least 1 pixel each way; for example, a sheet 10200 printer
    // pixels wide at scale 0.1 is 1020 screen pixels wide.
    return QSize(qMax(1, int(std::lround(m_paper.width() * m_scale))), qMax(1, int(std::lround(m_paper.height() * m_scale))));
}

int PageView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    const int step = pageSize().height() + kGap;
    // The scroll offset is divided by one page plus its gap: pages 800 high step 812, so offset
    // 1700 gives 1700/812+1 = 3, bounded to the existing pages.
    return qBound(1, verticalScrollBar()->value() / step + 1, pageCount());
}

qreal PageView::zoomFactor() const
{
    // Screen pixels per printer pixel, times printer dpi over screen dpi, gives paper inches per
    // screen inch: 0.08 at 1200 dpi on a 96 dpi screen is 1.0.
    return m_resolution > 0 ? m_scale * m_resolution / qMax(1, logicalDpiX()) : 1;
}

void PageView::fitToWidth()
{
    m_mode = ZoomMode::FitToWidth;
    // A twentieth of the view's width on each side, as print previews leave.
    const int side = qMax(kGap, viewport()->width() / 20);
    if (m_paper.width() > 0)
        setScale((viewport()->width() - 2 * side) / m_paper.width());
}

void PageView::zoomIn(qreal factor)
{
    m_mode = ZoomMode::Custom;
    setScale(m_scale * factor);
}

void PageView::zoomOut(qreal factor)
{
    m_mode = ZoomMode::Custom;
    setScale(m_scale / factor);
}

void PageView::setScale(qreal scale)
{
    // From a page a thumb wide to four times its size on paper.
    const qreal largest = m_resolution > 0 ? 4.0 * logicalDpiX() / m_resolution : 1;
    const qreal smallest = m_paper.width() > 0 ? 48 / m_paper.width() : 0.001;
    // qMax keeps the upper bound from falling below the lower one, as qBound needs.
    scale = qBound(smallest, scale, qMax(smallest, largest));
    // The same place stays in view.
    const QScrollBar* vertical = verticalScrollBar();
    // The fraction of the way down is read before updateScrollBars changes the range, and is
    // applied to the new maximum afterwards; it is 0 when nothing scrolls.
    const qreal at = vertical->maximum() > 0 ? qreal(vertical->value()) / vertical->maximum() : 0;
    if (scale != m_scale)
        m_pages.clear();
    m_scale = scale;
    updateScrollBars();
    verticalScrollBar()->setValue(int(std::lround(at * verticalScrollBar()->maximum())));
    viewport()->update();
}

void PageView::updateScrollBars()
{
    const QSize page = pageSize();
    // The height is worked out in 64 bits so that thousands of tall pages cannot overflow an int;
    // the range is then clamped to INT_MAX.
    const qint64 height = qint64(pageCount()) * (page.height() + kGap) + kGap;
    const int width = page.width() + 2 * kGap;
    const QSize shown = viewport()->size();
    verticalScrollBar()->setRange(0, int(qBound(qint64(0), height - shown.height(), qint64(INT_MAX))));
    verticalScrollBar()->setPageStep(shown.height());
    horizontalScrollBar()->setRange(0, qMax(0, width - shown.width()));
    horizontalScrollBar()->setPageStep(shown.width());
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In fit mode each resize rescales the pages; in custom mode the scale stays and only the
    // scroll ranges follow the new size.
    if (m_mode == ZoomMode::FitToWidth)
        fitToWidth();
    else
        updateScrollBars();
}

const QImage& PageView::rendered(int page)
{
    // A linear search, over at most kPagesKept images.
    for (const Page& kept : m_pages)
        if (kept.number == page)
            return kept.image;
    // Painted as on the printer, at its resolution, then scaled to the screen: every text and line
    // lands where it prints.
    QImage image(pageSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Dots per inch divided by 0.0254 metres per inch: 1200 dpi gives 47244.
    const int dotsPerMeter = int(std::lround(m_resolution / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // This maps printer pixels onto the image. The translate then puts the origin at the
        // printable area's corner, where the composer paints from.
        painter.scale(qreal(image.width()) / m_paper.width(), qreal(image.height()) / m_paper.height());
        painter.translate(m_printable);
        m_composer->paintPage(painter, page);
    }
    // The oldest page goes first, so no more than kPagesKept images are held.
    if (m_pages.size() == kPagesKept)
        m_pages.pop_front();
    m_pages.push_back({page, std::move(image)});
    return m_pages.back().image;
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (!m_composer || pageCount() == 0)
        return;
    const QSize page = pageSize();
    const int step = page.height() + kGap;
    // The page is centred, or kept kGap from the left edge when it is wider than the view, then
    // shifted by the horizontal scroll.
    const int left = qMax(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    // This finds the first page that can be in sight: top 1700 with step 812 gives (1700-12)/812 =
    // 2, the third page.
    const int first = qMax(0, (top - kGap) / step);
    for (int i = first; i < pageCount(); ++i) {
        const QRect sheet(left, kGap + i * step - top, page.width(), page.height());
        if (sheet.top() > viewport()->height())
            break;
        // The rectangle is widened by 3 pixels so that the shadow counts too.
        if (!event->rect().intersects(sheet.adjusted(0, 0, 3, 3)))
            continue;
        painter.fillRect(sheet.translated(3, 3), palette().shadow());
        // Page numbers start at 1.
        painter.drawImage(sheet.topLeft(), rendered(i + 1));
    }
}

} // namespace grid
