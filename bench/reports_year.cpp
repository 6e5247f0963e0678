/*
 * Builds the benchmark's year of sales once and opens it for both sides of each comparison. The
 * anonymous part fills a new database through a plain SQLite connection. catalogo writes the fixed
 * catalog and returns the list prices, and genera uses those prices for every item, all in one
 * transaction with a single seeded generator. Ano's constructor decides whether that generation is
 * needed, then opens `bare` and connects the program's gateway to the same file. ano() hands out
 * one shared instance, and periodo builds the date filter text.
 */
#include "bench/reports_year.h"

#include "bench/bare_sqlite.h"
#include "bench/insercion.h"
#include "foundation/database/cls_ado.h"
#include "foundation/log/cls_bitacora.h"
#include "foundation/routines/fecha_trabajo.h"
#include "schema/procedimientos.h"
#include "schema/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace anogenerado {

namespace {

// Per working date: over the 365 dates this makes 301 × 365 = 109,865 checks, with check ids
// numbered 1 to 109,865 without gaps.
constexpr int kComandasPorDia = 301;
constexpr int kProductos = 60;
constexpr int kEmpleados = 25;
constexpr int kClientes = 200;

// Fecha_Trabajo is stored as text with a two-digit day, a two-digit month and a four-digit year
// and no separators, which is the layout that periodo's substr calls take apart.
std::string ddmmyyyy(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyyyy")).toStdString();
}

// Opening and closing times are stored as text in this fixed-width layout.
std::string iso(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

using bench::exec;

// Catalog: 8 categories of 8 products (the last of 60 products shares the eighth), every tenth
// product special, IVA on all and IEPS on every fifth, one menu with every price; 25 waiters.
std::vector<double> catalogo(sqlite3* db, const std::function<int(int, int)>& azar)
{
    // Fixed rows with literal ids, which the code below relies on: categories 1–8, tax 1 at 0.16
    // and tax 2 at 0.08, payment types 1 (EFECTIVO) and 2 (TARJETA), promotion 1, void types 1–2,
    // modifier types 1–2 and menu 1.
    exec(db, "INSERT INTO Categoria (ID_Categoria, Nombre_Categoria, Tipo_Categoria) VALUES (1,'BEBIDAS','V'),"
             "(2,'ENTRADAS','V'),(3,'SOPAS','V'),(4,'CARNES','V'),(5,'PESCADOS','V'),(6,'POSTRES','V'),(7,'VINOS','V'),"
             "(8,'CAFES','V');"
             "INSERT INTO Tipos_Impuesto VALUES (1,'IVA',1),(2,'IEPS',1);"
             "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1,'2020-01-01 00:00:00',NULL,0.16),(2,'2020-01-01 00:00:00',NULL,0.08);"
             "INSERT INTO Tipo_Pago (ID_Tipo_Pago, Nombre_Tipo_Pago, Clase) VALUES (1,'EFECTIVO','E'),(2,'TARJETA','T');"
             "INSERT INTO Tipo_Cortesia (ID_Tipo_Cortesia, Nombre_Tipo_Cortesia) VALUES (1,'GERENCIA'),(2,'CUMPLEAÑOS');"
             "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion) VALUES (1,'2X1');"
             "INSERT INTO Tipos_Anulacion (ID_Tipo_Anulacion, Nombre_Tipos_Anulacion) VALUES (1,'ERROR'),(2,'CLIENTE');"
             "INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador) VALUES (1,'EXTRA'),(2,'SIN');"
             "INSERT INTO Menu (ID_Menu, Nombre_Menu, Descripcion, Menu_Activo) VALUES (1,'GENERAL','General',1)");
    Insercion empleado(db, "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno,"
                           " Estado_Empleado) VALUES (?,?,?,?,'MATERNO','A')");
    for (int e = 1; e <= kEmpleados; ++e)
        empleado.entero(1, e).texto(2, "U" + std::to_string(e)).texto(3, "NOMBRE " + std::to_string(e))
            .texto(4, "PATERNO " + std::to_string(e)).ejecuta();
    Insercion producto(db, "INSERT INTO Producto (ID_Producto, Nombre_Completo, Estado, Especial, ID_Categoria) VALUES (?,?,'A',?,?)");
    Insercion precio(db, "INSERT INTO PreciosXMenu (ID_Menu, ID_Producto, Precio) VALUES (1,?,?)");
    Insercion impuesto(db, "INSERT INTO ImpuestosXProducto (ID_Tipo_Impuesto, ID_Producto) VALUES (?,?)");
    // Indexed by product id, so slot 0 stays unused and the vector has 61 entries.
    std::vector<double> precios(kProductos + 1);
    for (int p = 1; p <= kProductos; ++p) {
        // List prices run from 10 to 200 in steps of 5; for example, a draw of 7 gives 35.
        precios[p] = azar(2, 40) * 5.0;
        // Categories cycle every 8 ids: product 17 gives (16 / 8) % 8 + 1 = 3. The special
        // products are ids 10, 20 … 60.
        producto.entero(1, p).texto(2, "PRODUCTO " + std::to_string(p)).entero(3, p % 10 == 0).entero(4, (p - 1) / 8 % 8 + 1).ejecuta();
        precio.entero(1, p).real(2, precios[p]).ejecuta();
        // Every product carries tax 1, and ids divisible by 5 also carry tax 2. genera uses the
        // same rule when it writes each item's taxes.
        impuesto.entero(1, 1).entero(2, p).ejecuta();
        if (p % 5 == 0)
            impuesto.entero(1, 2).entero(2, p).ejecuta();
    }
    return precios;
}

void genera(sqlite3* db)
{
    // One generator drawn in a fixed order, so any change to the number or order of azar calls
    // changes every row generated after it.
    std::mt19937 rng(20240315);
    const std::function<int(int, int)> azar = [&](int desde, int hasta) {
        return std::uniform_int_distribution<int>(desde, hasta)(rng);
    };
    // Durability is off and all the inserts sit in one transaction that is committed once, at the
    // end of genera.
    exec(db, "PRAGMA synchronous=OFF; BEGIN");
    const std::vector<double> precios = catalogo(db, azar);
    Insercion comanda(db, "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, "
                          "Tipo, Fecha_Trabajo, Control, CantHuespedes) VALUES (?,?,?,0,?,?,'MESA',?,1,?)");
    Insercion cuenta(db, "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Pagada, Total, Control) VALUES (?,1,1,?,1)");
    Insercion cliente(db, "INSERT INTO ClientesXCuenta (ID_Comanda, Num_Cuenta, CveCliente, NombreCliente, IdTipoCliente)"
                          " VALUES (?,1,?,?,?)");
    Insercion item(db, "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto, Precio_Venta, "
                       "Precio_Original, ID_Tipo_Anulacion, ID_Promocion, Empleado_Anulacion, Hora_Anulacion, Control) "
                       "VALUES (?,?,1,?,?,?,?,?,?,?,1)");
    Insercion impuesto(db, "INSERT INTO ImpuestosXCuenta VALUES (?,?,?)");
    Insercion modificador(db, "INSERT INTO Modificador VALUES (?,?,?,?)");
    Insercion cortesia(db, "INSERT INTO Cortesia VALUES (?,?,?)");
    Insercion pago(db, "INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago, Propina, Control, Referencia) "
                       "VALUES (?,?,1,?,?,?,1,?)");
    long long idComanda = 0, idItem = 0, idPago = 0;
    for (int d = 0; d < kDias; ++d) {
        const QDate dia = kPrimerDia.addDays(d);
        for (int c = 0; c < kComandasPorDia; ++c) {
            ++idComanda;
            // Openings fall 0 to 19 hours after 07:00. QTime::addSecs wraps past midnight, so the
            // latest checks open between 00:00 and 01:59:59 on this same calendar day.
            const QDateTime apertura(dia, QTime(7, 0).addSecs(azar(0, 19 * 3600 - 1)));
            comanda.entero(1, idComanda).entero(2, azar(1, kEmpleados)).entero(3, azar(1, 40)).texto(4, iso(apertura))
                .texto(5, iso(apertura.addSecs(3600))).texto(6, ddmmyyyy(dia)).entero(7, azar(1, 6)).ejecuta();
            double total = 0;
            const int items = azar(5, 13);
            for (int i = 0; i < items; ++i) {
                ++idItem;
                const int p = azar(1, kProductos);
                // Independent draws for each item: about 3% are voided and 5% are on promotion. A
                // courtesy is given only when there is no promotion, to about 2% of the rest.
                const bool anulado = azar(1, 100) <= 3;
                const bool promo = azar(1, 100) <= 5;
                const bool cortesiaDada = !promo && azar(1, 100) <= 2;
                const double lista = precios[p];
                // A courtesy sells at 0 and a promotion at half the list price, while
                // Precio_Original keeps the list price in every case.
                const double venta = cortesiaDada ? 0 : promo ? lista / 2 : lista;
                item.entero(1, idItem).entero(2, idComanda).entero(3, p).real(4, venta).real(5, lista);
                if (anulado)
                    item.entero(6, azar(1, 2)).entero(9, azar(1, kEmpleados)).texto(10, iso(apertura.addSecs(600)));
                if (promo)
                    item.entero(7, 1);
                item.ejecuta();
                // The line amount is the sale price plus its taxes plus any charged modifier. A
                // list price of 100 on product 10 with no promotion gives 100 + 16 + 8 = 124, or
                // 135.6 with the extra.
                double linea = venta;
                impuesto.entero(1, idItem).entero(2, 1).real(3, venta * 0.16).ejecuta();
                linea += venta * 0.16;
                if (p % 5 == 0) {
                    impuesto.entero(1, idItem).entero(2, 2).real(3, venta * 0.08).ejecuta();
                    linea += venta * 0.08;
                }
                // About 20% of items get a type 1 modifier at 11.6, which is added to the line;
                // half of those also get a type 2 modifier at 0.
                if (azar(1, 100) <= 20) {
                    modificador.entero(1, idItem).entero(2, 1).real(3, 11.6).real(4, 1.6).ejecuta();
                    linea += 11.6;
                    if (azar(1, 2) == 1)
                        modificador.entero(1, idItem).entero(2, 2).real(3, 0).real(4, 0).ejecuta();
                }
                if (cortesiaDada)
                    cortesia.entero(1, idItem).entero(2, azar(1, 2)).real(3, lista).ejecuta();
                // A voided item keeps its row, its taxes and its modifiers, but adds nothing to
                // the account total.
                if (!anulado)
                    total += linea;
            }
            cuenta.entero(1, idComanda).real(2, total).ejecuta();
            // About 6% of accounts get one of 200 customers: draws 1–4 give IdTipoCliente 2, and
            // draws 5–6 give 1.
            if (const int tipo = azar(1, 100); tipo <= 6) {
                const int n = azar(1, kClientes);
                cliente.entero(1, idComanda).texto(2, "C" + std::to_string(n)).texto(3, "CLIENTE " + std::to_string(n))
                    .entero(4, tipo <= 4 ? 2 : 1).ejecuta();
            }
            // Half the checks split their payment. The card pays half the total with a tip of 10%
            // of the total, and cash pays the rest with a null tip, so the payments of a check
            // always add up to its total.
            const double tarjeta = azar(0, 1) ? total / 2 : 0;
            if (tarjeta > 0)
                pago.entero(1, ++idPago).entero(2, idComanda).entero(3, 2).real(4, tarjeta).real(5, total * 0.1)
                    .texto(6, "VISA " + std::to_string(azar(1000, 9999))).ejecuta();
            pago.entero(1, ++idPago).entero(2, idComanda).entero(3, 1).real(4, total - tarjeta).nulo(5).ejecuta();
        }
    }
    exec(db, "COMMIT");
    std::printf("Generated %lld checks, %lld items, %lld payments on %d working dates (no ANALYZE)\n", idComanda, idItem,
                idPago, kDias);
}

} // namespace

// The member dir exists before the body runs, so its path serves as a fresh folder when no saved
// folder is named. ZORVA_DATA is pointed at the chosen folder before the gateway connects.
Ano::Ano()
{
    // A folder named by ZORVA_BENCH_ANO keeps the year between runs: made on the first, read after.
    const QString guardado = qEnvironmentVariable("ZORVA_BENCH_ANO");
    const QString carpeta = guardado.isEmpty() ? dir.path() : guardado;
    QDir().mkpath(carpeta);
    qputenv("ZORVA_DATA", carpeta.toLocal8Bit());
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("bench.db"));
    // Generation runs when no saved folder is named, or when the saved folder lacks bench.db;
    // otherwise the existing file is used as it stands.
    if (guardado.isEmpty() || !QFile::exists(ruta)) {
        {
            // The schema is made through the program's own connection, which is destroyed at the
            // end of this block before the plain connection writes the year into the same file.
            adodb::Connection nueva;
            nueva.openFile(ruta, true, true);
            schema::createCentral(nueva, kPrimerDia);
            nueva.close();
        }
        sqlite3* db = bench::open(ruta.toStdString());
        genera(db);
        sqlite3_close(db);
    }
    // `bare` stays open for the instance's whole life; the destructor closes it.
    bare = bench::open(ruta.toStdString());
    registraProcedimientos();
    // Static, so the pointer handed to the gateway stays valid after the constructor returns.
    // Logging goes neither to a file nor to message boxes.
    static ClsBitacora bitacora;
    bitacora.inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
    g_ClsAdo().CClsBitacora = &bitacora;
    g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("bench"), QStringLiteral("vypjv_ok"), QString());
}

Ano::~Ano()
{
    sqlite3_close(bare);
}

Ano& ano()
{
    // A function-local static: the year is built, and the gateway connected, on the first call
    // only, and every later call returns the same instance.
    static Ano a;
    return a;
}

std::string periodo(const Periodo& p, const std::string& columna)
{
    // Passes the period's two dates and the column name to fechatrabajo::periodo and returns its
    // text as a std::string.
    return fechatrabajo::periodo(p.desde, p.hasta, QString::fromStdString(columna)).toStdString();
}

} // namespace anogenerado
