/*
 * While a SinPantalla lives, alTerminar stands in for Qt's message handler. Ordinary notes are
 * held in a static list, and a fatal one prints mensaje() on stderr and exits with the status
 * given to the constructor. The destructor puts the previous handler back and replays the held
 * notes through it in their order.
 */
#include "sin_pantalla.h"

#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_anterior = nullptr;
int g_estado = 1;

// The notes held back, with their kind: no English line precedes the Spanish one.
struct Nota {
    QtMsgType tipo;
    QString texto;
};
QList<Nota>& notas()
{
    static QList<Nota> lista;
    return lista;
}

void alTerminar(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    // The context points into the caller's strings: it is not kept.
    if (tipo != QtFatalMsg) {
        notas().append({tipo, texto});
        return;
    }
    std::fputs((SinPantalla::mensaje() + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
    // _Exit ends here, skipping atexit handlers and static destructors, so the status is g_estado
    // rather than abort's 134.
    std::_Exit(g_estado);
}

} // namespace

SinPantalla::SinPantalla(int estado)
{
    g_estado = estado;
    notas().clear();
    g_anterior = qInstallMessageHandler(alTerminar);
}

SinPantalla::~SinPantalla()
{
    qInstallMessageHandler(g_anterior);
    // A default context, with no file or line, stands in for the originals, which were not kept.
    const QMessageLogContext contexto;
    for (const Nota& n : std::as_const(notas())) {
        if (g_anterior)
            g_anterior(n.tipo, contexto, n.texto);
        else
            std::fputs((qFormatLogMessage(n.tipo, contexto, n.texto) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    }
    notas().clear();
}

QString SinPantalla::mensaje()
{
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
    // An empty QT_QPA_PLATFORM counts as unset and gets the general display sentence.
    if (!plataforma.isEmpty())
        return QStringLiteral("No se pudo abrir la plataforma de ventanas \"%1\" que pide QT_QPA_PLATFORM: revise DISPLAY o "
                              "WAYLAND_DISPLAY, o quite QT_QPA_PLATFORM (--fin-dia trabaja sin pantalla cuando no está "
                              "definida).")
            .arg(plataforma);
    return QStringLiteral("No se pudo abrir la pantalla: el programa necesita una sesión gráfica (revise DISPLAY o "
                          "WAYLAND_DISPLAY). Para cerrar el día sin pantalla use zorva_servidor --fin-dia SERVIDOR BASE.");
}
