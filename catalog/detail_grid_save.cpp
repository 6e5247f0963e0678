// Writing a record's detail rows: a list grid rewrites them, a state grid writes its marks. The
// statements are prepared once per save and bound per row.
#include "catalog/detail_grid.h"
#include "catalog/detail_statements.h"
#include "foundation/database/cls_ado.h"
#include "platform/grid/cell_format.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"

#include <QSet>

bool DetailGrid::save(const QString& recordKey, bool newRecord)
{
    if (!isKey(recordKey) || m_table.isEmpty())
        return true;
    DetailStatements statements(m_table, m_recordKeyField, columns());
    const qlonglong clave = recordKey.trimmed().toLongLong();
    m_changedElsewhere = false;
    m_refusedRow = 0;
    const bool ok =
        m_stateColumn > 0 ? saveStates(statements, clave, newRecord) : saveList(statements, clave, newRecord);
    if (ok)
        return true;
    QList<adodb::Error>& errores = g_ClsAdo().conexion().errors();
    if (m_changedElsewhere) {
        errores.clear();
        ui::msgBox(QStringLiteral("El registro fue borrado o modificado por otro usuario"), ui::Exclamation,
                   g_ClsAdo().CpsTitulo);
        return false;
    }
    const bool repetido = !errores.isEmpty() && (errores.first().NativeError == adodb::native::DuplicateKey
                                                 || errores.first().NativeError == adodb::native::DuplicateIndex);
    QString fila = repetido ? repeatedRowMessage() : QString();
    // No row of the grid repeats another: the refused row repeats one stored meanwhile.
    if (repetido && fila.isEmpty() && m_refusedRow > 0) {
        const QString nombre = rowName(m_refusedRow);
        fila = nombre.isEmpty() ? QStringLiteral("Ya existe el renglón %1").arg(m_refusedRow)
                                : QStringLiteral("Ya existe el renglón de ") + nombre;
    }
    if (!m_refusalMessage.isEmpty()) {
        errores.clear();
        ui::msgBox(m_refusalMessage, m_refusalStyle, m_refusalCaption);
    } else if (!fila.isEmpty()) {
        // The record's own duplicate words would blame the record.
        errores.clear();
        ui::msgBox(fila, ui::Exclamation, g_ClsAdo().CpsTitulo);
    } else {
        // What the database said; a refused delete has been reported by the gateway already.
        g_ClsAdo().Reporta_Error();
    }
    return false;
}

QList<DetailColumn> DetailGrid::columns() const
{
    QList<DetailColumn> out;
    for (const DetailField& field : m_fields)
        out.append({field.name, field.key, !field.key || field.loadedColumn > 0});
    return out;
}

bool DetailGrid::deleteStored(const QString& recordKey)
{
    if (!isKey(recordKey) || m_table.isEmpty())
        return true;
    adodb::Recordset ninguno;
    return g_ClsAdo().Borrar(ninguno, m_table, QVariant(), m_recordKeyField + QLatin1Char('=') + recordKey.trimmed(),
                             false);
}

// Only the rows the user added, changed or removed are written, each over what the change read; a
// new record's rows are all added.
bool DetailGrid::saveList(DetailStatements& statements, qlonglong recordKey, bool newRecord)
{
    if (!newRecord && !m_list.isRead())
        readStored(recordKey);
    QList<QVariantList> filas;
    QList<int> renglones;
    // A related row typed twice is stored once.
    QSet<QString> escritos;
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        if (!writable(row))
            continue;
        QVariantList llave;
        QVariantList otros;
        for (const DetailField& field : m_fields)
            (field.key ? llave : otros) << cellValue(field, row, field.column);
        const QString id = keyText(llave);
        if (!llave.isEmpty() && escritos.contains(id))
            continue;
        escritos.insert(id);
        if (newRecord) {
            if (!insertStored(statements, recordKey, row)) {
                m_refusedRow = row;
                return false;
            }
            continue;
        }
        filas.append(llave + otros);
        renglones.append(row);
    }
    if (newRecord)
        return true;
    switch (m_list.write(filas)) {
    case StoredList::Write::Done:
        return true;
    case StoredList::Write::Missed:
        m_changedElsewhere = true;
        return false;
    case StoredList::Write::Refused:
        return false;
    }
    return false;
}

