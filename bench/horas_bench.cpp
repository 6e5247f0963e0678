// The hours windows over generated clock entries (fixed seed): 300 employees in 4 departments, 2
// entries a day each, on two databases never analysed (as the program leaves them): one holding the
// month searched (18,600 entries) and one holding the two years that end with it (438,000). Each
// window's whole search of that month (Detalle de Horas, Resumen de Horas, Horas X Empleado:
// statements, gateway and grid) is timed against bare SQLite running the same statements (prepare,
// step, every column read), and a correction in Detalle de Horas (stored, recomputed by the trigger
// and shown) on its own. The table printed first gives the best of several runs, the ratios to bare
// SQLite and, per window, its time on two years of history against one month; then the query plans
// of the period statements on two years (not with --sin-tabla); Google Benchmark then times each one. The bare connection
// has the program's SQL functions (Cociente) registered, as the statements need them. A statement
// of either side that fails, or a box a window shows, fails the bench (status 1, no ratio).

#include "bench/bare_sqlite.h"
#include "bench/insercion.h"
#include "bench/widgets_run.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/log/cls_bitacora.h"
#include "platform/decimal/decimal.h"
#include "platform/adodb/adodb.h"
#include "platform/grid/grid.h"
#include "schema/schema.h"
#include "tickets/rep_horas.h"
#include "tickets/rep_oficial_horas.h"
#include "tickets/rep_resumen_horas.h"
#include "tickets/sql_horas.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEmpleados = 300;
const QDate kDesde(2025, 1, 1);
const QDate kHasta(2025, 1, 31);

// The entries of every day from `primero` to kHasta.
void genera(sqlite3* db, const QDate& primero)
{
    std::mt19937 rng(20250131);
    auto azar = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(rng); };
    bench::exec(db, "PRAGMA synchronous=OFF; BEGIN;"
                    "INSERT INTO Departamentos (ID_Departamento, Nombre, Activo) VALUES (1,'COCINA',1),(2,'PISO',1),"
                    "(3,'BARRA',1),(4,'CAJA',1);");
    Insercion emp(db, "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno) "
                      "VALUES (?, ?, ?, ?, ?)");
    Insercion costo(db, "INSERT INTO CostosXEmpleado VALUES (?, ?, ?)");
    Insercion horas(db, "INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento, Fecha_Trabajo, Hora_Inicio, Hora_Final, "
                        "Minutos, Costo) VALUES (?, ?, ?, ?, ?, ?, ?)");
    std::vector<double> tarifas(kEmpleados + 1);
    for (int e = 1; e <= kEmpleados; ++e) {
        emp.entero(1, e).texto(2, "EMP" + std::to_string(e)).texto(3, "NOMBRE" + std::to_string(e % 40))
            .texto(4, "PATERNO" + std::to_string(e % 70));
        if (e % 5)
            emp.texto(5, "MATERNO" + std::to_string(e % 30));
        else
            emp.nulo(5);
        emp.ejecuta();
        tarifas[e] = 40 + azar(0, 40);
        costo.entero(1, e).entero(2, 1 + e % 4).real(3, tarifas[e]).ejecuta();
    }
    const auto iso = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(); };
    // Day by day, as the terminals send them: the history's entries lie in the order they were made.
    for (QDate dia = primero; dia <= kHasta; dia = dia.addDays(1)) {
        const std::string fecha = dia.toString(QStringLiteral("ddMMyyyy")).toStdString();
        for (int e = 1; e <= kEmpleados; ++e)
            for (int turno = 0; turno < 2; ++turno) {
                const QDateTime inicio(dia, QTime(turno ? 16 : 7, azar(0, 59)));
                const int minutos = azar(180, 300);
                horas.entero(1, e).entero(2, 1 + e % 4).texto(3, fecha).texto(4, iso(inicio))
                    .texto(5, iso(inicio.addSecs(minutos * 60))).entero(6, minutos)
                    .real(7, decimal::round(minutos * tarifas[e] / 60, 2)).ejecuta();
            }
    }
    bench::exec(db, "COMMIT");
}

// One database of the data root, with its history from `primero` to kHasta.
struct Base {
    QString nombre;
    sqlite3* bare = nullptr;

