// The end of day over generated sales: 10 terminals with 2,000 checks each (items, taxes, a
// courtesy, a modifier and a payment per check). Prints, as ratios to bare SQLite doing the same
// work on an equal central database (and checks that both sides stored the same rows):
//  - the collection of a day as the run does it, against ATTACH + INSERT ... SELECT (aim: 1.5);
//  - the same copies collected again after ten more checks each, as a resumed run does with a
//    terminal that sold after a failed push, against the first collection (aim: 1);
//  - a day whose first half is central already with other values, against the bare INSERT of the
//    new rows and UPDATE ... FROM of the others (aim: 2);
//  - that day row by row (a copy that cannot be attached), against the bare statements of each row:
//    an INSERT that does nothing on a key already there, then the UPDATE (aim: 2);
//  - the whole headless run that fetches, measures, collects, builds and pushes (aim: 3);
//  - the check of each day's copy before it is read (every column, every row and quick_check),
//    against a bare PRAGMA quick_check of it (aim: 2), and what it takes per copy in milliseconds,
//    beside the collection of that copy.
// Each measure is taken several times, the machine being shared: the lowest, middle and highest
// ratio are printed, for the clock's time and for the process's CPU time. A failed statement of
// either side, or a run that did not end clean, prints no ratio and ends the bench with status 1.

#include "bench/bare_sqlite.h"
#include "bench/boxes.h"
#include "endofday/archivo_terminal.h"
#include "endofday/copia_adjunta.h"
#include "endofday/copia_terminal.h"
#include "endofday/copia_ventas.h"
#include "endofday/falla_paso.h"
#include "endofday/fin_dia_entrada.h"
#include "endofday/miembros_ventas.h"
#include "endofday/pasos_fin_dia.h"
#include "foundation/database/cls_ado.h"
#include "foundation/log/cls_bitacora.h"
#include "platform/keys/clsclaves.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// Clock time and the process's CPU time, in milliseconds.
struct Tiempo {
    double pared = 0;
    double cpu = 0;
};

