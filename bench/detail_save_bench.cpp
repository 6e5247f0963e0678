// A submenu's 1,000 product rows saved through the submenus window (new, then every position
// changed), against the bare SQLite C API doing the same writes in one transaction with prepared
// statements. Prints each side's time and, at the end, how many times slower the window was (of the
// medians of five runs); and what one Insert in that grid costs on 1,000 rows against 10.
//
//     build/bench/bench_detail_save

#include "bench/bare_sqlite.h"
#include "bench/catalog_db.h"
#include "bench/widgets_run.h"
#include "catalog/detail_grid.h"
#include "catalog/op_submenu.h"
#include "platform/grid/grid.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kRows = 1000;

bench::CatalogDb& fixture()
{
    static bench::CatalogDb db(kRows);
    return db;
}

void Submenu_Window(benchmark::State& state)
{
    fixture();
    auto ventana = std::make_unique<OpSubmenu>();
    auto* nombre = ventana->findChild<QLineEdit*>(QStringLiteral("TxtNombre"));
    DetailGrid* productos = ventana->detalles().at(1);
    grid::Grid* g = productos->grid();
    for (auto _ : state) {
        state.PauseTiming();
        ventana->BotonNuevoModificar(true);
        nombre->setText(QStringLiteral("BENCH"));
        for (int i = 1; i <= kRows; ++i) {
            productos->insertRow();
            g->setValue(i, 2, i);
            g->setValue(i, 6, i % 1000);
        }
        state.ResumeTiming();
        ventana->BotonAceptar();

        state.PauseTiming();
        if (g->rowCount() != kRows) {
            state.SkipWithError("the new rows were not stored");
            break;
        }
        ventana->BotonNuevoModificar(false);
        for (int i = 1; i <= kRows; ++i) {
            g->setValue(i, 6, (i + 1) % 1000);
            g->setText(i, 5, QStringLiteral("M"));
        }
        state.ResumeTiming();
        ventana->BotonAceptar();

        state.PauseTiming();
        if (g->value(1, 6).toInt() != 2) {
            state.SkipWithError("the changed positions were not stored");
            break;
        }
        ventana->BotonBorrar();
        state.ResumeTiming();
    }
}

// One Insert in the submenu's product grid, shown, that holds range(0) rows already: it should cost
// the same on 10 rows as on 1,000.
void Insert_Row(benchmark::State& state)
{
    fixture();
    auto ventana = std::make_unique<OpSubmenu>();
    ventana->show();
    DetailGrid* productos = ventana->detalles().at(1);
    grid::Grid* g = productos->grid();
    const int filas = int(state.range(0));
    ventana->BotonNuevoModificar(true);
    g->setRowCount(filas);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        productos->insertRow();
        state.PauseTiming();
        g->setRowCount(filas);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    ventana->BotonCancelar();
}

void Submenu_Bare(benchmark::State& state)
{
    sqlite3* db = bench::open(fixture().file.toStdString());
    bench::exec(db, "PRAGMA foreign_keys=ON");
    {
        bench::Statement submenu(db, "INSERT INTO SubMenu (ID_SubMenu, Nombre_SubMenu, SubMenu_Fijo) VALUES (?, 'BENCH', 0)");
        bench::Statement alta(db, "INSERT INTO ProductosXSubmenu (ID_Producto, ID_SubMenu, Orden) VALUES (?, ?, ?)");
        bench::Statement cambio(db, "UPDATE ProductosXSubmenu SET Orden=? WHERE ID_SubMenu=? AND ID_Producto=?");
        int clave = 1000000;
        for (auto _ : state) {
            ++clave;
            bench::exec(db, "BEGIN");
            sqlite3_bind_int(submenu.get(), 1, clave);
            submenu.run();
            for (int i = 1; i <= kRows; ++i) {
                sqlite3_bind_int(alta.get(), 1, i);
                sqlite3_bind_int(alta.get(), 2, clave);
                sqlite3_bind_int(alta.get(), 3, i % 1000);
                alta.run();
            }
            bench::exec(db, "COMMIT");

            bench::exec(db, "BEGIN");
            for (int i = 1; i <= kRows; ++i) {
                sqlite3_bind_int(cambio.get(), 1, (i + 1) % 1000);
                sqlite3_bind_int(cambio.get(), 2, clave);
                sqlite3_bind_int(cambio.get(), 3, i);
                cambio.run();
            }
            bench::exec(db, "COMMIT");

            state.PauseTiming();
            bench::exec(db, "DELETE FROM ProductosXSubmenu WHERE ID_SubMenu=" + std::to_string(clave)
                                + "; DELETE FROM SubMenu WHERE ID_SubMenu=" + std::to_string(clave));
            state.ResumeTiming();
        }
    }
    sqlite3_close(db);
}

} // namespace

// Five runs of each side, their medians compared: a single run moves with whatever else the
// machine does, more than the save itself does.
BENCHMARK(Submenu_Window)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Submenu_Bare)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Insert_Row)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    bench::RatioReporter reporter({{"Submenu_Window", "Submenu_Bare",
                                    std::to_string(kRows) + " product rows saved new, then changed: window / bare"},
                                   {"Insert_Row/1000", "Insert_Row/10", "an Insert on 1000 rows / on 10 rows"}});
    // The delete between rounds asks its question.
    const bench::ExpectedBox borrado = [](const ui::Box& box) -> std::optional<ui::Answer> {
        if (box.text.startsWith(QStringLiteral("¿Esta seguro de borrar")))
            return ui::Yes;
        return std::nullopt;
    };
    return bench::runWithWidgets(argc, argv, &reporter, borrado);
}
