// The hours windows over generated clock entries (fixed seed): 300 employees in 4 departments, 2
// entries a day each, on two databases never analysed (as the program leaves them): one holding the
// month searched (18,600 entries) and one holding the two years that end with it (438,000). Each
// window's whole search of that month (Detalle de Horas, Resumen de Horas, Horas X Empleado:
// statements, gateway and grid) is timed against bare SQLite running the same statements (prepare,
// step, every column read), and a correction in Detalle de Horas (stored, recomputed by the trigger
// and shown) on its own. The table printed first gives the best of several runs, the ratios to bare
// SQLite and, per window, its time on two years of history against one month; then the query plans
// of the period statements on two years; Google Benchmark then times each one.

#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/log/cls_bitacora.h"
#include "platform/decimal/decimal.h"
#include "platform/grid/grid.h"
#include "platform/ui/freed_memory.h"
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
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN;"
                     "INSERT INTO Departamentos (ID_Departamento, Nombre, Activo) VALUES (1,'COCINA',1),(2,'PISO',1),"
                     "(3,'BARRA',1),(4,'CAJA',1);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* emp = nullptr;
    sqlite3_stmt* costo = nullptr;
    sqlite3_stmt* horas = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Apellido_Paterno, Apellido_Materno) "
                           "VALUES (?, ?, ?, ?, ?)", -1, &emp, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO CostosXEmpleado VALUES (?, ?, ?)", -1, &costo, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO HorasXEmpleado (Id_Empleado, ID_Departamento, Fecha_Trabajo, Hora_Inicio, Hora_Final, "
                           "Minutos, Costo) VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &horas, nullptr);
    std::vector<double> tarifas(kEmpleados + 1);
    for (int e = 1; e <= kEmpleados; ++e) {
        const std::string usuario = "EMP" + std::to_string(e);
        sqlite3_bind_int(emp, 1, e);
        sqlite3_bind_text(emp, 2, usuario.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(emp, 3, ("NOMBRE" + std::to_string(e % 40)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(emp, 4, ("PATERNO" + std::to_string(e % 70)).c_str(), -1, SQLITE_TRANSIENT);
        if (e % 5)
            sqlite3_bind_text(emp, 5, ("MATERNO" + std::to_string(e % 30)).c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(emp, 5);
        sqlite3_step(emp);
        sqlite3_reset(emp);
        tarifas[e] = 40 + azar(0, 40);
        sqlite3_bind_int(costo, 1, e);
        sqlite3_bind_int(costo, 2, 1 + e % 4);
        sqlite3_bind_double(costo, 3, tarifas[e]);
        sqlite3_step(costo);
        sqlite3_reset(costo);
    }
    // Day by day, as the terminals send them: the history's entries lie in the order they were made.
    for (QDate dia = primero; dia <= kHasta; dia = dia.addDays(1)) {
        const QByteArray fecha = dia.toString(QStringLiteral("ddMMyyyy")).toUtf8();
        for (int e = 1; e <= kEmpleados; ++e)
            for (int turno = 0; turno < 2; ++turno) {
                const QDateTime inicio(dia, QTime(turno ? 16 : 7, azar(0, 59)));
                const int minutos = azar(180, 300);
                sqlite3_bind_int(horas, 1, e);
                sqlite3_bind_int(horas, 2, 1 + e % 4);
                sqlite3_bind_text(horas, 3, fecha.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(horas, 4, inicio.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
                sqlite3_bind_text(horas, 5,
                                  inicio.addSecs(minutos * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8().constData(),
                                  -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(horas, 6, minutos);
                sqlite3_bind_double(horas, 7, decimal::round(minutos * tarifas[e] / 60, 2));
                sqlite3_step(horas);
                sqlite3_reset(horas);
            }
    }
    sqlite3_finalize(emp);
    sqlite3_finalize(costo);
    sqlite3_finalize(horas);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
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
        sqlite3_open(ruta.toUtf8().constData(), &bare);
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
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                suma += sqlite3_column_type(stmt, i) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, i)
                                                                    : sqlite3_column_double(stmt, i);
        sqlite3_finalize(stmt);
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

// Corrects the clock-out of the n-th listed entry to a time that changes its minutes, as typing
// into its open cell does: stored, recomputed by the trigger and shown.
void corrige(int n)
{
    RepHoras& w = ventanas().horas;
    const int fila = 8 + n % (w.rejilla()->rowCount() - 7);
    w.fpsDatos_DblClick(5, fila);
    w.fpsDatos_Change(5, fila, QStringLiteral("%1:%2").arg(20 + n % 3).arg(n % 60, 2, 10, QLatin1Char('0')));
    QApplication::processEvents();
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

void imprimeRazones()
{
    std::printf("%-18s %-9s %6s %26s %26s %6s %6s %9s\n", "window", "history", "rows", "window ms (min/med/max)",
                "bare ms (min/med/max)", "ratio", "cpu", "vs month");
    QMap<QString, double> delMes;
    for (const Base* base : {bases().mes.get(), bases().dosAnios.get()}) {
        base->conecta();
        for (const Caso& c : casos()) {
            const Tiempo v = mide([&] { c.ventana->ejecutaBusqueda(); });
            const Tiempo b = mide([&] { benchmark::DoNotOptimize(porSqlite(base->bare, c.sentencias)); });
            if (base == bases().mes.get())
                delMes[QLatin1String(c.clave)] = v.mediana;
            std::printf("%-18s %-9s %6d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %6.2f %6.2f %9.2f\n", c.nombre,
                        base->nombre.toUtf8().constData(), c.ventana->rejilla()->rowCount(), v.minimo, v.mediana, v.maximo,
                        b.minimo, b.mediana, b.maximo, v.mediana / b.mediana, v.cpu / b.cpu,
                        v.mediana / delMes.value(QLatin1String(c.clave)));
        }
    }
    ventanas().horas.ejecutaBusqueda();
    int n = 0;
    const Tiempo correccion = mide([&] { corrige(n++); }, 21);
    std::printf("%-18s %-9s %6s %8.2f %8.2f %8.2f   (a correction stored and shown)\n", "Correccion",
                bases().dosAnios->nombre.toUtf8().constData(), "", correccion.minimo, correccion.mediana, correccion.maximo);
}

void imprimePlanes()
{
    for (const QString& sql : {sqlhoras::detalle(kDesde, kHasta, QString()), sqlhoras::totales(kDesde, kHasta),
                               sqlhoras::todosLosDepartamentos(kDesde, kHasta), sqlhoras::diasPorEmpleado(kDesde, kHasta)}) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(bases().dosAnios->bare, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &stmt, nullptr);
        std::printf("plan of %s...\n", sql.left(60).toUtf8().constData());
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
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
    int n = 0;
    for (auto _ : state)
        corrige(n++);
}

} // namespace

int main(int argc, char** argv)
{
    // The process is set up as the program's main() sets it up.
    ui::keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bases();
    imprimeRazones();
    imprimePlanes();
    for (const Base* base : {bases().mes.get(), bases().dosAnios.get()})
        for (const Caso& c : casos()) {
            const std::string nombre = std::string(c.clave) + "/" + base->nombre.toStdString();
            benchmark::RegisterBenchmark((nombre + "_Window").c_str(), Ventana, base, c.ventana)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((nombre + "_Bare").c_str(), Bare, base, c.sentencias)->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("DetalleHoras_Correccion", Correccion)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
