/*
 * Tests collecting a terminal's sales copy into the central database set up by EndOfDayFixture.
 * Each test builds a terminal file with copia, venta and enTerminal, then calls RecogeVentasCopia.
 * It checks central rows through scalar, and the returned RecogidaTerminal: per-table counts in
 * tablas, refused rows, the kept copy's path, and the log read by bitacora. The seven sales tables
 * always appear in the same order, in the counts and in the refusal lists: Comanda, Cuenta,
 * ProductosXCuenta, Cortesia, ImpuestosXCuenta, Modificador, Pago. So tablas[2] is the item table
 * and tablas[6] the payments. Two pieces of global state, the puntofalla hook and limiteLectura,
 * are set by single tests and reset before they end.
 */
#include "endofday_fixture.h"

#include "endofday/copia_terminal.h"
#include "endofday/falla_paso.h"
#include "endofday/medidas_ventas.h"
#include "endofday/miembros_ventas.h"
#include "endofday/punto_falla.h"
#include "endofday/recoge_ventas_copia.h"
#include "foundation/database/cls_ado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths/paths.h"

using adodb::ComError;
using namespace findia;

// Fixture shared by the TEST_F cases below; it adds a shortcut for collecting a named terminal's
// copy and a way to read a collection failure as text.
class Recogida : public EndOfDayFixture {
protected:
    // Collects the copy file that copia gives for this terminal name, always under the same work
    // date. The id defaults to 1, so tests with one terminal always use the same origin terminal.
    RecogidaTerminal recoge(const QString& nombre, qint64 terminal = 1)
    {
        return RecogeVentasCopia(nombre, terminal, copia(nombre), QStringLiteral("10122026"));
    }
    // Why collecting the terminal's copy failed; empty when it did not.
    QString fallaDe(const QString& nombre)
    {
        // Only FallaPaso is turned into its description. Any other exception, such as ComError,
        // still reaches the test.
        try {
            recoge(nombre);
        } catch (const FallaPaso& f) {
            return f.descripcion();
        }
        return QString();
    }
};

// A second collection of the same copy must match its rows to the central rows it inserted the
// first time, and update them rather than add new ones.
TEST_F(Recogida, InsertsThenUpdatesTheSameSaleWithItsValuesAsTheTerminalHasThem)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    enTerminal(caja, QStringLiteral(
        "INSERT INTO Comanda VALUES (418, 5, 7, -1, '2026-12-10 20:00:00', NULL, 'MESA d''Ana', '10122026');"
        "INSERT INTO Cuenta VALUES (418, 1, 0, 1, 45.5);"
        "INSERT INTO ProductosXCuenta VALUES (3125, 418, 1, 57, 'sin hielo''s', 1, 45.5, 45.5, NULL, 2, NULL, NULL, NULL, NULL);"
        "INSERT INTO ProductosXCuenta VALUES (3126, 418, 1, 58, NULL, 0, 10, 12, NULL, NULL, 4, 9, NULL, NULL);"));

    // First collection: every row is new, so the item table reports both items as inserted.
    RecogidaTerminal r = recoge(QStringLiteral("CAJA1"));
    EXPECT_TRUE(r.rechazadas.isEmpty());
    ASSERT_EQ(r.tablas.size(), 7);
    EXPECT_EQ(r.tablas[2].tabla, QStringLiteral("ProductosXCuenta"));
    EXPECT_EQ(r.tablas[2].insertadas, 2);
    // The terminal wrote -1 for an open order; the central column keeps it as 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Abierta FROM Comanda WHERE ID_Comanda=418")).toInt(), 1);
    // The doubled quote in the SQL literal is one quote in the value, and it must come back
    // unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Tipo FROM Comanda WHERE ID_Comanda=418")).toString(), QStringLiteral("MESA d'Ana"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Fecha_Cierre FROM Comanda WHERE ID_Comanda=418")).isNull());
    // Concatenation with a NULL gives NULL, so the WHERE clause checks the nullable columns
    // separately. Those columns must stay NULL, not become 0 or empty.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT ID_ProductosXCuenta||','||ID_Comanda||','||Num_Cuenta||','||ID_Producto||','||Comentario||','||"
                  "Preparado||','||Precio_Venta||','||Precio_Original||','||ID_Modo_Preparacion FROM ProductosXCuenta "
                  "WHERE ID_ProductosXCuenta=3125 AND ID_Tipo_Anulacion IS NULL AND ID_Promocion IS NULL AND "
                  "ID_Paquete IS NULL AND Empleado_Anulacion IS NULL AND Hora_Anulacion IS NULL")).toString(),
              QStringLiteral("3125,418,1,57,sin hielo's,1,45.5,45.5,2"));

    // Voided and closed on the terminal, collected again.
    enTerminal(caja, QStringLiteral(
        "UPDATE ProductosXCuenta SET ID_Tipo_Anulacion=3, Empleado_Anulacion=12, Hora_Anulacion='2026-12-10 21:40:05' "
        "WHERE ID_ProductosXCuenta=3125;"
        "UPDATE Comanda SET Abierta=0, Fecha_Cierre='2026-12-10 23:15:30', Num_Mesa=8;"
        "UPDATE Cuenta SET Num_Impresiones=3, Pagada=1;"));
    // Same copy after the void and the close were written on the terminal.
    r = recoge(QStringLiteral("CAJA1"));
    // The order now exists centrally, so it counts as updated and not as inserted.
    EXPECT_EQ(r.tablas[0].actualizadas, 1);
    EXPECT_EQ(r.tablas[0].insertadas, 0);
    // Both items count as updated, even though only item 3125 changed on the terminal.
    EXPECT_EQ(r.tablas[2].actualizadas, 2);
    // Still two items: the update wrote into the existing rows instead of adding copies.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Tipo_Anulacion||','||Empleado_Anulacion||','||Hora_Anulacion||','||Comentario "
                                    "FROM ProductosXCuenta WHERE ID_ProductosXCuenta=3125")).toString(),
              QStringLiteral("3,12,2026-12-10 21:40:05,sin hielo's"));
    // The opening time and the work date stay as first collected. The closing time, the open flag
    // and the table number take the terminal's new values.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Fecha_Apertura||'|'||Fecha_Trabajo||'|'||Fecha_Cierre||'|'||Abierta||'|'||Num_Mesa "
                                    "FROM Comanda WHERE ID_Comanda=418")).toString(),
              QStringLiteral("2026-12-10 20:00:00|10122026|2026-12-10 23:15:30|0|8"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Num_Impresiones||','||Pagada FROM Cuenta")).toString(), QStringLiteral("3,1"));
    // The log writes one summary line for each terminal and table, with all three counts.
    EXPECT_TRUE(bitacora().contains(QStringLiteral("Recogida de CAJA1, tabla ProductosXCuenta: insertadas 0, actualizadas 2, rechazadas 0")))
        << bitacora().toStdString();
}

