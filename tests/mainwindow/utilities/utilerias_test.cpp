#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/dlg_bar_sve.h"
#include "mainwindow/mdi_principal.h"
#include "mainwindow/utilities/comandos_script.h"
#include "mainwindow/utilities/frm_borrar_dia.h"
#include "mainwindow/utilities/frm_cat_estandariza.h"
#include "mainwindow/utilities/utilerias.h"
#include "schema/procedimientos.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/grid_user.h"
#include "tests/mainwindow/mainwindow_fixture.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <unistd.h>

namespace {

const QString kExito = QStringLiteral("El script se corrio con exito!");
const QString kDeshecha = QStringLiteral("El script dejó abierta una transacción: se deshizo lo que hizo dentro de ella.");
const QString kDetenido = QStringLiteral("\nSe detuvo el script antes de terminar: lo que corría no se hizo.");
// A count that never ends.
const QString kSinFin = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c;");
const QStringList kTablasVenta{"Comanda", "Cuenta", "ProductosXCuenta", "Pago", "Cortesia", "ImpuestosXCuenta",
                               "Modificador"};

// The main window of an administrator who holds every right, with the utilities registered.
class Utilerias : public MainWindowDb {
protected:
    void SetUp() override
    {
        MainWindowDb::SetUp();
        addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
        join(1, 1);
        registraProcedimientos();
        registraUtilerias();
        openMain(1);
        ASSERT_TRUE(muestraActiva(main));
    }
    void TearDown() override
    {
        registraProcedimientos();
        MainWindowDb::TearDown();
    }

    void elige(const char* item) { main->menuItem(QLatin1String(item))->trigger(); }
    int cuenta(const QString& tabla) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }

    // Runs `enVentana` inside the script window that `abre` shows modally, then closes it.
    // False when no script window opened.
    bool conVentanaScript(const std::function<void()>& abre, const std::function<void(FrmCatEstandariza&)>& enVentana)
    {
        bool abierta = false;
        QTimer::singleShot(0, [&] {
            auto* ventana = qobject_cast<FrmCatEstandariza*>(QApplication::activeModalWidget());
            if (!ventana)
                return;
            abierta = true;
            enVentana(*ventana);
            ventana->CmdCerrar->click();
        });
        abre();
        QApplication::processEvents();  // a timer that found no window must not fire in a later test
        return abierta;
    }

    // Does `accion` and lets the event loop run until the window shows how the run ended.
    static void hastaElFin(FrmCatEstandariza& v, const std::function<void()>& accion)
    {
        bool terminada = false;
        QEventLoop espera;
        const auto aviso = QObject::connect(&v, &FrmCatEstandariza::corridaTerminada, [&] {
            terminada = true;
            espera.quit();
        });
        accion();
        if (!terminada)
            espera.exec();
        QObject::disconnect(aviso);
    }
    static void ejecuta(FrmCatEstandariza& v)
    {
        hastaElFin(v, [&] { v.CmdEjecutar->click(); });
    }

    // Whether another station writes at once, without waiting for any lock.
    bool otraEstacionEscribe()
    {
        db.setCommandTimeout(0);
        try {
            db.execute(QStringLiteral("UPDATE Parametros SET Valor_Num=Valor_Num WHERE ID_Parametro='TC_US'"));
            return true;
        } catch (const adodb::ComError&) {
            return false;
        }
    }
    // The event loop runs until the script running holds the database's write lock.
    void esperaQueTomeLaBase()
    {
        while (otraEstacionEscribe())
            QTest::qWait(5);
    }

