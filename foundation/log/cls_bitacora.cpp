/*
 * Keeps the activity log's settings (file, system, program, version, user names and the file and
 * box switches) and writes tab-separated lines to its file, to a message box, or both. inciar_log
 * replaces the settings from optional arguments, each missing one taking a default. When asked, it
 * deletes the file and writes a starting line, then snapshots the settings with Respalda so
 * Restaura can bring them back. The daily log is separate: Mandar_Log opens today's dated file
 * through logfiles and appends one line to it. File failures come back from logfiles as numbered
 * errors that MuestraErrorLog shows. g_ClsBitacora hands out one function-static instance.
 */
#include "foundation/log/cls_bitacora.h"

#include "foundation/log/log_files.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/ui/msgbox.h"
#include "zorva_version.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QChar kTab = QLatin1Char('\t');
const QString kCaptionErrorLog = QStringLiteral("Error_Log");

QString executableName()
{
    // The application path needs a QCoreApplication; before one exists, or when the name comes out
    // empty, the fixed name is used.
    if (QCoreApplication::instance()) {
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("zorva_servidor");
}

QString programVersion()
{
    return QStringLiteral(ZORVA_VERSION_TEXT);
}

// A program named "caja" gives the application folder + "/caja.log".
QString defaultLogFile(const QString& program)
{
    return paths::appFolder() + QLatin1Char('/') + program + QStringLiteral(".log");
}

// Bools read "True"/"False" and date-times are day-first; any other type uses QVariant's own text.
QString textOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default:
        return value.toString();
    }
}

} // namespace

// The system and program names both start as the executable name; the snapshot taken here lets
// Restaura return to these defaults even before inciar_log runs.
ClsBitacora::ClsBitacora()
    : sArchivoLog(defaultLogFile(executableName()))
    , sSistema(executableName())
    , sPrograma(executableName())
    , sVersion(programVersion())
    , sUsuario(paths::loginName())
{
    Respalda();
}

void ClsBitacora::inciar_log(const LogStartArgs& args)
{
    // The program is set first because the defaults for the file and the system name derive from
    // it: program "caja" with no file given logs to the application folder's "caja.log".
    sPrograma = args.PPrograma.value_or(executableName());
    sArchivoLog = args.PArchivoLog.value_or(defaultLogFile(sPrograma));
    sSistema = args.PSistema.value_or(sPrograma);
    sVersion = args.PVersion.value_or(programVersion());
    sUsuario = args.PUsuario.value_or(paths::loginName());
    bCrearArchivo = args.PCrearArchivo.value_or(true);
    bMsgBox = args.PMsgBox.value_or(true);
    bArchivo = args.Parchivo.value_or(true);
    bDebug = args.PDebug.value_or(true);
    sUsuarioApp = args.PUsuarioApp.value_or(QStringLiteral("Desconocido"));

    // Creating the file deletes any earlier log, so the new one starts with the "Iniciando" line.
    if (bCrearArchivo) {
        BorraArchivo(sArchivoLog);
        Manda_Log(QStringLiteral("Iniciando"), QStringLiteral("...Log Iniciado..."));
    }
    // The snapshot is taken after the start line, from the new settings.
    Respalda();
}

bool ClsBitacora::Mandar_Log(const QString& PsMensaje)
{
    // The daily file may come back unopened; writeDailyLine reports that case. The unique_ptr
    // closes the file when this returns.
    const std::unique_ptr<QFile> file = AbreLogDiario();
    return logfiles::writeDailyLine(*file, PsMensaje);
}

bool ClsBitacora::CrearDirectorio(const QString& psDirectorio)
{
    return logfiles::createWindowsPath(psDirectorio);
}

void ClsBitacora::Manda_Log(const QVariantList& Pargs)
{
    // With both outputs off, no line is composed at all.
    if (bArchivo || bMsgBox)
        escribeLinea(Pargs);
}

void ClsBitacora::escribeLinea(const QVariantList& valores)
{
    QFile file(paths::toLocal(sArchivoLog));
    // With bArchivo off the file is never opened, and the line only goes to the box.
    if (bArchivo && !logfiles::openForAppend(file)) {
        const logfiles::FileFailure failure = logfiles::openFailure(file);
        // A file held or locked by someone else: the line is dropped without a word.
        if (failure.number != logfiles::kPermissionDenied)
            MuestraErrorLog(failure.number, failure.description);
        return;
    }

    const QString line = componeLinea(valores);
    if (bArchivo) {
        // CRLF ends each line; the flush makes a write failure show up here rather than at close.
        if (file.write((line + QStringLiteral("\r\n")).toUtf8()) < 0 || !file.flush()) {
            const logfiles::FileFailure failure = logfiles::writeFailure(file);
            MuestraErrorLog(failure.number, failure.description);
            return;
        }
        // The file is closed after each line, so it is not held open between lines.
        file.close();
    }
    if (bMsgBox)
        ui::msgBox(line, ui::OkOnly, QString());
}

