/*
 * Drives the accounts report end to end for tests. SetUp fixes the clock, loads the report's data
 * into the central database, adds a manager in the reports group and opens the main window with a
 * TICKETS queue on the scripted print system. Helpers open the report from its menu, run a date
 * search, open an order from the grid and print the active window. Other helpers read back what
 * was printed, either as the last PDF's text or as the last closed print job composed into ticket
 * lines.
 */
#include "tests/tickets/cuentas_fixture.h"

#include "foundation/forms/date_box.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/mdi_principal.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/printqueue/ticket_layout.h"
#include "schema/procedimientos.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"
#include "tickets/rep_cuentas.h"
#include "tickets/ventanas_tickets.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QList<QWidget*> ventanasMdi(QWidget* principal)
{
    QList<QWidget*> out;
    // Returns an empty list when there is no main window or MDI area; subwindows without a widget
    // are left out.
    auto* mdi = principal ? principal->findChild<QMdiArea*>() : nullptr;
    if (!mdi)
        return out;
    for (QMdiSubWindow* s : mdi->subWindowList())
        if (s->widget())
            out << s->widget();
    return out;
}

} // namespace

QList<QWidget*> CuentasDb::hijas() const
{
    return ventanasMdi(main);
}

void CuentasDb::SetUp()
{
    // The clock is set before the base set-up so that every later step reads the same moment.
    appclock::setNow(QDateTime(QDate(2025, 2, 10), QTime(9, 15, 0)));
    MainWindowDb::SetUp();
    QFile datos(QStringLiteral(DATOS_CUENTAS));
    // ASSERT ends SetUp early, so a missing data file stops the test before any window opens.
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    db.execute(QString::fromUtf8(datos.readAll()));
    addEmployee(1, QStringLiteral("GERENTE"), QStringLiteral("X"));
    join(1, addGroup(QStringLiteral("REPORTES"), true, {QStringLiteral("REPORTES")}));
    registraProcedimientos();
    registraVentanasTickets();
    impresion.addQueue(QStringLiteral("TICKETS"));
    openMain(1);
    ASSERT_TRUE(main);
    ASSERT_TRUE(muestraActiva(main));
}

RepCuentas* CuentasDb::abreCuentas()
{
    QAction* item = main->menuItem(QStringLiteral("mnuProRepCuentas"));
    // Returns nullptr when the menu has no such item or hides it.
    if (!item || !item->isVisible())
        return nullptr;
    item->trigger();
    QApplication::processEvents();
    return qobject_cast<RepCuentas*>(WindowRegistry::find(QStringLiteral("RepCuentas")));
}

RepCuentas* CuentasDb::busca(const QDate& desde, const QDate& hasta)
{
    RepCuentas* cuentas = abreCuentas();
    if (!cuentas)
        return nullptr;
    cuentas->dtpFecha->setDate(desde);
    cuentas->dtpFechaFin->setDate(hasta);
    cuentas->botonBuscar()->click();
    return cuentas;
}

QWidget* CuentasDb::abreComanda(RepCuentas* cuentas, int comanda)
{
    grid::Grid* g = cuentas->rejilla();
    // Grid rows are 1-based and data starts after the header rows; only the first row whose column
    // 1 matches is tried.
    for (int r = RepCuentas::kFilasEncabezado + 1; r <= g->rowCount(); ++r)
        if (g->text(r, 1).trimmed() == QString::number(comanda)) {
            // The new window is found by comparing the MDI children before and after the
            // double-click; nullptr means none appeared.
            const QList<QWidget*> antes = ventanasMdi(main);
            emit g->doubleClicked(r, 1);
            QApplication::processEvents();
            for (QWidget* w : ventanasMdi(main))
                if (!antes.contains(w))
                    return w;
            return nullptr;
        }
    return nullptr;
}

void CuentasDb::imprime(QWidget* ventana)
{
    auto* marco = qobject_cast<QMdiSubWindow*>(ventana->parentWidget());
    // ventana must sit directly in an MDI subwindow frame, which is made active before the toolbar
    // button is looked up.
    main->findChild<QMdiArea*>()->setActiveSubWindow(marco);
    QApplication::processEvents();
    QAction* boton = main->toolbarButton(20);
    ASSERT_TRUE(boton->isVisible());
    boton->trigger();
    QApplication::processEvents();
}

QString CuentasDb::ultimoPdf()
{
    if (impresion.jobs.isEmpty())
        return QString();
    // The PDF is written to a temporary folder that is removed on return. The result is empty when
    // there is no job, the write fails, pdftotext takes over 30 s or it exits with a nonzero code.
    QTemporaryDir carpeta;
    QFile pdf(carpeta.filePath(QStringLiteral("ticket.pdf")));
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write(impresion.jobs.last().pdf) < 0)
        return QString();
    pdf.close();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.fileName(), QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList CuentasDb::filas(const QString& sql)
{
    return filasDe(db, sql);
}

QStringList CuentasDb::filasRejilla(const grid::Grid* rejilla, int desde)
{
    QStringList out;
    for (int r = desde; r <= rejilla->rowCount(); ++r) {
        QStringList celdas;
        // Columns are 1-based and hidden ones are skipped, so cells 12, PAN and 3.50 give "12 |
        // PAN | 3.50".
        for (int c = 1; c <= rejilla->columnCount(); ++c)
            if (!rejilla->isColumnHidden(c))
                celdas << rejilla->text(r, c);
        out << celdas.join(QStringLiteral(" | "));
    }
    return out;
}

void CuentasDb::activaFuncion(int funcion)
{
    db.execute(QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=%1").arg(funcion));
}

QString CuentasDb::ultimoTicket()
{
    const QVariant trabajo = scalar(QStringLiteral("SELECT MAX(ID_Trabajo) FROM ColaImpresion WHERE Cerrado=1"));
    // MAX gives NULL when no job is closed, hence the empty string.
    if (trabajo.isNull())
        return QString();
    QStringList piezas;
    for (adodb::Recordset rs = db.execute(
             QStringLiteral("SELECT Texto FROM Detallecolaimpresion WHERE ID_Trabajo=%1 ORDER BY Linea").arg(trabajo.toInt()));
         !rs.eof(); rs.moveNext())
        piezas << rs.field(0).value().toString();
    QStringList lineas;
    // The job's lines, in Linea order, go through ticketlayout::compone and are then joined by
    // newlines.
    for (const ticketlayout::Renglon& r : ticketlayout::compone(piezas))
        lineas << r.texto();
    return lineas.join(QLatin1Char('\n'));
}