class Cronometro {
public:
    Cronometro()
    {
        m_reloj.start();
        m_cpu = cpuMs();
    }
    Tiempo tiempo() const { return {m_reloj.nsecsElapsed() / 1e6, cpuMs() - m_cpu}; }

private:
    static double cpuMs()
    {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    QElapsedTimer m_reloj;
    double m_cpu;
};

constexpr int kTerminales = 10;
constexpr int kCheques = 2000;
constexpr int kArticulos = 3;

const char* const kTablas[] = {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"};

QString nombre(int t)
{
    return QStringLiteral("CAJA%1").arg(t);
}

// Checks desde .. hasta-1 of one terminal's day, written straight through SQLite into its database.
void llenaTerminal(const QString& ruta, int t, int desde = 0, int hasta = kCheques)
{
    sqlite3* db = bench::open(QFile::encodeName(ruta).toStdString());
    bench::exec(db, "BEGIN");
    {
        bench::Statement cmd(db, "INSERT INTO Comanda VALUES (?, 5, ?, 0, '2026-12-10 13:00:00', '2026-12-10 14:10:00', 'MESA', '10122026')");
        bench::Statement cta(db, "INSERT INTO Cuenta VALUES (?, 1, 1, 1, ?)");
        bench::Statement pxc(db, "INSERT INTO ProductosXCuenta VALUES (?, ?, 1, ?, NULL, 1, ?, ?, NULL, NULL, NULL, NULL, NULL, NULL)");
        bench::Statement ixc(db, "INSERT INTO ImpuestosXCuenta VALUES (?, 1, ?)");
        bench::Statement ctc(db, "INSERT INTO Cortesia VALUES (?, 1, 5)");
        bench::Statement mod(db, "INSERT INTO Modificador VALUES (?, 2, 7.5)");
        bench::Statement pag(db, "INSERT INTO Pago VALUES (?, ?, 1, 1, ?, 10)");
        qint64 folio = qint64(desde) * kArticulos;
        for (int c = desde; c < hasta; ++c) {
            const qint64 comanda = qint64(t) * 100000 + c;
            sqlite3_bind_int64(cmd.get(), 1, comanda);
            sqlite3_bind_int(cmd.get(), 2, c % 40);
            cmd.run();
            sqlite3_bind_int64(cta.get(), 1, comanda);
            sqlite3_bind_double(cta.get(), 2, 116.0 * kArticulos);
            cta.run();
            for (int a = 0; a < kArticulos; ++a) {
                const qint64 item = QStringLiteral("%1%2").arg(t).arg(++folio).toLongLong();
                sqlite3_bind_int64(pxc.get(), 1, item);
                sqlite3_bind_int64(pxc.get(), 2, comanda);
                sqlite3_bind_int(pxc.get(), 3, 1 + a);
                sqlite3_bind_double(pxc.get(), 4, 100.0);
                sqlite3_bind_double(pxc.get(), 5, 100.0);
                pxc.run();
                sqlite3_bind_int64(ixc.get(), 1, item);
                sqlite3_bind_double(ixc.get(), 2, 16.0);
                ixc.run();
                if (a == 0) {
                    sqlite3_bind_int64(ctc.get(), 1, item);
                    ctc.run();
                    sqlite3_bind_int64(mod.get(), 1, item);
                    mod.run();
                }
            }
            sqlite3_bind_int64(pag.get(), 1, comanda);
            sqlite3_bind_int64(pag.get(), 2, comanda);
            sqlite3_bind_double(pag.get(), 3, 116.0 * kArticulos);
            pag.run();
        }
    }
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

findia::CorridaFinDia corrida()
{
    findia::CorridaFinDia c;
    c.idCorrida = 1;
    c.fechaAnterior = QStringLiteral("10122026");
    c.fechaNueva = QStringLiteral("11122026");
    c.dirTermBD = QStringLiteral("Datos");
    return c;
}

findia::TerminalFinDia terminal(int t)
{
    findia::TerminalFinDia r;
    r.ID_Terminal = t;
    r.Nombre_Terminal = nombre(t);
    r.carpetaLocal = QDir(paths::dataRoot()).filePath(nombre(t));
    r.rutaCompartida = paths::toLocal(QStringLiteral("\\\\") + nombre(t) + QStringLiteral("\\Datos\\Zorva_Terminal.mdb"));
    r.ID_Menu = 1 + t % 2;
    return r;
}

QString copiaLocal(int t)
{
    return terminal(t).carpetaLocal + QStringLiteral("/Zorva_Terminal.mdb");
}

// The terminal's columns of a table (central tables carry more).
QStringList columnasTerminal(sqlite3* db, const char* tabla)
{
    QStringList columnas;
    const bench::Statement s(db, std::string("SELECT * FROM terminal.") + tabla + " LIMIT 0");
    for (int i = 0; i < s.columns(); ++i)
        columnas << QString::fromUtf8(sqlite3_column_name(s.get(), i));
    return columnas;
}

void ejecuta(sqlite3* db, const QString& sql)
{
    bench::exec(db, sql.toStdString());
}

// Bare work over each terminal's copy in turn, attached, in one transaction per terminal.
template <typename Trabajo>
Tiempo desnudaPorTerminal(const QString& central, Trabajo trabajo)
{
    sqlite3* db = bench::open(QFile::encodeName(central).toStdString());
    const Cronometro reloj;
    for (int t = 1; t <= kTerminales; ++t) {
        ejecuta(db, QStringLiteral("ATTACH DATABASE '") + copiaLocal(t) + QStringLiteral("' AS terminal"));
        ejecuta(db, QStringLiteral("BEGIN"));
        for (const findia::Miembro& m : findia::MiembrosVentas())
            trabajo(db, m, columnasTerminal(db, m.tabla));
        ejecuta(db, QStringLiteral("COMMIT"));
        ejecuta(db, QStringLiteral("DETACH DATABASE terminal"));
    }
    const Tiempo tiempo = reloj.tiempo();
    sqlite3_close(db);
    return tiempo;
}

QString clave(const findia::Miembro& m, const QString& a, const QString& b)
{
    QStringList partes;
    for (const char* k : m.clave)
        partes << a + QLatin1Char('.') + QLatin1String(k) + QLatin1Char('=') + b + QLatin1Char('.') + QLatin1String(k);
    return partes.join(QStringLiteral(" AND "));
}

// A day: every table inserted whole.
Tiempo cargaDesnuda(const QString& central)
{
    return desnudaPorTerminal(central, [](sqlite3* db, const findia::Miembro& m, const QStringList& columnas) {
        const QString lista = columnas.join(QLatin1Char(','));
        ejecuta(db, QStringLiteral("INSERT INTO main.") + QLatin1String(m.tabla) + QStringLiteral(" (") + lista
                        + QStringLiteral(") SELECT ") + lista + QStringLiteral(" FROM terminal.") + QLatin1String(m.tabla));
    });
}

// A day partly central: the new rows inserted together, the others updated together.
Tiempo cargaDesnudaEnParte(const QString& central)
{
    return desnudaPorTerminal(central, [](sqlite3* db, const findia::Miembro& m, const QStringList& columnas) {
        const QString tabla = QLatin1String(m.tabla);
        const QString lista = columnas.join(QLatin1Char(','));
        ejecuta(db, QStringLiteral("INSERT INTO main.") + tabla + QStringLiteral(" (") + lista + QStringLiteral(") SELECT ") + lista
                        + QStringLiteral(" FROM terminal.") + tabla + QStringLiteral(" t WHERE NOT EXISTS (SELECT 1 FROM main.") + tabla
                        + QStringLiteral(" c WHERE ") + clave(m, QStringLiteral("c"), QStringLiteral("t")) + QLatin1Char(')'));
        QStringList asignaciones;
        for (const char* a : m.actualiza)
            asignaciones << QLatin1String(a) + QStringLiteral("=t.") + QLatin1String(a);
        ejecuta(db, QStringLiteral("UPDATE main.") + tabla + QStringLiteral(" AS c SET ") + asignaciones.join(QLatin1Char(','))
                        + QStringLiteral(" FROM terminal.") + tabla + QStringLiteral(" AS t WHERE ")
                        + clave(m, QStringLiteral("c"), QStringLiteral("t")));
    });
}

// A day partly central, row by row: each row read, inserted when its key is new, else updated.
Tiempo cargaDesnudaFilaPorFila(const QString& central)
{
    return desnudaPorTerminal(central, [](sqlite3* db, const findia::Miembro& m, const QStringList& columnas) {
        const QString tabla = QLatin1String(m.tabla);
        QStringList marcas, asignaciones, condicion;
        for (const QString& c : columnas)
            marcas << QLatin1Char(':') + c;
        for (const char* a : m.actualiza)
            asignaciones << QLatin1String(a) + QStringLiteral("=:") + QLatin1String(a);
        for (const char* k : m.clave)
            condicion << QLatin1String(k) + QStringLiteral("=:") + QLatin1String(k);
        bench::Statement leeS(db, (QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) + QStringLiteral(" FROM terminal.") + tabla)
                                      .toStdString());
        bench::Statement insertaS(db, (QStringLiteral("INSERT INTO main.") + tabla + QStringLiteral(" (") + columnas.join(QLatin1Char(','))
                                       + QStringLiteral(") VALUES (") + marcas.join(QLatin1Char(',')) + QStringLiteral(") ON CONFLICT DO NOTHING"))
                                          .toStdString());
        bench::Statement actualizaS(db, (QStringLiteral("UPDATE main.") + tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(','))
                                         + QStringLiteral(" WHERE ") + condicion.join(QStringLiteral(" AND "))).toStdString());
        sqlite3_stmt* lee = leeS.get();
        sqlite3_stmt* inserta = insertaS.get();
        sqlite3_stmt* actualiza = actualizaS.get();
        QList<int> enInserta, enActualiza;
        for (const QString& c : columnas) {
            const QByteArray nombre = ":" + c.toUtf8();
            enInserta << sqlite3_bind_parameter_index(inserta, nombre.constData());
            enActualiza << sqlite3_bind_parameter_index(actualiza, nombre.constData());
        }
        auto enlaza = [&](sqlite3_stmt* s, const QList<int>& parametros) {
            for (int i = 0; i < parametros.size(); ++i)
                if (parametros[i] > 0)
                    sqlite3_bind_value(s, parametros[i], sqlite3_column_value(lee, i));
        };
        while (leeS.step()) {
            enlaza(inserta, enInserta);
            insertaS.run();
            if (sqlite3_changes(db) == 0) {
                enlaza(actualiza, enActualiza);
                actualizaS.run();
            }
        }
    });
}

// The first half of each terminal's checks central already, as an earlier copy left them: other
// tables, prints, prices and amounts.
void siembraMitad(const QString& central)
{
    sqlite3* db = bench::open(QFile::encodeName(central).toStdString());
    for (int t = 1; t <= kTerminales; ++t) {
        ejecuta(db, QStringLiteral("ATTACH DATABASE '") + copiaLocal(t) + QStringLiteral("' AS terminal"));
        const qint64 mitad = qint64(t) * 100000 + kCheques / 2;
        for (const findia::Miembro& m : findia::MiembrosVentas()) {
            const QStringList columnas = columnasTerminal(db, m.tabla);
            QStringList valores;
            for (const QString& c : columnas)
                valores << (c == QLatin1String("Num_Mesa") || c == QLatin1String("Num_Impresiones") ? c + QStringLiteral("+1")
                            : c == QLatin1String("Precio_Venta") || c == QLatin1String("Monto_ImpuestosXCuenta") || c == QLatin1String("Monto_Pago")
                                ? c + QStringLiteral("-1")
                                : c);
            const QString comanda = m.padre ? (qstrcmp(m.padre, "Comanda") == 0 ? QStringLiteral("ID_Comanda")
                                                                                  : QStringLiteral("(SELECT ID_Comanda FROM terminal.ProductosXCuenta p "
                                                                                                   "WHERE p.ID_ProductosXCuenta=x.ID_ProductosXCuenta)"))
                                            : QStringLiteral("ID_Comanda");
            const bool origen = m.origen != nullptr;
            ejecuta(db, QStringLiteral("INSERT INTO main.") + QLatin1String(m.tabla) + QStringLiteral(" (") + columnas.join(QLatin1Char(','))
                            + (origen ? QStringLiteral(",ID_Terminal_Origen") : QString()) + QStringLiteral(") SELECT ")
                            + valores.join(QLatin1Char(',')) + (origen ? QStringLiteral(",%1").arg(t) : QString())
                            + QStringLiteral(" FROM terminal.") + QLatin1String(m.tabla) + QStringLiteral(" x WHERE ") + comanda
                            + QStringLiteral(" < %1").arg(mitad));
        }
        ejecuta(db, QStringLiteral("DETACH DATABASE terminal"));
    }
    sqlite3_close(db);
}

// What the sales tables hold, over the terminals' columns: rows and a sum over every value.
QString contenido(const QString& central)
{
    sqlite3* db = bench::open(QFile::encodeName(central).toStdString());
    ejecuta(db, QStringLiteral("ATTACH DATABASE '") + copiaLocal(1) + QStringLiteral("' AS terminal"));
    QStringList partes;
    for (const findia::Miembro& m : findia::MiembrosVentas()) {
        QStringList sumas;
        for (const QString& c : columnasTerminal(db, m.tabla))
            sumas << QStringLiteral("TOTAL(CASE typeof(%1) WHEN 'text' THEN length(%1) ELSE %1 END)").arg(c);
        bench::Statement s(db, (QStringLiteral("SELECT COUNT(*) || ':' || (") + sumas.join(QLatin1Char('+')) + QStringLiteral(") FROM main.")
                                + QLatin1String(m.tabla)).toStdString());
        partes << QLatin1String(m.tabla) + QLatin1Char('=')
                      + (s.step() ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))) : QString());
    }
    sqlite3_close(db);
    return partes.join(QLatin1Char(' '));
}

