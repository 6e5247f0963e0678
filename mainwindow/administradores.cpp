#include "mainwindow/administradores.h"

#include "foundation/database/cls_ado.h"
#include "platform/ui/msgbox.h"

namespace administradores {

namespace {

// The permission names compare exactly, as the menus read them; the states as the login does.
const QString kAdministradores = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM Empleado e "
    "JOIN EmpleadosXGrupo eg ON eg.ID_Empleado = e.ID_Empleado "
    "JOIN Grupo_Trabajo g ON g.ID_Grupo_Trabajo = eg.ID_Grupo_Trabajo "
    "JOIN PermisosXGrupo_Trabajo pg ON pg.ID_Grupo_Trabajo = g.ID_Grupo_Trabajo "
    "JOIN Permisos p ON p.ID_Permiso = pg.ID_Permiso "
    "WHERE g.Activo = 1 AND p.Nombre_Permiso = 'ADMIN' COLLATE BINARY "
    "AND IFNULL(e.Estado_Empleado, '') NOT IN ('S', 'N')");

// Somebody who can put anything back: the login lets him in, he sees every employee and every
// group ("Admin. Usr."), and his active groups grant "Administración" with each of the three
// windows that keep the staff, the groups and their rights.
const QString kQuienAdministra = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM Empleado e "
    "WHERE e.Admin_Usuarios <> 0 AND IFNULL(e.Estado_Empleado, '') NOT IN ('S', 'N') "
    "AND (SELECT COUNT(DISTINCT p.Nombre_Permiso) FROM EmpleadosXGrupo eg "
    "JOIN Grupo_Trabajo g ON g.ID_Grupo_Trabajo = eg.ID_Grupo_Trabajo "
    "JOIN PermisosXGrupo_Trabajo pg ON pg.ID_Grupo_Trabajo = g.ID_Grupo_Trabajo "
    "JOIN Permisos p ON p.ID_Permiso = pg.ID_Permiso "
    "WHERE eg.ID_Empleado = e.ID_Empleado AND g.Activo = 1 AND p.Nombre_Permiso COLLATE BINARY IN "
    "('ADMIN', 'EMPLEADOS', 'GRUPOSTRABAJO', 'PERMISOSXGRUPO')) = 4)");

bool existe(adodb::Connection& conexion, const QString& sql, const QVariantList& valores)
{
    adodb::PreparedStatement consulta(conexion, sql);
    const QVariantList fila = consulta.firstRow(valores);
    return !fila.isEmpty() && fila.first().toLongLong() != 0;
}

} // namespace

bool HayAdministrador(adodb::Connection& conexion)
{
    return existe(conexion, kQuienAdministra, {});
}

bool EsAdministrador(adodb::Connection& conexion, qlonglong idEmpleado)
{
    return existe(conexion, kAdministradores + QStringLiteral(" AND e.ID_Empleado = ?)"), {idEmpleado});
}

bool HabiaAdministrador()
{
    try {
        return HayAdministrador(g_ClsAdo().conexion());
    } catch (const adodb::ComError&) {
        g_ClsAdo().conexion().errors().clear();
        return true;
    }
}

bool QuedaAdministrador(bool habia)
{
    if (!habia)
        return true;
    try {
        if (HayAdministrador(g_ClsAdo().conexion()))
            return true;
        ui::msgBox(SinAdministrador(), ui::Critical);
    } catch (const adodb::ComError&) {
        g_ClsAdo().conexion().errors().clear();
        ui::msgBox(QStringLiteral("No se guardó el cambio: no se pudo comprobar que alguien pueda seguir entrando a "
                                  "Administración."),
                   ui::Critical);
    }
    return false;
}

QString SinAdministrador()
{
    return QStringLiteral("No se guardó el cambio: ningún empleado activo quedaría en un grupo de trabajo activo con el "
                          "permiso ADMIN, y nadie podría volver a entrar a Administración.");
}

} // namespace administradores
