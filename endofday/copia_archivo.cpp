/*
 * Copies files into folders held open by descriptor, so that renaming or relinking a path after it
 * is opened cannot redirect a write. CarpetaAbierta opens a folder, or walks a relative path one
 * level at a time without following links. CopiaEnCarpeta writes into such a folder through a
 * randomly named temporary file, syncs it and renames it over the target, returning the SHA-256 of
 * the bytes written. System errors become FallaPaso codes. The file also gives the digest of an
 * open descriptor and an identity string built from a file's stat fields.
 */
#include "endofday/copia_archivo.h"

#include "endofday/falla_paso.h"
#include "endofday/punto_falla.h"
#include "platform/paths/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace findia {

namespace {

// Leftovers of a copy that was killed halfway are removed when the process that wrote them is gone,
// or once they are this old: by then no run can still be writing them.
constexpr qint64 kTemporalViejoSegundos = 3600;

// SHA-256 of bytes given in pieces, through the machine's SHA instructions where it has them: the
// run takes the digest of every database it fetches and of every one it replaces.
class Sha256 {
public:
    Sha256() : m_ctx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr); }
    ~Sha256() { EVP_MD_CTX_free(m_ctx); }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void agrega(const char* datos, qsizetype tam) { EVP_DigestUpdate(m_ctx, datos, size_t(tam)); }
    // Finalizes the context, so it gives a digest only once per object; SHA-256 yields 32 bytes,
    // which is 64 hex characters.
    QString hex()
    {
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int tam = 0;
        EVP_DigestFinal_ex(m_ctx, md, &tam);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(tam)).toHex());
    }

private:
    EVP_MD_CTX* m_ctx;
};

// QFile::encodeName uses the local 8-bit encoding for file names that the system calls expect.
QByteArray nombreC(const QString& nombre)
{
    return QFile::encodeName(nombre);
}

// Short Spanish reasons for the common codes; any other code gets the system's strerror text.
QString razon(int codigo)
{
    switch (codigo) {
    case EACCES:
    case EPERM: return QStringLiteral("permiso denegado");
    case EISDIR: return QStringLiteral("es una carpeta");
    case EROFS: return QStringLiteral("el sistema de archivos es de solo lectura");
    case EIO: return QStringLiteral("error de E/S del dispositivo");
    case EEXIST: return QStringLiteral("ya existe");
    case EBUSY: return QStringLiteral("está en uso");
    default: return QString::fromLocal8Bit(std::strerror(codigo));
    }
}

// Missing paths, full disks (quota and too-large files included) and links each get their own kind
// of failure. Everything else is an access error carrying the reason.
[[noreturn]] void fallaPorErrno(int codigo, const QString& ruta)
{
    switch (codigo) {
    case ENOENT:
    case ENOTDIR:
        throw FallaPaso(FallaPaso::RutaNoEncontrada, QStringLiteral("No se encontró la ruta de acceso ") + ruta);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        throw FallaPaso::sinEspacio(QStringLiteral("Disco lleno al escribir ") + ruta);
    case ELOOP:
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("Es un enlace simbólico: ") + ruta);
    default:
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("Error de acceso a la ruta o el archivo ") + ruta + QStringLiteral(": ")
                                                    + razon(codigo));
    }
}

// A refusal of the rule for the program's own files, or the system's reason.
[[noreturn]] void fallaPropia(int codigo, const QString& ruta)
{
    // These are the codes that the own-file checks produce, worded by paths::ownFileFailure; any
    // other code goes through the general mapping.
    if (codigo == ELOOP || codigo == EPERM || codigo == EMLINK || codigo == EISDIR || codigo == ENXIO)
        throw FallaPaso(FallaPaso::ErrorAcceso, paths::ownFileFailure(ruta, codigo));
    fallaPorErrno(codigo, ruta);
}

QString prefijoTemporal(const QString& nombre)
{
    return QLatin1Char('.') + nombre + QLatin1Char('.');
}

