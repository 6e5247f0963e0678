/*
 * Keeps copies of terminal files that left rows refused and tries them again in later runs.
 * GuardaCopiaRechazada copies the file beside itself under a dated name and records it in
 * EndOfDayKeptCopy, keyed by its path relative to the application folder, with its digest and
 * state. ReintentaCopiasGuardadas finds kept copies on disk, collects each again inside its own
 * end-of-day write and records the outcome. LineasCopiasGuardadas turns the waiting records whose
 * files still exist into lines of text.
 */
#include "endofday/copias_guardadas.h"

#include "endofday/archivo_terminal.h"
#include "endofday/copia_adjunta.h"
#include "endofday/copia_archivo.h"
#include "endofday/escritura_fin_dia.h"
#include "endofday/falla_paso.h"
#include "endofday/punto_falla.h"
#include "foundation/database/cls_ado.h"
#include "foundation/log/bitacora.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace findia {

namespace {

const QRegularExpression& patronCopia()
{
    // Group 1 is the eight-digit closing date; group 2 is the optional number added when the plain
    // name was taken.
    static const QRegularExpression patron(QStringLiteral("^Zorva_Terminal_(\\d{8})(?:_(\\d+))?\\.mdb$"));
    return patron;
}

// The accounts shown in the box; the record keeps them all.
constexpr int kCuentasMostradas = 10;

adodb::Connection& central()
{
    return g_ClsAdo().conexion();
}

QString relativa(const QString& ruta)
{
    // The stored name is relative, so LineasCopiasGuardadas joins it back onto the same folder.
    return QDir(paths::appFolder()).relativeFilePath(ruta);
}

// The digest of the file at ruta, read without following a link; "" when it cannot be read.
QString huellaDe(const QString& ruta)
{
    // O_NOFOLLOW makes the open fail on a link, so a link yields the empty digest; callers treat
    // "" as unreadable.
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QString();
    const QString huella = HuellaDescriptor(fd);
    ::close(fd);
    return huella;
}

struct Registro {
    qint64 corrida = 0;     // the last run that tried it
    qint64 terminal = 0;
    QString huella;
    QString estado;
    qint64 guardadaEn = 0;  // the run that wrote it
};

std::optional<Registro> registroDe(const QString& archivo)
{
    adodb::PreparedStatement consulta(central(), QStringLiteral("SELECT RunId, TerminalId, Digest, State, KeptByRun "
                                                                "FROM EndOfDayKeptCopy WHERE FileName=?"));
    const QVariantList fila = consulta.firstRow({archivo});
    if (fila.isEmpty())
        return std::nullopt;
    return Registro{fila[0].toLongLong(), fila[1].toLongLong(), fila[2].toString(), fila[3].toString(), fila[4].toLongLong()};
}

// What a try of the copy left: collected when nothing was refused, waiting otherwise (or when it
// could not be read: error says why). escrita: this run wrote the file.
void registra(const QString& archivo, qint64 idTerminal, const QString& terminal, const QString& fecha, qint64 idCorrida,
              bool escrita, const QString& huella, const RecogidaTerminal* r, const QString& error = QString())
{
    // A try counts as collected only with a result, no refused rows and no error; a try that threw
    // passes r as null and so stays waiting.
    const bool recogida = r && r->rechazadas.isEmpty() && error.isEmpty();
    // Refused groups are joined by line breaks and accounts by ", ", the separators that
    // LineasCopiasGuardadas splits on.
    const QStringList grupos = r ? r->gruposRechazos() : QStringList();
    // There is one row per FileName, and a later try overwrites it. KeptByRun keeps its old value
    // when this call did not write the file, so the run that saved it stays known. Terminal 0 is
    // stored as NULL.
    central().executeBound(
        QStringLiteral("INSERT INTO EndOfDayKeptCopy (FileName, TerminalId, TerminalName, ClosedDate, RunId, KeptByRun, Digest, State, "
                       "RowsRefused, Refused, Accounts, ErrorText, CheckedAt) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) "
                       "ON CONFLICT (FileName) DO UPDATE SET TerminalId=excluded.TerminalId, TerminalName=excluded.TerminalName, "
                       "ClosedDate=excluded.ClosedDate, RunId=excluded.RunId, KeptByRun=IFNULL(excluded.KeptByRun, KeptByRun), "
                       "Digest=excluded.Digest, State=excluded.State, RowsRefused=excluded.RowsRefused, Refused=excluded.Refused, "
                       "Accounts=excluded.Accounts, ErrorText=excluded.ErrorText, CheckedAt=excluded.CheckedAt"),
        {archivo, idTerminal == 0 ? QVariant() : QVariant(idTerminal), terminal, fecha, idCorrida,
         escrita ? QVariant(idCorrida) : QVariant(), huella,
         QLatin1String(recogida ? "collected" : "waiting"), r ? int(r->rechazadas.size()) : 0,
         grupos.isEmpty() ? QVariant() : QVariant(grupos.join(QLatin1Char('\n'))),
         r && !r->cuentasPendientes.isEmpty() ? QVariant(r->cuentasPendientes.join(QStringLiteral(", "))) : QVariant(),
         error.isEmpty() ? QVariant() : QVariant(error), appclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

struct Hallada {
    QString ruta;
    QString terminal;
    QString fecha;
};

// The kept copies in the folders of the terminals (any state) and of those recorded before.
QList<Hallada> copiasEnDisco()
{
    QStringList nombres;
    // Names still recorded in EndOfDayKeptCopy are added to the terminals' own, so copies of a
    // terminal no longer listed are still found.
    for (adodb::Recordset rs = central().execute(QStringLiteral(
             "SELECT Nombre_Terminal FROM Terminal UNION SELECT TerminalName FROM EndOfDayKeptCopy ORDER BY 1"));
         !rs.eof(); rs.moveNext())
        nombres << rs.field(0).text();
    QList<Hallada> halladas;
    for (const QString& nombre : std::as_const(nombres)) {
        if (!MotivoNombreTerminal(nombre).isEmpty())
            continue;
        const QDir carpeta(CarpetaLocalTerminal(nombre));
        // The wildcard lets through names that the pattern then rejects, such as one with letters
        // in place of the date; links are left out.
        for (const QString& archivo : carpeta.entryList({QStringLiteral("Zorva_Terminal_*.mdb")}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
            const QRegularExpressionMatch m = patronCopia().match(archivo);
            if (m.hasMatch())
                halladas << Hallada{carpeta.filePath(archivo), nombre, m.captured(1)};
        }
    }
    return halladas;
}

qint64 terminalDeNombre(const QString& nombre)
{
    // MIN picks one ID when several terminals share the name; with none, it yields a NULL row,
    // read as 0.
    adodb::PreparedStatement consulta(central(), QStringLiteral("SELECT MIN(ID_Terminal) FROM Terminal WHERE Nombre_Terminal=?"));
    const QVariantList fila = consulta.firstRow({nombre});
    return fila.isEmpty() ? 0 : fila[0].toLongLong();
}

void reintenta(const Hallada& h, qint64 idCorrida)
{
    const QString archivo = relativa(h.ruta);
    const QString huella = huellaDe(h.ruta);
    const std::optional<Registro> antes = registroDe(archivo);
    // A copy is skipped only when its bytes are the recorded ones and it was either collected or
    // already tried in this run; a changed, unrecorded or unreadable copy is tried.
    if (antes && !huella.isEmpty() && antes->huella == huella
        && (antes->estado == QLatin1String("collected") || antes->corrida == idCorrida))
        return;
    // The recorded terminal wins over a lookup by name, which gives 0 for a terminal no longer
    // listed.
    const qint64 idTerminal = antes && antes->terminal != 0 ? antes->terminal : terminalDeNombre(h.terminal);
    try {
        // This is thrown inside the try, so an unreadable copy is recorded as waiting with this
        // error like any other failure.
        if (huella.isEmpty())
            throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No se pudo leer la copia guardada ") + h.ruta);
        // Attached before the transaction: SQLite allows no other way.
        const CopiaAdjunta adjunta(central().handle(), h.ruta);
        EscrituraFinDia escritura;
        const RecogidaTerminal r =
            RecogeVentasCopia(h.terminal, idTerminal, h.ruta, h.fecha, OpcionesRecogida{ModoRecogida::Reintento, idCorrida});
        // The record is written inside the same write as the collected rows, so it is confirmed
        // only together with them.
        registra(archivo, idTerminal, h.terminal, h.fecha, idCorrida, false, huella, &r);
        puntofalla::pasa(QStringLiteral("reintento:registrado"));
        escritura.confirma();
        EscribeBitacora(QStringLiteral("Copia guardada ") + h.ruta
                        + (r.rechazadas.isEmpty() ? QStringLiteral(": ya no tiene filas sin recoger")
                                                  : QStringLiteral(": %1 filas siguen rechazadas").arg(r.rechazadas.size())));
    } catch (const FallaPaso& f) {
        // The copy stays waiting with the failure's text, so the next run, with another run ID,
        // tries it again.
        registra(archivo, idTerminal, h.terminal, h.fecha, idCorrida, false, huella, nullptr, f.descripcion());
        EscribeBitacora(QStringLiteral("Copia guardada ") + h.ruta + QStringLiteral(": ") + f.descripcion());
    }
}

} // namespace

QString GuardaCopiaRechazada(const QString& rutaCopia, const RecogidaTerminal& r, qint64 idTerminal, const QString& fechaCierre,
                             qint64 idCorrida)
{
    const QDir carpeta = QFileInfo(rutaCopia).dir();
    const QString huella = huellaDe(rutaCopia);
    const QString base = QStringLiteral("Zorva_Terminal_") + fechaCierre;
    // The loop has no upper bound: it ends at the first name that is free or may hold this copy.
    // Example: when the plain name holds another copy from an earlier run, the next try is the
    // name ending in "_2".
    for (int n = 1;; ++n) {
        const QString nombre = base + (n == 1 ? QString() : QStringLiteral("_%1").arg(n)) + QStringLiteral(".mdb");
        const QString destino = carpeta.filePath(nombre);
        const QFileInfo info(destino);
        bool escribe = true;
        // exists() follows a link, so a dangling link is caught only by isSymLink.
        if (info.exists() || info.isSymLink()) {
            // A folder or a link in the way: another name.
            if (!info.isFile() || info.isSymLink())
                continue;
            // An unreadable existing file has the empty digest and never counts as the same bytes.
            const QString existente = huellaDe(destino);
            const std::optional<Registro> registro = registroDe(relativa(destino));
            // The same bytes are kept already. Another copy is never overwritten, except one this
            // run kept of this terminal, untouched since: it gives way to the later one.
            if (!existente.isEmpty() && existente == huella)
                escribe = false;
            else if (!registro || registro->guardadaEn != idCorrida || registro->terminal != idTerminal || registro->huella != existente)
                continue;
        }
        if (escribe) {
            try {
                CopiaArchivoLocal(rutaCopia, destino);
            } catch (const FallaPaso& f) {
                const QString texto = QStringLiteral("No se pudo guardar la copia con las filas rechazadas ") + nombre
                                      + QStringLiteral(": ") + f.descripcion();
                // The copy goes to the server's own folder: no room there is no fault of the terminal's.
                if (f.esSinEspacio())
                    throw FallaPaso::servidorLleno(QStringLiteral("No hay espacio en la carpeta de datos del servidor. ") + texto
                                                   + QLatin1Char('.'));
                // Any other failure keeps its number and gains the name that was being written.
                throw FallaPaso(f.numero(), texto);
            }
        }
        // The record is refreshed whether the file was written or found already there; with
        // escribe false, the earlier KeptByRun is kept.
        registra(relativa(destino), idTerminal, r.terminal, fechaCierre, idCorrida, escribe, huella, &r);
        return destino;
    }
}

void ReintentaCopiasGuardadas(qint64 idCorrida)
{
    // reintenta records each copy's own FallaPaso, so one failing copy does not stop the rest; any
    // other exception does.
    for (const Hallada& h : copiasEnDisco())
        reintenta(h, idCorrida);
}

QString LineasCopiasGuardadas()
{
    QString texto;
    for (adodb::Recordset rs = central().execute(QStringLiteral(
             "SELECT FileName, TerminalName, Refused, Accounts, ErrorText FROM EndOfDayKeptCopy WHERE State='waiting' "
             "ORDER BY TerminalId, TerminalName, FileName"));
         !rs.eof(); rs.moveNext()) {
        const QString ruta = QDir(paths::appFolder()).filePath(rs.field(0).text());
        // A record whose file is gone is left out of the text but stays in the table.
        if (!QFileInfo(ruta).isFile())
            continue;
        const QString nombre = rs.field(1).text();
        const QString error = rs.field(4).text();
        // Each line begins with a line break, so the text is empty when nothing waits and
        // otherwise starts with one.
        texto += QStringLiteral("\r\n") + nombre + QStringLiteral(" copia guardada con filas sin recoger: ") + ruta
                 + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')'));
        for (const QString& grupo : rs.field(2).text().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texto += QStringLiteral("\r\n") + nombre + QStringLiteral(" filas rechazadas: ") + grupo;
        QStringList cuentas = rs.field(3).text().split(QStringLiteral(", "), Qt::SkipEmptyParts);
        if (!cuentas.isEmpty()) {
            const qsizetype todas = cuentas.size();
            // Example: 13 accounts show the first 10 followed by " y 3 más".
            cuentas = cuentas.mid(0, kCuentasMostradas);
            texto += QStringLiteral("\r\n") + nombre + QStringLiteral(" cuentas cuyo total incluye artículos que esperan en esa copia: ")
                     + cuentas.join(QStringLiteral(", "))
                     + (todas > cuentas.size() ? QStringLiteral(" y %1 más").arg(todas - cuentas.size()) : QString());
        }
    }
    return texto;
}

} // namespace findia