    // Connections of this process open on the central database that have read it: each holds its
    // own write-ahead log file open (the database file itself SQLite may keep open past a close,
    // for the process's locks).
    int conexionesALaBase()
    {
        const QString diario = QDir(root.path()).filePath(QStringLiteral("central.db-wal"));
        const QDir fd(QStringLiteral("/proc/self/fd"));
        int n = 0;
        for (const QString& f : fd.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (QFile::symLinkTarget(fd.filePath(f)) == diario)
                ++n;
        return n;
    }

    QString archivo(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = QDir(root.path()).filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    void ventas()
    {
        db.execute(QStringLiteral(
            "INSERT INTO Comanda (ID_Comanda, ID_Empleado, Fecha_Trabajo) VALUES (1, 1, '15032024'), (2, 1, '15032024');"
            "INSERT INTO Cuenta (ID_Comanda, Num_Cuenta, Total) VALUES (1, 1, 100), (2, 1, 50);"
            "INSERT INTO ProductosXCuenta (ID_ProductosXCuenta, ID_Comanda, Num_Cuenta, ID_Producto) VALUES (11, 1, 1, 5);"
            "INSERT INTO Pago (ID_Pago, ID_Comanda, Num_Cuenta, ID_Tipo_Pago, Monto_Pago) VALUES (1, 1, 1, 1, 100);"
            "INSERT INTO Cortesia (ID_ProductosXCuenta, ID_Tipo_Cortesia, Monto) VALUES (11, 1, 10);"
            "INSERT INTO ImpuestosXCuenta (ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto_ImpuestosXCuenta) VALUES (11, 1, 16);"
            "INSERT INTO Modificador (ID_ProductosXCuenta, ID_Tipo_Modificador, Precio_Modificador) VALUES (11, 3, 0);"));
    }
    void colaImpresion()
    {
        db.execute(QStringLiteral("INSERT INTO ColaImpresion (Tipo, ID_Impresora) VALUES ('C', 1), ('T', 2);"
                                  "INSERT INTO Detallecolaimpresion VALUES (1, 1, 'una'), (1, 2, 'dos'), (2, 1, 'tres');"));
    }
    // Row counts of the tables that the day utilities must never touch.
    QList<int> catalogos()
    {
        QList<int> cuentas;
        for (const char* t : {"Permisos", "Funciones", "Grupo_Trabajo", "PermisosXGrupo_Trabajo", "Empleado",
                              "Parametros", "ColaImpresion"})
            cuentas << cuenta(QLatin1String(t));
        return cuentas;
    }
};

TEST_F(Utilerias, AScriptFileLoadsAsWrittenRunsAndShowsItsRows)
{
    const QString ruta = archivo(QStringLiteral("permisos.sql"),
                                 "-- Permisos del a\xf1o, en orden\r\nSELECT Nombre_Permiso, ID_Permiso FROM Permisos;\r\n");
    DlgBarSve pedido;
    DlgBarSve::setChooser([&](const DlgBarSve& dialogo) {
        pedido = dialogo;
        return ruta;
    });
    QString cargado, resultado;
    QStringList columnas;
    int filas = -1;
    QString primera;
    const bool abierta = conVentanaScript([&] { elige("mnuAbrirScript"); }, [&](FrmCatEstandariza& v) {
        cargado = v.txtScript->toPlainText();
        ejecuta(v);
        resultado = v.txtResult->toPlainText();
        filas = v.sprResultados->rowCount();
        columnas = QStringList{v.sprResultados->text(0, 1), v.sprResultados->text(0, 2)};
        primera = v.sprResultados->text(1, 1) + QLatin1Char('|') + v.sprResultados->text(1, 2);
    });
    ASSERT_TRUE(abierta);
    EXPECT_EQ(pedido.DialogTitle, QStringLiteral("Abrir Script"));
    EXPECT_EQ(pedido.DefaultExt, QStringLiteral("sql"));
    EXPECT_EQ(pedido.Filter, QStringLiteral("*.sql"));
    EXPECT_EQ(cargado, QStringLiteral("-- Permisos del año, en orden\nSELECT Nombre_Permiso, ID_Permiso FROM Permisos;\n"));
    EXPECT_EQ(resultado, kExito);
    EXPECT_EQ(filas, 28);
    EXPECT_EQ(columnas, (QStringList{"Nombre_Permiso", "ID_Permiso"}));
    EXPECT_EQ(primera, QStringLiteral("OPERACION|1"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(Utilerias, AScriptFileIsReadAsUtf8OrElseAsTheOldCodePage)
{
    db.execute(QStringLiteral("CREATE TABLE Nota (Texto TEXT)"));
    const struct {
        const char* caso;
        QByteArray contenido;
        QString texto;
    } casos[] = {
        {"UTF-8", "INSERT INTO Nota VALUES ('Men\xc3\xba \xe2\x82\xac')", QString::fromUtf8("Menú €")},
        {"UTF-8 con BOM", "\xef\xbb\xbfINSERT INTO Nota VALUES ('A\xc3\xb1o')", QString::fromUtf8("Año")},
        {"Windows-1252", "INSERT INTO Nota VALUES ('Men\xfa \x80')", QString::fromUtf8("Menú €")},
    };
    for (const auto& c : casos) {
        db.execute(QStringLiteral("DELETE FROM Nota"));
        const QString ruta = archivo(QStringLiteral("nota.sql"), c.contenido);
        QString cargado;
        ASSERT_TRUE(conVentanaScript([&] { CargaScript(ruta); }, [&](FrmCatEstandariza& v) {
            cargado = v.txtScript->toPlainText();
            ejecuta(v);
        })) << c.caso;
        EXPECT_EQ(cargado, QStringLiteral("INSERT INTO Nota VALUES ('") + c.texto + QStringLiteral("')")) << c.caso;
        EXPECT_EQ(scalar(QStringLiteral("SELECT Texto FROM Nota")).toString(), c.texto) << c.caso;
    }
}

TEST_F(Utilerias, ARunIsJudgedByItsOwnErrorsAndRunsEveryStatement)
{
    // An error left on the connection by an earlier statement is not this run's.
    adodb::Recordset viejo;
    ASSERT_FALSE(g_ClsAdo().Establece_consulta(viejo, QStringLiteral("SELECT * FROM NoExiste")));
    ASSERT_FALSE(g_ClsAdo().conexion().errors().isEmpty());

    struct Corrida {
        QString resultado;
        int filas = -1;
    };
    QList<Corrida> corridas;
    const auto corre = [&](FrmCatEstandariza& v, const QString& texto) {
        v.txtScript->setPlainText(texto);
        ejecuta(v);
        corridas.append({v.txtResult->toPlainText(), v.sprResultados->rowCount()});
    };
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        EXPECT_TRUE(v.txtScript->toPlainText().isEmpty());
        EXPECT_TRUE(v.txtResult->toPlainText().isEmpty());
        EXPECT_EQ(v.sprResultados->rowCount(), 0);
        corre(v, QStringLiteral("SELECT Nombre FROM Funciones"));
        corre(v, QStringLiteral("SELEC Nombre FROM Funciones"));
        corre(v, QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10"));
        corre(v, QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13;\nSELECT * FROM Funciones WHERE Estado=1;"));
        corre(v, QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=16; SELECT * FROM NoExiste"));
    }));
    ASSERT_EQ(corridas.size(), 5);
    EXPECT_EQ(corridas[0].resultado, kExito);
    EXPECT_EQ(corridas[0].filas, 3);
    // A failure shows the error, after a line break, and clears the grid.
    EXPECT_TRUE(corridas[1].resultado.startsWith(QStringLiteral("\nSintaxis incorrecta"))) << corridas[1].resultado.toStdString();
    EXPECT_FALSE(corridas[1].resultado.contains(QStringLiteral("NoExiste")));
    EXPECT_EQ(corridas[1].filas, 0);
    EXPECT_EQ(corridas[2].resultado, kExito);
    EXPECT_EQ(corridas[2].filas, 0);
    EXPECT_EQ(corridas[3].resultado, kExito);
    EXPECT_EQ(corridas[3].filas, 2);
    // What ran before the failing statement stays done.
    EXPECT_EQ(corridas[4].resultado, QStringLiteral("\nEl nombre de objeto no es válido: NoExiste"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Estado) FROM Funciones")).toInt(), 3);

    // A failure that leaves the error list empty is still a failure.
    QString sinConexion;
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        g_ClsAdo().conexion().close();
        v.txtScript->setPlainText(QStringLiteral("SELECT 1"));
        ejecuta(v);
        sinConexion = v.txtResult->toPlainText();
    }));
    EXPECT_EQ(sinConexion, QStringLiteral("\nLa conexión no está abierta."));
}

// A transaction that a script opens and leaves open would hold every other station's writes until
// the program ends: it is rolled back once the run is over, and the window says so.
TEST_F(Utilerias, ATransactionAScriptLeavesOpenIsRolledBackAndEveryStationWritesAgain)
{
    const QString& aviso = kDeshecha;
    const struct {
        const char* script;
        QString resultado;
        int funcion;
        int estado;
    } casos[] = {
        {"BEGIN TRANSACTION; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10;\n"
         "INSERT INTO Tabla_Que_No_Existe VALUES (1); COMMIT;",
         QStringLiteral("\nEl nombre de objeto no es válido: Tabla_Que_No_Existe\n") + aviso, 10, 0},
        {"BEGIN; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13", aviso, 13, 0},
        {"SAVEPOINT uno; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13; SELECT Id_Funcion FROM Funciones", aviso,
         13, 0},
        {"BEGIN; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=16; COMMIT;", kExito, 16, 1},
    };
    // Another station gives up on a held database within a second.
    db.setCommandTimeout(1);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.script);
        QString resultado;
        bool abierta = true;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            v.txtScript->setPlainText(QString::fromUtf8(caso.script));
            ejecuta(v);
            resultado = v.txtResult->toPlainText();
            abierta = g_ClsAdo().conexion().inTransaction();
        }));
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_FALSE(abierta);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=%1").arg(caso.funcion)).toInt(),
                  caso.estado);
        EXPECT_NO_THROW(db.execute(QStringLiteral("UPDATE Parametros SET Valor_Num=Valor_Num WHERE ID_Parametro='TC_US'")));
    }
}

