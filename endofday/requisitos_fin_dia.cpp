#include "endofday/requisitos_fin_dia.h"

#include "endofday/archivo_terminal.h"
#include "endofday/corrida_fin_dia.h"
#include "endofday/folio_productos.h"
#include "foundation/database/cls_ado.h"
#include "platform/keys/clsclaves.h"
#include "platform/keys/key_file_error.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace findia {

namespace {

// A refusal of the data root's rule; anything else in the way (a file where a folder goes, none
// yet) is met, and said, where the run writes.
bool ajeno(int error)
{
    return error == ELOOP || error == EPERM || error == EMLINK;
}

// Why a folder of the data root is not the program's own ("" when it is, or is not there yet).
QString carpetaAjena(const QString& ruta)
{
    if (!paths::inDataRoot(ruta))
        return QString();
    const int fd = paths::openOwnFolder(ruta, false);
    if (fd >= 0) {
        ::close(fd);
        return QString();
    }
    return ajeno(errno) ? paths::ownFileFailure(ruta, errno) : QString();
}

QString faltaClaves()
{
    try {
        g_ClsClaves.UsuarioTerminal();
        g_ClsClaves.ContrasenaTerminal();
    } catch (const KeyFileError& e) {
        return e.message() + QLatin1Char('.');
    }
    return QString();
}

QString faltaCarpetaCompartida()
{
    const bool conTerminales = g_ClsAdo().conexion()
                                   .execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Terminal WHERE Estado_Terminal='A')"))
                                   .field(0).value().toBool();
    if (!conTerminales)
        return QString();
    const QFileInfo carpeta(paths::sharesRoot());
    if (!carpeta.exists())
        return QStringLiteral("No existe la carpeta de las terminales compartidas %1.").arg(carpeta.filePath());
    if (!carpeta.isDir() || !carpeta.isReadable() || !carpeta.isExecutable())
        return QStringLiteral("No se puede entrar en la carpeta de las terminales compartidas %1.").arg(carpeta.filePath());
    // In the data root (its default place) it is the program's own folder: the new databases,
    // with the employees' passwords, are written below it.
    if (const QString motivo = carpetaAjena(carpeta.filePath()); !motivo.isEmpty())
        return QStringLiteral("La carpeta de las terminales compartidas no se usa: ") + motivo;
    return QString();
}

// What the run writes in the data root is the program's own (paths): the template's copy and its
// journal, each active terminal's folder and the copy fetched into it. A link, another user's file
// or folder, or a file with a second name there stops the run before it changes anything.
QString faltaArchivosPropios()
{
    const QString servidor = paths::appFolder();
    QStringList carpetas;
    QStringList archivos{QDir(servidor).filePath(QLatin1String(kArchivoTerminal)),
                         QDir(servidor).filePath(QLatin1String(kArchivoTerminal) + QStringLiteral("-journal"))};
    for (adodb::Recordset rs = g_ClsAdo().conexion().execute(
             QStringLiteral("SELECT Nombre_Terminal FROM Terminal WHERE Estado_Terminal='A' ORDER BY Nombre_Terminal"));
         !rs.eof(); rs.moveNext()) {
        const QString nombre = rs.field(0).value().toString();
        if (!MotivoNombreTerminal(nombre).isEmpty())
            continue;
        carpetas << CarpetaLocalTerminal(nombre);
        archivos << QDir(CarpetaLocalTerminal(nombre)).filePath(QLatin1String(kArchivoTerminal));
    }
    QString motivo;
    for (const QString& carpeta : std::as_const(carpetas))
        if (motivo.isEmpty())
            motivo = carpetaAjena(carpeta);
    for (const QString& archivo : std::as_const(archivos))
        if (const int error = paths::ownFileError(archivo); motivo.isEmpty() && ajeno(error))
            motivo = paths::ownFileFailure(archivo, error);
    return motivo.isEmpty() ? QString() : motivo + QStringLiteral(". Quítelo y vuelva a ejecutar el fin de día.");
}

// A terminal whose number cannot head item keys of nine-digit folios could not be sent its folio.
QString faltaNumeroTerminal()
{
    const adodb::Recordset rs = g_ClsAdo().conexion().execute(
        QStringLiteral("SELECT ID_Terminal, Nombre_Terminal FROM Terminal WHERE Estado_Terminal='A' AND "
                       "(ID_Terminal<0 OR ID_Terminal>%1) ORDER BY ID_Terminal LIMIT 1")
            .arg(kMayorTerminal));
    if (rs.isNull() || rs.eof())
        return QString();
    return MotivoNumeroTerminal(rs.field(0).value().toLongLong(), rs.field(1).value().toString());
}

qint64 tamanoDe(const QString& ruta)
{
    struct stat st;
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
}

std::optional<dev_t> discoDe(const QString& carpeta)
{
    struct stat st;
    if (::stat(QFile::encodeName(carpeta).constData(), &st) != 0)
        return std::nullopt;
    return st.st_dev;
}

