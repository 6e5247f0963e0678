/*
 * Tests the staff-hours side in two parts. The database alone comes first: the employee name rule
 * of the Vw_DetalleHoras view, the trigger that recomputes an entry's minutes and cost when a
 * clock time changes, also when the change comes from a plain sqlite3 connection, and the query
 * plans of every sqlhoras statement. Then three report windows run over the fixture's data. The
 * detail window lists each clock entry with its shares of the period and lets one double-clicked
 * time cell be corrected in place, storing only that time and refreshing the shares. The summary
 * and the signed report add up departments and employees, and each window prints a single page
 * whose size and text are checked.
 */
#include "tests/tickets/horas_fixture.h"

#include "platform/grid/grid.h"
#include "tickets/rep_horas.h"
#include "tickets/rep_oficial_horas.h"
#include "tickets/rep_resumen_horas.h"
#include "tickets/sql_horas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <sqlite3.h>

namespace {

// Columns of the grid rows from `desde` on, each row's cells joined by " | ".
QStringList columnas(const grid::Grid* g, int desde, const QList<int>& cols)
{
    // Grid rows and columns count from 1; the last row is included, and a start past the end gives
    // an empty list.
    QStringList out;
    for (int r = desde; r <= g->rowCount(); ++r) {
        QStringList celdas;
        for (const int c : cols)
            celdas << g->text(r, c);
        out << celdas.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace

// --- The database: the view's names and the trigger ------------------------------------------

// A name leaves out a missing or blank part and is never NULL, in the view and in the reports.
TEST_F(HorasBase, NamesLeaveOutMissingPartsAndAreNeverNull)
{
    struct Case {
        const char *paterno, *materno, *nombre, *esperado;  // null pointer: NULL
    };
    const Case cases[] = {
        {"LOPEZ", "DIAZ", "ANA", "LOPEZ DIAZ ANA"}, {"RUIZ", nullptr, "BETO", "RUIZ BETO"},
        {"RUIZ", "", "BETO", "RUIZ BETO"},          {"RUIZ", "  ", "BETO", "RUIZ BETO"},
        {nullptr, "DIAZ", nullptr, "DIAZ"},          {nullptr, nullptr, nullptr, ""},
    };
    // A null pointer becomes SQL NULL and anything else a quoted literal without escaping, so no
    // case holds a quote.
    const auto sql = [](const char* v) { return v ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QStringLiteral("NULL"); };
    for (const Case& c : cases) {
        // Employee 12 is behind entry 4, so one update changes the name that both queries below
        // read.
        db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno=%1, Apellido_Materno=%2, Nombre_Empleado=%3 "
                                  "WHERE ID_Empleado=12")
                       .arg(sql(c.paterno), sql(c.materno), sql(c.nombre)));
        // Worked case: "RUIZ", "  ", "BETO" gives "RUIZ BETO", with the blank part gone and no
        // double space; three NULLs give an empty string, never NULL.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Empleado FROM Vw_DetalleHoras WHERE Id_Entrada=4")), QString::fromLatin1(c.esperado));
        // sqlhoras::nombreEmpleado builds the same expression over any table alias, here "emp", so
        // the view and the reports name an employee alike.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + sqlhoras::nombreEmpleado(QStringLiteral("emp"))
                         + QStringLiteral(" FROM Empleado emp WHERE ID_Empleado=12")),
                  QString::fromLatin1(c.esperado));
    }
    // An entry whose employee and department are gone still has its row, under their keys.
    db.execute(QStringLiteral("INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo) "
                              "VALUES (9, 99, 99, '01022025')"));
    // Employee 99 and department 99 do not exist, so both show as their keys and the hourly rate
    // is NULL.
    EXPECT_EQ(filasDe(db, QStringLiteral("SELECT Empleado, Departamento, Costo_Hora FROM Vw_DetalleHoras WHERE Id_Entrada=9")),
              QStringList{"(desconocido 99) | (desconocido 99) | NULL"});
}

// A corrected time recomputes the entry's whole minutes and their cost at the entry's rate.
TEST_F(HorasBase, ACorrectedTimeRecomputesMinutesAndCost)
{
    // Entry 6 starts late in the evening in a department where this employee has no rate.
    db.execute(QStringLiteral("INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo, Hora_Inicio) "
                              "VALUES (6, 11, 3, '31012025', '2025-01-31 22:00:00')"));
    struct Case {
        int entrada;
        const char* set;
        const char* esperado;  // Minutos | Costo
    };
    // Worked: entry 2 runs from 18:00 to 19:45, which is 105 minutes, costing 78.75 at 45 an hour;
    // entry 4 runs from 10:00 to 14:10:59, which is 250 minutes once the seconds are dropped, and
    // 250 × 40 / 60 = 166.666… rounds to 166.67; entry 6 runs from 22:00 to 02:30 across midnight,
    // 270 minutes at no rate, so 0.00.
    const Case cases[] = {
        {2, "Hora_Final='2025-02-01 19:45:00'", "105.00 | 78.75"},
        {3, "Hora_Final='2025-02-01 17:00:00'", "480.00 | 320.00"},
        {4, "Hora_Final='2025-01-31 14:10:59'", "250.00 | 166.67"},  // whole minutes
        {4, "Hora_Final=NULL", "NULL | NULL"},
        {1, "Hora_Inicio=NULL", "NULL | NULL"},
        {6, "Hora_Final='2025-02-01 02:30:00'", "270.00 | 0.00"},  // across midnight; no rate in BARRA
    };
    for (const Case& c : cases) {
        db.execute(QStringLiteral("UPDATE HorasXEmpleado SET %1 WHERE ID_Entrada=%2").arg(QLatin1String(c.set)).arg(c.entrada));
        EXPECT_EQ(filasDe(db, QStringLiteral("SELECT Minutos, Costo FROM HorasXEmpleado WHERE ID_Entrada=%1").arg(c.entrada)),
                  QStringList{QString::fromLatin1(c.esperado)})
            << c.set;
    }
    // Other columns leave the stored figures alone.
    db.execute(QStringLiteral("UPDATE HorasXEmpleado SET Fecha_Trabajo='01022025' WHERE ID_Entrada=5"));
    EXPECT_EQ(filasDe(db, QStringLiteral("SELECT Minutos, Costo FROM HorasXEmpleado WHERE ID_Entrada=5")),
              QStringList{"480.00 | 480.00"});
}

