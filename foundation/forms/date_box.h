#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;

// The program's date box: a date typed day first as a date cell takes it ("15062027", "15/6/2027"),
// or picked from its calendar. The box holds the text the user typed and never turns it into another
// date of its own accord: no day is cut to the month's last, no figure is pushed into the month,
// neither the wheel nor the arrow keys step it, and leaving the box (by Tab, a click on a tab or
// anywhere else) leaves it as it is. Its date is that text read whole by the date cells' reader:
// a command that uses it (a save, a search) asks readAll() first, which refuses a text that is no
// whole date, naming the box, and the box keeps what it shows. What is pasted is read the same
// way at once: a whole date replaces the one shown, anything else is refused aloud and changes
// nothing. A box whose dynamic property "Opcional" is true may show nothing, for no date.
class DateBox : public QWidget {
    Q_OBJECT
public:
    explicit DateBox(const QDate& date = QDate(), QWidget* parent = nullptr);

    // The date shown, read whole; null while the box shows none (nothing, or a text that is no
    // whole date).
    QDate date() const;
    // Shows the date as dd/MM/yyyy; a null date shows nothing.
    void setDate(const QDate& date);
    QString text() const;
    bool isEmpty() const;
    bool isOptional() const;
    void setOptional(bool optional);

    // Whether a command may use what the box shows: a whole date, or nothing where the box may be
    // empty. Otherwise says why, naming the box, puts the focus in it and returns false; the box
    // keeps what it shows.
    bool readShown();
    // readShown() on every date box inside `within`, in the order they were made; false at the
    // first refused.
    static bool readAll(QWidget* within);

    QLineEdit* lineEdit() const { return m_editor; }
    // Opens the calendar under the box, on the date shown (today's when none).
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

    // Reads pasted text whole: a date replaces the one shown, anything else is refused aloud.
    void paste(const QString& pasted);

private:
    void picked(const QDate& date);

    QLineEdit* m_editor = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
