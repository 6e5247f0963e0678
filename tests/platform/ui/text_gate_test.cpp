#include "platform/ui/msgbox.h"
#include "platform/ui/pasted_text.h"
#include "platform/ui/text_gate.h"
#include "tests/support/drop_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The ways a text enters a box other than by its keys, each as the user does it.
void pegaConCtrlV(QLineEdit* box)
{
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void pegaConShiftInsert(QLineEdit* box)
{
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
}

void pegaConElMenu(QLineEdit* box)
{
    QContextMenuEvent abre(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &abre);
    const QString atajo = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QMenu* menu : box->findChildren<QMenu*>()) {
        for (QAction* accion : menu->actions())
            if (!atajo.isEmpty() && accion->text().endsWith(atajo))
                accion->trigger();
        menu->close();
        delete menu;
    }
}

void sueltaEn(QLineEdit* box)
{
    dropText(box, QApplication::clipboard()->text());
}

// A composed text (an input method's) is typing.
void compone(QLineEdit* box, const QString& text)
{
    QInputMethodEvent evento;
    evento.setCommitString(text);
    QApplication::sendEvent(box, &evento);
}

void teclea(QLineEdit* box, const QString& text)
{
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, text, Qt::NoModifier);
}

struct Caja {
    Caja()
    {
        box.resize(200, 24);
        box.show();
        ui::setTextLimit(&box, 5);
        ui::TextGate::of(&box)->setName([] { return QStringLiteral("Nombre"); });
        box.setText(QStringLiteral("ABCD"));
        box.end(false);
    }
    QLineEdit box;
};

struct Camino {
    const char* nombre;
    std::function<void(QLineEdit*)> pega;
};

const Camino caminos[] = {
    {"Ctrl+V", pegaConCtrlV},
    {"Shift+Insert", pegaConShiftInsert},
    {"menu", pegaConElMenu},
    {"drop", sueltaEn},
};

// However a text is pasted or dropped, the gate reads it whole: in characters, so that an emoji
// in the last place goes in whole; what does not fit, or holds a character that shows nothing, is
// refused naming the box, which keeps what it held; a decomposed accent goes in composed.
TEST(TextGate, EveryWayOfPastingMeetsTheSameReader)
{
    const QString noCabe = QStringLiteral("El texto pegado en Nombre no cabe: admite hasta 5 caracteres");
    const struct {
        QString pegado;
        QString queda;
        QString dicho;
    } casos[] = {
        {QStringLiteral("😀"), QStringLiteral("ABCD😀"), {}},
        {QStringLiteral("E\u0301"), QStringLiteral("ABCDÉ"), {}},
        {QStringLiteral("EF"), QStringLiteral("ABCD"), noCabe},
        {QStringLiteral("😀😀"), QStringLiteral("ABCD"), noCabe},
        {QStringLiteral("\u200B"), QStringLiteral("ABCD"),
         QStringLiteral("El texto pegado en Nombre lleva un carácter invisible (U+200B)")},
        {QStringLiteral("\u00A0"), QStringLiteral("ABCD"),
         QStringLiteral("El texto pegado en Nombre lleva un espacio distinto del común (U+00A0)")},
        {QStringLiteral("\n"), QStringLiteral("ABCD "), {}},
    };
    for (const Camino& camino : caminos) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(camino.nombre) + " " + c.pegado.toStdString());
            ui::ScriptedAnswerer boxes;
            Caja caja;
            QApplication::clipboard()->setText(c.pegado);
            camino.pega(&caja.box);
            QApplication::processEvents();
            EXPECT_EQ(caja.box.text(), c.queda);
            EXPECT_EQ(boxes.texts(), c.dicho.isEmpty() ? QStringList() : QStringList{c.dicho});
        }
    }
}

