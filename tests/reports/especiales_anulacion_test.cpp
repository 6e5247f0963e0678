// The specials report and the voids report, on the shared sales data set.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/caja_empleados.h"
#include "reports/rep_especiales.h"
#include "reports/rep_info_anulacion.h"
#include "reports/rep_lista_precios.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

class EspecialesAnulacion : public ReportesDb {
protected:
    RepEspeciales* abreEspeciales()
    {
        return abre<RepEspeciales>(QStringLiteral("mnuProRepEspeciales"), QStringLiteral("RepEspeciales"));
    }
    RepInfoAnulacion* abreAnulacion()
    {
        return abre<RepInfoAnulacion>(QStringLiteral("mnuRepAnulacion"), QStringLiteral("RepInfoAnulacion"));
    }
    QStringList busca(RepVentana* w)
    {
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        // Clicks the window's search button and returns the grid's rows below the header row 0,
        // each row's cells joined by " | ", so filas.at(i) is grid row i + 1.
        return filasRejilla(w->rejilla());
    }
};

// Checks the specials grid: one column per day of the seven days starting on the chosen date, one
// row per special product, and a TOTAL row of formulas in bold.
TEST_F(EspecialesAnulacion, SpecialsCountEachDayOfTheWeekWithABoldTotalRow)
{
    RepEspeciales* w = abreEspeciales();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Reporte de especiales"));
    // The date box opens on 15/03/2024, the fixture's working day; the printed footer further down
    // carries the same day.
    EXPECT_EQ(w->dtpFecha->date(), QDate(2024, 3, 15));
    // The Archivo close item shows while this report is open; the last block checks that it hides
    // again once the window is gone.
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuArCerrar"))->isVisible());
    // Before the first search the days have no dates to show: blank, never the columns' numbers.
    EXPECT_EQ(cabecerasVistas(w->rejilla()), QStringList({QStringLiteral("ID"), QStringLiteral("Producto"), "", "", "", "",
                                                          "", "", "", QStringLiteral("Total")}));

    // A second special product, sold twice on the third day; the voided HAMBURGUESA does not count.
    db.execute(QStringLiteral("UPDATE Producto SET Especial=1 WHERE ID_Producto=40"));
    // Fecha_Trabajo is written day first, so '16032024' puts both PASTEL sales in the 16/03/2024
    // column, the third day of a week that starts on 14/03.
    db.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo, Control) VALUES (104, 1, '16032024', 1);"
                              "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, "
                              "Precio_Venta, Control) VALUES (1007, 104, 1, 40, 30, 1), (1008, 104, 1, 40, 30, 1)"));
    // The week starts on the picked date itself, whatever its weekday: 14/03 gives the columns
    // 14/03 to 20/03.
    w->dtpFecha->setDate(QDate(2024, 3, 14));
    const QStringList filas = busca(w);
    EXPECT_EQ(cabecerasVistas(w->rejilla()),
              QStringList({QStringLiteral("ID"), QStringLiteral("Producto"), QStringLiteral("14/03/2024"),
                           QStringLiteral("15/03/2024"), QStringLiteral("16/03/2024"), QStringLiteral("17/03/2024"),
                           QStringLiteral("18/03/2024"), QStringLiteral("19/03/2024"), QStringLiteral("20/03/2024"),
                           QStringLiteral("Total")}));
    // Worked counts: HAMBURGUESA has 1 on 15/03 because its voided sale is left out, and PASTEL
    // has 2 on 16/03. The TOTAL row adds each column, giving 1 and 2 on those days and 1 + 2 = 3
    // under Total.
    EXPECT_EQ(filas, QStringList({QStringLiteral("20 | HAMBURGUESA | 0 | 1 | 0 | 0 | 0 | 0 | 0 | 1"),
                                  QStringLiteral("40 | PASTEL | 0 | 0 | 2 | 0 | 0 | 0 | 0 | 2"),
                                  QStringLiteral(" | TOTAL: | 0 | 1 | 2 | 0 | 0 | 0 | 0 | 3")}));
    const grid::Grid* g = w->rejilla();
    // The total sits in grid row 3, below the two product rows, and holds formulas over those
    // rows: column 3 is SUM(C1:C2) and column 10 is SUM(J1:J2).
    EXPECT_EQ(g->formula(3, 3), QStringLiteral("SUM(C1:C2)"));
    EXPECT_EQ(g->formula(3, 10), QStringLiteral("SUM(J1:J2)"));
    // Every cell of the total row is bold, from ID through Total. The product rows stay regular,
    // as the check of row 2 shows.
    for (int c = 1; c <= 10; ++c)
        EXPECT_TRUE(g->cellFont(3, c).bold()) << c;
    EXPECT_FALSE(g->cellFont(2, 2).bold());
    // The search works through temporary tables, and none of them may remain once it returns.
    EXPECT_TRUE(tablasTemporales().isEmpty());

    // A week across a month's end; a week without sales gives the total row of zeros.
    w->dtpFecha->setDate(QDate(2024, 3, 28));
    // From 28/03 the week runs into April. Column 6 is 31/03/2024 and column 9 is 03/04/2024, and
    // both keep the year.
    EXPECT_EQ(busca(w), QStringList({QStringLiteral("20 | HAMBURGUESA | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0"),
                                     QStringLiteral("40 | PASTEL | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0"),
                                     QStringLiteral(" | TOTAL: | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0")}));
    EXPECT_EQ(g->text(0, 6), QStringLiteral("31/03/2024"));
    EXPECT_EQ(g->text(0, 9), QStringLiteral("03/04/2024"));
    // With no product marked special, only the TOTAL row of zeros is left, and no message box
    // appears.
    db.execute(QStringLiteral("UPDATE Producto SET Especial=0"));
    EXPECT_EQ(busca(w), QStringList({QStringLiteral(" | TOTAL: | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0")}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // imprime prints the report to a PDF and returns the text of each page; this report must fit
    // on a single page.
    const QStringList paginas = imprime(w, QStringLiteral("especiales.pdf"));
    ASSERT_EQ(paginas.size(), 1) << "pdftotext (poppler-utils) read nothing";
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("REPORTE DE ESPECIALES")));
    // The footer has the day with its month name in Spanish, the time and the page count.
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1")));

    // Leaving the window hides its Archivo item with the toolbar buttons.
    ASSERT_TRUE(click(10));
    // The closed window is deleted through a deferred delete, so posted DeferredDelete events must
    // be delivered before the menu item is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuArCerrar"))->isVisible());
}

