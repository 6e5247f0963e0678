#include "endofday/archivo_terminal.h"
#include "endofday/punto_falla.h"

#include "endofday/copia_archivo.h"
#include "endofday/estado_sqlite.h"
#include "endofday/falla_paso.h"
#include "platform/paths/paths.h"
#include "schema/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace findia {

namespace {

const QString kNombreTerminal = QLatin1String(kArchivoTerminal);

// Holds the lock of a terminal database while it is copied or replaced: no writer can then be in
// the middle of a change. A database held by a writer is in use. A file that is no database has no
// writer and is copied as it is.
class BloqueoBase {
public:
    explicit BloqueoBase(const QString& ruta)
    {
        const QByteArray nombre = QFile::encodeName(ruta);
        const bool escribible = QFileInfo(ruta).isWritable();
        int rc = sqlite3_open_v2(nombre.constData(), &m_db,
                                 (escribible ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW, nullptr);
        if (rc != SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, 0);
        // A writer holds RESERVED or more: BEGIN IMMEDIATE is then refused at once. Read-only, a
        // shared lock keeps any writer from changing the file while it is read.
        rc = sqlite3_exec(m_db, escribible ? "BEGIN IMMEDIATE" : "BEGIN; SELECT COUNT(*) FROM sqlite_master",
                          nullptr, nullptr, nullptr);
        if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
            cierra();
            throw FallaPaso(FallaPaso::PermisoDenegado,
                            QStringLiteral("La terminal está escribiendo en su base de datos: ") + ruta);
        }
    }
    ~BloqueoBase() { cierra(); }
    BloqueoBase(const BloqueoBase&) = delete;
    BloqueoBase& operator=(const BloqueoBase&) = delete;

private:
    void cierra()
    {
        if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
    }
    sqlite3* m_db = nullptr;
};

// The folder of a terminal's database on its share, reached from the shares root without
// following any link.
CarpetaAbierta carpetaCompartida(const QString& rutaCompartida)
{
    const QString raiz = paths::sharesRoot();
    const QString relativa = QDir(raiz).relativeFilePath(QFileInfo(rutaCompartida).absolutePath());
    if (relativa.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativa))
        throw FallaPaso(FallaPaso::NombreIncorrecto, QStringLiteral("La ruta no está en las carpetas compartidas: ") + rutaCompartida);
    return CarpetaAbierta::abreDebajo(raiz, relativa);
}

// What the share holds in the database's place, and beside it, allows it to be read: a plain file
// of its own (no link, no second name), not empty, with no change of a writer pending, as SQLite
// judges it: a hot journal (a zeroed or empty one is not) or a WAL with committed frames.
void compruebaArchivoCompartido(const CarpetaAbierta& carpeta, const struct stat& st)
{
    const QString ruta = carpeta.rutaDe(kNombreTerminal);
    if (S_ISLNK(st.st_mode))
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("La base de la terminal es un enlace simbólico: ") + ruta);
    if (!S_ISREG(st.st_mode))
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("La base de la terminal no es un archivo: ") + ruta);
    if (st.st_nlink > 1)
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("La base de la terminal tiene otro nombre (un enlace): ") + ruta);
    if (st.st_size == 0)
        throw FallaPaso::danada(QStringLiteral("La base de datos de la terminal está vacía: ") + ruta);
    for (const char* sufijo : {"-journal", "-wal"}) {
        const QString nombre = kNombreTerminal + QLatin1String(sufijo);
        struct stat junto;
        if (!carpeta.estado(nombre, junto))
            continue;
        if (!S_ISREG(junto.st_mode))
            throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No es un archivo: ") + ruta + QLatin1String(sufijo));
        if (junto.st_size == 0)
            continue;
        const int fd = carpeta.abreParaLeer(nombre);
        const bool pendiente = qstrcmp(sufijo, "-wal") == 0 ? WalConCambios(fd, junto.st_size) : DiarioCaliente(fd, junto.st_size);
        ::close(fd);
        if (pendiente)
            throw FallaPaso(FallaPaso::PermisoDenegado, QStringLiteral("La terminal tiene escrituras pendientes en su base de datos: ")
                                                            + ruta + QLatin1String(sufijo));
    }
}

// A terminal database is a few megabytes: one beyond this, or beyond the room left beside its
// copy, holds something other than a day's sales and is not copied into the data root.
constexpr qint64 kMayorBase = qint64(1) << 30;

void compruebaTamano(const QString& ruta, qint64 tamano, const CarpetaAbierta& destino)
{
    if (tamano > kMayorBase)
        throw FallaPaso::danada(QStringLiteral("La base de la terminal mide ") + Megas(tamano)
                                + QStringLiteral(", más de 1 GiB; no se copia: ") + ruta);
    const std::optional<qint64> libre = EspacioServidor(destino.ruta());
    if (libre && tamano > *libre) {
        const auto [mide, quedan] = MegasDistintos(tamano, *libre);
        throw FallaPaso::servidorLleno(QStringLiteral("No hay espacio en la carpeta de datos del servidor para copiar la base "
                                                      "de la terminal (")
                                       + mide + QStringLiteral("; libres ") + quedan + QStringLiteral("): ")
                                       + destino.ruta() + QLatin1Char('.'));
    }
}