    Base(const QTemporaryDir& dir, const QString& n, const QDate& primero) : nombre(n)
    {
        const QString ruta = dir.filePath(nombre + QStringLiteral(".db"));
        {
            adodb::Connection nueva;
            nueva.openFile(ruta, true, true);
            schema::createCentral(nueva, kDesde);
            nueva.close();
        }
        bare = bench::open(ruta.toStdString());
        // The statements call the program's functions: the bare connection has them too.
        adodb::registerFunctions(bare);
        genera(bare, primero);
    }
    ~Base() { sqlite3_close(bare); }
    // The program's gateway works on this database from now on.
    void conecta() const
    {
        g_ClsAdo().Conectar(QStringLiteral("."), nombre, QStringLiteral("vypjv_ok"), QString());
    }
};

struct Bases {
    QTemporaryDir dir;
    std::unique_ptr<Base> mes;
    std::unique_ptr<Base> dosAnios;

    Bases()
    {
        qputenv("ZORVA_DATA", dir.path().toLocal8Bit());
        mes = std::make_unique<Base>(dir, QStringLiteral("mes"), kDesde);
        dosAnios = std::make_unique<Base>(dir, QStringLiteral("dos_anios"), kHasta.addYears(-2).addDays(1));
        static ClsBitacora bitacora;
        bitacora.inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
        g_ClsAdo().CClsBitacora = &bitacora;
    }
};

Bases& bases()
{
    static Bases b;
    return b;
}

// The statements each window runs for the month.
QStringList resumen()
{
    return {sqlhoras::totales(kDesde, kHasta), sqlhoras::porDepartamento(kDesde, kHasta),
            sqlhoras::totalDepartamentos(kDesde, kHasta), sqlhoras::porEmpleado(kDesde, kHasta),
            sqlhoras::totalEmpleados(kDesde, kHasta)};
}

QStringList oficial()
{
    return {sqlhoras::totales(kDesde, kHasta), sqlhoras::todosLosDepartamentos(kDesde, kHasta),
            sqlhoras::totalDepartamentos(kDesde, kHasta), sqlhoras::diasPorEmpleado(kDesde, kHasta)};
}

QStringList detalle()
{
    return {sqlhoras::detalle(kDesde, kHasta, QString())};
}

double porSqlite(sqlite3* db, const QStringList& sentencias)
{
    double suma = 0;
    for (const QString& sql : sentencias) {
        bench::Statement stmt(db, sql.toStdString());
        sqlite3_stmt* s = stmt.get();
        while (stmt.step())
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                suma += sqlite3_column_type(s, i) == SQLITE_TEXT ? sqlite3_column_bytes(s, i) : sqlite3_column_double(s, i);
    }
    return suma;
}

// The three windows, each searching the month as its button does.
struct Ventanas {
    RepHoras horas;
    RepResumenHoras resumen;
    RepOficialHoras oficial;

    Ventanas()
    {
        horas.dtpFecha->setDate(kDesde);
        horas.dtpFechaFin->setDate(kHasta);
        for (RepNomina* v : {static_cast<RepNomina*>(&resumen), static_cast<RepNomina*>(&oficial)}) {
            v->dtpFecha->setDate(kDesde);
            v->dtpFechaFin->setDate(kHasta);
        }
    }
};

Ventanas& ventanas()
{
    static Ventanas v;
    return v;
}

// Each window with the statements it runs: its name in the table and in Google Benchmark.
struct Caso {
    const char* nombre;
    const char* clave;
    RepVentana* ventana;
    QStringList sentencias;
};

QList<Caso> casos()
{
    return {{"Detalle de Horas", "DetalleHoras", &ventanas().horas, detalle()},
            {"Resumen de Horas", "ResumenHoras", &ventanas().resumen, resumen()},
            {"Horas X Empleado", "OficialHoras", &ventanas().oficial, oficial()}};
}

