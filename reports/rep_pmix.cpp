/*
 * Builds the PMIX report window. Each search fills a temporary table with every product and what
 * it sold in the period, reads the table back with the whole table's cost and sales totals beside
 * each row, and writes one grid row per product below a seven-row heading. The table is created,
 * filled, read and dropped within one buscar. articulosVendidos is static, so it builds the
 * filling query from its arguments alone.
 */
#include "reports/rep_pmix.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "platform/ui/msgbox.h"
#include "reports/combos_reporte.h"
#include "reports/valor_campo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

const QString kTodas = QStringLiteral("TODAS");
const QString kTabla = QStringLiteral("#TempPMIX");
// Rows 1 to 7 are the heading; each search cuts the grid back to them and then appends one row per
// product.
constexpr int kFilasDiseno = 7;

RepVentana::Ajustes ajustesPMIX()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Informe PMIX - Todos Terminales");
    a.maximizada = true;
    a.escCierra = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.margenSuperior = a.margenInferior = a.margenIzquierdo = a.margenDerecho = 100;
    a.bordeImpresion = false;
    return a;
}

} // namespace

RepPMIX::RepPMIX(QWidget* parent) : RepVentana(QStringLiteral("RepPMIX"), ajustesPMIX(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    cmbCategoria = agregaCombo(QStringLiteral("cmbCategoria"), QStringLiteral("Categoría:"));
    chkVenta = new QCheckBox(QStringLiteral("Ver solo los que tengan venta"));
    chkVenta->setObjectName(QStringLiteral("chkVenta"));
    agregaControl(chkVenta);
    QPushButton* cmdBuscar = agregaBuscar(QStringLiteral("cmdBuscar"), QStringLiteral("Buscar registros"));
    cmdBuscar->setToolTip(QStringLiteral("Buscar registros"));
    creaRejilla(QStringLiteral("fpsDatos"), QStringLiteral("fpsVista"));
    // Registering the table hands its name to the window, which passes it to GuardaBusqueda on
    // each search and to GuardaBusqueda::borraTablas when the window closes.
    setTablasTemporales({kTabla});
    disenoRejilla();
    LlenaComboTodos(cmbCategoria, QStringLiteral("SELECT Nombre_Categoria,ID_Categoria FROM Categoria"), kTodas);
}

void RepPMIX::disenoRejilla()
{
    grid::Grid* g = rejilla();
    g->setColumnCount(10);
    g->setRowCount(kFilasDiseno);
    g->setColumnHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setAllLocked(true);
    // Columns 3 and 7 (Precio Real and Costo) get no width and are hidden below, but buscar still
    // writes values into them.
    const double anchos[] = {7.87, 21.87, 0, 7.25, 10.37, 8.62, 0, 9.12, 9, 7.37};
    for (int c = 1; c <= 10; ++c)
        g->setColumnWidth(c, anchos[c - 1]);
    g->setColumnHidden(3, true);
    g->setColumnHidden(7, true);
    // Row 1 holds the title, column 5 of row 2 the date range written by buscar, row 4 a grey bar
    // and row 6 the column titles; row 7 stays empty.
    g->setText(1, 4, QStringLiteral("         INFORME PMIX"));
    g->setCellBold(1, 4, true);
    g->setRangeBackground(grid::CellRange{4, 1, 4, 10}, QColor(128, 128, 128));
    const QStringList titulos{QStringLiteral("Articulo"), QStringLiteral("Nombre Artículo"), QStringLiteral("Precio Real"),
                              QStringLiteral("Vendidos"), QStringLiteral("Precio Venta"), QStringLiteral("Cantidad $"),
                              QStringLiteral("Costo"), QStringLiteral("Rentabilidad"), QStringLiteral("Costo Comida"),
                              QStringLiteral("% Ventas")};
    for (int c = 1; c <= titulos.size(); ++c) {
        g->setText(6, c, titulos.at(c - 1));
        g->setCellBold(6, c, true);
    }
}

// The columns come in the temp table's order: count, product key, name, average price, highest
// original price, a cost of 0 and amount sold. A product with no sales gets a count of 0 and a
// NULL price and amount. Example: three items at 10.00, 10.00 and 12.50 give a count of 3, an
// amount of 32.50 and an average of 10.83.
QString RepPMIX::articulosVendidos(const QDate& desde, const QDate& hasta, const QString& categoria)
{
    // The period's items are summed per product, through the period's checks, before they meet the
    // catalog: joined item by item, the catalog would have every item of the history indexed. The
    // amount sold is summed in ten-thousandths, as money is kept, so that a year adds up exactly.
    // Every product is listed; without a category chosen, so is every product sold that is gone,
    // under its key (no category holds it).
    QString sql = QStringLiteral("WITH V AS MATERIALIZED (SELECT P.ID_Producto AS ID_Producto,"
                                 "COUNT(P.ID_ProductosXCuenta) AS Articulos,")
        + montosql::suma(QStringLiteral("IFNULL(P.Precio_Venta,0)"))
        + QStringLiteral(" AS Vendido,MAX(P.Precio_Original) AS Original FROM ProductosXCuenta P WHERE P.ID_Tipo_Anulacion IS NULL AND "
                          "P.ID_Comanda IN (SELECT ID_Comanda FROM Comanda WHERE")
        + fechatrabajo::periodo(desde, hasta)
        + QStringLiteral(") GROUP BY P.ID_Producto) "
                         "SELECT IFNULL(V.Articulos,0),Pr.ID_Producto,Pr.Nombre_Completo,Cociente(V.Vendido,V.Articulos,2),"
                         "V.Original,0,V.Vendido FROM Producto Pr LEFT JOIN V ON V.ID_Producto=Pr.ID_Producto WHERE 1=1")
        + categoria;
    // Rows for products missing from the catalog are added only when no category filter is set,
    // because such a product has no category to match.
    if (categoria.isEmpty())
        sql += QStringLiteral(" UNION ALL SELECT V.Articulos,V.ID_Producto,")
            + desconocido::nombre(QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("V.ID_Producto"))
            + QStringLiteral(",Cociente(V.Vendido,V.Articulos,2),V.Original,0,V.Vendido FROM V"
                             " WHERE NOT EXISTS (SELECT 1 FROM Producto Pr WHERE Pr.ID_Producto=V.ID_Producto)");
    // Both halves of the union are sorted together by product key, which is their column 2.
    return sql + QStringLiteral(" ORDER BY 2");
}

void RepPMIX::buscar()
{
    grid::Grid* g = rejilla();
    // Cutting back to the heading drops the rows of the last search.
    g->setRowCount(kFilasDiseno);
    pila()->showGrid();
    const QDate desde = dtpFecha->date(), hasta = dtpFechaFin->date();
    g->setCellBold(2, 5, true);
    g->setText(2, 5, desde.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                         + hasta.toString(QStringLiteral("dd/MM/yyyy")));

    ejecuta(QStringLiteral("CREATE TEMP TABLE \"#TempPMIX\"(Articulos INTEGER,id_Producto INTEGER,Nombre_Completo "
                           "VARCHAR(100),PrecioVendido REAL,PrecioOriginal REAL,Costo REAL,MontoVenta REAL)"));
    ejecuta(QStringLiteral("INSERT INTO \"#TempPMIX\" ")
            + articulosVendidos(desde, hasta, condicionCombo(cmbCategoria, kTodas, QStringLiteral(" AND Pr.ID_Categoria="))));

    // The totals cover every product, also those the filter hides, so the shares stay the same. The
    // amount and the shares are those of the exact sum sold, not of the average price shown; the
    // average and the shares are divided exactly and rounded once to what the grid shows.
    const QString filtro = chkVenta->isChecked() ? QStringLiteral(" WHERE Articulos>0") : QString();
    // The two one-row subqueries are joined to every row, so each row carries the totals of the
    // whole table. The WHERE Articulos>0 filter applies only after those totals are formed.
    adodb::Recordset rs = consulta(
        QStringLiteral("SELECT id_Producto AS ID_Producto,Nombre_Completo,PrecioOriginal,Articulos,PrecioVendido,"
                       "MontoVenta,Costo,"
                       "IFNULL(Cociente(Costo,TotalCosto,4,100),0) AS PrcCosto,"
                       "IFNULL(Cociente(IFNULL(MontoVenta,0),TotalVenta,2,100),0) AS PrcVenta "
                       "FROM \"#TempPMIX\",(SELECT ")
        + montosql::suma(QStringLiteral("Costo")) + QStringLiteral(" AS TotalCosto FROM \"#TempPMIX\") AS prcCosto,(SELECT ")
        + montosql::suma(QStringLiteral("MontoVenta")) + QStringLiteral(" AS TotalVenta FROM \"#TempPMIX\") AS prcVenta")
        + filtro + QStringLiteral(" ORDER BY Nombre_Completo"));

    const grid::CellFormat numeroFmt = grid::CellFormat::number(2);
    bool hayFilas = false;
    for (; !rs.eof(); rs.moveNext()) {
        hayFilas = true;
        const int fila = g->rowCount() + 1;
        g->setRowCount(fila);
        g->setText(fila, 1, rs.field(QStringLiteral("ID_Producto")).text());
        g->setText(fila, 2, rs.field(QStringLiteral("Nombre_Completo")).text());
        g->setText(fila, 3, grid::formatNumber(numeroCampo(rs, QStringLiteral("PrecioOriginal")), 2, false));
        g->setText(fila, 4, QString::number(static_cast<qint64>(numeroCampo(rs, QStringLiteral("Articulos")))));
        // A product with no sales has a NULL average price; for it, column 8 shows the cost
        // instead of price minus cost.
        const bool sinPrecio = rs.field(QStringLiteral("PrecioVendido")).value().isNull();
        const double costo = numeroCampo(rs, QStringLiteral("Costo"));
        // Columns 5 to 8 hold the average price, amount sold, cost and profitability, all at two
        // decimals. articulosVendidos inserts every cost as 0, so the profitability equals the
        // average price, or 0 for a product without sales.
        const double valores[] = {numeroCampo(rs, QStringLiteral("PrecioVendido")), numeroCampo(rs, QStringLiteral("MontoVenta")), costo,
                                  sinPrecio ? costo : numeroCampo(rs, QStringLiteral("PrecioVendido")) - costo};
        for (int i = 0; i < 4; ++i) {
            g->setCellFormat(fila, 5 + i, numeroFmt);
            g->setValue(fila, 5 + i, valores[i]);
        }
        // The cost share is written as the plain text of the number, not as a formatted cell.
        g->setText(fila, 9, QString::number(numeroCampo(rs, QStringLiteral("PrcCosto"))));
        g->setCellFormat(fila, 10, grid::CellFormat::percent(2));
        g->setValue(fila, 10, numeroCampo(rs, QStringLiteral("PrcVenta")));
    }
    ejecuta(QStringLiteral("DROP TABLE \"#TempPMIX\""));
    // The message appears when no row comes back, for example for a category without products, or
    // for a period with no sales when chkVenta is checked.
    if (!hayFilas)
        ui::msgBox(QStringLiteral("No hay registros"), ui::Information);
}
