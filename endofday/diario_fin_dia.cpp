/*
 * Implements the end-of-day journal on the gateway's shared connection. creaCorrida opens a run
 * and takes a snapshot of the active terminals. corridaPendiente finds the newest unfinished run
 * so it can be resumed. terminales reads back each terminal's state, digests and errors, which the
 * phases use to choose what to do next. The anota and marca writers move a terminal through
 * fetched, collected and pushed and record digests, counts and error text. lineasDeCierre turns
 * what the journal holds into the closing box's lines.
 */
#include "endofday/diario_fin_dia.h"

#include "endofday/archivo_terminal.h"
#include "endofday/copias_guardadas.h"
#include "endofday/escritura_fin_dia.h"
#include "endofday/fecha_trabajo.h"
#include "foundation/database/cls_ado.h"
#include "platform/clock/clock.h"

#include <QFileInfo>

namespace findia::diario {

namespace {

adodb::Connection& conexion()
{
    return g_ClsAdo().conexion();
}

QString ahora()
{
    // Timestamps are stored as "yyyy-MM-dd HH:mm:ss" text, which sorts in time order.
    return appclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// asignacion is spliced into the SQL as text and must hold exactly one '?'. Parameters bind by
// position, so valor goes first, then the run key and the terminal key.
void actualizaTerminal(qint64 corrida, qint64 terminal, const QString& asignacion, const QVariant& valor)
{
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayTerminal SET ") + asignacion
                                + QStringLiteral(" WHERE RunId=? AND TerminalId=?"),
                            {valor, corrida, terminal});
}

} // namespace

std::optional<CorridaDiario> corridaPendiente(const QString& dirTermBD)
{
    // When several runs are unfinished, only the one with the largest RunId is returned. A null or
    // empty recordset gives nullopt.
    adodb::Recordset rs = conexion().execute(QStringLiteral(
        "SELECT RunId, OldDate, NewDate, State FROM EndOfDayRun WHERE State<>'finished' ORDER BY RunId DESC LIMIT 1"));
    if (rs.isNull() || rs.eof())
        return std::nullopt;
    CorridaDiario pendiente;
    pendiente.corrida.idCorrida = rs.value(QStringLiteral("RunId")).toLongLong();
    pendiente.corrida.fechaAnterior = rs.value(QStringLiteral("OldDate")).toString();
    pendiente.corrida.fechaNueva = rs.value(QStringLiteral("NewDate")).toString();
    // The terminals' folder is not stored in the journal; the caller's current one is used to
    // build every path.
    pendiente.corrida.dirTermBD = dirTermBD;
    pendiente.estado = rs.value(QStringLiteral("State")).toString();
    return pendiente;
}

qint64 creaCorrida(const QString& fechaAnterior, const QString& fechaNueva, const QString& usuario)
{
    adodb::Connection& db = conexion();
    EscrituraFinDia escritura;
    db.executeBound(QStringLiteral("INSERT INTO EndOfDayRun (OldDate, NewDate, State, StartedAt, UserName) "
                                   "VALUES (?, ?, 'started', ?, ?)"),
                    {fechaAnterior, fechaNueva, ahora(), usuario});
    // The new run's key is read back as the largest RunId in the table, within the same unit of
    // work as the insert.
    const qint64 id = db.execute(QStringLiteral("SELECT MAX(RunId) FROM EndOfDayRun")).field(0).value().toLongLong();
    // Only terminals with Estado_Terminal 'A' at this moment get a row, each 'pending'. A terminal
    // activated later is not part of this run.
    db.executeBound(QStringLiteral("INSERT INTO EndOfDayTerminal (RunId, TerminalId, TerminalName, MenuId, State) "
                                   "SELECT ?, ID_Terminal, Nombre_Terminal, ID_Menu, 'pending' FROM Terminal "
                                   "WHERE Estado_Terminal='A'"),
                    {id});
    escritura.confirma();
    return id;
}

QList<TerminalDiario> terminales(const CorridaFinDia& corrida, bool porMenu)
{
    // Active is computed at read time, so a terminal set inactive after the run began reads false
    // here. ORDER BY takes one of two fixed strings.
    adodb::Recordset rs = conexion().execute(
        QStringLiteral("SELECT e.TerminalId, e.TerminalName, e.MenuId, e.State, e.Digest, e.RowsRefused, e.ErrorText, "
                       "e.PushError, e.PushDigest, EXISTS (SELECT 1 FROM Terminal t WHERE t.ID_Terminal=e.TerminalId "
                       "AND t.Estado_Terminal='A') AS Active FROM EndOfDayTerminal e WHERE e.RunId=%1 ORDER BY %2")
            .arg(corrida.idCorrida)
            .arg(porMenu ? QStringLiteral("e.MenuId, e.TerminalId") : QStringLiteral("e.TerminalId")));
    QList<TerminalDiario> lista;
    for (; !rs.eof(); rs.moveNext()) {
        TerminalDiario t;
        t.terminal.ID_Terminal = rs.value(QStringLiteral("TerminalId")).toLongLong();
        t.terminal.Nombre_Terminal = rs.value(QStringLiteral("TerminalName")).toString();
        t.terminal.ID_Menu = rs.value(QStringLiteral("MenuId"));
        // Paths are built only when the name draws no objection. Otherwise carpetaLocal and
        // rutaCompartida stay empty.
        if (MotivoNombreTerminal(t.terminal.Nombre_Terminal).isEmpty()) {
            t.terminal.carpetaLocal = CarpetaLocalTerminal(t.terminal.Nombre_Terminal);
            t.terminal.rutaCompartida = RutaCompartida(t.terminal.Nombre_Terminal, corrida.dirTermBD);
        }
        t.estado = rs.value(QStringLiteral("State")).toString();
        t.huella = rs.value(QStringLiteral("Digest")).toString();
        // NULL columns read as 0 or as an empty string.
        t.rechazadas = rs.value(QStringLiteral("RowsRefused")).toInt();
        t.activa = rs.value(QStringLiteral("Active")).toBool();
        t.error = rs.value(QStringLiteral("ErrorText")).toString();
        t.errorEnvio = rs.value(QStringLiteral("PushError")).toString();
        t.huellaEnvio = rs.value(QStringLiteral("PushDigest")).toString();
        lista << t;
    }
    return lista;
}

namespace {

// The working date of the database a terminal holds: the one the last run that sent it one
// advanced to. When the journal knows of none, it has held it since before the first day closed
// with it (a terminal left without its database night after night still sells on that one).
QString fechaDeSuBase(const CorridaFinDia& corrida, qint64 terminal)
{
    // First choice is the NewDate of the latest other run that pushed this terminal. Failing that,
    // it is the OldDate of the earliest run that listed it. For example, pushed in run 7, which
    // advanced to date D, gives D. If it was never pushed and first appeared in a run closing date
    // C, the result is C.
    const adodb::Recordset rs = conexion().execute(
        QStringLiteral("SELECT IFNULL((SELECT r.NewDate FROM EndOfDayTerminal t JOIN EndOfDayRun r ON r.RunId=t.RunId "
                       "WHERE t.TerminalId=%1 AND t.State='pushed' AND t.RunId<>%2 ORDER BY t.RunId DESC LIMIT 1), "
                       "(SELECT r.OldDate FROM EndOfDayTerminal t JOIN EndOfDayRun r ON r.RunId=t.RunId "
                       "WHERE t.TerminalId=%1 ORDER BY t.RunId LIMIT 1))")
            .arg(terminal)
            .arg(corrida.idCorrida));
    const QVariant fecha = rs.isNull() || rs.eof() ? QVariant() : rs.field(0).value();
    // A terminal the journal does not know at all falls back to the date this run closes.
    return fecha.isNull() ? corrida.fechaAnterior : fecha.toString();
}

// The terminal never had a database: none on its share now, and neither the journal nor the
// central sales know of one (none fetched from it or sent to it, no order collected from it).
bool nuncaTuvoBase(const TerminalDiario& t)
{
    const QString ruta = t.terminal.rutaCompartida;
    // An empty path, or anything at the share path (including a link whose target is gone), counts
    // as having a database.
    if (ruta.isEmpty() || QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink())
        return false;
    adodb::PreparedStatement consulta(
        conexion(), QStringLiteral("SELECT EXISTS (SELECT 1 FROM EndOfDayTerminal WHERE TerminalId=?1 AND (Digest IS NOT NULL "
                                   "OR PushDigest IS NOT NULL OR State='pushed')) OR EXISTS (SELECT 1 FROM Comanda "
                                   "WHERE ID_Terminal_Origen=?1)"));
    const QVariantList fila = consulta.firstRow({t.terminal.ID_Terminal});
    // A query that returns no row is read as the terminal having had a database.
    return !fila.isEmpty() && !fila[0].toBool();
}

} // namespace

QString lineasDeCierre(const CorridaFinDia& corrida, bool seEnciende)
{
    QString texto;
    for (const TerminalDiario& t : terminales(corrida)) {
        if (!t.activa)
            continue;
        // Each stored error line becomes its own closing line, and any push error is added after
        // them.
        QStringList motivos = t.error.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!t.errorEnvio.isEmpty())
            motivos << t.errorEnvio;
        // A default reason is added only when no text was recorded. A terminal left collected or
        // absent was not sent its database; any other unpushed state means it was not collected.
        if (motivos.isEmpty() && t.estado != QLatin1String(kEnviada))
            motivos << (t.estado == QLatin1String(kRecogidaTerminal) || t.estado == QLatin1String(kAusente)
                            ? QStringLiteral("no se le envió su base de datos")
                            : QStringLiteral("no se recogió"));
        // Restarted with the others, it sells on its old database, under that database's date.
        if (seEnciende && t.estado != QLatin1String(kEnviada))
            motivos << (nuncaTuvoBase(t)
                            ? QStringLiteral("no tiene base de datos todavía: recibirá una en el próximo fin de día")
                            : QStringLiteral("sigue trabajando con la base de datos del día ")
                                  + FechaTrabajoLegible(fechaDeSuBase(corrida, t.terminal.ID_Terminal))
                                  + QStringLiteral(": sus ventas se recogerán con esa fecha en el próximo fin de día"));
        // A terminal with two error lines and a push error yields three lines, each starting with
        // its name.
        for (const QString& motivo : motivos)
            texto += QStringLiteral("\r\n") + t.terminal.Nombre_Terminal + QLatin1Char(' ') + motivo;
    }
    // Refused rows wait in the copies kept aside, this run's and earlier ones'.
    return texto + LineasCopiasGuardadas();
}

