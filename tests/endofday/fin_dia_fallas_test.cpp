// The unattended run over terminal files and folders that fail in every way a night can bring: what
// the journal, the central rows, the share and the exit status say afterwards, and what the next
// start does.
#include "fin_dia_fixture.h"
#include "ventas_prueba.h"

#include "endofday/archivo_terminal.h"
#include "endofday/fin_dia_entrada.h"
#include "endofday/punto_falla.h"
#include "platform/keys/clsclaves.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <sqlite3.h>
#include <unistd.h>

class FinDiaFallas : public SoldTerminalsTest {
public:
    using FinDiaTest::danaFila;
    using FinDiaTest::llenaDisco;

    QString enDatos(const QString& nombre) const { return QDir(paths::dataRoot()).filePath(nombre); }
    QString caja1() const { return shareFile(QStringLiteral("CAJA1")); }
    QString plantilla() const { return templateFile(); }
    bool ventaCentral(int comanda)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM Comanda WHERE ID_Comanda=%1").arg(comanda)).toInt() == 1;
    }
    QString estadoCorrida() { return scalar(QStringLiteral("SELECT State FROM EndOfDayRun ORDER BY RunId DESC LIMIT 1")).toString(); }
    bool encendidas() { return commands().contains(QStringLiteral("!ON:1,2")); }
    void enCentral(const QString& sql) { db.execute(sql); }
    static void enArchivo(const QString& ruta, const QString& sql) { runIn(ruta, sql); }
    QVariant scalarDe(const QString& sql) { return scalar(sql); }
    // CAJA1's terminal writes in its database in that journal mode and closes it, leaving what the
    // mode leaves beside it.
    void escribeEnModo(const char* modo)
    {
        enArchivo(caja1(), QStringLiteral("PRAGMA journal_mode=%1; UPDATE Pago SET Propina=20").arg(QLatin1String(modo)));
        ASSERT_TRUE(QFileInfo::exists(caja1() + QStringLiteral("-journal")) == (qstrcmp(modo, "PERSIST") == 0 || qstrcmp(modo, "TRUNCATE") == 0));
    }
    // CAJA1's terminal in WAL mode commits sql and stops before its WAL is written into the database.
    void dejaEnWal(const QString& sql)
    {
        sqlite3* c = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(caja1()).constData(), &c), SQLITE_OK);
        sqlite3_db_config(c, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(c, ("PRAGMA journal_mode=WAL; " + sql.toUtf8()).constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(c);
        ASSERT_GT(QFileInfo(caja1() + QStringLiteral("-wal")).size(), 0);
    }

    QTemporaryDir fuera;
};

