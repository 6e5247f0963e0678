#include "foundation/forms/pasted_number.h"
#include "foundation/forms/controls.h"
#include "platform/grid/cell_format.h"

#include <QLabel>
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
                if (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char(';')))
                    name.chop(1);
                break;
            }
        }
    }
    return name;
}

ui::Entry readFigures(const QString& pasted)
{
    // Any count of decimals: the box's own check at the save says how many its column keeps.
    const grid::CellFormat figures = grid::CellFormat::number(99, 0);
    // A line break copied after a spreadsheet's cell is no part of the number; a tab between two
    // cells becomes a blank, which no number holds.
    const QString text = ui::oneLine(pasted);
    const QString subject = QStringLiteral("El valor ") + text.trimmed();
    if (text.trimmed().isEmpty())
        return {QString(), subject, QString()};
    if (const std::optional<QString> plain = grid::typedFigures(figures, text))
        return {*plain, subject, QString()};
    return {std::nullopt, subject, grid::typedRefusal(figures, text)};
}

} // namespace forms