// A script runs apart from the window, which takes input meanwhile: "Detener" stops it at once, the
// statement it interrupts is undone with the transaction the script had open, what ran before
// that stays done, and every other station writes again at once.
TEST_F(Utilerias, AScriptThatDoesNotEndIsStoppedAtOnceAndTheWindowLivesMeanwhile)
{
    const QString deshecha = kDetenido + QLatin1Char('\n') + kDeshecha;
    const QString escribeSinFin =
        QStringLiteral("INSERT INTO Sin_Fin WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT x FROM c");
    const struct {
        const char* caso;
        QString script;
        bool tomaLaBase;  // it holds the write lock while it runs
        QString resultado;
        int estado10;  // Funciones 10 and 13 start at 0; the script sets them to 1
        int estado13;
        int sinFin;  // rows of Sin_Fin afterwards; -1 when there is no such table
    } casos[] = {
        {"a count", kSinFin, false, kDetenido, 0, 0, -1},
        {"in a transaction that holds the write lock",
         QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13; BEGIN IMMEDIATE; "
                        "UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; ")
             + kSinFin,
         true, deshecha, 0, 1, -1},
        {"a write in a transaction",
         QStringLiteral("BEGIN; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; CREATE TABLE Sin_Fin (x); ")
             + escribeSinFin,
         true, deshecha, 0, 0, -1},
        {"a write on its own", QStringLiteral("CREATE TABLE Sin_Fin (x); UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13; ")
                                   + escribeSinFin,
         true, kDetenido, 0, 1, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        db.setCommandTimeout(0);
        db.execute(QStringLiteral("UPDATE Funciones SET Estado=0 WHERE Id_Funcion IN (10, 13); DROP TABLE IF EXISTS Sin_Fin"));
        bool corria = false, ejecutar = true, detener = false, escribia = true;
        QString mientras, resultado;
        bool despues = false, ejecutarDespues = false, detenerDespues = true;
        int filas = -1;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            EXPECT_FALSE(v.CmdDetener->isEnabled());
            v.txtScript->setPlainText(caso.script);
            v.CmdEjecutar->click();
            // The press returned with the script still running.
            corria = v.corriendo();
            ejecutar = v.CmdEjecutar->isEnabled();
            detener = v.CmdDetener->isEnabled();
            mientras = v.txtResult->toPlainText();
            // What the script commits before it takes the lock for good is seen first.
            while (caso.estado13 == 1 && scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=13")).toInt() != 1)
                QTest::qWait(5);
            if (caso.tomaLaBase)
                esperaQueTomeLaBase();
            escribia = otraEstacionEscribe();
            hastaElFin(v, [&] { QTest::mouseClick(v.CmdDetener, Qt::LeftButton); });
            resultado = v.txtResult->toPlainText();
            filas = v.sprResultados->rowCount();
            despues = otraEstacionEscribe();
            ejecutarDespues = v.CmdEjecutar->isEnabled();
            detenerDespues = v.CmdDetener->isEnabled();
        }));
        EXPECT_TRUE(corria);
        EXPECT_FALSE(ejecutar);
        EXPECT_TRUE(detener);
        EXPECT_EQ(mientras, QStringLiteral("Ejecutando el script..."));
        EXPECT_EQ(escribia, !caso.tomaLaBase);
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_EQ(filas, 0);
        EXPECT_TRUE(despues);
        EXPECT_TRUE(ejecutarDespues);
        EXPECT_FALSE(detenerDespues);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=10")).toInt(), caso.estado10);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=13")).toInt(), caso.estado13);
        const bool hayTabla = scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='Sin_Fin'")).toInt() == 1;
        EXPECT_EQ(hayTabla ? scalar(QStringLiteral("SELECT COUNT(*) FROM Sin_Fin")).toInt() : -1, caso.sinFin);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

