#include "endofday/folio_productos.h"

#include "endofday/copia_terminal.h"
#include "endofday/falla_paso.h"
#include "foundation/database/cls_ado.h"
#include "platform/adodb/adodb.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace findia {

namespace {

// The run's overflow: VB's error 6.
constexpr int kDesbordamiento = 6;

// The largest folio of a terminal's copy, by ranges of the key: the keys of L digits that begin with the
// terminal's are one range of numbers, where the folio is the key less the range's start. One look
// at the key's index per length, not a reading of every item.
QString mayorFolioPorRangos(qint64 idTerminal, const QString& tabla)
{
    const int n = int(QString::number(idTerminal).size());
    QStringList partes;
    qint64 escala = 1;
    for (int largo = n + 1; largo <= 19; ++largo) {
        if (escala > std::numeric_limits<qint64>::max() / 10 / (idTerminal + 1))
            break;
        escala *= 10;
        const qint64 desde = idTerminal * escala;
        const qint64 hasta = (idTerminal + 1) * escala - 1;
        partes << QStringLiteral("SELECT MAX(ID_ProductosXCuenta)-%1 AS f FROM %2 WHERE ID_ProductosXCuenta BETWEEN %1 AND %3")
                      .arg(desde)
                      .arg(tabla)
                      .arg(hasta);
    }
    return QStringLiteral("SELECT MAX(f) FROM (") + partes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
}

// The largest folio of the central keys in the terminal's nine-digit range: a search of the key's
// index, whatever the number of items.
std::optional<qint64> mayorFolioCentral(qint64 idTerminal)
{
    const qint64 base = idTerminal * kEscalaFolio;
    const adodb::Recordset rs = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT MAX(ID_ProductosXCuenta) FROM ProductosXCuenta WHERE ID_ProductosXCuenta BETWEEN %1 AND %2")
            .arg(base + kPrimerFolio)
            .arg(base + kUltimoFolio));
    if (rs.isNull() || rs.recordCount() == 0 || rs.cell(0, 0).isNull())
        return std::nullopt;
    return rs.cell(0, 0).toLongLong() - base;
}

} // namespace

QString MotivoNumeroTerminal(qint64 idTerminal, const QString& nombre)
{
    if (idTerminal >= 0 && idTerminal <= kMayorTerminal)
        return QString();
    return QStringLiteral("El número %1 de la terminal %2 no puede formar claves de artículo exactas: debe ir de 0 a %3.")
        .arg(idTerminal)
        .arg(nombre)
        .arg(kMayorTerminal);
}

std::optional<qint64> MayorFolioEnCopia(qint64 idTerminal, const QString& rutaCopia)
{
    if (rutaCopia.isEmpty() || !QFileInfo(rutaCopia).isFile())
        return std::nullopt;
    const CopiaTerminal copia(rutaCopia);
    copia.columnas(QStringLiteral("ProductosXCuenta"));
    const QByteArray sql = mayorFolioPorRangos(idTerminal, QStringLiteral("main.ProductosXCuenta")).toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(copia.db(), sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
        copia.falla(QStringLiteral("leer los folios"));
    const int rc = sqlite3_step(s);
    std::optional<qint64> mayor;
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
        mayor = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW)
        copia.falla(QStringLiteral("leer los folios"));
    return mayor;
}

qint64 FolioProductosX(qint64 idTerminal, const QString& rutaCopia, std::optional<qint64> folioEnviado)
{
    if (!MotivoNumeroTerminal(idTerminal, QString()).isEmpty())
        throw FallaPaso(kDesbordamiento, QStringLiteral("El número de terminal %1 no puede formar claves de artículo exactas")
                                             .arg(idTerminal));
    qint64 folio = kPrimerFolio;
    if (const std::optional<qint64> central = mayorFolioCentral(idTerminal))
        folio = std::max(folio, *central + 1);
    if (const std::optional<qint64> propio = MayorFolioEnCopia(idTerminal, rutaCopia))
        folio = std::max(folio, *propio + 1);
    if (folioEnviado)
        folio = std::max(folio, *folioEnviado);
    if (folio > kUltimoFolio)
        throw FallaPaso(kDesbordamiento, QStringLiteral("La terminal %1 agotó sus folios de artículo").arg(idTerminal));
    return folio;
}

} // namespace findia
