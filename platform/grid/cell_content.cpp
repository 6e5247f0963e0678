/*
 * Decides what a grid cell stores for an input and what it shows back. Typed text goes through
 * parseCellText. Text the cell's type cannot read is kept in raw beside a null value, so textOf
 * can show it unchanged.
 */
#include "platform/grid/cell_content.h"

namespace grid {

CellHeld contentOf(const CellFormat& format, const QVariant& input, bool asWritten)
{
    if (!asWritten || input.typeId() != QMetaType::QString)
        return {normalizeCellValue(format, input), QString()};
    const QString text = input.toString();
    QVariant value = parseCellText(format, text);
    // Blank text that reads as nothing empties the cell instead of being kept as raw.
    if (!value.isNull() || text.trimmed().isEmpty())
        return {std::move(value), QString()};
    return {QVariant(), text};
}

QString textOf(const CellFormat& format, const CellHeld& held)
{
    return held.value.isNull() ? held.raw : formatCellValue(format, held.value);
}

int defaultAlignment(const CellFormat& format)
{
    const Qt::Alignment horizontal = format.isNumeric() && format.type != CellType::CheckBox ? Qt::AlignRight : Qt::AlignLeft;
    return int(horizontal | Qt::AlignVCenter);
}

bool drawsWhenEmpty(const CellFormat& format)
{
    return format.type == CellType::CheckBox || format.type == CellType::Button || format.type == CellType::Combo;
}

} // namespace grid