void marcaTerminal(qint64 corrida, qint64 terminal, const QString& estado)
{
    actualizaTerminal(corrida, terminal, QStringLiteral("State=?"), estado);
}

void anotaHuella(qint64 corrida, qint64 terminal, const QString& huella)
{
    // Recording the digest also sets the state to fetched and clears any earlier error, so a
    // retried fetch that succeeds leaves no stale reason.
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayTerminal SET Digest=?, State='fetched', ErrorText=NULL "
                                           "WHERE RunId=? AND TerminalId=?"),
                            {huella, corrida, terminal});
}

void anotaMedidas(qint64 corrida, qint64 terminal, const QString& medidas)
{
    actualizaTerminal(corrida, terminal, QStringLiteral("Measures=?"), medidas);
}

void anotaRecoleccion(qint64 corrida, qint64 terminal, const ResultadoRecoleccion& r)
{
    // This sets the state to collected and stores the counts. RowsRefused is what terminales later
    // reads into rechazadas, and ErrorText is cleared here too.
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayTerminal SET State='collected', RowsInserted=?, "
                                           "RowsUpdated=?, RowsRefused=?, ErrorText=NULL WHERE RunId=? AND TerminalId=?"),
                            {r.insertadas, r.actualizadas, r.rechazadas, corrida, terminal});
}

