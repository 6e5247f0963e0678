// What the user pastes, drops or types into a window's boxes is stored only as the box's reader
// takes it: no sign in a quantity, no text cut at its length, no character that shows nothing,
// one form of an accented name.
#include "catalog/ventanas_catalogo.h"
#include "operation/ventanas_operacion.h"
#include "platform/clock/clock.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"
#include "tests/support/drop_text.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class EntradasTexto : public OperationDb {
protected:
    void SetUp() override
    {
        appclock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        OperationDb::SetUp();
        db.execute(QStringLiteral(
            "INSERT INTO Categoria VALUES (1, 'CAFÉ', 'V');"
            "INSERT INTO Grupo_Impresoras VALUES (3, 'COCINA');"
            "INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) VALUES (4, 'SALSAS');"
            "INSERT INTO Menu (ID_Menu, Nombre_Menu, Descripcion) VALUES (1, 'COMIDA', 'DEL DIA');"
            "INSERT INTO Producto VALUES (1, 'HAMBURGUESA', 'HAMBURGUESA\\n', 'HAMB', 5, 0, 0, 0, 'A', 1, 3, 4);"
            "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, Tipo_Promocion, Fecha_Inicio_Promocion, "
            "  Fecha_Fin_Promocion, Activo, CantMesa) VALUES (1, '2X1', 'M', '2024-02-01 00:00:00', NULL, 1, 2);"
            "INSERT INTO Tipo_Cortesia VALUES (1, 'GERENTE', 'P', 10, 100, 1, '2024-01-01 00:00:00', NULL, 1)"));
    }
    void TearDown() override
    {
        OperationDb::TearDown();
        appclock::reset();
    }
    QStringList permisos() const override
    {
        return OperationDb::permisos()
               + QStringList{QStringLiteral("CATEGORIAS"), QStringLiteral("MENU"), QStringLiteral("PRODUCTOS")};
    }
    void registraVentanas() override
    {
        registraVentanasCatalogo();
        registraVentanasOperacion();
    }
    void cierraVentana()
    {
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void pega(QWidget* box, const QString& texto)
    {
        QApplication::clipboard()->setText(texto);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

// A quantity takes no sign, however it comes: dropped or pasted it is refused naming the box,
// which keeps what it held; and a sign that got into the box anyway is refused by the save.
TEST_F(EntradasTexto, AQuantityTakesNoSignByAnyWayAndTheSaveRefusesOne)
{
    const struct {
        const char* item;
        const char* ventana;
        const char* caja;
        const char* nombre;
        const char* guardado;
        const char* consulta;
    } casos[] = {
        {"mnuOpProductos", "OpProductos", "txtExistencia", "Existencia", "5", "SELECT Existencia FROM Producto"},
        {"mnuOpCortesias", "OpCortesia", "txtCantidad", "Cantidad", "10", "SELECT Cantidad_Cortesia FROM Tipo_Cortesia"},
        {"mnuOpPromociones", "OpPromociones", "txtCantidadXMesa", "Cant. X Mesa", "2", "SELECT CantMesa FROM Promocion"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ventana);
        ASSERT_NE(abre(QLatin1String(c.item), QLatin1String(c.ventana)), nullptr);
        pulsa(Qt::Key_F6);
        auto* caja = control<QLineEdit>(QLatin1String(c.caja));
        ASSERT_NE(caja, nullptr);
        const QString antes = caja->text();
        const QString refusal = QStringLiteral(" pegado en ") + QString::fromUtf8(c.nombre)
                                + QStringLiteral(" no puede ser menor que 0");
        boxes.clear();
        caja->selectAll();
        dropText(caja, QStringLiteral("-5"));
        EXPECT_EQ(caja->text(), antes);
        pega(caja, QStringLiteral("-7"));
        EXPECT_EQ(caja->text(), antes);
        EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("El valor -5") + refusal, QStringLiteral("El valor -7") + refusal}));

        boxes.clear();
        caja->setText(QStringLiteral("-5"));
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El campo de ") + QString::fromUtf8(c.nombre)
                                             + QStringLiteral(" no puede ser menor que 0")});
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        pulsa(Qt::Key_Escape);
        EXPECT_EQ(filas(QLatin1String(c.consulta)), QStringList{QLatin1String(c.guardado)});
        cierraVentana();
    }
}

// A name counts characters as its column does: an emoji in its last place is stored whole, never
// as half of one; a description longer than its box is refused whole, never cut.
TEST_F(EntradasTexto, ATextIsStoredWholeOrRefusedNeverCut)
{
    ASSERT_NE(abre(QStringLiteral("mnuOpCategorias"), QStringLiteral("OpCategoria")), nullptr);
    pulsa(Qt::Key_F6);
    auto* nombre = control<QLineEdit>(QStringLiteral("TxtNombre"));
    nombre->selectAll();
    teclea(nombre, QString(24, QLatin1Char('b')));
    pega(nombre, QStringLiteral("😀"));
    pega(nombre, QStringLiteral("x"));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre_Categoria, length(Nombre_Categoria) FROM Categoria")),
              QStringList{QString(24, QLatin1Char('B')) + QStringLiteral("😀|25")});
    cierraVentana();

    ASSERT_NE(abre(QStringLiteral("mnuOpMenu"), QStringLiteral("OpMenu")), nullptr);
    pulsa(Qt::Key_F6);
    auto* descripcion = control<QPlainTextEdit>(QStringLiteral("txtDescripcion"));
    ASSERT_NE(descripcion, nullptr);
    descripcion->selectAll();
    boxes.clear();
    pega(descripcion, QString(193, QLatin1Char('d')));
    dropText(descripcion, QString(148, QLatin1Char('d')));
    EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("El texto pegado en Descripción no cabe: admite hasta 150 caracteres")));
    EXPECT_EQ(descripcion->toPlainText(), QStringLiteral("DEL DIA"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(filas(QStringLiteral("SELECT Descripcion FROM Menu")), QStringList{QStringLiteral("DEL DIA")});
    cierraVentana();
}

// One "CAFÉ": a name pasted with its accent apart is stored composed, so the database knows it for
// the name it already holds; a name with a character that shows nothing is refused at the paste.
TEST_F(EntradasTexto, ANameIsStoredInOneFormAndNeverWithACharacterThatShowsNothing)
{
    ASSERT_NE(abre(QStringLiteral("mnuOpCategorias"), QStringLiteral("OpCategoria")), nullptr);
    pulsa(Qt::Key_Insert);
    auto* nombre = control<QLineEdit>(QStringLiteral("TxtNombre"));
    for (const QString& invisible : {QStringLiteral("CAFÉ\u200B"), QStringLiteral("CAFÉ\u00A0"),
                                     QStringLiteral("\uFEFFCAFÉ"), QStringLiteral("CA\u2060FÉ")}) {
        boxes.clear();
        pega(nombre, invisible);
        EXPECT_TRUE(nombre->text().isEmpty()) << invisible.toStdString();
        ASSERT_EQ(boxes.texts().size(), 1);
        EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("El texto pegado en Nombre lleva ")));
    }
    pega(nombre, QStringLiteral("cafe\u0301"));
    EXPECT_EQ(nombre->text(), QStringLiteral("CAFÉ"));
    auto* tipo = control<QComboBox>(QStringLiteral("cmbTipo"));
    ASSERT_TRUE(elige(tipo, entradas(tipo).value(0)));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el nombre de la categoría")});
    EXPECT_EQ(cuenta(QStringLiteral("Categoria")), 1);
    pulsa(Qt::Key_Escape);
    cierraVentana();
}

} // namespace