QString ClsBitacora::componeLinea(const QVariantList& valores) const
{
    // The line is the time, program, "V" plus version, system user and application user, then each
    // value, every field followed by a tab, so the line ends in a tab.
    QString line = appclock::now().toString(QStringLiteral("dd-MM-yy HH:mm:ss"));
    line += kTab + sPrograma + kTab + QLatin1Char('V') + sVersion + kTab + sUsuario + kTab
        + sUsuarioApp + kTab;
    for (const QVariant& value : valores)
        line += textOf(value) + kTab;
    return line;
}

bool ClsBitacora::copia_log(const QString& psdestino)
{
    const QString source = paths::toLocal(sArchivoLog);
    if (!QFileInfo(source).isFile()) {
        ui::msgBox(QStringLiteral("No existe el archivo log a copiar"), ui::Critical,
                   QStringLiteral("Error Bitácora"));
        return false;
    }
    // A copy replaces the file it is copied onto; the caller learns of a failure by the result.
    const QString target = paths::toLocal(psdestino);
    // QFile::copy will not overwrite an existing file, so the old target is removed first.
    if (QFileInfo(target).isFile())
        QFile::remove(target);
    return QFile::copy(source, target);
}

bool ClsBitacora::renombrar_log(const QString& psdestino)
{
    QFile file(paths::toLocal(sArchivoLog));
    if (!QFileInfo(file.fileName()).isFile()) {
        ui::msgBox(QStringLiteral("No existe el archivo log a renombrar"), ui::Critical,
                   kCaptionErrorLog);
        return false;
    }
    const QString target = paths::toLocal(psdestino);
    // QFile::rename will not overwrite either; an existing target is reported by renameFailure as
    // the file-exists error.
    if (!file.rename(target)) {
        const logfiles::FileFailure failure = logfiles::renameFailure(file, target);
        MuestraErrorLog(failure.number, failure.description);
        return false;
    }
    return true;
}

void ClsBitacora::Respalda()
{
    // bArchivo and sUsuarioApp are not in the snapshot, so Restaura leaves them as they are.
    m_respaldo = {sArchivoLog, sSistema, sPrograma, sVersion, sUsuario, bCrearArchivo, bMsgBox, bDebug};
}

void ClsBitacora::Restaura()
{
    sArchivoLog = m_respaldo.sArchivoLog;
    sSistema = m_respaldo.sSistema;
    sPrograma = m_respaldo.sPrograma;
    sVersion = m_respaldo.sVersion;
    sUsuario = m_respaldo.sUsuario;
    bCrearArchivo = m_respaldo.bCrearArchivo;
    bMsgBox = m_respaldo.bMsgBox;
    bDebug = m_respaldo.bDebug;
}

QString ClsBitacora::Despliega()
{
    // The whole file comes back as UTF-8 text; a missing file shows a box and returns "", an
    // unopenable one returns "" silently.
    QFile file(paths::toLocal(sArchivoLog));
    if (!QFileInfo(file.fileName()).isFile()) {
        ui::msgBox(QStringLiteral("No se encontro el archivo log"), ui::Critical, kCaptionErrorLog);
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

std::unique_ptr<QFile> ClsBitacora::AbreLogDiario()
{
    // Once set, the stem is kept, so later calls reuse it.
    if (sArchivo.isEmpty())
        sArchivo = QStringLiteral("/ZorvaComTra");
    // No drive letter: the folder lies on the current drive.
    return logfiles::openDailyFile(QStringLiteral("\\plimo"), sArchivo);
}

void ClsBitacora::MuestraErrorLog(int numero, const QString& descripcion)
{
    // Three errors get their own message; any other shows its number, its description and the
    // program name.
    switch (numero) {
    case logfiles::kFileExists:
        ui::msgBox(QStringLiteral("El archivo destino ya existe"), ui::Critical, kCaptionErrorLog);
        break;
    case logfiles::kPathFileAccess:
        ui::msgBox(QStringLiteral("Nombre del archivo log incorrecto"), ui::Critical, kCaptionErrorLog);
        break;
    case logfiles::kPathNotFound:
        ui::msgBox(QStringLiteral("Ruta del archivo log incorrecta"), ui::Critical, kCaptionErrorLog);
        break;
    default:
        ui::msgBox(QStringLiteral("error ") + QString::number(numero) + descripcion + QLatin1Char(' ')
                       + sPrograma,
                   ui::OkOnly, QString());
        break;
    }
}

bool ClsBitacora::BorraArchivo(const QString& psArchivo)
{
    const QString local = paths::toLocal(psArchivo);
    // True only when the file existed and was removed; a missing file gives false.
    return QFileInfo(local).isFile() && QFile::remove(local);
}

ClsBitacora& g_ClsBitacora()
{
    // Built on the first call; C++ makes that first construction happen once even across threads.
    static ClsBitacora instance;
    return instance;
}