// Renaming Producto away makes the queries of both reports fail. Each failure must still drop the
// temporary tables it created and show a message.
TEST_F(EspecialesAnulacion, AFailedSearchLeavesNoTemporaryTableBehind)
{
    RepEspeciales* especiales = abreEspeciales();
    ASSERT_NE(especiales, nullptr);
    db.execute(QStringLiteral("ALTER TABLE Producto RENAME TO ProductoGuardado"));
    busca(especiales);
    EXPECT_FALSE(boxes.boxes().isEmpty());
    EXPECT_TRUE(tablasTemporales().isEmpty());

    RepInfoAnulacion* anulacion = abreAnulacion();
    ASSERT_NE(anulacion, nullptr);
    boxes.clear();
    busca(anulacion);
    // The voids report shows exactly one message box, with the critical icon, for the failed
    // search.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(tablasTemporales().isEmpty());

    // Once the table is back, both reports work again from the same windows. Voids gives 15 rows,
    // and specials gives 2 rows: the one special product and TOTAL.
    db.execute(QStringLiteral("ALTER TABLE ProductoGuardado RENAME TO Producto"));
    boxes.clear();
    EXPECT_EQ(busca(anulacion).size(), 15);
    especiales = abreEspeciales();
    EXPECT_EQ(busca(especiales).size(), 2);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(tablasTemporales().isEmpty());
}

