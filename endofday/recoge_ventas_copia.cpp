#include "endofday/recoge_ventas_copia.h"

#include "endofday/copia_adjunta.h"
#include "endofday/copia_terminal.h"
#include "endofday/copia_ventas.h"
#include "endofday/copias_guardadas.h"
#include "endofday/falla_paso.h"
#include "endofday/miembros_ventas.h"
#include "endofday/punto_falla.h"
#include "foundation/database/cls_ado.h"
#include "foundation/log/bitacora.h"
#include "platform/adodb/adodb.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace findia {

namespace {

// The key of a row: one or two whole numbers (the second 0 when the key has one column).
using ClaveFila = std::pair<qint64, qint64>;

QString motivoSqlite(sqlite3* db)
{
    return adodb::sqliteReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

[[noreturn]] void fallaCentral(sqlite3* db, const QString& que)
{
    throw adodb::ComError(adodb::err::ProviderSyntax, que + QStringLiteral(": ") + motivoSqlite(db));
}

// A refusal of the central database that concerns the row alone (a constraint, a value of the
// wrong type or size): the row is refused, the collection goes on.
bool rechazaLaFila(int rc)
{
    const int primario = rc & 0xFF;
    return primario == SQLITE_CONSTRAINT || primario == SQLITE_MISMATCH || primario == SQLITE_TOOBIG
           || primario == SQLITE_RANGE;
}

// A prepared statement, finalized on every way out, whose named parameters (":Column") take the
// values of the row read.
class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql, const QList<Columna>& columnas)
        : m_db(db)
    {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &m_s, nullptr) != SQLITE_OK)
            fallaCentral(db, sql);
        for (const Columna& c : columnas)
            m_parametros << sqlite3_bind_parameter_index(m_s, (QByteArray(":") + c.nombre).constData());
        m_origen = sqlite3_bind_parameter_index(m_s, ":ID_Terminal_Origen");
    }
    ~Sentencia() { sqlite3_finalize(m_s); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    void enlaza(sqlite3_stmt* fila, const QList<ValorCentral>& valores, qint64 terminal)
    {
        sqlite3_reset(m_s);
        for (int i = 0; i < m_parametros.size(); ++i)
            if (m_parametros[i] > 0)
                EnlazaValor(m_s, m_parametros[i], sqlite3_column_value(fila, i), valores[i]);
        if (m_origen > 0)
            sqlite3_bind_int64(m_s, m_origen, terminal);
    }
    // Runs a statement that returns no row; the SQLite result.
    int ejecuta()
    {
        const int rc = sqlite3_step(m_s);
        sqlite3_reset(m_s);
        return rc;
    }
    // The first value of the first row: 1 same sale, 0 another sale; nullopt when there is none.
    std::optional<bool> primera()
    {
        const int rc = sqlite3_step(m_s);
        std::optional<bool> valor;
        if (rc == SQLITE_ROW)
            valor = sqlite3_column_int(m_s, 0) != 0;
        else if (rc != SQLITE_DONE)
            fallaCentral(m_db, QString::fromUtf8(sqlite3_sql(m_s)));
        sqlite3_reset(m_s);
        return valor;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_s = nullptr;
    QList<int> m_parametros;   // the parameter of each column read, 0 where the statement has none
    int m_origen = 0;
};

// A statement on the central connection, which may read the attached copy; :ID_Terminal_Origen is
// the terminal's number. A bound passed on the copy is the copy's failure: it is taken for damaged.
class ConsultaCentral {
public:
    ConsultaCentral(sqlite3* central, const QString& sql, qint64 terminal, const QString& ruta)
        : m_central(central), m_ruta(ruta)
    {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(central, texto.constData(), int(texto.size()), &m_s, nullptr) != SQLITE_OK)
            fallaCentral(central, sql);
        sqlite3_bind_int64(m_s, sqlite3_bind_parameter_index(m_s, ":ID_Terminal_Origen"), terminal);
    }
    ~ConsultaCentral() { sqlite3_finalize(m_s); }
    ConsultaCentral(const ConsultaCentral&) = delete;
    ConsultaCentral& operator=(const ConsultaCentral&) = delete;

    sqlite3_stmt* get() const { return m_s; }
    int paso()
    {
        const int rc = sqlite3_step(m_s);
        if ((rc & 0xFF) == SQLITE_INTERRUPT && CopiaAdjunta::excedida(m_central))
            throw FallaPaso::danada(QStringLiteral("La copia de la terminal no terminó de leerse en lo que su tamaño "
                                                   "permite; se toma por dañada: ") + m_ruta);
        return rc;
    }

private:
    sqlite3* m_central;
    QString m_ruta;
    sqlite3_stmt* m_s = nullptr;
};

// Runs a statement on the central connection; the SQLite result, and in *valor the first value of
// its row when it returns one.
int ejecutaCentral(sqlite3* central, const QString& sql, qint64 terminal, const QString& ruta, qint64* valor = nullptr)
{
    ConsultaCentral q(central, sql, terminal, ruta);
    const int rc = q.paso();
    if (rc == SQLITE_ROW && valor)
        *valor = sqlite3_column_int64(q.get(), 0);
    return rc;
}

// The value of a column as the statements write it, read from prefijo + name (":" a parameter,
// "t." the attached copy's row): a flag as 1 or 0, anything else as read.
QString valorDe(const Columna& c, const QString& prefijo)
{
    const QString v = prefijo + QLatin1String(c.nombre);
    return c.clase == Clase::Bandera ? QStringLiteral("CASE WHEN ") + v + QStringLiteral(" THEN 1 ELSE 0 END") : v;
}

