/*
 * Builds and runs the SQL that saves one detail grid's rows to its table, where each row is found
 * by the record's key plus the columns marked key. Each statement is prepared on the shared
 * gateway's connection the first time it is needed and kept for later rows. Updates are cached by
 * the set of columns they write and by whether they compare with what was read. A successful write
 * is logged through the gateway while it is logging, with values rendered by literal. A ComError
 * thrown by the database becomes false, Refused or an empty list instead of leaving the method.
 */
#include "catalog/detail_statements.h"
#include "foundation/database/cls_ado.h"
#include "foundation/routines/zorva_funciones.h"

#include <QLocale>
#include <QStringList>

namespace {

// A value as the gateway's texts write it, for the activity log.
QString literal(const QVariant& value)
{
    // Invalid and null variants both log as NULL.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        // Integer types of every width print through toLongLong, so a short 7 logs as 7.
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        // FloatingPointShortest prints the fewest digits that read back as the same double, so 0.1
        // logs as 0.1.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        // Every other type, strings and dates included, is passed through DuplicaComillas and
        // wrapped in single quotes.
        return QLatin1Char('\'') + DuplicaComillas(value.toString()) + QLatin1Char('\'');
    }
}

} // namespace

DetailStatements::DetailStatements(const QString& table, const QString& recordKeyField,
                                   const QList<DetailColumn>& columns)
    : m_table(table), m_recordKeyField(recordKeyField), m_columns(columns)
{
}

DetailStatements::~DetailStatements() = default;

// The record's key, then every key column: "IS" finds a key stored as NULL too.
QString DetailStatements::whereText() const
{
    // Placeholders bind in this order: the record key, then one value for each key column in
    // column order. Callers therefore append exactly one value per key column, in that order.
    QString texto = QStringLiteral(" WHERE ") + m_recordKeyField + QStringLiteral("=?");
    for (const DetailColumn& c : m_columns)
        if (c.key)
            texto += QStringLiteral(" AND ") + c.name + QStringLiteral(" IS ?");
    return texto;
}

QString DetailStatements::keyConditionText(qlonglong recordKey, const QVariantList& keys) const
{
    // This text only goes to the log and is never run. With record key 5 and key columns a and b
    // loaded as 3 and NULL, it gives "rec=5 AND a=3 AND b IS NULL".
    QString texto = m_recordKeyField + QLatin1Char('=') + QString::number(recordKey);
    int i = 0;
    for (const DetailColumn& c : m_columns) {
        if (!c.key)
            continue;
        // i counts key columns only. An entry missing from keys becomes an invalid variant, which
        // is null and logs as IS NULL.
        const QVariant valor = keys.value(i++);
        texto += QStringLiteral(" AND ") + c.name
                 + (valor.isNull() ? QStringLiteral(" IS NULL") : QLatin1Char('=') + literal(valor));
    }
    return texto;
}

bool DetailStatements::run(std::unique_ptr<adodb::PreparedStatement>& statement,
                           const std::function<QString()>& sql, const QVariantList& values)
{
    try {
        // sql() is evaluated only here, so rows after the first build no text.
        if (!statement)
            statement = std::make_unique<adodb::PreparedStatement>(g_ClsAdo().conexion(), sql());
        statement->run(values);
        return true;
    } catch (const adodb::ComError&) {
        return false;
    }
}

QString DetailStatements::columnList() const
{
    // The record key field comes first, matching the insert's first binding.
    QStringList campos{m_recordKeyField};
    for (const DetailColumn& c : m_columns)
        campos << c.name;
    return campos.join(QLatin1Char(','));
}

