// What every report window shares, through a small window of its own kind, the price list and the
// shared sales data set.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/window_registry.h"
#include "foundation/routines/fecha_trabajo.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_stack.h"
#include "platform/grid/recordset_fill.h"
#include "reports/caja_empleados.h"
#include "reports/lista_ids.h"
#include "reports/renglones.h"
#include "reports/rep_lista_precios.h"
#include "reports/rep_ventas.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// A report of the checks of the chosen waiters, with a company-line header.
class RepPrueba : public RepVentana {
public:
    // Settings for the test report: a title, a company-line header followed by a design header
    // text, Esc closing the window, and the Archivo menu items enabled.
    static Ajustes ajustesPrueba()
    {
        Ajustes a;
        a.titulo = QStringLiteral("Prueba");
        a.encabezado = Encabezado::LineaEmpresa;
        a.encabezadoDiseno = QStringLiteral("/c/fb1CUENTAS DE PRUEBA/fb0/n");
        a.escCierra = true;
        a.itemsArchivo = true;
        return a;
    }

    // The controls are added in order: a date box, an employee box with its picker button, the
    // search button, then the grid and its preview. "#Prueba" is registered as the report's
    // temporary table, which the frame drops when a search fails, as
    // AFailureEndsOnlyTheSearchAndDropsItsTables shows.
    RepPrueba() : RepVentana(QStringLiteral("RepPrueba"), ajustesPrueba())
    {
        dtpFecha = agregaFecha(QStringLiteral("dtpFecha"), QStringLiteral("Fecha:"));
        txtEmpleado = agregaEmpleados(QStringLiteral("txtEmpleado"), QStringLiteral("cmdBuscarEmpleado"),
                                      QStringLiteral("Mesero:"));
        agregaBuscar(QStringLiteral("cmbBuscar"), QStringLiteral("Buscar registros"));
        creaRejilla(QStringLiteral("sprDatos"), QStringLiteral("PrvVista"));
        setTablasTemporales({QStringLiteral("#Prueba")});
    }

    void buscar() override
    {
        // An empty employee box adds no filter, since an empty box lists all three checks.
        // Otherwise the clause is built from the parsed ids after the given prefix.
        const QString condicion = condicionEmpleados(txtEmpleado, QStringLiteral(" AND ID_Empleado in ("));
        // This counts only the searches that got past the frame's checks. Tests read it to tell
        // whether buscar ran at all.
        ++ejecutadas;
        // WHERE 1=1 lets the employee condition be appended as it comes, starting with AND.
        ejecuta(QStringLiteral("CREATE TEMP TABLE \"#Prueba\" AS SELECT ID_Comanda, ID_Empleado FROM Comanda WHERE 1=1")
                + condicion);
        // The hook runs after the temporary table exists, so a test can inspect the window, or
        // start another search, in the middle of a search.
        if (dentro)
            dentro();
        // With `falla` set, this statement fails after "#Prueba" was created, leaving the frame to
        // drop the table.
        ejecuta(falla ? QStringLiteral("SELECT * FROM NoExiste") : QStringLiteral("SELECT 1"));
        grid::fillFromRecordset(*rejilla(), consulta(QStringLiteral("SELECT * FROM \"#Prueba\" ORDER BY ID_Comanda")));
        // The drop runs only when every earlier statement succeeded.
        ejecuta(QStringLiteral("DROP TABLE \"#Prueba\""));
    }

    DateBox* dtpFecha;
    CajaEmpleados* txtEmpleado;
    int ejecutadas = 0;
    // When true, the search fails part way through.
    bool falla = false;
    // Called in the middle of buscar; null skips it.
    std::function<void()> dentro;
};

// The fixture that opens RepPrueba for these tests.
class MarcoReportes : public ReportesDb {
protected:
    void SetUp() override
    {
        // The base setup runs first, and the window registration comes after it.
        ReportesDb::SetUp();
        // The test window stands in the place of the specials report.
        WindowRegistry::add(QStringLiteral("RepEspeciales"), [] { return new RepPrueba; });
    }

