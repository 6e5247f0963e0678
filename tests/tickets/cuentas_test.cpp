/*
 * Checks the account-by-check report window through the CuentasDb fixture. A search over a period
 * fills a grid whose first kFilasEncabezado rows are heading, with one row per check below them.
 * Double-clicking a check opens a product detail window or a per-account window, and the
 * per-account window can in turn open the product detail. Other tests print the list to a PDF read
 * back with pdftotext, watch the search's statements for whole-table reads, hang a private CUPS
 * server, and list SQLite's temporary tables to show that opening a detail leaves none behind.
 */
#include "tests/tickets/cuentas_fixture.h"

#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_stack.h"
#include "platform/printsystem/cups_print_system.h"
#include "tests/reports/reportes_fixture.h"
#include "tests/support/full_scans.h"
#include "tests/support/private_cups.h"
#include "tickets/rep_cuenta_detalle.h"
#include "tickets/rep_cuentas.h"
#include "tickets/rep_det_cuentas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QPrinter>
#include <QProcess>

namespace {

// The first two days hold the fixture's checks; the third has none, which the empty-search case
// relies on.
const QDate k31Ene(2025, 1, 31), k1Feb(2025, 2, 1), k2Feb(2025, 2, 2);

QStringList temporales()
{
    QStringList nombres;
    // Asks the program's own shared connection, so the listing covers the temporary tables of that
    // connection, where a report's work tables would live; a null recordset gives an empty list.
    adodb::Recordset rs = g_ClsAdo().conexion().execute(QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table'"));
    for (; !rs.isNull() && !rs.eof(); rs.moveNext())
        nombres << rs.field(0).text();
    return nombres;
}

// Gives the CuentasDb fixture a suite name of its own for these tests.
class Cuentas : public CuentasDb {};

TEST_F(Cuentas, ListsTheChecksOfThePeriodWithTheirTotals)
{
    // Time stamps show day first to the minute, also one written with a "T" and milliseconds.
    db.execute(QStringLiteral("UPDATE Comanda SET Fecha_Apertura='2025-02-01T20:05:00.000' WHERE ID_Comanda=102"));
    // busca sets the period and searches; the ASSERT stops the test before a null window is
    // dereferenced below.
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    ASSERT_TRUE(cuentas);
    EXPECT_EQ(cuentas->windowTitle(), QStringLiteral("Reporte de Cuentas por Comanda"));
    grid::Grid* g = cuentas->rejilla();
    // Row 2, column 4 carries the searched period, both dates day first.
    EXPECT_EQ(g->text(2, 4), QStringLiteral("31/01/2025 - 01/02/2025"));
    // Only rows after the heading are read, so each listed row is one check.
    const QStringList filas = filasRejilla(g, RepCuentas::kFilasEncabezado + 1);
    // The second check is still open.
    EXPECT_EQ(filas, (QStringList{QStringLiteral(" 101 |  5 | LOPEZ DIAZ ANA | 31/01/2025 | 31/01/2025 13:00 | 31/01/2025 14:30 | $301.00"),
                                  QStringLiteral(" 102 |  7 | LOPEZ DIAZ ANA | 01/02/2025 | 01/02/2025 20:05 |  | $191.50")}));
    // Column 7 keeps the total as a number besides its text with the currency sign.
    EXPECT_EQ(g->value(8, 7).toDouble(), 301.0);
    EXPECT_EQ(g->value(9, 7).toDouble(), 191.5);
    // Column 8 carries a value for each check while staying hidden from the user.
    EXPECT_EQ(g->text(8, 8), QStringLiteral("3"));
    EXPECT_TRUE(g->isColumnHidden(8));
    // Neither the total nor the check number can be edited in place.
    EXPECT_FALSE(g->isCellEditable(8, 7));
    EXPECT_FALSE(g->isCellEditable(8, 1));

    // One day without checks, and an inverted period, leave the heading alone.
    for (const auto& [desde, hasta] : {std::pair{k2Feb, k2Feb}, std::pair{k1Feb, k31Ene}}) {
        busca(desde, hasta);
        // Both searches leave exactly the heading rows, with no check row below them.
        EXPECT_EQ(g->rowCount(), RepCuentas::kFilasEncabezado);
    }
    // The second check's opening time was rewritten with a "T" and milliseconds, and it is still
    // found on its own day.
    busca(k1Feb, k1Feb);
    ASSERT_EQ(g->rowCount(), RepCuentas::kFilasEncabezado + 1);
    EXPECT_EQ(g->text(8, 1), QStringLiteral(" 102"));
    // An empty search raises no message box, so the empty cases above stay silent.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Cuentas, ListFindsTheAccountsOfThePeriodByKeyOnAnUnanalysedDatabase)
{
    // Without statistics the planner would read every account of the history to list one day.
    RepCuentas* cuentas = abreCuentas();
    ASSERT_TRUE(cuentas);
    cuentas->dtpFecha->setDate(k31Ene);
    cuentas->dtpFechaFin->setDate(k1Feb);
    // Created only after the window is open and its dates are set, so it watches just the
    // statements the click runs.
    const testsupport::FullScans scans(g_ClsAdo().conexion());
    cuentas->botonBuscar()->click();
    ASSERT_EQ(cuentas->rejilla()->rowCount(), RepCuentas::kFilasEncabezado + 2);
    // On failure the recorded statements print one per line.
    EXPECT_TRUE(scans.statements().isEmpty()) << scans.statements().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Cuentas, PrintOutCarriesTheCompanyLineOnce)
{
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("cuentas.pdf"));
    // A high-resolution PDF printer handed to the window takes the place of any real printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(ruta);
    cuentas->setPrinter(&printer);
    cuentas->BotonImprimir();
    // The same file is written twice, so it holds the second print, whose header must still show
    // the company line just once.
    cuentas->BotonImprimir();  // a second print composes its header afresh
    // Cleared so the window keeps no pointer to this stack printer once the test ends.
    cuentas->setPrinter(nullptr);
    QProcess p;
    // With -layout and "-" as output, pdftotext writes the page text, columns kept apart, to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Exactly one company line; a header built on top of the one from the first print would show
    // it twice.
    EXPECT_EQ(texto.count(QStringLiteral("ZORVA VEREDUDA")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("INFORME DE CUENTAS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("LOPEZ DIAZ ANA")));
    // The opening time reaches the print-out day first, to the minute.
    EXPECT_TRUE(texto.contains(QStringLiteral("31/01/2025 13:00"))) << texto.toStdString();
}

// A print server that takes connections and answers nothing (a cupsd stopped with SIGSTOP) never
// holds the account list: its preview shows at once, and its print says so and offers a PDF file.
TEST_F(Cuentas, AHungPrintServerNeverHoldsTheListsPreviewOrPrint)
{
    PrivateCups cups;
    // Skips the test where no private CUPS server can be started.
    SKIP_WITHOUT_CUPS(cups);
    // Adds a queue that accepts jobs; on failure the server's reason is printed.
    ASSERT_TRUE(cups.addQueue(QStringLiteral("OFICINA"), PrivateCups::Queue::Accepting, true)) << cups.unavailable().toStdString();
    printsystem::CupsPrintSystem real(QString(), 1000);
    // Puts the real CUPS print system in use for this scope only, so other tests keep their own.
    printsystem::ScopedPrintSystem enUso(real);
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    ASSERT_TRUE(cuentas);
    // The server hangs only after the search, so only preview and print meet the silent server.
    cups.hang();
    cuentas->BotonPreview();
    EXPECT_TRUE(cuentas->pila()->isPreviewShown());
    // The preview shows its single page even though the print server never answers.
    EXPECT_EQ(cuentas->pila()->preview()->pageCount(), 1);
    // Answers No ahead of time to the PDF offer, so no file dialog follows.
    boxes.answer(ui::No);
    cuentas->BotonImprimir();
    // Exactly one box, whose text starts with the timeout and ends with the PDF offer.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes().first().text.startsWith(QStringLiteral("El sistema de impresión no respondió en 5 segundos")));
    EXPECT_TRUE(boxes.boxes().first().text.endsWith(QStringLiteral("¿Desea guardar la impresión en un archivo PDF?")));
}

TEST_F(Cuentas, OneAccountOpensItsProductsWithTaxesAndModifiers)
{
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    // abreComanda gives back the window the check opens; qobject_cast yields null if it is another
    // kind, which the ASSERT catches.
    auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(cuentas, 101));
    ASSERT_TRUE(detalle);
    EXPECT_EQ(detalle->windowTitle(), QStringLiteral("Detalle de las Cuentas"));
    // The check number shows with its leading space, as in the list's first column.
    EXPECT_EQ(detalle->lblComanda->text(), QStringLiteral(" 101"));
    // Voided items still show.
    EXPECT_EQ(filasRejilla(detalle->rejilla()),
              (QStringList{QStringLiteral("HAMBURGUESA | $127.00"), QStringLiteral("HAMBURGUESA | $116.00"),
                           QStringLiteral("REFRESCO | $29.00"), QStringLiteral("REFRESCO | $29.00"),
                           QStringLiteral("REFRESCO | $29.00")}));
    EXPECT_TRUE(detalle->isVisible());
    // The detail opens on its grid, not on the print preview.
    EXPECT_FALSE(detalle->pila()->isPreviewShown());
    // A second double-click opens a second window; no temporary table stays behind.
    EXPECT_TRUE(qobject_cast<RepDetCuentas*>(abreComanda(cuentas, 101)));
    // Both double-clicks leave a window of their own open at once.
    EXPECT_EQ(ventanas<RepDetCuentas>().size(), 2);
    // Lists the leftover temporary tables by name if any remain.
    EXPECT_TRUE(temporales().isEmpty()) << temporales().join(QLatin1Char(',')).toStdString();
}

// A waiter and a product deleted by hand leave their checks and items in the list and the detail,
// under their keys, with the same amounts.
TEST_F(Cuentas, AWaiterAndAProductGoneKeepTheirChecksAndItemsUnderTheirKeys)
{
    // Deletes the waiter and the product behind check 101 in one run.
    testsupport::executeIgnoringUse(db, QStringLiteral("DELETE FROM Empleado WHERE ID_Empleado=101;"
                                                       "DELETE FROM Producto WHERE ID_Producto=201"));
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    ASSERT_TRUE(cuentas);
    // value(0) gives an empty string when no row came back, so a missing row fails as a plain
    // mismatch.
    EXPECT_EQ(filasRejilla(cuentas->rejilla(), RepCuentas::kFilasEncabezado + 1).value(0),
              QStringLiteral(" 101 |  5 | (desconocido 101) | 31/01/2025 | 31/01/2025 13:00 | 31/01/2025 14:30 | $301.00"));
    auto* detalle = qobject_cast<RepDetCuentas*>(abreComanda(cuentas, 101));
    ASSERT_TRUE(detalle);
    EXPECT_EQ(filasRejilla(detalle->rejilla()),
              (QStringList{QStringLiteral("(desconocido 201) | $127.00"), QStringLiteral("(desconocido 201) | $116.00"),
                           QStringLiteral("REFRESCO | $29.00"), QStringLiteral("REFRESCO | $29.00"),
                           QStringLiteral("REFRESCO | $29.00")}));
}

TEST_F(Cuentas, SeveralAccountsOpenTheAccountsAndThenOneAccount)
{
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    // Check 102 opens the per-account window instead of the product detail.
    auto* porComanda = qobject_cast<RepCuentaDetalle*>(abreComanda(cuentas, 102));
    ASSERT_TRUE(porComanda);
    EXPECT_EQ(porComanda->windowTitle(), QStringLiteral("Cuentas por Comanda"));
    EXPECT_EQ(porComanda->lblComanda->text(), QStringLiteral(" 102"));
    // Two modifiers on one item count the item once.
    EXPECT_EQ(filasRejilla(porComanda->rejilla()),
              (QStringList{QStringLiteral("1 | 2 | $150.00"), QStringLiteral("2 | 1 | $18.53")}));
    // The amount cell of an account row cannot be edited.
    EXPECT_FALSE(porComanda->rejilla()->isCellEditable(1, 3));

    // The child widgets before the double-click, to show that the heading row adds none.
    const QList<QWidget*> antes = hijas();
    emit porComanda->rejilla()->doubleClicked(0, 1);  // the column titles
    // Lets any window the double-click would queue appear before counting.
    QApplication::processEvents();
    EXPECT_EQ(hijas().size(), antes.size());
    // Row 1 is the first account; double-clicking it opens that account's products.
    emit porComanda->rejilla()->doubleClicked(1, 2);
    QApplication::processEvents();
    ASSERT_EQ(ventanas<RepDetCuentas>().size(), 1);
    RepDetCuentas* detalle = ventanas<RepDetCuentas>().first();
    EXPECT_EQ(detalle->lblComanda->text(), QStringLiteral(" 102"));
    // Only the products of that account, not the whole check.
    EXPECT_EQ(filasRejilla(detalle->rejilla()),
              (QStringList{QStringLiteral("HAMBURGUESA | $125.00"), QStringLiteral("REFRESCO | $25.00")}));
}

TEST_F(Cuentas, HeadingRowsAndForeignControlsOpenNothing)
{
    RepCuentas* cuentas = busca(k31Ene, k1Feb);
    const int antes = hijas().size();
    // Every heading row in turn, at the check-number column.
    for (int fila = 1; fila <= RepCuentas::kFilasEncabezado; ++fila)
        emit cuentas->rejilla()->doubleClicked(fila, 1);
    QApplication::processEvents();
    // No heading row opened a window.
    EXPECT_EQ(hijas().size(), antes);
    // A check listed under another control has no accounts of that control: nothing opens.
    db.execute(QStringLiteral("UPDATE Cuenta SET Control=4 WHERE ID_Comanda=101"));
    // Double-clicking the check now opens nothing, and abreComanda returns null.
    EXPECT_EQ(abreComanda(cuentas, 101), nullptr);
}

} // namespace
