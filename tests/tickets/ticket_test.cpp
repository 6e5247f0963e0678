/*
 * Reprints the ticket of one account of a check from the accounts report, then checks the ticket's
 * text, the PDF, the print queue tables, the stored print count and any message boxes. Each test
 * searches a date range with busca and opens a check with abreComanda. A check with one account
 * opens a RepDetCuentas directly. A check with several opens a RepCuentaDetalle, whose grid
 * double-click opens the account's RepDetCuentas. imprimeYLee then prints that window and reads
 * the ticket back; its lines are compared after trailing blanks are trimmed. Rows changed after a
 * window opens still show in its next print, so several tests edit data between prints of one
 * window. The rounding tests work amounts out independently in ten-thousandths with integer
 * arithmetic, ties to the even cent or peso, and compare the ticket with that.
 */
#include "tests/tickets/cuentas_fixture.h"

#include "foundation/log/bitacora.h"
#include "platform/paths/paths.h"
#include "platform/grid/grid.h"
#include "platform/printqueue/ctl_trabajos.h"
#include "platform/printsystem/print_system.h"
#include "tickets/rep_cuenta_detalle.h"
#include "tickets/rep_cuentas.h"
#include "tickets/rep_det_cuentas.h"
#include "tickets/ticket.h"
#include "foundation/database/cls_ado.h"
#include "tests/support/full_scans.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

// Adds to the CuentasDb fixture the routes to an account's detail window and the ways to read back
// and search what was printed. Every helper works through the fixture's own members: busca,
// abreComanda, ventanas, scalar, imprime and ultimoTicket.
class Ticket : public CuentasDb {
protected:
    // Searches a two-day range that holds check 101 and opens it. The check is expected to open
    // straight into a detail window; any other kind of window makes the cast null, which the
    // callers' ASSERT_TRUE turns into a stopped test.
    RepDetCuentas* detalle101()
    {
        return qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 1, 31), QDate(2025, 2, 1)), 101));
    }
    // The account's detail window of check 102, through the accounts window.
    RepDetCuentas* detalle102(int cuenta)
    {
        // Check 102 has two accounts (1 and 2), so opening it is expected to give the by-check
        // window; if it does not, the helper returns null.
        auto* porComanda = qobject_cast<RepCuentaDetalle*>(abreComanda(busca(QDate(2025, 1, 31), QDate(2025, 2, 1)), 102));
        if (!porComanda)
            return nullptr;
        // Fires the grid's doubleClicked at (cuenta, 1) as a user would; the tests pass the
        // account number. processEvents lets the new window appear before the list of windows is
        // read.
        emit porComanda->rejilla()->doubleClicked(cuenta, 1);
        QApplication::processEvents();
        // Null when no detail window exists; otherwise the last one listed, taken as the window
        // this double-click opened.
        return ventanas<RepDetCuentas>().isEmpty() ? nullptr : ventanas<RepDetCuentas>().last();
    }
    // The tests read this count before and after a print to see whether the print was counted for
    // that one account.
    int impresiones(int comanda, int cuenta)
    {
        return scalar(QStringLiteral("SELECT Num_Impresiones FROM Cuenta WHERE ID_Comanda=%1 AND Num_Cuenta=%2").arg(comanda).arg(cuenta)).toInt();
    }
    // Returns the fixture's latest captured ticket text right after printing, so each of several
    // prints of one window is read on its own.
    QString imprimeYLee(RepDetCuentas* ventana)
    {
        imprime(ventana);
        return ultimoTicket();
    }
    // The ticket's lines with their blanks at the end trimmed.
    static QStringList lineas(const QString& texto)
    {
        QStringList out;
        // Splits on newline only. Empty lines are kept, so indexes into the result follow the
        // ticket's line order and blank lines count when tests compare slices with mid() or
        // value(i + 1).
        for (QString l : texto.split(QLatin1Char('\n'))) {
            // Only spaces are chopped. A tab or carriage return at the end would stop the
            // trimming.
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out << l;
        }
        return out;
    }
    // True when any trimmed line matches patron as a whole. The pattern is anchored at both ends,
    // so " {9}MI RESTAURANTE" needs exactly nine leading blanks and nothing after. Callers pass
    // regular expressions, which is why dots and parentheses in amounts are escaped and " {n}"
    // counts padding exactly.
    static bool tieneLinea(const QString& texto, const QString& patron)
    {
        const QRegularExpression re(QStringLiteral("^") + patron + QStringLiteral("$"));
        for (const QString& l : lineas(texto))
            if (re.match(l).hasMatch())
                return true;
        return false;
    }
};

// The first print of check 101's account 1 queues one closed job and sets the count to 1. A second
// print of the same window adds a reprint line and raises the count to 2.
TEST_F(Ticket, ReprintQueuesOneClosedJobAndCountsIt)
{
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    const QString t = imprimeYLee(detalle);
    ASSERT_FALSE(t.isEmpty());
    // filas joins a row's columns with " | ". Cerrado+0 makes the flag read as a number, so a
    // closed job compares as 1.
    EXPECT_EQ(filas(QStringLiteral("SELECT Tipo, ID_Impresora, Usuario, Cerrado+0 FROM ColaImpresion")),
              QStringList{QStringLiteral("T | 1 | System | 1")});
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {9}MI RESTAURANTE"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Folio: 101 Cuenta: 1  Serie: A"))) << t.toStdString();
    // Header lines are padded to one width. "Mesero: ANA" has 11 characters, then come 10 blanks
    // and an 11-character date, 32 in all. "Mesa 5" has 6, then 21 blanks and "14:30", also 32.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesero: ANA {10}31/ene/2025"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesa 5 {21}14:30"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Clientes: 2")));
    const QStringList l = lineas(t);
    // Two burgers at different prices stay on separate lines. The two refrescos at 29 fold into
    // one line that shows the quantity and unit price. Every item line is 32 characters wide:
    // "HAMBURGUESA" is 11, plus 15 blanks and "127.00" (6); "REFRESCO(2@29)" is 14, plus 13 blanks
    // and "58.00" (5).
    const int hamb = l.indexOf(QRegularExpression(QStringLiteral("^HAMBURGUESA {15}127\\.00$")));
    EXPECT_GE(hamb, 0) << t.toStdString();
    EXPECT_EQ(l.value(hamb + 1), QStringLiteral("HAMBURGUESA") + QString(15, QLatin1Char(' ')) + QStringLiteral("116.00"));
    EXPECT_EQ(l.value(hamb + 2), QStringLiteral("REFRESCO(2@29)") + QString(13, QLatin1Char(' ')) + QStringLiteral("58.00"));
    // The subtotal 301.00 is 127 + 116 + 58. With switch 16 off, IVA reads 0.00 and the total
    // equals the subtotal.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {12}Subtotal: {5}301\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {17}IVA: {7}0\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {5}301\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Trescientos un pesos 00/100 M\\.N\\.")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {6}\\* Propina no incluida \\*")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {5}\\* Tips are not included \\*")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("la federacion\\.")));
    // A first print has no reprint line. No dollar figure ("U.S.") appears while switch 10 is off.
    EXPECT_FALSE(t.contains(QStringLiteral("Reimpresiones")));
    EXPECT_FALSE(t.contains(QStringLiteral("U.S.")));
    EXPECT_EQ(impresiones(101, 1), 1);
    // The printed PDF carries the same text (pdftotext folds runs of blanks).
    QString pdf = ultimoPdf();
    // Folding every run of blanks and tabs to one space lets the padded ticket be matched in the
    // PDF text. The literals below already use single spaces, for example "Cuenta: 1 Serie: A",
    // where the ticket has two blanks.
    pdf.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    for (const char* texto : {"MI RESTAURANTE", "Folio: 101 Cuenta: 1 Serie: A", "REFRESCO(2@29) 58.00", "Total 301.00",
                              "Trescientos un pesos 00/100 M.N.", "* Tips are not included *", "la federacion."})
        EXPECT_TRUE(pdf.contains(QLatin1String(texto))) << texto << pdf.toStdString();

    // Printing the same window again is a reprint. The ticket shows "Reimpresiones: 1", the count
    // before this print, and the stored count goes to 2.
    const QString segundo = imprimeYLee(detalle);
    EXPECT_TRUE(tieneLinea(segundo, QStringLiteral("Clientes: 2")));
    EXPECT_TRUE(tieneLinea(segundo, QStringLiteral("Reimpresiones: 1"))) << segundo.toStdString();
    EXPECT_EQ(impresiones(101, 1), 2);
    // Neither print brought up a message box.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// The branch block: seven centred lines, an empty value a blank line, and a blank line before the folio.
