// The detail-grid conventions, through two small record windows opened in the real main window.
#include "catalog/detail_grid.h"
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_busca_prod.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/catalog/ventanas_prueba.h"
#include "tests/foundation/forms/typing.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Opens PruebaGrupos and PruebaPrecios from the test registry and works their detail grid by keys,
// clicks, a picker and the main window's grid menu, then checks grid contents, row marks and
// stored rows. PruebaGrupos has a list grid whose typed keys are looked up against
// Tipo_Modificador; kNoExiste is the box shown when a key matches no type. PruebaPrecios has a
// state grid whose fourth column marks rows N, M or B, blank once stored. Both grids are refilled
// from the database on every move, search, cancel and save, and take input only while the record
// is being edited.
const QString kNoExiste = QStringLiteral("La clave del modificador no existe");

// Shared helpers for both grid fixtures; rows and columns are 1-based here and turned into 0-based
// model indexes only in centro().
class RejillaTest : public CatalogDb {
protected:
    template <typename W>
    W* abreVentana(const QString& nombre)
    {
        registraVentanasPrueba();
        ventanaAbierta = qobject_cast<DataEntryWindow*>(WindowRegistry::show(nombre));
        return qobject_cast<W*>(ventanaAbierta);
    }
    // Precondition: the window has at least one detail grid.
    static DetailGrid* detalle(CatalogWindow* w) { return w->detalles().first(); }

    // Turns the 1-based cell into the view's model index and returns the middle of its visible
    // rectangle in viewport coordinates; row 2, column 3 is model index (1, 2).
    static QPoint centro(grid::Grid* g, int row, int column)
    {
        return g->table()->visualRect(g->table()->model()->index(row - 1, column - 1)).center();
    }
    static void clickCelda(grid::Grid* g, int row, int column)
    {
        // Clicks the viewport as the mouse would, so the grid's own click handling runs.
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, centro(g, row, column));
    }
    // Leaves the active cell for the one below, as the arrow key does.
    static void bajaCelda(grid::Grid* g) { teclaEnGrid(g, Qt::Key_Down); }

    static QStringList columna(grid::Grid* g, int column)
    {
        QStringList out;
        for (int r = 1; r <= g->rowCount(); ++r)
            out << g->text(r, column);
        return out;
    }
};

// --- A list grid ------------------------------------------------------------------------------------

class ListaTest : public RejillaTest {
protected:
    // Only the four modifier types are seeded; tests that need stored groups insert them, so a new
    // group here gets id 1.
    void SetUp() override
    {
        RejillaTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO Tipo_Modificador (ID_Tipo_Modificador, Nombre_Tipo_Modificador) VALUES "
                                  "(5, 'QUESO'), (6, 'CEBOLLA'), (7, 'CHILE'), (8, 'SAL')"));
    }
    PruebaGrupos* abre() { return w = abreVentana<PruebaGrupos>(QStringLiteral("PruebaGrupos")); }
    QStringList miembros()
    {
        return filas(QStringLiteral("SELECT ID_Grupo_Modificadores, ID_Tipo_Modificador FROM TiposXGrupo_Modificadores "
                                    "ORDER BY 1, 2"));
    }
    PruebaGrupos* w = nullptr;
};

