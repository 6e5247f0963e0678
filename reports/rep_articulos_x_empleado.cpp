/*
 * A report that counts, per waiter, the items sold in a period. The count can be narrowed to a
 * list of product ids, typed or picked in the product search, and can add the modifiers. buscar
 * checks the id list, builds one query, fills the grid below a four-row heading and then writes
 * that heading with encabezado. A bad id stops the search with a message before the grid is
 * touched.
 */
#include "reports/rep_articulos_x_empleado.h"

#include "foundation/dialogs/frm_busca_prod.h"
#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/nombre_desconocido.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_fill.h"
#include "platform/ui/msgbox.h"
#include "reports/caja_empleados.h"
#include "reports/guarda_busqueda.h"
#include "reports/lista_ids.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// A fixed design size in twips, a File menu, a company heading line, portrait printing without a
// border, and narrow top and bottom margins.
RepVentana::Ajustes ajustesArticulos()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Comparación de artículos X empleado");
    a.disenoTwips = QSize(10200, 6600);
    a.itemsArchivo = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 350;
    a.orientacion = grid::Orientation::Portrait;
    return a;
}

// Wide enough for the bold titles of row 4.
constexpr double kAnchos[5] = {4.75, 23.37, 9, 21.12, 9};

// The waiter's name, first name first; a NULL part leaves the name empty; a waiter gone is named
// under his key.
const QString kEmpleado = desconocido::nombre(QStringLiteral("E.ID_Empleado"),
                                              QStringLiteral("E.Nombre_Empleado || ' ' || E.Apellido_Paterno || ' ' || E.Apellido_Materno"),
                                              QStringLiteral("V.ID_Empleado"))
    + QStringLiteral(" AS Empleado");

} // namespace

