#include "tickets/sql_horas.h"

#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"

namespace sqlhoras {

namespace {

QString periodoHoras(const QDate& desde, const QDate& hasta)
{
    return fechatrabajo::periodo(desde, hasta, QStringLiteral("horas.Fecha_Trabajo"));
}

// The cost of an hour: the exact sum of the costs over the minutes, times 60, divided exactly and
// rounded once to the cent shown (an entry of 0 minutes counts as one).
const QString kCosto = montosql::suma(QStringLiteral("horas.Costo"));
const QString kCostoPromedio = QStringLiteral("Cociente(%1,SUM(CASE horas.Minutos WHEN 0 THEN 1 ELSE horas.Minutos END),2,60) AS CostoPromedio")
                                   .arg(kCosto);

} // namespace

QString nombreEmpleado(const QString& alias)
{
    QString partes;
    for (const char* columna : {"Apellido_Paterno", "Apellido_Materno", "Nombre_Empleado"}) {
        const QString c = alias + QLatin1Char('.') + QLatin1String(columna);
        if (!partes.isEmpty())
            partes += QStringLiteral(" || ");
        partes += QStringLiteral("CASE WHEN trim(IFNULL(%1, '')) <> '' THEN ' ' || trim(%1) ELSE '' END").arg(c);
    }
    return QStringLiteral("substr(") + partes + QStringLiteral(", 2)");
}

QString totales(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("SELECT SUM(Minutos) AS Minutos, ") + montosql::suma(QStringLiteral("Costo"))
        + QStringLiteral(" AS Costo, COUNT(*) AS Empleados FROM Vw_DetalleHoras "
                          "WHERE")
        + fechatrabajo::periodo(desde, hasta);
}

namespace {

// A department gone keeps its entries, under its key.
QString nombreDepartamento()
{
    return desconocido::nombre(QStringLiteral("dep.ID_Departamento"), QStringLiteral("dep.Nombre"), QStringLiteral("horas.ID_Departamento"));
}

// An employee gone keeps his entries, under his key.
QString nombreDeEmpleado()
{
    return desconocido::nombre(QStringLiteral("emp.ID_Empleado"), nombreEmpleado(QStringLiteral("emp")),
                               QStringLiteral("horas.Id_Empleado"));
}

} // namespace

QString porDepartamento(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("SELECT horas.ID_Departamento AS ID_Departamento, ") + nombreDepartamento()
        + QStringLiteral(" AS Nombre, SUM(horas.Minutos) AS Horas, ") + kCostoPromedio
        + QStringLiteral(", IFNULL(") + kCosto + QStringLiteral(", 0) AS Costo FROM HorasXEmpleado horas "
                         "LEFT JOIN Departamentos dep ON dep.ID_Departamento = horas.ID_Departamento WHERE")
        + periodoHoras(desde, hasta)
        + QStringLiteral(" GROUP BY horas.ID_Departamento, dep.Nombre ORDER BY 2 COLLATE NOCASE, 1");
}

QString todosLosDepartamentos(const QDate& desde, const QDate& hasta)
{
    // The period's entries are summed per department through the working-date index first, and
    // every department then takes its sum, or none: with the period in the outer join's condition the
    // planner reads (or indexes anew) every entry of the history at every search. The entries of a
    // department gone keep their row, under its key.
    return QStringLiteral("SELECT IFNULL(dep.ID_Departamento, periodo.ID_Departamento) AS ID_Departamento, ")
        + desconocido::nombre(QStringLiteral("dep.ID_Departamento"), QStringLiteral("dep.Nombre"), QStringLiteral("periodo.ID_Departamento"))
        + QStringLiteral(" AS Nombre, periodo.Horas AS Horas FROM Departamentos dep "
                          "FULL JOIN (SELECT horas.ID_Departamento AS ID_Departamento, SUM(horas.Minutos) AS Horas "
                          "FROM HorasXEmpleado horas WHERE")
        + periodoHoras(desde, hasta)
        + QStringLiteral(" GROUP BY horas.ID_Departamento) periodo ON periodo.ID_Departamento = dep.ID_Departamento "
                         "ORDER BY 2 COLLATE NOCASE, 1");
}

QString totalDepartamentos(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("SELECT SUM(horas.Minutos) AS Horas, ") + kCostoPromedio
        + QStringLiteral(", ") + kCosto + QStringLiteral(" AS Costo FROM HorasXEmpleado horas WHERE") + periodoHoras(desde, hasta);
}

QString porEmpleado(const QDate& desde, const QDate& hasta)
{
    return QStringLiteral("SELECT horas.Id_Empleado AS ID_Empleado, ") + nombreDeEmpleado()
        + QStringLiteral(" AS Empleado, SUM(IFNULL(horas.Minutos, 0)) AS Horas, ") + kCostoPromedio
        + QStringLiteral(", ") + kCosto + QStringLiteral(" AS Costo FROM HorasXEmpleado horas "
                         "LEFT JOIN Empleado emp ON emp.ID_Empleado = horas.Id_Empleado WHERE")
        + periodoHoras(desde, hasta)
        + QStringLiteral(" GROUP BY horas.Id_Empleado ORDER BY emp.Apellido_Paterno, emp.Apellido_Materno, "
                         "emp.Nombre_Empleado, horas.Id_Empleado");
}

QString totalEmpleados(const QDate& desde, const QDate& hasta)
{
    // A period whose entries add up to 0 minutes has no average: 0, as for no entries.
    return QStringLiteral("SELECT SUM(horas.Minutos) AS Horas, IFNULL(Cociente(") + kCosto
        + QStringLiteral(", SUM(horas.Minutos), 2, 60), 0) AS CostoPromedio, IFNULL(") + kCosto
        + QStringLiteral(", 0) AS Costo FROM HorasXEmpleado horas WHERE")
        + periodoHoras(desde, hasta);
}

QString diasPorEmpleado(const QDate& desde, const QDate& hasta)
{
    // Same-named employees stay apart (by id), and work dates sort as dates. An employee gone keeps
    // his days, under his key.
    return QStringLiteral("SELECT horas.Id_Empleado AS ID_Empleado, ") + nombreDeEmpleado()
        + QStringLiteral(" AS Empleado, horas.Fecha_Trabajo AS Fecha_Trabajo, SUM(IFNULL(horas.Minutos, 0)) AS Horas "
                         "FROM HorasXEmpleado horas LEFT JOIN Empleado emp ON emp.ID_Empleado = horas.Id_Empleado WHERE")
        + periodoHoras(desde, hasta)
        + QStringLiteral(" GROUP BY horas.Id_Empleado, horas.Fecha_Trabajo ORDER BY emp.Apellido_Paterno, "
                         "emp.Apellido_Materno, emp.Nombre_Empleado, horas.Id_Empleado, ")
        + fechatrabajo::expresionOrden(QStringLiteral("horas.Fecha_Trabajo"));
}

namespace {

// The hours detail shows the times of day alone, read as text.
const QString kColumnasDetalle = QStringLiteral(
    "SELECT Id_Entrada, Empleado, Departamento, Costo_Hora, time(Hora_Inicio) AS Hora_Inicio, "
    "time(Hora_Final) AS Hora_Final, Minutos, Costo FROM Vw_DetalleHoras WHERE");

} // namespace

QString detalle(const QDate& desde, const QDate& hasta, const QString& condicionDepartamento)
{
    return kColumnasDetalle + fechatrabajo::periodo(desde, hasta) + condicionDepartamento + QStringLiteral(" ORDER BY Id_Entrada");
}

QString detalleEntrada(qint64 entrada)
{
    return kColumnasDetalle + QStringLiteral(" Id_Entrada = ") + QString::number(entrada);
}

} // namespace sqlhoras
