/*
 * Lists the report cases the bench runs. Each case pairs a way to create a report window and read
 * its figures from the grid with bare SQL that computes the same figures. The SQL builders below
 * splice a period filter into fixed statement text; `filas`, `sumas`, `pagos`, `goldCard` and
 * `compCategoriaCifras` step those statements, while `rejilla`, `valorDe` and `totalPagos` read
 * the window's grid after its search. `casos()` builds the list once. The drill-down cases share
 * the window held by `detalle()`, so their `prepara` must run before their `busca`.
 */
#include "bench/reports_cases.h"

#include "bench/bare_sqlite.h"
#include "bench/reports_bare.h"
#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "platform/grid/grid.h"
#include "reports/rep_articulos_x_empleado.h"
#include "reports/rep_comp_categoria.h"
#include "reports/rep_comp_empleado.h"
#include "reports/rep_cortesias.h"
#include "reports/rep_det_comp_empleado.h"
#include "reports/rep_det_gold_card.h"
#include "reports/rep_especiales.h"
#include "reports/rep_gold_card.h"
#include "reports/rep_info_anulacion.h"
#include "reports/rep_lista_pagos.h"
#include "reports/rep_lista_precios.h"
#include "reports/rep_pagos.h"
#include "reports/rep_pmix.h"
#include "reports/rep_ventas.h"
#include "tickets/rep_cuentas.h"

#include <sqlite3.h>

#include <QComboBox>
#include <QPointer>

#include <cmath>