// A key already held centrally by a different sale is refused, along with every row of the copy
// that hangs on it. Central rows are left as they were.
TEST_F(Recogida, AKeyThatAnotherSaleHoldsIsRefusedWithWhatHangsOnIt)
{
    // Central already: item 3125 of order 400 of 09/12, with its tax; order 418 opened at another time; payment 77 of order 400.
    db.execute(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (400, '2026-12-09 13:00:00', '09122026');"
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo, Num_Mesa) VALUES (418, '2026-12-10 12:00:00', '10122026', 1);"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta) VALUES (3125, 400, 1, 1, 9);"
        "INSERT INTO ImpuestosXCuenta VALUES (3125, 1, 1.44);"
        "INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, Monto_Pago) VALUES (77, 400, 1, 9);"));
    // venta writes one order, its account, one item with a Cortesia, ImpuestosXCuenta and
    // Modificador row, and one payment. This is borne out by the refusal list below.
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 419, 3125, 77);   // another order, the same item and payment keys
    venta(caja, 418, 3127, 78);   // the same order number as a central sale of another time

    // The collection itself does not throw; refused rows are returned in r.rechazadas.
    const RecogidaTerminal r = recoge(QStringLiteral("CAJA1"));

    // Order 419 and its account are taken; the item, its children and the payment are not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=419")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Cuenta WHERE ID_Comanda=419")).toInt(), 1);
    // The central item keeps its own order and price; the terminal's item 3125 did not overwrite
    // it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Comanda||','||Precio_Venta FROM ProductosXCuenta WHERE ID_ProductosXCuenta=3125")).toString(),
              QStringLiteral("400,9.0"));
    // The central tax row of item 3125 is untouched, and no tax row of the terminal's item was
    // added.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Tipo_Impuesto||'='||Monto_ImpuestosXCuenta) FROM ImpuestosXCuenta")).toString(),
              QStringLiteral("1=1.44"));
    // Payment 77 still belongs to central order 400.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Comanda FROM Pago WHERE ID_Pago=77")).toInt(), 400);
    // Order 418 of the copy is not the central one: none of it is taken.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Num_Mesa FROM Comanda WHERE ID_Comanda=418")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta WHERE ID_Comanda=418")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Pago WHERE ID_Pago=78")).toInt(), 0);
    // Both items were refused, so none of their Cortesia rows could enter.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Cortesia")).toInt(), 0);

    // A refused row's key is one value, or several values joined by '/' for tables with a
    // composite key.
    QStringList rechazos;
    for (const FilaRechazada& f : r.rechazadas)
        rechazos << f.tabla + QLatin1Char(' ') + f.clave;
    // Refusals are grouped by table in the fixed table order, and by key within a table.
    EXPECT_EQ(rechazos, (QStringList{
        QStringLiteral("Comanda 418"), QStringLiteral("Cuenta 418/1"), QStringLiteral("ProductosXCuenta 3125"),
        QStringLiteral("ProductosXCuenta 3127"), QStringLiteral("Cortesia 3125/2"), QStringLiteral("Cortesia 3127/2"),
        QStringLiteral("ImpuestosXCuenta 3125/1"), QStringLiteral("ImpuestosXCuenta 3127/1"),
        QStringLiteral("Modificador 3125/3"), QStringLiteral("Modificador 3127/3"), QStringLiteral("Pago 77"),
        QStringLiteral("Pago 78")}));
    // The summary text starts with the terminal name, followed by the keys in the same order.
    EXPECT_TRUE(r.textoRechazos().startsWith(QStringLiteral("CAJA1 filas rechazadas: Comanda 418, Cuenta 418/1")));
    // A collection with refusals keeps a copy of the terminal file in the same folder, named after
    // the work date.
    EXPECT_EQ(QFileInfo(r.copiaGuardada).fileName(), QStringLiteral("Zorva_Terminal_10122026.mdb"));
    // The kept copy holds the terminal's data as it was, with both items, including the ones that
    // were refused.
    EXPECT_EQ(deTerminal(r.copiaGuardada, QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta")).toInt(), 2);
    const QString log = bitacora();
    EXPECT_TRUE(log.contains(QStringLiteral("Fila rechazada de CAJA1, tabla ProductosXCuenta clave 3125: la clave es de otra venta")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Recogida de CAJA1, tabla Comanda: insertadas 1, actualizadas 0, rechazadas 1")));
}

// An error partway through the write undoes everything the collection wrote. A later attempt then
// starts from nothing and takes every row.
TEST_F(Recogida, AFailureHalfwayLeavesNoneOfTheTerminalsRowsAndTheNextTryTakesThemAll)
{
    // copia returns the file path; one full sale is written into it.
    venta(copia(QStringLiteral("CAJA1")), 418, 3125, 77);
    // The hook is called at named points during the collection. Throwing at the item table's point
    // fails the collection after the orders and accounts have already been written.
    puntofalla::fija([](const QString& punto) {
        if (punto == QLatin1String("recogida:ProductosXCuenta"))
            throw ComError(5, QStringLiteral("falla de prueba"));
    });
    // Inside the caller's transaction, whose own writes stay.
    adodb::Connection& central = g_ClsAdo().conexion();
    // The caller's transaction is already open, and the caller has a write of its own inside it.
    central.beginTrans();
    central.execute(QStringLiteral("UPDATE Parametros SET Valor_Cad='antes' WHERE ID_Parametro='DIRTERMBD'"));
    // The database error reaches the caller as ComError; it is not wrapped in FallaPaso.
    EXPECT_THROW(recoge(QStringLiteral("CAJA1")), ComError);
    // The failure must not end or roll back the caller's transaction. Otherwise the caller's own
    // write would be lost and this commit would fail.
    ASSERT_TRUE(central.inTransaction());
    central.commitTrans();
    // The caller's write survives, which shows that only the collection's own writes were undone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='DIRTERMBD'")).toString(), QStringLiteral("antes"));
    // The order and account rows written before the failure are gone as well.
    for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), 0) << tabla;

    // Without the hook, the same copy is collected again, this time with no caller transaction.
    puntofalla::quita();
    recoge(QStringLiteral("CAJA1"));
    // A collection that opens its own transaction leaves none open afterwards.
    EXPECT_FALSE(central.inTransaction());
    for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)).toInt(), 1) << tabla;
}

