#pragma once

#include "platform/ui/pasted_text.h"

#include <QString>

class QWidget;

namespace forms {

// The name a message gives a box: the caption of the label that names it or that it is the
// buddy of, without its colon or its mnemonic; empty when no label shows it.
QString boxName(QWidget* box);

// A number pasted into a box of plain figures that takes no sign (a quantity, a price), read as
// a number typed into a grid's cell is: the figures to put in ("$1,234.50" gives "1234.50"), or
// why not: an exponent, a sign, a blank or a tab among the figures, a comma that separates no
// thousands. Blanks alone put nothing in.
ui::Entry readFigures(const QString& pasted);

} // namespace forms
