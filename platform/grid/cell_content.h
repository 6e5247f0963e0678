#pragma once

#include "platform/grid/cell_format.h"

#include <QString>
#include <QVariant>

namespace grid {

// What a cell of a format holds once given an input: as typed when asWritten and the input is a
// text, else as a value. `raw` is the text kept as written when the type cannot read it.
struct CellHeld {
    QVariant value;
    QString raw;
};
CellHeld contentOf(const CellFormat& format, const QVariant& input, bool asWritten);

// What a cell shows of what it holds.
QString textOf(const CellFormat& format, const CellHeld& held);

// Numbers align right, everything else left; vertically centred.
int defaultAlignment(const CellFormat& format);

// A check box or a button draws itself in an empty cell, and a combo is picked from it.
bool drawsWhenEmpty(const CellFormat& format);

} // namespace grid
