#include "foundation/routines/period_sales.h"

#include "foundation/routines/fecha_trabajo.h"
#include "foundation/routines/montos_sql.h"
#include "foundation/routines/nombre_desconocido.h"

#include <sqlite3.h>

#include <optional>
#include <vector>


namespace {

const QString kRange = QStringLiteral("#PeriodRange");

QString range(const QDate& from, const QDate& to)
{
    return fechatrabajo::orden(from) + QLatin1Char('-') + fechatrabajo::orden(to);
}

// The range staged on the connection, "yyyymmdd-yyyymmdd"; empty when none.
QString stagedRange(adodb::Connection& connection)
{
    adodb::Recordset tables = connection.execute(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE type='table' AND name='") + kRange + QLatin1Char('\''));
    if (tables.isNull() || tables.eof() || tables.field(0).value().toInt() == 0)
        return QString();
    adodb::Recordset rs = connection.execute(QStringLiteral("SELECT \"From\" || '-' || \"To\" FROM temp.\"#PeriodRange\""));
    return rs.isNull() || rs.eof() ? QString() : rs.field(0).value().toString();
}

// Per item, the sums of its rows in a side table; the items are walked in key order, so the side
// table's rows are read in its own key order and grouped as they come.
QString sideSums(const QString& table, const QString& sums, const QString& side)
{
    return QStringLiteral("INSERT INTO temp.\"%1\" SELECT V.ID_ProductosXCuenta, %2 FROM temp.\"#PeriodItems\" V"
                          " CROSS JOIN %3 X ON X.ID_ProductosXCuenta=V.ID_ProductosXCuenta GROUP BY V.ID_ProductosXCuenta")
        .arg(table, sums, side);
}

std::optional<double> real(const adodb::RowReader& row, int column)
{
    return row.isNull(column) ? std::nullopt : std::optional<double>(row.real(column));
}

// A side table read in key order beside the items, one row ahead at most.
class Side {
public:
    Side(adodb::Connection& connection, const QString& sql) : m_query(connection, sql)
    {
        m_query.start({});
        m_more = m_query.next();
    }
    // Moves to the first row of `item`, or past it when it has none; true when it has one.
    bool at(qint64 item)
    {
        while (m_more && m_query.row().integer(0) < item)
            m_more = m_query.next();
        return m_more && m_query.row().integer(0) == item;
    }
    adodb::RowReader row() const { return m_query.row(); }
    void next() { m_more = m_query.next(); }

private:
    adodb::PreparedStatement m_query;
    bool m_more = false;
};

// The items of the period staged last on a connection, read once and handed again to the next
// figure of the same search (a report and the procedures it calls each fold them): only a short
// period's, so that a long one costs no memory; per thread, as each thread has its connections.
constexpr std::size_t kMostKept = 20000;
struct KeptItems {
    sqlite3* db = nullptr;
    QString range;
    std::vector<PeriodSales::Item> items;
};
thread_local std::optional<KeptItems> t_kept;

} // namespace

QStringList PeriodSales::tables()
{
    return {QStringLiteral("#PeriodItems"), QStringLiteral("#PeriodModifiers"), QStringLiteral("#PeriodTaxRows"),

            QStringLiteral("#PeriodCourtesies"), kRange};
}