// A script that waits for another station's lock is stopped as soon: the wait ends with it.
TEST_F(Utilerias, AScriptWaitingForAnotherStationsLockIsStoppedToo)
{
    // Without the stop the script would wait for an hour.
    g_ClsAdo().conexion().setCommandTimeout(3600);
    db.beginTrans();
    db.execute(QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13"));
    QString resultado;
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        v.txtScript->setPlainText(QStringLiteral("BEGIN IMMEDIATE; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; COMMIT"));
        v.CmdEjecutar->click();
        QTest::qWait(100);  // most likely waiting by now; stopped as well before
        hastaElFin(v, [&] { v.CmdDetener->click(); });
        resultado = v.txtResult->toPlainText();
    }));
    db.commitTrans();
    EXPECT_EQ(resultado, kDetenido);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=10")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=13")).toInt(), 1);
}

// However the window closes with a script running (Cerrar, Esc, its close box, or the program
// ending with it open), the script is stopped first: its transaction is rolled back, its lock and
// its connection are gone, and every other station writes at once.
TEST_F(Utilerias, ClosingTheWindowStopsTheScriptAndLeavesNothingBehind)
{
    const QString script =
        QStringLiteral("BEGIN IMMEDIATE; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; ") + kSinFin;
    const int antes = conexionesALaBase();
    ASSERT_GT(antes, 0);
    const std::pair<const char*, std::function<void(FrmCatEstandariza&)>> formas[] = {
        {"Cerrar", [](FrmCatEstandariza& v) { QTest::mouseClick(v.CmdCerrar, Qt::LeftButton); }},
        {"Esc", [](FrmCatEstandariza& v) { QTest::keyClick(&v, Qt::Key_Escape); }},
        {"close box", [](FrmCatEstandariza& v) { v.close(); }},
    };
    const auto comprueba = [&] {
        EXPECT_TRUE(otraEstacionEscribe());
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=10")).toInt(), 0);
        EXPECT_EQ(conexionesALaBase(), antes);
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        EXPECT_TRUE(boxes.boxes().isEmpty());
    };
    for (const auto& [forma, cierra] : formas) {
        SCOPED_TRACE(forma);
        int mientras = 0;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            v.txtScript->setPlainText(script);
            v.CmdEjecutar->click();
            esperaQueTomeLaBase();
            mientras = conexionesALaBase();
            cierra(v);
        }));
        EXPECT_EQ(mientras, antes + 1);
        comprueba();
    }
    {
        SCOPED_TRACE("the program ends");
        auto* v = new FrmCatEstandariza(main);
        v->show();
        v->txtScript->setPlainText(script);
        v->CmdEjecutar->click();
        esperaQueTomeLaBase();
        EXPECT_EQ(conexionesALaBase(), antes + 1);
        delete v;
        comprueba();
    }
}

// What a run keeps to show is bounded: the first 10 000 rows, and fewer when their values pass
// 32 MB. The statement still runs to its end, and the window says how many rows it returned.
TEST_F(Utilerias, AScriptReturningAMillionRowsShowsTheFirstTenThousand)
{
    const QString millon = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<1000000) SELECT x AS Numero, 'fila ' || x AS Texto FROM c");
    const struct {
        const char* caso;
        QString script;
        int filas;
        QString resultado;
        QString ultima;
    } casos[] = {
        {"a million", millon, 10000, kExito + QStringLiteral("\nSe muestran las primeras 10000 de 1000000 filas."),
         QStringLiteral("10000|fila 10000")},
        {"exactly the bound",
         QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<10000) SELECT x, 'fila ' || x FROM c"),
         10000, kExito, QStringLiteral("10000|fila 10000")},
        {"rows of a write, which still writes them all",
         QStringLiteral("CREATE TABLE Numeros (x); INSERT INTO Numeros WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                        "SELECT x+1 FROM c WHERE x<20000) SELECT x FROM c RETURNING x, 'fila ' || x"),
         10000, kExito + QStringLiteral("\nSe muestran las primeras 10000 de 20000 filas."), QStringLiteral("10000|fila 10000")},
        {"a later statement's rows are not kept", QStringLiteral("SELECT 1, 'uno'; ") + millon, 1, kExito,
         QStringLiteral("1|uno")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QString resultado, ultima;
        int filas = -1;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            v.txtScript->setPlainText(caso.script);
            ejecuta(v);
            resultado = v.txtResult->toPlainText();
            filas = v.sprResultados->rowCount();
            ultima = v.sprResultados->text(filas, 1) + QLatin1Char('|') + v.sprResultados->text(filas, 2);
        }));
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_EQ(filas, caso.filas);
        EXPECT_EQ(ultima, caso.ultima);
    }
    EXPECT_EQ(cuenta(QStringLiteral("Numeros")), 20000);

    // Rows of a megabyte each: as many as fit in the bound.
    QString resultado;
    int filas = -1;
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        v.txtScript->setPlainText(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<100) SELECT x, zeroblob(1000000) FROM c"));
        ejecuta(v);
        resultado = v.txtResult->toPlainText();
        filas = v.sprResultados->rowCount();
    }));
    EXPECT_GT(filas, 0);
    EXPECT_LE(qint64(filas) * 1000000, 32 * 1024 * 1024);
    EXPECT_GT(qint64(filas + 1) * 1000000, 30 * 1024 * 1024);
    EXPECT_EQ(resultado, kExito + QStringLiteral("\nSe muestran las primeras %1 de 100 filas.").arg(filas));
}

