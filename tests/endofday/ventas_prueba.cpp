/*
 * Writes test sales into a terminal database through an adodb connection opened on the file at
 * `ruta`. ventaDePrueba inserts one fixed sale with the order, item key, payment id and working
 * date that the caller chooses. vende inserts one order of several items in a transaction, taking
 * the item folios from FOLIOPRODUCTOSX and writing the advanced folio back. vendeDia inserts a
 * range of orders with set-based SQL in one transaction. It then leaves FOLIOPRODUCTOSX past the
 * keys it used. Each function opens its own connection.
 */
#include "ventas_prueba.h"

#include "platform/adodb/adodb.h"

void ventaDePrueba(const QString& ruta, int comanda, qint64 producto, int pago, const QString& fecha)
{
    const QString k = QString::number(comanda);
    const QString p = QString::number(producto);
    adodb::Connection c;
    c.openFile(ruta, false, false);
    // One multi-argument arg call fills %1 (order), %2 (item key), %3 (date) and %4 (payment id)
    // in a single pass, so a percent sign inside a value is not substituted again.
    c.execute(QStringLiteral(
        "INSERT INTO Comanda VALUES (%1, 5, 7, 0, '2026-12-10 20:00:00', '2026-12-10 21:15:30', 'MESA', '%3');"
        "INSERT INTO Cuenta VALUES (%1, 1, 1, 1, 116.25);"
        "INSERT INTO ProductosXCuenta VALUES (%2, %1, 1, 57, NULL, 1, 100.25, 100.25, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO ImpuestosXCuenta VALUES (%2, 1, 16.04);"
        "INSERT INTO Cortesia VALUES (%2, 2, 0.1);"
        "INSERT INTO Modificador VALUES (%2, 3, 0.2);"
        "INSERT INTO Pago VALUES (%4, %1, 1, 1, 116.25, 10);").arg(k, p, fecha, QString::number(pago)));
}


QList<qint64> vende(const QString& ruta, qint64 terminal, int comanda, int articulos)
{
    adodb::Connection c;
    c.openFile(ruta, false, false);
    c.beginTrans();
    // The scalar subquery is NULL when no FECHA_TRABAJO row exists, so IFNULL still gives the
    // order a working date.
    const QString fecha = c.execute(QStringLiteral("SELECT IFNULL((SELECT Valor_Cad FROM Parametros WHERE "
                                                   "ID_Parametro='FECHA_TRABAJO'), '15032024')")).field(0).text();
    c.executeBound(QStringLiteral("INSERT INTO Comanda VALUES (?, 5, 7, 0, '2024-03-15 20:00:00', '2024-03-15 21:00:00', 'MESA', ?)"),
                   {comanda, fecha});
    c.executeBound(QStringLiteral("INSERT INTO Cuenta VALUES (?, 1, 1, 1, ?)"), {comanda, 10.0 * articulos});
    c.executeBound(QStringLiteral("INSERT INTO Pago VALUES (?, ?, 1, 1, ?, 0)"), {comanda, comanda, 10.0 * articulos});
    qint64 folio = c.execute(QStringLiteral("SELECT Valor_Num FROM Parametros WHERE ID_Parametro='FOLIOPRODUCTOSX'"))
                       .field(0).value().toLongLong();
    QList<qint64> claves;
    // The folio advances once per item, so after the loop it is one past the last folio used,
    // which is the value stored back below.
    for (int a = 0; a < articulos; ++a, ++folio) {
        // The digits are joined, not added: terminal 3 and folio 120 give key 3120, and the next
        // item gets 3121.
        const qint64 clave = (QString::number(terminal) + QString::number(folio)).toLongLong();
        c.executeBound(QStringLiteral("INSERT INTO ProductosXCuenta VALUES (?, ?, 1, 57, NULL, 1, 10, 10, NULL, NULL, NULL, NULL, NULL, NULL)"),
                       {clave, comanda});
        c.executeBound(QStringLiteral("INSERT INTO ImpuestosXCuenta VALUES (?, 1, 1.6)"), {clave});
        c.executeBound(QStringLiteral("INSERT INTO Cortesia VALUES (?, 2, 0.5)"), {clave});
        c.executeBound(QStringLiteral("INSERT INTO Modificador VALUES (?, 3, 0.2)"), {clave});
        claves << clave;
    }
    c.executeBound(QStringLiteral("UPDATE Parametros SET Valor_Num=? WHERE ID_Parametro='FOLIOPRODUCTOSX'"), {folio});
    c.commitTrans();
    return claves;
}

void vendeDia(const QString& ruta, qint64 terminal, int desde, int hasta)
{
    const QString ordenes = QStringLiteral("WITH RECURSIVE n(o) AS (SELECT %1 UNION ALL SELECT o+1 FROM n WHERE o+1<%2) ").arg(desde).arg(hasta);
    const QString articulos = QStringLiteral("FROM ProductosXCuenta WHERE ID_Comanda>=%1 AND ID_Comanda<%2;").arg(desde).arg(hasta);
    // Terminal 3 gives 3100000000, and item i of order o gets 3100000000+o*3+i. Order 5's last
    // item is 3100000017: the terminal digit, then a nine-digit folio.
    const qint64 primerFolio = terminal * 1000000000 + 100000000;
    adodb::Connection c;
    c.openFile(ruta, false, false);
    c.beginTrans();
    c.execute(ordenes + QStringLiteral("INSERT INTO Comanda SELECT o, 5, o%40, 0, '2024-03-15 20:00:00', '2024-03-15 21:00:00', "
                                       "'MESA', '15032024' FROM n;"));
    c.execute(ordenes + QStringLiteral("INSERT INTO Cuenta SELECT o, 1, 1, 1, 31.5+o*0.25 FROM n;"));
    c.execute(ordenes + QStringLiteral("INSERT INTO Pago SELECT o, o, 1, 1, 31.5+o*0.25, o%3 FROM n;"));
    // Crossing n with the three rows of a gives each order three items, products 57 to 59 at 10,
    // 10.5 and 11.
    c.execute(ordenes + QStringLiteral(", a(i) AS (VALUES (0), (1), (2)) INSERT INTO ProductosXCuenta SELECT %1+o*3+i, o, 1, 57+i, "
                                       "NULL, 1, 10+i*0.5, 10+i*0.5, NULL, NULL, NULL, NULL, NULL, NULL FROM n, a;").arg(primerFolio));
    c.execute(QStringLiteral("INSERT INTO ImpuestosXCuenta SELECT ID_ProductosXCuenta, 1, 1.5 ") + articulos);
    c.execute(QStringLiteral("INSERT INTO Cortesia SELECT ID_ProductosXCuenta, 2, 0.5 ") + articulos);
    c.execute(QStringLiteral("INSERT INTO Modificador SELECT ID_ProductosXCuenta, 3, 0.25 ") + articulos);
    // This stores one past the highest folio used. With hasta=10 the last item's folio is
    // 100000029, so 100000030 is stored.
    c.executeBound(QStringLiteral("UPDATE Parametros SET Valor_Num=? WHERE ID_Parametro='FOLIOPRODUCTOSX'"), {primerFolio % 1000000000 + hasta * 3});
    c.commitTrans();
}
