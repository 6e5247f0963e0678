/*
 * Drives the employees window end to end, starting from a main window that `abre()` opens, and
 * checks both the widgets and the rows in Empleado, EmpleadosXGrupo and CostosXEmpleado. Each test
 * sends keys through `pulsa`, sets or types text, moves rows between the grids, then reads the
 * database directly with `scalar`, `cuenta` or `columnaDe`. The seeded data has employee 1 ADMIN,
 * employee 2 JEFE, the groups ADMINISTRADORES (key 1), JEFES and MESEROS, and the departments
 * BARRA and COCINA; `agregaPedro` adds employee 3 when a test needs him. Message boxes are
 * recorded in `boxes`, and a test can queue answers to them. The password dialog is answered ahead
 * of time with `contestaContrasena`. Triggers that RAISE(ABORT) and stub stored procedures
 * registered with `adodb::Procedures::add` force refusals, so the tests can check that a failed
 * save or delete writes nothing and leaves no transaction open.
 */
#include "empleados_fixture.h"

#include "foundation/cipher/contrasena.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/controls.h"
#include "foundation/forms/frm_busqueda.h"
#include "mainwindow/admin/frm_usuarios.h"
#include "mainwindow/admin/lista_bloqueable.h"
#include "mainwindow/frm_login.h"
#include "mainwindow/login_state.h"
#include "mainwindow/mdi_principal.h"
#include "platform/adodb/adodb.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {

// The exact text the window shows when a save would leave the employee with no group. It is
// compared verbatim, so any change to the wording breaks the test.
const QString kSinGrupo = QStringLiteral("El usuario debe de tener al menos un grupo asociado.");

// Joins the keys with bare commas, in the order given, to match SQLite's default `GROUP_CONCAT`
// output. For example, {1, 5, 7} gives "1,5,7". The caller has to sort in SQL to match.
QString ids(const QList<int>& valores)
{
    QStringList textos;
    for (int v : valores)
        textos << QString::number(v);
    return textos.join(QLatin1Char(','));
}

} // namespace

// Test fixture for the employees window. It adds lookups of controls by object name, a direct read
// of one employee column and a third seeded employee on top of `EmpleadosDb`.
class Empleados : public EmpleadosDb {
protected:
    // Shows the current employee's key. It is empty while a new employee is being entered and gets
    // the new key once the save succeeds.
    QLabel* lblId() const { return control<QLabel>(QStringLiteral("lblId")); }
    // Takes the object name as the form spells it, including the capital T of `TxtNombre`. The
    // name is wrapped as Latin-1, so it must be plain ASCII.
    QLineEdit* txt(const char* nombre) const { return control(QLatin1String(nombre)); }
    // Reads a stored value without going through the window. `columnaDe(3, "Usuario")` runs
    // `SELECT Usuario FROM Empleado WHERE ID_Empleado=3`. The column name is spliced into the SQL
    // as text, so pass only fixed column names.
    QVariant columnaDe(int id, const QString& columna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Empleado WHERE ID_Empleado=%2").arg(columna).arg(id));
    }
    // Presses a button as the user can: only while it is enabled.
    bool presiona(const char* nombre)
    {
        auto* boton = control<QPushButton>(QLatin1String(nombre));
        // Returning false instead of clicking lets a test assert that a button is disabled in the
        // current mode, for example `cmdCambiar` while editing.
        if (!boton->isEnabled())
            return false;
        boton->click();
        return true;
    }
    // Employee 3, PEDRO, in MESEROS and ADMINISTRADORES, costing 40 in COCINA.
    void agregaPedro()
    {
        // The fifth argument, 2, is the count of failed logins kept in Intentos. Later tests rely
        // on it being reset to 0, or left at 2 after a rollback. MESA is the password that the
        // password-change test calls his own.
        addEmployee(3, QStringLiteral("PEDRO"), QStringLiteral("MESA"), QStringLiteral("A"), 2);
        // A card number gives Borrar Tarjeta something to clear. The surnames let PEDRO pass the
        // required-field checks when a test modifies and saves him.
        db.execute(QStringLiteral("UPDATE Empleado SET Num_Tarjeta='998877', Apellido_Paterno='Soto', "
                                  "Apellido_Materno='Gil' WHERE ID_Empleado=3"));
        join(3, grupoMeseros);
        join(3, 1);
        // The positional VALUES list relies on the column order employee, department, cost. The
        // cost of 40 shows in the grid as "40.00".
        db.execute(QStringLiteral("INSERT INTO CostosXEmpleado VALUES (3, %1, 40)").arg(departamentoCocina));
    }
};

