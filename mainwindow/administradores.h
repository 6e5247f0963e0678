#pragma once

#include "platform/adodb/adodb.h"

#include <QString>

// Who can administer the installation. HayAdministrador: somebody able to put anything back, an
// employee whom the login lets in (not suspended, still working), who administers users ("Admin.
// Usr.", so that he sees every employee and every group) and whose active work groups grant
// "ADMIN" and each of EMPLEADOS, GRUPOSTRABAJO and PERMISOSXGRUPO, the rights that open the staff,
// the groups and their rights. EsAdministrador: whether an employee the login lets in holds "ADMIN"
// through an active group, as the login asks while the key file is unproven. Read on the
// connection given, so that inside a save's transaction the save's own changes count. Raise
// adodb::ComError when the database cannot be read.
namespace administradores {

bool HayAdministrador(adodb::Connection& conexion);
bool EsAdministrador(adodb::Connection& conexion, qlonglong idEmpleado);

// The one check of every save and delete of the staff, the groups and their rights: HabiaAdministrador
// inside the transaction before the changes, QuedaAdministrador after them.
//
// Inside a save's transaction, after its changes: whether the save may stand. A save that would
// leave nobody to administer, where somebody could before it (`habia`), is refused after saying
// why (the box waits for the rollback); a database that cannot be read refuses too.
bool QuedaAdministrador(bool habia);
// HayAdministrador on the shared connection, for a save to read before it changes anything; a
// database that cannot be read counts as having one, so that the check after the change decides.
bool HabiaAdministrador();

// What a refused save says.
QString SinAdministrador();

} // namespace administradores
