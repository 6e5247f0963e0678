// Averages, shares and totals of the sales reports against exact decimal arithmetic, worked out here
// in whole cents and ten-thousandths: a quotient or a sum that ends on half a cent goes to the even
// cent, never to the binary number just below or above it.
#include "foundation/forms/date_box.h"
#include "platform/grid/grid.h"
#include "reports/gold_card.h"
#include "reports/rep_comp_empleado.h"
#include "reports/rep_det_gold_card.h"
#include "reports/rep_gold_card.h"
#include "reports/rep_pagos.h"
#include "reports/rep_pmix.h"
#include "tests/reports/reportes_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// a / b to the nearest whole number, ties to the even one (b > 0).
qint64 divide(qint64 a, qint64 b)
{
    qint64 q = a / b, r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    return q + ((2 * r > b || (2 * r == b && q % 2 != 0)) ? 1 : 0);
}

// Hundredths written with two decimals: 834 is "8.34".
QString centesimas(qint64 n)
{
    return (n < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(n) / 100) + QLatin1Char('.')
        + QString::number(std::abs(n) % 100).rightJustified(2, QLatin1Char('0'));
}

class CifrasExactas : public ReportesDb {
protected:
    static QStringList celdas(const grid::Grid* g, int fila)
    {
        QStringList out;
        for (int c = 1; c <= g->columnCount(); ++c)
            out << g->text(fila, c).trimmed();
        return out;
    }
    // The first row whose first cells are `inicio`, trimmed and joined by " | ".
    static QString fila(const grid::Grid* g, const QString& inicio, int columna = 1)
    {
        for (int r = 1; r <= g->rowCount(); ++r)
            if (g->text(r, columna).trimmed() == inicio)
                return celdas(g, r).join(QStringLiteral(" | "));
        return QString();
    }
};