TEST_F(Empleados, DesignCaptionsNamesAndTabOrder)
{
    ASSERT_NE(abre(), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("Empleados"));
    const QList<std::pair<const char*, const char*>> cajas{
        {"txtUsuario", "Usuario:"},   {"TxtNombre", "Nombre:"},     {"txtPaterno", "Apellido Pat:"},
        {"txtMaterno", "Apellido Mat:"}, {"txtDomicilio", "Domicilio:"}, {"txtColonia", "Colonia:"},
        {"txtCiudad", "Ciudad:"},     {"txtEstado", "Estado:"},     {"txtCP", "C.P.:"},
        {"txtRFC", "RFC"},            {"txtSeguro", "Num. Seg.:"}};
    // Each captioned label is tagged with the box it names. Pairing tag and text as "box=caption"
    // lets one `contains()` check both the association and the wording.
    QStringList captions;
    for (QLabel* label : ventana->findChildren<QLabel*>())
        if (!forms::tag(label).isEmpty())
            captions << forms::tag(label) + QLatin1Char('=') + label->text();
    for (const auto& [caja, caption] : cajas)
        EXPECT_TRUE(captions.contains(QLatin1String(caja) + QLatin1Char('=') + QString::fromUtf8(caption))) << caja;
    // Exactly 11 tagged labels, one per text box listed above, so no stray captioned label exists.
    EXPECT_EQ(captions.size(), 11);
    // Each entry is box, validation rule held in the tag, and maximum length. An empty rule means
    // free text; `txtCP`'s "Numerico" is why typed signs vanish in the creation test.
    const QList<std::tuple<const char*, const char*, int>> reglas{
        {"txtUsuario", "NoVacioNoSignos", 25}, {"TxtNombre", "NoVacio", 50}, {"txtPaterno", "NoVacio", 25},
        {"txtMaterno", "NoVacio", 25},         {"txtDomicilio", "", 50},    {"txtColonia", "", 40},
        {"txtCiudad", "", 50},                 {"txtEstado", "", 40},       {"txtCP", "Numerico", 5},
        {"txtRFC", "", 20},                    {"txtSeguro", "", 20}};
    for (const auto& [caja, tag, largo] : reglas) {
        EXPECT_EQ(forms::tag(txt(caja)), QLatin1String(tag)) << caja;
        EXPECT_EQ(forms::textLimit(txt(caja)), largo) << caja;
    }
    // The state list holds three codes, which its tooltip maps to A, N and S. Row 1 is "No
    // labora", matching N. Row 2 is used later to suspend an employee.
    auto* cmbEstado = control<ListaBloqueable>(QStringLiteral("cmbEstado"));
    EXPECT_EQ(cmbEstado->toolTip(), QStringLiteral("A=Activo,N=Ya no labora,S=Suspendido"));
    EXPECT_EQ(cmbEstado->count(), 3);
    EXPECT_EQ(cmbEstado->itemText(1), QStringLiteral("No labora"));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkTarjeta"))->text(), QStringLiteral("Tarjeta Magnética"));
    EXPECT_EQ(control<QCheckBox>(QStringLiteral("chkUsuarios"))->text(), QStringLiteral("Admin. Usr.:"));
    EXPECT_FALSE(txt("txtStatus")->isVisible());
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdAgregar"))->toolTip(), QStringLiteral("Adignar un grupo al usuario"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdQuitar"))->toolTip(), QStringLiteral("Quitar un grupo al usuario"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdCambiar"))->text(), QStringLiteral("Cambiar contraseña"));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("cmdBorrarTarjeta"))->text(), QStringLiteral("Borrar Tarjeta"));
    const QList<std::pair<const char*, QStringList>> titulos{
        {"sprGrupos", {"Grupo ID", "Grupo"}},
        {"sprGruposXUsuario", {"Grupo ID", "Grupo"}},
        {"sprDepartamentos", {"Dep. ID", "Departamento"}},
        {"sprDepartamentosXUsuario", {"Dep. ID", "Departamento", "Costo"}}};
    for (const auto& [nombre, esperados] : titulos) {
        QStringList vistos;
        // Grid columns count from 1 and row 0 holds the headings, so `text(0, c)` reads the header
        // of column c.
        for (int c = 1; c <= spr(QLatin1String(nombre))->columnCount(); ++c)
            vistos << spr(QLatin1String(nombre))->text(0, c);
        EXPECT_EQ(vistos, esperados) << nombre;
    }

    // Browse mode as designed, on the first employee, whose groups show at once.
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(lblId()->text(), QStringLiteral("1"));
    // Column 2 of a group grid is the group's name; column 1 is its key.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), QStringList{QStringLiteral("ADMINISTRADORES")});
    EXPECT_TRUE(txt("TxtNombre")->isReadOnly());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkTarjeta"))->isEnabled());
    // In browse mode the state list stays enabled but locked, so it shows the value without
    // letting it change.
    EXPECT_TRUE(cmbEstado->isEnabled());
    EXPECT_TRUE(cmbEstado->isLocked());
    EXPECT_EQ(cmbEstado->currentText(), QStringLiteral("Activo"));
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("cmdCambiar"))->isEnabled());
    EXPECT_TRUE(spr(QStringLiteral("sprGrupos"))->isEnabled());
    EXPECT_FALSE(spr(QStringLiteral("sprDepartamentos"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdAgregar"))->isEnabled());
    // The employees window never writes the record count.
    EXPECT_TRUE(main->statusPanel(1).isEmpty());
    // Panel 2 lists the record keys this window answers to: Insert, F6 and Delete.
    EXPECT_EQ(main->statusPanel(2), QStringLiteral("INS=Nuevo,F6=Modificar,DEL=Borrar"));

    // Insert enters edit mode, so every control is enabled and takes part in the tab chain being
    // walked.
    pulsa(Qt::Key_Insert);
    QStringList orden;
    // There are 23 named stops plus one more press, which must land back on `txtUsuario` and prove
    // the chain wraps around.
    for (int i = 0; i < 24; ++i) {
        QWidget* foco = QApplication::focusWidget();
        // Focus may sit on an unnamed inner child, such as a grid's editor or viewport, so the
        // loop climbs to the nearest named ancestor before recording.
        while (foco && foco->objectName().isEmpty())
            foco = foco->parentWidget();
        orden << (foco ? foco->objectName() : QString());
        pulsa(Qt::Key_Tab);
    }
    boxes.clear();  // leaving the empty required boxes warns
    EXPECT_EQ(orden, (QStringList{"txtUsuario", "TxtNombre", "txtPaterno", "txtMaterno", "txtDomicilio", "txtColonia",
                                  "txtCiudad", "txtEstado", "txtCP", "txtRFC", "txtSeguro", "cmbEstado", "chkTarjeta",
                                  "chkUsuarios", "sprGrupos", "cmdAgregar", "cmdQuitar", "sprGruposXUsuario",
                                  "sprDepartamentos", "cmdAgregarDep", "cmdRetDep", "sprDepartamentosXUsuario",
                                  "cmdBorrarTarjeta", "txtUsuario"}));
}

TEST_F(Empleados, AnAdministratorCreatesAnEmployeeWhoThenLogsIn)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    // `Formas().Edicion()` is true while a record is being inserted or modified. Most tests use it
    // to tell edit mode from browse mode.
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_TRUE(txt("txtUsuario")->hasFocus());
    EXPECT_TRUE(lblId()->text().isEmpty());
    EXPECT_EQ(control<ListaBloqueable>(QStringLiteral("cmbEstado"))->currentText(), QStringLiteral("Activo"));
    // A new employee's state can be chosen, unlike in browse mode where the list is locked.
    EXPECT_FALSE(control<ListaBloqueable>(QStringLiteral("cmbEstado"))->isLocked());
    // Changing the password needs a stored employee, so the button is off until the save.
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdCambiar"))->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkUsuarios"))->isChecked());
    EXPECT_EQ(spr(QStringLiteral("sprGruposXUsuario"))->rowCount(), 0);
    // All three groups are offered to a new employee when the window is opened by an
    // administrator.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGrupos")), 2),
              (QStringList{"ADMINISTRADORES", "JEFES", "MESEROS"}));
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentos")), 2), (QStringList{"BARRA", "COCINA"}));

    teclea(txt("txtUsuario"), QStringLiteral("pe dro"));  // the blank never arrives
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("pedro"));
    teclea(txt("TxtNombre"), QStringLiteral("Pedro"));
    teclea(txt("txtPaterno"), QStringLiteral("O'Brien"));
    teclea(txt("txtMaterno"), QStringLiteral("Luna"));
    teclea(txt("txtCP"), QStringLiteral("0-4a5"));
    // The numeric rule drops each non-digit as it is typed, so "0-4a5" becomes "045". The leading
    // zero survives because the code is kept as text.
    EXPECT_EQ(txt("txtCP")->text(), QStringLiteral("045"));
    // `mueve` selects the row with the given name in the first grid and presses the button that
    // moves it to the other grid.
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("COCINA"), QStringLiteral("cmdAgregarDep"));
    // A department moved into the assigned grid starts with a cost of 0.00 until one is typed.
    EXPECT_EQ(spr(QStringLiteral("sprDepartamentosXUsuario"))->text(1, 3), QStringLiteral("0.00"));
    // The cost is still in its editor when F5 saves.
    tecleaCelda(QStringLiteral("sprDepartamentosXUsuario"), 1, 3, QStringLiteral("55.50"));
    // Queues the answers for the password dialog that F5 opens for a new employee.
    // `dialogosContrasena` counts how many times that dialog opened.
    contestaContrasena(QStringLiteral("secreto"), QStringLiteral("secreto"));
    pulsa(Qt::Key_F5);

    EXPECT_EQ(dialogosContrasena, 1);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ventana->Formas().Edicion());
    ASSERT_EQ(lblId()->text(), QStringLiteral("3"));  // one above the largest key
    EXPECT_EQ(columnaDe(3, QStringLiteral("Usuario")).toString(), QStringLiteral("pedro"));
    EXPECT_EQ(columnaDe(3, QStringLiteral("Apellido_Paterno")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(columnaDe(3, QStringLiteral("C_P")).toString(), QStringLiteral("045"));
    // A new employee starts with no failed logins.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Intentos")).toInt(), 0);
    EXPECT_EQ(columnaDe(3, QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("A"));
    // `chkUsuarios` was left unchecked, so Admin_Usuarios is stored as 0.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Admin_Usuarios")).toInt(), 0);
    const QString guardada = columnaDe(3, QStringLiteral("Contraseña")).toString();
    // The password is upper-cased before it is ciphered, so "secreto" is stored as the cipher of
    // "SECRETO". That is why the login below accepts "Secreto".
    EXPECT_EQ(guardada, CifraContrasena(QStringLiteral("SECRETO")));
    // The stored value must be valid base64, and it decodes to 7 bytes, as many as the letters in
    // "SECRETO".
    EXPECT_EQ(QByteArray::fromBase64(guardada.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size(), 7);
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=3")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"),
                     QStringLiteral("ID_Empleado=3 AND ID_Grupo_Trabajo=%1").arg(grupoMeseros)), 1);
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado"), QStringLiteral("ID_Empleado=3")), 1);
    // The cost typed as "55.50" is stored as the number 55.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Costo_Hora FROM CostosXEmpleado WHERE ID_Empleado=3 AND "
                                           "ID_Departamento=%1").arg(departamentoCocina)).toDouble(), 55.5);
    // The window shows what was stored.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), QStringList{QStringLiteral("MESEROS")});
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentosXUsuario")), 3), QStringList{QStringLiteral("55.50")});
    // COCINA, now assigned, is no longer offered in the available departments.
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentos")), 2), QStringList{QStringLiteral("BARRA")});
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("cmdCambiar"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("cmdBorrarTarjeta"))->isEnabled());
    EXPECT_TRUE(control<ListaBloqueable>(QStringLiteral("cmbEstado"))->isLocked());

    // The new employee logs in with the password given, typed in any case.
    QPointer<frmLogin> login = new frmLogin({QStringLiteral("."), QStringLiteral("central")});
    ASSERT_TRUE(login->Form_Load());
    QTest::keyClicks(login->txtUserName, QStringLiteral("pedro"));
    QTest::keyClicks(login->txtPassword, QStringLiteral("Secreto"));
    login->cmdOK_Click();
    // A successful login sets these globals to the key and name of the employee who entered.
    EXPECT_EQ(g_IdEmpleado, 3);
    EXPECT_EQ(g_UsuarioActual.toUpper(), QStringLiteral("PEDRO"));
    // `QPointer` tracks the form, and it is deleted explicitly because it has no parent to own it.
    delete login.data();
}

