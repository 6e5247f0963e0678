#include "mainwindow/utilities/corrida_script.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Virtual machine steps between two looks at whether the run was stopped.
constexpr int kPasoProgreso = 1000;

// The journal mode the database is kept in.
QString modoDiario(adodb::Connection& conexion)
{
    const adodb::Recordset rs = conexion.execute(QStringLiteral("PRAGMA journal_mode"));
    return rs.isNull() || rs.eof() ? QString() : rs.field(0).text().toLower();
}

// A script may switch the file itself to another journal mode, which outlasts any connection; it
// is put back as the program keeps it, without waiting for any lock: a mode that cannot be put
// back at once stays, and nothing is lost but the mode.
void restauraModoDiario(adodb::Connection& propia, const QString& modo)
{
    if (modo.isEmpty() || !propia.isOpen())
        return;
    propia.setCommandTimeout(0);
    try {
        if (modoDiario(propia) != modo)
            propia.execute(QStringLiteral("PRAGMA journal_mode=") + modo);
    } catch (const adodb::ComError&) {
    }
}

// Rolls back a transaction the run left open; whether there was one.
bool cierraTransaccion(adodb::Connection& conexion)
{
    if (!conexion.inTransaction())
        return false;
    try {
        conexion.rollbackTrans();
    } catch (const adodb::ComError&) {
    }
    return true;
}

// Two settings need the script's connection to be alone on the file, and the program's own
// connection is open on it for as long as the program runs: the exclusive lock would make every
// later statement wait for it, and leaving the journal mode the file is kept in cannot be done.
// Both are refused as the statement that asks for them is read, before anything waits. Another
// file attached by the script may take either.
struct Ajustes {
    ::sqlite3* db = nullptr;
    QString modo;     // the journal mode the program keeps the file in
    QString rechazo;  // why a statement was refused; empty when none was
};

// Whether two names are the one file: the same name as the engine resolved it, or the same file
// under another (a hard link shares the locks too).
bool mismoArchivo(const char* principal, const char* archivo)
{
    if (!principal || !archivo || !*archivo)
        return false;
    if (qstrcmp(principal, archivo) == 0)
        return true;
    struct stat uno {};
    struct stat otro {};
    return ::stat(principal, &uno) == 0 && ::stat(archivo, &otro) == 0 && uno.st_dev == otro.st_dev
           && uno.st_ino == otro.st_ino;
}

bool esLaBase(const Ajustes& a, const char* base)
{
    // Without a name, a pragma applies to every file the connection has open, the database first.
    if (!base)
        return true;
    return mismoArchivo(sqlite3_db_filename(a.db, "main"), sqlite3_db_filename(a.db, base));
}

// The database attached to itself under another name: the engine locks each name on its own, so
// a transaction that takes both (BEGIN EXCLUSIVE, a write through each) waits on itself until the
// time-out. The name it was given, or empty when there is none.
QString laBaseOtraVez(const Ajustes& a)
{
    const char* principal = sqlite3_db_filename(a.db, "main");
    for (int i = 2; const char* nombre = sqlite3_db_name(a.db, i); ++i) {
        if (mismoArchivo(principal, sqlite3_db_filename(a.db, nombre)))
            return QString::fromUtf8(nombre);
    }
    return {};
}

// Checked as the statement after an ATTACH is read, when the engine has resolved the name it was
// given (relative, through a link, a URI); nothing has waited yet.
int sinLaBaseOtraVez(Ajustes& a, int accion)
{
    if (accion == SQLITE_ATTACH || accion == SQLITE_DETACH)
        return SQLITE_OK;
    const QString otraVez = laBaseOtraVez(a);
    if (otraVez.isEmpty())
        return SQLITE_OK;
    a.rechazo = QStringLiteral("El script no puede abrir la base de datos otra vez con otro nombre (ATTACH ... AS %1): "
                               "esperaría a que él mismo la soltara.")
                    .arg(otraVez);
    return SQLITE_DENY;
}

int revisaAjuste(void* datos, int accion, const char* pragma, const char* valor, const char* base, const char*)
{
    auto& a = *static_cast<Ajustes*>(datos);
    if (accion != SQLITE_PRAGMA || !pragma || !valor)
        return sinLaBaseOtraVez(a, accion);
    const QString nombre = QString::fromUtf8(pragma).toLower();
    const QString dato = QString::fromUtf8(valor).trimmed().toLower();
    if (nombre == QLatin1String("locking_mode") && dato == QLatin1String("exclusive") && esLaBase(a, base)) {
        a.rechazo = QStringLiteral("El script no puede tomar la base de datos para él solo (PRAGMA locking_mode=EXCLUSIVE): "
                                   "el programa la tiene abierta, y el script esperaría a que la soltara.");
        return SQLITE_DENY;
    }
    if (nombre == QLatin1String("journal_mode") && dato != a.modo && esLaBase(a, base)) {
        a.rechazo = QStringLiteral("El script no puede cambiar el modo del diario de la base de datos (PRAGMA journal_mode): "
                                   "el programa la tiene abierta en modo %1.")
                        .arg(a.modo.isEmpty() ? QStringLiteral("desconocido") : a.modo.toUpper());
        return SQLITE_DENY;
    }
    return sinLaBaseOtraVez(a, accion);
}

} // namespace

