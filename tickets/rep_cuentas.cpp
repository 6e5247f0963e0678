/*
 * Account report window: it lists the checks of a working-date range in a grid and opens a check's
 * detail on a double click. The constructor adds the two date boxes, the search button and the
 * grid, and lays out the header rows. buscar fills the rows below the header on demand from the
 * recordset of consultascuentas::lista. A double click reads the check key from column 1 and
 * Control from the hidden column 8. It then opens RepDetCuentas when the check has one account, or
 * RepCuentaDetalle when it has more.
 */
#include "tickets/rep_cuentas.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "platform/grid/grid.h"
#include "tickets/consultas_cuentas.h"
#include "tickets/drill_down.h"
#include "tickets/rep_cuenta_detalle.h"
#include "tickets/rep_det_cuentas.h"

#include <QLabel>

namespace {

RepVentana::Ajustes ajustesCuentas()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Reporte de Cuentas por Comanda");
    // Wide enough for the list's columns and the selection controls.
    a.disenoTwips = QSize(12600, 6600);
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 100;
    a.margenDerecho = 100;
    a.orientacion = grid::Orientation::Portrait;
    return a;
}

// Grid columns are 1-based; the last of the eight holds Control and is hidden.
constexpr int kColumnas = 8;
constexpr int kControl = 8;

// A number as the list writes it: a blank in place of the sign of a non-negative one.
QString conSigno(qint64 n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

void disenaEncabezado(grid::Grid& g)
{
    g.setColumnCount(kColumnas);
    g.setRowCount(RepCuentas::kFilasEncabezado);
    g.setColumnHeaderVisible(false);
    g.setRowHeaderVisible(false);
    // Column widths in order; the eighth is 0 and hidden.
    const double anchos[] = {9, 9, 22.62, 15, 15.75, 17.37, 9.75, 0};
    for (int c = 1; c <= kColumnas; ++c)
        g.setColumnWidth(c, anchos[c - 1]);
    g.setColumnHidden(kControl, true);
    // The title spans columns 4 and 5 of row 1; the same span in row 2 receives the date range in
    // buscar.
    g.setSpan(1, 4, 1, 2);
    g.setText(1, 4, QStringLiteral("INFORME DE CUENTAS "));
    g.setCellBold(1, 4, true);
    g.setCellFontSize(1, 4, 14);
    g.setSpan(2, 4, 1, 2);
    // A grey band across the seven visible columns of row 4.
    for (int c = 1; c <= 7; ++c)
        g.setCellBackground(4, c, QColor(128, 128, 128));
    const QStringList titulos{QStringLiteral("No. Cuenta"),          QStringLiteral("No. Mesa"),
                              QStringLiteral("Empleado"),            QStringLiteral("Fecha  Trabajo "),
                              QStringLiteral("Fecha - Hr Apertura"), QStringLiteral("Fecha - Hr Cierre"),
                              QStringLiteral("Monto")};
    // Column titles go in row 6, bold.
    for (int c = 1; c <= titulos.size(); ++c) {
        g.setText(6, c, titulos.at(c - 1));
        g.setCellBold(6, c, true);
    }
    // Column 7 shows Total as currency.
    g.setColumnFormat(7, grid::CellFormat::currency());
    g.setAllLocked(true);
    g.setProtected(true);
}

} // namespace

RepCuentas::RepCuentas(QWidget* parent) : RepVentana(QStringLiteral("RepCuentas"), ajustesCuentas(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    agregaBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar datos"));
    grid::Grid* fpsDatos = creaRejilla(QStringLiteral("fpsDatos"), QStringLiteral("fpsVista"));
    disenaEncabezado(*fpsDatos);
    // The signal gives the row first and the handler takes the column first, so the arguments are
    // swapped here.
    connect(fpsDatos, &grid::Grid::doubleClicked, this, [this](int fila, int columna) { fpsDatos_DblClick(columna, fila); });
}

void RepCuentas::buscar()
{
    grid::Grid* g = rejilla();
    const QDate desde = dtpFecha->date(), hasta = dtpFechaFin->date();
    g->setText(2, 4, desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") + hasta.toString(QStringLiteral("dd/MM/yyyy")));
    // Drops the previous result rows and keeps the header.
    g->setRowCount(kFilasEncabezado);
    const adodb::Recordset rs = consulta(consultascuentas::lista(desde, hasta));
    // The rows read their cells from the recordset, by position, as they are shown or printed: none
    // is written one by one.
    const grid::QuietCellWrites llenado(*g);
    // The recordset lives in the lambda, so the grid can read it after buscar returns. Grid row
    // kFilasEncabezado + 1 reads record 0.
    g->loadRowsOnDemandBelow(kFilasEncabezado, rs.recordCount(), [rs](int fila, int columna) -> QVariant {
        const int r = fila - kFilasEncabezado - 1;
        switch (columna) {
        // Column 1 shows ID_Comanda with conSigno's leading blank; entero trims it when the row is
        // double-clicked.
        case 1: return conSigno(rs.cell(r, 0).toLongLong());
        case 2: {
            const QVariant mesa = rs.cell(r, 1);
            return mesa.isNull() ? QVariant() : QVariant(conSigno(mesa.toLongLong()));
        }
        // Columns 3 to 6 read fields 2 to 5: Nombre, FechaTrabajo, Fecha_Apertura and
        // Fecha_Cierre. A NULL field shows an empty cell.
        case 3: case 4: case 5: case 6: {
            const QVariant texto = rs.cell(r, columna - 1);
            return texto.isNull() ? QVariant() : QVariant(texto.toString());
        }
        // Total as a number, so the currency format applies.
        case 7: return rs.cell(r, 6).toDouble();
        case kControl: return QString::number(rs.cell(r, 7).toLongLong());
        default: return QVariant();
        }
    });
    g->setAllLocked(true);
}

void RepCuentas::fpsDatos_DblClick(int, int fila)
{
    grid::Grid* g = rejilla();
    // Double clicks on the header rows, or past the last row, do nothing.
    if (fila <= kFilasEncabezado || fila > g->rowCount())
        return;
    const std::optional<qint32> comanda = drilldown::entero(g->text(fila, 1));
    const std::optional<qint32> control = drilldown::entero(g->text(fila, kControl));
    if (!comanda || !control)
        return;
    try {
        adodb::Recordset cuentas = consulta(QStringLiteral("SELECT Num_Cuenta FROM Cuenta WHERE ID_Comanda=%1 AND Control=%2 ORDER BY Num_Cuenta")
                                                .arg(*comanda)
                                                .arg(*control));
        const int total = cuentas.recordCount();
        // A check with no accounts opens nothing.
        if (total == 1) {
            const int cuenta = cuentas.value(QStringLiteral("Num_Cuenta")).toInt();
            adodb::Recordset productos = consulta(consultascuentas::productosConImpuesto(*comanda, *control, cuenta));
            auto* detalle = new RepDetCuentas;
            detalle->lblComanda->setText(g->text(fila, 1));
            detalle->setComanda(*comanda);
            detalle->setControl(*control);
            detalle->setCuenta(cuenta);
            detalle->agregaProductos(productos, QStringLiteral("Precio_Venta"));
            drilldown::abre(detalle);
        } else if (total > 1) {
            auto* porComanda = new RepCuentaDetalle(*comanda, *control);
            porComanda->lblComanda->setText(g->text(fila, 1));
            porComanda->llena();
            drilldown::abre(porComanda);
        }
    } catch (const adodb::ComError& e) {
        drilldown::fallo(e.description());
    }
}
