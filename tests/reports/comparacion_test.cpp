// The sales comparisons by employee and by category, on the shared sales data set.
#include "foundation/forms/date_box.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/rep_comp_categoria.h"
#include "reports/rep_comp_empleado.h"
#include "reports/rep_det_comp_empleado.h"
#include "reports/rep_pmix.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture on the shared sales data set for the employee and category comparisons; tests read grids
// through datos and close windows through cierra.
class Comparacion : public ReportesDb {
protected:
    // Each opener goes through the menu action and returns the window of the named class;
    // reopening the category report further down returns the very window already open.
    RepCompEmpleado* abreEmpleado()
    {
        return abre<RepCompEmpleado>(QStringLiteral("mnuRepCompEmpleado"), QStringLiteral("RepCompEmpleado"));
    }
    RepCompCategoria* abreCategoria()
    {
        return abre<RepCompCategoria>(QStringLiteral("mnuRepCompCategoria"), QStringLiteral("RepCompCategoria"));
    }

    // The rows from the first data row on, cells trimmed and joined by " | ".
    static QStringList datos(const grid::Grid* g, int desde)
    {
        QStringList out;
        // Rows and columns are 1-based and inclusive; every column is read, so an empty cell shows
        // as nothing between separators, as in "LOPEZ DIAZ ANA |  | 2".
        for (int r = desde; r <= g->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 1; c <= g->columnCount(); ++c)
                celdas << g->text(r, c).trimmed();
            out << celdas.join(QStringLiteral(" | "));
        }
        return out;
    }

    static void cierra(QWidget* w)
    {
        // The report sits in an MDI frame, so the frame is closed; posted deferred deletes then
        // run at once, so the window is gone before the next check of the temporary tables.
        w->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Comparacion, EmployeesWithArticlesAmountGuestsAndAverage)
{
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comparación de Ventas por Empleado"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(w->rejilla()->text(2, 2), QStringLiteral("15/03/2024 - 15/03/2024"));
    // Data starts at row 7. The columns are name, an empty one, articles, amount, guests and
    // average, the average being amount over guests: 100.00 / 3 = 33.33 and 12.00 / 2 = 6.00.
    EXPECT_EQ(datos(w->rejilla(), 7),
              QStringList({QStringLiteral("LOPEZ DIAZ ANA |  | 2 | $100.00 | 3 | $33.33"),
                           QStringLiteral("RUIZ SOTO BETO |  | 1 | $12.00 | 2 | $6.00")}));

    w->chkCategoria->setChecked(true);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(w->rejilla()->text(5, 7), QStringLiteral("Categoría"));
    // By category a seventh column names it and guests show N/A; each check's guests go to one
    // category, so ANA's COMIDA row averages 100.00 / 3 = 33.33 and her BEBIDAS row 0.00.
    EXPECT_EQ(datos(w->rejilla(), 7),
              QStringList({QStringLiteral("LOPEZ DIAZ ANA |  | 1 | $0.00 | N/A | $0.00 | BEBIDAS"),
                           QStringLiteral("LOPEZ DIAZ ANA |  | 1 | $100.00 | N/A | $33.33 | COMIDA"),
                           QStringLiteral("RUIZ SOTO BETO |  | 1 | $12.00 | N/A | $6.00 | BEBIDAS")}));
    // A longer period without other sales: the same figures.
    const QStringList porCategoria = datos(w->rejilla(), 7);
    // Stretching the end date to April 30 must change no row, as no sale lies after the 15th; the
    // date is then set back.
    w->dtpFechaFin->setDate(QDate(2024, 4, 30));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(datos(w->rejilla(), 7), porCategoria);
    w->dtpFechaFin->setDate(QDate(2024, 3, 15));
    w->chkCategoria->setChecked(false);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(w->rejilla()->columnCount(), 6);
    // After the plain search one temporary table remains, kept for the drill-down; the printed
    // footer shows the month in Spanish and a single page.
    EXPECT_EQ(tablasTemporales(), QStringList({QStringLiteral("#TempCompEmpleado")}));
    const QStringList paginas = imprime(w, QStringLiteral("comparacion.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("INFORME COMPARACION VENTAS")));
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1")));

    // While its table stays for the drill-down, the other reports that use the procedure run.
    auto* pmix = abre<RepPMIX>(QStringLiteral("mnuRepPMIX"), QStringLiteral("RepPMIX"));
    ASSERT_NE(pmix, nullptr);
    QTest::mouseClick(pmix->botonBuscar(), Qt::LeftButton);
    // P-MIX and the category report must run while that table exists: P-MIX fills 12 rows in all
    // and the category report's first data row, row 9, is ANA's.
    EXPECT_EQ(pmix->rejilla()->rowCount(), 12);
    RepCompCategoria* cat = abreCategoria();
    ASSERT_NE(cat, nullptr);
    cat->cboCategoria->setCurrentIndex(cat->cboCategoria->findText(QStringLiteral("TODOS")));
    QTest::mouseClick(cat->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(cat->rejilla()->text(9, 1), QStringLiteral("LOPEZ DIAZ ANA"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    cierra(pmix);
    cierra(cat);
    // Closing the other two reports leaves the table; closing the employee report drops it, so the
    // table lasts as long as that window.
    EXPECT_EQ(tablasTemporales(), QStringList({QStringLiteral("#TempCompEmpleado")}));
    cierra(w);
    EXPECT_TRUE(tablasTemporales().isEmpty());
}

TEST_F(Comparacion, TheDoubleClickOpensANewDetailPerEmployee)
{
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // sprDatos_DblClick takes the column first and the row second, the reverse of the grid's
    // doubleClicked signal below; row 6 belongs to the heading, so nothing opens and no message is
    // shown.
    EXPECT_EQ(w->sprDatos_DblClick(1, 6), nullptr);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The detail's header carries the dates the boxes show, read whole.
    w->dtpFechaIni->lineEdit()->setText(QStringLiteral("1403"));
    EXPECT_EQ(w->sprDatos_DblClick(1, 7), nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor 1403 de Fecha Inicio debe ser una fecha (dd/mm/aaaa)")});
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    boxes.clear();
    w->dtpFechaIni->setDate(QDate(2024, 3, 14));
    repDetCompEmpleado* d = w->sprDatos_DblClick(1, 7);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Detalle de Ventas por Empleado"));
    EXPECT_EQ(d->lblNombre->text(), QStringLiteral("LOPEZ DIAZ ANA"));
    // The detail lists category, articles and amount from row 1, and its cells cannot be edited.
    EXPECT_EQ(datos(d->fpsDetalle, 1), QStringList({QStringLiteral("BEBIDAS | 1 | $0.00"), QStringLiteral("COMIDA | 1 | $100.00")}));
    EXPECT_FALSE(d->fpsDetalle->isCellEditable(1, 1));
    auto* marco = qobject_cast<QMdiSubWindow*>(d->parentWidget());
    ASSERT_NE(marco, nullptr);
    // Equal minimum and maximum sizes fix the size of the detail's frame.
    EXPECT_EQ(marco->minimumSize(), marco->maximumSize());
    const QStringList paginas = imprime(d, QStringLiteral("detalle.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    // The printed header joins the name and the period, from the 14th set above to the 15th.
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("LOPEZ DIAZ ANA Periodo 14/03/2024 - 15/03/2024")));
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);

    // Column 3 of the same row 7 opens a second detail instead of raising the first: the report, d
    // and otro make three frames.
    repDetCompEmpleado* otro = w->sprDatos_DblClick(3, 7);
    ASSERT_NE(otro, nullptr);
    EXPECT_NE(otro, d);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 3);
    // The grid's own double click opens one too.
    emit w->rejilla()->doubleClicked(8, 2);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 4);
    auto* beto = qobject_cast<repDetCompEmpleado*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(beto, nullptr);
    EXPECT_EQ(beto->lblNombre->text(), QStringLiteral("RUIZ SOTO BETO"));

    // A long name shows whole: the detail opens as wide as the name needs.
    db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno='HERNANDEZ DE LA FUENTE', Apellido_Materno='RUIZ ESCOBEDO',"
                              " Nombre_Empleado='ANA MARIA GUADALUPE' WHERE ID_Empleado=1"));
    // The search runs again so the grid holds the updated name before the double click; events are
    // then processed so the layout settles before widths are measured.
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    repDetCompEmpleado* largo = w->sprDatos_DblClick(1, 7);
    ASSERT_NE(largo, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(largo->lblNombre->text(), QStringLiteral("HERNANDEZ DE LA FUENTE RUIZ ESCOBEDO ANA MARIA GUADALUPE"));
    EXPECT_GE(largo->lblNombre->width(), largo->lblNombre->sizeHint().width());
}

// A long name with the period does not fit beside the centred company line on a portrait A4
// page: each prints whole on a line of its own.
TEST_F(Comparacion, TheDetailsHeaderOfALongNamePrintsApartFromTheCompanyLine)
{
    db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno='HERNÁNDEZ', Apellido_Materno='RUIZ',"
                              " Nombre_Empleado='ANA MARÍA' WHERE ID_Empleado=1"));
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    w->dtpFechaIni->setDate(QDate(2024, 3, 14));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    repDetCompEmpleado* d = w->sprDatos_DblClick(1, 7);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->lblNombre->text(), QStringLiteral("HERNÁNDEZ RUIZ ANA MARÍA"));
    // The detail is recorded on A4 pages; fallas lists what could not be recorded and must be
    // empty.
    const QList<PaginaGrabada> paginas = graba(d, QPageSize::A4);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().fallas.isEmpty()) << paginas.first().fallas.join(QLatin1Char('\n')).toStdString();
    QList<QRectF> lineas;
    // Only the header line and the company line are kept, in recording order, with their bounds.
    for (const TextRecorder::Text& t : paginas.first().textos)
        if (t.text == QStringLiteral("HERNÁNDEZ RUIZ ANA MARÍA Periodo 14/03/2024 - 15/03/2024")
            || t.text == QStringLiteral("ZORVA VEREDUDA"))
            lineas << t.bounds;
    ASSERT_EQ(lineas.size(), 2);
    // The first recorded line ends at or above the top of the second, so the two never share a
    // height on the page.
    EXPECT_LE(lineas.at(0).bottom(), lineas.at(1).top());
}

