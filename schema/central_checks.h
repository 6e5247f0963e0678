#pragma once

#include "platform/adodb/adodb.h"

#include <QString>

namespace schema {

// Why the open central database cannot be worked on, or empty: the file is empty, damaged or
// another program's, this user cannot write it (said before anything reads it, so that no journal
// file is made), or another process held its lock past the connection's command time-out. Only
// reads and an empty write transaction are tried, so nothing is written; journal files that an
// earlier read left read-only while the database is writable get the database's mode back.
QString centralUnusable(adodb::Connection& connection);

} // namespace schema