// Corrects the clock-out of the next listed entry to a time that changes its minutes, as typing
// into its open cell does: stored, recomputed by the trigger and shown. One count for every run and
// repetition, so that no correction types what an earlier one stored.
void corrige()
{
    static int n = 0;
    ++n;
    RepHoras& w = ventanas().horas;
    const int fila = 8 + n % (w.rejilla()->rowCount() - 7);
    w.fpsDatos_DblClick(5, fila);
    w.fpsDatos_Change(5, fila, QStringLiteral("%1:%2").arg(20 + n % 3).arg(n % 60, 2, 10, QLatin1Char('0')));
    QApplication::processEvents();
}

// The same correction on bare SQLite, of the next entry of the month: the entry read, its clock-out
// written (the trigger recomputes it) and its row of the detail read again.
void corrigeDesnuda()
{
    static int n = 0;
    ++n;
    sqlite3* db = bases().dosAnios->bare;
    static const qint64 primera = [db] {
        bench::Statement s(db, "SELECT MIN(ID_Entrada) FROM HorasXEmpleado WHERE Fecha_Trabajo='"
                                   + kDesde.toString(QStringLiteral("ddMMyyyy")).toStdString() + "'");
        return s.step() ? sqlite3_column_int64(s.get(), 0) : 0;
    }();
    const std::string id = std::to_string(primera + n % (2 * kEmpleados * (kDesde.daysTo(kHasta) + 1)));
    std::string dia;
    {
        bench::Statement lee(db, "SELECT Fecha_Trabajo, Hora_Inicio, Hora_Final FROM HorasXEmpleado WHERE ID_Entrada=" + id);
        if (lee.step())
            dia = std::string(reinterpret_cast<const char*>(sqlite3_column_text(lee.get(), 1)), 10);
    }
    char hora[16];
    std::snprintf(hora, sizeof hora, " %02d:%02d:00", 20 + n % 3, n % 60);
    bench::Statement(db, "UPDATE HorasxEmpleado SET Hora_Final='" + dia + hora + "' WHERE ID_Entrada=" + id).run();
    bench::Statement fila(db, sqlhoras::detalleEntrada(QString::fromStdString(id).toLongLong()).toStdString());
    while (fila.step())
        for (int i = 0; i < fila.columns(); ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(fila.get(), i));
}

// Several runs, in wall-clock milliseconds (least, median and most) and the least processor time:
// the machine may be loaded, and the processor time of this single-threaded program is what the
// load disturbs least.
struct Tiempo {
    double minimo = 0, mediana = 0, maximo = 0;
    double cpu = 1e18;
};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Tiempo mide(const std::function<void()>& f, int veces = 9)
{
    Tiempo t;
    std::vector<double> reloj;
    for (int i = 0; i < veces; ++i) {
        QElapsedTimer e;
        const double cpu = cpuMs();
        e.start();
        f();
        reloj.push_back(e.nsecsElapsed() / 1e6);
        t.cpu = std::min(t.cpu, cpuMs() - cpu);
    }
    std::sort(reloj.begin(), reloj.end());
    t.minimo = reloj.front();
    t.mediana = reloj[reloj.size() / 2];
    t.maximo = reloj.back();
    return t;
}

// A failure of a side during `f` makes its figures meaningless: the table says so instead.
bool sinFallas(size_t antes)
{
    return bench::failureCount() == antes;
}

