/*
 * Sets up each main-window test on a fresh central database. The base fixture builds the database,
 * a key file is created and recorded as the database's, and user settings are sent to a temporary
 * folder. Program ends are captured in `endings`, and the shared gateway is reset and connected
 * the way the login connects it. The helpers insert employees, groups and memberships with literal
 * SQL, and `openMain` builds the main window for an employee as the login would. TearDown undoes
 * the global state so the next test starts from nothing.
 */
#include "mainwindow_fixture.h"

#include "foundation/cipher/contrasena.h"
#include "foundation/database/cls_ado.h"
#include "foundation/forms/menu_commands.h"
#include "foundation/forms/program_end.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/dlg_bar_sve.h"
#include "mainwindow/login_state.h"
#include "mainwindow/mdi_principal.h"
#include "mainwindow/permisos.h"
#include "platform/clock/clock.h"
#include "platform/keys/clsclaves.h"
#include "schema/key_file_check.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>

void MainWindowDb::SetUp()
{
    CentralDbFixture::SetUp();
    // The key file must exist before `recordKeyFile` reads it and before `addEmployee` enciphers
    // any password with it.
    ASSERT_TRUE(ClsClaves::CreaArchivo());
    // As the set-up leaves it: the key file that enciphers the passwords is the database's.
    schema::recordKeyFile(db);
    // Both formats are redirected, so nothing the code under test writes through QSettings reaches
    // the real user profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    // The handler records the exit status instead of ending the process; a refused start leaves
    // `endings` as {1}.
    setProgramEndHandler([this](int status) { endings << status; });
    // Login state, permissions and the gateway are all global, so they are cleared here to drop
    // anything a previous test left behind.
    LimpiaEstadoLogin();
    g_sPermisos.clear();
    g_ClsAdo_Reinicia();
    ASSERT_TRUE(g_ClsAdo().Conectar(QStringLiteral("."), QStringLiteral("central"), QStringLiteral("vypjv_ok"),
                                    QStringLiteral("quorma3048")));
}

void MainWindowDb::TearDown()
{
    // `main` is a QPointer: it is null if the window is already gone, and deleting null does
    // nothing.
    delete main.data();
    // Deleting a main window deletes its menus, which are top-level widgets too.
    QList<QPointer<MDIPrincipal>> opened;
    // The windows are gathered as QPointers before any is deleted, so one deleted along with
    // another reads as null and is not deleted twice.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<MDIPrincipal*>(w))
            opened << m;
    for (const QPointer<MDIPrincipal>& m : opened)
        delete m.data();
    // Runs pending deleteLater calls, so the widgets are gone before the gateway they may use is
    // closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_ClsAdo().Cerrar();
    g_ClsAdo_Reinicia();
    setProgramEndHandler({});
    DlgBarSve::setChooser({});
    WindowRegistry::clear();
    MenuCommands::clear();
    appclock::reset();
}

void MainWindowDb::addEmployee(int id, const QString& user, const QString& password, const QVariant& estado,
                               const QVariant& intentos, bool admin)
{
    // A null QVariant becomes the SQL keyword NULL and anything else a single-quoted text; for
    // example "A" gives 'A'.
    const auto sqlText = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    };
    // Each `arg` call fills the lowest placeholders left. `.arg(id)` fills %1, the four-string
    // call fills %2 to %5, and the last fills %6. The user name goes into both Usuario and
    // Nombre_Empleado because %2 appears twice.
    db.execute(QStringLiteral("INSERT INTO Empleado (ID_Empleado, Usuario, Nombre_Empleado, Contraseña, Estado_Empleado, "
                              "Intentos, Admin_Usuarios) VALUES (%1, '%2', '%2', '%3', %4, %5, %6)")
                   .arg(id)
                   .arg(user, CifraContrasena(password), sqlText(estado),
                        intentos.isNull() ? QStringLiteral("NULL") : intentos.toString())
                   .arg(admin ? 1 : 0));
}

int MainWindowDb::addGroup(const QString& name, bool active, const QStringList& permissions)
{
    db.execute(QStringLiteral("INSERT INTO Grupo_Trabajo (Nombre_Grupo_Trabajo, Activo) VALUES ('%1', %2)")
                   .arg(name)
                   .arg(active ? 1 : 0));
    // The new group's key is taken as the highest key in the table. That holds only while keys
    // grow and nothing else inserts in between.
    const int group = scalar(QStringLiteral("SELECT MAX(ID_Grupo_Trabajo) FROM Grupo_Trabajo")).toInt();
    for (const QString& permission : permissions) {
        // INSERT…SELECT: a permission name with no row in Permisos inserts nothing, and no error
        // is raised.
        db.execute(QStringLiteral("INSERT INTO PermisosXGrupo_Trabajo (ID_Grupo_Trabajo, ID_Permiso) "
                                  "SELECT %1, ID_Permiso FROM Permisos WHERE Nombre_Permiso = '%2'")
                       .arg(group)
                       .arg(permission));
    }
    return group;
}

void MainWindowDb::join(int employee, int group)
{
    db.execute(QStringLiteral("INSERT INTO EmpleadosXGrupo (ID_Empleado, ID_Grupo_Trabajo) VALUES (%1, %2)")
                   .arg(employee)
                   .arg(group));
}

MDIPrincipal* MainWindowDb::openMain(qint16 employee)
{
    // Set before the window is built and loaded, as the login sets it, so the load sees this
    // employee.
    g_IdEmpleado = employee;
    main = new MDIPrincipal;
    // The login shows it maximized: the size of a common screen, so that child windows open at
    // their design sizes inside its area.
    main->resize(1280, 800);
    // The load step builds the menus that `visibleItems` reads afterwards.
    main->MDIForm_Load();
    return main;
}

QStringList MainWindowDb::visibleItems(const QString& menuName)
{
    QStringList names;
    // An unknown menu name gives an empty list.
    if (QMenu* menu = main->menu(menuName)) {
        for (QAction* action : menu->actions()) {
            if (action->isVisible())
                names << (action->isSeparator() && action->objectName().isEmpty() ? QStringLiteral("-") : action->objectName());
        }
    }
    return names;
}
