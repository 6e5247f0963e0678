#pragma once

#include "reports/rep_ventana.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>

class DateBox;

// "Reporte de ventas": the sales summary of a period of working dates, built cell by cell under the
// designed heading (rows 1 to 4): net and gross sales, guests and checks per day part, sales per
// category, sales per day part and category, non-cash payments, courtesies, promotions, voids,
// taxes, and the cash, tips and cash balance.
class RepVentas : public RepVentana {
    Q_OBJECT
public:
    explicit RepVentas(QWidget* parent = nullptr);

    DateBox* dtpFecha = nullptr;
    DateBox* dtpFechaFin = nullptr;

protected:
    void buscar() override;

private:
    // What the search folds from one read of the period's staged items.
    struct Ventas {
        std::optional<double> netas, brutas;
        // Each check's opening time as time() gives it (null when it has none).
        QHash<qint64, QByteArray> horas;
        // The categories shown, by name.
        QList<QVariant> categorias;
        // Per check and category shown: the net sales of the category in it (none when none of
        // those items has a price).
        struct PorCuenta {
            qint64 cuenta;
            qsizetype categoria;
            std::optional<double> monto;
        };
        QList<PorCuenta> porCuenta;
    };
    static Ventas leeVentas(const QDate& desde, const QDate& hasta);
    void ventasNetasYBrutas(const Ventas& ventas);
    void porSeccionDia(adodb::Recordset& partes, const QString& campo);
    void ventasPorCategoria(const QString& desde, const QString& hasta);
    void ventasSeccionCategoria(adodb::Recordset& secciones, const Ventas& ventas);
    void seccionLista(const QString& titulo, adodb::Recordset rs, const QString& campoNombre);
    void efectivoYPropinas(const QDate& desde, const QDate& hasta);

    // A blank row.
    void renglonVacio();
    // A title row whose cell spans the first `columnas` columns.
    void titulo(const QString& texto, int columnas);
};