namespace {

struct Caso {
    const char* nombre;
    std::function<void(FinDiaFallas&)> prepara;
    int estado;              // exit status: 1 the day is not closed, 3 closed with something to report
    const char* caja1;       // CAJA1's state in the journal
    bool ventaCentral;       // CAJA1's sale central
    bool compartidaNueva;    // CAJA1's share holds the database built for it
    bool terminada;          // the run finished and "!ON" was posted
    bool segundaNueva;       // CAJA2's share holds the database built for it
    const char* mensaje;     // a line on stderr; none when nothing is said there
    std::function<void(FinDiaFallas&)> repara;   // then the next start finishes the same day
};

void quitaFalla(FinDiaFallas&)
{
    puntofalla::quita();
}

const Caso kCasos[] = {
    {"plantilla_obstruida", [](FinDiaFallas& t) { QDir().mkpath(t.enDatos(QStringLiteral("Zorva_Terminal.mdb"))); },
     1, "collected", true, false, false, false, "Plantilla.mdb Error de acceso a la ruta o el archivo",
     [](FinDiaFallas& t) { QDir(t.enDatos(QStringLiteral("Zorva_Terminal.mdb"))).removeRecursively(); }},
    {"plantilla_sin_tabla_al_enviar",
     [](FinDiaFallas& t) {
         // It loses the table once the run has begun.
         puntofalla::fija([&t](const QString& punto) {
             if (punto == QLatin1String("paso:fecha"))
                 t.enArchivo(t.plantilla(), QStringLiteral("DROP TABLE Pago"));
         });
     },
     1, "collected", true, false, false, false, "Plantilla.mdb no tiene la tabla Pago.",
     [](FinDiaFallas& t) {
         puntofalla::quita();
         schema::createTerminalTemplate(t.plantilla());
     }},
    {"disco_lleno_copia_plantilla", [](FinDiaFallas& t) { t.llenaDisco(t.enDatos(QStringLiteral("Zorva_Terminal.mdb"))); },
     1, "collected", true, false, false, false, "Plantilla.mdb Disco lleno al escribir", quitaFalla},
    // Its share does not take the new database: its own failure, the others close (the nights
    // after: fin_dia_envio_test.cpp).
    {"disco_lleno_terminal", [](FinDiaFallas& t) { t.llenaDisco(t.caja1()); },
     3, "collected", true, false, true, true, "CAJA1 Disco lleno al escribir", {}},
    {"carpeta_compartida_enlazada",
     [](FinDiaFallas& t) {
         const QString carpeta = QFileInfo(t.caja1()).absolutePath();
         const QString destino = QDir(t.fuera.path()).filePath(QStringLiteral("Datos"));
         ASSERT_TRUE(QDir().rename(carpeta, destino));
         ASSERT_TRUE(QFile::link(destino, carpeta));
     },
     3, "skipped", false, false, true, true, "CAJA1 La carpeta compartida es un enlace simbólico", {}},
    {"base_enlazada_a_las_claves",
     [](FinDiaFallas& t) {
         QFile::remove(t.caja1());
         ASSERT_TRUE(QFile::link(ClsClaves::RutaArchivo(), t.caja1()));
     },
     3, "skipped", false, false, true, true, "CAJA1 La base de la terminal es un enlace simbólico", {}},
    {"base_con_otro_nombre",
     [](FinDiaFallas& t) {
         const QString otro = QFileInfo(t.caja1()).absolutePath() + QStringLiteral("/otro.mdb");
         ASSERT_EQ(::link(QFile::encodeName(t.caja1()).constData(), QFile::encodeName(otro).constData()), 0);
     },
     3, "skipped", false, false, true, true, "CAJA1 La base de la terminal tiene otro nombre", {}},
    // Another layout's payments: their amounts cannot be told.
    {"pago_sin_monto",
     [](FinDiaFallas& t) { t.enArchivo(t.caja1(), QStringLiteral("ALTER TABLE Pago RENAME COLUMN Monto_Pago TO Importe")); },
     3, "skipped", false, false, true, true, "CAJA1 La tabla Pago de la copia de la terminal no tiene la columna Monto_Pago", {}},
    {"claves_y_fechas_malformadas",
     [](FinDiaFallas& t) {
         t.enArchivo(t.caja1(), QStringLiteral(
             "CREATE TABLE c2 (ID_Comanda, ID_Empleado, Num_Mesa, Abierta, Fecha_Apertura, Fecha_Cierre, Tipo, Fecha_Trabajo);"
             "INSERT INTO c2 SELECT * FROM Comanda;"
             "INSERT INTO c2 VALUES ('x', 1, 1, 0, '2024-03-15 13:00:00', NULL, 'MESA', '15032024');"
             "INSERT INTO c2 VALUES (420, 1, 1, 0, '15/03/2024 13:00:00', NULL, 'MESA', '15032024');"
             "DROP TABLE Comanda; ALTER TABLE c2 RENAME TO Comanda"));
     },
     3, "pushed", true, true, true, true, "CAJA1 filas rechazadas: Comanda x (ID_Comanda no es una clave válida)", {}},
    {"vista_recursiva",
     [](FinDiaFallas& t) {
         t.enArchivo(t.caja1(), QStringLiteral(
             "DROP TABLE Pago; CREATE VIEW Pago AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r) "
             "SELECT n AS ID_Pago, n AS ID_Comanda, 1 AS Num_Cuenta, 1 AS ID_Tipo_Pago, 1.0 AS Monto_Pago, 0 AS Propina FROM r"));
     },
     3, "skipped", false, false, true, true, "CAJA1 En la copia de la terminal Pago no es una tabla", {}},
    {"base_en_modo_wal", [](FinDiaFallas& t) { t.enArchivo(t.caja1(), QStringLiteral("PRAGMA journal_mode=WAL")); },
     0, "pushed", true, true, true, true, nullptr, {}},
    {"base_vacia",
     [](FinDiaFallas& t) {
         QFile vacia(t.caja1());
         ASSERT_TRUE(vacia.open(QIODevice::WriteOnly | QIODevice::Truncate));
     },
     3, "skipped", false, false, true, true, "CAJA1 La base de datos de la terminal está vacía", {}},
    {"base_danada",
     [](FinDiaFallas& t) {
         QFile danada(t.caja1());
         ASSERT_TRUE(danada.open(QIODevice::WriteOnly | QIODevice::Truncate));
         danada.write(QByteArray(8192, '\x5a'));
     },
     3, "skipped", false, false, true, true, "La base de datos de CAJA1 está dañada y no se puede recoger", {}},
    // Rows damaged where the measures do not read: the collection meets it in its first, a middle
    // and its last table, and undoes what it took of the terminal before.
    {"filas_danadas_en_comanda", [](FinDiaFallas& t) { t.danaFila(t.caja1(), QStringLiteral("Comanda"), QStringLiteral("Tipo")); },
     3, "skipped", false, false, true, true, "La base de datos de CAJA1 está dañada y no se puede recoger", {}},
    {"filas_danadas_en_articulos",
     [](FinDiaFallas& t) { t.danaFila(t.caja1(), QStringLiteral("ProductosXCuenta"), QStringLiteral("Hora_Anulacion")); },
     3, "skipped", false, false, true, true, "La base de datos de CAJA1 está dañada y no se puede recoger", {}},
    {"filas_danadas_en_pagos", [](FinDiaFallas& t) { t.danaFila(t.caja1(), QStringLiteral("Pago"), QStringLiteral("Propina")); },
     3, "skipped", false, false, true, true, "La base de datos de CAJA1 está dañada y no se puede recoger", {}},
    // A sale committed in the WAL and not yet in the database file: copying the file alone would
    // lose it. A WAL SQLite would not read, or a zeroed or empty journal, is no pending write.
    {"escrituras_pendientes", [](FinDiaFallas& t) { t.dejaEnWal(QStringLiteral("UPDATE Pago SET Propina=20")); },
     3, "skipped", false, false, true, true, "CAJA1 La terminal tiene escrituras pendientes en su base de datos", {}},
    {"wal_que_sqlite_no_lee",
     [](FinDiaFallas& t) {
         QFile wal(t.caja1() + QStringLiteral("-wal"));
         ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
         wal.write(QByteArray(4096, '\x01'));
     },
     0, "pushed", true, true, true, true, nullptr, {}},
    {"diario_persistente", [](FinDiaFallas& t) { t.escribeEnModo("PERSIST"); }, 0, "pushed", true, true, true, true, nullptr, {}},
    {"diario_truncado", [](FinDiaFallas& t) { t.escribeEnModo("TRUNCATE"); }, 0, "pushed", true, true, true, true, nullptr, {}},
    // Five bytes of its header: the change counter and the size it records. Waiting mends nothing.
    {"cabecera_danada",
     [](FinDiaFallas& t) {
         QFile base(t.caja1());
         ASSERT_TRUE(base.open(QIODevice::ReadWrite));
         ASSERT_TRUE(base.seek(24));
         base.write(QByteArray(5, '\x5a'));
     },
     3, "skipped", false, false, true, true, "CAJA1 La cabecera de la base de la terminal está dañada", {}},
    {"bandera_escrita_como_texto",
     [](FinDiaFallas& t) { t.enArchivo(t.caja1(), QStringLiteral("UPDATE Cuenta SET Pagada='True'")); },
     3, "pushed", true, true, true, true, "CAJA1 filas rechazadas: Cuenta 418/1 (Pagada no es sí o no)", {}},
};

} // namespace

