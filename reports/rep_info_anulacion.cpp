/*
 * Builds the daily voids report. The constructor sets up a headerless seven-column grid whose
 * first ten rows are a fixed heading block: the title on row 2 across columns 3 to 6, the date
 * range on row 3 across columns 4 and 5, a grey band on row 5, column titles on row 9 and a
 * bordered row 10. Each search cuts the grid back to those ten rows and writes the date range. It
 * then reads every voided item of the period at once, sizes the grid for all rows in advance, and
 * writes one row per void, with a total row closing each waiter-and-manager group.
 */
#include "reports/rep_info_anulacion.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/moneda.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/caja_empleados.h"
#include "reports/combos_reporte.h"

#include <QComboBox>

namespace {

constexpr int kColumnas = 7;
// Rows 1 to 10 belong to the heading block, so the first data row is 11.
constexpr int kEncabezado = 10;
// The combo entry that stands for every void reason; it is passed both to LlenaComboTodos and to
// condicionCombo.
const QString kTodas = QStringLiteral("TODAS");

RepVentana::Ajustes ajustesAnulacion()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Informe de Anulaciones Diarias");
    a.maximizada = true;
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 150;
    a.margenDerecho = 100;
    a.orientacion = grid::Orientation::Landscape;
    return a;
}

// Paternal surname, maternal surname and first name of the employee whose key is `clave`; empty for
// none, "(desconocido N)" for one gone.
QString nombreEmpleado(const QString& alias, const QString& clave)
{
    // Builds an SQL expression, with every %1 replaced by the alias of an Empleado join. The
    // expression joins the three name parts with single spaces, reading a missing part as empty,
    // and gives empty text when the join found no employee.
    return desconocido::nombre(alias + QStringLiteral(".ID_Empleado"),
                               QStringLiteral("CASE WHEN %1.ID_Empleado IS NULL THEN '' ELSE IFNULL(%1.Apellido_Paterno,'') || ' ' || "
                                              "IFNULL(%1.Apellido_Materno,'') || ' ' || IFNULL(%1.Nombre_Empleado,'') END")
                                   .arg(alias),
                               clave);
}

} // namespace

