#include "platform/ui/date_typing.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a text box before the date box and one after it, as the record windows have.
class DateBoxWindow {
public:
    explicit DateBoxWindow(const QDate& shown = QDate(2023, 6, 15))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit);
        layout->addWidget(box = ui::dateBox(shown, &window));
        layout->addWidget(after = new QLineEdit);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
    }
    // Into the box by Tab from the box before it.
    void tabIn()
    {
        QTest::keyClick(before, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Into the box by a click on its year.
    void clickIn()
    {
        QLineEdit* editor = box->findChild<QLineEdit*>();
        const int year = editor->fontMetrics().horizontalAdvance(QStringLiteral("15/06/20"));
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(year, editor->height() / 2));
        QCoreApplication::processEvents();
    }
    void type(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); }

    QWidget window;
    QLineEdit* before = nullptr;
    QDateEdit* box = nullptr;
    QLineEdit* after = nullptr;
};

} // namespace

TEST(DateTyping, ADateTypedWholeIsTakenWholeFromAnySection)
{
    struct Case {
        bool click;
        QDateTimeEdit::Section from;
        const char* keys;
        QDate date;
    };
    const Case cases[] = {
        // June has 30 days: the day must not be cut before December is typed.
        {false, QDateTimeEdit::DaySection, "31122023", QDate(2023, 12, 31)},
        {false, QDateTimeEdit::DaySection, "31/12/2023", QDate(2023, 12, 31)},
        {true, QDateTimeEdit::DaySection, "01012024", QDate(2024, 1, 1)},
        {true, QDateTimeEdit::DaySection, "29022024", QDate(2024, 2, 29)},
        // With the cursor moved on to the month or the year, the digits are still a whole date.
        {false, QDateTimeEdit::MonthSection, "31122026", QDate(2026, 12, 31)},
        {false, QDateTimeEdit::MonthSection, "01/02/2025", QDate(2025, 2, 1)},
        {true, QDateTimeEdit::YearSection, "28022027", QDate(2027, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DateBoxWindow w;
        c.click ? w.clickIn() : w.tabIn();
        ASSERT_TRUE(w.box->hasFocus());
        EXPECT_EQ(w.box->currentSection(), QDateTimeEdit::DaySection);
        if (c.from != QDateTimeEdit::DaySection) {
            w.box->setCurrentSection(c.from);
            w.box->setSelectedSection(c.from);
        }
        w.type(c.keys);
        EXPECT_EQ(w.box->date(), c.date);
    }
}

TEST(DateTyping, TabAndShiftTabLeaveTheBoxFromAnySection)
{
    for (const QDateTimeEdit::Section section : {QDateTimeEdit::DaySection, QDateTimeEdit::MonthSection}) {
        DateBoxWindow w;
        w.tabIn();
        w.box->setCurrentSection(section);
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_TRUE(w.after->hasFocus()) << section;
        // Digits typed after the Tab belong to the next control, never to the date left behind.
        w.type("31122026");
        EXPECT_EQ(w.after->text(), QStringLiteral("31122026"));
        EXPECT_EQ(w.box->date(), QDate(2023, 6, 15));

        QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(w.box->hasFocus());
        QCoreApplication::processEvents();
        EXPECT_EQ(w.box->currentSection(), QDateTimeEdit::DaySection);
        w.box->setCurrentSection(section);
        QTest::keyClick(w.box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(w.before->hasFocus()) << section;
        EXPECT_EQ(w.box->date(), QDate(2023, 6, 15));
    }
}

TEST(DateTyping, OtherTypingKeepsTheBoxsOwnWay)
{
    DateBoxWindow w;
    w.tabIn();
    // Typed into the month alone, only the month changes.
    w.box->setCurrentSection(QDateTimeEdit::MonthSection);
    w.box->setSelectedSection(QDateTimeEdit::MonthSection);
    w.type("02");
    EXPECT_EQ(w.box->date(), QDate(2023, 2, 15));
}

// A date that does not exist is refused aloud and the box keeps its date; the box's own way with
// the figures meanwhile (a day cut to the month's last, figures pushed into the next section) never
// stays in it.
TEST(DateTyping, ADateThatDoesNotExistIsRefusedAndTheBoxKeepsItsDate)
{
    struct Case {
        const char* keys;
        const char* said;
    };
    const Case cases[] = {
        {"31042027", "La fecha 31/04/2027 no existe"},
        {"31022027", "La fecha 31/02/2027 no existe"},
        {"31112026", "La fecha 31/11/2026 no existe"},
        {"29022027", "La fecha 29/02/2027 no existe"},
        {"31/4/2027", "La fecha 31/04/2027 no existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ui::ScriptedAnswerer boxes;
        DateBoxWindow w(QDate(2027, 2, 28));
        w.tabIn();
        w.type(c.keys);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(c.said)});
        EXPECT_EQ(w.box->date(), QDate(2027, 2, 28));
        EXPECT_TRUE(w.box->hasFocus());
        // Typed again whole and right, it is taken.
        w.type("29022028");
        EXPECT_EQ(w.box->date(), QDate(2028, 2, 29));
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

// Figures that run past the section they began in and stop short of a whole date are no date the
// user typed: Tab and a shortcut (F5 saving the record) are refused aloud and do nothing, a click
// elsewhere gives the box back its date quietly. In an empty optional box even a day alone is such
// a typing. Figures kept within one section are that section's, as ever.
TEST(DateTyping, APartlyTypedDateIsNeverLeftInTheBox)
{
    struct Case {
        bool empty;     // the optional box with no date
        const char* keys;
        int end;        // Qt::Key_Tab, Qt::Key_F5, or 0 for a click on the box after
        bool said;
    };
    const Case cases[] = {
        {true, "11", Qt::Key_F5, true},
        {true, "11", Qt::Key_Tab, true},
        {true, "11", 0, false},
        {false, "3104202", Qt::Key_F5, true},
        {false, "310", Qt::Key_Tab, true},
        {false, "31/4", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.end) + (c.empty ? " empty" : ""));
        ui::ScriptedAnswerer boxes;
        DateBoxWindow w(QDate(2027, 2, 28));
        if (c.empty) {
            w.box->setMinimumDate(QDate(1990, 1, 1));
            w.box->setSpecialValueText(QStringLiteral(" "));
            w.box->setDate(w.box->minimumDate());
        }
        const QDate before = w.box->date();
        int saves = 0;
        auto* save = new QAction(&w.window);
        save->setShortcut(Qt::Key_F5);
        w.window.addAction(save);
        QObject::connect(save, &QAction::triggered, [&] { ++saves; });
        w.tabIn();
        w.type(c.keys);
        if (c.end)
            QTest::keyClick(w.box, Qt::Key(c.end));
        else
            QTest::mouseClick(w.after, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.box->date(), before);
        if (c.said) {
            ASSERT_EQ(boxes.texts().size(), 1);
            EXPECT_EQ(boxes.texts().first(), QStringLiteral("La fecha ") + QLatin1String(c.keys)
                                                  + QStringLiteral(" está incompleta: escriba el día, el mes y el "
                                                                   "año (ddmmaaaa)"));
            EXPECT_TRUE(w.box->hasFocus());
            EXPECT_EQ(saves, 0);
            // The key acts again once the box holds a date.
            if (c.end == Qt::Key_F5) {
                QTest::keyClick(w.box, Qt::Key_F5);
                EXPECT_EQ(saves, 1);
            }
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty());
        }
    }

    // A day alone typed into a box with a date is that date's day.
    ui::ScriptedAnswerer boxes;
    DateBoxWindow w(QDate(2027, 2, 28));
    w.tabIn();
    w.type("11");
    QTest::keyClick(w.box, Qt::Key_Tab);
    EXPECT_EQ(w.box->date(), QDate(2027, 2, 11));
    EXPECT_TRUE(w.after->hasFocus());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A day, a month or a year typed into its own section is judged as a whole date is: one that does
// not exist is refused aloud whatever ends the typing, and the box keeps its date, never the box's
// own cut to the month's last day or figures pushed into the next section.
TEST(DateTyping, ASectionTypedAloneIsJudgedAsAWholeDate)
{
    struct Case {
        QDate shown;
        QDateTimeEdit::Section section;
        const char* keys;
        int end;  // Qt::Key_Tab, Qt::Key_F5 or Qt::Key_Return
        QDate date;  // what the box holds after; null: the date shown, refused aloud
        const char* said;
    };
    const Case cases[] = {
        {QDate(2027, 6, 15), QDateTimeEdit::DaySection, "31", Qt::Key_F5, QDate(), "La fecha 31/06/2027 no existe"},
        {QDate(2027, 4, 15), QDateTimeEdit::DaySection, "31", Qt::Key_Tab, QDate(), "La fecha 31/04/2027 no existe"},
        {QDate(2027, 2, 15), QDateTimeEdit::DaySection, "29", Qt::Key_Return, QDate(), "La fecha 29/02/2027 no existe"},
        {QDate(2027, 6, 2), QDateTimeEdit::MonthSection, "13", Qt::Key_Tab, QDate(), "La fecha 02/13/2027 no existe"},
        {QDate(2027, 6, 2), QDateTimeEdit::MonthSection, "0", Qt::Key_F5, QDate(), "La fecha 02/00/2027 no existe"},
        {QDate(2027, 6, 30), QDateTimeEdit::MonthSection, "02", Qt::Key_Tab, QDate(), "La fecha 30/02/2027 no existe"},
        {QDate(2024, 2, 29), QDateTimeEdit::YearSection, "2027", Qt::Key_F5, QDate(), "La fecha 29/02/2027 no existe"},
        // Dates that exist are taken as typed.
        {QDate(2027, 5, 15), QDateTimeEdit::DaySection, "31", Qt::Key_Tab, QDate(2027, 5, 31), nullptr},
        {QDate(2027, 6, 15), QDateTimeEdit::DaySection, "3", Qt::Key_F5, QDate(2027, 6, 3), nullptr},
        {QDate(2027, 6, 2), QDateTimeEdit::MonthSection, "12", Qt::Key_Tab, QDate(2027, 12, 2), nullptr},
        {QDate(2027, 6, 2), QDateTimeEdit::YearSection, "2030", Qt::Key_F5, QDate(2030, 6, 2), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toString(Qt::ISODate).toStdString() + " " + c.keys);
        ui::ScriptedAnswerer boxes;
        DateBoxWindow w(c.shown);
        int saves = 0;
        QDate saved;
        auto* save = new QAction(&w.window);
        save->setShortcut(Qt::Key_F5);
        w.window.addAction(save);
        QObject::connect(save, &QAction::triggered, [&] {
            ++saves;
            saved = w.box->date();
        });
        w.tabIn();
        w.box->setCurrentSection(c.section);
        w.box->setSelectedSection(c.section);
        w.type(c.keys);
        QTest::keyClick(w.box, Qt::Key(c.end));
        QCoreApplication::processEvents();
        if (c.said) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(c.said)});
            EXPECT_EQ(w.box->date(), c.shown);
            EXPECT_TRUE(w.box->hasFocus());
            EXPECT_EQ(saves, 0);
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty());
            EXPECT_EQ(w.box->date(), c.date);
            if (c.end == Qt::Key_F5) {
                EXPECT_EQ(saves, 1);
                EXPECT_EQ(saved, c.date);
            }
        }
    }
}

