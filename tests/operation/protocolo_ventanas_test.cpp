// The record protocol in the catalog and operation windows: stored values kept by unrelated
// changes, the tab of the field being edited brought forward, names stored without blanks.
#include "catalog/ventanas_catalogo.h"
#include "foundation/forms/date_box.h"
#include "mainwindow/mdi_principal.h"
#include "operation/ventanas_operacion.h"
#include "platform/clock/clock.h"
#include "platform/grid/grid.h"
#include "platform/ui/pasted_text.h"
#include "tests/foundation/forms/typing.h"
#include "tests/operation/operation_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace {

class ProtocoloVentanasTest : public OperationDb {
protected:
    void SetUp() override
    {
        // The clock is fixed before the base SetUp runs, so anything built there reads the same
        // instant. TearDown undoes the two steps in the reverse order.
        appclock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        OperationDb::SetUp();
        // The seed rows hold edge values that the first test needs to survive an unrelated save.
        // Producto's button name has a literal backslash followed by n, because "\\n" in the C++
        // literal reaches SQL as two characters. The other values are a three-decimal discount of
        // 12.345, a 0.00001 courtesy amount, a thirteen-digit negative price and a five-decimal
        // tax of 0.16125. Each promotion and courtesy has a NULL end date.
        db.execute(QStringLiteral(
            "INSERT INTO Categoria VALUES (1, 'POLLO', 'V');"
            "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'COMIDA');"
            "INSERT INTO Grupo_Impresoras VALUES (3, 'COCINA');"
            "INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) VALUES (4, 'SALSAS');"
            "INSERT INTO Producto VALUES (1, 'HAMBURGUESA', 'HAMBURGUESA\\n', 'HAMB', 5, 0, 0, 0, 'A', 1, 3, 4);"
            "INSERT INTO Terminal VALUES (1, 'CAJA1', '192.168.001.0100', 'A', 1, 0, 0);"
            "INSERT INTO Promocion (ID_Promocion, Nombre_Promocion, Tipo_Promocion, Fecha_Inicio_Promocion, "
            "  Fecha_Fin_Promocion, Activo) VALUES (1, '2X1', 'M', '2024-02-01 00:00:00', NULL, 1);"
            "INSERT INTO Detalle_Promocion VALUES (1, 1, 2, 3, 1, 12.345, NULL, NULL);"
            "INSERT INTO Tipo_Cortesia VALUES (1, 'GERENTE', 'P', 0.00001, 1000000, 1, '2024-01-01 00:00:00', NULL, 1);"
            "INSERT INTO Tipo_Modificador VALUES (9, 'SALSA', 'A', -1234567890123.45);"
            "INSERT INTO Tipos_Impuesto VALUES (1, 'IVA', 1);"
            "INSERT INTO PorcentajeXTipo_Impuesto VALUES (1, '2005-01-01', NULL, 0.16125)"));
    }
    void TearDown() override
    {
        OperationDb::TearDown();
        appclock::reset();
    }
    QStringList permisos() const override
    {
        // The base permissions are kept and six more names are appended, not replaced.
        return OperationDb::permisos()
               + QStringList{QStringLiteral("CATEGORIAS"), QStringLiteral("MENU"), QStringLiteral("PAQUETES"),
                             QStringLiteral("GRUPOSMODIFICADORES"), QStringLiteral("SUBMENU"),
                             QStringLiteral("MODIFICADORES")};
    }
    void registraVentanas() override
    {
        // Both window sets are registered because the tests open catalog windows, such as
        // OpCategoria, next to operation windows.
        registraVentanasCatalogo();
        registraVentanasOperacion();
    }
    // Looks up a grid by object name. One caller checks the result against nullptr before using
    // it.
    grid::Grid* rejilla(const char* nombre) const { return control<grid::Grid>(QLatin1String(nombre)); }
    // Keys typed where the user's focus is, as a keyboard sends them: "\t" is Tab.
    static void tecleaEnFoco(const QString& teclas)
    {
        // The focused widget is read again for every character because a Tab moves the focus to
        // the next cell. For example, "2\t5\t1\t" puts 2, 5 and 1 into three cells in turn.
        // processEvents lets each focus change land before the next key.
        for (const QChar c : teclas) {
            QWidget* foco = QApplication::focusWidget();
            // This ASSERT sits in a void helper, so on failure it returns from the helper only and
            // the calling test goes on.
            ASSERT_NE(foco, nullptr);
            if (c == QLatin1Char('\t'))
                QTest::keyClick(foco, Qt::Key_Tab);
            else
                teclea(foco, QString(c));
            QApplication::processEvents();
        }
    }
    void cierraVentana()
    {
        // The window is closed and deferred deletions are flushed at once. This makes the next
        // case start with the old window's widgets destroyed rather than pending deletion.
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ProtocoloVentanasTest, AValueTheWindowCannotShowExactlyIsKeptByAnUnrelatedChange)
{
    // One case per window and field. cambia runs in edit mode and edits something other than the
    // columns being checked. esperado lists rows in the "a|b" form used by filas in this file.
    struct Caso {
        const char* item;
        const char* ventana;
        // The change of something else, in edit mode.
        std::function<void()> cambia;
        const char* consulta;
        QStringList esperado;
    };
    // Shared helper for the cases whose change is just a new name in TxtNombre.
    const auto nombre = [this](const QString& texto) { reemplaza(control(QStringLiteral("TxtNombre")), texto); };
    // Examples of what each case keeps. The product's button name keeps its backslash-n when only
    // the full name changes. The promotion's minimum moves from 2 to 4 while 12.345 stays. A
    // rename leaves a NULL end date NULL. Setting the tax end to 31/12/2030 stores "2030-12-31
    // 00:00:00", while the untouched start keeps its seeded "2005-01-01" text with no time added.
    const QList<Caso> casos{
        {"mnuOpProductos", "OpProductos", [&] { reemplaza(control(QStringLiteral("TxtCompleto")), QStringLiteral("HAMBURGUESA XL")); },
         "SELECT Nombre_Completo, Nombre_Boton FROM Producto", {"HAMBURGUESA XL|HAMBURGUESA\\n"}},
        {"mnuTerminal", "CfgTerminal", [&] { nombre(QStringLiteral("CAJA2")); },
         "SELECT Nombre_Terminal, Direccion_IP FROM Terminal", {"CAJA2|192.168.001.0100"}},
        {"mnuOpPromociones", "OpPromociones", [&] { escribeCelda(rejilla("sprDetalle"), 1, 3, QStringLiteral("4")); },
         "SELECT CantMinima, Descuento FROM Detalle_Promocion", {"4|12.345"}},
        {"mnuOpPromociones", "OpPromociones", [&] { nombre(QStringLiteral("3X2")); },
         "SELECT Nombre_Promocion, Fecha_Fin_Promocion FROM Promocion", {"3X2|NULL"}},
        {"mnuOpCortesias", "OpCortesia",
         [&] {
             // Round and tiny amounts show as plain numbers, which a save takes as they are.
             EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtCantidad"))->text(), QStringLiteral("0.00001"));
             // These checks run inside cambia, after F6 and before the rename, so they see the
             // edit-mode display of the stored amounts.
             EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtMaximo"))->text(), QStringLiteral("1000000"));
             nombre(QStringLiteral("DUENO"));
         },
         "SELECT Nombre_Tipo_Cortesia, Fecha_Fin_Cortesia, Cantidad_Cortesia, Cantidad_Maxima FROM Tipo_Cortesia",
         {"DUENO|NULL|0.00001|1000000"}},
        {"mnuOpModificadores", "OpTipoModificador",
         [&] {
             // A negative price longer than a typed one may be shows with its sign and is kept.
             EXPECT_EQ(control<QLineEdit>(QStringLiteral("MskPrecio"))->text(),
                       QStringLiteral("-$1,234,567,890,123.45"));
             // The price shows with its sign, a dollar sign and thousands commas, yet is stored
             // back as the exact seeded number.
             nombre(QStringLiteral("SALSA VERDE"));
         },
         "SELECT Nombre_Tipo_Modificador, Precio_Tipo_Modificador FROM Tipo_Modificador",
         {"SALSA VERDE|-1234567890123.45"}},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos",
         [&] { escribeCelda(rejilla("sprPorcentajes"), 1, 3, QStringLiteral("31/12/2030")); },
         "SELECT CAST(Fecha_Inicio_Impuesto AS TEXT), CAST(Fecha_Fin_Impuesto AS TEXT), Porcentaje "
         "FROM PorcentajeXTipo_Impuesto",
         {"2005-01-01|2030-12-31 00:00:00|0.16125"}},
    };
    // F6 enters edit mode and F5 saves, as the Edicion() checks on either side confirm. boxes is
    // cleared just before F5, so only messages raised by the save are counted.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ventana);
        ASSERT_NE(abre(QLatin1String(caso.item), QLatin1String(caso.ventana)), nullptr);
        pulsa(Qt::Key_F6);
        ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
        caso.cambia();
        boxes.clear();
        pulsa(Qt::Key_F5);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(filas(QLatin1String(caso.consulta)), caso.esperado);
        ventanaAbierta->close();
        // Same flush as cierraVentana, so the next case finds only its own window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Insert in any detail grid puts the cursor on the new row's first cell: what is typed next fills
// the new row, and the stored rows stay as they are.
TEST_F(ProtocoloVentanasTest, InsertThenTypingFillsTheNewRowInEveryDetailGrid)
{
    // These rows give each detail grid below exactly one stored row, which the loop confirms with
    // rowCount() and antes.size(). They also give the windows the names that typing picks from:
    // menu 2 CENA, tax 2 IEPS, product 111.
    db.execute(QStringLiteral(
        "INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (2, 'CENA');"
        "INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (10, 'REFRESCO'), (11, 'AGUA'), (111, 'CAFE');"
        "INSERT INTO Tipo_Modificador VALUES (5, 'QUESO', 'A', 0), (6, 'CEBOLLA', 'A', 0);"
        "INSERT INTO TiposXGrupo_Modificadores VALUES (4, 5);"
        "INSERT INTO Impresora (ID_Impresora, Nombre_Impresora, ID_Terminal, Redirigido) VALUES "
        "  (1, 'COCINA1', 1, 1), (2, 'BARRA1', 1, 2);"
        "INSERT INTO ImpresorasXGrupo VALUES (1, 3);"
        "INSERT INTO Grupo_Obsequios VALUES (1, 'POSTRES');"
        "INSERT INTO Detalle_Gpo_Obsequios VALUES (1, 10);"
        "INSERT INTO Grupo_Promocional VALUES (1, 'BEBIDAS');"
        "INSERT INTO Detalle_Gpo_Promocional VALUES (1, 10);"
        "INSERT INTO ProductoXTipo_Cortesia VALUES (1, 10);"
        "INSERT INTO Tipos_Impuesto VALUES (2, 'IEPS', 1);"
        "INSERT INTO PreciosXMenu VALUES (1, 1, 50);"
        "INSERT INTO ImpuestosXProducto VALUES (1, 1, 0);"
        "INSERT INTO SubMenu VALUES (1, 'BEBIDAS', 0);"
        "INSERT INTO SubMenuXMenu VALUES (1, 1, 0);"
        "INSERT INTO ProductosXSubmenu VALUES (10, 1, 1)"));
    // pestanas names the tab widget to switch, or is null when the grid needs no tab. pestana is
    // the tab index to show.
    struct Caso {
        const char* item;
        const char* ventana;
        const char* rejilla;
        // The tab that shows the grid (-1: no tab).
        const char* pestanas;
        int pestana;
        // What is typed after Insert; "\t" is Tab.
        const char* teclas;
        const char* consulta;
        QStringList esperado;
    };
    // Worked results of the typed keys. In OpPromociones, "2\t5\t1\t" fills minimum, maximum and
    // gifts, giving "2|5|1". In the tax grid, "01/01/2030\t\t16\t" skips one cell and stores 16 as
    // 0.16. In products, "C" yields menu 2 (CENA) at price 30, and "I" yields tax 2 (IEPS).
    const QList<Caso> casos{
        {"mnuOpGpoModificadores", "OpGpoModificadores", "sprModificadores", nullptr, -1, "6\t",
         "SELECT * FROM TiposXGrupo_Modificadores ORDER BY 2", {"4|5", "4|6"}},
        {"mnuUtlConfGposImpresoras", "OpGpoImpresoras", "sprImpresoras", nullptr, -1, "2\t",
         "SELECT ID_Grupo_Impresoras, ID_Impresora FROM ImpresorasXGrupo ORDER BY 2", {"3|1", "3|2"}},
        {"mnuOpGpoObsequios", "OpGpoObsequios", "sprProductos", nullptr, -1, "111\t",
         "SELECT * FROM Detalle_Gpo_Obsequios ORDER BY 2", {"1|10", "1|111"}},
        {"mnuOpGpoPromocional", "OpGpoPromocional", "sprProductos", nullptr, -1, "111\t",
         "SELECT * FROM Detalle_Gpo_Promocional ORDER BY 2", {"1|10", "1|111"}},
        {"mnuOpCortesias", "OpCortesia", "sprProductos", "sstFolder", 1, "111\t",
         "SELECT * FROM ProductoXTipo_Cortesia ORDER BY 2", {"1|10", "1|111"}},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", "sstFolder", 1, "2\t5\t1\t",
         "SELECT CantMinima, CantMaxima, CantObsequios FROM Detalle_Promocion ORDER BY ID_Detalle_Promocion",
         {"2|3|1", "2|5|1"}},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", nullptr, -1, "01/01/2030\t\t16\t",
         "SELECT CAST(Fecha_Inicio_Impuesto AS TEXT), Porcentaje FROM PorcentajeXTipo_Impuesto ORDER BY 1",
         {"2005-01-01|0.16125", "2030-01-01 00:00:00|0.16"}},
        {"mnuOpProductos", "OpProductos", "sprMenus", "TabProductos", 1, "C\t30\t",
         "SELECT ID_Menu, Precio FROM PreciosXMenu WHERE ID_Producto=1 ORDER BY 1", {"1|50", "2|30"}},
        {"mnuOpProductos", "OpProductos", "sprImpuestos", "TabProductos", 1, "I\t",
         "SELECT ID_Tipo_Impuesto, Incluir_en_precio FROM ImpuestosXProducto ORDER BY 1", {"1|0", "2|0"}},
        {"mnuOPSubMenu", "OpSubmenu", "sprMenus", nullptr, -1, "C\t",
         "SELECT ID_Menu, ID_SubMenu FROM SubMenuXMenu ORDER BY 1", {"1|1", "2|1"}},
        {"mnuOPSubMenu", "OpSubmenu", "sprProductos", nullptr, -1, "111\t2\t",
         "SELECT ID_Producto, Orden FROM ProductosXSubmenu ORDER BY 1", {"10|1", "111|2"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.ventana) + "." + caso.rejilla);
        ASSERT_NE(abre(QLatin1String(caso.item), QLatin1String(caso.ventana)), nullptr);
        // The rows are read before editing so that after the save the test can confirm exactly one
        // row existed beforehand.
        const QStringList antes = filas(QLatin1String(caso.consulta));
        pulsa(Qt::Key_F6);
        ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
        if (caso.pestanas)
            control<QTabWidget>(QLatin1String(caso.pestanas))->setCurrentIndex(caso.pestana);
        grid::Grid* g = rejilla(caso.rejilla);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 1);
        // The user clicks the stored row, then appends one.
        g->table()->setFocus();
        // logicalIndexAt(0) maps the leftmost visible header position to its model column. The
        // click therefore lands on the first cell the user sees, even if columns are hidden or
        // moved.
        const QModelIndex primera = g->table()->model()->index(0, g->table()->horizontalHeader()->logicalIndexAt(0));
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, g->table()->visualRect(primera).center());
        // After Insert the grid has two rows, and activeRow() reports the new one as 2. Grid rows
        // are counted from 1, while model rows count from 0.
        teclaEnGrid(g, Qt::Key_Insert);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->activeRow(), 2);
        boxes.clear();
        // The keys go to whatever widget has focus. This proves Insert put the cursor in the new
        // row's first cell, not in the clicked stored row.
        tecleaEnFoco(QLatin1String(caso.teclas));
        pulsa(Qt::Key_F5);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(antes.size(), 1);
        EXPECT_EQ(filas(QLatin1String(caso.consulta)), caso.esperado);
        cierraVentana();
    }
}