TEST_F(Empleados, TheFirstEmployeeOfAnEmptyTableGetsKeyOne)
{
    // Once the main window has read the rights, nobody is left, and no key was ever given.
    ASSERT_NE(abre(1, true,
                   [this] {
                       // Ultima_Clave is emptied along with the employees. With nothing remembered
                       // and no rows, the first key given must be 1.
                       db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo; DELETE FROM Empleado; "
                                                 "DELETE FROM Ultima_Clave"));
                   }),
              nullptr);
    EXPECT_TRUE(lblId()->text().isEmpty());
    pulsa(Qt::Key_Insert);
    llenaRequeridos(QStringLiteral("PRIMERO"));
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    contestaContrasena(QStringLiteral("UNO"), QStringLiteral("UNO"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(columnaDe(1, QStringLiteral("Usuario")).toString(), QStringLiteral("PRIMERO"));
    // The label shows the key just given, read back from the saved row.
    EXPECT_EQ(lblId()->text(), QStringLiteral("1"));
}

TEST_F(Empleados, TheNewestEmployeeDeletedHisKeyIsNeverGivenAgain)
{
    // A stub that answers with an empty recordset. The delete asks these procedures about sessions
    // and logins, and an empty answer lets the delete go ahead.
    const adodb::Procedure nada = [](adodb::Connection&, const QVariantList&) { return adodb::Recordset(); };
    for (const char* p : {"sp_who", "sp_dropuser", "sp_droplogin"})
        adodb::Procedures::add(QLatin1String(p), nada);
    ASSERT_NE(abre(), nullptr);
    // Creates one employee through the window and returns the key that the label shows after the
    // save. `reactiva` runs before the label is read, as in the other saves that answer a
    // password.
    const auto nuevo = [this](const QString& usuario) {
        pulsa(Qt::Key_Insert);
        llenaRequeridos(usuario);
        mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
        contestaContrasena(QStringLiteral("UNO"), QStringLiteral("UNO"));
        pulsa(Qt::Key_F5);
        reactiva();
        return lblId()->text();
    };
    // One above the largest seeded key, 2.
    ASSERT_EQ(nuevo(QStringLiteral("PRIMERO")), QStringLiteral("3"));
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("ID_Empleado=3")), 0);
    // Key 3 was the newest given and has been deleted, yet the next employee gets 4. The last key
    // given is remembered apart from the rows, which is why the empty-table test clears
    // Ultima_Clave.
    EXPECT_EQ(nuevo(QStringLiteral("SEGUNDO")), QStringLiteral("4"));
    EXPECT_EQ(columnaDe(4, QStringLiteral("Usuario")).toString(), QStringLiteral("SEGUNDO"));
}

TEST_F(Empleados, MissingFieldsAndAMissingGroupAreReportedInOrderAndWriteNothing)
{
    // One refused save: the four required texts, whether a group is assigned, the expected
    // message, and the box that should get the focus (none for the group message).
    struct Caso {
        const char* usuario;
        const char* nombre;
        const char* paterno;
        const char* materno;
        bool grupo;
        const char* mensaje;
        const char* foco;
    };
    // The checks run in a fixed order: user, name, paternal surname, maternal surname, then group.
    // The second case also lacks the paternal surname, yet reports the name. The fifth shows that
    // a name of blanks only counts as missing.
    const Caso casos[] = {
        {"", "", "", "", true, "Falta el campo de Usuario", "txtUsuario"},
        {"ANA", "", "", "X", true, "Falta el campo de Nombre", "TxtNombre"},
        {"ANA", "Ana", "", "", true, "Falta el campo de Apellido paterno", "txtPaterno"},
        {"ANA", "Ana", "Ruiz", "", true, "Falta el campo de Apellido materno", "txtMaterno"},
        {"ANA", "   ", "Ruiz", "Paz", true, "Falta el campo de Nombre", "TxtNombre"},
        {"ANA", "Ana", "Ruiz", "Paz", false, "El usuario debe de tener al menos un grupo asociado.", nullptr},
    };
    ASSERT_NE(abre(), nullptr);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        pulsa(Qt::Key_Insert);
        // `setText` puts the values straight in, skipping the per-key filters, so empty and
        // blank-only values reach the save checks.
        txt("txtUsuario")->setText(QLatin1String(caso.usuario));
        txt("TxtNombre")->setText(QLatin1String(caso.nombre));
        txt("txtPaterno")->setText(QLatin1String(caso.paterno));
        txt("txtMaterno")->setText(QLatin1String(caso.materno));
        if (caso.grupo)
            mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
        // Focus is parked on an unrelated box, so the later focus check proves that the refusal
        // moved it to the missing field.
        txt("txtCiudad")->setFocus();
        boxes.clear();
        pulsa(Qt::Key_F5);
        ASSERT_EQ(boxes.texts(), QStringList{QString::fromUtf8(caso.mensaje)});
        EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
        if (caso.foco) {
            EXPECT_EQ(QApplication::focusWidget(), txt(caso.foco));
        }
        EXPECT_TRUE(ventana->Formas().Edicion());
        // Every refusal happens before the password is asked for.
        EXPECT_EQ(dialogosContrasena, 0);
        // Still only the two seeded employees.
        EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 2);
        // Esc cancels the insert, so each case starts from a fresh Insert.
        pulsa(Qt::Key_Escape);
    }
    // Only the two seeded memberships exist; none of the refused saves added one.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo")), 2);
}

