#include "platform/ui/date_typing.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <optional>

namespace ui {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// What `typed` spells: a whole date (eight digits, or day, month and a four-digit year apart), its
// day, month and year as typed (the date may not exist), or nothing yet.
struct Spelled {
    bool whole = false;
    int day = 0, month = 0, year = 0;
    QDate date() const { return QDate(year, month, day); }
    QString text() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year, 4, 10, QLatin1Char('0'));
    }
};

Spelled spelled(const QString& typed)
{
    static const QRegularExpression eightDigits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression apart(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    QRegularExpressionMatch m = eightDigits.match(typed);
    if (!m.hasMatch())
        m = apart.match(typed);
    if (!m.hasMatch())
        return {};
    return {true, m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// Whether `typed` can still grow into a whole date.
bool mayBecomeWhole(const QString& typed)
{
    static const QRegularExpression start(
        QStringLiteral("^(\\d{0,8}|\\d{1,2}[/.-]\\d{0,2}|\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{0,4})$"));
    return start.match(typed).hasMatch();
}

int sectionWidth(QDateTimeEdit::Section section)
{
    return section == QDateTimeEdit::YearSection ? 4 : 2;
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
// the month's last before the month is typed, a digit that cannot begin a two-figure day is taken
// as the day and the next ones go into the month and the year, and Tab walks its day, month and
// year, so that digits typed after a Tab land in the month of the date just left. This filter
// makes Tab and Shift+Tab leave the box, keeps what was typed since the first digit in any section
// and, once it spells a whole date, puts that date in the box, or refuses it aloud when no such
// date exists. Typing that runs past the section it began in (or begins in an empty box) and is
// left before it spells a whole date gives the box back the date it had: what the box made of the
// figures meanwhile is no date the user typed.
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
            // A command pressed takes the focus before its press arrives: the press decides.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason
                && isCommand(QApplication::focusWidget()))
                break;
            abandon();
            break;
        case QEvent::MouseButtonPress:
            abandon();
            break;
        case QEvent::ShortcutOverride:
            if (watched == m_box)
                return overridesShortcut(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::KeyPress:
            if (watched == m_box) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (m_swallow != 0 && key->key() == m_swallow) {
                    m_swallow = 0;
                    return true;
                }
                m_swallow = 0;
                return endsTyping(key) || leaves(key) || typed(key);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void enteredBy(Qt::FocusReason reason)
    {
        finish();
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

    bool isEmptyBox() const
    {
        return !m_box->specialValueText().isEmpty() && m_box->date() == m_box->minimumDate();
    }

    // A typing not yet whole that the box cannot be left with.
    bool pending() const
    {
        if (m_typed.isEmpty())
            return false;
        if (m_startedEmpty)
            return true;
        int digits = 0;
        for (const QChar c : m_typed) {
            if (!c.isDigit())
                return true;
            ++digits;
        }
        return digits > sectionWidth(m_startSection);
    }

    // Figures kept within the section they began in: the date they make with the rest of the date
    // the box had. None for any other typing.
    std::optional<Spelled> sectionTyping() const
    {
        if (m_typed.isEmpty() || pending())
            return std::nullopt;
        const int figures = m_typed.toInt();
        Spelled date{true, m_start.day(), m_start.month(), m_start.year()};
        switch (m_startSection) {
        case QDateTimeEdit::DaySection:
            date.day = figures;
            break;
        case QDateTimeEdit::MonthSection:
            date.month = figures;
            break;
        case QDateTimeEdit::YearSection:
            date.year = figures;
            break;
        default:
            return std::nullopt;
        }
        return date;
    }

    // Why the box cannot keep what is typed: a date that does not exist, one outside the box's
    // dates, or an empty text when it can.
    QString refusalOf(const Spelled& whole) const
    {
        const QDate date = whole.date();
        if (!date.isValid())
            return QStringLiteral("La fecha ") + whole.text() + QStringLiteral(" no existe");
        if (date < m_box->minimumDate() || date > m_box->maximumDate()
            || (!m_box->specialValueText().isEmpty() && date == m_box->minimumDate()))
            return QStringLiteral("La fecha ") + whole.text() + QStringLiteral(" está fuera de las fechas permitidas");
        return QString();
    }

    QString incomplete() const
    {
        return QStringLiteral("La fecha ") + m_typed
               + QStringLiteral(" está incompleta: escriba el día, el mes y el año (ddmmaaaa)");
    }

    // What ending the typing now must say; empty when the box can keep it. A day or a month typed
    // into its own section is judged as a whole date is: the box's own editor would cut a 31 to
    // the month's last day, or push figures into the next section.
    QString refusalNow() const
    {
        if (pending())
            return incomplete();
        if (const std::optional<Spelled> section = sectionTyping())
            return refusalOf(*section);
        return QString();
    }

    // Ends the typing that the box is left with or that a key ends: a date the box can keep is put
    // in it as typed, any other is refused aloud (the box given back its date).
    bool settle()
    {
        const QString refusal = refusalNow();
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return false;
        }
        const std::optional<Spelled> section = sectionTyping();
        finish();
        if (section && m_box->date() != section->date())
            m_box->setDate(section->date());
        return true;
    }

    // A command pressed with the mouse (a toolbar's button, a push button, a menu) while a typing
    // waits: the typing is refused aloud, as the command's key would have it, and the press is
    // dropped so that the command does not act on the date the box had. A press on anything else
    // gives the box back its date quietly.
    static bool isCommand(const QObject* pressed)
    {
        return qobject_cast<const QPushButton*>(pressed) || qobject_cast<const QToolButton*>(pressed)
               || qobject_cast<const QMenuBar*>(pressed) || qobject_cast<const QMenu*>(pressed);
    }

    bool inTheBox(const QObject* pressed) const
    {
        for (const QObject* o = pressed; o; o = o->parent())
            if (o == m_box)
                return true;
        return false;
    }

    class PressElsewhere : public QObject {
    public:
        explicit PressElsewhere(DateTyping* typing) : m_typing(typing) {}

    protected:
        // Taken where the window receives the press, before the widget under the mouse takes the
        // focus (a push button does), or else where the widget receives it.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::MouseButtonPress)
                return false;
            QWidget* pressed = nullptr;
            if (auto* window = qobject_cast<QWindow*>(watched))
                pressed = widgetIn(window, static_cast<QMouseEvent*>(event)->position().toPoint());
            else if (watched->isWidgetType())
                pressed = static_cast<QWidget*>(watched);
            if (!pressed || m_typing->inTheBox(pressed))
                return false;
            if (!isCommand(pressed)) {
                m_typing->abandon();
                return false;
            }
            if (m_typing->settle())
                return false;
            // The typing goes on where it was refused.
            if (!m_typing->m_box->hasFocus())
                m_typing->m_box->setFocus(Qt::OtherFocusReason);
            return true;
        }

    private:
        static QWidget* widgetIn(QWindow* window, const QPoint& at)
        {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() != window)
                    continue;
                QWidget* child = top->childAt(at);
                return child ? child : top;
            }
            return nullptr;
        }

        DateTyping* m_typing;
    };

    void begin()
    {
        m_start = m_box->date();
        m_startSection = m_box->currentSection();
        m_startedEmpty = isEmptyBox();
        qApp->installEventFilter(&m_elsewhere);
    }

    void finish()
    {
        m_typed.clear();
        qApp->removeEventFilter(&m_elsewhere);
    }

    // Gives the box back the date it had before the typing.
    void restore()
    {
        const bool hadFocus = m_box->hasFocus();
        finish();
        m_box->setDate(m_start);
        if (hadFocus) {
            m_box->setCurrentSection(QDateTimeEdit::DaySection);
            m_box->setSelectedSection(QDateTimeEdit::DaySection);
        }
    }

    // The box is left without a word: a typing it cannot keep gives it back its date.
    void abandon()
    {
        if (!refusalNow().isEmpty())
            restore();
        else
            settle();
    }

    // Said with the box holding its date again, the key that ended the typing dropped.
    void refuse(const QString& text)
    {
        restore();
        msgBox(text, Exclamation);
    }


    static bool continuesTyping(const QKeyEvent* key)
    {
        const QString text = key->text();
        return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1
               && (text.at(0).isDigit() || isSeparator(text.at(0)));
    }

    static bool isModifier(const QKeyEvent* key)
    {
        return key->key() >= Qt::Key_Shift && key->key() <= Qt::Key_ScrollLock;
    }

    // Keys that would act on the date or the window (Tab, Enter, F5, a menu's shortcut) wait for a
    // whole date: the typing is refused aloud and the key dropped. Moves and deletions take the box
    // back to its date quietly; Esc lets the window cancel as ever.
    static bool actsOnTheDate(const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Escape: case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
            return true;
        default:
            return key->text().isEmpty() || !key->text().at(0).isPrint()
                   || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
    }

    // A shortcut's key reaches the box first as an override: a waiting typing takes it, so that no
    // save reads a date the user did not type.
    bool overridesShortcut(QKeyEvent* key)
    {
        if (m_typed.isEmpty() || continuesTyping(key) || isModifier(key) || !actsOnTheDate(key))
            return false;
        if (settle())
            return false;
        m_swallow = key->key();
        key->accept();
        return true;
    }

    // True when the key ended a waiting typing and is taken here.
    bool endsTyping(QKeyEvent* key)
    {
        if (m_typed.isEmpty() || continuesTyping(key) || isModifier(key))
            return false;
        if (actsOnTheDate(key))
            return !settle();
        if (!pending() && !sectionTyping())
            return false;
        // Moves and deletions: figures within one section stand when they make a date, any other
        // typing goes back quietly.
        if (!refusalNow().isEmpty() || pending()) {
            restore();
            return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        }
        settle();
        return false;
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
        finish();
        FocusChain::step(m_box, !back);
        return true;
    }

    // True when the key was taken here.
    bool typed(QKeyEvent* key)
    {
        if (!continuesTyping(key)) {
            if (!isModifier(key))
                finish();
            return false;
        }
        const QString text = key->text();
        if (m_typed.isEmpty()) {
            if (!text.at(0).isDigit())
                return false;
            begin();
        }
        m_typed += text;
        if (!mayBecomeWhole(m_typed)) {
            if (pending()) {
                refuse(incomplete());
                return true;
            }
            finish();
            return false;
        }
        const Spelled whole = spelled(m_typed);
        if (!whole.whole)
            return false;
        const QString refusal = refusalOf(whole);
        if (!refusal.isEmpty()) {
            refuse(refusal);
            return true;
        }
        finish();
        m_box->setDate(whole.date());
        return true;
    }

    QDateEdit* m_box;
    QLineEdit* m_editor;
    QString m_typed;
    QDate m_start;
    QDateTimeEdit::Section m_startSection = QDateTimeEdit::DaySection;
    bool m_startedEmpty = false;
    int m_swallow = 0;  // the key whose override ended a typing: its press is dropped too
    PressElsewhere m_elsewhere{this};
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
