/*
 * Builds SQL CASE expressions that show a catalog name, or '(desconocido N)' when the joined row
 * is missing; with no key held, nombre gives the name column and siempre gives '(desconocido)'.
 */
#include "foundation/routines/nombre_desconocido.h"

namespace desconocido {

QString nombre(const QString& hallada, const QString& nombre, const QString& clave)
{
    return QStringLiteral("CASE WHEN %1 IS NULL AND %3 IS NOT NULL THEN '(desconocido ' || %3 || ')' ELSE %2 END")
        .arg(hallada, nombre, clave);
}

QString siempre(const QString& hallada, const QString& nombre, const QString& clave)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN '(desconocido' || IFNULL(' ' || %3, '') || ')' ELSE %2 END")
        .arg(hallada, nombre, clave);
}

} // namespace desconocido
