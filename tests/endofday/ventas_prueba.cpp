#include "ventas_prueba.h"

#include "platform/adodb/adodb.h"

void ventaDePrueba(const QString& ruta, int comanda, qint64 producto, int pago, const QString& fecha)
{
    const QString k = QString::number(comanda);
    const QString p = QString::number(producto);
    adodb::Connection c;
    c.openFile(ruta, false, false);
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
    const QString fecha = c.execute(QStringLiteral("SELECT IFNULL((SELECT Valor_Cad FROM Parametros WHERE "
                                                   "ID_Parametro='FECHA_TRABAJO'), '15032024')")).field(0).text();
    c.executeBound(QStringLiteral("INSERT INTO Comanda VALUES (?, 5, 7, 0, '2024-03-15 20:00:00', '2024-03-15 21:00:00', 'MESA', ?)"),
                   {comanda, fecha});
    c.executeBound(QStringLiteral("INSERT INTO Cuenta VALUES (?, 1, 1, 1, ?)"), {comanda, 10.0 * articulos});
    c.executeBound(QStringLiteral("INSERT INTO Pago VALUES (?, ?, 1, 1, ?, 0)"), {comanda, comanda, 10.0 * articulos});
    qint64 folio = c.execute(QStringLiteral("SELECT Valor_Num FROM Parametros WHERE ID_Parametro='FOLIOPRODUCTOSX'"))
                       .field(0).value().toLongLong();
    QList<qint64> claves;
    for (int a = 0; a < articulos; ++a, ++folio) {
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