class FinDiaFalla : public FinDiaFallas, public ::testing::WithParamInterface<const Caso*> {};

TEST_P(FinDiaFalla, IsNamedLosesNothingAndTheNextStartFinishesTheSameDay)
{
    const Caso& caso = *GetParam();
    caso.prepara(*this);
    const QByteArray antes = bytes(caja1());
    const Salida s = corre();
    EXPECT_EQ(s.estado, caso.estado) << s.errores.toStdString();
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QLatin1String(caso.caja1));
    EXPECT_EQ(ventaCentral(418), caso.ventaCentral);
    EXPECT_TRUE(ventaCentral(419)) << "the other terminal is collected";
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    // Before anything here opens it (which would set its journal mode).
    if (!caso.compartidaNueva) {
        EXPECT_EQ(bytes(caja1()), antes) << "the share is left as it was";
    }
    EXPECT_EQ(holdsNewDatabase(QStringLiteral("CAJA1")), caso.compartidaNueva);
    EXPECT_EQ(holdsNewDatabase(QStringLiteral("CAJA2")), caso.segundaNueva);
    EXPECT_EQ(encendidas(), caso.terminada);
    EXPECT_EQ(estadoCorrida(), QLatin1String(caso.terminada ? "finished" : "collected"));
    // Started again with the others on its old database: the box says so, and under which date.
    EXPECT_EQ(s.errores.contains(QStringLiteral("\nCAJA1 sigue trabajando con la base de datos del día 15/03/2024: sus "
                                                "ventas se recogerán con esa fecha en el próximo fin de día\n")),
              caso.terminada && !caso.compartidaNueva)
        << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("CAJA2 sigue trabajando")));
    if (caso.mensaje) {
        EXPECT_TRUE(s.errores.contains(QString::fromUtf8(caso.mensaje))) << s.errores.toStdString();
    } else {
        EXPECT_EQ(s.errores, QString());
    }
    for (const char* ingles : {"constraint failed", "not a database", "malformed", "no such", "datatype mismatch"})
        EXPECT_FALSE(s.errores.contains(QLatin1String(ingles))) << "said in Spanish: " << s.errores.toStdString();
    if (s.errores.contains(QStringLiteral("filas rechazadas:"))) {
        EXPECT_TRUE(QFileInfo::exists(enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"))));
    }
    EXPECT_EQ(QDir(QFileInfo(caja1()).absolutePath()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden), QStringList())
        << "no temporary file left on the share";
    EXPECT_FALSE(QFileInfo::exists(enDatos(QStringLiteral("CAJA1/Zorva_Terminal.mdb"))) && !caso.ventaCentral
                 && QString::fromUtf8(caso.nombre).contains(QLatin1String("enlaz")))
        << "a link on a share is not fetched";
    if (!caso.repara)
        return;
    caso.repara(*this);
    const Salida otra = corre();
    EXPECT_EQ(otra.estado, 0) << otra.errores.toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024")) << "the same day is finished";
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), 1);
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));
}

INSTANTIATE_TEST_SUITE_P(Casos, FinDiaFalla, ::testing::ValuesIn([] {
                             std::vector<const Caso*> lista;
                             for (const Caso& c : kCasos)
                                 lista.push_back(&c);
                             return lista;
                         }()),
                         [](const ::testing::TestParamInfo<const Caso*>& info) { return std::string(info.param->nombre); });

TEST_F(FinDiaFallas, AResumedRunListsWhatEveryTerminalOfTheRunCameTo)
{
    // CAJA1 cannot be fetched and the template's copy cannot be made: the run stops before starting
    // the terminals.
    QFile bloqueo(enDatos(QStringLiteral("CAJA1")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    ASSERT_TRUE(QDir().mkpath(enDatos(QStringLiteral("Zorva_Terminal.mdb"))));
    Salida s = corre();
    EXPECT_EQ(s.estado, 1);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("Plantilla.mdb Error de acceso a la ruta o el archivo"))) << s.errores.toStdString();

    // The next start meets only CAJA2, and still says why CAJA1 was left.
    ASSERT_TRUE(QDir(enDatos(QStringLiteral("Zorva_Terminal.mdb"))).removeRecursively());
    s = corre();
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(s.errores, QStringLiteral("Error de comunicación con terminales:\nCAJA1 Error de acceso a la ruta o el archivo\n"
                                        "CAJA1 sigue trabajando con la base de datos del día 15/03/2024: sus ventas se "
                                        "recogerán con esa fecha en el próximo fin de día\n"));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    EXPECT_FALSE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_TRUE(encendidas());
}