// What a script sets lasts no longer than its run: the windows' connection keeps its foreign keys
// and its normal locking, the file its journal mode, and no attached file or temporary object is
// left; every other station reads and writes as before.
TEST_F(Utilerias, NothingAScriptSetsOutlastsItsRun)
{
    db.execute(QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre_Terminal) VALUES (1, 'CAJA');"
                              "INSERT INTO Impresora (ID_Impresora, Nombre_Impresora, ID_Terminal) VALUES (1, 'TICKETS', 1)"));
    const QString otra = QDir(root.path()).filePath(QStringLiteral("otra.db"));
    {
        adodb::Connection archivo;
        archivo.openFile(otra, true);
        archivo.execute(QStringLiteral("CREATE TABLE t (x)"));
    }
    // Taking the file for itself, or out of its journal mode, needs the other connections gone: while
    // the program's own is open that is refused.
    const struct {
        const char* caso;
        QString script;
        bool exito;
    } casos[] = {
        {"foreign keys off", QStringLiteral("PRAGMA foreign_keys=OFF"), true},
        {"exclusive locking", QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; UPDATE Funciones SET Estado=Estado; "
                                             "SELECT COUNT(*) FROM Terminal"), false},
        {"journal mode", QStringLiteral("PRAGMA journal_mode=DELETE"), false},
        {"attached file", QStringLiteral("ATTACH '%1' AS otra; INSERT INTO otra.t VALUES (1)").arg(otra), true},
        {"temporary objects", QStringLiteral("CREATE TEMP VIEW Vista AS SELECT 1 AS x; CREATE TEMP TABLE Hoja (x); "
                                             "CREATE TEMP TRIGGER Disparo AFTER INSERT ON Terminal BEGIN "
                                             "DELETE FROM Impresora; END"), true},
    };
    // A statement that waits for a lock gives up within a second, here and at the other station.
    g_ClsAdo().conexion().setCommandTimeout(1);
    db.setCommandTimeout(1);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        boxes.clear();
        QString resultado;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            v.txtScript->setPlainText(caso.script);
            ejecuta(v);
            resultado = v.txtResult->toPlainText();
        }));
        EXPECT_EQ(resultado == kExito, caso.exito) << qPrintable(resultado);
        adodb::Connection& compartida = g_ClsAdo().conexion();
        const auto valor = [&](const char* sql) {
            return compartida.execute(QLatin1String(sql)).field(0).text();
        };
        EXPECT_EQ(valor("PRAGMA foreign_keys"), QStringLiteral("1"));
        EXPECT_EQ(valor("PRAGMA locking_mode"), QStringLiteral("normal"));
        EXPECT_EQ(valor("PRAGMA journal_mode"), QStringLiteral("wal"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"),
                  QStringLiteral("0"));
        EXPECT_EQ(valor("SELECT COUNT(*) FROM sqlite_temp_master"), QStringLiteral("0"));

        // Another station reads and writes.
        EXPECT_NO_THROW(db.execute(QStringLiteral("SELECT COUNT(*) FROM Terminal")));
        EXPECT_NO_THROW(db.execute(QStringLiteral("UPDATE Parametros SET Valor_Num=Valor_Num WHERE ID_Parametro='TC_US'")));
        EXPECT_EQ(db.execute(QStringLiteral("PRAGMA journal_mode")).field(0).text(), QStringLiteral("wal"));

        // The terminal that a printer uses cannot be deleted, nor does a trigger of the script fire.
        adodb::Recordset ninguno;
        EXPECT_FALSE(g_ClsAdo().Borrar(ninguno, QStringLiteral("Terminal"), QVariant(), QStringLiteral("ID_Terminal=1"), false));
        EXPECT_EQ(boxes.boxes().size(), 1);
        compartida.execute(QStringLiteral("INSERT INTO Terminal (ID_Terminal, Nombre_Terminal) VALUES (2, 'BARRA');"
                                          "DELETE FROM Terminal WHERE ID_Terminal=2"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Impresora WHERE ID_Terminal=1")).toInt(), 1);
    }
}

// The exclusive lock and another journal mode need the file to themselves, and the program's own
// connection is open on it: they are refused with a word as the script reaches them, and no step of
// the run waits for a lock. What ran before stays done; another file attached may take either.
TEST_F(Utilerias, ASettingThatWouldWaitForTheProgramsOwnConnectionIsRefusedAtOnce)
{
    const QString otra = QDir(root.path()).filePath(QStringLiteral("otra.db"));
    {
        adodb::Connection archivo;
        archivo.openFile(otra, true);
        archivo.execute(QStringLiteral("CREATE TABLE t (x)"));
    }
    const QString misma = QDir(root.path()).filePath(QStringLiteral("central.db"));
    const QString exclusivo = QStringLiteral(
        "\nEl script no puede tomar la base de datos para él solo (PRAGMA locking_mode=EXCLUSIVE): el programa la "
        "tiene abierta, y el script esperaría a que la soltara.");
    const QString diario = QStringLiteral(
        "\nEl script no puede cambiar el modo del diario de la base de datos (PRAGMA journal_mode): el programa la "
        "tiene abierta en modo WAL.");
    // The database attached again under another name, however named: its locks are taken apart from
    // the main name's, and a transaction over both would wait on itself.
    const QString enlace = QDir(root.path()).filePath(QStringLiteral("enlace.db"));
    ASSERT_TRUE(QFile::link(misma, enlace));
    const auto otraVez = [](const char* nombre) {
        return QStringLiteral("\nEl script no puede abrir la base de datos otra vez con otro nombre (ATTACH ... AS %1): "
                              "esperaría a que él mismo la soltara.")
            .arg(QLatin1String(nombre));
    };
    const struct {
        const char* caso;
        QString script;
        QString resultado;
        int estado10;  // Funciones 10 and 13 start at 0; the script may set them to 1
        int estado13;
    } casos[] = {
        {"exclusive lock alone", QStringLiteral("PRAGMA locking_mode=EXCLUSIVE;"), exclusivo, 0, 0},
        {"exclusive lock between updates",
         QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; PRAGMA locking_mode=EXCLUSIVE; "
                        "UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13"),
         exclusivo, 1, 0},
        {"exclusive lock named and quoted", QStringLiteral("pragma MAIN.Locking_Mode = 'exclusive'"), exclusivo, 0, 0},
        {"same file attached", QStringLiteral("ATTACH '%1' AS misma; PRAGMA misma.locking_mode=EXCLUSIVE").arg(misma),
         exclusivo, 0, 0},
        {"journal mode then update",
         QStringLiteral("PRAGMA journal_mode=DELETE; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13"), diario, 0, 0},
        {"journal mode in memory", QStringLiteral("PRAGMA journal_mode=MEMORY"), diario, 0, 0},
        {"journal mode off", QStringLiteral("PRAGMA journal_mode=OFF; UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13"),
         diario, 0, 0},
        {"same file, an exclusive transaction",
         QStringLiteral("ATTACH '%1' AS misma; BEGIN EXCLUSIVE; UPDATE misma.Funciones SET Estado=1 WHERE Id_Funcion=13; "
                        "COMMIT").arg(misma),
         otraVez("misma"), 0, 0},
        {"through a link, written through both names",
         QStringLiteral("UPDATE Funciones SET Estado=1 WHERE Id_Funcion=10; ATTACH '%1' AS enlace; BEGIN; "
                        "UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13; UPDATE enlace.Funciones SET Estado=1; COMMIT")
             .arg(enlace),
         otraVez("enlace"), 1, 0},
        {"as a URI", QStringLiteral("ATTACH 'file:%1?mode=rw' AS uri; BEGIN IMMEDIATE; COMMIT").arg(misma), otraVez("uri"), 0, 0},
        {"attached and let go", QStringLiteral("ATTACH '%1' AS misma; DETACH misma; BEGIN EXCLUSIVE; "
                                               "UPDATE Funciones SET Estado=1 WHERE Id_Funcion=13; COMMIT").arg(misma),
         kExito, 0, 1},
        {"the modes the program keeps",
         QStringLiteral("PRAGMA journal_mode=wal; PRAGMA locking_mode=NORMAL; UPDATE Funciones SET Estado=1 WHERE "
                        "Id_Funcion=13"),
         kExito, 0, 1},
        {"another file", QStringLiteral("ATTACH '%1' AS otra; PRAGMA otra.locking_mode=EXCLUSIVE; "
                                        "PRAGMA otra.journal_mode=DELETE; INSERT INTO otra.t VALUES (1)").arg(otra),
         kExito, 0, 0},
    };
    // The run's connection takes the program's command time-out: any wait for a lock gives up at
    // once, and says so instead of the refusal.
    g_ClsAdo().conexion().setCommandTimeout(0);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        db.execute(QStringLiteral("UPDATE Funciones SET Estado=0 WHERE Id_Funcion IN (10, 13)"));
        QString resultado;
        ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
            v.txtScript->setPlainText(caso.script);
            ejecuta(v);
            resultado = v.txtResult->toPlainText();
        }));
        EXPECT_EQ(resultado, caso.resultado);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=10")).toInt(), caso.estado10);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=13")).toInt(), caso.estado13);
        EXPECT_EQ(db.execute(QStringLiteral("PRAGMA journal_mode")).field(0).text(), QStringLiteral("wal"));
        EXPECT_NO_THROW(g_ClsAdo().conexion().execute(QStringLiteral("UPDATE Funciones SET Estado=Estado")));
    }
    // A second name of a database in the data root is no door either: the run's connection is
    // refused before any statement.
    const QString duro = QDir(root.path()).filePath(QStringLiteral("duro.db"));
    ASSERT_EQ(::link(QFile::encodeName(misma).constData(), QFile::encodeName(duro).constData()), 0);
    QString resultado;
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        v.txtScript->setPlainText(QStringLiteral("ATTACH '%1' AS duro; UPDATE duro.Funciones SET Estado=1 WHERE Id_Funcion=13").arg(duro));
        ejecuta(v);
        resultado = v.txtResult->toPlainText();
    }));
    EXPECT_TRUE(resultado.contains(misma + QStringLiteral(" tiene otro nombre (un enlace) y no se escribe"))) << resultado.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Estado FROM Funciones WHERE Id_Funcion=13")).toInt(), 0);
}