// In a new group, key 5 is looked up on leaving its cell; 99 shows kNoExiste and blanks its row;
// F5 skips empty rows and the repeated 5, takes the 7 still being typed, and stores 5 and 7 once
// each.
TEST_F(ListaTest, TypedKeysAreLookedUpAndANewGroupStoresEachMemberOnce)
{
    ASSERT_NE(abre(), nullptr);
    grid::Grid* g = w->sprModificadores;
    // Browsing, the grid shows rows but takes none.
    EXPECT_TRUE(g->isEnabled());
    EXPECT_TRUE(g->isProtected());

    pulsa(Qt::Key_Insert);
    ASSERT_TRUE(w->Formas().Edicion());
    // A new record starts with an empty grid.
    EXPECT_EQ(g->rowCount(), 0);
    teclea(w->TxtNombre, QStringLiteral("extras"));
    for (int i = 0; i < 5; ++i)
        teclaEnGrid(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 5);
    escribeCelda(g, 1, 1, QStringLiteral("5"));
    bajaCelda(g);
    // Leaving the cell runs the lookup that fills the name in column 2.
    EXPECT_EQ(g->text(1, 2), QStringLiteral("QUESO"));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    escribeCelda(g, 2, 1, QStringLiteral("99"));
    bajaCelda(g);

    EXPECT_EQ(boxes.texts(), QStringList{kNoExiste});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    // The unknown key is cleared with its name, so row 2 stays empty.
    EXPECT_TRUE(g->text(2, 1).isEmpty());
    EXPECT_TRUE(g->text(2, 2).isEmpty());

    // Row 3 stays empty; row 4 repeats a member; row 5 is still being typed at F5.
    escribeCelda(g, 4, 1, QStringLiteral("5"));
    escribeCelda(g, 5, 1, QStringLiteral("7"));
    pulsa(Qt::Key_F5);
    // boxes was not cleared: the only text is still the earlier lookup failure, so the save added
    // none.
    EXPECT_EQ(boxes.texts(), QStringList{kNoExiste});
    EXPECT_FALSE(w->Formas().Edicion());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nombre_Grupo_Modificadores FROM Grupo_Modificadores WHERE "
                                    "ID_Grupo_Modificadores=1")).toString(),
              QStringLiteral("EXTRAS"));
    // Once each: the empty rows 2 and 3 and the repeated 5 in row 4 are not written.
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|7")}));
    // Refilled from what was stored, read-only again.
    EXPECT_EQ(columna(g, 2), (QStringList{QStringLiteral("QUESO"), QStringLiteral("CHILE")}));
    EXPECT_TRUE(g->isProtected());
    // Cell (1, 1) takes no input after the save.
    EXPECT_FALSE(g->isCellEditable(1, 1));
}

// Insert pressed while a key is still being typed: the key goes into its row and is looked up,
// and the cursor waits in the new row for the next one.
TEST_F(ListaTest, InsertWhileTypingAKeyKeepsItAndTheNextKeyGoesIntoTheNewRow)
{
    ASSERT_NE(abre(), nullptr);
    grid::Grid* g = w->sprModificadores;
    pulsa(Qt::Key_Insert);
    teclea(w->TxtNombre, QStringLiteral("extras"));
    teclaEnGrid(g, Qt::Key_Insert);
    ASSERT_EQ(g->activeRow(), 1);
    // Types into the editor that has focus on the new row.
    teclea(QApplication::focusWidget(), QStringLiteral("5"));
    // Insert goes to the editor itself, not to the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    teclea(QApplication::focusWidget(), QStringLiteral("6"));
    // The 5 was committed and looked up before the new row was added.
    EXPECT_EQ(g->text(1, 2), QStringLiteral("QUESO"));
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->activeRow(), 2);
    // F5 takes the 6 still in the editor.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|6")}));
}

TEST_F(ListaTest, DeleteDropsTheActiveRowAndCancelBringsTheStoredMembersBack)
{
    db.execute(QStringLiteral("INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) "
                              "VALUES (1, 'EXTRAS'), (2, 'SALSAS')"));
    db.execute(QStringLiteral("INSERT INTO TiposXGrupo_Modificadores VALUES (1, 5), (1, 6), (2, 8)"));
    ASSERT_NE(abre(), nullptr);
    grid::Grid* g = w->sprModificadores;
    // Group 1 is current on opening, so only its members 5 and 6 show.
    EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));

    pulsa(Qt::Key_F6);
    g->setActiveCell(1, 1);
    teclaEnGrid(g, Qt::Key_Delete);
    EXPECT_EQ(columna(g, 1), QStringList{QStringLiteral("6")});
    // Escape cancels the edit and refills from the stored members.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));

    // A save rewrites the list as it stands.
    w->TxtNombre->setFocus();
    pulsa(Qt::Key_F6);
    g->setActiveCell(2, 1);
    teclaEnGrid(g, Qt::Key_Delete);
    // After the delete the new row is row 2, where 7 is typed.
    teclaEnGrid(g, Qt::Key_Insert);
    escribeCelda(g, 2, 1, QStringLiteral("7"));
    pulsa(Qt::Key_F5);
    // Group 2's member is untouched by group 1's save.
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|7"), QStringLiteral("2|8")}));

    // Every move shows the members of the group moved to.
    w->TxtNombre->setFocus();
    pulsa(Qt::Key_Up);
    // The grid now holds group 2's one member.
    EXPECT_EQ(columna(g, 2), QStringList{QStringLiteral("SAL")});
}

