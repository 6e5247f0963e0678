#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// The count of an employee's failed logins and what it leads to. The fifth failure in a row
// suspends him, unless he is the last one able to administer (the administrators' check, inside
// the count's transaction): then every failure from the fifth on makes him wait before the next
// try, longer each time, so that guessing his password stays slow without closing the back office
// to everybody. The wait follows from what the employee's row keeps (Intentos and Ultimo_Fallo),
// so it holds at every station and after a restart; a count put back to 0 lifts it.
namespace intentos_ingreso {

inline constexpr int kSuspende = 5;

struct Fallo {
    bool contado = false;     // stored (otherwise the connection's errors say why)
    bool suspendido = false;  // this failure suspended him
    int intentos = 0;         // the count stored
    QDateTime esperaHasta;    // valid when he must wait before his next try
};

// Counts a failed login of the employee on the shared connection, in one transaction that
// writes the count, the moment and the suspension, and checks there that somebody can still
// administer. No box is shown.
Fallo Cuenta(qlonglong idEmpleado);

// Seconds to wait after the given count: none below kSuspende, then 30 doubling at each further
// failure, to an hour at most.
int SegundosDeEspera(int intentos);

// Until when an employee with this stored count and last failure must wait; invalid when he need
// not. A moment later than now (the clock was put back) waits no longer than the count asks.
QDateTime EsperaHasta(const QVariant& intentos, const QVariant& ultimoFallo);

// "1:05", the time left as the login window shows it.
QString TextoEspera(qint64 segundos);

} // namespace intentos_ingreso