// A data root with the central database, the template and each terminal's day, on its share
// (conShares) or as the fetched copy.
void preparaDatos(const QString& raizDatos, bool conShares)
{
    qputenv("ZORVA_DATA", raizDatos.toLocal8Bit());
    qputenv("ZORVA_SHARES", QDir(raizDatos).filePath(QStringLiteral("shares")).toLocal8Bit());
    ClsClaves::CreaArchivo();
    const QDir raiz(raizDatos);
    const QString central = raiz.filePath(QStringLiteral("central.db"));
    {
        adodb::Connection c;
        c.openFile(central, true, true);
        schema::createCentral(c, QDate(2026, 12, 10));
        c.execute(QStringLiteral(
            "UPDATE Parametros SET Valor_Cad='Datos' WHERE ID_Parametro='DIRTERMBD';"
            "INSERT INTO Producto (ID_Producto, Nombre_Boton) VALUES (1, 'CAFE'), (2, 'TE'), (3, 'PAN');"
            "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'A'), (2, 'B');"
            "INSERT INTO PreciosXMenu (ID_Menu, ID_Producto, Precio) VALUES (1, 1, 10), (1, 2, 20), (2, 3, 30);"));
        for (int t = 1; t <= kTerminales; ++t)
            c.execute(QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre_Terminal, Estado_Terminal, ID_Menu) VALUES (%1, '%2', 'A', %3)")
                          .arg(t).arg(nombre(t)).arg(1 + t % 2));
    }
    QFile::copy(central, raiz.filePath(QStringLiteral("desnuda.db")));
    schema::createTerminalTemplate(raiz.filePath(QStringLiteral("Plantilla.mdb")));
    for (int t = 1; t <= kTerminales; ++t) {
        const findia::TerminalFinDia term = terminal(t);
        QDir().mkpath(term.carpetaLocal);
        QDir().mkpath(QFileInfo(term.rutaCompartida).path());
        const QString copia = conShares ? term.rutaCompartida : term.carpetaLocal + QStringLiteral("/Zorva_Terminal.mdb");
        QFile::copy(raiz.filePath(QStringLiteral("Plantilla.mdb")), copia);
        llenaTerminal(copia, t);
    }
}

