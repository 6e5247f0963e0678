// The submenus window, driven through the real main window.
#include "foundation/database/cls_ado.h"
#include "tests/catalog/paquetes_fixture.h"

#include "foundation/forms/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

const QString kNoExiste = QStringLiteral("La clave del producto no existe");

// Fixture over the seeded catalog database that opens the submenus window and reads back the three
// tables it writes, each as sorted rows of columns joined by '|'.
class SubmenuTest : public SubmenusPaquetesDb {
protected:
    // Returns false when the window does not open or any of the three controls is not found, so
    // that ASSERT_TRUE on it stops a test before a null pointer is used.
    bool abreVentana()
    {
        if (!abre(QStringLiteral("mnuOPSubMenu"), QStringLiteral("OpSubmenu")))
            return false;
        menus = control<grid::Grid>(QStringLiteral("sprMenus"));
        productos = control<grid::Grid>(QStringLiteral("sprProductos"));
        TxtNombre = control<QLineEdit>(QStringLiteral("TxtNombre"));
        return menus && productos && TxtNombre;
    }
    // Submenu 1 BEBIDAS on menu COMIDA, with 10 at position 1 and 11 at 2.
    void bebidas()
    {
        // The third column of SubMenu is the value written from chkFijo, 0 here; the first test
        // stores 1 after clicking it.
        db.execute(QStringLiteral("INSERT INTO SubMenu VALUES (1, 'BEBIDAS', 0)"));
        db.execute(QStringLiteral("INSERT INTO SubMenuXMenu (ID_Menu, ID_SubMenu) VALUES (1, 1)"));
        db.execute(QStringLiteral("INSERT INTO ProductosXSubmenu VALUES (10, 1, 1), (11, 1, 2)"));
    }
    // Grid rows are one-based with row 0 as the header, so the zero-based index in column 2 gets 1
    // added: for column 2 = {"11","10","12"}, filaDe("10") is 2, and a product not listed gives 0.
    int filaDe(const QString& producto) const { return int(columna(productos, 2).indexOf(producto)) + 1; }
    QStringList submenus() { return filas(QStringLiteral("SELECT * FROM SubMenu ORDER BY 1")); }
    // Sorted by submenu and then by menu, so rows of submenu 1 come before those of submenu 2
    // whatever their menu: "2|1" before "1|2".
    QStringList enMenus() { return filas(QStringLiteral("SELECT ID_Menu, ID_SubMenu FROM SubMenuXMenu ORDER BY 2, 1")); }
    QStringList deProductos()
    {
        return filas(QStringLiteral("SELECT ID_Producto, ID_SubMenu, Orden FROM ProductosXSubmenu ORDER BY 2, 1"));
    }

    // Null until abreVentana finds the controls of the window it opened.
    grid::Grid* menus = nullptr;
    grid::Grid* productos = nullptr;
    QLineEdit* TxtNombre = nullptr;
};

