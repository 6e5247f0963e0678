/*
 * Bare SQLite versions of the program's report statements, run on a raw connection. recorre steps
 * any statement and reads every column, the way the program reads its rows. ventas builds a
 * period's statements over checks, their items, taxes, modifiers, courtesies, day sections and
 * payments. It folds the rows of its main statement into integer ten-thousandths, as the program
 * folds money, then steps the other statements through recorre. The helpers in the unnamed
 * namespace build the exact-sum SQL and read the day sections that the fold matches opening times
 * against.
 */
#include "bench/reports_bare.h"

#include "bench/bare_sqlite.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

namespace desnudo {

// Returns the number of rows stepped. Each column is read by its stored type, and NULL columns are
// not read. When columna is not negative, that column's values are added as doubles and the total
// is written to *suma, if suma is given.
long long recorre(sqlite3* db, const std::string& sql, int columna, double* suma)
{
    bench::Statement sentencia(db, sql);
    sqlite3_stmt* stmt = sentencia.get();
    long long filas = 0;
    double total = 0;
    const int columnas = sentencia.columns();
    while (sentencia.step()) {
        for (int i = 0; i < columnas; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: (void)sqlite3_column_int64(stmt, i); break;
            case SQLITE_FLOAT: (void)sqlite3_column_double(stmt, i); break;
            case SQLITE_TEXT: (void)sqlite3_column_text(stmt, i); break;
            default: break;
            }
        }
        if (columna >= 0)
            total += sqlite3_column_double(stmt, columna);
        ++filas;
    }
    if (suma)
        *suma = total;
    return filas;
}

namespace {

// A named part of the day, with start and end as "HH:MM:SS" text, so that they compare as strings.
struct SeccionDia {
    std::string nombre, inicio, fin;
    bool contiene(const std::string& hora) const
    {
        // When start is after end, the section runs past midnight. For example, with start
        // "22:00:00" and end "06:00:00", "23:30:00" matches through the first test and "05:00:00"
        // through the second.
        return inicio <= fin ? hora >= inicio && hora <= fin : hora >= inicio || (hora >= "00:00:01" && hora <= fin);
    }
};

std::vector<SeccionDia> secciones(sqlite3* db)
{
    std::vector<SeccionDia> s;
    bench::Statement stmt(db, "SELECT Nombre, Hora_inicio, Hora_Fin FROM Seccion_dia ORDER BY Nombre");
    while (stmt.step())
        s.push_back({reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                     reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1)),
                     reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 2))});
    return s;
}

// A NULL column gives an empty string rather than a null pointer.
std::string text(sqlite3_stmt* stmt, int i)
{
    const unsigned char* t = sqlite3_column_text(stmt, i);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// The exact sum of an amount over the rows, as the program sums money: each row's in whole
// ten-thousandths, added as integers.
std::string exacta(const std::string& monto)
{
    // For example, 12.34567 becomes round(123456.7) = 123457. Summing those integers and dividing
    // by 10000.0 gives 12.3457 for that row.
    return "(SUM(CAST(round((" + monto + ")*10000) AS INTEGER))/10000.0)";
}

// An item's own sums of its side rows.
std::string sumaDe(const std::string& expresion, const std::string& tabla)
{
    // The subquery is correlated on P, so each item gets its own side-row total, rounded exactly.
    // The outer exacta then sums those totals over the group.
    return exacta("(SELECT " + exacta(expresion) + " FROM " + tabla + " X WHERE X.ID_ProductosXCuenta=P.ID_ProductosXCuenta)");
}

// A figure read from a row, in ten-thousandths.
long long diezmilesimos(sqlite3_stmt* stmt, int i)
{
    // For example, 12.3456 gives 123456. llround keeps float error from dropping the last digit.
    return std::llround(sqlite3_column_double(stmt, i) * 10000);
}

} // namespace

