/*
 * Creates the controls a window design declares. Each control gets its object name and, when a
 * column is given, is bound to that column. A text box also gets its rules as its tag, and a label
 * gets the name of the control it captions as its tag. The one-line box gets its gate's length
 * limit and a name the gate reads through boxName. The multi-line box is fixed at three lines
 * high.
 */
#include "foundation/forms/design.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/multiline_text_box.h"
#include "foundation/forms/pasted_number.h"
#include "platform/ui/text_gate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace forms {

namespace {

template <typename Control>
Control* named(Control* control, const QString& name, const QString& column)
{
    control->setObjectName(name);
    if (!column.isEmpty())
        setDataField(control, column);
    return control;
}

} // namespace

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& column, const QString& rules, int maxLength)
{
    auto* box = named(new QLineEdit(parent), name, column);
    if (!rules.isEmpty())
        setTag(box, rules);
    ui::TextGate* gate = ui::TextGate::of(box);
    gate->setLimit(maxLength);
    // The name is worked out only when the gate calls for it, so it follows whatever boxName finds
    // at that moment, not at creation.
    gate->setName([box] { return boxName(box); });
    return box;
}

MultiLineTextBox* multiLineTextBox(QWidget* parent, const QString& name, const QString& column, int maxLength)
{
    auto* box = named(new MultiLineTextBox(parent), name, column);
    box->setMaxLength(maxLength);
    // Three lines high: a description, not a document.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth()
                        + int(box->document()->documentMargin() * 2));
    return box;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption, const QString& column)
{
    return named(new QCheckBox(caption, parent), name, column);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, QWidget* control)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    // The tag is the control's object name as it is now, so the control must be named before its
    // label is made; an unnamed control leaves the label an empty tag.
    setTag(l, control->objectName());
    l->setBuddy(control);
    return l;
}

void keyBoxStyle(QLineEdit* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
}

} // namespace forms
