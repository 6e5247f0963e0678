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

// The same amounts summed in C++ as a report folds them from rows it has read give, bit for bit,
// what SQLite gives: ties of half a ten-thousandth either way, values just below a tie, negative
// amounts, amounts beyond 2^52 ten-thousandths and beyond 64 bits, and sums with a NULL.
TEST_F(MontosSql, TheSumsFoldedInCppAreTheStatementsSums)
{
    db.execute(QStringLiteral("CREATE TABLE V (A REAL)"));
    QList<double> valores{0.00005,   -0.00005,  0.00015,  2.67505,   -2.67505, 0.49999999999999994 / 10000, 1.755,
                          11.70,     -1.1,      1e-20,    0.0,       -0.0,     4503599627370495.5 / 10000,
                          1e15,      -1e15,     1e300,    -1e300,    13.455,   0.1 + 0.2};
    for (int c = -2000; c <= 2000; c += 7)
        valores << c / 10000.0 + 0.00005 << c * 1.15 / 100.0 << c / 3.0;
    adodb::PreparedStatement inserta(db, QStringLiteral("INSERT INTO V VALUES (?)"));
    for (const double v : valores)
        inserta.run({v});

    adodb::Recordset rs = db.execute(QStringLiteral("SELECT A, ") + montosql::diezmilesimos(QStringLiteral("A"))
                                     + QStringLiteral(" FROM V ORDER BY rowid"));
    ASSERT_EQ(rs.recordCount(), valores.size());
    for (int r = 0; r < rs.recordCount(); ++r)
        EXPECT_EQ(montosql::diezmilesimosDe(rs.cell(r, 0).toDouble()), rs.cell(r, 1).toLongLong())
            << "amount " << QString::number(rs.cell(r, 0).toDouble(), 'g', 17).toStdString();

    // A sum of the ordinary amounts, and a sum of nothing but NULL.
    db.execute(QStringLiteral("DELETE FROM V WHERE abs(A)>1e12; INSERT INTO V VALUES (NULL)"));
    montosql::Suma suma, vacia;
    adodb::Recordset filas = db.execute(QStringLiteral("SELECT A FROM V"));
    for (int r = 0; r < filas.recordCount(); ++r)
        suma.agrega(filas.cell(r, 0).isNull() ? std::nullopt : std::optional<double>(filas.cell(r, 0).toDouble()));
    vacia.agrega(std::optional<double>());
    adodb::Recordset sql = db.execute(QStringLiteral("SELECT ") + montosql::suma(QStringLiteral("A"))
                                      + QStringLiteral(", (SELECT ") + montosql::suma(QStringLiteral("A"))
                                      + QStringLiteral(" FROM V WHERE A IS NULL) FROM V"));
    ASSERT_TRUE(suma.monto().has_value());
    EXPECT_EQ(*suma.monto(), sql.cell(0, 0).toDouble());
    EXPECT_TRUE(sql.cell(0, 1).isNull());
    EXPECT_FALSE(vacia.monto().has_value());
}
