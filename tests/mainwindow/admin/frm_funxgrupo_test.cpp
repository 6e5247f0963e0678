/*
 * Tests the window that assigns rights to work groups, opened from the main window's menu by the
 * administrators' group, and the messages and stored rows that result. SetUp stores the group CAJA
 * (id in caja) and registers the administration windows before the menu item is triggered, so
 * WindowRegistry can find the opened form. Each test drives the form by keys: F6 starts an edit,
 * moves rows between the two grids with the buttons, Return or a double-click, then F5 accepts or
 * Escape cancels. Results are checked in the grids, in rows read back through the test's own
 * connection, in the message boxes shown and in whether the gateway's transaction is still open.
 */
#include "foundation/database/cls_ado.h"
#include "foundation/dialogs/frm_cat_filtro.h"
#include "tests/foundation/dialogs/filtro_abierto.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/frm_busqueda.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/administradores.h"
#include "mainwindow/admin/frm_funxgrupo.h"
#include "mainwindow/admin/ventanas_administracion.h"
#include "mainwindow/mdi_principal.h"
#include "mainwindow/permisos.h"
#include "platform/ui/input_box.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/grid_user.h"
#include "tests/mainwindow/mainwindow_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// Text expected in each refusal of a new or delete request, whatever the form's mode.
const QString kNoDisponible = QStringLiteral("Función no disponible en este catálogo");

// Every permission name, in name order.
const QStringList kTodos{"ADMIN",          "CATEGORIAS",      "CONFIGURACION",     "CORTESIAS",     "EMPLEADOS",
                         "GPOOBSEQUIOS",   "GRUPOSIMPRESORAS", "GRUPOSMODIFICADORES", "GRUPOSTRABAJO", "IMPRESORAS",
                         "MENSAJES",       "MENU",            "MODIFICADORES",     "OPERACION",     "PAQUETES",
                         "PARAMETROS",     "PERMISOSXGRUPO",  "REPANULACION",      "REPARTICULOSXEMPL",
                         "REPESPECIALES",  "REPLISTADEPRECIOS", "REPORTES",        "REPPAGOS",      "REPPMIX",
                         "REPVENTAS",      "SUBMENU",         "TIPOSDEANULACION",  "TIPOSDEPAGO"};

