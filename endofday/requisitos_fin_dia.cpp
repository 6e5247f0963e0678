#include "endofday/requisitos_fin_dia.h"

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

} // namespace

QString FaltaParaElFinDia()
{
    for (const QString& falta : {faltaClaves(), schema::terminalTemplateProblem(schema::terminalTemplatePath()),
                                 faltaCarpetaCompartida()})
        if (!falta.isEmpty())
            return falta;
    return QString();
}

} // namespace findia