void anotaHuellaEnvio(qint64 corrida, qint64 terminal, const QString& huella, qint64 folio)
{
    // On disk before the share's database is replaced, so that a start after a power loss knows it.
    EscrituraFinDia escritura(true);
    // ItemFolioSent is stored with the digest, so a resumed push that finds this digest on the
    // share is marked pushed without being rebuilt.
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayTerminal SET PushDigest=?, ItemFolioSent=? WHERE RunId=? AND TerminalId=?"),
                            {huella, folio, corrida, terminal});
    escritura.confirma();
}

void anotaEnvio(qint64 corrida, qint64 terminal)
{
    // Clearing PushError means a failed attempt followed by a successful one leaves no reason
    // among the closing lines.
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayTerminal SET State='pushed', PushError=NULL WHERE RunId=? AND TerminalId=?"),
                            {corrida, terminal});
}

void anotaErrorEnvio(qint64 corrida, qint64 terminal, const QString& texto)
{
    actualizaTerminal(corrida, terminal, QStringLiteral("PushError=?"), texto);
}

void anotaError(qint64 corrida, qint64 terminal, const QString& texto)
{
    actualizaTerminal(corrida, terminal, QStringLiteral("ErrorText=?"), texto);
}

void marcaCorrida(qint64 corrida, const QString& estado)
{
    // estado is bound twice: once as the new state and once for the CASE. FinishedAt is stamped
    // only when the state becomes 'finished'; any other state keeps its previous value.
    conexion().executeBound(QStringLiteral("UPDATE EndOfDayRun SET State=?, FinishedAt=CASE WHEN ?='finished' "
                                           "THEN ? ELSE FinishedAt END WHERE RunId=?"),
                            {estado, estado, ahora(), corrida});
}

} // namespace findia::diario
