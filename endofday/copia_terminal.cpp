/*
 * Opens a terminal's copy through SQLite read-only and checks what it holds. The constructor sets
 * a budget of progress-handler steps from the file's size, and progresoCopia counts steps across
 * every statement on the connection, so the budget covers all reading of the copy together, not
 * each statement. columnas validates a table name and caches its columns, and compruebaEntera
 * relies on it before quoting the name into a SELECT. Every failed statement ends in falla, which
 * tells a spent budget apart from any other error.
 */
#include "endofday/copia_terminal.h"

#include "endofday/falla_paso.h"
#include "platform/adodb/adodb.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace findia {

namespace {

// The progress handler runs every kPasoProgreso instructions of the copy's statements.
constexpr int kPasoProgreso = 100;
// No value of a copy is longer than this; a 20 MB comment is still read, to be refused.
constexpr int kLargoMaximo = 64 * 1024 * 1024;

} // namespace

LimiteLectura& limiteLectura()
{
    static LimiteLectura limite;
    return limite;
}

int progresoCopia(void* datos)
{
    CopiaTerminal* copia = static_cast<CopiaTerminal*>(datos);
    // A nonzero return interrupts the running statement, which then fails. The count is never
    // reset, so once it passes the bound every later statement on the copy is interrupted too.
    return ++copia->m_pasos > copia->m_limite ? 1 : 0;
}

CopiaTerminal::CopiaTerminal(const QString& ruta)
    : m_ruta(ruta)
{
    const QFileInfo info(ruta);
    // Only this check fails as an access error; every failure after it is the copy's damage.
    if (!info.isFile())
        throw FallaPaso(FallaPaso::ErrorAcceso, QStringLiteral("No existe la copia de la terminal ") + ruta);
    // What it holds, not whether it can be reached, is what fails from here on: no retry mends it.
    // immutable: no lock, no journal and no WAL file is looked for or made beside the copy.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    uri.setScheme(QStringLiteral("file"));
    uri.setQuery(QStringLiteral("immutable=1"));
    const QByteArray nombre = uri.toEncoded();
    if (sqlite3_open_v2(nombre.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // The handle can exist even when the open fails. Its message is taken before it is closed,
        // and closing a null handle does nothing.
        const QString error = m_db ? adodb::sqliteReason(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)))
                                   : QString();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw FallaPaso::danada(QStringLiteral("No se puede abrir la copia de la terminal ") + ruta + QStringLiteral(": ") + error);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Example with the default numbers: a 1,000,000-byte copy allows (50,000,000 + 100 ×
    // 1,000,000) / 100 = 1,500,000 handler calls, about 150,000,000 instructions.
    m_limite = (limiteLectura().base + limiteLectura().porByte * info.size()) / kPasoProgreso;
    // A longer string or blob makes the statement fail, which falla reports as damage.
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, kLargoMaximo);
    // The handler keeps this pointer, so the object must not move while the connection lives;
    // copying is deleted.
    sqlite3_progress_handler(m_db, kPasoProgreso, progresoCopia, this);
}

CopiaTerminal::~CopiaTerminal()
{
    sqlite3_close_v2(m_db);
}

QStringList CopiaTerminal::columnas(const QString& tabla) const
{
    // The cache key is the exact string asked for, while the lookup below ignores case, so two
    // spellings of one table are looked up separately.
    if (const auto hallada = m_columnas.constFind(tabla); hallada != m_columnas.cend())
        return *hallada;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &s, nullptr) != SQLITE_OK)
        falla(QStringLiteral("leer su esquema"));
    const QByteArray nombre = tabla.toUtf8();
    sqlite3_bind_text(s, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(s);
    const QString tipo = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) : QString();
    const QString sql = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))) : QString();
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        falla(QStringLiteral("leer su esquema"));
    if (rc == SQLITE_DONE)
        throw FallaPaso::danada(QStringLiteral("La copia de la terminal no tiene la tabla ") + tabla);
    // A virtual table is recorded with type "table" too; only its statement text tells it apart.
    if (tipo != QLatin1String("table") || sql.trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        throw FallaPaso::danada(QStringLiteral("En la copia de la terminal ") + tabla + QStringLiteral(" no es una tabla"));

    QStringList lista;
    // A generated column is no data the terminal wrote: it is left out like a missing one.
    if (sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_xinfo(?1) WHERE hidden=0", -1, &s, nullptr) != SQLITE_OK)
        falla(QStringLiteral("leer las columnas de ") + tabla);
    sqlite3_bind_text(s, 1, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
    int paso;
    while ((paso = sqlite3_step(s)) == SQLITE_ROW)
        lista << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    if (paso != SQLITE_DONE)
        falla(QStringLiteral("leer las columnas de ") + tabla);
    m_columnas.insert(tabla, lista);
    return lista;
}

void CopiaTerminal::compruebaEntera(const QStringList& tablas) const
{
    sqlite3_stmt* s = nullptr;
    for (const QString& tabla : tablas) {
        // This throws first when the name is no real table, so only a name the copy holds is
        // quoted into the statement.
        columnas(tabla);
        const QString que = QStringLiteral("leer la tabla ") + tabla;
        const QByteArray sql = (QStringLiteral("SELECT * FROM main.\"") + tabla + QLatin1Char('"')).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            falla(que);
        int rc;
        // The rows are discarded: stepping through them makes SQLite read every page the table's
        // rows lead to.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE)
            falla(que);
    }
    // The pages that no table's rows lead to: its indexes and free pages.
    if (sqlite3_prepare_v2(m_db, "PRAGMA main.quick_check(1)", -1, &s, nullptr) != SQLITE_OK)
        falla(QStringLiteral("comprobar el archivo"));
    const int rc = sqlite3_step(s);
    // quick_check(1) yields one row: "ok", or the first problem it found.
    const bool bien = rc == SQLITE_ROW && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW)
        falla(QStringLiteral("comprobar el archivo"));
    if (!bien)
        throw FallaPaso::danada(QStringLiteral("La copia de la terminal está dañada: ") + m_ruta);
}

void CopiaTerminal::falla(const QString& que) const
{
    // An interrupted statement reports only an interruption, so the spent budget is checked first
    // and named as the cause.
    if (m_pasos > m_limite)
        throw FallaPaso::danada(QStringLiteral("La copia de la terminal no terminó de leerse en lo que su tamaño "
                                               "permite; se toma por dañada: ") + m_ruta);
    throw FallaPaso::danada(QStringLiteral("No se pudo ") + que + QStringLiteral(" en la copia de la terminal ") + m_ruta
                            + QStringLiteral(": ")
                            + adodb::sqliteReason(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))));
}

} // namespace findia