TEST_F(FinDiaFallas, ASkippedTerminalIsToldItGoesOnWithItsDatabaseAndItsSalesKeepThatDate)
{
    EXPECT_EQ(corre().estado, kCerradoLimpio);
    const QString aviso = QStringLiteral("\nCAJA1 sigue trabajando con la base de datos del día 16/03/2024: sus ventas se "
                                         "recogerán con esa fecha en el próximo fin de día\n");
    // CAJA1 cannot be taken two nights running; it is started with the others both times and sells
    // on the database of 16/03 it holds.
    ASSERT_TRUE(QDir(enDatos(QStringLiteral("CAJA1"))).removeRecursively());
    QFile bloqueo(enDatos(QStringLiteral("CAJA1")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    for (const int cerrado : {16, 17}) {
        const Salida s = corre();
        EXPECT_EQ(s.estado, kCerradoConAvisos) << cerrado;
        EXPECT_TRUE(s.errores.contains(aviso)) << cerrado << s.errores.toStdString();
        EXPECT_EQ(commands().last(), QStringLiteral("!ON:1,2")) << cerrado;
        const QString suFecha =
            valueIn(caja1(), QStringLiteral("SELECT Valor_Cad FROM Parametros WHERE ID_Parametro='FECHA_TRABAJO'")).toString();
        EXPECT_EQ(suFecha, QStringLiteral("16032024"));
        ventaDePrueba(caja1(), cerrado * 10, 9000 + cerrado, cerrado * 10, suFecha);
    }
    QFile::remove(enDatos(QStringLiteral("CAJA1")));
    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda || ':' || Fecha_Trabajo) FROM Comanda WHERE ID_Comanda IN (160, 170)")).toString(),
              QStringLiteral("160:16032024,170:16032024"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("19032024"));
}

TEST_F(FinDiaFallas, ATerminalSetInactiveAfterAFailedRunIsLeftOutWhenItResumes)
{
    ASSERT_TRUE(QDir().mkpath(enDatos(QStringLiteral("Zorva_Terminal.mdb"))));
    EXPECT_EQ(corre().estado, 1);
    EXPECT_FALSE(encendidas());
    ASSERT_TRUE(QDir(enDatos(QStringLiteral("Zorva_Terminal.mdb"))).removeRecursively());
    enCentral(QStringLiteral("UPDATE Terminal SET Estado_Terminal='I' WHERE Nombre_Terminal='CAJA1'"));
    // Its share would refuse the database; it is no longer asked to take one.
    llenaDisco(caja1());
    const Salida s = corre();
    EXPECT_EQ(s.estado, 0) << s.errores.toStdString();
    EXPECT_EQ(s.errores, QString());
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("collected"));
    EXPECT_TRUE(ventaCentral(418));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_EQ(commands().last(), QStringLiteral("!ON:2"));
}

TEST_F(FinDiaFallas, ACatalogRowTheTerminalDatabaseRefusesIsListed)
{
    // The template holds its own FOLIOPRODUCTOSX row: a central one of that key cannot join it.
    enCentral(QStringLiteral("INSERT INTO Parametros (ID_Parametro, Valor_Num) VALUES ('FOLIOPRODUCTOSX', 5)"));
    const Salida s = corre();
    EXPECT_EQ(s.estado, 3);
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("Error de comunicación con terminales:\nPlantilla.mdb Parametros: "))
                && s.errores.contains(QStringLiteral("(FOLIOPRODUCTOSX,5,NULL)")))
        << s.errores.toStdString();
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(encendidas());
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
}

namespace {

// Something the push needs, taken away and put back.
struct Requisito {
    const char* nombre;
    std::function<void(FinDiaFallas&)> quita;
    std::function<void(FinDiaFallas&)> repone;
    const char* motivo;   // the sentence that names what is missing
};

void aparta(const QString& ruta)
{
    ASSERT_TRUE(QFile::rename(ruta, ruta + QStringLiteral(".aparte")));
}

void devuelve(const QString& ruta)
{
    ASSERT_TRUE(QFile::rename(ruta + QStringLiteral(".aparte"), ruta));
}

const Requisito kRequisitos[] = {
    {"espacio_en_el_servidor", [](FinDiaFallas&) { findia::reservaServidor().bytes = qint64(1) << 60; },
     [](FinDiaFallas&) { findia::reservaServidor() = {}; }, "No hay espacio en la carpeta de datos del servidor "},
    {"archivo_de_claves", [](FinDiaFallas&) { aparta(ClsClaves::RutaArchivo()); },
     [](FinDiaFallas&) { devuelve(ClsClaves::RutaArchivo()); }, "No existe el archivo de claves "},
    {"plantilla", [](FinDiaFallas& t) { aparta(t.plantilla()); }, [](FinDiaFallas& t) { devuelve(t.plantilla()); },
     "No se encontró la plantilla de las terminales "},
    {"tabla_de_la_plantilla", [](FinDiaFallas& t) { t.enArchivo(t.plantilla(), QStringLiteral("DROP TABLE Comanda")); },
     [](FinDiaFallas& t) { schema::createTerminalTemplate(t.plantilla()); }, "no tiene la tabla Comanda."},
    {"columna_de_la_plantilla",
     [](FinDiaFallas& t) { t.enArchivo(t.plantilla(), QStringLiteral("ALTER TABLE Producto DROP COLUMN Paquete")); },
     [](FinDiaFallas& t) { schema::createTerminalTemplate(t.plantilla()); }, "no tiene la columna Paquete de la tabla Producto."},
    {"carpeta_compartida", [](FinDiaFallas&) { aparta(paths::sharesRoot()); }, [](FinDiaFallas&) { devuelve(paths::sharesRoot()); },
     "No existe la carpeta de las terminales compartidas "},
    {"numero_de_terminal_sin_claves_exactas",
     [](FinDiaFallas& t) { t.enCentral(QStringLiteral("UPDATE Terminal SET ID_Terminal=9007199 WHERE ID_Terminal=2")); },
     [](FinDiaFallas& t) { t.enCentral(QStringLiteral("UPDATE Terminal SET ID_Terminal=2 WHERE ID_Terminal=9007199")); },
     "El número 9007199 de la terminal CAJA2 no puede formar claves de artículo exactas"},
};

} // namespace