// An entry its cell cannot hold is refused aloud, naming the cell, whether the user leaves the cell
// or saves; the typing stays in the cell to be mended, and nothing is stored meanwhile.
TEST_F(ProtocoloVentanasTest, AnEntryOutOfRangeIsRefusedNamingTheCellAndKeptToBeMended)
{
    // One stored submenu row with Orden 1 gives the order cell a known value before the bad entry.
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (10, 'REFRESCO');"
                              "INSERT INTO SubMenu VALUES (1, 'BEBIDAS', 0);"
                              "INSERT INTO ProductosXSubmenu VALUES (10, 1, 1)"));
    // columna is counted from 1, as index(0, columna - 1) shows. guardado is the stored value
    // while the bad entry stands, and mendado is the value after the fix.
    struct Caso {
        const char* item;
        const char* ventana;
        const char* rejilla;
        int columna;
        const char* malo;
        const char* mensaje;
        const char* bueno;
        const char* consulta;
        const char* guardado;
        const char* mendado;
    };
    // Worked cases. Orden 5000 is outside 0 to 999. Porcentaje 150 is outside 0 to 100, and the
    // mended 15 is stored as 0.15. The promotion minimum 100000 is outside 0 to 99999.
    const Caso casos[] = {
        {"mnuOPSubMenu", "OpSubmenu", "sprProductos", 6, "5000",
         "El valor 5000 de Orden en el renglón 1 debe estar entre 0 y 999", "5",
         "SELECT Orden FROM ProductosXSubmenu", "1", "5"},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", 4, "150",
         "El valor 150 de Porcentaje en el renglón 1 debe estar entre 0 y 100", "15",
         "SELECT Porcentaje FROM PorcentajeXTipo_Impuesto", "0.16125", "0.15"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 3, "100000",
         "El valor 100000 de Minimo en el renglón 1 debe estar entre 0 y 99999", "4",
         "SELECT CantMinima FROM Detalle_Promocion", "2", "4"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ventana);
        ASSERT_NE(abre(QLatin1String(caso.item), QLatin1String(caso.ventana)), nullptr);
        pulsa(Qt::Key_F6);
        // When the window has an sstFolder, its second tab is shown. That is where OpPromociones
        // keeps sprDetalle, as in the insert test.
        if (auto* pestanas = control<QTabWidget>(QStringLiteral("sstFolder")))
            pestanas->setCurrentIndex(1);
        grid::Grid* g = rejilla(caso.rejilla);
        const QModelIndex celda = g->table()->model()->index(0, caso.columna - 1);
        // A lambda, so each check reads the cell's editor as it is at that moment rather than a
        // pointer captured earlier.
        const auto editor = [&] { return qobject_cast<QLineEdit*>(g->table()->indexWidget(celda)); };
        boxes.clear();
        // Left with Enter: said at once, the typing kept in its cell.
        escribeCelda(g, 1, caso.columna, QLatin1String(caso.malo));
        // The refusal appears as soon as the cell is left, before any save.
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QLatin1String(caso.malo));
        // Saved as it stands: refused again, nothing stored, the edit goes on.
        pulsa(Qt::Key_F5);
        // The save repeats the same refusal, giving two messages, keeps edit mode, and leaves the
        // stored value untouched.
        EXPECT_EQ(boxes.texts().size(), 2);
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(filas(QLatin1String(caso.consulta)), QStringList{QLatin1String(caso.guardado)});
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), QLatin1String(caso.malo));
        // Mended, it is stored.
        editor()->selectAll();
        QTest::keyClicks(editor(), QLatin1String(caso.bueno));
        pulsa(Qt::Key_F5);
        // The count stays at two, so the mended save adds no message.
        EXPECT_EQ(boxes.texts().size(), 2);
        EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(filas(QLatin1String(caso.consulta)), QStringList{QLatin1String(caso.mendado)});
        cierraVentana();
    }
}