// For example ".name.4242-1a2b.tmp": the pid lets escritorVivo find the writer, and the random
// part keeps two copies in one process apart.
QString nombreTemporal(const QString& nombre)
{
    return prefijoTemporal(nombre) + QString::number(::getpid()) + QLatin1Char('-')
           + QString::number(QRandomGenerator::system()->generate(), 16) + QStringLiteral(".tmp");
}

// Whether the leftover named for process pid ("<prefix><pid>-<random>.tmp") may still be written.
bool escritorVivo(const QString& nombre, const QString& prefijo)
{
    bool ok = false;
    // The pid is the text between the prefix and the first '-'; a name that does not parse counts
    // as having no live writer.
    const qint64 pid = nombre.mid(prefijo.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    // Signal 0 only asks whether the process exists; EPERM means it exists but belongs to another
    // user.
    return ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Removes the leftovers of killed copies of nombre in the folder.
void quitaTemporalesViejos(const CarpetaAbierta& carpeta, const QString& nombre)
{
    // closedir closes the descriptor that fdopendir took over, so it is given a duplicate and the
    // folder's own descriptor stays open.
    const int fd = ::dup(carpeta.fd());
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const QString prefijo = prefijoTemporal(nombre);
    const qint64 limite = QDateTime::currentSecsSinceEpoch() - kTemporalViejoSegundos;
    while (const dirent* e = ::readdir(dir)) {
        const QString n = QFile::decodeName(e->d_name);
        struct stat st;
        // Only regular files are removed, checked without following links. A leftover goes when it
        // is over an hour old or its writer is gone. It is removed relative to the folder's
        // descriptor, never by path.
        if (n.startsWith(prefijo) && n.endsWith(QLatin1String(".tmp")) && carpeta.estado(n, st) && S_ISREG(st.st_mode)
            && (st.st_mtime < limite || !escritorVivo(n, prefijo)))
            ::unlinkat(carpeta.fd(), e->d_name, 0);
    }
    ::closedir(dir);
}

// Tells the named points of a test where a file is being written, before and after.
class PuntosEscritura {
public:
    explicit PuntosEscritura(const QString& ruta) : m_ruta(ruta) { puntofalla::pasa(QStringLiteral("escribe:") + m_ruta); }
    ~PuntosEscritura()
    {
        // Exceptions are swallowed because this runs in a destructor, possibly while another
        // exception is unwinding.
        try {
            puntofalla::pasa(QStringLiteral("escrito:") + m_ruta);
        } catch (...) {
        }
    }
    PuntosEscritura(const PuntosEscritura&) = delete;
    PuntosEscritura& operator=(const PuntosEscritura&) = delete;

private:
    QString m_ruta;
};

// Loops over short writes and retries calls cut by a signal; any other error throws.
void escribeTodo(int fd, const char* datos, qsizetype tam, const QString& ruta)
{
    while (tam > 0) {
        const ssize_t n = ::write(fd, datos, size_t(tam));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fallaPorErrno(errno, ruta);
        }
        datos += n;
        tam -= n;
    }
}

} // namespace

CarpetaAbierta CarpetaAbierta::abre(const QString& ruta, bool crea)
{
    const int fd = paths::openOwnFolder(ruta, crea);
    if (fd < 0) {
        const int codigo = errno;
        // A full disk is the server's failure only when the folder was being created.
        if (crea && (codigo == ENOSPC || codigo == EDQUOT))
            throw FallaPaso::servidorLleno(QStringLiteral("No hay espacio en la carpeta de datos del servidor para crear ") + ruta
                                           + QLatin1Char('.'));
        if (codigo == ELOOP || codigo == EPERM)
            fallaPropia(codigo, ruta);
        // A file in the way of a folder to be made.
        if (crea)
            throw FallaPaso::conNumero(FallaPaso::ErrorAcceso);
        fallaPorErrno(codigo, ruta);
    }
    // The last argument records whether the folder lies under the data root, which CopiaEnCarpeta
    // reads back through propia().
    return CarpetaAbierta(fd, ruta, paths::inDataRoot(ruta));
}