// Checks the voids grid: a heading block, then each waiter and manager pair's voids, each group
// followed by a bold subtotal row and separated by a blank row.
TEST_F(EspecialesAnulacion, VoidsGroupedByWaiterAndManagerBelowTheHeading)
{
    RepInfoAnulacion* w = abreAnulacion();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informe de Anulaciones Diarias"));
    EXPECT_EQ(w->cmbRazon->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(w->botonBuscar()->text(), QStringLiteral("Buscar datos"));
    const grid::Grid* g = w->rejilla();
    // Row 9 holds the column titles, and the heading block's title, colours and period sit above
    // it in the same grid.
    EXPECT_EQ(g->text(9, 1), QStringLiteral("No. Cuenta"));
    EXPECT_EQ(g->text(9, 7), QStringLiteral("Cantidad"));
    EXPECT_EQ(g->text(2, 3).trimmed(), QStringLiteral("INFORME DE ANULACIONES"));
    EXPECT_EQ(g->cellBackground(5, 7), QColor(128, 128, 128));

    QStringList filas = busca(w);
    // Worked count: rows 1 to 10 are the heading, then void, subtotal, blank, void and subtotal,
    // giving 10 + 5 = 15.
    ASSERT_EQ(filas.size(), 15) << filas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g->text(3, 4), QStringLiteral("15/03/2024 - 15/03/2024"));
    EXPECT_EQ(filas.at(10), QStringLiteral("102 | HAMBURGUESA | ERROR | GOMEZ PEREZ CARLOS | 00:05:00 | RUIZ SOTO BETO | $135.60"));
    EXPECT_EQ(filas.at(11), QStringLiteral(" | Anulaciones Totales para RUIZ SOTO BETO por GOMEZ PEREZ CARLOS |  |  |  |  | $135.60"));
    EXPECT_EQ(filas.at(12), QStringLiteral(" |  |  |  |  |  | "));
    EXPECT_EQ(filas.at(13), QStringLiteral("102 | REFRESCO | ERROR | LOPEZ DIAZ ANA | 00:02:00 | RUIZ SOTO BETO | $12.00"));
    EXPECT_EQ(filas.at(14), QStringLiteral(" | Anulaciones Totales para RUIZ SOTO BETO por LOPEZ DIAZ ANA |  |  |  |  | $12.00"));
    // Grid row 12 is the first subtotal row (filas.at(11)). Its label spans the five columns 2 to
    // 6, and both the label and the amount in column 7 are bold.
    EXPECT_EQ(g->columnSpan(12, 2), 5);
    EXPECT_TRUE(g->cellFont(12, 2).bold() && g->cellFont(12, 7).bold());
    EXPECT_TRUE(tablasTemporales().isEmpty());

    // Only the voids authorised by manager 3; a second search keeps the heading block.
    w->txtGerente->setText(QStringLiteral("3"));
    filas = busca(w);
    // With manager 3 only the GOMEZ PEREZ CARLOS group is left: the 10 heading rows plus one void
    // and its subtotal make 12.
    ASSERT_EQ(filas.size(), 12);
    EXPECT_TRUE(filas.at(11).endsWith(QStringLiteral("GOMEZ PEREZ CARLOS |  |  |  |  | $135.60")));
    EXPECT_EQ(g->text(9, 1), QStringLiteral("No. Cuenta"));
    EXPECT_EQ(g->text(2, 3).trimmed(), QStringLiteral("INFORME DE ANULACIONES"));

    // Waiters and reasons filter too; a void whose product is gone keeps its row, under its key.
    struct Caso {
        const char* empleado;
        const char* gerente;
        int renglones;
    };
    // A count of 10 is the heading alone. Empty entries in "1,,2," are skipped. Waiter 2 keeps
    // both groups, and waiter 1 keeps none.
    for (const Caso& c : QList<Caso>{{"2", "", 15}, {"1", "", 10}, {"1,,2,", "1", 12}, {"", "2", 10}}) {
        w->txtEmpleado->setText(QString::fromUtf8(c.empleado));
        w->txtGerente->setText(QString::fromUtf8(c.gerente));
        EXPECT_EQ(busca(w).size(), c.renglones) << c.empleado << " / " << c.gerente;
    }
    w->txtEmpleado->clear();
    w->txtGerente->clear();
    // Product 99 does not exist, yet the void still shows up with "(desconocido 99)" in place of
    // the product name, under the new reason QUEJA.
    db.execute(QStringLiteral("INSERT INTO Tipos_Anulacion (ID_Tipo_Anulacion, Nombre_Tipos_Anulacion) VALUES (2, 'QUEJA');"
                              "UPDATE ProductosXCuenta SET ID_Tipo_Anulacion=2, ID_Producto=99 WHERE ID_ProductosXCuenta=1005"));
    // The reason is added to the combo with id 2 as its item data, which matches the row inserted
    // into Tipos_Anulacion.
    w->cmbRazon->addItem(QStringLiteral("QUEJA"), 2);
    w->cmbRazon->setCurrentIndex(w->cmbRazon->findText(QStringLiteral("QUEJA")));
    EXPECT_EQ(busca(w).mid(10), QStringList({QStringLiteral("102 | (desconocido 99) | QUEJA | LOPEZ DIAZ ANA | 00:02:00 | RUIZ SOTO BETO | $12.00"),
                                             QStringLiteral(" | Anulaciones Totales para RUIZ SOTO BETO por LOPEZ DIAZ ANA |  |  |  |  | $12.00")}));

    // A period without voids keeps the heading with the new period.
    w->dtpFecha->setDate(QDate(2024, 3, 14));
    w->dtpFechaFin->setDate(QDate(2024, 3, 14));
    // Only the 10 heading rows remain, and the heading shows the new period.
    EXPECT_EQ(busca(w).size(), 10);
    EXPECT_EQ(g->text(3, 4), QStringLiteral("14/03/2024 - 14/03/2024"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(EspecialesAnulacion, VoidsPreviewSwapsAndComesBackAsTheGrid)
{
    RepInfoAnulacion* w = abreAnulacion();
    ASSERT_NE(w, nullptr);
    busca(w);
    // After click(21) the window's stack shows the preview instead of the grid.
    ASSERT_TRUE(click(21));
    EXPECT_TRUE(w->pila()->isPreviewShown());
    // Opening another report and then voids again returns the same window. It is back on the grid,
    // with row 9, the column-title row, active.
    ASSERT_NE(abre<RepListadePrecios>(QStringLiteral("mnuProRepLista"), QStringLiteral("RepListadePrecios")), nullptr);
    ASSERT_EQ(abreAnulacion(), w);
    EXPECT_FALSE(w->pila()->isPreviewShown());
    EXPECT_TRUE(w->rejilla()->isVisible());
    EXPECT_EQ(w->rejilla()->activeRow(), 9);

    // Searching from the preview shows the grid.
    ASSERT_TRUE(click(21));
    // A search started while the preview is shown switches the stack back to the grid.
    busca(w);
    EXPECT_FALSE(w->pila()->isPreviewShown());

    const QStringList paginas = imprime(w, QStringLiteral("anulaciones.pdf"));
    ASSERT_EQ(paginas.size(), 1) << "pdftotext (poppler-utils) read nothing";
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("INFORME DE ANULACIONES")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Anulaciones Totales para RUIZ SOTO BETO por GOMEZ PEREZ CARLOS")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1")));
}

} // namespace
