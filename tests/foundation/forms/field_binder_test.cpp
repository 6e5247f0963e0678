/*
 * Tests FieldBinder's two checks and one failure. sqlValue turns a control's text into an SQL
 * literal for a column type: it quotes text, gives NULL for empty Currency, and quotes
 * number-typed text that is not a plain number. canBind tells which control classes a binder
 * accepts, and adding one it rejects ends the process.
 */
#include "foundation/forms/controls.h"
#include "foundation/forms/date_box.h"
#include "foundation/forms/field_binder.h"
#include "foundation/forms/formatted_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>

namespace {

// " 12.5 " as Double loses its spaces to 12.5, while "5 OR 1=1" as Integer is kept as quoted text.
TEST(FieldBinder, ControlTextBecomesASafeSqlValue)
{
    using adodb::DataType;
    const struct {
        const char* text;
        DataType type;
        const char* sql;
    } cases[] = {
        {"O'Brien", DataType::VarChar, "'O''Brien'"},
        {"", DataType::VarChar, "''"},
        {"12", DataType::Integer, "12"},
        {" 12.5 ", DataType::Double, "12.5"},
        {"", DataType::Currency, "NULL"},
        {"5 OR 1=1", DataType::Integer, "'5 OR 1=1'"},
        {"inf", DataType::Double, "'inf'"},
        {"1.2.3", DataType::Double, "'1.2.3'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldBinder::sqlValue(QString::fromUtf8(c.text), c.type), QString::fromUtf8(c.sql)) << c.text;
}

TEST(FieldBinder, AControlItCannotShowIsAProgrammingError)
{
    QWidget ventana;
    // Each control is parented to ventana, so it is deleted with it.
    const QList<QWidget*> admitidos = {new QLineEdit(&ventana), new FormattedBox(&ventana), new QPlainTextEdit(&ventana),
                                       new QCheckBox(&ventana),  new QComboBox(&ventana),    new DateBox(QDate(), &ventana),
                                       new QLabel(&ventana)};
    for (QWidget* control : admitidos)
        EXPECT_TRUE(FieldBinder::canBind(control)) << control->metaObject()->className();
    for (QWidget* control : {static_cast<QWidget*>(new QSpinBox(&ventana)), static_cast<QWidget*>(new QSlider(&ventana))})
        EXPECT_FALSE(FieldBinder::canBind(control)) << control->metaObject()->className();

    // The threadsafe style runs the death statement in a freshly started child process instead of
    // a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement must end the process with output naming txtCantidad, after the spin box has
    // been given a data field.
    EXPECT_DEATH(
        {
            FieldBinder enlace;
            auto* cantidad = new QSpinBox(&ventana);
            cantidad->setObjectName(QStringLiteral("txtCantidad"));
            forms::setDataField(cantidad, QStringLiteral("Cantidad"));
            enlace.add(cantidad);
        },
        "txtCantidad");
}

} // namespace