bool mismoArchivo(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
           && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The database's header as SQLite reads it, before anything opens it: a damaged one is no file in
// use (waiting mends nothing), and one whose recorded size SQLite would rewrite would have the
// fetch's lock write into the terminal's database. Read only while no lock is held on the file:
// closing a second descriptor of it would drop that lock.
void compruebaCabecera(const CarpetaAbierta& carpeta, const struct stat& st)
{
    const QString ruta = carpeta.rutaDe(kNombreTerminal);
    const Descriptor archivo(carpeta.abreParaLeer(kNombreTerminal));
    QByteArray cabecera(100, '\0');
    const ssize_t leidos = ::pread(archivo.fd(), cabecera.data(), size_t(cabecera.size()), 0);
    if (leidos < 0)
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No se pudo leer la base de la terminal: ") + ruta);
    cabecera.truncate(leidos);
    if (const QString dano = DanoCabeceraSqlite(cabecera, st.st_size); !dano.isEmpty())
        throw FallaPaso::danada(QStringLiteral("La cabecera de la base de la terminal está dañada, ") + dano + QStringLiteral(": ") + ruta);
}

const QString kCambio = QStringLiteral("La base de la terminal cambió después de recogerla");

} // namespace

ReservaServidor& reservaServidor()
{
    static ReservaServidor reserva;
    return reserva;
}

std::optional<qint64> EspacioServidor(const QString& carpeta)
{
    struct statvfs disco;
    if (::statvfs(QFile::encodeName(carpeta).constData(), &disco) != 0)
        return std::nullopt;
    const qint64 libre = reservaServidor().libre.value_or(qint64(disco.f_bavail) * qint64(disco.f_frsize));
    return std::max<qint64>(0, libre - reservaServidor().bytes);
}

qint64 TamanoEnCompartida(const QString& rutaCompartida)
{
    try {
        const CarpetaAbierta carpeta = carpetaCompartida(rutaCompartida);
        struct stat st;
        if (!carpeta.estado(kNombreTerminal, st) || !S_ISREG(st.st_mode) || st.st_nlink > 1 || st.st_size > kMayorBase)
            return 0;
        return st.st_size;
    } catch (const FallaPaso&) {
        return 0;
    }
}

QString Megas(qint64 bytes)
{
    return QString::number(double(bytes) / (1 << 20), 'f', 1) + QStringLiteral(" MB");
}

std::pair<QString, QString> MegasDistintos(qint64 a, qint64 b)
{
    for (int decimales = 1; decimales <= 3; ++decimales) {
        const QString ta = QString::number(double(a) / (1 << 20), 'f', decimales) + QStringLiteral(" MB");
        const QString tb = QString::number(double(b) / (1 << 20), 'f', decimales) + QStringLiteral(" MB");
        if (ta != tb || a == b)
            return {ta, tb};
    }
    return {QStringLiteral("%1 bytes").arg(a), QStringLiteral("%1 bytes").arg(b)};
}

EsperaArchivo& esperaArchivo()
{
    static EsperaArchivo espera;
    return espera;
}

QString MotivoDirTermBD(const QString& dirTermBD)
{
    if (dirTermBD.isEmpty())
        return QString();
    const QString motivo = QStringLiteral("La carpeta de las bases de las terminales (DIRTERMBD) no es válida: ") + dirTermBD;
    if (dirTermBD.contains(QLatin1Char('/')) || dirTermBD.contains(QLatin1Char(':')))
        return motivo;
    for (const QString& parte : dirTermBD.split(QLatin1Char('\\')))
        if (parte.trimmed().isEmpty() || parte == QLatin1String(".") || parte == QLatin1String(".."))
            return motivo;
    return QString();
}

QString RutaCompartida(const QString& nombre, const QString& dirTermBD)
{
    return paths::toLocal(QStringLiteral("\\\\") + nombre + QLatin1Char('\\') + dirTermBD + QLatin1Char('\\')
                          + QLatin1String(kArchivoTerminal));
}

QString CarpetaLocalTerminal(const QString& nombre)
{
    return QDir(paths::appFolder()).filePath(nombre);
}

