#include "platform/adodb/internal.h"

#include <QRegularExpression>

#include <optional>

namespace adodb {

namespace {

// Wraps the name in single quotes as given, e.g. Cuenta becomes 'Cuenta'.
QString quoted(const QString& name)
{
    return QLatin1Char('\'') + name + QLatin1Char('\'');
}

// Texts of names that go into a provider description must not carry commas: the gateway cuts the
// table's name out of a reference conflict by its commas.
QString safeName(QString name)
{
    // Replaces every comma with a space, e.g. "a,b" becomes "a b"; the parameter is taken by
    // value, so the caller's string stays as it was.
    return name.replace(QLatin1Char(','), QLatin1Char(' '));
}

// Returns the leading verb in upper case, e.g. "  insert into T" gives INSERT; a statement that
// starts with none of the four verbs, such as one starting with WITH, is reported as DELETE.
QString statementVerb(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QStringLiteral("DELETE");
}

// Takes the table name that follows the verb phrase, skipping one opening bracket, quote or
// backtick, and keeps only the part after the last dot, e.g. "UPDATE main.Cuenta SET ..." gives
// Cuenta; gives an empty string when the pattern does not match.
QString statementTable(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(?:DELETE\\s+FROM|UPDATE|INSERT\\s+INTO|REPLACE\\s+INTO)\\s+[\\[\"`]?([A-Za-z0-9_#.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    QString t = m.hasMatch() ? m.captured(1) : QString();
    if (t.contains(QLatin1Char('.')))
        t = t.section(QLatin1Char('.'), -1);
    return t;
}

// The reference found to be broken: the table holding the reference, the table it refers to, and
// the referring column; all stay empty when nothing was found.
struct Conflict {
    QString child;
    QString parent;
    QString column;
};

void execQuiet(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Which foreign key refused the statement: run it again with the checks deferred inside a
// savepoint, ask SQLite which rows now break a reference, and roll everything back.
Conflict findConflict(ConnectionData& c, sqlite3_stmt* stmt)
{
    Conflict out;
    // With no statement to re-run there is nothing to probe, so an empty Conflict comes back.
    if (!stmt)
        return out;
    // The statement already failed once and must be reset before it can be stepped again.
    sqlite3_reset(stmt);
    execQuiet(c.db, "SAVEPOINT zorva_fk_probe");
    // With checks deferred, the re-run can finish as SQLITE_DONE while leaving the violating rows
    // in place, where foreign_key_check can see them.
    execQuiet(c.db, "PRAGMA defer_foreign_keys = ON");
    int rc;
    // Any result rows are discarded; only the final code matters.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    sqlite3_reset(stmt);
    // If the re-run fails for some other reason, the fields stay empty, but the savepoint is still
    // rolled back below.
    if (rc == SQLITE_DONE) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(c.db, "PRAGMA foreign_key_check", -1, &check, nullptr) == SQLITE_OK) {
            // Only the first reported violation is used; its columns are the child table (0), the
            // parent table (2) and the foreign key id (3).
            if (sqlite3_step(check) == SQLITE_ROW) {
                out.child = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                out.parent = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 2)));
                const int fkid = sqlite3_column_int(check, 3);
                sqlite3_stmt* list = nullptr;
                // foreign_key_list gives one row per column of each key; the first row whose id
                // matches supplies column 3, the child's "from" column.
                const QByteArray q = "PRAGMA foreign_key_list(\"" + out.child.toUtf8() + "\")";
                if (sqlite3_prepare_v2(c.db, q.constData(), -1, &list, nullptr) == SQLITE_OK) {
                    while (sqlite3_step(list) == SQLITE_ROW) {
                        if (sqlite3_column_int(list, 0) == fkid) {
                            out.column = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 3)));
                            break;
                        }
                    }
                }
                // Finalizing a null handle is a harmless no-op in SQLite, so this also runs when
                // prepare failed.
                sqlite3_finalize(list);
            }
        }
        sqlite3_finalize(check);
    }
    // Rolling back to the savepoint undoes the re-run's changes, and releasing it removes the
    // savepoint. The deferral is switched off again so later statements are checked row by row.
    execQuiet(c.db, "ROLLBACK TO zorva_fk_probe");
    execQuiet(c.db, "RELEASE zorva_fk_probe");
    execQuiet(c.db, "PRAGMA defer_foreign_keys = OFF");
    return out;
}

