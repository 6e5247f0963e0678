// Every sales report window and the account list over a generated year (bench/reports_year.h: about
// 110,000 checks and a million items, never analysed, as the program never analyses) and over one
// working date, each shown as the program shows it: a child window of an MDI area, maximized or at
// its design size. What is timed is the window's whole search as its button runs it (statements,
// procedures, temporary tables and the grid) and the paint that follows it, against the bare SQL
// of the same figures stepped to its last row on a plain connection (bench/reports_cases.cpp).
// Google Benchmark times both, five repetitions each (the year once per repetition); the table
// printed last gives the least, median and greatest time of each side, the median time of the
// window's paint (within its time), and the ratio of the medians, with the aims: every window within 2x its bare SQL, the daily sales report within
// 1.5x, and one day under 100 ms.
//
// The figures of every window (rows listed, sum of its amounts) are compared with its bare
// statements': a difference is printed and the bench ends with status 1. So does a failed statement
// of either side or a box a window shows (bench/failures.h): that case is reported as an error,
// with no time.
//
// Then, for every report over the year, a window of its own is opened, searched, shown, painted
// and previewed, and its memory printed: what the heap holds for it once shown, and the growth of
// the process's resident memory at its peak, with the search and with the preview. Aims: every
// report under 400 MB, the account list under 100 MB.
//
// --benchmark_filter selects cases by name ("RepVentas/year", "RepPMIX/day/window", ...);
// --sin-memoria skips the memory pass, --solo-memoria runs it alone, --memoria-de=REGEX picks the
// reports it measures.
#include "bench/boxes.h"
#include "bench/ratio_reporter.h"
#include "bench/reports_cases.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_preview.h"
#include "platform/grid/grid_stack.h"
#include "platform/ui/freed_memory.h"
#include "reports/rep_ventana.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace {

using anogenerado::Periodo;
using casosreportes::Caso;
using casosreportes::Cifras;
using casosreportes::Periodos;

struct Tiempos {
    double menor = std::nan(""), mediana = std::nan(""), mayor = std::nan("");
};

struct Resultado {
    Tiempos ventana, bare;
    Cifras cifrasVentana, cifrasBare;
    std::vector<double> pintas;  // ms, each run's paint
};
// By "window/period".
std::map<std::string, Resultado> g_resultados;

std::vector<Periodo> periodosDe(const Caso& c)
{
    switch (c.periodos) {
    case Periodos::DiaYAno: return {anogenerado::kDia, anogenerado::kAno};
    case Periodos::Semana: return {{"week", anogenerado::kDia.desde, anogenerado::kDia.desde.addDays(6)}};
    case Periodos::Ninguno: return {{"catalog", anogenerado::kDia.desde, anogenerado::kDia.desde}};
    }
    return {};
}

// The program's MDI area, on a screen of a common size.
QMdiArea& area()
{
    static QMdiArea* a = [] {
        auto* nueva = new QMdiArea;
        nueva->resize(1366, 700);
        nueva->show();
        return nueva;
    }();
    return *a;
}

// What the event loop does once the search has returned: the layouts and the paint the grid
// asked for, then the widening of the columns a paint found too narrow, and its paint.
void pinta()
{
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        QApplication::processEvents();
}

// A window shown as a child of the MDI area, as the program opens it.
RepVentana* abre(const Caso& c)
{
    RepVentana* w = c.crea();
    area().addSubWindow(w);
    w->show();
    QApplication::processEvents();
    return w;
}

void busca(const Caso& c, RepVentana& w, const Periodo& p)
{
    if (c.busca) {
        c.busca(w, p);
    } else {
        casosreportes::fechas(w, p);
        w.ejecutaBusqueda();
    }
}

// The windows of the timed runs, each opened once and closed before the application ends.
std::map<std::string, RepVentana*> g_abiertas;

RepVentana& ventana(const Caso& c)
{
    RepVentana*& w = g_abiertas[c.nombre];
    if (!w)
        w = abre(c);
    return *w;
}

