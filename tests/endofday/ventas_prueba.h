#pragma once

#include <QList>
#include <QString>

// Writes one complete sale of order `comanda` on working date `fecha` into a terminal database:
// account 1, one item with a tax, a courtesy and a modifier, and one payment.
void ventaDePrueba(const QString& ruta, int comanda, qint64 producto, int pago, const QString& fecha);

// Sells one order as a terminal does: each item's key is the terminal's digits followed by those of
// its folio, which it takes from the database's FOLIOPRODUCTOSX and moves on. Every item carries a
// tax, a courtesy and a modifier; the order is paid once, the payment numbered as the order.
// Returns the item keys made.
QList<qint64> vende(const QString& ruta, qint64 terminal, int comanda, int articulos);