// A row in use that a trigger refused to delete, in the words the schema's triggers raise:
// "No se puede borrar de Producto: en uso en ProductosXCuenta.ID_Producto".
struct InUse {
    QString parent;
    QString child;
    QString column;
};

// The whole message must match, with word-character names, e.g. the example above gives parent
// Producto, child ProductosXCuenta and column ID_Producto. Any other trigger text gives nullopt.
std::optional<InUse> parseInUse(const QString& message)
{
    static const QRegularExpression re(QStringLiteral("^No se puede borrar de (\\w+): en uso en (\\w+)\\.(\\w+)$"));
    const auto m = re.match(message);
    if (!m.hasMatch())
        return std::nullopt;
    return InUse{m.captured(1), m.captured(2), m.captured(3)};
}

// The description of a reference conflict; the gateway reads the table's name from it.
QString referenceDescription(const QString& verb, const QString& kind, const QString& child, const QString& parent,
                             const QString& db, const QString& table, const QString& column)
{
    // The constraint name is built from both tables, e.g. child ProductosXCuenta and parent
    // Producto give FK_ProductosXCuenta_Producto. db arrives already quoted, while table and
    // column are quoted here.
    const QString constraint = QStringLiteral("FK_%1_%2").arg(safeName(child), safeName(parent));
    return QStringLiteral("Instrucción %1 en conflicto con la restricción %2 %3. El conflicto ha aparecido en la base de datos %4, tabla %5, columna %6.")
        .arg(verb, kind, quoted(constraint), db, quoted(safeName(table)), quoted(safeName(column)));
}

// columns are upper-cased and kept in message order so they can be compared with an index's
// columns.
struct UniqueViolation {
    QString table;
    QStringList columns;
};

UniqueViolation parseUnique(const QString& message)
{
    // "UNIQUE constraint failed: Categoria.Nombre, Categoria.Otro"
    UniqueViolation v;
    // Without a colon there is nothing to parse, and the table and columns stay empty.
    const int colon = message.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return v;
    // Each comma-separated item is "Table.Column". The table is overwritten per item, so the last
    // one wins. For example, "UNIQUE constraint failed: Categoria.Nombre, Categoria.Otro" gives
    // table Categoria and columns NOMBRE, OTRO.
    for (const QString& part : message.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        v.table = item.section(QLatin1Char('.'), 0, 0);
        v.columns << item.section(QLatin1Char('.'), 1).toUpper();
    }
    return v;
}

// A unique index created by name ("CREATE UNIQUE INDEX") reports 2601; a PRIMARY KEY or a table's
// UNIQUE constraint reports 2627.
QString namedUniqueIndex(ConnectionData& c, const UniqueViolation& v)
{
    // Returns the name of a unique index of origin "c" whose columns, upper-cased and in index
    // order, equal the violation's columns exactly. Indexes of origin "u" or "pk" are skipped, and
    // an empty string means no such index.
    if (v.table.isEmpty())
        return QString();
    sqlite3_stmt* list = nullptr;
    const QByteArray q = "PRAGMA index_list(\"" + v.table.toUtf8() + "\")";
    QString found;
    if (sqlite3_prepare_v2(c.db, q.constData(), -1, &list, nullptr) != SQLITE_OK)
        return found;
    // The search stops at the first matching index.
    while (found.isEmpty() && sqlite3_step(list) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        const bool unique = sqlite3_column_int(list, 2) != 0;
        const QString origin = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 3)));
        if (!unique || origin != QLatin1String("c"))
            continue;
        QStringList cols;
        sqlite3_stmt* info = nullptr;
        const QByteArray qi = "PRAGMA index_info(\"" + name.toUtf8() + "\")";
        if (sqlite3_prepare_v2(c.db, qi.constData(), -1, &info, nullptr) == SQLITE_OK) {
            while (sqlite3_step(info) == SQLITE_ROW)
                cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).toUpper();
        }
        sqlite3_finalize(info);
        // QStringList equality compares element by element, so the same columns in another order
        // do not match.
        if (cols == v.columns)
            found = name;
    }
    sqlite3_finalize(list);
    return found;
}

} // namespace