// A time corrected from a connection without the program's functions (the sqlite3 shell, a script)
// is recomputed alike: the cost to the cent, ties to the even cent, exactly at any amount.
TEST_F(HorasBase, ATimeCorrectedFromAnotherToolRoundsTheCostExactly)
{
    sqlite3* otra = nullptr;
    // A second connection opened on the same file with the plain SQLite API, so none of the
    // program's SQL functions are registered on it.
    ASSERT_EQ(sqlite3_open(QDir(root.path()).filePath(QStringLiteral("central.db")).toUtf8().constData(), &otra), SQLITE_OK);
    // Sets employee 11's rate in department 1, then moves entry 1's clock-out to its clock-in plus
    // the minutes with SQLite's datetime; returns an empty string on success, otherwise SQLite's
    // message.
    const auto corrigeFuera = [otra](int minutos, const QString& tarifa) {
        const QByteArray sql = QStringLiteral("UPDATE CostosXEmpleado SET Costo_Hora=%1 WHERE ID_Empleado=11 AND ID_Departamento=1;"
                                              "UPDATE HorasXEmpleado SET Hora_Final=datetime(Hora_Inicio, '+%2 minutes') "
                                              "WHERE ID_Entrada=1")
                                   .arg(tarifa)
                                   .arg(minutos)
                                   .toUtf8();
        char* error = nullptr;
        const int rc = sqlite3_exec(otra, sql.constData(), nullptr, nullptr, &error);
        // SQLite leaves the error pointer null on success, hence the empty-string fallback.
        const QString texto = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        return rc == SQLITE_OK ? QString() : texto;
    };
    // The cost by whole-number arithmetic on the rate as written: minutes x rate / 60, to the cent.
    const auto costo = [](int minutos, const QString& tarifa) {
        const QStringList partes = tarifa.split(QLatin1Char('.'));
        // The rate as a whole number of ten-thousandths: "45.67" becomes 45 × 10000 + 6700 =
        // 456700, and a rate with no decimal point gets "0000".
        const qint64 diezmilesimos = partes.at(0).toLongLong() * 10000 + partes.value(1).leftJustified(4, QLatin1Char('0')).toLongLong();
        const qint64 n = minutos * diezmilesimos;
        // Minutes × ten-thousandths / 6000 is minutes / 60 × rate in cents; for 90 and 45.67, n =
        // 41103000 gives 6850 with remainder 3000, exactly half.
        qint64 centavos = n / 6000;
        const qint64 resto = n % 6000;
        // A half rounds to the even cent: 6850 is even and stays, giving 68.50, while 1 × 0.9
        // gives 1 remainder 3000, odd, so it goes up to 2, giving 0.02.
        if (2 * resto > 6000 || (2 * resto == 6000 && centavos % 2 != 0))
            ++centavos;
        return QString::number(centavos / 100) + QLatin1Char('.') + QString::number(centavos % 100).rightJustified(2, QLatin1Char('0'));
    };
    // Ties go to the even cent (0.005, 0.015, 0.025, 0.035, 68.505), and no amount is a tie for being large.
    const struct {
        int minutos;
        const char* tarifa;
        const char* costo;
    } casos[] = {{1, "0.3", "0.00"},          {1, "0.9", "0.02"},        {1, "1.5", "0.02"},
                 {1, "2.1", "0.04"},          {7, "0.3", "0.04"},        {90, "45.67", "68.50"},
                 {90, "45.663", "68.49"},     {195, "50", "162.50"},      {60, "5000000.01", "5000000.01"},
                 {60, "999999999.99", "999999999.99"},                    {1, "300000000.3", "5000000.00"},
                 {1, "300000000.9", "5000000.02"}};
    for (const auto& c : casos) {
        ASSERT_EQ(corrigeFuera(c.minutos, QLatin1String(c.tarifa)), QString());
        EXPECT_EQ(filasDe(db, QStringLiteral("SELECT Costo FROM HorasXEmpleado WHERE ID_Entrada=1")), QStringList{c.costo})
            << c.minutos << " x " << c.tarifa;
        // Checks the helper against each case as well, so the sweep below compares against a
        // helper that is itself proven.
        ASSERT_EQ(costo(c.minutos, QLatin1String(c.tarifa)), QLatin1String(c.costo)) << c.minutos << " x " << c.tarifa;
    }
    // Over a spread of minutes and rates the stored cost is that cent.
    for (const char* tarifa : {"0.3", "12.5", "45.55", "61.7", "99.99", "137.35", "4999.995", "123456.7891"})
        for (int minutos = 0; minutos <= 900; minutos += 7) {
            ASSERT_EQ(corrigeFuera(minutos, QLatin1String(tarifa)), QString());
            EXPECT_EQ(scalar(QStringLiteral("SELECT Costo FROM HorasXEmpleado WHERE ID_Entrada=1")).toDouble(),
                      costo(minutos, QLatin1String(tarifa)).toDouble())
                << minutos << " x " << tarifa;
        }
    sqlite3_close(otra);
}

