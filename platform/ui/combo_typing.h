#pragma once

#include <functional>

class QComboBox;

namespace ui {

// Typing on a closed drop-down list picks the first of its entries, in the list's order, that
// begins with the keys typed in quick succession (regardless of case): "co" picks COMIDA before
// CENA whatever the list shows now. A key typed again and again steps through the entries that
// begin with it, and Down from no selection picks the first entry. `pick` receives each entry so
// chosen; by default the entry becomes the list's current one and is announced as the user's
// choice (QComboBox::activated). Every drop-down list that a window or a grid cell offers goes
// through here.
void typeToPick(QComboBox* combo, std::function<void(int)> pick = {});

} // namespace ui
