#include "foundation/forms/clstxt_valida.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/design.h"
#include "foundation/forms/multiline_text_box.h"
#include "foundation/forms/pasted_number.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_gate.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with one rule-bearing box and a plain box to move the focus to.
struct Caja {
    explicit Caja(const QString& rules)
    {
        box = forms::textBox(&window, QStringLiteral("txtCampo"), QString(), rules);
        other = forms::textBox(&window, QStringLiteral("txtOtro"), QString());
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        reglas.Asigna(box);
    }
    QWidget window;
    QLineEdit* box;
    QLineEdit* other;
    Clstxt_valida reglas;
};

struct TypingCase {
    const char* tag;
    const char* typed;
    const char* shown;
};

class TypingRules : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingRules, LetsInChangesOrRefusesEachCharacter)
{
    const TypingCase& c = GetParam();
    Caja caja(QString::fromUtf8(c.tag));
    teclea(caja.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(caja.box->text(), QString::fromUtf8(c.shown)) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(
    Clstxt_valida, TypingRules,
    ::testing::Values(
        TypingCase{"NoVacioMayusculas", "café ñu", "CAFÉ ÑU"},
        // Capitals of the code page only: ß and µ have none there and stay.
        TypingCase{"Mayusculas", "œšžÿ ßµ 1,-", "ŒŠŽŸ ßµ 1,-"},
        TypingCase{"Numerico", "12.5-,a", "12.5"},
        TypingCase{"NumericoNoSignos", "12.5", "125"},
        TypingCase{"NumericoNoSignosNoVacio", "7a.8", "78"},
        TypingCase{"NoVacioNoSignos", "juan 2_-.ñé", "juan 2"},
        TypingCase{"IP", "192.168.a1- ", "192.168.1"},
        TypingCase{"NoVacio", "O'Brien-ñ", "O'Brien-ñ"},
        TypingCase{"", "a.b", "a.b"}));

TEST(Clstxt_valida, ComposedCharactersFollowTheSameRules)
{
    // A dead key and a letter reach the box through the input method, as one composed character.
    const auto compone = [](QWidget* box, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(box, &event);
    };
    Caja mayusculas(QStringLiteral("NoVacioMayusculas"));
    compone(mayusculas.box, QStringLiteral("é"));
    compone(mayusculas.box, QStringLiteral("ñ"));
    EXPECT_EQ(mayusculas.box->text(), QStringLiteral("ÉÑ"));
    Caja sinSignos(QStringLiteral("NoVacioNoSignos"));
    compone(sinSignos.box, QStringLiteral("é"));
    EXPECT_TRUE(sinSignos.box->text().isEmpty());
}

TEST(Clstxt_valida, KeywordsCombineInAnyOrderWithExactCase)
{
    Caja caja(QStringLiteral("NumericoNoSignosNoVacio"));
    EXPECT_TRUE(caja.reglas.numerico());
    EXPECT_TRUE(caja.reglas.noSignos());
    EXPECT_TRUE(caja.reglas.noVacio());
    EXPECT_FALSE(caja.reglas.mayusculas());
    EXPECT_FALSE(caja.reglas.ip());
    Caja minusculas(QStringLiteral("novacionumerico"));
    EXPECT_FALSE(minusculas.reglas.noVacio());
    EXPECT_FALSE(minusculas.reglas.numerico());
}

TEST(Clstxt_valida, BackspaceWorksInEveryBox)
{
    for (const char* tag : {"NumericoNoSignos", "IP", "NoVacioMayusculas"}) {
        Caja caja{QLatin1String(tag)};
        teclea(caja.box, QStringLiteral("12"));
        QTest::keyClick(caja.box, Qt::Key_Backspace);
        EXPECT_EQ(caja.box->text(), QStringLiteral("1")) << tag;
    }
}

TEST(Clstxt_valida, EnterIsRefusedOnlyByTheCharacterRules)
{
    Caja numerico(QStringLiteral("Numerico"));
    QSignalSpy refused(numerico.box, &QLineEdit::returnPressed);
    QTest::keyClick(numerico.box, Qt::Key_Return);
    EXPECT_EQ(refused.count(), 0);

    Caja mayusculas(QStringLiteral("Mayusculas"));
    QSignalSpy passed(mayusculas.box, &QLineEdit::returnPressed);
    QTest::keyClick(mayusculas.box, Qt::Key_Return);
    EXPECT_EQ(passed.count(), 1);
}

// Ctrl+A, Ctrl+C and Ctrl+V are the box's own in every box: a digit typed after Ctrl+A replaces
// the text, and what is pasted goes in as typing would have put it, or not at all: a character the
// rules refuse, or one that shows nothing, refuses the whole paste aloud, naming the box.
TEST(Clstxt_valida, TheBoxShortcutsWorkWhateverTheRulesAndAPasteFollowsThem)
{
    const QString soloLetras = QStringLiteral(": solo admite letras sin acento, números y espacios");
    const struct {
        const char* tag;
        const char* pegado;
        const char* queda;
        QString dicho;
    } casos[] = {
        {"Numerico", "12.5", "12.5", {}},
        {"NumericoNoSignos", "125", "125", {}},
        {"NoVacioMayusculas", "café ñu", "CAFÉ ÑU", {}},
        {"", "a.b", "a.b", {}},
        // What no key types into a one-line box: a tab or a line break is a blank.
        {"NoVacioMayusculas", "café\tdor\nsegunda línea", "CAFÉ DOR SEGUNDA LÍNEA", {}},
        {"NoVacioNoSignos", "ana\tluz\n", "ana luz ", {}},
        {"IP", "10.0.x.1 ", "", QStringLiteral("El texto pegado en Campo lleva «x»: solo admite números y puntos")},
        {"NoVacioNoSignos", "ana-luz 2", "", QStringLiteral("El texto pegado en Campo lleva «-»") + soloLetras},
        {"NoVacioNoSignos", "añil", "", QStringLiteral("El texto pegado en Campo lleva «ñ»") + soloLetras},
        // Any other control character is refused, never dropped.
        {"", "uno\r\ndos\b\x1b", "", QStringLiteral("El texto pegado en Campo lleva un carácter invisible (U+0008)")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.pegado);
        ui::ScriptedAnswerer boxes;
        Caja caja(QString::fromUtf8(c.tag));
        forms::label(&caja.window, QStringLiteral("Label1"), QStringLiteral("Campo:"), caja.box);
        caja.box->setText(QStringLiteral("50"));
        QTest::keyClick(caja.box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(caja.box->selectedText(), QStringLiteral("50"));
        QTest::keyClick(caja.box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("50"));
        teclea(caja.box, QStringLiteral("7"));
        EXPECT_EQ(caja.box->text(), QStringLiteral("7"));

        QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
        caja.box->clear();
        QTest::keyClick(caja.box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(caja.box->text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(boxes.texts(), c.dicho.isEmpty() ? QStringList() : QStringList{c.dicho});
    }
}

// A number pasted into a numeric box is read whole, as a number typed into a grid's cell is: never
// made of the digits left of another ("2E3" is no 23, "-7" no 7, "12<TAB>5" no 125). What the
// reader refuses is said aloud, naming the box, which keeps what it held.
TEST(Clstxt_valida, ANumericBoxTakesAPastedNumberWholeOrRefusesIt)
{
    const QString coma = QStringLiteral(" debe ser un número: el punto separa los decimales y la coma solo los miles");
    const struct {
        const char* tag;
        const char* pegado;
        const char* queda;
        QString dicho;
        int largo = 0;
    } casos[] = {
        {"NumericoNoVacio", "12.5", "5012.5", {}},
        {"NumericoNoVacio", "$1,234.50", "501234.50", {}},
        {"NumericoNoVacio", " 7\r\n", "507", {}},
        {"NumericoNoVacio", "2E3", "50", QStringLiteral("El valor 2E3 pegado en Existencia debe ser un número")},
        {"NumericoNoVacio", "1.5e2", "50", QStringLiteral("El valor 1.5e2 pegado en Existencia debe ser un número")},
        {"NumericoNoVacio", "-7", "50", QStringLiteral("El valor -7 pegado en Existencia no puede ser menor que 0")},
        {"NumericoNoVacio", "1,5", "50", QStringLiteral("El valor 1,5 pegado en Existencia") + coma},
        {"NumericoNoVacio", "12\t5", "50", QStringLiteral("El valor 12 5 pegado en Existencia debe ser un número")},
        {"NumericoNoVacio", "1a2.5-", "50", QStringLiteral("El valor 1a2.5- pegado en Existencia debe ser un número")},
        {"NumericoNoSignosNoVacio", "2E1", "50", QStringLiteral("El valor 2E1 pegado en Existencia debe ser un número")},
        // A box of four figures would cut 12345 to 1234.
        {"NumericoNoVacio", "12345", "50",
         QStringLiteral("El valor 12345 pegado en Existencia no cabe: admite hasta 4 caracteres"), 4},
        {"NumericoNoVacio", "34", "5034", {}, 4},
        {"NumericoNoSignos", "12.5", "50", QStringLiteral("El valor 12.5 pegado en Existencia debe ser un número entero")},
        // Blanks alone put nothing in.
        {"NumericoNoVacio", " \t ", "50", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.pegado);
        ui::ScriptedAnswerer boxes;
        Caja caja(QString::fromUtf8(c.tag));
        forms::label(&caja.window, QStringLiteral("Label5"), QStringLiteral("Existencia:"), caja.box);
        ui::setTextLimit(caja.box, c.largo);
        caja.box->setText(QStringLiteral("50"));
        QApplication::clipboard()->setText(QString::fromUtf8(c.pegado));
        QTest::keyClick(caja.box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(caja.box->text(), QString::fromUtf8(c.queda));
        EXPECT_EQ(boxes.texts(), c.dicho.isEmpty() ? QStringList() : QStringList{c.dicho});
    }
}

// A multi-line box keeps the line breaks of a paste, one to a line; its Tab moves the focus, so a
// pasted tab is a blank there too.
TEST(Clstxt_valida, APasteIntoAMultiLineBoxKeepsItsLines)
{
    MultiLineTextBox box;
    Clstxt_valida reglas;
    reglas.Asigna(&box);
    QApplication::clipboard()->setText(QStringLiteral("uno\tdos\r\ntres\rcinco"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("uno dos\ntres\ncinco"));
}

// Every box a name or a text is typed into reads a paste by the one reader of text: a character
// that shows nothing (or a blank other than the plain one) is refused naming the box, never kept
// to make a second name that looks like the first; a decomposed accent is stored composed.
TEST(Clstxt_valida, EveryTextBoxRefusesUnseenCharactersAndKeepsOneFormOfAccents)
{
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    const auto caja = [&](const char* nombre, const char* etiqueta, const char* reglas) {
        QLineEdit* box = forms::textBox(&ventana, QLatin1String(nombre), QString(), QLatin1String(reglas), 25);
        layout->addWidget(forms::label(&ventana, QStringLiteral("Label") + QLatin1String(nombre),
                                       QString::fromUtf8(etiqueta), box));
        layout->addWidget(box);
        return static_cast<QWidget*>(box);
    };
    QWidget* nombre = caja("TxtNombre", "Nombre:", "NoVacioMayusculas");
    QWidget* calle = caja("txtCalle", "Calle:", "");
    QWidget* clave = caja("txtClave", "Clave:", "NoVacioNoSignos");
    MultiLineTextBox* descripcion = forms::multiLineTextBox(&ventana, QStringLiteral("txtDescripcion"), QString(), 150);
    layout->addWidget(forms::label(&ventana, QStringLiteral("LabelD"), QStringLiteral("Descripción:"), descripcion));
    layout->addWidget(descripcion);
    QList<Clstxt_valida*> reglas;
    for (QWidget* box : {nombre, calle, clave, static_cast<QWidget*>(descripcion)}) {
        reglas << new Clstxt_valida(&ventana);
        reglas.last()->Asigna(box);
    }
    const QString nada;  // the box keeps what it held
    const struct {
        QWidget* box;
        QString pegado;
        QString queda;
        QString motivo;  // empty: taken
    } casos[] = {
        {nombre, QStringLiteral("cafe\u0301"), QStringLiteral("CAFÉ"), {}},
        {calle, QStringLiteral("cafe\u0301"), QStringLiteral("café"), {}},
        {descripcion, QStringLiteral("cafe\u0301"), QStringLiteral("café"), {}},
        {clave, QStringLiteral("cafe\u0301"), nada, QStringLiteral(" lleva «é»: solo admite letras sin acento, números y espacios")},
        {nombre, QStringLiteral("CAFÉ\u200B"), nada, QStringLiteral(" lleva un carácter invisible (U+200B)")},
        {calle, QStringLiteral("\uFEFFCAFÉ"), nada, QStringLiteral(" lleva un carácter invisible (U+FEFF)")},
        {clave, QStringLiteral("CA\u2060FE"), nada, QStringLiteral(" lleva un carácter invisible (U+2060)")},
        {descripcion, QStringLiteral("CA\u00ADFÉ"), nada, QStringLiteral(" lleva un carácter invisible (U+00AD)")},
        {nombre, QStringLiteral("CAFÉ\u00A0CON LECHE"), nada, QStringLiteral(" lleva un espacio distinto del común (U+00A0)")},
        {descripcion, QStringLiteral("CAFÉ\u00A0CON LECHE"), nada, QStringLiteral(" lleva un espacio distinto del común (U+00A0)")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.pegado.toStdString());
        ui::ScriptedAnswerer boxes;
        forms::setText(c.box, QString());
        QApplication::clipboard()->setText(c.pegado);
        QTest::keyClick(c.box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(forms::text(c.box), c.queda);
        EXPECT_EQ(boxes.texts(), c.motivo.isEmpty() ? QStringList()
                                                    : QStringList{QStringLiteral("El texto pegado en ")
                                                                  + forms::boxName(c.box) + c.motivo});
    }
}

// A multi-line box counts characters: a paste that does not fit is refused naming the box, never
// cut; an emoji in its last place goes in whole; a key or a line break past the limit types nothing.
TEST(Clstxt_valida, AMultiLineBoxRefusesAPasteThatDoesNotFitAndNeverCutsOne)
{
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    MultiLineTextBox* box = forms::multiLineTextBox(&ventana, QStringLiteral("txtDescripcion"), QString(), 150);
    layout->addWidget(forms::label(&ventana, QStringLiteral("Label1"), QStringLiteral("Descripción:"), box));
    layout->addWidget(box);
    Clstxt_valida reglas;
    reglas.Asigna(box);
    ui::ScriptedAnswerer boxes;
    QApplication::clipboard()->setText(QString(193, QLatin1Char('x')));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("El texto pegado en Descripción no cabe: admite hasta 150 caracteres")});

    boxes.clear();
    QApplication::clipboard()->setText(QString(149, QLatin1Char('x')) + QStringLiteral("😀"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QString(149, QLatin1Char('x')) + QStringLiteral("😀"));
    teclea(box, QStringLiteral("y"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->toPlainText(), QString(149, QLatin1Char('x')) + QStringLiteral("😀"));
    QTest::keyClick(box, Qt::Key_Backspace);
    teclea(box, QStringLiteral("ñ"));
    EXPECT_EQ(box->toPlainText(), QString(149, QLatin1Char('x')) + QStringLiteral("ñ"));
    QApplication::processEvents();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // A stored description longer than the box is shown whole.
    forms::showStored(box, QString(160, QLatin1Char('z')));
    EXPECT_EQ(box->toPlainText().size(), 160);
}

TEST(Clstxt_valida, GotFocusSelectsAFilledBoxAndLeavesABlankOne)
{
    for (const auto& [text, selected] : {std::pair{"ABC", "ABC"}, std::pair{"   ", ""}}) {
        Caja caja(QString{});
        caja.box->setText(QLatin1String(text));
        ASSERT_TRUE(muestraActiva(&caja.window));
        caja.other->setFocus();
        QTest::keyClick(caja.other, Qt::Key_Backtab);
        ASSERT_TRUE(caja.box->hasFocus());
        EXPECT_EQ(caja.box->selectedText(), QLatin1String(selected)) << text;
    }
}

TEST(Clstxt_valida, LeavingAnEmptyRequiredBoxWarnsEveryTimeAndLetsTheFocusGo)
{
    ui::ScriptedAnswerer boxes;
    Caja caja(QStringLiteral("NoVacioMayusculas"));
    ASSERT_TRUE(muestraActiva(&caja.window));
    for (int vez = 0; vez < 2; ++vez) {
        caja.box->setFocus();
        QTest::keyClick(caja.box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(caja.other->hasFocus());
    }
    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("Este campo no puede estar vacío")));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);

    boxes.clear();
    caja.box->setText(QStringLiteral("   "));  // blanks count as text
    caja.box->setFocus();
    QTest::keyClick(caja.box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(Clstxt_valida, OnlyTheUserLeavingAnEditableBoxValidatesIt)
{
    ui::ScriptedAnswerer boxes;
    Caja caja(QStringLiteral("NoVacioIP"));
    ASSERT_TRUE(muestraActiva(&caja.window));
    // The program moves the focus itself (a new record, a cancel): nothing is checked.
    caja.box->setFocus();
    caja.other->setFocus(Qt::OtherFocusReason);
    caja.box->setFocus();
    caja.box->setText(QStringLiteral("300.1.1.1"));
    caja.other->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caja.other->hasFocus());
    // A box locked for browsing is never checked, even when the user tabs out of it.
    caja.box->clear();
    forms::setLocked(caja.box, true);
    caja.box->setFocus();
    QTest::keyClick(caja.box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caja.other->hasFocus());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Typing fast right after the program emptied the box goes into the box, never into a message.
    forms::setLocked(caja.box, false);
    caja.box->setFocus();
    caja.box->clear();
    caja.other->setFocus(Qt::OtherFocusReason);
    teclea(caja.other, QStringLiteral("bien cocido"));
    QCoreApplication::processEvents();
    EXPECT_EQ(caja.other->text(), QStringLiteral("bien cocido"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(Clstxt_valida, AnAddressBoxKeepsTheFocusUntilTheAddressIsValidOrEmpty)
{
    ui::ScriptedAnswerer boxes;
    Caja caja(QStringLiteral("IP"));
    ASSERT_TRUE(muestraActiva(&caja.window));
    for (const char* text : {"300.1.1.1", "10..0.1"}) {
        caja.box->setText(QLatin1String(text));
        caja.box->setFocus();
        QTest::keyClick(caja.box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(caja.box->hasFocus()) << text;
    }
    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("La direcciòn IP no es válida")));

    boxes.clear();
    caja.box->clear();
    QTest::keyClick(caja.box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caja.other->hasFocus());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(Clstxt_valida, AddressCheck)
{
    for (const char* valid : {"192.168.0.1", "0.0.0.0", "010.001.000.001", "255.255.255.255"})
        EXPECT_TRUE(Clstxt_valida::direccionIpValida(QLatin1String(valid))) << valid;
    for (const char* invalid : {"256.1.1.1", "1.2.3", "1.2.3.4.", "1.2.3.4.5", "10..0.1", ".1.2.3", "1.2.3.999",
                                "1.2.3.0000000000000000000000256"})
        EXPECT_FALSE(Clstxt_valida::direccionIpValida(QLatin1String(invalid))) << invalid;
}

} // namespace
