#pragma once

#include <QString>

class QWidget;

// Drops a text at the end of a box, as a drag from another program does: enter, move, drop. A
// plain-text box takes it on its viewport.
void dropText(QWidget* box, const QString& text);
