#pragma once

#include <QString>

#include <functional>

class FallaPaso;

// The one error handler of the end of day. A step runs through ejecuta(); what a failure leads to
// depends on its number and on the mode:
//  - in use (70): the step is tried again after a short pause until the wait runs out, then
//    "La terminal X no se cerro" and the step is given up;
//  - communication (52, 75, 76): while asking, "Falla de comunicación con X" with Abort, Retry and
//    Ignore; while collecting, the step is given up (the caller records why: ultimoMotivo());
//  - a damaged file (FallaPaso::esDanada): while asking, it says so and asks whether to go on
//    without the terminal (Yes) or stop the run (No); while collecting, the step is given up;
//  - the server's own folder without room (61), also where any failure is asked about, and
//    anything else: "number description", and the run ends (CorridaTerminada).
namespace findia {

enum class ModoManejador { Preguntando, Recogiendo };
enum class ResultadoPaso { Hecho, Omitido, Abortado };

// Thrown once the handler has shown why the run ends.
struct CorridaTerminada {};

// The box that ends the run: the error's number and description; when another process held the
// central database past the wait, one sentence that says so and what to do, with its icon, and
// logged with the error it came from.
void MuestraFallaFinal(long numero, const QString& descripcion);

class ManejadorFinDia {
public:
    ModoManejador modo = ModoManejador::Recogiendo;

    // nombre: what the messages name (the terminal, or "Plantilla.mdb"). With comoComunicacion, any
    // failure of the step is asked about like a communication failure (a copy that cannot be
    // opened or measured).
    ResultadoPaso ejecuta(const QString& nombre, const std::function<void()>& paso, bool comoComunicacion = false);

    // A terminal whose database is damaged (FallaPaso::esDanada), met at any step of its fetch or
    // collection: says so, names it, and asks whether to go on without it (Omitido) or stop the
    // run (Abortado). Nothing may be open on the central database while it asks.
    ResultadoPaso preguntaDanada(const QString& nombre, const FallaPaso& falla);

    // Ends the run with the handler's last-row message.
    [[noreturn]] void termina(long numero, const QString& descripcion);

    // A line for the closing box that concerns no terminal (the journal holds the terminals').
    void recoge(const QString& nombre, const QString& descripcion);
    const QString& errores() const { return m_errores; }

    // Why the last step given up failed, for the journal.
    const QString& ultimoMotivo() const { return m_motivo; }

private:
    QString m_errores;
    QString m_motivo;
};

} // namespace findia