CarpetaAbierta CarpetaAbierta::abreDebajo(const QString& raiz, const QString& relativa)
{
    CarpetaAbierta actual = abre(raiz);
    QString ruta = raiz;
    // Splitting on '/' skips empty levels. Each level is opened relative to the one before, with
    // O_NOFOLLOW and O_DIRECTORY, so no level can be a link.
    for (const QString& nivel : relativa.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        ruta = QDir(ruta).filePath(nivel);
        const int fd = ::openat(actual.fd(), nombreC(nivel).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            struct stat st;
            // The level is inspected only after the open fails, to tell a link or a non-folder
            // from the system's own error.
            const bool hay = actual.estado(nivel, st);
            if (hay && S_ISLNK(st.st_mode))
                throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("La carpeta compartida es un enlace simbólico: ") + ruta);
            if (hay && !S_ISDIR(st.st_mode))
                throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No es una carpeta: ") + ruta);
            fallaPorErrno(errno, ruta);
        }
        // The move assignment closes the previous level's descriptor.
        actual = CarpetaAbierta(fd, ruta);
    }
    return actual;
}

CarpetaAbierta::CarpetaAbierta(CarpetaAbierta&& otra) noexcept
    : m_fd(otra.m_fd), m_ruta(std::move(otra.m_ruta)), m_propia(otra.m_propia)
{
    // The source is left with -1, so its destructor closes nothing.
    otra.m_fd = -1;
}

CarpetaAbierta& CarpetaAbierta::operator=(CarpetaAbierta&& otra) noexcept
{
    if (this != &otra) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = otra.m_fd;
        m_ruta = std::move(otra.m_ruta);
        m_propia = otra.m_propia;
        otra.m_fd = -1;
    }
    return *this;
}

CarpetaAbierta::~CarpetaAbierta()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString CarpetaAbierta::rutaDe(const QString& nombre) const
{
    return QDir(m_ruta).filePath(nombre);
}

bool CarpetaAbierta::estado(const QString& nombre, struct stat& st) const
{
    // AT_SYMLINK_NOFOLLOW reports on a link itself rather than on what it points to.
    return ::fstatat(m_fd, nombreC(nombre).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

int CarpetaAbierta::abreParaLeer(const QString& nombre) const
{
    // Non-blocking, so that a pipe in the file's place cannot hold the run.
    const int fd = ::openat(m_fd, nombreC(nombre).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("La base de la terminal es un enlace simbólico: ") + rutaDe(nombre));
        fallaPorErrno(errno, rutaDe(nombre));
    }
    struct stat st;
    // The check runs on the descriptor just opened, so it applies to the very file that will be
    // read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No es un archivo: ") + rutaDe(nombre));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads with pread in blocks of 1 MiB from offset 0, so the descriptor's own position is never
// moved. A read error returns "" instead of throwing.
QString HuellaDescriptor(int fd)
{
    Sha256 huella;
    QByteArray bloque(1 << 20, Qt::Uninitialized);
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd, bloque.data(), size_t(bloque.size()), pos);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return QString();
        }
        if (n == 0)
            break;
        huella.agrega(bloque.constData(), n);
        pos += n;
    }
    return huella.hex();
}

