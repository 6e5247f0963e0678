#include "endofday/estado_sqlite.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace findia {

namespace {

constexpr qint64 kCabecera = 100;
constexpr qint64 kCabeceraWal = 32;
constexpr qint64 kCabeceraMarco = 24;
// Beyond this a WAL is not read through: it is taken to hold changes.
constexpr qint64 kMayorWal = qint64(1) << 30;

quint32 be32(const uchar* p)
{
    return qFromBigEndian<quint32>(p);
}

bool potenciaDeDos(quint32 n)
{
    return n != 0 && (n & (n - 1)) == 0;
}

bool leeEn(int fd, void* destino, qint64 largo, qint64 donde)
{
    auto* p = static_cast<char*>(destino);
    while (largo > 0) {
        const ssize_t n = ::pread(fd, p, size_t(largo), off_t(donde));
        if (n <= 0)
            return false;
        p += n;
        largo -= n;
        donde += n;
    }
    return true;
}

// SQLite's checksum of a WAL: pairs of 32-bit words, read in the order the WAL's magic number gives.
void sumaWal(bool bigEndian, const uchar* datos, qint64 largo, std::array<quint32, 2>& suma)
{
    for (qint64 i = 0; i + 8 <= largo; i += 8) {
        const quint32 x0 = bigEndian ? qFromBigEndian<quint32>(datos + i) : qFromLittleEndian<quint32>(datos + i);
        const quint32 x1 = bigEndian ? qFromBigEndian<quint32>(datos + i + 4) : qFromLittleEndian<quint32>(datos + i + 4);
        suma[0] += x0 + suma[1];
        suma[1] += x1 + suma[0];
    }
}

} // namespace

QString DanoCabeceraSqlite(const QByteArray& cabecera, qint64 tamano)
{
    static const char kFirma[] = "SQLite format 3";   // 16 bytes with its NUL
    if (cabecera.size() < kCabecera || tamano < kCabecera || std::memcmp(cabecera.constData(), kFirma, sizeof kFirma) != 0)
        return QStringLiteral("el archivo no es una base de datos");
    const auto* h = reinterpret_cast<const uchar*>(cabecera.constData());
    if (h[18] < 1 || h[18] > 2 || h[19] < 1 || h[19] > 2)
        return QStringLiteral("su versión de formato no es 1 ni 2");
    if (h[21] != 64 || h[22] != 32 || h[23] != 32)
        return QStringLiteral("sus fracciones de carga no son 64, 32 y 32");
    const quint32 pagina = quint32(h[16]) << 8 | quint32(h[17]) << 16;
    if (!potenciaDeDos(pagina) || pagina < 512 || pagina > 65536 || pagina - h[20] < 480)
        return QStringLiteral("su tamaño de página no es válido");
    const qint64 paginas = (tamano + pagina - 1) / pagina;
    const quint32 registradas = be32(h + 28);
    // The size in pages stands only while the change counter and the version it is valid for match;
    // otherwise SQLite takes the file's, and writes it there at its next write.
    const bool vale = registradas != 0 && be32(h + 24) == be32(h + 92);
    if (vale ? registradas > paginas : registradas != paginas)
        return QStringLiteral("el tamaño que registra no es el del archivo");
    return QString();
}

bool DiarioCaliente(int fd, qint64 tamano)
{
    if (tamano <= 0)
        return false;
    char primero = 0;
    return !leeEn(fd, &primero, 1, 0) || primero != 0;
}

bool WalConCambios(int fd, qint64 tamano)
{
    if (tamano < kCabeceraWal + kCabeceraMarco)
        return false;
    if (tamano > kMayorWal)
        return true;
    uchar h[kCabeceraWal];
    if (!leeEn(fd, h, kCabeceraWal, 0))
        return true;
    const quint32 magia = be32(h);
    const quint32 pagina = be32(h + 8);
    // A header SQLite does not take leaves the WAL empty for it.
    if ((magia & 0xFFFFFFFE) != 0x377f0682 || !potenciaDeDos(pagina) || pagina < 512 || pagina > 65536)
        return false;
    const bool bigEndian = magia & 1;
    std::array<quint32, 2> suma{0, 0};
    sumaWal(bigEndian, h, 24, suma);
    if (suma[0] != be32(h + 24) || suma[1] != be32(h + 28))
        return false;
    // A WAL of another version is one SQLite will not open: what it holds is not known.
    if (be32(h + 4) != 3007000)
        return true;
    std::vector<uchar> marco(size_t(kCabeceraMarco + pagina));
    for (qint64 donde = kCabeceraWal; donde + qint64(marco.size()) <= tamano; donde += qint64(marco.size())) {
        if (!leeEn(fd, marco.data(), qint64(marco.size()), donde))
            return true;
        const uchar* m = marco.data();
        if (be32(m) == 0 || std::memcmp(m + 8, h + 16, 8) != 0)
            return false;
        sumaWal(bigEndian, m, 8, suma);
        sumaWal(bigEndian, m + kCabeceraMarco, pagina, suma);
        if (suma[0] != be32(m + 16) || suma[1] != be32(m + 20))
            return false;
        if (be32(m + 4) != 0)
            return true;
    }
    return false;
}

} // namespace findia
