// The item folio of a new terminal on a year of items (12 terminals selling 500 items a day, with
// nine-digit folios, and a year of keys made before with shorter ones), against bare SQLite asking
// which terminals are still on short folios and the same key range; beside it, what one reading of
// the whole item index costs on the same database, which is what the folio must not do.
//
//     build/bench/bench_folio

#include "bench/bare_sqlite.h"
#include "bench/boxes.h"
#include "bench/catalog_db.h"
#include "bench/ratio_reporter.h"
#include "endofday/folio_productos.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

constexpr int kItems = 12 * 365 * 500;
constexpr qint64 kNueva = 13;   // a terminal with no item yet

bench::CatalogDb& fixture()
{
    static bench::CatalogDb db(
        1, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                           "INSERT OR IGNORE INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta) "
                           "SELECT (1 + i % 12) * %2 + %3 + i / 12, i / 4, 1 FROM n "
                           "UNION ALL SELECT CAST((1 + i % 12) || (1 + i / 12) AS INTEGER), i / 4, 1 FROM n")
                .arg(kItems - 1)
                .arg(findia::kEscalaFolio)
                .arg(findia::kPrimerFolio)});
    return db;
}

void Folio_Programa(benchmark::State& state)
{
    fixture();
    for (auto _ : state)
        if (findia::FolioProductosX(kNueva, QString(), std::nullopt) != findia::kPrimerFolio)
            state.SkipWithError("wrong folio");
}

sqlite3* abre()
{
    return bench::open(fixture().file.toStdString());
}

// The statement prepared and stepped each time, as the program's is.
qint64 uno(sqlite3* db, const char* sql)
{
    bench::Statement s(db, sql);
    return s.step() ? sqlite3_column_int64(s.get(), 0) : 0;
}

void Folio_Desnudo(benchmark::State& state)
{
    sqlite3* db = abre();
    const std::string sql = "SELECT MAX(ID_ProductosXCuenta) FROM ProductosXCuenta WHERE ID_ProductosXCuenta BETWEEN "
                            + std::to_string(kNueva * findia::kEscalaFolio + findia::kPrimerFolio) + " AND "
                            + std::to_string(kNueva * findia::kEscalaFolio + findia::kUltimoFolio);
    // Which terminals may still make keys of short folios, as the program asks first.
    const std::string terminales = "SELECT ID_Terminal FROM Terminal WHERE ID_Terminal<>" + std::to_string(kNueva)
                                   + " EXCEPT SELECT TerminalId FROM EndOfDayTerminal WHERE State='pushed' AND ItemFolioSent>="
                                   + std::to_string(findia::kPrimerFolio);
    for (auto _ : state) {
        benchmark::DoNotOptimize(uno(db, terminales.c_str()));
        benchmark::DoNotOptimize(uno(db, sql.c_str()));
    }
    sqlite3_close(db);
}

// One reading of every item key, as a folio taken from the keys' digits would need.
void Indice_Entero(benchmark::State& state)
{
    sqlite3* db = abre();
    for (auto _ : state)
        benchmark::DoNotOptimize(uno(db, "SELECT MAX(CAST(substr(CAST(ID_ProductosXCuenta AS TEXT),3) AS INTEGER)) "
                                         "FROM ProductosXCuenta WHERE substr(CAST(ID_ProductosXCuenta AS TEXT),1,2)='13'"));
    sqlite3_close(db);
}

} // namespace

BENCHMARK(Folio_Programa)->Unit(benchmark::kMicrosecond);
BENCHMARK(Folio_Desnudo)->Unit(benchmark::kMicrosecond);
BENCHMARK(Indice_Entero)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::failOnBoxes();
    bench::RatioReporter reporter({{"Folio_Programa", "Folio_Desnudo", "folio of a new terminal on a year of items: program / bare"},
                                   {"Indice_Entero", "Folio_Programa", "reading the whole item index / the program's folio"}});
    return bench::run(argc, argv, &reporter);
}