void imprimeRazones()
{
    std::printf("%-18s %-9s %6s %26s %26s %6s %6s %9s\n", "window", "history", "rows", "window ms (min/med/max)",
                "bare ms (min/med/max)", "ratio", "cpu", "vs month");
    QMap<QString, double> delMes;
    for (const Base* base : {bases().mes.get(), bases().dosAnios.get()}) {
        base->conecta();
        for (const Caso& c : casos()) {
            const size_t antes = bench::failureCount();
            const Tiempo v = mide([&] { c.ventana->ejecutaBusqueda(); });
            const Tiempo b = mide([&] { benchmark::DoNotOptimize(porSqlite(base->bare, c.sentencias)); });
            if (!sinFallas(antes)) {
                std::printf("%-18s %-9s FAILED: a side did not do its work (above)\n", c.nombre, base->nombre.toUtf8().constData());
                continue;
            }
            if (base == bases().mes.get())
                delMes[QLatin1String(c.clave)] = v.mediana;
            std::printf("%-18s %-9s %6d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %6.2f %6.2f %9.2f\n", c.nombre,
                        base->nombre.toUtf8().constData(), c.ventana->rejilla()->rowCount(), v.minimo, v.mediana, v.maximo,
                        b.minimo, b.mediana, b.maximo, v.mediana / b.mediana, v.cpu / b.cpu,
                        v.mediana / delMes.value(QLatin1String(c.clave)));
        }
    }
    const size_t antes = bench::failureCount();
    ventanas().horas.ejecutaBusqueda();
    const Tiempo correccion = mide([] { corrige(); }, 21);
    const Tiempo desnuda = mide([] { corrigeDesnuda(); }, 21);
    if (sinFallas(antes))
        std::printf("%-18s %-9s %6s %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %6.2f %6.2f   (a correction stored and shown)\n",
                    "Correccion", bases().dosAnios->nombre.toUtf8().constData(), "", correccion.minimo, correccion.mediana,
                    correccion.maximo, desnuda.minimo, desnuda.mediana, desnuda.maximo, correccion.mediana / desnuda.mediana,
                    correccion.cpu / desnuda.cpu);
    else
        std::printf("%-18s %-9s FAILED: a side did not do its work (above)\n", "Correccion",
                    bases().dosAnios->nombre.toUtf8().constData());
}

void imprimePlanes()
{
    for (const QString& sql : {sqlhoras::detalle(kDesde, kHasta, QString()), sqlhoras::totales(kDesde, kHasta),
                               sqlhoras::todosLosDepartamentos(kDesde, kHasta), sqlhoras::diasPorEmpleado(kDesde, kHasta)}) {
        bench::Statement plan(bases().dosAnios->bare, ("EXPLAIN QUERY PLAN " + sql).toStdString());
        std::printf("plan of %s...\n", sql.left(60).toUtf8().constData());
        while (plan.step())
            std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan.get(), 3)));
    }
}

void Ventana(benchmark::State& state, const Base* base, RepVentana* ventana)
{
    base->conecta();
    for (auto _ : state)
        ventana->ejecutaBusqueda();
}

void Bare(benchmark::State& state, const Base* base, QStringList sentencias)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(porSqlite(base->bare, sentencias));
}

void Correccion(benchmark::State& state)
{
    bases().dosAnios->conecta();
    ventanas().horas.ejecutaBusqueda();
    for (auto _ : state)
        corrige();
}

void CorreccionDesnuda(benchmark::State& state)
{
    for (auto _ : state)
        corrigeDesnuda();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<bench::Ratio> razones;
    for (const char* base : {"mes", "dos_anios"})
        for (const auto& [titulo, clave] : {std::pair{"Detalle de Horas", "DetalleHoras"}, std::pair{"Resumen de Horas", "ResumenHoras"},
                                            std::pair{"Horas X Empleado", "OficialHoras"}}) {
            const std::string nombre = std::string(clave) + "/" + base;
            razones.push_back({nombre + "_Window", nombre + "_Bare", std::string(titulo) + ", " + base + ": window / bare"});
        }
    razones.push_back({"DetalleHoras_Correccion", "DetalleHoras_CorreccionDesnuda",
                       "a correction on two years, stored and shown: window / bare"});
    bench::RatioReporter reporter(razones);
    // --sin-tabla: Google Benchmark's runs alone (to profile one of them).
    bool tabla = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--sin-tabla") == 0)
            tabla = false;
    return bench::runWithWidgets(argc, argv, &reporter, {}, [tabla] {
        // The windows fill their lists at opening.
        bases().mes->conecta();
        if (tabla) {
            imprimeRazones();
            imprimePlanes();
        }
        for (const Base* base : {bases().mes.get(), bases().dosAnios.get()})
            for (const Caso& c : casos()) {
                const std::string nombre = std::string(c.clave) + "/" + base->nombre.toStdString();
                benchmark::RegisterBenchmark((nombre + "_Window").c_str(), Ventana, base, c.ventana)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((nombre + "_Bare").c_str(), Bare, base, c.sentencias)->Unit(benchmark::kMillisecond);
            }
        benchmark::RegisterBenchmark("DetalleHoras_Correccion", Correccion)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DetalleHoras_CorreccionDesnuda", CorreccionDesnuda)->Unit(benchmark::kMillisecond);
    });
}