// The rows of one table of the copy.
class Lectura {
public:
    Lectura(const CopiaTerminal& copia, const QString& sql)
        : m_copia(copia)
    {
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(copia.db(), texto.constData(), int(texto.size()), &m_s, nullptr) != SQLITE_OK)
            copia.falla(QStringLiteral("leer ") + sql);
    }
    ~Lectura() { sqlite3_finalize(m_s); }
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;

    // The next row, or nullptr after the last.
    sqlite3_stmt* siguiente()
    {
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW)
            return m_s;
        if (rc != SQLITE_DONE)
            m_copia.falla(QStringLiteral("leer ") + QString::fromUtf8(sqlite3_sql(m_s)));
        return nullptr;
    }

private:
    const CopiaTerminal& m_copia;
    sqlite3_stmt* m_s = nullptr;
};

// The statements of one table.
struct Sentencias {
    QList<Columna> columnas;
    std::optional<Lectura> lee;
    std::optional<Sentencia> inserta, busca, actualiza;
};

// The columns of the table, every one of which the copy has (copia_ventas.h).
void columnasDeLaCopia(Sentencias& s, const CopiaTerminal& copia, const Miembro& m)
{
    CompruebaColumnasVentas(copia, m);
    s.columnas = m.inserta;
}

// The statements of the row-by-row way, made only when a row goes that way.
void preparaSentencias(Sentencias& s, const CopiaTerminal& copia, sqlite3* central, const Miembro& m)
{
    const QString tabla = QLatin1String(m.tabla);
    QStringList nombres, valores, asignaciones, clave, claveC;
    for (const Columna& c : s.columnas) {
        nombres << QLatin1String(c.nombre);
        valores << valorDe(c, QStringLiteral(":"));
        for (const char* a : m.actualiza)
            if (qstrcmp(a, c.nombre) == 0)
                asignaciones << QLatin1String(c.nombre) + QLatin1Char('=') + valorDe(c, QStringLiteral(":"));
    }
    for (const char* k : m.clave) {
        clave << QLatin1String(k) + QStringLiteral("=:") + QLatin1String(k);
        claveC << QStringLiteral("c.") + QLatin1String(k) + QStringLiteral("=:") + QLatin1String(k);
    }
    s.lee.emplace(copia, QStringLiteral("SELECT ") + nombres.join(QLatin1Char(',')) + QStringLiteral(" FROM main.") + tabla);
    if (m.origen) {
        nombres << QLatin1String(m.origen);
        valores << QStringLiteral(":ID_Terminal_Origen");
    }
    // A new key is inserted at once; a key already central is then looked at.
    s.inserta.emplace(central, QStringLiteral("INSERT INTO main.") + tabla + QStringLiteral(" (") + nombres.join(QLatin1Char(','))
                                   + QStringLiteral(") VALUES (") + valores.join(QLatin1Char(','))
                                   + QStringLiteral(") ON CONFLICT DO NOTHING"),
                      s.columnas);
    s.busca.emplace(central, QStringLiteral("SELECT ") + QLatin1String(m.mismaVenta ? m.mismaVenta : "1")
                                 + QStringLiteral(" FROM main.") + tabla + QStringLiteral(" c WHERE ") + claveC.join(QStringLiteral(" AND ")),
                    s.columnas);
    if (!asignaciones.isEmpty())
        s.actualiza.emplace(central, QStringLiteral("UPDATE main.") + tabla + QStringLiteral(" SET ") + asignaciones.join(QLatin1Char(','))
                                         + QStringLiteral(" WHERE ") + clave.join(QStringLiteral(" AND ")),
                            s.columnas);
}

// The whole number of column i of the row as it was read (a key or the parent's key).
qint64 enteroLeido(sqlite3_stmt* fila, int i, const ValorCentral& valor)
{
    return valor.tipo == ValorCentral::Tipo::Entero ? valor.entero : sqlite3_column_int64(fila, i);
}

struct Tabla {
    const Miembro& m;
    Sentencias s;
    QList<int> posClave;   // where the key columns are in the row read
    int posPadre = -1;     // where the column naming the parent row is
};

// Writes one valid row centrally: inserted when its key is new, updated when the central row of
// its key is the same sale (left as it is when a kept copy is tried again). Returns why it was
// refused, empty when it was taken.
QString escribeFila(Tabla& t, sqlite3* central, sqlite3_stmt* fila, const QList<ValorCentral>& valores, qint64 terminal,
                    ModoRecogida modo, CuentaTablaRecogida& cuenta)
{
    t.s.inserta->enlaza(fila, valores, terminal);
    int rc = t.s.inserta->ejecuta();
    if (rc == SQLITE_DONE && sqlite3_changes(central) == 1) {
        ++cuenta.insertadas;
        return QString();
    }
    if (rc == SQLITE_DONE) {
        t.s.busca->enlaza(fila, valores, terminal);
        const std::optional<bool> misma = t.s.busca->primera();
        if (!misma)
            return QStringLiteral("la base central no la aceptó");
        if (!*misma)
            return QStringLiteral("la clave es de otra venta");
        if (modo == ModoRecogida::Reintento) {
            ++cuenta.yaCentrales;
            return QString();
        }
        if (t.s.actualiza) {
            t.s.actualiza->enlaza(fila, valores, terminal);
            rc = t.s.actualiza->ejecuta();
        }
        if (rc == SQLITE_DONE) {
            ++cuenta.actualizadas;
            return QString();
        }
    }
    if (rechazaLaFila(rc))
        return QStringLiteral("la base central la rechazó: ") + motivoSqlite(central);
    fallaCentral(central, QStringLiteral("Recogida de la tabla ") + QLatin1String(t.m.tabla));
}

const Miembro& miembro(const char* tabla)
{
    for (const Miembro& m : MiembrosVentas())
        if (qstrcmp(m.tabla, tabla) == 0)
            return m;
    Q_UNREACHABLE();
}

