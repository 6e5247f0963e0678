#include "platform/ui/date_typing.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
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

    // While a typing waits, a press anywhere (a toolbar's button, a menu) ends it before it acts.
    class PressElsewhere : public QObject {
    public:
        explicit PressElsewhere(DateTyping* typing) : m_typing(typing) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress && watched != m_typing->m_box
                && watched != m_typing->m_editor)
                m_typing->abandon();
            return false;
        }

    private:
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

    void abandon()
    {
        if (pending())
            restore();
        else
            finish();
    }

    // Said with the box holding its date again, the key that ended the typing dropped.
    void refuse(const QString& text)
    {
        restore();
        msgBox(text, Exclamation);
    }

    void refuseIncomplete()
    {
        refuse(QStringLiteral("La fecha ") + m_typed
               + QStringLiteral(" está incompleta: escriba el día, el mes y el año (ddmmaaaa)"));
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
        if (!pending() || continuesTyping(key) || isModifier(key) || !actsOnTheDate(key))
            return false;
        m_swallow = key->key();
        key->accept();
        refuseIncomplete();
        return true;
    }

    // True when the key ended a waiting typing and is taken here.
    bool endsTyping(QKeyEvent* key)
    {
        if (!pending() || continuesTyping(key) || isModifier(key))
            return false;
        if (actsOnTheDate(key)) {
            refuseIncomplete();
            return true;
        }
        restore();
        return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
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
                refuseIncomplete();
                return true;
            }
            finish();
            return false;
        }
        const Spelled whole = spelled(m_typed);
        if (!whole.whole)
            return false;
        const QDate date = whole.date();
        if (!date.isValid()) {
            refuse(QStringLiteral("La fecha ") + whole.text() + QStringLiteral(" no existe"));
            return true;
        }
        if (date < m_box->minimumDate() || date > m_box->maximumDate()
            || (!m_box->specialValueText().isEmpty() && date == m_box->minimumDate())) {
            refuse(QStringLiteral("La fecha ") + whole.text() + QStringLiteral(" está fuera de las fechas permitidas"));
            return true;
        }
        finish();
        m_box->setDate(date);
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