// Renaming group 1 to the name of group 2 is refused: no member is written and the typed row
// stays; a second, distinct name then stores member 6 too.
TEST_F(ListaTest, ARefusedChangeOfTheGroupWritesNoMember)
{
    db.execute(QStringLiteral("INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) "
                              "VALUES (1, 'EXTRAS'), (2, 'SALSAS')"));
    db.execute(QStringLiteral("INSERT INTO TiposXGrupo_Modificadores VALUES (1, 5)"));
    ASSERT_NE(abre(), nullptr);
    grid::Grid* g = w->sprModificadores;
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("salsas"));
    teclaEnGrid(g, Qt::Key_Insert);
    // The new row follows the stored member 5, so it is row 2.
    escribeCelda(g, 2, 1, QStringLiteral("6"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el nombre del grupo de modificadores")});
    EXPECT_TRUE(w->Formas().Edicion());
    EXPECT_EQ(miembros(), QStringList{QStringLiteral("1|5")});
    EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));

    reemplaza(w->TxtNombre, QStringLiteral("quesos"));
    pulsa(Qt::Key_F5);
    EXPECT_FALSE(w->Formas().Edicion());
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|6")}));
}

// Product TACOS uses group 1, so its delete is refused as in use with members, grid rows and no
// open transaction kept; group 2, reached with End, is then deleted with its member.
TEST_F(ListaTest, ARefusedDeleteOfTheGroupKeepsItsMembers)
{
    db.execute(QStringLiteral("INSERT INTO Grupo_Modificadores (ID_Grupo_Modificadores, Nombre_Grupo_Modificadores) "
                              "VALUES (1, 'EXTRAS'), (2, 'SALSAS')"));
    db.execute(QStringLiteral("INSERT INTO TiposXGrupo_Modificadores VALUES (1, 5), (1, 6), (2, 8)"));
    db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo, ID_Grupo_Modificadores) "
                              "VALUES (1, 'TACOS', 1)"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(boxes.texts().size(), 2);
    // The second box is the refusal; only its start is fixed.
    EXPECT_TRUE(boxes.texts().at(1).startsWith(QStringLiteral("No se puede borrar este registro por estar en uso")));
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|6"), QStringLiteral("2|8")}));
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 2);
    EXPECT_EQ(w->sprModificadores->rowCount(), 2);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    pulsa(Qt::Key_End);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(miembros(), (QStringList{QStringLiteral("1|5"), QStringLiteral("1|6")}));
    EXPECT_EQ(cuenta(QStringLiteral("Grupo_Modificadores")), 1);
    // The group left current shows its own members.
    EXPECT_EQ(columna(w->sprModificadores, 1), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
}

// Clicking cell (2, 3) opens the modifier picker: cancelled, row 2 stays empty; accepted with
// every row but SAL selected, the picked rows replace row 2.
TEST_F(ListaTest, ThePickedRowsReplaceTheClickedRowAndACancelledPickerChangesNothing)
{
    ASSERT_NE(abre(), nullptr);
    grid::Grid* g = w->sprModificadores;
    pulsa(Qt::Key_Insert);
    teclaEnGrid(g, Qt::Key_Insert);
    teclaEnGrid(g, Qt::Key_Insert);
    escribeCelda(g, 1, 1, QStringLiteral("8"));
    bajaCelda(g);
    // Panel 2 after the lookup, to check that the picker leaves it as it was.
    const QString pista = panel(2);

    bool cancela = true;
    QString titulo;
    // Runs from the event loop once the modal picker is up, since clickCelda does not return while
    // it is open; it fails the test if no picker is active.
    const auto responde = [&] {
        auto* busca = qobject_cast<frmBusca_Prod*>(QApplication::activeModalWidget());
        if (!busca) {
            ADD_FAILURE() << "no picker";
            return;
        }
        titulo = busca->windowTitle();
        if (cancela) {
            busca->cmdCancelar->click();
            return;
        }
        busca->cmdBuscar->click();
        for (int r = 1; r <= busca->sprProductos->rowCount(); ++r)
            busca->sprProductos->setRowSelected(r, busca->sprProductos->text(r, 2) != QLatin1String("SAL"));
        busca->cmdAceptar->click();
    };
    QTimer::singleShot(0, responde);
    clickCelda(g, 2, 3);
    EXPECT_EQ(titulo, QStringLiteral("Buscar Modificadores"));
    // Cancel leaves row 2 empty.
    EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("8"), QString()}));

    cancela = false;
    QTimer::singleShot(0, responde);
    clickCelda(g, 2, 3);
    // In the picker's order: by name.
    EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("7"),
                                          QStringLiteral("5")}));
    EXPECT_EQ(columna(g, 2), (QStringList{QStringLiteral("SAL"), QStringLiteral("CEBOLLA"), QStringLiteral("CHILE"),
                                          QStringLiteral("QUESO")}));
    EXPECT_EQ(panel(2), pista);
}