TEST_F(Ticket, TheBranchBlockStandsApartFromTheFolio)
{
    // Sets the seven branch values in Parametros by their keys before the window opens, so the
    // first print already carries them.
    for (const auto& [clave, valor] : {std::pair{"SUCURSAL", "SUCURSAL CENTRO"}, std::pair{"DIRECCIONCALLE", "AV. JUAREZ 10"},
                                       std::pair{"DIRECCIONCOL", "CENTRO"}, std::pair{"DIRECCIONDEL", "CUAUHTEMOC"},
                                       std::pair{"DIRECCIONEYC", "CDMX"}, std::pair{"DIRECCIONCP", "06000"},
                                       std::pair{"RFC", "ABC010101XYZ"}})
        db.execute(QStringLiteral("UPDATE Parametros SET Valor_Cad='%1' WHERE ID_Parametro='%2'")
                       .arg(QLatin1String(valor), QLatin1String(clave)));
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    const QStringList l = lineas(imprimeYLee(detalle));
    // The block is found by its first line, centred with eight blanks. The nine lines from there
    // are compared whole.
    const int sucursal = l.indexOf(QString(8, QLatin1Char(' ')) + QStringLiteral("SUCURSAL CENTRO"));
    ASSERT_GE(sucursal, 0) << l.join(QLatin1Char('\n')).toStdString();
    // Centring puts 13 blanks before the 6-character "CENTRO": 13 + 6 + 13 is 32. The third line
    // is empty. The state and the postal code share one line as "CDMX C.P. 06000". An empty line
    // separates the block from the folio line.
    EXPECT_EQ(l.mid(sucursal, 9), (QStringList{QString(8, QLatin1Char(' ')) + QStringLiteral("SUCURSAL CENTRO"),
                                               QString(10, QLatin1Char(' ')) + QStringLiteral("AV. JUAREZ 10"),
                                               QString(),
                                               QString(13, QLatin1Char(' ')) + QStringLiteral("CENTRO"),
                                               QString(11, QLatin1Char(' ')) + QStringLiteral("CUAUHTEMOC"),
                                               QString(8, QLatin1Char(' ')) + QStringLiteral("CDMX C.P. 06000"),
                                               QString(6, QLatin1Char(' ')) + QStringLiteral("R.F.C. ABC010101XYZ"),
                                               QString(),
                                               QStringLiteral("Folio: 101 Cuenta: 1  Serie: A")}))
        << l.join(QLatin1Char('\n')).toStdString();
}

// Each switch is tried alone: setting Estado=0 on all of Funciones clears the previous one before
// the next is activated. The same window prints each time, so the ticket follows the switches as
// they stand when it prints.
TEST_F(Ticket, FeatureSwitchesChangeTheTicket)
{
    // With switch 16 on, the item lines drop their tax: 127.00 shows 109.48 and 116.00 shows
    // 100.00. The taxes 17.52 + 16 + 8 = 41.52 move to the IVA line, and 259.48 + 41.52 still
    // makes the total 301.00.
    activaFuncion(16);
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    QString t = imprimeYLee(detalle);
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("HAMBURGUESA {15}109\\.48"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("HAMBURGUESA {15}100\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("REFRESCO\\(2@25\\) {13}50\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {12}Subtotal: {5}259\\.48")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {17}IVA: {6}41\\.52")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {5}301\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Folio: 101 Cuenta: 1  Serie: A")));

    db.execute(QStringLiteral("UPDATE Funciones SET Estado=0"));
    // With switch 10 alone on, a dollar figure ending in "U.S." is added.
    activaFuncion(10);
    t = imprimeYLee(detalle);
    EXPECT_TRUE(t.contains(QStringLiteral("15.00 U.S."))) << t.toStdString();

    db.execute(QStringLiteral("UPDATE Funciones SET Estado=0"));
    // With switch 13 alone on, the series goes from the folio line and the closing "federacion"
    // line is dropped, while the tips notice stays.
    activaFuncion(13);
    t = imprimeYLee(detalle);
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Folio: 101 Cuenta: 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Serie")));
    EXPECT_FALSE(t.contains(QStringLiteral("federacion")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tips are not included")));
}

// Accounts of one check keep separate counts. Account 2 is printed twice and reaches 2; account 1,
// printed once afterwards, reaches 1 and has no reprint line.
TEST_F(Ticket, EachAccountOfACheckPrintsAndCountsItself)
{
    RepDetCuentas* cuenta2 = detalle102(2);
    ASSERT_TRUE(cuenta2);
    QString t = imprimeYLee(cuenta2);
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Folio: 102 Cuenta: 2  Serie: A"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {6}22\\.00")));  // 21.50 to even
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Veinte y dos pesos 00/100 M\\.N\\.")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesero: ANA {10}10/feb/2025")));  // open: today
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesa 7 {21}09:15")));
    EXPECT_FALSE(t.contains(QStringLiteral("Reimpresiones")));
    // Only the printed account's row changed; the other accounts still read 0.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Comanda, Num_Cuenta, Num_Impresiones FROM Cuenta ORDER BY 1, 2")),
              (QStringList{QStringLiteral("101 | 1 | 0"), QStringLiteral("102 | 1 | 0"), QStringLiteral("102 | 2 | 1")}));
    t = imprimeYLee(cuenta2);
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Reimpresiones: 1")));

    // detalle102 goes back through abreComanda and the grid to reach account 1's window.
    RepDetCuentas* cuenta1 = detalle102(1);
    ASSERT_TRUE(cuenta1);
    t = imprimeYLee(cuenta1);
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Ciento setenta pesos 00/100 M\\.N\\.")));
    EXPECT_FALSE(t.contains(QStringLiteral("Reimpresiones")));
    EXPECT_EQ(impresiones(102, 1), 1);
    EXPECT_EQ(impresiones(102, 2), 2);
}

