// The articles per employee and the gold card reports, on the shared sales data set.
#include "foundation/dialogs/frm_busca_prod.h"
#include "foundation/forms/date_box.h"
#include "platform/grid/grid.h"
#include "reports/caja_empleados.h"
#include "reports/rep_articulos_x_empleado.h"
#include "reports/rep_det_gold_card.h"
#include "reports/rep_gold_card.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Fixture on the shared sales data set that opens the articles-per-employee report and reads its
// grid; the message boxes the report raises are collected in the inherited boxes member, which the
// tests check for count and icon.
class Articulos : public ReportesDb {
protected:
    RepArticulosXEmpleado* abreArticulos()
    {
        // Opens the report through its menu action, naming the class the window must be; every
        // test asserts the result is not null before using it.
        return abre<RepArticulosXEmpleado>(QStringLiteral("mnuRepCompArticulos"), QStringLiteral("RepArticulosXEmpleado"));
    }

    // The rows below the heading as "waiter product count".
    static QStringList busca(RepArticulosXEmpleado* w, bool modificadores, const QString& productos = QString())
    {
        // Both filters are set before the click because the search reads them when it runs; an
        // empty products string applies no product filter, as the first search of the test shows.
        w->chkModificadores->setChecked(modificadores);
        w->txtProductos->setText(productos);
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        QStringList out;
        const grid::Grid* g = w->rejilla();
        // Rows 1 to 4 are the frozen heading, with the column titles in row 4, so data starts at
        // row 5; rows are 1-based and rowCount is the last one. Columns 1, 4 and 5 are ID, Nombre
        // Producto and Cantidad, so a row reads like "1 CAFE 1".
        for (int r = 5; r <= g->rowCount(); ++r)
            out << g->text(r, 1) + QLatin1Char(' ') + g->text(r, 4) + QLatin1Char(' ') + g->text(r, 5);
        return out;
    }
};

TEST_F(Articulos, ProductsAndModifiersPerWaiterBelowAFrozenHeading)
{
    RepArticulosXEmpleado* w = abreArticulos();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Comparación de artículos X empleado"));
    // Its columns are headed by its own titles in row 4: the grid's header row, which would show
    // the columns' numbers and then the query's field names, is not shown.
    EXPECT_EQ(cabecerasVistas(w->rejilla()), QStringList());
    // The products box holds a list of a few ids in view.
    EXPECT_GE(w->txtProductos->width(), w->txtProductos->fontMetrics().horizontalAdvance(QStringLiteral("0000,0000,0000,0000")));
    // Without modifiers only sold items appear: waiter 1 with CAFE and HAMBURGUESA, waiter 2 with
    // REFRESCO, one of each.
    EXPECT_EQ(busca(w, false), QStringList({QStringLiteral("1 CAFE 1"), QStringLiteral("1 HAMBURGUESA 1"),
                                           QStringLiteral("2 REFRESCO 1")}));
    const grid::Grid* g = w->rejilla();
    EXPECT_EQ(g->text(1, 2), QStringLiteral("INFORME ART. X EMPLEADO"));
    // The title starts in column 2 and spans three columns; the period in row 2 comes from the
    // dates the window opens with, since this test never sets them.
    EXPECT_EQ(g->columnSpan(1, 2), 3);
    EXPECT_EQ(g->text(2, 2), QStringLiteral("15/03/2024-15/03/2024"));
    EXPECT_EQ(filasRejilla(g).at(3), QStringLiteral("ID | Empleado | Producto | Nombre Producto | Cantidad"));
    EXPECT_EQ(cabecerasVistas(g), QStringList());
    EXPECT_EQ(g->text(5, 2), QStringLiteral("ANA LOPEZ DIAZ"));
    // Four frozen rows keep the whole heading in view while the data scrolls; these are the same
    // four rows busca skips.
    EXPECT_EQ(g->frozenRows(), 4);

    // BETO's EXTRA QUESO was on a voided item.
    EXPECT_EQ(busca(w, true), QStringList({QStringLiteral("1 CAFE 1"), QStringLiteral("1 HAMBURGUESA 1"),
                                          QStringLiteral("1 EXTRA QUESO 1"), QStringLiteral("1 SIN CEBOLLA 1"),
                                          QStringLiteral("2 REFRESCO 1")}));
    // An id list narrows the rows to those products: 20 and 30 keep HAMBURGUESA and REFRESCO and
    // drop CAFE.
    EXPECT_EQ(busca(w, false, QStringLiteral("20,30")),
              QStringList({QStringLiteral("1 HAMBURGUESA 1"), QStringLiteral("2 REFRESCO 1")}));
    // Empty items are skipped; anything but ids is refused before the query.
    EXPECT_EQ(busca(w, false, QStringLiteral(",20,,")), QStringList({QStringLiteral("1 HAMBURGUESA 1")}));
    // No message so far; the next text carries SQL syntax and must raise exactly one box, with the
    // exclamation icon.
    EXPECT_TRUE(boxes.boxes().isEmpty());
    busca(w, false, QStringLiteral("20) OR (1=1"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);

    w->txtProductos->clear();
    w->txtProductos->setFocus();
    // The box filters keystrokes: of "2a. -0,3" only the digits and the comma are kept, giving
    // "20,3".
    teclea(w->txtProductos, QStringLiteral("2a. -0,3"));
    EXPECT_EQ(w->txtProductos->text(), QStringLiteral("20,3"));

    busca(w, false);
    // Printing follows a fresh unfiltered search; the company line must appear exactly once on the
    // first page.
    const QStringList paginas = imprime(w, QStringLiteral("articulos.pdf"));
    ASSERT_FALSE(paginas.isEmpty());
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("INFORME ART. X EMPLEADO")));
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
}

