/*
 * Small helpers that build SQL text and fill widgets from the central database. DuplicaComillas
 * and ComodinAPorcentaje only rewrite characters in a copy of their text. LlenaCombo and
 * BuscaValor both send their query through g_ClsAdo().Establece_consulta, raise adodb::ComError
 * when the recordset does not come back open, and close it before returning.
 */
#include "foundation/routines/zorva_funciones.h"
#include "foundation/database/cls_ado.h"

#include <QComboBox>

QString DuplicaComillas(const QString& texto)
{
    QString resultado = texto;
    resultado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return resultado;
}

QString ComodinAPorcentaje(const QString& texto)
{
    QString resultado = texto;
    resultado.replace(QLatin1Char('*'), QLatin1Char('%'));
    return resultado;
}

QString counted(qlonglong n, const QString& singular, const QString& plural)
{
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural);
}

void LlenaCombo(QComboBox* combo, const QString& consulta)
{
    adodb::Recordset rs;
    g_ClsAdo().Establece_consulta(rs, consulta);
    if (!rs.isOpen())
        throw adodb::ComError(adodb::err::ObjectClosed, QStringLiteral("No se pudo abrir la consulta: ") + consulta);
    for (int fila = 0; fila < rs.recordCount(); ++fila) {
        combo->addItem(rs.cell(fila, 0).toString());
        // addItem appends, so count() - 1 is the item just added; the second column becomes its
        // data. For example, the row ("Caja", 7) gives the item "Caja" with data 7.
        combo->setItemData(combo->count() - 1, rs.cell(fila, 1).toInt());
    }
    rs.close();
}

QString BuscaValor(const QString& tabla, const QString& columna, const QString& condicion)
{
    QString expresion;
    QString leer;
    // A column with an alias keeps its expression and takes the alias _RESULT instead. For
    // example, "MAX(Folio) AS Ultimo" finds " AS" at 10, so left(11) is "MAX(Folio) " and the
    // query reads "MAX(Folio)  AS _RESULT".
    const int alias = columna.toUpper().indexOf(QLatin1String(" AS"));
    if (alias >= 0) {
        expresion = columna.left(alias + 1) + QStringLiteral(" AS _RESULT");
        leer = QStringLiteral("_RESULT");
    } else if (!columna.contains(QLatin1Char('.'))) {
        expresion = columna;
        leer = columna;
    } else {
        // A qualified name such as "t.Campo" gets the alias _RESULT, so that the field is read by
        // a known name.
        expresion = columna + QStringLiteral(" AS _RESULT");
        leer = QStringLiteral("_RESULT");
    }
    QString sql = QStringLiteral("SELECT ") + expresion;
    if (!tabla.isEmpty())
        sql += QStringLiteral(" FROM ") + tabla;
    if (!condicion.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicion;

    adodb::Recordset rs;
    g_ClsAdo().Establece_consulta(rs, sql);
    if (!rs.isOpen())
        throw adodb::ComError(adodb::err::ObjectClosed, QStringLiteral("No se pudo abrir la consulta: ") + sql);
    QString valor;
    if (rs.recordCount() > 0) {
        const QVariant v = rs.value(leer);
        if (v.isValid() && !v.isNull())
            valor = v.metaType().id() == QMetaType::Bool ? QString::number(v.toBool() ? 1 : 0) : adodb::valueText(v);
    }
    rs.close();
    return valor;
}