class FinDiaSinRequisito : public FinDiaFallas, public ::testing::WithParamInterface<const Requisito*> {};

TEST_P(FinDiaSinRequisito, StopsNoTerminalAndChangesNothingAlsoWhenItResumes)
{
    const Requisito& r = *GetParam();
    const QByteArray antes = bytes(caja1());
    r.quita(*this);
    // In the program: said before the question, with its icon.
    EXPECT_EQ(run(true).desenlace, findia::DesenlaceFinDia::NoIniciado);
    ASSERT_EQ(answers.boxes().size(), 1);
    EXPECT_EQ(answers.boxes().at(0).icon(), ui::Critical);
    Salida s = corre();
    EXPECT_EQ(s.estado, kNoCerrado);
    EXPECT_EQ(s.errores, answers.boxes().at(0).text + QLatin1Char('\n'));
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("No se puede cerrar el día 15/03/2024. ")) && s.errores.contains(QString::fromUtf8(r.motivo))
                && s.errores.endsWith(QStringLiteral(" No se detuvo ninguna terminal ni se cambió nada.\n")))
        << s.errores.toStdString();
    EXPECT_EQ(commands(), QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), 0);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    EXPECT_FALSE(QFileInfo::exists(localCopy(QStringLiteral("CAJA1"))));
    r.repone(*this);
    EXPECT_EQ(bytes(caja1()), antes);

    // A run stopped at the push after the date advanced needs it too, and says so the same way.
    QDir().mkpath(enDatos(QStringLiteral("Zorva_Terminal.mdb")));
    EXPECT_EQ(corre().estado, kNoCerrado);
    QDir(enDatos(QStringLiteral("Zorva_Terminal.mdb"))).removeRecursively();
    r.quita(*this);
    s = corre();
    EXPECT_EQ(s.estado, kNoCerrado);
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("No se puede terminar el fin de día del 15/03/2024. "))
                && s.errores.contains(QString::fromUtf8(r.motivo)))
        << s.errores.toStdString();
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2"}));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("collected"));
    EXPECT_FALSE(holdsNewDatabase(QStringLiteral("CAJA1")));

    r.repone(*this);
    s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));
}

INSTANTIATE_TEST_SUITE_P(Requisitos, FinDiaSinRequisito, ::testing::ValuesIn([] {
                             std::vector<const Requisito*> lista;
                             for (const Requisito& r : kRequisitos)
                                 lista.push_back(&r);
                             return lista;
                         }()),
                         [](const ::testing::TestParamInfo<const Requisito*>& info) { return std::string(info.param->nombre); });

namespace {

int filas(FinDiaFallas& t, const QString& sql)
{
    return t.scalarDe(sql).toInt();
}

} // namespace

// A refused sale waits in the copy kept aside, listed with the accounts it leaves short, until what
// refused it goes; it is then collected once (also when a run is killed on the way), no longer
// listed, and the copy stays where it is.
class CopiaGuardada : public FinDiaFallas, public ::testing::WithParamInterface<const char*> {};

TEST_P(CopiaGuardada, ARefusedSaleIsCollectedOnceTheDayItsConflictGoes)
{
    // Another day's order holds CAJA1's item key centrally.
    enCentral(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (400, '2024-03-14 13:00:00', '14032024');"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta) VALUES (1001, 400, 1);"));
    const QString guardada = enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"));
    const QString punto = QString::fromLatin1(GetParam()).arg(guardada);
    if (punto.startsWith(QLatin1String("escrito:"))) {
        EXPECT_TRUE(killedAt(punto));
    }
    for (int dia = 1; dia <= 2; ++dia) {
        const Salida s = corre();
        EXPECT_EQ(s.estado, kCerradoConAvisos);
        EXPECT_EQ(s.errores.count(QStringLiteral("copia guardada")), 1) << s.errores.toStdString();
        for (const QString& linea : {QStringLiteral("CAJA1 copia guardada con filas sin recoger: ") + guardada,
                                     QStringLiteral("CAJA1 filas rechazadas: ProductosXCuenta 1001 (la clave es de otra venta)"),
                                     QStringLiteral("CAJA1 filas rechazadas: Cortesia 1001/2 (su fila de ProductosXCuenta no se recogió)"),
                                     QStringLiteral("CAJA1 cuentas cuyo total incluye artículos que esperan en esa copia: 418/1")})
            EXPECT_TRUE(s.errores.contains(linea)) << dia << ": " << s.errores.toStdString();
        EXPECT_TRUE(encendidas());
    }
    EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM ProductosXCuenta WHERE ID_Comanda=418")), 0);

    // The wrong item is removed centrally: the next run takes what waited, once.
    enCentral(QStringLiteral("DELETE FROM ProductosXCuenta WHERE ID_Comanda=400"));
    if (punto.startsWith(QLatin1String("reintento:"))) {
        EXPECT_TRUE(killedAt(punto));
    }
    for (int vez = 1; vez <= 2; ++vez) {
        const Salida s = corre();
        EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
        EXPECT_EQ(s.errores, QString());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda) FROM ProductosXCuenta")).toString(), QStringLiteral("418,419"));
    for (const char* tabla : {"Comanda", "Cuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)),
                  QLatin1String(tabla) == QLatin1String("Comanda") ? 3 : 2) << tabla;
    EXPECT_EQ(scalar(QStringLiteral("SELECT State FROM EndOfDayKeptCopy")).toString(), QStringLiteral("collected"));
    EXPECT_TRUE(QFileInfo::exists(guardada)) << "the copy is the manager's to remove";
}

