/*
 * Copies every central catalog into the template copy, one table at a time through
 * CopiaTablaTerminal. It also builds the SQL text that keeps only the rows in force on a working
 * date. A fixed table of copies names, for each catalog, the tables read, the table written, the
 * select list and an optional filter. The first table that cannot be copied at all stops the run
 * with a FallaPaso. Rows refused along the way are gathered across all tables, logged as one
 * count, and returned.
 */
#include "endofday/catalogos_terminal.h"

#include "endofday/falla_paso.h"
#include "foundation/log/bitacora.h"
#include "foundation/routines/zorva_funciones.h"
#include "platform/adodb/adodb.h"

namespace findia {

// The text is built by plain concatenation, so inicio and fin must be column expressions, never
// user values. Each column goes through date(), so a time of day stored in it is ignored. For
// columns A and B and a day D the result is ((A IS NULL OR date(A)<='D') AND (B IS NULL OR
// date(B)>='D')).
QString CondicionVigente(const QString& inicio, const QString& fin, const QDate& dia)
{
    // The day is quoted in the fixed yyyy-MM-dd form, whatever the locale, which is what SQLite's
    // date() returns and compares against as text.
    const QString hoy = QLatin1Char('\'') + dia.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    return QStringLiteral("((") + inicio + QStringLiteral(" IS NULL OR date(") + inicio + QStringLiteral(")<=") + hoy
           + QStringLiteral(") AND (") + fin + QStringLiteral(" IS NULL OR date(") + fin + QStringLiteral(")>=") + hoy
           + QStringLiteral("))");
}

namespace {

// The rate of a tax type in force on dia with the latest start: the terminal holds one per type.
QString TasaVigente(const QDate& dia)
{
    // The full table name is used as the row's own qualifier, so that the inner query's alias o
    // can be told apart from it.
    const QString p = QStringLiteral("PorcentajeXTipo_Impuesto");
    // The first part joins each tax type to its rates and keeps the rates in force on dia. The NOT
    // EXISTS part then drops a rate whenever another rate of the same type, also in force, starts
    // later.
    return QStringLiteral("Tipos_Impuesto.ID_Tipo_Impuesto=") + p + QStringLiteral(".ID_Tipo_Impuesto AND ")
           + CondicionVigente(p + QStringLiteral(".Fecha_Inicio_Impuesto"), p + QStringLiteral(".Fecha_Fin_Impuesto"), dia)
           + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + p + QStringLiteral(" o WHERE o.ID_Tipo_Impuesto=") + p
           + QStringLiteral(".ID_Tipo_Impuesto AND ")
           + CondicionVigente(QStringLiteral("o.Fecha_Inicio_Impuesto"), QStringLiteral("o.Fecha_Fin_Impuesto"), dia)
           + QStringLiteral(" AND o.Fecha_Inicio_Impuesto>") + p + QStringLiteral(".Fecha_Inicio_Impuesto)");
}

} // namespace

// Worked out once and used twice: for Tipo_Cortesia and for the join that sends its product links.
// A link is therefore sent only for a courtesy that is itself sent.
QStringList CopiaCatalogosTerminal(adodb::Connection& plantilla, const QDate& dia)
{
    const QString cortesiaVigente =
        CondicionVigente(QStringLiteral("Fecha_Inicio_Cortesia"), QStringLiteral("Fecha_Fin_Cortesia"), dia);
    // origen is the FROM list: two names joined by a comma rely on condicion to carry the join.
    // columnas may hold expressions with AS aliases. An empty condicion copies every row.
    struct Copia {
        const char* origen;
        const char* destino;
        const char* columnas;
        QString condicion;
    };
    // Tables are filled in this order. Some rows are reshaped on the way: the employee's three
    // name parts become one Nombre_Empleado, Precio_Producto is always sent as 0, and only active
    // messages are sent.
    const Copia copias[] = {
        {"Empleado", "Empleado",
         "ID_Empleado,Usuario,Nombre_Empleado || ' ' || Apellido_Paterno || ' ' || Apellido_Materno AS Nombre_Empleado,"
         "Contraseña,Tarjeta_magnetica,Estado_Empleado,Num_Tarjeta", {}},
        {"Grupo_Trabajo", "Grupo_Trabajo", "ID_Grupo_Trabajo,Nombre_Grupo_Trabajo", {}},
        {"EmpleadosXGrupo", "EmpleadosXGrupo", "ID_Empleado,ID_Grupo_Trabajo", {}},
        {"Permisos", "Permisos", "ID_Permiso", {}},
        {"PermisosXGrupo_Trabajo", "PermisosXGrupo_Trabajo", "ID_Grupo_Trabajo,ID_Permiso", {}},
        {"Mensajes", "Mensajes", "ID_Mensaje,Mensaje", QStringLiteral("Mensaje_Activo=1")},
        {"Categoria", "Categoria", "ID_Categoria,Nombre_Categoria,Tipo_categoria", {}},
        {"Grupo_Impresoras", "Grupo_Impresoras", "ID_Grupo_Impresoras,Nombre_Grupo_Impresoras", {}},
        {"Terminal", "Terminal", "ID_Terminal,Nombre_Terminal,Direccion_IP,Estado_Terminal", {}},
        {"Impresora", "Impresora",
         "ID_Impresora,Nombre_Impresora,Puerto,Modo,ID_Terminal,Redirigido,Estado_Impresora,EsDeCheques,Id_Impresora_Respaldo", {}},
        {"ImpresorasXGrupo", "ImpresorasXGrupo", "ID_Impresora,ID_Grupo_Impresoras", {}},
        {"Tipos_Impuesto,PorcentajeXTipo_Impuesto", "Tipos_Impuesto",
         "Tipos_Impuesto.ID_Tipo_Impuesto,Nombre_Tipo_Impuesto,Porcentaje,Tipo_Imp_Activo", TasaVigente(dia)},
        {"Tipos_Anulacion", "Tipos_Anulacion", "ID_Tipo_Anulacion,Nombre_Tipos_Anulacion,Regresa_Existencia", {}},
        {"Modo_Preparacion", "Modo_Preparacion", "ID_Modo_Preparacion,Nombre_Modo_Preparacion,Indicador", {}},
        {"Tipo_Modificador", "Tipo_Modificador",
         "ID_Tipo_Modificador,Nombre_Tipo_Modificador,Precio_Tipo_Modificador,Estado_Modificador", {}},
        {"Grupo_Modificadores", "Grupo_Modificadores",
         "ID_Grupo_Modificadores,Nombre_Grupo_Modificadores,Fluir_automatico,Grupo_Mod_Activo", {}},
        {"TiposXGrupo_Modificadores", "TiposXGrupo_Modificadores", "ID_Grupo_Modificadores,ID_Tipo_Modificador", {}},
        {"Producto", "Producto",
         "ID_Producto,ID_Categoria,Nombre_Boton,Nombre_Cuenta,0 AS Precio_Producto,Existencia,Abierto,ID_Grupo_Impresoras,"
         "ID_Grupo_Modificadores,Estado,Paquete", {}},
        {"Tipo_Cortesia", "Tipo_Cortesia",
         "ID_Tipo_Cortesia,Nombre_Tipo_Cortesia,Tipo_Cortesia,Cantidad_Cortesia,Cantidad_Maxima,Sel_articulo,Cortesia_Activa",
         cortesiaVigente},
        {"Tipo_Cortesia,ProductoXTipo_Cortesia", "ProductoXTipo_Cortesia", "Tipo_Cortesia.ID_Tipo_Cortesia,ID_Producto",
         QStringLiteral("Tipo_Cortesia.ID_Tipo_Cortesia=ProductoXTipo_Cortesia.ID_Tipo_Cortesia AND ") + cortesiaVigente},
        {"Tipo_Pago", "Tipo_Pago", "ID_Tipo_Pago,Nombre_Tipo_Pago,Clase,Abrir_gaveta", {}},
        {"ImpuestosXProducto", "ImpuestosXProducto", "ID_Tipo_Impuesto,ID_Producto,Incluir_en_precio", {}},
        {"Secciones_Paquete", "Secciones_Paquete", "Id_Seccion_Paquete,Nombre_Seccion,ID_Producto,Numero", {}},
        {"ProductosXSeccion", "ProductosXSeccion", "ID_Seccion_Paquete,ID_Producto", {}},
        {"Promocion", "Promocion", "ID_Promocion,ClaveUsr,Nombre_Promocion,Tipo_Promocion,CantMesa,Activo",
         CondicionVigente(QStringLiteral("Fecha_Inicio_Promocion"), QStringLiteral("Fecha_Fin_Promocion"), dia)},
        {"Grupo_Promocional", "Grupo_Promocional", "ID_Grupo_Promocional,Nombre_Gpo_Promocional", {}},
        {"Detalle_Gpo_Promocional", "Detalle_Gpo_Promocional", "ID_Grupo_Promocional,ID_Producto", {}},
        {"Grupo_Obsequios", "Grupo_Obsequios", "ID_Grupo_Obsequio,Nombre_Gpo_Obsequio", {}},
        {"Detalle_Gpo_Obsequios", "Detalle_Gpo_Obsequios", "ID_Grupo_Obsequio,ID_Producto", {}},
        {"Detalle_Promocion", "Detalle_Promocion",
         "ID_Detalle_Promocion,ID_Promocion,CantMinima,CantMaxima,CantObsequios,Descuento,ID_Grupo_Promocional,"
         "ID_Grupo_Obsequios", {}},
        {"Parametros", "Parametros", "ID_Parametro,Valor_Num,Valor_Cad", {}},
    };
    // Passed by pointer to every table copy, so it collects the refused rows of all of them.
    QStringList rechazadas;
    for (const Copia& c : copias) {
        const int r = CopiaTablaTerminal(plantilla, QString::fromUtf8(c.origen), QString::fromUtf8(c.destino),
                                         QString::fromUtf8(c.columnas), c.condicion, &rechazadas);
        // A negative result means the table could not be copied at all. The throw ends the loop,
        // leaving the tables already filled as they are.
        if (r < 0)
            throw FallaPaso(FallaPaso::ArchivoNoEncontrado, QStringLiteral("No se pudo llenar la copia de Plantilla.mdb con la tabla ")
                                                                 + QString::fromUtf8(c.destino));
    }
    // Logged only when something was refused; counted picks the singular or the plural wording
    // from the size.
    if (!rechazadas.isEmpty())
        EscribeBitacora(QStringLiteral("Base de las terminales: ")
                        + counted(rechazadas.size(), QStringLiteral("fila de los catálogos rechazada"),
                                  QStringLiteral("filas de los catálogos rechazadas")));
    return rechazadas;
}

} // namespace findia
