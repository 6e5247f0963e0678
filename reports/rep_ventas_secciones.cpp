// The sections of the daily sales report from the sales per category on.
#include "foundation/database/cls_ado.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/moneda.h"
#include "platform/grid/grid.h"
#include "reports/renglones.h"
#include "reports/rep_ventas.h"
#include "reports/sql_ventas.h"

#include <QHash>
#include <QTime>

namespace {

using montosql::mas;
using montosql::suma;

// A day part's bound as "hh:mm:ss", whatever type the column gives it in.
QString hora(const QVariant& valor)
{
    // Bounds are compared as text in ventasSeccionCategoria, so each kind of value is brought to
    // zero-padded "HH:mm:ss". For example "7:30" parses with "H:mm" to "07:30:00"; left as
    // "7:30:00" it would sort after "12:00:00". A text that neither format parses comes back
    // trimmed but unchanged.
    if (valor.typeId() == QMetaType::QTime)
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    const QString texto = valor.toString().trimmed();
    for (const QString& formato : {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")}) {
        const QTime t = QTime::fromString(texto, formato);
        if (t.isValid())
            return t.toString(QStringLiteral("HH:mm:ss"));
    }
    return texto;
}

// Amount cells are written as currency and aligned right.
void montoMoneda(grid::Grid& g, int fila, int columna, double monto)
{
    g.setCellFormat(fila, columna, grid::CellFormat::currency());
    g.setCellAlignment(fila, columna, Qt::AlignRight);
    g.setValue(fila, columna, monto);
}

} // namespace

void RepVentas::ventasPorCategoria(const QString& inicio, const QString& fin)
{
    grid::Grid& g = *rejilla();
    titulo(QStringLiteral("Ventas por Categoría"), 3);
    // Ventas_Brutas is a computed column: net plus courtesies, promotions and taxes, each read as
    // 0 when null. Voids are not part of it.
    ejecuta(QStringLiteral("CREATE TEMP TABLE \"#Tmp_Ventas\" (ID_Categoria INTEGER, Nombre VARCHAR(50),"
                           " Ventas_Netas REAL, Cortesias REAL, Promociones REAL, Anulaciones REAL, Impuestos REAL,"
                           " Ventas_Brutas AS (")
            + mas({QStringLiteral("IFNULL(Ventas_Netas,0)"), QStringLiteral("IFNULL(Cortesias,0)"),
                   QStringLiteral("IFNULL(Promociones,0)"), QStringLiteral("IFNULL(Impuestos,0)")})
            + QStringLiteral("))"));
    // The procedure fills #Tmp_Ventas for the period; when it fails, the search ends there and the
    // guard drops the table.
    ejecutaProcedimiento(QStringLiteral("EXEC Reporte_Ventas '") + inicio + QStringLiteral("','") + fin + QLatin1Char('\''));
    // Each column summed exactly, under the name given.
    const auto sumas = [](const QList<std::pair<QString, QString>>& columnas) {
        QStringList partes;
        for (const auto& [columna, nombre] : columnas)
            partes << suma(QStringLiteral("IFNULL(") + columna + QStringLiteral(",0)")) + QStringLiteral(" AS ") + nombre;
        return partes.join(QStringLiteral(", "));
    };
    adodb::Recordset rs = consulta(
        QStringLiteral("SELECT ID_Categoria, Nombre, ")
        + sumas({{QStringLiteral("Ventas_Netas"), QStringLiteral("Ventas_Netas")},
                 {QStringLiteral("Cortesias"), QStringLiteral("Cortesias")},
                 {QStringLiteral("Promociones"), QStringLiteral("Promociones")},
                 {QStringLiteral("Anulaciones"), QStringLiteral("Anulaciones")},
                 {QStringLiteral("Impuestos"), QStringLiteral("Impuestos")},
                 {QStringLiteral("Ventas_Brutas"), QStringLiteral("Ventas_Brutas")}})
        + QStringLiteral(" FROM \"#Tmp_Ventas\" GROUP BY ID_Categoria, Nombre ORDER BY Nombre"));

    renglonVacio();
    // The blank row just added becomes the header row, with titles in columns 2 to 7.
    const int encabezado = g.rowCount();
    const QStringList titulos{QStringLiteral("Ventas Netas"), QStringLiteral("Cortesías"), QStringLiteral("Promociones"),
                              QStringLiteral("Anulaciones"), QStringLiteral("Impuestos"), QStringLiteral("Ventas Brutas")};
    for (int c = 2; c <= 7; ++c) {
        g.setText(encabezado, c, titulos.at(c - 2));
        g.setCellBold(encabezado, c, true);
        g.setCellAlignment(encabezado, c, Qt::AlignRight);
    }
    const QStringList campos{QStringLiteral("Ventas_Netas"), QStringLiteral("Cortesias"), QStringLiteral("Promociones"),
                             QStringLiteral("Anulaciones"), QStringLiteral("Impuestos")};
    for (; !rs.eof(); rs.moveNext()) {
        AgregaRenglon(g, rs.value(QStringLiteral("Nombre")).toString());
        const int fila = g.activeRow();
        for (int c = 2; c <= 6; ++c)
            montoMoneda(g, fila, c, rs.value(campos.at(c - 2)).toDouble());
        g.setCellAlignment(fila, 2, Qt::AlignRight);
        // Voids are no part of the gross sales.
        const Moneda bruto = Moneda::deVariant(rs.value(campos.at(0))) + Moneda::deVariant(rs.value(campos.at(1)))
            + Moneda::deVariant(rs.value(campos.at(2))) + Moneda::deVariant(rs.value(campos.at(4)));
        montoMoneda(g, fila, 7, bruto.aDouble());
    }

    // With no GROUP BY this gives one row of totals. Columns are read by name, so the order here
    // need not match the display order in columnasTotal.
    adodb::Recordset totales = consulta(QStringLiteral("SELECT ")
                                        + sumas({{QStringLiteral("Ventas_Netas"), QStringLiteral("TotalNeto")},
                                                 {QStringLiteral("Cortesias"), QStringLiteral("TotalCortesias")},
                                                 {QStringLiteral("Promociones"), QStringLiteral("TotalPromocion")},
                                                 {QStringLiteral("Anulaciones"), QStringLiteral("TotalAnulacion")},
                                                 {QStringLiteral("Ventas_Brutas"), QStringLiteral("TotalBrutas")},
                                                 {QStringLiteral("Impuestos"), QStringLiteral("TotalImpuesto")}})
                                        + QStringLiteral(" FROM \"#Tmp_Ventas\""));
    AgregaRenglon(g, QStringLiteral("TOTAL"));
    const int fila = g.activeRow();
    g.setRangeBorder({fila, 2, fila, 7}, Qt::TopEdge, Qt::black, Qt::SolidLine);
    const QStringList columnasTotal{QStringLiteral("TotalNeto"), QStringLiteral("TotalCortesias"),
                                    QStringLiteral("TotalPromocion"), QStringLiteral("TotalAnulacion"),
                                    QStringLiteral("TotalImpuesto"), QStringLiteral("TotalBrutas")};
    for (int c = 2; c <= 7; ++c)
        montoMoneda(g, fila, c, totales.eof() ? 0.0 : totales.value(columnasTotal.at(c - 2)).toDouble());
    // Dropping the table before returning lets the next search create it again.
    ejecuta(QStringLiteral("DROP TABLE \"#Tmp_Ventas\""));
}

void RepVentas::ventasSeccionCategoria(adodb::Recordset& secciones, const Ventas& ventas)
{
    grid::Grid& g = *rejilla();
    renglonVacio();
    titulo(QStringLiteral("Ventas Parte del Día por Categoria"), 2);
    ejecuta(QStringLiteral("CREATE TEMP TABLE \"#TempSecCat\" (Categoria VARCHAR(100), Seccion VARCHAR(100), Monto REAL)"));
    adodb::PreparedStatement agrega(g_ClsAdo().conexion(),
                                    QStringLiteral("INSERT INTO \"#TempSecCat\" VALUES (?, ?, ?)"));

    // Both bounds are included, compared as texts are. A day part that runs past midnight is taken
    // in two halves, to the end of the day and from its very beginning (00:00:00), so that no
    // opening time falls between. Each category's checks opened within are summed exactly.
    auto inserta = [&](const QString& nombre, const QString& desde, const QString& hasta) {
        const QByteArray inicio = desde.toUtf8(), fin = hasta.toUtf8();
        // One slot per category, engaged only when one of its checks opened within the bounds. A
        // category with no such check gets no row for this day part; one whose checks all lack an
        // amount gets a null Monto.
        QList<std::optional<montosql::Suma>> porCategoria(ventas.categorias.size());
        for (const Ventas::PorCuenta& cuenta : ventas.porCuenta) {
            const QByteArray hora = ventas.horas.value(cuenta.cuenta);
            // Checks with no opening time never count toward any day part.
            if (hora.isNull() || hora < inicio || fin < hora)
                continue;
            std::optional<montosql::Suma>& suma = porCategoria[cuenta.categoria];
            if (!suma)
                suma.emplace();
            suma->agrega(cuenta.monto);
        }
        for (qsizetype i = 0; i < porCategoria.size(); ++i) {
            if (!porCategoria[i])
                continue;
            const std::optional<double> monto = porCategoria[i]->monto();
            // The category goes in as stored, so an unnamed category is inserted with a null
            // Categoria.
            agrega.run({ventas.categorias[i], nombre, monto ? QVariant(*monto) : QVariant()});
        }
    };
    if (!secciones.isNull() && secciones.recordCount() > 0)
        secciones.moveFirst();
    for (; !secciones.isNull() && !secciones.eof(); secciones.moveNext()) {
        const QString nombre = secciones.value(QStringLiteral("Nombre")).toString();
        const QString inicio = hora(secciones.value(QStringLiteral("Hora_inicio")));
        const QString fin = hora(secciones.value(QStringLiteral("Hora_Fin")));
        // A part such as 22:00:00 to 02:00:00 has its start after its end as text, so it is
        // inserted twice: 22:00:00 to 24:00:00, then 00:00:00 to 02:00:00.
        if (inicio <= fin) {
            inserta(nombre, inicio, fin);
        } else {
            inserta(nombre, inicio, QStringLiteral("24:00:00"));
            inserta(nombre, QStringLiteral("00:00:00"), fin);
        }
    }

    renglonVacio();
    // The blank row just added holds the day-part names, one per column from column 2.
    const int encabezado = g.rowCount();
    // The column of a day part: the first header cell holding its name, or the first empty one,
    // which takes the name; the grid grows when the day parts outnumber its columns.
    auto columnaDe = [&](const QString& seccion) {
        for (int c = 2;; ++c) {
            // Growing the column count one at a time keeps the scan within the grid.
            if (c > g.columnCount())
                g.setColumnCount(c);
            const QString texto = g.text(encabezado, c);
            if (texto == seccion)
                return c;
            if (texto.isEmpty()) {
                g.setText(encabezado, c, seccion);
                g.setCellBold(encabezado, c, true);
                g.setCellAlignment(encabezado, c, Qt::AlignRight);
                return c;
            }
        }
    };

    // Only categories with a positive amount in some day part get a row. A null category that
    // qualifies gets a row with an empty name and no amounts.
    adodb::Recordset categorias = consulta(QStringLiteral(
        "SELECT DISTINCT Categoria AS Nombre FROM \"#TempSecCat\" WHERE Monto > 0 ORDER BY Categoria"));
    // Every category's day parts in one statement, in day part order within each category; a
    // category without a name has none (its name matches no row).
    adodb::Recordset montos = consulta(QStringLiteral("SELECT Categoria, Seccion, ") + suma(QStringLiteral("Monto"))
                                       + QStringLiteral(" AS Monto FROM \"#TempSecCat\" WHERE Categoria IS NOT NULL"
                                                        " GROUP BY Categoria, Seccion"));
    QHash<QString, QList<std::pair<QString, double>>> porCategoria;
    // Day parts get their columns in the order columnaDe first meets them while the categories are
    // written.
    for (; !montos.eof(); montos.moveNext())
        porCategoria[montos.value(QStringLiteral("Categoria")).toString()].append(
            {montos.value(QStringLiteral("Seccion")).toString(), montos.value(QStringLiteral("Monto")).toDouble()});
    for (; !categorias.eof(); categorias.moveNext()) {
        const QVariant nombre = categorias.value(QStringLiteral("Nombre"));
        const QString categoria = nombre.toString();
        renglonVacio();
        // The row renglonVacio just added becomes the category's row.
        const int fila = g.rowCount();
        g.setText(fila, 1, categoria);
        g.setCellBold(fila, 1, true);
        if (nombre.isNull())
            continue;
        for (const auto& [seccion, monto] : porCategoria.value(categoria))
            montoMoneda(g, fila, columnaDe(seccion), monto);
    }

    AgregaRenglon(g, QStringLiteral("TOTAL"));
    const int total = g.activeRow();
    g.setCellBorder(total, 2, Qt::TopEdge, Qt::black, Qt::SolidLine);
    // The column totals are summed without the category filter, so they also take the amounts of
    // the unnamed category.
    adodb::Recordset totales =
        consulta(QStringLiteral("SELECT Seccion, ") + suma(QStringLiteral("Monto"))
                 + QStringLiteral(" AS MontoTotal FROM \"#TempSecCat\" GROUP BY Seccion"));
    if (totales.eof()) {
        // When the table is empty, one zero is written under column 2.
        montoMoneda(g, total, 2, 0.0);
    } else {
        QHash<QString, double> porSeccion;
        for (; !totales.eof(); totales.moveNext())
            porSeccion.insert(totales.value(QStringLiteral("Seccion")).toString(),
                              totales.value(QStringLiteral("MontoTotal")).toDouble());
        // Totals are written only under header cells that hold a name; a day part that has a total
        // but no column is not shown, and a named column with no total shows 0.
        for (int c = 2; c <= g.columnCount() && !g.text(encabezado, c).isEmpty(); ++c)
            montoMoneda(g, total, c, porSeccion.value(g.text(encabezado, c)));
    }
    renglonVacio();
    // Dropping the table here lets the next search create it again.
    ejecuta(QStringLiteral("DROP TABLE \"#TempSecCat\""));
}

// A title, one row per name with its amount, the total of the amounts listed, and a blank row.
void RepVentas::seccionLista(const QString& texto, adodb::Recordset rs, const QString& campoNombre)
{
    grid::Grid& g = *rejilla();
    titulo(texto, 3);
    Moneda total;
    // A null recordset leaves only the title, a total of 0 and the blank row.
    for (; !rs.isNull() && !rs.eof(); rs.moveNext()) {
        AgregaRenglon(g, rs.value(campoNombre).toString());
        const double monto = rs.value(QStringLiteral("Monto")).toDouble();
        g.setCellFormat(g.activeRow(), 2, grid::CellFormat::currency());
        EscribeMonto(g, monto);
        // The total is added up in Moneda from each amount listed, not from the doubles
        // themselves.
        total += Moneda::deDouble(monto);
    }
    AgregaTotal(g, QStringLiteral("TOTAL"), total.aDouble());
    renglonVacio();
}

void RepVentas::efectivoYPropinas(const QDate& desde, const QDate& hasta)
{
    grid::Grid& g = *rejilla();
    adodb::Recordset efectivo = consulta(sqlventas::efectivo(desde, hasta));
    // An empty result gives a default Moneda. This query's amount column is "Monto", while the
    // tips query reads "monto".
    const Moneda caja = efectivo.eof() ? Moneda() : Moneda::deVariant(efectivo.value(QStringLiteral("Monto")));
    AgregaRenglon(g, QStringLiteral("TOTAL EFECTIVO"));
    EscribeMonto(g, caja.aDouble());
    adodb::Recordset propinas = consulta(sqlventas::propinas(desde, hasta));
    const Moneda tips = propinas.eof() ? Moneda() : Moneda::deVariant(propinas.value(QStringLiteral("monto")));
    AgregaRenglon(g, QStringLiteral("TOTAL PROPINAS"));
    EscribeMonto(g, tips.aDouble());
    AgregaRenglon(g, QStringLiteral("BALANCE DE EFECTIVO"));
    // The balance is cash minus tips: 1500.00 of cash and 200.00 of tips give 1300.00.
    EscribeMonto(g, (caja - tips).aDouble());
}
