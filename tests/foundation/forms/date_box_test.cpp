// The date box: what it saves is the date it shows, read whole when a command asks for it; nothing
// but the user changes what it shows.
#include "foundation/forms/date_box.h"
#include "platform/clock/clock.h"
#include "platform/ui/msgbox.h"
#include "tests/foundation/forms/typing.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A record's window as the operation windows lay it out: a box before, the date box captioned
// "Final:", a box after, all on the first of two tabs.
class DateBoxWindow {
public:
    explicit DateBoxWindow(const QDate& shown = QDate(2027, 4, 30))
    {
        auto* fields = new QWidget;
        auto* rows = new QFormLayout(fields);
        rows->addRow(QStringLiteral("Nombre:"), before = new QLineEdit);
        box = new DateBox(shown);
        box->setObjectName(QStringLiteral("dtpFinal"));
        before->setObjectName(QStringLiteral("txtNombre"));
        auto* caption = new QLabel(QStringLiteral("Final:"));
        caption->setBuddy(box);
        rows->addRow(caption, box);
        rows->addRow(QStringLiteral("Notas:"), after = new QLineEdit);
        after->setObjectName(QStringLiteral("txtNotas"));
        tabs = new QTabWidget(&window);
        tabs->addTab(fields, QStringLiteral("Datos Generales"));
        tabs->addTab(new QLineEdit, QStringLiteral("Detalle"));
        (new QVBoxLayout(&window))->addWidget(tabs);
        EXPECT_TRUE(muestraActiva(&window));
        before->setFocus();
    }
    QLineEdit* editor() const { return box->lineEdit(); }
    void tabIn()
    {
        QTest::keyClick(before, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void clickIn()
    {
        QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(8, editor()->height() / 2));
        QCoreApplication::processEvents();
    }

    QWidget window;
    QTabWidget* tabs = nullptr;
    QLineEdit* before = nullptr;
    DateBox* box = nullptr;
    QLineEdit* after = nullptr;
};

void wheel(QWidget* widget, int notches)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// A date typed whole is the date shown, from a Tab or a click into the box, even where the month
// shown has fewer days than the day typed. Keys that make no date do not go in.
TEST(DateBox, ADateTypedWholeIsTheDateShown)
{
    struct Case {
        bool click;
        const char* keys;
        const char* shown;
        QDate date;
    };
    const Case cases[] = {
        {false, "31122023", "31122023", QDate(2023, 12, 31)},
        {true, "31/12/2023", "31/12/2023", QDate(2023, 12, 31)},
        {false, "29022024", "29022024", QDate(2024, 2, 29)},
        {true, "1/3/2024", "1/3/2024", QDate(2024, 3, 1)},
        {false, "15-06-2027", "15062027", QDate(2027, 6, 15)},
        {false, "15 de junio", "15", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DateBoxWindow w;
        c.click ? w.clickIn() : w.tabIn();
        ASSERT_TRUE(w.box->hasFocus());
        teclea(QApplication::focusWidget(), QString::fromUtf8(c.keys));
        EXPECT_EQ(w.box->text(), QLatin1String(c.shown));
        EXPECT_EQ(w.box->date(), c.date);
    }
}

// Whatever the box shows, a half typed date or one that does not exist included, stays as it is
// when the box is left by Tab, by a click on another tab or another box, and under the wheel and
// the arrow keys: the box makes no date of its own. A command that reads it then refuses it
// aloud, naming the box, which keeps what it shows and takes the focus.
TEST(DateBox, NothingButTheUserChangesWhatTheBoxShows)
{
    struct Path {
        const char* name;
        std::function<void(DateBoxWindow&)> take;
    };
    const Path paths[] = {
        {"tab key", [](DateBoxWindow& w) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"click on another tab",
         [](DateBoxWindow& w) {
             QTabBar* bar = w.tabs->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
             w.tabs->setCurrentIndex(0);
         }},
        {"click on another box", [](DateBoxWindow& w) { QTest::mouseClick(w.after, Qt::LeftButton); }},
        {"wheel up", [](DateBoxWindow& w) { wheel(w.editor(), 1); }},
        {"wheel down", [](DateBoxWindow& w) { wheel(w.editor(), -3); }},
        {"arrow keys",
         [](DateBoxWindow& w) {
             for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
                 QTest::keyClick(w.editor(), key);
         }},
    };
    struct Typing {
        const char* keys;
        const char* refused;  // null: the date typed is read
    };
    const Typing typings[] = {
        {"1506", "El valor 1506 de Final debe ser una fecha (dd/mm/aaaa)"},
        {"12", "El valor 12 de Final debe ser una fecha (dd/mm/aaaa)"},
        {"31062027", "El valor 31062027 de Final no es una fecha que exista"},
        {"31/4/2027", "El valor 31/4/2027 de Final no es una fecha que exista"},
        {"15060227", "El valor 15060227 de Final debe ser una fecha (dd/mm/aaaa)"},
        {"15062027", nullptr},
    };
    for (const Path& path : paths) {
        for (const Typing& t : typings) {
            SCOPED_TRACE(std::string(path.name) + " after " + t.keys);
            ui::ScriptedAnswerer boxes;
            DateBoxWindow w;
            w.tabIn();
            teclea(QApplication::focusWidget(), QLatin1String(t.keys));
            path.take(w);
            QCoreApplication::processEvents();
            EXPECT_EQ(w.box->text(), QLatin1String(t.keys));
            EXPECT_TRUE(boxes.texts().isEmpty());
            w.after->setFocus();
            EXPECT_EQ(DateBox::readAll(&w.window), !t.refused);
            if (t.refused) {
                EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(t.refused)});
                EXPECT_TRUE(w.box->hasFocus());
                EXPECT_EQ(w.box->text(), QLatin1String(t.keys));
                EXPECT_TRUE(w.box->date().isNull());
            } else {
                EXPECT_EQ(w.box->date(), QDate(2027, 6, 15));
            }
        }
    }
}