QStringList PeriodSales::statements(const QDate& from, const QDate& to)
{
    return {
        QStringLiteral("CREATE TEMP TABLE \"#PeriodItems\" (ID_ProductosXCuenta INTEGER PRIMARY KEY, ID_Comanda INTEGER,"
                       " ID_Producto INTEGER, ID_Promocion INTEGER, Precio_Venta REAL, Precio_Original REAL,"
                       " Voided INTEGER, SameControl INTEGER)"),
        QStringLiteral("CREATE TEMP TABLE \"#PeriodModifiers\" (ID_ProductosXCuenta INTEGER PRIMARY KEY, Price REAL, Tax REAL,"
                       " Net REAL, TaxRows INTEGER)"),
        QStringLiteral("CREATE TEMP TABLE \"#PeriodTaxRows\" (ID_ProductosXCuenta INTEGER, ID_Tipo_Impuesto INTEGER,"
                       " Monto REAL, PRIMARY KEY (ID_ProductosXCuenta, ID_Tipo_Impuesto)) WITHOUT ROWID"),
        QStringLiteral("CREATE TEMP TABLE \"#PeriodCourtesies\" (ID_ProductosXCuenta INTEGER PRIMARY KEY, Amount REAL)"),
        QStringLiteral("CREATE TEMP TABLE \"#PeriodRange\" (\"From\" TEXT, \"To\" TEXT)"),
        QStringLiteral("INSERT INTO temp.\"#PeriodItems\" SELECT P.ID_ProductosXCuenta, P.ID_Comanda, P.ID_Producto,"
                       " P.ID_Promocion, P.Precio_Venta, P.Precio_Original, P.ID_Tipo_Anulacion IS NOT NULL,"
                       " CASE WHEN P.Control=C.Control THEN 1 ELSE 0 END"
                       " FROM Comanda C CROSS JOIN ProductosXCuenta P ON P.ID_Comanda=C.ID_Comanda WHERE")
            + fechatrabajo::periodo(from, to, QStringLiteral("C.Fecha_Trabajo")),
        // Each item's sums are exact (montos_sql.h), so that every report's figure made of them is.
        sideSums(QStringLiteral("#PeriodModifiers"),
                 montosql::suma(QStringLiteral("X.Precio_Modificador")) + QStringLiteral(", ")
                     + montosql::suma(QStringLiteral("X.impuesto_modificador")) + QStringLiteral(", ")
                     + montosql::suma(QStringLiteral("X.Precio_Modificador-X.impuesto_modificador"))
                     + QStringLiteral(", SUM(X.impuesto_modificador<>0)"),
                 QStringLiteral("Modificador")),
        // The taxes' rows, kept by type; each item's sum of them is formed as it is read.
        QStringLiteral("INSERT INTO temp.\"#PeriodTaxRows\" SELECT V.ID_ProductosXCuenta, X.ID_Tipo_Impuesto,"
                       " X.Monto_ImpuestosXCuenta FROM temp.\"#PeriodItems\" V CROSS JOIN ImpuestosXCuenta X"
                       " ON X.ID_ProductosXCuenta=V.ID_ProductosXCuenta"),
        sideSums(QStringLiteral("#PeriodCourtesies"), montosql::suma(QStringLiteral("X.Monto")), QStringLiteral("Cortesia")),
        QStringLiteral("INSERT INTO temp.\"#PeriodRange\" VALUES ('%1', '%2')")
            .arg(fechatrabajo::orden(from), fechatrabajo::orden(to)),
    };
}

PeriodSales::PeriodSales(adodb::Connection& connection, const QDate& from, const QDate& to) : m_connection(connection)
{
    if (stagedRange(connection) == range(from, to))
        return;
    drop(connection);
    m_owner = true;
    try {
        for (const QString& sql : statements(from, to))
            connection.execute(sql);
    } catch (...) {
        drop(connection);
        throw;
    }
}

PeriodSales::~PeriodSales()
{
    if (m_owner)
        drop(m_connection);
}

PeriodSales::Categories::Categories(adodb::Connection& connection)
    : m_lookup(connection,
               QStringLiteral("SELECT Pr.ID_Categoria, Ca.Nombre_Categoria, ")
                   + desconocido::siempre(QStringLiteral("Ca.ID_Categoria"), QStringLiteral("Ca.Nombre_Categoria"),
                                          QStringLiteral("Pr.ID_Categoria"))
                   + QStringLiteral(" FROM (SELECT ? AS ID_Producto) X LEFT JOIN Producto Pr ON Pr.ID_Producto=X.ID_Producto"
                                    " LEFT JOIN Categoria Ca ON Ca.ID_Categoria=Pr.ID_Categoria"))
{
}

