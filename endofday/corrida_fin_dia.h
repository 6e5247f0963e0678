#pragma once

#include "endofday/diario_fin_dia.h"
#include "endofday/manejador_fin_dia.h"
#include "endofday/pasos_fin_dia.h"

// What the phases of one run share.
namespace findia {

struct EstadoCorrida {
    CorridaFinDia corrida;
    ManejadorFinDia manejador;
};

// Fetch, measure, reconcile and collect every terminal not collected yet, then try again the copies
// kept aside with refused rows. A terminal whose share changed since an earlier start of the run
// collected it is fetched and collected again, before the working date advanced as after (a resumed
// run). False on Abort.
bool FaseRecoleccion(EstadoCorrida& estado, bool fechaAvanzada = false);

// Whether FaseRecoleccion fetches the terminal in this start (again, when its share changed since
// it was collected).
bool SeRecoge(const TerminalDiario& t, bool fechaAvanzada);

// One transaction: the next working date, the order and payment folios, the run collected.
void CierraDia(const CorridaFinDia& corrida);
// The order and payment folios alone, from the largest keys now central.
void RenuevaFolios();

// The template copy, its catalogs, and the push to every terminal that may receive it. False when
// the template copy or its catalogs failed: nothing can be sent, the terminals are not started and
// the next start finishes the run. A terminal whose share does not take its database is that
// terminal's failure, kept in the journal: it goes on with the database it holds, and the next run
// collects it before sending it one.
bool FaseEnvio(EstadoCorrida& estado);

} // namespace findia