TEST_F(Articulos, ThePickerWritesTheChosenIdsAndCancelEmptiesTheBox)
{
    RepArticulosXEmpleado* w = abreArticulos();
    ASSERT_NE(w, nullptr);
    // The picker is modal, so the click below blocks in its event loop; a zero-delay timer runs
    // this lambda inside that loop to drive the dialog. A failed ASSERT here only returns from the
    // lambda.
    QTimer::singleShot(0, [] {
        auto* busca = qobject_cast<frmBusca_Prod*>(QApplication::activeModalWidget());
        ASSERT_NE(busca, nullptr);
        QTest::mouseClick(busca->cmdBuscar, Qt::LeftButton);
        // Picker rows are 1-based and column 1 holds the product id; the rows whose id is 10 or 30
        // are selected before accepting.
        for (int r = 1; r <= busca->sprProductos->rowCount(); ++r)
            if (busca->sprProductos->text(r, 1) == QLatin1String("30") || busca->sprProductos->text(r, 1) == QLatin1String("10"))
                busca->sprProductos->setRowSelected(r, true);
        busca->accept();
    });
    QTest::mouseClick(w->cmdBuscarProd, Qt::LeftButton);
    // The two chosen ids come back comma-separated; their order is not asserted, only that 30 is
    // among them.
    EXPECT_EQ(QStringList(w->txtProductos->text().split(QLatin1Char(','))).size(), 2);
    EXPECT_TRUE(w->txtProductos->text().contains(QStringLiteral("30")));

    // The second opening is cancelled; if no modal QDialog is found the lambda does nothing.
    QTimer::singleShot(0, [] {
        if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialogo->reject();
    });
    QTest::mouseClick(w->cmdBuscarProd, Qt::LeftButton);
    // Cancelling clears the box instead of keeping the ids chosen before.
    EXPECT_TRUE(w->txtProductos->text().isEmpty());
}

class GoldCardTest : public ReportesDb {
protected:
    // Serves both gold card windows, each of which offers dtpFecha and botonBuscar; rows come from
    // filasRejilla with surrounding blanks trimmed.
    template <typename T>
    QStringList busca(T* w, const QDate& desde)
    {
        w->dtpFecha->setDate(desde);
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        QStringList out;
        for (const QString& fila : filasRejilla(w->rejilla()))
            out << fila.trimmed();
        return out;
    }
};

