/*
 * Registers SQL functions on an SQLite connection. Redondear and Cociente round through the
 * decimal module. like, upper and lower replace SQLite's built-ins, so that case folds by Qt's
 * Unicode rules rather than ASCII only. Each name is registered once per accepted argument count,
 * as UTF-8 and deterministic.
 */
#include "platform/adodb/criteria.h"
#include "platform/adodb/internal.h"
#include "platform/decimal/decimal.h"

namespace adodb {

namespace {

QString argText(sqlite3_value* v)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // The text is fetched before its byte count, so the count is that of the UTF-8 form; passing
    // the count also keeps embedded NUL characters.
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void redondear(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // With one argument, two places are used: Redondear(1.235) gives 1.24 (12350 ten-thousandths,
    // a tie on an odd 123, rounded up).
    const int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : 2;
    sqlite3_result_double(ctx, decimal::round(sqlite3_value_double(argv[0]), decimals));
}

// Cociente(dividendo, divisor, decimales[, factor]): factor x dividendo / divisor formed exactly and
// rounded once, ties to even (decimal::quotient); NULL for a NULL or a divisor of 0, as SQL divides.
void cociente(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    // Without a factor the quotient is plain: Cociente(1, 3, 2) is 0.33, and Cociente(1, 3, 2,
    // 100) is 33.33.
    const std::int64_t factor = argc > 3 ? sqlite3_value_int64(argv[3]) : 1;
    const std::optional<double> q
        = decimal::quotient(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]), sqlite3_value_int(argv[2]), factor);
    if (q)
        sqlite3_result_double(ctx, *q);
    else
        sqlite3_result_null(ctx);
}

// LIKE that folds case for the whole Spanish alphabet (ñ/Ñ, accented vowels), not only ASCII.
void like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        // An empty or NULL ESCAPE arrives here as empty text and is refused too.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    // SQLite calls like(pattern, text) for text LIKE pattern, so argv[0] is the pattern;
    // overriding like also changes the LIKE operator.
    sqlite3_result_int(ctx, likeMatch(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
}

void changeCase(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = (upper ? argText(v).toUpper() : argText(v).toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because out is freed when the function
    // returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void upperFn(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], true); }
void lowerFn(sqlite3_context* ctx, int, sqlite3_value** argv) { changeCase(ctx, argv[0], false); }

} // namespace

void registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "Redondear", 2, flags, nullptr, redondear, nullptr, nullptr);
    sqlite3_create_function(db, "Redondear", 1, flags, nullptr, redondear, nullptr, nullptr);
    sqlite3_create_function(db, "Cociente", 3, flags, nullptr, cociente, nullptr, nullptr);
    sqlite3_create_function(db, "Cociente", 4, flags, nullptr, cociente, nullptr, nullptr);
    sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, flags, nullptr, upperFn, nullptr, nullptr);
    sqlite3_create_function(db, "lower", 1, flags, nullptr, lowerFn, nullptr, nullptr);
}

} // namespace adodb