void Ventana(benchmark::State& state, const Caso* c, Periodo p)
{
    RepVentana& w = ventana(*c);
    if (c->prepara)
        c->prepara(w, p);
    Resultado& r = g_resultados[std::string(c->nombre) + "/" + p.nombre];
    QElapsedTimer reloj;
    for (auto _ : state) {
        busca(*c, w, p);
        reloj.start();
        pinta();
        r.pintas.push_back(reloj.nsecsElapsed() / 1e6);
    }
    if (c->cifras)
        r.cifrasVentana = c->cifras(w);
}

void Bare(benchmark::State& state, const Caso* c, Periodo p)
{
    Cifras cifras;
    for (auto _ : state)
        benchmark::DoNotOptimize(cifras = c->bare(anogenerado::ano().bare, p));
    g_resultados[std::string(c->nombre) + "/" + p.nombre].cifrasBare = cifras;
}

// The console's report, and each side's least, median and greatest time kept for the table.
class Informe : public bench::CheckedReporter {
protected:
    void reportChecked(const std::vector<Run>& runs) override
    {
        bench::CheckedReporter::reportChecked(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Aggregate || r.error_occurred)
                continue;
            const std::string nombre = r.run_name.function_name;
            const size_t corte = nombre.rfind('/');
            Resultado& res = g_resultados[nombre.substr(0, corte)];
            Tiempos& t = nombre.substr(corte + 1) == "window" ? res.ventana : res.bare;
            if (r.aggregate_name == "median")
                t.mediana = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "min")
                t.menor = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "max")
                t.mayor = r.GetAdjustedRealTime();
        }
    }
};

bool difieren(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return false;
    return std::fabs(a - b) > 0.01 + 1e-9 * std::fabs(b);
}

// Prints the table; false when a window's figures differ from its bare statements'.
bool imprimeTabla()
{
    bool iguales = true;
    std::printf("\n%-22s %-8s %26s %9s %26s %6s  %s\n", "report", "period", "window ms (min/med/max)", "paint ms",
                "bare ms (min/med/max)", "ratio", "aims");
    for (const Caso& c : casosreportes::casos()) {
        for (const Periodo& p : periodosDe(c)) {
            const auto it = g_resultados.find(std::string(c.nombre) + "/" + p.nombre);
            if (it == g_resultados.end() || std::isnan(it->second.ventana.mediana) || std::isnan(it->second.bare.mediana))
                continue;
            const Resultado& r = it->second;
            const double razon = r.ventana.mediana / r.bare.mediana;
            const double tope = std::string(c.nombre) == "RepVentas" ? 1.5 : 2.0;
            std::string aviso = c.sinMeta ? "no aim: builds and shows a new window"
                                : razon <= tope ? ""
                                                : " ratio above " + std::to_string(tope).substr(0, 3);
            if (std::string(p.nombre) != "year" && r.ventana.mediana >= 100)
                aviso += " over 100 ms";
            for (const auto& [nombre, a, b] : {std::tuple{"rows", r.cifrasVentana.filas, r.cifrasBare.filas},
                                               std::tuple{"sum", r.cifrasVentana.suma, r.cifrasBare.suma}}) {
                if (difieren(a, b)) {
                    aviso += std::string(" FIGURES DIFFER: ") + nombre + " " + std::to_string(a) + " / " + std::to_string(b);
                    iguales = false;
                }
            }
            char ventana[64], bare[64];
            std::snprintf(ventana, sizeof ventana, "%.2f/%.2f/%.2f", r.ventana.menor, r.ventana.mediana, r.ventana.mayor);
            std::snprintf(bare, sizeof bare, "%.2f/%.2f/%.2f", r.bare.menor, r.bare.mediana, r.bare.mayor);
            std::vector<double> pintas = r.pintas;
            std::sort(pintas.begin(), pintas.end());
            const double pinta = pintas.empty() ? std::nan("") : pintas[pintas.size() / 2];
            std::printf("%-22s %-8s %26s %9.2f %26s %6.2f  %s\n", c.nombre, p.nombre, ventana, pinta, bare, razon,
                        aviso.empty() ? "met" : aviso.c_str());
        }
    }
    std::fflush(stdout);
    return iguales;
}

// --- Memory ----------------------------------------------------------------------------------

double mb(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// The bytes the heap has handed out and not got back (mmapped blocks included).
double enUso()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// A line of /proc/self/status, in bytes ("VmRSS", "VmHWM").
double estado(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return std::nan("");
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(campo))
            return linea.mid(int(std::strlen(campo)) + 1).trimmed().split(' ').first().toDouble() * 1024.0;
    return std::nan("");
}

