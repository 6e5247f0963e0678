/*
 * Builds a payment report window: the constructor lays out a fixed heading block once, and each
 * search writes the payments per payment type and then the courtesies per courtesy type below it,
 * each section closed by its totals row. Rows are only ever appended through agregaRenglon, so
 * each section starts where the one before it ended, and the order pagos then cortesias in buscar
 * fixes the layout. Money is summed in Moneda, and the shares are worked out in a second pass over
 * each recordset, once its grand total is known.
 */
#include "reports/rep_pagos.h"

#include "foundation/forms/date_box.h"
#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/moneda.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"

#include <QLabel>

namespace {

// The six columns hold the payment or courtesy type, count, amount, tip, total and share; the
// courtesy section uses only the first four, with its share in column 4.
constexpr int kColumnas = 6;
// Rows 1 to 9 are the heading and row 10 is the first data row; each search cuts the grid back to
// these nine rows before writing.
constexpr int kEncabezado = 9;

RepVentana::Ajustes ajustesPagos()
{
    RepVentana::Ajustes a;
    a.titulo = QStringLiteral("Informe de Detalles de Pago(Pago)");
    a.maximizada = true;
    a.escCierra = true;
    a.vistaOcultaAlActivar = true;
    a.encabezado = RepVentana::Encabezado::LineaEmpresa;
    a.bordeImpresion = false;
    a.margenSuperior = 100;
    a.margenInferior = 100;
    a.margenIzquierdo = 100;
    a.margenDerecho = 100;
    a.orientacion = grid::Orientation::Portrait;
    // The preview only turns the print border off: it shows the set-up of the last print.
    a.vistaConAjustes = false;
    return a;
}

// Reads a named column as a double; a NULL converts to 0.0, so a missing sum counts as nothing.
double numero(const adodb::Recordset& rs, const char* campo)
{
    return rs.field(QLatin1String(campo)).value().toDouble();
}

// The share of a total in percent, divided exactly and rounded once to the two places shown; 0 for a
// total of 0.
double porcentaje(double parte, const Moneda& total)
{
    return Moneda::deDouble(parte).porcentajeDe(total, 2).value_or(Moneda()).aDouble();
}

} // namespace

RepPagos::RepPagos(QWidget* parent) : RepVentana(QStringLiteral("RepPagos"), ajustesPagos(), parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    // Each label in the selection frame is named after the date it labels: the one whose buddy is
    // dtpFecha becomes Label1 and any other becomes Label2. The search button, added afterwards,
    // has no label.
    for (QLabel* etiqueta : FraSeleccion->findChildren<QLabel*>())
        etiqueta->setObjectName(etiqueta->buddy() == dtpFecha ? QStringLiteral("Label1") : QStringLiteral("Label2"));
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"));

    grid::Grid* fpsDatos = creaRejilla(QStringLiteral("fpsDatos"), QStringLiteral("fpsVista"));
    fpsDatos->setColumnCount(kColumnas);
    fpsDatos->setRowCount(kEncabezado + 1);
    fpsDatos->setColumnHeaderVisible(false);
    fpsDatos->setRowHeaderVisible(false);
    for (int c = 1; c <= kColumnas; ++c)
        fpsDatos->setColumnWidth(c, 15);
    // The title spans columns 1 to 5 of row 1, and the leading spaces push it toward the middle of
    // that span.
    fpsDatos->setSpan(1, 1, 1, 5);
    fpsDatos->setText(1, 1, QString(27, QLatin1Char(' ')) + QStringLiteral("INFORME DE DETALLES DE PAGO"));
    fpsDatos->setCellBold(1, 1, true);
    fpsDatos->setCellFontSize(1, 1, 14);
    fpsDatos->setRowHeight(1, 22);
    // Columns 3 and 4 of row 2 form one cell, which buscar fills with the date range.
    fpsDatos->setSpan(2, 3, 1, 2);
    // Row 4 is a grey bar across all six columns, and row 5 is a thin gap under it.
    fpsDatos->setRangeBackground({4, 1, 4, kColumnas}, QColor(128, 128, 128));
    fpsDatos->setRowHeight(5, 4);
    banda(6, QStringLiteral("********PAGOS********"));
    banda(7, QStringLiteral("*******RESUMEN*******"));
    const QStringList titulos{QStringLiteral("Forma de Pago"), QStringLiteral("Cantidad"), QStringLiteral("Monto"),
                              QStringLiteral("Propina"),       QStringLiteral("Total"),    QStringLiteral("%Total")};
    for (int c = 1; c <= kColumnas; ++c) {
        fpsDatos->setText(8, c, titulos.at(c - 1));
        fpsDatos->setCellAlignment(8, c, c == 1 ? Qt::AlignLeft : Qt::AlignRight);
    }
    fpsDatos->setRangeBold({8, 1, 8, kColumnas}, true);
    lineaInferior(8);
    fpsDatos->setAllLocked(true);
    // The border is also turned off in the grid's own settings. The preview does not apply the
    // window's settings (vistaConAjustes is false), so it shows these settings until a print sets
    // others.
    grid::PrintSettings s = fpsDatos->printSettings();
    s.printBorder = false;
    fpsDatos->setPrintSettings(s);
}