TEST_F(SubmenuTest, CaptionsTagsRulesTabOrderAndFilterColumns)
{
    ASSERT_TRUE(abreVentana());
    QStringList etiquetas;
    // Each label's tag names the control it labels, so every label is recorded as "text>tag".
    for (QLabel* l : ventanaAbierta->findChildren<QLabel*>())
        etiquetas << l->text() + QLatin1Char('>') + forms::tag(l);
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Id SubMenu:>txtId")));
    EXPECT_TRUE(etiquetas.contains(QStringLiteral("Nombre:>txtNombre")));
    EXPECT_EQ(control(QStringLiteral("txtId"))->toolTip(), QStringLiteral("Identificador del submenu"));
    EXPECT_EQ(TxtNombre->toolTip(), QStringLiteral("Nombre del submenu"));
    EXPECT_EQ(forms::textLimit(TxtNombre), 25);
    EXPECT_EQ(forms::tag(TxtNombre), QStringLiteral("NoVacioMayusculas"));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkFijo"))->text(), QStringLiteral("Fijo:"));
    QStringList visibles;
    // Grid columns are one-based and row 0 holds the titles; hidden columns are skipped, so the
    // list holds only the titles a user sees.
    for (int c = 1; c <= productos->columnCount(); ++c)
        if (!productos->isColumnHidden(c))
            visibles << productos->text(0, c);
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("ID_Producto"), QStringLiteral("Nombre"), QStringLiteral(" "),
                                     QStringLiteral("Orden")}));
    EXPECT_FALSE(menus->isColumnHidden(3));
    EXPECT_TRUE(menus->isColumnHidden(1) && menus->isColumnHidden(2) && menus->isColumnHidden(4));
    QStringList filtro;
    for (const ColumnaFiltro& c : ventanaAbierta->columnasFiltro())
        filtro << c.titulo + QLatin1Char('|') + c.columnaLista;
    EXPECT_EQ(filtro, (QStringList{QStringLiteral("Id SubMenu|ID_SubMenu"), QStringLiteral("Nombre|Nombre_SubMenu")}));
    EXPECT_EQ(ventanaAbierta->tablaFiltro(), QStringLiteral("SubMenu WHERE"));
    // Insert starts a new record, which puts the focus on TxtNombre before the tab order is
    // walked.
    pulsa(Qt::Key_Insert);
    // A grid holds the focus in its inner table.
    QStringList orden;
    // Five Tab presses from TxtNombre cover the four controls after it and wrap back to txtId,
    // which shows that the cycle closes.
    for (int i = 0; i < 5; ++i) {
        QWidget* foco = QApplication::focusWidget();
        // When the focused widget has no name, it is taken to be a grid's inner table and its
        // parent's name is recorded.
        orden << (foco->objectName().isEmpty() ? foco->parentWidget()->objectName() : foco->objectName());
        pulsa(Qt::Key_Tab);
    }
    EXPECT_EQ(orden, (QStringList{QStringLiteral("TxtNombre"), QStringLiteral("chkFijo"), QStringLiteral("sprMenus"),
                                        QStringLiteral("sprProductos"), QStringLiteral("txtId")}));
}

