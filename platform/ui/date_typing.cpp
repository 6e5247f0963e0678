#include "platform/ui/date_typing.h"

#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace ui {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// The date that `typed` spells whole (eight digits, or day, month and a four-digit year apart); an
// invalid date when it spells none yet.
QDate wholeDate(const QString& typed)
{
    static const QRegularExpression eightDigits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression apart(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    QRegularExpressionMatch m = eightDigits.match(typed);
    if (!m.hasMatch())
        m = apart.match(typed);
    if (!m.hasMatch())
        return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// Whether `typed` can still grow into a whole date.
bool mayBecomeWhole(const QString& typed)
{
    static const QRegularExpression start(
        QStringLiteral("^(\\d{0,8}|\\d{1,2}[/.-]\\d{0,2}|\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{0,4})$"));
    return start.match(typed).hasMatch();
}

// The step along a window's focus chain that Tab takes; QWidget keeps it protected.
class FocusChain : public QWidget {
public:
    static void step(QWidget* from, bool forward)
    {
        if (QWidget* parent = from->parentWidget())
            (parent->*&FocusChain::focusNextPrevChild)(forward);
    }
};

// The box's own editor validates every key on its own: a day beyond the month on show is cut to
// the month's last before the month is typed, and Tab walks its day, month and year, so that digits
// typed after a Tab land in the month of the date just left. This filter makes Tab and Shift+Tab
// leave the box, keeps what was typed since the first digit in any section and, once it spells a
// whole date, puts that date in the box.
class DateTyping : public QObject {
public:
    explicit DateTyping(QDateEdit* box)
        : QObject(box), m_box(box), m_editor(box->findChild<QLineEdit*>())
    {
        box->installEventFilter(this);
        if (m_editor)
            m_editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (watched == m_box)
                enteredBy(static_cast<QFocusEvent*>(event)->reason());
            break;
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            m_typed.clear();
            break;
        case QEvent::KeyPress:
            if (watched == m_box)
                return leaves(static_cast<QKeyEvent*>(event)) || typed(static_cast<QKeyEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void enteredBy(Qt::FocusReason reason)
    {
        m_typed.clear();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason
            && reason != Qt::ShortcutFocusReason)
            return;
        // After the click has placed the cursor where it landed.
        QPointer<QDateEdit> box(m_box);
        QTimer::singleShot(0, m_box, [box] {
            if (box && box->hasFocus()) {
                box->setCurrentSection(QDateTimeEdit::DaySection);
                box->setSelectedSection(QDateTimeEdit::DaySection);
            }
        });
    }

    // True when the key was Tab or Shift+Tab, which move the focus on to the next or previous control.
    bool leaves(QKeyEvent* key)
    {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return false;
        m_typed.clear();
        FocusChain::step(m_box, !back);
        return true;
    }

    // True when the key was taken here.
    bool typed(QKeyEvent* key)
    {
        const QString text = key->text();
        if (text.size() != 1 || (!text.at(0).isDigit() && !isSeparator(text.at(0)))) {
            if (!text.isEmpty() || key->key() < Qt::Key_Shift || key->key() > Qt::Key_ScrollLock)
                m_typed.clear();
            return false;
        }
        if (m_typed.isEmpty() && !text.at(0).isDigit())
            return false;
        m_typed += text;
        if (!mayBecomeWhole(m_typed)) {
            m_typed.clear();
            return false;
        }
        const QDate date = wholeDate(m_typed);
        if (!date.isValid())
            return false;
        m_typed.clear();
        m_box->setDate(date);
        return true;
    }

    QDateEdit* m_box;
    QLineEdit* m_editor;
    QString m_typed;
};

} // namespace

void typeDatesWhole(QDateEdit* box)
{
    if (box)
        new DateTyping(box);
}

QDateEdit* dateBox(const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    typeDatesWhole(box);
    return box;
}

} // namespace ui