// what() carries the description converted to a std::string, while the Qt strings keep the number,
// description and source for callers.
ComError::ComError(long number, const QString& description, const QString& source)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
    , m_source(source)
{
}

QString busyDescription()
{
    return QStringLiteral("La base de datos está en uso por otro proceso; inténtelo más tarde.");
}

// Returns a short Spanish reason: specific extended codes first, then the primary code, then tests
// on the message text, and finally a phrase carrying the raw extended code.
QString sqliteReason(int extendedCode, const QString& message)
{
    // "UNIQUE constraint failed: Comanda.ID_Comanda" names what it concerns after the colon.
    const QString sujeto = message.section(QLatin1Char(':'), 1).trimmed();
    // The subject is everything after the first colon, e.g. " (Comanda.ID_Comanda)". It is empty
    // when the message has no colon.
    const QString entre = sujeto.isEmpty() ? QString() : QStringLiteral(" (") + sujeto + QLatin1Char(')');
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return QStringLiteral("ya hay una fila con la misma clave") + entre;
    case SQLITE_CONSTRAINT_NOTNULL: return QStringLiteral("falta un valor obligatorio") + entre;
    case SQLITE_CONSTRAINT_CHECK: return QStringLiteral("un valor no cumple una regla de la tabla") + entre;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return QStringLiteral("se refiere a una fila que no existe");
    // A trigger's own words, as its author wrote them.
    case SQLITE_CONSTRAINT_TRIGGER: return message;
    default: break;
    }
    // Extended codes keep their primary code in the low byte, so, for example, any SQLITE_IOERR
    // variant falls into the SQLITE_IOERR case.
    switch (extendedCode & 0xFF) {
    case SQLITE_CONSTRAINT: return QStringLiteral("la base de datos no la acepta") + entre;
    case SQLITE_MISMATCH: return QStringLiteral("un valor no es del tipo de su columna");
    case SQLITE_TOOBIG: return QStringLiteral("un valor es demasiado grande");
    case SQLITE_RANGE: return QStringLiteral("un valor está fuera de rango");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("la base de datos está en uso");
    case SQLITE_CANTOPEN: return QStringLiteral("no se pudo abrir el archivo");
    case SQLITE_FULL: return QStringLiteral("el disco está lleno");
    case SQLITE_READONLY: return QStringLiteral("la base de datos es de solo lectura");
    case SQLITE_IOERR: return QStringLiteral("error de lectura o escritura en el archivo");
    case SQLITE_CORRUPT: return QStringLiteral("el archivo está dañado");
    case SQLITE_NOTADB: return QStringLiteral("el archivo no es una base de datos");
    case SQLITE_NOMEM: return QStringLiteral("no hay memoria suficiente");
    case SQLITE_INTERRUPT: return QStringLiteral("la operación se interrumpió");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("permiso denegado");
    case SQLITE_SCHEMA: return QStringLiteral("el esquema de la base de datos cambió");
    default: break;
    }
    // These text tests are reached only when neither switch returned, as for a generic error whose
    // meaning lies only in the message.
    if (message.startsWith(QLatin1String("no such table")))
        return QStringLiteral("no existe la tabla") + entre;
    if (message.startsWith(QLatin1String("no such column")))
        return QStringLiteral("no existe la columna") + entre;
    if (message.contains(QLatin1String("syntax error")))
        return QStringLiteral("error de sintaxis en la instrucción");
    return QStringLiteral("error %1 de la base de datos").arg(extendedCode);
}

QString procedurePrefix()
{
    // Exactly 47 characters, like the bracketed source that a driver puts before a raised message.
    static const QString prefix = QStringLiteral("[ZORVA][Proveedor de datos SQLite][Servidor]").leftJustified(47, QLatin1Char(' '));
    return prefix;
}