// The grid starts empty; buscar fills it.
RepArticulosXEmpleado::RepArticulosXEmpleado(QWidget* parent)
    : RepVentana(QStringLiteral("RepArticulosXEmpleado"), ajustesArticulos(), parent)
{
    dtpFechaIni = agregaFecha(QStringLiteral("dtpFechaIni"), QStringLiteral("Fecha Inicio:"));
    dtpFechaIni->setToolTip(QStringLiteral("Inicio del periodo a buscar"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    dtpFechaFin->setToolTip(QStringLiteral("Fin del periodo a buscar"));
    txtProductos = new CajaEmpleados;
    txtProductos->setObjectName(QStringLiteral("txtProductos"));
    txtProductos->setToolTip(QStringLiteral("Id de productos a mostrar separados por comas, si esta vacío muestra todos"));
    agregaControl(txtProductos, QStringLiteral("Productos:"));
    cmdBuscarProd = new QPushButton(QStringLiteral("..."));
    cmdBuscarProd->setObjectName(QStringLiteral("cmdBuscarProd"));
    cmdBuscarProd->setToolTip(QStringLiteral("Buscar productos"));
    // Only as wide as the button's caption plus a margin.
    cmdBuscarProd->setFixedWidth(cmdBuscarProd->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    agregaControl(cmdBuscarProd);
    chkModificadores = new QCheckBox(QStringLiteral("Incluir Modificadores"));
    chkModificadores->setObjectName(QStringLiteral("chkModificadores"));
    agregaControl(chkModificadores);
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"))->setToolTip(QStringLiteral("Buscar registros"));
    grid::Grid* g = creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    g->setColumnCount(5);
    g->setRowCount(0);
    g->setAllLocked(true);
    // The report heads its columns in its own fourth row; the grid's headers would show the
    // columns' numbers, then the query's field names.
    g->setColumnHeaderVisible(false);
    for (int c = 1; c <= 5; ++c)
        g->setColumnWidth(c, kAnchos[c - 1]);
    connect(cmdBuscarProd, &QPushButton::clicked, this, &RepArticulosXEmpleado::cmdBuscarProd_Click);
}

// A cancelled search empties the products box and drops any ids typed there before; a search that
// is not cancelled replaces them with the picked ids.
void RepArticulosXEmpleado::cmdBuscarProd_Click()
{
    frmBusca_Prod busca(this);
    busca.exec();
    txtProductos->setText(busca.bCancelado ? QString() : busca.selectedIds().join(QLatin1Char(',')));
}

void RepArticulosXEmpleado::buscar()
{
    grid::Grid* g = rejilla();
    // valida is false when a piece of the list is not a number; invalido holds that piece for the
    // message.
    const ListaIds productos = parseaListaIds(txtProductos->text());
    if (!productos.valida()) {
        ui::msgBox(QStringLiteral("\"%1\" no es un número de producto. Escriba los números de producto separados por comas.")
                       .arg(productos.invalido),
                   ui::Exclamation);
        // The exception ends the search before the grid is cleared, so the previous results stay.
        throw BusquedaInterrumpida();
    }
    g->setRowCount(0);
    const QDate desde = dtpFechaIni->date(), hasta = dtpFechaFin->date();
    // The SQL condition that limits C.Fecha_Trabajo to the chosen period.
    const QString periodo = fechatrabajo::periodo(desde, hasta, QStringLiteral("C.Fecha_Trabajo"));
    // Lines join their order on both ID_Comanda and Control.
    const QString vendidos = QStringLiteral(" FROM Comanda C JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda AND "
                                            "P.Control=C.Control");
    // Clase puts each waiter's products before his modifiers; it orders the rows and is not shown.
    // The items are counted per waiter and product (or modifier) first, and the few sums take
    // their names; what is gone counts under its key.
    QString sql = QStringLiteral("SELECT ID_Empleado,Empleado,ID_Producto,Nombre_Completo,Cantidad FROM (SELECT V.ID_Empleado,")
        + kEmpleado + QStringLiteral(",V.ID_Producto AS ID_Producto,")
        + desconocido::nombre(QStringLiteral("Pr.ID_Producto"), QStringLiteral("Pr.Nombre_Completo"), QStringLiteral("V.ID_Producto"))
        + QStringLiteral(" AS Nombre_Completo,V.Cantidad AS Cantidad,0 AS Clase FROM (SELECT C.ID_Empleado AS ID_Empleado,"
                         "P.ID_Producto AS ID_Producto,COUNT(*) AS Cantidad")
        + vendidos + QStringLiteral(" WHERE") + periodo + QStringLiteral(" AND P.ID_Tipo_Anulacion IS NULL");
    // An empty list leaves the filter out, so every product counts.
    if (!productos.ids.isEmpty())
        sql += QStringLiteral(" AND P.ID_Producto IN (") + productos.texto() + QLatin1Char(')');
    // LEFT JOIN keeps the counts of a waiter or product that no longer exists; desconocido::nombre
    // then names them by their key.
    sql += QStringLiteral(" GROUP BY C.ID_Empleado,P.ID_Producto) V LEFT JOIN Empleado E ON E.ID_Empleado=V.ID_Empleado"
                          " LEFT JOIN Producto Pr ON Pr.ID_Producto=V.ID_Producto");
    // Modifiers come in as extra rows with Clase 1, under the same columns: the modifier type
    // fills the product id and name.
    if (chkModificadores->isChecked())
        sql += QStringLiteral(" UNION ALL SELECT V.ID_Empleado,") + kEmpleado + QStringLiteral(",V.ID_Tipo_Modificador,")
            + desconocido::nombre(QStringLiteral("T.ID_Tipo_Modificador"), QStringLiteral("T.Nombre_Tipo_Modificador"),
                                  QStringLiteral("V.ID_Tipo_Modificador"))
            + QStringLiteral(",V.Cantidad,1 FROM (SELECT C.ID_Empleado AS ID_Empleado,M.ID_Tipo_Modificador AS ID_Tipo_Modificador,"
                             "COUNT(*) AS Cantidad")
            + vendidos
            + QStringLiteral(" JOIN Modificador M ON M.ID_ProductosXCuenta=P.ID_ProductosXCuenta WHERE") + periodo
            + QStringLiteral(" AND P.ID_Tipo_Anulacion IS NULL GROUP BY C.ID_Empleado,M.ID_Tipo_Modificador) V"
                             " LEFT JOIN Empleado E ON E.ID_Empleado=V.ID_Empleado"
                             " LEFT JOIN Tipo_Modificador T ON T.ID_Tipo_Modificador=V.ID_Tipo_Modificador");
    // Clase orders the rows but is not selected by the outer query, so it is not shown.
    sql += QStringLiteral(") ORDER BY Empleado,Clase,Nombre_Completo");

    // The records go below the four rows of the heading.
    grid::fillFromRecordset(*g, consulta(sql), {.firstRow = 5});
    // The widths are set again once the records are in.
    for (int c = 1; c <= 5; ++c)
        g->setColumnWidth(c, kAnchos[c - 1]);
    // Written after the fill, into the four rows that firstRow = 5 leaves free.
    encabezado();
    // The four heading rows stay in sight while the records scroll.
    g->setFrozenRows(4);
}

// Row 1 holds the title and row 2 the period, each from column 2 across three columns; row 3 stays
// empty, and row 4 holds the column titles, bold with a bottom border.
void RepArticulosXEmpleado::encabezado()
{
    grid::Grid* g = rejilla();
    const QString d1 = dtpFechaIni->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString d2 = dtpFechaFin->date().toString(QStringLiteral("dd/MM/yyyy"));
    g->setCellFontSize(1, 2, 16);
    g->setCellBold(1, 2, true);
    g->setCellAlignment(1, 2, Qt::AlignHCenter);
    g->setText(1, 2, QStringLiteral("INFORME ART. X EMPLEADO"));
    g->setSpan(1, 2, 1, 3);
    g->setCellBold(2, 2, true);
    g->setCellAlignment(2, 2, Qt::AlignHCenter);
    g->setText(2, 2, d1 + QLatin1Char('-') + d2);
    g->setSpan(2, 2, 1, 3);
    const QStringList titulos{QStringLiteral("ID"), QStringLiteral("Empleado"), QStringLiteral("Producto"),
                              QStringLiteral("Nombre Producto"), QStringLiteral("Cantidad")};
    for (int c = 1; c <= titulos.size(); ++c) {
        // The titles are written as static text, so they keep their wording whatever format the
        // filled column has.
        g->setCellFormat(4, c, grid::CellFormat::staticText());
        g->setText(4, c, titulos.at(c - 1));
    }
    g->setRangeBold(grid::CellRange{4, 1, 4, 5}, true);
    g->setRangeBorder(grid::CellRange{4, 1, 4, 5}, Qt::BottomEdge);
}
