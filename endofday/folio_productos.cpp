#include "endofday/folio_productos.h"

#include "endofday/copia_terminal.h"
#include "endofday/copia_ventas.h"
#include "endofday/falla_paso.h"
#include "foundation/database/cls_ado.h"
#include "platform/adodb/adodb.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <limits>

#include <sqlite3.h>

namespace findia {

namespace {

// The run's overflow: VB's error 6.
constexpr int kDesbordamiento = 6;

// The room a folio is handed with before the first key it must not meet: a million items, years of
// a terminal's nights, so that one left away for a while does not run into them.
constexpr qint64 kHolgura = 1000000;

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

// The largest folio of the central keys of the terminal's range between two folios: a search of
// the key's index, whatever the number of items.
std::optional<qint64> mayorFolioCentral(qint64 idTerminal, qint64 desde, qint64 hasta)
{
    const qint64 base = idTerminal * kEscalaFolio;
    const adodb::Recordset rs = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT MAX(ID_ProductosXCuenta) FROM ProductosXCuenta WHERE ID_ProductosXCuenta BETWEEN %1 AND %2")
            .arg(base + desde)
            .arg(base + hasta));
    if (rs.isNull() || rs.recordCount() == 0 || rs.cell(0, 0).isNull())
        return std::nullopt;
    return rs.cell(0, 0).toLongLong() - base;
}

// Folios from desde to hasta, both included.
struct Tramo {
    qint64 desde = 0;
    qint64 hasta = 0;
};

// The terminals that may still make keys of short folios: every one of the table, active or not,
// that no push has yet left with a nine-digit folio, since the database it sells on may be the
// one it always had. A push that failed, or was only about to replace the share's file, left
// nothing. Also every terminal with a kept copy still waiting that holds sales of the database it
// had before its first nine-digit push: those keys are not central yet, and a folio handed over
// them would take them from the sale that waits (a copy recorded without its terminal's number
// is found by its name).
QList<qint64> terminalesDeFoliosCortos(qint64 excepto)
{
    // A NULL row says that kept copies wait: only then are they looked into, in a statement of their
    // own, since that one costs more to prepare than the rest of the folio's work.
    const adodb::Recordset rs = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT ID_Terminal FROM Terminal WHERE ID_Terminal<>%1 EXCEPT SELECT TerminalId FROM EndOfDayTerminal "
                       "WHERE State='pushed' AND ItemFolioSent>=%2 UNION SELECT NULL FROM EndOfDayKeptCopy WHERE State='waiting'")
            .arg(excepto)
            .arg(kPrimerFolio));
    QList<qint64> terminales;
    bool esperan = false;
    for (int f = 0; !rs.isNull() && f < rs.recordCount(); ++f) {
        if (rs.cell(f, 0).isNull())
            esperan = true;
        else
            terminales << rs.cell(f, 0).toLongLong();
    }
    if (!esperan)
        return terminales;
    const adodb::Recordset copias = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT t FROM (SELECT IFNULL(k.TerminalId, (SELECT MIN(ID_Terminal) FROM Terminal "
                       "WHERE Nombre_Terminal=k.TerminalName)) AS t, k.KeptByRun AS r FROM EndOfDayKeptCopy k WHERE k.State='waiting') "
                       "WHERE t IS NOT NULL AND t<>%1 AND NOT EXISTS (SELECT 1 FROM EndOfDayTerminal e WHERE e.TerminalId=t "
                       "AND e.State='pushed' AND e.ItemFolioSent>=%2 AND e.RunId<r)")
            .arg(excepto)
            .arg(kPrimerFolio));
    for (int f = 0; !copias.isNull() && f < copias.recordCount(); ++f)
        if (const qint64 t = copias.cell(f, 0).toLongLong(); !terminales.contains(t))
            terminales << t;
    return terminales;
}

