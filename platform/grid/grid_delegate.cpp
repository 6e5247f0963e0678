#include "platform/grid/grid_delegate.h"

#include "platform/grid/grid.h"
#include "platform/grid/shown_texts.h"
#include "platform/ui/combo_typing.h"
#include "platform/ui/pasted_text.h"
#include "platform/ui/text_gate.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QValidator>

namespace grid {

namespace {

// The text a line editor started from, to tell a finished edit that changed the cell.
const char* const kStartText = "gridStartText";
const char* const kCell = "gridCell";

// Lets through what may become an entry of the type; acceptsTypedText decides what is complete.
class CellValidator : public QValidator {
public:
    CellValidator(const CellFormat& format, QObject* parent) : QValidator(parent), m_format(format) {}

    // What the editor holds now, to tell a deletion from an addition.
    void setCurrent(const QString& text) { m_current = text; }

    State validate(QString& input, int&) const override
    {
        if (acceptsTypedText(m_format, input))
            return Acceptable;
        // Deleting is never refused: a pasted or refused entry is mended key by key.
        if (deletesFromCurrent(input))
            return Intermediate;
        QString allowed;
        int longest = 64;
        switch (m_format.type) {
        case CellType::Integer:
            allowed = QStringLiteral("0123456789-+ ");
            break;
        case CellType::Number: case CellType::Currency: case CellType::Percent:
            allowed = QStringLiteral("0123456789-+., ") + m_format.currencySymbol + QLatin1Char('%');
            break;
        case CellType::Date:
            allowed = QStringLiteral("0123456789/");
            longest = 10;
            break;
        case CellType::Time:
            allowed = QStringLiteral("0123456789:");
            longest = 8;
            break;
        default:
            return Intermediate;
        }
        if (input.size() > longest)
            return Invalid;
        for (const QChar c : input)
            if (!allowed.contains(c))
                return Invalid;
        const int dot = input.indexOf(QLatin1Char('.'));
        if (dot >= 0 && input.size() - dot - 1 > m_format.decimals)
            return Invalid;
        return Intermediate;
    }

private:
    bool deletesFromCurrent(const QString& input) const
    {
        if (input.size() >= m_current.size())
            return false;
        qsizetype same = 0;
        while (same < input.size() && input.at(same) == m_current.at(same))
            ++same;
        return QStringView(input).mid(same) == QStringView(m_current).right(input.size() - same);
    }

    CellFormat m_format;
    QString m_current;
};

// Ctrl+V in the editor of a cell of numbers, dates or times: the clipboard's text goes in whole,
// made one line, past the checks of the keys, so that an entry the cell cannot take ("1E-2",
// "12,5") is refused aloud when the edit ends instead of being dropped unseen or read as another
// number. A text cell's editor reads its pastes at its gate.
bool pastesWhole(QLineEdit* line, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
        || ui::TextGate::find(line))
        return false;
    if (line->isReadOnly())
        return true;
    const QString pasted = ui::oneLine(QApplication::clipboard()->text());
    const QValidator* validator = line->validator();
    line->setValidator(nullptr);
    line->insert(pasted);
    line->setValidator(validator);
    return true;
}

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

bool isPress(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    return false;
}

QPoint mousePos(QEvent* event)
{
    return static_cast<QMouseEvent*>(event)->position().toPoint();
}

bool isMouse(QEvent* event)
{
    return event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick;
}

} // namespace

GridDelegate::GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid)
{
}