// The window opened from the real main window's menu by a member of the administrators' group
// (group 1, every permission); group 2, "CAJA", holds none.
class PermisosXGrupo : public MainWindowDb {
protected:
    // Order matters: employee 1 joins group 1 before openMain, and the windows are registered
    // before the menu item fires; an assertion failure here skips the test body.
    void SetUp() override
    {
        MainWindowDb::SetUp();
        addEmployee(1, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"), QStringLiteral("A"), 0, true);
        join(1, 1);
        // Keeps the new group's id for navigation checks and for the queries in guardados().
        caja = addGroup(QStringLiteral("CAJA"), true, {});
        registraVentanasAdministracion();
        openMain(1);
        ASSERT_TRUE(muestraActiva(main));
        main->menuItem(QStringLiteral("mnuUtlAdFunxgrp"))->trigger();
        // qobject_cast gives null if the registry holds no window of that name or one of another
        // class, which the next assertion turns into a failure.
        ventana = qobject_cast<FrmFunXGrupo*>(WindowRegistry::find(QStringLiteral("FrmFunXGrupo")));
        ASSERT_NE(ventana, nullptr);
    }
    // Closes a search dialog a test may have left open (the F3 check) before the base fixture
    // tears down the main window.
    void TearDown() override
    {
        if (FrmBusqueda* abierta = FrmBusqueda::instancia())
            abierta->Cierra();
        MainWindowDb::TearDown();
    }

    // findChild searches every descendant by object name; a wrong name yields null, and a test
    // that dereferences it crashes.
    template <typename T = QWidget>
    T* control(const char* nombre) const { return ventana->findChild<T*>(QLatin1String(nombre)); }
    grid::Grid* disponibles() const { return control<grid::Grid>("sprFunciones"); }
    grid::Grid* asignadas() const { return control<grid::Grid>("sprFuncionesXGrupo"); }
    QPushButton* agregar() const { return control<QPushButton>("cmdAgregar"); }
    QPushButton* quitar() const { return control<QPushButton>("cmdQuitar"); }
    QLineEdit* txtGrupoId() const { return control<QLineEdit>("txtGrupoId"); }
    // Column 1 holds the id and column 2 the name; row 0 is the header, so the returned texts
    // start at data row 1.
    QStringList nombres(const grid::Grid* lista) const { return columnTexts(lista, 2); }

    // Clicks the rows of these names in the list, in this order.
    void marca(grid::Grid* lista, const QStringList& nombresPorMarcar)
    {
        // Grid rows are 1-based: a name at index 2 is clicked in row 3; a missing name gives -1 +
        // 1 = 0, and the assertion then returns from this helper only, not from the test.
        for (const QString& nombre : nombresPorMarcar) {
            const int fila = int(nombres(lista).indexOf(nombre)) + 1;
            ASSERT_GT(fila, 0) << nombre.toStdString();
            clickCell(lista, fila, 2);
        }
    }
    // From group 1, Up is expected to land on CAJA; the assertion guards tests that assume that
    // record.
    void vaAlGrupoCaja()
    {
        txtGrupoId()->setFocus();
        pulsa(Qt::Key_Up);
        ASSERT_EQ(txtGrupoId()->text(), QString::number(caja));
    }
    // Reads through the test's own connection, ordered by name, so the result compares directly
    // with kTodos.
    QStringList guardados(int grupo)
    {
        QStringList out;
        for (adodb::Recordset rs = db.execute(
                 QStringLiteral("SELECT Nombre_Permiso FROM PermisosXGrupo_Trabajo JOIN Permisos USING (ID_Permiso) "
                                "WHERE ID_Grupo_Trabajo=%1 ORDER BY Nombre_Permiso").arg(grupo));
             !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("Nombre_Permiso")).toString();
        return out;
    }
    // Counts the rows of every group together, so it also shows whether anything was written for a
    // deleted group.
    int cuentaFilas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM PermisosXGrupo_Trabajo")).toInt(); }
    // A missing action counts as disabled.
    bool habilitado(QAction* a) const { return a && a->isEnabled(); }
    // True if any one of these four actions is enabled.
    bool nuevoOBorrarHabilitados() const
    {
        return habilitado(main->toolbarButton(1)) || habilitado(main->toolbarButton(3))
               || habilitado(main->editRecordItem(8)) || habilitado(main->editRecordItem(10));
    }

    int caja = 0;
    FrmFunXGrupo* ventana = nullptr;
};

// Checks captions, labels, grid headers and the enabled state of the form in browse mode and in
// edit mode.
TEST_F(PermisosXGrupo, DesignAndTheOpeningState)
{
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Permisos X Grupo"));
    const QList<std::pair<const char*, const char*>> etiquetas{{"Label1", "Grupo Id:"}, {"Label3", "Grupo:"},
                                                               {"Label2", "Permisos disponibles"},
                                                               {"Label4", "Permisos asignadas"}};
    // The assertion stops before a missing label is dereferenced on the next line.
    for (const auto& [nombre, texto] : etiquetas) {
        ASSERT_NE(control<QLabel>(nombre), nullptr) << nombre;
        EXPECT_EQ(control<QLabel>(nombre)->text(), QString::fromUtf8(texto));
    }
    // The tag names the text box that each caption label belongs to.
    EXPECT_EQ(forms::tag(control<QLabel>("Label1")), QStringLiteral("txtGrupoId"));
    EXPECT_EQ(forms::tag(control<QLabel>("Label3")), QStringLiteral("txtGrupos"));
    EXPECT_NE(control("Frame1"), nullptr);
    EXPECT_EQ(agregar()->text(), QStringLiteral(">"));
    EXPECT_EQ(agregar()->toolTip(), QStringLiteral("Adignar una función al grupo"));
    EXPECT_EQ(quitar()->text(), QStringLiteral("<"));
    EXPECT_EQ(quitar()->toolTip(), QStringLiteral("Quitar una función al grupo"));
    // Both grids have two columns; their id headers match, but the name headers differ by an
    // accent.
    for (const grid::Grid* lista : {disponibles(), asignadas()}) {
        EXPECT_EQ(lista->columnCount(), 2);
        EXPECT_EQ(lista->text(0, 1), QStringLiteral("Funcion ID"));
    }
    EXPECT_EQ(disponibles()->text(0, 2), QStringLiteral("Funcion"));
    EXPECT_EQ(asignadas()->text(0, 2), QStringLiteral("Función"));

    // Browse mode on the first group: every permission assigned, nothing to edit, no record count,
    // new and delete unavailable.
    EXPECT_EQ(txtGrupoId()->text(), QStringLiteral("1"));
    EXPECT_EQ(control<QLineEdit>("txtGrupos")->text(), QStringLiteral("ADMINISTRADORES"));
    EXPECT_EQ(nombres(asignadas()), kTodos);
    EXPECT_EQ(disponibles()->rowCount(), 0);
    // ADMIN is the first name in order, so row 1 shows its id, 20.
    EXPECT_EQ(asignadas()->text(1, 1), QStringLiteral("20"));
    for (QWidget* w : {static_cast<QWidget*>(disponibles()), static_cast<QWidget*>(asignadas()),
                       static_cast<QWidget*>(agregar()), static_cast<QWidget*>(quitar())})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(txtGrupoId()->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>("txtGrupos")->isReadOnly());
    EXPECT_TRUE(main->statusPanel(1).isEmpty());
    EXPECT_FALSE(nuevoOBorrarHabilitados());
    EXPECT_TRUE(main->toolbarButton(2)->isEnabled());

    // Edit mode: the lists and both buttons, the boxes still read-only; tab order through them.
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(ventana->Formas().Edicion());
    EXPECT_TRUE(disponibles()->isEnabled() && asignadas()->isEnabled() && agregar()->isEnabled() && quitar()->isEnabled());
    EXPECT_TRUE(txtGrupoId()->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>("txtGrupos")->isReadOnly());
    // Starts from the id box and records six focus stops, one per Tab.
    txtGrupoId()->setFocus();
    QStringList orden;
    for (int i = 0; i < 6; ++i) {
        QWidget* foco = QApplication::focusWidget();
        // When focus sits on an unnamed inner widget of a grid, the grid's own name is recorded
        // instead.
        orden << (foco->objectName().isEmpty() ? foco->parentWidget()->objectName() : foco->objectName());
        pulsa(Qt::Key_Tab);
    }
    EXPECT_EQ(orden, (QStringList{"txtGrupoId", "txtGrupos", "sprFunciones", "cmdAgregar", "cmdQuitar",
                                  "sprFuncionesXGrupo"}));
}

// Assigns three rights to CAJA, accepts, then starts the program as a member of CAJA and checks
// which menus appear.
TEST_F(PermisosXGrupo, ThreeRightsAcceptedReachTheMenusOfAMemberAtTheNextStart)
{
    vaAlGrupoCaja();
    EXPECT_EQ(nombres(disponibles()), kTodos);
    EXPECT_EQ(asignadas()->rowCount(), 0);
    pulsa(Qt::Key_F6);
    marca(disponibles(), {QStringLiteral("OPERACION"), QStringLiteral("CATEGORIAS"), QStringLiteral("MENU")});
    agregar()->click();
    // In the order in which they stood; the available list closes the gaps and stays in name order.
    EXPECT_EQ(nombres(asignadas()), (QStringList{"CATEGORIAS", "MENU", "OPERACION"}));
    // The ids travel with their names: CATEGORIAS 4, MENU 6, OPERACION 1.
    EXPECT_EQ(columnTexts(asignadas(), 1), (QStringList{"4", "6", "1"}));
    QStringList resto = kTodos;
    for (const char* n : {"CATEGORIAS", "MENU", "OPERACION"})
        resto.removeOne(QLatin1String(n));
    EXPECT_EQ(nombres(disponibles()), resto);
    // Moving rows clears the selection in the source grid.
    EXPECT_TRUE(disponibles()->selectedRows().isEmpty());
    // Nothing reaches the database before F5.
    EXPECT_TRUE(guardados(caja).isEmpty());

    pulsa(Qt::Key_F5);
    // An empty box list means the save raised no message; on failure the texts are printed.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(guardados(caja), (QStringList{"CATEGORIAS", "MENU", "OPERACION"}));
    // Saving CAJA leaves group 1's rights as they were.
    EXPECT_EQ(guardados(1), kTodos);
    EXPECT_EQ(txtGrupoId()->text(), QString::number(caja));
    // Browse mode after a save: the lists can be used, the buttons cannot.
    EXPECT_TRUE(disponibles()->isEnabled() && asignadas()->isEnabled());
    EXPECT_FALSE(agregar()->isEnabled() || quitar()->isEnabled());
    EXPECT_FALSE(nuevoOBorrarHabilitados());

    // A member of the group, at the next start, sees the menus that the rights open.
    addEmployee(5, QStringLiteral("CAJERO"), QStringLiteral("X"));
    join(5, caja);
    // Destroys the current main window so that openMain(5) builds a fresh one under employee 5's
    // rights.
    delete main.data();
    openMain(5);
    // The permissions string is joined with '|'; it is sorted here because its order is not what
    // is being checked.
    QStringList permisos = g_sPermisos.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    permisos.sort();
    EXPECT_EQ(permisos, (QStringList{"CATEGORIAS", "MENU", "OPERACION"}));
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuOperacion"))->isVisible());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuOpCategorias"))->isVisible());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mnuOpMenu"))->isVisible());
    // Menus whose rights were not assigned stay hidden.
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuOPSubMenu"))->isVisible());
    EXPECT_FALSE(main->menuItem(QStringLiteral("mnuProRep"))->isVisible());
}

