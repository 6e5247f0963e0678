#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <deque>
#include <memory>

class QPrinter;

namespace grid {

class Grid;
class PageComposer;

// The pages of a grid's print-out, one under the other on a grey ground, as they would print on
// the printer given. Only the pages in sight are painted, each when it comes into sight, from the
// grid itself: a print-out of thousands of pages takes no more memory than the few on the screen.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { FitToWidth, Custom };

    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // Lays the grid's print-out out on the printer's pages, with its page set-up as it is now. The
    // grid must live while they are shown, and they must be laid out again when it changes.
    void showPages(const Grid& grid, const QPrinter& printer);
    // No pages.
    void clear();
    int pageCount() const;
    // The page at the top of the view, from 1; 0 with none.
    int currentPage() const;

    ZoomMode zoomMode() const { return m_mode; }
    // 1 shows a page at its size on paper.
    qreal zoomFactor() const;
    // The page as wide as the view, and so as the view changes its width.
    void fitToWidth();
    void zoomIn(qreal factor);
    void zoomOut(qreal factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Screen pixels per printer pixel.
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    QSize pageSize() const;
    void updateScrollBars();
    const QImage& rendered(int page);

    std::unique_ptr<PageComposer> m_composer;
    QSizeF m_paper;       // the sheet, printer pixels
    QPointF m_printable;  // the printable area's top-left on it, printer pixels
    int m_resolution = 0; // the printer's dots per inch
    ZoomMode m_mode = ZoomMode::FitToWidth;
    qreal m_scale = 0.1;
    // The pages last painted at the present scale, the latest last.
    struct Page {
        int number;
        QImage image;
    };
    std::deque<Page> m_pages;
};

} // namespace grid