// The folios of idTerminal's range where terminal `otra` can still make keys with a short folio:
// its keys of one to eight folio digits whose digits are those of the range. A nine-digit folio
// already keeps to its own range, and its current folio is not known here, so the whole length
// counts.
void agregaZonas(qint64 idTerminal, qint64 otra, QList<Tramo>& zonas)
{
    if (otra < 0)
        return;
    const qint64 base = idTerminal * kEscalaFolio;
    const qint64 desde = base + kPrimerFolio;
    const qint64 hasta = base + kUltimoFolio;
    qint64 escala = 1;
    for (int digitos = 1; digitos < kDigitosFolio; ++digitos) {
        escala *= 10;
        // Its keys of this length, and the longer ones, lie above the range.
        if (otra > hasta / escala)
            return;
        const qint64 primera = otra * escala + escala / 10;
        const qint64 ultima = otra * escala + escala - 1;
        if (ultima >= desde && primera <= hasta)
            zonas << Tramo{std::max(primera, desde) - base, std::min(ultima, hasta) - base};
    }
}

// The stretches of the terminal's range that no terminal on short folios can reach, in order.
QList<Tramo> tramosLibres(qint64 idTerminal)
{
    QList<Tramo> zonas;
    for (const qint64 otra : terminalesDeFoliosCortos(idTerminal))
        agregaZonas(idTerminal, otra, zonas);
    std::sort(zonas.begin(), zonas.end(), [](const Tramo& a, const Tramo& b) { return a.desde < b.desde; });
    QList<Tramo> libres;
    qint64 desde = kPrimerFolio;
    for (const Tramo& z : zonas) {
        if (z.desde > desde)
            libres << Tramo{desde, z.desde - 1};
        desde = std::max(desde, z.hasta + 1);
    }
    if (desde <= kUltimoFolio)
        libres << Tramo{desde, kUltimoFolio};
    return libres;
}

// Where a terminal may start in a free stretch, no lower than desde: above the central keys that lie
// there (whoever's old keys they are), with the room left before the stretch ends.
struct Plaza {
    qint64 folio = 0;
    qint64 holgura = 0;
};

Plaza plazaEn(qint64 idTerminal, qint64 desde, qint64 hasta)
{
    qint64 folio = desde;
    if (const std::optional<qint64> central = mayorFolioCentral(idTerminal, desde, hasta))
        folio = std::max(folio, *central + 1);
    return Plaza{folio, hasta - folio + 1};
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
    // Read whole or not at all, as the collection reads it (once per run for an unchanged file).
    CompruebaCopiaVentas(copia);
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
    qint64 piso = kPrimerFolio;
    if (const std::optional<qint64> propio = MayorFolioEnCopia(idTerminal, rutaCopia))
        piso = std::max(piso, *propio + 1);
    if (folioEnviado)
        piso = std::max(piso, *folioEnviado);
    const QList<Tramo> libres = tramosLibres(idTerminal);
    Plaza mejor;
    // Where the terminal stands or above it, and failing room there, a stretch below that it never
    // reached (one handed out by an older rule may stand where another terminal's short folios go).
    for (const Tramo& t : libres) {
        if (t.hasta < piso)
            continue;
        const Plaza p = plazaEn(idTerminal, std::max(t.desde, piso), t.hasta);
        if (p.holgura >= kHolgura)
            return p.folio;
        if (p.holgura > mejor.holgura)
            mejor = p;
    }
    for (const Tramo& t : libres) {
        if (t.hasta >= piso)
            break;
        const Plaza p = plazaEn(idTerminal, t.desde, t.hasta);
        if (p.holgura >= kHolgura)
            return p.folio;
        if (p.holgura > mejor.holgura)
            mejor = p;
    }
    if (mejor.holgura > 0)
        return mejor.folio;
    throw FallaPaso(kDesbordamiento, QStringLiteral("La terminal %1 agotó sus folios de artículo").arg(idTerminal));
}

} // namespace findia