const CellFormat& GridDelegate::formatAt(const QModelIndex& index) const
{
    return m_grid->formatAt(index.row() + 1, index.column() + 1);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The model holds no items: what the view shows of a cell comes from the grid.
    QStyledItemDelegate::initStyleOption(option, index);
    const int row = index.row() + 1, column = index.column() + 1;
    if (!m_grid->inRange(row, column))
        return;
    const CellLook& look = m_grid->lookAt(row, column);
    if (look.font) {
        option->font = look.font->resolve(option->font);
        option->fontMetrics = QFontMetrics(option->font);
    }
    option->displayAlignment = Qt::Alignment(m_grid->alignmentAt(row, column));
    const CellFormat& format = m_grid->formatAt(row, column);
    if (format.type == CellType::CheckBox) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState = m_grid->heldAt(row, column).value.toInt() ? Qt::Checked : Qt::Unchecked;
    }
    // A cell of its own shows its text, empty or not; its column's empty cell shows nothing.
    if (format.type != CellType::Button && m_grid->standsAlone(row, column)) {
        option->features |= QStyleOptionViewItem::HasDisplay;
        option->text = displayText(m_grid->displayAt(row, column), option->locale);
    }
    option->backgroundBrush = look.background.isValid() ? QBrush(look.background) : QBrush();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const CellFormat& format = formatAt(index);
    if (!format.opensEditor())
        return nullptr;
    if (format.type == CellType::Combo)
        return createCombo(parent, index);

    auto* line = new QLineEdit(parent);
    if (format.type == CellType::Text) {
        ui::TextGate* gate = ui::TextGate::of(line);
        gate->setLimit(format.maxLength);
        const QString column = m_grid->text(0, index.column() + 1).trimmed();
        gate->setName([column] { return column; });
    } else {
        auto* validator = new CellValidator(format, line);
        line->setValidator(validator);
        connect(line, &QLineEdit::textChanged, validator, &CellValidator::setCurrent);
    }
    if (format.isNumeric())
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QPersistentModelIndex at(index);
    line->setProperty(kCell, QVariant::fromValue(at));
    connect(line, &QLineEdit::textEdited, m_grid, [grid = m_grid, at] {
        if (at.isValid())
            emit grid->edited(at.row() + 1, at.column() + 1);
    });
    return line;
}

QWidget* GridDelegate::createCombo(QWidget* parent, const QModelIndex& index) const
{
    auto* box = new QComboBox(parent);
    box->addItems(formatAt(index).items);
    const QPersistentModelIndex at(index);
    connect(box, &QComboBox::activated, this, [this, box, at] {
        auto* self = const_cast<GridDelegate*>(this);
        emit self->commitData(box);
        emit self->closeEditor(box);
        if (at.isValid()) {
            emit m_grid->comboSelectionChanged(at.row() + 1, at.column() + 1);
            emit m_grid->edited(at.row() + 1, at.column() + 1);
        }
    });
    // A key typed picks its entry and leaves the cell in the editor: the next key may narrow the
    // choice further ("co" past CENA to COMIDA).
    ui::typeToPick(box, [this, box, at](int i) {
        box->setCurrentIndex(i);
        emit const_cast<GridDelegate*>(this)->commitData(box);
        if (at.isValid()) {
            emit m_grid->comboSelectionChanged(at.row() + 1, at.column() + 1);
            emit m_grid->edited(at.row() + 1, at.column() + 1);
        }
    });
    if (m_popupOnOpen)
        QTimer::singleShot(0, box, &QComboBox::showPopup);
    m_popupOnOpen = false;
    return box;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant value = m_grid->heldAt(index.row() + 1, index.column() + 1).value;
        box->setCurrentIndex(value.isNull() ? -1 : value.toInt());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(m_grid->editTextAt(index.row() + 1, index.column() + 1));
        // The view writes the editor again while the cell's data changes under it: the start is
        // the text of the first writing.
        if (!line->property(kStartText).isValid())
            line->setProperty(kStartText, line->text());
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Into the grid's cell, not the model, which holds none.
    const int row = index.row() + 1, column = index.column() + 1;
    if (!m_grid->inRange(row, column))
        return;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() >= 0)
            m_grid->writeValue(row, column, box->currentIndex());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // An entry the type cannot hold is dropped and the cell keeps what it had.
        if (acceptsTypedText(formatAt(index), line->text()))
            m_grid->writeText(row, column, line->text());
    }
}