// A check of waiter SEAN on the working date of the data set, with PASTEL items at the prices
// given and the guests given: P-MIX shows their average price and their share of the day's sales
// (112.00 besides), the comparison by employee their average check.
TEST_F(CifrasExactas, AveragesAndSharesAreDividedExactlyAndRoundedOnce)
{
    struct Caso {
        std::vector<qint64> centavos;
        int huespedes;
    };
    const Caso casos[] = {
        {{834, 834, 833, 834, 833, 833}, 6},  // 50.01 / 6 = 8.335: 8.34
        {{1, 2}, 2},                          // 0.015: 0.02
        {{5, 0}, 2},                          // 0.025: 0.02
        {{1, 0}, 2},                          // 0.005: 0.00
        {{7, 0, 0, 0}, 4},                    // 0.0175: 0.02
        {{1005, 1000, 1000, 1000}, 8},        // 40.05 / 4 = 10.0125, / 8 = 5.00625
        {{230}, 1},                           // 2.30 of 114.30: 2.0122...%
        {{1288}, 3},                          // 12.88 of 124.88: 10.3139...%
        {{33, 33, 34, 33, 33, 34, 33, 33}, 8},  // 2.66 / 8 = 0.3325: 0.33
    };
    db.execute(QStringLiteral(
        "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno, Estado_Empleado)"
        " VALUES (4, 'SEAN', 'SEAN', 'PAZ', 'RIO', 'A')"));
    auto* pmix = abre<RepPMIX>(QStringLiteral("mnuRepPMIX"), QStringLiteral("RepPMIX"));
    auto* empleado = abre<RepCompEmpleado>(QStringLiteral("mnuRepCompEmpleado"), QStringLiteral("RepCompEmpleado"));
    ASSERT_NE(pmix, nullptr);
    ASSERT_NE(empleado, nullptr);
    for (const Caso& caso : casos) {
        db.execute(QStringLiteral("DELETE FROM ProductosXCuenta WHERE ID_Comanda=900; DELETE FROM Comanda WHERE ID_Comanda=900;"
                                  "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo, Control, CantHuespedes)"
                                  " VALUES (900, 4, '15032024', 1, %1)")
                       .arg(caso.huespedes));
        qint64 suma = 0;
        for (std::size_t i = 0; i < caso.centavos.size(); ++i) {
            suma += caso.centavos[i];
            db.execute(QStringLiteral("INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto,"
                                      " Precio_Venta, Precio_Original, Control) VALUES (%1, 900, 1, 40, %2, 30, 1)")
                           .arg(9000 + i)
                           .arg(centesimas(caso.centavos[i])));
        }
        const qint64 articulos = qint64(caso.centavos.size());
        const QString precio = centesimas(divide(suma, articulos));
        const QString parte = centesimas(divide(suma * 10000, 11200 + suma)) + QLatin1Char('%');
        const QString caso_ = centesimas(suma) + QStringLiteral(" in ") + QString::number(articulos);

        QTest::mouseClick(pmix->botonBuscar(), Qt::LeftButton);
        const QStringList pastel = fila(pmix->rejilla(), QStringLiteral("PASTEL"), 2).split(QStringLiteral(" | "));
        ASSERT_EQ(pastel.size(), 10) << caso_.toStdString();
        EXPECT_EQ(QStringList({pastel[3], pastel[4], pastel[5], pastel[7], pastel[9]}),
                  QStringList({QString::number(articulos), precio, centesimas(suma), precio, parte}))
            << caso_.toStdString();

        QTest::mouseClick(empleado->botonBuscar(), Qt::LeftButton);
        EXPECT_EQ(fila(empleado->rejilla(), QStringLiteral("PAZ RIO SEAN")),
                  QStringLiteral("PAZ RIO SEAN |  | %1 | $%2 | %3 | $%4")
                      .arg(articulos)
                      .arg(centesimas(suma))
                      .arg(caso.huespedes)
                      .arg(centesimas(divide(suma, caso.huespedes))))
            << caso_.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Two payments (cash, card) of the day alone: each one's share of their total, exact and rounded
// once; the total's share is 100 %, not the sum of the rounded shares.
TEST_F(CifrasExactas, PaymentSharesAreExactAndTheirTotalIsWhole)
{
    const qint64 casos[][2] = {{230, 7770}, {1, 2}, {1, 799}, {1, 1599}, {3, 5}, {12345, 67}, {2875, 97125}};
    auto* w = abre<RepPagos>(QStringLiteral("mnuRepPagos"), QStringLiteral("RepPagos"));
    ASSERT_NE(w, nullptr);
    for (const auto& caso : casos) {
        db.execute(QStringLiteral("DELETE FROM Pago; INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago,"
                                  " Propina, Control) VALUES (1, 101, 1, 1, %1, 0, 1), (2, 101, 1, 2, %2, 0, 1)")
                       .arg(centesimas(caso[0]), centesimas(caso[1])));
        QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
        const qint64 total = caso[0] + caso[1];
        const grid::Grid* g = w->rejilla();
        const QString que = centesimas(caso[0]) + QStringLiteral(" + ") + centesimas(caso[1]);
        EXPECT_EQ(fila(g, QStringLiteral("EFECTIVO")).section(QStringLiteral(" | "), 5),
                  centesimas(divide(caso[0] * 10000, total)) + QLatin1Char('%'))
            << que.toStdString();
        EXPECT_EQ(fila(g, QStringLiteral("TARJETA")).section(QStringLiteral(" | "), 5),
                  centesimas(divide(caso[1] * 10000, total)) + QLatin1Char('%'))
            << que.toStdString();
        EXPECT_EQ(fila(g, QStringLiteral("Total de Pagos")).section(QStringLiteral(" | "), 5), QStringLiteral("100.00%"))
            << que.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// One gold-card customer with two accounts: the customer's total, the summary's and the report's
// grand total are the exact sum rounded once, and they agree.
TEST_F(CifrasExactas, GoldCardTotalsAreExactSumsThatAgree)
{
    // Ten-thousandths of each account.
    const qint64 casos[][2] = {{134550, 1001000}, {10050, 10000}, {1, 49}, {25, 100}, {3350, 1000000}, {-1005, 40}};
    auto* detalle = abre<RepDetGoldCard>(QStringLiteral("mnuGoldCard"), QStringLiteral("RepDetGoldCard"));
    auto* resumen = abre<RepGoldCard>(QStringLiteral("mnuResumenGoldCard"), QStringLiteral("RepGoldCard"));
    ASSERT_NE(detalle, nullptr);
    ASSERT_NE(resumen, nullptr);
    for (const auto& caso : casos) {
        const auto monto = [](qint64 diezmilesimos) {
            return (diezmilesimos < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(diezmilesimos) / 10000)
                + QLatin1Char('.') + QString::number(std::abs(diezmilesimos) % 10000).rightJustified(4, QLatin1Char('0'));
        };
        db.execute(QStringLiteral("DELETE FROM ClientesXCuenta; DELETE FROM Cuenta WHERE ID_Comanda=101 AND Num_Cuenta>1;"
                                  "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Total, Control) VALUES (101, 2, 1, %1, 1),"
                                  " (101, 3, 1, %2, 1);"
                                  "INSERT INTO ClientesXCuenta (ID_Comanda, Num_Cuenta, CveCliente, NombreCliente, IdTipoCliente)"
                                  " VALUES (101, 2, 'C7', 'ROSA DIAZ', 2), (101, 3, 'C7', 'ROSA DIAZ', 2)")
                       .arg(monto(caso[0]), monto(caso[1])));
        const qint64 suma = caso[0] + caso[1];
        const QString cifra = (suma < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + centesimas(std::abs(divide(suma, 100)));
        const std::string que = (monto(caso[0]) + QStringLiteral(" + ") + monto(caso[1])).toStdString();

        for (GoldCard* w : {static_cast<GoldCard*>(detalle), static_cast<GoldCard*>(resumen)}) {
            w->dtpFecha->setDate(QDate(2024, 3, 15));
            QTest::mouseClick(w->botonBuscar(), Qt::LeftButton);
            EXPECT_EQ(fila(w->rejilla(), QStringLiteral("TOTAL GOLD CARD:")).section(QStringLiteral(" | "), 1, 1), cifra) << que;
        }
        EXPECT_EQ(fila(detalle->rejilla(), QStringLiteral("Total(ROSA DIAZ):")).section(QStringLiteral(" | "), 5, 5), cifra) << que;
        EXPECT_EQ(fila(resumen->rejilla(), QStringLiteral("ROSA DIAZ")).section(QStringLiteral(" | "), 1, 1), cifra) << que;
        EXPECT_EQ(fila(resumen->rejilla(), QStringLiteral("TOTAL")).section(QStringLiteral(" | "), 1, 1), cifra) << que;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

} // namespace