TEST_F(Empleados, ARepeatedUserNameIsRefusedWritesNothingAndKeepsTheEdit)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    // The name "jefe" is typed in lower case.
    llenaRequeridos(QStringLiteral("jefe"));  // JEFE exists; names compare without case
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("BARRA"), QStringLiteral("cmdAgregarDep"));
    contestaContrasena(QStringLiteral("X1"), QStringLiteral("X1"));
    pulsa(Qt::Key_F5);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Ya existe el usuario")});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Empleados"));
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Exclamation);
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("jefe"));
    EXPECT_EQ(spr(QStringLiteral("sprGruposXUsuario"))->rowCount(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo")), 2);
    // Neither the seeded data nor the refused save added a cost row for BARRA.
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado")), 0);
    // The repeated name is caught by a check, not by a database error, so the connection records
    // no error.
    EXPECT_TRUE(g_ClsAdo().conexion().errors().isEmpty());

    // Corrected, the same edit saves.
    reactiva();
    boxes.clear();
    // The groups and the BARRA department chosen before the refusal are still in the edit, so only
    // the name needs changing.
    txt("txtUsuario")->setText(QStringLiteral("JEFA"));
    contestaContrasena(QStringLiteral("X1"), QStringLiteral("X1"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(columnaDe(3, QStringLiteral("Usuario")).toString(), QStringLiteral("JEFA"));
    // The cost row for BARRA, held back by the refusal, is written with the corrected save.
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado"), QStringLiteral("ID_Empleado=3")), 1);
}

// The login box types unaccented letters in capitals, digits, and signs that NoSignos refuses
// anyway; the database folds only unaccented letters. A name pasted with anything else could
// never log in.
TEST_F(Empleados, AUserNameTheLoginCannotTypeIsRefusedAndNothingIsWritten)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    llenaRequeridos(QStringLiteral("ANA"));
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    const QString mensaje =
        QStringLiteral("El usuario sólo puede llevar letras sin acentos y números, sin espacios: como se escribe al ingresar");
    // A blank, an accented vowel, Ñ, a hyphen and an apostrophe: each one is outside what the
    // login box can type.
    for (const QString& pegado : {QStringLiteral("ANA LUZ"), QStringLiteral("josé"), QStringLiteral("PEÑA"),
                                  QStringLiteral("ANA-1"), QStringLiteral("O'HARA")}) {
        SCOPED_TRACE(pegado.toStdString());
        reactiva();
        boxes.clear();
        // Pasted with `setText`, since the box's typing filter would have dropped these characters
        // before they reached the check.
        txt("txtUsuario")->setText(pegado);
        pulsa(Qt::Key_F5);
        EXPECT_EQ(boxes.texts(), QStringList{mensaje});
        // The refusal comes before the password dialog, which never opens.
        EXPECT_EQ(dialogosContrasena, 0);
        EXPECT_TRUE(ventana->Formas().Edicion());
        EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 2);
    }
    // Blanks around a name are dropped; small letters log in as capitals.
    reactiva();
    boxes.clear();
    txt("txtUsuario")->setText(QStringLiteral(" ana2 "));
    contestaContrasena(QStringLiteral("X1"), QStringLiteral("X1"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The name is trimmed of its blanks but stored in the case given. The comment above says small
    // letters still log in as capitals.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Usuario")).toString(), QStringLiteral("ana2"));
}

TEST_F(Empleados, CancellingThePasswordStopsTheSaveAndAnEmptyPasswordIsNeverTaken)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    llenaRequeridos(QStringLiteral("ANA"));
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    // With the third argument set, the dialog is cancelled. The checks that follow show the save
    // stops quietly, with no message box and the edit kept.
    contestaContrasena(QStringLiteral("ALGO"), QStringLiteral("ALGO"), true);
    pulsa(Qt::Key_F5);
    EXPECT_EQ(dialogosContrasena, 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 2);

    reactiva();
    // "Aceptar" with nothing typed asks for the password; the dialog can then only be cancelled.
    contestaContrasena(QString(), QString());
    pulsa(Qt::Key_F5);
    // `mensajesDialogo` holds the messages shown inside the password dialog itself, apart from the
    // window's message boxes in `boxes`.
    EXPECT_EQ(mensajesDialogo, QStringList{QStringLiteral("La contraseña es requerida")});
    EXPECT_TRUE(ventana->Formas().Edicion());
    EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 2);
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("ANA"));
}

TEST_F(Empleados, ACostThatIsNoNumberStopsTheSaveBeforeAnythingIsWritten)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    // End shows the last employee, PEDRO, key 3.
    pulsa(Qt::Key_End);
    ASSERT_EQ(txt("txtUsuario")->text(), QStringLiteral("PEDRO"));
    pulsa(Qt::Key_F6);
    // The user name cannot be changed once an employee is stored.
    EXPECT_TRUE(txt("txtUsuario")->isReadOnly());
    txt("TxtNombre")->setText(QStringLiteral("Cambiado"));
    // Empties the cost cell of COCINA, PEDRO's only department row.
    tecleaCelda(QStringLiteral("sprDepartamentosXUsuario"), 1, 3, QString());
    pulsa(Qt::Key_F5);
    // The message names the department whose cost was refused.
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("El costo por hora del departamento COCINA no es válido")});
    EXPECT_TRUE(ventana->Formas().Edicion());
    // Nothing was written: neither the changed name nor the emptied cost.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Nombre_Empleado")).toString(), QStringLiteral("PEDRO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Costo_Hora FROM CostosXEmpleado WHERE ID_Empleado=3")).toDouble(), 40.0);
}

TEST_F(Empleados, ARefusalInTheCostsRollsBackTheEmployeeAndTheGroupsToo)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    pulsa(Qt::Key_F6);
    txt("TxtNombre")->setText(QStringLiteral("Cambiado"));
    // MESEROS is removed from PEDRO's groups, which only a completed save would make permanent.
    mueve(QStringLiteral("sprGruposXUsuario"), QStringLiteral("MESEROS"), QStringLiteral("cmdQuitar"));
    // A department added: its cost is the row refused.
    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("BARRA"), QStringLiteral("cmdAgregarDep"));
    // The trigger aborts any insert into CostosXEmpleado. The save therefore fails on the costs,
    // after the employee row and the groups would already have been written.
    db.execute(QStringLiteral("CREATE TRIGGER sin_costos BEFORE INSERT ON CostosXEmpleado "
                              "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    pulsa(Qt::Key_F5);
    // A generic failure message, shown in a box captioned with the window's title.
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("No se pudieron guardar los cambios del registro")});
    EXPECT_EQ(boxes.boxes().first().caption, QStringLiteral("Empleados"));
    EXPECT_TRUE(ventana->Formas().Edicion());
    // The edit is kept with what the user typed, so it can be corrected and saved again.
    EXPECT_EQ(txt("TxtNombre")->text(), QStringLiteral("Cambiado"));
    EXPECT_EQ(columnaDe(3, QStringLiteral("Nombre_Empleado")).toString(), QStringLiteral("PEDRO"));
    // The failed logins stay at 2, which shows the whole save was undone, since a completed modify
    // resets them.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Intentos")).toInt(), 2);
    // Both of PEDRO's memberships are still there, including the removed MESEROS.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=3")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado"), QStringLiteral("ID_Empleado=3")), 1);
    // The transaction has been closed, not left open by the failure.
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());

    // Esc shows the stored employee again, groups included.
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(txt("TxtNombre")->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(spr(QStringLiteral("sprGruposXUsuario"))->rowCount(), 2);
}

