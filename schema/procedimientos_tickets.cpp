// The procedure of the customer ticket.
#include "schema/procedimientos_comun.h"

#include "foundation/routines/montos_sql.h"

namespace procedimientos {

namespace {

qint64 entero(adodb::Connection& conexion, const QVariantList& argumentos, int posicion)
{
    bool ok = false;
    const qint64 n = argumentos.value(posicion).toString().toLongLong(&ok);
    if (!ok)
        adodb::Procedures::raise(conexion, QStringLiteral("ImprimirTicket: el argumento %1 (%2) no es un número entero")
                                               .arg(posicion + 1)
                                               .arg(argumentos.value(posicion).toString()));
    return n;
}

// ImprimirTicket comanda,control,cuenta: the account's items that were not voided, grouped by product,
// unit price and courtesy in order of sale, with the name for tickets (the full name when it has
// none): Cantidad; Unitario, the price with its taxes and modifiers; Unitario_Original, the price
// with its modifiers net of their tax; Impuesto, the taxes of the item and of its modifiers over all
// the line's units; Precio and Precio_Original, the quantity times each unit price; Cortesia, what
// the courtesies of the line's units take off (each unit's at most its price: a unit never costs
// less than nothing) and Nombre_Cortesia, their courtesy type's name (NULL without a courtesy).
adodb::Recordset ImprimirTicket(adodb::Connection& conexion, const QVariantList& argumentos)
{
    const qint64 comanda = entero(conexion, argumentos, 0);
    const qint64 control = entero(conexion, argumentos, 1);
    const qint64 cuenta = entero(conexion, argumentos, 2);
    // The taxes and modifiers of the account's items only, each found by its item's key: a reprint
    // reads as much after a year of sales as on the first day.
    // Every sum and product is formed exactly (montos_sql.h): a unit of 11.70 with a tax of 1.755 is
    // 13.455, which the ticket rounds to 13.46.
    using montosql::mas;
    using montosql::suma;
    const QString sql =
        QStringLiteral("SELECT MIN(V.Orden) AS Orden, MIN(V.Nombre_Cuenta) AS Nombre_Cuenta, COUNT(*) AS Cantidad,"
                       " V.Unitario AS Unitario, V.Unitario_Original AS Unitario_Original, ")
        + suma(QStringLiteral("V.Impuesto")) + QStringLiteral(" AS Impuesto, ")
        + montosql::producto(QStringLiteral("COUNT(*)"), QStringLiteral("V.Unitario")) + QStringLiteral(" AS Precio, ")
        + montosql::producto(QStringLiteral("COUNT(*)"), QStringLiteral("V.Unitario_Original"))
        + QStringLiteral(" AS Precio_Original, IFNULL(") + suma(QStringLiteral("MAX(MIN(V.Cortesias,V.Unitario),0)"))
        + QStringLiteral(",0.0) AS Cortesia, V.Nombre_Cortesia AS Nombre_Cortesia FROM ("
                         "SELECT S.Orden AS Orden, S.ID_Producto AS ID_Producto, S.Nombre_Cuenta AS Nombre_Cuenta, ")
        + mas({QStringLiteral("S.Precio"), QStringLiteral("IFNULL(S.Impuestos,0)"), QStringLiteral("IFNULL(S.Precios,0)")})
        + QStringLiteral(" AS Unitario, ")
        + mas({QStringLiteral("S.Precio"), QStringLiteral("IFNULL(S.Precios,0)"), QStringLiteral("-IFNULL(S.ImpuestosModificador,0)")})
        + QStringLiteral(" AS Unitario_Original, ")
        + mas({QStringLiteral("IFNULL(S.Impuestos,0)"), QStringLiteral("IFNULL(S.ImpuestosModificador,0)")})
        + QStringLiteral(" AS Impuesto, IFNULL(S.Cortesias,0) AS Cortesias, S.Nombre_Cortesia AS Nombre_Cortesia FROM ("
                         "SELECT P.ID_ProductosXCuenta AS Orden, P.ID_Producto AS ID_Producto,"
                         " IFNULL(NULLIF(Pr.Nombre_Cuenta,''),IFNULL(Pr.Nombre_Completo,'')) AS Nombre_Cuenta,"
                         " IFNULL(P.Precio_Venta,0) AS Precio, (SELECT ")
        + suma(QStringLiteral("I.Monto_ImpuestosXCuenta"))
        + QStringLiteral(" FROM ImpuestosXCuenta I WHERE I.ID_ProductosXCuenta=P.ID_ProductosXCuenta) AS Impuestos, (SELECT ")
        + suma(QStringLiteral("M.Precio_Modificador"))
        + QStringLiteral(" FROM Modificador M WHERE M.ID_ProductosXCuenta=P.ID_ProductosXCuenta) AS Precios, (SELECT ")
        + suma(QStringLiteral("IFNULL(M.impuesto_modificador,0)"))
        + QStringLiteral(" FROM Modificador M WHERE M.ID_ProductosXCuenta=P.ID_ProductosXCuenta) AS ImpuestosModificador, (SELECT ")
        + suma(QStringLiteral("K.Monto"))
        + QStringLiteral(" FROM Cortesia K WHERE K.ID_ProductosXCuenta=P.ID_ProductosXCuenta) AS Cortesias,"
                         " (SELECT MIN(IFNULL(T.Nombre_Tipo_Cortesia,'')) FROM Cortesia K LEFT JOIN Tipo_Cortesia T"
                         " ON T.ID_Tipo_Cortesia=K.ID_Tipo_Cortesia WHERE K.ID_ProductosXCuenta=P.ID_ProductosXCuenta) AS Nombre_Cortesia"
                         " FROM ProductosXCuenta P LEFT JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto"
                         " WHERE P.ID_Comanda=%1 AND P.Control=%2 AND P.Num_Cuenta=%3 AND P.ID_Tipo_Anulacion IS NULL) S) V"
                         " GROUP BY V.ID_Producto, V.Unitario, V.Unitario_Original, V.Nombre_Cortesia ORDER BY Orden")
              .arg(comanda)
              .arg(control)
              .arg(cuenta);
    return conexion.execute(sql);
}

} // namespace

void registraProcedimientosTickets()
{
    adodb::Procedures::add(QStringLiteral("ImprimirTicket"), ImprimirTicket);
}

} // namespace procedimientos
