// The payment details report, on the shared sales data set.
#include "foundation/forms/date_box.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/rep_pagos.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QPushButton>
#include <QTest>

namespace {

// Test fixture for the payment details report. It opens the window from its menu entry and presses
// search with whatever period the window holds. It then reads the whole grid back, heading
// included, and can check that a row is ruled underneath.
class Pagos : public ReportesDb {
protected:
    // Can return null, which is why every test asserts on the pointer before using it.
    RepPagos* abrePagos() { return abre<RepPagos>(QStringLiteral("mnuRepPagos"), QStringLiteral("RepPagos")); }
    // A second call reads the grid again from row 1, so its result shows whether a search replaced
    // the earlier rows or appended to them.
    QStringList busca(RepPagos* w)
    {
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        return filasRejilla(w->rejilla());
    }
    // True only when every column of the row has a bottom edge; one column without it fails the
    // row. On a grid with no columns the loop does not run and the result is true.
    static bool lineaInferior(const grid::Grid* g, int renglon)
    {
        for (int c = 1; c <= g->columnCount(); ++c)
            if (!(g->cellBorder(renglon, c).edges & Qt::BottomEdge))
                return false;
        return true;
    }
};

// The heading block of the design, rows 1 to 9.
const QStringList kEncabezado{
    QStringLiteral("                           INFORME DE DETALLES DE PAGO |  |  |  |  | "),
    QStringLiteral(" |  |         15/03/2024 - 15/03/2024 |  |  | "),
    QStringLiteral(" |  |  |  |  | "),
    QStringLiteral(" |  |  |  |  | "),
    QStringLiteral(" |  |  |  |  | "),
    QStringLiteral(" | ********PAGOS******** |  |  |  | "),
    QStringLiteral(" | *******RESUMEN******* |  |  |  | "),
    QStringLiteral("Forma de Pago | Cantidad | Monto | Propina | Total | %Total"),
    QStringLiteral(" |  |  |  |  | "),
};

TEST_F(Pagos, PaymentsAndCourtesiesPerTypeWithTheirShares)
{
    RepPagos* w = abrePagos();
    ASSERT_NE(w, nullptr);
    // The end date starts on 15/03/2024, the shared data set's sales day, so the first search
    // needs no dates set.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Informe de Detalles de Pago(Pago)"));
    EXPECT_EQ(w->dtpFechaFin->date(), QDate(2024, 3, 15));
    const QStringList filas = busca(w);
    // A tip left empty counts as 0: the cash payment of 35.60 stays in every figure.
    const QStringList esperadas = kEncabezado + QStringList{
        QStringLiteral("EFECTIVO | 2 | $47.60 | $2.00 | $49.60 | 30.13%"),
        QStringLiteral("TARJETA | 1 | $100.00 | $15.00 | $115.00 | 69.87%"),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral("Total de Pagos | 3 | $147.60 | $17.00 | $164.60 | 100.00%"),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" | *****CORTESIAS****** |  |  |  | "),
        QStringLiteral(" | *****RESUMEN******* |  |  |  | "),
        QStringLiteral("Tipo de Cortesia | Cantidad | Monto | %Total |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral("GERENCIA | 1 | $20.00 | 100.00% |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral("Cortesias Totales | 1 | $20.00 | 100.00% |  | "),
    };
    EXPECT_EQ(filas, esperadas) << filas.join(QLatin1Char('\n')).toStdString();
    const grid::Grid* g = w->rejilla();
    EXPECT_FALSE(g->isColumnHeaderVisible());
    // The gray fill of the heading block at row 4, column 6.
    EXPECT_EQ(g->cellBackground(4, 6), QColor(128, 128, 128));
    // Rows 8 and 19 hold the column titles of the payments and courtesies blocks. Rows 12 and 22
    // are the blank rows just above each total.
    for (int r : {8, 12, 19, 22})
        EXPECT_TRUE(lineaInferior(g, r)) << r;
    // Row 13 is "Total de Pagos": bold across all six columns.
    for (int c = 1; c <= 6; ++c)
        EXPECT_TRUE(g->cellFont(13, c).bold()) << c;
    // Row 23 is "Cortesias Totales", whose figures reach only column 4.
    EXPECT_TRUE(g->cellFont(23, 1).bold() && g->cellFont(23, 4).bold());
    // Row 10, the EFECTIVO row, is a plain data row and is not bold.
    EXPECT_FALSE(g->cellFont(10, 1).bold());

    // A second search replaces the rows below the heading; 14/03 adds the check of that day.
    w->dtpFecha->setDate(QDate(2024, 3, 14));
    // The same 23 rows as the one-day search: 9 heading rows plus 14 below them. Nothing is
    // appended to the earlier result.
    const QStringList dosDias = busca(w);
    ASSERT_EQ(dosDias.size(), 23);
    EXPECT_EQ(dosDias.mid(0, 9).count(QStringLiteral("Forma de Pago | Cantidad | Monto | Propina | Total | %Total")), 1);
    // The cash of the 14th adds 23.20 and a tip of 1.00. The share is 73.80 / 188.80 = 39.09%.
    EXPECT_EQ(dosDias.at(9), QStringLiteral("EFECTIVO | 3 | $70.80 | $3.00 | $73.80 | 39.09%"));
    // 147.60 + 23.20 = 170.80 in payments, and 17.00 + 1.00 = 18.00 in tips.
    EXPECT_EQ(dosDias.at(12), QStringLiteral("Total de Pagos | 4 | $170.80 | $18.00 | $188.80 | 100.00%"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Pagos, AnEmptyPeriodGivesTheEmptyLayout)
{
    RepPagos* w = abrePagos();
    ASSERT_NE(w, nullptr);
    // A filled grid first, so the empty layout below has to replace real rows.
    busca(w);
    // A start after the end selects nothing, as a day without sales does.
    w->dtpFecha->setDate(QDate(2024, 3, 16));
    QStringList encabezado = kEncabezado;
    // The heading prints the period as entered, even when it is reversed.
    encabezado[1] = QStringLiteral(" |  |         16/03/2024 - 15/03/2024 |  |  | ");
    const QStringList vacia = encabezado + QStringList{
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral("Total de Pagos |  |  |  | $0.00 | 0.00%"),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" | *****CORTESIAS****** |  |  |  | "),
        QStringLiteral(" | *****RESUMEN******* |  |  |  | "),
        QStringLiteral("Tipo de Cortesia | Cantidad | Monto | %Total |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral(" |  |  |  |  | "),
        QStringLiteral("Cortesias Totales | 0 | $0.00 | 0.00% |  | "),
    };
    EXPECT_EQ(busca(w), vacia);
    // In the empty layout row 10 is the blank row above "Total de Pagos", which still carries the
    // line under it.
    EXPECT_TRUE(lineaInferior(w->rejilla(), 10));
    // Row 19 is the blank row above "Cortesias Totales" in the empty layout.
    EXPECT_TRUE(lineaInferior(w->rejilla(), 19));

    // Amounts and tips adding up to 0: 0 % rows and a 0 % sum.
    w->dtpFecha->setDate(QDate(2024, 3, 15));
    // Every amount becomes 0 and every tip NULL, so each share is taken over a total of zero. The
    // rows below show that this gives 0.00% and no error box.
    db.execute(QStringLiteral("UPDATE Pago SET Monto_Pago=0, Propina=NULL; UPDATE Cortesia SET Monto=0"));
    const QStringList ceros = busca(w);
    // Index 9 is row 10: the rows still count the payments, but all figures are zero.
    EXPECT_EQ(ceros.at(9), QStringLiteral("EFECTIVO | 2 | $0.00 | $0.00 | $0.00 | 0.00%"));
    EXPECT_EQ(ceros.at(12), QStringLiteral("Total de Pagos | 3 | $0.00 | $0.00 | $0.00 | 0.00%"));
    EXPECT_EQ(ceros.last(), QStringLiteral("Cortesias Totales | 1 | $0.00 | 0.00% |  | "));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(Pagos, SearchingFromThePreviewShowsTheGridAndThePrintCarriesTheCompanyLineOnce)
{
    RepPagos* w = abrePagos();
    ASSERT_NE(w, nullptr);
    // The click must succeed and must leave the preview shown, so the search below starts from the
    // preview.
    ASSERT_TRUE(click(21));
    EXPECT_TRUE(w->pila()->isPreviewShown());
    busca(w);
    // Searching switches the stack back from the preview to the grid.
    EXPECT_FALSE(w->pila()->isPreviewShown());

    // A first print before the one checked, so the company line must not pile up from one print to
    // the next.
    imprime(w, QStringLiteral("primera.pdf"));
    const QStringList paginas = imprime(w, QStringLiteral("pagos.pdf"));
    ASSERT_EQ(paginas.size(), 1) << "pdftotext (poppler-utils) read nothing";
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("INFORME DE DETALLES DE PAGO")));
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("Cortesias Totales")));
    // The footer carries the date and time and "page 1 of 1".
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1")));
    EXPECT_FALSE(w->rejilla()->printSettings().printBorder);
    EXPECT_EQ(w->rejilla()->printSettings().orientation, grid::Orientation::Portrait);
}

TEST_F(Pagos, EscClosesTheWindow)
{
    // The QPointer turns null once the window is deleted, which is what the check at the end
    // reads.
    QPointer<RepPagos> w = abrePagos();
    ASSERT_NE(w, nullptr);
    w->dtpFecha->setFocus();
    QTest::keyClick(w->dtpFecha, Qt::Key_Escape);
    // Deletion through deleteLater happens only when deferred-delete events are processed, so they
    // are flushed before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

}

} // namespace