bool DetailGrid::saveStates(DetailStatements& statements, qlonglong recordKey, bool newRecord)
{
    if (!newRecord && m_rewriteChanged)
        return rewriteChanged(statements, recordKey);
    const int filas = m_grid->rowCount();
    // Each row's mark and key cell read once for the whole save: nothing here changes them.
    QStringList estados;
    QVariantList llavesCelda;
    estados.reserve(filas);
    llavesCelda.reserve(filas);
    QList<int> nuevas;
    // Whether the rows to write, ordered by their marks, all hold the same mark as text: a sort
    // would leave them as they stand.
    bool unaMarca = m_saveOrder > 0 && m_saveOrder == m_stateColumn;
    QString marca;
    bool hayMarca = false;
    for (int row = 1; row <= filas; ++row) {
        const QString crudo = m_stateColumn > 0 ? m_grid->text(row, m_stateColumn) : QString();
        const QString& estado = estados.emplace_back(crudo.trimmed());
        llavesCelda << (m_keyColumn > 0 ? m_grid->value(row, m_keyColumn) : QVariant());
        if (estado == QLatin1String("N") && writable(row, llavesCelda.constLast()))
            nuevas << row;
        if (unaMarca && (estado == QLatin1String("N") || estado == QLatin1String("M") || estado == QLatin1String("B"))) {
            const grid::CellType tipo = m_grid->cellType(row, m_stateColumn);
            unaMarca = (tipo == grid::CellType::Text || tipo == grid::CellType::StaticText)
                       && (!hayMarca || crudo == marca);
            marca = crudo;
            hayMarca = true;
        }
    }
    // In the order of the save's column, as the grid would sort it; the grid itself stays as the
    // user left it. A new record's rows are all new: their order is the grid's.
    const QList<int> orden =
        !newRecord && m_saveOrder > 0 && !unaMarca ? m_grid->sortedRows(m_saveOrder) : QList<int>();
    QVariantList actuales;
    QVariantList valores;
    QVariantList llaves;
    QList<bool> cambiados;
    if (!newRecord && !addsToStoredList(recordKey, nuevas))
        return false;
    // The first refused row refuses the save: the whole of it is rolled back.
    for (int i = 0; i < filas; ++i) {
        const int row = orden.isEmpty() ? i + 1 : orden.at(i);
        const QString& state = estados.at(row - 1);
        // A stored row left as it was has nothing to write.
        if (!newRecord && state != QLatin1String("N") && state != QLatin1String("M") && state != QLatin1String("B"))
            continue;
        const QVariant& llaveCelda = llavesCelda.at(row - 1);
        if (!writable(row, llaveCelda))
            continue;
        bool ok = true;
        if (newRecord || state == QLatin1String("N")) {
            ok = state == QLatin1String("B") || insertStored(statements, recordKey, row);
        } else if (state == QLatin1String("M")) {
            // Each cell read once: a key that never changes is its stored value.
            actuales.clear();
            valores.clear();
            llaves.clear();
            for (const DetailField& field : m_fields) {
                const QVariant& actual = actuales.emplace_back(
                    field.column == m_keyColumn ? llaveCelda : m_grid->value(row, field.column));
                valores << (field.value ? field.value(*m_grid, row) : storedValue(row, field.column, actual));
                if (field.key)
                    llaves << (field.loadedColumn > 0 ? cellValue(field, row, field.loadedColumn) : valores.constLast());
            }
            const RowMemo* sabido = memo(RowKey(llaves));
            const QVariantList* cargados = sabido && sabido->hasLoaded ? &sabido->loaded : nullptr;
            const QVariantList* leido = sabido && sabido->hasRead ? &sabido->read : nullptr;
            cambiados.clear();
            for (int f = 0; f < m_fields.size(); ++f)
                cambiados << !(cargados && cargados->value(f) == actuales.at(f));
            // Each column it changes only while it holds what the fill read: a row that another
            // station changed or deleted since is not written over unseen.
            ok = written(statements.update(recordKey, cambiados, valores, llaves, leido), false);
        } else if (state == QLatin1String("B")) {
            // Removed only while it holds what the fill read.
            const QVariantList llaves = loadedKeys(row);
            ok = written(statements.remove(recordKey, llaves, readRow(RowKey(llaves))), true);
        }
        if (!ok) {
            m_refusedRow = row;
            return false;
        }
    }
    return true;
}

// Whether a row's statement wrote it. A row changed or removed by another station since the fill
// is said as such at the end of the save; a refused remove is reported here, as nothing else
// reports it.
bool DetailGrid::written(DetailStatements::Write w, bool reportRefusal)
{
    if (w == DetailStatements::Write::Missed)
        m_changedElsewhere = true;
    else if (w == DetailStatements::Write::Refused && reportRefusal)
        g_ClsAdo().Reporta_Error();
    return w == DetailStatements::Write::Done;
}

