#include "platform/grid/grid_table.h"

#include "platform/grid/grid.h"
#include "platform/grid/grid_delegate.h"
#include "platform/grid/shown_texts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>

namespace grid {

namespace {

// The grid's headers. Their viewports leave the background to the header's own painting (every
// section and the empty area past the last one): Qt paints a widget that fills its own background
// over the whole region it was marked dirty with, and a header marked at its old size (a column
// widened) and then moved and narrowed before the paint (the row numbers' column widening with the
// rows) would fill past its new edge, over whatever lies beside the grid. A viewport that does not
// fill is repainted through its window, within its bounds.
class Header : public QHeaderView {
public:
    explicit Header(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As QTableView's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
        viewport()->setAutoFillBackground(false);
    }
};

// The row numbers' header. Qt measures the labels of up to 200 rows again whenever a row is added;
// this one measures only the rows added since it last measured, so that appending a row costs the
// same on a grid of 10 rows as on one of 1,000. Anything else (rows removed, a label changed, the
// font or style) is measured again whole.
class RowHeader : public Header {
public:
    explicit RowHeader(QWidget* parent) : Header(Qt::Vertical, parent) {}

    QSize sizeHint() const override
    {
        const int rows = count();
        if (m_measured < 0 || rows < m_measured) {
            m_hint = QHeaderView::sizeHint();
        } else {
            for (int row = m_measured; row < rows; ++row)
                if (!isSectionHidden(row))
                    m_hint = m_hint.expandedTo(sectionSizeFromContents(row));
        }
        m_measured = rows;
        return m_hint;
    }

    void setModel(QAbstractItemModel* model) override
    {
        if (QAbstractItemModel* old = this->model())
            disconnect(old, nullptr, this, nullptr);
        QHeaderView::setModel(model);
        forget();
        if (!model)
            return;
        connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            forget();
        return QHeaderView::event(event);
    }

private:
    void forget() { m_measured = -1; }

    mutable QSize m_hint;
    mutable int m_measured = -1;
};

} // namespace

GridTable::GridTable(Grid* grid) : QTableWidget(grid), m_grid(grid)
{
    setHorizontalHeader(new Header(Qt::Horizontal, this));
    setVerticalHeader(new RowHeader(this));
}

QStyleOptionViewItem GridTable::viewItemOption() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return option;
}

bool GridTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && !m_grid->isCellEditable(index.row() + 1, index.column() + 1))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void GridTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The cell left is committed first, so a handler reads what was typed there.
    QTableWidget::currentChanged(current, previous);
    if (m_grid->m_quiet > 0 || !previous.isValid())
        return;
    const QPersistentModelIndex left(previous);
    bool cancel = false;
    emit m_grid->leaveCell(previous.row() + 1, previous.column() + 1, current.isValid() ? current.row() + 1 : 0,
                           current.isValid() ? current.column() + 1 : 0, &cancel);
    if (cancel && left.isValid())
        m_grid->setActiveCell(left.row() + 1, left.column() + 1);
}

void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const std::optional<GridDelegate::FinishedEdit> finished = GridDelegate::finishedEdit(editor, hint);
    // Tab out of an editor goes where Tab goes from the cell itself.
    const bool tab = m_grid->tabThroughCells()
                     && (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem);
    QTableWidget::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (finished && finished->index.isValid())
        emit m_grid->editFinished(finished->index.row() + 1, finished->index.column() + 1, finished->typed);
    if (tab)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

bool GridTable::focusNextPrevChild(bool next)
{
    if (m_grid->tabThroughCells() && tabToCell(next))
        return true;
    return QTableWidget::focusNextPrevChild(next);
}

bool GridTable::tabToCell(bool forward)
{
    const QPoint cell = m_grid->nextTabCell(forward);
    if (cell.isNull())
        return false;
    // The user's own move: the cell left is looked at as after a click elsewhere.
    setCurrentIndex(model()->index(cell.y() - 1, cell.x() - 1));
    return true;
}

void GridTable::keyPressEvent(QKeyEvent* event)
{
    emit m_grid->keyPressed(event->key(), event->modifiers());
    QTableWidget::keyPressEvent(event);
}

void GridTable::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    paintSpilledTexts(*m_grid, *this, event->region());
}

void GridTable::keyboardSearch(const QString& search)
{
    // As the item views search their model: keys typed in quick succession add up to one text,
    // searched from the row after the cursor's (from the cursor's own row while the text grows),
    // around to the top; a key typed again and again steps through the texts it begins.
    const int rows = m_grid->rowCount();
    if (rows == 0 || m_grid->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const bool continued = !search.isEmpty() && m_typedAt.isValid() && m_typedAt.elapsed() <= QApplication::keyboardInputInterval();
    m_typedAt.start();
    m_typed = continued ? m_typed + search : search;
    bool skip = !continued && current.isValid();
    // The same key again and again looks for that key alone.
    const bool sameKey = m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size();
    const QString sought = sameKey ? QString(m_typed.front()) : m_typed;
    skip = skip || sameKey;
    const int column = current.isValid() ? current.column() : 0;
    int start = current.isValid() ? current.row() : 0;
    if (skip)
        start = (start + 1) % rows;
    for (int k = 0; k < rows; ++k) {
        const int row = (start + k) % rows;
        if (m_grid->textAt(row + 1, column + 1).startsWith(sought, Qt::CaseInsensitive)) {
            setCurrentIndex(model()->index(row, column));
            return;
        }
    }
}

void GridTable::keyReleaseEvent(QKeyEvent* event)
{
    emit m_grid->keyReleased(event->key(), event->modifiers());
    QTableWidget::keyReleaseEvent(event);
}

} // namespace grid