// A copy that cannot be opened, or that lacks a sales table, fails with FallaPaso before anything
// is written centrally.
TEST_F(Recogida, AMissingOrUnreadableCopyFailsWithNothingWritten)
{
    EXPECT_THROW(RecogeVentasCopia(QStringLiteral("CAJA9"), 9, QStringLiteral("/no/existe/Zorva_Terminal.mdb"), QStringLiteral("10122026")),
                 FallaPaso);
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 3125, 77);
    // Dropping Pago makes the copy unreadable, even though its other tables hold a full sale.
    enTerminal(caja, QStringLiteral("DROP TABLE Pago"));
    EXPECT_THROW(recoge(QStringLiteral("CAJA1")), FallaPaso);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda")).toInt(), 0);
    // No transaction is left open after the failure.
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

namespace {

// The seven sales tables of a terminal file that declares no types: any value can stand anywhere.
const char* const kTablasSinTipos =
    "DROP TABLE Comanda; CREATE TABLE Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo);"
    "DROP TABLE Cuenta; CREATE TABLE Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total);"
    "DROP TABLE ProductosXCuenta; CREATE TABLE ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Comentario,"
    " Preparado, Precio_Venta, Precio_Original, ID_Tipo_Anulacion, ID_Modo_Preparacion, ID_Promocion, ID_Paquete, Empleado_Anulacion,"
    " Hora_Anulacion);"
    "DROP TABLE Pago; CREATE TABLE Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago, Propina);";

// Turns each refused row into "table key: reason", so a test can compare whole lists, reasons
// included.
QStringList textos(const QList<FilaRechazada>& filas)
{
    QStringList lista;
    for (const FilaRechazada& f : filas)
        lista << f.tabla + QLatin1Char(' ') + f.clave + QStringLiteral(": ") + f.motivo;
    return lista;
}

} // namespace

