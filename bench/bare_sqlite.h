#pragma once

// The bare SQLite side of the benches, checked: a statement that does not prepare, or whose step
// ends in an error, is a failure of the bench (bench/failures.h), never skipped.

#include "bench/failures.h"

#include <sqlite3.h>

#include <string>

namespace bench {

inline void failSql(sqlite3* db, const char* what, const std::string& sql)
{
    std::string text = sql.substr(0, 300);
    fail(std::string("bare SQLite could not ") + what + ": " + sqlite3_errmsg(db) + "\n    " + text);
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
            failSql(db, "prepare", sql);
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The next row; false at the end, and after a failure (said once).
    bool step()
    {
        if (!m_stmt)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE) {
            failSql(m_db, "step", sqlite3_sql(m_stmt));
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
        return false;
    }
    // Steps to the end, for statements that write.
    void run()
    {
        while (step()) {
        }
        reset();
    }
    void reset()
    {
        if (m_stmt)
            sqlite3_reset(m_stmt);
    }
    sqlite3_stmt* get() const { return m_stmt; }
    int columns() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Statements without rows, one after the other (BEGIN, a script).
inline void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        fail("bare SQLite could not run: " + std::string(error ? error : sqlite3_errmsg(db)) + "\n    " + sql.substr(0, 300));
        sqlite3_free(error);
    }
}

// A database file opened bare.
inline sqlite3* open(const std::string& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("bare SQLite could not open " + file + ": " + sqlite3_errmsg(db));
    return db;
}

} // namespace bench