// Removals append to the available list, and Escape rereads both lists from the database.
TEST_F(PermisosXGrupo, ReturnedRightsGoToTheEndUntilTheNextAssignSortsAndCancelRestoresTheStoredLists)
{
    pulsa(Qt::Key_F6);
    marca(asignadas(), {QStringLiteral("REPORTES"), QStringLiteral("ADMIN")});
    quitar()->click();
    // Both removed rows arrive in the order they had in the assigned list (ADMIN before REPORTES),
    // not in the order they were clicked.
    EXPECT_EQ(nombres(disponibles()), (QStringList{"ADMIN", "REPORTES"}));
    // 28 rights minus the 2 removed leaves 26.
    EXPECT_EQ(asignadas()->rowCount(), 26);
    EXPECT_FALSE(nombres(asignadas()).contains(QStringLiteral("ADMIN")));

    marca(asignadas(), {QStringLiteral("MENU")});
    quitar()->click();
    // A later removal goes after the earlier ones, out of name order.
    EXPECT_EQ(nombres(disponibles()), (QStringList{"ADMIN", "REPORTES", "MENU"}));
    marca(disponibles(), {QStringLiteral("REPORTES")});
    agregar()->click();
    // Taking REPORTES out leaves ADMIN, MENU, which is name order again.
    EXPECT_EQ(nombres(disponibles()), (QStringList{"ADMIN", "MENU"}));
    EXPECT_EQ(nombres(asignadas()).last(), QStringLiteral("REPORTES"));

    // Cancelling discards every move, so the lists show the stored rights of group 1 again.
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(nombres(asignadas()), kTodos);
    EXPECT_EQ(disponibles()->rowCount(), 0);
    EXPECT_EQ(guardados(1), kTodos);
    // After a cancel, as after a save, the grids stay usable but the move buttons do not.
    EXPECT_TRUE(asignadas()->isEnabled());
    EXPECT_FALSE(quitar()->isEnabled());
}