// Two terminals may each have an order with the same number and the same opening. Only the
// terminal recorded as the order's origin is matched to the central order.
TEST_F(Recogida, TwoTerminalsOrdersOfOneNumberAndOpeningAreTwoSales)
{
    // Both copies come from the same venta call, so the order number and opening are the same. The
    // item and payment keys differ.
    venta(copia(QStringLiteral("CAJA1")), 418, 1001, 77);
    venta(copia(QStringLiteral("CAJA2")), 418, 2001, 78);
    EXPECT_TRUE(recoge(QStringLiteral("CAJA1"), 1).rechazadas.isEmpty());
    const RecogidaTerminal r = recoge(QStringLiteral("CAJA2"), 2);
    // There is one central order, and its origin is terminal 1, which was collected first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '/' || ID_Terminal_Origen FROM Comanda")).toString(), QStringLiteral("1/1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_ProductosXCuenta) FROM ProductosXCuenta")).toString(), QStringLiteral("1001"));
    EXPECT_EQ(textos(r.rechazadas).first(), QStringLiteral("Comanda 418: la clave es de otra venta"));
    // Seven rows are refused: the order, its account, the item, the item's three children and the
    // payment.
    EXPECT_EQ(r.rechazadas.size(), 7) << "the order and every row hanging on it";

    // Collected again from its own terminal it is the same sale.
    const RecogidaTerminal otra = recoge(QStringLiteral("CAJA1"), 1);
    EXPECT_TRUE(otra.rechazadas.isEmpty());
    EXPECT_EQ(otra.tablas[0].actualizadas, 1);

    // An order collected before terminals were recorded is still the same sale by date and opening.
    db.execute(QStringLiteral("UPDATE Comanda SET ID_Terminal_Origen=NULL"));
    EXPECT_TRUE(recoge(QStringLiteral("CAJA2"), 2).rechazadas.isEmpty());
    // Updating from terminal 2 does not fill in the missing origin.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID_Terminal_Origen FROM Comanda")).isNull());
}

// Each case puts one value of a sale into an untyped terminal table that the central column cannot
// hold. It checks the first refusal's text and that nothing with a wrong value was stored
// centrally.
TEST_F(Recogida, AValueTheCentralColumnCannotHoldRefusesItsRowAndNothingIsStoredAltered)
{
    struct Caso {
        const char* sql;      // one sale, one value out of place
        const char* rechazo;  // the first refused row
    };
    // The cases include a text key, both extreme 64-bit integer keys, dates in another order or
    // impossible, a bare number as a date, a work date in another format, texts over their length,
    // non-numeric amounts, an amount too large to keep, and flags written as words.
    const Caso casos[] = {
        {"INSERT INTO Comanda VALUES ('x1', 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda x1: ID_Comanda no es una clave válida"},
        {"INSERT INTO Comanda VALUES (9223372036854775807, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda 9223372036854775807: ID_Comanda no es una clave válida"},
        {"INSERT INTO Comanda VALUES (-9223372036854775808, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda -9223372036854775808: ID_Comanda no es una clave válida"},
        {"INSERT INTO Comanda VALUES (401, 5, 7, 0, '11/12/2026 13:00:00', NULL, 'MESA', '10122026')",
         "Comanda 401: Fecha_Apertura no es una fecha"},
        {"INSERT INTO Comanda VALUES (402, 5, 7, 0, '2026-12-10 20:00:00', 1765400000, 'MESA', '10122026')",
         "Comanda 402: Fecha_Cierre no es una fecha"},
        {"INSERT INTO Comanda VALUES (403, 5, 7, 0, '2026-02-30 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda 403: Fecha_Apertura no es una fecha"},
        {"INSERT INTO Comanda VALUES (404, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '2026-12-10')",
         "Comanda 404: Fecha_Trabajo no es una fecha de trabajo"},
        {"INSERT INTO Comanda VALUES (405, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA DE LA TERRAZA 21', '10122026')",
         "Comanda 405: Tipo tiene más de 20 caracteres"},
        {"INSERT INTO Comanda VALUES (406, 'cinco', 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda 406: ID_Empleado no es un número entero"},
        {"INSERT INTO Comanda VALUES (407, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026');"
         "INSERT INTO Cuenta VALUES (407, 1, 1, 1, 'doce')",
         "Cuenta 407/1: Total no es un importe"},
        {"INSERT INTO Comanda VALUES (408, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026');"
         "INSERT INTO ProductosXCuenta VALUES (3108, 408, 1, 57, NULL, 1, 'abc', 10, NULL, NULL, NULL, NULL, NULL, NULL)",
         "ProductosXCuenta 3108: Precio_Venta no es un importe"},
        {"INSERT INTO Comanda VALUES (409, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026');"
         "INSERT INTO ProductosXCuenta VALUES (3109, 409, 1, 57, printf('%.300c', 'x'), 1, 10, 10, NULL, NULL, NULL, NULL, NULL, NULL)",
         "ProductosXCuenta 3109: Comentario tiene más de 255 caracteres"},
        {"INSERT INTO Comanda VALUES (410, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026');"
         "INSERT INTO Pago VALUES (90, 410, 1, 1, 1e300, 0)",
         "Pago 90: Monto_Pago no es un importe"},
        // A flag written as a word would read as "no".
        {"INSERT INTO Comanda VALUES (411, 5, 7, 'True', '2026-12-10 20:00:00', NULL, 'MESA', '10122026')",
         "Comanda 411: Abierta no es sí o no"},
        {"INSERT INTO Comanda VALUES (412, 5, 7, 0, '2026-12-10 20:00:00', NULL, 'MESA', '10122026');"
         "INSERT INTO Cuenta VALUES (412, 1, 'si', 1, 12)",
         "Cuenta 412/1: Pagada no es sí o no"},
    };
    for (const Caso& caso : casos) {
        // Every failed expectation in this iteration shows which SQL produced it.
        SCOPED_TRACE(caso.sql);
        // The terminal file is rebuilt from scratch in each case, so rows from one case never
        // reach the next.
        const QString caja = QDir(paths::dataRoot()).filePath(QStringLiteral("CAJA1/Zorva_Terminal.mdb"));
        QFile::remove(caja);
        nuevaBaseTerminal(caja);
        // Replacing the typed tables with untyped ones lets SQLite store each odd value as
        // written.
        enTerminal(caja, QLatin1String(kTablasSinTipos));
        enTerminal(caja, QLatin1String(caso.sql));
        const RecogidaTerminal r = recoge(QStringLiteral("CAJA1"));
        ASSERT_FALSE(r.rechazadas.isEmpty());
        EXPECT_EQ(textos(r.rechazadas).first(), QString::fromUtf8(caso.rechazo));
        // Only what was read whole is central: an order whose account or item was refused stays.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE typeof(ID_Comanda)<>'integer' OR Fecha_Apertura IS NULL "
                                        "OR Tipo<>'MESA' OR Fecha_Trabajo<>'10122026' OR typeof(ID_Empleado)<>'integer'")).toInt(), 0);
        // No account with a non-real total may be stored. The items and payments in these cases
        // are all invalid, so none may reach the central tables.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Cuenta WHERE typeof(Total)<>'real'")).toInt() +
                  scalar(QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta")).toInt() +
                  scalar(QStringLiteral("SELECT COUNT(*) FROM Pago")).toInt(), 0);
        // Orders and accounts accepted in this case are removed, so they cannot satisfy or disturb
        // the next case's checks.
        db.execute(QStringLiteral("DELETE FROM Comanda; DELETE FROM Cuenta"));
    }
}

