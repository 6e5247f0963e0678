#include "foundation/routines/montos_sql.h"

namespace montosql {

QString diezmilesimos(const QString& monto)
{
    return QStringLiteral("CAST(round((%1)*10000) AS INTEGER)").arg(monto);
}

QString monto(const QString& diezmilesimos)
{
    return QStringLiteral("((%1)/10000.0)").arg(diezmilesimos);
}

QString mas(const QStringList& terminos)
{
    QString suma;
    for (const QString& t : terminos) {
        const bool resta = t.startsWith(QLatin1Char('-'));
        if (resta || !suma.isEmpty())
            suma += resta ? QStringLiteral("-") : QStringLiteral("+");
        suma += QLatin1Char('(') + (resta ? t.mid(1) : t) + QLatin1Char(')');
    }
    return monto(diezmilesimos(suma));
}

QString suma(const QString& monto)
{
    return montosql::monto(QStringLiteral("SUM(") + diezmilesimos(monto) + QLatin1Char(')'));
}

QString producto(const QString& monto, const QString& tasa)
{
    // The product of two four-decimal numbers has eight; its quotient by 10^8 is the double of that
    // numeral, which Redondear rounds as written.
    return QStringLiteral("Redondear(%1*%2/100000000.0,4)").arg(diezmilesimos(monto), diezmilesimos(tasa));
}

} // namespace montosql
