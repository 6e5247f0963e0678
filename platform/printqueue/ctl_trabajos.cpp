/*
 * Opens, fills, closes and cancels print jobs kept in the ColaImpresion and Detallecolaimpresion
 * tables. Closing a job reads the open job and its lines, asks the print system where the ticket
 * goes, and lays the lines out into a temporary PDF. It then marks the job closed and runs the
 * caller's registro in one transaction, and only after that hands the PDF to the printer's queue
 * or stores it as a file. If the handover raises, a second transaction deletes the job and runs
 * registro.deshace, so a job that did not print leaves no closed record. m_aviso keeps the notice
 * from the last close.
 */
#include "platform/printqueue/ctl_trabajos.h"

#include "platform/printqueue/ticket_files.h"
#include "platform/printqueue/ticket_layout.h"
#include "platform/printqueue/ticket_printer.h"
#include "platform/printsystem/print_system.h"
#include "platform/printsystem/printer_options.h"
#include "platform/ui/wait_cursor.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// An open job as read from the database: the printer's name ('' when the job has no printer row),
// its lines in Linea order, and the paper options that are filled in after layout.
struct Trabajo {
    QString impresora;
    QStringList piezas;
    printsystem::Options opciones;  // for the paper the ticket was laid out on
};

// Where a closed job prints: the print system's queue, or a file when there is no queue to take it.
struct Destino {
    // True sends the ticket to the print system's queue; when false, porQueArchivo is shown to the
    // user beside the saved file's path.
    bool cola = false;
    QString porQueArchivo;  // why it goes to a file
};