// Values written in another readable form are converted to the central column's form: text keys to
// integers, 5.0 to 5, a date with T and no seconds or with no time to the full form, and a number
// comment to text.
TEST_F(Recogida, ValuesWrittenAnotherReadableWayAreStoredAsTheCentralColumnsKeepThem)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    enTerminal(caja, QLatin1String(kTablasSinTipos));
    enTerminal(caja, QStringLiteral(
        "INSERT INTO Comanda VALUES ('418', 5.0, 7, 0, '2026-12-10T20:00', '2026-12-10', 'MESA', '10122026');"
        "INSERT INTO ProductosXCuenta VALUES (3125, '418', 1, 57, 12, 1, '45.50', 45, NULL, NULL, NULL, NULL, NULL, NULL);"));
    EXPECT_TRUE(recoge(QStringLiteral("CAJA1")).rechazadas.isEmpty());
    // The date-only closing value is stored at midnight; the short opening value gains its
    // seconds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(ID_Comanda)||','||ID_Empleado||','||Fecha_Apertura||','||Fecha_Cierre FROM Comanda")).toString(),
              QStringLiteral("integer,5,2026-12-10 20:00:00,2026-12-10 00:00:00"));
    // The key given as text is stored as an integer; '45.50' becomes 45.5; the number 12 is kept
    // as the text 12.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(ID_Comanda)||','||Precio_Venta||','||Comentario FROM ProductosXCuenta")).toString(),
              QStringLiteral("integer,45.5,12"));
}

// Every layout of the terminal database this program wrote has every column of the sales tables:
// a copy without one (renamed by a terminal of another layout) would be stored with that value
// missing, an amount as none. It is neither measured nor collected, and says which column it lacks.
TEST_F(Recogida, ACopyLackingAnyColumnOfASalesTableIsNeitherMeasuredNorCollected)
{
    // Every column listed in MiembrosVentas is tried, one at a time, by renaming it in a fresh
    // copy of the same sold file.
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 3125, 77);
    // The file's bytes after the sale are read once. Before each case they are written back,
    // because each rename changes the file.
    QFile archivo(caja);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QByteArray vendida = archivo.readAll();
    archivo.close();
    for (const Miembro& m : MiembrosVentas()) {
        for (const Columna& c : m.inserta) {
            const QString caso = QLatin1String(m.tabla) + QLatin1Char('.') + QLatin1String(c.nombre);
            ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
            archivo.write(vendida);
            archivo.close();
            enTerminal(caja, QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO Otra_%2").arg(QLatin1String(m.tabla), QLatin1String(c.nombre)));
            const QString motivo = QStringLiteral("La tabla %1 de la copia de la terminal no tiene la columna %2")
                                       .arg(QLatin1String(m.tabla), QLatin1String(c.nombre));
            try {
                recoge(QStringLiteral("CAJA1"));
                ADD_FAILURE() << "collected without " << caso.toStdString();
            } catch (const FallaPaso& f) {
                // A missing column marks the copy as damaged; it is not an ordinary failure.
                EXPECT_TRUE(f.esDanada()) << caso.toStdString();
                EXPECT_EQ(f.descripcion(), motivo);
            }
            try {
                // Measuring the copy fails with the same reason, so a copy like this is stopped
                // before it is collected as well.
                MideCopia(CopiaTerminal(caja));
                ADD_FAILURE() << "measured without " << caso.toStdString();
            } catch (const FallaPaso& f) {
                EXPECT_EQ(f.descripcion(), motivo);
            }
            // No table of the copy may have any row centrally after either attempt.
            for (const Miembro& otra : MiembrosVentas())
                EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(otra.tabla)).toInt(), 0)
                    << caso.toStdString() << ": nothing of the copy is central";
        }
    }
}

