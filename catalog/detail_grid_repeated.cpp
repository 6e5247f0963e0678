// Naming the detail row that the database refused as a repeat of another.
#include "catalog/detail_grid.h"
#include "platform/grid/grid.h"

#include <QSet>

QString DetailGrid::repeatedRowMessage() const
{
    // The first row of each key is remembered; the second row with the same key text is the one
    // named. Rows not written or marked "B" are skipped, as a save skips them.
    QSet<QString> vistas;
    for (int row = 1; row <= m_grid->rowCount(); ++row) {
        if (!writable(row) || rowState(row) == QLatin1String("B"))
            continue;
        QVariantList partes;
        for (const DetailField& field : m_fields)
            if (field.key)
                partes << cellValue(field, row, field.column);
        // Without key fields no row can repeat another.
        if (partes.isEmpty())
            return QString();
        const QString llave = keyText(partes);
        if (!vistas.contains(llave)) {
            vistas.insert(llave);
            continue;
        }
        const QString nombre = rowName(row);
        return nombre.isEmpty() ? QStringLiteral("Hay dos renglones iguales: el renglón %1 repite otro").arg(row)
                                : QStringLiteral("Hay dos renglones de ") + nombre;
    }
    return QString();
}

QString DetailGrid::rowName(int row) const
{
    // The name column first, else the first combo column's entry, else the key itself; empty when
    // none is set.
    int columna = m_nameColumn;
    if (columna == 0 && !m_combos.isEmpty())
        columna = m_combos.first().column;
    if (columna == 0)
        columna = m_keyColumn;
    return columna > 0 ? m_grid->text(row, columna).trimmed() : QString();
}