INSTANTIATE_TEST_SUITE_P(Puntos, CopiaGuardada, ::testing::Values("", "escrito:%1", "reintento:registrado"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? QByteArray(info.param).split(':').first().constData() : "sin_parar");
                         });

TEST_F(FinDiaFallas, AKeptCopyMendedOrRemovedByTheManagerIsNoLongerListed)
{
    // CAJA1's account has a flag written as a word; CAJA2's order number is another day's.
    enArchivo(caja1(), QStringLiteral("UPDATE Cuenta SET Pagada='si'"));
    enCentral(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (419, '2024-03-14 13:00:00', '14032024');"
        "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta) VALUES (419, 1)"));
    Salida s = corre();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("CAJA1 filas rechazadas: Cuenta 418/1 (Pagada no es sí o no)"))) << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("CAJA2 filas rechazadas: Comanda 419 (la clave es de otra venta)")));
    EXPECT_FALSE(s.errores.contains(QStringLiteral("CAJA2 cuentas"))) << "the central account 419/1 is another sale's";
    EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM Cuenta WHERE ID_Comanda=418")), 0);

    // CAJA2's copy is damaged since: it is still listed, with why it cannot be read.
    const QString caja2 = enDatos(QStringLiteral("CAJA2/Zorva_Terminal_15032024.mdb"));
    {
        QFile danada(caja2);
        ASSERT_TRUE(danada.open(QIODevice::ReadWrite));
        danada.write(QByteArray(100, '\0'));
    }
    s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("CAJA2 copia guardada con filas sin recoger: ") + caja2 + QStringLiteral(" (")))
        << s.errores.toStdString();

    // The manager writes CAJA1's flag as a number in its copy, and puts CAJA2's copy away.
    enArchivo(enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb")), QStringLiteral("UPDATE Cuenta SET Pagada=1"));
    ASSERT_TRUE(QFile::rename(caja2, fuera.filePath(QStringLiteral("caja2.mdb"))));
    s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ID_Comanda || '/' || Pagada FROM Cuenta WHERE ID_Comanda=418")).toString(), QStringLiteral("418/1"));
    EXPECT_TRUE(QFileInfo::exists(enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"))));
}

// Two of three terminals damaged in their rows at once, met in the first and the last table each
// collects: each is named with why and left out, the third closes, and nothing of the two is
// central, also when a run is killed on the way (mid-collection of a damaged one included). Once
// the manager puts sound databases back, the next close takes their sales, once each.
class VariasDanadas : public FinDiaFallas, public ::testing::WithParamInterface<const char*> {};

TEST_P(VariasDanadas, EachIsItsOwnTerminalsFailureAndTheOthersClose)
{
    addTerminal(QStringLiteral("CAJA3"));
    sellOnShare(QStringLiteral("CAJA3"), 420, 3001, 79);
    const QString cajas[] = {caja1(), shareFile(QStringLiteral("CAJA2"))};
    const QByteArray sanas[] = {bytes(cajas[0]), bytes(cajas[1])};
    danaFila(cajas[0], QStringLiteral("Comanda"), QStringLiteral("Tipo"));
    danaFila(cajas[1], QStringLiteral("Pago"), QStringLiteral("Propina"));
    if (*GetParam()) {
        EXPECT_TRUE(killedAt(QLatin1String(GetParam())));
    }
    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos) << s.errores.toStdString();
    // Asked about in the run that met it, and named with why in the closing box of the one that closed.
    const QPair<const char*, const char*> danos[] = {{"CAJA1", "Comanda"}, {"CAJA2", "Pago"}};
    for (const auto& [caja, tabla] : danos) {
        EXPECT_TRUE(s.errores.contains(QStringLiteral("\n%1 No se pudo leer la tabla %2 en la copia de la terminal ").arg(caja, tabla)))
            << s.errores.toStdString();
        EXPECT_EQ(terminalState(QLatin1String(caja)), QStringLiteral("skipped")) << caja;
    }
    if (QByteArray(GetParam()) != "paso:envio") {
        EXPECT_EQ(s.errores.count(QStringLiteral("está dañada y no se puede recoger: ")), 2) << s.errores.toStdString();
        EXPECT_EQ(s.errores.count(QStringLiteral("¿Desea seguir con el fin de día sin esta terminal?")), 2);
    }
    EXPECT_TRUE(s.errores.contains(QStringLiteral("el archivo está dañado")));
    for (const QString& linea : s.errores.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_FALSE(linea.front().isDigit() || linea.front() == QLatin1Char('-')) << "no error number: " << linea.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda) FROM Comanda")).toString(), QStringLiteral("420"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Pago) FROM Pago")).toString(), QStringLiteral("79"));
    EXPECT_EQ(bytes(cajas[1]).size(), sanas[1].size()) << "the share is left as it was";
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA3")));
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));

    for (int i = 0; i < 2; ++i) {
        QFile sana(cajas[i]);
        ASSERT_TRUE(sana.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sana.write(sanas[i]);
    }
    const Salida otra = corre();
    EXPECT_NE(otra.estado, kNoCerrado) << otra.errores.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ID_Comanda) FROM (SELECT ID_Comanda FROM Comanda ORDER BY 1)")).toString(),
              QStringLiteral("418,419,420"));
    for (const char* tabla : {"Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)), 3) << tabla;
}

INSTANTIATE_TEST_SUITE_P(Puntos, VariasDanadas,
                         ::testing::Values("", "recogida:empieza", "recogida:Cuenta", "paso:recoleccion", "paso:envio"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? QByteArray(info.param).replace(':', '_').constData() : "sin_parar");
                         });

