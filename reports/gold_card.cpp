/*
 * A dated report window with a seven-column locked grid whose first four rows hold the heading.
 * condicionPeriodo turns the two dates into the view's filter. inicia cuts the grid back to the
 * heading, writes the title and the period, and adds the grand total row from the view. agregaFila
 * appends the next rows, and termina adds the end line and shows the grid. inicia opens each
 * search, and termina closes it.
 */
#include "reports/gold_card.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/montos_sql.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "reports/renglones.h"

#include <QPushButton>

namespace {

// Opens maximized, closes on Esc, prints portrait without a border, and leaves a wider left
// margin.
RepVentana::Ajustes ajustesGoldCard()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Gold Card");
    a.maximizada = true;
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 300;
    a.orientacion = grid::Orientation::Portrait;
    a.vistaSoloMargenes = RepVentana::Ajustes::MargenesVista{350, 0, false};
    return a;
}

// inicia cuts the grid back to these rows, which drops the rows of the previous search.
constexpr int kFilasEncabezado = 4;

} // namespace

// Grid rows and columns count from 1, so column c takes anchos[c - 1].
GoldCard::GoldCard(const QString& nombre, const double (&anchos)[7], QWidget* parent)
    : RepVentana(nombre, ajustesGoldCard(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"));
    grid::Grid* g = creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    g->setColumnCount(7);
    g->setRowCount(5);
    g->setColumnHeaderVisible(false);
    g->setRowHeaderVisible(false);
    g->setAllLocked(true);
    for (int c = 1; c <= 7; ++c)
        g->setColumnWidth(c, anchos[c - 1]);
    for (int c = 2; c <= 6; ++c) {
        g->setCellBold(1, c, true);
        g->setCellFontSize(1, c, 12);
    }
    // The design's spans: row 1 from column 4 across three columns, and row 2 from column 5 across
    // two.
    g->setSpan(1, 4, 1, 3);
    g->setSpan(2, 5, 1, 2);
    g->setRangeBackground(grid::CellRange{4, 1, 4, 7}, QColor(128, 128, 128));
}

// The dates are written year, month and day separated by dots, each quoted, for the view's
// fechatrabajo column.
QString GoldCard::condicionPeriodo() const
{
    return QStringLiteral(" where idtipocliente = 2 and fechatrabajo between '")
        + dtpFecha->date().toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("' AND '")
        + dtpFechaFin->date().toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('\'');
}

double GoldCard::inicia()
{
    grid::Grid* g = rejilla();
    g->setRowCount(kFilasEncabezado);
    // The title's span takes the place of the design's in row 1, so the title shows whole.
    if (g->columnSpan(1, 3) != 3)
        g->setSpan(1, 4, 1, 1);
    // The title goes into column 3, spanning three columns, and the period into row 3 below it.
    g->setCellBold(1, 3, true);
    g->setText(1, 3, QStringLiteral("REPORTE DE GOLD CARD"));
    g->setSpan(1, 3, 1, 3);
    g->setCellBold(3, 3, true);
    g->setText(3, 3, QStringLiteral("     ") + dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral(" - ") + dtpFechaFin->date().toString(QStringLiteral("dd/MM/yyyy")));
    g->setSpan(3, 3, 1, 3);

    // Summed exactly, as every amount: the total agrees with the customers' totals to the cent.
    adodb::Recordset rs = consulta(QStringLiteral(" select ") + montosql::suma(QStringLiteral("total"))
                                   + QStringLiteral(" as Monto From Vw_ReporteCortesiasEspeciales") + condicionPeriodo());
    // No record, or a NULL sum from a period without rows, gives a total of 0.
    const QVariant suma = rs.eof() ? QVariant() : rs.field(QStringLiteral("Monto")).value();
    const double total = suma.isNull() ? 0.0 : suma.toDouble();
    AgregaRenglon(*g, QStringLiteral("TOTAL GOLD CARD: "));
    EscribeMonto(*g, total);
    // Returned so that the reports built on this can use the grand total.
    return total;
}

int GoldCard::agregaFila()
{
    grid::Grid* g = rejilla();
    // With 5 rows, the new row is 6; it becomes the active cell in column 1.
    const int fila = g->rowCount() + 1;
    g->setRowCount(fila);
    g->setActiveCell(fila, 1);
    return fila;
}

// The end line goes into a fresh row after the last one written, and the grid is shown only now.
void GoldCard::termina()
{
    grid::Grid* g = rejilla();
    const int fila = agregaFila();
    g->setCellBold(fila, 3, true);
    g->setText(fila, 3, QStringLiteral("     *********** Fin del reporte ***********"));
    g->setSpan(fila, 3, 1, 3);
    pila()->showGrid();
}