// The collection step alone, terminal by terminal as the run does it: each copy attached outside
// the terminal's write transaction (or, adjunta false, not at all: row by row).
Tiempo recogida(const QString& base, bool adjunta, int& filas)
{
    g_ClsAdo().Conectar(QStringLiteral("."), base, QString(), QString());
    adodb::Connection& db = g_ClsAdo().conexion();
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE \"#Tmp_Conciliacion\" (ID_Terminal INTEGER, Nombre_Term VARCHAR(25), RegistrosPXC INTEGER,"
        " RegistrosCta INTEGER, RegistrosCmd INTEGER, RegistrosP INTEGER, RegistrosCt INTEGER, RegistrosM INTEGER,"
        " RegistrosIXC INTEGER, RegistrosA INTEGER);"
        "CREATE TEMP TABLE \"#Tmp_Conciliacion_Montos\" (ID_Terminal INTEGER, Nombre_Term VARCHAR(25), TotalPXC MONEY REAL,"
        " TotalCta MONEY REAL, TotalPago MONEY REAL, TotalCtesia MONEY REAL, TotalMod MONEY REAL, TotalIXC MONEY REAL)"));
    for (int t = 1; t <= kTerminales; ++t)
        findia::MideVentasTerminal(corrida(), terminal(t));
    QList<findia::BanderasDiferencia> banderas;
    {
        const findia::ConciliacionFinDia conciliacion(corrida());
        for (int t = 1; t <= kTerminales; ++t)
            banderas << conciliacion.Compara(terminal(t));
    }

    const Cronometro reloj;
    filas = 0;
    for (int t = 1; t <= kTerminales; ++t) {
        std::optional<findia::CopiaAdjunta> adjuntada;
        if (adjunta)
            adjuntada.emplace(db.handle(), copiaLocal(t));
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        const findia::ResultadoRecoleccion r = findia::RecogeVentasTerminal(corrida(), terminal(t), banderas[t - 1]);
        filas += r.insertadas + r.actualizadas;
        db.commitTrans();
    }
    const Tiempo tiempo = reloj.tiempo();
    g_ClsAdo().Cerrar();
    return tiempo;
}