// A set of keys looked up once for each of thousands of rows: kept in order and searched by
// halves, which costs less than hashing them.
template <typename Clave>
class ClavesOrdenadas {
public:
    void agrega(const Clave& clave)
    {
        m_ordenadas = m_ordenadas && (m_claves.empty() || m_claves.back() < clave);
        m_claves.push_back(clave);
    }
    // Sorted, each key once; whether a key was given more than once.
    bool ordena()
    {
        bool repetidas = false;
        if (!m_ordenadas) {
            std::sort(m_claves.begin(), m_claves.end());
            const auto fin = std::unique(m_claves.begin(), m_claves.end());
            repetidas = fin != m_claves.end();
            m_claves.erase(fin, m_claves.end());
            m_ordenadas = true;
        }
        return repetidas;
    }
    const ClavesOrdenadas& ordenadas()
    {
        ordena();
        return *this;
    }
    bool contiene(const Clave& clave) const { return std::binary_search(m_claves.cbegin(), m_claves.cend(), clave); }
    qsizetype tamano() const { return qsizetype(m_claves.size()); }
    bool vacia() const { return m_claves.empty(); }
    const std::vector<Clave>& lista() const { return m_claves; }

private:
    std::vector<Clave> m_claves;
    bool m_ordenadas = true;
};

// The keys taken of a table that others hang on.
using ClavesTomadas = ClavesOrdenadas<qint64>;
// The keys of rows, of one or two columns.
using ClavesFilas = ClavesOrdenadas<ClaveFila>;

// What a table's collection leaves to the tables after it: the keys taken, per table (rows hang
// on an order or an item that was taken), and the tables taken whole in one statement, whose keys
// are those of the copy, read only when a table after them asks.
struct Aceptadas {
    const CopiaTerminal& copia;
    QHash<QString, ClavesTomadas> claves;
    QSet<QString> enteras;

    const ClavesTomadas& de(const char* tabla)
    {
        const QString nombre = QLatin1String(tabla);
        if (enteras.contains(nombre) && !claves.contains(nombre)) {
            Lectura lee(copia, QStringLiteral("SELECT ") + QLatin1String(miembro(tabla).clave.first()) + QStringLiteral(" FROM main.") + nombre);
            ClavesTomadas& lista = claves[nombre];
            while (sqlite3_stmt* fila = lee.siguiente())
                lista.agrega(sqlite3_column_int64(fila, 0));
        }
        return claves[nombre].ordenadas();
    }
};

bool contiene(const ClavesFilas& claves, int cuantos, sqlite3_value** argumentos)
{
    ClaveFila clave{0, 0};
    for (int i = 0; i < cuantos && i < 2; ++i) {
        if (sqlite3_value_type(argumentos[i]) != SQLITE_INTEGER)
            return false;
        (i == 0 ? clave.first : clave.second) = sqlite3_value_int64(argumentos[i]);
    }
    return claves.contiene(clave);
}

bool contiene(const ClavesTomadas& claves, int cuantos, sqlite3_value** argumentos)
{
    return cuantos == 1 && sqlite3_value_type(argumentos[0]) == SQLITE_INTEGER && claves.contiene(sqlite3_value_int64(argumentos[0]));
}