// From here on the peak of resident memory counts from what is resident now, with what the heap
// held free handed back first.
void nuevoPico()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Opens a window of the report, searches the year, shows and paints it, then previews it: the
// memory it holds and its peak, each after the search and after the preview. False when it
// passes its aim.
bool memoria(const Caso& c)
{
    const Periodo& ano = anogenerado::kAno;
    nuevoPico();
    const double antes = enUso(), residente = estado("VmRSS");
    RepVentana* w = abre(c);
    if (c.prepara)
        c.prepara(*w, ano);
    busca(c, *w, ano);
    pinta();
    const double retenida = enUso() - antes, pico = estado("VmHWM") - residente;
    w->BotonPreview();
    pinta();
    const double conVista = enUso() - antes, picoVista = estado("VmHWM") - residente;
    const int paginas = w->pila()->isPreviewShown() ? w->pila()->preview()->pageCount() : 0;
    w->BotonPreview();
    delete w->parentWidget();
    QApplication::processEvents();
    const double tope = std::string(c.nombre) == "RepCuentas" ? 100 : 400;
    const bool cumple = std::max({retenida, pico, conVista, picoVista}) <= tope * 1024 * 1024;
    std::printf("%-22s %10.1f %10.1f %10.1f %10.1f %8d  %s\n", c.nombre, mb(retenida), mb(pico), mb(conVista),
                mb(picoVista), paginas, cumple ? "met" : ("ABOVE " + std::to_string(int(tope)) + " MB").c_str());
    std::fflush(stdout);
    return cumple;
}

bool memorias(const std::regex& cuales)
{
    std::printf("\nMemory over the year, each report in a window of its own (MB; the peak is the growth of resident\n"
                "memory; a preview is the grid's print-out shown in its place):\n");
    std::printf("%-22s %10s %10s %10s %10s %8s  %s\n", "report", "held", "peak", "+preview", "peak+prev", "pages", "aims");
    bool todas = true;
    for (const Caso& c : casosreportes::casos())
        if (c.periodos == Periodos::DiaYAno && !c.sinMeta && !c.busca && std::regex_search(c.nombre, cuales))
            todas = memoria(c) && todas;
    return todas;
}

} // namespace

int main(int argc, char** argv)
{
    // The process is set up as the program's main() sets it up.
    ui::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bool tiempos = true, memoria = true;
    std::regex cuales(".");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sin-memoria") == 0)
            memoria = false;
        else if (std::strcmp(argv[i], "--solo-memoria") == 0)
            tiempos = false;
        else if (std::strncmp(argv[i], "--memoria-de=", 13) == 0)
            cuales = std::regex(argv[i] + 13);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    anogenerado::ano();
    bench::failOnBoxes();
    bool iguales = true;
    if (tiempos) {
        for (const Caso& c : casosreportes::casos()) {
            for (const Periodo& p : periodosDe(c)) {
                const std::string base = std::string(c.nombre) + "/" + p.nombre;
                for (auto* b : {benchmark::RegisterBenchmark((base + "/window").c_str(), Ventana, &c, p),
                                benchmark::RegisterBenchmark((base + "/bare").c_str(), Bare, &c, p)}) {
                    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
                    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
                    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
                    if (std::string(p.nombre) == "year")
                        b->Iterations(1);
                    else
                        b->MinTime(0.2);
                }
            }
        }
        Informe informe;
        benchmark::RunSpecifiedBenchmarks(&informe);
        iguales = imprimeTabla();
        for (auto& [nombre, w] : g_abiertas)
            delete w->parentWidget();
        g_abiertas.clear();
        QApplication::processEvents();
    }
    benchmark::Shutdown();
    const bool caben = !memoria || memorias(cuales);
    if (!iguales)
        std::printf("\nFAILED: the figures of a window differ from its bare statements' (above).\n");
    if (!caben)
        std::printf("\nFAILED: a report over the year holds more memory than its aim (above).\n");
    const int fallas = bench::exitStatus();
    return iguales && caben && fallas == 0 ? 0 : 1;
}