// A number is read as written: figures, a point before the decimals, commas only between whole
// groups of three. Anything else, typed or pasted (a decimal comma, an exponent), is refused aloud
// naming the cell, and what was stored stays until it is mended.
TEST_F(ProtocoloVentanasTest, ANumberTypedOrPastedIsStoredAsWrittenOrRefusedNamingTheCell)
{
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (10, 'REFRESCO');"
                              "INSERT INTO SubMenu VALUES (1, 'BEBIDAS', 0);"
                              "INSERT INTO ProductosXSubmenu VALUES (10, 1, 1)"));
    // Shared suffix for entries with a comma that is not a thousands separator.
    const QString coma = QStringLiteral(" debe ser un número: el punto separa los decimales y la coma solo los miles");
    struct Caso {
        const char* item;
        const char* ventana;
        const char* rejilla;
        int columna;
        const char* titulo;
        bool pegado;
        const char* entrada;
        QString motivo;  // empty: stored
        const char* consulta;
        const char* guardado;
    };
    // The cases run against one database and are never rolled back, so each guardado follows from
    // earlier cases. Typed "1.5" stores 0.015, because percentages are stored divided by 100, and
    // the later "2E1" case expects that 0.015. "$1,234.5\n" stores 1234.5, which the three refused
    // Descuento cases after it then expect to stay.
    const Caso casos[] = {
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", 4, "Porcentaje", false, "1,5", coma,
         "SELECT Porcentaje FROM PorcentajeXTipo_Impuesto", "0.16125"},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", 4, "Porcentaje", true, "1,5", coma,
         "SELECT Porcentaje FROM PorcentajeXTipo_Impuesto", "0.16125"},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", 4, "Porcentaje", false, "1.5", {},
         "SELECT Porcentaje FROM PorcentajeXTipo_Impuesto", "0.015"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", true, "12,5", coma,
         "SELECT Descuento FROM Detalle_Promocion", "12.345"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", false, "1,500.50", {},
         "SELECT Descuento FROM Detalle_Promocion", "1500.5"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", true, "$1,234.5\n", {},
         "SELECT Descuento FROM Detalle_Promocion", "1234.5"},
        // A blank among the figures, typed or left by a tab between two pasted cells, is no 125.
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", false, "12 5",
         QStringLiteral(" debe ser un número"), "SELECT Descuento FROM Detalle_Promocion", "1234.5"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", true, "12\t5",
         QStringLiteral(" debe ser un número"), "SELECT Descuento FROM Detalle_Promocion", "1234.5"},
        {"mnuOpPromociones", "OpPromociones", "sprDetalle", 6, "Descuento", true, "-5",
         QStringLiteral(" debe estar entre 0 y 9999999"), "SELECT Descuento FROM Detalle_Promocion", "1234.5"},
        {"mnuOpTipoImpuesto", "OpTipoImpuestos", "sprPorcentajes", 4, "Porcentaje", true, "2E1",
         QStringLiteral(" debe ser un número"), "SELECT Porcentaje FROM PorcentajeXTipo_Impuesto", "0.015"},
        {"mnuOPSubMenu", "OpSubmenu", "sprProductos", 6, "Orden", true, "1E-2", QStringLiteral(" debe ser un número entero"),
         "SELECT Orden FROM ProductosXSubmenu", "1"},
        {"mnuOPSubMenu", "OpSubmenu", "sprProductos", 6, "Orden", true, "12", {},
         "SELECT Orden FROM ProductosXSubmenu", "12"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.ventana) + (caso.pegado ? " pega " : " teclea ") + caso.entrada);
        ASSERT_NE(abre(QLatin1String(caso.item), QLatin1String(caso.ventana)), nullptr);
        pulsa(Qt::Key_F6);
        if (auto* pestanas = control<QTabWidget>(QStringLiteral("sstFolder")))
            pestanas->setCurrentIndex(1);
        grid::Grid* g = rejilla(caso.rejilla);
        boxes.clear();
        // The paste path focuses the cell, opens its editor, selects all, pastes from the system
        // clipboard with Ctrl+V and leaves the cell with Return. The typed path uses escribeCelda
        // instead.
        if (caso.pegado) {
            g->table()->setFocus();
            g->setActiveCell(1, caso.columna);
            const QModelIndex celda = g->table()->model()->index(0, caso.columna - 1);
            g->table()->edit(celda);
            auto* editor = qobject_cast<QLineEdit*>(g->table()->indexWidget(celda));
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QApplication::clipboard()->setText(QString::fromUtf8(caso.entrada));
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        } else {
            escribeCelda(g, 1, caso.columna, QString::fromUtf8(caso.entrada));
        }
        pulsa(Qt::Key_F5);
        if (caso.motivo.isEmpty()) {
            EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
        } else {
            // The expected message quotes the entry as ui::oneLine renders it, then trimmed. This
            // keeps the pasted tab and trailing newline out of the quoted text.
            const QString dicho = QStringLiteral("El valor ") + ui::oneLine(QString::fromUtf8(caso.entrada)).trimmed()
                                  + QStringLiteral(" de ") + QLatin1String(caso.titulo)
                                  + QStringLiteral(" en el renglón 1") + caso.motivo;
            // Said when the cell is left and again at the save, which waits for it.
            EXPECT_EQ(boxes.texts(), QStringList(2, dicho));
            EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
            // Escape drops the refused edit, so the stored value is checked after the cancel and
            // the next case starts in view mode.
            pulsa(Qt::Key_Escape);
        }
        EXPECT_EQ(filas(QLatin1String(caso.consulta)), QStringList{QLatin1String(caso.guardado)});
        cierraVentana();
    }
}