int RepPagos::agregaRenglon()
{
    grid::Grid* fpsDatos = rejilla();
    // Example: with 12 rows the new row is 13, and its first cell becomes the active one.
    const int renglon = fpsDatos->rowCount() + 1;
    fpsDatos->setRowCount(renglon);
    fpsDatos->setActiveCell(renglon, 1);
    return renglon;
}

// A banner centred on column 3, over its neighbours, which stay empty: it is wider than a column.
void RepPagos::banda(int renglon, const QString& texto)
{
    grid::Grid* fpsDatos = rejilla();
    fpsDatos->setSpan(renglon, 2, 1, 3);
    fpsDatos->setCellFormat(renglon, 2, grid::CellFormat::staticText());
    fpsDatos->setText(renglon, 2, texto);
    fpsDatos->setCellAlignment(renglon, 2, Qt::AlignHCenter);
}

void RepPagos::lineaInferior(int renglon)
{
    rejilla()->setRangeBorder({renglon, 1, renglon, kColumnas}, Qt::BottomEdge, Qt::black, Qt::SolidLine);
}

void RepPagos::buscar()
{
    grid::Grid* fpsDatos = rejilla();
    // Cutting back to the nine heading rows and then growing by one leaves a single row 10 for
    // pagos to write its first payment into, whatever the last search left below the heading.
    fpsDatos->setRowCount(kEncabezado);
    fpsDatos->setRowCount(kEncabezado + 1);
    fpsDatos->setCellBold(2, 3, true);
    fpsDatos->setText(2, 3, QString(8, QLatin1Char(' ')) + dtpFecha->date().toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(" - ") + dtpFechaFin->date().toString(QStringLiteral("dd/MM/yyyy")));
    // Both sections read the same period, filtered on the working date of the check.
    const QString periodo = fechatrabajo::periodo(dtpFecha->date(), dtpFechaFin->date(), QStringLiteral("COM.Fecha_Trabajo"));
    // pagos must run first, because cortesias appends its section under whatever rows the payments
    // took.
    pagos(periodo);
    cortesias(periodo);
}