PeriodSales::Categories::Category PeriodSales::Categories::of(const std::optional<qint64>& product)
{
    const auto lookUp = [this](const QVariant& key) {
        const QVariantList row = m_lookup.firstRow({key});
        return Category{row.value(0), row.value(1), row.value(2)};
    };
    if (!product) {
        if (!m_none)
            m_none = lookUp(QVariant());
        return *m_none;
    }
    auto it = m_products.find(*product);
    if (it == m_products.end())
        it = m_products.insert(*product, lookUp(*product));
    return *it;
}

void PeriodSales::forEachItem(adodb::Connection& connection, const std::function<void(const Item&)>& item)
{
    const QString staged = stagedRange(connection);
    if (t_kept && t_kept->db == connection.handle() && t_kept->range == staged && !staged.isEmpty()) {
        for (const Item& kept : t_kept->items)
            item(kept);
        return;
    }
    t_kept.reset();
    KeptItems kept{connection.handle(), staged, {}};
    bool keeping = !staged.isEmpty();

    // The items and their side tables are each read in key order and merged here as they come: a
    // look-up per item into each side table would cost more than the figures folded from them.
    Side modifiers(connection,
                   QStringLiteral("SELECT ID_ProductosXCuenta, Price, Tax, Net, TaxRows FROM temp.\"#PeriodModifiers\" ORDER BY 1"));
    Side taxes(connection, QStringLiteral("SELECT ID_ProductosXCuenta, ID_Tipo_Impuesto, Monto FROM temp.\"#PeriodTaxRows\""
                                          " ORDER BY 1, 2"));
    Side courtesies(connection, QStringLiteral("SELECT ID_ProductosXCuenta, Amount FROM temp.\"#PeriodCourtesies\" ORDER BY 1"));
    Item read;
    adodb::PreparedStatement(connection,
                             QStringLiteral("SELECT V.ID_ProductosXCuenta, V.ID_Comanda, V.Voided, V.SameControl,"
                                            " V.ID_Promocion IS NOT NULL, V.Precio_Venta, V.Precio_Original, V.ID_Producto"
                                            " FROM temp.\"#PeriodItems\" V ORDER BY V.ID_ProductosXCuenta"))
        .forEachRow({}, [&](const adodb::RowReader& row) {
            const qint64 key = row.integer(0);
            read.key = key;
            read.check = row.integer(1);
            read.voided = row.integer(2) != 0;
            read.sameControl = row.integer(3) != 0;
            read.promoted = row.integer(4) != 0;
            read.precioVenta = real(row, 5);
            read.precioOriginal = real(row, 6);
            read.product = row.isNull(7) ? std::nullopt : std::optional<qint64>(row.integer(7));
            const bool m = modifiers.at(key);
            read.modifierPrice = m ? real(modifiers.row(), 1) : std::nullopt;
            read.modifierTax = m ? real(modifiers.row(), 2) : std::nullopt;
            read.modifierNet = m ? real(modifiers.row(), 3) : std::nullopt;
            read.modifierTaxRows = m && modifiers.row().integer(4) > 0;
            // suma(Monto) and MIN(ID_Tipo_Impuesto) of its tax rows, the lowest type first.
            read.taxes.reset();
            read.lowestTaxType.reset();
            if (taxes.at(key)) {
                read.lowestTaxType = taxes.row().integer(1);
                montosql::Suma amount;
                do {
                    amount.agrega(real(taxes.row(), 2));
                    taxes.next();
                } while (taxes.at(key));
                read.taxes = amount.monto();
            }
            read.courtesies = courtesies.at(key) ? real(courtesies.row(), 1) : std::nullopt;
            if (keeping) {
                keeping = kept.items.size() < kMostKept;
                if (keeping)
                    kept.items.push_back(read);
                else
                    kept.items = {};
            }
            item(read);
        });
    if (keeping)
        t_kept = std::move(kept);
}

void PeriodSales::drop(adodb::Connection& connection)
{
    t_kept.reset();
    if (connection.isNull() || !connection.isOpen())
        return;
    for (const QString& table : tables()) {
        try {
            connection.execute(QStringLiteral("DROP TABLE IF EXISTS temp.\"") + table + QLatin1Char('"'));
        } catch (const adodb::ComError&) {
            connection.errors().clear();
        }
    }
}
