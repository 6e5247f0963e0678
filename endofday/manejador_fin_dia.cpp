/*
 * Runs each end-of-day step and turns its failures into retries, give-ups, questions or the end of
 * the run. ejecuta calls the step in a loop, turns ADO and key-file errors into FallaPaso, then
 * decides by the failure's kind and the handler's mode. termina shows the final box through
 * MuestraFallaFinal and throws CorridaTerminada. preguntaDanada asks about a damaged terminal.
 * m_motivo keeps the last failure's description for ultimoMotivo, and recoge gathers lines in
 * m_errores for the closing box.
 */
#include "endofday/manejador_fin_dia.h"

#include "endofday/archivo_terminal.h"
#include "endofday/falla_paso.h"
#include "foundation/log/bitacora.h"
#include "platform/adodb/adodb.h"
#include "platform/keys/key_file_error.h"
#include "platform/ui/msgbox.h"

#include <QDeadlineTimer>
#include <QThread>

namespace findia {

void MuestraFallaFinal(long numero, const QString& descripcion)
{
    // Only the provider timeout gets the explanatory box and the log line; every other number is
    // shown as "number description" in a plain box.
    if (numero != adodb::err::ProviderTimeout) {
        ui::msgBox(QString::number(numero) + QLatin1Char(' ') + descripcion);
        return;
    }
    EscribeBitacora(QStringLiteral("Fin de día detenido: %1 %2").arg(numero).arg(descripcion));
    ui::msgBox(QStringLiteral("La base de datos está en uso por otro proceso y el fin de día se detuvo. Vuelva a "
                              "ejecutarlo cuando el otro proceso termine: seguirá donde se quedó, sin repetir nada."),
               ui::Critical, QStringLiteral("Error fin día"));
}

void ManejadorFinDia::termina(long numero, const QString& descripcion)
{
    MuestraFallaFinal(numero, descripcion);
    // termina never returns, so the throw is what carries the run out of ejecuta's loop and past
    // the step.
    throw CorridaTerminada{};
}

void ManejadorFinDia::recoge(const QString& nombre, const QString& descripcion)
{
    m_errores += QStringLiteral("\r\n") + nombre + QLatin1Char(' ') + descripcion;
}

ResultadoPaso ManejadorFinDia::preguntaDanada(const QString& nombre, const FallaPaso& falla)
{
    m_motivo = falla.descripcion();
    // Retrying cannot mend a damaged file: the choice is to go on without the terminal or stop.
    if (ui::msgBox(QStringLiteral("La base de datos de ") + nombre + QStringLiteral(" está dañada y no se puede recoger: ")
                       + falla.descripcion()
                       + QStringLiteral("\r\n\r\n¿Desea seguir con el fin de día sin esta terminal? Sus ventas "
                                        "quedan en su base hasta el próximo fin de día."),
                   ui::YesNo | ui::Exclamation)
        == ui::Yes)
        return ResultadoPaso::Omitido;
    ui::msgBox(QStringLiteral("Abortado"), ui::Information);
    return ResultadoPaso::Abortado;
}

ResultadoPaso ManejadorFinDia::ejecuta(const QString& nombre, const std::function<void()>& paso, bool comoComunicacion)
{
    // The wait for a file in use starts once per ejecuta call; only a Retry answer resets it.
    QDeadlineTimer espera(esperaArchivo().totalMs);
    for (;;) {
        // A placeholder that each catch below overwrites before it is read.
        FallaPaso falla(0, QString());
        try {
            try {
                paso();
                return ResultadoPaso::Hecho;
            } catch (const adodb::ComError& e) {
                // Without comoComunicacion an ADO error ends the run with its own number; with it,
                // it becomes ErrorAcceso and falls through to the communication handling below.
                if (!comoComunicacion)
                    termina(e.number(), e.description());
                falla = FallaPaso(FallaPaso::ErrorAcceso, e.description());
            } catch (const KeyFileError& e) {
                if (!comoComunicacion)
                    termina(FallaPaso::ErrorAcceso, e.message());
                falla = FallaPaso(FallaPaso::ErrorAcceso, e.message());
            }
        } catch (const FallaPaso& f) {
            falla = f;
        }
        // Recorded before any branch, so ultimoMotivo holds the reason even for a step given up
        // silently.
        m_motivo = falla.descripcion();
        // A full server folder ends the run even under comoComunicacion.
        if (falla.esServidorLleno())
            termina(falla.numero(), falla.descripcion());

        if (falla.esEnUso()) {
            if (!espera.hasExpired()) {
                QThread::msleep(esperaArchivo().pausaMs);
                continue;
            }
            ui::msgBox(QStringLiteral("La terminal ") + nombre + QStringLiteral(" no se cerro"), ui::Critical);
            return ResultadoPaso::Omitido;
        }
        // This test comes before the mode check, so in Recogiendo mode a failure that is neither
        // communication nor comoComunicacion still ends the run.
        if (!falla.esComunicacion() && !comoComunicacion)
            termina(falla.numero(), falla.descripcion());
        // While collecting, communication and damaged-file failures give the step up without any
        // box.
        if (modo == ModoManejador::Recogiendo)
            return ResultadoPaso::Omitido;
        if (falla.esDanada())
            return preguntaDanada(nombre, falla);
        switch (ui::msgBox(QStringLiteral("Falla de comunicación con ") + nombre, ui::AbortRetryIgnore | ui::Exclamation)) {
        case ui::Abort:
            ui::msgBox(QStringLiteral("Abortado"), ui::Information);
            return ResultadoPaso::Abortado;
        case ui::Retry:
            // Retry restarts the in-use wait from its full length before running the step again.
            espera.setRemainingTime(esperaArchivo().totalMs);
            continue;
        // Ignore, or any other answer, gives the step up.
        default:
            return ResultadoPaso::Omitido;
        }
    }
}

} // namespace findia