QString CopiaEnCarpeta(int fdOrigen, const CarpetaAbierta& destino, const QString& nombre, mode_t modo,
                       const std::function<void(const QString&)>& antesDeRenombrar)
{
    const QString ruta = destino.rutaDe(nombre);
    const PuntosEscritura puntos(ruta);
    // Only in the program's own folders must an existing target be no link, be owned by this user,
    // and be a regular file with a single link.
    if (destino.propia()) {
        struct stat st;
        if (destino.estado(nombre, st)) {
            // Anything else in the way (a folder) is refused by the rename, as anywhere.
            const int codigo = S_ISLNK(st.st_mode)                        ? ELOOP
                               : st.st_uid != ::geteuid()                 ? EPERM
                               : S_ISREG(st.st_mode) && st.st_nlink > 1 ? EMLINK
                                                                          : 0;
            if (codigo != 0)
                fallaPropia(codigo, ruta);
        }
    }
    quitaTemporalesViejos(destino, nombre);
    const QByteArray temporal = nombreC(nombreTemporal(nombre));
    // O_EXCL and O_NOFOLLOW make sure the temporary file is new and not something already placed
    // under its name.
    const int salida = ::openat(destino.fd(), temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
    if (salida < 0)
        fallaPorErrno(errno, ruta);
    Sha256 huella;
    try {
        // The mode asked for, whatever the umask.
        ::fchmod(salida, modo);
        QByteArray bloque(1 << 20, Qt::Uninitialized);
        for (off_t pos = 0;;) {
            // The source is read by offset from 0, and the digest is taken of exactly the bytes
            // written.
            const ssize_t n = ::pread(fdOrigen, bloque.data(), size_t(bloque.size()), pos);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No se pudo leer el archivo que se copiaba a ") + ruta);
            if (n == 0)
                break;
            huella.agrega(bloque.constData(), n);
            escribeTodo(salida, bloque.constData(), n, ruta);
            pos += n;
        }
        // The data reaches the disk before the rename, so the new name never points at a file that
        // is not fully written.
        if (::fsync(salida) != 0)
            fallaPorErrno(errno, ruta);
        // close can report a delayed write error, so its failure also discards the temporary file.
        if (::close(salida) != 0) {
            const int codigo = errno;
            ::unlinkat(destino.fd(), temporal.constData(), 0);
            fallaPorErrno(codigo, ruta);
        }
    } catch (...) {
        ::close(salida);
        ::unlinkat(destino.fd(), temporal.constData(), 0);
        throw;
    }
    const QString escrita = huella.hex();
    try {
        // The callback may throw to cancel the copy: the temporary file is removed and the target
        // is left untouched.
        if (antesDeRenombrar)
            antesDeRenombrar(escrita);
        // Within one folder the rename replaces the target in one step; readers see either the old
        // file or the new one.
        if (::renameat(destino.fd(), temporal.constData(), destino.fd(), nombreC(nombre).constData()) != 0)
            fallaPorErrno(errno, ruta);
    } catch (...) {
        ::unlinkat(destino.fd(), temporal.constData(), 0);
        throw;
    }
    // Syncing the folder makes the rename itself survive a crash.
    if (::fsync(destino.fd()) != 0)
        fallaPorErrno(errno, destino.ruta());
    return escrita;
}

QString CopiaArchivoLocal(const QString& origen, const QString& destino)
{
    // A source under the data root is opened under the own-file rule; any other source is opened
    // plainly, following links.
    const int fd = paths::inDataRoot(origen) ? paths::openOwnFile(origen, O_RDONLY)
                                             : ::open(nombreC(origen).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            throw FallaPaso(FallaPaso::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo ") + origen);
        fallaPropia(errno, origen);
    }
    try {
        const QFileInfo info(destino);
        // The copy is always created with mode 0600, readable and writable by its owner only.
        const QString copia = CopiaEnCarpeta(fd, CarpetaAbierta::abre(info.absolutePath()), info.fileName(), 0600);
        ::close(fd);
        return copia;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

// Returns "" when the path is missing or is not a regular file; lstat does not follow a link.
// Device, inode, size and the modification and change times to the nanosecond all go in, so a
// rewrite or a replacement by rename changes the string.
QString IdentidadArchivo(const QString& ruta)
{
    struct stat st;
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return QString();
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

} // namespace findia