TEST_F(Empleados, ModifyingQuotesEveryTextResetsTheFailedLoginsAndKeepsThePassword)
{
    agregaPedro();
    // 'X' is none of the three codes the list knows. The list shows no row (-1), and the save
    // below must keep the stored code untouched.
    db.execute(QStringLiteral("UPDATE Empleado SET Estado_Empleado='X' WHERE ID_Empleado=3"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    EXPECT_EQ(control<ListaBloqueable>(QStringLiteral("cmbEstado"))->currentIndex(), -1);
    // PEDRO's seeded cost of 40 is shown with two decimals.
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentosXUsuario")), 3), QStringList{QStringLiteral("40.00")});
    pulsa(Qt::Key_F6);
    // Pasted texts keep their apostrophes.
    for (const char* caja : {"TxtNombre", "txtPaterno", "txtMaterno", "txtDomicilio", "txtColonia", "txtCiudad",
                             "txtEstado", "txtRFC", "txtSeguro"})
        txt(caja)->setText(QStringLiteral("a'b"));
    // A postal code with a leading zero, stored as text so the zero stays.
    txt("txtCP")->setText(QStringLiteral("07100"));
    // Checking the card box is stored as Tarjeta_magnetica = 1.
    control<QCheckBox>(QStringLiteral("chkTarjeta"))->setChecked(true);
    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("BARRA"), QStringLiteral("cmdAgregarDep"));
    // Row 2 is the BARRA row just moved in. A negative cost is accepted as a number.
    tecleaCelda(QStringLiteral("sprDepartamentosXUsuario"), 2, 3, QStringLiteral("-12.25"));
    // The stored password is read before the save, to show that a modify keeps it without asking,
    // as the zero dialog count below confirms.
    const QString contrasena = columnaDe(3, QStringLiteral("Contraseña")).toString();
    pulsa(Qt::Key_F5);

    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogosContrasena, 0);
    for (const char* columna : {"Nombre_Empleado", "Apellido_Paterno", "Apellido_Materno", "Calle_Numero", "Colonia",
                                "Ciudad", "Estado", "RFC", "S_S"})
        EXPECT_EQ(columnaDe(3, QLatin1String(columna)).toString(), QStringLiteral("a'b")) << columna;
    EXPECT_EQ(columnaDe(3, QStringLiteral("C_P")).toString(), QStringLiteral("07100"));
    EXPECT_EQ(columnaDe(3, QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("X"));
    EXPECT_EQ(columnaDe(3, QStringLiteral("Tarjeta_magnetica")).toInt(), 1);
    // Saving a modify resets PEDRO's seeded 2 failed logins to 0.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Intentos")).toInt(), 0);
    EXPECT_EQ(columnaDe(3, QStringLiteral("Contraseña")).toString(), contrasena);
    EXPECT_EQ(columnaDe(3, QStringLiteral("Usuario")).toString(), QStringLiteral("PEDRO"));
    // The costs are sorted and concatenated: -12.25 and 40 give "-12.25,40.0". SQLite prints the
    // real 40 as "40.0".
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(Costo_Hora) FROM (SELECT Costo_Hora FROM CostosXEmpleado "
                                    "WHERE ID_Empleado=3 ORDER BY Costo_Hora)")).toString(),
              QStringLiteral("-12.25,40.0"));
    EXPECT_EQ(lblId()->text(), QStringLiteral("3"));
    EXPECT_EQ(txt("TxtNombre")->text(), QStringLiteral("a'b"));
}

TEST_F(Empleados, TheModifyCommandWithNoEmployeeShownDoesNothing)
{
    // The lambda deletes every employee after the main window has opened, so the employees window
    // has nothing to show.
    ASSERT_NE(abre(1, true, [this] { db.execute(QStringLiteral("DELETE FROM Empleado")); }), nullptr);
    EXPECT_TRUE(txt("txtUsuario")->text().isEmpty());
    // With no employee shown, even the available-groups grid is empty.
    EXPECT_EQ(spr(QStringLiteral("sprGrupos"))->rowCount(), 0);
    // F6 and Delete with no employee shown must neither enter edit mode nor show a box.
    pulsa(Qt::Key_F6);
    pulsa(Qt::Key_Delete);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(Empleados, MovesBetweenTheGridsKeepEveryRowAndStartACostAtZero)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Insert);
    grid::Grid* disponibles = spr(QStringLiteral("sprGrupos"));
    grid::Grid* asignados = spr(QStringLiteral("sprGruposXUsuario"));
    // The bottom row leaves no active cell behind it; the row above moves up into a middle one.
    mueveFila(QStringLiteral("sprGrupos"), 3, QStringLiteral("cmdAgregar"));
    mueveFila(QStringLiteral("sprGrupos"), 1, QStringLiteral("cmdAgregar"));
    EXPECT_EQ(columna(disponibles, 2), QStringList{QStringLiteral("JEFES")});
    EXPECT_EQ(disponibles->activeRow(), 1);
    // The assigned grid keeps the order of the moves, not the order of names or keys.
    EXPECT_EQ(columna(asignados, 2), (QStringList{"MESEROS", "ADMINISTRADORES"}));
    // Back again: the row goes to the bottom.
    mueveFila(QStringLiteral("sprGruposXUsuario"), 1, QStringLiteral("cmdQuitar"));
    EXPECT_EQ(columna(disponibles, 2), (QStringList{"JEFES", "MESEROS"}));
    // Each group's key in column 1 travels with its name, so the rows stay whole.
    EXPECT_EQ(columna(disponibles, 1), (QStringList{QString::number(grupoJefes), QString::number(grupoMeseros)}));
    // The only row moved leaves its grid empty; an empty grid moves nothing.
    mueveFila(QStringLiteral("sprGruposXUsuario"), 1, QStringLiteral("cmdQuitar"));
    EXPECT_EQ(asignados->rowCount(), 0);
    // Clicked directly on the now empty assigned grid, the button must move nothing and fail on
    // nothing.
    control<QPushButton>(QStringLiteral("cmdQuitar"))->click();
    // All three groups are back among the available ones.
    EXPECT_EQ(disponibles->rowCount(), 3);

    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("BARRA"), QStringLiteral("cmdAgregarDep"));
    grid::Grid* costos = spr(QStringLiteral("sprDepartamentosXUsuario"));
    EXPECT_EQ(costos->text(1, 2), QStringLiteral("BARRA"));
    // A department moved in starts at a cost of 0 until one is typed.
    EXPECT_EQ(costos->value(1, 3).toDouble(), 0.0);
    tecleaCelda(QStringLiteral("sprDepartamentosXUsuario"), 1, 3, QStringLiteral("30"));
    mueve(QStringLiteral("sprDepartamentosXUsuario"), QStringLiteral("BARRA"), QStringLiteral("cmdRetDep"));
    mueve(QStringLiteral("sprDepartamentos"), QStringLiteral("BARRA"), QStringLiteral("cmdAgregarDep"));
    EXPECT_EQ(costos->text(1, 3), QStringLiteral("0.00"));  // moved back, the cost was lost
    // Only the cost column of the assigned departments can be typed into. The names and the
    // available grids are read-only.
    EXPECT_FALSE(costos->isCellEditable(1, 2));
    EXPECT_TRUE(costos->isCellEditable(1, 3));
    EXPECT_FALSE(disponibles->isCellEditable(1, 1));
}

TEST_F(Empleados, AUserWithoutTheAdministratorRightNeitherSeesNorLosesAdministrators)
{
    agregaPedro();  // in ADMINISTRADORES and MESEROS
    addEmployee(4, QStringLiteral("JEFAZO"), QStringLiteral("JEFAZO"), QStringLiteral("A"), 0, true);
    // Opened with arguments 2 and false instead of the defaults. The checks below show that,
    // opened this way, the employees in the administrators' group stay hidden.
    ASSERT_NE(abre(2, false), nullptr);
    QStringList usuarios;
    // Up moves to the next employee. From JEFE it reaches PEDRO and then stays there, so only two
    // employees are visible; ADMIN and JEFAZO are not shown.
    for (int i = 0; i < 3; ++i) {
        usuarios << txt("txtUsuario")->text();
        pulsa(Qt::Key_Up);
    }
    EXPECT_EQ(usuarios, (QStringList{"JEFE", "PEDRO", "PEDRO"}));
    // PEDRO's membership in ADMINISTRADORES is not shown.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), QStringList{QStringLiteral("MESEROS")});
    // ADMINISTRADORES is not offered, and MESEROS is already assigned, so only JEFES remains.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGrupos")), 2), QStringList{QStringLiteral("JEFES")});

    // His save keeps the memberships he was not shown.
    boxes.clear();
    pulsa(Qt::Key_F6);
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkUsuarios"))->isEnabled());
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("JEFES"), QStringLiteral("cmdAgregar"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // After the save, the hidden group 1 is still present alongside JEFES and MESEROS, sorted by
    // key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(ID_Grupo_Trabajo) FROM (SELECT ID_Grupo_Trabajo FROM "
                                    "EmpleadosXGrupo WHERE ID_Empleado=3 ORDER BY 1)")).toString(),
              ids({1, grupoJefes, grupoMeseros}));
    // Even with every group he sees taken away.
    pulsa(Qt::Key_F6);
    mueveFila(QStringLiteral("sprGruposXUsuario"), 1, QStringLiteral("cmdQuitar"));
    mueveFila(QStringLiteral("sprGruposXUsuario"), 1, QStringLiteral("cmdQuitar"));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Only the hidden group 1 remains after both visible groups were removed, and it alone
    // satisfies the rule of at least one group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(ID_Grupo_Trabajo) FROM EmpleadosXGrupo WHERE ID_Empleado=3"))
                  .toString(),
              QStringLiteral("1"));

    // An employee with none but the groups he sees still needs one.
    pulsa(Qt::Key_Home);
    ASSERT_EQ(txt("txtUsuario")->text(), QStringLiteral("JEFE"));
    pulsa(Qt::Key_F6);
    // The surnames are filled, so the required-name checks pass and only the group check can
    // refuse the save.
    txt("txtPaterno")->setText(QStringLiteral("Ruiz"));
    txt("txtMaterno")->setText(QStringLiteral("Paz"));
    mueveFila(QStringLiteral("sprGruposXUsuario"), 1, QStringLiteral("cmdQuitar"));
    pulsa(Qt::Key_F5);
    EXPECT_EQ(boxes.texts(), QStringList{kSinGrupo});
    // JEFE's only membership was kept.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=2")), 1);
    pulsa(Qt::Key_Escape);

    // Nor is any "ADMIN" group offered for a new employee.
    pulsa(Qt::Key_Insert);
    EXPECT_EQ(columna(spr(QStringLiteral("sprGrupos")), 2), (QStringList{"JEFES", "MESEROS"}));
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkUsuarios"))->isEnabled());
}

