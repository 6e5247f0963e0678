/*
 * Keeps the key file that holds the cipher key and the terminal's user and password, and reads
 * those values from it or creates it once. `CreaArchivo` makes it with random values, written
 * whole under a temporary name and then linked into place. `value` opens it through
 * `paths::openOwnFile` and throws `KeyFileError` whenever it cannot return a non-empty value.
 * `ExisteArchivo` and `RutaArchivo` are what both paths share to find the file.
 */
#include "platform/keys/clsclaves.h"

#include "platform/keys/key_file_error.h"
#include "platform/paths/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ClsClaves g_ClsClaves;

namespace {

const QString kClaveCifrado = QStringLiteral("ClaveCifrado");
const QString kUsuarioTerminal = QStringLiteral("UsuarioTerminal");
const QString kContrasenaTerminal = QStringLiteral("ContrasenaTerminal");

// Each character is drawn uniformly from the 62 letters and digits of the table; bounded(62) never
// indexes the terminating null.
QString randomText(int length)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(kChars[QRandomGenerator::system()->bounded(62)]);
    return text;
}

// One `[Claves]` section with three lines: a 32-character cipher key, a user of "zorva_" plus 10
// lowercase characters, and a 24-character password.
QByteArray freshContents()
{
    const QString text = QStringLiteral("[Claves]\n") +
        kClaveCifrado + QLatin1Char('=') + randomText(32) + QLatin1Char('\n') +
        kUsuarioTerminal + QStringLiteral("=zorva_") + randomText(10).toLower() + QLatin1Char('\n') +
        kContrasenaTerminal + QLatin1Char('=') + randomText(24) + QLatin1Char('\n');
    return text.toUtf8();
}

// Loops over partial writes and retries after EINTR; any other error, or a write of zero bytes,
// returns false.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Lets a caller write `return fail(...)`; the message is dropped when error is null.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

QString ClsClaves::RutaArchivo()
{
    return paths::dataRoot() + QStringLiteral("/claves.ini");
}

bool ClsClaves::ExisteArchivo()
{
    // Whatever stands there, a link to nowhere too: it is never written over, and reading it says
    // what it is.
    struct stat info {};
    return ::lstat(QFile::encodeName(RutaArchivo()).constData(), &info) == 0;
}

QString ClsClaves::value(const QString& name)
{
    const QString path = RutaArchivo();
    if (!ExisteArchivo())
        throw KeyFileError(path, QStringLiteral("No existe el archivo de claves ") + path);
    // Another user's key file (or a link to one) would give him the key of every stored password.
    const int fd = paths::openOwnFile(path, O_RDONLY);
    // errno is copied at once, before the throw builds strings: a link, another user's file or a
    // second name get the rule's explanation, everything else a plain "cannot read".
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || error == EPERM || error == EMLINK)
            throw KeyFileError(path, QStringLiteral("No se usa el archivo de claves: ") + paths::ownFileFailure(path, error));
        throw KeyFileError(path, QStringLiteral("No se puede leer el archivo de claves ") + path);
    }
    QFile file;
    // Without the open QFile does not own fd, so it is closed here by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw KeyFileError(path, QStringLiteral("No se puede leer el archivo de claves ") + path);
    }
    const QString prefix = name + QLatin1Char('=');
    // The first line whose trimmed text starts with "name=" and has a non-empty value wins; a line
    // such as "ClaveCifrado=" is skipped and the search goes on.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(prefix)) {
            const QString found = trimmed.mid(prefix.size()).trimmed();
            if (!found.isEmpty())
                return found;
        }
    }
    throw KeyFileError(path, QStringLiteral("El archivo de claves ") + path +
                                 QStringLiteral(" no tiene el valor ") + name);
}

QString ClsClaves::ClaveCifrado() const
{
    return value(kClaveCifrado);
}

QString ClsClaves::UsuarioTerminal() const
{
    return value(kUsuarioTerminal);
}

QString ClsClaves::ContrasenaTerminal() const
{
    return value(kContrasenaTerminal);
}

QString ClsClaves::Verificacion() const
{
    // A 64-character hex SHA-256 of a fixed prefix and the key: it changes with the key without
    // containing it.
    const QByteArray text = QByteArrayLiteral("ZORVA claves\n") + ClaveCifrado().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

bool ClsClaves::CreaArchivo(QString* error)
{
    const QString path = RutaArchivo();
    const QString cannot = QStringLiteral("No se pudo crear el archivo de claves ") + path + QStringLiteral(": ");
    if (ExisteArchivo())
        return fail(error, QStringLiteral("El archivo de claves ") + path + QStringLiteral(" ya existe"));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(error, cannot + QStringLiteral("no se pudo crear la carpeta ") + folder);

    // Written in full under a temporary name, then linked into place: no reader ever sees half a
    // file, and link() refuses atomically when another set-up got there first.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.claves-XXXXXX"));
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(error, cannot + QString::fromLocal8Bit(std::strerror(errno)));
    // The mode is set before any byte is written; errno is saved before close, which may change
    // it.
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, freshContents()) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.constData());
        return fail(error, cannot + QString::fromLocal8Bit(std::strerror(writeErrno)));
    }
    const int linked = ::link(temp.constData(), QFile::encodeName(path).constData());
    const int linkErrno = errno;
    ::unlink(temp.constData());
    if (linked != 0) {
        if (linkErrno == EEXIST)
            return fail(error, QStringLiteral("El archivo de claves ") + path + QStringLiteral(" ya existe"));
        return fail(error, cannot + QString::fromLocal8Bit(std::strerror(linkErrno)));
    }
    // Syncing the folder makes the new name itself durable; a failure here is not reported, since
    // the file is already in place.
    if (const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