// The check that each copy goes through before it is read, every terminal's day in turn; bare, a
// PRAGMA quick_check of each on a read-only connection.
Tiempo comprobacion()
{
    const Cronometro reloj;
    for (int t = 1; t <= kTerminales; ++t) {
        try {
            findia::CompruebaCopiaVentas(findia::CopiaTerminal(copiaLocal(t)));
        } catch (const FallaPaso& f) {
            bench::fail("the check of a sound copy refused it: " + f.descripcion().toStdString());
        }
    }
    return reloj.tiempo();
}

Tiempo quickCheckDesnudo()
{
    const Cronometro reloj;
    for (int t = 1; t <= kTerminales; ++t) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(copiaLocal(t)).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            bench::failSql(db, "open", "the copy");
        {
            bench::Statement revisa(db, "PRAGMA quick_check");
            if (revisa.step() && std::string(reinterpret_cast<const char*>(sqlite3_column_text(revisa.get(), 0))) != "ok")
                bench::fail("bare quick_check found a sound copy damaged");
        }
        sqlite3_close(db);
    }
    return reloj.tiempo();
}

struct Medida {
    QList<double> pared, cpu;
    void agrega(const Tiempo& t, const Tiempo& base)
    {
        pared << t.pared / base.pared;
        cpu << t.cpu / base.cpu;
    }
};

