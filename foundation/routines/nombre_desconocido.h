#pragma once

#include <QString>

// The name a report shows for a catalog row that a sale or a clock entry names and that is gone
// (deleted by hand, or deleted centrally before a terminal's sale of it was collected): the sale
// still counts, under the key it holds, as "(desconocido N)". The views of the schema write the
// same words. Only SQLite's own functions.
namespace desconocido {

// SQL: `nombre` unless the sale holds a key (`clave` IS NOT NULL) whose row was not found
// (`hallada`, a column of the joined catalog row that is never NULL in a stored row, IS NULL):
// then '(desconocido N)', N being that key. A sale that holds no key names nothing.
QString nombre(const QString& hallada, const QString& nombre, const QString& clave);

// SQL: the same for a name that every sale has, reached through another row (an item's category,
// through its product): '(desconocido N)' when the row is not found, '(desconocido)' when not even
// its key is (the product is gone, or has no category).
QString siempre(const QString& hallada, const QString& nombre, const QString& clave);

} // namespace desconocido