// An empty box is no date: refused where one is needed, taken as none in an optional box.
TEST(DateBox, AnEmptyBoxIsRefusedUnlessOptional)
{
    for (const bool optional : {false, true}) {
        SCOPED_TRACE(optional ? "optional" : "required");
        ui::ScriptedAnswerer boxes;
        DateBoxWindow w;
        w.box->setOptional(optional);
        w.tabIn();
        QTest::keyClick(w.editor(), Qt::Key_Delete);
        EXPECT_EQ(w.box->text(), QString());
        EXPECT_TRUE(w.box->date().isNull());
        EXPECT_EQ(w.box->readShown(), optional);
        EXPECT_EQ(boxes.texts(), optional ? QStringList() : QStringList{QStringLiteral("Falta el campo de Final")});
        w.box->setDate(QDate());
        EXPECT_EQ(w.box->text(), QString());
    }
}

// Every way of pasting reads the whole paste: a date replaces the one shown, anything else is
// refused aloud naming the box and changes nothing, never cut or clamped into another date.
TEST(DateBox, WhatIsPastedIsReadWholeOrRefused)
{
    struct Way {
        const char* name;
        std::function<void(DateBoxWindow&, const QString&)> paste;
    };
    const Way ways[] = {
        {"Ctrl+V",
         [](DateBoxWindow& w, const QString& text) {
             QApplication::clipboard()->setText(text);
             QTest::keyClick(w.editor(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](DateBoxWindow& w, const QString& text) {
             QApplication::clipboard()->setText(text);
             QTest::keyClick(w.editor(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the menu's Paste",
         [](DateBoxWindow& w, const QString& text) {
             QApplication::clipboard()->setText(text);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(4, 4), w.editor()->mapToGlobal(QPoint(4, 4)));
             QCoreApplication::sendEvent(w.editor(), &menuEvent);
             QMenu* menu = nullptr;
             for (QWidget* top : QApplication::topLevelWidgets())
                 if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible())
                     menu = m;
             ASSERT_NE(menu, nullptr);
             const QString teclas = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             QAction* pegar = nullptr;
             for (QAction* action : menu->actions())
                 if (action->text().endsWith(QLatin1Char('\t') + teclas))
                     pegar = action;
             ASSERT_NE(pegar, nullptr);
             pegar->trigger();
             menu->close();
         }},
        {"a drop",
         [](DateBoxWindow& w, const QString& text) {
             QMimeData data;
             data.setText(text);
             QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w.editor(), &enter);
             QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(w.editor(), &drop);
         }},
    };
    struct Case {
        const char* pasted;
        const char* shown;    // what the box shows after
        const char* refused;  // null: taken
    };
    const Case cases[] = {
        {"31/06/2027", "30/04/2027", "El valor 31/06/2027 pegado en Final no es una fecha que exista"},
        {"29022027", "30/04/2027", "El valor 29022027 pegado en Final no es una fecha que exista"},
        {"15/06", "30/04/2027", "El valor 15/06 pegado en Final debe ser una fecha (dd/mm/aaaa)"},
        {"15.06.2027", "30/04/2027", "El valor 15.06.2027 pegado en Final debe ser una fecha (dd/mm/aaaa)"},
        {"15/06/2027\r\n", "15/06/2027", nullptr},
        {"2027-06-15", "15/06/2027", nullptr},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + c.pasted);
            ui::ScriptedAnswerer boxes;
            DateBoxWindow w;
            w.clickIn();
            way.paste(w, QString::fromLatin1(c.pasted));
            QCoreApplication::processEvents();
            EXPECT_EQ(w.box->text(), QLatin1String(c.shown));
            EXPECT_EQ(boxes.texts(), c.refused ? QStringList{QString::fromUtf8(c.refused)} : QStringList());
        }
    }
}

// The calendar opens on the date shown, or on today's when the box shows none, and puts the day
// picked; closed without a pick it changes nothing.
TEST(DateBox, TheCalendarPutsTheDayPickedAndNothingElse)
{
    appclock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    DateBoxWindow w;
    w.tabIn();
    w.editor()->findChild<QAction*>(QStringLiteral("abreCalendario"))->trigger();
    QCalendarWidget* calendar = w.box->calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2027, 4, 30));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(w.box->text(), QStringLiteral("01/05/2027"));
    EXPECT_TRUE(w.box->hasFocus());

    teclea(QApplication::focusWidget(), QStringLiteral("1506"));
    w.box->showCalendar();
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 15));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(w.box->text(), QStringLiteral("1506"));
    appclock::reset();
}
