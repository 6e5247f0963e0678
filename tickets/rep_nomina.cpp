/*
 * Base of a report window whose grid is built cell by cell, top to bottom. The constructor adds
 * the two period dates, the search button and a seven-column grid with a grey fourth row. A
 * derived search calls encabezado first, since it cuts the grid back to its heading rows and drops
 * the last search's rows. It then calls totalesPeriodo and appends its own sections.
 * AgregaRenglon, renglonVacio and renglonTitulos append rows. numero and lineaTotal then default
 * to the last row, so each must follow the call that adds its row.
 */
#include "tickets/rep_nomina.h"

#include "foundation/forms/date_box.h"
#include "platform/decimal/decimal.h"
#include "platform/grid/grid.h"
#include "reports/renglones.h"
#include "tickets/sql_horas.h"

#include <QLabel>


namespace {

constexpr int kColumnas = 7;
// Rows 1 to 4 form the heading block, and every search's own rows start at row 5.
constexpr int kRenglonesEncabezado = 4;

QString textoFecha(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

RepNomina::RepNomina(const QString& nombre, const Ajustes& ajustes, QWidget* parent) : RepVentana(nombre, ajustes, parent)
{
    dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha Inicio:"));
    dtpFechaFin = agregaFecha(QStringLiteral("dtpFechaFin"), QStringLiteral("Fecha Fin:"));
    // Each label of the selection frame is renamed by its buddy: the one tied to dtpFecha becomes
    // Label1, and every other label becomes Label2.
    for (QLabel* etiqueta : FraSeleccion->findChildren<QLabel*>())
        etiqueta->setObjectName(etiqueta->buddy() == dtpFecha ? QStringLiteral("Label1") : QStringLiteral("Label2"));
    agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"));

    grid::Grid* sprDatos = creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
    sprDatos->setColumnCount(kColumnas);
    sprDatos->setRowCount(kRenglonesEncabezado);
    const double anchos[kColumnas] = {29.75, 13, 12, 13.62, 16, 15.5, 16};
    for (int c = 1; c <= kColumnas; ++c)
        sprDatos->setColumnWidth(c, anchos[c - 1]);
    // Row 1, columns 2 to 6, is styled large and bold beforehand, so the title that encabezado
    // writes at column 3 takes that font.
    for (int c = 2; c <= 6; ++c) {
        sprDatos->setCellBold(1, c, true);
        sprDatos->setCellFontSize(1, c, 16);
    }
    sprDatos->setRangeBackground({4, 1, 4, kColumnas}, QColor(128, 128, 128));
    sprDatos->setColumnHeaderVisible(false);
    sprDatos->setRowHeaderVisible(false);
}

QDate RepNomina::desde() const
{
    return dtpFecha->date();
}

QDate RepNomina::hasta() const
{
    return dtpFechaFin->date();
}

void RepNomina::encabezado(const QString& tituloReporte, bool tituloNegrita, int filaPeriodo)
{
    grid::Grid* g = rejilla();
    // Cutting to the heading count drops every row of the previous search, so what follows is
    // appended from row 5 again.
    g->setRowCount(kRenglonesEncabezado);
    g->setText(1, 3, tituloReporte);
    if (tituloNegrita)
        g->setCellBold(1, 3, true);
    g->setSpan(1, 3, 1, 3);
    g->setCellBold(filaPeriodo, 3, true);
    // The period reads as the start date, a dash and the end date, in dd/MM/yyyy, after five
    // spaces.
    g->setText(filaPeriodo, 3, QStringLiteral("     ") + textoFecha(desde()) + QStringLiteral(" - ") + textoFecha(hasta()));
    g->setSpan(filaPeriodo, 3, 1, 3);
}

RepNomina::Totales RepNomina::totalesPeriodo()
{
    adodb::Recordset rs = consulta(sqlhoras::totales(desde(), hasta()));
    Totales t;
    // With no record, all totals stay 0, and the divisors then divide by 1.
    if (!rs.eof()) {
        t.costo = rs.value(QStringLiteral("Costo")).toDouble();
        t.minutos = rs.value(QStringLiteral("Minutos")).toDouble();
        t.entradas = rs.value(QStringLiteral("Empleados")).toLongLong();
    }
    // Hours are minutes over 60, rounded to 2 places: 125 minutes gives 2.08.
    t.horas = decimal::round(t.minutos / 60, 2);

    grid::Grid& g = *rejilla();
    AgregaRenglon(g, QStringLiteral("COSTO TOTAL"));
    EscribeMonto(g, t.costo);
    AgregaRenglon(g, QStringLiteral("TOTAL HORAS"));
    // numero writes to the last row, so each value lands on the row that AgregaRenglon has just
    // added.
    numero(2, t.horas);
    AgregaRenglon(g, QStringLiteral("EMPLEADOS QUE CHECARON"));
    // The count is shown with no decimals.
    numero(2, double(t.entradas), 0);
    return t;
}

void RepNomina::renglonVacio()
{
    // An empty row is made by growing the row count by one.
    rejilla()->setRowCount(rejilla()->rowCount() + 1);
}

void RepNomina::titulo(const QString& texto)
{
    AgregaTitulo(*rejilla(), texto);
    // The span is set on the grid's last row.
    rejilla()->setSpan(rejilla()->rowCount(), 1, 1, 3);
}

void RepNomina::renglonTitulos(const QStringList& titulos)
{
    grid::Grid* g = rejilla();
    renglonVacio();
    // The captions go on the empty row that renglonVacio has just added.
    const int fila = g->rowCount();
    for (int c = 1; c <= titulos.size(); ++c) {
        if (titulos.at(c - 1).isEmpty())
            continue;
        g->setText(fila, c, titulos.at(c - 1));
        g->setCellAlignment(fila, c, Qt::AlignHCenter);
        g->setCellBold(fila, c, true);
    }
}

void RepNomina::lineaTotal(int desdeColumna, int hastaColumna, int fila)
{
    // A row of 0 means the grid's current last row.
    if (fila == 0)
        fila = rejilla()->rowCount();
    rejilla()->setRangeBorder({fila, desdeColumna, fila, hastaColumna}, Qt::TopEdge, Qt::black, Qt::SolidLine);
}

void RepNomina::numero(int columna, double valor, int decimales, Qt::Alignment alineacion)
{
    numeroEn(rejilla()->rowCount(), columna, valor, decimales, alineacion);
}

void RepNomina::numeroEn(int fila, int columna, double valor, int decimales, Qt::Alignment alineacion)
{
    grid::Grid* g = rejilla();
    g->setCellFormat(fila, columna, grid::CellFormat::number(decimales));
    g->setCellAlignment(fila, columna, alineacion);
    g->setValue(fila, columna, valor);
}
