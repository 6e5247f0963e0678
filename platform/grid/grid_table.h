#pragma once

#include "platform/grid/formula.h"

#include <QElapsedTimer>
#include <QTableWidget>

namespace grid {

class Grid;

// The view inside a Grid: the table itself, which refuses edits the grid's locks forbid, reports
// the cursor leaving a cell and the keys. Its model holds no items: the grid's store holds the
// cells, and the delegate shows them.
class GridTable : public QTableWidget {
    Q_OBJECT
public:
    explicit GridTable(Grid* grid);

    Grid* grid() const { return m_grid; }
    // Typing on a cell that takes no typing goes to the next cell of its column that begins with
    // what was typed, as in any list.
    void keyboardSearch(const QString& search) override;
    // The options the view hands its delegate to measure or paint a cell.
    QStyleOptionViewItem viewItemOption() const;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Moves the cursor to the next (previous) cell that Tab stops at; false when there is none.
    bool tabToCell(bool forward);

    Grid* m_grid;
    // What was typed for keyboardSearch, and when.
    QString m_typed;
    QElapsedTimer m_typedAt;
};

} // namespace grid
