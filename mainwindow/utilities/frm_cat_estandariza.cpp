/*
 * Runs one CorridaScript at a time and shows its outcome. CmdEjecutar_Click creates the run from
 * the program's connection and starts it. The thread's finished signal is queued to termina, which
 * takes the result, disposes of the run and fills the text box and the grid. A non-null m_corrida
 * is the running state: it blocks a second start, lets Detener act and makes done postpone the
 * close until termina performs it with the stored result.
 */
#include "mainwindow/utilities/frm_cat_estandariza.h"

#include "foundation/database/cls_ado.h"
#include "mainwindow/utilities/corrida_script.h"
#include "platform/grid/grid.h"
#include "platform/grid/recordset_fill.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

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
    // Ejecutar is the dialog's default button. The other two turn autoDefault off so that having
    // focus never makes them the default.
    CmdEjecutar->setDefault(true);
    CmdDetener = new QPushButton(QStringLiteral("&Detener"), Frame1);
    CmdDetener->setObjectName(QStringLiteral("CmdDetener"));
    CmdDetener->setAutoDefault(false);
    // Detener starts disabled; enCurso turns it on only while a run exists.
    CmdDetener->setEnabled(false);
    CmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), Frame1);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    CmdCerrar->setAutoDefault(false);
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    // The box is fixed to four text lines plus the frame and document margins on both sides. For
    // example, a line spacing of 16, a frame of 1 and a margin of 4 give 64 + 2 + 8 = 74 pixels.
    // The grid then takes the window's growth.
    txtResult->setFixedHeight(txtResult->fontMetrics().lineSpacing() * 4 + 2 * txtResult->frameWidth()
                              + int(txtResult->document()->documentMargin() * 2));
    sprResultados = new grid::Grid(this);
    sprResultados->setObjectName(QStringLiteral("sprResultados"));
    sprResultados->setAllLocked(true);

    auto* botones = new QVBoxLayout;
    botones->addWidget(CmdEjecutar);
    botones->addWidget(CmdDetener);
    botones->addWidget(CmdCerrar);
    botones->addStretch();
    auto* consulta = new QHBoxLayout(Frame1);
    consulta->addWidget(txtScript, 1);
    consulta->addLayout(botones);
    auto* ventana = new QVBoxLayout(this);
    // Spare height is shared 2:3 between the script frame and the grid; txtResult keeps its fixed
    // height.
    ventana->addWidget(Frame1, 2);
    ventana->addWidget(txtResult);
    ventana->addWidget(sprResultados, 3);
    resize(760, 560);

    setTabOrder(txtScript, CmdEjecutar);
    setTabOrder(CmdEjecutar, CmdDetener);
    setTabOrder(CmdDetener, CmdCerrar);
    setTabOrder(CmdCerrar, txtResult);
    setTabOrder(txtResult, sprResultados);

    connect(CmdEjecutar, &QPushButton::clicked, this, &FrmCatEstandariza::CmdEjecutar_Click);
    connect(CmdDetener, &QPushButton::clicked, this, &FrmCatEstandariza::CmdDetener_Click);
    // Cerrar goes through reject and so through done, which stops a running script before closing.
    connect(CmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

FrmCatEstandariza::~FrmCatEstandariza()
{
    // The program may end with the window open: the run is stopped and waited for.
    delete std::exchange(m_corrida, nullptr);
}

// The text goes to the database as it stands, on a connection of the run's own (CorridaScript).
// The outcome is judged by this run alone.
void FrmCatEstandariza::CmdEjecutar_Click()
{
    // A click during a run does nothing; one run at a time.
    if (m_corrida)
        return;
    txtResult->clear();
    sprResultados->setRowCount(0);
    sprResultados->setColumnCount(0);
    // Releases the previous run's rows before the new run starts.
    m_resultado = adodb::Recordset();
    try {
        m_corrida = new CorridaScript(g_ClsAdo().conexion(), txtScript->toPlainText(), this);
    } catch (const adodb::ComError& e) {
        // The connection could not be made: the run never began.
        g_ClsAdo().conexion().errors().clear();
        // With an empty error list, muestraErrores shows the exception's description alone.
        muestraErrores({}, e.description());
        // Emitted even though the run never started, so listeners see every attempt end.
        emit corridaTerminada();
        return;
    }
    // Queued, so termina runs on the window's thread after control returns to the event loop, not
    // during the thread's own finishing.
    connect(m_corrida, &QThread::finished, this, &FrmCatEstandariza::termina, Qt::QueuedConnection);
    enCurso(true);
    txtResult->setPlainText(QStringLiteral("Ejecutando el script..."));
    // The buttons and the message are set before start, so the window already shows the running
    // state when the thread begins.
    m_corrida->start();
}

void FrmCatEstandariza::CmdDetener_Click()
{
    // This only asks the run to stop; the outcome still arrives through finished and termina.
    if (m_corrida)
        m_corrida->detener();
}

void FrmCatEstandariza::done(int r)
{
    if (!m_corrida) {
        QDialog::done(r);
        return;
    }
    // The close is remembered with its result r; termina performs it once the stopped run has
    // ended.
    m_cerrarAlTerminar = true;
    m_resultadoCierre = r;
    m_corrida->detener();
}

void FrmCatEstandariza::enCurso(bool corre)
{
    // The focus goes from the button that is turned off to the one turned on, not down the window.
    QPushButton* apagado = corre ? CmdEjecutar : CmdDetener;
    QPushButton* encendido = corre ? CmdDetener : CmdEjecutar;
    encendido->setEnabled(true);
    if (apagado->hasFocus())
        encendido->setFocus();
    apagado->setEnabled(false);
    if (corre)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void FrmCatEstandariza::termina()
{
    // Clearing m_corrida first makes corriendo() false and makes a repeated call return at once.
    CorridaScript* corrida = std::exchange(m_corrida, nullptr);
    if (!corrida)
        return;
    // Waits until the thread has fully ended before reading its result. deleteLater then frees the
    // object from the event loop.
    corrida->wait();
    const CorridaScript::Resultado r = corrida->resultado();
    corrida->deleteLater();
    enCurso(false);
    g_ClsAdo().conexion().errors().clear();
    txtResult->clear();
    const QString aviso =
        r.deshecha ? QStringLiteral("El script dejó abierta una transacción: se deshizo lo que hizo dentro de ella.")
                   : QString();
    // A failed run shows its errors first and appends the rollback notice below them.
    if (!r.corrio) {
        muestraErrores(r.errores, r.fallo);
        if (r.deshecha)
            txtResult->appendPlainText(aviso);
    } else {
        txtResult->setPlainText(r.deshecha ? aviso : QStringLiteral("El script se corrio con exito!"));
        // Only an open recordset fills the grid; a script that returns no rows leaves it empty.
        if (!r.filas.isNull() && r.filas.isOpen()) {
            m_resultado = r.filas;
            grid::fillFromRecordset(*sprResultados, m_resultado, {.fitColumnWidths = true});
            // For example, 5000 rows returned and 1000 held gives "Se muestran las primeras 1000
            // de 5000 filas."
            if (r.filasDevueltas > m_resultado.recordCount())
                txtResult->appendPlainText(QStringLiteral("Se muestran las primeras %1 de %2 filas.")
                                               .arg(m_resultado.recordCount())
                                               .arg(r.filasDevueltas));
        }
    }
    emit corridaTerminada();
    // The flag is reset here, so a later run, started after reopening, does not close the window.
    if (std::exchange(m_cerrarAlTerminar, false))
        QDialog::done(m_resultadoCierre);
}

// Each error of the run on a line of its own, in the list's order.
void FrmCatEstandariza::muestraErrores(const QList<adodb::Error>& errores, const QString& fallo)
{
    QString texto;
    for (const adodb::Error& e : errores)
        texto += QChar(13) + e.Description;
    // `fallo` is used only when the list is empty.
    if (errores.isEmpty())
        texto = QChar(13) + fallo;
    txtResult->setPlainText(texto);
}
