/*
 * Counts an employee's failed login and derives the wait it imposes. Cuenta stores the count and
 * moment in one transaction and may suspend him there. When he can still enter, it asks
 * EsperaHasta for the end of his wait, which adds SegundosDeEspera to the last failure;
 * TextoEspera formats what remains.
 */
#include "mainwindow/intentos_ingreso.h"

#include "foundation/database/cls_ado.h"
#include "foundation/database/transaction_guard.h"
#include "mainwindow/administradores.h"
#include "platform/clock/clock.h"

#include <algorithm>

namespace intentos_ingreso {

namespace {

const QString kFormatoMomento = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int kPrimeraEspera = 30;
constexpr int kEsperaMaxima = 3600;

// The login lets him in (the state letters compare exactly, as the login reads them).
bool puedeEntrar(const QVariant& estado)
{
    const QString letra = estado.toString();
    return letra != QLatin1String("S") && letra != QLatin1String("N");
}

} // namespace

Fallo Cuenta(qlonglong idEmpleado)
{
    Fallo fallo;
    adodb::Connection& conexion = g_ClsAdo().conexion();
    const QString momento = appclock::now().toString(kFormatoMomento);
    QVariant estado;
    try {
        TransactionGuard transaccion;
        // A transaction that could not begin leaves contado false, so nothing is reported as
        // stored.
        if (!transaccion.error().isEmpty())
            return fallo;
        // Written first, so that the transaction holds the write lock before it reads: a failure
        // counted at another station meanwhile is added to, never overwritten.
        const long filas = conexion.executeBound(QStringLiteral("UPDATE Empleado SET Intentos = IFNULL(Intentos, 0) + 1, "
                                                                "Ultimo_Fallo = ? WHERE ID_Empleado = ?"),
                                                 {momento, idEmpleado});
        if (filas == 0) {
            // Deleted meanwhile: there is nobody left to count.
            fallo.contado = transaccion.commit();
            return fallo;
        }
        adodb::PreparedStatement lee(conexion, QStringLiteral("SELECT Intentos, Estado_Empleado FROM Empleado "
                                                              "WHERE ID_Empleado = ?"));
        const QVariantList fila = lee.firstRow({idEmpleado});
        fallo.intentos = fila.value(0).toInt();
        estado = fila.value(1);
        // Only a state other than S or N is suspended; an employee already suspended or refused
        // keeps his letter.
        if (fallo.intentos >= kSuspende && puedeEntrar(estado)) {
            const bool habia = administradores::HayAdministrador(conexion);
            conexion.execute(QStringLiteral("SAVEPOINT suspension"));
            conexion.executeBound(QStringLiteral("UPDATE Empleado SET Estado_Empleado = 'S' WHERE ID_Empleado = ?"),
                                  {idEmpleado});
            // The suspension stands when nobody could administer before, since it removes no one,
            // or when somebody still can after it; otherwise the savepoint undoes only the state,
            // and the count stays.
            fallo.suspendido = !habia || administradores::HayAdministrador(conexion);
            if (!fallo.suspendido)
                conexion.execute(QStringLiteral("ROLLBACK TO suspension"));
            conexion.execute(QStringLiteral("RELEASE suspension"));
        }
        fallo.contado = transaccion.commit();
    } catch (const adodb::ComError&) {
        fallo.contado = false;
    }
    // A failed commit drops the savepoint's suspension along with everything else, so it is not
    // reported either.
    if (!fallo.contado) {
        fallo.suspendido = false;
        return fallo;
    }
    // A suspended or refused employee gets no wait, since he cannot enter at all.
    if (!fallo.suspendido && puedeEntrar(estado))
        fallo.esperaHasta = EsperaHasta(fallo.intentos, momento);
    return fallo;
}

int SegundosDeEspera(int intentos)
{
    if (intentos < kSuspende)
        return 0;
    // Capping the doublings at 7 keeps the shift small: 5 failures give 30 s, 6 give 60, 11 give
    // 1920, and 12 give 30<<7 = 3840, cut to 3600.
    const int duplicaciones = std::min(intentos - kSuspende, 7);
    return std::min(kPrimeraEspera << duplicaciones, kEsperaMaxima);
}

QDateTime EsperaHasta(const QVariant& intentos, const QVariant& ultimoFallo)
{
    const int segundos = intentos.isNull() ? 0 : SegundosDeEspera(intentos.toInt());
    if (segundos == 0)
        return QDateTime();
    // A recordset gives the column as a date and time, a bound query as its text.
    const QDateTime fallo = ultimoFallo.typeId() == QMetaType::QDateTime
                                ? ultimoFallo.toDateTime()
                                : QDateTime::fromString(ultimoFallo.toString(), kFormatoMomento);
    if (!fallo.isValid())
        return QDateTime();
    const QDateTime ahora = appclock::now();
    // For example, with a count of 6 and the last failure 20 s ago, hasta falls 40 s from now; a
    // failure stored in the future counts from now instead.
    const QDateTime hasta = std::min(fallo, ahora).addSecs(segundos);
    return hasta > ahora ? hasta : QDateTime();
}

QString TextoEspera(qint64 segundos)
{
    // 65 seconds give "1:05".
    return QStringLiteral("%1:%2").arg(segundos / 60).arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace intentos_ingreso