TEST_F(Empleados, AnAdministratorSeesEveryoneAndTheAdminGroups)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    ASSERT_EQ(txt("txtUsuario")->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), (QStringList{"ADMINISTRADORES", "MESEROS"}));
    // PEDRO holds ADMINISTRADORES and MESEROS, so only JEFES remains available.
    EXPECT_EQ(columna(spr(QStringLiteral("sprGrupos")), 2), QStringList{QStringLiteral("JEFES")});
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentos")), 2), QStringList{QStringLiteral("BARRA")});
    pulsa(Qt::Key_Home);
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("ADMIN"));
    // The administrator's own record shows the users-administration right checked.
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("chkUsuarios"))->isChecked());
}

TEST_F(Empleados, ChangingThePasswordRefusesOneInUseAndResetsTheFailedLogins)
{
    agregaPedro();  // password MESA, 2 failed logins
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    const QString antes = columnaDe(3, QStringLiteral("Contraseña")).toString();

    // Employee 2's password, compared after upper-casing, so "jefe" collides with it.
    contestaContrasena(QStringLiteral("jefe"), QStringLiteral("jefe"));  // employee 2's
    ASSERT_TRUE(presiona("cmdCambiar"));
    // The refusal is an information box, and neither the password nor the failed logins change.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Contraseña en uso por otro usuario, pruebe con otra contraseña")});
    EXPECT_EQ(boxes.boxes().first().icon(), ui::Information);
    EXPECT_EQ(columnaDe(3, QStringLiteral("Contraseña")).toString(), antes);
    EXPECT_EQ(columnaDe(3, QStringLiteral("Intentos")).toInt(), 2);

    boxes.clear();
    // A cancelled dialog changes nothing and shows no box.
    contestaContrasena(QStringLiteral("otra"), QStringLiteral("otra"), true);
    presiona("cmdCambiar");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(columnaDe(3, QStringLiteral("Contraseña")).toString(), antes);

    // His own password again is no other's.
    contestaContrasena(QStringLiteral("mesa"), QStringLiteral("mesa"));
    presiona("cmdCambiar");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Contraseña cambiada")});
    // A successful change resets PEDRO's 2 failed logins.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Intentos")).toInt(), 0);

    boxes.clear();
    contestaContrasena(QStringLiteral("nueva"), QStringLiteral("nueva"));
    presiona("cmdCambiar");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Contraseña cambiada")});
    // The new password is stored as the cipher of its upper-cased text.
    EXPECT_EQ(columnaDe(3, QStringLiteral("Contraseña")).toString(), CifraContrasena(QStringLiteral("NUEVA")));

    // A change that the database refuses is not reported as made.
    db.execute(QStringLiteral("CREATE TRIGGER fija BEFORE UPDATE ON Empleado BEGIN SELECT RAISE(ABORT, 'no'); END"));
    boxes.clear();
    contestaContrasena(QStringLiteral("otra"), QStringLiteral("otra"));
    presiona("cmdCambiar");
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Imposible cambiar la contraseña!")});
    EXPECT_EQ(columnaDe(3, QStringLiteral("Contraseña")).toString(), CifraContrasena(QStringLiteral("NUEVA")));

    // Not while editing.
    reactiva();
    pulsa(Qt::Key_F6);
    // The button is disabled while a record is being modified, so `presiona` does not click it.
    EXPECT_FALSE(presiona("cmdCambiar"));
}

TEST_F(Empleados, BorrarTarjetaEmptiesTheCardNumberAtOnce)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    // Enabled in browse mode for PEDRO. It clears the stored card number at once, outside any
    // edit.
    ASSERT_TRUE(presiona("cmdBorrarTarjeta"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Se ha borrado con exito!")});
    EXPECT_EQ(columnaDe(3, QStringLiteral("Num_Tarjeta")).toString(), QString());

    // Enabled while editing; a new employee has no card to clear yet.
    boxes.clear();
    pulsa(Qt::Key_Insert);
    // While inserting there is no stored employee yet, so the clear reports that it cannot be
    // done.
    ASSERT_TRUE(presiona("cmdBorrarTarjeta"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Imposible borrar tarjeta!")});
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(presiona("cmdBorrarTarjeta"));
}

TEST_F(Empleados, BorrarTarjetaOfAnEmployeeDeletedMeanwhileSaysItCannot)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    // PEDRO's memberships are deleted before his row, so no membership is left pointing at the
    // deleted employee.
    db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo WHERE ID_Empleado=3; DELETE FROM Empleado WHERE ID_Empleado=3"));
    ASSERT_TRUE(presiona("cmdBorrarTarjeta"));
    // The window still shows PEDRO, but his row is gone, so the clear reports failure.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Imposible borrar tarjeta!")});
}

TEST_F(Empleados, DeletingRemovesTheEmployeeHisGroupsAndCostsThenDropsTheLoginAndShowsTheNext)
{
    agregaPedro();
    addEmployee(4, QStringLiteral("LUIS"), QStringLiteral("LUIS"));
    join(4, grupoMeseros);
    QStringList llamadas;
    // Builds a stub procedure that records its name, its first argument, and whether a transaction
    // was open when it was called.
    const auto anota = [&](const char* nombre) {
        return [&, nombre](adodb::Connection& c, const QVariantList& args) {
            // Only once the delete has been committed.
            llamadas << QLatin1String(nombre) + QLatin1Char(' ') + args.value(0).toString()
                            + (c.inTransaction() ? QStringLiteral(" en transaccion") : QString());
            return adodb::Recordset();
        };
    };
    adodb::Procedures::add(QStringLiteral("sp_who"), anota("sp_who"));
    adodb::Procedures::add(QStringLiteral("sp_dropuser"), anota("sp_dropuser"));
    adodb::Procedures::add(QStringLiteral("sp_droplogin"), anota("sp_droplogin"));
    ASSERT_NE(abre(), nullptr);
    // Two steps forward from ADMIN: JEFE, then PEDRO.
    pulsa(Qt::Key_Up);
    pulsa(Qt::Key_Up);
    ASSERT_EQ(txt("txtUsuario")->text(), QStringLiteral("PEDRO"));

    // Answering No to the confirmation must delete nothing and call no procedure.
    boxes.answer(ui::No);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar al usuario?")});
    // Yes/No with a question icon, and the second button, No, as the default.
    EXPECT_EQ(boxes.boxes().first().style, ui::YesNo | ui::Question | ui::DefaultButton2);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado")), 4);
    EXPECT_TRUE(llamadas.isEmpty());

    boxes.clear();
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("¿Esta seguro de borrar al usuario?")});
    EXPECT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("ID_Empleado=3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado"), QStringLiteral("ID_Empleado=3")), 0);
    // The three procedures are called in this order with the login name, and none of them inside a
    // transaction, since no entry carries the suffix.
    EXPECT_EQ(llamadas, (QStringList{"sp_who PEDRO", "sp_dropuser PEDRO", "sp_droplogin PEDRO"}));
    // After the delete, the next employee is shown with his own groups.
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("LUIS"));
    EXPECT_EQ(lblId()->text(), QStringLiteral("4"));
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), QStringList{QStringLiteral("MESEROS")});

    // The last employee deleted, the one before shows.
    boxes.clear();
    boxes.answer(ui::Yes);
    // LUIS is the last employee, so after his delete the previous one, JEFE, is shown.
    pulsa(Qt::Key_Delete);
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("JEFE"));
    pulsa(Qt::Key_Up);
    // JEFE is now the last employee, so moving forward reports there are no more records.
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("No hay mas registros"));

    // A new employee with a deleted key inherits nothing.
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado")), 0);

    // The recording stubs hold a reference to `llamadas`, which dies with this test. Replacing
    // them keeps any later call from writing to it.
    const adodb::Procedure nada = [](adodb::Connection&, const QVariantList&) { return adodb::Recordset(); };
    for (const char* p : {"sp_who", "sp_dropuser", "sp_droplogin"})
        adodb::Procedures::add(QLatin1String(p), nada);
}

