// Courtesy types: their defaults, dates, numbers and products.
#include "foundation/database/cls_ado.h"
#include "foundation/forms/date_box.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Fixes the clock at 29 Feb 2024, 10:30, and adds products 10, 11 and 12 (TACO, SOPA, FLAN) for
// the products grid.
class CortesiasTest : public OperationDb {
protected:
    void SetUp() override
    {
        // The clock is set before the base setup runs, so everything from setup onward sees the
        // same fixed day.
        appclock::setNow(QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
        OperationDb::SetUp();
        db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES "
                                  "(10, 'TACO'), (11, 'SOPA'), (12, 'FLAN')"));
    }
    void TearDown() override
    {
        // The base teardown runs first and the clock is reset last, so later tests get the real
        // time back.
        OperationDb::TearDown();
        appclock::reset();
    }
    bool abreVentana() { return abre(QStringLiteral("mnuOpCortesias"), QStringLiteral("OpCortesia")) != nullptr; }
    QLineEdit* caja(const char* nombre) const { return control<QLineEdit>(QLatin1String(nombre)); }
    DateBox* fecha(const char* nombre) const { return control<DateBox>(QLatin1String(nombre)); }
    grid::Grid* sprProductos() const { return control<grid::Grid>(QStringLiteral("sprProductos")); }
    // The user clicks the tab of the products.
    void muestraProductos() { control<QTabWidget>(QStringLiteral("sstFolder"))->setCurrentIndex(1); }
    // The dates as the database holds them.
    QStringList tipos()
    {
        // Rows come in id order. The expected strings show each row's columns joined by '|', with
        // NULL spelled out.
        return filas(QStringLiteral(
            "SELECT ID_Tipo_Cortesia, Nombre_Tipo_Cortesia, Tipo_Cortesia, Cantidad_Cortesia, Cantidad_Maxima, "
            "Sel_articulo, CAST(Fecha_Inicio_Cortesia AS TEXT), CAST(Fecha_Fin_Cortesia AS TEXT), Cortesia_Activa "
            "FROM Tipo_Cortesia ORDER BY 1"));
    }
    QStringList productos()
    {
        // Ordered by type, then by product, so the list compares the same whatever order the rows
        // were inserted in.
        return filas(QStringLiteral("SELECT ID_Tipo_Cortesia, ID_Producto FROM ProductoXTipo_Cortesia ORDER BY 1, 2"));
    }
    void guardaTipos()
    {
        // Type 1 runs from the fixed day to 28 Feb 2025 with a maximum of 5. Type 2 has no maximum
        // (NULL).
        db.execute(QStringLiteral(
            "INSERT INTO Tipo_Cortesia VALUES (1, 'VIP', 'P', 10, 5, 1, '2024-02-29 00:00:00', '2025-02-28 00:00:00', 1),"
            " (2, 'GERENTE', 'F', 100, NULL, 0, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 1)"));
        // Type 1 holds TACO and FLAN and type 2 only SOPA; the edit and delete tests rely on this
        // split.
        db.execute(QStringLiteral("INSERT INTO ProductoXTipo_Cortesia VALUES (1, 10), (1, 12), (2, 11)"));
    }
};

// A new type starts with both boxes checked, runs from today, and ends a year on. Since 2025 has
// no 29 Feb, 29 Feb 2024 plus a year gives 28 Feb 2025. The name typed as "vip" is stored as
// "VIP", the empty maximum is stored as NULL, and the new row gets id 1.
TEST_F(CortesiasTest, ANewTypeRunsAYearFromTodayAndIsStoredWithIsoDates)
{
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkActivo"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkSeleccionar"))->isChecked());
    EXPECT_EQ(fecha("dtpInicio")->date(), QDate(2024, 2, 29));
    EXPECT_EQ(fecha("dtpFinal")->date(), QDate(2025, 2, 28));
    teclea(caja("TxtNombre"), QStringLiteral("vip"));
    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("cmbTipo")), QStringLiteral("Porcentaje")));
    teclea(caja("txtCantidad"), QStringLiteral("10"));
    pulsa(Qt::Key_F5);
    // On failure, the message shows every box text joined by '/'.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    EXPECT_EQ(tipos(), QStringList{QStringLiteral("1|VIP|P|10|NULL|1|2024-02-29 00:00:00|2025-02-28 00:00:00|1")});
    EXPECT_EQ(caja("txtId")->text(), QStringLiteral("1"));
}

