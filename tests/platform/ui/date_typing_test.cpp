#include "platform/ui/date_typing.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a text box before the date box and one after it, as the record windows have.
class DateBoxWindow {
public:
    DateBoxWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before = new QLineEdit);
        layout->addWidget(box = ui::dateBox(QDate(2023, 6, 15), &window));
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
