#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace adodb {
class Connection;
}

namespace findia {

// Copies the central catalogs into the template copy open on plantilla (Zorva_Terminal.mdb in the
// program's folder), which the run has just made from Plantilla.mdb. A catalog that cannot be
// copied at all raises FallaPaso 53, which ends the run as a missing template does: the terminals
// must not receive a half-built copy. Returns the rows that the copy refused, one line each (they
// are logged by CopiaTablaTerminal too). The rows in force are those of dia, the working date the
// terminals will sell on (not the clock's: a day closed before or after midnight sends the same).
// Of a tax type's rates in force, the one with the latest start is sent.
QStringList CopiaCatalogosTerminal(adodb::Connection& plantilla, const QDate& dia);

// The condition "row in force on dia" on a start and an end column, by day: started on or before
// dia (or no start), and ending on dia or later (or no end).
QString CondicionVigente(const QString& inicio, const QString& fin, const QDate& dia);

} // namespace findia