TEST_F(PermisosXGrupo, AcceptingAnEmptyAssignedListTakesEveryRightFromTheGroup)
{
    // Somebody can still administer through another group.
    db.execute(QStringLiteral("INSERT INTO PermisosXGrupo_Trabajo SELECT %1, ID_Permiso FROM Permisos "
                              "WHERE Nombre_Permiso IN ('ADMIN', 'EMPLEADOS', 'GRUPOSTRABAJO', 'PERMISOSXGRUPO')")
                   .arg(caja));
    // Employee 1 now also belongs to CAJA, which holds ADMIN, so group 1 may lose every right.
    join(1, caja);
    pulsa(Qt::Key_F6);
    // Selects every row so that a single click on the button returns all 28.
    asignadas()->selectAllRows();
    quitar()->click();
    EXPECT_EQ(asignadas()->rowCount(), 0);
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(guardados(1).isEmpty());
    // The available list then holds all 28 rights in name order.
    EXPECT_EQ(nombres(disponibles()), kTodos);
}

// ADMIN taken from the only group that grants it to anybody would leave nobody able to administer.
TEST_F(PermisosXGrupo, TheLastGroupWithAdminKeepsIt)
{
    // Removes ADMIN from group 1, the only group that holds it.
    pulsa(Qt::Key_F6);
    marca(asignadas(), {QStringLiteral("ADMIN")});
    quitar()->click();
    pulsa(Qt::Key_F5);
    // The only message is the one about having no administrator; the edit stays and nothing is
    // written.
    EXPECT_EQ(boxes.texts(), QStringList{administradores::SinAdministrador()});
    EXPECT_EQ(guardados(1), kTodos);
    EXPECT_TRUE(ventana->Formas().Edicion());
    // The attempt leaves no transaction open.
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // Any other right goes.
    boxes.clear();
    // Puts ADMIN back, so this save removes only MENU.
    marca(disponibles(), {QStringLiteral("ADMIN")});
    agregar()->click();
    marca(asignadas(), {QStringLiteral("MENU")});
    quitar()->click();
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    // 28 minus MENU leaves 27 stored.
    EXPECT_EQ(guardados(1).size(), 27);
    EXPECT_FALSE(guardados(1).contains(QStringLiteral("MENU")));
}

