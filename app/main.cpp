#include "catalog/ventanas_catalogo.h"
#include "endofday/fin_dia_entrada.h"
#include "foundation/dialogs/filtro_catalogos.h"
#include "foundation/log/bitacora.h"
#include "mainwindow/admin/ventanas_administracion.h"
#include "mainwindow/frm_inicio.h"
#include "mainwindow/frm_login.h"
#include "mainwindow/imagenes.h"
#include "mainwindow/utilities/utilerias.h"
#include "operation/ventanas_operacion.h"
#include "reports/ventanas_reportes.h"
#include "schema/instalacion.h"
#include "schema/procedimientos.h"
#include "tickets/ventanas_horas.h"
#include "platform/grid/print_job.h"
#include "platform/paths/paths.h"
#include "platform/ui/freed_memory.h"
#include "platform/ui/translations.h"
#include "tickets/ventanas_tickets.h"
#include "sin_pantalla.h"
#include "zorva_version.h"

#include <QApplication>
#include <QIcon>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void escribe(std::FILE* salida, const QString& texto)
{
    std::fputs(texto.toUtf8().constData(), salida);
}

// "zorva_servidor --crear-base SERVIDOR BASE USUARIO CONTRASEÑA" sets up a new installation and ends;
// it needs no screen.
int creaBase(const QStringList& argumentos)
{
    if (argumentos.size() != 6) {
        escribe(stderr, QStringLiteral("Uso: zorva_servidor --crear-base SERVIDOR BASE USUARIO CONTRASEÑA\n"));
        return 2;
    }
    QString error;
    if (!schema::creaInstalacion(argumentos.at(2), argumentos.at(3), argumentos.at(4), argumentos.at(5), &error)) {
        escribe(stderr, error + QLatin1Char('\n'));
        return 1;
    }
    paths::keepPrivate(schema::rutaBaseCentral(argumentos.at(2), argumentos.at(3)));
    escribe(stdout, QStringLiteral("Base de datos creada: %1\nAdministrador: %2 (la contraseña se guardó en mayúsculas)\n")
                        .arg(schema::rutaBaseCentral(argumentos.at(2), argumentos.at(3)), argumentos.at(4).trimmed().toUpper()));
    return 0;
}

// "zorva_servidor --help": how to call the program, its environment and its exit statuses.
const char* const kUso =
    "Uso:\n"
    "  zorva_servidor SERVIDOR BASE\n"
    "      Abre el programa: la presentación y luego el ingreso (\"Ingreso\") a la base de datos BASE.\n"
    "  zorva_servidor --crear-base SERVIDOR BASE USUARIO CONTRASEÑA\n"
    "      Crea una base de datos central nueva, con su primer administrador USUARIO; también el\n"
    "      archivo de claves (claves.ini) y la plantilla de las terminales (Plantilla.mdb) cuando faltan.\n"
    "      Nunca modifica una base de datos que ya existe.\n"
    "  zorva_servidor --fin-dia SERVIDOR BASE\n"
    "      Cierra el día sin pantalla ni preguntas (para un programador de tareas); cada mensaje se\n"
    "      escribe (los errores en la salida de errores) y en la bitácora del día.\n"
    "  zorva_servidor --help\n"
    "      Muestra esta ayuda.\n"
    "\n"
    "SERVIDOR es la carpeta de las bases de datos: \".\", \"(local)\" y \"localhost\" son la carpeta de\n"
    "datos; cualquier otra palabra es una ruta. BASE es el nombre del archivo sin su extensión .db.\n"
    "\n"
    "Variables de entorno:\n"
    "  ZORVA_DATA       carpeta de datos (por omisión ~/.local/share/zorva): bases de datos, claves.ini,\n"
    "                   Plantilla.mdb, bitácoras (plimo/), tickets/ y las copias de las terminales.\n"
    "  ZORVA_SHARES     carpeta de las carpetas compartidas de las terminales (por omisión\n"
    "                   <carpeta de datos>/shares). Una ruta relativa en cualquiera de las dos es una\n"
    "                   carpeta de la carpeta en la que arranca el programa.\n"
    "  HOME             da la carpeta de datos por omisión.\n"
    "  LC_ALL           cuando está definida manda en el idioma de las fechas; si no, las fechas se\n"
    "                   muestran en español.\n"
    "  QT_QPA_PLATFORM  plataforma de ventanas de Qt; --fin-dia usa \"offscreen\" cuando no está definida.\n"
    "  USER             nombre del usuario cuando el sistema no da uno.\n"
    "  CUPS_SERVER      servidor de impresión al que se pregunta por las impresoras (lo lee CUPS).\n"
    "\n"
    "Estado de salida:\n"
    "  zorva_servidor SERVIDOR BASE: 0 al salir del programa o con \"Cancelar\" en el ingreso o en la\n"
    "      espera de la base de datos; 1 cuando la base de datos no se puede abrir o se rechaza, o no\n"
    "      hay pantalla donde abrir las ventanas (lo dice en la salida de errores).\n"
    "  --crear-base: 0 base creada; 1 no se creó (ya existe o falló algo; no queda nada a medias);\n"
    "      2 argumentos incorrectos.\n"
    "  --fin-dia: 0 día cerrado sin avisos; 3 día cerrado con avisos; 1 día no cerrado (vuelva a\n"
    "      ejecutarlo para terminarlo); 2 argumentos incorrectos.\n"
    "  --help: 0. Una opción desconocida: 2.\n";

