/*
 * Lays out the gold card detail. Under a title and a bold heading row, each customer gets a group
 * listing their consumptions (folio, date, manager, waiter, amount), followed by a subtotal row.
 * Rows come from Vw_ReporteCortesiasEspeciales over the period given by condicionPeriodo. They are
 * ordered by customer name and working date, so each customer's rows arrive together. inicia and
 * termina bracket the work, and agregaFila supplies each new row.
 */
#include "reports/rep_det_gold_card.h"

#include "foundation/routines/moneda.h"
#include "platform/grid/grid.h"
#include "reports/renglones.h"
#include "reports/valor_campo.h"

namespace {

// Widths of the seven grid columns, handed to GoldCard.
constexpr double kAnchos[7] = {19.12, 8.37, 12, 18.25, 19.25, 9.25, 16};

// Writes a cell as static text with the given alignment; used for the heading row and the text
// columns of each record.
void celda(grid::Grid& g, int fila, int columna, const QString& texto, Qt::Alignment alineacion)
{
    g.setCellFormat(fila, columna, grid::CellFormat::staticText());
    g.setCellAlignment(fila, columna, alineacion);
    g.setText(fila, columna, texto);
}

} // namespace

RepDetGoldCard::RepDetGoldCard(QWidget* parent) : GoldCard(QStringLiteral("RepDetGoldCard"), kAnchos, parent)
{
}

// Puts the label on a new row made by AgregaRenglon. It then draws a top border over columns 2 to
// 6 of that row and writes the amount as currency in column 6, under the record amounts.
void RepDetGoldCard::subtotal(const QString& etiqueta, double monto)
{
    grid::Grid* g = rejilla();
    AgregaRenglon(*g, etiqueta);
    const int fila = g->activeRow();
    g->setRangeBorder(grid::CellRange{fila, 2, fila, 6}, Qt::TopEdge);
    g->setCellFormat(fila, 6, grid::CellFormat::currency());
    g->setCellAlignment(fila, 6, Qt::AlignRight);
    g->setValue(fila, 6, monto);
}

void RepDetGoldCard::buscar()
{
    grid::Grid* g = rejilla();
    inicia();
    agregaFila();
    AgregaTitulo(*g, QStringLiteral("Detalle de consumos de gold card"));
    // The title spans columns 1 to 3 of its row.
    g->setSpan(g->activeRow(), 1, 1, 3);

    adodb::Recordset rs = consulta(
        QStringLiteral("select cvecliente as Clave, id_comanda, nombrecliente as Nombre,fechaTrabajo,id_Comanda,Total as Monto,"
                       " Gerente, Empleado, num_cuenta  from Vw_ReporteCortesiasEspeciales")
        + condicionPeriodo() + QStringLiteral(" order by nombrecliente,fechatrabajo"));

    const int titulos = agregaFila();
    const QStringList textos{QStringLiteral("Usuario"), QStringLiteral("Folio"), QStringLiteral("Fecha"),
                             QStringLiteral("Autorizo"), QStringLiteral("Vendedor"), QStringLiteral("Monto")};
    for (int c = 1; c <= textos.size(); ++c) {
        celda(*g, titulos, c, textos.at(c - 1), Qt::AlignHCenter);
        g->setCellBold(titulos, c, true);
    }

    // Each customer's subtotal starts at 0 and gets its row, whatever its sign.
    Moneda subtotalCliente;
    QString anterior;
    bool filasDelCliente = false;
    // A row is added before the end check, so the loop always leaves one empty row after the last
    // record.
    while (true) {
        int fila = agregaFila();
        if (rs.eof())
            break;
        celda(*g, fila, 1, QString(), Qt::AlignLeft);
        const QString nombre = rs.field(QStringLiteral("Nombre")).text();
        // The first record differs from the empty anterior unless its own name is empty.
        // filasDelCliente keeps a subtotal from being written before any record has been read.
        if (nombre != anterior) {
            if (filasDelCliente)
                subtotal(QStringLiteral("Total (") + anterior + QStringLiteral("):"), subtotalCliente.aDouble());
            subtotalCliente = Moneda();
            // The new customer's name goes on the new last row, two rows below the one agregaFila
            // just added. This sets the group apart from the one before it, and the name row also
            // carries the customer's first record.
            g->setRowCount(g->rowCount() + 2);
            fila = g->rowCount();
            g->setActiveCell(fila, 1);
            anterior = nombre;
            g->setText(fila, 1, nombre);
        }
        filasDelCliente = true;
        celda(*g, fila, 2, rs.field(QStringLiteral("id_comanda")).text(), Qt::AlignRight);
        // The date is shown with slashes: every dot in the field text becomes '/'.
        celda(*g, fila, 3, rs.field(QStringLiteral("FechaTrabajo")).text().replace(QLatin1Char('.'), QLatin1Char('/')),
              Qt::AlignLeft);
        celda(*g, fila, 4, rs.field(QStringLiteral("Gerente")).text(), Qt::AlignLeft);
        celda(*g, fila, 5, rs.field(QStringLiteral("Empleado")).text(), Qt::AlignLeft);
        const double monto = numeroCampo(rs, QStringLiteral("Monto"));
        g->setCellFormat(fila, 6, grid::CellFormat::currency());
        g->setCellAlignment(fila, 6, Qt::AlignRight);
        g->setValue(fila, 6, monto);
        // The running sum is kept in Moneda and reset to zero at each new customer, so each
        // subtotal covers only that customer's rows.
        subtotalCliente += Moneda::deDouble(monto);
        rs.moveNext();
    }
    // The last customer's subtotal is written only when at least one record was read; an empty
    // period gives no subtotal row.
    if (filasDelCliente)
        subtotal(QStringLiteral("Total(") + anterior + QStringLiteral("):"), subtotalCliente.aDouble());
    termina();
}