// A command clicked with the mouse while a typing waits says what its key would say and does not
// act: neither a push button, a toolbar's button nor a menu saves the date the box had.
TEST(DateTyping, ACommandClickedWhileATypingWaitsIsRefusedAsItsKeyWouldBe)
{
    struct Case {
        const char* keys;
        bool toolbar;
        const char* said;
    };
    const Case cases[] = {
        {"1506", true, "La fecha 1506 está incompleta: escriba el día, el mes y el año (ddmmaaaa)"},
        {"1506", false, "La fecha 1506 está incompleta: escriba el día, el mes y el año (ddmmaaaa)"},
        {"31", true, "La fecha 31/04/2027 no existe"},
        {"31", false, "La fecha 31/04/2027 no existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.toolbar ? " toolbar" : " button"));
        ui::ScriptedAnswerer boxes;
        DateBoxWindow w(QDate(2027, 4, 30));
        auto* toolbar = new QToolBar(&w.window);
        auto* button = new QPushButton(QStringLiteral("Aceptar"), &w.window);
        w.window.layout()->addWidget(toolbar);
        w.window.layout()->addWidget(button);
        QAction* aceptar = toolbar->addAction(QStringLiteral("Aceptar"));
        QList<QDate> saved;
        QObject::connect(aceptar, &QAction::triggered, [&] { saved << w.box->date(); });
        QObject::connect(button, &QPushButton::clicked, [&] { saved << w.box->date(); });
        QCoreApplication::processEvents();
        w.tabIn();
        w.type(c.keys);
        QWidget* command = c.toolbar ? toolbar->widgetForAction(aceptar) : button;
        QTest::mouseClick(command, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.said)});
        EXPECT_TRUE(saved.isEmpty());
        EXPECT_EQ(w.box->date(), QDate(2027, 4, 30));
        // With the date whole the command acts on it.
        w.type("15062027");
        QTest::mouseClick(command, Qt::LeftButton);
        EXPECT_EQ(saved, QList<QDate>{QDate(2027, 6, 15)});
    }
}