// A kept copy damaged in its rows since: its retry is its own failure, listed with why, and the
// day closes.
TEST_F(FinDiaFallas, AKeptCopyDamagedInItsRowsIsListedWithWhyAndTheDayCloses)
{
    enCentral(QStringLiteral(
        "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (400, '2024-03-14 13:00:00', '14032024');"
        "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta) VALUES (1001, 400, 1);"));
    EXPECT_EQ(corre().estado, kCerradoConAvisos);
    const QString guardada = enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb"));
    ASSERT_TRUE(QFileInfo::exists(guardada));
    danaFila(guardada, QStringLiteral("Comanda"), QStringLiteral("Tipo"));
    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos) << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("CAJA1 copia guardada con filas sin recoger: ") + guardada + QStringLiteral(" (")))
        << s.errores.toStdString();
    EXPECT_TRUE(s.errores.contains(QStringLiteral("el archivo está dañado"))) << s.errores.toStdString();
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("17032024"));
}

// The server's own folder fills up while the run copies into it: no terminal is to blame, so none
// is asked about or left out. The run stops with nothing collected and the date as it was, and the
// next start finishes the same day, each sale once.
namespace {

struct SinEspacio {
    const char* nombre;
    std::function<void(FinDiaFallas&)> prepara;
    int despues;   // the next start's exit status
};

const SinEspacio kSinEspacio[] = {
    {"copia_traida", [](FinDiaFallas& t) { t.llenaDisco(t.enDatos(QStringLiteral("CAJA1/Zorva_Terminal.mdb"))); }, kCerradoLimpio},
    {"copia_con_filas_rechazadas",
     [](FinDiaFallas& t) {
         t.enCentral(QStringLiteral(
             "INSERT INTO Comanda (ID_Comanda, Fecha_Apertura, Fecha_Trabajo) VALUES (400, '2024-03-14 13:00:00', '14032024');"
             "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta) VALUES (1001, 400, 1);"));
         t.llenaDisco(t.enDatos(QStringLiteral("CAJA1/Zorva_Terminal_15032024.mdb")));
     },
     kCerradoConAvisos},
};

} // namespace

class ServidorSinEspacio : public FinDiaFallas, public ::testing::WithParamInterface<const SinEspacio*> {};

TEST_P(ServidorSinEspacio, StopsTheRunWithoutBlamingATerminalAndTheNextStartFinishesIt)
{
    GetParam()->prepara(*this);
    const QByteArray caja1Antes = bytes(caja1());
    const QByteArray caja2Antes = bytes(shareFile(QStringLiteral("CAJA2")));
    Salida s = corre();
    EXPECT_EQ(s.estado, kNoCerrado);
    EXPECT_TRUE(s.errores.startsWith(QStringLiteral("61 No hay espacio en la carpeta de datos del servidor"))) << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("Falla de comunicación"))) << s.errores.toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    EXPECT_FALSE(ventaCentral(418));
    EXPECT_FALSE(ventaCentral(419));
    EXPECT_NE(terminalState(QStringLiteral("CAJA1")), QStringLiteral("skipped"));
    EXPECT_EQ(bytes(caja1()), caja1Antes);
    EXPECT_EQ(bytes(shareFile(QStringLiteral("CAJA2"))), caja2Antes);
    EXPECT_FALSE(encendidas());

    puntofalla::quita();
    s = corre();
    EXPECT_EQ(s.estado, GetParam()->despues) << s.errores.toStdString();
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    EXPECT_TRUE(ventaCentral(418));
    EXPECT_TRUE(ventaCentral(419));
    EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM Pago")), 2);
    EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")), 1);
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
}

INSTANTIATE_TEST_SUITE_P(Casos, ServidorSinEspacio, ::testing::ValuesIn([] {
                             std::vector<const SinEspacio*> lista;
                             for (const SinEspacio& c : kSinEspacio)
                                 lista.push_back(&c);
                             return lista;
                         }()),
                         [](const ::testing::TestParamInfo<const SinEspacio*>& info) { return std::string(info.param->nombre); });

// CAJA1 sells after it was collected, in a run killed before the date moved: the next start takes
// those sales too and finishes the day, each sale once, also when it is killed on the way.
class VentaTrasRecoger : public FinDiaFallas, public ::testing::WithParamInterface<const char*> {};