bool DetailStatements::insert(qlonglong recordKey, const QVariantList& values)
{
    const auto sql = [this] {
        // There is one placeholder per column plus one for the record key, so three columns give
        // "?,?,?,?".
        QStringList marcas(m_columns.size() + 1, QStringLiteral("?"));
        return QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + columnList()
               + QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    QVariantList& enlaces = m_bindings;
    enlaces.clear();
    enlaces << recordKey;
    // values must hold one entry per column, in order, because the column list names every column.
    enlaces += values;
    if (!run(m_insert, sql, enlaces))
        return false;
    // Only a row the database accepted is logged.
    if (g_ClsAdo().Registrando()) {
        QStringList valores{QString::number(recordKey)};
        for (const QVariant& v : values)
            valores << literal(v);
        g_ClsAdo().Registra({QStringLiteral("Valor insertado en "), m_table, QStringLiteral(" campos: "), columnList(),
                             QStringLiteral(" valores: "), valores.join(QLatin1Char(','))});
    }
    return true;
}

DetailStatements::Write DetailStatements::update(qlonglong recordKey, const QList<bool>& changed,
                                                 const QVariantList& values, const QVariantList& keys,
                                                 const QVariantList* read)
{
    // One statement for each set of columns written, prepared on its first row: SET and WHERE name
    // only those columns.
    quint64 columnas = 0;
    int cuantas = 0;
    // Each updatable column that is marked changed sets its bit. changed.value(i) is false past
    // the list's end, so a short list writes fewer columns. For example, changes in columns 0 and
    // 2 give the mask 0b101.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).updatable && changed.value(i)) {
            columnas |= quint64(1) << i;
            ++cuantas;
        }
    }
    // When nothing needs writing, the database is not touched.
    if (cuantas == 0)
        return Write::Done;
    const bool compara = read != nullptr;
    QVariantList& enlaces = m_bindings;
    enlaces.clear();
    // Bindings follow the statement text: the SET values, the record key, the key values, then the
    // read values of the written columns.
    for (int i = 0; i < m_columns.size(); ++i)
        if (columnas & (quint64(1) << i))
            enlaces << values.value(i);
    enlaces << recordKey;
    enlaces += keys;
    if (compara)
        for (int i = 0; i < m_columns.size(); ++i)
            if (columnas & (quint64(1) << i))
                enlaces << read->value(i);
    // The hash key moves the mask left and puts the compare flag in bit 0. Mask 0b101 gives 11
    // with read and 10 without. operator[] inserts a null pointer on first use, and the next block
    // fills it.
    std::shared_ptr<adodb::PreparedStatement>& sentencia = m_updates[(columnas << 1) | (compara ? 1 : 0)];
    long filas = 0;
    try {
        if (!sentencia) {
            QStringList asignaciones;
            QString comparaciones;
            for (int i = 0; i < m_columns.size(); ++i) {
                if (!(columnas & (quint64(1) << i)))
                    continue;
                asignaciones << m_columns.at(i).name + QStringLiteral("=?");
                if (compara)
                    comparaciones += QStringLiteral(" AND ") + m_columns.at(i).name + QStringLiteral(" IS ?");
            }
            sentencia = std::make_shared<adodb::PreparedStatement>(
                g_ClsAdo().conexion(), QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ")
                                           + asignaciones.join(QLatin1Char(',')) + whereText() + comparaciones);
        }
        // run gives the number of rows affected.
        filas = sentencia->run(enlaces);
    } catch (const adodb::ComError&) {
        return Write::Refused;
    }
    // No row was written: the keys no longer match, or a compared column changed.
    if (filas == 0)
        return Write::Missed;
    if (g_ClsAdo().Registrando()) {
        QStringList cambios;
        for (int i = 0; i < m_columns.size(); ++i)
            if (columnas & (quint64(1) << i))
                cambios << m_columns.at(i).name + QLatin1Char('=') + literal(values.value(i));
        g_ClsAdo().Registra({QStringLiteral("Modificacion en "), m_table, QStringLiteral(" Valor: "),
                             cambios.join(QLatin1Char(','))});
    }
    return Write::Done;
}

DetailStatements::Write DetailStatements::remove(qlonglong recordKey, const QVariantList& keys,
                                                 const QVariantList* read)
{
    const bool compara = read != nullptr;
    const auto sql = [this, compara] {
        QString texto = QStringLiteral("DELETE FROM ") + m_table + whereText();
        if (compara)
            for (const DetailColumn& c : m_columns)
                texto += QStringLiteral(" AND ") + c.name + QStringLiteral(" IS ?");
        return texto;
    };
    QVariantList enlaces{recordKey};
    enlaces += keys;
    if (compara)
        for (int i = 0; i < m_columns.size(); ++i)
            enlaces << read->value(i);
    // Each mode keeps its own cached statement because their texts differ.
    std::unique_ptr<adodb::PreparedStatement>& sentencia = compara ? m_deleteAsRead : m_delete;
    long filas = 0;
    try {
        if (!sentencia)
            sentencia = std::make_unique<adodb::PreparedStatement>(g_ClsAdo().conexion(), sql());
        filas = sentencia->run(enlaces);
    } catch (const adodb::ComError&) {
        return Write::Refused;
    }
    // Without read, deleting no rows still counts as Done.
    if (compara && filas == 0)
        return Write::Missed;
    // The log names the row by its literal key condition, not by placeholders.
    if (g_ClsAdo().Registrando())
        g_ClsAdo().Registra({QStringLiteral("Valor borrado en "), m_table, QStringLiteral(" condicion: "),
                             keyConditionText(recordKey, keys)});
    return Write::Done;
}

bool DetailStatements::forEachStored(qlonglong recordKey, const std::function<void(const QVariantList& row)>& row)
{
    try {
        if (!m_selectAll) {
            QStringList campos;
            for (const DetailColumn& c : m_columns)
                campos << c.name;
            m_selectAll = std::make_unique<adodb::PreparedStatement>(
                g_ClsAdo().conexion(), QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                                           + m_table + QStringLiteral(" WHERE ") + m_recordKeyField + QStringLiteral("=?"));
        }
        const int columnas = int(m_columns.size());
        // The callback runs once per row, each time with a fresh list of that row's values in
        // column order.
        m_selectAll->forEachRow({recordKey}, [&](const adodb::RowReader& lector) {
            QVariantList valores;
            valores.reserve(columnas);
            for (int i = 0; i < columnas; ++i)
                valores << lector.value(i);
            row(valores);
        });
        return true;
    } catch (const adodb::ComError&) {
        // A failed read clears the connection's errors, so the caller sees only false.
        g_ClsAdo().conexion().errors().clear();
        return false;
    }
}

QVariantList DetailStatements::stored(qlonglong recordKey, const QVariantList& keys)
{
    try {
        if (!m_select) {
            QStringList campos;
            for (const DetailColumn& c : m_columns)
                campos << c.name;
            m_select = std::make_unique<adodb::PreparedStatement>(
                g_ClsAdo().conexion(),
                QStringLiteral("SELECT ") + campos.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_table + whereText());
        }
        // Only the first matching row is returned, bound as the record key followed by keys.
        return m_select->firstRow(QVariantList{recordKey} + keys);
    } catch (const adodb::ComError&) {
        return {};
    }
}
