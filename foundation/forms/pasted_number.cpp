#include "foundation/forms/pasted_number.h"
#include "foundation/forms/controls.h"
#include "platform/grid/cell_format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pasted_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace forms {

QString boxName(QWidget* box)
{
    QString name = captionOf(box);
    if (name.isEmpty() && box) {
        for (QWidget* other : controls(windowOf(box))) {
            auto* label = qobject_cast<QLabel*>(other);
            if (label && label->buddy() == box) {
                name = label->text().remove(QLatin1Char('&')).trimmed();
                if (name.endsWith(QLatin1Char(':')))
                    name.chop(1);
                break;
            }
        }
    }
    return name;
}

std::optional<QString> pastedFigures(QWidget* box, const QString& pasted)
{
    // Any count of decimals: the box's own check at the save says how many its column keeps.
    const grid::CellFormat figures = grid::CellFormat::number(99, 0);
    // A line break copied after a spreadsheet's cell is no part of the number; a tab between two
    // cells becomes a blank, which no number holds.
    const QString text = ui::oneLine(pasted);
    const std::optional<QString> plain = grid::typedFigures(figures, text);
    if (!plain && text.trimmed().isEmpty())
        return QString();
    // A box cuts what it puts in at its length: 12345 in a box of four would be 1234.
    const auto* line = qobject_cast<const QLineEdit*>(box);
    const bool cabe = !plain || !line
                      || line->text().size() - line->selectedText().size() + plain->size() <= line->maxLength();
    if (plain && cabe)
        return plain;
    const QString name = boxName(box);
    const QString motivo = plain ? QStringLiteral(" no cabe: admite hasta %1 caracteres").arg(line->maxLength())
                                 : grid::typedRefusal(figures, text);
    ui::msgBox(QStringLiteral("El valor ") + text.trimmed() + QStringLiteral(" pegado")
                   + (name.isEmpty() ? QString() : QStringLiteral(" en ") + name) + motivo,
               ui::Exclamation);
    return std::nullopt;
}

} // namespace forms
