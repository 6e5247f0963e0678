/*
 * Builds the SQL text of the daily sales report's statements; nothing here runs them. The
 * statements over items read the staged period tables named by the k constants and join them
 * through ID_ProductosXCuenta, so those tables must be filled before cortesias, promociones or
 * anulaciones run. The statements over payments read Comanda directly, limited by working date
 * through fechatrabajo::periodo. todas gathers all of them in one fixed list.
 */
#include "reports/sql_ventas.h"

#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"

namespace sqlventas {

namespace {

using montosql::mas;
using montosql::suma;

// Each caller appends this condition right after "WHERE" or "AND", on the date column it names.
QString periodo(const QDate& desde, const QDate& hasta, const QString& columna)
{
    return fechatrabajo::periodo(desde, hasta, columna);
}

// The staged items, and the sums of each one's side rows (PeriodSales).
const QString kItems = QStringLiteral("\"#PeriodItems\"");
// The double quotes make the names with '#' valid SQL identifiers.
const QString kModificadores = QStringLiteral("\"#PeriodModifiers\"");
const QString kImpuestos = QStringLiteral("\"#PeriodTaxRows\"");
const QString kCortesias = QStringLiteral("\"#PeriodCourtesies\"");

// The category of the item's product; "(desconocido N)" when its category is gone, "(desconocido)"
// when the product is, or has none.
QString categoria()
{
    // The category key passed is the product's, so when the LEFT JOIN finds no product that key is
    // null.
    return desconocido::siempre(QStringLiteral("Ca.ID_Categoria"), QStringLiteral("Ca.Nombre_Categoria"),
                                QStringLiteral("Pr.ID_Categoria"));
}

// " FROM <side> X CROSS JOIN items V ON ...": the items that have rows in a side table, walked in
// key order from the (smaller) side table.
QString conItems(const QString& lado)
{
    // In SQLite a CROSS JOIN keeps the written table order as the loop order, which is what makes
    // the side table the outer loop; the ON still makes it an inner join, so side rows with no
    // staged item drop out.
    return QStringLiteral(" FROM ") + lado + QStringLiteral(" X CROSS JOIN ") + kItems
        + QStringLiteral(" V ON V.ID_ProductosXCuenta=X.ID_ProductosXCuenta");
}

} // namespace

QString horas(const QDate& desde, const QDate& hasta)
{
    // One row per check, filtered by its working date and not by the date it was opened.
    return QStringLiteral("SELECT ID_Comanda, time(Fecha_Apertura) FROM Comanda WHERE")
        + periodo(desde, hasta, QStringLiteral("Fecha_Trabajo"));
}

// A payment whose type is gone is not known to be cash: it counts here.
QString pagosNoEfectivo(const QDate& desde, const QDate& hasta)
{
    // IFNULL makes a payment with no Tipo_Pago row pass the <>'E' test, which a bare NULL would
    // fail. Grouping by the payment's own key keeps two gone types with different keys as separate
    // rows. Payments join on both ID_Comanda and Control.
    return QStringLiteral("SELECT ")
        + desconocido::nombre(QStringLiteral("TP.ID_Tipo_Pago"), QStringLiteral("TP.Nombre_Tipo_Pago"), QStringLiteral("P.ID_Tipo_Pago"))
        + QStringLiteral(" AS Nombre_Tipo_Pago, ") + suma(QStringLiteral("Monto_Pago"))
        + QStringLiteral(" AS Monto FROM Comanda COM JOIN Pago P ON P.ID_Comanda=COM.ID_Comanda AND P.Control=COM.Control"
                          " LEFT JOIN Tipo_Pago TP ON P.ID_Tipo_Pago=TP.ID_Tipo_Pago WHERE IFNULL(TP.Clase,'')<>'E' AND")
        + periodo(desde, hasta, QStringLiteral("COM.Fecha_Trabajo")) + QStringLiteral(" GROUP BY P.ID_Tipo_Pago ORDER BY 1 COLLATE NOCASE");
}

QString cortesias()
{
    // The staged courtesy table picks the items with courtesies; their raw Cortesia rows are then
    // joined to split the amount by type. ORDER BY 1 COLLATE NOCASE sorts by the label, ignoring
    // case.
    return QStringLiteral("SELECT ")
        + desconocido::nombre(QStringLiteral("TC.ID_Tipo_Cortesia"), QStringLiteral("TC.Nombre_Tipo_Cortesia"),
                              QStringLiteral("COR.ID_Tipo_Cortesia"))
        + QStringLiteral(" AS Nombre_Tipo_Cortesia, ") + suma(QStringLiteral("COR.Monto")) + QStringLiteral(" AS Monto")
        + conItems(kCortesias)
        + QStringLiteral(" CROSS JOIN Cortesia COR ON COR.ID_ProductosXCuenta=X.ID_ProductosXCuenta"
                         " LEFT JOIN Tipo_Cortesia TC ON COR.ID_Tipo_Cortesia=TC.ID_Tipo_Cortesia"
                         " WHERE V.SameControl=1 AND V.Voided=0 GROUP BY COR.ID_Tipo_Cortesia ORDER BY 1 COLLATE NOCASE");
}

QString promociones()
{
    // Only staged items with a promotion key count; the LEFT JOIN keeps items whose promotion row
    // is gone.
    return QStringLiteral("SELECT ")
        + desconocido::nombre(QStringLiteral("Promocion.ID_Promocion"), QStringLiteral("Promocion.Nombre_Promocion"),
                              QStringLiteral("V.ID_Promocion"))
        + QStringLiteral(" AS Nombre_Promocion, ") + suma(QStringLiteral("V.Precio_Venta")) + QStringLiteral(" AS Monto FROM ")
        + kItems
        + QStringLiteral(" V LEFT JOIN Promocion ON V.ID_Promocion=Promocion.ID_Promocion"
                         " WHERE V.Voided=0 AND V.ID_Promocion IS NOT NULL GROUP BY V.ID_Promocion ORDER BY 1 COLLATE NOCASE");
}

// A voided item without a price counts nothing, whatever its modifiers and taxes.
QString anulaciones()
{
    // Each voided item adds price plus its one staged modifier sum plus its taxes, summed in a
    // subquery so several tax rows never repeat the item. Example: price 50, modifiers 5, two
    // taxes of 4 give 63 under its category. GROUP BY 1 groups by the label text.
    return QStringLiteral("SELECT ") + categoria() + QStringLiteral(" AS Nombre_Categoria, ")
        + suma(QStringLiteral("V.Precio_Venta+IFNULL(M.Price,0)+IFNULL((SELECT ") + suma(QStringLiteral("X.Monto"))
               + QStringLiteral(" FROM ") + kImpuestos + QStringLiteral(" X WHERE X.ID_ProductosXCuenta=V.ID_ProductosXCuenta),0)"))
        + QStringLiteral(" AS Monto FROM ")
        + kItems
        + QStringLiteral(" V LEFT JOIN Producto Pr ON V.ID_Producto=Pr.ID_Producto LEFT JOIN Categoria Ca ON"
                         " Pr.ID_Categoria=Ca.ID_Categoria LEFT JOIN ")
        + kModificadores
        + QStringLiteral(" M ON M.ID_ProductosXCuenta=V.ID_ProductosXCuenta WHERE V.SameControl=1 AND V.Voided=1"
                         " GROUP BY 1 ORDER BY 1 COLLATE NOCASE");
}

QString efectivo(const QDate& desde, const QDate& hasta)
{
    // Inner joins mean a payment whose type row is gone never counts as cash. IFNULL returns 0
    // when no cash payment exists.
    return QStringLiteral("SELECT IFNULL(") + suma(QStringLiteral("Monto_Pago"))
        + QStringLiteral(",0) AS Monto FROM Pago P, Tipo_Pago TP, Comanda Com"
                          " WHERE P.ID_Tipo_Pago=TP.ID_Tipo_Pago AND Com.ID_Comanda=P.ID_Comanda AND Com.Control=P.Control"
                          " AND Clase='E' AND")
        + periodo(desde, hasta, QStringLiteral("Com.Fecha_Trabajo"));
}

QString propinas(const QDate& desde, const QDate& hasta)
{
    // Counts every payment of any check whose working date lies in the period; with no such
    // payment the sum is null.
    return QStringLiteral("SELECT ") + suma(QStringLiteral("Propina"))
        + QStringLiteral(" AS monto FROM Pago WHERE ID_Comanda IN (SELECT ID_Comanda FROM Comanda WHERE")
        + periodo(desde, hasta, QStringLiteral("Fecha_Trabajo")) + QLatin1Char(')');
}

QStringList todas(const QDate& desde, const QDate& hasta)
{
    // A statement's position in this list is the order in which they are given.
    return {horas(desde, hasta), pagosNoEfectivo(desde, hasta), cortesias(), promociones(), anulaciones(), efectivo(desde, hasta),
            propinas(desde, hasta)};
}

} // namespace sqlventas