// A date cell is stored only as typed whole: one that does not exist, or one typed in part, is
// refused aloud naming the cell, and the record keeps its dates.
TEST_F(ProtocoloVentanasTest, ADateCellThatDoesNotExistOrIsTypedInPartIsRefusedAndNothingStored)
{
    struct Celda {
        const char* tecleado;
        const char* motivo;
    };
    // All but the last are well-formed days that do not exist, whether typed as eight bare digits
    // read as ddmmyyyy or with slashes. They are April 31, February 31, November 31, and February
    // 29 in 2027, which is not a leap year. "11" is only part of a date and gets the range message
    // instead.
    const Celda celdas[] = {
        {"31042027", " no es una fecha que exista"},
        {"31/02/2027", " no es una fecha que exista"},
        {"31112026", " no es una fecha que exista"},
        {"29022027", " no es una fecha que exista"},
        {"11", " debe ser una fecha entre 01/01/1990 y 31/12/2100"},
    };
    // One window serves every cell. Each pass enters edit mode, types into row 1, column 2
    // (Inicio), saves, expects the refusal twice and cancels with Escape.
    ASSERT_NE(abre(QStringLiteral("mnuOpTipoImpuesto"), QStringLiteral("OpTipoImpuestos")), nullptr);
    for (const Celda& c : celdas) {
        SCOPED_TRACE(c.tecleado);
        pulsa(Qt::Key_F6);
        boxes.clear();
        escribeCelda(rejilla("sprPorcentajes"), 1, 2, QLatin1String(c.tecleado));
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList(2, QStringLiteral("El valor ") + QLatin1String(c.tecleado)
                                                    + QStringLiteral(" de Inicio en el renglón 1")
                                                    + QString::fromUtf8(c.motivo)));
        pulsa(Qt::Key_Escape);
        // Concatenating with '' reads the stored date as text, so the seeded "2005-01-01" is
        // compared in its original form.
        EXPECT_EQ(filas(QStringLiteral("SELECT Fecha_Inicio_Impuesto || '' FROM PorcentajeXTipo_Impuesto")),
                  QStringList{QStringLiteral("2005-01-01")});
    }
}