// Each row leaves out or garbles one value and expects the message for that field only.
TEST_F(CortesiasTest, AMissingOrMalformedNumberWritesNothing)
{
    struct Caso {
        const char* nombre;
        const char* cantidad;
        const char* maximo;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"", "", "", "Falta el campo de Nombre"},
        {"vip", "", "5", "Falta el campo de Cantidad"},
        {"vip", "1.2.3", "", "El campo de Cantidad debe ser un número"},
        {"vip", "10", "1.2.3", "El campo de Cantidad Max. debe ser un número"},
    };
    ASSERT_TRUE(abreVentana());
    // Boxes are cleared for each case, so only that case's messages count. The window stays in
    // edit, nothing is written, and Escape cancels before the next Insert.
    for (const Caso& c : casos) {
        boxes.clear();
        pulsa(Qt::Key_Insert);
        teclea(caja("TxtNombre"), QString::fromUtf8(c.nombre));
        teclea(caja("txtCantidad"), QString::fromUtf8(c.cantidad));
        teclea(caja("txtMaximo"), QString::fromUtf8(c.maximo));
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.mensaje;
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(cuenta(QStringLiteral("Tipo_Cortesia")), 0);
        pulsa(Qt::Key_Escape);
    }
}

// F6 edits type 1, the record shown on opening. A start date after the end date is accepted and
// stored as given (5 Mar, then 1 Mar), and the cleared maximum becomes NULL. Product 11, typed
// twice along with a blank row, adds a single row; 10 and 12 are kept and type 2's product 11 is
// left alone.
TEST_F(CortesiasTest, AChangeStoresIsoDatesInAnyOrderNullForNoMaximumAndEachProductOnce)
{
    guardaTipos();
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_F6);
    fecha("dtpInicio")->setDate(QDate(2024, 3, 5));
    fecha("dtpFinal")->setDate(QDate(2024, 3, 1));
    reemplaza(caja("txtMaximo"), QString());
    muestraProductos();
    escribeClaves(sprProductos(), {QStringLiteral("11"), QStringLiteral("11"), QString()});
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tipos().first(), QStringLiteral("1|VIP|P|10|NULL|1|2024-03-05 00:00:00|2024-03-01 00:00:00|1"));
    EXPECT_EQ(productos(), (QStringList{QStringLiteral("1|10"), QStringLiteral("1|11"), QStringLiteral("1|12"),
                                        QStringLiteral("2|11")}));
    // After saving, the grid shows three rows, one for each stored product of type 1.
    EXPECT_EQ(sprProductos()->rowCount(), 3);
}

TEST_F(CortesiasTest, ATypeGoesWithItsProductsAndARefusedDeleteKeepsThem)
{
    guardaTipos();
    // The trigger refuses deletes of type 2 only. The first delete (type 1) goes through, and the
    // second fails inside the database.
    db.execute(QStringLiteral("CREATE TRIGGER NoBorrar BEFORE DELETE ON Tipo_Cortesia WHEN OLD.ID_Tipo_Cortesia=2 "
                              "BEGIN SELECT RAISE(ABORT, 'en uso'); END"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Delete);
    // Type 1 and its products are gone, and the window has moved to type 2, whose grid shows SOPA.
    EXPECT_EQ(tipos().size(), 1);
    EXPECT_EQ(productos(), QStringList{QStringLiteral("2|11")});
    EXPECT_EQ(caja("txtId")->text(), QStringLiteral("2"));
    EXPECT_EQ(sprProductos()->text(1, 2), QStringLiteral("SOPA"));

    boxes.clear();
    pulsa(Qt::Key_Delete);
    // The failed delete shows two boxes. Type 2, its product and its grid row all remain, and no
    // transaction is left open.
    EXPECT_EQ(boxes.texts().size(), 2) << boxes.texts().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(tipos().size(), 1);
    EXPECT_EQ(productos(), QStringList{QStringLiteral("2|11")});
    EXPECT_EQ(sprProductos()->rowCount(), 1);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
}

} // namespace