TEST_F(Empleados, AnEmployeeInSessionOrARefusedDeleteChangesNothing)
{
    agregaPedro();
    // The session list returns a row with PEDRO's login, so he counts as being in session.
    adodb::Procedures::add(QStringLiteral("sp_who"), [](adodb::Connection& c, const QVariantList&) {
        return c.execute(QStringLiteral("SELECT 53 AS spid, 'PEDRO' AS loginame"));
    });
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    // Two boxes: the confirmation, then the refusal with a critical icon.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().at(1), QStringLiteral("No es posible eliminar al usuario por estar en sesión"));
    EXPECT_EQ(boxes.boxes().at(1).icon(), ui::Critical);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("ID_Empleado=3")), 1);
    // The session list is emptied again so that the second delete gets past the session check.
    adodb::Procedures::add(QStringLiteral("sp_who"),
                           [](adodb::Connection&, const QVariantList&) { return adodb::Recordset(); });

    // The employee's row refused: his groups and costs stay too.
    db.execute(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON Empleado BEGIN SELECT RAISE(ABORT, 'no'); END"));
    boxes.clear();
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    // The confirmation, then at least one box reporting the failed delete.
    EXPECT_GE(boxes.texts().size(), 2);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("ID_Empleado=3")), 1);
    // The removal of PEDRO's groups and costs is undone together with the refused delete of his
    // row.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=3")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("CostosXEmpleado"), QStringLiteral("ID_Empleado=3")), 1);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("PEDRO"));
}

// The engine lists no sessions; the employee logged in here is in one all the same, and may be
// the last administrator.
TEST_F(Empleados, TheEmployeeLoggedInCannotBeDeleted)
{
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Home);
    // Home shows employee 1, the one logged in.
    ASSERT_EQ(lblId()->text(), QStringLiteral("1"));
    boxes.answer(ui::Yes);
    pulsa(Qt::Key_Delete);
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts().at(1), QStringLiteral("No es posible eliminar al usuario por estar en sesión"));
    EXPECT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("ID_Empleado=1")), 1);
    // The logged-in employee's membership stays as well.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=1")), 1);
}

// A save that would leave nobody able to administer (an employee the login lets in, administering
// users, in active groups with the administration rights) is refused after the rollback, the edit
// kept; while somebody else remains, it saves.
TEST_F(Empleados, NobodyIsLeftToAdministerIsRefused)
{
    const QString kSinAdministrador = QStringLiteral(
        "No se guardó el cambio: ningún empleado activo quedaría en un grupo de trabajo activo con el permiso ADMIN, "
        "y nadie podría volver a entrar a Administración.");
    const struct {
        const char* caso;
        // The other fields say whether the case removes ADMINISTRADORES, whether employee 2 stays
        // active as a second administrator, and whether the save should succeed.
        int estado;  // cmbEstado's row; -1 leaves it
        bool quitaGrupo;
        bool otroAdministrador;
        bool guarda;
    } casos[] = {
        {"himself suspended", 2, false, false, false},
        {"himself no longer working", 1, false, false, false},
        {"out of the administrators' group", -1, true, false, false},
        {"suspended while another remains", 2, false, true, true},
    };
    // Employee 1 also joins MESEROS, so removing ADMINISTRADORES still leaves him a group, and
    // only the administrator rule can refuse the save.
    join(1, grupoMeseros);
    // Surnames let employee 1 pass the required-field checks.
    db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno='Ruiz', Apellido_Materno='Paz' WHERE ID_Empleado=1"));
    // The other administrator, while he works.
    join(2, 1);
    // Employee 2 gets the users-administration right as well as group 1.
    db.execute(QStringLiteral("UPDATE Empleado SET Admin_Usuarios=1 WHERE ID_Empleado=2"));
    ASSERT_NE(abre(), nullptr);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Per case, employee 2 is active (A) or no longer working (N). Only an active employee 2
        // can keep the administration possible.
        db.execute(QStringLiteral("UPDATE Empleado SET Estado_Empleado='%1' WHERE ID_Empleado=2")
                       .arg(caso.otroAdministrador ? QLatin1Char('A') : QLatin1Char('N')));
        pulsa(Qt::Key_Home);
        ASSERT_EQ(lblId()->text(), QStringLiteral("1"));
        pulsa(Qt::Key_F6);
        if (caso.estado >= 0) {
            auto* cmbEstado = control<ListaBloqueable>(QStringLiteral("cmbEstado"));
            // `setCurrentIndex` alone does not emit `activated`, which `QComboBox` sends only for
            // user choices. The signal is emitted by hand, as a user's pick would.
            cmbEstado->setCurrentIndex(caso.estado);
            emit cmbEstado->activated(caso.estado);
        }
        if (caso.quitaGrupo) {
            // `indexOf` counts from 0 and grid rows from 1, hence the +1 below.
            const int fila = int(columna(spr(QStringLiteral("sprGruposXUsuario")), 2).indexOf(QStringLiteral("ADMINISTRADORES")));
            ASSERT_GE(fila, 0);
            mueveFila(QStringLiteral("sprGruposXUsuario"), fila + 1, QStringLiteral("cmdQuitar"));
        }
        boxes.clear();
        // What another station reads while the box shows: the save is already undone.
        QString mientras;
        // Runs while a box is on screen. It records employee 1's state and his number of
        // memberships as seen from the database at that moment.
        boxes.setWitness([&](const ui::Box&) {
            mientras = columnaDe(1, QStringLiteral("Estado_Empleado")).toString()
                       + QString::number(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=1")));
        });
        pulsa(Qt::Key_F5);
        boxes.setWitness({});
        if (caso.guarda) {
            EXPECT_TRUE(boxes.texts().isEmpty()) << qPrintable(boxes.texts().join(QLatin1Char('|')));
            // Row 2 of the state list is stored as S, suspended.
            EXPECT_EQ(columnaDe(1, QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("S"));
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{kSinAdministrador});
            // "A2": the state is still A and both memberships are present while the box shows, so
            // the rollback came before the message.
            EXPECT_EQ(mientras, QStringLiteral("A2"));
            EXPECT_EQ(columnaDe(1, QStringLiteral("Estado_Empleado")).toString(), QStringLiteral("A"));
            EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=1 AND ID_Grupo_Trabajo=1")), 1);
            EXPECT_TRUE(ventana->Formas().Edicion());
            pulsa(Qt::Key_Escape);
        }
        // In every case, saved or refused, no transaction is left open.
        EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    }
}

