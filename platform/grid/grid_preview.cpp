/*
 * Shows a grid's printed pages in a zoomable view that is built on the first refresh. attach hooks
 * the grid's model signals to gridChanged, which marks the preview stale and queues a single
 * refresh for the next turn of the event loop while the preview is visible. A hidden preview waits
 * and refreshes in showEvent. Each refresh applies the grid's print settings to a PDF printer and
 * lays the pages out again.
 */
#include "platform/grid/grid_preview.h"

#include "platform/grid/grid.h"
#include "platform/grid/page_view.h"
#include "platform/grid/print_settings.h"
#include "platform/printsystem/pdf_printer.h"

#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <QPrinter>
#include <QVBoxLayout>

namespace grid {

namespace {

// Each Ctrl+wheel notch or zoom shortcut passes this factor to the view.
constexpr qreal kZoomStep = 1.25;

} // namespace

GridPreview::GridPreview(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The pages are laid out on a PDF printer: a preview needs no printer of the print system, and
// never waits on it.
void GridPreview::ensureView()
{
    if (m_view)
        return;
    m_printer = printsystem::pdfPrinter();
    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("previewView"));
    layout()->addWidget(m_view);

    // The page fills the width at first; Ctrl with the wheel or with + and - zooms.
    m_view->fitToWidth();
    addZoomShortcut(QKeySequence::ZoomIn, &GridPreview::zoomIn);
    addZoomShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &GridPreview::zoomIn);
    addZoomShortcut(QKeySequence::ZoomOut, &GridPreview::zoomOut);
    m_view->viewport()->installEventFilter(this);
}

void GridPreview::addZoomShortcut(const QKeySequence& keys, void (GridPreview::*zoom)())
{
    auto* shortcut = new QShortcut(keys, this);
    // The shortcuts fire only while the focus is inside the preview, so they do not zoom from
    // elsewhere in the window.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, zoom);
}

void GridPreview::zoomIn()
{
    if (m_view)
        m_view->zoomIn(kZoomStep);
}

void GridPreview::zoomOut()
{
    if (m_view)
        m_view->zoomOut(kZoomStep);
}

bool GridPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Only vertical wheel motion zooms. A Ctrl+wheel event with no vertical delta is still
            // consumed, without zooming.
            const int delta = wheel->angleDelta().y();
            if (delta > 0)
                zoomIn();
            else if (delta < 0)
                zoomOut();
            // Consumed so that the view does not also scroll.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

GridPreview::~GridPreview()
{
    // The view paints on the printer: it goes first.
    delete m_view;
}

void GridPreview::attach(Grid* grid)
{
    // On the first attach the slots hold empty connections, which disconnect ignores.
    for (const QMetaObject::Connection& c : m_changes)
        disconnect(c);
    m_grid = grid;
    if (grid) {
        // Rows and columns come and go with their signals also while a search writes quietly;
        // cells written otherwise tell theirs.
        const QAbstractItemModel* model = grid->table()->model();
        const auto changed = [this] { gridChanged(); };
        m_changes[0] = connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        m_changes[1] = connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        m_changes[2] = connect(model, &QAbstractItemModel::columnsInserted, this, changed);
        m_changes[3] = connect(model, &QAbstractItemModel::columnsRemoved, this, changed);
        m_changes[4] = connect(model, &QAbstractItemModel::modelReset, this, changed);
        m_changes[5] = connect(model, &QAbstractItemModel::dataChanged, this, changed);
        m_changes[6] = connect(model, &QAbstractItemModel::headerDataChanged, this, changed);
        m_changes[7] = connect(grid, &QObject::destroyed, this, [this] {
            if (m_view)
                m_view->clear();
        });
    }
    // Runs even for a null grid: the view is built and the stale flag is cleared.
    refresh();
}

void GridPreview::gridChanged()
{
    m_stale = true;
    // A burst of signals collapses into one queued refresh.
    if (m_refreshDue || !isVisible())
        return;
    m_refreshDue = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshDue = false;
        // Checked again because showEvent or attach may have refreshed meanwhile, or the preview
        // may have been hidden.
        if (m_stale && isVisible())
            refresh();
    });
}

void GridPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A preview that has never refreshed has no view yet, and only attach builds one.
    if (m_stale && m_view)
        refresh();
}

void GridPreview::refresh()
{
    ensureView();
    m_stale = false;
    if (!m_grid)
        return;
    // Applied on every refresh, so changes to the page setup reach the preview.
    applyPageSetup(*m_printer, m_grid->printSettings());
    m_view->showPages(*m_grid, *m_printer);
}

int GridPreview::pageCount() const
{
    return m_view ? m_view->pageCount() : 0;
}

} // namespace grid