// Only real tables are read, and reading is stopped once a limit is exceeded. A copy that breaks
// either rule is refused before anything is written.
TEST_F(Recogida, OnlyRealTablesOfACopyAreReadAndWithinABound)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 3125, 77);
    // A recursive view with no end replaces Pago. Reading it as a table would never finish.
    enTerminal(caja, QStringLiteral(
        "DROP TABLE Pago; CREATE VIEW Pago AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) "
        "SELECT n AS ID_Pago, n AS ID_Comanda, 1 AS Num_Cuenta, 1 AS ID_Tipo_Pago, 1.0 AS Monto_Pago, 0 AS Propina FROM r"));
    // The copy is refused because Pago is a view, and no order was stored.
    EXPECT_TRUE(fallaDe(QStringLiteral("CAJA1")).contains(QStringLiteral("Pago no es una tabla")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda")).toInt(), 0);

    // A copy whose reading takes more than its size allows is damaged.
    enTerminal(caja, QStringLiteral("DROP VIEW Pago; CREATE TABLE Pago (ID_Pago INTEGER PRIMARY KEY, ID_Comanda, Num_Cuenta, "
                                    "ID_Tipo_Pago, Monto_Pago, Propina)"));
    EXPECT_TRUE(recoge(QStringLiteral("CAJA1")).rechazadas.isEmpty());
    // The orders, accounts and items just stored are removed, so the next attempt would have rows
    // to insert.
    db.execute(QStringLiteral("DELETE FROM Comanda; DELETE FROM Cuenta; DELETE FROM ProductosXCuenta"));
    // The limit is global. Setting it to zero makes any read exceed it, and it is put back right
    // after the one check so other tests are not affected.
    const LimiteLectura normal = limiteLectura();
    limiteLectura() = {0, 0};
    EXPECT_TRUE(fallaDe(QStringLiteral("CAJA1")).contains(QStringLiteral("se toma por dañada")));
    limiteLectura() = normal;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda")).toInt(), 0);
}

// A collection that takes whole tables, and one that writes row by row, must leave exactly the
// same central rows.
TEST_F(Recogida, WholeTablesAndRowByRowStoreTheSameRows)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 1001, 77);
    venta(caja, 419, 1002, 78);
    enTerminal(caja, QStringLiteral(
        "UPDATE Comanda SET Abierta=-1, Tipo=NULL, Fecha_Cierre=NULL WHERE ID_Comanda=419;"
        "UPDATE ProductosXCuenta SET Comentario='sin hielo', ID_Tipo_Anulacion=3, Empleado_Anulacion=12,"
        " Hora_Anulacion='2026-12-10 21:40:05', Preparado=0 WHERE ID_ProductosXCuenta=1002;"));
    // quote() keeps each value's type in the dump, as in 1 against '1' or NULL. Sorting by key
    // makes the whole dump comparable as one string.
    const QString volcado = QStringLiteral(
        "SELECT (SELECT group_concat(x, '|') FROM (SELECT quote(ID_Comanda)||quote(ID_Empleado)||quote(Num_Mesa)||quote(Abierta)||"
        "quote(Fecha_Apertura)||quote(Fecha_Cierre)||quote(Tipo)||quote(Fecha_Trabajo)||quote(ID_Terminal_Origen) x FROM Comanda ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_Comanda)||quote(Num_Cuenta)||quote(Pagada)||quote(Num_Impresiones)||"
        "quote(Total) x FROM Cuenta ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_ProductosXCuenta)||quote(ID_Comanda)||quote(Comentario)||quote(Preparado)||"
        "quote(Precio_Venta)||quote(ID_Tipo_Anulacion)||quote(Empleado_Anulacion)||quote(Hora_Anulacion) x FROM ProductosXCuenta ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_ProductosXCuenta)||quote(Monto) x FROM Cortesia ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_ProductosXCuenta)||quote(Monto_ImpuestosXCuenta) x FROM ImpuestosXCuenta ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_ProductosXCuenta)||quote(Precio_Modificador) x FROM Modificador ORDER BY 1))"
        "||(SELECT group_concat(x, '|') FROM (SELECT quote(ID_Pago)||quote(ID_Comanda)||quote(Monto_Pago)||quote(Propina) x FROM Pago ORDER BY 1))");

    // On its own the collection takes whole tables.
    RecogidaTerminal r = recoge(QStringLiteral("CAJA1"));
    EXPECT_EQ(r.tablas[2].insertadas, 2);
    const QString enteras = scalar(volcado).toString();
    for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));

    // Inside a transaction of the caller that attached nothing, row by row.
    adodb::Connection& central = g_ClsAdo().conexion();
    central.beginTrans();
    r = recoge(QStringLiteral("CAJA1"));
    central.commitTrans();
    EXPECT_EQ(r.tablas[2].insertadas, 2);
    // Row by row gives exactly the same dump as whole tables.
    EXPECT_EQ(scalar(volcado).toString(), enteras);
    EXPECT_TRUE(enteras.contains(QStringLiteral("419"))) << enteras.toStdString();

    // Collected before in part, with values the terminal changed since: the new rows go in together,
    // the changed ones row by row, to the same rows.
    for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    // A second copy holds order 418 with an older table number, print count and tax. It is
    // collected first under the first terminal's name and id, so 418 is already central when
    // CAJA1's copy is read.
    const QString antes = copia(QStringLiteral("CAJA2"));
    venta(antes, 418, 1001, 77);
    enTerminal(antes, QStringLiteral("UPDATE Comanda SET Num_Mesa=99; UPDATE Cuenta SET Num_Impresiones=0;"
                                     "UPDATE ImpuestosXCuenta SET Monto_ImpuestosXCuenta=1"));
    RecogeVentasCopia(QStringLiteral("CAJA1"), 1, antes, QStringLiteral("10122026"));
    r = recoge(QStringLiteral("CAJA1"));
    EXPECT_EQ(scalar(volcado).toString(), enteras);
    EXPECT_TRUE(r.rechazadas.isEmpty());
    // Indexes 0, 1 and 4 are Comanda, Cuenta and ImpuestosXCuenta. Each gets order 419's row
    // inserted and order 418's changed row updated, and the result still matches the dump.
    for (int tabla : {0, 1, 4}) {
        EXPECT_EQ(r.tablas[tabla].insertadas, 1) << tabla;
        EXPECT_EQ(r.tablas[tabla].actualizadas, 1) << tabla;
    }
}

