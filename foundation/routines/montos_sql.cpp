#include "foundation/routines/montos_sql.h"

#include <limits>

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

qint64 diezmilesimosDe(double monto)
{
    // round(X): X as it is beyond 2^52, where it has no fraction; otherwise half away from zero,
    // through a 64-bit integer. CAST AS INTEGER then saturates at the 64-bit bounds.
    double r = monto * 10000;
    if (r >= -4503599627370496.0 && r <= 4503599627370496.0)
        r = double(qint64(r + (r < 0 ? -0.5 : 0.5)));
    if (!(r > -9223372036854775808.0))
        return r != r ? 0 : std::numeric_limits<qint64>::min();
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    return qint64(r);
}

double masDe(std::initializer_list<double> montos)
{
    double total = 0;
    bool primero = true;
    for (const double m : montos) {
        total = primero ? m : total + m;
        primero = false;
    }
    return montoDe(diezmilesimosDe(total));
}

QString producto(const QString& monto, const QString& tasa)
{
    // The product of two four-decimal numbers has eight; its quotient by 10^8 is the double of that
    // numeral, which Redondear rounds as written.
    return QStringLiteral("Redondear(%1*%2/100000000.0,4)").arg(diezmilesimos(monto), diezmilesimos(tasa));
}

} // namespace montosql
