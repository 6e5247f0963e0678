#pragma once

#include <QString>
#include <QStringList>

// SQL that forms amounts as the money type does: each amount or rate is taken as a whole number of
// ten-thousandths, so that what is added, taken away or multiplied is exact and Redondear of the
// result loses no half cent to binary arithmetic (11.70 + 1.755 is 13.455, 12.50 x 1.15 is 14.375).
// NULL stays NULL, as in the plain arithmetic. Only SQLite's own functions, except producto().
namespace montosql {

// The amount as an INTEGER of ten-thousandths.
QString diezmilesimos(const QString& monto);

// An INTEGER of ten-thousandths back to an amount (REAL): the double of that four-decimal numeral.
QString monto(const QString& diezmilesimos);

// The amounts added (a term may begin with "-" to be taken away): "a+b-c" formed exactly.
QString mas(const QStringList& terminos);

// SUM over the rows, exactly; NULL when no row has an amount, as SUM.
QString suma(const QString& monto);

// An amount times a rate (or another amount), both at four decimals, rounded to four decimals with
// ties to the even neighbour, as the money type multiplies. Uses the registered Redondear.
QString producto(const QString& monto, const QString& tasa);

} // namespace montosql
