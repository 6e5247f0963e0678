/*
 * Builds the sales report window and fills its grid on each search. The constructor lays out the
 * two date boxes, the search button and the 20-column grid with its four designed heading rows,
 * and registers the temporary tables for the search guard. buscar() first cuts the grid back to
 * that heading and writes the period. It then holds a PeriodSales for the whole search and reads
 * the period's items once through leeVentas. After that it calls each section in turn, and each
 * section appends rows at the grid's end, so the order of the calls is the order of the report.
 */
#include "reports/rep_ventas.h"

#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/period_sales.h"
#include "platform/grid/grid.h"
#include "reports/renglones.h"
#include "reports/sql_ventas.h"

#include <QHash>
#include <QLabel>

namespace {

// The designed column count, which buscar restores before each search because the day-part
// cross-tab can add columns past it.
constexpr int kColumnas = 20;
// Rows 1 to 4 hold the designed heading; every search truncates the grid to them before appending.
constexpr int kRenglonesEncabezado = 4;
// Width of each column from 1 to 20, read as kAnchos[c - 1].
const double kAnchos[kColumnas] = {21.5,  13.75, 9.62,  10.12, 11.75, 12.75, 10.37, 11.12, 11.25, 11.12,
                                   11,    11.75, 12.25, 11.87, 10.87, 10.87, 11.37, 11.12, 12,    12.62};

// Created and dropped by ventasPorCategoria; listed in setTablasTemporales so that a failed search
// also drops it.
const QString kTmpVentas = QStringLiteral("#Tmp_Ventas");
// Created and dropped by ventasSeccionCategoria, and registered with the guard in the same way.
const QString kTempSecCat = QStringLiteral("#TempSecCat");

// The right margin is left unset, so the print keeps the grid's own; the preview sets only the
// 350-twip left margin and no border.
RepVentana::Ajustes ajustesVentas()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Reporte de ventas");
    a.maximizada = true;
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 350;
    a.orientacion = grid::Orientation::Portrait;
    a.vistaSoloMargenes = RepVentana::Ajustes::MargenesVista{350, 0, false};
    return a;
}

