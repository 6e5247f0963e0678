/*
 * Keeps the rows that one record owns in a side table and saves a window's edited list back as the
 * smallest set of statements. read fetches the rows through the shared gateway's connection and
 * indexes them by key text; write compares the wanted rows with that snapshot, so read has to come
 * first. Every statement binds its values to "?" marks in the order its text names them. A write
 * deletes, then updates, then inserts, each conditioned on the stored data still matching what was
 * read. A failing statement ends the save as Missed or Refused, leaving rollback to the caller's
 * transaction.
 */
#include "foundation/database/stored_list.h"
#include "foundation/database/cls_ado.h"
#include "platform/ui/msgbox.h"

StoredList::StoredList(const QString& table, const QList<Column>& record, const QStringList& keys,
                       const QStringList& values, const QString& filter)
    : m_table(table), m_record(record), m_keys(keys), m_values(values), m_filter(filter)
{
}

void StoredList::sayChangedElsewhere(const QString& title)
{
    ui::msgBox(QStringLiteral("El registro fue borrado o modificado por otro usuario"), ui::Exclamation, title);
}

QString StoredList::keyText(const QVariantList& keys)
{
    // A single non-null key is its plain text. Otherwise each value is followed by a NUL, and a
    // null is written as a one-character marker, so {1,23} gives "1␀23␀" and {12,3} gives "12␀3␀",
    // which differ. The marker also keeps a null apart from an empty string.
    if (keys.size() == 1 && !keys.first().isNull())
        return keys.first().toString();
    QString texto;
    for (const QVariant& v : keys) {
        texto += v.isNull() ? QStringLiteral("\x01") : v.toString();
        texto += QChar(0);
    }
    return texto;
}

QString StoredList::whereRecord() const
{
    // The marks are bound by recordValues in this same column order. The filter is wrapped in
    // parentheses so an OR inside it cannot escape the record condition: record {GRUPO=7} with
    // filter "ACTIVO=1" gives "GRUPO=? AND (ACTIVO=1)".
    QStringList partes;
    for (const Column& c : m_record)
        partes << c.name + QStringLiteral("=?");
    QString texto = partes.join(QStringLiteral(" AND "));
    if (!m_filter.isEmpty())
        texto += QStringLiteral(" AND (") + m_filter + QLatin1Char(')');
    return texto;
}

QVariantList StoredList::recordValues() const
{
    QVariantList valores;
    for (const Column& c : m_record)
        valores << c.value;
    return valores;
}

bool StoredList::read()
{
    // The snapshot is emptied and marked read before the query, so a failed read leaves an empty
    // list that still counts as read.
    m_rows.clear();
    m_byKey.clear();
    m_isRead = true;
    adodb::Connection conexion = g_ClsAdo().conexion();
    // The stamp is taken before the rows, so anything committed from this point on makes
    // storedSince true.
    m_stamp = conexion.contentStamp();
    const QStringList columnas = m_keys + m_values;
    const int cuantas = int(columnas.size());
    try {
        adodb::PreparedStatement consulta(conexion, QStringLiteral("SELECT ") + columnas.join(QLatin1Char(','))
                                                        + QStringLiteral(" FROM ") + m_table
                                                        + QStringLiteral(" WHERE ") + whereRecord());
        consulta.forEachRow(recordValues(), [&](const adodb::RowReader& lector) {
            QVariantList fila;
            fila.reserve(cuantas);
            for (int i = 0; i < cuantas; ++i)
                fila << lector.value(i);
            // Only the first m_keys.size() values form the key. If the same key arrives twice, the
            // hash points at the later row while m_rows keeps both.
            m_byKey.insert(keyText(fila.mid(0, m_keys.size())), int(m_rows.size()));
            m_rows.append(fila);
        });
        return true;
    } catch (const adodb::ComError&) {
        // Clearing the errors keeps this failure from being reported later by Reporta_Error.
        conexion.errors().clear();
        m_rows.clear();
        m_byKey.clear();
        return false;
    }
}