// A changed row is deleted and inserted again; the cells the user did not change take what was
// stored, read before the delete.
bool DetailGrid::rewriteChanged(DetailStatements& statements, qlonglong recordKey)
{
    QList<int> nuevas;
    for (int row = 1; row <= m_grid->rowCount(); ++row)
        if (rowState(row) == QLatin1String("N") && writable(row))
            nuevas << row;
    if (!addsToStoredList(recordKey, nuevas))
        return false;
    QHash<int, QVariantList> guardados;
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        const QString state = rowState(row);
        if (!writable(row) || (state != QLatin1String("B") && state != QLatin1String("M")))
            continue;
        if (state == QLatin1String("M")) {
            const QVariantList llaves = loadedKeys(row);
            const QVariantList guardado = statements.stored(recordKey, llaves);
            if (changedElsewhere(row, llaves, guardado)) {
                m_changedElsewhere = true;
                m_refusedRow = row;
                return false;
            }
            guardados.insert(row, guardado);
        }
        // A row to delete goes only while it holds what the fill read; a changed row's own check
        // was made above.
        const QVariantList llaves = loadedKeys(row);
        const QVariantList* leido = state == QLatin1String("B") ? readRow(RowKey(llaves)) : nullptr;
        const DetailStatements::Write w = statements.remove(recordKey, llaves, leido);
        if (!written(w, true)) {
            if (w == DetailStatements::Write::Missed)
                m_refusedRow = row;
            return false;
        }
    }
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        const QString state = rowState(row);
        if (writable(row) && (state == QLatin1String("M") || state == QLatin1String("N"))
            && !insertStored(statements, recordKey, row, guardados.value(row))) {
            m_refusedRow = row;
            return false;
        }
    }
    return true;
}

// The row is gone, or a column the user changed no longer holds what the fill read.
bool DetailGrid::changedElsewhere(int row, const QVariantList& keys, const QVariantList& stored) const
{
    if (stored.isEmpty())
        return true;
    const RowKey llave(keys);
    const QVariantList* leido = readRow(llave);
    if (!leido)
        return false;
    const QVariantList* cargados = loaded(llave);
    for (int f = 0; f < m_fields.size(); ++f)
        if (!unchanged(cargados, f, row) && stored.value(f) != leido->value(f))
            return true;
    return false;
}

bool DetailGrid::writable(int row) const
{
    if (!m_skipEmptyKeys || m_keyColumn <= 0)
        return true;
    return writable(row, m_grid->value(row, m_keyColumn));
}

bool DetailGrid::writable(int row, const QVariant& valor) const
{
    if (!m_skipEmptyKeys || m_keyColumn <= 0)
        return true;
    // A number, a date or a list's item never shows as empty; a text shows as it is; a cell
    // without a value shows what was typed in it.
    if (valor.isNull())
        return !m_grid->text(row, m_keyColumn).trimmed().isEmpty();
    return valor.typeId() != QMetaType::QString || !valor.toString().trimmed().isEmpty();
}

bool DetailGrid::insertStored(DetailStatements& statements, qlonglong recordKey, int row, const QVariantList& stored)
{
    const QVariantList* cargados = stored.isEmpty() ? nullptr : loaded(RowKey(loadedKeys(row)));
    QVariantList valores;
    valores.reserve(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        const DetailField& field = m_fields.at(i);
        // A cell the user left alone keeps what is stored, character for character: a start day
        // stored "2007-03-01" is not written back as "2007-03-01 00:00:00".
        const bool guardado = i < stored.size() && unchanged(cargados, i, row);
        valores << (guardado ? stored.at(i) : cellValue(field, row, field.column));
    }
    return statements.insert(recordKey, valores);
}

QVariantList DetailGrid::loadedKeys(int row) const
{
    QVariantList llaves;
    for (const DetailField& field : m_fields)
        if (field.key)
            llaves << cellValue(field, row, field.loadedColumn > 0 ? field.loadedColumn : field.column);
    return llaves;
}

QString DetailGrid::keyText(const QVariantList& keys)
{
    return StoredList::keyText(keys);
}

DetailGrid::RowKey::RowKey(const QVariantList& keys)
{
    if (keys.size() == 1 && !keys.first().isNull()) {
        switch (keys.first().typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            m_number = keys.first().toLongLong();
            m_isNumber = true;
            return;
        default:
            break;
        }
    }
    m_text = keyText(keys);
    bool entero = false;
    const qlonglong numero = m_text.toLongLong(&entero);
    if (entero && QString::number(numero) == m_text) {
        m_number = numero;
        m_isNumber = true;
        m_text.clear();
    }
}

void DetailGrid::readStored(qlonglong recordKey)
{
    if (m_stateColumn == 0) {
        QStringList llaves;
        QStringList otros;
        for (const DetailField& field : m_fields)
            (field.key ? llaves : otros) << field.name;
        m_list = StoredList(m_table, {{m_recordKeyField, recordKey}}, llaves, otros);
        m_list.read();
        return;
    }
    QList<int> llaves;
    for (int f = 0; f < m_fields.size(); ++f)
        if (m_fields.at(f).key)
            llaves << f;
    for (RowMemo& sabido : m_memo) {
        sabido.read.clear();
        sabido.hasRead = false;
    }
    DetailStatements statements(m_table, m_recordKeyField, columns());
    QVariantList valoresLlave;
    statements.forEachStored(recordKey, [&](const QVariantList& row) {
        valoresLlave.clear();
        for (int f : llaves)
            valoresLlave << row.at(f);
        RowMemo& sabido = m_memo[RowKey(valoresLlave)];
        sabido.read = row;
        sabido.hasRead = true;
    });
}