TEST_F(GoldCardTest, DetailGroupsEachCustomerWithItsOwnSubtotal)
{
    auto* w = abre<RepDetGoldCard>(QStringLiteral("mnuGoldCard"), QStringLiteral("RepDetGoldCard"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gold Card"));
    const QStringList filas = busca(w, QDate(2024, 3, 15));
    // mid(4) drops the four heading rows. The grand total 147.60 is JUAN PEREZ's 12.00 plus MARIA
    // TORRES's 135.60; each customer block is its row, a blank row and its subtotal.
    EXPECT_EQ(filas.mid(4), QStringList({
                                QStringLiteral("TOTAL GOLD CARD:  | $147.60 |  |  |  |  |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("Detalle de consumos de gold card |  |  |  |  |  |"),
                                QStringLiteral("Usuario | Folio | Fecha | Autorizo | Vendedor | Monto |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("JUAN PEREZ | 102 | 2024/03/15 |  | RUIZ SOTO BETO | $12.00 |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("Total (JUAN PEREZ): |  |  |  |  | $12.00 |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("MARIA TORRES | 101 | 2024/03/15 |  | LOPEZ DIAZ ANA | $135.60 |"),
                                QStringLiteral("|  |  |  |  |  |"),
                                QStringLiteral("Total(MARIA TORRES): |  |  |  |  | $135.60 |"),
                                QStringLiteral("|  |      *********** Fin del reporte *********** |  |  |  |"),
                            }))
        << filas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->rejilla()->text(1, 3), QStringLiteral("REPORTE DE GOLD CARD"));
    // The title sits in column 3 and spans three columns.
    EXPECT_EQ(w->rejilla()->columnSpan(1, 3), 3);

    const QStringList paginas = imprime(w, QStringLiteral("gold.pdf"));
    ASSERT_FALSE(paginas.isEmpty());
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("REPORTE DE GOLD CARD")));
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);

    // A customer whose rows add up to less than 0 gets its subtotal, and the next starts at 0.
    db.execute(QStringLiteral("INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Total, Control) VALUES (101, 2, 1, -5, 1);"
                              "INSERT INTO ClientesXCuenta (ID_Comanda, Num_Cuenta, CveCliente, NombreCliente, IdTipoCliente)"
                              " VALUES (101, 2, 'C104', 'LUCIA NAVA', 2)"));
    const QStringList otra = busca(w, QDate(2024, 3, 15));
    EXPECT_TRUE(otra.contains(QStringLiteral("Total (LUCIA NAVA): |  |  |  |  | -$5.00 |"))) << otra.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(otra.contains(QStringLiteral("Total(MARIA TORRES): |  |  |  |  | $135.60 |")));
    EXPECT_TRUE(otra.contains(QStringLiteral("TOTAL GOLD CARD:  | $142.60 |  |  |  |  |")));
}

TEST_F(GoldCardTest, SummaryOneRowPerCustomerAndTheGrandTotal)
{
    auto* w = abre<RepGoldCard>(QStringLiteral("mnuResumenGoldCard"), QStringLiteral("RepGoldCard"));
    ASSERT_NE(w, nullptr);
    const QStringList esperadas{
        QStringLiteral("TOTAL GOLD CARD:  | $147.60 |  |  |  |  |"),
        QStringLiteral("|  |  |  |  |  |"),
        QStringLiteral("Resumen de gold card |  |  |  |  |  |"),
        QStringLiteral("Empleado | Monto |  |  |  |  |"),
        QStringLiteral("JUAN PEREZ | $12.00 |  |  |  |  |"),
        QStringLiteral("MARIA TORRES | $135.60 |  |  |  |  |"),
        QStringLiteral("|  |  |  |  |  |"),
        QStringLiteral("TOTAL | $147.60 |  |  |  |  |"),
        QStringLiteral("|  |      *********** Fin del reporte *********** |  |  |  |"),
    };
    // Nine rows after the heading: grand total, a blank, title, column titles, one row per
    // customer, a blank, the closing TOTAL and the end line.
    EXPECT_EQ(busca(w, QDate(2024, 3, 15)).mid(4), esperadas);
    // LUIS ORTIZ's check of the 14th is not of a gold card.
    EXPECT_EQ(busca(w, QDate(2024, 3, 14)).mid(4), esperadas);
    // A period without rows: 0 and the empty frame.
    const QStringList vacia = busca(w, QDate(2024, 3, 16));
    // The empty frame keeps every row but the two customer rows: the four heading rows plus seven,
    // eleven in all, with TOTAL at 0.00.
    EXPECT_TRUE(vacia.contains(QStringLiteral("TOTAL | $0.00 |  |  |  |  |")));
    EXPECT_EQ(vacia.size(), 11);
}

} // namespace