// Quotes a text as an SQL string literal and doubles each single quote inside it, so ab'c becomes
// 'ab''c'.
QString comillas(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Every failure in this file is raised as an adodb::ComError, so callers that catch ComError see
// layout, printing and database failures alike.
[[noreturn]] void falla(const QString& descripcion)
{
    throw adodb::ComError(adodb::err::OperationNotAllowed, descripcion, QStringLiteral("CtlTrabajos"));
}

// Runs the work in one transaction: committed when it ends, rolled back when anything in it raises.
void enTransaccion(adodb::Connection& conexion, const std::function<void()>& trabajo)
{
    conexion.beginTrans();
    try {
        trabajo();
        conexion.commitTrans();
    } catch (...) {
        // Rolls back only while a transaction is still open, so a failure that already ended it is
        // passed on without a second rollback.
        if (conexion.inTransaction())
            conexion.rollbackTrans();
        throw;
    }
}

QString noAbierto(qint32 trabajo)
{
    return QStringLiteral("El trabajo de impresión %1 no está abierto").arg(trabajo);
}

QString tituloTrabajo(qint32 trabajo)
{
    return QStringLiteral("Ticket %1").arg(trabajo);
}

// Asks the print system for the printer's queue; raises when the queue cannot take a job now.
Destino buscaDestino(const QString& impresora)
{
    Destino destino;
    // With no printer name the print system is not asked at all, and the ticket is stored as a
    // file.
    if (impresora.isEmpty()) {
        destino.porQueArchivo = QStringLiteral("La impresora del ticket no tiene nombre");
        return destino;
    }
    printsystem::QueueState estado;
    {
        // The cursor is scoped to the question alone, because the print system may wait until its
        // own deadline before answering.
        ui::WaitCursor reloj;
        estado = printsystem::printSystem().queue(impresora);
    }
    switch (estado.answer) {
    case printsystem::QueueState::Answer::Ready:
        // The queue exists but would refuse the job, so this raises. The job is not closed yet,
        // because this runs before registra.
        if (!estado.accepting)
            falla(printsystem::queueText(impresora, estado));
        destino.cola = true;
        break;
    case printsystem::QueueState::Answer::Missing:
        destino.porQueArchivo = QStringLiteral("No hay una impresora del sistema llamada %1").arg(impresora);
        break;
    case printsystem::QueueState::Answer::NoPrintSystem:
        destino.porQueArchivo = QStringLiteral("No hay un sistema de impresión en este equipo para la impresora %1").arg(impresora);
        break;
    case printsystem::QueueState::Answer::NoAnswer:
        // A server that gives no answer raises instead of falling back to a file, since the queue
        // may well exist.
        falla(printsystem::queueText(impresora, estado));
    }
    return destino;
}

// Lays the pieces out on the ticket's paper into a PDF file; returns the options the print
// system needs for that paper.
printsystem::Options dibuja(const QStringList& piezas, const QString& pdf, qint32 trabajo)
{
    bool escrito = false;
    QPageLayout papel;
    {
        QPdfWriter impresora(pdf);
        impresora.setTitle(tituloTrabajo(trabajo));
        escrito = ticketlayout::imprime(ticketlayout::compone(piezas), impresora);
        papel = impresora.pageLayout();
    }
    // An empty file counts as a failed layout even when imprime reported success.
    if (!escrito || QFileInfo(pdf).size() == 0)
        falla(QStringLiteral("No se pudo preparar el ticket del trabajo %1").arg(trabajo));
    return printsystem::optionsOf(papel);
}

Trabajo lee(adodb::Connection& conexion, qint32 trabajo)
{
    const QString id = QString::number(trabajo);
    adodb::Recordset rs = conexion.execute(
        QStringLiteral("SELECT IFNULL(I.Nombre_Impresora,'') FROM ColaImpresion C LEFT JOIN Impresora I ON"
                       " I.ID_Impresora=C.ID_Impresora WHERE C.Cerrado=0 AND C.ID_Trabajo=")
        + id);
    // No row means there is no open job with that number: it is closed, it was cancelled, or it
    // never existed.
    if (rs.isNull() || rs.eof())
        falla(noAbierto(trabajo));
    Trabajo leido;
    leido.impresora = rs.field(0).value().toString();
    for (adodb::Recordset p = conexion.execute(
             QStringLiteral("SELECT Texto FROM Detallecolaimpresion WHERE ID_Trabajo=") + id + QStringLiteral(" ORDER BY Linea"));
         !p.eof(); p.moveNext())
        leido.piezas << p.field(0).value().toString();
    return leido;
}

// Prints the laid-out ticket where it goes; returns what the user should know although it printed.
QString entrega(const adodb::Connection& conexion, qint32 trabajo, const Destino& destino, const QString& pdf,
                const Trabajo& leido)
{
    if (!destino.cola) {
        QString motivo;
        // store moves the PDF into the ticket folder. On success the reason and the path become
        // the notice for the user.
        const QString archivo = ticketfiles::store(pdf, conexion, trabajo, &motivo);
        if (archivo.isEmpty())
            falla(destino.porQueArchivo + QStringLiteral(", y el ticket no se pudo guardar en ") + ticketfiles::folder(conexion)
                  + QStringLiteral(": ") + motivo);
        return destino.porQueArchivo + QStringLiteral(": el ticket se guardó en ") + archivo;
    }
    printsystem::JobFate suerte;
    {
        ui::WaitCursor reloj;
        suerte = printsystem::printSystem().submit(leido.impresora, tituloTrabajo(trabajo), pdf, leido.opciones);
    }
    const QString texto = printsystem::fateText(leido.impresora, suerte);
    // Only Refused and NoAnswer raise, which makes CerrarTrabajo undo the close. Printed, Queued
    // and Held return their text as a notice.
    if (suerte.fate == printsystem::Fate::Refused || suerte.fate == printsystem::Fate::NoAnswer)
        falla(texto);
    return texto;
}

} // namespace

// The printer's id arrives as a double and is truncated, so 3.9 becomes 3. The new id is read with
// last_insert_rowid on the same connection. Fecha is the local time of opening.
qint32 CtlTrabajos::AbrirTrabajo(const QString& tipo, double impresora, const QString& usuario)
{
    m_conexion.execute(QStringLiteral("INSERT INTO ColaImpresion (Tipo, ID_Impresora, Usuario, Fecha, Cerrado) VALUES (")
                       + comillas(tipo) + QLatin1Char(',') + QString::number(qint64(impresora)) + QLatin1Char(',')
                       + comillas(usuario) + QStringLiteral(",datetime('now','localtime'),0)"));
    return m_conexion.execute(QStringLiteral("SELECT last_insert_rowid()")).field(0).value().toInt();
}