// On a database never analysed, as the program leaves it, every statement of the hours windows
// finds the period's clock entries through the working-date index: no statement reads, or indexes
// anew, the whole history at each search.
TEST_F(HorasBase, EveryHoursStatementFindsThePeriodThroughTheDateIndex)
{
    const QDate desde(2025, 1, 31), hasta(2025, 2, 1);
    // The third argument of detalle is left empty.
    for (const QString& sql : {sqlhoras::totales(desde, hasta), sqlhoras::porDepartamento(desde, hasta),
                               sqlhoras::todosLosDepartamentos(desde, hasta), sqlhoras::totalDepartamentos(desde, hasta),
                               sqlhoras::porEmpleado(desde, hasta), sqlhoras::totalEmpleados(desde, hasta),
                               sqlhoras::diasPorEmpleado(desde, hasta), sqlhoras::detalle(desde, hasta, QString())}) {
        // The clock entries are "horas" in these statements and "H" in the view they read.
        const QRegularExpression entradas(QStringLiteral("(SCAN|SEARCH) (horas|H)( |$)"));
        int lecturas = 0;
        // Each row of EXPLAIN QUERY PLAN is one step; only the steps that read the clock entries,
        // by either alias, are checked.
        for (const QString& paso : filasDe(db, QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
            if (!entradas.match(paso).hasMatch())
                continue;
            ++lecturas;
            // A step that reads the clock entries must be a SEARCH through the working-date index,
            // never a SCAN or an automatic index built at each search.
            EXPECT_TRUE(paso.contains(QStringLiteral("SEARCH")) && paso.contains(QStringLiteral("USING INDEX IX_HorasXEmpleado_Orden_Fecha_Trabajo")))
                << paso.toStdString() << "\n" << sql.toStdString();
        }
        // Exactly one such step per statement, so the entries are never read a second time.
        EXPECT_EQ(lecturas, 1) << sql.toStdString();
    }
}

// --- Detalle de Horas -------------------------------------------------------------------------

class DetalleHoras : public HorasDb {
protected:
    void SetUp() override
    {
        HorasDb::SetUp();
        // Opens the detail window through its menu item and searches the default period before
        // each test.
        ventana = abre<RepHoras>(QStringLiteral("mnuDetHoras"), QStringLiteral("RepHoras"));
        ASSERT_TRUE(ventana);
        busca(ventana);
    }
    grid::Grid* g() const { return ventana->rejilla(); }
    // The row that shows the entry.
    int renglon(int entrada) const
    {
        // Entry rows begin at row 8, as an empty search leaves seven rows; 0 means the entry is
        // not listed.
        for (int r = 8; r <= g()->rowCount(); ++r)
            if (g()->text(r, 1).trimmed() == QString::number(entrada))
                return r;
        return 0;
    }
    void dobleClic(int fila, int columna)
    {
        // The grid counts from 1 and the Qt model from 0, hence the - 1 on both.
        const QPoint centro = g()->table()->visualRect(g()->table()->model()->index(fila - 1, columna - 1)).center();
        // A click followed by a double-click at the cell's centre, as a user would give them.
        QTest::mouseClick(g()->table()->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(g()->table()->viewport(), Qt::LeftButton, {}, centro);
        QApplication::processEvents();
    }
    QLineEdit* editor() const
    {
        // The first visible line edit inside the table's viewport is the open cell editor; null
        // when none is open.
        for (QLineEdit* e : g()->table()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Double-clicks the entry's time cell, types the text and ends the edit with the key.
    void corrige(int entrada, int columna, const QString& texto, Qt::Key fin = Qt::Key_Return)
    {
        // Runs pending deletions so an editor closed earlier is not taken for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dobleClic(renglon(entrada), columna);
        QLineEdit* e = editor();
        ASSERT_TRUE(e);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, fin);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The end key must close the editor, whatever it did with the text.
        EXPECT_EQ(editor(), nullptr) << texto.toStdString();
    }
    // Every entry ordered by key, to compare what is stored before and after a correction.
    QStringList horas() { return filas(QStringLiteral("SELECT ID_Entrada, Hora_Inicio, Hora_Final, Minutos, Costo FROM HorasXEmpleado ORDER BY 1")); }

    RepHoras* ventana = nullptr;
};

TEST_F(DetalleHoras, ListsThePeriodWithItsSharesForAllOrOneDepartment)
{
    QStringList combo;
    for (int i = 0; i < ventana->cmbCategoria->count(); ++i)
        combo << ventana->cmbCategoria->itemText(i);
    // The departments in name order, with TODAS last, and TODAS chosen at first.
    EXPECT_EQ(combo, QStringList({"COCINA", "PISO", "TODAS"}));
    EXPECT_EQ(ventana->cmbCategoria->currentText(), "TODAS");

    // Worked: the period totals 480 + 90 + 0 + 250 = 820 minutes, so entry 1 is 480 / 820 = 58.54%
    // of the hours; its cost of 480.00 out of 714.17 is 67.21%; entry 3 is still open and shows
    // 0.00.
    EXPECT_EQ(columnas(g(), 8, {1, 2, 3, 4, 5, 7, 9, 10}),
              QStringList({" 1 | LOPEZ DIAZ ANA | COCINA | 08:00:00 | 16:00:00 | 8.00 | 58.54% | 67.21%",
                           " 2 | LOPEZ DIAZ ANA | PISO | 18:00:00 | 19:30:00 | 1.50 | 10.98% | 9.45%",
                           " 3 | RUIZ BETO | PISO | 09:00:00 |  | 0.00 | 0.00% | 0.00%",
                           " 4 | RUIZ BETO | PISO | 10:00:00 | 14:10:00 | 4.17 | 30.49% | 23.34%"}));
    EXPECT_EQ(g()->text(1, 4), "DETALLE DE HORAS");
    EXPECT_EQ(g()->text(2, 4), "31/01/2025 - 01/02/2025");

    ventana->cmbCategoria->setCurrentText(QStringLiteral("PISO"));
    ventana->botonBuscar()->click();
    // With PISO alone the base is 340 minutes: 90 / 340 = 26.47%, and the cost is 67.50 / 234.17 =
    // 28.83%.
    EXPECT_EQ(columnas(g(), 8, {1, 9, 10}),
              QStringList({" 2 | 26.47% | 28.83%", " 3 | 0.00% | 0.00%", " 4 | 73.53% | 71.17%"}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    busca(ventana, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // A period without entries leaves only the seven heading rows, along with a single information
    // box.
    EXPECT_EQ(g()->rowCount(), 7);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().text, "No hay registros");
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);
    EXPECT_EQ(boxes.boxes().first().caption, "ZORVA_Servidor");
}

TEST_F(DetalleHoras, ACorrectionStoresOnlyTheEditedTimeAndReloads)
{
    // 19:45 makes entry 2 run 105 minutes, and the trigger prices them at 78.75.
    corrige(2, 5, QStringLiteral("19:45"));
    corrige(3, 5, QStringLiteral("17:00"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    // Rows 1 and 2 of the list are entries 2 and 3; only their clock-out changed.
    EXPECT_EQ(horas().mid(1, 2), QStringList({"2 | 2025-02-01 18:00:00 | 2025-02-01 19:45:00 | 105.00 | 78.75",
                                               "3 | 2025-02-01 09:00:00 | 2025-02-01 17:00:00 | 480.00 | 320.00"}));
    // The grid shows the new time, 1.75 hours and the new cost without any new search.
    EXPECT_EQ(columnas(g(), renglon(2), {1, 5, 7, 8}).first(), " 2 | 19:45:00 | 1.75 | $78.75");
    // The corrected cell stays the active one, still open.
    EXPECT_EQ(g()->activeRow(), renglon(3));
    EXPECT_EQ(g()->activeColumn(), 5);
    EXPECT_TRUE(g()->isCellEditable(renglon(3), 5));
}

// A correction reads its entry's row again, and every share moves with the period's totals: the grid
// is what a new search shows, while the rest of the period is not read again.
TEST_F(DetalleHoras, ACorrectionRefreshesItsRowAndEveryShare)
{
    const QList<int> cols{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Entry 30 goes into the database behind the window's back, so a correction that read the
    // whole period again would list it.
    db.execute(QStringLiteral("INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo, Hora_Inicio, "
                              "Hora_Final, Minutos, Costo) VALUES (30, 12, 2, '01022025', '2025-02-01 07:00:00', "
                              "'2025-02-01 08:00:00', 60, 40)"));
    corrige(2, 5, QStringLiteral("20:30"));
    corrige(3, 5, QStringLiteral("13:00"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    const QStringList corregida = columnas(g(), 8, cols);
    EXPECT_EQ(corregida.size(), 4);
    EXPECT_EQ(renglon(30), 0);
    // Worked: the base is now 480 + 150 + 240 + 250 = 1120 minutes, so entry 2's 150 minutes are
    // 13.39%, and its cost of 112.50 out of 480 + 112.50 + 160 + 166.67 = 919.17 is 12.24%.
    EXPECT_EQ(columnas(g(), renglon(2), {1, 5, 7, 8, 9, 10}).first(), " 2 | 20:30:00 | 2.50 | $112.50 | 13.39% | 12.24%");
    EXPECT_EQ(columnas(g(), renglon(3), {1, 5, 7, 8, 9, 10}).first(), " 3 | 13:00:00 | 4.00 | $160.00 | 21.43% | 17.41%");

    db.execute(QStringLiteral("DELETE FROM HorasXEmpleado WHERE ID_Entrada=30"));
    busca(ventana);
    // Once entry 30 is gone again, a new search shows exactly the corrected grid.
    EXPECT_EQ(columnas(g(), 8, cols), corregida);

    // An entry deleted since the search: the whole period is read again.
    db.execute(QStringLiteral("DELETE FROM HorasXEmpleado WHERE ID_Entrada=4"));
    // The correction finds no row to update and shows a message.
    corrige(4, 4, QStringLiteral("10:30"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudo guardar la corrección")});
    EXPECT_EQ(renglon(4), 0);
    // Seven heading rows plus the three entries still stored.
    EXPECT_EQ(g()->rowCount(), 10);
}

// Each side of midnight, and night shifts typed from nothing: the stored times, minutes and cost.
TEST_F(DetalleHoras, CorrectionsAcrossMidnightStoreTheRightDayMinutesAndCost)
{
    // Employee 12 gets a rate of 50 in department 1, so each case's cost is minutes × 50 / 60.
    db.execute(QStringLiteral(
        "INSERT INTO CostosXEmpleado (ID_Empleado, ID_Departamento, Costo_Hora) VALUES (12, 1, 50);"
        "INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo, Hora_Inicio, Hora_Final) VALUES "
        "(20, 12, 1, '02032025', '2025-03-02 20:30:00', '2025-03-03 00:30:00'),"
        "(21, 12, 1, '02032025', '2025-03-02 18:00:00', '2025-03-02 23:30:00'),"
        "(22, 12, 1, '02032025', '2025-03-03 00:30:00', '2025-03-03 04:00:00'),"
        "(23, 12, 1, '02032025', NULL, NULL), (24, 12, 1, '02032025', NULL, NULL)"));
    busca(ventana, QDate(2025, 3, 1), QDate(2025, 3, 3));
    struct Case {
        int entrada, columna;
        const char* tecleado;
        const char* esperado;  // ID_Entrada | Hora_Inicio | Hora_Final | Minutos | Costo
    };
    const Case cases[] = {
        {20, 5, "23:45", "20 | 2025-03-02 20:30:00 | 2025-03-02 23:45:00 | 195.00 | 162.50"},
        {21, 5, "01:00", "21 | 2025-03-02 18:00:00 | 2025-03-03 01:00:00 | 420.00 | 350.00"},
        {22, 4, "23:30", "22 | 2025-03-02 23:30:00 | 2025-03-03 04:00:00 | 270.00 | 225.00"},
        // Clock-out first: it takes the work date until the clock-in, which keeps the work date, moves it
        // on: the same dates as typed the other way round.
        {23, 5, "02:00", "23 | NULL | 2025-03-02 02:00:00 | NULL | NULL"},
        {23, 4, "22:00", "23 | 2025-03-02 22:00:00 | 2025-03-03 02:00:00 | 240.00 | 200.00"},
        // Clock-in first: it takes the work date, and the clock-out the morning after it.
        {24, 4, "22:00", "24 | 2025-03-02 22:00:00 | NULL | NULL | NULL"},
        {24, 5, "02:00", "24 | 2025-03-02 22:00:00 | 2025-03-03 02:00:00 | 240.00 | 200.00"},
    };
    for (const Case& c : cases) {
        corrige(c.entrada, c.columna, QString::fromLatin1(c.tecleado));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << c.tecleado << ": " << boxes.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(filas(QStringLiteral("SELECT ID_Entrada, Hora_Inicio, Hora_Final, Minutos, Costo FROM HorasXEmpleado "
                                       "WHERE ID_Entrada=%1").arg(c.entrada)),
                  QStringList{QString::fromLatin1(c.esperado)})
            << c.entrada << " " << c.tecleado;
        // The cell shows the typed time with ":00" seconds added.
        EXPECT_EQ(g()->text(renglon(c.entrada), c.columna), QString::fromLatin1(c.tecleado) + QStringLiteral(":00"));
    }
}

TEST_F(DetalleHoras, ACorrectionThatCannotBeStoredSaysWhyAndStoresNothing)
{
    struct Case {
        int entrada, columna;
        const char* texto;
        const char* mensaje;
        int icono;
        const char* antes;  // SQL run first
    };
    const Case cases[] = {
        {2, 5, "", "La hora capturada no es válida", ui::Exclamation, ""},
        {2, 5, "25:99", "La hora capturada no es válida", ui::Exclamation, ""},
        {2, 5, "19:45", "No se pudo guardar la corrección", ui::Critical,
         "CREATE TRIGGER TR_Rechaza BEFORE UPDATE ON HorasXEmpleado BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {1, 5, "17:00", "No se pudo guardar la corrección", ui::Critical, "DELETE FROM HorasXEmpleado WHERE ID_Entrada=1"},
    };
    for (const Case& c : cases) {
        // An empty "antes" runs nothing first.
        if (*c.antes)
            db.execute(QString::fromLatin1(c.antes));
        const QStringList antes = horas();
        boxes.clear();
        // The cases run in order, so the trigger created in the third case stays in place for the
        // fourth.
        corrige(c.entrada, c.columna, QString::fromUtf8(c.texto));
        ASSERT_EQ(boxes.boxes().size(), 1) << c.texto;
        EXPECT_EQ(boxes.boxes().first().text, QString::fromUtf8(c.mensaje)) << c.texto;
        EXPECT_EQ(boxes.boxes().first().icon(), c.icono) << c.texto;
        EXPECT_EQ(boxes.boxes().first().caption, "ZORVA_Servidor");
        // Nothing stored changed, whatever the reason for the refusal.
        EXPECT_EQ(horas(), antes) << c.texto;
        // The report shows what is stored.
        if (renglon(2)) {
            // Guarded by renglon, which returns 0 when entry 2 is not listed.
            EXPECT_EQ(g()->text(renglon(2), 5), "19:30:00") << c.texto;
        }
    }

    // Tab ends an impossible time as Enter does.
    boxes.clear();
    corrige(2, 4, QStringLiteral("7:99"), Qt::Key_Tab);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("La hora capturada no es válida")});
    // The refused clock-in leaves the stored start on screen.
    EXPECT_EQ(g()->text(renglon(2), 4), "18:00:00");
}

// Only the double-clicked time cell opens; any other double-click closes it again.
TEST_F(DetalleHoras, OnlyTheDoubleClickedTimeCellOpens)
{
    // The employee name column opens no editor, and the typed X changes nothing.
    dobleClic(renglon(2), 2);
    QTest::keyClicks(g()->table(), QStringLiteral("X"));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(g()->text(renglon(2), 2), "LOPEZ DIAZ ANA");

    dobleClic(renglon(2), 5);
    QList<QPoint> abiertas;
    for (int r = 1; r <= g()->rowCount(); ++r)
        for (int c = 1; c <= g()->columnCount(); ++c)
            if (g()->isCellEditable(r, c))
                abiertas << QPoint(c, r);
    // Across the whole grid only the double-clicked cell is open.
    EXPECT_EQ(abiertas, QList<QPoint>{QPoint(5, renglon(2))});

    // A new search that moves the entry keeps its cell open, and that cell alone.
    const int antes = renglon(2);
    // Escape closes the editor without storing anything.
    QTest::keyClick(editor(), Qt::Key_Escape);
    ventana->cmbCategoria->setCurrentText(QStringLiteral("PISO"));
    ventana->botonBuscar()->click();
    // With PISO alone, entry 2 moves to another row.
    ASSERT_NE(renglon(2), antes);
    abiertas.clear();
    for (int r = 1; r <= g()->rowCount(); ++r)
        for (int c = 1; c <= g()->columnCount(); ++c)
            if (g()->isCellEditable(r, c))
                abiertas << QPoint(c, r);
    EXPECT_EQ(abiertas, QList<QPoint>{QPoint(5, renglon(2))});

    // A double-click on any other cell closes the open one.
    dobleClic(renglon(4), 8);
    EXPECT_FALSE(g()->isCellEditable(renglon(2), 5));
    // Entry 2 is still stored as it was.
    EXPECT_EQ(horas().at(1), "2 | 2025-02-01 18:00:00 | 2025-02-01 19:30:00 | 90.00 | 67.50");
}

// --- Resumen de Horas and Horas X Empleado ----------------------------------------------------

TEST_F(HorasDb, TheSummaryAddsUpThePeriodByDepartmentAndEmployee)
{
    auto* ventana = abre<RepResumenHoras>(QStringLiteral("mnuResumenHoras"), QStringLiteral("RepResumenHoras"));
    ASSERT_TRUE(ventana);
    // The average cost is cost per hour: COCINA 480.00 / 8 hours = 60.00, and the total 714.17
    // over 820 / 60 hours = 52.26.
    const QStringList esperado{
        "COSTO TOTAL | $714.17 |  |  |  |  | ",
        "TOTAL HORAS | 13.67 |  |  |  |  | ",
        "EMPLEADOS QUE CHECARON | 4 |  |  |  |  | ",
        " |  |  |  |  |  | ",
        "Resumen de Horas X Departamento |  |  |  |  |  | ",
        "DEPARTAMENTO | HORAS | COSTO PROM. | COSTO TOTAL | % HORAS NOMINA | % COSTO NOMINA | ",
        "COCINA | 8.00 | $60.00 | $480.00 | 58.54% | 67.21% | ",
        "PISO | 5.67 | $41.32 | $234.17 | 41.46% | 32.79% | ",
        "TOTAL | 13.67 | $52.26 | $714.17 | 100.00% | 100.00% | ",
        " |  |  |  |  |  | ",
        "Resumen de Horas X Empleado |  |  |  |  |  | ",
        "EMPLEADO | HORAS | COSTO PROM. | COSTO TOTAL | % HORAS NOMINA | % COSTO NOMINA | % PRODUCTIVIDAD",
        "LOPEZ DIAZ ANA | 9.50 | $57.63 | $547.50 | 69.51% | 76.66% | 118.75%",
        "RUIZ BETO | 4.17 | $40.00 | $166.67 | 30.49% | 23.34% | 52.08%",
        "TOTAL | 13.67 | $52.26 | $714.17 | 100.00% | 100.00% | 100.00%",
        " |  |  |  |  |  | ",
    };
    // Two searches in a row give the same grid, so nothing is added twice.
    for (int vez = 0; vez < 2; ++vez) {
        busca(ventana);
        EXPECT_EQ(filasRejilla(ventana->rejilla()).mid(4), esperado) << vez;
    }
    EXPECT_EQ(ventana->rejilla()->text(1, 3), "RESUMEN DE HORAS");

    busca(ventana, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // An empty period still lists every section with zero totals and no department or employee
    // rows.
    EXPECT_EQ(filasRejilla(ventana->rejilla()).mid(4),
              QStringList({"COSTO TOTAL | $0.00 |  |  |  |  | ", "TOTAL HORAS | 0.00 |  |  |  |  | ",
                           "EMPLEADOS QUE CHECARON | 0 |  |  |  |  | ", " |  |  |  |  |  | ",
                           "Resumen de Horas X Departamento |  |  |  |  |  | ",
                           "DEPARTAMENTO | HORAS | COSTO PROM. | COSTO TOTAL | % HORAS NOMINA | % COSTO NOMINA | ",
                           "TOTAL | 0.00 | $0.00 | $0.00 |  |  | ", " |  |  |  |  |  | ",
                           "Resumen de Horas X Empleado |  |  |  |  |  | ",
                           "EMPLEADO | HORAS | COSTO PROM. | COSTO TOTAL | % HORAS NOMINA | % COSTO NOMINA | % PRODUCTIVIDAD",
                           "TOTAL | 0.00 | $0.00 | $0.00 |  | 0.00% | ", " |  |  |  |  |  | "}));
    // No box appears for an empty period in this window.
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Shares divide by the period's minutes, so that a column adds up to 100 (TH rounds 100 minutes
// to 1.67 hours); a 0-minute entry counts as 1 minute in the row averages only.
TEST_F(HorasDb, SharesDivideByThePeriodsMinutes)
{
    db.execute(QStringLiteral("DELETE FROM HorasXEmpleado; INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, "
                              "Fecha_Trabajo, Minutos, Costo) VALUES (1, 11, 1, '31012025', 100, 100), (2, 11, 1, '31012025', 0, 10)"));
    auto* ventana = abre<RepResumenHoras>(QStringLiteral("mnuResumenHoras"), QStringLiteral("RepResumenHoras"));
    ASSERT_TRUE(ventana);
    busca(ventana);
    const QStringList f = filasRejilla(ventana->rejilla());
    // 100 minutes is 1.67 hours.
    EXPECT_TRUE(f.contains("TOTAL HORAS | 1.67 |  |  |  |  | "));
    // The row average counts the 0-minute entry as 1 minute: 110.00 / (101 / 60) = 65.35, while
    // the total row uses 100 minutes: 110.00 / (100 / 60) = 66.00.
    EXPECT_TRUE(f.contains("COCINA | 1.67 | $65.35 | $110.00 | 100.00% | 100.00% | ")) << f.join('\n').toStdString();
    EXPECT_TRUE(f.contains("TOTAL | 1.67 | $66.00 | $110.00 | 100.00% | 100.00% | 100.00%")) << f.join('\n').toStdString();
    EXPECT_TRUE(f.contains("EMPLEADOS QUE CHECARON | 2 |  |  |  |  | "));
}

TEST_F(HorasDb, TheSignedReportGivesEachEmployeeTheirDaysAndASignatureLine)
{
    auto* ventana = abre<RepOficialHoras>(QStringLiteral("mnuHorasEmpleado"), QStringLiteral("RepOficialHoras"));
    ASSERT_TRUE(ventana);
    // The department section lists BARRA with 0.00 although it has no entries; each employee block
    // has their days, a total and a signature line.
    const QStringList esperado{
        "COSTO TOTAL | $714.17", "TOTAL HORAS | 13.67", "EMPLEADOS QUE CHECARON | 4", " | ",
        "Resumen de Horas X Departamento | ", "DEPARTAMENTO | HORAS", "BARRA | 0.00", "COCINA | 8.00", "PISO | 5.67",
        "TOTAL | 13.67", " | ", "Resumen de Horas X Empleado | ", " | HORAS",
        "LOPEZ DIAZ ANA | ", " | ", "31/ene/2025 | 8.00", "01/feb/2025 | 1.50", "TOTAL | 9.50",
        "FIRMA DE CONFORMIDAD: | _____________________", " | ",
        "RUIZ BETO | ", " | ", "31/ene/2025 | 4.17", "01/feb/2025 | 0.00", "TOTAL | 4.17",
        "FIRMA DE CONFORMIDAD: | _____________________", " | ",
    };
    for (int vez = 0; vez < 2; ++vez) {
        busca(ventana);
        // Columns 1 and 2 from row 5 on, searched twice with the same result.
        EXPECT_EQ(columnas(ventana->rejilla(), 5, {1, 2}), esperado) << vez;
    }
    EXPECT_EQ(ventana->rejilla()->text(1, 3), "REPORTE DE HORAS");

    busca(ventana, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // An empty period keeps the department rows at zero but lists no employee block.
    EXPECT_EQ(columnas(ventana->rejilla(), 5, {1, 2}),
              QStringList({"COSTO TOTAL | $0.00", "TOTAL HORAS | 0.00", "EMPLEADOS QUE CHECARON | 0", " | ",
                           "Resumen de Horas X Departamento | ", "DEPARTAMENTO | HORAS", "BARRA | 0.00", "COCINA | 0.00",
                           "PISO | 0.00", "TOTAL | 0.00", " | ", "Resumen de Horas X Empleado | ", " | HORAS"}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Same-named employees keep a block each; an employee's days come in date order across a year's end.
TEST_F(HorasDb, TheSignedReportBreaksOnTheEmployeeAndSortsDaysAsDates)
{
    // Employee 13 has the same surname and name as employee 12; the work dates are stored day
    // first.
    db.execute(QStringLiteral(
        "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Estado_Empleado) VALUES (13, 'BETO2', 'BETO', 'RUIZ', 'A');"
        "INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo, Minutos) VALUES "
        "(10, 13, 2, '01012025', 60), (11, 12, 2, '31122024', 120), (12, 13, 2, '30122024', 30)"));
    auto* ventana = abre<RepOficialHoras>(QStringLiteral("mnuHorasEmpleado"), QStringLiteral("RepOficialHoras"));
    ASSERT_TRUE(ventana);
    // The period spans a year's end, where text order of those dates would not be date order.
    busca(ventana, QDate(2024, 12, 30), QDate(2025, 1, 31));
    QStringList empleados = columnas(ventana->rejilla(), 5, {1, 2});
    // Keeps only the rows after the employee heading.
    empleados = empleados.mid(empleados.indexOf(" | HORAS") + 1);
    // The two RUIZ BETO blocks stay apart, each with its own days in date order.
    EXPECT_EQ(empleados, QStringList({"LOPEZ DIAZ ANA | ", " | ", "31/ene/2025 | 8.00", "TOTAL | 8.00",
                                      "FIRMA DE CONFORMIDAD: | _____________________", " | ", "RUIZ BETO | ", " | ",
                                      "31/dic/2024 | 2.00", "31/ene/2025 | 4.17", "TOTAL | 6.17",
                                      "FIRMA DE CONFORMIDAD: | _____________________", " | ", "RUIZ BETO | ", " | ",
                                      "30/dic/2024 | 0.50", "01/ene/2025 | 1.00", "TOTAL | 1.50",
                                      "FIRMA DE CONFORMIDAD: | _____________________", " | "}));
}

// An employee or department gone, deleted by hand or never central (an entry a terminal clocked
// under keys deleted since), keeps its hours in every section, under its key.
TEST_F(HorasDb, TheHoursOfAnEmployeeOrDepartmentGoneStayInEverySectionUnderTheirKeys)
{
    auto* resumen = abre<RepResumenHoras>(QStringLiteral("mnuResumenHoras"), QStringLiteral("RepResumenHoras"));
    ASSERT_TRUE(resumen);
    busca(resumen);
    const QStringList antes = filasRejilla(resumen->rejilla());
    // Deletes PISO and employee 12 while their entries stay in place.
    testsupport::executeIgnoringUse(db, QStringLiteral("DELETE FROM Departamentos WHERE ID_Departamento=2;"
                                                       "DELETE FROM Empleado WHERE ID_Empleado=12"));
    busca(resumen);
    QStringList esperado = antes;
    esperado.replace(esperado.indexOf("PISO | 5.67 | $41.32 | $234.17 | 41.46% | 32.79% | "),
                     "(desconocido 2) | 5.67 | $41.32 | $234.17 | 41.46% | 32.79% | ");
    esperado.replace(esperado.indexOf("RUIZ BETO | 4.17 | $40.00 | $166.67 | 30.49% | 23.34% | 52.08%"),
                     "(desconocido 12) | 4.17 | $40.00 | $166.67 | 30.49% | 23.34% | 52.08%");
    // Departments sort by name, employees by surname: the keys gone come first.
    esperado.move(esperado.indexOf("(desconocido 2) | 5.67 | $41.32 | $234.17 | 41.46% | 32.79% | "),
                  esperado.indexOf("COCINA | 8.00 | $60.00 | $480.00 | 58.54% | 67.21% | "));
    esperado.move(esperado.indexOf("(desconocido 12) | 4.17 | $40.00 | $166.67 | 30.49% | 23.34% | 52.08%"),
                  esperado.indexOf("LOPEZ DIAZ ANA | 9.50 | $57.63 | $547.50 | 69.51% | 76.66% | 118.75%"));
    EXPECT_EQ(filasRejilla(resumen->rejilla()).join('\n').toStdString(), esperado.join('\n').toStdString());

    auto* firmado = abre<RepOficialHoras>(QStringLiteral("mnuHorasEmpleado"), QStringLiteral("RepOficialHoras"));
    ASSERT_TRUE(firmado);
    // An entry under an employee and a department that never existed centrally, 60 minutes at
    // 30.00.
    db.execute(QStringLiteral("INSERT INTO HorasXEmpleado (ID_Entrada, Id_Empleado, ID_Departamento, Fecha_Trabajo, Minutos, Costo)"
                              " VALUES (6, 99, 98, '31012025', 60, 30.00)"));
    busca(firmado);
    // The totals grow by the new entry: 714.17 + 30.00 = 744.17, and 13.67 + 1.00 = 14.67 hours.
    EXPECT_EQ(columnas(firmado->rejilla(), 5, {1, 2}),
              QStringList({"COSTO TOTAL | $744.17", "TOTAL HORAS | 14.67", "EMPLEADOS QUE CHECARON | 5", " | ",
                           "Resumen de Horas X Departamento | ", "DEPARTAMENTO | HORAS", "(desconocido 2) | 5.67",
                           "(desconocido 98) | 1.00", "BARRA | 0.00", "COCINA | 8.00", "TOTAL | 14.67", " | ",
                           "Resumen de Horas X Empleado | ", " | HORAS", "(desconocido 12) | ", " | ",
                           "31/ene/2025 | 4.17", "01/feb/2025 | 0.00", "TOTAL | 4.17",
                           "FIRMA DE CONFORMIDAD: | _____________________", " | ", "(desconocido 99) | ", " | ",
                           "31/ene/2025 | 1.00", "TOTAL | 1.00", "FIRMA DE CONFORMIDAD: | _____________________", " | ",
                           "LOPEZ DIAZ ANA | ", " | ", "31/ene/2025 | 8.00", "01/feb/2025 | 1.50", "TOTAL | 9.50",
                           "FIRMA DE CONFORMIDAD: | _____________________", " | "}));
    busca(resumen);
    const QStringList filas = filasRejilla(resumen->rejilla());
    // Worked: 60 of 880 minutes is 6.82%, and 30.00 of 744.17 is 4.03%.
    EXPECT_TRUE(filas.contains("(desconocido 98) | 1.00 | $30.00 | $30.00 | 6.82% | 4.03% | ")) << filas.join('\n').toStdString();
    EXPECT_TRUE(filas.contains("(desconocido 99) | 1.00 | $30.00 | $30.00 | 6.82% | 4.03% | 12.50%")) << filas.join('\n').toStdString();
    // Both TOTAL rows, for departments and for employees, agree: 744.17 / 14.67 hours = 50.74.
    EXPECT_EQ(filas.filter(QRegularExpression("^TOTAL \\| 14.67 \\| \\$50.74 \\| \\$744.17")).size(), 2)
        << filas.join('\n').toStdString();
}

// --- Print-outs -------------------------------------------------------------------------------

// Wider than a portrait A4 page even at the least size, the hours detail breaks a heading of several
// words onto two lines: every column prints on the one page, whole, at 8 points or more.
TEST_F(HorasDb, TheHoursDetailFitsTheWidthOfAPortraitA4Page)
{
    auto* ventana = abre(QStringLiteral("mnuDetHoras"), QStringLiteral("RepHoras"));
    ASSERT_TRUE(ventana);
    // Three days this time, not the default period.
    busca(ventana, QDate(2025, 1, 31), QDate(2025, 2, 2));
    // graba records the drawn page on A4, with any layout problems in fallas.
    const QList<PaginaGrabada> paginas = graba(ventana, QPageSize::A4);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas.first().fallas.isEmpty()) << paginas.first().fallas.join(QLatin1Char('\n')).toStdString();
    QStringList textos;
    for (const TextRecorder::Text& t : paginas.first().textos) {
        // No text is drawn below 8 points.
        EXPECT_GE(t.pointSize, 8.0) << t.text.toStdString();
        textos << t.text;
    }
    for (const char* texto : {"Entrada", "LOPEZ DIAZ ANA", "COCINA", "16:00:00", "$60.00", "8.00", "$480.00", "36.92%",
                              "40.20%"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;
    // A heading on two lines reads on as one.
    const QString todo = textos.join(QLatin1Char(' '));
    for (const char* encabezado : {"% Horas Trabajo", "% Costo Nomina", "Hora Entrada", "Costo Total"})
        EXPECT_TRUE(todo.contains(QLatin1String(encabezado))) << encabezado;
}

TEST_F(HorasDb, EachReportPrintsOnePageWithTheCompanyLineOnce)
{
    struct Case {
        const char *item, *ventana, *figura;
        bool apaisada;
    };
    const Case cases[] = {
        {"mnuDetHoras", "RepHoras", "30.49%", false},
        {"mnuResumenHoras", "RepResumenHoras", "118.75%", true},
        {"mnuHorasEmpleado", "RepOficialHoras", "FIRMA DE CONFORMIDAD:", false},
    };
    for (const Case& c : cases) {
        auto* ventana = abre(QString::fromLatin1(c.item), QString::fromLatin1(c.ventana));
        ASSERT_TRUE(ventana) << c.ventana;
        busca(ventana);
        for (int vez = 0; vez < 2; ++vez) {
            // A file of its own for each print, so the second print is checked on its own output.
            const QString nombre = QString::fromLatin1(c.ventana) + QString::number(vez) + QStringLiteral(".pdf");
            const QStringList paginas = imprime(ventana, nombre);
            ASSERT_EQ(paginas.size(), 1) << c.ventana;
            // The company line once per page, on the second print too.
            EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1) << c.ventana;
            EXPECT_TRUE(paginas.first().contains(QStringLiteral("página 1 de 1"))) << c.ventana;
            // The detail window is exempt from the period total check.
            EXPECT_TRUE(paginas.first().contains(QStringLiteral("714.17")) || QString::fromLatin1(c.ventana) == "RepHoras");
            EXPECT_TRUE(paginas.first().contains(QString::fromUtf8(c.figura))) << c.ventana;
            const QString tamano = tamanoPagina(pdfs.filePath(nombre));
            // pdfinfo gives width × height in points; "792 x 612" is a landscape letter page.
            EXPECT_EQ(tamano.startsWith(QStringLiteral("792 x 612")), c.apaisada) << c.ventana << " " << tamano.toStdString();
        }
    }
}