TEST_P(VentaTrasRecoger, IsCollectedAgainBeforeTheDateMoves)
{
    ASSERT_TRUE(killedAt(QStringLiteral("paso:recoleccion")));
    EXPECT_EQ(terminalState(QStringLiteral("CAJA1")), QStringLiteral("collected"));
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("15032024"));
    for (int i = 0; i < 10; ++i)
        ventaDePrueba(caja1(), 500 + i, 1002 + i, 80 + i, QStringLiteral("15032024"));

    if (*GetParam()) {
        EXPECT_TRUE(killedAt(QLatin1String(GetParam())));
    }
    const Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_EQ(s.errores, QString());
    EXPECT_EQ(estadoCorrida(), QStringLiteral("finished"));
    EXPECT_EQ(commands(), QStringList({"!OFF :1,2", "!ON:1,2"}));
    EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")), 1);
    EXPECT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    for (const char* tabla : {"Comanda", "Cuenta", "ProductosXCuenta", "Cortesia", "ImpuestosXCuenta", "Modificador", "Pago"})
        EXPECT_EQ(filas(*this, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla)), 12) << tabla;
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
    EXPECT_EQ(param(QStringLiteral("FOLIOCOMANDA"), QStringLiteral("Valor_Num")), QStringLiteral("510"));
}

INSTANTIATE_TEST_SUITE_P(Puntos, VentaTrasRecoger, ::testing::Values("", "recogida:ProductosXCuenta", "paso:recoleccion"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? QByteArray(info.param).replace(':', '_').constData() : "sin_parar");
                         });

// A terminal whose share never held a database is told it gets one at the next close; once it had
// one, a close that cannot reach it says it goes on with that one.
TEST_F(FinDiaFallas, ATerminalThatNeverHadADatabaseIsToldItGetsOneAtTheNextClose)
{
    addTerminal(QStringLiteral("CAJA3"));
    const QString carpeta = QDir(paths::sharesRoot()).filePath(QStringLiteral("CAJA3"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    Salida s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("\nCAJA3 no tiene base de datos todavía: recibirá una en el próximo fin de día\n")))
        << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("CAJA3 sigue trabajando"))) << s.errores.toStdString();

    ASSERT_TRUE(QDir().mkpath(QDir(carpeta).filePath(QStringLiteral("Datos"))));
    s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA3")));

    ASSERT_TRUE(QDir(QDir(carpeta).filePath(QStringLiteral("Datos"))).removeRecursively());
    s = corre();
    EXPECT_EQ(s.estado, kCerradoConAvisos);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("\nCAJA3 sigue trabajando con la base de datos del día 17/03/2024")))
        << s.errores.toStdString();
    EXPECT_FALSE(s.errores.contains(QStringLiteral("no tiene base de datos todavía"))) << s.errores.toStdString();
}

// The room the run asks for before it stops anything covers what it writes: the copies of the
// terminals' databases, the template's copy and the sales the central database takes. A data
// folder with only room for the copies and the template is refused before any terminal stops; a
// run resumed after the collection asks only for what is left, and finishes.
TEST_F(FinDiaFallas, TheRoomCheckCountsWhatTheRunWritesAndOnAResumeOnlyWhatRemains)
{
    const qint64 copiasYPlantilla = QFileInfo(caja1()).size() + QFileInfo(shareFile(QStringLiteral("CAJA2"))).size()
                                    + QFileInfo(plantilla()).size();
    findia::reservaServidor().libre = copiasYPlantilla;
    Salida s = corre();
    EXPECT_EQ(s.estado, kNoCerrado);
    EXPECT_TRUE(s.errores.contains(QStringLiteral("No hay espacio en la carpeta de datos del servidor ")))
        << s.errores.toStdString();
    EXPECT_EQ(commands(), QStringList());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EndOfDayRun")).toInt(), 0);

    findia::reservaServidor() = {};
    ASSERT_TRUE(killedAt(QStringLiteral("paso:fecha")));
    ASSERT_EQ(param(QStringLiteral("FECHA_TRABAJO")), QStringLiteral("16032024"));
    // Both terminals are central: the copies are not asked for again.
    findia::reservaServidor().libre = copiasYPlantilla - QFileInfo(caja1()).size();
    s = corre();
    EXPECT_EQ(s.estado, kCerradoLimpio) << s.errores.toStdString();
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA1")));
    EXPECT_TRUE(holdsNewDatabase(QStringLiteral("CAJA2")));
}

// Two sizes that differ are never said alike: "se necesitan 0.7 MB y quedan 0.7 MB libres" tells
// the manager nothing.
TEST(EspacioFinDia, FiguresThatDifferAreShownApart)
{
    const qint64 mega = qint64(1) << 20;
    const struct {
        qint64 a, b;
        const char* ta;
        const char* tb;
    } casos[] = {
        {mega * 7 / 10 + 20000, mega * 7 / 10, "0.72 MB", "0.70 MB"},
        {mega * 3 / 2, mega, "1.5 MB", "1.0 MB"},
        {mega + 3, mega, "1048579 bytes", "1048576 bytes"},
        {mega, mega, "1.0 MB", "1.0 MB"},
    };
    for (const auto& c : casos) {
        const auto [ta, tb] = findia::MegasDistintos(c.a, c.b);
        EXPECT_EQ(ta, QLatin1String(c.ta)) << c.a;
        EXPECT_EQ(tb, QLatin1String(c.tb)) << c.b;
    }
}