CorridaScript::CorridaScript(const adodb::Connection& compartida, const QString& texto, QObject* parent)
    : QThread(parent)
    , m_propia(compartida.openAnother())
    , m_texto(texto)
{
    // A wait for another station's lock ends with the command time-out, or at once when stopped.
    m_propia.setLockWait([this](int) { return !m_detener.load(); });
}

CorridaScript::~CorridaScript()
{
    detener();
    wait();
    m_propia.close();
}

void CorridaScript::detener()
{
    m_detener = true;
    const QMutexLocker cerrojo(&m_interrupcion);
    if (m_enCurso)
        sqlite3_interrupt(m_enCurso);
}

int CorridaScript::progreso(void* corrida)
{
    // sqlite3_interrupt is lost on a statement not yet begun; this stops that one too.
    return static_cast<CorridaScript*>(corrida)->m_detener.load() ? 1 : 0;
}

void CorridaScript::run()
{
    {
        const QMutexLocker cerrojo(&m_interrupcion);
        m_enCurso = m_propia.handle();
    }
    sqlite3_progress_handler(m_propia.handle(), kPasoProgreso, progreso, this);
    try {
        corre();
    } catch (const adodb::ComError& e) {
        m_resultado.corrio = false;
        m_resultado.fallo = e.description();
        m_resultado.errores = m_propia.errors();
    } catch (const std::exception& e) {
        m_resultado.corrio = false;
        m_resultado.fallo = QString::fromLocal8Bit(e.what());
    } catch (...) {
        m_resultado.corrio = false;
        m_resultado.fallo = QStringLiteral("El script falló por una causa desconocida.");
    }
    if (m_detener && !m_resultado.corrio) {
        m_resultado.detenida = true;
        m_resultado.fallo = QStringLiteral("Se detuvo el script antes de terminar: lo que corría no se hizo.");
        m_resultado.errores.clear();
    }
    termina();
}

// The text runs as it stands, statement by statement, without a transaction of its own: what ran
// before a failing statement stays done.
void CorridaScript::corre()
{
    Ajustes ajustes;
    ajustes.db = m_propia.handle();
    ajustes.modo = modoDiario(m_propia);
    m_modo = ajustes.modo;
    sqlite3_set_authorizer(ajustes.db, revisaAjuste, &ajustes);
    struct SinRevision {
        ::sqlite3* db;
        ~SinRevision() { sqlite3_set_authorizer(db, nullptr, nullptr); }
    } sinRevision{ajustes.db};

    adodb::Recordset& filas = m_resultado.filas;
    const adodb::RowBound mostradas{.rows = kFilasMostradas, .bytes = kBytesMostrados};
    const adodb::RowBound ninguna{.rows = 0, .bytes = 0};
    for (const QString& sentencia : adodb::splitStatements(m_texto)) {
        if (m_detener) {
            m_resultado.corrio = false;
            return;
        }
        const bool abierta = m_propia.inTransaction();
        try {
            qint64 devueltas = 0;
            const adodb::Recordset rs = m_propia.executeKeeping(sentencia, filas.isNull() ? mostradas : ninguna, &devueltas);
            if (filas.isNull() && !rs.isNull()) {
                filas = rs;
                m_resultado.filasDevueltas = devueltas;
            }
        } catch (...) {
            // A stop undoes the statement it interrupts, and the engine may roll back the whole
            // transaction with it.
            m_resultado.deshecha = m_detener && abierta;
            if (!ajustes.rechazo.isEmpty()) {
                m_resultado.corrio = false;
                m_resultado.fallo = ajustes.rechazo;
                return;
            }
            throw;
        }
    }
}

// Whatever way the run ended: nothing of it is left on the file.
void CorridaScript::termina()
{
    {
        const QMutexLocker cerrojo(&m_interrupcion);
        m_enCurso = nullptr;
    }
    sqlite3_progress_handler(m_propia.handle(), 0, nullptr, nullptr);
    m_resultado.deshecha = cierraTransaccion(m_propia) || m_resultado.deshecha;
    restauraModoDiario(m_propia, m_modo);
    m_propia.close();
    m_propia.setLockWait({});
}
