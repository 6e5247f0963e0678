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

// A day of sales written at once into a terminal database of terminal number `terminal` (one
// digit): orders desde .. hasta-1 of 15/03/2024, each with one account, one payment and three
// items, each item with a tax, a courtesy and a modifier, keyed as that terminal keys them.
void vendeDia(const QString& ruta, qint64 terminal, int desde, int hasta);