    RepPrueba* abrePrueba()
    {
        // dynamic_cast yields null if the window opened is not a RepPrueba, which the tests'
        // ASSERT_NE catches.
        return dynamic_cast<RepPrueba*>(abreVentana(QStringLiteral("mnuProRepEspeciales"), QStringLiteral("RepEspeciales")));
    }

    QStringList comandas(RepPrueba* w)
    {
        QStringList ids;
        // Column 1 of the grid holds ID_Comanda, the first column the search selects.
        for (int r = 1; r <= w->rejilla()->rowCount(); ++r)
            ids << w->rejilla()->text(r, 1);
        return ids;
    }
};

TEST(ListaIds, ReadsWholeNumbersSkipsEmptyItemsAndRefusesTheRest)
{
    struct Caso {
        const char* texto;
        QList<qint64> ids;
        const char* invalido;
    };
    // Each case gives the input, the ids expected and the item refused. Empty items are skipped
    // and spaces around a number are trimmed. Any bad item leaves no ids and names that item, and
    // text not split by commas, such as "1;X", is refused whole. Negative numbers, inner spaces
    // and numbers beyond qint64 are refused.
    const QList<Caso> casos{
        {"", {}, ""},
        {"1,,2,", {1, 2}, ""},
        {" 7 , 12", {7, 12}, ""},
        {",,,", {}, ""},
        {"1;X", {}, "1;X"},
        {"1,2a,3", {}, "2a"},
        {"1,-2", {}, "-2"},
        {"1,2 3", {}, "2 3"},
        {"1) OR (1=1", {}, "1) OR (1=1"},
        {"99999999999999999999", {}, "99999999999999999999"},
    };
    for (const Caso& c : casos) {
        const ListaIds lista = parseaListaIds(QString::fromUtf8(c.texto));
        EXPECT_EQ(lista.ids, c.ids) << c.texto;
        EXPECT_EQ(lista.invalido, QString::fromUtf8(c.invalido)) << c.texto;
    }
    // texto() rebuilds the list from its ids alone, dropping the empty items.
    EXPECT_EQ(parseaListaIds(QStringLiteral("1,,2,")).texto(), QStringLiteral("1,2"));
}

TEST(FechaTrabajo, TurnsWorkingDatesIntoSortableTextAndPeriods)
{
    // A working date in ddmmyyyy becomes yyyymmdd, so dates sort as text: 15032024 becomes
    // 20240315.
    EXPECT_EQ(fechatrabajo::ordenDeTexto(QStringLiteral("15032024")), QStringLiteral("20240315"));
    // Wrong lengths, 31 February, separators, letters and a zero day or month all give an empty
    // text.
    for (const char* malo : {"", "1503202", "150320245", "31022024", "15-03-24", "1503202a", "00002024"})
        EXPECT_TRUE(fechatrabajo::ordenDeTexto(QString::fromUtf8(malo)).isEmpty()) << malo;
    // The period reorders the stored text with substr (year from position 5, month from 3, day
    // from 1) and compares it with BETWEEN, using the column name given.
    EXPECT_EQ(fechatrabajo::periodo(QDate(2024, 3, 14), QDate(2024, 3, 15), QStringLiteral("C.Fecha_Trabajo")),
              QStringLiteral(" (substr(C.Fecha_Trabajo,5,4)||substr(C.Fecha_Trabajo,3,2)||substr(C.Fecha_Trabajo,1,2)) "
                             "BETWEEN '20240314' AND '20240315'"));
    // An impossible end date, day 32, gives no period at all.
    EXPECT_TRUE(fechatrabajo::periodoDeTexto(QStringLiteral("15032024"), QStringLiteral("32032024")).isEmpty());
}