// An item of ten thousand or more keeps its amount whole on its line, the name gives way; the total
// in words wraps between words.
TEST_F(Ticket, AnItemOfTenThousandOrMoreKeepsItsAmountWhole)
{
    // Gives item 10008 a long name and a price of 12345.67 with its tax set to 0, so the account's
    // total becomes 12346.00 after rounding.
    db.execute(QStringLiteral("UPDATE Producto SET Nombre_Cuenta='CAFE DE OLLA CON CANELA Y PILON' WHERE ID_Producto=203;"
                              "UPDATE ProductosXCuenta SET Precio_Venta=12345.67 WHERE ID_ProductosXCuenta=10008;"
                              "UPDATE ImpuestosXCuenta SET Monto_ImpuestosXCuenta=0 WHERE ID_ProductosXCuenta=10008;"));
    RepDetCuentas* cuenta2 = detalle102(2);
    ASSERT_TRUE(cuenta2);
    const QStringList l = lineas(imprimeYLee(cuenta2));
    // "CAFE DE OLLA CON CANELA" (23) plus one blank plus "12345.67" (8) is 32. The name is cut to
    // fit and the amount stays whole.
    const int item = l.indexOf(QStringLiteral("CAFE DE OLLA CON CANELA 12345.67"));
    ASSERT_GE(item, 0) << l.join(QLatin1Char('\n')).toStdString();
    // The cut part of the name does not carry over: the line after the item is empty.
    EXPECT_EQ(l.value(item + 1), QString());
    // The total is rounded to the whole peso: 12345.67 gives 12346.00, and three blanks follow
    // "Total".
    EXPECT_TRUE(l.contains(QStringLiteral("Total   12346.00"))) << l.join(QLatin1Char('\n')).toStdString();
    // The amount in words breaks between words. "Doce mil trescientos cuarenta y" ends the first
    // line and "seis" opens the next.
    const int palabras = l.indexOf(QStringLiteral("Doce mil trescientos cuarenta y"));
    ASSERT_GE(palabras, 0) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l.value(palabras + 1), QStringLiteral("seis pesos 00/100 M.N."));
    // The PDF shows the same lines.
    const QString pdf = ultimoPdf();
    EXPECT_TRUE(pdf.contains(QStringLiteral("CAFE DE OLLA CON CANELA 12345.67"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("seis pesos 00/100 M.N."))) << pdf.toStdString();
}

TEST_F(Ticket, AmountsPastTheirFieldsPrintInFull)
{
    // A total of ten million or more and a dollar figure of ten thousand or more grow their fields.
    db.execute(QStringLiteral("UPDATE ProductosXCuenta SET Precio_Venta=123456789 WHERE ID_ProductosXCuenta=10008;"
                              "UPDATE ImpuestosXCuenta SET Monto_ImpuestosXCuenta=0 WHERE ID_ProductosXCuenta=10008;"));
    // Switch 10 is on, so the dollar figure has to widen as well.
    activaFuncion(10);
    RepDetCuentas* cuenta2 = detalle102(2);
    ASSERT_TRUE(cuenta2);
    const QString t = imprimeYLee(cuenta2);
    // "CAFE" (4) plus 16 blanks plus the 12-character "123456789.00" is 32. The padding shrinks as
    // the amount's field grows.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("CAFE {16}123456789\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total 123456789\\.00"))) << t.toStdString();
    // Ten blanks, "Subtotal:" (9), one blank and 12 characters make 32. Compare the usual 12
    // blanks and 5 before "301.00".
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {10}Subtotal: 123456789\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {17}IVA: {7}0\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {6}6172839\\.00 U\\.S\\.")));
    // The words wrap between words, where the blanks are dropped.
    const QStringList l = lineas(t);
    const int palabras = l.indexOf(QRegularExpression(QStringLiteral("^Ciento veinte.*")));
    ASSERT_GE(palabras, 0) << t.toStdString();
    // Each words line stays within the width; "mil setecientos ochenta y nueve" is 31 characters.
    EXPECT_EQ(l.mid(palabras, 4), (QStringList{QStringLiteral("Ciento veinte y tres millón"),
                                               QStringLiteral("cuatrocientos cincuenta y seis"),
                                               QStringLiteral("mil setecientos ochenta y nueve"),
                                               QStringLiteral("pesos 00/100 M.N.")}));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Widened fields change nothing in the counting: one print gives a count of 1.
    EXPECT_EQ(impresiones(102, 2), 1);

    // An amount as wide as its third keeps a blank after its label.
    db.execute(QStringLiteral("UPDATE ProductosXCuenta SET Precio_Venta=10000000 WHERE ID_ProductosXCuenta=10008"));
    const QString diez = imprimeYLee(cuenta2);
    // "10000000.00" has 11 characters. 11 blanks, "Subtotal:", one blank and 11 make 32, with one
    // blank still after the label.
    EXPECT_TRUE(tieneLinea(diez, QStringLiteral(" {11}Subtotal: 10000000\\.00"))) << diez.toStdString();
}

// A courtesy is not charged: the ticket shows it under its item with the amount it takes off, and
// its total (in words too) is what the accounts by check show the customer owes. A courtesy never
// takes off more than its item costs.
TEST_F(Ticket, CourtesiesAreShownAndTakenOffTheTotal)
{
    // Adds check 103. Account 1 holds two wines at 200, a coffee at 18.53 and a drink at 25.47.
    // One wine has a courtesy of type 'P' and quantity 100, stored as 200.00; the drink has one of
    // type 'F' and quantity 10, stored as 10.00. 444 less 210 is 234, the account's stored total.
    // Account 2 holds only a coffee.
    db.execute(QStringLiteral(R"SQL(
INSERT INTO Producto (ID_Producto, Nombre_Completo, Nombre_Boton, Nombre_Cuenta, Estado, ID_Categoria)
    VALUES (204, 'VINO TINTO', 'VINO', NULL, 'A', 102), (205, 'PAN DULCE', 'PAN', NULL, 'A', 101);
INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia)
    VALUES (1, 'GERENCIA', 'P', 100), (2, 'DESCUENTO', 'F', 10);
INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,
                     Control, CantHuespedes)
    VALUES (103, 101, 9, 0, '2025-02-01 21:00:00', '2025-02-01 22:00:00', 'MESA', '01022025', 3, 2);
INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control)
    VALUES (103, 1, 1, 0, 234.00, 3), (103, 2, 1, 0, 18.53, 3);
INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Precio_Original,
                              ID_Tipo_Anulacion, Control) VALUES
    (10031, 103, 1, 204, 200.00, 200.00, NULL, 3), (10032, 103, 1, 204, 200.00, 200.00, NULL, 3),
    (10033, 103, 1, 203, 18.53, 18.53, NULL, 3), (10034, 103, 1, 202, 25.47, 25.47, NULL, 3),
    (10035, 103, 2, 203, 18.53, 18.53, NULL, 3);
INSERT INTO Cortesia (ID_ProductosXCuenta, ID_Tipo_Cortesia, Monto) VALUES (10031, 1, 200.00), (10034, 2, 10.00);
)SQL"));
    RepCuentas* cuentas = busca(QDate(2025, 2, 1), QDate(2025, 2, 1));
    auto* porComanda = qobject_cast<RepCuentaDetalle*>(abreComanda(cuentas, 103));
    ASSERT_TRUE(porComanda);
    // Before any print, the first grid row of the by-check window shows account 1 owing $234.00.
    ASSERT_EQ(filasRejilla(porComanda->rejilla()).value(0), QStringLiteral("1 | 4 | $234.00"));
    emit porComanda->rejilla()->doubleClicked(1, 1);
    QApplication::processEvents();
    // This test has opened no detail window before, so the double-click leaves exactly one.
    ASSERT_EQ(ventanas<RepDetCuentas>().size(), 1);
    RepDetCuentas* cuenta1 = ventanas<RepDetCuentas>().first();
    QString t = imprimeYLee(cuenta1);
    QStringList l = lineas(t);
    // Each courtesy line sits right under the item it was given to, indented two blanks and
    // negative. The other 200.00 wine follows as its own line.
    const int vino = l.indexOf(QStringLiteral("VINO TINTO") + QString(16, QLatin1Char(' ')) + QStringLiteral("200.00"));
    ASSERT_GE(vino, 0) << t.toStdString();
    EXPECT_EQ(l.mid(vino, 5), (QStringList{QStringLiteral("VINO TINTO") + QString(16, QLatin1Char(' ')) + QStringLiteral("200.00"),
                                            QStringLiteral("  CORTESIA GERENCIA") + QString(6, QLatin1Char(' ')) + QStringLiteral("-200.00"),
                                            QStringLiteral("VINO TINTO") + QString(16, QLatin1Char(' ')) + QStringLiteral("200.00"),
                                            QStringLiteral("CAFE") + QString(23, QLatin1Char(' ')) + QStringLiteral("18.53"),
                                            QStringLiteral("REFRESCO") + QString(19, QLatin1Char(' ')) + QStringLiteral("25.47")}))
        << t.toStdString();
    EXPECT_EQ(l.value(vino + 5), QStringLiteral("  CORTESIA DESCUENTO") + QString(6, QLatin1Char(' ')) + QStringLiteral("-10.00"));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {5}234\\.00"))) << t.toStdString();
    // "Doscientos treinta y cuatro" fills a line on its own, and "pesos 00/100 M.N." follows on
    // the next.
    EXPECT_EQ(l.mid(l.indexOf(QStringLiteral("Doscientos treinta y cuatro")), 2),
              (QStringList{QStringLiteral("Doscientos treinta y cuatro"), QStringLiteral("pesos 00/100 M.N.")}));
    // What the customer owes, as the accounts by check say.
    EXPECT_EQ(filasRejilla(porComanda->rejilla()).value(0), QStringLiteral("1 | 4 | $234.00"));

    // A courtesy on an item already sold at nothing takes nothing off.
    db.execute(QStringLiteral("UPDATE ProductosXCuenta SET Precio_Venta=0 WHERE ID_ProductosXCuenta=10031"));
    // With the wine at 0, its courtesy line disappears and the total stays 234.00. The items now
    // make 0 + 200 + 18.53 + 25.47 = 244, and only the 10.00 discount comes off.
    t = imprimeYLee(cuenta1);
    EXPECT_FALSE(t.contains(QStringLiteral("GERENCIA"))) << t.toStdString();
    // "VINO TINTO" (10) plus 18 blanks plus "0.00" (4) is 32.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("VINO TINTO {18}0\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {5}234\\.00"))) << t.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// An item and its tax add up exactly before they are rounded, alike in the drill-down and on the
