// What the user does in a detail grid: typed keys looked up, the picker, combo entries, the pop-up.
#include "catalog/detail_grid.h"
#include "foundation/dialogs/frm_busca_prod.h"
#include "foundation/forms/main_window_services.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

// The cursor's move is never cancelled: only the row it leaves is looked up, whatever cell it goes
// to.
void DetailGrid::onLeaveCell(int row, int, int, int, bool*)
{
    // Browsing, nothing in the row can have changed.
    if (m_mode != Mode::Browse)
        lookUp(row);
}

void DetailGrid::lookUp(int row)
{
    // Rows count from 1; with no lookup table or key column set, or a row outside the grid,
    // nothing is looked up.
    if (m_lookup.table.isEmpty() || m_keyColumn == 0 || row < 1 || row > m_grid->rowCount())
        return;
    const QString llave = m_grid->text(row, m_keyColumn).trimmed();
    // A blank key is left blank and not reported.
    if (llave.isEmpty())
        return;
    QString nombre;
    // Only a whole-number key reaches the query, rebuilt from its number: a typed "0042" asks for
    // idField=42. Any other text leaves the name empty and is treated as not found.
    if (isKey(llave)) {
        try {
            nombre = BuscaValor(m_lookup.table, m_lookup.nameField,
                                m_lookup.idField + QLatin1Char('=') + QString::number(llave.toLongLong()));
        } catch (const adodb::ComError&) {
            // A failed query counts as a key not found.
            nombre.clear();
        }
    }
    if (!nombre.isEmpty()) {
        if (m_nameColumn > 0)
            m_grid->setText(row, m_nameColumn, nombre);
        return;
    }
    // Not found: the key cell is emptied before the message, and the name cell after it.
    m_grid->clearCell(row, m_keyColumn);
    ui::msgBox(m_lookup.message, ui::Exclamation);
    if (m_nameColumn > 0)
        m_grid->clearCell(row, m_nameColumn);
}

bool DetailGrid::finishEditing()
{
    // The refusal left by onEditFinished is said here at once; the queued call it posted then
    // finds nothing waiting.
    m_grid->commitEdit();
    if (refuseEntry())
        return false;
    if (m_mode != Mode::Browse)
        lookUp(m_grid->activeRow());
    return true;
}


void DetailGrid::onEditFinished(int row, int column, const QString& typed)
{
    // Blank entries and entries the cell's format accepts pass; only outside browsing is anything
    // refused.
    if (m_mode == Mode::Browse || typed.trimmed().isEmpty()
        || grid::acceptsTypedText(m_grid->cellFormat(row, column), typed))
        return;
    // Said once the editor has gone and the move that closed it is over; a save says it at once.
    m_refused = {row, column, typed};
    QMetaObject::invokeMethod(this, [this] { refuseEntry(); }, Qt::QueuedConnection);
}

bool DetailGrid::refuseEntry()
{
    // Taken and cleared in one step, so an entry is said once, by whichever of a save and the
    // queued call comes first.
    const RefusedEntry entrada = std::exchange(m_refused, RefusedEntry{});
    // The row or column may be gone by the time the queued call runs.
    if (entrada.row == 0 || !m_grid || m_mode == Mode::Browse || entrada.row > m_grid->rowCount()
        || entrada.column > m_grid->columnCount())
        return false;
    // Row 0 holds the captions: the message names the column by its heading.
    const QString columna = m_grid->text(0, entrada.column).trimmed();
    ui::msgBox(QStringLiteral("El valor ") + entrada.typed.trimmed() + QStringLiteral(" de ") + columna
                   + QStringLiteral(" en el renglón ") + QString::number(entrada.row)
                   + grid::typedRefusal(m_grid->cellFormat(entrada.row, entrada.column), entrada.typed),
               ui::Exclamation);
    // The typing goes on where it was refused, with what was typed.
    QTableWidget* tabla = m_grid->table();
    tabla->setFocus(Qt::OtherFocusReason);
    m_grid->setActiveCell(entrada.row, entrada.column);
    // The view's model counts from 0, the grid from 1.
    const QModelIndex celda = tabla->model()->index(entrada.row - 1, entrada.column - 1);
    tabla->edit(celda);
    // The reopened editor gets the refused text back rather than the cell's value.
    if (auto* editor = qobject_cast<QLineEdit*>(tabla->indexWidget(celda)))
        editor->setText(entrada.typed);
    return true;
}

// While a record is edited, a character typed where nothing can be typed is dropped: the view would
// take it as a search and move the cursor to another row, where the next one would be typed.
bool DetailGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->table() || event->type() != QEvent::KeyPress || m_mode == Mode::Browse)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(event);
    const QString texto = tecla->text();
    // Empty or unprintable keys and those with Ctrl, Alt or Meta pass, so shortcuts and moves
    // still work.
    if (texto.isEmpty() || !texto.front().isPrint()
        || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const int row = m_grid->activeRow();
    const int column = m_grid->activeColumn();
    // Dropped with no active cell or when the active cell is locked.
    return row < 1 || column < 1 || !m_grid->isCellEditable(row, column);
}

void DetailGrid::onButton(int row, int column)
{
    if (column != m_buttonColumn || m_picker == DetailPicker::None || m_mode == Mode::Browse)
        return;
    MainWindowServices* main = mainWindow();
    const QString pista = main ? main->statusPanel(2) : QString();
    {
        frmBusca_Prod busca(m_grid);
        if (m_picker == DetailPicker::ModifierTypes)
            busca.Tipos_Modificadores();
        else if (m_picker == DetailPicker::Printers)
            busca.Impresoras();
        busca.exec();
        if (!busca.bCancelado) {
            // The clicked row goes even if the picker returns no id; each id picked is appended at
            // the end as a new "N" row, unlocked for editing. A cancel leaves the grid as it was.
            m_grid->deleteRows(row);
            // Dar_Siguiente yields one picked id per call, -1 when they are spent.
            for (int id = busca.Dar_Siguiente(); id != -1; id = busca.Dar_Siguiente()) {
                const int nueva = m_grid->rowCount() + 1;
                m_grid->setRowCount(nueva);
                m_grid->setValue(nueva, m_keyColumn, id);
                if (m_nameColumn > 0)
                    m_grid->setText(nueva, m_nameColumn, busca.Dar_Nombre());
                setRowState(nueva, QStringLiteral("N"));
                unlockAddedRow(nueva);
            }
        }
    }
    // The picker takes panel 2 for its own hint while it is open.
    if (main)
        main->setStatusPanel(2, pista);
}

void DetailGrid::onEdited(int row, int)
{
    markChanged(row);
}

void DetailGrid::onComboPicked(int row, int column)
{
    for (const Combo& combo : m_combos) {
        if (combo.column != column)
            continue;
        const int posicion = m_grid->comboIndex(row, column);
        // An index outside the list's ids (-1 for no entry) empties the key column instead.
        if (posicion >= 0 && posicion < combo.ids.size())
            m_grid->setValue(row, combo.keyColumn, combo.ids.at(posicion));
        else
            m_grid->clearCell(row, combo.keyColumn);
        markChanged(row);
    }
}

void DetailGrid::onRightClick(int, int, const QPoint& globalPos)
{
    // Without the option or while browsing the right click does nothing.
    if (!m_popupMenu || m_mode == Mode::Browse)
        return;
    if (MainWindowServices* main = mainWindow())
        main->popupGridMenu(globalPos);
}
