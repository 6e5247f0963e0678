#pragma once

#include "platform/adodb/adodb.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

// The items of a period's checks (by working date), read once into temporary tables of the
// connection, so that the many figures of one report sum them without reading the sales tables
// again. The daily sales report stages its period for its whole search; the procedures it calls
// with that period find it staged and read it too, while a procedure called on its own stages and
// drops its own.
//
// Every table is keyed by the item (ID_ProductosXCuenta), so each figure takes an item's
// modifiers, taxes and courtesies once, however many rows it has of each (forEachItem hands an
// item over with all its sums):
//   "#PeriodItems": every item of the period's checks, whatever its Control: ID_Comanda,
//       ID_Producto, ID_Promocion, Precio_Venta, Precio_Original, Voided (1 when it has a void
//       type) and SameControl (1 when its Control is its check's).
//   "#PeriodModifiers": the items with modifiers: Price, Tax and Net, the sums of their
//       Precio_Modificador, impuesto_modificador and Precio_Modificador-impuesto_modificador, and
//       TaxRows, how many of them have a tax other than 0.
//   "#PeriodTaxRows": the items' rows of ImpuestosXCuenta: ID_Tipo_Impuesto and Monto, in key
//       order (the item's, then the type's).
//   "#PeriodCourtesies": the items with courtesies: Amount (the sum).
//   "#PeriodRange": one row, From and To ("yyyymmdd"), the period staged.
class PeriodSales {
public:
    // One staged item with its sums, read back for a figure folded in C++ (montos_sql.h).
    struct Item {
        qint64 key = 0;    // ID_ProductosXCuenta
        qint64 check = 0;  // ID_Comanda
        bool voided = false;
        bool sameControl = false;
        bool promoted = false;  // it names a promotion
        std::optional<double> precioVenta, precioOriginal;
        // The sums of its side rows; none when it has no such row.
        std::optional<double> modifierPrice, modifierTax, modifierNet, taxes, courtesies;
        bool modifierTaxRows = false;         // a modifier of it has a tax other than 0
        std::optional<qint64> lowestTaxType;  // the lowest type of its taxes
        std::optional<qint64> product;  // ID_Producto; none when it names none
    };

    // Stages the period, or borrows it when the connection holds it staged already. Raises
    // adodb::ComError when a statement fails, leaving nothing staged behind.
    PeriodSales(adodb::Connection& connection, const QDate& from, const QDate& to);
    // Drops the tables it staged (never borrowed ones); never raises.
    ~PeriodSales();
    PeriodSales(const PeriodSales&) = delete;
    PeriodSales& operator=(const PeriodSales&) = delete;

    // The tables' names, for a search guard that drops whatever a failure leaves.
    static QStringList tables();
    // The statements that stage the period, in order (for their query plans).
    static QStringList statements(const QDate& from, const QDate& to);
    // The category of the items of a product, each product looked up once: the category as
    // stored (null when the product is gone or has none), its name as stored, and the name a
    // report shows (nombre_desconocido.h).
    class Categories {
    public:
        struct Category {
            QVariant id, name, shown;
        };
        explicit Categories(adodb::Connection& connection);
        Category of(const std::optional<qint64>& product);

    private:
        adodb::PreparedStatement m_lookup;
        QHash<qint64, Category> m_products;
        std::optional<Category> m_none;
    };

    // Hands every staged item to `item`, in key order, with its sums. A short period's items are
    // kept until the staging is dropped, for the next figure of the same search. Raises
    // adodb::ComError when a statement fails.
    static void forEachItem(adodb::Connection& connection, const std::function<void(const Item&)>& item);

    // Drops the tables that exist; never raises.
    static void drop(adodb::Connection& connection);

private:
    adodb::Connection& m_connection;
    bool m_owner = false;
};