// Return assigns the marked rows in both modes, and a letter key jumps to a name.
TEST_F(PermisosXGrupo, EnterAssignsAndKeepsTheActiveRowAndLettersFindTheFirstNameFromTheTop)
{
    vaAlGrupoCaja();
    pulsa(Qt::Key_F6);
    grid::Grid* lista = disponibles();
    lista->setFocus();
    // Presses a key and returns the name in the active row; the active column must stay on the
    // names.
    const auto letraLleva = [lista](Qt::Key tecla) {
        pulsa(tecla);
        EXPECT_EQ(lista->activeColumn(), 2);
        return lista->text(lista->activeRow(), 2);
    };
    // The first name that begins with the letter or a later one; past the end, the last row.
    EXPECT_EQ(letraLleva(Qt::Key_M), QStringLiteral("MENSAJES"));
    // No name starts with Q, so the search stops at the first name after it.
    EXPECT_EQ(letraLleva(Qt::Key_Q), QStringLiteral("REPANULACION"));
    // Z lies past every name, so the cursor goes to the last row.
    EXPECT_EQ(letraLleva(Qt::Key_Z), QStringLiteral("TIPOSDEPAGO"));
    // A goes back to ADMIN, so each search starts from the top, not from the current row.
    EXPECT_EQ(letraLleva(Qt::Key_A), QStringLiteral("ADMIN"));

    // The last click leaves the active row on MENU, row 12 of 28.
    marca(lista, {QStringLiteral("TIPOSDEANULACION"), QStringLiteral("ADMIN"), QStringLiteral("MENU")});
    const int activa = lista->activeRow();
    ASSERT_EQ(lista->text(activa, 2), QStringLiteral("MENU"));
    pulsa(Qt::Key_Return);
    EXPECT_EQ(nombres(asignadas()), (QStringList{"ADMIN", "MENU", "TIPOSDEANULACION"}));
    // 28 minus the 3 assigned leaves 25 rows.
    EXPECT_EQ(lista->rowCount(), 25);
    // The active row number stays 12 though the names below it have shifted up.
    EXPECT_EQ(lista->activeRow(), activa);
    EXPECT_EQ(lista->activeColumn(), 2);

    // Fewer rows than the active one: the cursor goes to the last.
    marca(lista, {QStringLiteral("TIPOSDEPAGO"), QStringLiteral("SUBMENU")});
    pulsa(Qt::Key_Return);
    // SUBMENU was row 24 of 25; with 23 rows left, the cursor goes to row 23, the last.
    EXPECT_EQ(lista->rowCount(), 23);
    EXPECT_EQ(lista->activeRow(), 23);
    EXPECT_TRUE(ventana->Formas().Edicion());
    // Return only moves rows, it never saves.
    EXPECT_TRUE(guardados(caja).isEmpty());

    // After a cancel the keys work in browse mode too. A small letter counts as higher than every
    // capital: "cocina", which sorts among the C's, stops every search past C.
    db.execute(QStringLiteral("INSERT INTO Permisos (ID_Permiso, Nombre_Permiso) VALUES (40, 'cocina')"));
    pulsa(Qt::Key_Escape);
    ASSERT_FALSE(ventana->Formas().Edicion());
    lista->setFocus();
    // B stops at the first name at or after it, CATEGORIAS.
    EXPECT_EQ(letraLleva(Qt::Key_B), QStringLiteral("CATEGORIAS"));
    // M stops at 'cocina', which stands among the C's but compares higher than M.
    EXPECT_EQ(letraLleva(Qt::Key_M), QStringLiteral("cocina"));
    marca(lista, {QStringLiteral("PAQUETES")});
    // Return in browse mode still moves the marked row, and the next check shows it stays unsaved.
    pulsa(Qt::Key_Return);
    EXPECT_EQ(nombres(asignadas()), QStringList{"PAQUETES"});
    EXPECT_TRUE(guardados(caja).isEmpty());
}

