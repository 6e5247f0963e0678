// Every report window's dates, the hours and accounts reports' included: a search is of the dates
// its boxes show, read whole when it is clicked, or it is refused naming the box and nothing runs.
#include "foundation/forms/date_box.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/reports/reportes_fixture.h"
#include "tickets/ventanas_horas.h"
#include "tickets/ventanas_tickets.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QWheelEvent>

namespace {

// Counts the searches a button starts: the search disables it while it runs.
class CuentaBusquedas : public QObject {
public:
    // Disables seen since the last reset; the test sets it to 0 before each try.
    int busquedas = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the change to disabled counts, so a search that re-enables the button at its end
        // counts once; returning false lets the event go on to the button.
        if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled())
            ++busquedas;
        return false;
    }
};

class FechasReportes : public ReportesDb {
protected:
    void SetUp() override
    {
        // The base fixture runs first; then both window sets are registered so every menu item
        // below can open its window.
        ReportesDb::SetUp();
        registraVentanasTickets();
        registraVentanasHoras();
    }

    static QString etiqueta(DateBox* fecha)
    {
        // Finds the label whose buddy is this box and gives its text without colons; the refusal
        // messages name the box this way, and a box without a label gives an empty name.
        for (QLabel* l : fecha->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == fecha)
                return l->text().remove(QLatin1Char(':'));
        return QString();
    }

    static void escribe(DateBox* fecha, const QString& texto)
    {
        // A Tab focus, then select all and Delete, so the typed digits replace the shown date
        // entirely.
        fecha->setFocus(Qt::TabFocusReason);
        fecha->lineEdit()->selectAll();
        QTest::keyClick(fecha->lineEdit(), Qt::Key_Delete);
        teclea(fecha->lineEdit(), texto);
    }

    // The ways of touching or leaving a box that change nothing in it.
    static void toca(DateBox* fecha, QWidget* otro)
    {
        QTest::keyClick(fecha->lineEdit(), Qt::Key_Up);
        QTest::keyClick(fecha->lineEdit(), Qt::Key_PageDown);
        const QPointF en(4, 4);
        // One wheel notch (120 eighths of a degree) upward, outside any scroll phase, sent
        // straight to the line edit.
        QWheelEvent rueda(en, fecha->mapToGlobal(en), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(fecha->lineEdit(), &rueda);
        // A click on another widget takes the focus away from the box.
        QTest::mouseClick(otro, Qt::LeftButton);
    }
};

TEST_F(FechasReportes, EveryReportSearchesTheDatesShownOrRefusesThem)
{
    // Menu item object name paired with the window class it opens, sixteen reports in all.
    const QList<QPair<QString, QString>> reportes{
        {"mnuRepVentas", "RepVentas"},
        {"mnuRepDetPagos", "RepListaPagos"},
        {"mnuProRepCortesias", "RepCortesias"},
        {"mnuProRepEspeciales", "RepEspeciales"},
        {"mnuRepAnulacion", "RepInfoAnulacion"},
        {"mnuRepPagos", "RepPagos"},
        {"mnuRepPMIX", "RepPMIX"},
        {"mnuRepCompEmpleado", "RepCompEmpleado"},
        {"mnuRepCompCategoria", "RepCompCategoria"},
        {"mnuRepCompArticulos", "RepArticulosXEmpleado"},
        {"mnuGoldCard", "RepDetGoldCard"},
        {"mnuResumenGoldCard", "RepGoldCard"},
        {"mnuProRepCuentas", "RepCuentas"},
        {"mnuDetHoras", "RepHoras"},
        {"mnuResumenHoras", "RepResumenHoras"},
        {"mnuHorasEmpleado", "RepOficialHoras"},
    };
    // Counts every date box checked across all windows, so a box that disappears from any window
    // fails the final count.
    int cajas = 0;
    for (const auto& [item, nombre] : reportes) {
        auto* w = qobject_cast<RepVentana*>(abreVentana(item, nombre));
        ASSERT_NE(w, nullptr) << nombre.toStdString();
        const QList<DateBox*> fechas = w->findChildren<DateBox*>();
        ASSERT_FALSE(fechas.isEmpty()) << nombre.toStdString();
        // A fresh counter per window, installed on that window's search button.
        CuentaBusquedas cuenta;
        w->botonBuscar()->installEventFilter(&cuenta);
        for (DateBox* fecha : fechas) {
            ++cajas;
            const QString caja = etiqueta(fecha);
            SCOPED_TRACE(nombre.toStdString() + " " + caja.toStdString());
            // Another date box to click, or the grid where there is none.
            QWidget* otro = fechas.size() > 1 ? static_cast<QWidget*>(fechas.at(fecha == fechas.first() ? 1 : 0))
                                              : static_cast<QWidget*>(w->rejilla()->table());
            // Every box goes back to a valid date before each box's run, so text left in another
            // box cannot cause the refusal.
            for (DateBox* f : fechas)
                f->setDate(QDate(2024, 3, 15));

            // Half typed, or a day its month lacks: refused, nothing runs, the box keeps it.
            for (const char* tecleado : {"1403", "31022024"}) {
                boxes.clear();
                cuenta.busquedas = 0;
                escribe(fecha, QLatin1String(tecleado));
                toca(fecha, otro);
                QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
                // "1403" is incomplete and gets the format message, while "31022024" is whole but
                // its day does not exist; both name the box by its label.
                EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor ") + QLatin1String(tecleado) + QStringLiteral(" de ")
                                                     + caja
                                                     + (QLatin1String(tecleado) == QLatin1String("1403")
                                                            ? QStringLiteral(" debe ser una fecha (dd/mm/aaaa)")
                                                            : QStringLiteral(" no es una fecha que exista"))});
                // The button never went disabled, so no search started.
                EXPECT_EQ(cuenta.busquedas, 0);
                // The box keeps the refused text as typed, with the focus still in it, so the user
                // can correct it.
                EXPECT_EQ(fecha->text(), QLatin1String(tecleado));
                EXPECT_TRUE(fecha->hasFocus());
            }

            // A paste is read whole at once.
            boxes.clear();
            fecha->setDate(QDate(2024, 3, 15));
            QApplication::clipboard()->setText(QStringLiteral("31/02/2024"));
            // Ctrl+V with a whole but impossible date in the clipboard: the refusal comes at once,
            // without any click.
            QTest::keyClick(fecha->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor 31/02/2024 pegado en ") + caja
                                                 + QStringLiteral(" no es una fecha que exista")});
            // The pasted text is dropped and the earlier date stays.
            EXPECT_EQ(fecha->text(), QStringLiteral("15/03/2024"));

            // A whole date is searched as shown.
            boxes.clear();
            cuenta.busquedas = 0;
            // Eight digits in a row, after the same touches that changed nothing above.
            escribe(fecha, QStringLiteral("14032024"));
            toca(fecha, otro);
            QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
            // Other messages, such as one about an empty result, may appear; only a refusal of the
            // dates is a failure.
            for (const QString& dicho : boxes.texts())
                EXPECT_FALSE(dicho.startsWith(QLatin1String("El valor")) || dicho.startsWith(QLatin1String("Falta")))
                    << dicho.toStdString();
            // Exactly one search ran, with the date that was typed.
            EXPECT_EQ(cuenta.busquedas, 1);
            EXPECT_EQ(fecha->date(), QDate(2024, 3, 14));
        }
        main->mdiArea()->closeAllSubWindows();
        // Runs the pending deletions so the closed windows are really gone before the next report
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Thirty-one date boxes over the sixteen windows.
    EXPECT_EQ(cajas, 31);
}

} // namespace
