// Sums and products of amounts formed in SQL as the money type forms them.
#include "foundation/routines/montos_sql.h"
#include "platform/decimal/decimal.h"
#include "../../platform/adodb/sample_db.h"

#include <cstdint>
#include <string>

namespace {

// Cents of a whole number of ten-thousandths, ties to the even cent, as text "12.34".
std::string centavos(std::int64_t diezmilesimos)
{
    std::int64_t c = diezmilesimos / 100;
    const std::int64_t resto = diezmilesimos % 100;
    if (resto > 50 || (resto == 50 && c % 2 != 0))
        ++c;
    std::string fraccion = std::to_string(c % 100);
    if (fraccion.size() < 2)
        fraccion.insert(0, 1, '0');
    return std::to_string(c / 100) + '.' + fraccion;
}

class MontosSql : public SampleDb {};

// Every price from 0.01 to 500.00 at 15 % and 16 %: the sale price (price times 1 + rate) and the
// price plus its tax row (stored to four decimals), rounded to cents by Redondear, against the
// same figures in whole numbers. In binary, 12.50 x 1.15 gives 14.37 and 11.70 + 1.755 gives 13.45.
TEST_F(MontosSql, SalePricesOfEveryCentAgreeWithDecimalArithmetic)
{
    for (const int tasa : {15, 16}) {
        const QString precio = QStringLiteral("(c/100.0)");
        const QString impuesto = QStringLiteral("(c*%1/10000.0)").arg(tasa);
        const QString sql =
            QStringLiteral("WITH RECURSIVE p(c) AS (SELECT 1 UNION ALL SELECT c+1 FROM p WHERE c<50000) SELECT c, Redondear(")
            + montosql::producto(precio, QStringLiteral("1+%1/100.0").arg(tasa)) + QStringLiteral("), Redondear(")
            + montosql::mas({precio, impuesto}) + QStringLiteral(") FROM p");
        adodb::Recordset rs = db.execute(sql);
        ASSERT_EQ(rs.recordCount(), 50000);
        int fallas = 0;
        for (int r = 0; r < rs.recordCount() && fallas < 5; ++r) {
            const std::int64_t c = rs.cell(r, 0).toLongLong();
            const std::string esperado = centavos(c * (100 + tasa));
            const std::string venta = decimal::roundedText(rs.cell(r, 1).toDouble(), 2);
            const std::string conImpuesto = decimal::roundedText(rs.cell(r, 2).toDouble(), 2);
            if (venta != esperado || conImpuesto != esperado) {
                ++fallas;
                ADD_FAILURE() << "price " << c << " cents at " << tasa << " %: " << venta << " and " << conImpuesto
                              << ", expected " << esperado;
            }
        }
    }
}

TEST_F(MontosSql, SumsAreExactAndKeepNullsAsSqlDoes)
{
    db.execute(QStringLiteral("CREATE TABLE M (G INTEGER, A REAL, B REAL);"
                              "INSERT INTO M VALUES (1, 11.70, 1.755), (2, 1.10, 0.165), (2, 0.1, 0.2), (3, NULL, 1), (4, -1.1, -0.165);"));
    struct Caso {
        QString expresion;
        QString esperado;  // Redondear of it, as a numeral; NULL for none
    };
    const Caso casos[] = {
        {QStringLiteral("(SELECT ") + montosql::suma(QStringLiteral("A+B"))
             + QStringLiteral(" FROM M WHERE G=1)"), QStringLiteral("13.46")},
        {QStringLiteral("(SELECT ") + montosql::suma(QStringLiteral("B")) + QStringLiteral(" FROM M WHERE G IN (1,2))"),
         QStringLiteral("2.12")},  // 1.755 + 0.165 + 0.2 = 2.12
        {QStringLiteral("(SELECT ") + montosql::mas({QStringLiteral("A"), QStringLiteral("B")}) + QStringLiteral(" FROM M WHERE G=2 AND A>1)"),
         QStringLiteral("1.26")},
        {QStringLiteral("(SELECT ") + montosql::mas({QStringLiteral("A"), QStringLiteral("B")}) + QStringLiteral(" FROM M WHERE G=4)"),
         QStringLiteral("-1.26")},
        {QStringLiteral("(SELECT ") + montosql::mas({QStringLiteral("A"), QStringLiteral("-B")}) + QStringLiteral(" FROM M WHERE G=1)"),
         QStringLiteral("9.94")},  // 11.70 - 1.755 = 9.945
        {QStringLiteral("(SELECT ") + montosql::mas({QStringLiteral("A"), QStringLiteral("B")}) + QStringLiteral(" FROM M WHERE G=3)"),
         QStringLiteral("NULL")},
        {QStringLiteral("(SELECT ") + montosql::suma(QStringLiteral("A")) + QStringLiteral(" FROM M WHERE G=9)"), QStringLiteral("NULL")},
        {QStringLiteral("(SELECT ") + montosql::suma(QStringLiteral("A")) + QStringLiteral(" FROM M WHERE G=3)"), QStringLiteral("NULL")},
        {montosql::producto(QStringLiteral("NULL"), QStringLiteral("0.15")), QStringLiteral("NULL")},
        {montosql::producto(QStringLiteral("2.5"), QStringLiteral("3")), QStringLiteral("7.5")},
        {montosql::producto(QStringLiteral("12.01"), QStringLiteral("0.1625")), QStringLiteral("1.95")},  // 1.951625
    };
    for (const Caso& caso : casos) {
        adodb::Recordset rs = db.execute(QStringLiteral("SELECT Redondear(") + caso.expresion + QStringLiteral(")"));
        const QVariant v = rs.cell(0, 0);
        if (caso.esperado == QLatin1String("NULL"))
            EXPECT_TRUE(v.isNull()) << caso.expresion.toStdString();
        else
            EXPECT_EQ(v.toDouble(), caso.esperado.toDouble()) << caso.expresion.toStdString();
    }
}

} // namespace