// --- A state grid -----------------------------------------------------------------------------------

class EstadoTest : public RejillaTest {
protected:
    // Menu ids differ from their name order, so a test can tell a combo index from a menu id.
    void SetUp() override
    {
        RejillaTest::SetUp();
        // Listed by name: COMIDA (2), DESAYUNO (3), TARDE (1).
        db.execute(QStringLiteral("INSERT INTO Menu (ID_Menu, Nombre_Menu) VALUES (1, 'TARDE'), (2, 'COMIDA'), "
                                  "(3, 'DESAYUNO')"));
    }
    PruebaPrecios* abre() { return w = abreVentana<PruebaPrecios>(QStringLiteral("PruebaPrecios")); }
    // Product 1 has prices for menus 1 and 2, product 2 for menu 3, in the column order precios()
    // reads.
    void productos()
    {
        db.execute(QStringLiteral("INSERT INTO Producto (ID_Producto, Nombre_Completo) VALUES (1, 'TACOS'), (2, 'SOPA')"));
        db.execute(QStringLiteral("INSERT INTO PreciosXMenu VALUES (1, 1, 10), (2, 1, 12.5), (3, 2, 30)"));
    }
    QStringList precios()
    {
        return filas(QStringLiteral("SELECT ID_Producto, ID_Menu, Precio FROM PreciosXMenu ORDER BY 1, 2"));
    }
    grid::Grid* g() const { return w->sprMenus; }
    PruebaPrecios* w = nullptr;
};

// Three new rows start marked N with price 0; row 1 gets COMIDA and 10.5, row 2 TARDE with the
// default price, and the menu-less row 3 is skipped.
TEST_F(EstadoTest, ANewRecordInsertsEveryRowWithTheIdOfThePickedEntry)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    teclea(w->TxtNombre, QStringLiteral("tacos"));
    teclaEnGrid(g(), Qt::Key_Insert);
    teclaEnGrid(g(), Qt::Key_Insert);
    teclaEnGrid(g(), Qt::Key_Insert);
    EXPECT_EQ(columna(g(), 4), QStringList(3, QStringLiteral("N")));
    EXPECT_EQ(g()->value(1, 3).toDouble(), 0.0);
    eligeCombo(g(), 1, 2, 0);
    // Column 1 takes the picked entry's id: entry 0 is COMIDA, id 2.
    EXPECT_EQ(g()->text(1, 1), QStringLiteral("2"));
    escribeCelda(g(), 1, 3, QStringLiteral("10.5"));
    // Entry 2 is TARDE, id 1; its price stays 0.
    eligeCombo(g(), 2, 2, 2);
    // Row 3 has no menu: it is not written.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|2|10.5")}));
    // Refilled from the stored rows, now marked blank.
    EXPECT_EQ(columna(g(), 2), (QStringList{QStringLiteral("TARDE"), QStringLiteral("COMIDA")}));
    EXPECT_EQ(columna(g(), 4), QStringList(2, QStringLiteral(" ")));
}