// reprinted ticket: 11.70 + 1.755 is 13.455, 13.46 to the even cent; 1.10 + 0.165 is 1.265, 1.26.
TEST_F(Ticket, TheDrillDownAndTheTicketAddAnItemAndItsTaxExactly)
{
    // Check 104 holds a coffee at 11.70 with tax 1.755 and a drink at 1.10 with 0.165. Each item
    // plus its tax ends exactly on a half cent, so only ties-to-even rounding gives the expected
    // figures.
    db.execute(QStringLiteral(R"SQL(
INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,
                     Control, CantHuespedes)
    VALUES (104, 101, 3, 0, '2025-02-01 14:00:00', '2025-02-01 15:00:00', 'MESA', '01022025', 3, 1);
INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control) VALUES (104, 1, 1, 0, 14.72, 3);
INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Precio_Original,
                              ID_Tipo_Anulacion, Control) VALUES
    (10041, 104, 1, 203, 11.70, 11.70, NULL, 3), (10042, 104, 1, 202, 1.10, 1.10, NULL, 3);
INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta) VALUES
    (10041, 101, 1.755), (10042, 101, 0.165);
)SQL"));
    auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 2, 1), QDate(2025, 2, 1)), 104));
    ASSERT_TRUE(detalle);
    // Both sums round to the even cent, downward for 1.265 and upward for 13.455. Rounding half up
    // would give 1.27, and rounding each part first would give 11.70 + 1.76 = 13.46 but 1.10 +
    // 0.17 = 1.27.
    EXPECT_EQ(filasRejilla(detalle->rejilla()), (QStringList{QStringLiteral("CAFE | $13.46"), QStringLiteral("REFRESCO | $1.26")}));
    const QStringList l = lineas(imprimeYLee(detalle));
    const int cafe = l.indexOf(QStringLiteral("CAFE") + QString(23, QLatin1Char(' ')) + QStringLiteral("13.46"));
    ASSERT_GE(cafe, 0) << l.join(QLatin1Char('\n')).toStdString();
    // "REFRESCO" (8) plus 20 blanks plus "1.26" (4) is 32.
    EXPECT_EQ(l.value(cafe + 1), QStringLiteral("REFRESCO") + QString(20, QLatin1Char(' ')) + QStringLiteral("1.26"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// An item with modifiers is one amount: its price, its taxes and its modifiers added exactly and
// rounded once, the same in the drill-down and on the ticket (worked out here in ten-thousandths).
TEST_F(Ticket, AnItemWithModifiersIsOneAmountRoundedOnce)
{
    // One item per case, all on check 107's account 1 as product 201. Modifier prices are listed
    // in the order they are inserted.
    struct Caso {
        qint64 precio, impuesto;  // ten-thousandths; a tax of -1: the item has no tax row
        std::vector<qint64> modificadores;
    };
    const Caso casos[] = {
        {117000, 17550, {52500}},        // 18.705: 18.70
        {11000, 1650, {2500}},           // 1.515: 1.52
        {20000, 3250, {1000, 2000}},     // 2.625: 2.62
        {30000, -1, {12500}},            // 4.25
        {100000, 16000, {}},             // 11.60
        {50000, 8250, {10000, 0}},       // 6.825: 6.82
        {12300, 1845, {2500, 2500}},     // 1.9145: 1.91
    };
    db.execute(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,"
        " Control, CantHuespedes) VALUES (107, 101, 3, 0, '2025-02-01 14:00:00', '2025-02-01 15:00:00', 'MESA', '01022025', 3, 1);"
        "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control) VALUES (107, 1, 1, 0, 1, 3)"));
    // Writes ten-thousandths as a literal with four decimals, so 117000 becomes "11.7000". It is
    // only given values of zero or more; the -1 tax is never passed to it.
    const auto monto = [](qint64 d) {
        return QString::number(d / 10000) + QLatin1Char('.') + QString::number(d % 10000).rightJustified(4, QLatin1Char('0'));
    };
    QStringList pantalla, papel;
    // Pre-incremented in the loop, so the first item is 10071.
    int id = 10070;
    for (const Caso& c : casos) {
        ++id;
        db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta,"
                                  " Precio_Original, ID_Tipo_Anulacion, Control) VALUES (%1, 107, 1, 201, %2, %2, NULL, 3)")
                       .arg(id)
                       .arg(monto(c.precio)));
        // The sum is kept exactly in ten-thousandths: price, then the tax if the item has a row,
        // then each modifier. Rounding happens once, at the end.
        qint64 suma = c.precio;
        if (c.impuesto >= 0) {
            db.execute(QStringLiteral("INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta)"
                                      " VALUES (%1, 101, %2)")
                           .arg(id)
                           .arg(monto(c.impuesto)));
            suma += c.impuesto;
        }
        // Modifier type ids are 1, 2, … by position. A modifier priced 0 is still inserted and
        // adds nothing.
        for (std::size_t m = 0; m < c.modificadores.size(); ++m) {
            db.execute(QStringLiteral("INSERT INTO Modificador (ID_ProductosXCuenta, ID_Tipo_Modificador, Precio_Modificador)"
                                      " VALUES (%1, %2, %3)")
                           .arg(id)
                           .arg(m + 1)
                           .arg(monto(c.modificadores[m])));
            suma += c.modificadores[m];
        }
        // To the cent, ties to the even one.
        qint64 centavos = suma / 100;
        const qint64 resto = suma % 100;
        // For 18.705, suma is 187050: centavos 1870, resto 50, and 1870 is even, so it stays
        // 18.70. For 1.515, suma is 15150: 151 is odd, so it becomes 152, or 1.52. For 1.9145,
        // suma is 19145: resto 45 is below 50, so it stays 1.91.
        if (resto > 50 || (resto == 50 && centavos % 2 != 0))
            ++centavos;
        const QString cifra = QString::number(centavos / 100) + QLatin1Char('.') + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
        pantalla << QStringLiteral("HAMBURGUESA | $") + cifra;
        // 32 is the line width and 11 is the length of "HAMBURGUESA"; the padding fills the rest.
        papel << QStringLiteral("HAMBURGUESA") + QString(32 - 11 - cifra.size(), QLatin1Char(' ')) + cifra;
    }
    auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 2, 1), QDate(2025, 2, 1)), 107));
    ASSERT_TRUE(detalle);
    // The drill-down shows the hand-rounded figures in insertion order.
    EXPECT_EQ(filasRejilla(detalle->rejilla()), pantalla);
    const QStringList l = lineas(imprimeYLee(detalle));
    const int primera = l.indexOf(papel.first());
    ASSERT_GE(primera, 0) << l.join(QLatin1Char('\n')).toStdString();
    // On paper the items come out as consecutive lines in the same order.
    EXPECT_EQ(l.mid(primera, papel.size()), papel) << l.join(QLatin1Char('\n')).toStdString();
    // The printed PDF carries the same figures (pdftotext folds runs of blanks).
    QString pdf = ultimoPdf();
    pdf.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    for (const QString& linea : papel)
        EXPECT_TRUE(pdf.contains(linea.simplified())) << linea.toStdString() << pdf.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// Items of one price and tax, some given away by a courtesy, under lines net of tax: the courtesy
