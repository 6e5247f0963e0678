/*
 * Gives an edited clock time its full date-time and reads stored date-times. corrige takes the
 * date from the other stored time, else from the edited time's own stored date, else from the work
 * date. Every result is built as UTC, so wall-clock values are never shifted. leeMomento turns
 * stored values into the same UTC wall-clock form.
 */
#include "tickets/correccion_hora.h"

#include <QVariant>

namespace correccionhora {

Correccion corrige(const QString& fechaTrabajo, const QDateTime& entrada, const QDateTime& salida, Hora hora,
                   const QTime& tecleada)
{
    // No time typed: the default Correccion, SinFecha with both times empty.
    if (!tecleada.isValid())
        return {};
    // Drops milliseconds from the typed time.
    const QTime t(tecleada.hour(), tecleada.minute(), tecleada.second());
    // Against the other time the edited one takes the date that keeps the entry from 0 to under
    // 24 hours long, so a shift may cross midnight either way.
    QDate fecha;
    // Example: a clock-in at 22:00 on the 10th and a typed clock-out of 06:00 gives the 11th; a
    // typed clock-out of 23:00 stays on the 10th.
    if (hora == Hora::Salida && entrada.isValid())
        fecha = t < entrada.time() ? entrada.date().addDays(1) : entrada.date();
    else if (hora == Hora::Entrada && salida.isValid())
        fecha = t > salida.time() ? salida.date().addDays(-1) : salida.date();
    else if (const QDateTime& propia = hora == Hora::Entrada ? entrada : salida; propia.isValid())
        fecha = propia.date();
    else
        fecha = QDate::fromString(fechaTrabajo.trimmed(), QStringLiteral("ddMMyyyy"));
    // Also catches a work date text that does not parse.
    if (!fecha.isValid())
        return {};
    const QDate trabajo = QDate::fromString(fechaTrabajo.trimmed(), QStringLiteral("ddMMyyyy"));
    // Example: work date the 10th, clock-out stored at 06:00 on the 10th, clock-in typed 22:00.
    // This would give the 9th, so the clock-in takes the 10th and the clock-out moves to 06:00 on
    // the 11th.
    if (hora == Hora::Entrada && salida.isValid() && trabajo.isValid() && fecha < trabajo) {
        const QDateTime momento(trabajo, t, Qt::UTC);
        const QDate dia = salida.time() < t ? trabajo.addDays(1) : trabajo;
        return {Resultado::Valida, momento, QDateTime(dia, salida.time(), Qt::UTC)};
    }
    return {Resultado::Valida, QDateTime(fecha, t, Qt::UTC), QDateTime()};
}

QDateTime leeMomento(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QDateTime();
    // Wall-clock times, free of the machine's time zone and its daylight-saving gaps.
    if (valor.typeId() == QMetaType::QDateTime) {
        const QDateTime momento = valor.toDateTime();
        return QDateTime(momento.date(), momento.time(), Qt::UTC);
    }
    const QString texto = valor.toString().trimmed();
    // The text must start "yyyy-MM-dd" and have a blank or 'T' at index 10. The time after it may
    // have seconds or not, and anything past 8 characters is ignored. A date with no time gives an
    // invalid result.
    const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    QString resto = texto.mid(11);
    if (resto.size() > 8)
        resto.truncate(8);
    QTime hora = QTime::fromString(resto, QStringLiteral("HH:mm:ss"));
    if (!hora.isValid())
        hora = QTime::fromString(resto, QStringLiteral("HH:mm"));
    if (!fecha.isValid() || !hora.isValid() || (texto.size() > 10 && texto.at(10) != QLatin1Char(' ')
                                                 && texto.at(10) != QLatin1Char('T')))
        return QDateTime();
    return QDateTime(fecha, hora, Qt::UTC);
}

} // namespace correccionhora
