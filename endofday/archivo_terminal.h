#pragma once

#include "foundation/routines/nombre_terminal.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The terminal database files: where they are, and the copies in both directions (copia_archivo.h:
// no reader ever sees half a file). Nothing on a share is trusted: no link is followed, on the
// way to the database or in its place, and only a plain file of its own is read. Every failure is
// a thrown FallaPaso with the file error numbers (52, 53, 70, 75, 76) and a description that says
// why.
namespace findia {

inline constexpr const char* kArchivoTerminal = "Zorva_Terminal.mdb";
inline constexpr const char* kPlantilla = "Plantilla.mdb";

// How long a file in use is waited for, and the pause between tries: one place for both, which
// tests shorten.
struct EsperaArchivo {
    int totalMs = 60000;
    int pausaMs = 500;
};
EsperaArchivo& esperaArchivo();

// The room the server keeps free in its data folder beyond the copies of the end of day, in bytes;
// tests raise it to stand for a full folder.
struct ReservaServidor {
    qint64 bytes = 0;
    std::optional<qint64> libre;  // when set, the free bytes every folder is taken to have
};
ReservaServidor& reservaServidor();

// The room left for the end of day's copies in the server's folder carpeta (free bytes less the
// reserve, never below 0); nullopt when the system does not say.
std::optional<qint64> EspacioServidor(const QString& carpeta);

// The size of the database on a terminal's share, as the fetch would copy it: 0 when there is none
// or it is no plain file of its own or beyond the size of any terminal database (the fetch refuses
// those as the terminal's).
qint64 TamanoEnCompartida(const QString& rutaCompartida);

// "12.5 MB".
QString Megas(qint64 bytes);
// The same for two sizes, with as many decimals as it takes to tell them apart when they differ
// (down to bytes): "0.72 MB" and "0.70 MB", never "0.7 MB" and "0.7 MB".
std::pair<QString, QString> MegasDistintos(qint64 a, qint64 b);

// Why DIRTERMBD cannot name the folder inside the shares ("" when it can): it may be empty or hold
// folders joined by "\", none of them empty, "." or "..", and no "/" or ":".
QString MotivoDirTermBD(const QString& dirTermBD);

// "\\name\dir\Zorva_Terminal.mdb", on this machine.
QString RutaCompartida(const QString& nombre, const QString& dirTermBD);
// The program's folder + name: where the terminal's fetched copy lives.
QString CarpetaLocalTerminal(const QString& nombre);

// Fetches the terminal's database from its share into carpetaLocal under the file's lock and
// returns the SHA-256 digest (hex) of the copy taken; "" when the share holds no database (the
// local folder is still made). A database that a writer holds, or that has a hot journal or a WAL
// file with changes, is in use (70); a link, anything but a plain file, or an empty file is
// refused (75), and an empty file or a header SQLite would not read as it stands is damaged
// (FallaPaso::danada). No room for the copy in the server's folder is the server's (61), not the
// terminal's.
QString TraeBaseTerminal(const QString& rutaCompartida, const QString& carpetaLocal);

// The digest of the database on a share, read without following a link; "" when there is none or
// it cannot be read.
QString HuellaCompartida(const QString& rutaCompartida);
// The same, telling the two apart: "" when the share holds no database, nullopt when what it holds
// cannot be read (or is beyond the size of any terminal database).
std::optional<QString> HuellaEnCompartida(const QString& rutaCompartida);

// Copies Plantilla.mdb over Zorva_Terminal.mdb in the program's folder (53 when the template is
// missing or lacks a table or column of the terminal database) and returns that folder.
QString CopiaPlantilla();

// Sends the template copy to the terminal's share. The database there is replaced only while no
// one holds it, and only when it is the one fetched (huellaTraida; "" when there was none): a
// database changed since holds sales that are not central yet. antesDeRenombrar receives the
// digest of the file about to take the database's place, just before it does.
void EnviaArchivoTerminal(const QString& copiaPlantilla, const QString& rutaCompartida, const QString& huellaTraida,
                          const std::function<void(const QString& huella)>& antesDeRenombrar = {});

} // namespace findia