// is split into net and tax as it stands, before it is rounded, and takes off no more tax than its
// line's own. The IVA is the tax charged, exact and rounded once; the subtotal what is left of the
// total; both only when there is any.
TEST_F(Ticket, WithLinesNetOfTaxACourtesyIsSplitBeforeItIsRounded)
{
    // Each case puts regaladas + pagadas identical items on check 108, with a courtesy on the
    // first regaladas of them. Every amount is in ten-thousandths.
    struct Caso {
        qint64 precio, impuesto, cortesia;  // ten-thousandths; the courtesy of each item given away
        int regaladas, pagadas;
    };
    const Caso casos[] = {
        {117000, 17550, 134550, 3, 0},  // three given away whole: Total 0.00, no tax line
        {117000, 17550, 134550, 3, 1},  // one paid: IVA 1.755, 1.76; subtotal 13 - 1.755, 11.24
        {1000, 150, 1150, 1, 0},        // 0.115 given away
        {11000, 1650, 12650, 2, 1},
        {117000, 17550, 50000, 1, 1},   // part of the price given away
        {1000000, 160000, 1160000, 1, 2},
    };
    db.execute(QStringLiteral(
        "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia)"
        " VALUES (1, 'GERENTE', 'P', 100);"
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,"
        " Control, CantHuespedes) VALUES (108, 101, 3, 0, '2025-02-01 14:00:00', '2025-02-01 15:00:00', 'MESA', '01022025', 3, 1);"
        "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control) VALUES (108, 1, 1, 0, 1, 3)"));
    // Switch 16, item lines net of tax, stays on for every case.
    activaFuncion(16);
    const auto monto = [](qint64 d) {
        return QString::number(d / 10000) + QLatin1Char('.') + QString::number(d % 10000).rightJustified(4, QLatin1Char('0'));
    };
    // n / d to the nearest whole, ties to the even one (d > 0).
    const auto divide = [](qint64 n, qint64 d) {
        // C++ division truncates toward zero. Moving a negative remainder up by d turns it into
        // floor division, so negatives round like positives. For example, divide(-15, 10) starts
        // at q -1, r -5, becomes q -2, r 5, which is a tie; -2 is even, so the result is -2.
        qint64 q = n / d, r = n % d;
        if (r < 0) {
            r += d;
            --q;
        }
        return q + ((2 * r > d || (2 * r == d && q % 2 != 0)) ? 1 : 0);
    };
    // Rounds ten-thousandths to cents and prints them with a sign. For -12345, divide gives -123,
    // printed as "-1.23".
    const auto dos = [&](qint64 d) {
        const qint64 c = divide(d, 100);
        return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(c) / 100) + QLatin1Char('.')
            + QString::number(std::abs(c) % 100).rightJustified(2, QLatin1Char('0'));
    };
    for (const Caso& c : casos) {
        // Each case starts from an empty check 108; the courtesies, taxes and items of earlier
        // cases are deleted first.
        db.execute(QStringLiteral("DELETE FROM Cortesia; DELETE FROM ImpuestosXCuenta WHERE ID_ProductosXCuenta>=10080;"
                                  " DELETE FROM ProductosXCuenta WHERE ID_Comanda=108"));
        for (int i = 0; i < c.regaladas + c.pagadas; ++i) {
            const int id = 10080 + i;
            db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto,"
                                      " Precio_Venta, Precio_Original, ID_Tipo_Anulacion, Control) VALUES (%1, 108, 1, 201, %2, %2, NULL, 3);"
                                      "INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta)"
                                      " VALUES (%1, 101, %3)")
                           .arg(id)
                           .arg(monto(c.precio), monto(c.impuesto)));
            if (i < c.regaladas)
                db.execute(QStringLiteral("INSERT INTO Cortesia (ID_ProductosXCuenta, ID_Tipo_Cortesia, Monto) VALUES (%1, 1, %2)")
                               .arg(id)
                               .arg(monto(c.cortesia)));
        }
        // The courtesies' tax: their share of the price with tax that is tax, to the ten-thousandth.
        const qint64 cortesias = c.regaladas * c.cortesia;
        // The courtesies' tax share is cortesias × impuesto / (precio + impuesto), rounded, and
        // never more than the given items' own tax. Case two: 403650 × 17550 / 134550 is 52650,
        // exactly the cap 3 × 17550. The IVA left is 4 × 17550 − 52650 = 17550, printed as 1.76.
        const qint64 suImpuesto = std::min(divide(cortesias * c.impuesto, c.precio + c.impuesto), c.regaladas * c.impuesto);
        const qint64 iva = (c.regaladas + c.pagadas) * c.impuesto - suImpuesto;
        // What the customer owes, to the whole peso.
        const qint64 total = divide((c.regaladas + c.pagadas) * (c.precio + c.impuesto) - cortesias, 10000) * 10000;

        auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 2, 1), QDate(2025, 2, 1)), 108));
        ASSERT_TRUE(detalle);
        const QString t = imprimeYLee(detalle);
        const std::string que = (monto(c.precio) + QLatin1Char('+') + monto(c.impuesto) + QStringLiteral(" x")
                                 + QString::number(c.regaladas + c.pagadas) + QStringLiteral(" less ") + monto(c.cortesia))
                                    .toStdString() + "\n" + t.toStdString();
        EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total +") + QRegularExpression::escape(dos(total)))) << que;
        // When the total is nothing but tax, there is no subtotal to show and the test expects
        // neither line. In case one all three items are given away, so both the total and IVA are
        // 0.
        if (total - iva != 0) {
            EXPECT_TRUE(tieneLinea(t, QStringLiteral(" +Subtotal: +") + QRegularExpression::escape(dos(total - iva)))) << que;
            EXPECT_TRUE(tieneLinea(t, QStringLiteral(" +IVA: +") + QRegularExpression::escape(dos(iva)))) << que;
        } else {
            EXPECT_FALSE(t.contains(QStringLiteral("Subtotal:"))) << que;
            EXPECT_FALSE(t.contains(QStringLiteral("IVA:"))) << que;
        }
        // The courtesy shows net of its tax.
        EXPECT_TRUE(tieneLinea(t, QStringLiteral("  CORTESIA GERENTE +-") + QRegularExpression::escape(dos(cortesias - suImpuesto)))) << que;
        // The detail window sits inside a parent widget, and that parent is what gets closed
        // before the next case opens its own.
        detalle->parentWidget()->close();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// With item lines net of tax, a courtesy shows net of tax too and its tax leaves the IVA line: the