// Double-clicking an assigned name asks for its rights text and checks what is kept.
TEST_F(PermisosXGrupo, TheRightsTextTakesOnlyCAndMUpToTenAndLeavesWithItsRow)
{
    // Answers the input prompts with scripted replies and records each request.
    ui::ScriptedInput entradas;
    pulsa(Qt::Key_F6);
    const int fila = 2;  // CATEGORIAS
    const QString refusal = QStringLiteral("Derechos no validos, solo se acepta C=Consulta y M=Modificación");
    struct Caso {
        const char* respuesta;
        const char* queda;
        bool rechazada;
    };
    // The cases run in sequence, each starting from the text the previous one left: "cm" is
    // refused and CM kept, "  MC " is trimmed to MC, empty or blank replies keep MC, and twelve
    // letters are cut to ten.
    const Caso casos[] = {{"CM", "CM", false},          {"cm", "CM", true},       {"CMX", "CM", true},
                          {"  MC ", "MC", false},       {"", "MC", false},        {"   ", "MC", false},
                          {"CMCMCMCMCMCM", "CMCMCMCMCM", false}};
    for (const Caso& c : casos) {
        boxes.clear();
        // Read before the prompt because the prompt's default text must equal the current rights.
        const QString antes = ventana->derechos(fila);
        entradas.answer(QString::fromUtf8(c.respuesta));
        doubleClickCell(asignadas(), fila, 2);
        ASSERT_FALSE(entradas.requests().isEmpty());
        const ui::InputRequest pedido = entradas.requests().last();
        EXPECT_EQ(pedido.prompt, QStringLiteral("Indique los derechos"));
        EXPECT_EQ(pedido.title, QStringLiteral("Derechos"));
        EXPECT_EQ(pedido.defaultText, antes);
        EXPECT_EQ(ventana->derechos(fila), QString::fromUtf8(c.queda)) << c.respuesta;
        EXPECT_EQ(boxes.texts(), c.rechazada ? QStringList{refusal} : QStringList()) << c.respuesta;
        if (c.rechazada) {
            // A refusal is shown with the information icon.
            EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);
        }
    }

    // A returned row loses its text; it is never saved.
    asignadas()->clearSelection();
    asignadas()->setRowSelected(fila, true);
    quitar()->click();
    // CATEGORIAS is then the only available row, so it is row 1.
    disponibles()->setRowSelected(1, true);
    agregar()->click();
    EXPECT_EQ(nombres(asignadas()).last(), QStringLiteral("CATEGORIAS"));
    // Reassigned at the end of the list, the row comes back with no rights text.
    EXPECT_TRUE(ventana->derechos(asignadas()->rowCount()).isEmpty());
}

// Moves made during an edit survive switching to another window; in browse mode, reactivation
// rereads the database.
TEST_F(PermisosXGrupo, AnotherWindowDuringAnEditKeepsTheMovesWhileBrowsingRereadsTheDatabase)
{
    vaAlGrupoCaja();
    pulsa(Qt::Key_F6);
    marca(disponibles(), {QStringLiteral("OPERACION")});
    agregar()->click();
    QMdiSubWindow* propia = main->mdiArea()->activeSubWindow();

    // Opening the groups window makes another subwindow active.
    main->menuItem(QStringLiteral("mnuUtlAdGrupos"))->trigger();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), propia);
    // Reactivating the form while it edits keeps the unsaved assignment of OPERACION.
    main->mdiArea()->setActiveSubWindow(propia);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(nombres(asignadas()), QStringList{"OPERACION"});
    EXPECT_FALSE(nuevoOBorrarHabilitados());
    EXPECT_TRUE(main->toolbarButton(5)->isEnabled());

    pulsa(Qt::Key_F5);
    EXPECT_EQ(guardados(caja), QStringList{"OPERACION"});

    // In browse mode an activation shows what another station stored meanwhile.
    db.execute(QStringLiteral("INSERT INTO PermisosXGrupo_Trabajo VALUES (%1, 12)").arg(caja));
    main->menuItem(QStringLiteral("mnuUtlAdGrupos"))->trigger();
    main->mdiArea()->setActiveSubWindow(propia);
    EXPECT_EQ(nombres(asignadas()), (QStringList{"OPERACION", "REPORTES"}));
}