// A script still runs the program's own functions and procedures, on its own connection.
TEST_F(Utilerias, AScriptUsesTheProgramsFunctions)
{
    QString resultado;
    QString celda;
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        v.txtScript->setPlainText(QStringLiteral("SELECT Redondear(2.345, 2) AS r"));
        ejecuta(v);
        resultado = v.txtResult->toPlainText();
        celda = v.sprResultados->rowCount() > 0 ? v.sprResultados->text(1, 1) : QString();
    }));
    EXPECT_EQ(resultado, kExito);
    EXPECT_EQ(celda, QStringLiteral("2.34"));
}

TEST_F(Utilerias, TheScriptWindowsDesignAndItsFreshStartOnEveryOpening)
{
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Ejecutar Script"));
        EXPECT_EQ(v.Frame1->title(), QStringLiteral("Consulta:"));
        EXPECT_EQ(v.CmdEjecutar->text(), QStringLiteral("&Ejecutar"));
        EXPECT_TRUE(v.CmdEjecutar->isDefault());
        EXPECT_EQ(v.CmdCerrar->text(), QStringLiteral("&Cerrar"));
        EXPECT_EQ(v.CmdDetener->text(), QStringLiteral("&Detener"));
        EXPECT_FALSE(v.CmdDetener->isEnabled());
        const char* orden[] = {"txtScript", "CmdEjecutar", "CmdDetener", "CmdCerrar", "txtResult", "sprResultados"};
        for (const char* nombre : orden)
            EXPECT_NE(v.findChild<QWidget*>(QLatin1String(nombre)), nullptr) << nombre;
        // The tab order, the stop button between the two of the design.
        for (size_t i = 0; i + 1 < std::size(orden); ++i) {
            QWidget* siguiente = v.findChild<QWidget*>(QLatin1String(orden[i]))->nextInFocusChain();
            while (siguiente && siguiente->focusPolicy() == Qt::NoFocus)
                siguiente = siguiente->nextInFocusChain();
            QWidget* esperado = v.findChild<QWidget*>(QLatin1String(orden[i + 1]));
            EXPECT_TRUE(siguiente == esperado || esperado->isAncestorOf(siguiente)) << orden[i];
        }
        v.txtScript->setPlainText(QStringLiteral("SELECT 1"));
        ejecuta(v);
    }));
    ASSERT_TRUE(conVentanaScript([&] { elige("mnuEjecutar"); }, [&](FrmCatEstandariza& v) {
        EXPECT_TRUE(v.txtScript->toPlainText().isEmpty());
        EXPECT_TRUE(v.txtResult->toPlainText().isEmpty());
        EXPECT_EQ(v.sprResultados->rowCount(), 0);
    }));
}