namespace {

void rueda(QWidget* widget, int muescas)
{
    // The event is placed at the widget's centre. angleDelta has 120 units per notch, and positive
    // y scrolls up. sendEvent delivers it synchronously, before rueda returns.
    const QPointF en(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent evento(en, widget->mapToGlobal(en), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &evento);
}

} // namespace

// What a date box saves is the date it shows, in every window that has one. Typed, the box keeps
// what was typed through a click on the other tab, the wheel, the arrow keys, a click on another
// box or Tab, and the save (the toolbar's Aceptar, or F5) reads it whole: a date half typed or one that does not exist is refused
// naming the box, which keeps it, and nothing is stored. A paste is read whole at once, and a day
// picked from the calendar is the day stored.
TEST_F(ProtocoloVentanasTest, WhatADateBoxSavesIsTheDateItShows)
{
    // Both windows are given the end date 30/04/2027 so that dtpFinal starts from a known date.
    db.execute(QStringLiteral("UPDATE Promocion SET Fecha_Fin_Promocion='2027-04-30 00:00:00';"
                              "UPDATE Tipo_Cortesia SET Fecha_Fin_Cortesia='2027-04-30 00:00:00'"));
    const struct {
        const char* item;
        const char* ventana;
        const char* columna;
        const char* tabla;
    } ventanas[] = {
        {"mnuOpPromociones", "OpPromociones", "Fecha_Fin_Promocion", "Promocion"},
        {"mnuOpCortesias", "OpCortesia", "Fecha_Fin_Cortesia", "Tipo_Cortesia"},
    };
    // Each way to leave the box or nudge its date before saving, during which the typed text must
    // survive unchanged.
    const struct {
        const char* nombre;
        std::function<void(DateBox*)> toma;
    } caminos[] = {
        {"a click on the other tab",
         [this](DateBox*) {
             QTabBar* pestanas = control<QTabWidget>(QStringLiteral("sstFolder"))->tabBar();
             QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(1).center());
         }},
        {"the wheel", [](DateBox* f) { rueda(f->lineEdit(), 1); }},
        {"the arrow keys",
         [](DateBox* f) {
             QTest::keyClick(f->lineEdit(), Qt::Key_Up);
             QTest::keyClick(f->lineEdit(), Qt::Key_PageDown);
         }},
        {"a click on the name", [this](DateBox*) { QTest::mouseClick(control(QStringLiteral("TxtNombre")), Qt::LeftButton); }},
        {"Tab", [](DateBox* f) { QTest::keyClick(f->lineEdit(), Qt::Key_Tab); }},
    };
    // "1506" and "12" are partial dates, and "31062027" is June 31, which does not exist. Only
    // "15062027" is stored, shown afterwards as 15/06/2027.
    const struct {
        const char* teclas;
        const char* dicho;  // null: stored
    } tecleos[] = {
        {"1506", "El valor 1506 de Final debe ser una fecha (dd/mm/aaaa)"},
        {"12", "El valor 12 de Final debe ser una fecha (dd/mm/aaaa)"},
        {"31062027", "El valor 31062027 de Final no es una fecha que exista"},
        {"15062027", nullptr},
    };
    for (const auto& v : ventanas) {
        const QString guardada = QStringLiteral("SELECT %1 || '' FROM %2").arg(QLatin1String(v.columna), QLatin1String(v.tabla));
        ASSERT_NE(abre(QLatin1String(v.item), QLatin1String(v.ventana)), nullptr);
        auto* fecha = control<DateBox>(QStringLiteral("dtpFinal"));
        QToolButton* aceptar = nullptr;
        // Every QToolButton among the action's associated objects is assigned, so the last one
        // found is the button that gets clicked.
        for (QObject* o : main->toolbarButton(5)->associatedObjects())
            if (auto* boton = qobject_cast<QToolButton*>(o))
                aceptar = boton;
        ASSERT_NE(aceptar, nullptr);
        // An edit of the record as stored at first.
        const auto edita = [&] {
            if (ventanaAbierta->Formas().Edicion())
                pulsa(Qt::Key_Escape);
            pulsa(Qt::Key_F6);
            if (fecha->text() != QLatin1String("30/04/2027")) {
                fecha->setDate(QDate(2027, 4, 30));
                pulsa(Qt::Key_F5);
                pulsa(Qt::Key_F6);
            }
            ASSERT_EQ(fecha->text(), QStringLiteral("30/04/2027"));
            boxes.clear();
            fecha->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        };
        for (const auto& camino : caminos) {
            for (const auto& t : tecleos) {
                SCOPED_TRACE(std::string(v.ventana) + ", " + camino.nombre + " after " + t.teclas);
                edita();
                teclea(fecha->lineEdit(), QLatin1String(t.teclas));
                camino.toma(fecha);
                QApplication::processEvents();
                // After the disturbance the box still shows the raw keys, neither reformatted nor
                // reverted, until the save reads them.
                EXPECT_EQ(fecha->text(), QLatin1String(t.teclas));
                QTest::mouseClick(aceptar, Qt::LeftButton);
                // A refusal here is a single message, unlike the grids' two. The edit continues
                // with the focus back in the box and the stored date unchanged.
                if (t.dicho) {
                    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(t.dicho)});
                    EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
                    EXPECT_TRUE(fecha->hasFocus());
                    EXPECT_EQ(fecha->text(), QLatin1String(t.teclas));
                    EXPECT_EQ(filas(guardada), QStringList{QStringLiteral("2027-04-30 00:00:00")});
                } else {
                    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
                    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
                    EXPECT_EQ(fecha->text(), QStringLiteral("15/06/2027"));
                    EXPECT_EQ(filas(guardada), QStringList{QStringLiteral("2027-06-15 00:00:00")});
                }
            }
        }

        SCOPED_TRACE(std::string(v.ventana) + ", F5, a paste and the calendar");
        edita();
        teclea(fecha->lineEdit(), QStringLiteral("1506"));
        // F5 gives the same single refusal as the toolbar button.
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor 1506 de Final debe ser una fecha (dd/mm/aaaa)")});
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(filas(guardada), QStringList{QStringLiteral("2027-04-30 00:00:00")});

        edita();
        edita();
        // A pasted date is judged at the paste itself. The impossible June 31 is refused and the
        // box goes back to 30/04/2027, its value before the paste. The valid paste that follows
        // adds no message, so the count stays at one through the save.
        QApplication::clipboard()->setText(QStringLiteral("31/06/2027"));
        QTest::keyClick(fecha->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El valor 31/06/2027 pegado en Final no es una fecha que exista")});
        EXPECT_EQ(fecha->text(), QStringLiteral("30/04/2027"));
        QApplication::clipboard()->setText(QStringLiteral("15/06/2027"));
        QTest::keyClick(fecha->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(filas(guardada), QStringList{QStringLiteral("2027-06-15 00:00:00")});

        edita();
        // In the calendar, Right moves the selected day from 30/04 to 01/05 and Return picks it,
        // so the stored date is 2027-05-01.
        fecha->showCalendar();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(fecha->text(), QStringLiteral("01/05/2027"));
        pulsa(Qt::Key_F5);
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(filas(guardada), QStringList{QStringLiteral("2027-05-01 00:00:00")});
        cierraVentana();
        // The pop-up gone, the next window is the active one again, as on a desktop.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
}

// A name pasted from a text of several lines or columns is stored on one line.
TEST_F(ProtocoloVentanasTest, APastedNameIsStoredOnOneLine)
{
    ASSERT_NE(abre(QStringLiteral("mnuOpCategorias"), QStringLiteral("OpCategoria")), nullptr);
    pulsa(Qt::Key_F6);
    auto* nombre = control<QLineEdit>(QStringLiteral("TxtNombre"));
    nombre->setFocus();
    nombre->selectAll();
    // A tab and line breaks become single blanks, the trailing CRLF is dropped and the text is
    // uppercased, accents included. The result is "CAFÉ DOR SEGUNDA LÍNEA".
    QApplication::clipboard()->setText(QStringLiteral("café\tdor\nsegunda línea\r\n"));
    QTest::keyClick(nombre, Qt::Key_V, Qt::ControlModifier);
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre_Categoria FROM Categoria")),
              QStringList{QStringLiteral("CAFÉ DOR SEGUNDA LÍNEA")});
}

