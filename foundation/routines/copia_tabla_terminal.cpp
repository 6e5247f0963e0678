/*
 * Copies rows selected from a table of the main database into a table of the terminal database,
 * with one parameterised INSERT per row. The first overload opens the terminal connection using
 * credentials from g_ClsClaves and hands it to the second. The second reads the source through
 * g_ClsAdo, checks that the terminal table holds every source column, converts each value with
 * valorTerminal and inserts the row. Each failure is written to the log through anota; the result
 * is -1 when the copy could not start, and otherwise the count of rows that failed to insert.
 */
#include "foundation/database/cls_ado.h"
#include "foundation/log/bitacora.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/keys/clsclaves.h"
#include "platform/keys/key_file_error.h"
#include "platform/paths/paths.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The value as the terminal stores it: null stays null, a bit is 1 or 0, dates are ISO text;
// everything else keeps its own type.
QVariant valorTerminal(const QVariant& valor, adodb::DataType tipo)
{
    // Invalid and null values both become a null QVariant, so they are bound as NULL.
    if (!valor.isValid() || valor.isNull())
        return QVariant();
    // Decided by the column's type: any value of a Boolean column becomes 1 or 0.
    if (tipo == adodb::DataType::Boolean)
        return valor.toBool() ? 1 : 0;
    // Decided by the value's own type: only a QDateTime becomes ISO text; other values, a QDate
    // included, keep their type.
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return valor;
}

void anota(const QString& destino, const QString& motivo)
{
    EscribeBitacora(QStringLiteral("Copia a la terminal, tabla ") + destino + QStringLiteral(": ") + motivo);
}

// What the terminal database lacks of the destination: the table, or one of the columns the
// source gives; "" when it holds them all. A copy into a table that is not there would otherwise
// send the terminals a database without it.
QString faltaEnTerminal(adodb::Connection& terminal, const QString& destino, const QStringList& nombres)
{
    // The query lists the destination's column names; a table that is not there gives no rows,
    // which is read below as a missing table.
    const adodb::Recordset rs = terminal.execute(QStringLiteral("SELECT name FROM pragma_table_info('")
                                                 + DuplicaComillas(destino) + QStringLiteral("')"));
    QStringList tiene;
    for (int f = 0; !rs.isNull() && f < rs.recordCount(); ++f)
        tiene << rs.cell(f, 0).toString();
    if (tiene.isEmpty())
        return QStringLiteral("la base de la terminal no tiene la tabla ") + destino;
    // Names are compared ignoring case, and only the first missing column is reported.
    for (const QString& nombre : nombres)
        if (!tiene.contains(nombre, Qt::CaseInsensitive))
            return QStringLiteral("la base de la terminal no tiene la columna ") + nombre + QStringLiteral(" de la tabla ") + destino;
    return QString();
}

} // namespace

int CopiaTablaTerminal(const QString& origen, const QString& destino, const QString& columnas, const QString& condicion)
{
    adodb::Connection terminal;
    try {
        // The terminal file is named relative to DefaultDir, the application folder. A connection
        // error and a KeyFileError are both logged and give -1.
        terminal.open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=Zorva_Terminal.mdb;DefaultDir=")
                      + paths::appFolder() + QStringLiteral(";Uid=") + g_ClsClaves.UsuarioTerminal()
                      + QStringLiteral(";Pwd=") + g_ClsClaves.ContrasenaTerminal() + QStringLiteral(";"));
    } catch (const adodb::ComError& e) {
        anota(destino, e.description());
        return -1;
    } catch (const KeyFileError& e) {
        anota(destino, e.message());
        return -1;
    }
    // The connection is closed after the copy, whatever the count of failed rows.
    const int fallidas = CopiaTablaTerminal(terminal, origen, destino, columnas, condicion);
    terminal.close();
    return fallidas;
}

int CopiaTablaTerminal(adodb::Connection& terminal, const QString& origen, const QString& destino, const QString& columnas,
                       const QString& condicion, QStringList* rechazos)
{
    // The columns and condition go into the SQL as given; an empty condition copies every row.
    QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + origen;
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;
    adodb::Recordset rs;
    if (!g_ClsAdo().Establece_consulta(rs, sql)) {
        anota(destino, QStringLiteral("no se pudo leer ") + sql);
        return -1;
    }

    QStringList nombres;
    QStringList marcas;
    // The INSERT uses the names the SELECT returned, so columns "a, b AS c" insert into (a,c) with
    // VALUES(?,?).
    for (int c = 0; c < rs.fieldCount(); ++c) {
        nombres << rs.field(c).name();
        marcas << QStringLiteral("?");
    }
    // Checked before any insert, so a missing table or column stops the copy with -1 instead of
    // failing row after row.
    if (const QString falta = faltaEnTerminal(terminal, destino, nombres); !falta.isEmpty()) {
        anota(destino, falta);
        return -1;
    }
    const QString insert = QStringLiteral("INSERT INTO ") + destino + QStringLiteral(" (") + nombres.join(QLatin1Char(','))
                           + QStringLiteral(") VALUES(") + marcas.join(QLatin1Char(',')) + QStringLiteral(")");
    int fallidas = 0;
    for (int fila = 0; fila < rs.recordCount(); ++fila) {
        QVariantList valores;
        for (int c = 0; c < rs.fieldCount(); ++c)
            valores << valorTerminal(rs.cell(fila, c), rs.field(c).type());
        // A failing row does not stop the loop, and rows already inserted are not undone here.
        try {
            terminal.executeBound(insert, valores);
        } catch (const adodb::ComError& e) {
            ++fallidas;
            QStringList texto;
            for (const QVariant& v : valores)
                texto << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            // The logged text lists the row's converted values, nulls as NULL, so the failed row
            // can be found.
            const QString fallo = e.description() + QStringLiteral(" (") + texto.join(QLatin1Char(',')) + QStringLiteral(")");
            anota(destino, fallo);
            // When the caller passes a list, each failure is also added to it, prefixed with the
            // destination.
            if (rechazos)
                *rechazos << destino + QStringLiteral(": ") + fallo;
        }
    }
    return fallidas;
}
