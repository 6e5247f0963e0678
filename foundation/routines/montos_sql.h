#pragma once

#include <QString>
#include <QStringList>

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

// An amount times a rate (or another amount), both at four decimals, rounded to four decimals with
// ties to the even neighbour, as the money type multiplies. Uses the registered Redondear.
QString producto(const QString& monto, const QString& tasa);

} // namespace montosql