// A price pasted with a decimal comma, an exponent, a sign or a blank among its figures is refused
// aloud, the box kept as it was; one written with the program's own thousands separators is taken.
TEST_F(ProtocoloVentanasTest, APastedPriceThatIsNoPlainNumberIsRefused)
{
    ASSERT_NE(abre(QStringLiteral("mnuOpModificadores"), QStringLiteral("OpTipoModificador")), nullptr);
    pulsa(Qt::Key_F6);
    auto* precio = control<QLineEdit>(QStringLiteral("MskPrecio"));
    precio->setFocus();
    precio->selectAll();
    // The box is emptied and "2" typed, so every refused paste below must leave exactly "2".
    QTest::keyClick(precio, Qt::Key_Delete);
    teclea(precio, QStringLiteral("2"));
    const struct {
        const char* pegado;
        const char* dicho;
    } casos[] = {
        {"1,5", "El valor 1,5 pegado en Precio debe ser un número: el punto separa los decimales y la coma solo los "
                "miles"},
        {"-1e3", "El valor -1e3 pegado en Precio debe ser un número"},
        {"1.5e2", "El valor 1.5e2 pegado en Precio debe ser un número"},
        {"-5", "El valor -5 pegado en Precio no puede ser menor que 0"},
        {"12\t5", "El valor 12 5 pegado en Precio debe ser un número"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pegado);
        boxes.clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pegado));
        QTest::keyClick(precio, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.dicho)});
        EXPECT_EQ(precio->text(), QStringLiteral("2"));
    }
    boxes.clear();
    // A dollar sign and thousands comma are accepted: "$1,234.50" is stored as 1234.5.
    QApplication::clipboard()->setText(QStringLiteral("$1,234.50"));
    precio->selectAll();
    QTest::keyClick(precio, Qt::Key_V, Qt::ControlModifier);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Precio_Tipo_Modificador FROM Tipo_Modificador")),
              QStringList{QStringLiteral("1234.5")});
}