// Day first with padded fields; the same text goes into the heading and, quoted, into the
// procedure calls.
QString textoFecha(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

RepVentas::RepVentas(QWidget* parent) : RepVentana(QStringLiteral("RepVentas"), ajustesVentas(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    // Names the label paired with dtpFecha "Label1" and every other label found in the frame
    // "Label2". It runs before the search button is added, so only the date labels are met.
    for (QLabel* etiqueta : FraSeleccion->findChildren<QLabel*>())
        etiqueta->setObjectName(etiqueta->buddy() == dtpFecha ? QStringLiteral("Label1") : QStringLiteral("Label2"));
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"));

    // The grid starts with the designed heading: a bold 12-point title at row 1, column 3, across
    // three columns, and row 3 shaded grey over all 20 columns.
    grid::Grid* sprDatos = creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    sprDatos->setColumnCount(kColumnas);
    sprDatos->setRowCount(kRenglonesEncabezado);
    for (int c = 1; c <= kColumnas; ++c)
        sprDatos->setColumnWidth(c, kAnchos[c - 1]);
    sprDatos->setText(1, 3, QStringLiteral("INFORME DE VENTAS"));
    sprDatos->setCellBold(1, 3, true);
    sprDatos->setCellFontSize(1, 3, 12);
    sprDatos->setSpan(1, 3, 1, 3);
    sprDatos->setRangeBackground({3, 1, 3, kColumnas}, QColor(192, 192, 192));
    sprDatos->setColumnHeaderVisible(false);
    sprDatos->setRowHeaderVisible(false);
    // The period-sales staging tables are added to the two temporary tables of this window, so the
    // guard can drop all of them.
    setTablasTemporales(QStringList{kTmpVentas, kTempSecCat} + PeriodSales::tables());
}

void RepVentas::renglonVacio()
{
    // Growing the row count by one leaves an empty row at the end; the next section appends below
    // it.
    rejilla()->setRowCount(rejilla()->rowCount() + 1);
}

void RepVentas::titulo(const QString& texto, int columnas)
{
    AgregaTitulo(*rejilla(), texto);
    // AgregaTitulo leaves the title on the last row, so the span starts there at column 1.
    rejilla()->setSpan(rejilla()->rowCount(), 1, 1, columnas);
}

void RepVentas::buscar()
{
    grid::Grid* sprDatos = rejilla();
    const QDate desde = dtpFecha->date(), hasta = dtpFechaFin->date();
    const QString inicio = textoFecha(desde), fin = textoFecha(hasta);

    // Back to the design: a wide cross-tab of the last search may have added columns.
    sprDatos->setRowCount(kRenglonesEncabezado);
    sprDatos->setColumnCount(kColumnas);
    // The period text goes in row 2, from column 4 across two columns, as "start - end".
    sprDatos->setCellBold(2, 4, true);
    sprDatos->setText(2, 4, inicio + QStringLiteral(" - ") + fin);
    sprDatos->setSpan(2, 4, 1, 2);

    // Every section below, and the procedures called, read the period's items from here.
    const PeriodSales periodo(g_ClsAdo().conexion(), desde, hasta);
    // All the item sums for the first section and for the day-part cross-tab come from this single
    // pass.
    const Ventas ventas = leeVentas(desde, hasta);
    ventasNetasYBrutas(ventas);

    renglonVacio();
    // Read now and passed to ventasSeccionCategoria, which gives the day-part bounds from it.
    adodb::Recordset secciones = consulta(QStringLiteral("SELECT * FROM Seccion_dia ORDER BY Nombre"));

    // The dates are quoted into the statement text as dd/MM/yyyy.
    const QString invitados = QStringLiteral("Invitados_X_SeccionDia '") + inicio + QStringLiteral("','") + fin
        + QLatin1Char('\'');
    titulo(QStringLiteral("Número de invitados por parte del Día"), 3);
    // One call gives both the guests and the checks of each day part.
    adodb::Recordset partes = g_ClsAdo().conexion().execute(invitados);
    porSeccionDia(partes, QStringLiteral("Invitados"));
    titulo(QStringLiteral("Cuentas por Parte del Día"), 2);
    // The second pass reads the same recordset again; porSeccionDia moves back to the first record
    // when there are records.
    porSeccionDia(partes, QStringLiteral("Cuentas"));

    ventasPorCategoria(inicio, fin);
    ventasSeccionCategoria(secciones, ventas);

    seccionLista(QStringLiteral("Pagos no hechos en efectivo"), consulta(sqlventas::pagosNoEfectivo(desde, hasta)),
                 QStringLiteral("Nombre_Tipo_Pago"));
    seccionLista(QStringLiteral("Cortesias"), consulta(sqlventas::cortesias()),
                 QStringLiteral("Nombre_Tipo_Cortesia"));
    seccionLista(QStringLiteral("Promociones"), consulta(sqlventas::promociones()),
                 QStringLiteral("Nombre_Promocion"));
    seccionLista(QStringLiteral("Anulaciones"), consulta(sqlventas::anulaciones()),
                 QStringLiteral("Nombre_Categoria"));
    seccionLista(QStringLiteral("Impuestos"),
                 g_ClsAdo().conexion().execute(QStringLiteral("Rep_Ventas_Imp_Mod '") + inicio + QStringLiteral("','")
                                               + fin + QLatin1Char('\'')),
                 QStringLiteral("Nombre_Tipo_Impuesto"));

    // Closes with cash, tips and their balance, then one blank row and the end line.
    efectivoYPropinas(desde, hasta);

    // Two rows: the last one carries the end line across three columns, and the row before it
    // stays blank.
    sprDatos->setRowCount(sprDatos->rowCount() + 2);
    const int ultimo = sprDatos->rowCount();
    sprDatos->setSpan(ultimo, 1, 1, 3);
    sprDatos->setText(ultimo, 1, QStringLiteral("   ******** Fin de Informe ********   "));
    sprDatos->setCellBold(ultimo, 1, true);
}

// The sums of the statements these figures once were, formed as they formed them (montos_sql.h):
//   net:   mas(suma(price), IFNULL(suma(modifiers' net), 0))            over the items not voided
//   gross: mas(suma(price), IFNULL(suma(modifiers' price), 0), IFNULL(suma(courtesies), 0),
//              IFNULL(suma(taxes), 0)), courtesies and taxes of the items of their check's Control
//   per check and category: mas(suma(price), suma(IFNULL(modifiers' net, 0)))
RepVentas::Ventas RepVentas::leeVentas(const QDate& desde, const QDate& hasta)
{
    using montosql::Suma;
    adodb::Connection& conexion = g_ClsAdo().conexion();
    Ventas ventas;
    adodb::PreparedStatement(conexion, sqlventas::horas(desde, hasta))
        .forEachRow({}, [&](const adodb::RowReader& fila) {
            // Each check's opening time is kept as UTF-8 bytes, so that ventasSeccionCategoria can
            // compare it byte by byte with the day-part bounds. A null time becomes a null
            // QByteArray, which that comparison skips.
            ventas.horas.insert(fila.integer(0), fila.isNull(1) ? QByteArray() : fila.text(1).toUtf8());
        });

    // The category shown of each product, as an index into ventas.categorias: one per name.
    PeriodSales::Categories categorias(conexion);
    QHash<QString, qsizetype> porNombre;
    QHash<qint64, qsizetype> deProducto;
    // Holds the index for items without a product, so indiceDe runs once for all of them.
    std::optional<qsizetype> sinProducto;
    const auto indiceDe = [&](const std::optional<qint64>& producto) {
        const QVariant nombre = categorias.of(producto).shown;
        // Its place in the list, from 1; 0 when it is new.
        qsizetype& lugar = porNombre[nombre.isNull() ? QString() : QLatin1Char('=') + nombre.toString()];
        if (lugar == 0) {
            ventas.categorias.append(nombre);
            // Stored as size(), from 1: the first category appended stores 1 and returns index 0.
            lugar = ventas.categorias.size();
        }
        return lugar - 1;
    };

    // These sums take every item that is not voided; courtesies and taxes take only items whose
    // sameControl is set.
    Suma venta, modificadores, modificadoresNeto, cortesias, impuestos;
    // Per check and category shown: price and modifiers' net.
    struct Grupo {
        Suma venta, neto;
    };
    QList<Grupo> grupos;
    // Maps a check and category to a position from 1 in grupos, which grows together with
    // ventas.porCuenta, so position i - 1 names the same pair in both lists.
    QHash<std::pair<qint64, qsizetype>, qsizetype> indice;
    PeriodSales::forEachItem(conexion, [&](const PeriodSales::Item& item) {
        if (item.voided)
            return;
        venta.agrega(item.precioVenta);
        modificadores.agrega(item.modifierPrice);
        modificadoresNeto.agrega(item.modifierNet);
        if (item.sameControl) {
            cortesias.agrega(item.courtesies);
            impuestos.agrega(item.taxes);
        }
        qsizetype categoria;
        if (!item.product) {
            if (!sinProducto)
                sinProducto = indiceDe(std::nullopt);
            categoria = *sinProducto;
        } else {
            auto it = deProducto.constFind(*item.product);
            if (it == deProducto.cend())
                it = deProducto.insert(*item.product, indiceDe(item.product));
            categoria = *it;
        }
        qsizetype& lugar = indice[{item.check, categoria}];
        if (lugar == 0) {
            grupos.append(Grupo());
            // The amount stays empty until the pass ends and the group's sums are known.
            ventas.porCuenta.append({item.check, categoria, std::nullopt});
            lugar = grupos.size();
        }
        grupos[lugar - 1].venta.agrega(item.precioVenta);
        grupos[lugar - 1].neto.agrega(item.modifierNet.value_or(0.0));
    });

    // When no item had a price, netas and brutas stay empty, and ventasNetasYBrutas then prints 0.
    if (const std::optional<double> v = venta.monto()) {
        ventas.netas = montosql::masDe({*v, modificadoresNeto.monto().value_or(0.0)});
        ventas.brutas = montosql::masDe({*v, modificadores.monto().value_or(0.0), cortesias.monto().value_or(0.0),
                                         impuestos.monto().value_or(0.0)});
    }
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        // A group whose items all lack a price keeps no amount, and the day-part sums then receive
        // it as empty.
        if (const std::optional<double> v = grupos[i].venta.monto())
            ventas.porCuenta[i].monto = montosql::masDe({*v, grupos[i].neto.monto().value_or(0.0)});
    }
    return ventas;
}

void RepVentas::ventasNetasYBrutas(const Ventas& ventas)
{
    AgregaRenglon(*rejilla(), QStringLiteral("VENTAS NETAS"));
    EscribeMonto(*rejilla(), ventas.netas.value_or(0.0));
    AgregaRenglon(*rejilla(), QStringLiteral("VENTAS BRUTAS"));
    EscribeMonto(*rejilla(), ventas.brutas.value_or(0.0));
}

// The guests or the checks of each day part, as the procedure returns them, and their total.
void RepVentas::porSeccionDia(adodb::Recordset& rs, const QString& campo)
{
    grid::Grid& g = *rejilla();
    // Rewinding only when there are records is what lets the same recordset be passed twice.
    if (!rs.isNull() && rs.recordCount() > 0)
        rs.moveFirst();
    qint64 total = 0;
    for (; !rs.isNull() && !rs.eof(); rs.moveNext()) {
        AgregaRenglon(g, rs.value(QStringLiteral("Nombre")).toString());
        const int fila = g.activeRow();
        g.setCellFormat(fila, 2, grid::CellFormat::number(0));
        const qint64 cantidad = rs.value(campo).toLongLong();
        g.setText(fila, 2, QString::number(cantidad));
        // Counts are added as whole numbers; only the total is written as a double value, with the
        // counts as text.
        total += cantidad;
    }
    AgregaRenglon(g, QStringLiteral("TOTAL"));
    const int fila = g.activeRow();
    g.setCellFormat(fila, 2, grid::CellFormat::number(0));
    g.setCellBorder(fila, 2, Qt::TopEdge, Qt::black, Qt::SolidLine);
    g.setValue(fila, 2, double(total));
    renglonVacio();
}