void CtlTrabajos::AgregarLinea(qint32 trabajo, const QString& texto)
{
    const long filas = m_conexion.executeBound(
        QStringLiteral("INSERT INTO Detallecolaimpresion (ID_Trabajo, Linea, Texto) SELECT ID_Trabajo,"
                       " (SELECT IFNULL(MAX(Linea),0)+1 FROM Detallecolaimpresion WHERE ID_Trabajo=?1), ?2"
                       " FROM ColaImpresion WHERE Cerrado=0 AND ID_Trabajo=?1"),
        {trabajo, texto});
    if (filas != 1)
        falla(noAbierto(trabajo));
}

void CtlTrabajos::registra(qint32 trabajo, const Registro& registro)
{
    enTransaccion(m_conexion, [&] {
        long filas = 0;
        // Matches an open job only. A job closed in the meantime gives 0 rows, which raises and
        // rolls back, so the registro callback never runs for it.
        m_conexion.execute(QStringLiteral("UPDATE ColaImpresion SET Cerrado=1 WHERE Cerrado=0 AND ID_Trabajo=%1").arg(trabajo), &filas);
        if (filas != 1)
            falla(noAbierto(trabajo));
        if (registro.registra)
            registro.registra();
    });
}

// Undoes a registra whose printing failed: it deletes the job's lines and row, and runs
// registro.deshace, all in one transaction.
void CtlTrabajos::deshace(qint32 trabajo, const Registro& registro)
{
    const QString id = QString::number(trabajo);
    enTransaccion(m_conexion, [&] {
        m_conexion.execute(QStringLiteral("DELETE FROM Detallecolaimpresion WHERE ID_Trabajo=") + id);
        m_conexion.execute(QStringLiteral("DELETE FROM ColaImpresion WHERE ID_Trabajo=") + id);
        if (registro.deshace)
            registro.deshace();
    });
}

// Reading, finding the destination and laying out the ticket all happen before anything is
// written, so a failure in them leaves the job open.
void CtlTrabajos::CerrarTrabajo(qint32 trabajo)
{
    m_aviso.clear();
    // Taking the registro clears m_registro, so each registro serves one close at most, even a
    // close that fails.
    const Registro registro = std::exchange(m_registro, Registro());
    Trabajo leido = lee(m_conexion, trabajo);
    const Destino destino = buscaDestino(leido.impresora);
    // The folder, and any PDF still inside it, is removed when this method returns, however it
    // returns.
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        falla(QStringLiteral("No se pudo preparar el ticket del trabajo %1").arg(trabajo));
    const QString pdf = carpeta.filePath(QStringLiteral("ticket.pdf"));
    leido.opciones = dibuja(leido.piezas, pdf, trabajo);
    registra(trabajo, registro);
    try {
        m_aviso = entrega(m_conexion, trabajo, destino, pdf, leido);
    } catch (const adodb::ComError& e) {
        try {
            // If the undo also fails, one error carrying both descriptions replaces the original
            // one.
            deshace(trabajo, registro);
        } catch (const adodb::ComError& otro) {
            falla(e.description() + QStringLiteral(". No se pudo quitar el trabajo de la cola: ") + otro.description());
        }
        throw;
    }
}

// Deletes the lines first and then the job, without a transaction, and for a closed job as well as
// an open one, since neither statement checks Cerrado.
void CtlTrabajos::CancelarTrabajo(qint32 trabajo)
{
    const QString id = QString::number(trabajo);
    try {
        m_conexion.execute(QStringLiteral("DELETE FROM Detallecolaimpresion WHERE ID_Trabajo=") + id);
        m_conexion.execute(QStringLiteral("DELETE FROM ColaImpresion WHERE ID_Trabajo=") + id);
    } catch (const adodb::ComError&) {
        // The job stays open, and an open job never prints.
    }
}