// ticket states no tax on what was given away, and the total is still what the customer owes.
TEST_F(Ticket, WithLinesNetOfTaxACourtesyTakesItsTaxOffTheIvaLine)
{
    // Check 105 holds two burgers of 100 + 16 tax and a drink of 25 with two taxes, 3 and 1. One
    // burger has a 116.00 'GERENTE' courtesy and the other a 58.00 'DESCUENTO'. 116 + 116 + 29 −
    // 174 is 87, the account's total.
    db.execute(QStringLiteral(R"SQL(
INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia)
    VALUES (1, 'GERENTE', 'P', 100), (2, 'DESCUENTO', 'F', 58);
INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,
                     Control, CantHuespedes)
    VALUES (105, 101, 4, 0, '2025-02-01 14:00:00', '2025-02-01 15:00:00', 'MESA', '01022025', 3, 1);
INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control) VALUES (105, 1, 1, 0, 87.00, 3);
INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Precio_Original,
                              ID_Tipo_Anulacion, Control) VALUES
    (10051, 105, 1, 201, 100.00, 100.00, NULL, 3), (10052, 105, 1, 201, 100.00, 100.00, NULL, 3),
    (10053, 105, 1, 202, 25.00, 25.00, NULL, 3);
INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta) VALUES
    (10051, 101, 16.00), (10052, 101, 16.00), (10053, 101, 3.00), (10053, 102, 1.00);
