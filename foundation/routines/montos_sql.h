#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

// SQL that forms amounts as the money type does, in whole ten-thousandths, so that Redondear of a
// sum or a product loses no half cent to binary arithmetic (11.70 + 1.755 is 13.455, 12.50 x 1.15 is
// 14.375). An amount, or a few amounts added or taken away in one expression, is within far less
// than half a ten-thousandth of its decimal value: brought to ten-thousandths it is exact. NULL stays
// NULL, as in the plain arithmetic. Only SQLite's own functions, except producto().
namespace montosql {

// The amount (or a few amounts added) as an INTEGER of ten-thousandths.
QString diezmilesimos(const QString& monto);

// An INTEGER of ten-thousandths back to an amount (REAL): the double of that four-decimal numeral.
QString monto(const QString& diezmilesimos);

// The amounts added (a term may begin with "-" to be taken away): "a+b-c" at four decimals.
QString mas(const QStringList& terminos);

// SUM over the rows of an amount (or a few amounts added), each row's at four decimals and the rows
// added as integers; NULL when no row has an amount, as SUM.
QString suma(const QString& monto);

// The same arithmetic in C++, for a figure folded from rows read once: each gives, bit for bit,
// what SQLite gives for the statement above it, so that a report summed either way is the same.
// diezmilesimos() of a REAL amount: round() to a whole number of ten-thousandths, then the INTEGER.
qint64 diezmilesimosDe(double monto);
// monto(): the double of that many ten-thousandths.
inline double montoDe(qint64 diezmilesimos)
{
    return double(diezmilesimos) / 10000.0;
}
// mas(): the amounts added in binary, in their order, then brought to four decimals once.
double masDe(std::initializer_list<double> montos);
// suma(): each row's amount added as ten-thousandths; no row with an amount leaves it empty (NULL).
class Suma {
public:
    void agrega(double monto) { m_total = m_total.value_or(0) + diezmilesimosDe(monto); }
    void agrega(const std::optional<double>& monto)
    {
        if (monto)
            agrega(*monto);
    }
    // Another sum's rows, as if they were this one's.
    void agrega(const Suma& otra)
    {
        if (otra.m_total)
            m_total = m_total.value_or(0) + *otra.m_total;
    }
    // The sum as suma() returns it: the amount, or nothing for NULL.
    std::optional<double> monto() const
    {
        return m_total ? std::optional<double>(montoDe(*m_total)) : std::nullopt;
    }
    std::optional<qint64> diezmilesimos() const { return m_total; }

private:
    std::optional<qint64> m_total;
};

// An amount times a rate (or another amount), both at four decimals, rounded to four decimals with
// ties to the even neighbour, as the money type multiplies. Uses the registered Redondear.
QString producto(const QString& monto, const QString& tasa);

} // namespace montosql