TEST_F(Utilerias, NoFileNoWindow)
{
    // A cancelled dialog and a file that cannot be read end the command silently.
    DlgBarSve::setChooser([](const DlgBarSve&) { return QString(); });
    EXPECT_FALSE(conVentanaScript([&] { elige("mnuAbrirScript"); }, [](FrmCatEstandariza&) {}));
    DlgBarSve::setChooser([this](const DlgBarSve&) { return QDir(root.path()).filePath(QStringLiteral("no.sql")); });
    EXPECT_FALSE(conVentanaScript([&] { elige("mnuAbrirScript"); }, [](FrmCatEstandariza&) {}));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    EXPECT_FALSE(conVentanaScript([] { CargaScript(QString()); }, [](FrmCatEstandariza&) {}));
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Archivo invalido!")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Critical);
}

TEST_F(Utilerias, TheDayUtilitiesAskFirstAndChangeNothingUnlessBothAnswersAreYes)
{
    ventas();
    colaImpresion();
    db.execute(QStringLiteral("UPDATE Empleado SET Id_Terminal=3"));
    struct Caso {
        const char* item;
        QStringList preguntas;
        QList<int> estilos;
    };
    const QList<Caso> casos{
        {"mnuBorrarDatos",
         {QStringLiteral("En verdad desea eliminar los datos?"), QStringLiteral("Esta operacion eliminara todas las ventas!")},
         {ui::YesNo | ui::DefaultButton2, ui::OkCancel | ui::DefaultButton2}},
        {"mnuBorrarCola",
         {QStringLiteral("En verdad desea eliminar los datos de la cola de impresión?"),
          QStringLiteral("Esta operacion eliminara todas las impresiones de cocina!")},
         {ui::YesNo | ui::DefaultButton2, ui::OkCancel | ui::DefaultButton2}},
        {"mnuDesfirmar", {QStringLiteral("En verdad desea desfirmar a todos los empleados del sistema?")}, {ui::YesNo}},
    };
    const auto todo = [this] {
        QList<int> c;
        for (const QString& t : kTablasVenta)
            c << cuenta(t);
        c << cuenta(QStringLiteral("Detallecolaimpresion")) << catalogos();
        c << scalar(QStringLiteral("SELECT COUNT(*) FROM Empleado WHERE Id_Terminal=3")).toInt();
        return c;
    };
    const QList<int> antes = todo();
    for (const Caso& c : casos) {
        // No at the first question, Cancel at the second.
        for (int negativa = 0; negativa < c.preguntas.size(); ++negativa) {
            boxes.clear();
            for (int i = 0; i < negativa; ++i)
                boxes.answer(i == 0 ? ui::Yes : ui::Ok);
            boxes.answer(negativa == 0 ? ui::No : ui::Cancel);
            elige(c.item);
            EXPECT_EQ(boxes.texts(), c.preguntas.mid(0, negativa + 1)) << c.item;
            for (int i = 0; i <= negativa; ++i)
                EXPECT_EQ(boxes.boxes().at(i).style, c.estilos.at(i)) << c.item;
            EXPECT_EQ(todo(), antes) << c.item;
        }
    }
    // Enter, however often pressed, deletes nothing: the deletes' first answer is No.
    for (const char* item : {"mnuBorrarDatos", "mnuBorrarCola"}) {
        boxes.clear();
        elige(item);
        EXPECT_EQ(boxes.boxes().size(), 1) << item;
        EXPECT_EQ(todo(), antes) << item;
    }
}

TEST_F(Utilerias, BorrarTodosLosDatosEmptiesEveryTableThatHoldsASaleAndNothingElse)
{
    ventas();
    // Every table of the schema that keys its rows by a check, an item or a payment holds a part
    // of a sale, the customer of an account among them: one row in each that the sales left empty.
    QStringList deVentas;
    const adodb::Recordset tablas = adodb::Recordset::open(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY 1"));
    for (int t = 0; t < tablas.recordCount(); ++t) {
        const QString tabla = tablas.cell(t, 0).toString();
        const adodb::Recordset columnas =
            adodb::Recordset::open(db, QStringLiteral("SELECT name, \"notnull\" FROM pragma_table_info('%1')").arg(tabla));
        QStringList nombres, valores;
        bool deVenta = false;
        for (int c = 0; c < columnas.recordCount(); ++c) {
            const QString columna = columnas.cell(c, 0).toString();
            deVenta = deVenta
                || QStringList{"ID_Comanda", "ID_ProductosXCuenta", "ID_Pago"}.contains(columna, Qt::CaseInsensitive);
            if (columnas.cell(c, 1).toInt() == 1 || columna.startsWith(QLatin1String("ID_"), Qt::CaseInsensitive)) {
                nombres << columna;
                valores << QStringLiteral("2");
            }
        }
        if (!deVenta)
            continue;
        deVentas << tabla;
        if (cuenta(tabla) == 0)
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tabla, nombres.join(QLatin1Char(',')), valores.join(QLatin1Char(','))));
    }
    EXPECT_TRUE(deVentas.contains(QStringLiteral("ClientesXCuenta"))) << deVentas.join(QLatin1Char(' ')).toStdString();
    for (const QString& t : kTablasVenta)
        EXPECT_TRUE(deVentas.contains(t)) << t.toStdString();

    // The payment type the sales name cannot go while they stand.
    db.execute(QStringLiteral("INSERT INTO Tipo_Pago (ID_Tipo_Pago, Nombre_Tipo_Pago, Clase) VALUES (1, 'EFECTIVO', 'E')"));
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Tipo_Pago WHERE ID_Tipo_Pago=1")), adodb::native::ReferenceConflict);
    const QList<int> antes = catalogos();
    QString procedimiento;
    QVariantList argumentos;
    const adodb::Procedure real = adodb::Procedures::find(QStringLiteral("Borrar_Comanda"));
    adodb::Procedures::add(QStringLiteral("Borrar_Comanda"), [&](adodb::Connection& c, const QVariantList& a) {
        argumentos = a;
        procedimiento = QStringLiteral("Borrar_Comanda");
        EXPECT_TRUE(c.inTransaction());
        return real(c, a);
    });
    boxes.answer(ui::Yes);
    boxes.answer(ui::Ok);
    elige("mnuBorrarDatos");
    ASSERT_EQ(boxes.boxes().size(), 3);
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Se eliminaron todas las ventas: 2 comandas con sus cuentas, productos y pagos."));
    EXPECT_EQ(boxes.boxes().last().icon(), ui::Information);
    EXPECT_EQ(procedimiento, QStringLiteral("Borrar_Comanda"));
    EXPECT_EQ(argumentos, (QVariantList{QStringLiteral("010106"), qlonglong(1)}));
    for (const QString& t : deVentas)
        EXPECT_EQ(cuenta(t), 0) << t.toStdString();
    EXPECT_EQ(catalogos(), antes);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    EXPECT_EQ(nativeErrorOf(QStringLiteral("DELETE FROM Tipo_Pago WHERE ID_Tipo_Pago=1")), 0);
}