// Without room for what it writes, the run would stop halfway with every terminal off.
QString faltaEspacio(const CorridaFinDia& corrida, bool reanuda, bool fechaAvanzada)
{
    for (const EspacioFinDia& e : EspacioParaElFinDia(corrida, reanuda, fechaAvanzada)) {
        const std::optional<qint64> libre = EspacioServidor(e.carpeta);
        if (!libre || e.necesario <= *libre)
            continue;
        const auto [necesita, queda] = MegasDistintos(e.necesario, *libre);
        QString texto;
        if (!e.servidor)
            texto = QStringLiteral("No hay espacio en la carpeta de la base de datos central %1 para las ventas que se "
                                   "recogen en ella");
        else if (e.central)
            texto = QStringLiteral("No hay espacio en la carpeta de datos del servidor %1 para las copias de las bases de "
                                   "las terminales y de la plantilla y para las ventas que se recogen en la base central");
        else
            texto = QStringLiteral("No hay espacio en la carpeta de datos del servidor %1 para las copias de las bases de "
                                   "las terminales y de la plantilla");
        return (texto + QStringLiteral(": se necesitan %2 y quedan %3 libres.")).arg(e.carpeta, necesita, queda);
    }
    return QString();
}

} // namespace

QString FaltaParaElFinDia(const CorridaFinDia& corrida, bool reanuda, bool fechaAvanzada)
{
    for (const auto& falta : std::initializer_list<std::function<QString()>>{
             faltaClaves, [] { return schema::terminalTemplateProblem(schema::terminalTemplatePath()); },
             faltaCarpetaCompartida, faltaArchivosPropios, faltaNumeroTerminal, [&] { return faltaEspacio(corrida, reanuda, fechaAvanzada); }})
        if (const QString texto = falta(); !texto.isEmpty())
            return texto;
    return QString();
}

QList<EspacioFinDia> EspacioParaElFinDia(const CorridaFinDia& corrida, bool reanuda, bool fechaAvanzada)
{
    // The databases this start fetches, and whether any terminal is still to be sent one.
    QList<qint64> traidas;
    bool envia = false;
    if (reanuda) {
        for (const TerminalDiario& t : diario::terminales(corrida)) {
            envia = envia || (t.activa && t.estado != QLatin1String(kEnviada));
            if (MotivoNombreTerminal(t.terminal.Nombre_Terminal).isEmpty() && SeRecoge(t, fechaAvanzada))
                traidas << TamanoEnCompartida(t.terminal.rutaCompartida);
        }
    } else {
        for (adodb::Recordset rs = g_ClsAdo().conexion().execute(
                 QStringLiteral("SELECT Nombre_Terminal FROM Terminal WHERE Estado_Terminal='A'"));
             !rs.eof(); rs.moveNext()) {
            envia = true;
            const QString nombre = rs.field(0).value().toString();
            if (MotivoNombreTerminal(nombre).isEmpty())
                traidas << TamanoEnCompartida(RutaCompartida(nombre, corrida.dirTermBD));
        }
    }
    qint64 copias = 0;
    qint64 mayor = 0;
    for (const qint64 t : traidas) {
        copias += t;
        mayor = std::max(mayor, t);
    }
    const QString servidor = paths::appFolder();
    const qint64 plantilla = tamanoDe(schema::terminalTemplatePath());
    // What was sent last time measures what is sent tonight: the template's copy grows by the
    // catalogs.
    const qint64 enviada = std::max(plantilla, tamanoDe(QDir(servidor).filePath(QLatin1String(kArchivoTerminal))));
    // Each terminal is collected in one transaction: the WAL file grows to the largest, less what
    // it already holds (a checkpointed WAL file is written again from its start).
    const QString base = g_ClsAdo().conexion().filePath();
    const qint64 ventas = traidas.isEmpty() ? 0 : copias + std::max<qint64>(0, mayor - tamanoDe(base + QStringLiteral("-wal")));

    struct Disco {
        std::optional<dev_t> id;
        EspacioFinDia espacio;
    };
    QList<Disco> discos;
    auto suma = [&](const QString& carpeta, qint64 bytes, bool enServidor, bool enCentral) -> bool {
        const std::optional<dev_t> id = discoDe(carpeta);
        for (Disco& d : discos) {
            if (id && d.id == id) {
                d.espacio.necesario += bytes;
                d.espacio.servidor = d.espacio.servidor || enServidor;
                d.espacio.central = d.espacio.central || enCentral;
                return true;
            }
        }
        if (!enServidor && !enCentral)
            return false;
        discos.append({id, EspacioFinDia{carpeta, bytes, enServidor, enCentral}});
        return true;
    };
    suma(servidor, copias + plantilla, true, false);
    if (!base.isEmpty() && ventas > 0)
        suma(QFileInfo(base).absolutePath(), ventas, false, true);
    // Shares on another disk are the terminals': a full one is that terminal's failure.
    if (envia)
        suma(paths::sharesRoot(), enviada, false, false);
    QList<EspacioFinDia> lista;
    for (const Disco& d : discos)
        lista << d.espacio;
    return lista;
}

} // namespace findia
