/*
 * Holds money as a signed 64-bit count of ten-thousandths, and reads it from doubles, variants and
 * decimal text, writes it back as text, and rounds and divides it in whole integers. Rounding and
 * both quotients step in units of 10^(4-decimales). The quotients share one helper that scales the
 * dividend, leaves the division to decimal::divide, and checks that the result still fits before
 * scaling it back.
 */
#include "foundation/routines/moneda.h"

#include "platform/decimal/decimal.h"

#include <algorithm>
#include <cmath>
#include <limits>

Moneda Moneda::deDouble(double valor)
{
    // Beyond what the type holds (or not a number) there is no amount to keep: the nearest end.
    if (const std::optional<std::int64_t> diezmilesimos = decimal::scaled(valor, 4))
        return deDiezmilesimos(*diezmilesimos);
    if (std::isnan(valor))
        return {};
    return deDiezmilesimos(valor < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max());
}

Moneda Moneda::deVariant(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return deDiezmilesimos(valor.toLongLong() * 10000);
    case QMetaType::QString: {
        const QString t = valor.toString().trimmed();
        if (t.isEmpty())
            return {};
        // Decimal text is read digit by digit, so that "0.1" is exactly one thousand.
        const bool negativo = t.startsWith(QLatin1Char('-'));
        const QString cuerpo = negativo || t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
        const int punto = cuerpo.indexOf(QLatin1Char('.'));
        const QString enteros = punto < 0 ? cuerpo : cuerpo.left(punto);
        QString decimales = punto < 0 ? QString() : cuerpo.mid(punto + 1);
        bool ok = true;
        for (QChar c : enteros + decimales)
            ok = ok && c.isDigit();
        if (!ok || (enteros.isEmpty() && decimales.isEmpty()))
            return deDouble(valor.toDouble());
        if (decimales.size() > 4) {
            const std::optional<std::int64_t> v = decimal::scaled(t.toStdString(), 4);
            return v ? deDiezmilesimos(*v) : deDouble(valor.toDouble());
        }
        // Fewer places are padded to four: "-12.5" gives enteros "12" and decimales "5000", so v
        // is 125000 and the result is -125000.
        decimales = decimales.leftJustified(4, QLatin1Char('0'));
        const std::int64_t v = (enteros.isEmpty() ? 0 : enteros.toLongLong()) * 10000 + decimales.toLongLong();
        return deDiezmilesimos(negativo ? -v : v);
    }
    default:
        return deDouble(valor.toDouble());
    }
}

QString Moneda::texto() const
{
    const bool negativo = m_valor < 0;
    // Negating in unsigned arithmetic keeps the most negative value, whose magnitude no int64
    // holds.
    const std::uint64_t absoluto = negativo ? std::uint64_t(0) - std::uint64_t(m_valor) : std::uint64_t(m_valor);
    QString t = QString::number(absoluto / 10000);
    // For -12500, t is "1" and fraccion is 2500, written "2500", trimmed to "25", giving "-1.25".
    if (const std::uint64_t fraccion = absoluto % 10000; fraccion != 0) {
        QString d = QString::number(fraccion).rightJustified(4, QLatin1Char('0'));
        while (d.endsWith(QLatin1Char('0')))
            d.chop(1);
        t += QLatin1Char('.') + d;
    }
    return negativo ? QLatin1Char('-') + t : t;
}

Moneda Moneda::redondea(int decimales) const
{
    std::int64_t unidad = 1;
    for (int i = decimales; i < 4; ++i)
        unidad *= 10;
    std::int64_t cociente = m_valor / unidad;
    std::int64_t resto = m_valor % unidad;
    // Division truncates toward zero, so a negative remainder is raised by one unit to make
    // cociente the floor: -1.5 at 0 places gives cociente -2 and resto 5000.
    if (resto < 0) {
        resto += unidad;
        --cociente;
    }
    // A tie rounds up only from an odd floor, so -1.5 stays at -2 and 2.5 (cociente 2) stays at 2.
    if (2 * resto > unidad || (2 * resto == unidad && cociente % 2 != 0))
        ++cociente;
    return deDiezmilesimos(cociente * unidad);
}

namespace {

// factor x dividendo / divisor in units of the last of `decimales` places, as ten-thousandths.
std::optional<Moneda> cociente(__int128 dividendo, std::int64_t divisor, int decimales)
{
    decimales = std::clamp(decimales, 0, 4);
    std::int64_t unidad = 1;
    for (int i = decimales; i < 4; ++i)
        unidad *= 10;
    // The dividend is in ten-thousandths already: over the divisor's, the quotient is a plain
    // number, which the last place kept counts in units of 10^-decimales.
    const std::optional<std::int64_t> q = decimal::divide(dividendo * (10000 / unidad), divisor);
    // A failed division gives nullopt, and so does a quotient whose product with unidad would
    // leave the int64 range.
    if (!q || *q > std::numeric_limits<std::int64_t>::max() / unidad || *q < std::numeric_limits<std::int64_t>::min() / unidad)
        return std::nullopt;
    return Moneda::deDiezmilesimos(*q * unidad);
}

} // namespace

std::optional<Moneda> Moneda::entre(Moneda divisor, int decimales) const
{
    return cociente(m_valor, divisor.m_valor, decimales);
}

std::optional<Moneda> Moneda::porcentajeDe(Moneda total, int decimales) const
{
    // The hundredfold dividend is formed in __int128: 2.30 of 80.00 at two places is 230000000
    // over 800000.
    return cociente(__int128(m_valor) * 100, total.m_valor, decimales);
}

QString Moneda::dosDecimales() const
{
    // After redondea(2) the count is a multiple of 100, so this division gives exact cents: -3
    // gives -300, written "-3.00".
    const std::int64_t centavos = redondea(2).m_valor / 100;
    const std::uint64_t absoluto = centavos < 0 ? std::uint64_t(0) - std::uint64_t(centavos) : std::uint64_t(centavos);
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char('.')
        + QString::number(absoluto % 100).rightJustified(2, QLatin1Char('0'));
}