TEST_F(SubmenuTest, ANewSubmenuStoresItsMenusAndProductsEachOnce)
{
    ASSERT_TRUE(abreVentana());
    EXPECT_EQ(ventanaAbierta->windowTitle(), QStringLiteral("SubMenus"));
    pulsa(Qt::Key_Insert);
    ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
    teclea(TxtNombre, QStringLiteral("bebidas"));
    control<QCheckBox>(QStringLiteral("chkFijo"))->click();
    teclaEnGrid(menus, Qt::Key_Insert);
    // Listed by name: CENA first.
    eligeCombo(menus, 1, 3, 0);
    EXPECT_EQ(menus->text(1, 1), QStringLiteral("2"));
    // Three product rows are added and only two are filled, to show that an empty row is skipped
    // on save.
    for (int i = 0; i < 3; ++i)
        teclaEnGrid(productos, Qt::Key_Insert);
    escribeCelda(productos, 1, 2, QStringLiteral("10"));
    // Leaving the key cell looks the product up and fills the name in column 3.
    teclaEnGrid(productos, Qt::Key_Right);
    EXPECT_EQ(productos->text(1, 3), QStringLiteral("SOPA"));
    escribeCelda(productos, 1, 6, QStringLiteral("3"));
    escribeCelda(productos, 2, 2, QStringLiteral("11"));
    // Row 3 holds no product: it is not written.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    // "bebidas" is stored as "BEBIDAS" through the NoVacioMayusculas tag, and the trailing 1 is
    // the chkFijo click.
    EXPECT_EQ(submenus(), QStringList{QStringLiteral("1|BEBIDAS|1")});
    EXPECT_EQ(enMenus(), QStringList{QStringLiteral("2|1")});
    // Product 11 had no position typed in column 6 and is stored with Orden 0.
    EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|3"), QStringLiteral("11|1|0")}));
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    EXPECT_EQ(columna(productos, 3), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ARROZ")}));

    // A product or a menu entered twice is stored once, and nothing is said.
    TxtNombre->setFocus();
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre, QStringLiteral("postres"));
    teclaEnGrid(menus, Qt::Key_Insert);
    teclaEnGrid(menus, Qt::Key_Insert);
    // Both menu rows pick entry 1, COMIDA with id 1, and the expected rows show it stored once as
    // "1|2".
    eligeCombo(menus, 1, 3, 1);
    eligeCombo(menus, 2, 3, 1);
    teclaEnGrid(productos, Qt::Key_Insert);
    teclaEnGrid(productos, Qt::Key_Insert);
    // Product 11 is entered twice with positions 4 and 9; only the first row's 4 is written
    // ("11|2|4"), and no message is shown.
    escribeCelda(productos, 1, 2, QStringLiteral("11"));
    escribeCelda(productos, 1, 6, QStringLiteral("4"));
    escribeCelda(productos, 2, 2, QStringLiteral("11"));
    escribeCelda(productos, 2, 6, QStringLiteral("9"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(submenus(), (QStringList{QStringLiteral("1|BEBIDAS|1"), QStringLiteral("2|POSTRES|0")}));
    EXPECT_EQ(enMenus(), (QStringList{QStringLiteral("2|1"), QStringLiteral("1|2")}));
    EXPECT_EQ(deProductos(),
              (QStringList{QStringLiteral("10|1|3"), QStringLiteral("11|1|0"), QStringLiteral("11|2|4")}));
}

TEST_F(SubmenuTest, AMissingOrRepeatedNameWritesNothingAndAnUnknownProductIsEmptied)
{
    bebidas();
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Insert);
    teclea(TxtNombre, QStringLiteral("x"));
    teclaEnGrid(productos, Qt::Key_Insert);
    teclaEnGrid(productos, Qt::Key_Insert);
    // Key 99 is not in the catalog: leaving the cell gives one exclamation warning and empties
    // both the key and the name cells.
    escribeCelda(productos, 1, 2, QStringLiteral("99"));
    teclaEnGrid(productos, Qt::Key_Right);
    EXPECT_EQ(boxes.texts(), QStringList{kNoExiste});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(productos->text(1, 2).isEmpty());
    EXPECT_TRUE(productos->text(1, 3).isEmpty());
    // Row 1 is now empty and is skipped; row 2 holds 10 with no position, which the corrected save
    // writes as "10|2|0".
    escribeCelda(productos, 2, 2, QStringLiteral("10"));
    teclaEnGrid(menus, Qt::Key_Insert);
    eligeCombo(menus, 1, 3, 1);

    struct Caso {
        QString nombre;
        QString mensaje;
        QString titulo;
    };
    // The empty name and the blanks-only name fail the same check; "bebidas" clashes with the
    // stored BEBIDAS after uppercasing, and only this case also checks the box caption.
    const Caso casos[] = {
        {QString(), QStringLiteral("Falta el campo de Nombre"), QString()},
        {QStringLiteral("   "), QStringLiteral("Falta el campo de Nombre"), QString()},
        {QStringLiteral("bebidas"), QStringLiteral("Ya existe el nombre del submenu"), QStringLiteral("SubMenus")},
    };
    // For each rejected name, none of the three tables changes, the form stays in edit mode and no
    // transaction is left open, so the same edit can be corrected and saved.
    for (const Caso& c : casos) {
        boxes.clear();
        reemplaza(TxtNombre, c.nombre);
        pulsa(Qt::Key_F5);
        ASSERT_EQ(boxes.texts(), QStringList{c.mensaje}) << c.nombre.toStdString();
        EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
        if (!c.titulo.isEmpty()) {
            EXPECT_EQ(boxes.boxes().first().caption, c.titulo);
        }
        EXPECT_TRUE(ventanaAbierta->Formas().Edicion());
        EXPECT_EQ(submenus(), QStringList{QStringLiteral("1|BEBIDAS|0")});
        EXPECT_EQ(enMenus(), QStringList{QStringLiteral("1|1")});
        EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|2")}));
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    }

    // Corrected, the same edit is stored whole.
    boxes.clear();
    // Only the name changes; the menu and product rows typed before the failures are written
    // unchanged, under the new id 2.
    reemplaza(TxtNombre, QStringLiteral("sopas"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(enMenus(), (QStringList{QStringLiteral("1|1"), QStringLiteral("1|2")}));
    EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|2"), QStringLiteral("10|2|0")}));
}

TEST_F(SubmenuTest, AChangeWritesOnlyWhatChangedAndStoredKeysTakeNoTyping)
{
    bebidas();
    db.execute(QStringLiteral("CREATE TABLE Cambios (ID_Producto INTEGER)"));
    // The trigger records the product of every updated ProductosXSubmenu row, so Cambios shows
    // which stored rows the save rewrote.
    db.execute(QStringLiteral("CREATE TRIGGER anota AFTER UPDATE ON ProductosXSubmenu BEGIN "
                              "INSERT INTO Cambios VALUES (NEW.ID_Producto); END"));
    ASSERT_TRUE(abreVentana());
    ASSERT_EQ(columna(productos, 3), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ARROZ")}));
    // Outside edit mode no cell of either grid can be edited.
    EXPECT_FALSE(algunaEditable(menus));
    EXPECT_FALSE(algunaEditable(productos));

    pulsa(Qt::Key_F6);
    ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
    // In edit mode the stored keys (menu in column 3, product in column 2) are locked, while the
    // position in column 6 and the rows of a newly inserted menu can be edited.
    EXPECT_FALSE(menus->isCellEditable(1, 3));
    EXPECT_FALSE(productos->isCellEditable(1, 2));
    EXPECT_TRUE(productos->isCellEditable(1, 6));
    teclaEnGrid(menus, Qt::Key_Insert);
    EXPECT_TRUE(menus->isCellEditable(2, 3));
    eligeCombo(menus, 2, 3, 0);
    escribeCelda(productos, filaDe(QStringLiteral("10")), 6, QStringLiteral("5"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Only product 10's position changed, so 10 is the only row updated; 11 is not rewritten.
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Producto FROM Cambios")), QStringList{QStringLiteral("10")});
    EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|5"), QStringLiteral("11|1|2")}));
    EXPECT_EQ(enMenus(), (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1")}));
    EXPECT_FALSE(algunaEditable(menus));
    EXPECT_FALSE(algunaEditable(productos));

    // 11 deleted and picked again with a new position; 10 added and deleted again in the same edit.
    TxtNombre->setFocus();
    pulsa(Qt::Key_F6);
    productos->setActiveCell(filaDe(QStringLiteral("11")), 6);
    // Deleting a stored row hides it rather than removing it, so the row stays in the grid until
    // the save.
    teclaEnGrid(productos, Qt::Key_Delete);
    EXPECT_TRUE(productos->isRowHidden(filaDe(QStringLiteral("11"))));
    teclaEnGrid(productos, Qt::Key_Insert);
    escribeCelda(productos, 3, 2, QStringLiteral("10"));
    productos->setActiveCell(3, 6);
    // A row added in this edit and deleted again is removed outright, which leaves two rows.
    teclaEnGrid(productos, Qt::Key_Delete);
    ASSERT_EQ(productos->rowCount(), 2);
    teclaEnGrid(productos, Qt::Key_Insert);
    // The picker answers ARROZ, product 11, so the hidden deleted row and the new row both hold
    // 11, as the next assertion shows.
    alAbrirBuscador({QStringLiteral("ARROZ")});
    clickCelda(productos, 3, 4);
    // The offscreen platform does not give the activation back by itself when the picker closes.
    ASSERT_TRUE(muestraActiva(main));
    ASSERT_EQ(columna(productos, 2), (QStringList{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("11")}));
    escribeCelda(productos, 3, 6, QStringLiteral("7"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // A delete followed by re-adding the same product is stored as one row with the new position
    // 7, not as a removal plus an insert.
    EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|5"), QStringLiteral("11|1|7")}));
    EXPECT_FALSE(algunaEditable(productos));

    // Esc drops what was typed and closes the grids again.
    TxtNombre->setFocus();
    pulsa(Qt::Key_F6);
    escribeCelda(productos, 1, 6, QStringLiteral("8"));
    teclaEnGrid(menus, Qt::Key_Insert);
    // Escape leaves edit mode and reloads the stored rows: the inserted menu row disappears (two
    // rows) and product 10's position goes back to 5.
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    EXPECT_EQ(menus->rowCount(), 2);
    EXPECT_EQ(columna(productos, 6), (QStringList{QStringLiteral("5"), QStringLiteral("7")}));
    EXPECT_FALSE(algunaEditable(menus));
    EXPECT_FALSE(algunaEditable(productos));
}

// Another station (the test's own connection) changes the submenu's products during the edit.
TEST_F(SubmenuTest, ProductsChangedMeanwhileAreNotWrittenOverAndOtherRowsMerge)
{
    // Each case says what the test's own connection changes and what this edit does; a rejected
    // case expects the one warning, the form still in edit mode and the table as the other station
    // left it.
    const struct {
        const char* nombre;
        const char* otraEstacion;
        const char* agrega;  // product and position added here
        const char* orden;
        const char* quita;
        const char* mueve;  // product whose position becomes 4 here
        bool rechazado;
        QStringList productos;
        const char* aviso = "El registro fue borrado o modificado por otro usuario";
    } casos[] = {
        // The row added meanwhile is named, as a repeat.
        {"both add the same product", "INSERT INTO ProductosXSubmenu VALUES (12, 1, 5)", "12", "9", "", "", true,
         {"10|1|1", "11|1|2", "12|1|5"}, "Ya existe el renglón de COMBO"},
        {"both remove the same product", "DELETE FROM ProductosXSubmenu WHERE ID_Producto=11", "", "", "11", "", true,
         {"10|1|1"}},
        {"the other moves the product this removes", "UPDATE ProductosXSubmenu SET Orden=3 WHERE ID_Producto=11", "",
         "", "11", "", true, {"10|1|1", "11|1|3"}},
        {"the other removes one, this moves another", "DELETE FROM ProductosXSubmenu WHERE ID_Producto=11", "", "", "",
         "10", false, {"10|1|4"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The three tables are emptied and seeded again and the window is reopened, so no case
        // depends on the one before it.
        db.execute(QStringLiteral("DELETE FROM ProductosXSubmenu; DELETE FROM SubMenuXMenu; DELETE FROM SubMenu"));
        bebidas();
        ASSERT_TRUE(abreVentana());
        TxtNombre->setFocus();
        pulsa(Qt::Key_F6);
        ASSERT_TRUE(ventanaAbierta->Formas().Edicion());
        // The other station's change is written after F6, while the window already holds the rows
        // it loaded.
        db.execute(QString::fromUtf8(caso.otraEstacion));
        if (*caso.agrega) {
            teclaEnGrid(productos, Qt::Key_Insert);
            // A new row is the last one, and because rows are one-based, rowCount() is its index.
            escribeCelda(productos, productos->rowCount(), 2, QString::fromUtf8(caso.agrega));
            escribeCelda(productos, productos->rowCount(), 6, QString::fromUtf8(caso.orden));
        }
        if (*caso.quita) {
            productos->setActiveCell(filaDe(QString::fromUtf8(caso.quita)), 6);
            teclaEnGrid(productos, Qt::Key_Delete);
        }
        if (*caso.mueve)
            escribeCelda(productos, filaDe(QString::fromUtf8(caso.mueve)), 6, QStringLiteral("4"));
        boxes.clear();
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), caso.rechazado ? QStringList{QString::fromUtf8(caso.aviso)} : QStringList());
        EXPECT_EQ(ventanaAbierta->Formas().Edicion(), caso.rechazado);
        EXPECT_EQ(deProductos(), caso.productos);
        // Escape leaves a rejected edit before the window is closed.
        if (ventanaAbierta->Formas().Edicion())
            pulsa(Qt::Key_Escape);
        ventanaAbierta->close();
        // Deferred deletes are delivered now so the closed window is destroyed before the next
        // case opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SubmenuTest, AStoredProductPickedAgainThroughItsOwnRowStaysStoredOnce)
{
    bebidas();
    ASSERT_TRUE(abreVentana());
    // Its own row's button, the same product and another: nothing to say, the product kept as stored.
    pulsa(Qt::Key_F6);
    // The picker opened from product 10's own row answers SOPA (10 itself) and COMBO (12): 10
    // stays stored once and 12 is added with Orden 0.
    alAbrirBuscador({QStringLiteral("SOPA"), QStringLiteral("COMBO")});
    clickCelda(productos, filaDe(QStringLiteral("10")), 4);
    ASSERT_TRUE(muestraActiva(main));
    ASSERT_EQ(columna(productos, 2), (QStringList{QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("12")}));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventanaAbierta->Formas().Edicion());
    EXPECT_EQ(deProductos(),
              (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|2"), QStringLiteral("12|1|0")}));
    EXPECT_EQ(productos->rowCount(), 3);

    // Picked again with a position typed in its new row: the stored row takes that position.
    TxtNombre->setFocus();
    pulsa(Qt::Key_F6);
    alAbrirBuscador({QStringLiteral("ARROZ")});
    // ARROZ is picked again through 11's row; the position 9 is typed in the row filaDe then
    // finds, and the stored row 11 takes it.
    clickCelda(productos, filaDe(QStringLiteral("11")), 4);
    ASSERT_TRUE(muestraActiva(main));
    escribeCelda(productos, filaDe(QStringLiteral("11")), 6, QStringLiteral("9"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(deProductos(),
              (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|9"), QStringLiteral("12|1|0")}));
}

TEST_F(SubmenuTest, ADeleteTakesTheRowsOfTheThreeTablesOrNone)
{
    bebidas();
    db.execute(QStringLiteral("INSERT INTO SubMenu VALUES (2, 'POSTRES', 0)"));
    db.execute(QStringLiteral("INSERT INTO ProductosXSubmenu VALUES (10, 2, 1)"));
    // The trigger makes every delete from SubMenu fail, so the first delete shows whether rows
    // already taken from the other two tables are put back.
    db.execute(QStringLiteral("CREATE TRIGGER niega BEFORE DELETE ON SubMenu BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_TRUE(abreVentana());
    pulsa(Qt::Key_Delete);
    // Two boxes are expected: the confirmation and the reported failure; all three tables keep
    // their rows and no transaction is left open.
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(submenus().size(), 2);
    EXPECT_EQ(enMenus(), QStringList{QStringLiteral("1|1")});
    EXPECT_EQ(deProductos(), (QStringList{QStringLiteral("10|1|1"), QStringLiteral("11|1|2"), QStringLiteral("10|2|1")}));
    EXPECT_EQ(productos->rowCount(), 2);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    db.execute(QStringLiteral("DROP TRIGGER niega"));
    boxes.clear();
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar el registro?")});
    // With the trigger dropped, submenu 1 leaves all three tables, POSTRES becomes the current
    // record, the count drops to 1 and the product grid shows only POSTRES's SOPA.
    EXPECT_EQ(submenus(), QStringList{QStringLiteral("2|POSTRES|0")});
    EXPECT_TRUE(enMenus().isEmpty());
    EXPECT_EQ(deProductos(), QStringList{QStringLiteral("10|2|1")});
    EXPECT_EQ(panel(1), QStringLiteral("Registros: 1"));
    // The submenu left current shows its own rows.
    EXPECT_EQ(columna(productos, 3), QStringList{QStringLiteral("SOPA")});
}

} // namespace