// Trigger anota logs each updated menu id: only menu 2's price changes, so one row is logged, and
// the new menu 3 row is inserted, not updated.
TEST_F(EstadoTest, ChangingOnePriceWritesOneUpdateAndStoredMenusStayLocked)
{
    productos();
    db.execute(QStringLiteral("CREATE TABLE Cambios (ID_Menu INTEGER)"));
    db.execute(QStringLiteral("CREATE TRIGGER anota AFTER UPDATE ON PreciosXMenu BEGIN "
                              "INSERT INTO Cambios VALUES (NEW.ID_Menu); END"));
    ASSERT_NE(abre(), nullptr);
    ASSERT_EQ(columna(g(), 2), (QStringList{QStringLiteral("TARDE"), QStringLiteral("COMIDA")}));
    pulsa(Qt::Key_F6);
    // A stored row keeps its menu locked but opens its price while editing.
    EXPECT_FALSE(g()->isCellEditable(1, 2));
    EXPECT_TRUE(g()->isCellEditable(1, 3));
    teclaEnGrid(g(), Qt::Key_Insert);
    // A new row's menu can be picked.
    EXPECT_TRUE(g()->isCellEditable(3, 2));
    escribeCelda(g(), 2, 3, QStringLiteral("13"));
    EXPECT_EQ(w->detalles().first()->rowState(2), QStringLiteral("M"));
    // Entry 1 is DESAYUNO, id 3.
    eligeCombo(g(), 3, 2, 1);
    escribeCelda(g(), 3, 3, QStringLiteral("8"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(filas(QStringLiteral("SELECT ID_Menu FROM Cambios")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|10"), QStringLiteral("1|2|13"), QStringLiteral("1|3|8"),
                                      QStringLiteral("2|3|30")}));
    // After the save the columns opened for the change are closed again.
    EXPECT_FALSE(g()->isCellEditable(1, 3));
}

TEST_F(EstadoTest, DeleteHidesAStoredRowAndDropsANewOneOutright)
{
    productos();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    g()->setActiveCell(1, 3);
    teclaEnGrid(g(), Qt::Key_Delete);
    // A stored row is marked B and hidden, not removed, so the save can delete it.
    EXPECT_EQ(w->detalles().first()->rowState(1), QStringLiteral("B"));
    EXPECT_TRUE(g()->isRowHidden(1));
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(g()->rowCount(), 2);
    // Escape brings the row back visible.
    EXPECT_FALSE(g()->isRowHidden(1));

    // A new row for a stored menu, deleted before saving, leaves the stored price alone.
    w->TxtNombre->setFocus();
    pulsa(Qt::Key_F6);
    teclaEnGrid(g(), Qt::Key_Insert);
    // Entry 0 is COMIDA, id 2, which already has the stored price 12.5.
    eligeCombo(g(), 3, 2, 0);
    g()->setActiveCell(3, 3);
    teclaEnGrid(g(), Qt::Key_Delete);
    // The new row is dropped outright, leaving two rows.
    EXPECT_EQ(g()->rowCount(), 2);
    g()->setActiveCell(1, 3);
    teclaEnGrid(g(), Qt::Key_Delete);
    pulsa(Qt::Key_F5);
    // Only menu 1's price 10 is deleted; 12.5 stays.
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|2|12.5"), QStringLiteral("2|3|30")}));
    EXPECT_EQ(columna(g(), 2), QStringList{QStringLiteral("COMIDA")});
}

// A trigger refuses any update of Producto: the price change and the row delete are not written,
// the marks M and B stay, and the typed 99 remains.
TEST_F(EstadoTest, ARefusedChangeWritesNoRowAndKeepsTheMarks)
{
    productos();
    db.execute(QStringLiteral("CREATE TRIGGER bloquea BEFORE UPDATE ON Producto BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_F6);
    reemplaza(w->TxtNombre, QStringLiteral("sopa"));
    escribeCelda(g(), 1, 3, QStringLiteral("99"));
    g()->setActiveCell(2, 3);
    teclaEnGrid(g(), Qt::Key_Delete);
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudieron guardar los cambios del registro")});
    EXPECT_TRUE(w->Formas().Edicion());
    EXPECT_EQ(precios(), (QStringList{QStringLiteral("1|1|10"), QStringLiteral("1|2|12.5"), QStringLiteral("2|3|30")}));
    EXPECT_EQ(columna(g(), 4), (QStringList{QStringLiteral("M"), QStringLiteral("B")}));
    EXPECT_EQ(g()->value(1, 3).toDouble(), 99.0);
}

TEST_F(EstadoTest, NumbersTypedIntoBoxesAreCheckedAndAnEmptyOneIsNull)
{
    productos();
    ASSERT_NE(abre(), nullptr);
    const auto existencia = [this] {
        return scalar(QStringLiteral("SELECT IFNULL(Existencia, 'NULL') FROM Producto WHERE ID_Producto=1")).toString();
    };
    struct Caso {
        const char* tecleado;
        const char* mensaje;  // "" saved
        const char* guardado;
    };
    // Each case types into product 1's txtExistencia and saves; non-integers, including a number
    // followed by other text, are refused, surrounding spaces are accepted, and an empty box
    // stores NULL.
    const Caso casos[] = {
        {"12a", "El campo de Existencia debe ser un número entero", "0"},
        {"1.5", "El campo de Existencia debe ser un número entero", "0"},
        {"1;DROP TABLE Menu", "El campo de Existencia debe ser un número entero", "0"},
        {" 7 ", "", "7"},
        {"-2", "", "-2"},
        {"", "", "NULL"},
    };
    // Each round starts with focus in the name box and F6, and a refused round ends with Escape,
    // so no round carries edit state into the next.
    for (const Caso& c : casos) {
        boxes.clear();
        w->TxtNombre->setFocus();
        pulsa(Qt::Key_F6);
        reemplaza(w->txtExistencia, QString::fromUtf8(c.tecleado));
        pulsa(Qt::Key_F5);
        if (*c.mensaje) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.tecleado;
            // The refused box gets focus back.
            EXPECT_TRUE(w->txtExistencia->hasFocus()) << c.tecleado;
            EXPECT_TRUE(w->Formas().Edicion()) << c.tecleado;
            pulsa(Qt::Key_Escape);
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty()) << c.tecleado;
        }
        // Refused rounds leave the value from before: 0, since the three refusals come first.
        EXPECT_EQ(existencia(), QLatin1String(c.guardado)) << c.tecleado;
    }
    // Menu still has its three rows after the case that typed a statement.
    EXPECT_EQ(cuenta(QStringLiteral("Menu")), 3);

    // A new row is checked the same way.
    boxes.clear();
    pulsa(Qt::Key_Insert);
    teclea(w->TxtNombre, QStringLiteral("caldo"));
    teclea(w->txtExistencia, QStringLiteral("x"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El campo de Existencia debe ser un número entero")});
    // The refused new product is not inserted.
    EXPECT_EQ(cuenta(QStringLiteral("Producto")), 2);
}

// A right-click shows mnuSpread only while editing; its mnuSprNuevo and mnuSprBorrar items then
// add a new row and delete the active one.
TEST_F(EstadoTest, ThePopUpMenuActsAsInsertAndDeleteOnlyWhileEditing)
{
    productos();
    ASSERT_NE(abre(), nullptr);
    QMenu* menu = main->mnuSpread();
    const auto clickDerecho = [this] {
        // A context-menu event sent straight to the viewport at the middle of cell (1, 3), with
        // its global position.
        const QPoint at = centro(g(), 1, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, g()->table()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g()->table()->viewport(), &event);
    };
    clickDerecho();
    EXPECT_FALSE(menu->isVisible());

    pulsa(Qt::Key_F6);
    clickDerecho();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    main->menuItem(QStringLiteral("mnuSprNuevo"))->trigger();
    EXPECT_EQ(g()->rowCount(), 3);
    // The added row is marked N.
    EXPECT_EQ(w->detalles().first()->rowState(3), QStringLiteral("N"));
    g()->setActiveCell(3, 3);
    main->menuItem(QStringLiteral("mnuSprBorrar"))->trigger();
    // The new row 3 is dropped outright.
    EXPECT_EQ(g()->rowCount(), 2);
}

TEST_F(EstadoTest, TheGridFollowsTheRecordWhereverItMoves)
{
    productos();
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(g()->rowCount(), 2);
    pulsa(Qt::Key_Up);
    // Moving up shows product 2's one price, for DESAYUNO.
    EXPECT_EQ(columna(g(), 2), QStringList{QStringLiteral("DESAYUNO")});

    w->TxtNombre->setFocus();
    // F3 opens the search form; searching "tacos" makes product 1 current and refills its two
    // prices.
    pulsa(Qt::Key_F3);
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    FrmBusqueda::instancia()->TxtCondicion()->setText(QStringLiteral("tacos"));
    FrmBusqueda::instancia()->CmdBuscarPrimero()->click();
    EXPECT_EQ(w->txtId->text(), QStringLiteral("1"));
    EXPECT_EQ(g()->rowCount(), 2);
    FrmBusqueda::instancia()->Cierra();

    // Insert pressed in the browsing grid starts a new record with an empty grid, and adds no row.
    g()->setActiveCell(1, 3);
    teclaEnGrid(g(), Qt::Key_Insert);
    EXPECT_TRUE(w->Formas().Edicion());
    EXPECT_EQ(g()->rowCount(), 0);
    pulsa(Qt::Key_Escape);
    // Escape restores the current record's two rows.
    EXPECT_EQ(g()->rowCount(), 2);
}

} // namespace