QString TraeBaseTerminal(const QString& rutaCompartida, const QString& carpetaLocal)
{
    const CarpetaAbierta destino = CarpetaAbierta::abre(carpetaLocal, true);
    const CarpetaAbierta carpeta = carpetaCompartida(rutaCompartida);
    struct stat st;
    if (!carpeta.estado(kNombreTerminal, st))
        return QString();
    compruebaArchivoCompartido(carpeta, st);
    compruebaCabecera(carpeta, st);
    compruebaTamano(carpeta.rutaDe(kNombreTerminal), st.st_size, destino);
    const BloqueoBase bloqueo(carpeta.rutaDe(kNombreTerminal));
    // A journal that appeared meanwhile would have been rolled back by the lock's connection.
    compruebaArchivoCompartido(carpeta, st);
    const Descriptor archivo(carpeta.abreParaLeer(kNombreTerminal));
    struct stat abierto;
    if (::fstat(archivo.fd(), &abierto) != 0 || !mismoArchivo(st, abierto))
        throw FallaPaso(FallaPaso::PermisoDenegado,
                        QStringLiteral("La base de la terminal cambió mientras se copiaba: ") + carpeta.rutaDe(kNombreTerminal));
    try {
        return CopiaEnCarpeta(archivo.fd(), destino, kNombreTerminal, 0600);
    } catch (const FallaPaso& f) {
        if (f.esSinEspacio())
            throw FallaPaso::servidorLleno(QStringLiteral("No hay espacio en la carpeta de datos del servidor para copiar la "
                                                          "base de la terminal: ")
                                           + f.descripcion() + QLatin1Char('.'));
        throw;
    }
}

QString HuellaCompartida(const QString& rutaCompartida)
{
    return HuellaEnCompartida(rutaCompartida).value_or(QString());
}

std::optional<QString> HuellaEnCompartida(const QString& rutaCompartida)
{
    try {
        const CarpetaAbierta carpeta = carpetaCompartida(rutaCompartida);
        struct stat st;
        if (!carpeta.estado(kNombreTerminal, st))
            return QString();
        if (st.st_size > kMayorBase)
            return std::nullopt;
        const Descriptor archivo(carpeta.abreParaLeer(kNombreTerminal));
        const QString huella = HuellaDescriptor(archivo.fd());
        return huella.isEmpty() ? std::nullopt : std::optional<QString>(huella);
    } catch (const FallaPaso&) {
        return std::nullopt;
    }
}

QString CopiaPlantilla()
{
    const QString carpeta = paths::appFolder();
    const QString plantilla = QDir(carpeta).filePath(QLatin1String(kPlantilla));
    if (!QFileInfo(plantilla).isFile())
        throw FallaPaso(FallaPaso::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo ") + QLatin1String(kPlantilla));
    // A template without a table of the terminal database is not sent: the terminals would sell
    // without it.
    if (const QString problema = schema::terminalTemplateProblem(plantilla); !problema.isEmpty())
        throw FallaPaso(FallaPaso::ArchivoNoEncontrado, problema);
    CopiaArchivoLocal(plantilla, QDir(carpeta).filePath(kNombreTerminal));
    return carpeta;
}

void EnviaArchivoTerminal(const QString& copiaPlantilla, const QString& rutaCompartida, const QString& huellaTraida,
                          const std::function<void(const QString&)>& antesDeRenombrar)
{
    const CarpetaAbierta carpeta = carpetaCompartida(rutaCompartida);
    struct stat antes;
    const bool existe = carpeta.estado(kNombreTerminal, antes);
    if (existe) {
        compruebaArchivoCompartido(carpeta, antes);
        // The digest is read before the lock is taken: closing any other descriptor of the file
        // would drop the lock. Size and time, which need no descriptor, show a change in between.
        const Descriptor actual(carpeta.abreParaLeer(kNombreTerminal));
        if (HuellaDescriptor(actual.fd()) != huellaTraida)
            throw FallaPaso(FallaPaso::ErrorAcceso, kCambio);
    }
    // The copy that holds the employees' passwords, read under the data root's rule.
    const int fd = paths::openOwnFile(copiaPlantilla, O_RDONLY);
    if (fd < 0 && (errno == ELOOP || errno == EPERM || errno == EMLINK))
        throw FallaPaso(FallaPaso::ErrorAcceso, paths::ownFileFailure(copiaPlantilla, errno));
    if (fd < 0)
        throw FallaPaso(FallaPaso::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo ") + copiaPlantilla);
    const Descriptor origen(fd);
    std::unique_ptr<BloqueoBase> bloqueo;
    const mode_t modo = existe ? (antes.st_mode & 07777) : 0644;
    CopiaEnCarpeta(origen.fd(), carpeta, kNombreTerminal, modo, [&](const QString& huella) {
        puntofalla::pasa(QStringLiteral("envio:temporal"));
        if (existe) {
            bloqueo = std::make_unique<BloqueoBase>(carpeta.rutaDe(kNombreTerminal));
            struct stat ahora;
            if (!carpeta.estado(kNombreTerminal, ahora) || !mismoArchivo(antes, ahora))
                throw FallaPaso(FallaPaso::ErrorAcceso, kCambio);
            compruebaArchivoCompartido(carpeta, ahora);
        }
        if (antesDeRenombrar)
            antesDeRenombrar(huella);
    });
}

} // namespace findia