// Two passes: the rows and their grand total first, then each row's share of it. A tip or amount
// that is missing counts as 0, and a payment type gone is named under its key, so that its payment
// stays in every figure.
void RepPagos::pagos(const QString& periodo)
{
    grid::Grid* fpsDatos = rejilla();
    adodb::Recordset rs = consulta(
        QStringLiteral("SELECT ")
        + desconocido::nombre(QStringLiteral("TP.ID_Tipo_Pago"), QStringLiteral("TP.Nombre_Tipo_Pago"), QStringLiteral("PAG.ID_Tipo_Pago"))
        + QStringLiteral(" AS Nombre_Tipo_Pago,COUNT(PAG.ID_Tipo_Pago) AS ContID,IFNULL(")
        + montosql::suma(QStringLiteral("PAG.Monto_Pago")) + QStringLiteral(",0) AS SumaMontos,IFNULL(")
        + montosql::suma(QStringLiteral("PAG.Propina")) + QStringLiteral(",0) AS SumaPropinas,")
        + montosql::suma(QStringLiteral("IFNULL(PAG.Propina,0)+IFNULL(PAG.Monto_Pago,0)"))
        + QStringLiteral(" AS Total "
                       "FROM Comanda COM JOIN Pago PAG ON COM.ID_Comanda=PAG.ID_Comanda "
                       "LEFT JOIN Tipo_Pago TP ON PAG.ID_Tipo_Pago=TP.ID_Tipo_Pago WHERE")
        + periodo + QStringLiteral(" GROUP BY PAG.ID_Tipo_Pago ORDER BY 1 COLLATE NOCASE"));

    // primero is the grid's last row, which is empty. Each payment is written into the last row
    // and a new empty row is then appended, so with two payment types rows 10 and 11 are filled
    // and row 12 stays empty.
    const int primero = fpsDatos->rowCount();
    double cantidad = 0;
    Moneda granTotal, montos, propinas;
    for (; !rs.eof(); rs.moveNext()) {
        const int r = fpsDatos->rowCount();
        fpsDatos->setCellFormat(r, 1, grid::CellFormat::staticText());
        fpsDatos->setText(r, 1, rs.field(0).value().toString());
        fpsDatos->setCellFormat(r, 2, grid::CellFormat::staticText());
        fpsDatos->setCellAlignment(r, 2, Qt::AlignRight);
        fpsDatos->setText(r, 2, QString::number(rs.field(1).value().toLongLong()));
        const double valores[] = {numero(rs, "SumaMontos"), numero(rs, "SumaPropinas"), numero(rs, "Total")};
        for (int c = 3; c <= 5; ++c) {
            fpsDatos->setCellFormat(r, c, grid::CellFormat::currency());
            fpsDatos->setValue(r, c, valores[c - 3]);
        }
        cantidad += rs.field(1).value().toDouble();
        // The sums are kept in Moneda, the type porcentaje divides by, rather than in doubles.
        montos += Moneda::deDouble(valores[0]);
        propinas += Moneda::deDouble(valores[1]);
        granTotal += Moneda::deDouble(valores[2]);
        agregaRenglon();
    }
    // The total's share is that of the exact sum, 100 % whenever it is not 0, not the sum of the
    // rounded shares above it.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    // The second pass starts at primero again, so each share lands on the row its payment was
    // written to. Totals of 300.00 and 100.00 give 75 and 25; three totals of 100.00 give 33.33
    // each.
    for (int r = primero; !rs.eof(); rs.moveNext(), ++r) {
        const double parte = porcentaje(numero(rs, "Total"), granTotal);
        fpsDatos->setCellFormat(r, 6, grid::CellFormat::percent());
        fpsDatos->setValue(r, 6, parte);
    }
    // This underlines the empty row after the last payment, which sets the rows apart from the
    // totals row.
    lineaInferior(fpsDatos->rowCount());

    const int total = agregaRenglon();
    fpsDatos->setText(total, 1, QStringLiteral("Total de Pagos"));
    // With no payments, the count, amount and tip cells of the totals row stay empty. The total
    // and share cells are still written, from a grand total that nothing was added to.
    if (rs.recordCount() > 0) {
        fpsDatos->setCellFormat(total, 2, grid::CellFormat::staticText());
        fpsDatos->setCellAlignment(total, 2, Qt::AlignRight);
        fpsDatos->setText(total, 2, QString::number(cantidad, 'f', 0));
        fpsDatos->setCellFormat(total, 3, grid::CellFormat::currency());
        fpsDatos->setValue(total, 3, montos.aDouble());
        fpsDatos->setCellFormat(total, 4, grid::CellFormat::currency());
        fpsDatos->setValue(total, 4, propinas.aDouble());
    }
    fpsDatos->setCellFormat(total, 5, grid::CellFormat::currency());
    fpsDatos->setCellAlignment(total, 5, Qt::AlignRight);
    fpsDatos->setValue(total, 5, granTotal.aDouble());
    fpsDatos->setCellFormat(total, 6, grid::CellFormat::percent());
    fpsDatos->setCellAlignment(total, 6, Qt::AlignRight);
    fpsDatos->setValue(total, 6, porcentaje(granTotal.aDouble(), granTotal));
    fpsDatos->setRangeBold({total, 1, total, kColumnas}, true);
}