double ventas(sqlite3* db, const anogenerado::Periodo& p)
{
    const std::string periodo = anogenerado::periodo(p, "C.Fecha_Trabajo");
    // A CROSS JOIN keeps SQLite from reordering the join, so Comanda stays the outer loop.
    const std::string items = " FROM Comanda C CROSS JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda";
    // With this ON condition, only items whose Control matches their check's are joined.
    const std::string controlados = items + " AND P.Control=C.Control";

    // Every item figure, per check, category, Control, void and promotion.
    bench::Statement todo(
        db,
        ("SELECT time(C.Fecha_Apertura), Pr.ID_Categoria, Ca.Nombre_Categoria, (P.Control=C.Control) IS 1,"
         " P.ID_Tipo_Anulacion IS NOT NULL, P.ID_Promocion IS NOT NULL, " + exacta("P.Precio_Venta") + ", "
         + exacta("IFNULL(P.Precio_Original,0)-IFNULL(P.Precio_Venta,0)") + ", "
         + sumaDe("X.Precio_Modificador", "Modificador") + ", " + sumaDe("X.impuesto_modificador", "Modificador") + ", "
         + sumaDe("X.Precio_Modificador-X.impuesto_modificador", "Modificador") + ", "
         + sumaDe("X.Monto_ImpuestosXCuenta", "ImpuestosXCuenta") + ", " + sumaDe("X.Monto", "Cortesia") + items
         + " LEFT JOIN Producto Pr ON Pr.ID_Producto=P.ID_Producto LEFT JOIN Categoria Ca ON Ca.ID_Categoria=Pr.ID_Categoria"
           " WHERE" + periodo + " GROUP BY C.ID_Comanda, C.Fecha_Apertura, Pr.ID_Categoria, Ca.Nombre_Categoria, 4, 5, 6"));
    // Columns 0 to 5 are the opening time, category id, category name, Control match, voided and
    // promoted. Columns 6 to 12 are the price, the discount, and the modifier price, tax and net,
    // the taxes and the courtesies.
    sqlite3_stmt* stmt = todo.get();
    const std::vector<SeccionDia> partes = secciones(db);
    // Folded in ten-thousandths, as the window folds its amounts.
    long long netas = 0;
    std::map<std::tuple<long long, std::string>, std::vector<long long>> porCategoria;
    std::map<std::tuple<std::string, std::string>, long long> cruce;
    while (todo.step()) {
        const bool control = sqlite3_column_int(stmt, 3), anulado = sqlite3_column_int(stmt, 4);
        const long long precio = diezmilesimos(stmt, 6), modNeto = diezmilesimos(stmt, 10);
        // Only rows that are not voided count toward the net total. A row is added to each day
        // section that contains its opening time, if it has a category name.
        if (!anulado) {
            netas += precio + modNeto;
            if (sqlite3_column_type(stmt, 2) != SQLITE_NULL)
                for (const SeccionDia& s : partes)
                    if (s.contiene(text(stmt, 0)))
                        cruce[{text(stmt, 2), s.nombre}] += precio + modNeto;
        }
        if (control) {
            std::vector<long long>& c = porCategoria[{sqlite3_column_int64(stmt, 1), text(stmt, 2)}];
            // The seven slots take columns 6 to 12 in order. Voided rows are subtracted, so a
            // voided item cancels its earlier sale.
            c.resize(7);
            for (int i = 6; i <= 12; ++i)
                c[i - 6] += (anulado ? -1 : 1) * diezmilesimos(stmt, i);
        }
    }

    recorre(db, "SELECT I.ID_Tipo_Impuesto, " + exacta("I.Monto_ImpuestosXCuenta") + controlados
                    + " JOIN ImpuestosXCuenta I ON I.ID_ProductosXCuenta=P.ID_ProductosXCuenta WHERE" + periodo
                    + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY 1");
    recorre(db, "SELECT IFNULL((SELECT MIN(I.ID_Tipo_Impuesto) FROM ImpuestosXCuenta I WHERE I.ID_ProductosXCuenta="
                "P.ID_ProductosXCuenta),(SELECT MIN(ID_Tipo_Impuesto) FROM Tipos_Impuesto)), " + exacta("M.impuesto_modificador")
                    + controlados + " JOIN Modificador M ON M.ID_ProductosXCuenta=P.ID_ProductosXCuenta WHERE" + periodo
                    + " AND P.ID_Tipo_Anulacion IS NULL AND M.impuesto_modificador<>0 GROUP BY 1");
    recorre(db, "SELECT T.Nombre_Tipo_Cortesia, " + exacta("K.Monto") + controlados
                    + " JOIN Cortesia K ON K.ID_ProductosXCuenta=P.ID_ProductosXCuenta"
                      " JOIN Tipo_Cortesia T ON T.ID_Tipo_Cortesia=K.ID_Tipo_Cortesia WHERE" + periodo
                    + " AND P.ID_Tipo_Anulacion IS NULL GROUP BY 1");
    // The LEFT JOIN keeps every section, even one with no checks; there, IFNULL gives 0 guests and
    // COUNT gives 0. The CASE applies the same past-midnight rule as contiene.
    recorre(db, "SELECT S.Nombre, IFNULL(SUM(C.CantHuespedes),0), COUNT(C.ID_Comanda) FROM Seccion_dia S LEFT JOIN Comanda C ON"
                    + periodo
                    + " AND CASE WHEN S.Hora_inicio<=S.Hora_Fin THEN time(C.Fecha_Apertura) BETWEEN S.Hora_inicio AND S.Hora_Fin"
                      " ELSE time(C.Fecha_Apertura)>=S.Hora_inicio OR time(C.Fecha_Apertura)<=S.Hora_Fin END"
                      " GROUP BY S.Nombre ORDER BY S.Nombre");
    recorre(db, "SELECT T.Nombre_Tipo_Pago, T.Clase, (X.Control=C.Control) IS 1, " + exacta("X.Monto_Pago") + ", "
                    + exacta("X.Propina") + " FROM Comanda C CROSS JOIN Pago X ON X.ID_Comanda=C.ID_Comanda LEFT JOIN Tipo_Pago T ON T.ID_Tipo_Pago=X.ID_Tipo_Pago"
                " WHERE" + periodo + " GROUP BY 1, 2, 3");
    // The net total in ten-thousandths is turned back into an amount; for example, 1234567 gives
    // 123.4567.
    return double(netas) / 10000;
}

} // namespace desnudo
