#include "mainwindow/utilities/frm_cat_estandariza.h"

#include "foundation/database/cls_ado.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_fill.h"
#include "platform/ui/wait_cursor.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmCatEstandariza::FrmCatEstandariza(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCatEstandariza"));
    setWindowTitle(QStringLiteral("Ejecutar Script"));
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Consulta:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Several lines, so that a script file shows as it was written; Enter there starts a new line.
    txtScript = new QPlainTextEdit(Frame1);
    txtScript->setObjectName(QStringLiteral("txtScript"));
    txtScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    CmdEjecutar = new QPushButton(QStringLiteral("&Ejecutar"), Frame1);
    CmdEjecutar->setObjectName(QStringLiteral("CmdEjecutar"));
    CmdEjecutar->setDefault(true);
    CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), Frame1);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setAutoDefault(false);
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setFixedHeight(txtResult->fontMetrics().lineSpacing() * 4 + 2 * txtResult->frameWidth()
                              + int(txtResult->document()->documentMargin() * 2));
    sprResultados = new grid::Grid(this);
    sprResultados->setObjectName(QStringLiteral("sprResultados"));
    sprResultados->setAllLocked(true);

    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdEjecutar);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* consulta = new QHBoxLayout(Frame1);
    consulta->addWidget(txtScript, 1);
    consulta->addLayout(botones);
    auto* ventana = new QVBoxLayout(this);
    ventana->addWidget(Frame1, 2);
    ventana->addWidget(txtResult);
    ventana->addWidget(sprResultados, 3);
    resize(760, 560);

    setTabOrder(txtScript, CmdEjecutar);
    setTabOrder(CmdEjecutar, CmdCerrar);
    setTabOrder(CmdCerrar, txtResult);
    setTabOrder(txtResult, sprResultados);

    connect(CmdEjecutar, &QPushButton::clicked, this, &FrmCatEstandariza::CmdEjecutar_Click);
    connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {

// The journal mode the database is kept in, as the program's connection sees it.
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
    if (modo.isEmpty())
        return;
    propia.setCommandTimeout(0);
    try {
        if (modoDiario(propia) != modo)
            propia.execute(QStringLiteral("PRAGMA journal_mode=") + modo);
    } catch (const adodb::ComError&) {
    }
}

// Two settings need the script's connection to be alone on the file, and the program's own
// connection is open on it for as long as the program runs: the exclusive lock would make every
// later statement wait for it (and the window with them), and leaving the journal mode the file is
// kept in cannot be done. Both are refused as the statement that asks for them is read, before
// anything waits. Another file attached by the script may take either.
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

// The text goes to the database as it stands, every statement of it, without a transaction of
// its own: what ran before a failing statement stays done. It runs on a connection of its own,
// closed when the run ends, so that nothing the script sets (foreign keys off, an exclusive lock,
// an attached file, temporary triggers and views) outlasts it on the connection every window uses.
// A transaction the script leaves open (it failed before its COMMIT, or has none) is rolled back,
// and the window says so. Settings that would wait for the program's own connection are refused
// with a word. The outcome is judged by this run alone.
void FrmCatEstandariza::CmdEjecutar_Click()
{
    ui::WaitCursor espera;
    adodb::Connection propia = adodb::Connection::null();
    adodb::Recordset filas;
    QString fallo;
    QList<adodb::Error> errores;
    bool corrio = true;
    bool deshecha = false;
    Ajustes ajustes;
    try {
        adodb::Connection& compartida = g_ClsAdo().conexion();
        const QString modo = modoDiario(compartida);
        propia = compartida.openAnother();
        // Whatever way the run ends, the connection is closed before anything is shown.
        struct Cierre {
            adodb::Connection& c;
            const QString& modo;
            ~Cierre()
            {
                restauraModoDiario(c, modo);
                c.close();
            }
        } cierre{propia, modo};
        ajustes.db = propia.handle();
        ajustes.modo = modo;
        sqlite3_set_authorizer(ajustes.db, revisaAjuste, &ajustes);
        try {
            filas = propia.execute(txtScript->toPlainText());
        } catch (const adodb::ComError& e) {
            corrio = false;
            fallo = e.description();
        } catch (const std::exception& e) {
            corrio = false;
            fallo = QString::fromLocal8Bit(e.what());
        }
        sqlite3_set_authorizer(ajustes.db, nullptr, nullptr);
        errores = propia.errors();
        if (!ajustes.rechazo.isEmpty()) {
            corrio = false;
            fallo = ajustes.rechazo;
            errores.clear();
        }
        deshecha = cierraTransaccion(propia);
    } catch (const adodb::ComError& e) {
        // The connection could not be made: the run never began.
        corrio = false;
        fallo = e.description();
        errores.clear();
    }
    g_ClsAdo().conexion().errors().clear();
    txtResult->clear();
    sprResultados->setRowCount(0);
    sprResultados->setColumnCount(0);
    m_resultado = adodb::Recordset();
    const QString aviso =
        deshecha ? QStringLiteral("El script dejó abierta una transacción: se deshizo lo que hizo dentro de ella.")
                 : QString();
    if (!corrio) {
        muestraErrores(errores, fallo);
        if (deshecha)
            txtResult->appendPlainText(aviso);
        return;
    }
    txtResult->setPlainText(deshecha ? aviso : QStringLiteral("El script se corrio con exito!"));
    if (!filas.isNull() && filas.isOpen()) {
        m_resultado = filas;
        grid::fillFromRecordset(*sprResultados, m_resultado, {.fitColumnWidths = true});
    }
}

bool FrmCatEstandariza::cierraTransaccion(adodb::Connection& conexion)
{
    if (!conexion.inTransaction())
        return false;
    try {
        conexion.rollbackTrans();
    } catch (const adodb::ComError&) {
    }
    return true;
}

// Each error of the run on a line of its own, in the list's order.
void FrmCatEstandariza::muestraErrores(const QList<adodb::Error>& errores, const QString& fallo)
{
    QString texto;
    for (const adodb::Error& e : errores)
        texto += QChar(13) + e.Description;
    if (errores.isEmpty())
        texto = QChar(13) + fallo;
    txtResult->setPlainText(texto);
}