TEST_F(Utilerias, BorrarColaEmptiesBothPrintQueueTablesAndDesfirmarSignsEveryoneOff)
{
    colaImpresion();
    addEmployee(2, QStringLiteral("MESERO"), QStringLiteral("X"));
    addEmployee(3, QStringLiteral("CAJERO"), QStringLiteral("X"));
    db.execute(QStringLiteral("UPDATE Empleado SET Id_Terminal=ID_Empleado + 1 WHERE ID_Empleado > 1"));
    boxes.answer(ui::Yes);
    boxes.answer(ui::Ok);
    elige("mnuBorrarCola");
    EXPECT_EQ(cuenta(QStringLiteral("ColaImpresion")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("Detallecolaimpresion")), 0);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Se eliminaron 2 impresiones de la cola de impresión."));
    // One job, then an empty queue: the same questions, and the count in its own number.
    db.execute(QStringLiteral("INSERT INTO ColaImpresion (Tipo, ID_Impresora) VALUES ('C', 1)"));
    for (const QString& aviso : {QStringLiteral("Se eliminó 1 impresión de la cola de impresión."),
                                 QStringLiteral("Se eliminaron 0 impresiones de la cola de impresión.")}) {
        boxes.answer(ui::Yes);
        boxes.answer(ui::Ok);
        elige("mnuBorrarCola");
        EXPECT_EQ(boxes.texts().last(), aviso);
    }
    boxes.clear();

    elige("mnuDesfirmar");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Empleado WHERE Id_Terminal<>0")).toInt(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 3);
    // Nobody signed on: the update changes nothing and says nothing.
    elige("mnuDesfirmar");
    EXPECT_EQ(boxes.boxes().size(), 2);
}

TEST_F(Utilerias, ARefusedStatementUndoesTheWholeDayCommand)
{
    ventas();
    colaImpresion();
    db.execute(QStringLiteral("UPDATE Empleado SET Id_Terminal=4"));
    db.execute(QStringLiteral("CREATE TRIGGER sin_comanda BEFORE DELETE ON Comanda BEGIN SELECT RAISE(ABORT, 'no'); END;"
                              "CREATE TRIGGER sin_cola BEFORE DELETE ON ColaImpresion BEGIN SELECT RAISE(ABORT, 'no'); END;"
                              "CREATE TRIGGER sin_firma BEFORE UPDATE ON Empleado BEGIN SELECT RAISE(ABORT, 'firmado'); END;"));
    // The gateway reports the refused procedure and delete itself; the refused update is reported
    // here. Nothing is half done.
    for (const char* item : {"mnuBorrarDatos", "mnuBorrarCola", "mnuDesfirmar"}) {
        boxes.clear();
        boxes.answer(ui::Yes);
        boxes.answer(ui::Ok);
        elige(item);
        EXPECT_EQ(boxes.boxes().size(), QLatin1String(item) == QLatin1String("mnuDesfirmar") ? 2 : 3) << item;
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction()) << item;
    }
    EXPECT_EQ(boxes.texts().last(), QString::number(adodb::err::ProviderIntegrity) + QStringLiteral("firmado"));
    for (const QString& t : kTablasVenta)
        EXPECT_GT(cuenta(t), 0) << t.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("Detallecolaimpresion")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Empleado WHERE Id_Terminal=4")).toInt(), 1);
}

TEST_F(Utilerias, BorrarDiaOnlyClosesItself)
{
    ventas();
    main->menuItem(QStringLiteral("mnuBorrarDia"))->trigger();
    auto* ventana = qobject_cast<frmBorrarDia*>(WindowRegistry::find(QStringLiteral("frmBorrarDia")));
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Borrar Día"));
    EXPECT_EQ(ventana->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Fecha Inicio:"));
    EXPECT_NE(ventana->Fecha, nullptr);
    EXPECT_TRUE(ventana->Command1->text().isEmpty() && ventana->Command2->text().isEmpty());
    ventana->Command1->click();
    EXPECT_NE(WindowRegistry::find(QStringLiteral("frmBorrarDia")), nullptr);
    ventana->Command2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowRegistry::find(QStringLiteral("frmBorrarDia")), nullptr);
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    for (const QString& t : kTablasVenta)
        EXPECT_GT(cuenta(t), 0) << t.toStdString();
}

} // namespace