RepInfoAnulacion::RepInfoAnulacion(QWidget* parent)
    : RepVentana(QStringLiteral("RepInfoAnulacion"), ajustesAnulacion(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    cmbRazon = agregaCombo(QStringLiteral("cmbRazon"), QStringLiteral("Razón:"));
    txtEmpleado = agregaEmpleados(QStringLiteral("txtEmpleado"), QStringLiteral("cmdBuscarEmpleado"),
                                  QStringLiteral("Empleado:"), 1);
    txtGerente = agregaEmpleados(QStringLiteral("txtGerente"), QStringLiteral("cmdBuscarGerente"),
                                 QStringLiteral("Gerente:"), 1);
    agregaBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar datos"), 1);

    grid::Grid* fpsDatos = creaRejilla(QStringLiteral("fpsDatos"), QStringLiteral("fpsVista"));
    fpsDatos->setColumnCount(kColumnas);
    fpsDatos->setRowCount(kEncabezado);
    fpsDatos->setColumnHeaderVisible(false);
    fpsDatos->setRowHeaderVisible(false);
    const double anchos[] = {8.37, 18.37, 17.12, 19.25, 7.75, 18.5};
    for (int c = 1; c <= 6; ++c)
        fpsDatos->setColumnWidth(c, anchos[c - 1]);
    // The padded title spans columns 3 to 6; all four cells get the same bold 12-point font, so
    // the title looks the same wherever it lands.
    fpsDatos->setText(2, 3, QStringLiteral("                        INFORME DE ANULACIONES    "));
    // The title runs over the empty cells to its right.
    for (int c = 3; c <= 6; ++c) {
        fpsDatos->setCellBold(2, c, true);
        fpsDatos->setCellFontSize(2, c, 12);
    }
    fpsDatos->setSpan(2, 3, 1, 4);
    fpsDatos->setRowHeight(2, 22);
    // Row 3, column 4 receives the date range on each search; the span lets it run into column 5.
    fpsDatos->setSpan(3, 4, 1, 2);
    fpsDatos->setRangeBackground({5, 1, 5, kColumnas}, QColor(128, 128, 128));
    const QStringList titulos{QStringLiteral("No. Cuenta"), QStringLiteral("Artículo de Menu"), QStringLiteral("Razon"),
                              QStringLiteral("Gerente"),    QStringLiteral("Tiempo"),           QStringLiteral("Camarero"),
                              QStringLiteral("Cantidad")};
    for (int c = 1; c <= kColumnas; ++c)
        fpsDatos->setText(9, c, titulos.at(c - 1));
    fpsDatos->setRangeBold({9, 1, 9, kColumnas}, true);
    fpsDatos->setRangeBorder({10, 1, 10, kColumnas}, Qt::TopEdge | Qt::BottomEdge);
    fpsDatos->setAllLocked(true);

    LlenaComboTodos(cmbRazon, QStringLiteral("SELECT Nombre_Tipos_Anulacion,ID_Tipo_Anulacion FROM Tipos_Anulacion"), kTodas);
}

void RepInfoAnulacion::activaExtras()
{
    // Puts the cursor back on row 9, column 1 and rewrites that title each time the window is
    // activated.
    rejilla()->setActiveCell(9, 1);
    rejilla()->setText(9, 1, QStringLiteral("No. Cuenta"));
}

void RepInfoAnulacion::renglonTotal(int renglon, const QString& camarero, const QString& gerente, double monto)
{
    grid::Grid* fpsDatos = rejilla();
    // The label is bold and spans columns 2 to 6; the group's amount goes in column 7, bold, as
    // currency and locked.
    fpsDatos->setSpan(renglon, 2, 1, 5);
    fpsDatos->setCellBold(renglon, 2, true);
    fpsDatos->setText(renglon, 2, QStringLiteral("Anulaciones Totales para ") + camarero + QStringLiteral(" por ") + gerente);
    fpsDatos->setCellFormat(renglon, kColumnas, grid::CellFormat::currency());
    fpsDatos->setCellBold(renglon, kColumnas, true);
    fpsDatos->setCellLocked(renglon, kColumnas, true);
    fpsDatos->setValue(renglon, kColumnas, monto);
}

void RepInfoAnulacion::buscar()
{
    // The id boxes are read first: a box that holds anything but ids stops the search here.
    const QString camareros = condicionEmpleados(txtEmpleado, QStringLiteral(" AND C.ID_Empleado in ("));
    const QString gerentes = condicionEmpleados(txtGerente, QStringLiteral(" AND P.Empleado_Anulacion in ("));

    grid::Grid* fpsDatos = rejilla();
    pila()->showGrid();
    // Rows left from the previous search are dropped, keeping only the heading block.
    fpsDatos->setRowCount(kEncabezado);
    fpsDatos->setCellBold(3, 4, true);
    // Shows the chosen range as "dd/MM/yyyy - dd/MM/yyyy" in the spanned cell of row 3.
    fpsDatos->setText(3, 4, dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                                + dtpFechaFin->date().toString(QStringLiteral("dd/MM/yyyy")));

    // The voided items of the period, read once with their names: the amount voided is the price,
    // the modifiers (tax included) and the item's taxes.
    const QString hora = QStringLiteral("strftime('%H:%M:%S',P.Hora_Anulacion)");
    // The loop reads columns by position: 0 is ID_ProductosXCuenta, 1 ID_Comanda, 2 the product
    // name, 3 the reason, 4 Nom_Gerente, 5 Nom_Empleado, 6 Hora_Anulacion and 7 Monto. Reordering
    // the select shifts every cell read below. Only items with a void type are taken, and the
    // ORDER BY keeps each waiter-and-manager group together.
    adodb::Recordset rs = consulta(
        QStringLiteral("SELECT P.ID_ProductosXCuenta,P.ID_Comanda,")
        + desconocido::nombre(QStringLiteral("Producto.ID_Producto"), QStringLiteral("Nombre_Completo"), QStringLiteral("P.ID_Producto"))
        + QStringLiteral(",")
        + desconocido::nombre(QStringLiteral("Tipos_Anulacion.ID_Tipo_Anulacion"), QStringLiteral("Nombre_Tipos_Anulacion"),
                              QStringLiteral("P.ID_Tipo_Anulacion"))
        + QStringLiteral(",") + nombreEmpleado(QStringLiteral("Gerente"), QStringLiteral("P.Empleado_Anulacion"))
        + QStringLiteral(" AS Nom_Gerente,") + nombreEmpleado(QStringLiteral("Empleado"), QStringLiteral("C.ID_Empleado"))
        + QStringLiteral(" AS Nom_Empleado,") + hora
        + QStringLiteral(" AS Hora_Anulacion,")
        + montosql::mas({QStringLiteral("IFNULL(P.Precio_Venta,0)"),
                         QStringLiteral("IFNULL((SELECT ") + montosql::suma(QStringLiteral("M.Precio_Modificador"))
                             + QStringLiteral(" FROM Modificador M WHERE M.ID_ProductosXCuenta=P.ID_ProductosXCuenta),0)"),
                         QStringLiteral("IFNULL((SELECT ") + montosql::suma(QStringLiteral("I.Monto_ImpuestosXCuenta"))
                             + QStringLiteral(" FROM ImpuestosXCuenta I WHERE I.ID_ProductosXCuenta=P.ID_ProductosXCuenta),0)")})
        + QStringLiteral(" AS Monto"
                         " FROM Comanda C JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda AND P.Control=C.Control"
                         " LEFT JOIN Tipos_Anulacion ON P.ID_Tipo_Anulacion=Tipos_Anulacion.ID_Tipo_Anulacion"
                         " LEFT JOIN Producto ON P.ID_Producto=Producto.ID_Producto"
                         " LEFT JOIN Empleado Gerente ON P.Empleado_Anulacion=Gerente.ID_Empleado"
                         " LEFT JOIN Empleado Empleado ON C.ID_Empleado=Empleado.ID_Empleado WHERE")
        + fechatrabajo::periodo(dtpFecha->date(), dtpFechaFin->date(), QStringLiteral("C.Fecha_Trabajo"))
        + QStringLiteral(" AND P.ID_Tipo_Anulacion IS NOT NULL")
        + condicionCombo(cmbRazon, kTodas, QStringLiteral(" AND P.ID_Tipo_Anulacion=")) + camareros + gerentes
        + QStringLiteral(" ORDER BY Nom_Empleado,Nom_Gerente,P.ID_Comanda,") + hora);

    // Names compare exactly as texts; a missing one is the empty text, a missing amount 0.
    // The rows are made at once: one per void, and a total and an empty row before each change of
    // waiter or manager, and the last total.
    const int registros = rs.recordCount();
    // Record r starts a new group when its manager name (column 4) or waiter name (column 5)
    // differs from record r - 1, so r must be at least 1.
    auto otroGrupo = [&rs](int r) {
        return rs.cell(r, 4).toString() != rs.cell(r - 1, 4).toString() || rs.cell(r, 5).toString() != rs.cell(r - 1, 5).toString();
    };
    int cambios = 0;
    for (int r = 1; r < registros; ++r)
        cambios += otroGrupo(r);
    // For example, with 5 records and one change at the third, 10 + 5 + 2 + 1 = 18 rows. The voids
    // go on rows 11 and 12, a total on 13, row 14 stays empty, more voids go on 15 to 17, and the
    // last total goes on 18.
    fpsDatos->setRowCount(kEncabezado + registros + 2 * cambios + (registros > 0 ? 1 : 0));
    QString camarero, gerente;
    Moneda acumulado;
    int renglon = kEncabezado;
    for (int r = 0; r < registros; ++r) {
        const QString nomGerente = rs.cell(r, 4).toString(), nomEmpleado = rs.cell(r, 5).toString();
        ++renglon;
        if (r == 0) {
            camarero = nomEmpleado;
            gerente = nomGerente;
        } else if (otroGrupo(r)) {
            renglonTotal(renglon, camarero, gerente, acumulado.aDouble());
            camarero = nomEmpleado;
            gerente = nomGerente;
            renglon += 2;
            acumulado = Moneda();
        }
        fpsDatos->setActiveCell(renglon, 1);
        // Grid columns 1 to 3 take ID_Comanda, the product and the reason from recordset columns 1
        // to 3; ID_ProductosXCuenta in column 0 is not shown.
        for (int c = 1; c <= 3; ++c)
            fpsDatos->setText(renglon, c, rs.cell(r, c).toString());
        fpsDatos->setText(renglon, 4, nomGerente);
        // Column 5 shows the void time and column 6 the waiter, following the titles on row 9.
        fpsDatos->setText(renglon, 5, rs.cell(r, 6).toString());
        fpsDatos->setText(renglon, 6, nomEmpleado);
        const double monto = rs.cell(r, 7).toDouble();
        fpsDatos->setCellFormat(renglon, kColumnas, grid::CellFormat::currency());
        fpsDatos->setCellLocked(renglon, kColumnas, true);
        fpsDatos->setValue(renglon, kColumnas, monto);
        // The group's sum is kept in Moneda and is turned to a double only when a total row is
        // written.
        acumulado += Moneda::deDouble(monto);
    }
    // The last group's total goes on the row after its last void, which is the final row sized
    // above; with no records, nothing is written past the heading.
    if (registros > 0)
        renglonTotal(renglon + 1, camarero, gerente, acumulado.aDouble());
}