// A statement that the database refuses rolls back the whole save, and the edit stays open for
// another try.
TEST_F(PermisosXGrupo, ARefusedStatementUndoesTheWholeSaveAndTheEditStays)
{
    // The delete of the group's rows refused: the gateway says why, nothing changes.
    db.execute(QStringLiteral("CREATE TRIGGER sin_borrar BEFORE DELETE ON PermisosXGrupo_Trabajo "
                              "BEGIN SELECT RAISE(ABORT, 'no se borra'); END"));
    pulsa(Qt::Key_F6);
    marca(asignadas(), {QStringLiteral("REPORTES")});
    quitar()->click();
    pulsa(Qt::Key_F5);
    // One message is shown and no transaction is left open.
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(guardados(1), kTodos);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // A second removal refused halfway: the row already deleted comes back.
    db.execute(QStringLiteral("DROP TRIGGER sin_borrar"));
    // Refuses only the delete of id 6, MENU; the pending REPORTES removal is deleted first and
    // must come back on rollback.
    db.execute(QStringLiteral("CREATE TRIGGER sin_menu BEFORE DELETE ON PermisosXGrupo_Trabajo WHEN OLD.ID_Permiso=6 "
                              "BEGIN SELECT RAISE(ABORT, 'no se borra el menu'); END"));
    marca(asignadas(), {QStringLiteral("MENU")});
    quitar()->click();
    boxes.clear();
    pulsa(Qt::Key_F5);
    // The message is the error number followed by the trigger's text.
    ASSERT_EQ(boxes.texts(),
              QStringList{QString::number(adodb::err::ProviderIntegrity) + QStringLiteral("no se borra el menu")});
    EXPECT_EQ(boxes.boxes().first().style, ui::OkOnly);
    EXPECT_EQ(boxes.boxes().first().caption, ui::applicationTitle());
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(guardados(1), kTodos);
    // The grid keeps both removals: 28 minus 2 is 26.
    EXPECT_EQ(asignadas()->rowCount(), 26);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // Once the database takes it, the same edit saves.
    db.execute(QStringLiteral("DROP TRIGGER sin_menu"));
    boxes.clear();
    // The same pending edit is accepted once the trigger is gone.
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(guardados(1).size(), 26);
    EXPECT_FALSE(guardados(1).contains(QStringLiteral("REPORTES")));
    EXPECT_FALSE(guardados(1).contains(QStringLiteral("MENU")));
}