QString rango(QList<double> razones)
{
    std::sort(razones.begin(), razones.end());
    return QStringLiteral("%1 / %2 / %3")
        .arg(razones.first(), 0, 'f', 2)
        .arg(razones[razones.size() / 2], 0, 'f', 2)
        .arg(razones.last(), 0, 'f', 2);
}

void imprime(const char* que, const Medida& m, const char* meta)
{
    std::printf("%s (meta <= %s)\n    razón mín/mediana/máx: %s; CPU %s\n", que, meta, qPrintable(rango(m.pared)), qPrintable(rango(m.cpu)));
}

QString base(const QTemporaryDir& raiz, const char* nombre)
{
    return QDir(raiz.path()).filePath(QLatin1String(nombre) + QStringLiteral(".db"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::failOnBoxes();
    g_ClsBitacora().inciar_log({.PCrearArchivo = false, .Parchivo = false, .PMsgBox = false});
    const int intentos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    Medida primera, otraVez, enParte, filaPorFila, corrida, comprueba;
    QList<double> msComprobacion, msQuickCheck, msRecogida;
    qint64 bytesCopia = 0;
    int filas = 0;
    bool iguales = true;
    auto compara = [&](const QString& nuestra, const QString& desnuda, const char* que) {
        const QString a = contenido(nuestra);
        const QString b = contenido(desnuda);
        if (a != b) {
            iguales = false;
            std::printf("DIFERENCIA en %s:\n  recogida: %s\n  desnuda:  %s\n", que, qPrintable(a), qPrintable(b));
        }
    };
    for (int i = 0; i < intentos; ++i) {
        QTemporaryDir pasos;
        preparaDatos(pasos.path(), false);
        bytesCopia = QFileInfo(copiaLocal(1)).size();
        const Tiempo desnudo = quickCheckDesnudo();
        const Tiempo chequeo = comprobacion();
        comprueba.agrega(chequeo, desnudo);
        msComprobacion << chequeo.pared / kTerminales;
        msQuickCheck << desnudo.pared / kTerminales;
        const Tiempo recogidaDia = recogida(QStringLiteral("central"), true, filas);
        msRecogida << recogidaDia.pared / kTerminales;
        primera.agrega(recogidaDia, cargaDesnuda(base(pasos, "desnuda")));
        compara(base(pasos, "central"), base(pasos, "desnuda"), "la recogida de un día");
        // Ten more checks on every terminal, collected again with what was central already.
        for (int t = 1; t <= kTerminales; ++t)
            llenaTerminal(copiaLocal(t), t, kCheques, kCheques + 10);
        int otras = 0;
        otraVez.agrega(recogida(QStringLiteral("central"), true, otras), recogidaDia);

        QTemporaryDir parte;
        preparaDatos(parte.path(), false);
        for (const char* nombre : {"central", "desnuda"})
            siembraMitad(base(parte, nombre));
        QFile::copy(base(parte, "central"), base(parte, "filas"));
        QFile::copy(base(parte, "desnuda"), base(parte, "desnudafilas"));
        int enParteFilas = 0;
        enParte.agrega(recogida(QStringLiteral("central"), true, enParteFilas), cargaDesnudaEnParte(base(parte, "desnuda")));
        compara(base(parte, "central"), base(parte, "desnuda"), "un día en parte central");
        filaPorFila.agrega(recogida(QStringLiteral("filas"), false, enParteFilas), cargaDesnudaFilaPorFila(base(parte, "desnudafilas")));
        compara(base(parte, "filas"), base(parte, "desnudafilas"), "un día en parte central, fila por fila");

        QTemporaryDir entera;
        preparaDatos(entera.path(), true);
        std::FILE* nada = std::fopen("/dev/null", "w");
        const Cronometro reloj;
        const int estado = CorreFinDiaSinPantalla(QStringLiteral("."), QStringLiteral("central"), nada, nada);
        const Tiempo tiempoCorrida = reloj.tiempo();
        std::fclose(nada);
        if (estado != 0)
            bench::fail("the headless run ended with status " + std::to_string(estado));
        corrida.agrega(tiempoCorrida, cargaDesnuda(base(entera, "desnuda")));
    }
    QFile carga(QStringLiteral("/proc/loadavg"));
    const QByteArray cargaMaquina = carga.open(QIODevice::ReadOnly) ? carga.readAll().trimmed() : QByteArray("?");
    std::printf("filas recogidas por día: %d; %d intentos; carga de la máquina al final: %s\n", filas, intentos, cargaMaquina.constData());
    if (!iguales)
        bench::fail("the two sides stored different rows");
    if (bench::failureCount() > 0)
        return bench::exitStatus();
    imprime("recogida de un día, contra ATTACH + INSERT ... SELECT", primera, "1.5");
    imprime("recogida otra vez con diez cheques más por terminal, contra la primera", otraVez, "1");
    imprime("día en parte central, contra INSERT de las nuevas + UPDATE ... FROM", enParte, "2");
    imprime("día en parte central fila por fila, contra INSERT ... ON CONFLICT DO NOTHING + UPDATE por fila", filaPorFila, "2");
    imprime("corrida entera (traer, medir, recoger, armar y enviar), contra ATTACH + INSERT ... SELECT", corrida, "3");
    imprime("comprobación entera de cada copia (columnas, filas y quick_check), contra PRAGMA quick_check", comprueba, "2");
    std::printf("    por copia de un día (%s, %d cheques): comprobación %s ms, quick_check %s ms; su recogida (que la incluye) %s ms\n",
                qPrintable(findia::Megas(bytesCopia)), kCheques, qPrintable(rango(msComprobacion)), qPrintable(rango(msQuickCheck)),
                qPrintable(rango(msRecogida)));
    std::printf("ambos lados guardaron las mismas filas; corridas terminadas limpias\n");
    return 0;
}
