#pragma once

#include <QList>
#include <QString>

namespace findia {

struct CorridaFinDia;

// What the end of day needs to finish, looked at before it stops any terminal or writes anything
// (a run that lacked one would stop the terminals, collect, advance the date and then fail at the
// push): the key file (the terminal databases' user and password), the template Plantilla.mdb with
// every table and column of the terminal database, when a terminal takes part the shares' folder,
// the program's own files and folders in the data root (no link, nobody else's, no second name),
// active terminals' numbers that can head item keys, and room for what the run still has to write
// (EspacioFinDia). A resumed run (reanuda, with the date advanced or not) counts only what remains.
// "" when everything is there, otherwise what is missing, in one or two sentences.
QString FaltaParaElFinDia(const CorridaFinDia& corrida, bool reanuda, bool fechaAvanzada);

// The room the run still has to find, in bytes: in the server's data folder, the copies of the
// databases it will fetch (each written beside the one it replaces) and the template's copy beside
// the old one; where the central database lies, what their sales add to it and its WAL journal's
// growth for the largest of them; on the shares, when they lie on the same disk as the data
// folder, the database being sent beside the one it replaces. Folders on one disk are added up.
struct EspacioFinDia {
    QString carpeta;        // the folder named when there is no room
    qint64 necesario = 0;
    bool servidor = false;  // holds the server's data folder
    bool central = false;   // holds the central database
};
QList<EspacioFinDia> EspacioParaElFinDia(const CorridaFinDia& corrida, bool reanuda, bool fechaAvanzada);

} // namespace findia