INSERT INTO Cortesia (ID_ProductosXCuenta, ID_Tipo_Cortesia, Monto) VALUES (10051, 1, 116.00), (10052, 2, 58.00);
)SQL"));
    auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 2, 1), QDate(2025, 2, 1)), 105));
    ASSERT_TRUE(detalle);
    // Lays text and amount out on one 32-character line, the way the ticket pads its item lines.
    const auto renglon = [](const QString& texto, const QString& cifra) {
        return texto + QString(32 - texto.size() - cifra.size(), QLatin1Char(' ')) + cifra;
    };
    const QString hamburguesa = QStringLiteral("HAMBURGUESA"), refresco = QStringLiteral("REFRESCO");
    const QString gerente = QStringLiteral("  CORTESIA GERENTE"), descuento = QStringLiteral("  CORTESIA DESCUENTO");

    // Off, the ticket stays as it was: lines with their tax, no tax line of its own.
    QString t = imprimeYLee(detalle);
    QStringList l = lineas(t);
    int primera = l.indexOf(renglon(hamburguesa, QStringLiteral("116.00")));
    ASSERT_GE(primera, 0) << t.toStdString();
    EXPECT_EQ(l.mid(primera, 5), (QStringList{renglon(hamburguesa, QStringLiteral("116.00")), renglon(gerente, QStringLiteral("-116.00")),
                                              renglon(hamburguesa, QStringLiteral("116.00")), renglon(descuento, QStringLiteral("-58.00")),
                                              renglon(refresco, QStringLiteral("29.00"))}));
    // With the switch off, the subtotal is the whole 87.00 and IVA reads 0.00.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {12}Subtotal: {6}87\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {17}IVA: {7}0\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {6}87\\.00")));

    // On: the whole courtesy is the burger's 100.00 net and its 16.00 of tax; the discount of 58.00
    // is 50.00 net and 8.00 of tax. IVA: 16 + 16 + 4 - 16 - 8.
    activaFuncion(16);
    t = imprimeYLee(detalle);
    l = lineas(t);
    primera = l.indexOf(renglon(hamburguesa, QStringLiteral("100.00")));
    ASSERT_GE(primera, 0) << t.toStdString();
    EXPECT_EQ(l.mid(primera, 5), (QStringList{renglon(hamburguesa, QStringLiteral("100.00")), renglon(gerente, QStringLiteral("-100.00")),
                                              renglon(hamburguesa, QStringLiteral("100.00")), renglon(descuento, QStringLiteral("-50.00")),
                                              renglon(refresco, QStringLiteral("25.00"))}))
        << t.toStdString();
    // The subtotal 75.00 is 100 + 100 + 25 − 100 − 50. It and the IVA of 12.00 still make 87.00.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {12}Subtotal: {6}75\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" {17}IVA: {6}12\\.00"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total {6}87\\.00")));
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Ochenta y siete pesos 00/100"))) << t.toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A courtesy takes off what its line put into the sum, rounded the same way: an item given away
// whole leaves exactly nothing, with lines net of tax or not, for odd-cent prices, half-cent taxes
// and modifiers alike. Each case's paid item brings the exact sum to a half peso, once below an odd
// peso and once below an even one, so that a cent too much or too little taken off moves the total.
TEST_F(Ticket, ACourtesyTakesOffWhatItsLineAddedRoundedTheSameWay)
{
    // Check 109 and its account start empty. Each pass below fills them with the given-away taco
    // lines and one paid wine.
    db.execute(QStringLiteral(
        "INSERT INTO Producto (ID_Producto, Nombre_Completo, Nombre_Boton, Nombre_Cuenta, Estado, ID_Categoria)"
        " VALUES (206, 'TACO', 'TACO', NULL, 'A', 101), (207, 'VINO TINTO RESERVA', 'VINO', NULL, 'A', 102);"
        "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia)"
        " VALUES (1, 'GERENTE', 'P', 100);"
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo,"
        " Control, CantHuespedes) VALUES (109, 101, 3, 0, '2025-02-01 14:00:00', '2025-02-01 15:00:00', 'MESA', '01022025', 3, 1);"
        "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Num_Impresiones, Total, Control) VALUES (109, 1, 1, 0, 1, 3)"));
    // Signed, unlike the earlier tests' helper, since objetivo − linea could in principle be
    // negative.
    const auto monto = [](qint64 d) {
        return (d < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(d) / 10000) + QLatin1Char('.')
            + QString::number(std::abs(d) % 10000).rightJustified(4, QLatin1Char('0'));
    };
    // n / d to the nearest whole, ties to the even one (d > 0).
    const auto divide = [](qint64 n, qint64 d) {
        qint64 q = n / d, r = n % d;
        if (r < 0) {
            r += d;
            --q;
        }
        return q + ((2 * r > d || (2 * r == d && q % 2 != 0)) ? 1 : 0);
    };
    // Rounds ten-thousandths to whole cents, keeping ten-thousandths. 3450 is 34.5 cents, a tie,
    // so it becomes 3400.
    const auto centavos = [&](qint64 d) { return divide(d, 100) * 100; };
    const auto dos = [&](qint64 d) {
        const qint64 c = divide(d, 100);
        return (c < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(c) / 100) + QLatin1Char('.')
            + QString::number(std::abs(c) % 100).rightJustified(2, QLatin1Char('0'));
    };

    // The modifier's price already includes its own tax (impuestoModificador), which is why
    // unitario adds it whole and neto takes that tax off.
    struct Caso {
        qint64 precio, impuesto, modificador, impuestoModificador;  // ten-thousandths; a modifier of 0: none
        qint64 cortesia;                                             // per unit; -1: the unit given away whole
        int unidades;
    };
    // One fixed case; the loops add 2 × 3 × 2 × 2 = 24 more, 25 in all. n++ % 2 alternates the
    // unit count between 1 and 2.
    std::vector<Caso> casos{{23100, 3450, 0, 0, -1, 1}};  // TACO 2.31 + 0.345 given away whole
    int n = 0;
    for (const qint64 precio : {23100, 117300})
        for (const qint64 impuesto : {3450, 150, 17550})
            for (const auto& [modificador, suyo] : {std::pair<qint64, qint64>{0, 0}, {12500, 1750}})
                for (const qint64 cortesia : {qint64(-1), qint64(5050)})
                    casos.push_back({precio, impuesto, modificador, suyo, cortesia, 1 + n++ % 2});

    for (const Caso& c : casos) {
        const qint64 unitario = c.precio + c.impuesto + c.modificador;
        const qint64 neto = c.precio + c.modificador - c.impuestoModificador;
        // dado is what the courtesies take off all units together. A courtesy of -1 gives away
        // each unit's whole unitario.
        const qint64 dado = c.unidades * (c.cortesia < 0 ? unitario : c.cortesia);
        const qint64 impuestoLinea = c.unidades * (c.impuesto + c.impuestoModificador);
        for (const bool sinImpuesto : {false, true}) {
            // Switch 16 is set directly for each pass, first off, then on, so every case is
            // checked in both layouts.
            db.execute(QStringLiteral("UPDATE Funciones SET Estado=%1 WHERE Id_Funcion=16").arg(sinImpuesto ? 1 : 0));
            // What the given-away line adds to the sum, what its courtesy line shows, and the tax charged.
            qint64 linea = 0, mostrada = 0, iva = 0;
            if (sinImpuesto) {
                // First case, switch on: suImpuesto is min(26550 × 3450 / 26550, 3450) = 3450. The
                // net shown is 23100. linea is 23100 + 3400 − 23100 − 3400 = 0.
                const qint64 suImpuesto = std::min(divide(dado * (c.impuesto + c.impuestoModificador), unitario), impuestoLinea);
                mostrada = std::min(dado - suImpuesto, c.unidades * neto);
                // Each part is rounded to the cent on its own, as a printed line would be. For a
                // whole give-away they must cancel exactly, which the ASSERT below demands for
                // every case.
                linea = centavos(c.unidades * neto) + centavos(impuestoLinea) - centavos(mostrada) - centavos(suImpuesto);
                iva = impuestoLinea - suImpuesto;
            } else {
                mostrada = dado;
                // Switch off, first case: centavos(26550) − centavos(26550) = 0.
                linea = centavos(c.unidades * unitario) - centavos(dado);
            }
            if (c.cortesia < 0) {
                ASSERT_EQ(linea, 0);
            }
            // The paid item brings the sum to 11.50 or 12.50 (or the next half peso above the line).
            const qint64 base = std::max<qint64>(0, divide(linea - 5000, 20000)) * 20000 + 115000;
            for (const qint64 objetivo : {base, base + 10000}) {
                db.execute(QStringLiteral("DELETE FROM Cortesia; DELETE FROM Modificador WHERE ID_ProductosXCuenta>=10090;"
                                          " DELETE FROM ImpuestosXCuenta WHERE ID_ProductosXCuenta>=10090;"
                                          " DELETE FROM ProductosXCuenta WHERE ID_Comanda=109"));
                // Given-away units take ids from 10090; the paid wine is always 10099.
                for (int i = 0; i < c.unidades; ++i) {
                    const int id = 10090 + i;
                    db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto,"
                                              " Precio_Venta, Precio_Original, ID_Tipo_Anulacion, Control) VALUES (%1, 109, 1, 206, %2, %2, NULL, 3);"
                                              "INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta)"
                                              " VALUES (%1, 101, %3);"
                                              "INSERT INTO Cortesia (ID_ProductosXCuenta, ID_Tipo_Cortesia, Monto) VALUES (%1, 1, %4)")
                                   .arg(id)
                                   .arg(monto(c.precio), monto(c.impuesto), monto(dado / c.unidades)));
                    if (c.modificador != 0)
                        db.execute(QStringLiteral("INSERT INTO Modificador (ID_ProductosXCuenta, ID_Tipo_Modificador, Precio_Modificador,"
                                                  " impuesto_modificador) VALUES (%1, 101, %2, %3)")
                                       .arg(id)
                                       .arg(monto(c.modificador), monto(c.impuestoModificador)));
                }
                // The paid wine is priced at objetivo − linea, so the account's exact sum is
                // objetivo whatever the given-away lines added.
                db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto,"
                                          " Precio_Venta, Precio_Original, ID_Tipo_Anulacion, Control) VALUES (10099, 109, 1, 207, %1, %1, NULL, 3)")
                               .arg(monto(objetivo - linea)));
                // 11.50 rounds to 12, 12.50 to 12 (ties to the even peso).
                const qint64 total = divide(objetivo, 10000) * 10000;

                auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(busca(QDate(2025, 2, 1), QDate(2025, 2, 1)), 109));
                ASSERT_TRUE(detalle);
                const QString t = imprimeYLee(detalle);
                detalle->parentWidget()->close();
                const std::string que = QStringLiteral("%1 + %2 tax, modifier %3 (%4 tax), x%5, courtesy %6, switch 16 %7, paid %8\n")
                                            .arg(monto(c.precio), monto(c.impuesto), monto(c.modificador), monto(c.impuestoModificador))
                                            .arg(c.unidades)
                                            .arg(monto(dado), sinImpuesto ? QStringLiteral("on") : QStringLiteral("off"),
                                                 monto(objetivo - linea))
                                            .toStdString()
                    + t.toStdString();
                EXPECT_TRUE(tieneLinea(t, QStringLiteral("Total +") + QRegularExpression::escape(dos(total)))) << que;
                // The courtesy line must show mostrada: net of its tax share with the switch on,
                // the whole dado with it off.
                EXPECT_TRUE(tieneLinea(t, QStringLiteral("  CORTESIA GERENTE +-") + QRegularExpression::escape(dos(mostrada)))) << que;
                // As in the test above, the IVA line is only checked when the total is more than
                // its tax.
                if (total - iva != 0) {
                    EXPECT_TRUE(tieneLinea(t, QStringLiteral(" +IVA: +") + QRegularExpression::escape(dos(iva)))) << que;
                }
            }
        }
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ticket, FailuresLeaveNoJobAndNoCount)
{
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);

    // With no printer marked EsDeCheques, the print stops with a single box about local printers.
    db.execute(QStringLiteral("UPDATE Impresora SET EsDeCheques=0"));
    imprime(detalle);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No hay definidas impresoras locales en esta terminal")});
    db.execute(QStringLiteral("UPDATE Impresora SET EsDeCheques=1"));
    // The first message is cleared so that the check below counts only the box from the next
    // failure.
    boxes.clear();

    // With no row in Empresas, the ticket fails with one box naming that table. Nothing is queued,
    // the count stays 0 and no job reaches the print system.
    db.execute(QStringLiteral("DELETE FROM Empresas"));
    imprime(detalle);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("Error al imprimir el ticket: ")));
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("Empresas"))) << boxes.texts().first().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColaImpresion")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Detallecolaimpresion")).toInt(), 0);
    EXPECT_EQ(impresiones(101, 1), 0);
    EXPECT_TRUE(impresion.jobs.isEmpty());
    // The failure must still be logged: a file in the directory that paths::toLocal gives for this
    // path has to contain "Imprimir ticket ". Files that cannot be opened are passed over.
    bool registrado = false;
    for (const QFileInfo& f : QDir(paths::toLocal(QStringLiteral("C:\\plimo"))).entryInfoList(QDir::Files)) {
        QFile log(f.absoluteFilePath());
        if (log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(QStringLiteral("Imprimir ticket ")))
            registrado = true;
    }
    EXPECT_TRUE(registrado);
}

