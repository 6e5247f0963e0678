#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QKeySequence;
class QPrinter;

namespace grid {

class Grid;
class PageView;

// The print preview of a grid: its pages as they would print with the settings the grid holds
// when the preview is refreshed, fitted to the width at first and zoomed with Ctrl and the wheel,
// Ctrl++ and Ctrl+-. The pages are painted from the grid as they come into sight, and laid out
// again when the grid changes under them.
class GridPreview : public QWidget {
    Q_OBJECT
public:
    explicit GridPreview(QWidget* parent = nullptr);
    ~GridPreview() override;

    // Shows the grid's print-out, composed now from its rows and print settings.
    void attach(Grid* grid);
    Grid* grid() const { return m_grid; }
    // Composes the pages again (after the grid or its settings changed).
    void refresh();
    int pageCount() const;
    // Null until the preview is first shown.
    PageView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ensureView();
    // Lays the pages out again once the event loop comes back, when the grid changed while shown.
    void gridChanged();
    void addZoomShortcut(const QKeySequence& keys, void (GridPreview::*zoom)());
    void zoomIn();
    void zoomOut();

    std::unique_ptr<QPrinter> m_printer;
    PageView* m_view = nullptr;
    QPointer<Grid> m_grid;
    QMetaObject::Connection m_changes[8];
    // The grid changed since the pages were laid out; a refresh is on its way while shown.
    bool m_stale = false;
    bool m_refreshDue = false;
};

} // namespace grid
