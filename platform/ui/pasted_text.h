#pragma once

#include <QString>

namespace ui {

// Pasted text as typing could have put it into a one-line box: a tab or a line break (CR LF
// counts as one) becomes a blank, and every other control character is dropped.
QString oneLine(const QString& pasted);

// Pasted text as typing could have put it into a multi-line box: line breaks become "\n", tabs
// stay where Tab types one (keepTabs) and become blanks where it moves the focus; every other
// control character is dropped.
QString multiLine(const QString& pasted, bool keepTabs);

} // namespace ui