bool DetailGrid::wasRead(const QVariantList& keys) const
{
    if (m_stateColumn == 0)
        return m_list.wasRead(keys);
    // A new record's grid has read nothing: no key to spell out for each of its rows.
    if (m_memo.isEmpty())
        return false;
    const RowMemo* sabido = memo(RowKey(keys));
    return sabido && sabido->hasRead;
}

// Before anything is written: a list that gained or lost rows since it was read is not added to
// unseen.
// A new row whose keys another station stored meanwhile goes on to be refused as a repeat, which
// names it.
bool DetailGrid::addsToStoredList(qlonglong recordKey, const QList<int>& nuevas)
{
    if (nuevas.isEmpty())
        return true;
    QStringList llaves;
    for (const DetailField& field : m_fields)
        if (field.key)
            llaves << field.name;
    QSet<QString> leidas;
    for (auto it = m_memo.cbegin(); it != m_memo.cend(); ++it)
        if (it->hasRead)
            leidas.insert(it.key().text());
    QSet<QString> guardadas;
    if (!StoredList::storedKeys(m_table, m_recordKeyField + QStringLiteral("=?"), {recordKey}, llaves, &guardadas)) {
        m_changedElsewhere = true;
        return false;
    }
    if (guardadas == leidas)
        return true;
    for (int row : std::as_const(nuevas)) {
        QVariantList llave;
        for (const DetailField& field : m_fields)
            if (field.key)
                llave << cellValue(field, row, field.column);
        const QString texto = keyText(llave);
        if (guardadas.contains(texto) && !leidas.contains(texto))
            return true;
    }
    m_changedElsewhere = true;
    m_refusedRow = nuevas.first();
    return false;
}

const DetailGrid::RowMemo* DetailGrid::memo(const RowKey& key) const
{
    const auto sabido = m_memo.constFind(key);
    return sabido == m_memo.constEnd() ? nullptr : &*sabido;
}

const QVariantList* DetailGrid::readRow(const RowKey& key) const
{
    const RowMemo* sabido = memo(key);
    return sabido && sabido->hasRead ? &sabido->read : nullptr;
}

void DetailGrid::rememberLoaded()
{
    if (!m_loadedDue)
        return;
    m_loadedDue = false;
    for (RowMemo& sabido : m_memo) {
        sabido.loaded.clear();
        sabido.hasLoaded = false;
    }
    if (m_stateColumn == 0)
        return;
    m_memo.reserve(m_grid->rowCount());
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        QVariantList valores;
        for (const DetailField& field : m_fields)
            valores << m_grid->value(row, field.column);
        RowMemo& sabido = m_memo[RowKey(loadedKeys(row))];
        sabido.loaded = std::move(valores);
        sabido.hasLoaded = true;
    }
}

const QVariantList* DetailGrid::loaded(const RowKey& key) const
{
    const RowMemo* sabido = memo(key);
    return sabido && sabido->hasLoaded ? &sabido->loaded : nullptr;
}

bool DetailGrid::unchanged(const QVariantList* loaded, int field, int row) const
{
    return loaded && loaded->value(field) == m_grid->value(row, m_fields.at(field).column);
}

QVariant DetailGrid::cellValue(const DetailField& field, int row, int column) const
{
    if (field.value && column == field.column)
        return field.value(*m_grid, row);
    return storedValue(row, column, m_grid->value(row, column));
}

QVariant DetailGrid::storedValue(int row, int column, const QVariant& valor) const
{
    switch (m_grid->cellType(row, column)) {
    case grid::CellType::CheckBox:
        return valor.toInt() != 0 ? 1 : 0;
    case grid::CellType::Integer:
        return valor.isNull() ? QVariant() : QVariant(valor.toLongLong());
    case grid::CellType::Number:
    case grid::CellType::Currency:
    case grid::CellType::Percent:
        // As the cell shows it.
        return valor.isNull() ? QVariant()
                              : QVariant(grid::formatNumber(valor.toDouble(), m_grid->cellFormat(row, column).decimals,
                                                            false)
                                             .toDouble());
    case grid::CellType::Date:
        return valor.isNull() ? QVariant()
                              : QVariant(valor.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    case grid::CellType::Time:
        return valor.isNull() ? QVariant() : QVariant(valor.toTime().toString(QStringLiteral("HH:mm:ss")));
    default: {
        const QString texto = m_grid->text(row, column);
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    }
    }
}
