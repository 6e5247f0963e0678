#pragma once

#include "bench/bare_sqlite.h"

#include <string>

// A prepared insert for the benches' bulk loads: bind the values of one row, then run it. A row
// that is not stored is a failure of the bench.
struct Insercion {
    bench::Statement stmt;
    Insercion(sqlite3* db, const char* sql) : stmt(db, sql) {}
    Insercion& entero(int i, long long v) { sqlite3_bind_int64(stmt.get(), i, v); return *this; }
    Insercion& real(int i, double v) { sqlite3_bind_double(stmt.get(), i, v); return *this; }
    Insercion& texto(int i, const std::string& v) { sqlite3_bind_text(stmt.get(), i, v.c_str(), -1, SQLITE_TRANSIENT); return *this; }
    Insercion& nulo(int i) { sqlite3_bind_null(stmt.get(), i); return *this; }
    void ejecuta() { stmt.run(); sqlite3_clear_bindings(stmt.get()); }
};