// Every child window, dialog and command the menus open, registered before the first window
// shows, with the database procedures that the commands call.
void registraVentanas()
{
    registraProcedimientos();
    registraFiltroCatalogos();
    registraVentanasAdministracion();
    registraVentanasCatalogo();
    registraVentanasOperacion();
    registraUtilerias();
    registraFinDia();
    registraVentanasReportes();
    registraVentanasTickets();
    registraVentanasHoras();
}

} // namespace

int main(int argc, char** argv)
{
    ui::keepFreedMemory();
    // Before anything is written, in every way the program runs. What was there before is made
    // private only once a run is accepted: a refused run or a usage error changes nothing.
    paths::privateFromNowOn();
    // A relative root names a folder of the working folder at start, for the whole run.
    paths::anchorRoots();
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (argc > 1 && std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--crear-base") != 0
        && std::strcmp(argv[1], "--fin-dia") != 0) {
        std::fprintf(stderr, "Opción desconocida: %s\n\n", argv[1]);
        std::fputs(kUso, stderr);
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--crear-base") == 0) {
        QCoreApplication app(argc, argv);
        return creaBase(QCoreApplication::arguments());
    }
    if (argc > 1 && std::strcmp(argv[1], "--fin-dia") == 0) {
        // "zorva_servidor --fin-dia SERVIDOR BASE", from a scheduler: no display is needed.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // stderr carries the run's own errors only; Qt's notes go to the daily log, and no box
        // opens before the application exists.
        PreparaFinDiaSinPantalla();
        std::optional<SinPantalla> sinPantalla(std::in_place, kNoCerrado);
        QApplication app(argc, argv);
        sinPantalla.reset();
        QApplication::setApplicationName(QStringLiteral("ZORVA_Servidor"));
        registraProcedimientos();
        return FinDiaSinPantalla(QCoreApplication::arguments());
    }
    ui::useSpanishSystemDates();
    std::optional<SinPantalla> sinPantalla(std::in_place, 1);
    QApplication app(argc, argv);
    sinPantalla.reset();
    QApplication::setApplicationName(QStringLiteral("ZORVA_Servidor"));
    QApplication::setApplicationVersion(QStringLiteral(ZORVA_VERSION_TEXT));
    QApplication::setWindowIcon(QIcon(imagenes::logo(64)));
    ui::installSpanishTranslations();
    // A print that fails is kept in the daily log as well as said on screen.
    grid::setPrintFailureLog([](const QString& texto) { EscribeBitacora(texto); });
    // Between the splash and the login, and between the login and the main window, no window is
    // open: the program ends only where it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    registraVentanas();

    // "zorva_servidor SERVIDOR BASE": each word as given, so that a name with blanks opens.
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    auto* inicio = new frmInicio([argumentos] { MuestraLogin(argumentos); });
    inicio->show();
    return app.exec();
}
