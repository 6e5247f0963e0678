// Every sales report on the shared data set before and after the catalog rows its sales name are
// deleted by hand: a product, a category, a waiter and a manager, a payment, void, courtesy, tax and
// modifier type and a promotion. Each figure keeps its sales, under the key, so every section adds
// up to the same totals.
#include "platform/grid/grid.h"
#include "reports/rep_articulos_x_empleado.h"
#include "reports/rep_comp_categoria.h"
#include "reports/rep_comp_empleado.h"
#include "reports/rep_det_comp_empleado.h"
#include "reports/rep_info_anulacion.h"
#include "reports/rep_pagos.h"
#include "reports/rep_pmix.h"
#include "reports/rep_ventas.h"
#include "tests/reports/reportes_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// What goes: HAMBURGUESA (sold in 101, voided in 102), BEBIDAS (the category of CAFE and REFRESCO),
// BETO (waiter of 102) and CARLOS (who voided 1004), TARJETA, ERROR, GERENCIA, IEPS, EXTRA QUESO and
// 2X1.
const char* kBorrado = "DELETE FROM Producto WHERE ID_Producto=20;"
                       "DELETE FROM Categoria WHERE ID_Categoria=1;"
                       "DELETE FROM Empleado WHERE ID_Empleado IN (2, 3);"
                       "DELETE FROM Tipo_Pago WHERE ID_Tipo_Pago=2;"
                       "DELETE FROM Tipos_Anulacion WHERE ID_Tipo_Anulacion=1;"
                       "DELETE FROM Tipo_Cortesia WHERE ID_Tipo_Cortesia=1;"
                       "DELETE FROM Tipos_Impuesto WHERE ID_Tipo_Impuesto=2;"
                       "DELETE FROM Tipo_Modificador WHERE ID_Tipo_Modificador=1;"
                       "DELETE FROM Promocion WHERE ID_Promocion=1";

using Filas = QList<QStringList>;

// An amount or count as the grid shows it ("$1,234.50", "-$3.00", "25.00 %", "3"), in hundredths.
qint64 centesimos(QString texto)
{
    texto.remove(QRegularExpression(QStringLiteral("[$,%\\s]")));
    const bool negativo = texto.startsWith(QLatin1Char('(')) || texto.startsWith(QLatin1Char('-'));
    texto.remove(QRegularExpression(QStringLiteral("[()\\-]")));
    const qint64 valor = qRound64(texto.toDouble() * 100);
    return negativo ? -valor : valor;
}

// The sum of a column (1-based) over the rows.
QString suma(const Filas& filas, int columna)
{
    qint64 total = 0;
    for (const QStringList& f : filas)
        total += centesimos(f.value(columna - 1));
    return QString::number(total);
}

// The rows whose first cell starts with one of the words, whole.
QStringList lineas(const Filas& filas, const QStringList& palabras)
{
    QStringList out;
    for (const QStringList& f : filas)
        for (const QString& p : palabras)
            if (f.value(0).startsWith(p))
                out << f.join(QStringLiteral(" | "));
    return out;
}

// The rows whose column (1-based) holds `texto`, or anything when `texto` is empty.
Filas con(const Filas& filas, int columna, const QString& texto = QString())
{
    Filas out;
    for (const QStringList& f : filas)
        if (texto.isEmpty() ? !f.value(columna - 1).isEmpty() : f.value(columna - 1).contains(texto))
            out << f;
    return out;
}

struct Reporte {
    const char* item;
    const char* ventana;
    std::function<void(RepVentana*)> prepara;  // options beyond the period (a window opened again keeps its own)
    std::function<QStringList(const Filas&)> cifras;
};

class RegistrosBorrados : public ReportesDb {
protected:
    // The report over 15/03/2024 with the options given; its grid's rows, cell by cell.
    Filas busca(const Reporte& r)
    {
        RepVentana* w = abre(QLatin1String(r.item), QLatin1String(r.ventana));
        if (!w)
            return {};
        for (QDateEdit* fecha : w->findChildren<QDateEdit*>())
            fecha->setDate(QDate(2024, 3, 15));
        if (r.prepara)
            r.prepara(w);
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        Filas filas;
        for (const QString& f : filasRejilla(w->rejilla()))
            filas << f.split(QStringLiteral(" | "));
        return filas;
    }
};

