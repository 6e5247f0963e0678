/*
 * Fixture code for the staff-hours tests: it loads the SQL data set into a connection, sets up a
 * database-only fixture and one with the main window at a fixed clock, and provides a search
 * helper and a PDF page-size reader.
 */
#include "tests/tickets/horas_fixture.h"

#include "foundation/forms/date_box.h"
#include "mainwindow/mdi_principal.h"
#include "platform/clock/clock.h"
#include "tests/foundation/forms/typing.h"
#include "tickets/ventanas_horas.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

void cargaHoras(adodb::Connection& db)
{
    // DATOS_HORAS is a path macro; a failed open ends the function through the ASSERT.
    QFile datos(QStringLiteral(DATOS_HORAS));
    ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
    // The whole file goes in one execute call, all its statements together.
    db.execute(QString::fromUtf8(datos.readAll()));
}

void HorasBase::SetUp()
{
    CentralDbFixture::SetUp();
    cargaHoras(db);
}

void HorasDb::SetUp()
{
    // The clock is set before the main window exists, so everything done at start-up sees this
    // time.
    appclock::setNow(QDateTime(QDate(2025, 2, 10), QTime(9, 15, 0)));
    // The main window alone: the sales data set of the report fixture stays out.
    MainWindowDb::SetUp();
    cargaHoras(db);
    addEmployee(1, QStringLiteral("GERENTE"), QStringLiteral("X"));
    // Employee 1 joins a REPORTES group so the hours menus are open to them.
    join(1, addGroup(QStringLiteral("REPORTES"), true, {QStringLiteral("REPORTES")}));
    registraVentanasHoras();
    openMain(1);
    ASSERT_TRUE(main);
    ASSERT_TRUE(muestraActiva(main));
}

void HorasDb::busca(RepVentana* ventana, const QDate& desde, const QDate& hasta)
{
    // The boxes are found by object name, so any hours window with these two names works.
    ventana->findChild<DateBox*>(QStringLiteral("dtpFecha"))->setDate(desde);
    ventana->findChild<DateBox*>(QStringLiteral("dtpFechaFin"))->setDate(hasta);
    ventana->botonBuscar()->click();
}

QString HorasDb::tamanoPagina(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    // An empty string when pdfinfo does not finish within 30 seconds.
    if (!pdfinfo.waitForFinished(30000))
        return QString();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s*(.*)"))
                                          .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    // The text after "Page size:", trimmed; empty when the line is missing.
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}