// What is stored is what the window shows: the whole text, and no date where there is none.
TEST_F(ProtocoloVentanasTest, AStoredValueIsShownWhole)
{
    ASSERT_NE(abre(QStringLiteral("mnuTerminal"), QStringLiteral("CfgTerminal")), nullptr);
    // The stored terminal address is shown in full, with its leading zeros kept.
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("MskIP"))->text(), QStringLiteral("192.168.001.0100"));
    for (const char* item : {"mnuOpPromociones", "mnuOpCortesias"}) {
        SCOPED_TRACE(item);
        ASSERT_NE(abre(QLatin1String(item), QLatin1String(item) == QLatin1String("mnuOpPromociones")
                                                  ? QStringLiteral("OpPromociones")
                                                  : QStringLiteral("OpCortesia")),
                  nullptr);
        // A NULL end date leaves the date box empty rather than filled with a default date such as
        // today.
        EXPECT_EQ(control<DateBox>(QStringLiteral("dtpFinal"))->text(), QString());
    }
}

// A command that puts the focus in a field, or a message about a field, first shows the field's
// tab: nothing is typed into a field the user cannot see.
TEST_F(ProtocoloVentanasTest, TheFieldsTabComesForwardBeforeTheFocusOrAMessage)
{
    const struct {
        const char* item;
        const char* ventana;
        const char* pestanas;
        const char* primero;
    } casos[] = {{"mnuOpProductos", "OpProductos", "TabProductos", "TxtCompleto"},
                 {"mnuOpCortesias", "OpCortesia", "sstFolder", "TxtNombre"},
                 {"mnuOpPromociones", "OpPromociones", "sstFolder", "TxtNombre"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ventana);
        ASSERT_NE(abre(QLatin1String(c.item), QLatin1String(c.ventana)), nullptr);
        auto* pestanas = control<QTabWidget>(QLatin1String(c.pestanas));
        auto* primero = control<QLineEdit>(QLatin1String(c.primero));
        // The second tab is shown first, so the check after F6 proves F6 brought tab 0 forward and
        // put the focus in the first field.
        pestanas->setCurrentIndex(1);
        pulsa(Qt::Key_F6);
        EXPECT_EQ(pestanas->currentIndex(), 0);
        EXPECT_EQ(QApplication::focusWidget(), primero);

        // The user goes to the second tab with the name emptied: the message shows the name.
        reemplaza(primero, QString());
        pestanas->setCurrentIndex(1);
        int visible = -1;
        // The witness runs while a box is being shown and records the tab current at that moment.
        // This proves the tab moved before the message, not after it.
        boxes.setWitness([&](const ui::Box&) { visible = pestanas->currentIndex(); });
        boxes.clear();
        pulsa(Qt::Key_F5);
        // The witness is cleared straight away, since it captures this iteration's locals by
        // reference.
        boxes.setWitness(nullptr);
        EXPECT_EQ(boxes.texts().size(), 1);
        EXPECT_EQ(visible, 0);
        EXPECT_EQ(QApplication::focusWidget(), primero);
        pulsa(Qt::Key_Escape);
        ventanaAbierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Blanks typed around a name are not stored, so they cannot pass a repeated name off as new.
TEST_F(ProtocoloVentanasTest, ANameIsCheckedAndStoredWithoutTheBlanksAroundIt)
{
    ASSERT_NE(abre(QStringLiteral("mnuTerminal"), QStringLiteral("CfgTerminal")), nullptr);
    // Insert starts a new terminal. " caja1 " trimmed and uppercased equals the stored CAJA1, so
    // the save is refused as a duplicate.
    pulsa(Qt::Key_Insert);
    teclea(control(QStringLiteral("TxtNombre")), QStringLiteral(" caja1 "));
    ASSERT_TRUE(elige(control<QComboBox>(QStringLiteral("CmbMenu")), QStringLiteral("COMIDA")));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe la terminal")});
    reemplaza(control(QStringLiteral("TxtNombre")), QStringLiteral("  caja3 "));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty());
    // "  caja3 " is stored as CAJA3, and the field shows the stored form afterwards.
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre_Terminal FROM Terminal ORDER BY 1")), (QStringList{"CAJA1", "CAJA3"}));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("TxtNombre"))->text(), QStringLiteral("CAJA3"));

    ASSERT_NE(abre(QStringLiteral("mnuOpCategorias"), QStringLiteral("OpCategoria")), nullptr);
    pulsa(Qt::Key_F6);
    // A category name is trimmed and uppercased on an edit save too: " aves  " becomes AVES.
    reemplaza(control(QStringLiteral("TxtNombre")), QStringLiteral(" aves  "));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Nombre_Categoria FROM Categoria")), QStringList{"AVES"});

    // A message too, on its several lines.
    db.execute(QStringLiteral("INSERT INTO Mensajes (Mensaje) VALUES ('AVISO')"));
    ASSERT_NE(abre(QStringLiteral("mnuUtlMensajes"), QStringLiteral("UtlMensajes")), nullptr);
    pulsa(Qt::Key_Insert);
    teclea(control(QStringLiteral("TxtMensaje")), QStringLiteral(" aviso "));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el mensaje")});
    // " aviso " is refused as a duplicate of AVISO. " pase\n" has its blank and trailing newline
    // dropped and is stored as PASE.
    reemplaza(control(QStringLiteral("TxtMensaje")), QStringLiteral(" pase\n"));
    boxes.clear();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Mensaje FROM Mensajes ORDER BY 1")), (QStringList{"AVISO", "PASE"}));
}

// A window the user comes back to lists what was stored meanwhile: a new terminal among the
// printer's terminals, a product just made a package among the packages.
TEST_F(ProtocoloVentanasTest, AWindowActivatedAgainListsWhatWasStoredMeanwhile)
{
    // Two windows are opened first, then rows are written straight to the database behind both.
    // Each window must show the new rows only after it is activated again.
    ASSERT_NE(abre(QStringLiteral("mnuUtlConfImpresoras"), QStringLiteral("CfgImpresora")), nullptr);
    QWidget* impresoras = ventanaAbierta;
    auto* terminales = control<QComboBox>(QStringLiteral("cmbTerminal"));
    EXPECT_EQ(entradas(terminales), QStringList{QStringLiteral("CAJA1")});
    ASSERT_NE(abre(QStringLiteral("mnuOpPaquete"), QStringLiteral("OpPaquete")), nullptr);
    QWidget* paquetes = ventanaAbierta;
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 0"));

    db.execute(QStringLiteral("INSERT INTO Terminal VALUES (2, 'BARRA', '', 'A', 1, 0, 0);"
                              "UPDATE Producto SET Paquete=1 WHERE ID_Producto=1"));
    // Finds the MDI subwindow that wraps the given widget and activates it. processEvents lets the
    // activation handlers run before the checks.
    const auto activa = [this](QWidget* ventana) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() == ventana)
                main->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
    };
    activa(impresoras);
    // The reloaded list comes back sorted, so BARRA precedes CAJA1.
    EXPECT_EQ(entradas(terminales), (QStringList{QStringLiteral("BARRA"), QStringLiteral("CAJA1")}));
    activa(paquetes);
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    // After reactivation the packages window has loaded product 1 as its current record.
    EXPECT_EQ(paquetes->findChild<QLineEdit*>(QStringLiteral("lblId"))->text(), QStringLiteral("1"));
}

} // namespace