TEST_F(MarcoReportes, APeriodSpanningMonthsAndYearsIsServedByTheIndex)
{
    // These checks sit on the edges of months and years. 204, on 1 April, falls after the period.
    db.execute(QStringLiteral("INSERT INTO Comanda (ID_Comanda, Fecha_Trabajo) VALUES (201, '31122023'), (202, '01012024'), "
                              "(203, '29022024'), (204, '01042024')"));
    // This period spans a change of year and of month. Check 103 from the data set also falls
    // inside it.
    const QString periodo = fechatrabajo::periodo(QDate(2023, 12, 31), QDate(2024, 3, 14));
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Comanda FROM Comanda WHERE") + periodo + QStringLiteral(" ORDER BY 1")),
              QStringList({QStringLiteral("103"), QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}));
    // Without a column name, the period is built for plain Fecha_Trabajo. Here the aliased column
    // is passed, and SQLite's plan must name the index on the expression.
    const QString plan = filas(QStringLiteral("EXPLAIN QUERY PLAN SELECT ID_Comanda FROM Comanda C WHERE")
                               + fechatrabajo::periodo(QDate(2024, 3, 15), QDate(2024, 3, 15), QStringLiteral("C.Fecha_Trabajo")))
                             .join(QLatin1Char('\n'));
    EXPECT_TRUE(plan.contains(QStringLiteral("IX_Comanda_Orden_Fecha_Trabajo"))) << plan.toStdString();
}

