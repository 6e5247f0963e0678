#include "endofday/candado_fin_dia.h"

#include "platform/paths/paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace findia {

namespace {

// flock locks belong to the open file, so a second open in this same process is refused too. A
// lock file that cannot be opened gets its reason in motivo.
int toma(const QString& ruta, QString& motivo)
{
    const int fd = paths::openOwnFile(ruta, O_RDWR | O_CREAT);
    if (fd < 0) {
        motivo = QStringLiteral("No se puede usar el candado del fin de día: ") + paths::ownFileFailure(ruta, errno)
                 + QStringLiteral(". Quítelo y vuelva a ejecutar el fin de día.");
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

QString CandadoFinDia::rutaDeBase(const QString& rutaBase)
{
    return rutaBase + QStringLiteral(".fin_dia.lock");
}

QString CandadoFinDia::rutaDeRaiz()
{
    return QDir(paths::dataRoot()).filePath(QStringLiteral("fin_dia.lock"));
}

CandadoFinDia::CandadoFinDia(const QString& rutaBase)
{
    QDir().mkpath(paths::dataRoot());
    m_base = toma(rutaDeBase(rutaBase), m_motivo);
    if (m_base >= 0)
        m_raiz = toma(rutaDeRaiz(), m_motivo);
}

CandadoFinDia::~CandadoFinDia()
{
    for (const int fd : {m_raiz, m_base})
        if (fd >= 0)
            ::close(fd);
}

} // namespace findia
