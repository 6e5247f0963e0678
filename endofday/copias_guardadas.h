#pragma once

#include "endofday/recoge_ventas_copia.h"

#include <QString>

// The copies of terminal databases kept aside because rows of them were refused:
// <data root>/NAME/Zorva_Terminal_ddmmyyyy.mdb (the date closed; "_2", "_3" ... before ".mdb" when
// that name holds another copy), recorded in EndOfDayKeptCopy. Every run tries their rows again
// until none is refused; the copy is then recorded as collected, as of its digest, and no longer
// listed. The file is the manager's to remove: the program never deletes or changes one.
namespace findia {

// Keeps the copy at rutaCopia beside itself under the closing date's name and records it as waiting,
// with r's refused rows, inside the caller's unit of work on the gateway's connection: a copy whose
// collection is undone is not recorded (and its file is written again by the next try). A name that
// holds a different copy is never overwritten, except one this run wrote for this terminal and no
// one changed since. Returns the path; FallaPaso when the copy cannot be written (61 when the
// server's folder has no room for it).
QString GuardaCopiaRechazada(const QString& rutaCopia, const RecogidaTerminal& r, qint64 idTerminal, const QString& fechaCierre,
                             qint64 idCorrida);

// Tries again every kept copy in the terminals' folders that is neither collected (as it stands)
// nor tried already in this run: what is not central yet is taken, and the rows still refused are
// recorded, each copy in one transaction with its record. A copy that cannot be read is recorded
// with why; a failure of the central database raises adodb::ComError.
void ReintentaCopiasGuardadas(qint64 idCorrida);

// The closing box's lines ("\r\nNAME ...") for every kept copy still waiting that is on disk: its
// path, its refused rows grouped, and the accounts whose items wait in it.
QString LineasCopiasGuardadas();

} // namespace findia