// In retry mode, rows already central are left as they are, and missing ones are taken again. A
// refusal still applies.
TEST_F(Recogida, AKeptCopyTriedAgainTakesOnlyWhatIsNotCentralAndLeavesTheRestAsItIs)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 1001, 77);
    venta(caja, 419, 1002, 78);
    // With true there is no caller transaction (whole tables); with false the caller's transaction
    // forces row by row.
    for (const bool enBloque : {true, false}) {
        SCOPED_TRACE(enBloque ? "by classes" : "row by row");
        for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        recoge(QStringLiteral("CAJA1"));
        // Later, the account was reprinted centrally; order 419 is not central, and payment 78 is another order's.
        db.execute(QStringLiteral("UPDATE Cuenta SET Num_Impresiones=5;"
                                  "DELETE FROM Comanda WHERE ID_Comanda=419; DELETE FROM Cuenta WHERE ID_Comanda=419;"
                                  "DELETE FROM ProductosXCuenta WHERE ID_ProductosXCuenta=1002; DELETE FROM Cortesia WHERE ID_ProductosXCuenta=1002;"
                                  "DELETE FROM ImpuestosXCuenta WHERE ID_ProductosXCuenta=1002;"
                                  "DELETE FROM Modificador WHERE ID_ProductosXCuenta=1002;"
                                  "UPDATE Pago SET ID_Comanda=400 WHERE ID_Pago=78"));
        adodb::Connection& central = g_ClsAdo().conexion();
        if (!enBloque)
            central.beginTrans();
        // ModoRecogida::Reintento with run 3 retries a copy that is already kept.
        const RecogidaTerminal r = RecogeVentasCopia(QStringLiteral("CAJA1"), 1, caja, QStringLiteral("10122026"),
                                                     OpcionesRecogida{ModoRecogida::Reintento, 3});
        if (!enBloque)
            central.commitTrans();
        // Only payment 78 is refused, because its central row now belongs to order 400.
        EXPECT_EQ(textos(r.rechazadas), QStringList({"Pago 78: la clave es de otra venta"}));
        // A retry does not keep its copy a second time.
        EXPECT_TRUE(r.copiaGuardada.isEmpty()) << "a kept copy is not kept again";
        // Order 418's central print count of 5 stays. The deleted order 419 is back with the
        // terminal's count of 1.
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda || ':' || Num_Impresiones) FROM Cuenta")).toString(),
                  QStringLiteral("418:5,419:1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ImpuestosXCuenta")).toInt(), 2);
        EXPECT_EQ(r.tablas[0].insertadas, 1);
        // yaCentrales counts rows that were found central and left alone. They are not counted as
        // updated.
        EXPECT_EQ(r.tablas[0].yaCentrales, 1);
        EXPECT_EQ(r.tablas[0].actualizadas, 0);
    }
}