std::optional<GridDelegate::FinishedEdit> GridDelegate::finishedEdit(QWidget* editor,
                                                                    QAbstractItemDelegate::EndEditHint hint)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || hint == QAbstractItemDelegate::RevertModelCache || !line->property(kStartText).isValid()
        || line->text() == line->property(kStartText).toString())
        return std::nullopt;
    // Once: a second close of the same editor reports nothing.
    line->setProperty(kStartText, line->text());
    return FinishedEdit{line->property(kCell).value<QPersistentModelIndex>(), line->text()};
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool inGrid = m_grid->inRange(index.row() + 1, index.column() + 1);
    const CellFormat* format = inGrid ? &formatAt(index) : nullptr;
    if (format && format->type == CellType::Button) {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = format->caption;
        button.icon = format->icon;
        button.iconSize = QSize(16, 16);
        button.state = QStyle::State_Raised;
        if (m_grid->isCellEditable(index.row() + 1, index.column() + 1))
            button.state |= QStyle::State_Enabled;
        styleOf(option)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    } else {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        // A cell that shows nothing, neither selected nor under the cursor, leaves the view's ground
        // as it is: the style would draw nothing on it, and a report is mostly such cells.
        const bool blank = item.text.isEmpty() && !item.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)
                           && item.backgroundBrush.style() == Qt::NoBrush
                           && !(item.state & (QStyle::State_Selected | QStyle::State_HasFocus));
        if (!blank && !paintWideText(painter, item, index))
            QStyledItemDelegate::paint(painter, option, index);
    }
    const CellLook* look = inGrid ? &m_grid->lookAt(index.row() + 1, index.column() + 1) : nullptr;
    if (look && look->borderEdges) {
        painter->save();
        painter->setPen(QPen(look->borderColor, 1, look->borderStyle));
        const QRect r = option.rect;
        if (look->borderEdges & Qt::TopEdge)
            painter->drawLine(r.topLeft(), r.topRight());
        if (look->borderEdges & Qt::BottomEdge)
            painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (look->borderEdges & Qt::LeftEdge)
            painter->drawLine(r.topLeft(), r.bottomLeft());
        if (look->borderEdges & Qt::RightEdge)
            painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
}

// A text wider than its cell is never cut to "...": it runs over its empty neighbours, which the
// view paints after the cells; what still lacks room widens its column once this paint is over,
// and shows shrunk meanwhile.
bool GridDelegate::paintWideText(QPainter* painter, QStyleOptionViewItem item, const QModelIndex& index) const
{
    const auto* view = qobject_cast<const QTableView*>(item.widget);
    if (!view || item.text.isEmpty() || item.features.testFlag(QStyleOptionViewItem::HasCheckIndicator)
        || fitsCell(item))
        return false;
    const QString text = item.text;
    item.text.clear();
    styleOf(item)->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    for (const WideText& wide : wideTexts(*m_grid, *view, index.row())) {
        if (wide.column != index.column())
            continue;
        if (wide.lacking > 0)
            m_grid->widenColumn(wide.widenColumn, view->columnWidth(wide.widenColumn) + wide.lacking);
        if (wide.spills)
            return true;
    }
    QPalette::ColorGroup group = item.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !item.state.testFlag(QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setPen(item.palette.color(group, item.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                            : QPalette::Text));
    const int margin = styleOf(item)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    drawWholeText(*painter, QRectF(item.rect.adjusted(margin, 0, -margin, 0)), int(item.displayAlignment), text, item.font);
    painter->restore();
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* line = qobject_cast<QLineEdit*>(object);
    if (line && pastesWhole(line, event))
        return true;
    if (m_grid->keysEndIncompleteEntries() && line && event->type() == QEvent::KeyPress && !line->hasAcceptableInput()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            emit commitData(line);
            emit closeEditor(line, key == Qt::Key_Tab       ? EditNextItem
                                   : key == Qt::Key_Backtab ? EditPreviousItem
                                                            : SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

// Reached only for cells the user may change now (the table refuses the others first).
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (!m_grid->inRange(index.row() + 1, index.column() + 1))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    switch (formatAt(index).type) {
    case CellType::CheckBox:
        return toggleCheck(event, model, option, index);
    case CellType::Button:
        return pressButton(event, option, index);
    case CellType::Combo:
        if (event->type() == QEvent::MouseButtonRelease && option.rect.contains(mousePos(event))) {
            m_popupOnOpen = true;
            m_grid->table()->edit(index);
            m_popupOnOpen = false;
            return true;
        }
        return false;
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

bool GridDelegate::toggleCheck(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    if (isMouse(event)) {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QRect box = styleOf(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item,
                                                          option.widget);
        if (!box.contains(mousePos(event)))
            return false;
        if (event->type() != QEvent::MouseButtonRelease)
            return true;  // the press and the double click belong to the toggle
    }
    if (!isPress(event))
        return false;
    (void)model;
    const int row = index.row() + 1, column = index.column() + 1;
    m_grid->writeValue(row, column, m_grid->heldAt(row, column).value.toInt() ? 0 : 1);
    emit m_grid->edited(row, column);
    return true;
}

bool GridDelegate::pressButton(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!isPress(event))
        return isMouse(event);
    if (isMouse(event) && !option.rect.contains(mousePos(event)))
        return false;
    emit m_grid->buttonClicked(index.row() + 1, index.column() + 1);
    return true;
}

} // namespace grid