// Another station deletes the group (its rights go with it) while this one edits its rights:
// whatever the edit adds or removes, and whether the group had rights or none, the save says so in
// the house's words, writes nothing and the edit stays.
TEST_F(PermisosXGrupo, AGroupDeletedAtAnotherStationDuringAnEditIsSaidToBeGone)
{
    // Each case: the rights stored for the new group, what the edit adds and removes, and what the
    // grid must still show.
    const struct {
        const char* name;
        QStringList stored;
        QStringList adds;
        QStringList removes;
        QStringList shown;
    } cases[] = {
        {"none read, one added", {}, {"OPERACION"}, {}, {"OPERACION"}},
        {"one read, one added", {"MENU"}, {"OPERACION"}, {}, {"MENU", "OPERACION"}},
        {"one read and removed", {"MENU"}, {}, {"MENU"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new group per case, named after the previous id so that names do not repeat.
        caja = addGroup(QStringLiteral("CAJA%1").arg(caja), true, c.stored);
        // Closing and reopening the window makes it read the newly added group.
        main->CierraHijaActiva();
        main->menuItem(QStringLiteral("mnuUtlAdFunxgrp"))->trigger();
        ventana = qobject_cast<FrmFunXGrupo*>(WindowRegistry::find(QStringLiteral("FrmFunXGrupo")));
        ASSERT_NE(ventana, nullptr);
        txtGrupoId()->setFocus();
        // End goes to the last group, the one just added.
        pulsa(Qt::Key_End);
        ASSERT_EQ(txtGrupoId()->text(), QString::number(caja));
        pulsa(Qt::Key_F6);
        if (!c.adds.isEmpty()) {
            marca(disponibles(), c.adds);
            agregar()->click();
        }
        if (!c.removes.isEmpty()) {
            marca(asignadas(), c.removes);
            quitar()->click();
        }
        // The other station, on its own connection.
        db.execute(QStringLiteral("DELETE FROM Grupo_Trabajo WHERE ID_Grupo_Trabajo=%1").arg(caja));
        boxes.clear();
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El registro fue borrado o modificado por otro usuario")});
        EXPECT_TRUE(ventana->Formas().Edicion());
        EXPECT_EQ(nombres(asignadas()), c.shown);
        // Deleting the group took its stored rights, so only group 1's 28 rows remain, which shows
        // the failed save wrote nothing.
        EXPECT_EQ(cuentaFilas(), kTodos.size());
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
        // Leaves edit mode so the next case can close the window.
        pulsa(Qt::Key_Escape);
    }
}

TEST_F(PermisosXGrupo, WithoutGroupsTheListsStayEmptyAndAnAcceptStoresNothing)
{
    main->CierraHijaActiva();
    // Runs the pending deferred deletes so the closed window is gone before the registry is
    // searched again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Employees and rights go before the groups they name.
    db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo; DELETE FROM PermisosXGrupo_Trabajo; DELETE FROM Grupo_Trabajo;"));
    main->menuItem(QStringLiteral("mnuUtlAdFunxgrp"))->trigger();
    ventana = qobject_cast<FrmFunXGrupo*>(WindowRegistry::find(QStringLiteral("FrmFunXGrupo")));
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(txtGrupoId()->text().isEmpty());
    EXPECT_EQ(disponibles()->rowCount() + asignadas()->rowCount(), 0);
    pulsa(Qt::Key_F6);
    ASSERT_TRUE(ventana->Formas().Edicion());
    pulsa(Qt::Key_F5);
    // Accepting with no group shows one message, stores nothing and stays in edit mode.
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(cuentaFilas(), 0);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
}

TEST_F(PermisosXGrupo, NewAndDeleteAreRefusedInEveryState)
{
    // Insert and the edit-menu call each raise the refusal once, giving two boxes.
    pulsa(Qt::Key_Insert);
    main->mnuEdReg_Click(10);
    EXPECT_EQ(boxes.texts(), QStringList(2, kNoDisponible));
    EXPECT_EQ(boxes.boxes().first().style, ui::Information);
    EXPECT_EQ(boxes.boxes().first().caption, ui::applicationTitle());
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_FALSE(nuevoOBorrarHabilitados());

    pulsa(Qt::Key_F6);
    // Asking for a new record during an edit adds a third refusal and does not leave the edit.
    ventana->BotonNuevoModificar(true);
    EXPECT_EQ(boxes.texts().size(), 3);
    EXPECT_TRUE(ventana->Formas().Edicion());
}

// Up and Down move between groups, F3 searches by group id, and the filter lists group and right
// fields.
TEST_F(PermisosXGrupo, NavigationFindAndFilterWorkOnTheGroups)
{
    vaAlGrupoCaja();
    EXPECT_EQ(asignadas()->rowCount(), 0);
    pulsa(Qt::Key_Down);
    EXPECT_EQ(txtGrupoId()->text(), QStringLiteral("1"));
    EXPECT_EQ(nombres(asignadas()), kTodos);

    // F3 on the id box finds groups by id; on a list it does nothing.
    disponibles()->setEnabled(true);
    disponibles()->setFocus();
    pulsa(Qt::Key_F3);
    EXPECT_EQ(FrmBusqueda::instancia(), nullptr);
    txtGrupoId()->setFocus();
    pulsa(Qt::Key_F3);
    ASSERT_NE(FrmBusqueda::instancia(), nullptr);
    EXPECT_EQ(FrmBusqueda::instancia()->psCampo, QStringLiteral("ID_Grupo_Trabajo"));
    EXPECT_EQ(FrmBusqueda::instancia()->lblCampo()->text(), QStringLiteral("Grupo Id"));
    FrmBusqueda::instancia()->Cierra();

    QStringList listadas, combo;
    int filas = -1;
    // Runs when the filter dialog opens: records both field lists, selects every field, filters
    // the group name with "admin*" and records the result's row count, or -1 if it is not open.
    alAbrirFiltro([&](FrmCatFiltro* filtro) {
        listadas = textos(filtro->LstCampos);
        for (int i = 0; i < filtro->CmbCampos->count(); ++i)
            combo << filtro->CmbCampos->itemText(i);
        filtro->CmdSelecciionarTodos->click();
        filtro->CmbCampos->setCurrentText(QStringLiteral("Grupo"));
        filtro->CmbCondicion->setCurrentText(QStringLiteral("Parecido"));
        filtro->TxtCondicion->setText(QStringLiteral("admin*"));
        filtro->CmdEjecutar->click();
        filas = filtro->resultado().isOpen() ? filtro->resultado().recordCount() : -1;
    });
    main->toolbarButton(18)->trigger();
    EXPECT_EQ(listadas, (QStringList{"Id Grupo", "Grupo", "Id Permiso", "Permiso"}));
    // The combo spells the right's id field differently from the list.
    EXPECT_EQ(combo, (QStringList{"Id Grupo", "Grupo", "Id_Permiso", "Permiso"}));
    // Only ADMINISTRADORES matches, with one row per assigned right, so 28.
    EXPECT_EQ(filas, 28);
}

} // namespace