// The SQL function nombre(k1[, k2]), for one statement: 1 when the key is in the set. A look in
// memory, not in an index, for each of thousands of rows.
template <typename Conjunto>
class FuncionConjunto {
public:
    FuncionConjunto(sqlite3* db, const char* nombre, const Conjunto& claves)
        : m_db(db), m_nombre(nombre)
    {
        sqlite3_create_function_v2(db, nombre, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, const_cast<Conjunto*>(&claves),
                                   &FuncionConjunto::llamada, nullptr, nullptr, nullptr);
    }
    ~FuncionConjunto() { sqlite3_create_function_v2(m_db, m_nombre, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
    FuncionConjunto(const FuncionConjunto&) = delete;
    FuncionConjunto& operator=(const FuncionConjunto&) = delete;

private:
    static void llamada(sqlite3_context* contexto, int cuantos, sqlite3_value** argumentos)
    {
        sqlite3_result_int(contexto, contiene(*static_cast<const Conjunto*>(sqlite3_user_data(contexto)), cuantos, argumentos));
    }
    sqlite3* m_db;
    const char* m_nombre;
};

// The SQL function fila_entera(firma, padre, clave, valores...), for the one statement that takes a
// table whole: 1 when the row's values can be stored as they stand (datos_terminal) and its parent
// key is among those taken; its key is then kept for the tables that hang on it. The first row that
// fails stops the statement at once (nothing of it stays), instead of being left out. One call per
// row does all of it: the calls are what costs on thousands of rows.
class FilaEntera {
public:
    FilaEntera(sqlite3* db, const ClavesTomadas* padres, ClavesTomadas* claves)
        : m_db(db), m_estado{padres, claves, false}
    {
        sqlite3_create_function_v2(db, "fila_entera", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &m_estado, &FilaEntera::llamada, nullptr,
                                   nullptr, nullptr);
    }
    ~FilaEntera() { sqlite3_create_function_v2(m_db, "fila_entera", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr); }
    FilaEntera(const FilaEntera&) = delete;
    FilaEntera& operator=(const FilaEntera&) = delete;

    bool fallo() const { return m_estado.fallo; }

private:
    struct Estado {
        const ClavesTomadas* padres;
        ClavesTomadas* claves;
        bool fallo;
    };
    static void llamada(sqlite3_context* contexto, int cuantos, sqlite3_value** argumentos)
    {
        auto* e = static_cast<Estado*>(sqlite3_user_data(contexto));
        const std::optional<bool> tal = cuantos >= 3 ? FilaTalCual(contexto, argumentos[0], argumentos + 3, cuantos - 3) : std::nullopt;
        if (tal && *tal && (!e->padres || contiene(*e->padres, 1, argumentos + 1))) {
            if (e->claves)
                e->claves->agrega(sqlite3_value_int64(argumentos[2]));
            sqlite3_result_int(contexto, 1);
            return;
        }
        e->fallo = true;
        sqlite3_result_error(contexto, "fila que no se toma entera", -1);
    }
    sqlite3* m_db;
    Estado m_estado;
};

// The pieces of SQL over the attached copy's row "t" that the statements of a table share.
struct SqlCopia {
    QStringList nombres, valores;   // the central columns written and their values
    QStringList condiciones;        // the row is valid and its parent was taken
    QStringList clave;              // t.<key column>, in the key's order
    std::optional<FuncionConjunto<ClavesTomadas>> padre;

    // conCondiciones: with the conditions of a valid row whose parent was taken.
    SqlCopia(sqlite3* central, const Tabla& t, Aceptadas& aceptadas, bool conCondiciones = true)
    {
        if (conCondiciones)
            condiciones << DatosTerminal(t.s.columnas, QStringLiteral("t."));
        for (const Columna& c : t.s.columnas) {
            nombres << QLatin1String(c.nombre);
            valores << valorDe(c, QStringLiteral("t."));
        }
        if (t.m.padre && conCondiciones) {
            padre.emplace(central, "padre_tomado", aceptadas.de(t.m.padre));
            condiciones << QStringLiteral("padre_tomado(t.") + QLatin1String(t.m.columnaPadre) + QLatin1Char(')');
        }
        if (t.m.origen) {
            nombres << QLatin1String(t.m.origen);
            valores << QStringLiteral(":ID_Terminal_Origen");
        }
        for (const char* k : t.m.clave)
            clave << QStringLiteral("t.") + QLatin1String(k);
    }
};

// Inserts the rows of the attached copy that the condition selects, all of them or none (a
// savepoint): how many went in, or -1 with nothing written when not exactly `esperadas` did (any
// number when it is negative) or the central database refused a row (a key twice in the copy,
// say), or the exigencia stopped the statement; any other failure raises.
qint64 insertaEnBloque(sqlite3* central, const Tabla& t, const SqlCopia& q, const QString& condicion, qint64 esperadas,
                     qint64 terminal, const QString& ruta, const FilaEntera* exigencia = nullptr)
{
    const QString tabla = QLatin1String(t.m.tabla);
    // A statement that fails undoes itself; a savepoint is needed only to undo one that went
    // through with another number of rows than expected.
    const bool conPunto = esperadas >= 0;
    if (conPunto)
        ejecutaCentral(central, QStringLiteral("SAVEPOINT recogida_tabla"), terminal, ruta);
    const int rc = ejecutaCentral(central, QStringLiteral("INSERT INTO main.") + tabla + QStringLiteral(" (") + q.nombres.join(QLatin1Char(','))
                                               + QStringLiteral(") SELECT ") + q.valores.join(QLatin1Char(','))
                                               + QStringLiteral(" FROM terminal.") + tabla + QStringLiteral(" t WHERE ") + condicion,
                                  terminal, ruta);
    const qint64 insertadas = sqlite3_changes64(central);
    const QString error = rc == SQLITE_DONE ? QString() : motivoSqlite(central);
    if (rc == SQLITE_DONE && (!conPunto || insertadas == esperadas)) {
        if (conPunto)
            ejecutaCentral(central, QStringLiteral("RELEASE recogida_tabla"), terminal, ruta);
        return insertadas;
    }
    if (conPunto) {
        ejecutaCentral(central, QStringLiteral("ROLLBACK TO recogida_tabla"), terminal, ruta);
        ejecutaCentral(central, QStringLiteral("RELEASE recogida_tabla"), terminal, ruta);
    }
    if (rc != SQLITE_DONE && !rechazaLaFila(rc) && !(exigencia && exigencia->fallo()))
        throw adodb::ComError(adodb::err::ProviderSyntax, QStringLiteral("Recogida de la tabla ") + tabla + QStringLiteral(": ") + error);
    return -1;
}

// Whether rows of another table hang on this one's.
bool esPadre(const Miembro& m)
{
    for (const Miembro& otro : MiembrosVentas())
        if (otro.padre && qstrcmp(otro.padre, m.tabla) == 0)
            return true;
    return false;
}

// Takes the whole table from the attached copy in one statement: the way when every row is new
// centrally, hangs on a parent taken whole, and is valid as it stands (datos_terminal). False, with
// nothing written, when any row is not: a key already central or twice in the copy, a value to
// refuse or to store converted, a parent not taken. The first such row stops the statement.
bool recogeEntera(sqlite3* central, const Tabla& t, qint64 terminal, const QString& ruta, Aceptadas& aceptadas,
                  CuentaTablaRecogida& cuenta)
{
    if (t.m.padre && !aceptadas.enteras.contains(QLatin1String(t.m.padre)))
        return false;
    const SqlCopia q(central, t, aceptadas, false);
    // The keys of a table that others hang on are kept as its rows go in, valid keys all.
    ClavesTomadas claves;
    const bool anota = esPadre(t.m);
    const FilaEntera fila(central, t.m.padre ? &aceptadas.de(t.m.padre) : nullptr, anota ? &claves : nullptr);
    QString condicion = QStringLiteral("fila_entera(") + FirmaDatosTerminal(t.s.columnas) + QLatin1Char(',')
                        + (t.m.padre ? QStringLiteral("t.") + QLatin1String(t.m.columnaPadre) : QStringLiteral("NULL"))
                        + QStringLiteral(",t.") + QLatin1String(t.m.clave.first());
    for (const Columna& c : t.s.columnas)
        condicion += QStringLiteral(",t.") + QLatin1String(c.nombre);
    const qint64 insertadas = insertaEnBloque(central, t, q, condicion + QLatin1Char(')'), -1, terminal, ruta, &fila);
    if (insertadas < 0)
        return false;
    cuenta.insertadas = int(insertadas);
    if (anota)
        aceptadas.claves.insert(QLatin1String(t.m.tabla), std::move(claves));
    return true;
}

// "t.X" for the copy's columns named by ":X" in a condition written for the row statements.
QString sobreLaCopia(const QString& condicion, const Miembro& m)
{
    QString sql;
    for (qsizetype i = 0; i < condicion.size();) {
        if (condicion[i] != QLatin1Char(':')) {
            sql += condicion[i++];
            continue;
        }
        qsizetype fin = i + 1;
        while (fin < condicion.size() && (condicion[fin].isLetterOrNumber() || condicion[fin] == QLatin1Char('_')))
            ++fin;
        const QByteArray nombre = condicion.mid(i + 1, fin - i - 1).toLatin1();
        const bool esColumna = std::any_of(m.inserta.cbegin(), m.inserta.cend(), [&](const Columna& c) { return nombre == c.nombre; });
        sql += esColumna ? QStringLiteral("t.") + QLatin1String(nombre) : condicion.mid(i, fin - i);
        i = fin;
    }
    return sql;
}

// Brings the central rows of the given keys to the values of the attached copy's rows, all of
// them or none (a savepoint): true when every one was changed. A row the central database refuses
// leaves nothing written; any other failure raises.
bool actualizaEnBloque(sqlite3* central, const Tabla& t, const SqlCopia& q, qint64 esperadas, qint64 terminal, const QString& ruta)
{
    const QString tabla = QLatin1String(t.m.tabla);
    QStringList asignaciones, mismaClave;
    for (const Columna& c : t.s.columnas)
        for (const char* a : t.m.actualiza)
            if (qstrcmp(a, c.nombre) == 0)
                asignaciones << QLatin1String(c.nombre) + QLatin1Char('=') + valorDe(c, QStringLiteral("t."));
    for (const char* k : t.m.clave)
        mismaClave << QStringLiteral("c.") + QLatin1String(k) + QStringLiteral("=t.") + QLatin1String(k);
    ejecutaCentral(central, QStringLiteral("SAVEPOINT recogida_tabla"), terminal, ruta);
    const int rc = ejecutaCentral(central, QStringLiteral("UPDATE main.") + tabla + QStringLiteral(" AS c SET ") + asignaciones.join(QLatin1Char(','))
                                               + QStringLiteral(" FROM terminal.") + tabla + QStringLiteral(" AS t WHERE fila_cambiada(")
                                               + q.clave.join(QLatin1Char(',')) + QStringLiteral(") AND ")
                                               + mismaClave.join(QStringLiteral(" AND ")),
                                  terminal, ruta);
    if (rc == SQLITE_DONE && sqlite3_changes(central) == esperadas) {
        ejecutaCentral(central, QStringLiteral("RELEASE recogida_tabla"), terminal, ruta);
        return true;
    }
    const QString error = motivoSqlite(central);
    ejecutaCentral(central, QStringLiteral("ROLLBACK TO recogida_tabla"), terminal, ruta);
    ejecutaCentral(central, QStringLiteral("RELEASE recogida_tabla"), terminal, ruta);
    if (rc != SQLITE_DONE && !rechazaLaFila(rc))
        throw adodb::ComError(adodb::err::ProviderSyntax, QStringLiteral("Recogida de la tabla ") + tabla + QStringLiteral(": ") + error);
    return false;
}

// What sorting a table's rows by classes settled: the keys of the rows taken (inserted, updated or
// found as they stand), and whether that was every row of the table.
struct Asentadas {
    ClavesFilas claves;
    bool todas = false;
};

// When whole tables cannot be taken (a copy collected before, or a day partly central): the rows
// of the attached copy that are valid and whose parent was taken are sorted in one reading; those
// whose key is new go in together, those of the same sale with other values are brought to them
// together (left as they are when a kept copy is tried again), and those already as they stand
// need nothing. The others (refused, or what could not go together) go row by row. Nothing is
// settled when a key stands twice in the copy.
Asentadas recogePorClases(sqlite3* central, const Tabla& t, qint64 terminal, const QString& ruta, ModoRecogida modo,
                          Aceptadas& aceptadas, CuentaTablaRecogida& cuenta)
{
    const QString tabla = QLatin1String(t.m.tabla);
    const SqlCopia q(central, t, aceptadas);
    QStringList iguales;
    if (modo == ModoRecogida::Terminal)
        for (const Columna& c : t.s.columnas)
            for (const char* a : t.m.actualiza)
                if (qstrcmp(a, c.nombre) == 0)
                    iguales << QStringLiteral("c.") + QLatin1String(c.nombre) + QStringLiteral(" IS ") + valorDe(c, QStringLiteral("t."));
    QStringList mismaClave;
    for (const char* k : t.m.clave)
        mismaClave << QStringLiteral("c.") + QLatin1String(k) + QStringLiteral("=t.") + QLatin1String(k);
    // The copy's own row numbers, when its table has them: new rows are mostly its last ones.
    sqlite3_stmt* prueba = nullptr;
    const bool conFila = sqlite3_prepare_v2(central, ("SELECT _rowid_ FROM terminal." + QByteArray(t.m.tabla)).constData(), -1, &prueba,
                                            nullptr) == SQLITE_OK;
    sqlite3_finalize(prueba);
    // NULL: new; 1: as it stands; 2: the same sale with other values; 0: row by row.
    ConsultaCentral clases(
        central,
        QStringLiteral("SELECT ") + q.clave.join(QLatin1Char(',')) + QStringLiteral(", CASE WHEN NOT (")
            + q.condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(") THEN 0 WHEN c.") + QLatin1String(t.m.clave.first())
            + QStringLiteral(" IS NULL THEN NULL WHEN ") + sobreLaCopia(QLatin1String(t.m.mismaVenta ? t.m.mismaVenta : "1"), t.m)
            + QStringLiteral(" THEN ")
            + (iguales.isEmpty() ? QStringLiteral("1")
                                 : QStringLiteral("CASE WHEN ") + iguales.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN 1 ELSE 2 END"))
            + QStringLiteral(" ELSE 0 END") + (conFila ? QStringLiteral(", t._rowid_") : QString()) + QStringLiteral(" FROM terminal.") + tabla
            + QStringLiteral(" t LEFT JOIN main.") + tabla + QStringLiteral(" c ON ") + mismaClave.join(QStringLiteral(" AND ")),
        terminal, ruta);
    const int columnaClase = int(q.clave.size());
    ClavesFilas nuevas, asentadas, cambiadas, vistas;
    qint64 primeraNueva = std::numeric_limits<qint64>::max();
    int porFila = 0;
    int rc;
    while ((rc = clases.paso()) == SQLITE_ROW) {
        sqlite3_stmt* fila = clases.get();
        bool entera = sqlite3_column_type(fila, 0) == SQLITE_INTEGER;
        if (columnaClase > 1)
            entera = entera && sqlite3_column_type(fila, 1) == SQLITE_INTEGER;
        const ClaveFila clave{sqlite3_column_int64(fila, 0), columnaClase > 1 ? sqlite3_column_int64(fila, 1) : 0};
        if (entera)
            vistas.agrega(clave);
        const bool nueva = sqlite3_column_type(fila, columnaClase) == SQLITE_NULL;
        const int clase = sqlite3_column_int(fila, columnaClase);
        if (nueva && conFila)
            primeraNueva = std::min(primeraNueva, sqlite3_column_int64(fila, columnaClase + 1));
        if (!nueva && clase == 0)
            ++porFila;
        else
            (nueva ? nuevas : clase == 1 ? asentadas : cambiadas).agrega(clave);
    }
    if (rc != SQLITE_DONE)
        fallaCentral(central, QStringLiteral("Recogida de la tabla ") + tabla);
    // A key twice in the copy: only row by row tells its rows apart.
    if (vistas.ordena())
        return {};
    nuevas.ordena();
    asentadas.ordena();
    cambiadas.ordena();
    if (!nuevas.vacia()) {
        const FuncionConjunto<ClavesFilas> esNueva(central, "fila_nueva", nuevas);
        if (insertaEnBloque(central, t, q,
                            (conFila ? QStringLiteral("t._rowid_>=%1 AND ").arg(primeraNueva) : QString()) + QStringLiteral("fila_nueva(")
                                + q.clave.join(QLatin1Char(',')) + QLatin1Char(')'),
                            nuevas.tamano(), terminal, ruta)
            < 0)
            return {};
    }
    cuenta.insertadas += int(nuevas.tamano());
    (modo == ModoRecogida::Terminal ? cuenta.actualizadas : cuenta.yaCentrales) += int(asentadas.tamano());
    Asentadas hechas;
    for (const ClavesFilas* conjunto : {&nuevas, &asentadas})
        for (const ClaveFila& k : conjunto->lista())
            hechas.claves.agrega(k);
    if (!cambiadas.vacia()) {
        const FuncionConjunto<ClavesFilas> esCambiada(central, "fila_cambiada", cambiadas);
        if (actualizaEnBloque(central, t, q, cambiadas.tamano(), terminal, ruta)) {
            cuenta.actualizadas += int(cambiadas.tamano());
            for (const ClaveFila& k : cambiadas.lista())
                hechas.claves.agrega(k);
        } else {
            porFila += int(cambiadas.tamano());
        }
    }
    hechas.claves.ordena();
    ClavesTomadas& tomadas = aceptadas.claves[tabla];
    for (const ClaveFila& k : hechas.claves.lista())
        tomadas.agrega(k.first);
    hechas.todas = porFila == 0;
    return hechas;
}

// The whole number that column i of the row holds, as its column reads it; none when it holds none.
std::optional<qint64> enteroDe(sqlite3_stmt* fila, int i)
{
    if (i < 0 || sqlite3_column_type(fila, i) == SQLITE_NULL)
        return std::nullopt;
    ValorCentral valor;
    if (!LeeValorTerminal(sqlite3_column_value(fila, i), Columna{"", Clase::Entero}, &valor).isEmpty())
        return std::nullopt;
    return enteroLeido(fila, i, valor);
}

int posicion(const QList<Columna>& columnas, const char* nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (qstrcmp(columnas[i].nombre, nombre) == 0)
            return i;
    return -1;
}

// Collects one table of the copy: whole when it can be (recogeEntera), otherwise by classes as far
// as they go (recogePorClases) and row by row for the rest: every row is read as its columns ask,
// then inserted, updated or refused. The accounts of refused items go to cuentas.
CuentaTablaRecogida recogeTabla(const CopiaTerminal& copia, sqlite3* central, const Miembro& m, qint64 terminal,
                                ModoRecogida modo, Aceptadas& aceptadas, QList<FilaRechazada>& rechazadas,
                                QList<ClaveFila>& cuentas)
{
    Tabla t{m, {}, {}, -1};
    columnasDeLaCopia(t.s, copia, m);
    const QString tabla = QLatin1String(m.tabla);
    CuentaTablaRecogida cuenta;
    cuenta.tabla = tabla;
    Asentadas asentadas;
    if (CopiaAdjunta::estaAdjunta(central, copia.ruta())) {
        if (recogeEntera(central, t, terminal, copia.ruta(), aceptadas, cuenta)) {
            aceptadas.enteras.insert(tabla);
            return cuenta;
        }
        asentadas = recogePorClases(central, t, terminal, copia.ruta(), modo, aceptadas, cuenta);
        if (asentadas.todas)
            return cuenta;
    }
    preparaSentencias(t.s, copia, central, m);
    for (int i = 0; i < t.s.columnas.size(); ++i) {
        if (m.clave.contains(t.s.columnas[i].nombre))
            t.posClave << i;
        if (m.columnaPadre && qstrcmp(m.columnaPadre, t.s.columnas[i].nombre) == 0)
            t.posPadre = i;
    }
    const bool esArticulo = tabla == QLatin1String("ProductosXCuenta");
    const int posComanda = esArticulo ? posicion(t.s.columnas, "ID_Comanda") : -1;
    const int posCuenta = esArticulo ? posicion(t.s.columnas, "Num_Cuenta") : -1;
    const ClavesTomadas padres = m.padre ? aceptadas.de(m.padre) : ClavesTomadas();
    ClavesTomadas& tomadas = aceptadas.claves[tabla];

    QList<ValorCentral> valores(t.s.columnas.size());
    while (sqlite3_stmt* fila = t.s.lee->siguiente()) {
        if (!asentadas.claves.vacia() && sqlite3_column_type(fila, t.posClave.first()) == SQLITE_INTEGER
            && (t.posClave.size() < 2 || sqlite3_column_type(fila, t.posClave[1]) == SQLITE_INTEGER)
            && asentadas.claves.contiene({sqlite3_column_int64(fila, t.posClave.first()),
                                          t.posClave.size() > 1 ? sqlite3_column_int64(fila, t.posClave[1]) : 0}))
            continue;
        QString motivo;
        for (int i = 0; i < t.s.columnas.size() && motivo.isEmpty(); ++i)
            motivo = LeeValorTerminal(sqlite3_column_value(fila, i), t.s.columnas[i], &valores[i]);
        if (motivo.isEmpty() && t.posPadre >= 0
            && (sqlite3_column_type(fila, t.posPadre) == SQLITE_NULL
                || !padres.contiene(enteroLeido(fila, t.posPadre, valores[t.posPadre]))))
            motivo = QStringLiteral("su fila de ") + QLatin1String(m.padre) + QStringLiteral(" no se recogió");
        if (motivo.isEmpty())
            motivo = escribeFila(t, central, fila, valores, terminal, modo, cuenta);
        if (motivo.isEmpty()) {
            tomadas.agrega(enteroLeido(fila, t.posClave.first(), valores[t.posClave.first()]));
            continue;
        }
        QStringList valoresClave;
        for (int p : t.posClave)
            valoresClave << TextoValorTerminal(sqlite3_column_value(fila, p));
        rechazadas << FilaRechazada{tabla, valoresClave.join(QLatin1Char('/')), motivo};
        ++cuenta.rechazadas;
        // An item of an order taken leaves that order's account short; one of an order not taken
        // says nothing of the central order of that number, another sale's.
        if (esArticulo) {
            const std::optional<qint64> comanda = enteroDe(fila, posComanda);
            const std::optional<qint64> numero = enteroDe(fila, posCuenta);
            if (comanda && numero && padres.contiene(*comanda))
                cuentas << ClaveFila{*comanda, *numero};
        }
    }
    return cuenta;
}

// Of the accounts of refused items, those that are central, once each: "order/account".
QStringList cuentasCentrales(sqlite3* central, const QList<ClaveFila>& cuentas)
{
    QStringList lista;
    if (cuentas.isEmpty())
        return lista;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(central, "SELECT 1 FROM main.Cuenta WHERE ID_Comanda=?1 AND Num_Cuenta=?2", -1, &s, nullptr) != SQLITE_OK)
        fallaCentral(central, QStringLiteral("Cuentas de los artículos rechazados"));
    QSet<ClaveFila> vistas;
    for (const ClaveFila& c : cuentas) {
        if (vistas.contains(c))
            continue;
        vistas.insert(c);
        sqlite3_bind_int64(s, 1, c.first);
        sqlite3_bind_int64(s, 2, c.second);
        if (sqlite3_step(s) == SQLITE_ROW)
            lista << QStringLiteral("%1/%2").arg(c.first).arg(c.second);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    return lista;
}

// The collection's own unit of work on the central connection: a savepoint inside the caller's
// transaction, or a transaction of its own that waits for another writer.
class UnidadRecogida {
public:
    explicit UnidadRecogida(adodb::Connection& c)
        : m_c(c), m_propia(!c.inTransaction())
    {
        m_c.execute(m_propia ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT recogida_terminal"));
    }
    ~UnidadRecogida()
    {
        if (m_hecha)
            return;
        try {
            if (m_propia) {
                if (m_c.inTransaction())
                    m_c.rollbackTrans();
            } else {
                m_c.execute(QStringLiteral("ROLLBACK TO recogida_terminal"));
                m_c.execute(QStringLiteral("RELEASE recogida_terminal"));
            }
        } catch (const adodb::ComError&) {
        }
    }
    UnidadRecogida(const UnidadRecogida&) = delete;
    UnidadRecogida& operator=(const UnidadRecogida&) = delete;

    void confirma()
    {
        m_c.execute(m_propia ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE recogida_terminal"));
        m_hecha = true;
    }

private:
    adodb::Connection& m_c;
    bool m_propia;
    bool m_hecha = false;
};

void anotaEnBitacora(const QString& nombreTerminal, const RecogidaTerminal& r)
{
    for (const CuentaTablaRecogida& t : r.tablas)
        EscribeBitacora(QStringLiteral("Recogida de ") + nombreTerminal + QStringLiteral(", tabla ") + t.tabla
                        + QStringLiteral(": insertadas ") + QString::number(t.insertadas) + QStringLiteral(", actualizadas ")
                        + QString::number(t.actualizadas) + QStringLiteral(", rechazadas ") + QString::number(t.rechazadas)
                        + (t.yaCentrales > 0 ? QStringLiteral(", ya centrales ") + QString::number(t.yaCentrales) : QString()));
    for (const FilaRechazada& f : r.rechazadas)
        EscribeBitacora(QStringLiteral("Fila rechazada de ") + nombreTerminal + QStringLiteral(", tabla ") + f.tabla
                        + QStringLiteral(" clave ") + f.clave + QStringLiteral(": ") + f.motivo);
    if (!r.copiaGuardada.isEmpty())
        EscribeBitacora(QStringLiteral("Copia de ") + nombreTerminal + QStringLiteral(" guardada en ") + r.copiaGuardada);
}

} // namespace

QString RecogidaTerminal::textoRechazos() const
{
    if (rechazadas.isEmpty())
        return QString();
    QStringList filas;
    for (const FilaRechazada& f : rechazadas)
        filas << f.tabla + QLatin1Char(' ') + f.clave;
    return terminal + QStringLiteral(" filas rechazadas: ") + filas.join(QStringLiteral(", "));
}

QStringList RecogidaTerminal::gruposRechazos() const
{
    constexpr int kClavesMostradas = 5;
    struct Grupo {
        QString tabla, motivo;
        QStringList claves;
        int filas = 0;
    };
    QList<Grupo> grupos;
    QHash<QString, qsizetype> indice;
    for (const FilaRechazada& f : rechazadas) {
        const QString llave = f.tabla + QLatin1Char('\n') + f.motivo;
        auto hallado = indice.constFind(llave);
        if (hallado == indice.cend()) {
            hallado = indice.insert(llave, grupos.size());
            grupos.append(Grupo{f.tabla, f.motivo, {}, 0});
        }
        Grupo& g = grupos[*hallado];
        if (g.claves.size() < kClavesMostradas)
            g.claves << f.clave;
        ++g.filas;
    }
    QStringList lineas;
    for (const Grupo& g : std::as_const(grupos)) {
        QString linea = g.tabla + QLatin1Char(' ') + g.claves.join(QStringLiteral(", "));
        if (g.filas > g.claves.size())
            linea += QStringLiteral(" y %1 más").arg(g.filas - g.claves.size());
        linea += QStringLiteral(" (") + (g.filas > 1 ? QStringLiteral("%1 filas: ").arg(g.filas) : QString()) + g.motivo
                 + QLatin1Char(')');
        lineas << linea;
    }
    return lineas;
}

namespace {

RecogidaTerminal recogeCopia(const QString& nombreTerminal, qint64 idTerminal, const QString& rutaCopia, const QString& fechaCierre,
                             const OpcionesRecogida& opciones)
{
    const CopiaTerminal copia(rutaCopia);
    CompruebaCopiaVentas(copia);
    adodb::Connection& c = g_ClsAdo().conexion();
    RecogidaTerminal r;
    r.terminal = nombreTerminal;
    // On its own, the collection attaches the copy itself; inside the caller's transaction it can
    // only use the attachment the caller made before.
    std::optional<CopiaAdjunta> adjunta;
    if (!c.inTransaction())
        adjunta.emplace(c.handle(), rutaCopia);
    UnidadRecogida unidad(c);
    Aceptadas aceptadas{copia, {}, {}};
    QList<ClaveFila> cuentas;
    for (const Miembro& m : MiembrosVentas()) {
        r.tablas << recogeTabla(copia, c.handle(), m, idTerminal, opciones.modo, aceptadas, r.rechazadas, cuentas);
        puntofalla::pasa(QStringLiteral("recogida:") + QLatin1String(m.tabla));
    }
    r.cuentasPendientes = cuentasCentrales(c.handle(), cuentas);
    if (!r.rechazadas.isEmpty() && opciones.modo == ModoRecogida::Terminal)
        r.copiaGuardada = GuardaCopiaRechazada(rutaCopia, r, idTerminal, fechaCierre, opciones.idCorrida);
    unidad.confirma();
    anotaEnBitacora(nombreTerminal, r);
    return r;
}

// The damage of the copy, when it does not read whole: none when it does, or cannot be opened now.
std::optional<FallaPaso> danoDeLaCopia(const QString& rutaCopia)
{
    try {
        CompruebaCopiaVentas(CopiaTerminal(rutaCopia));
    } catch (const FallaPaso& f) {
        if (f.esDanada())
            return f;
    }
    return std::nullopt;
}

} // namespace

RecogidaTerminal RecogeVentasCopia(const QString& nombreTerminal, qint64 idTerminal, const QString& rutaCopia,
                                   const QString& fechaCierre, const OpcionesRecogida& opciones)
{
    try {
        return recogeCopia(nombreTerminal, idTerminal, rutaCopia, fechaCierre, opciones);
    } catch (const adodb::ComError&) {
        // The central connection reads the attached copy too, and SQLite does not say which file
        // failed: the failure is the copy's (its terminal's alone) when the copy itself does not
        // read whole, and the central database's otherwise. Everything was undone by now.
        if (std::optional<FallaPaso> dano = danoDeLaCopia(rutaCopia))
            throw *dano;
        throw;
    }
}

} // namespace findia
