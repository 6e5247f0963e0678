#include "foundation/log/log_files.h"

#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/ui/msgbox.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace logfiles {

namespace {

const QChar kBackslash = QLatin1Char('\\');

QString descriptionOf(int number)
{
    switch (number) {
    case kFileExists: return QStringLiteral("El archivo ya existe");
    case kDiskFull: return QStringLiteral("Disco lleno");
    case kPermissionDenied: return QStringLiteral("Permiso denegado");
    case kPathFileAccess: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case kPathNotFound: return QStringLiteral("No se ha encontrado la ruta de acceso");
    default: return QStringLiteral("Error de E/S de dispositivo");
    }
}

FileFailure failure(int number, const QString& reason = QString())
{
    // For an error without a message of its own, the system's reason is the useful part.
    if (number == kDeviceError && !reason.isEmpty())
        return {number, reason};
    return {number, descriptionOf(number)};
}

// The failure shared by open and rename, read from the target's place on disk.
std::optional<int> placeFailure(const QString& localPath)
{
    const QFileInfo info(localPath);
    if (localPath.isEmpty() || info.isDir())
        return kPathFileAccess;
    if (!QFileInfo(info.absolutePath()).isDir())
        return kPathNotFound;
    if (!QFileInfo(info.absolutePath()).isWritable())
        return kPermissionDenied;
    return std::nullopt;
}

// "\\host" and "\\host\share" are the network's, not ours to create.
bool isServerOrShare(const QString& level)
{
    return level.startsWith(QStringLiteral("\\\\")) && level.count(kBackslash) <= 3;
}

bool ensureLevel(const QString& level)
{
    const QString local = paths::toLocal(level);
    const QFileInfo info(local);
    if (info.isDir())
        return true;
    if (info.exists() || isServerOrShare(level))
        return false;
    return QDir().mkdir(local);
}

// Why the last openForAppend failed (errno; 0 when it did not).
int& lastOpenError()
{
    static thread_local int value = 0;
    return value;
}

FailureReporter& reporter()
{
    static FailureReporter value;
    return value;
}

} // namespace

void setFailureReporter(FailureReporter value)
{
    reporter() = std::move(value);
}

FailureReporter failureReporter()
{
    return reporter();
}

bool openForAppend(QFile& file)
{
    lastOpenError() = 0;
    const int fd = paths::openOwnFile(file.fileName(), O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        lastOpenError() = errno;
        return false;
    }
    if (!file.open(fd, QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

FileFailure openFailure(const QFile& file)
{
    // A link or another user's file or folder in the log's place.
    const int error = lastOpenError();
    if (error == ELOOP || error == EPERM || error == EMLINK)
        return {kPathFileAccess, paths::ownFileFailure(file.fileName(), error)};
    if (const auto number = placeFailure(file.fileName()))
        return failure(*number);
    // The file is there but will not open for writing: read-only, or held by someone else.
    if (QFileInfo::exists(file.fileName()) || file.error() == QFileDevice::PermissionsError || error == EACCES)
        return failure(kPermissionDenied);
    if (error == ENOSPC || error == EDQUOT)
        return failure(kDiskFull);
    return failure(kDeviceError, error != 0 ? QString::fromLocal8Bit(::strerror(error)) : file.errorString());
}

FileFailure writeFailure(const QFile& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return failure(kDiskFull);
    return failure(kDeviceError, file.errorString());
}

FileFailure renameFailure(const QFile& file, const QString& target)
{
    if (!target.isEmpty() && QFileInfo::exists(target))
        return failure(kFileExists);
    if (const auto number = placeFailure(target))
        return failure(*number);
    return failure(kDeviceError, file.errorString());
}

bool createWindowsPath(const QString& windowsPath)
{
    if (windowsPath.isEmpty())
        return false;
    const bool network = windowsPath.startsWith(QStringLiteral("\\\\"));
    // A drive always exists on the original system; here its folder may still be missing. Every
    // level is made under the data root's rule: none is a link or another user's.
    if (!network) {
        const int folder = paths::openOwnFolder(paths::toLocal(windowsPath), true);
        if (folder < 0)
            return false;
        ::close(folder);
        return true;
    }

    // On a share, the levels below the share itself.
    qsizetype pos = 2;
    do {
        qsizetype end = windowsPath.indexOf(kBackslash, pos);
        if (end < 0)
            end = windowsPath.size();
        const QString level = windowsPath.left(end);
        if (!level.isEmpty() && !ensureLevel(level))
            return false;
        pos = end + 1;
    } while (pos < windowsPath.size());

    return QFileInfo(paths::toLocal(windowsPath)).isDir();
}

std::unique_ptr<QFile> openDailyFile(const QString& windowsFolder, const QString& stem)
{
    const QString logFolder = windowsFolder + QStringLiteral("\\log");
    // Nothing is made inside a folder that is a link or another user's: the open below says why.
    struct stat folder {};
    const bool foreign = ::lstat(QFile::encodeName(paths::toLocal(windowsFolder)).constData(), &folder) == 0
                         && (S_ISLNK(folder.st_mode) || folder.st_uid != ::geteuid());
    if (!foreign && !QFileInfo(paths::toLocal(logFolder + kBackslash)).isDir() && !createWindowsPath(logFolder)) {
        const QString text = QStringLiteral("Error en bitacora al crear el directorio ") + logFolder + QStringLiteral(" !");
        if (reporter())
            reporter()(text);
        else
            ui::msgBox(text, ui::Critical, QString());
    }
    // The stem starts with "/", so the file lies in the folder itself, beside "log".
    const QString name = windowsFolder + kBackslash + stem
        + appclock::now().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
    auto file = std::make_unique<QFile>(paths::toLocal(name));
    openForAppend(*file);
    return file;
}

bool writeDailyLine(QFile& file, const QString& message)
{
    // Day-first date and 24-hour time, then " - ": plain to read and to sort within a day.
    const QString line = appclock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
        + QStringLiteral(" - ") + message + QStringLiteral("\r\n");
    if (file.isOpen() && file.write(line.toUtf8()) >= 0 && file.flush())
        return true;
    if (reporter()) {
        const FileFailure why = file.isOpen() ? writeFailure(file) : openFailure(file);
        reporter()(QStringLiteral("No se pudo escribir la bitácora ") + file.fileName() + QStringLiteral(": ")
                   + why.description);
    }
    return false;
}

} // namespace logfiles