bool StoredList::storedSince() const
{
    // A list never read counts as changed.
    return !m_isRead || !(g_ClsAdo().conexion().contentStamp() == m_stamp);
}

QVariant StoredList::readValue(const QVariantList& keys, int valueColumn) const
{
    const auto fila = m_byKey.constFind(keyText(keys));
    // Value columns follow the keys in each row, so with keys {A} and values {B,C}, valueColumn 1
    // reads index 2, which is C.
    return fila == m_byKey.constEnd() ? QVariant() : m_rows.at(*fila).value(m_keys.size() + valueColumn);
}

bool StoredList::holdsKeys(const QString& table, const QString& where, const QVariantList& whereValues,
                           const QStringList& keys, const QSet<QString>& read)
{
    QSet<QString> guardadas;
    // When the stored keys cannot be read, the check fails rather than passing on a partial set.
    return storedKeys(table, where, whereValues, keys, &guardadas) && guardadas == read;
}

bool StoredList::storedKeys(const QString& table, const QString& where, const QVariantList& whereValues,
                            const QStringList& keys, QSet<QString>* stored)
{
    adodb::Connection conexion = g_ClsAdo().conexion();
    const int cuantas = int(keys.size());
    try {
        adodb::PreparedStatement consulta(conexion, QStringLiteral("SELECT ") + keys.join(QLatin1Char(','))
                                                        + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                                                        + where);
        QVariantList llave;
        consulta.forEachRow(whereValues, [&](const adodb::RowReader& lector) {
            llave.clear();
            for (int i = 0; i < cuantas; ++i)
                llave << lector.value(i);
            stored->insert(keyText(llave));
        });
    } catch (const adodb::ComError&) {
        conexion.errors().clear();
        return false;
    }
    return true;
}

void StoredList::log(const QString& what, const QString& text) const
{
    if (g_ClsAdo().Registrando())
        g_ClsAdo().Registra({what, m_table, text});
}

namespace {

QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return v.toString();
}

// A row written that names a row deleted meanwhile (the list's record itself, or what a member
// stands for): another station's delete, not a fault of the save.
bool nombraBorrado(adodb::Connection& conexion)
{
    const QList<adodb::Error>& errores = conexion.errors();
    // Only the first error's native code decides the outcome.
    return !errores.isEmpty() && errores.first().NativeError == adodb::native::ReferenceConflict;
}

// "a IS ?" for each column, as one condition.
QString sameAs(const QStringList& columns)
{
    QString texto;
    for (const QString& c : columns)
        texto += QStringLiteral(" AND ") + c + QStringLiteral(" IS ?");
    return texto;
}

} // namespace