// Typed or composed, a character that does not fit or shows nothing types nothing, without a
// word, as a key that types nothing; an emoji goes in whole in the last place.
TEST(TextGate, TypingAtTheLimitOrAnUnseenCharacterTypesNothing)
{
    for (const auto& escribe : {std::function<void(QLineEdit*, const QString&)>(teclea),
                                std::function<void(QLineEdit*, const QString&)>(compone)}) {
        ui::ScriptedAnswerer boxes;
        Caja caja;
        for (const QString& nada : {QStringLiteral("\u200B"), QStringLiteral("\u00A0"), QStringLiteral("\uFEFF")})
            escribe(&caja.box, nada);
        EXPECT_EQ(caja.box.text(), QStringLiteral("ABCD"));
        escribe(&caja.box, QStringLiteral("😀"));
        EXPECT_EQ(caja.box.text(), QStringLiteral("ABCD😀"));
        escribe(&caja.box, QStringLiteral("E"));
        EXPECT_EQ(caja.box.text(), QStringLiteral("ABCD😀"));
        caja.box.backspace();
        escribe(&caja.box, QStringLiteral("E"));
        escribe(&caja.box, QStringLiteral("\u0301"));
        EXPECT_EQ(caja.box.text(), QStringLiteral("ABCDÉ"));
        QApplication::processEvents();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    }
}

// A stored text longer than the box is shown whole and can be mended in place; only growing it
// past what it held is refused.
TEST(TextGate, AStoredTextLongerThanTheBoxIsShownWholeAndMended)
{
    ui::ScriptedAnswerer boxes;
    Caja caja;
    caja.box.setText(QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(caja.box.text(), QStringLiteral("ABCDEFGH"));
    caja.box.end(false);
    caja.box.backspace();
    teclea(&caja.box, QStringLiteral("X"));
    EXPECT_EQ(caja.box.text(), QStringLiteral("ABCDEFGX"));
    teclea(&caja.box, QStringLiteral("Y"));
    QApplication::clipboard()->setText(QStringLiteral("Z"));
    pegaConCtrlV(&caja.box);
    QApplication::processEvents();
    EXPECT_EQ(caja.box.text(), QStringLiteral("ABCDEFGX"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El texto pegado en Nombre no cabe: admite hasta 5 caracteres")});
    // A shorter text shown next holds the box to its limit again.
    caja.box.setText(QStringLiteral("AB"));
    caja.box.end(false);
    QApplication::clipboard()->setText(QStringLiteral("CDEF"));
    pegaConCtrlV(&caja.box);
    EXPECT_EQ(caja.box.text(), QStringLiteral("AB"));
}

// The reader alone: what a box stores, counted as the database counts it.
TEST(TextReader, CountsCharactersAndRefusesWhatShowsNothing)
{
    EXPECT_EQ(ui::characterCount(QStringLiteral("CAFÉ😀")), 5);
    EXPECT_EQ(ui::characterCount(QString(QChar(0xD83D))), 1);
    EXPECT_EQ(*ui::readText(QStringLiteral("CAFE\u0301")).text, QStringLiteral("CAFÉ"));
    EXPECT_EQ(*ui::readText(QStringLiteral("uno\r\ndos\ttres")).text, QStringLiteral("uno dos tres"));
    EXPECT_EQ(*ui::readText(QStringLiteral("uno\r\ndos\ttres"), true, true).text, QStringLiteral("uno\ndos\ttres"));
    EXPECT_EQ(*ui::readText(QStringLiteral("uno\ttres"), true, false).text, QStringLiteral("uno tres"));
    for (const char16_t unseen : {u'\u200B', u'\u200D', u'\u2060', u'\uFEFF', u'\u00AD', u'\u0007', u'\u009C',
                                  u'\u202E', u'\uFFFF', char16_t(0xD83D)}) {
        const QString text = QStringLiteral("CA") + QChar(unseen) + QStringLiteral("FÉ");
        EXPECT_FALSE(ui::readText(text).text.has_value()) << int(unseen);
    }
    for (const char16_t blank : {u'\u00A0', u'\u2007', u'\u202F', u'\u3000'})
        EXPECT_EQ(ui::readText(QStringLiteral("CAFÉ") + QChar(blank)).reason,
                  QStringLiteral(" lleva un espacio distinto del común (U+%1)")
                      .arg(QString::number(int(blank), 16).rightJustified(4, QLatin1Char('0')).toUpper()));
}

} // namespace