void RepPagos::cortesias(const QString& periodo)
{
    grid::Grid* fpsDatos = rejilla();
    // Four rows are added as a gap after the payment totals. The last of them holds the CORTESIAS
    // banner, the next row the RESUMEN banner and the one after the column titles. Example:
    // payment totals on row 13 put the banners on rows 17 and 18 and the titles on row 19.
    fpsDatos->setRowCount(fpsDatos->rowCount() + 4);
    int r = fpsDatos->rowCount();
    fpsDatos->setActiveCell(r, 3);
    banda(r, QStringLiteral("*****CORTESIAS******"));
    banda(agregaRenglon(), QStringLiteral("*****RESUMEN*******"));
    r = agregaRenglon();
    const QStringList titulos{QStringLiteral("Tipo de Cortesia"), QStringLiteral("Cantidad"), QStringLiteral("Monto"),
                              QStringLiteral("%Total")};
    for (int c = 1; c <= titulos.size(); ++c) {
        fpsDatos->setText(r, c, titulos.at(c - 1));
        fpsDatos->setCellBold(r, c, true);
        if (c > 1)
            fpsDatos->setCellAlignment(r, c, Qt::AlignRight);
    }
    lineaInferior(r);
    // encima is an empty row under the titles. Each courtesy row is appended before it is written,
    // so the first one lands on encima + 1, which is where the share pass below starts.
    const int encima = agregaRenglon();
    // Switches the stack back to the grid, so a search made while the preview is shown ends on the
    // grid.
    pila()->showGrid();

    // Each courtesy rounded before it is added; courtesies of voided items do not count.
    adodb::Recordset rs = consulta(
        QStringLiteral("SELECT ")
        + desconocido::nombre(QStringLiteral("TC.ID_Tipo_Cortesia"), QStringLiteral("TC.Nombre_Tipo_Cortesia"),
                              QStringLiteral("COR.ID_Tipo_Cortesia"))
        + QStringLiteral(" AS Nombre_Tipo_Cortesia,COUNT(COR.ID_ProductosXCuenta) AS Cantidad,IFNULL(")
        + montosql::suma(QStringLiteral("Redondear(COR.Monto)"))
        + QStringLiteral(",0) AS Monto "
                       "FROM Comanda COM JOIN ProductosXCuenta PXC ON PXC.ID_Comanda=COM.ID_Comanda "
                       "JOIN Cortesia COR ON COR.ID_ProductosXCuenta=PXC.ID_ProductosXCuenta "
                       "LEFT JOIN Tipo_Cortesia TC ON COR.ID_Tipo_Cortesia=TC.ID_Tipo_Cortesia "
                       "WHERE PXC.ID_Tipo_Anulacion IS NULL AND")
        + periodo + QStringLiteral(" GROUP BY COR.ID_Tipo_Cortesia ORDER BY 1 COLLATE NOCASE"));
    double cantidad = 0;
    Moneda monto;
    for (; !rs.eof(); rs.moveNext()) {
        r = agregaRenglon();
        fpsDatos->setText(r, 1, rs.field(0).value().toString());
        fpsDatos->setCellAlignment(r, 2, Qt::AlignRight);
        fpsDatos->setText(r, 2, QString::number(rs.field(1).value().toLongLong()));
        fpsDatos->setCellFormat(r, 3, grid::CellFormat::currency());
        fpsDatos->setValue(r, 3, numero(rs, "Monto"));
        cantidad += rs.field(1).value().toDouble();
        monto += Moneda::deDouble(numero(rs, "Monto"));
    }
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        for (int fila = encima + 1; !rs.eof(); rs.moveNext(), ++fila) {
            const double parte = porcentaje(numero(rs, "Monto"), monto);
            fpsDatos->setCellFormat(fila, 4, grid::CellFormat::percent());
            fpsDatos->setValue(fila, 4, parte);
        }
    }
    // An empty, underlined row closes the courtesy list before its totals.
    lineaInferior(agregaRenglon());

    // Unlike the payment totals, this row is written whole even when there are no courtesies; its
    // count then shows 0.
    r = agregaRenglon();
    fpsDatos->setText(r, 1, QStringLiteral("Cortesias Totales"));
    fpsDatos->setCellAlignment(r, 2, Qt::AlignRight);
    fpsDatos->setText(r, 2, QString::number(cantidad, 'f', 0));
    fpsDatos->setCellFormat(r, 3, grid::CellFormat::currency());
    fpsDatos->setValue(r, 3, monto.aDouble());
    // Our percent cell holds the percentage itself, as the rows above do.
    fpsDatos->setCellFormat(r, 4, grid::CellFormat::percent());
    fpsDatos->setValue(r, 4, porcentaje(monto.aDouble(), monto));
    fpsDatos->setRangeBold({r, 1, r, 4}, true);
}
