#include "endofday/copia_ventas.h"

#include "endofday/copia_terminal.h"
#include "endofday/falla_paso.h"
#include "endofday/miembros_ventas.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <sys/stat.h>

namespace findia {

namespace {

QHash<QString, QString>& comprobadas()
{
    static QHash<QString, QString> copias;
    return copias;
}

// The file as the system knows it: device, node, size, and the times of its last change.
QString identidad(const QString& ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

} // namespace

void CompruebaColumnasVentas(const CopiaTerminal& copia, const Miembro& m)
{
    const QString tabla = QLatin1String(m.tabla);
    const QStringList tiene = copia.columnas(tabla);
    for (const Columna& c : m.inserta)
        if (!tiene.contains(QLatin1String(c.nombre), Qt::CaseInsensitive))
            throw FallaPaso::danada(QStringLiteral("La tabla ") + tabla + QStringLiteral(" de la copia de la terminal no tiene la columna ")
                                    + QLatin1String(c.nombre));
}

void CompruebaCopiaVentas(const CopiaTerminal& copia)
{
    const QString antes = identidad(copia.ruta());
    if (!antes.isEmpty() && comprobadas().value(copia.ruta()) == antes)
        return;
    QStringList tablas;
    for (const Miembro& m : MiembrosVentas()) {
        CompruebaColumnasVentas(copia, m);
        tablas << QLatin1String(m.tabla);
    }
    copia.compruebaEntera(tablas);
    if (!antes.isEmpty() && identidad(copia.ruta()) == antes)
        comprobadas().insert(copia.ruta(), antes);
}

void OlvidaCopiasComprobadas()
{
    comprobadas().clear();
}

} // namespace findia
