/*
 * Checks a terminal's copy only once while its file stays the same. CompruebaCopiaVentas validates
 * every sales table's columns, then reads the whole copy, and remembers the file's identity in a
 * process-wide map that OlvidaCopiasComprobadas clears.
 */
#include "endofday/copia_ventas.h"

#include "endofday/copia_archivo.h"
#include "endofday/copia_terminal.h"
#include "endofday/falla_paso.h"
#include "endofday/miembros_ventas.h"

#include <QHash>
#include <QStringList>

namespace findia {

namespace {

QHash<QString, QString>& comprobadas()
{
    static QHash<QString, QString> copias;
    return copias;
}

} // namespace

void CompruebaColumnasVentas(const CopiaTerminal& copia, const Miembro& m)
{
    const QString tabla = QLatin1String(m.tabla);
    const QStringList tiene = copia.columnas(tabla);
    // Names are compared ignoring case, as SQLite resolves column names that way.
    for (const Columna& c : m.inserta)
        if (!tiene.contains(QLatin1String(c.nombre), Qt::CaseInsensitive))
            throw FallaPaso::danada(QStringLiteral("La tabla ") + tabla + QStringLiteral(" de la copia de la terminal no tiene la columna ")
                                    + QLatin1String(c.nombre));
}

void CompruebaCopiaVentas(const CopiaTerminal& copia)
{
    const QString antes = IdentidadArchivo(copia.ruta());
    if (!antes.isEmpty() && comprobadas().value(copia.ruta()) == antes)
        return;
    QStringList tablas;
    for (const Miembro& m : MiembrosVentas()) {
        CompruebaColumnasVentas(copia, m);
        tablas << QLatin1String(m.tabla);
    }
    copia.compruebaEntera(tablas);
    // The identity is remembered only when it was readable and unchanged across the check, so a
    // file replaced meanwhile is checked again next time.
    if (!antes.isEmpty() && IdentidadArchivo(copia.ruta()) == antes)
        comprobadas().insert(copia.ruta(), antes);
}

void OlvidaCopiasComprobadas()
{
    comprobadas().clear();
}

} // namespace findia