TEST_F(Empleados, NavigationAndFindShowEachEmployeeWithHisGroups)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_Up);
    // One step forward from ADMIN shows JEFE, with his JEFES group loaded.
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("JEFE"));
    EXPECT_EQ(columna(spr(QStringLiteral("sprGruposXUsuario")), 2), QStringList{QStringLiteral("JEFES")});

    txt("txtUsuario")->setFocus();
    // F3 opens the find dialog on the field that has the focus, here `txtUsuario`, so it searches
    // the Usuario column.
    pulsa(Qt::Key_F3);
    FrmBusqueda* dialogo = FrmBusqueda::instancia();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->psCampo, QStringLiteral("Usuario"));
    EXPECT_EQ(dialogo->lblCampo()->text(), QStringLiteral("Usuario"));
    // Typed in lower case, "pedro" still finds PEDRO.
    dialogo->TxtCondicion()->setText(QStringLiteral("pedro"));
    dialogo->CmdBuscarPrimero()->click();
    EXPECT_EQ(txt("txtUsuario")->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(lblId()->text(), QStringLiteral("3"));
    // The found employee's departments are loaded too.
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentosXUsuario")), 2), QStringList{QStringLiteral("COCINA")});
    // The dialog is a single shared instance, so it is closed explicitly.
    dialogo->Cierra();
}

TEST_F(Empleados, EscWhileTypingACostCancelsTheEditAndKeepsTheWindowOpen)
{
    agregaPedro();
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    pulsa(Qt::Key_F6);
    // The cost is left in its open editor when Esc is pressed.
    tecleaCelda(QStringLiteral("sprDepartamentosXUsuario"), 1, 3, QStringLiteral("77"));
    QPointer<FrmUsuarios> abierta = ventana;
    // Esc must cancel the edit, not close the window.
    pulsa(Qt::Key_Escape);
    // Runs any pending `deleteLater`, so a window scheduled for deletion would be gone before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(abierta.isNull());
    EXPECT_FALSE(ventana->Formas().Edicion());
    // The typed 77 is discarded and the stored 40 is shown again.
    EXPECT_EQ(columna(spr(QStringLiteral("sprDepartamentosXUsuario")), 3), QStringList{QStringLiteral("40.00")});
}

// The save that asks for the password leaves Empleados the active child, with the focus on its first
// field, even with another child open and the focus on a control that the save disables; the next
// key acts on the employee.
TEST_F(Empleados, AfterTheSaveTheWindowStaysActiveWithTheFocusOnItsFirstField)
{
    ASSERT_NE(abre(), nullptr);
    // Opening Departamentos puts another child in front. Choosing the users menu again brings
    // Empleados forward without opening a second copy.
    main->menuItem(QStringLiteral("mnuDepartamentos"))->trigger();
    main->menuItem(QStringLiteral("mnuUtlAdUsr"))->trigger();  // Empleados forward again
    QMdiArea* area = main->mdiArea();
    ASSERT_EQ(area->subWindowList().size(), 2);
    ASSERT_EQ(area->activeSubWindow()->widget(), ventana);

    pulsa(Qt::Key_Insert);
    llenaRequeridos(QStringLiteral("luis"));
    spr(QStringLiteral("sprGrupos"))->setActiveCell(1, 2);
    // A real click gives `cmdAgregar` the focus, which the check below needs so that the save
    // starts from a control that it disables.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdAgregar")), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(QStringLiteral("cmdAgregar")));
    contestaContrasena(QStringLiteral("uno"), QStringLiteral("uno"));
    pulsa(Qt::Key_F5);
    reactiva();
    // Lets any posted activation and focus events run before the window and the focus are checked.
    QCoreApplication::processEvents();

    ASSERT_EQ(dialogosContrasena, 1);
    ASSERT_EQ(lblId()->text(), QStringLiteral("3"));
    EXPECT_EQ(area->activeSubWindow()->widget(), ventana);
    EXPECT_EQ(QApplication::focusWidget(), txt("txtUsuario"));
    // The next key, F6, goes to the employees window and starts modifying the new employee.
    pulsa(Qt::Key_F6);
    EXPECT_TRUE(ventana->Formas().Edicion());

    // A cancel with the focus on the state list, which browsing disables, does the same.
    auto* estado = control<ListaBloqueable>(QStringLiteral("cmbEstado"));
    // Focus is put on the state list, which browsing disables, before cancelling.
    estado->setFocus(Qt::TabFocusReason);
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(ventana->Formas().Edicion());
    EXPECT_EQ(area->activeSubWindow()->widget(), ventana);
    EXPECT_EQ(QApplication::focusWidget(), txt("txtUsuario"));
}

// The employees window keeps the protocol of every record window: a stored value shown whole and
// kept by an unrelated change, a typed name stored without blanks around it, the password asked
// before the save holds the database, and an employee deleted elsewhere said so with the database
// free.
TEST_F(Empleados, TheWindowKeepsTheRecordProtocol)
{
    agregaPedro();
    // A stored postal code of 7 characters, longer than the box's limit of 5, and a NULL street.
    db.execute(QStringLiteral("UPDATE Empleado SET C_P='0123456', Calle_Numero=NULL WHERE ID_Empleado=3"));
    ASSERT_NE(abre(), nullptr);
    pulsa(Qt::Key_End);
    // The stored value is shown whole, not cut to the box's limit.
    EXPECT_EQ(txt("txtCP")->text(), QStringLiteral("0123456"));
    pulsa(Qt::Key_F6);
    txt("TxtNombre")->setText(QStringLiteral("  Pedrito "));
    pulsa(Qt::Key_F5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // Only the name changes, trimmed to "Pedrito". The long code is kept, and NULL stays NULL
    // rather than becoming empty.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Nombre_Empleado||'|'||C_P||'|'||IFNULL(Calle_Numero, 'NULL') FROM Empleado "
                                    "WHERE ID_Empleado=3")).toString(),
              QStringLiteral("Pedrito|0123456|NULL"));

    pulsa(Qt::Key_Insert);
    llenaRequeridos(QStringLiteral("luis"));
    mueve(QStringLiteral("sprGrupos"), QStringLiteral("MESEROS"), QStringLiteral("cmdAgregar"));
    bool enTransaccion = true;
    // The zero-delay timer fires on the next pass of an event loop, here the password dialog's. It
    // records whether a transaction was open while the password was asked for.
    QTimer::singleShot(0, [&] { enTransaccion = g_ClsAdo().conexion().inTransaction(); });
    contestaContrasena(QStringLiteral("uno"), QStringLiteral("uno"));
    pulsa(Qt::Key_F5);
    reactiva();
    EXPECT_EQ(dialogosContrasena, 1);
    EXPECT_FALSE(enTransaccion);
    EXPECT_EQ(cuenta(QStringLiteral("Empleado"), QStringLiteral("Usuario='luis'")), 1);

    pulsa(Qt::Key_F6);
    txt("TxtNombre")->setText(QStringLiteral("Luis Ángel"));
    // Employee 4, luis, is deleted behind the window while his modify is open.
    db.execute(QStringLiteral("DELETE FROM EmpleadosXGrupo WHERE ID_Empleado=4; DELETE FROM Empleado WHERE ID_Empleado=4"));
    bool libre = false;
    // Runs when the box shows and records whether the database is free of any transaction at that
    // moment.
    boxes.setWitness([&](const ui::Box&) { libre = !g_ClsAdo().conexion().inTransaction(); });
    boxes.clear();
    pulsa(Qt::Key_F5);
    boxes.setWitness(nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("El registro fue borrado o modificado por otro usuario")});
    EXPECT_TRUE(libre);
    EXPECT_TRUE(ventana->Formas().Edicion());
    // No memberships were written back for the deleted employee.
    EXPECT_EQ(cuenta(QStringLiteral("EmpleadosXGrupo"), QStringLiteral("ID_Empleado=4")), 0);
}