TEST_F(Ticket, EmptyCheckColumnsAndADeletedWaiterStillPrint)
{
    // Nulls check 101's guest count and print count and two company columns, and deletes the
    // check's waiter, all before the window opens.
    testsupport::executeIgnoringUse(db, QStringLiteral("UPDATE Comanda SET CantHuespedes=NULL WHERE ID_Comanda=101;"
                                                       "UPDATE Cuenta SET Num_Impresiones=NULL WHERE ID_Comanda=101;"
                                                       "UPDATE Empresas SET Telefono1=NULL, Estado=NULL;"
                                                       "DELETE FROM Empleado WHERE ID_Empleado=101;"));
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    const QString t = imprimeYLee(detalle);
    // With no waiter, "Mesero:" (7) is followed by 14 blanks and the 11-character date: 32, the
    // same width as with a name.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesero: {14}31/ene/2025"))) << t.toStdString();
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Mesa 5 {21}14:30")));
    // A NULL guest count prints as 0. A NULL print count still becomes 1 after one print.
    EXPECT_TRUE(tieneLinea(t, QStringLiteral("Clientes: 0")));
    EXPECT_EQ(impresiones(101, 1), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Ticket, ATicketWhoseReprintCannotBeCountedIsNotPrinted)
{
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    // The account is gone since the window opened: the count has no row, so no paper comes out.
    db.execute(QStringLiteral("DELETE FROM Cuenta WHERE ID_Comanda=101"));
    imprime(detalle);
    // Nothing reaches the print system or the queue table, and one box gives the reason.
    EXPECT_TRUE(impresion.jobs.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColaImpresion")).toInt(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Error al imprimir el ticket: No se pudo registrar la reimpresión del ticket")});
}

// The reprint counts only a ticket that reached the printer's queue, and says what the print
// system said of it.
TEST_F(Ticket, TheReprintCountFollowsWhatThePrintSystemDidWithTheTicket)
{
    // One print per case, each through the same window, with the TICKETS queue and the job's fate
    // set beforehand.
    struct Caso {
        const char* nombre;
        printsystem::QueueState cola;
        printsystem::JobFate suerte;
        int cuenta;       // what the reprint count gains
        QString mensaje;  // the box shown ("" none); a file's path follows "se guardó en "
    };
    using printsystem::Fate;
    using Answer = printsystem::QueueState::Answer;
    // A queue that answers but is not accepting jobs, with the reason carried into the expected
    // message.
    printsystem::QueueState noAcepta = ScriptedPrintSystem::answer(Answer::Ready);
    noAcepta.accepting = false;
    noAcepta.message = QStringLiteral("sin papel");
    // The count rises only when the job reached a queue or was saved: printed, held in a stopped
    // queue, or written to a file because no system printer has that name. A refusal, a queue not
    // accepting and no answer leave the count as it was.
    const QList<Caso> casos{
        {"impreso", ScriptedPrintSystem::answer(Answer::Ready), {Fate::Printed, 0, QString()}, 1, QString()},
        {"rechazado", ScriptedPrintSystem::answer(Answer::Ready), {Fate::Refused, 0, QStringLiteral("sin papel")}, 0,
         QStringLiteral("Error al imprimir el ticket: La impresora TICKETS no aceptó el trabajo: sin papel")},
        {"cola que no acepta", noAcepta, {Fate::Printed, 0, QString()}, 0,
         QStringLiteral("Error al imprimir el ticket: La impresora TICKETS no acepta trabajos: sin papel")},
        {"detenida", ScriptedPrintSystem::answer(Answer::Ready), {Fate::Held, 0, QStringLiteral("sin papel")}, 1,
         QStringLiteral("La impresora TICKETS está detenida: sin papel. El trabajo espera en su cola y se imprimirá cuando la impresora se reanude.")},
        {"servidor colgado", ScriptedPrintSystem::answer(Answer::NoAnswer), {Fate::Printed, 0, QString()}, 0,
         QStringLiteral("Error al imprimir el ticket: El sistema de impresión no respondió en 5 segundos: no se pudo imprimir en la impresora TICKETS")},
        {"sin esa impresora", ScriptedPrintSystem::answer(Answer::Missing), {Fate::Printed, 0, QString()}, 1,
         QStringLiteral("No hay una impresora del sistema llamada TICKETS: el ticket se guardó en ")},
    };
    RepDetCuentas* detalle = detalle101();
    ASSERT_TRUE(detalle);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // insert replaces the previous case's queue state, and fate sets what happens to the next
        // job.
        impresion.queues.insert(QStringLiteral("TICKETS"), caso.cola);
        impresion.fate = caso.suerte;
        boxes.clear();
        const int antes = impresiones(101, 1);
        imprime(detalle);
        EXPECT_EQ(impresiones(101, 1), antes + caso.cuenta);
        // After every case no queue row is left open (Cerrado=0), whatever the print system did.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColaImpresion WHERE Cerrado=0")).toInt(), 0);
        if (caso.mensaje.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_EQ(boxes.texts().size(), 1);
        const QString texto = boxes.texts().first();
        // startsWith, because the file's path follows the fixed text in the last case.
        EXPECT_TRUE(texto.startsWith(caso.mensaje)) << texto.toStdString();
        // When the ticket went to a file instead, the path after "se guardó en " must lie under
        // the fixture's root directory and exist.
        if (texto.contains(QStringLiteral("se guardó en "))) {
            const QString archivo = texto.section(QStringLiteral("se guardó en "), 1);
            EXPECT_TRUE(archivo.startsWith(root.path())) << archivo.toStdString();
            EXPECT_TRUE(QFile::exists(archivo)) << archivo.toStdString();
        }
    }
}

TEST_F(Ticket, ACheckIdOfZeroPrintsNothing)
{
    // Calls ImprimeTicket directly, with a CtlTrabajos on the application's connection. A check id
    // of 0 returns false and shows no box.
    CtlTrabajos trabajos(g_ClsAdo().conexion());
    EXPECT_FALSE(ImprimeTicket(trabajos, 0, 1, 3));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ColaImpresion")).toInt(), 0);
}

TEST_F(Ticket, TheProcedureGroupsByProductUnitPriceAndCourtesy)
{
    // Arguments are check, control and account, in the order the loop below passes them. The two
    // burgers at 127 and 116 stay separate rows, while the two refrescos at 29 fold into one row
    // of quantity 2 and 58.00.
    EXPECT_EQ(filas(QStringLiteral("ImprimirTicket 101,3,1")),
              (QStringList{QStringLiteral("10001 | HAMBURGUESA | 1 | 127.00 | 109.48 | 17.52 | 127.00 | 109.48 | 0.00 | NULL"),
                           QStringLiteral("10002 | HAMBURGUESA | 1 | 116.00 | 100.00 | 16.00 | 116.00 | 100.00 | 0.00 | NULL"),
                           QStringLiteral("10003 | REFRESCO | 2 | 29.00 | 25.00 | 8.00 | 58.00 | 50.00 | 0.00 | NULL")}));
    // Another control of the same check has nothing.
    EXPECT_TRUE(filas(QStringLiteral("ImprimirTicket 101,4,1")).isEmpty());
    {
        // One check's rows, found by key: the reprint does not grow with the history.
        const testsupport::FullScans scans(db);
        // Only statements run while scans is in scope are recorded; the block ends it right after
        // check 102's call.
        filas(QStringLiteral("ImprimirTicket 102,3,1"));
        EXPECT_TRUE(scans.statements().isEmpty()) << scans.statements().join(QLatin1Char('\n')).toStdString();
    }
    // Every check's Precio adds up to its account's total.
    for (const auto& [comanda, cuenta, total] : {std::tuple{101, 1, 301.0}, std::tuple{102, 1, 170.0}, std::tuple{102, 2, 21.5}}) {
        double suma = 0;
        for (const QString& f : filas(QStringLiteral("ImprimirTicket %1,3,%2").arg(comanda).arg(cuenta)))
            suma += f.split(QStringLiteral(" | ")).at(6).toDouble();
        EXPECT_DOUBLE_EQ(suma, total) << comanda << "/" << cuenta;
    }
}

} // namespace