// A kept copy is never rewritten unless a later copy of the same run, whose kept file is
// unchanged, replaces it.
TEST_F(Recogida, AKeptCopyIsNeverOverwrittenButByALaterCopyOfItsOwnRun)
{
    // Payment 77 is another order's centrally: every collection of CAJA1 refuses it.
    db.execute(QStringLiteral("INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta) VALUES (77, 400, 1)"));
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 3125, 77);
    // Collects the same terminal file under the given run number, and returns only the kept copy's
    // file name.
    auto recogeEnCorrida = [&](qint64 corrida) {
        return QFileInfo(RecogeVentasCopia(QStringLiteral("CAJA1"), 1, caja, QStringLiteral("10122026"),
                                           OpcionesRecogida{ModoRecogida::Terminal, corrida})
                             .copiaGuardada)
            .fileName();
    };
    EXPECT_EQ(recogeEnCorrida(2), QStringLiteral("Zorva_Terminal_10122026.mdb"));
    const QString primera = QFileInfo(caja).dir().filePath(QStringLiteral("Zorva_Terminal_10122026.mdb"));
    // A snapshot of the first kept copy, to show at the end that it was never rewritten.
    const QByteArray antes = deTerminal(primera, QStringLiteral("SELECT group_concat(ID_Comanda) FROM Comanda")).toByteArray();

    // The same bytes again: the copy kept is that one.
    EXPECT_EQ(recogeEnCorrida(3), QStringLiteral("Zorva_Terminal_10122026.mdb"));
    // Sold since, in another run: a name of its own.
    venta(caja, 419, 3126, 78);
    // New content from a run that did not keep the first file gets the next numbered name.
    EXPECT_EQ(recogeEnCorrida(3), QStringLiteral("Zorva_Terminal_10122026_2.mdb"));
    // Sold since again in that run: the later copy takes the place of the one this run kept.
    venta(caja, 420, 3127, 79);
    // Run 3 kept the second file, so its later copy overwrites that file instead of adding a
    // third.
    EXPECT_EQ(recogeEnCorrida(3), QStringLiteral("Zorva_Terminal_10122026_2.mdb"));
    // Unless someone changed that one meanwhile.
    enTerminal(QFileInfo(caja).dir().filePath(QStringLiteral("Zorva_Terminal_10122026_2.mdb")), QStringLiteral("DELETE FROM Cortesia"));
    venta(caja, 421, 3128, 80);
    EXPECT_EQ(recogeEnCorrida(3), QStringLiteral("Zorva_Terminal_10122026_3.mdb"));

    EXPECT_EQ(deTerminal(primera, QStringLiteral("SELECT group_concat(ID_Comanda) FROM Comanda")).toByteArray(), antes);
    // EndOfDayKeptCopy records each kept file by its path under the data root, together with a run
    // id. All three rows show run 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(FileName || ':' || RunId, ' ') FROM (SELECT * FROM EndOfDayKeptCopy ORDER BY 1)"))
                  .toString(),
              QStringLiteral("CAJA1/Zorva_Terminal_10122026.mdb:3 CAJA1/Zorva_Terminal_10122026_2.mdb:3 "
                             "CAJA1/Zorva_Terminal_10122026_3.mdb:3"));
}

// Refusals are grouped by table and reason, in the order each group first appears. A group lists
// at most five keys followed by how many more there are. The row count is shown only when a group
// has more than one row.
TEST(RechazosAgrupados, ByTableAndReasonWithTheirCountAndFirstKeys)
{
    RecogidaTerminal r;
    // There are 228 rows with keys 121 to 348. Only the first five keys are printed, and 228 - 5 =
    // 223 are summed up as more.
    for (int i = 1; i <= 228; ++i)
        r.rechazadas << FilaRechazada{QStringLiteral("ProductosXCuenta"), QString::number(120 + i), QStringLiteral("la clave es de otra venta")};
    // Placed at position 3, yet its group comes second, because the ProductosXCuenta group already
    // appeared at position 0.
    r.rechazadas.insert(3, FilaRechazada{QStringLiteral("Comanda"), QStringLiteral("x"), QStringLiteral("ID_Comanda no es una clave válida")});
    r.rechazadas << FilaRechazada{QStringLiteral("ProductosXCuenta"), QStringLiteral("9"), QStringLiteral("Precio_Venta no es un importe")};
    r.rechazadas << FilaRechazada{QStringLiteral("Comanda"), QStringLiteral("y"), QStringLiteral("ID_Comanda no es una clave válida")};
    // The lone Precio_Venta refusal is a group of one row, so it has no count.
    EXPECT_EQ(r.gruposRechazos(), QStringList({
        "ProductosXCuenta 121, 122, 123, 124, 125 y 223 más (228 filas: la clave es de otra venta)",
        "Comanda x, y (2 filas: ID_Comanda no es una clave válida)",
        "ProductosXCuenta 9 (Precio_Venta no es un importe)",
    }));
}

// An item whose order is not in the copy is refused, even when the orders are taken as a whole
// table. Its tax row is refused with it.
TEST_F(Recogida, AnItemWithoutItsOrderInTheCopyIsRefusedAlsoWhenTheOrdersGoWhole)
{
    const QString caja = copia(QStringLiteral("CAJA1"));
    venta(caja, 418, 1001, 77);
    // Order 999 does not exist in the copy, so item 1002 and its tax row have no parent to
    // collect.
    enTerminal(caja, QStringLiteral(
        "INSERT INTO ProductosXCuenta VALUES (1002, 999, 1, 57, NULL, 1, 10, 10, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO ImpuestosXCuenta VALUES (1002, 1, 1.6);"));
    const RecogidaTerminal r = recoge(QStringLiteral("CAJA1"));
    // The tax row's reason names its item. It is refused because the item was not collected, not
    // because of its own order.
    EXPECT_EQ(textos(r.rechazadas), (QStringList{QStringLiteral("ProductosXCuenta 1002: su fila de Comanda no se recogió"),
                                     QStringLiteral("ImpuestosXCuenta 1002/1: su fila de ProductosXCuenta no se recogió")}));
    // Only the item of the collected order 418 is stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_ProductosXCuenta) FROM ProductosXCuenta")).toString(), QStringLiteral("1001"));
    // Order 418 and its payment are still inserted; the orphan does not affect the rest of the
    // sale.
    EXPECT_EQ(r.tablas[0].insertadas, 1);
    EXPECT_EQ(r.tablas[6].insertadas, 1);
}
