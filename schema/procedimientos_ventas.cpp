// The procedures of the daily sales report: sales per category, guests and checks per day part,
// taxes per tax type. Periods are working dates; an item counts as sold while it is not voided, and
// every amount is summed per item first (PeriodSales), so that an item with two taxes or two
// modifiers counts once. Called by the daily sales report, they read the period it has staged.
#include "schema/procedimientos_comun.h"

#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"
#include "foundation/routines/period_sales.h"

#include <QHash>

#include <vector>

namespace procedimientos {

namespace {

// EXEC Reporte_Ventas 'desde','hasta': fills the caller's #Tmp_Ventas with one row per category of
// the items whose Control is their check's: net sales (price plus modifiers net of their tax),
// courtesies, promotions (list price less sale price of promoted items), voids (voided items at
// price, modifiers and taxes) and taxes (the items' and their modifiers'). The items of a category
// gone go to "(desconocido N)", those of a product gone or without category to "(desconocido)".
adodb::Recordset Reporte_Ventas(adodb::Connection& conexion, const QVariantList& argumentos)
{
    const QDate desde = fechaArgumento(conexion, argumentos, 0, QStringLiteral("Reporte_Ventas"));
    const QDate hasta = fechaArgumento(conexion, argumentos, 1, QStringLiteral("Reporte_Ventas"));
    const PeriodSales ventas(conexion, desde, hasta);
    // Folded here from one read of the staged items, as the statement
    //   SELECT Pr.ID_Categoria, <name>, SUM(CASE WHEN <kind> THEN <amount> ELSE 0 END)...
    //   GROUP BY Pr.ID_Categoria, Ca.Nombre_Categoria
    // would sum them: each item's few amounts added in binary and brought to four decimals once.
    struct Sumas {
        montosql::Suma netas, cortesias, promociones, anulaciones, impuestos;
        void agrega(const Sumas& otras)
        {
            netas.agrega(otras.netas);
            cortesias.agrega(otras.cortesias);
            promociones.agrega(otras.promociones);
            anulaciones.agrega(otras.anulaciones);
            impuestos.agrega(otras.impuestos);
        }
    };
    // Summed per product first, then per category.
    QHash<qint64, Sumas> porProducto;
    std::optional<Sumas> sinProducto;
    const auto cero = [](const std::optional<double>& v) { return v.value_or(0.0); };
    PeriodSales::forEachItem(conexion, [&](const PeriodSales::Item& item) {
        if (!item.sameControl)
            return;
        Sumas& c = item.product ? porProducto[*item.product] : (sinProducto ? *sinProducto : sinProducto.emplace());
        const double venta = cero(item.precioVenta);
        if (!item.voided) {
            c.netas.agrega(venta + cero(item.modifierPrice) - cero(item.modifierTax));
            c.cortesias.agrega(cero(item.courtesies));
            c.promociones.agrega(item.promoted ? cero(item.precioOriginal) - venta : 0.0);
            c.anulaciones.agrega(0.0);
            c.impuestos.agrega(cero(item.taxes) + cero(item.modifierTax));
        } else {
            c.netas.agrega(0.0);
            c.cortesias.agrega(0.0);
            c.promociones.agrega(0.0);
            c.anulaciones.agrega(venta + cero(item.modifierPrice) + cero(item.taxes));
            c.impuestos.agrega(0.0);
        }
    });
    struct Categoria {
        QVariant id, nombre;
        Sumas sumas;
    };
    QList<Categoria> categorias;
    QHash<std::pair<QString, QString>, qsizetype> indice;
    PeriodSales::Categories categoriaDe(conexion);
    const auto agrega = [&](const std::optional<qint64>& producto, const Sumas& sumas) {
        const PeriodSales::Categories::Category categoria = categoriaDe.of(producto);
        const auto clave = [](const QVariant& v) { return v.isNull() ? QString() : QLatin1Char('=') + v.toString(); };
        // Its place in the list, from 1; 0 when it is new.
        qsizetype& lugar = indice[{clave(categoria.id), clave(categoria.name)}];
        if (lugar == 0) {
            categorias.append({categoria.id, categoria.shown, {}});
            lugar = categorias.size();
        }
        categorias[lugar - 1].sumas.agrega(sumas);
    };
    for (auto it = porProducto.cbegin(); it != porProducto.cend(); ++it)
        agrega(it.key(), it.value());
    if (sinProducto)
        agrega(std::nullopt, *sinProducto);
    adodb::PreparedStatement inserta(
        conexion, QStringLiteral("INSERT INTO \"#Tmp_Ventas\" (ID_Categoria, Nombre, Ventas_Netas, Cortesias, Promociones,"
                                 " Anulaciones, Impuestos) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Categoria& c : categorias)
        inserta.run({c.id, c.nombre, *c.sumas.netas.monto(), *c.sumas.cortesias.monto(), *c.sumas.promociones.monto(),
                     *c.sumas.anulaciones.monto(), *c.sumas.impuestos.monto()});
    return adodb::Recordset();
}

// Invitados_X_SeccionDia 'desde','hasta': every day part by name with the guests (Invitados) and
// checks (Cuentas) of the checks opened within it, both ends included; a part that runs past
// midnight takes the times from its start to 24:00:00 and from 00:00:00 to its end.
adodb::Recordset Invitados_X_SeccionDia(adodb::Connection& conexion, const QVariantList& argumentos)
{
    const QDate desde = fechaArgumento(conexion, argumentos, 0, QStringLiteral("Invitados_X_SeccionDia"));
    const QDate hasta = fechaArgumento(conexion, argumentos, 1, QStringLiteral("Invitados_X_SeccionDia"));
    const QString hora = QStringLiteral("time(C.Fecha_Apertura)");
    return adodb::Recordset::open(
        conexion,
        QStringLiteral("SELECT S.Nombre AS Nombre, IFNULL(SUM(C.CantHuespedes),0) AS Invitados,"
                       " COUNT(C.ID_Comanda) AS Cuentas FROM Seccion_dia S LEFT JOIN Comanda C ON")
            + fechatrabajo::periodo(desde, hasta, QStringLiteral("C.Fecha_Trabajo"))
            + QStringLiteral(" AND CASE WHEN S.Hora_inicio<=S.Hora_Fin THEN %1 BETWEEN S.Hora_inicio AND S.Hora_Fin"
                             " ELSE %1>=S.Hora_inicio OR %1<=S.Hora_Fin END"
                             " GROUP BY S.Nombre ORDER BY S.Nombre")
                  .arg(hora));
}

// Rep_Ventas_Imp_Mod 'desde','hasta': Nombre_Tipo_Impuesto and Monto of every tax type charged on
// the items sold whose Control is their check's, by name. A modifier's tax goes to its item's
// lowest tax type, or, for an item without taxes, to the lowest tax type there is. A tax type gone is
// "(desconocido N)".
adodb::Recordset Rep_Ventas_Imp_Mod(adodb::Connection& conexion, const QVariantList& argumentos)
{
    const QDate desde = fechaArgumento(conexion, argumentos, 0, QStringLiteral("Rep_Ventas_Imp_Mod"));
    const QDate hasta = fechaArgumento(conexion, argumentos, 1, QStringLiteral("Rep_Ventas_Imp_Mod"));
    const PeriodSales ventas(conexion, desde, hasta);
    // Folded from the staged rows, as the union of the taxes' rows and the modifiers' rows with a
    // tax, grouped by type, would sum them: each row brought to four decimals, the rows added exactly.
    QHash<qint64, montosql::Suma> porTipo;
    std::optional<montosql::Suma> sinTipo;
    const auto tipo = [&](const std::optional<qint64>& t) -> montosql::Suma& {
        return t ? porTipo[*t] : (sinTipo ? *sinTipo : sinTipo.emplace());
    };
    std::optional<std::optional<qint64>> menorTipo;
    std::vector<qint64> vendidos;
    PeriodSales::forEachItem(conexion, [&](const PeriodSales::Item& item) {
        if (item.voided || !item.sameControl)
            return;
        vendidos.push_back(item.key);
        if (!item.modifierTaxRows)
            return;
        // An item's modifiers' tax, summed per row already, goes to its lowest tax type.
        if (!item.lowestTaxType && !menorTipo) {
            const QVariantList fila = adodb::PreparedStatement(
                conexion, QStringLiteral("SELECT MIN(ID_Tipo_Impuesto) FROM Tipos_Impuesto")).firstRow({});
            menorTipo = fila.value(0).isNull() ? std::nullopt : std::optional<qint64>(fila.value(0).toLongLong());
        }
        tipo(item.lowestTaxType ? item.lowestTaxType : *menorTipo).agrega(item.modifierTax);
    });
    std::size_t siguiente = 0;
    adodb::PreparedStatement(conexion, QStringLiteral("SELECT ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto"
                                                      " FROM temp.\"#PeriodTaxRows\" ORDER BY 1, 2"))
        .forEachRow({}, [&](const adodb::RowReader& fila) {
            const qint64 item = fila.integer(0);
            while (siguiente < vendidos.size() && vendidos[siguiente] < item)
                ++siguiente;
            if (siguiente < vendidos.size() && vendidos[siguiente] == item)
                tipo(fila.integer(1)).agrega(fila.isNull(2) ? std::nullopt : std::optional<double>(fila.real(2)));
        });

    const QString tabla = QStringLiteral("temp.\"#ImpuestosPorTipo\"");
    conexion.execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabla);
    conexion.execute(QStringLiteral("CREATE TEMP TABLE \"#ImpuestosPorTipo\" (Tipo INTEGER, Monto REAL)"));
    try {
        adodb::PreparedStatement inserta(conexion, QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" VALUES (?, ?)"));
        const auto monto = [](const montosql::Suma& s) {
            const std::optional<double> m = s.monto();
            return m ? QVariant(*m) : QVariant();
        };
        for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it)
            inserta.run({it.key(), monto(it.value())});
        if (sinTipo)
            inserta.run({QVariant(), monto(*sinTipo)});
        adodb::Recordset rs = adodb::Recordset::open(
            conexion,
            QStringLiteral("SELECT ")
                + desconocido::nombre(QStringLiteral("T.ID_Tipo_Impuesto"), QStringLiteral("T.Nombre_Tipo_Impuesto"),
                                      QStringLiteral("G.Tipo"))
                + QStringLiteral(" AS Nombre_Tipo_Impuesto, G.Monto AS Monto FROM ") + tabla
                + QStringLiteral(" G LEFT JOIN Tipos_Impuesto T ON T.ID_Tipo_Impuesto=G.Tipo ORDER BY 1 COLLATE NOCASE, G.Tipo"));
        conexion.execute(QStringLiteral("DROP TABLE ") + tabla);
        return rs;
    } catch (...) {
        try {
            conexion.execute(QStringLiteral("DROP TABLE IF EXISTS ") + tabla);
        } catch (const adodb::ComError&) {
            conexion.errors().clear();
        }
        throw;
    }
}

} // namespace

void registraProcedimientosVentas()
{
    adodb::Procedures::add(QStringLiteral("Reporte_Ventas"), Reporte_Ventas);
    adodb::Procedures::add(QStringLiteral("Invitados_X_SeccionDia"), Invitados_X_SeccionDia);
    adodb::Procedures::add(QStringLiteral("Rep_Ventas_Imp_Mod"), Rep_Ventas_Imp_Mod);
}

} // namespace procedimientos
