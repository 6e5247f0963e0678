#include "endofday/requisitos_fin_dia.h"

#include "endofday/archivo_terminal.h"
#include "endofday/folio_productos.h"
#include "foundation/database/cls_ado.h"
#include "platform/keys/clsclaves.h"
#include "platform/keys/key_file_error.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QFileInfo>

namespace findia {

namespace {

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
    return QString();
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

// Room in the server's folder for a copy of every active terminal's database and of the template:
// without it every terminal would be left out as if its share had failed.
QString faltaEspacio(const QString& dirTermBD)
{
    const QString carpeta = paths::appFolder();
    qint64 necesario = QFileInfo(schema::terminalTemplatePath()).size();
    for (adodb::Recordset rs = g_ClsAdo().conexion().execute(
             QStringLiteral("SELECT Nombre_Terminal FROM Terminal WHERE Estado_Terminal='A'"));
         !rs.eof(); rs.moveNext()) {
        const QString nombre = rs.field(0).value().toString();
        if (MotivoNombreTerminal(nombre).isEmpty())
            necesario += TamanoEnCompartida(RutaCompartida(nombre, dirTermBD));
    }
    const std::optional<qint64> libre = EspacioServidor(carpeta);
    if (!libre || necesario <= *libre)
        return QString();
    return QStringLiteral("No hay espacio en la carpeta de datos del servidor %1 para las copias de las bases de las "
                          "terminales y de la plantilla: se necesitan %2 y quedan %3 libres.")
        .arg(carpeta, Megas(necesario), Megas(*libre));
}

} // namespace

QString FaltaParaElFinDia(const QString& dirTermBD)
{
    for (const QString& falta : {faltaClaves(), schema::terminalTemplateProblem(schema::terminalTemplatePath()),
                                 faltaCarpetaCompartida(), faltaNumeroTerminal(), faltaEspacio(dirTermBD)})
        if (!falta.isEmpty())
            return falta;
    return QString();
}

} // namespace findia