const QList<Reporte>& reportes()
{
    static const QList<Reporte> lista{
        {"mnuRepVentas", "RepVentas", {},
         [](const Filas& f) {
             return lineas(f, {QStringLiteral("VENTAS"), QStringLiteral("TOTAL"), QStringLiteral("BALANCE")});
         }},
        {"mnuRepPMIX", "RepPMIX", {},
         [](const Filas& f) { return QStringList{suma(f, 4), suma(f, 6), suma(f, 10)}; }},
        {"mnuRepPagos", "RepPagos", {},
         [](const Filas& f) {
             return lineas(f, {QStringLiteral("Total de Pagos"), QStringLiteral("Cortesias Totales")});
         }},
        {"mnuRepDetPagos", "RepListaPagos", {},
         [](const Filas& f) { return QStringList{QString::number(f.size()), suma(f, 4), suma(f, 5)}; }},
        {"mnuProRepCortesias", "RepCortesias", {},
         [](const Filas& f) { return QStringList{QString::number(f.size()), suma(f, 4)}; }},
        {"mnuRepAnulacion", "RepInfoAnulacion", {},
         [](const Filas& f) {
             const Filas totales = con(f, 2, QStringLiteral("Anulaciones Totales"));
             return QStringList{suma(totales, 7), QString::number(f.size() - totales.size())};
         }},
        {"mnuRepCompEmpleado", "RepCompEmpleado",
         [](RepVentana* w) { static_cast<RepCompEmpleado*>(w)->chkCategoria->setChecked(false); },
         [](const Filas& f) { return QStringList{suma(f.mid(6), 3), suma(f.mid(6), 4), suma(f.mid(6), 5)}; }},
        {"mnuRepCompEmpleado", "RepCompEmpleado",
         [](RepVentana* w) { static_cast<RepCompEmpleado*>(w)->chkCategoria->setChecked(true); },
         [](const Filas& f) { return QStringList{suma(f.mid(6), 3), suma(f.mid(6), 4)}; }},
        {"mnuRepCompCategoria", "RepCompCategoria",
         [](RepVentana* w) {
             QComboBox* c = static_cast<RepCompCategoria*>(w)->cboCategoria;
             c->setCurrentIndex(c->findText(QStringLiteral("TODOS")));
         },
         [](const Filas& f) { return QStringList{suma(f.mid(8), 5), QString::number(con(f.mid(8), 3).size())}; }},
        {"mnuRepCompArticulos", "RepArticulosXEmpleado",
         [](RepVentana* w) { static_cast<RepArticulosXEmpleado*>(w)->chkModificadores->setChecked(true); },
         [](const Filas& f) { return QStringList{suma(f.mid(4), 5)}; }},
    };
    return lista;
}

TEST_F(RegistrosBorrados, EveryReportKeepsTheSalesOfRowsGoneAndAddsUpToTheSameTotals)
{
    QList<QStringList> antes;
    for (const Reporte& r : reportes()) {
        const Filas filas = busca(r);
        ASSERT_FALSE(filas.isEmpty()) << r.ventana;
        antes << r.cifras(filas);
    }
    testsupport::executeIgnoringUse(db, QString::fromLatin1(kBorrado));
    for (int i = 0; i < reportes().size(); ++i) {
        const Reporte& r = reportes().at(i);
        const QStringList despues = r.cifras(busca(r));
        EXPECT_EQ(despues.join(QLatin1Char('\n')).toStdString(), antes.at(i).join(QLatin1Char('\n')).toStdString())
            << r.ventana << " " << i;
    }
}

// What is gone shows under its key, in the sections that name it.
TEST_F(RegistrosBorrados, WhatIsGoneIsNamedUnderItsKey)
{
    testsupport::executeIgnoringUse(db, QString::fromLatin1(kBorrado));
    const auto texto = [this](int i) {
        QStringList out;
        for (const QStringList& f : busca(reportes().at(i)))
            out << f.join(QStringLiteral(" | "));
        return out.join(QLatin1Char('\n'));
    };
    const QString ventas = texto(0);
    for (const char* nombre : {"(desconocido) | $110.00 | $0.00 | $0.00 | $135.60 | $25.60 | $135.60",
                               "(desconocido 1) | $12.00 | $20.00 | $13.00 | $12.00 | $0.00 | $45.00",
                               "(desconocido) |  | $110.00", "(desconocido 2) | $100.00", "(desconocido 1) | $20.00",
                               "(desconocido 1) | $12.00", "(desconocido) | $135.60", "(desconocido 2) | $8.00"})
        EXPECT_TRUE(ventas.contains(QLatin1String(nombre))) << nombre << "\n" << ventas.toStdString();
    EXPECT_TRUE(texto(1).contains(QStringLiteral("20 | (desconocido 20) |"))) << texto(1).toStdString();
    EXPECT_TRUE(texto(2).contains(QStringLiteral("(desconocido 2) | 1 | $100.00"))) << texto(2).toStdString();
    EXPECT_TRUE(texto(3).contains(QStringLiteral("101 | 1 | (desconocido 2) | $100.00 | $15.00 | VISA 1234"))) << texto(3).toStdString();
    EXPECT_TRUE(texto(4).contains(QStringLiteral("(desconocido 1)"))) << texto(4).toStdString();
    const QString anulaciones = texto(5);
    EXPECT_TRUE(anulaciones.contains(QStringLiteral("(desconocido 20) | (desconocido 1) | (desconocido 3)")))
        << anulaciones.toStdString();
    EXPECT_TRUE(anulaciones.contains(QStringLiteral("Anulaciones Totales para (desconocido 2) por (desconocido 3)")))
        << anulaciones.toStdString();
    EXPECT_TRUE(texto(6).contains(QStringLiteral("(desconocido 2) |  | 1 | $12.00"))) << texto(6).toStdString();

    // The waiter gone opens his detail too.
    auto* w = abre<RepCompEmpleado>(QStringLiteral("mnuRepCompEmpleado"), QStringLiteral("RepCompEmpleado"));
    ASSERT_NE(w, nullptr);
    int fila = 0;
    for (int r = 1; r <= w->rejilla()->rowCount() && !fila; ++r)
        if (w->rejilla()->text(r, 1) == QStringLiteral("(desconocido 2)"))
            fila = r;
    ASSERT_NE(fila, 0);
    repDetCompEmpleado* detalle = w->sprDatos_DblClick(1, fila);
    ASSERT_NE(detalle, nullptr);
    EXPECT_EQ(detalle->fpsDetalle->text(1, 1), QStringLiteral("(desconocido 1)"));
    EXPECT_EQ(detalle->fpsDetalle->text(1, 3), QStringLiteral("$12.00"));
}

} // namespace