TEST_F(Comparacion, NullPricesApostrophesAndEmptySurnames)
{
    // SEAN has a NULL second surname and a check with one guest and one item at 50; LUZ's check
    // has NULL guests and two items of products 10 and 30 with NULL prices.
    db.execute(QStringLiteral(
        "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno, Estado_Empleado)"
        " VALUES (4, 'SEAN', 'SEAN', 'O''NEIL', NULL, 'A'), (5, 'LUZ', 'LUZ', 'MORA', 'RIOS', 'A');"
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo, Control, CantHuespedes) VALUES"
        " (104, 4, '15032024', 1, 1), (105, 5, '15032024', 1, NULL);"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Control)"
        " VALUES (1007, 104, 1, 20, 50, 1), (1008, 105, 1, 10, NULL, 1), (1009, 105, 1, 30, NULL, 1)"));
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    const QStringList filas = datos(w->rejilla(), 7);
    // NULL prices add up to 0.00, NULL guests count as 0, and the average over 0 guests is 0.00,
    // with no message.
    EXPECT_TRUE(filas.contains(QStringLiteral("MORA RIOS LUZ |  | 2 | $0.00 | 0 | $0.00"))) << filas.join(QLatin1Char('\n')).toStdString();
    // The NULL surname leaves an empty part, hence two spaces between O'NEIL and SEAN; the
    // apostrophe comes through the query intact.
    EXPECT_TRUE(filas.contains(QStringLiteral("O'NEIL  SEAN |  | 1 | $50.00 | 1 | $50.00")));

    // datos starts at row 7, so a list index plus 7 is the grid row to double-click.
    const int oneil = 7 + filas.indexOf(QStringLiteral("O'NEIL  SEAN |  | 1 | $50.00 | 1 | $50.00"));
    repDetCompEmpleado* d = w->sprDatos_DblClick(1, oneil);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(datos(d->fpsDetalle, 1), QStringList({QStringLiteral("COMIDA | 1 | $50.00")}));
    repDetCompEmpleado* luz = w->sprDatos_DblClick(1, 7 + filas.indexOf(QStringLiteral("MORA RIOS LUZ |  | 2 | $0.00 | 0 | $0.00")));
    ASSERT_NE(luz, nullptr);
    // Both of LUZ's items fall under BEBIDAS, so the detail has a single BEBIDAS row with 2
    // articles.
    EXPECT_EQ(datos(luz->fpsDetalle, 1), QStringList({QStringLiteral("BEBIDAS | 2 | $0.00")}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Comparacion, ACheckCountsItsSoldItemsOfItsControlAndItsGuestsOnItsLowestSoldItem)
{
    // Check 106: its lowest item is voided, so the guests go with the refresco (BEBIDAS); an item of
    // another control is not the check's; an item whose product is gone counts under an unknown category.
    db.execute(QStringLiteral(
        "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno, Estado_Empleado)"
        " VALUES (4, 'SEAN', 'SEAN', 'PAZ', 'RIO', 'A');"
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo, Control, CantHuespedes) VALUES (106, 4, '15032024', 1, 4);"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Control,"
        " ID_Tipo_Anulacion) VALUES (1010, 106, 1, 20, 80, 1, 1), (1011, 106, 1, 10, 20, 1, NULL),"
        " (1012, 106, 1, 20, 30, 1, NULL), (1013, 106, 1, 20, 999, 2, NULL), (1014, 106, 1, 999, 5, 1, NULL)"));
    // Of check 106 only 1011, 1012 and 1014 count, since 1010 is voided and 1013 is of control 2:
    // 3 articles, 20 + 30 + 5 = 55.00, and 55.00 / 4 guests = 13.75.
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    QStringList filas = datos(w->rejilla(), 7);
    const QString sean = QStringLiteral("PAZ RIO SEAN |  | 3 | $55.00 | 4 | $13.75");
    ASSERT_TRUE(filas.contains(sean)) << filas.join(QLatin1Char('\n')).toStdString();
    repDetCompEmpleado* d = w->sprDatos_DblClick(1, 7 + filas.indexOf(sean));
    ASSERT_NE(d, nullptr);
    // Product 999 has no row in Producto, so item 1014 lands under (desconocido), which is listed
    // first.
    EXPECT_EQ(datos(d->fpsDetalle, 1), QStringList({QStringLiteral("(desconocido) | 1 | $5.00"), QStringLiteral("BEBIDAS | 1 | $20.00"),
                                                     QStringLiteral("COMIDA | 1 | $30.00")}));

    w->chkCategoria->setChecked(true);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    filas = datos(w->rejilla(), 7).filter(QStringLiteral("SEAN"));
    // The 4 guests sit on item 1011, the lowest id left once 1010 is voided, so BEBIDAS averages
    // 20.00 / 4 = 5.00; the categories without guests show their amount as their average.
    EXPECT_EQ(filas, QStringList({QStringLiteral("PAZ RIO SEAN |  | 1 | $5.00 | N/A | $5.00 | (desconocido)"),
                                  QStringLiteral("PAZ RIO SEAN |  | 1 | $20.00 | N/A | $5.00 | BEBIDAS"),
                                  QStringLiteral("PAZ RIO SEAN |  | 1 | $30.00 | N/A | $30.00 | COMIDA")}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Comparacion, EveryWaiterOfABusyDayIsListed)
{
    // 250 waiters, each with one check of two items of two categories: 500 sums.
    db.execute(QStringLiteral(
        "WITH RECURSIVE N(I) AS (SELECT 1000 UNION ALL SELECT I+1 FROM N WHERE I<1249)"
        " INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno, Estado_Empleado)"
        " SELECT I, 'U'||I, 'ZZ'||I, 'ZZ', 'ZZ', 'A' FROM N;"
        "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo, Control, CantHuespedes)"
        " SELECT ID_Empleado, ID_Empleado, '15032024', 1, 2 FROM Empleado WHERE ID_Empleado>=1000;"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, Control)"
        " SELECT 2*ID_Comanda, ID_Comanda, 1, 10, 1, 1 FROM Comanda WHERE ID_Comanda>=1000"
        " UNION ALL SELECT 2*ID_Comanda+1, ID_Comanda, 1, 20, 2, 1 FROM Comanda WHERE ID_Comanda>=1000"));
    RepCompEmpleado* w = abreEmpleado();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // Employees 1000 to 1249 each own the check of their id, with item 2*id of product 10 at 1.00
    // and item 2*id+1 of product 20 at 2.00, and 2 guests: 3.00 in all and 3.00 / 2 = 1.50. Every
    // name holds "ZZ ZZ ZZ", followed by the id.
    EXPECT_EQ(datos(w->rejilla(), 7).filter(QStringLiteral("ZZ ZZ ZZ")).filter(QStringLiteral("| 2 | $3.00 | 2 | $1.50")).size(), 250);
    w->chkCategoria->setChecked(true);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    const QStringList filas = datos(w->rejilla(), 7).filter(QStringLiteral("ZZ ZZ ZZ"));
    // By category the guests go with item 2*id of BEBIDAS, the lower id: 1.00 / 2 = 0.50, while
    // COMIDA's 2.00 keeps 2.00 as its average.
    EXPECT_EQ(filas.filter(QStringLiteral("| 1 | $1.00 | N/A | $0.50 | BEBIDAS")).size(), 250);
    EXPECT_EQ(filas.filter(QStringLiteral("| 1 | $2.00 | N/A | $2.00 | COMIDA")).size(), 250);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Comparacion, ChecksWithEachItemOnceAndItsModifiersBelow)
{
    RepCompCategoria* w = abreCategoria();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comparción de Ventas por Categoria"));
    EXPECT_EQ(w->cboCategoria->currentText(), QStringLiteral("COMIDA"));
    w->cboCategoria->setCurrentIndex(w->cboCategoria->findText(QStringLiteral("TODOS")));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // The search runs twice in the same window, so the rows checked are those of a repeated run.
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(w->rejilla()->text(7, 4), QStringLiteral("Nombre del Artículo"));
    // From row 9 the first line of each check shows its waiter, number, first item and total; the
    // lines after it leave the first three cells empty, and a blank row closes the check. Check
    // 101 totals 111.60.
    EXPECT_EQ(datos(w->rejilla(), 9),
              QStringList({QStringLiteral("LOPEZ DIAZ ANA |  | 101 | HAMBURGUESA | $111.60"), QStringLiteral(" |  |  | EXTRA QUESO | "),
                           QStringLiteral(" |  |  | SIN CEBOLLA | "), QStringLiteral(" |  |  | CAFE | "),
                           QStringLiteral(" |  |  |  | "), QStringLiteral("RUIZ SOTO BETO |  | 102 | REFRESCO | $12.00"),
                           QStringLiteral(" |  |  |  | ")}));
    // The grid holds modifiers indented by three spaces; datos trims them away.
    EXPECT_EQ(w->rejilla()->text(10, 4), QStringLiteral("   EXTRA QUESO"));
    // This report leaves no temporary table behind.
    EXPECT_TRUE(tablasTemporales().isEmpty());

    // The user's choice stays when the window is left and comes back.
    w->cboCategoria->setCurrentIndex(w->cboCategoria->findText(QStringLiteral("BEBIDAS")));
    auto* pmix = abre<RepPMIX>(QStringLiteral("mnuRepPMIX"), QStringLiteral("RepPMIX"));
    ASSERT_NE(pmix, nullptr);
    // Reopening after visiting P-MIX returns the same window, so the combo still shows BEBIDAS.
    ASSERT_EQ(abreCategoria(), w);
    EXPECT_EQ(w->cboCategoria->currentText(), QStringLiteral("BEBIDAS"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // BEBIDAS keeps CAFE of check 101 at 0.00 and REFRESCO of check 102 at 12.00, each check
    // followed by its blank row.
    EXPECT_EQ(datos(w->rejilla(), 9),
              QStringList({QStringLiteral("LOPEZ DIAZ ANA |  | 101 | CAFE | $0.00"), QStringLiteral(" |  |  |  | "),
                           QStringLiteral("RUIZ SOTO BETO |  | 102 | REFRESCO | $12.00"), QStringLiteral(" |  |  |  | ")}));
}

TEST_F(Comparacion, ACategorySearchThatFailsSaysWhyAndTheNextOneRuns)
{
    RepCompCategoria* w = abreCategoria();
    ASSERT_NE(w, nullptr);
    w->cboCategoria->setCurrentIndex(w->cboCategoria->findText(QStringLiteral("TODOS")));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    const QStringList antes = datos(w->rejilla(), 9);
    ASSERT_EQ(antes.size(), 7);
    // Renaming Modificador makes the next search fail; it is renamed back below so the last search
    // runs on the usual table.
    db.execute(QStringLiteral("ALTER TABLE Modificador RENAME TO ModificadorGuardado"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    // The failure raises exactly one box, with the critical icon, whose text starts with the
    // generic message; the grid is cut back to its 8 heading rows and the search button stays
    // enabled for another try.
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    EXPECT_TRUE(boxes.boxes().first().text.startsWith(QStringLiteral("No fue posible generar el informe.")));
    EXPECT_EQ(w->rejilla()->rowCount(), 8);  // the heading alone
    EXPECT_EQ(w->rejilla()->text(7, 4), QStringLiteral("Nombre del Artículo"));
    EXPECT_TRUE(w->botonBuscar()->isEnabled());
    db.execute(QStringLiteral("ALTER TABLE ModificadorGuardado RENAME TO Modificador"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // With the table back, the next search gives the same seven rows as before the failure.
    EXPECT_EQ(datos(w->rejilla(), 9), antes);
}

TEST_F(Comparacion, WithoutCategoriesTheListHoldsTodosChosen)
{
    testsupport::executeIgnoringUse(db, QStringLiteral("DELETE FROM Producto; DELETE FROM Categoria"));
    RepCompCategoria* w = abreCategoria();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cboCategoria->count(), 1);
    EXPECT_EQ(w->cboCategoria->currentText(), QStringLiteral("TODOS"));
}

} // namespace