TEST_F(MarcoReportes, EmployeeBoxTakesDigitsAndCommasOnly)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    w->txtEmpleado->setFocus();
    // Each character is typed on its own. Letters, the minus sign and the space are dropped, so
    // "1a- ,2B" becomes "1,2".
    teclea(w->txtEmpleado, QStringLiteral("1a- ,2B"));
    EXPECT_EQ(w->txtEmpleado->text(), QStringLiteral("1,2"));
    // Backspace removes the last digit and leaves the comma.
    QTest::keyClick(w->txtEmpleado, Qt::Key_Backspace);
    EXPECT_EQ(w->txtEmpleado->text(), QStringLiteral("1,"));
    // The box now holds "1,,2,". The empty items are skipped, so the search covers employees 1 and
    // 2.
    teclea(w->txtEmpleado, QStringLiteral(",2,"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(comandas(w), QStringList({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    w->txtEmpleado->clear();
    // Employee 2 alone owns check 102.
    teclea(w->txtEmpleado, QStringLiteral("2"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(comandas(w), QStringList({QStringLiteral("102")}));
}

TEST_F(MarcoReportes, APastedListThatIsNotIdsIsRefusedAndNothingRuns)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    // The first search runs with an empty box, so the grid holds all three checks.
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    ASSERT_EQ(w->ejecutadas, 1);
    w->txtEmpleado->setFocus();
    // A paste is not filtered like typing, so the box shows "1;X" as pasted.
    QApplication::clipboard()->setText(QStringLiteral("1;X"));
    QTest::keyClick(w->txtEmpleado, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w->txtEmpleado->text(), QStringLiteral("1;X"));
    // The search is refused before buscar runs. One exclamation box quotes the text, and the
    // earlier rows stay.
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(w->ejecutadas, 1);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(boxes.boxes().first().text.contains(QStringLiteral("\"1;X\"")));
    EXPECT_EQ(comandas(w).size(), 3);  // the last report stays
    EXPECT_TRUE(w->botonBuscar()->isEnabled());
}

// A report is of the dates its boxes show, read whole when the search is clicked: a date half typed
// or one that does not exist is refused naming the box, nothing runs and the box keeps what it
// shows; a paste is read whole at once. The wheel, the arrow keys and a click elsewhere leave the box
// as typed, and the search is of what it shows.
TEST_F(MarcoReportes, ASearchIsOfTheDatesShownOrRefused)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    // Each case gives what is typed and the message expected, or null when the search must run.
    const struct {
        const char* tecleado;
        const char* dicho;  // null: the search runs
    } casos[] = {
        {"1504", "El valor 1504 de Fecha debe ser una fecha (dd/mm/aaaa)"},
        {"31", "El valor 31 de Fecha debe ser una fecha (dd/mm/aaaa)"},
        {"31042024", "El valor 31042024 de Fecha no es una fecha que exista"},
        {"", "Falta el campo de Fecha"},
        {"30042024", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Each case starts from 15/04/2024, with no messages and the counter at zero.
        w->dtpFecha->setDate(QDate(2024, 4, 15));
        boxes.clear();
        w->ejecutadas = 0;
        w->dtpFecha->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Selecting all the text and deleting it empties the box before typing.
        w->dtpFecha->lineEdit()->selectAll();
        QTest::keyClick(w->dtpFecha->lineEdit(), Qt::Key_Delete);
        teclea(w->dtpFecha->lineEdit(), QLatin1String(c.tecleado));
        // The Up key, a wheel step and a click on another box all come after the typing. None of
        // them may change the text.
        QTest::keyClick(w->dtpFecha->lineEdit(), Qt::Key_Up);
        QWheelEvent rueda(QPointF(4, 4), w->dtpFecha->mapToGlobal(QPointF(4, 4)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->dtpFecha->lineEdit(), &rueda);
        QTest::mouseClick(w->txtEmpleado, Qt::LeftButton);
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        // In every case the box still shows exactly what was typed.
        EXPECT_EQ(w->dtpFecha->text(), QLatin1String(c.tecleado));
        if (c.dicho) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.dicho)});
            EXPECT_EQ(w->ejecutadas, 0);
            // On a refusal the focus returns to the date box.
            EXPECT_TRUE(w->dtpFecha->hasFocus());
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(w->ejecutadas, 1);
            // "30042024" is read as 30 April 2024.
            EXPECT_EQ(w->dtpFecha->date(), QDate(2024, 4, 30));
        }
    }
    boxes.clear();
    w->dtpFecha->setDate(QDate(2024, 4, 15));
    // A pasted date that does not exist is refused at once, and the box goes back to 15/04/2024.
    QApplication::clipboard()->setText(QStringLiteral("31/04/2024"));
    QTest::keyClick(w->dtpFecha->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor 31/04/2024 pegado en Fecha no es una fecha que exista")});
    EXPECT_EQ(w->dtpFecha->text(), QStringLiteral("15/04/2024"));
}

TEST_F(MarcoReportes, CancellingThePickerEmptiesTheBox)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    w->txtEmpleado->setText(QStringLiteral("3"));
    // The zero-delay timer fires once the picker's modal loop is running, and rejects the dialog.
    QTimer::singleShot(0, [] {
        if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialogo->reject();
    });
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdBuscarEmpleado")), Qt::LeftButton);
    // Cancelling the picker empties the box, even though it held "3".
    EXPECT_TRUE(w->txtEmpleado->text().isEmpty());
}

TEST_F(MarcoReportes, AFailureEndsOnlyTheSearchAndDropsItsTables)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    w->falla = true;
    // While the search runs its button is disabled, a second search does not start, and the
    // hourglass shows.
    bool deshabilitado = false, reloj = false;
    // The hook records the button state and the override cursor during the search, then tries a
    // second search. That search must not start, as the counter staying at 1 shows.
    w->dentro = [&] {
        deshabilitado = !w->botonBuscar()->isEnabled();
        reloj = QApplication::overrideCursor() != nullptr;
        w->ejecutaBusqueda();
    };
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_TRUE(deshabilitado);
    EXPECT_TRUE(reloj);
    EXPECT_EQ(w->ejecutadas, 1);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
    // After the failure, the frame has dropped "#Prueba", re-enabled the button and restored the
    // cursor.
    EXPECT_TRUE(tablasTemporales().isEmpty());
    EXPECT_TRUE(w->botonBuscar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Clearing the flag and the hook shows that the next search runs normally.
    w->falla = false;
    w->dentro = nullptr;
    boxes.clear();
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    EXPECT_EQ(comandas(w).size(), 3);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(MarcoReportes, OneWindowPerItemAndTheToolbarFollowsTheActiveReport)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    // The date box starts on the fixture's working date, 15 March 2024.
    EXPECT_EQ(w->dtpFecha->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(w->pila()->isPreviewShown());
    w->txtEmpleado->setText(QStringLiteral("2"));
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // After a search, buttons 10, 20 and 21 show while the test report is active.
    for (int b : {10, 20, 21})
        EXPECT_TRUE(botonVisible(b)) << b;
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuArImprimir"))->isVisible());

    auto* lista = abre<RepListadePrecios>(QStringLiteral("mnuProRepLista"), QStringLiteral("RepListadePrecios"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->size(), QSize(9156, 5280) / 15);  // normal, at its design size
    for (int b : {10, 20, 21})
        EXPECT_TRUE(botonVisible(b)) << b;
    // The price list does not use the Archivo items.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuArImprimir"))->isVisible());

    // A second click brings the same window back as it was.
    EXPECT_EQ(abrePrueba(), w);
    EXPECT_EQ(w->txtEmpleado->text(), QStringLiteral("2"));
    EXPECT_EQ(comandas(w), QStringList({QStringLiteral("102")}));
    for (int b : {10, 20, 21})
        EXPECT_TRUE(botonVisible(b)) << b;

    // Preview twice: the grid again.
    ASSERT_TRUE(click(21));
    EXPECT_TRUE(w->pila()->isPreviewShown());
    ASSERT_TRUE(click(21));
    EXPECT_FALSE(w->pila()->isPreviewShown());
    EXPECT_TRUE(w->rejilla()->isVisible());

    // Esc closes this window; a later click opens a fresh one.
    QPointer<RepPrueba> cerrada = w;
    w->txtEmpleado->setFocus();
    QTest::keyClick(w->txtEmpleado, Qt::Key_Escape);
    // Deferred deletes run only when their posted events are sent, so they are flushed here before
    // the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cerrada.isNull());
    RepPrueba* nueva = abrePrueba();
    ASSERT_NE(nueva, nullptr);
    EXPECT_TRUE(nueva->txtEmpleado->text().isEmpty());

    // Closing the last report hides the buttons.
    ASSERT_TRUE(click(10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(click(10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int b : {10, 20, 21})
        EXPECT_FALSE(botonVisible(b)) << b;
}

TEST_F(MarcoReportes, ANormalReportOpenedOverAMaximizedOneOpensNormalAtItsSize)
{
    auto* ventas = abre<RepVentas>(QStringLiteral("mnuRepVentas"), QStringLiteral("RepVentas"));
    ASSERT_NE(ventas, nullptr);
    auto* marcoVentas = qobject_cast<QMdiSubWindow*>(ventas->parentWidget());
    ASSERT_NE(marcoVentas, nullptr);
    // The sales report opens maximized.
    ASSERT_TRUE(marcoVentas->isMaximized());

    auto* lista = abre<RepListadePrecios>(QStringLiteral("mnuProRepLista"), QStringLiteral("RepListadePrecios"));
    ASSERT_NE(lista, nullptr);
    QApplication::processEvents();
    auto* marco = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
    ASSERT_NE(marco, nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), marco);
    // The price list opens normal above it and becomes the active subwindow.
    EXPECT_FALSE(marco->isMaximized());
    EXPECT_EQ(lista->size(), QSize(9156, 5280) / 15);
    // Its own title bar above it; the sales report still open behind it.
    EXPECT_GT(lista->mapTo(marco, QPoint(0, 0)).y(), 0);
    EXPECT_TRUE(marcoVentas->isVisible());
    // The sales report, restored behind it, comes back at a size worth having, inside the area.
    const QRect area = main->mdiArea()->viewport()->rect();
    ASSERT_FALSE(marcoVentas->isMaximized());
    // The restored sales window must keep at least three quarters of the area each way. In an area
    // 1000 wide, for example, it needs at least 750.
    EXPECT_GE(marcoVentas->width(), area.width() * 3 / 4) << marcoVentas->width() << " of " << area.width();
    EXPECT_GE(marcoVentas->height(), area.height() * 3 / 4) << marcoVentas->height() << " of " << area.height();
    EXPECT_TRUE(area.contains(marcoVentas->geometry()));
    EXPECT_TRUE(area.contains(marco->geometry()));
}

TEST_F(MarcoReportes, TheCompanyLineFollowsTheDesignHeaderOnceHoweverOftenItPrints)
{
    RepPrueba* w = abrePrueba();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
    // Printing, toggling the preview on and off, then printing again must still give each header
    // line exactly once.
    imprime(w, QStringLiteral("uno.pdf"));
    ASSERT_TRUE(click(21));
    ASSERT_TRUE(click(21));
    const QStringList paginas = imprime(w, QStringLiteral("dos.pdf"));
    ASSERT_EQ(paginas.size(), 1) << "pdftotext (poppler-utils) read nothing";
    EXPECT_EQ(paginas.first().count(QStringLiteral("ZORVA VEREDUDA")), 1);
    EXPECT_EQ(paginas.first().count(QStringLiteral("CUENTAS DE PRUEBA")), 1);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("15/marzo/2024 12:00:00 página 1 de 1")));
}

// A search fills its grid from the top down, each new row taking the cursor; the report is then
// shown from its title and its first column, however far its rows and columns reach.
TEST_F(MarcoReportes, EveryReportShowsItsTopLeftAfterASearch)
{
    const QList<QPair<QString, QString>> reportes{
        {"mnuRepVentas", "RepVentas"},           {"mnuProRepLista", "RepListadePrecios"},
        {"mnuRepDetPagos", "RepListaPagos"},     {"mnuProRepCortesias", "RepCortesias"},
        {"mnuRepAnulacion", "RepInfoAnulacion"}, {"mnuRepPagos", "RepPagos"},
        {"mnuRepPMIX", "RepPMIX"},               {"mnuRepCompEmpleado", "RepCompEmpleado"},
        {"mnuRepCompCategoria", "RepCompCategoria"}, {"mnuRepCompArticulos", "RepArticulosXEmpleado"},
        {"mnuGoldCard", "RepDetGoldCard"},       {"mnuResumenGoldCard", "RepGoldCard"}};
    int desplazables = 0;
    // Each report is shown normal at 360×300, small enough to scroll. Date boxes whose name
    // contains "Fin" get 16 March and the rest 14 March, so every period covers the data set's
    // day.
    for (const auto& [item, nombre] : reportes) {
        RepVentana* w = abre(item, nombre);
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(marco, nullptr);
        marco->showNormal();
        marco->resize(360, 300);
        for (DateBox* fecha : w->findChildren<DateBox*>())
            fecha->setDate(fecha->objectName().contains(QLatin1String("Fin")) ? QDate(2024, 3, 16) : QDate(2024, 3, 14));
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        QApplication::processEvents();
        const QTableWidget* tabla = w->rejilla()->table();
        // After the search, both scroll bars must be at the start.
        EXPECT_EQ(tabla->verticalScrollBar()->value(), 0) << nombre.toStdString();
        EXPECT_EQ(tabla->horizontalScrollBar()->value(), 0) << nombre.toStdString();
        // Only reports that can scroll both ways count toward the check at the end.
        if (tabla->verticalScrollBar()->maximum() > 0 && tabla->horizontalScrollBar()->maximum() > 0)
            ++desplazables;
        // Each report is closed, and its deletion flushed, before the next one opens.
        marco->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window is small enough for most reports to reach beyond it both ways.
    EXPECT_GE(desplazables, 6);
}

// A report of a period opens with the cursor in its first date, on its own or over a maximized
// report: a date typed, Tab and another date give the period as typed.
TEST_F(MarcoReportes, AReportOfAPeriodOpensInItsFirstDate)
{
    // The same reports as the previous test, without the price list.
    const QList<QPair<QString, QString>> reportes{
        {"mnuRepVentas", "RepVentas"},           {"mnuRepDetPagos", "RepListaPagos"},
        {"mnuProRepCortesias", "RepCortesias"},  {"mnuRepAnulacion", "RepInfoAnulacion"},
        {"mnuRepPagos", "RepPagos"},             {"mnuRepPMIX", "RepPMIX"},
        {"mnuRepCompEmpleado", "RepCompEmpleado"}, {"mnuRepCompCategoria", "RepCompCategoria"},
        {"mnuRepCompArticulos", "RepArticulosXEmpleado"}, {"mnuGoldCard", "RepDetGoldCard"},
        {"mnuResumenGoldCard", "RepGoldCard"}};
    int conPeriodo = 0;
    // Each report is opened twice: on its own, then over a maximized report.
    for (const bool sobreMaximizada : {false, true}) {
        for (const auto& [item, nombre] : reportes) {
            const std::string que = nombre.toStdString() + (sobreMaximizada ? " over a maximized report" : "");
            if (sobreMaximizada) {
                // Opening RepVentas again would bring back the same window, so RepVentas gets
                // RepPagos beneath it instead.
                const bool ventas = nombre == QLatin1String("RepVentas");
                RepVentana* debajo = ventas ? abre(QStringLiteral("mnuRepPagos"), QStringLiteral("RepPagos"))
                                            : abre(QStringLiteral("mnuRepVentas"), QStringLiteral("RepVentas"));
                ASSERT_NE(debajo, nullptr);
                ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(debajo->parentWidget())->isMaximized()) << que;
            }
            RepVentana* w = abre(item, nombre);
            ASSERT_NE(w, nullptr) << que;
            QApplication::processEvents();
            const QList<DateBox*> fechas = w->findChildren<DateBox*>();
            // Only reports with two date boxes, a period, are checked for focus.
            if (fechas.size() == 2) {
                ++conPeriodo;
                EXPECT_EQ(QApplication::focusWidget(), fechas.first()->lineEdit())
                    << que << ": " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            }
            // All subwindows are closed and deleted, so each opening starts fresh.
            main->mdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // At least 16 of the 22 openings must be of a report with a period.
    EXPECT_GE(conPeriodo, 16);

    auto* ventas = abre<RepVentas>(QStringLiteral("mnuRepVentas"), QStringLiteral("RepVentas"));
    ASSERT_NE(ventas, nullptr);
    QApplication::processEvents();
    // The text goes to the focused widget, which must be the first date box. Tab moves to the
    // second.
    teclea(QApplication::focusWidget(), QStringLiteral("01032024"));
    pulsa(Qt::Key_Tab);
    teclea(QApplication::focusWidget(), QStringLiteral("12032024"));
    const QList<DateBox*> fechas = ventas->findChildren<DateBox*>();
    ASSERT_EQ(fechas.size(), 2);
    EXPECT_EQ(fechas.at(0)->date(), QDate(2024, 3, 1));
    EXPECT_EQ(fechas.at(1)->date(), QDate(2024, 3, 12));
}

TEST(Renglones, LabelsAmountsTitlesAndTotals)
{
    grid::Grid g;
    g.setColumnCount(2);
    // The title fills row 1. The label fills row 2 and leaves the active cell in column 2 of that
    // row, where EscribeMonto writes 20.
    AgregaTitulo(g, QStringLiteral("Cortesias"));
    AgregaRenglon(g, QStringLiteral("GERENCIA"));
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeColumn(), 2);
    EscribeMonto(g, 20);
    // The total adds row 3.
    AgregaTotal(g, QStringLiteral("TOTAL"), 1234.5);

    EXPECT_EQ(g.text(1, 1), QStringLiteral("Cortesias"));
    // The title is bold and underlined at 10 points.
    EXPECT_TRUE(g.cellFont(1, 1).bold() && g.cellFont(1, 1).underline());
    EXPECT_EQ(g.cellFont(1, 1).pointSizeF(), 10);
    // The label and total rows share the same formats: static bold text, then a locked,
    // right-aligned currency cell.
    for (int r : {2, 3}) {
        EXPECT_EQ(g.cellFormat(r, 1).type, grid::CellType::StaticText);
        EXPECT_TRUE(g.cellFont(r, 1).bold());
        EXPECT_EQ(g.cellFormat(r, 2).type, grid::CellType::Currency);
        EXPECT_TRUE(g.isCellLocked(r, 2));
        EXPECT_EQ(g.cellAlignment(r, 2), Qt::AlignRight);
    }
    EXPECT_EQ(g.value(2, 2).toDouble(), 20);
    EXPECT_EQ(g.text(3, 1), QStringLiteral("TOTAL"));
    // Currency cells show a dollar sign, a thousands comma and two decimals.
    EXPECT_EQ(g.text(3, 2), QStringLiteral("$1,234.50"));
    // Only the total's amount has a border, a black top edge. The label row's amount has none.
    EXPECT_EQ(g.cellBorder(3, 2).edges, Qt::TopEdge);
    EXPECT_EQ(g.cellBorder(3, 2).color, QColor(Qt::black));
    EXPECT_FALSE(g.cellBorder(2, 2).edges);
}

} // namespace
