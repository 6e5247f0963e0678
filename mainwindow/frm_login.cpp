#include "mainwindow/frm_login.h"

#include "foundation/cipher/contrasena.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/program_end.h"
#include "foundation/log/cls_bitacora.h"
#include "foundation/routines/zorva_funciones.h"
#include "mainwindow/administradores.h"
#include "mainwindow/espera_base.h"
#include "mainwindow/imagenes.h"
#include "mainwindow/intentos_ingreso.h"
#include "mainwindow/login_state.h"
#include "mainwindow/mdi_principal.h"
#include "platform/clock/clock.h"
#include "platform/keys/key_file_error.h"
#include "platform/paths/paths.h"
#include "platform/printqueue/abandoned_jobs.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"
#include "schema/key_file_check.h"
#include "schema/schema.h"
#include "schema/upgrade.h"
#include "zorva_version.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <limits>

namespace {

const QString kTituloLogin = QStringLiteral("Login");
const QString kMsgSinConexion = QStringLiteral("No es posible validar la seguridad, favor de contactar al administrador");
const QString kMsgSuspendido = QStringLiteral("Usuario suspendido, contacte al administrador");
const QString kMsgConsultaFallida = QStringLiteral("¡Usuario inexistente ó contraseña invalida!");

QString nombrePrograma()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QLabel* luz(QWidget* parent, const char* nombre, imagenes::Luz color)
{
    auto* pic = new QLabel(parent);
    pic->setObjectName(QString::fromLatin1(nombre));
    pic->setPixmap(imagenes::semaforo(color));
    pic->setAlignment(Qt::AlignCenter);
    return pic;
}

// Why the start goes no further, in the day's log and on standard error.
void anota(const QString& motivo)
{
    g_ClsBitacora().Mandar_Log(motivo);
    std::fputs((motivo + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

// A start refused: said on screen, on standard error and in the log; the connection is closed.
void rehusaInicio(const QString& motivo)
{
    anota(motivo);
    g_ClsAdo().Cerrar();
    ui::msgBox(motivo, ui::Critical);
}

// Brings the central database and the terminal template up to this program's schema before
// anybody logs in. Returns why not (the database is as it was), or empty.
QString actualizaEsquema()
{
    QString nota;
    const QString motivo = schema::bringUpToDate(g_ClsAdo().conexion(), &nota);
    if (!nota.isEmpty())
        g_ClsBitacora().Mandar_Log(nota);
    return motivo;
}

// What the key file says against the database, or empty. Another installation's key file always
// stops: no stored password deciphers under it, and every right password would count as a failure
// and suspend its user. A key file never shown to decipher this database's passwords stops the
// counting of a failed password too (`tambienSinProbar`), since a right one fails under it as well.
QString motivoArchivoClaves(bool tambienSinProbar)
{
    try {
        switch (schema::matchKeyFile(g_ClsAdo().conexion())) {
        case schema::KeyFileMatch::Matches:
            return QString();
        case schema::KeyFileMatch::Differs:
            return schema::keyFileOfAnotherDatabase();
        case schema::KeyFileMatch::NotRecorded:
        case schema::KeyFileMatch::RecordedForAnother:
            return tambienSinProbar ? schema::keyFileNotProven() : QString();
        }
    } catch (const KeyFileError& e) {
        return e.message();
    } catch (const adodb::ComError& e) {
        g_ClsAdo().conexion().errors().clear();
        return e.description();
    }
    return QString();
}

// The key file has not been shown to decipher this database's passwords (and is not another
// database's: that one stops every login).
bool archivoClavesSinProbar()
{
    try {
        const schema::KeyFileMatch clave = schema::matchKeyFile(g_ClsAdo().conexion());
        return clave == schema::KeyFileMatch::NotRecorded || clave == schema::KeyFileMatch::RecordedForAnother;
    } catch (const KeyFileError&) {
    } catch (const adodb::ComError&) {
        g_ClsAdo().conexion().errors().clear();
    }
    return false;
}

// Whether the user is an administrator; one that cannot be read is taken for one, so that his
// failures count.
bool esAdministrador(const QString& condicion)
{
    adodb::Connection& conexion = g_ClsAdo().conexion();
    try {
        const adodb::Recordset rs = conexion.execute(QStringLiteral("SELECT ID_Empleado FROM Empleado WHERE ") + condicion);
        return rs.isNull() || rs.eof() || administradores::EsAdministrador(conexion, rs.field(0).value().toLongLong());
    } catch (const adodb::ComError&) {
        conexion.errors().clear();
        return true;
    }
}

// The user gave up waiting for a database held by another process: nothing was changed, and
// nothing more is said on screen.
void anotaInicioCancelado()
{
    const QString motivo = QStringLiteral("Inicio cancelado mientras esperaba la base de datos %1, en uso por otro proceso; "
                                          "no se modificó nada.")
                               .arg(g_ClsAdo().conexion().filePath());
    anota(motivo);
    g_ClsAdo().Cerrar();
}

// Why the connection failed, for the log and standard error; the user sees the login's own message.
void anotaSinConexion()
{
    QString motivo = kMsgSinConexion;
    const QList<adodb::Error>& errores = g_ClsAdo().conexion().errors();
    if (!errores.isEmpty())
        motivo += QStringLiteral(": ") + errores.first().Description;
    anota(motivo);
}

// Print jobs that a program ended half way left open never print: they leave the queue now. A
// failure costs nothing but the clean-up, so it is only logged.
void limpiaColaImpresion()
{
    try {
        const int borrados = abandonedjobs::cleanUp(g_ClsAdo().conexion());
        if (borrados > 0)
            g_ClsBitacora().Mandar_Log(QStringLiteral("Trabajos abiertos que se quitaron de la cola de impresión: %1").arg(borrados));
    } catch (const adodb::ComError& e) {
        g_ClsBitacora().Mandar_Log(QStringLiteral("No se pudo limpiar la cola de impresión: ") + e.description());
    }
}

} // namespace

frmLogin::frmLogin(const QStringList& argumentos, QWidget* parent)
    : QDialog(parent)
    , m_argumentos(argumentos)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Ingreso"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblLabels[0] = new QLabel(QStringLiteral("&Usuario:"), this);
    lblLabels[1] = new QLabel(QStringLiteral("&Contraseña:"), this);
    for (int i = 0; i < 2; ++i) {
        lblLabels[i]->setObjectName(QStringLiteral("lblLabels"));
        lblLabels[i]->setProperty("Index", i);
    }

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setToolTip(QStringLiteral("Nombre de usuario"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setToolTip(QStringLiteral("Contraseña sensitiva a mayusculas y minusculas"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);
    for (QLineEdit* box : {txtUserName, txtPassword}) {
        box->setMinimumWidth(200);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &frmLogin::txt_Change);
    }

    cmdOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);

    PicRojo = luz(this, "PicRojo", imagenes::Luz::Roja);
    PicAmarillo = luz(this, "PicAmarillo", imagenes::Luz::Amarilla);
    PicVerde = luz(this, "PicVerde", imagenes::Luz::Verde);
    PicAmarillo->hide();
    PicVerde->hide();

    lblEspera = new QLabel(this);
    lblEspera->setObjectName(QStringLiteral("lblEspera"));
    lblEspera->setWordWrap(true);
    lblEspera->hide();
    m_tmrEspera = new QTimer(this);
    m_tmrEspera->setObjectName(QStringLiteral("TmrEspera"));
    m_tmrEspera->setInterval(1000);
    connect(m_tmrEspera, &QTimer::timeout, this, &frmLogin::TmrEspera_Timer);
    connect(txtUserName, &QLineEdit::textChanged, this, [this] {
        if (m_tmrEspera->isActive())
            TmrEspera_Timer();
    });

    // The three lights share one place; exactly one shows at a time.
    auto* luces = new QGridLayout;
    luces->addWidget(PicRojo, 0, 0);
    luces->addWidget(PicAmarillo, 0, 0);
    luces->addWidget(PicVerde, 0, 0);

    auto* campos = new QGridLayout;
    campos->addWidget(lblLabels[0], 0, 0);
    campos->addWidget(txtUserName, 0, 1);
    campos->addWidget(lblLabels[1], 1, 0);
    campos->addWidget(txtPassword, 1, 1);
    auto* columnaCampos = new QVBoxLayout;
    columnaCampos->addStretch();
    columnaCampos->addLayout(campos);
    columnaCampos->addStretch();

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(luces);
    arriba->addSpacing(12);
    arriba->addLayout(columnaCampos, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdOK);
    botones->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(arriba);
    layout->addWidget(lblEspera);
    layout->addSpacing(6);
    layout->addLayout(botones);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtUserName->setFocus();
}

bool frmLogin::Form_Load()
{
    g_Argumentos = m_argumentos;

    g_ClsBitacora().inciar_log({.PArchivoLog = QStringLiteral("C:\\ZORVA.log"),
                                .PSistema = QStringLiteral("ZORVA"),
                                .PPrograma = nombrePrograma(),
                                .PVersion = QStringLiteral(ZORVA_VERSION_TEXT),
                                .PUsuario = QStringLiteral("Desconocido"),
                                .PCrearArchivo = false,
                                .Parchivo = false,
                                .PMsgBox = false,
                                .PDebug = false});

    g_ClsAdo().CClsBitacora = &g_ClsBitacora();
    bool conectado = false;
    bool cancelada = false;
    QString motivo;
    {
        // The window that shows a wait for another process's lock is gone before anything is said.
        const EsperaBase espera(g_ClsAdo().conexion());
        // Without both words there is no database to name.
        conectado = g_Argumentos.size() >= 2
            && g_ClsAdo().Conectar(g_Argumentos.at(0), g_Argumentos.at(1), QStringLiteral("vypjv_ok"),
                                   QStringLiteral("quorma3048"));
        if (conectado)
            motivo = actualizaEsquema();
        if (conectado && motivo.isEmpty())
            motivo = motivoArchivoClaves(false);
        // The start is accepted: what an earlier version left open to others is closed now.
        if (conectado && motivo.isEmpty())
            paths::keepPrivate(g_ClsAdo().conexion().filePath());
        if (conectado && motivo.isEmpty())
            limpiaColaImpresion();
        cancelada = espera.cancelada();
    }
    if (!conectado) {
        anotaSinConexion();
        ui::msgBox(kMsgSinConexion, ui::Critical);
        endProgram(1);
        return false;
    }
    if (cancelada) {
        anotaInicioCancelado();
        endProgram(0);
        return false;
    }
    if (!motivo.isEmpty()) {
        rehusaInicio(motivo);
        endProgram(1);
        return false;
    }
    return true;
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtUserName || watched == txtPassword)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString texto = key->text();
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (!control && !texto.isEmpty() && texto.at(0).isPrint() && texto.toUpper() != texto) {
            static_cast<QLineEdit*>(watched)->insert(texto.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::txt_Change()
{
    PicAmarillo->hide();
    PicRojo->show();
}

void frmLogin::Reinicia()
{
    txtUserName->clear();
    txtUserName->setFocus();
    txtPassword->clear();
}

void frmLogin::cmdOK_Click()
{
    const QString usuario = txtUserName->text();
    const QString contrasena = txtPassword->text();
    const QString condicion = QStringLiteral("Usuario='") + DuplicaComillas(usuario) + QLatin1Char('\'');

    adodb::Recordset rs;
    bool abierta = false;
    try {
        abierta = g_ClsAdo().Establece_consulta(
            rs, QStringLiteral("SELECT Usuario,Intentos,Estado_Empleado,Contraseña,ID_Empleado,Ultimo_Fallo FROM Empleado "
                               "WHERE ")
                    + condicion);
    } catch (const adodb::ComError&) {
        abierta = false;
    }
    if (!abierta) {
        ui::msgBox(kMsgConsultaFallida, ui::Critical, kTituloLogin);
        Reinicia();
        return;
    }
    if (rs.eof()) {
        ui::msgBox(QStringLiteral("El usuario es incorrecto, intente de nuevo"), ui::Information);
        Reinicia();
        return;
    }
    const QString estado = rs.value(QStringLiteral("Estado_Empleado")).toString();
    if (estado == QLatin1String("S")) {
        ui::msgBox(kMsgSuspendido, ui::Information);
        Reinicia();
        return;
    }
    if (estado == QLatin1String("N")) {
        ui::msgBox(QStringLiteral("El usuario ya no labora en la empresa, contacte al administrador"), ui::Information);
        Reinicia();
        return;
    }

    const qlonglong id = rs.value(QStringLiteral("ID_Empleado")).toLongLong();
    const QString guardada = rs.value(QStringLiteral("Contraseña")).toString();
    // While he waits, the password is not even looked at: a right one would end the wait.
    const QDateTime hasta =
        intentos_ingreso::EsperaHasta(rs.value(QStringLiteral("Intentos")), rs.value(QStringLiteral("Ultimo_Fallo")));
    rs.close();
    if (hasta.isValid()) {
        g_ClsBitacora().Mandar_Log(QStringLiteral("Ingreso de %1 rechazado sin revisar la contraseña: debe esperar hasta %2 "
                                                  "por sus intentos fallidos.")
                                       .arg(usuario, hasta.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        MuestraEspera(usuario, hasta);
        return;
    }

    bool igual = false;
    try {
        ui::WaitCursor espera;
        // A stored text that does not decipher to a password matches none, not even an empty one.
        const QString descifrada = guardada.isEmpty() ? QString() : DescifraContrasena(guardada);
        igual = !descifrada.isEmpty() && descifrada.toUpper() == contrasena.toUpper();
    } catch (const KeyFileError& e) {
        // Nobody could log in: the fault is the installation's, not the user's, so nothing is counted.
        ui::msgBox(e.message(), ui::Critical, kTituloLogin);
        return;
    } catch (const std::exception&) {
        igual = false;
    }

    if (igual)
        Acepta(usuario, condicion);
    else
        ContrasenaErronea(id, usuario, condicion);
}

void frmLogin::ContrasenaErronea(qlonglong idEmpleado, const QString& usuario, const QString& condicion)
{
    PicRojo->hide();
    PicAmarillo->show();
    const QString kInvalida = QStringLiteral("¡Contraseña invalida!");
    QString nota;
    if (const QString motivo = motivoArchivoClaves(true); !motivo.isEmpty()) {
        // Under a key file not yet proven an administrator's login would prove it: left uncounted,
        // his short password would be found by trying. Nobody else can come in under it.
        if (!archivoClavesSinProbar() || !esAdministrador(condicion)) {
            ui::msgBox(kInvalida + QStringLiteral("\n\n") + motivo, ui::Critical, kTituloLogin);
            txtPassword->setFocus();
            txtPassword->selectAll();
            return;
        }
        nota = QStringLiteral("\n\n") + schema::keyFileNotProvenCounted();
    }

    // The count is stored before anything is shown: ending the program while a box shows must
    // not take the attempt back.
    const intentos_ingreso::Fallo fallo = intentos_ingreso::Cuenta(idEmpleado);
    if (fallo.contado) {
        QString resultado;
        if (fallo.suspendido)
            resultado = QStringLiteral("; queda suspendido");
        else if (fallo.esperaHasta.isValid())
            resultado = QStringLiteral("; no se suspende, es el último que puede administrar: debe esperar %1 segundos")
                            .arg(intentos_ingreso::SegundosDeEspera(fallo.intentos));
        g_ClsBitacora().Mandar_Log(
            QStringLiteral("Contraseña invalida de %1 (intento %2)%3.").arg(usuario, QString::number(fallo.intentos), resultado));
    }

    ui::msgBox(kInvalida + nota, ui::Critical, kTituloLogin);
    txtPassword->setFocus();
    txtPassword->selectAll();
    // A failure that could not be counted is said, never passed over: the count is what stops
    // somebody guessing.
    if (!fallo.contado) {
        g_ClsAdo().Reporta_Error();
        return;
    }
    if (fallo.suspendido)
        ui::msgBox(kMsgSuspendido, ui::Critical, kTituloLogin);
    else if (fallo.esperaHasta.isValid())
        MuestraEspera(usuario, fallo.esperaHasta);
}

// The wait is the user's, not the window's: another user typed in the box may try at once.
void frmLogin::MuestraEspera(const QString& usuario, const QDateTime& hasta)
{
    m_usuarioEspera = usuario;
    m_esperaHasta = hasta;
    m_tmrEspera->start();
    TmrEspera_Timer();
}

void frmLogin::TmrEspera_Timer()
{
    const qint64 faltan = m_esperaHasta.isValid() ? appclock::now().secsTo(m_esperaHasta) : 0;
    if (faltan <= 0) {
        m_tmrEspera->stop();
        m_esperaHasta = QDateTime();
        m_usuarioEspera.clear();
        lblEspera->hide();
        lblEspera->clear();
        cmdOK->setEnabled(true);
        return;
    }
    const bool suyo = txtUserName->text().compare(m_usuarioEspera, Qt::CaseInsensitive) == 0;
    cmdOK->setEnabled(!suyo);
    lblEspera->setVisible(suyo);
    lblEspera->setText(QStringLiteral("Demasiados intentos fallidos de %1: espere %2 para volver a intentarlo.")
                           .arg(m_usuarioEspera, intentos_ingreso::TextoEspera(faltan)));
}

// While the key file is unproven a failed password is not counted, so a short one is soon found
// by trying; and under another installation's key file a stored password deciphers to whatever
// it happens to. Only an administrator may then come in, and only his login proves the key file
// (never one that another key file's kept value rules out). Refused: said, nothing written.
bool frmLogin::PuedeEntrar(const QString& condicion)
{
    adodb::Connection& conexion = g_ClsAdo().conexion();
    QString motivo;
    try {
        const schema::KeyFileMatch clave = schema::matchKeyFile(conexion);
        if (clave == schema::KeyFileMatch::Matches)
            return true;
        const adodb::Recordset rs =
            conexion.execute(QStringLiteral("SELECT ID_Empleado FROM Empleado WHERE ") + condicion);
        if (!rs.isNull() && !rs.eof() && administradores::EsAdministrador(conexion, rs.field(0).value().toLongLong()))
            return true;
        motivo = schema::keyFileNotProvenAdminsOnly(clave == schema::KeyFileMatch::RecordedForAnother);
    } catch (const KeyFileError& e) {
        motivo = e.message();
    } catch (const adodb::ComError&) {
        conexion.errors().clear();
        motivo = kMsgConsultaFallida;
    }
    ui::msgBox(motivo, ui::Critical, kTituloLogin);
    Reinicia();
    return false;
}

void frmLogin::Acepta(const QString& usuario, const QString& condicion)
{
    if (!PuedeEntrar(condicion))
        return;
    PicRojo->hide();
    PicVerde->show();
    adodb::Recordset ninguno;
    // A database that cannot take the new count could not take anything the user did either.
    if (!g_ClsAdo().Modificar(ninguno, QStringLiteral("Empleado"), QStringLiteral("Intentos=0"), condicion, false)) {
        PicVerde->hide();
        PicRojo->show();
        g_ClsAdo().Reporta_Error();
        return;
    }
    // An administrator's right password proves the key file: a database that has seen none
    // decipher learns it.
    try {
        schema::recordKeyFile(g_ClsAdo().conexion());
    } catch (const std::exception&) {
        g_ClsAdo().conexion().errors().clear();
    }

    adodb::Recordset rs;
    bool leido = false;
    qlonglong id = 0;
    try {
        if (g_ClsAdo().Establece_consulta(
                rs, QStringLiteral("SELECT ID_Empleado,Admin_Usuarios FROM Empleado WHERE ") + condicion)
            && !rs.eof()) {
            id = rs.value(QStringLiteral("ID_Empleado")).toLongLong();
            g_bAdminUsuarios = rs.value(QStringLiteral("Admin_Usuarios")).toInt() != 0;
            leido = true;
        }
    } catch (const adodb::ComError&) {
        leido = false;
    }
    // The rest of the program knows the employee by a 16-bit number: a key beyond it would grant
    // somebody else's rights.
    if (!leido || id < std::numeric_limits<qint16>::min() || id > std::numeric_limits<qint16>::max()) {
        g_bAdminUsuarios = false;
        PicVerde->hide();
        PicRojo->show();
        ui::msgBox(kMsgConsultaFallida, ui::Critical, kTituloLogin);
        Reinicia();
        return;
    }
    g_IdEmpleado = qint16(id);
    g_UsuarioActual = usuario;

    auto* principal = new MDIPrincipal;
    principal->MDIForm_Load();
    // Without a window manager to maximize it, the window still takes the whole screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        principal->setGeometry(screen->availableGeometry());
    principal->showMaximized();
    if (!m_descargado)
        Descarga();
}

void frmLogin::cmdCancel_Click()
{
    endProgram(0);
}

void frmLogin::reject()
{
    if (m_descargado) {
        QDialog::reject();
        return;
    }
    cmdCancel_Click();
}

void frmLogin::Descarga()
{
    m_descargado = true;
    hide();
    deleteLater();
}

void MuestraLogin(const QStringList& argumentos)
{
    auto* login = new frmLogin(argumentos);
    if (!login->Form_Load()) {
        login->deleteLater();
        return;
    }
    login->show();
    login->raise();
    login->activateWindow();
}