namespace casosreportes {

namespace {

using anogenerado::Periodo;
using desnudo::recorre;

std::string periodo(const Periodo& p)
{
    // Every statement that uses this filter must alias Comanda as C, since the filter is written
    // against C.Fecha_Trabajo.
    return anogenerado::periodo(p, "C.Fecha_Trabajo");
}

// The statement's rows and the sum of its column `columna` (-1: rows alone).
std::function<Cifras(sqlite3*, const Periodo&)> filas(std::function<std::string(const Periodo&)> sql, int columna = -1)
{
    // The statement text is rebuilt from `sql` on each call, so each period gets its own filter.
    return [sql, columna](sqlite3* db, const Periodo& p) {
        double suma = 0;
        const double n = double(recorre(db, sql(p), columna, &suma));
        // With `columna` at -1 the sum is NaN, and `difieren` treats a NaN on either side as no
        // difference, so only the row count is compared.
        return Cifras{n, columna >= 0 ? suma : std::nan("")};
    };
}

// The sums of the statement's columns, every column read in its own type.
std::vector<double> sumas(sqlite3* db, const std::string& sql, const std::vector<int>& columnas)
{
    // One total per requested column: total[k] accumulates column columnas[k].
    std::vector<double> total(columnas.size(), 0.0);
    bench::Statement sentencia(db, sql);
    sqlite3_stmt* stmt = sentencia.get();
    while (sentencia.step()) {
        // Text columns are fetched as text and the result discarded, so each row pays for reading
        // its strings as well as its numbers.
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                (void)sqlite3_column_text(stmt, i);
        for (size_t k = 0; k < columnas.size(); ++k)
            total[k] += sqlite3_column_double(stmt, columnas[k]);
    }
    return total;
}

// The rows of the grid from `desde` on whose column `columnaFila` shows something, and the sum of
// their values in `columnaSuma`.
Cifras deRejilla(const grid::Grid& g, int desde, int columnaFila, int columnaSuma)
{
    // Both figures start at zero rather than NaN, so a grid read always yields a row count and a
    // sum to compare.
    Cifras c{0, 0};
    // Grid rows are 1-based and rowCount() is inclusive; `desde` skips the header rows a report
    // puts above its data.
    for (int r = desde; r <= g.rowCount(); ++r) {
        // Rows with nothing shown in `columnaFila` are neither counted nor summed.
        if (g.text(r, columnaFila).isEmpty())
            continue;
        c.filas += 1;
        const QVariant v = g.value(r, columnaSuma);
        // String cells are trimmed and parsed, and a string that isn't a number adds 0.
        c.suma += v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble() : v.toDouble();
    }
    return c;
}

std::function<Cifras(RepVentana&)> rejilla(int desde, int columnaFila, int columnaSuma)
{
    // The arguments are captured by value; the grid is read only when the lambda is called, after
    // the timed runs.
    return [=](RepVentana& w) { return deRejilla(*w.rejilla(), desde, columnaFila, columnaSuma); };
}

// Joins each item to its check on both the check id and Control; `pmix` keeps only the part before
// " AND", which drops the Control match.
const std::string kItems = " FROM Comanda C CROSS JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda AND P.Control=C.Control";
// A missing name part becomes an empty string, so the full name is never NULL. The statement must
// alias Empleado as E.
const std::string kNombre = "IFNULL(E.Apellido_Paterno,'')||' '||IFNULL(E.Apellido_Materno,'')||' '||IFNULL(E.Nombre_Empleado,'')";

// The period is ignored and only menu 1's prices are listed. Column 4, the final rounded price, is
// the one summed: at 16 % a price of 116 with the tax included gives a tax of 116*0.16/1.16 = 16
// and a final price of 116, while 100 without it gives a tax of 16 and a final price of 116.
std::string listaPrecios(const Periodo&)
{
    // A tax included in the price is the part of the price it holds.
    return "SELECT Pr.ID_Producto, Pr.Nombre_Completo, M.Precio, CASE WHEN T.Incluido=1 THEN"
           " M.Precio*T.Porcentaje/(1+T.Porcentaje) ELSE M.Precio*IFNULL(T.Porcentaje,0) END, ROUND(CASE WHEN T.Incluido=1"
           " THEN M.Precio ELSE M.Precio*(1+IFNULL(T.Porcentaje,0)) END,2)"
           " FROM Producto Pr JOIN PreciosXMenu M ON M.ID_Producto=Pr.ID_Producto AND M.ID_Menu=1 LEFT JOIN"
           " (SELECT X.ID_Producto, R.Porcentaje, IFNULL(X.Incluir_en_precio,0) AS Incluido FROM ImpuestosXProducto X"
           " JOIN Tipos_Impuesto T ON"
           " T.ID_Tipo_Impuesto=X.ID_Tipo_Impuesto AND T.Tipo_Imp_Activo=1 JOIN PorcentajeXTipo_Impuesto R ON"
           " R.ID_Tipo_Impuesto=X.ID_Tipo_Impuesto AND date(R.Fecha_Inicio_Impuesto)<=date('now') AND"
           " (R.Fecha_Fin_Impuesto IS NULL OR date(R.Fecha_Fin_Impuesto)>=date('now'))) T ON T.ID_Producto=Pr.ID_Producto"
           " WHERE Pr.Estado='A' ORDER BY Pr.Nombre_Completo";
}

std::string listaPagos(const Periodo& p)
{
    // Payments are matched to accounts on the check, the account number and Control; column 3,
    // Monto_Pago, is summed.
    return "SELECT Cu.ID_Comanda, Cu.Num_Cuenta, T.Nombre_Tipo_Pago, X.Monto_Pago, X.Propina, X.Referencia FROM Comanda C"
           " JOIN Cuenta Cu ON Cu.ID_Comanda=C.ID_Comanda JOIN Pago X ON X.ID_Comanda=Cu.ID_Comanda AND"
           " X.Num_Cuenta=Cu.Num_Cuenta AND X.Control=Cu.Control JOIN Tipo_Pago T ON T.ID_Tipo_Pago=X.ID_Tipo_Pago WHERE"
        + periodo(p) + " ORDER BY Cu.ID_Comanda, X.ID_Pago";
}

// The working date as "yyyymmdd", in the order of the dates.
std::string orden()
{
    // Fecha_Trabajo is stored as ddmmyyyy, as the substr calls elsewhere in this file read it, so
    // ordering by the raw text would sort by day first.
    return fechatrabajo::expresionOrden(QStringLiteral("C.Fecha_Trabajo")).toStdString();
}

std::string cortesias(const Periodo& p)
{
    // The NULL columns hold the places the window's columns take. Dia reorders the stored date
    // into yyyy.mm.dd, and column 3, the courtesy amount, is summed. Voided items are excluded.
    return "SELECT P.ID_Comanda, K.ID_Tipo_Cortesia, T.Nombre_Tipo_Cortesia, K.Monto, P.Comentario, " + kNombre
        + ", NULL, substr(C.Fecha_Trabajo,5,4)||'.'||substr(C.Fecha_Trabajo,3,2)||'.'||substr(C.Fecha_Trabajo,1,2) AS Dia,"
          " C.ID_Empleado, NULL" + kItems
        + " JOIN Cortesia K ON K.ID_ProductosXCuenta=P.ID_ProductosXCuenta LEFT JOIN Tipo_Cortesia T ON"
          " T.ID_Tipo_Cortesia=K.ID_Tipo_Cortesia LEFT JOIN Empleado E ON E.ID_Empleado=C.ID_Empleado WHERE"
        + periodo(p) + " AND P.ID_Tipo_Anulacion IS NULL ORDER BY " + orden() + ", P.ID_Comanda";
}

std::string especiales(const Periodo& p)
{
    // The week always spans the seven days from p.desde, whatever p.hasta holds.
    const Periodo semana{"week", p.desde, p.desde.addDays(6)};
    std::string dias;
    // Each comparison yields 0 or 1, so SUM counts a product's items on that day. The date is
    // formatted ddMMyyyy to match the stored text.
    for (int n = 0; n < 7; ++n)
        dias += ", SUM(C.Fecha_Trabajo='" + p.desde.addDays(n).toString(QStringLiteral("ddMMyyyy")).toStdString() + "') AS D"
            + std::to_string(n);
    // The LEFT JOIN lists every special product, including those with no sales in the week; column
    // 9, the week's total, is summed.
    return "SELECT Pr.ID_Producto, Pr.Nombre_Completo, V.D0, V.D1, V.D2, V.D3, V.D4, V.D5, V.D6, V.D0+V.D1+V.D2+V.D3+V.D4+V.D5+V.D6"
           " FROM Producto Pr LEFT JOIN (SELECT P.ID_Producto AS ID_Producto" + dias + kItems + " WHERE" + periodo(semana)
        + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY P.ID_Producto) V ON V.ID_Producto=Pr.ID_Producto WHERE Pr.Especial=1"
          " ORDER BY Pr.Nombre_Completo";
}

std::string anulaciones(const Periodo& p)
{
    // Column 7 adds the price, the item's modifiers and its taxes, each wrapped in IFNULL, so an
    // item with no modifiers or taxes still gets a value. Only voided items are listed.
    return "SELECT P.ID_ProductosXCuenta, P.ID_Comanda, Pr.Nombre_Completo, A.Nombre_Tipos_Anulacion,"
           " IFNULL(G.Apellido_Paterno,'')||' '||IFNULL(G.Apellido_Materno,'')||' '||IFNULL(G.Nombre_Empleado,'') AS Gerente, "
        + kNombre + " AS Camarero, strftime('%H:%M:%S',P.Hora_Anulacion) AS Hora, IFNULL(P.Precio_Venta,0)"
                    "+IFNULL((SELECT SUM(M.Precio_Modificador) FROM Modificador M WHERE M.ID_ProductosXCuenta=P.ID_ProductosXCuenta),0)"
                    "+IFNULL((SELECT SUM(I.Monto_ImpuestosXCuenta) FROM ImpuestosXCuenta I"
                    " WHERE I.ID_ProductosXCuenta=P.ID_ProductosXCuenta),0)"
        + kItems
        + " LEFT JOIN Tipos_Anulacion A ON A.ID_Tipo_Anulacion=P.ID_Tipo_Anulacion LEFT JOIN Producto Pr ON"
          " Pr.ID_Producto=P.ID_Producto LEFT JOIN Empleado G ON G.ID_Empleado=P.Empleado_Anulacion LEFT JOIN Empleado E ON"
          " E.ID_Empleado=C.ID_Empleado WHERE"
        + periodo(p) + " AND P.ID_Tipo_Anulacion IS NOT NULL ORDER BY Camarero, Gerente, P.ID_Comanda, Hora";
}

// The payments' count and grand total (the courtesies' statement is run too, as the window runs it).
Cifras pagos(sqlite3* db, const Periodo& p)
{
    // The summed columns are 1, the payment count per type, and 4, the amounts plus tips. In
    // SQLite, CROSS JOIN keeps Comanda as the outer loop.
    const std::vector<double> s = sumas(
        db, "SELECT T.Nombre_Tipo_Pago, COUNT(X.ID_Tipo_Pago), IFNULL(SUM(X.Monto_Pago),0), IFNULL(SUM(X.Propina),0),"
            " SUM(IFNULL(X.Propina,0)+IFNULL(X.Monto_Pago,0)) FROM Comanda C CROSS JOIN Pago X ON X.ID_Comanda=C.ID_Comanda"
            " JOIN Tipo_Pago T ON T.ID_Tipo_Pago=X.ID_Tipo_Pago WHERE" + periodo(p)
            + " GROUP BY T.Nombre_Tipo_Pago ORDER BY T.Nombre_Tipo_Pago",
        {1, 4});
    recorre(db, "SELECT T.Nombre_Tipo_Cortesia, COUNT(K.ID_ProductosXCuenta), IFNULL(SUM(ROUND(K.Monto,2)),0)"
                " FROM Comanda C CROSS JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda JOIN Cortesia K ON"
                " K.ID_ProductosXCuenta=P.ID_ProductosXCuenta JOIN Tipo_Cortesia T ON"
                " T.ID_Tipo_Cortesia=K.ID_Tipo_Cortesia WHERE" + periodo(p)
                    + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY 1 ORDER BY 1");
    // s[0] is the count summed over payment types and s[1] the grand total.
    return {s[0], s[1]};
}

// The window's "Total de Pagos" row: the payments counted and the grand total.
Cifras totalPagos(RepVentana& w)
{
    const grid::Grid& g = *w.rejilla();
    // The grid is scanned for its label row. If no row carries the label, a default-constructed
    // Cifras is returned.
    for (int r = 1; r <= g.rowCount(); ++r)
        if (g.text(r, 1) == QLatin1String("Total de Pagos"))
            return {g.text(r, 2).toDouble(), g.value(r, 5).toDouble()};
    return {};
}

std::string pmix(const Periodo& p)
{
    // The LEFT JOIN lists every product; one with no sales gets a NULL count, and column 3 turns
    // that into 0 before it is summed.
    return "SELECT Pr.ID_Producto, Pr.Nombre_Completo, V.Maximo, IFNULL(V.N,0), ROUND(V.Suma/V.N,2), V.Suma FROM Producto Pr"
           " LEFT JOIN (SELECT P.ID_Producto AS ID_Producto, COUNT(*) AS N, TOTAL(P.Precio_Venta) AS Suma,"
           " MAX(P.Precio_Original) AS Maximo" + kItems.substr(0, kItems.find(" AND")) + " WHERE" + periodo(p)
        + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY P.ID_Producto) V ON V.ID_Producto=Pr.ID_Producto ORDER BY Pr.Nombre_Completo";
}

// Per waiter: the items sold, their amount, and the guests of the checks where he sold any.
std::string compEmpleado(const Periodo& p)
{
    // The inner joins list a waiter only when he has non-voided items. His guests are summed over
    // the checks that have at least one such item for the same Control. Column 4, the amount, is
    // summed.
    return "SELECT E.Nombre_Empleado, E.Apellido_Paterno, E.Apellido_Materno, V.N, V.Suma, G.Huespedes FROM"
           " (SELECT C.ID_Empleado AS ID_Empleado, COUNT(*) AS N, TOTAL(P.Precio_Venta) AS Suma"
        + kItems + " WHERE" + periodo(p)
        + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY C.ID_Empleado) V JOIN (SELECT C.ID_Empleado AS ID_Empleado,"
          " TOTAL(C.CantHuespedes) AS Huespedes FROM Comanda C WHERE" + periodo(p)
        + " AND EXISTS (SELECT 1 FROM ProductosXCuenta P WHERE P.ID_Comanda=C.ID_Comanda AND P.Control=C.Control AND"
          " P.ID_Tipo_Anulacion IS NULL) GROUP BY C.ID_Empleado) G ON G.ID_Empleado=V.ID_Empleado JOIN Empleado E ON"
          " E.ID_Empleado=V.ID_Empleado ORDER BY E.Nombre_Empleado";
}

std::string detalleEmpleado(const Periodo& p)
{
    // Fixed to employee 1. Column 1 is the item count per category and column 2, the amount, is
    // summed.
    return "SELECT Ca.Nombre_Categoria, COUNT(*), TOTAL(P.Precio_Venta)" + kItems
        + " JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto JOIN Categoria Ca ON Ca.ID_Categoria=Pr.ID_Categoria WHERE"
        + periodo(p) + " AND P.ID_Tipo_Anulacion IS NULL AND C.ID_Empleado=1 GROUP BY Ca.ID_Categoria ORDER BY 1";
}

// The category the window chooses at opening is the second by name (CAFES, 8); "TODOS" every one.
std::string compCategoria(const Periodo& p, bool todas)
{
    // The ORDER BY keeps each check's rows together and each item's modifier rows consecutive,
    // which `compCategoriaCifras` depends on. The LEFT JOIN repeats an item once per modifier.
    return "SELECT E.Nombre_Empleado, E.Apellido_Paterno, E.Apellido_Materno, C.ID_Comanda, P.ID_ProductosXCuenta,"
           " Pr.Nombre_Completo, P.Precio_Venta, M.ID_Tipo_Modificador, M.Precio_Modificador, T.Nombre_Tipo_Modificador"
        + kItems + " JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto" + (todas ? "" : " AND Pr.ID_Categoria=8")
        + " JOIN Empleado E ON"
          " E.ID_Empleado=C.ID_Empleado LEFT JOIN Modificador M ON M.ID_ProductosXCuenta=P.ID_ProductosXCuenta LEFT JOIN"
          " Tipo_Modificador T ON T.ID_Tipo_Modificador=M.ID_Tipo_Modificador WHERE"
        + periodo(p)
        + " AND P.ID_Tipo_Anulacion IS NULL ORDER BY C.ID_Empleado, C.ID_Comanda, E.Apellido_Paterno, E.Apellido_Materno,"
          " E.Nombre_Empleado, P.ID_ProductosXCuenta, M.ID_Tipo_Modificador";
}

// The checks listed and the sum of their amounts: each item's price once, and each modifier's.
std::function<Cifras(sqlite3*, const Periodo&)> compCategoriaCifras(bool todas)
{
    // Example: check 10 whose item 5, priced 20, has two modifiers of 2 and 3 yields two rows.
    // They count as 1 check and add 20+2+3 = 25.
    return [todas](sqlite3* db, const Periodo& p) {
        bench::Statement sentencia(db, compCategoria(p, todas));
        sqlite3_stmt* stmt = sentencia.get();
        Cifras c{0, 0};
        // The -1 starting values make the first row start a check and its first item count.
        long long comanda = -1, empleado = -1, articulo = -1;
        while (sentencia.step()) {
            // These name columns are fetched as text only for their cost; the results are
            // discarded.
            for (int i : {0, 1, 2, 5, 9})
                (void)sqlite3_column_text(stmt, i);
            const long long esta = sqlite3_column_int64(stmt, 3), item = sqlite3_column_int64(stmt, 4);
            // The waiter's name stands for the waiter: names are unique here.
            const long long quien = sqlite3_column_bytes(stmt, 0) * 1000003LL + sqlite3_column_bytes(stmt, 1);
            // A change of check or of the waiter key starts a new listed check. Resetting
            // `articulo` makes the new check's first item count even when its id repeats.
            if (esta != comanda || quien != empleado) {
                c.filas += 1;
                comanda = esta;
                empleado = quien;
                articulo = -1;
            }
            // An item's price is added only on its first row, not again on its further modifier
            // rows.
            if (item != articulo)
                c.suma += sqlite3_column_double(stmt, 6);
            articulo = item;
            // A NULL modifier type means the LEFT JOIN found no modifier, so there is nothing to
            // add.
            if (sqlite3_column_type(stmt, 7) != SQLITE_NULL)
                c.suma += sqlite3_column_double(stmt, 8);
        }
        return c;
    };
}

std::string articulos(const Periodo& p)
{
    // One row per waiter and product; column 4, the item count, is summed.
    return "SELECT C.ID_Empleado, E.Nombre_Empleado||' '||E.Apellido_Paterno||' '||E.Apellido_Materno AS Empleado,"
           " P.ID_Producto, Pr.Nombre_Completo AS Nombre_Completo, COUNT(*)"
        + kItems
        + " JOIN Empleado E ON E.ID_Empleado=C.ID_Empleado JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto WHERE" + periodo(p)
        + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY C.ID_Empleado, P.ID_Producto ORDER BY Empleado, Nombre_Completo";
}

std::string cuentasGoldCard(const Periodo& p, const std::string& columnas, const std::string& resto)
{
    // Only accounts whose client is of type 2 are listed. `resto` follows the period filter, so it
    // holds the GROUP BY or ORDER BY clause.
    return "SELECT " + columnas
        + " FROM Comanda C CROSS JOIN Cuenta Cu ON Cu.ID_Comanda=C.ID_Comanda AND Cu.Control=C.Control JOIN ClientesXCuenta X ON"
          " X.ID_Comanda=Cu.ID_Comanda AND X.Num_Cuenta=Cu.Num_Cuenta LEFT JOIN Empleado E ON E.ID_Empleado=C.ID_Empleado"
          " WHERE X.IdTipoCliente=2 AND"
        + periodo(p) + resto;
}

Cifras goldCard(sqlite3* db, const Periodo& p, const std::string& columnas, const std::string& resto)
{
    double total = 0;
    // The total comes from a separate one-row SUM statement read from column 0.
    recorre(db, cuentasGoldCard(p, "SUM(Cu.Total)", std::string()), 0, &total);
    // The listing statement is stepped with no column summed. The rows figure is NaN, so only the
    // total is compared.
    recorre(db, cuentasGoldCard(p, columnas, resto));
    return {std::nan(""), total};
}

// The value of the row whose label is `etiqueta`, column 2.
std::function<Cifras(RepVentana&)> valorDe(const char* etiqueta)
{
    // The label must match exactly, trailing colon and space included. Column 2 is read as a
    // number and the rows figure is NaN.
    return [etiqueta](RepVentana& w) {
        const grid::Grid* g = w.rejilla();
        for (int r = 1; r <= g->rowCount(); ++r)
            if (g->text(r, 1) == QLatin1String(etiqueta))
                return Cifras{std::nan(""), g->value(r, 2).toDouble()};
        return Cifras{};
    };
}

// The account list: the period's checks, their tables, waiters, dates and summed totals.
std::string cuentas(const Periodo& p)
{
    // The subquery picks check ids by period, but the outer query has no period filter, so every
    // Control row of those ids is listed, each grouped on its own. Column 6, the sum of rounded
    // totals, is summed.
    return "SELECT C.ID_Comanda, C.Num_Mesa, IFNULL(E.Apellido_Paterno,'') || ' ' || IFNULL(E.Apellido_Materno,'') || ' ' ||"
           " IFNULL(E.Nombre_Empleado,''),"
           " substr(C.Fecha_Trabajo,1,2) || '/' || substr(C.Fecha_Trabajo,3,2) || '/' || substr(C.Fecha_Trabajo,5,4),"
           " strftime('%d/%m/%Y %H:%M',C.Fecha_Apertura), strftime('%d/%m/%Y %H:%M',C.Fecha_Cierre), SUM(ROUND(T.Total,2)),"
           " C.Control FROM Comanda C JOIN Cuenta T ON T.ID_Comanda=C.ID_Comanda AND T.Control=C.Control"
           " LEFT JOIN Empleado E ON E.ID_Empleado=C.ID_Empleado WHERE C.ID_Comanda IN (SELECT ID_Comanda FROM Comanda C WHERE"
        + periodo(p) + ") GROUP BY C.ID_Comanda, C.Control ORDER BY C.ID_Comanda";
}

// The comparison's first waiter's row.
constexpr int kPrimerMesero = 7;

// The drill-down's window, owned by its comparison's.
QPointer<repDetCompEmpleado>& detalle()
{
    // A QPointer turns null once the detail window is destroyed, for instance with its parent
    // comparison window. Deleting it when it is null does nothing.
    static QPointer<repDetCompEmpleado> abierta;
    return abierta;
}

template <typename T>
std::function<RepVentana*()> crea()
{
    // Each call of the returned function allocates a new window; `abre` then gives it to the MDI
    // area.
    return [] { return new T; };
}

} // namespace