void raiseProvider(ConnectionData& c, long number, long nativeError, const QString& sqlState,
                   const QString& description)
{
    // The connection's error list is replaced by this single Error before the throw, so it holds
    // only the latest failure.
    Error e;
    e.Number = number;
    e.NativeError = nativeError;
    e.SQLState = sqlState;
    e.Description = description;
    e.Source = QStringLiteral("ZORVA.adodb");
    c.errors = {e};
    // This always throws, so a call to it ends the caller's branch chain.
    throw ComError(number, description, e.Source);
}

void raiseBusy(ConnectionData& c)
{
    // The wait for the other writer was bounded by the command time-out; nothing was written.
    raiseProvider(c, err::ProviderTimeout, native::LostConnection, sqlstate::Busy, busyDescription());
}

// The message and extended code are read first, because namedUniqueIndex and findConflict run
// further statements on the same connection, which would replace its error state.
void raiseSqlite(ConnectionData& c, int rc, const QString& sql, sqlite3_stmt* stmt)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(c.db));
    const int extended = sqlite3_extended_errcode(c.db);
    const int primary = extended & 0xFF;
    // The native number of the last-resort fallback, derived from the extended code.
    const long generic = native::SqliteBase + extended;
    // The database name, quoted and free of commas, as the reference descriptions need it.
    const QString db = quoted(safeName(c.databaseName));

    if (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE) {
        const UniqueViolation v = parseUnique(message);
        const QString index = namedUniqueIndex(c, v);
        const QString object = quoted(QStringLiteral("dbo.") + safeName(v.table));
        // A matching index created by name is reported as a duplicate index, and the throw stops
        // the key branch there.
        if (!index.isEmpty()) {
            raiseProvider(c, err::ProviderIntegrity, native::DuplicateIndex, QStringLiteral("23000"),
                          QStringLiteral("No se puede insertar una fila de clave duplicada en el objeto %1 con el índice único %2.")
                              .arg(object, quoted(safeName(index))));
        }
        const QString kind = extended == SQLITE_CONSTRAINT_PRIMARYKEY ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE KEY");
        // Without such an index a constraint name is made up, e.g. "UNIQUE constraint failed:
        // Categoria.Nombre" gives 'UQ_Categoria_NOMBRE', and a primary key on the same column
        // gives 'PK_Categoria_NOMBRE'.
        const QString constraint = (extended == SQLITE_CONSTRAINT_PRIMARYKEY ? QStringLiteral("PK_") : QStringLiteral("UQ_"))
                                   + safeName(v.table) + (v.columns.isEmpty() ? QString() : QLatin1Char('_') + v.columns.join(QLatin1Char('_')));
        raiseProvider(c, err::ProviderIntegrity, native::DuplicateKey, QStringLiteral("23000"),
                      QStringLiteral("Infracción de la restricción %1 %2. No se puede insertar una clave duplicada en el objeto %3.")
                          .arg(kind, quoted(constraint), object));
    }
    if (extended == SQLITE_CONSTRAINT_FOREIGNKEY) {
        const QString verb = statementVerb(sql);
        const QString target = statementTable(sql);
        const Conflict conflict = findConflict(c, stmt);
        // A refused delete names the table that still refers to the row; a refused insert or
        // update names the table it should refer to.
        const bool targetIsChild = !conflict.child.isEmpty() && conflict.child.compare(target, Qt::CaseInsensitive) == 0;
        // For example, inserting into ProductosXCuenta with no matching Producto makes the child
        // equal the target, so the table is Producto and the kind is FOREIGN KEY. Deleting a
        // Producto still in use leaves the target as the parent, so the table is ProductosXCuenta
        // and the kind is REFERENCE. When findConflict found nothing, the statement's own table is
        // named.
        const QString table = targetIsChild ? conflict.parent : (conflict.child.isEmpty() ? target : conflict.child);
        const QString kind = targetIsChild ? QStringLiteral("FOREIGN KEY") : QStringLiteral("REFERENCE");
        raiseProvider(c, err::ProviderIntegrity, native::ReferenceConflict, QStringLiteral("23000"),
                      referenceDescription(verb, kind, conflict.child, conflict.parent, db, table, conflict.column));
    }
    // The sales name catalog rows without a foreign key; their triggers refuse the delete instead,
    // reported as the same conflict, naming the table that still names the row.
    if (extended == SQLITE_CONSTRAINT_TRIGGER) {
        // Trigger texts in any other wording fall through to the general constraint case below,
        // since their primary code is SQLITE_CONSTRAINT.
        if (const std::optional<InUse> enUso = parseInUse(message)) {
            raiseProvider(c, err::ProviderIntegrity, native::ReferenceConflict, QStringLiteral("23000"),
                          referenceDescription(statementVerb(sql), QStringLiteral("REFERENCE"), enUso->child, enUso->parent,
                                               db, enUso->child, enUso->column));
        }
    }
    if (extended == SQLITE_CONSTRAINT_NOTNULL) {
        // SQLite's own message is kept after the prefix, so the column it names still appears.
        raiseProvider(c, err::ProviderIntegrity, native::NullNotAllowed, QStringLiteral("23000"),
                      QStringLiteral("No se puede insertar el valor NULL: %1.").arg(message));
    }
    // Any constraint not handled above, such as CHECK, keeps SQLite's message unchanged.
    if (primary == SQLITE_CONSTRAINT) {
        raiseProvider(c, err::ProviderIntegrity, native::ConstraintFailed, QStringLiteral("23000"), message);
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        raiseBusy(c);
    // The database file could not be used: the gateway's table knows one number for all of these,
    // the state and the description say which.
    if (primary == SQLITE_CANTOPEN) {
        // A file that cannot be opened is reported with a lost-connection state.
        raiseProvider(c, err::ProviderSyntax, native::LostConnection, QStringLiteral("08S01"),
                      QStringLiteral("Error de acceso a la base de datos: %1").arg(message));
    }
    if (primary == SQLITE_FULL) {
        raiseProvider(c, err::ProviderSyntax, native::LostConnection, sqlstate::DiskFull,
                      QStringLiteral("El disco está lleno: no se pudo escribir en la base de datos"));
    }
    if (primary == SQLITE_READONLY) {
        raiseProvider(c, err::ProviderSyntax, native::LostConnection, sqlstate::ReadOnly,
                      QStringLiteral("La base de datos no se puede escribir: es de solo lectura"));
    }
    if (primary == SQLITE_IOERR) {
        raiseProvider(c, err::ProviderSyntax, native::LostConnection, sqlstate::IoError,
                      QStringLiteral("Error de lectura o escritura en el archivo de la base de datos"));
    }
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        raiseProvider(c, err::ProviderSyntax, native::LostConnection, sqlstate::Damaged,
                      QStringLiteral("El archivo de la base de datos está dañado"));
    }
    if (message.startsWith(QLatin1String("no such table"))) {
        // Only the name after the colon is kept, e.g. "no such table: Cuenta" gives Cuenta.
        raiseProvider(c, err::ProviderSyntax, native::InvalidObject, QStringLiteral("42S02"),
                      QStringLiteral("El nombre de objeto no es válido: %1").arg(message.section(QLatin1Char(':'), 1).trimmed()));
    }
    if (message.startsWith(QLatin1String("no such column"))) {
        raiseProvider(c, err::ProviderSyntax, native::InvalidColumn, QStringLiteral("42S22"),
                      QStringLiteral("El nombre de columna no es válido: %1").arg(message.section(QLatin1Char(':'), 1).trimmed()));
    }
    // SQLite reports an unfinished statement as "incomplete input", which is treated here as a
    // syntax error.
    if (message.contains(QLatin1String("syntax error")) || message.startsWith(QLatin1String("incomplete input"))) {
        raiseProvider(c, err::ProviderSyntax, native::SyntaxError, QStringLiteral("42000"),
                      QStringLiteral("Sintaxis incorrecta: %1").arg(message));
    }
    Q_UNUSED(rc);
    // Everything else keeps SQLite's message, with the native number taken from the extended code.
    raiseProvider(c, err::ProviderSyntax, generic, QStringLiteral("42000"), message);
}

} // namespace adodb
