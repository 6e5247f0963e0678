/*
 * Test fixture helpers for report tests. Setup seeds the database with sales data and registers
 * procedures; the report fixture also opens the main window for user 1 with report permissions.
 * Tests then open report windows through the menu and press toolbar buttons. They read results
 * back as plain text: grid rows, visible headers, text extracted from printed PDFs, per-page
 * painted text, temporary table names and query rows. Because every result is a string or string
 * list, tests can compare it directly.
 */
#include "tests/reports/reportes_fixture.h"

#include "foundation/database/cls_ado.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/mdi_principal.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/grid/page_composer.h"
#include "reports/ventanas_reportes.h"
#include "schema/procedimientos.h"
#include "tests/foundation/forms/typing.h"

#include <QAction>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTableWidget>

// Builds one string per row, with cells joined by " | ". Nulls become NULL, doubles get two
// decimals and datetimes get a fixed format. For example, a row (3, 2.5, null) becomes "3 | 2.50 |
// NULL".
QStringList filasDe(adodb::Connection& conexion, const QString& sql)
{
    QStringList out;
    adodb::Recordset rs = conexion.execute(sql);
    // A null recordset gives an empty list.
    for (; !rs.isNull() && !rs.eof(); rs.moveNext()) {
        QStringList celdas;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.field(i).value();
            if (v.isNull())
                celdas << QStringLiteral("NULL");
            else if (v.typeId() == QMetaType::Double)
                celdas << QString::number(v.toDouble(), 'f', 2);
            else if (v.typeId() == QMetaType::QDateTime)
                celdas << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                celdas << v.toString();
        }
        out << celdas.join(QStringLiteral(" | "));
    }
    return out;
}

void DatosVentasDb::SetUp()
{
    // The base SetUp runs first so that db exists before the data is loaded and the procedures are
    // registered.
    CentralDbFixture::SetUp();
    datosventas::carga(db);
    registraProcedimientos();
}

void ReportesDb::SetUp()
{
    // The clock is fixed before the main window is set up, so code that reads the current time
    // sees 2024-03-15 12:00.
    appclock::setNow(QDateTime(QDate(2024, 3, 15), QTime(12, 0, 0)));
    MainWindowDb::SetUp();
    datosventas::carga(db);
    // User 1 must join this group before openMain(1) so the report menu items are granted at
    // login.
    join(1, addGroup(QStringLiteral("REPORTES"), true,
                     {QStringLiteral("REPORTES"), QStringLiteral("REPPAGOS"), QStringLiteral("REPANULACION"),
                      QStringLiteral("REPPMIX"), QStringLiteral("REPVENTAS"), QStringLiteral("REPESPECIALES"),
                      QStringLiteral("REPARTICULOSXEMPL"), QStringLiteral("REPLISTADEPRECIOS")}));
    registraProcedimientos();
    registraVentanasReportes();
    openMain(1);
    // If the main window is not active, this assertion stops SetUp early.
    ASSERT_TRUE(muestraActiva(main));
}

void ReportesDb::TearDown()
{
    MainWindowDb::TearDown();
}

QWidget* ReportesDb::abreVentana(const QString& item, const QString& ventana)
{
    QAction* accion = main->menuItem(item);
    // Returns nullptr when the menu item is missing or hidden.
    if (!accion || !accion->isVisible())
        return nullptr;
    accion->trigger();
    // Processing events lets the triggered action create its window before the registry lookup.
    QApplication::processEvents();
    return WindowRegistry::find(ventana);
}

bool ReportesDb::click(int boton)
{
    // toolbarButton must return an action, since it is dereferenced. Returns false without
    // triggering when the button is hidden or disabled.
    QAction* accion = main->toolbarButton(boton);
    if (!accion->isVisible() || !accion->isEnabled())
        return false;
    accion->trigger();
    return true;
}

bool ReportesDb::botonVisible(int boton) const
{
    return main->toolbarButton(boton)->isVisible();
}

QStringList ReportesDb::filasRejilla(const grid::Grid* rejilla)
{
    QStringList filas;
    // Grid rows and columns start at 1 here, while the QTableWidget below starts at 0. Hidden rows
    // are skipped.
    for (int r = 1; r <= rejilla->rowCount(); ++r) {
        if (rejilla->isRowHidden(r))
            continue;
        QStringList celdas;
        for (int c = 1; c <= rejilla->columnCount(); ++c)
            celdas << rejilla->text(r, c);
        filas << celdas.join(QStringLiteral(" | "));
    }
    return filas;
}

QStringList ReportesDb::cabecerasVistas(const grid::Grid* rejilla)
{
    QStringList vistas;
    const QTableWidget* tabla = rejilla->table();
    // A hidden header gives an empty list.
    if (tabla->horizontalHeader()->isHidden())
        return vistas;
    for (int c = 0; c < tabla->columnCount(); ++c)
        if (!tabla->isColumnHidden(c))
            vistas << tabla->model()->headerData(c, Qt::Horizontal).toString();
    return vistas;
}

QStringList ReportesDb::imprime(RepVentana* ventana, const QString& nombre)
{
    const QString ruta = pdfs.filePath(nombre);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setOutputFileName(ruta);
    // The printer is attached only for the print call and detached afterwards, because it is a
    // local object.
    ventana->setPrinter(&printer);
    ventana->BotonImprimir();
    ventana->setPrinter(nullptr);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    // Returns an empty list if pdftotext fails or takes longer than 30 seconds. Its output is
    // split into pages on form feeds.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Drops the empty piece that follows the last form feed.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QList<ReportesDb::PaginaGrabada> ReportesDb::graba(RepVentana* ventana, QPageSize::PageSizeId papel)
{
    imprime(ventana, QStringLiteral("grabada.pdf"));  // the print command sets the grid's print-out up
    const grid::Grid& g = *ventana->rejilla();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(papel));
    grid::applyPageSetup(printer, g.printSettings());
    // Computes the printable area in device pixels at the printer's resolution.
    const QSize hoja = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    // This recorder is used only to measure the layout. Each page is then painted into a fresh
    // recorder, with page numbers starting at 1.
    TextRecorder medida(hoja, printer.resolution());
    grid::PageComposer composer(g, g.printSettings());
    composer.layout(medida, hoja);
    QList<PaginaGrabada> paginas;
    for (int p = 1; p <= composer.pageCount(); ++p) {
        TextRecorder pagina(hoja, printer.resolution());
        QPainter painter(&pagina);
        composer.paintPage(painter, p);
        painter.end();
        paginas.append({pagina.texts(), pagina.faults()});
    }
    return paginas;
}

QStringList ReportesDb::tablasTemporales()
{
    QStringList nombres;
    // Lists temporary tables whose names start with '#', sorted by name.
    adodb::Recordset rs = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT name FROM sqlite_temp_master WHERE type='table' AND name LIKE '#%' ORDER BY name"));
    for (; !rs.isNull() && !rs.eof(); rs.moveNext())
        nombres << rs.field(0).text();
    return nombres;
}

QStringList ReportesDb::filas(const QString& sql)
{
    return filasDe(db, sql);
}