StoredList::Write StoredList::write(const QList<QVariantList>& rows)
{
    adodb::Connection conexion = g_ClsAdo().conexion();
    const int llaves = int(m_keys.size());
    const QStringList columnas = m_keys + m_values;
    QHash<QString, int> queridas;
    QList<int> nuevas;
    // The first row with a given key wins and later duplicates are skipped. Example: keys 5, 5, 9
    // with only 5 read give queridas {5→0, 9→2} and nuevas {2}.
    for (int i = 0; i < rows.size(); ++i) {
        const QString llave = keyText(rows.at(i).mid(0, llaves));
        if (queridas.contains(llave))
            continue;
        queridas.insert(llave, i);
        if (!m_byKey.contains(llave))
            nuevas << i;
    }
    const QVariantList registro = recordValues();
    // A delete refused by a reference is a row still in use, said as such.
    bool borrando = false;
    try {
        // Before anything is written: a list that gained or lost rows since it was read is not
        // added to, since what the user saw was not the whole of it.
        if (!nuevas.isEmpty()) {
            QSet<QString> leidas;
            for (auto it = m_byKey.cbegin(); it != m_byKey.cend(); ++it)
                leidas.insert(it.key());
            // The stored key set must equal the read one exactly; a row added or removed elsewhere
            // stops the save before anything is written.
            if (!holdsKeys(m_table, whereRecord(), registro, m_keys, leidas))
                return Write::Missed;
        }
        std::unique_ptr<adodb::PreparedStatement> borra;
        for (const QVariantList& leida : std::as_const(m_rows)) {
            const QString llave = keyText(leida.mid(0, llaves));
            const auto querida = queridas.constFind(llave);
            if (querida == queridas.constEnd()) {
                // Removed only while it holds every column as read.
                if (!borra)
                    borra = std::make_unique<adodb::PreparedStatement>(
                        conexion, QStringLiteral("DELETE FROM ") + m_table + QStringLiteral(" WHERE ") + whereRecord()
                                      + sameAs(columnas));
                // borrando is true only while the delete runs, so a reference error thrown by it
                // is reported as Refused, meaning the row is still in use.
                borrando = true;
                // Zero rows affected means the read row was changed or deleted since the read.
                if (borra->run(registro + leida) == 0)
                    return Write::Missed;
                borrando = false;
                QStringList condicion;
                for (int i = 0; i < llaves; ++i)
                    condicion << m_keys.at(i) + QLatin1Char('=') + literal(leida.at(i));
                log(QStringLiteral("Valor borrado en "), QStringLiteral(" condicion: ") + condicion.join(QStringLiteral(" AND ")));
                continue;
            }
            // A column changed is written only while it holds what was read.
            const QVariantList& fila = rows.at(*querida);
            QStringList cambiadas;
            QVariantList nuevos;
            QVariantList antes;
            // Only value columns are compared. A shorter wanted row yields invalid values here,
            // which count as changes.
            for (int i = llaves; i < columnas.size(); ++i) {
                if (fila.value(i) == leida.at(i))
                    continue;
                cambiadas << columnas.at(i);
                nuevos << fila.value(i);
                antes << leida.at(i);
            }
            if (cambiadas.isEmpty())
                continue;
            QStringList asignaciones;
            QStringList texto;
            for (int i = 0; i < cambiadas.size(); ++i) {
                asignaciones << cambiadas.at(i) + QStringLiteral("=?");
                texto << cambiadas.at(i) + QLatin1Char('=') + literal(nuevos.at(i));
            }
            adodb::PreparedStatement cambia(conexion, QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ")
                                                          + asignaciones.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
                                                          + whereRecord() + sameAs(m_keys) + sameAs(cambiadas));
            // The bound values follow the mark order: new values, record values, keys, then the
            // old values of the changed columns.
            if (cambia.run(nuevos + registro + leida.mid(0, llaves) + antes) == 0)
                return Write::Missed;
            log(QStringLiteral("Modificacion en "), QStringLiteral(" Valor: ") + texto.join(QLatin1Char(',')));
        }
        if (nuevas.isEmpty())
            return Write::Done;
        QStringList nombres;
        for (const Column& c : m_record)
            nombres << c.name;
        nombres += columnas;
        QStringList marcas(nombres.size(), QStringLiteral("?"));
        adodb::PreparedStatement alta(conexion, QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (")
                                                    + nombres.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                                    + marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int i : std::as_const(nuevas)) {
            // The record values come first, matching nombres, which lists the record columns
            // before the key and value columns.
            QVariantList valores = registro;
            for (int c = 0; c < columnas.size(); ++c)
                valores << rows.at(i).value(c);
            alta.run(valores);
            QStringList texto;
            for (const QVariant& v : std::as_const(valores))
                texto << literal(v);
            log(QStringLiteral("Valor insertado en "), QStringLiteral(" campos: ") + nombres.join(QLatin1Char(','))
                                                           + QStringLiteral(" valores: ") + texto.join(QLatin1Char(',')));
        }
    } catch (const adodb::ComError&) {
        // A failure that is not a reference conflict keeps its errors on the connection for the
        // caller to report. A reference conflict from an update or insert means another station
        // deleted the row named, so it is cleared and reported as Missed.
        if (borrando || !nombraBorrado(conexion))
            return Write::Refused;
        conexion.errors().clear();
        return Write::Missed;
    }
    return Write::Done;
}
