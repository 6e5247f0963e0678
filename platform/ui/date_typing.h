#pragma once

#include <QDate>

class QDateEdit;
class QWidget;

namespace ui {

// Dates are typed day first. In `box` (shown as dd/MM/yyyy), a date typed whole, "31122023" or
// "31/12/2023", from whichever of its day, month or year the cursor is in, is taken as typed, even
// where the month on show has fewer days than the day typed; a date typed whole that does not exist
// ("31042027") or lies outside the box's dates is refused with a message and the box keeps the date
// it had. Figures that run past the section they began in (or begin in an empty optional box) and
// stop short of a whole date never stay in the box: Tab, Enter and shortcut keys (F5) are refused
// with a message until the date is whole, and a click elsewhere gives the box back its date. Tab and
// Shift+Tab leave the box for the next or previous control, as they leave every other box; and the
// focus enters the box at its day, by the keyboard or by a click. Every date box of the program
// goes through here.
void typeDatesWhole(QDateEdit* box);

// The program's date box: dd/MM/yyyy with its calendar, showing `date`, typed as above.
QDateEdit* dateBox(const QDate& date, QWidget* parent);

} // namespace ui
