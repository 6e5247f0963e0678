// The gateway against the bare SQLite C API doing the same work: reading a 100,000-row table into
// memory, and inserting 10,000 rows composed as SQL text inside one transaction. Each pair prints
// the gateway's time; compare the "_Gateway" and "_Bare" lines (aim: within 2x).

#include "bench/bare_sqlite.h"
#include "bench/boxes.h"
#include "bench/ratio_reporter.h"
#include "foundation/database/cls_ado.h"
#include "foundation/log/cls_bitacora.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// Measures how long two workloads take through the ClsAdo gateway and through the bare SQLite C
// API on one shared temporary database: reading all 100,000 rows of Comanda into memory, and
// inserting 10,000 rows into Alta inside a transaction that is then undone. The fixture builds
// that database once on first use, and connectedGateway connects the gateway once. Every benchmark
// calls fixture() first, so the database and the ZORVA_DATA setting exist before anything opens or
// connects. The reporter pairs each gateway benchmark with its bare twin and prints their ratio.
constexpr int kRows = 100000;
constexpr int kInserts = 10000;

struct Fixture {
    QTemporaryDir dir;
    QString file;

    Fixture()
    {
        // ZORVA_DATA is set before the gateway's first Conectar, which only happens after
        // fixture() has run.
        qputenv("ZORVA_DATA", dir.path().toLocal8Bit());
        file = dir.filePath(QStringLiteral("bench.db"));
        sqlite3* db = nullptr;
        if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
            bench::fail("the bench's database could not be made");
        bench::exec(db, "PRAGMA journal_mode=WAL;"
                        "CREATE TABLE Comanda (ID_Comanda INTEGER PRIMARY KEY, Fecha_Trabajo CHAR(8), "
                        "ID_Empleado INTEGER, Total MONEY REAL, Nombre VARCHAR(40));"
                        "CREATE TABLE Alta (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nombre VARCHAR(40), Precio MONEY REAL);");
        // All 100,000 inserts go in one transaction, so the load is not slowed by a commit per
        // row.
        bench::exec(db, "BEGIN");
        {
            bench::Statement stmt(db, "INSERT INTO Comanda VALUES (?, '10122026', ?, ?, ?)");
            for (int i = 1; i <= kRows; ++i) {
                // Row i = 3 gets ID 3, employee 3, total 3.75 and the name "PRODUCTO 3". The
                // employee cycles through 0..39.
                sqlite3_bind_int(stmt.get(), 1, i);
                sqlite3_bind_int(stmt.get(), 2, i % 40);
                sqlite3_bind_double(stmt.get(), 3, i * 1.25);
                const std::string name = "PRODUCTO " + std::to_string(i);
                // SQLITE_TRANSIENT makes SQLite copy the name, because the string is destroyed at
                // the end of each iteration.
                sqlite3_bind_text(stmt.get(), 4, name.c_str(), -1, SQLITE_TRANSIENT);
                stmt.run();
            }
        }
        bench::exec(db, "COMMIT");
        sqlite3_close(db);
    }
};

Fixture& fixture()
{
    // A function-local static is built only on the first call, so every benchmark shares one
    // database, and its directory lasts until the program exits.
    static Fixture f;
    return f;
}

ClsAdo& connectedGateway()
{
    // The logger is static so the pointer handed to the gateway stays valid for the whole run. The
    // ready flag makes logging setup and Conectar happen only once.
    static ClsBitacora bitacora;
    static bool ready = false;
    if (!ready) {
        bitacora.inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
        g_ClsAdo().CClsBitacora = &bitacora;
        g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("bench"), QStringLiteral("vypjv_ok"), QString());
        ready = true;
    }
    return g_ClsAdo();
}

void OpenRecordset_Gateway(benchmark::State& state)
{
    fixture();
    ClsAdo& ado = connectedGateway();
    for (auto _ : state) {
        adodb::Recordset rs;
        ado.Establece_consulta(rs, QStringLiteral("SELECT * FROM Comanda"));
        // A short read skips the benchmark with an error instead of timing partial work.
        if (rs.recordCount() != kRows)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(rs);
    }
}

// The same snapshot by hand: every value of every row copied into memory.
void OpenRecordset_Bare(benchmark::State& state)
{
    sqlite3* db = bench::open(fixture().file.toStdString());
    using Value = std::variant<std::monostate, long long, double, std::string>;
    for (auto _ : state) {
        std::vector<std::vector<Value>> rows;
        bench::Statement select(db, "SELECT * FROM Comanda");
        sqlite3_stmt* stmt = select.get();
        const int n = select.columns();
        while (select.step()) {
            std::vector<Value> row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) {
                // NULL and any other storage class become monostate. The table stores only
                // integers, reals and text.
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER: row.emplace_back(sqlite3_column_int64(stmt, i)); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, i)); break;
                case SQLITE_TEXT: row.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)))); break;
                default: row.emplace_back(std::monostate{}); break;
                }
            }
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
}

void Alta_Gateway(benchmark::State& state)
{
    fixture();
    ClsAdo& ado = connectedGateway();
    for (auto _ : state) {
        ado.Inicia_Transaccion();
        for (int i = 0; i < kInserts; ++i)
            if (!ado.Alta(QStringLiteral("Alta"), QStringLiteral("Nombre,Precio"),
                          QStringLiteral("'PRODUCTO %1',%2").arg(i).arg(i * 1.5)))
                bench::fail("the gateway did not insert a row");
        // Undoing the transaction leaves Alta empty, so every iteration inserts into the same
        // table size. The bare side matches this with ROLLBACK.
        ado.Cancela_Transaccion();
    }
}

void Alta_Bare(benchmark::State& state)
{
    sqlite3* db = bench::open(fixture().file.toStdString());
    for (auto _ : state) {
        bench::exec(db, "BEGIN");
        for (int i = 0; i < kInserts; ++i)
            bench::exec(db, "INSERT INTO Alta (Nombre,Precio) VALUES ('PRODUCTO " + std::to_string(i) + "',"
                                + std::to_string(i * 1.5) + ")");
        bench::exec(db, "ROLLBACK");
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(OpenRecordset_Gateway)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenRecordset_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(Alta_Gateway)->Unit(benchmark::kMillisecond);
BENCHMARK(Alta_Bare)->Unit(benchmark::kMillisecond);


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::failOnBoxes();
    bench::RatioReporter reporter({{"OpenRecordset_Gateway", "OpenRecordset_Bare", "OpenRecordset: gateway / bare"},
                                   {"Alta_Gateway", "Alta_Bare", "Alta: gateway / bare"}});
    return bench::run(argc, argv, &reporter);
}