void fechas(RepVentana& w, const Periodo& p)
{
    // Windows name their start date either dtpFecha or dtpFechaIni; a window with neither, such as
    // the price list, keeps its dates.
    DateBox* desde = w.findChild<DateBox*>(QStringLiteral("dtpFecha"));
    if (!desde)
        desde = w.findChild<DateBox*>(QStringLiteral("dtpFechaIni"));
    if (desde)
        desde->setDate(p.desde);
    // The end date is set only when the window has a dtpFechaFin box.
    if (DateBox* hasta = w.findChild<DateBox*>(QStringLiteral("dtpFechaFin")))
        hasta->setDate(p.hasta);
}

const std::vector<Caso>& casos()
{
    // Built once on first call. Designated initializers must follow the order in which Caso
    // declares its fields, and omitted fields keep their defaults.
    static const std::vector<Caso> c{
        {.nombre = "RepListadePrecios", .crea = crea<RepListadePrecios>(), .bare = filas(listaPrecios, 4),
         .cifras = rejilla(1, 1, 5), .periodos = Periodos::Ninguno},
        {.nombre = "RepVentas", .crea = crea<RepVentas>(),
         .bare = [](sqlite3* db, const Periodo& p) { return Cifras{std::nan(""), desnudo::ventas(db, p)}; },
         .cifras = valorDe("VENTAS NETAS")},
        {.nombre = "RepListaPagos", .crea = crea<RepListaPagos>(), .bare = filas(listaPagos, 3), .cifras = rejilla(1, 1, 4)},
        {.nombre = "RepCortesias", .crea = crea<RepCortesias>(), .bare = filas(cortesias, 3), .cifras = rejilla(1, 1, 4)},
        {.nombre = "RepEspeciales", .crea = crea<RepEspeciales>(), .bare = filas(especiales, 9), .cifras = rejilla(1, 1, 10),
         .periodos = Periodos::Semana},
        {.nombre = "RepInfoAnulacion", .crea = crea<RepInfoAnulacion>(), .bare = filas(anulaciones, 7), .cifras = rejilla(11, 1, 7)},
        {.nombre = "RepPagos", .crea = crea<RepPagos>(), .bare = pagos, .cifras = totalPagos},
        {.nombre = "RepPMIX", .crea = crea<RepPMIX>(), .bare = filas(pmix, 3), .cifras = rejilla(8, 1, 4)},
        {.nombre = "RepCompEmpleado", .crea = crea<RepCompEmpleado>(), .bare = filas(compEmpleado, 4), .cifras = rejilla(7, 1, 4)},
        // The drill-down's search: the first waiter's categories read and written into his detail
        // window, opened once before the runs as every other report window here is.
        {.nombre = "repDetCompEmpleado",
         .crea = crea<RepCompEmpleado>(),
         .bare = filas(detalleEmpleado, 2),
         .cifras = [](RepVentana&) { return deRejilla(*detalle()->fpsDetalle, 1, 1, 3); },
         .prepara =
             [](RepVentana& w, const Periodo& p) {
                 // The comparison must be searched first: the detail window is built from the
                 // waiter name in row kPrimerMesero.
                 fechas(w, p);
                 w.ejecutaBusqueda();
                 // Any earlier detail window is deleted first, so each `prepara` call, one per
                 // period, leaves exactly one.
                 delete detalle();
                 // With the comparison window as parent, the detail window is destroyed along with
                 // it.
                 detalle() = new repDetCompEmpleado(w.rejilla()->text(kPrimerMesero, 1), QString(), &w);
                 // Qt::Window makes it a window of its own rather than a child drawn inside its
                 // parent.
                 detalle()->setWindowFlag(Qt::Window);
                 detalle()->show();
             },
         .busca =
             [](RepVentana& w, const Periodo&) {
                 // The detail grid is emptied so each run writes the categories into it from
                 // scratch.
                 detalle()->fpsDetalle->setRowCount(0);
                 detalle()->agregaCategorias(
                     static_cast<RepCompEmpleado&>(w).categoriasDe(w.rejilla()->text(kPrimerMesero, 1)));
             }},
        // The whole double click, for the record: a new detail window built and shown each time.
        {.nombre = "repDetCompEmpleadoDblClick",
         .crea = crea<RepCompEmpleado>(),
         .bare = filas(detalleEmpleado, 2),
         .prepara =
             [](RepVentana& w, const Periodo& p) {
                 fechas(w, p);
                 w.ejecutaBusqueda();
             },
         .busca = [](RepVentana& w, const Periodo&) {
             // The double click returns the detail window it built; deleting it each run keeps one
             // run's window from piling up behind the next.
             delete static_cast<RepCompEmpleado&>(w).sprDatos_DblClick(1, kPrimerMesero);
         },
         .sinMeta = true},
        {.nombre = "RepCompCategoria", .crea = crea<RepCompCategoria>(), .bare = compCategoriaCifras(false),
         .cifras = rejilla(9, 3, 5)},
        // Every category: the longest report of the year.
        {.nombre = "RepCompCategoriaTODOS",
         .crea = crea<RepCompCategoria>(),
         .bare = compCategoriaCifras(true),
         .cifras = rejilla(9, 3, 5),
         .prepara = [](RepVentana& w, const Periodo&) {
             auto& v = static_cast<RepCompCategoria&>(w);
             v.cboCategoria->setCurrentIndex(v.cboCategoria->findText(QStringLiteral("TODOS")));
         }},
        {.nombre = "RepArticulosXEmpleado", .crea = crea<RepArticulosXEmpleado>(), .bare = filas(articulos, 4),
         .cifras = rejilla(5, 1, 5)},
        {.nombre = "RepGoldCard",
         .crea = crea<RepGoldCard>(),
         .bare =
             [](sqlite3* db, const Periodo& p) {
                 // Lists one row per client, ordered by name.
                 return goldCard(db, p, "X.CveCliente, X.NombreCliente, SUM(Cu.Total)",
                                 " GROUP BY X.CveCliente, X.NombreCliente ORDER BY X.NombreCliente");
             },
         .cifras = valorDe("TOTAL GOLD CARD: ")},
        {.nombre = "RepDetGoldCard",
         .crea = crea<RepDetGoldCard>(),
         .bare =
             [](sqlite3* db, const Periodo& p) {
                 // Lists one row per account, by client name and then working date.
                 return goldCard(db, p,
                                 "X.CveCliente, C.ID_Comanda, X.NombreCliente, substr(C.Fecha_Trabajo,5,4)||'.'||"
                                 "substr(C.Fecha_Trabajo,3,2)||'.'||substr(C.Fecha_Trabajo,1,2) AS Dia, Cu.Total, NULL, "
                                     + kNombre + ", Cu.Num_Cuenta",
                                 " ORDER BY X.NombreCliente, " + orden());
             },
         .cifras = valorDe("TOTAL GOLD CARD: ")},
        {.nombre = "RepCuentas", .crea = crea<RepCuentas>(), .bare = filas(cuentas, 6),
         .cifras = rejilla(RepCuentas::kFilasEncabezado + 1, 1, 7)},
    };
    // The vector is const and lives for the whole program, so the Caso pointers handed to the
    // benchmarks stay valid.
    return c;
}

} // namespace casosreportes
