#pragma once

#include <QString>

#include <stdexcept>

// A step of the end of day that failed. The run's handler decides by the number what follows:
//   52 bad file name, 75 path or file access error, 76 path not found: a communication failure,
//      asked about (Abort, Retry, Ignore) while fetching, collected for the closing box afterwards;
//   53 file not found (the template): ends the run;
//   61 the server's own data folder has no room: ends the run, whatever the step;
//   70 the file is in use: retried for a while, then "La terminal X no se cerro";
//   anything else: "number description" and the run ends.
// A damaged file (75 too) is one that no retry can mend: it is asked about as damaged, not as a
// failure of communication.
class FallaPaso : public std::runtime_error {
public:
    static constexpr int NombreIncorrecto = 52;
    static constexpr int ArchivoNoEncontrado = 53;
    static constexpr int DiscoLleno = 61;
    static constexpr int PermisoDenegado = 70;
    static constexpr int ErrorAcceso = 75;
    static constexpr int RutaNoEncontrada = 76;

    FallaPaso(int numero, const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), m_numero(numero), m_descripcion(descripcion)
    {
    }

    // A file damaged, not a database, or beyond any bound of size or work.
    static FallaPaso danada(const QString& descripcion)
    {
        FallaPaso f(ErrorAcceso, descripcion);
        f.m_danada = true;
        return f;
    }

    // A write that found no room (75): whether that is the terminal's share or the server's own
    // folder, the caller knows.
    static FallaPaso sinEspacio(const QString& descripcion)
    {
        FallaPaso f(ErrorAcceso, descripcion);
        f.m_sinEspacio = true;
        return f;
    }

    // The server's own data folder has no room: no terminal is to blame, and going on without one
    // would close the day without its sales.
    static FallaPaso servidorLleno(const QString& descripcion)
    {
        return FallaPaso(DiscoLleno, descripcion
                                         + QStringLiteral(" El fin de día se detuvo: libere espacio en el servidor y vuelva "
                                                          "a ejecutarlo; seguirá donde se quedó."));
    }

    int numero() const { return m_numero; }
    bool esDanada() const { return m_danada; }
    bool esSinEspacio() const { return m_sinEspacio; }
    bool esServidorLleno() const { return m_numero == DiscoLleno; }
    const QString& descripcion() const { return m_descripcion; }

    bool esComunicacion() const
    {
        return m_numero == NombreIncorrecto || m_numero == ErrorAcceso || m_numero == RutaNoEncontrada;
    }
    bool esEnUso() const { return m_numero == PermisoDenegado; }

    // The file errors with their usual descriptions.
    static FallaPaso conNumero(int numero);

private:
    int m_numero;
    QString m_descripcion;
    bool m_danada = false;
    bool m_sinEspacio = false;
};
