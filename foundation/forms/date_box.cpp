#include "foundation/forms/date_box.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/pasted_number.h"
#include "platform/clock/clock.h"
#include "platform/grid/cell_format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/pasted_text.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

const QString kShown = QStringLiteral("dd/MM/yyyy");

// The reader of every date typed or pasted, in a cell or a box. A year typed short by a figure
// ("15060227") is no date of a restaurant's: the boxes took none before 14/09/1752.
const grid::CellFormat& dateFormat()
{
    static const grid::CellFormat format = grid::CellFormat::date(QDate(1752, 9, 14));
    return format;
}

QDate readDate(const QString& text)
{
    if (!grid::acceptsTypedText(dateFormat(), text))
        return QDate();
    return grid::parseCellText(dateFormat(), text).toDate();
}

// The box's editor: typing takes figures and slashes only, and every way of pasting (the keys, the
// menu, the middle button, a drop) goes through the box's reading of the whole paste, never into
// the text as a piece of it.
class DateText : public QLineEdit {
public:
    explicit DateText(DateBox* box) : QLineEdit(box), m_box(box)
    {
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]*")), this));
    }

    // As wide as a date and the calendar's button, not as a box of text.
    QSize sizeHint() const override
    {
        QSize size = QLineEdit::sizeHint();
        const QFontMetrics fm = fontMetrics();
        size.rwidth() += fm.horizontalAdvance(QStringLiteral("00/00/0000")) - fm.horizontalAdvance(QLatin1Char('x')) * 17;
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            pasteFrom(QClipboard::Clipboard);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            pasteFrom(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's Paste is connected by name in some Qt versions and by member in others.
        for (QAction* action : menu->actions()) {
            const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
            const bool byMember = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
            if (byName || byMember)
                connect(action, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        }
        menu->popup(event->globalPos());
    }

    void dropEvent(QDropEvent* event) override
    {
        if (isReadOnly() || !event->mimeData()->hasText()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        m_box->paste(event->mimeData()->text());
    }

    // The box is entered with its date selected, so that what is typed next replaces it: by a
    // key, by the window, or by a click once the click has placed the cursor. Coming back to the
    // window, or from the calendar, leaves the box as it was.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        switch (event->reason()) {
        case Qt::ActiveWindowFocusReason: case Qt::PopupFocusReason: case Qt::MenuBarFocusReason:
            return;
        case Qt::MouseFocusReason:
            break;
        default:
            selectAll();
            return;
        }
        QPointer<DateText> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->hasFocus())
                self->selectAll();
        });
    }

private:
    void pasteFrom(QClipboard::Mode mode)
    {
        if (!isReadOnly())
            m_box->paste(QApplication::clipboard()->text(mode));
    }

    DateBox* m_box;
};

// The arrow a drop-down list shows, for the calendar's button.
QIcon dropArrow(const QWidget* box)
{
    const int side = box->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, box);
    QPixmap arrow(side, side);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    QStyleOption option;
    option.initFrom(box);
    option.rect = arrow.rect().adjusted(side / 4, side / 4, -side / 4, -side / 4);
    box->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, box);
    return QIcon(arrow);
}

} // namespace

DateBox::DateBox(const QDate& date, QWidget* parent) : QWidget(parent), m_editor(new DateText(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    setFocusProxy(m_editor);
    setFocusPolicy(m_editor->focusPolicy());
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    QAction* abre = m_editor->addAction(dropArrow(this), QLineEdit::TrailingPosition);
    abre->setObjectName(QStringLiteral("abreCalendario"));
    connect(abre, &QAction::triggered, this, &DateBox::showCalendar);
    setDate(date);
}

QDate DateBox::date() const
{
    return readDate(m_editor->text());
}

void DateBox::setDate(const QDate& date)
{
    m_editor->setText(date.isValid() ? date.toString(kShown) : QString());
}

QString DateBox::text() const
{
    return m_editor->text();
}

bool DateBox::isEmpty() const
{
    return m_editor->text().trimmed().isEmpty();
}

bool DateBox::isOptional() const
{
    return property("Opcional").toBool();
}

void DateBox::setOptional(bool optional)
{
    setProperty("Opcional", optional);
}

bool DateBox::readShown()
{
    if (isEmpty() ? isOptional() : date().isValid())
        return true;
    const QString name = forms::boxName(this);
    const QString shown = m_editor->text().trimmed();
    const QString why = isEmpty() ? QStringLiteral("Falta el campo de ") + name
                                  : QStringLiteral("El valor ") + shown
                                        + (name.isEmpty() ? QString() : QStringLiteral(" de ") + name)
                                        + grid::typedRefusal(dateFormat(), shown);
    forms::revealField(this);
    ui::msgBox(why, ui::Exclamation);
    forms::focusField(this);
    m_editor->selectAll();
    return false;
}

bool DateBox::readAll(QWidget* within)
{
    for (DateBox* box : within->findChildren<DateBox*>())
        if (!box->readShown())
            return false;
    return true;
}

void DateBox::paste(const QString& pasted)
{
    const QString text = ui::oneLine(pasted).trimmed();
    if (text.isEmpty())
        return;
    const QDate date = readDate(text);
    if (date.isValid()) {
        setDate(date);
        return;
    }
    const QString name = forms::boxName(this);
    ui::msgBox(QStringLiteral("El valor ") + text + QStringLiteral(" pegado")
                   + (name.isEmpty() ? QString() : QStringLiteral(" en ") + name) + grid::typedRefusal(dateFormat(), text),
               ui::Exclamation);
}

void DateBox::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendario"));
        m_calendar->setWindowFlags(Qt::Popup);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateBox::picked);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateBox::picked);
    }
    const QDate shown = date();
    m_calendar->setSelectedDate(shown.isValid() ? shown : appclock::now().date());
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateBox::picked(const QDate& date)
{
    if (!m_calendar->isVisible())
        return;
    m_calendar->hide();
    setDate(date);
    m_editor->setFocus(Qt::PopupFocusReason);
    m_editor->selectAll();
}
