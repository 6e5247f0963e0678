// Somebody can always administer: every save and delete of the staff, the groups and their rights
// that would leave nobody able to put anything back is refused, whatever another station changed
// meanwhile; while somebody else still can, it stands.
#include "empleados_fixture.h"

#include "foundation/database/cls_ado.h"
#include "foundation/forms/data_entry_window.h"
#include "foundation/forms/window_registry.h"
#include "mainwindow/admin/lista_bloqueable.h"
#include "mainwindow/administradores.h"
#include "mainwindow/mdi_principal.h"
#include "platform/grid/grid.h"
#include "tests/foundation/forms/typing.h"
#include "tests/mainwindow/grid_user.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// What this station does, as ADMIN (employee 1, in ADMINISTRADORES, group 1, with every right).
enum class Puerta {
    GrupoInactivo,     // Grupos de trabajo: ADMINISTRADORES loses "Activo"
    Suspendido,        // Empleados: ADMIN suspends himself
    SinAdminUsr,       // Empleados: ADMIN unticks his own "Admin. Usr."
    FueraDelGrupo,     // Empleados: ADMIN takes himself out of ADMINISTRADORES
    SinPermiso,        // Permisos X Grupo: ADMINISTRADORES loses EMPLEADOS
    BorraAlOtro,       // Empleados: ADMIN deletes GERENTE (employee 3)
};

struct Caso {
    const char* nombre;
    Puerta puerta;
    // What another station stores once this one has read what it shows.
    const char* mientras;
    bool guarda;
};

void PrintTo(const Caso& caso, std::ostream* out)
{
    *out << caso.nombre;
}

// GERENTE, employee 3 with "Admin. Usr.", holds the four rights through GERENCIA; JEFE, employee 2,
// holds ADMIN and EMPLEADOS through JEFES and is no administrator of users: he never counts.
const char* const kNada = "";
const char* const kGerenteSuspendido = "UPDATE Empleado SET Estado_Empleado='S' WHERE ID_Empleado=3";
const Caso kCasos[] = {
    {"GroupInactiveWhileAnotherRemains", Puerta::GrupoInactivo, kNada, true},
    {"GroupInactiveTheOtherSuspendedMeanwhile", Puerta::GrupoInactivo, kGerenteSuspendido, false},
    {"GroupInactiveTheOtherNoLongerAdministersUsers", Puerta::GrupoInactivo,
     "UPDATE Empleado SET Admin_Usuarios=0 WHERE ID_Empleado=3", false},
    {"GroupInactiveTheOthersGroupWithoutOneRight", Puerta::GrupoInactivo,
     "DELETE FROM PermisosXGrupo_Trabajo WHERE ID_Grupo_Trabajo=(SELECT ID_Grupo_Trabajo FROM Grupo_Trabajo WHERE "
     "Nombre_Grupo_Trabajo='GERENCIA') AND ID_Permiso=(SELECT ID_Permiso FROM Permisos WHERE "
     "Nombre_Permiso='PERMISOSXGRUPO')",
     false},
    {"GroupInactiveTheOthersGroupInactive", Puerta::GrupoInactivo,
     "UPDATE Grupo_Trabajo SET Activo=0 WHERE Nombre_Grupo_Trabajo='GERENCIA'", false},
    {"SuspendedWhileAnotherRemains", Puerta::Suspendido, kNada, true},
    {"SuspendedTheOtherSuspendedMeanwhile", Puerta::Suspendido, kGerenteSuspendido, false},
    {"AdminUsrOffWhileAnotherRemains", Puerta::SinAdminUsr, kNada, true},
    {"AdminUsrOffTheOtherSuspendedMeanwhile", Puerta::SinAdminUsr, kGerenteSuspendido, false},
    {"OutOfTheGroupWhileAnotherRemains", Puerta::FueraDelGrupo, kNada, true},
    {"OutOfTheGroupTheOtherSuspendedMeanwhile", Puerta::FueraDelGrupo, kGerenteSuspendido, false},
    {"RightTakenWhileAnotherRemains", Puerta::SinPermiso, kNada, true},
    {"RightTakenTheOtherSuspendedMeanwhile", Puerta::SinPermiso, kGerenteSuspendido, false},
    {"OtherDeletedWhileThisOneRemains", Puerta::BorraAlOtro, kNada, true},
    {"OtherDeletedThisOneSuspendedMeanwhile", Puerta::BorraAlOtro,
     "UPDATE Empleado SET Estado_Empleado='S' WHERE ID_Empleado=1", false},
};

class Administradores : public EmpleadosDb, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        EmpleadosDb::SetUp();
        // ADMIN keeps a group of his own when he leaves the administrators'.
        join(1, grupoMeseros);
        const int gerencia = addGroup(QStringLiteral("GERENCIA"), true,
                                      {QStringLiteral("ADMIN"), QStringLiteral("EMPLEADOS"), QStringLiteral("GRUPOSTRABAJO"),
                                       QStringLiteral("PERMISOSXGRUPO")});
        addEmployee(3, QStringLiteral("GERENTE"), QStringLiteral("GERENTE"), QStringLiteral("A"), 0, true);
        join(3, gerencia);
        db.execute(QStringLiteral("UPDATE Empleado SET Apellido_Paterno='Ruiz', Apellido_Materno='Paz'"));
    }

    // The window the door goes through, opened from the main window's menu.
    DataEntryWindow* abreVentana(Puerta puerta)
    {
        const bool empleados = puerta != Puerta::GrupoInactivo && puerta != Puerta::SinPermiso;
        if (empleados)
            return abre();
        openMain(1);
        if (!muestraActiva(main))
            return nullptr;
        const bool grupos = puerta == Puerta::GrupoInactivo;
        main->menuItem(QLatin1String(grupos ? "mnuUtlAdGrupos" : "mnuUtlAdFunxgrp"))->trigger();
        return qobject_cast<DataEntryWindow*>(WindowRegistry::find(QLatin1String(grupos ? "FrmGrupos" : "FrmFunXGrupo")));
    }

    // Brings the record the door changes into view and begins the edit (or asks the delete).
    void empieza(DataEntryWindow* v, Puerta puerta)
    {
        pulsa(puerta == Puerta::BorraAlOtro ? Qt::Key_End : Qt::Key_Home);
        if (puerta != Puerta::BorraAlOtro)
            pulsa(Qt::Key_F6);
        const QString llave = puerta == Puerta::BorraAlOtro ? QStringLiteral("3") : QStringLiteral("1");
        const QWidget* caja = v->findChild<QWidget*>(
            QLatin1String(puerta == Puerta::GrupoInactivo ? "txtId" : puerta == Puerta::SinPermiso ? "txtGrupoId" : "lblId"));
        ASSERT_NE(caja, nullptr);
        const QString mostrada = qobject_cast<const QLabel*>(caja) ? qobject_cast<const QLabel*>(caja)->text()
                                                                   : qobject_cast<const QLineEdit*>(caja)->text();
        ASSERT_EQ(mostrada, llave);
    }

    void termina(DataEntryWindow* v, Puerta puerta)
    {
        switch (puerta) {
        case Puerta::GrupoInactivo:
            v->findChild<QCheckBox*>(QStringLiteral("chkActivo"))->setChecked(false);
            break;
        case Puerta::Suspendido: {
            auto* estado = control<ListaBloqueable>(QStringLiteral("cmbEstado"));
            estado->setCurrentIndex(2);
            emit estado->activated(2);
            break;
        }
        case Puerta::SinAdminUsr:
            control<QCheckBox>(QStringLiteral("chkUsuarios"))->setChecked(false);
            break;
        case Puerta::FueraDelGrupo:
            mueve(QStringLiteral("sprGruposXUsuario"), QStringLiteral("ADMINISTRADORES"), QStringLiteral("cmdQuitar"));
            break;
        case Puerta::SinPermiso: {
            auto* asignadas = v->findChild<grid::Grid*>(QStringLiteral("sprFuncionesXGrupo"));
            const int fila = int(columnTexts(asignadas, 2).indexOf(QStringLiteral("EMPLEADOS"))) + 1;
            ASSERT_GT(fila, 0);
            clickCell(asignadas, fila, 2);
            v->findChild<QPushButton*>(QStringLiteral("cmdQuitar"))->click();
            break;
        }
        case Puerta::BorraAlOtro:
            boxes.answer(ui::Yes);
            pulsa(Qt::Key_Delete);
            return;
        }
        pulsa(Qt::Key_F5);
    }

    // What the door changes, as stored.
    QString guardado(Puerta puerta)
    {
        const char* sql = "";
        switch (puerta) {
        case Puerta::GrupoInactivo: sql = "SELECT Activo FROM Grupo_Trabajo WHERE ID_Grupo_Trabajo=1"; break;
        case Puerta::Suspendido: sql = "SELECT Estado_Empleado FROM Empleado WHERE ID_Empleado=1"; break;
        case Puerta::SinAdminUsr: sql = "SELECT Admin_Usuarios FROM Empleado WHERE ID_Empleado=1"; break;
        case Puerta::FueraDelGrupo:
            sql = "SELECT COUNT(*) FROM EmpleadosXGrupo WHERE ID_Empleado=1 AND ID_Grupo_Trabajo=1";
            break;
        case Puerta::SinPermiso:
            sql = "SELECT COUNT(*) FROM PermisosXGrupo_Trabajo pg JOIN Permisos p ON p.ID_Permiso=pg.ID_Permiso "
                  "WHERE pg.ID_Grupo_Trabajo=1 AND p.Nombre_Permiso='EMPLEADOS'";
            break;
        case Puerta::BorraAlOtro:
            sql = "SELECT COUNT(*) || '|' || (SELECT COUNT(*) FROM EmpleadosXGrupo WHERE ID_Empleado=3) "
                  "FROM Empleado WHERE ID_Empleado=3";
            break;
        }
        return scalar(QLatin1String(sql)).toString();
    }
};

TEST_P(Administradores, EveryDoorLeavesSomebodyWhoCanAdminister)
{
    const Caso& caso = GetParam();
    DataEntryWindow* v = abreVentana(caso.puerta);
    ASSERT_NE(v, nullptr);
    const QString antes = guardado(caso.puerta);
    empieza(v, caso.puerta);
    if (*caso.mientras)
        db.execute(QLatin1String(caso.mientras));
    boxes.clear();
    bool libre = true;
    boxes.setWitness([&](const ui::Box&) { libre = libre && !g_ClsAdo().conexion().inTransaction(); });
    termina(v, caso.puerta);
    boxes.setWitness({});
    EXPECT_TRUE(libre);
    EXPECT_FALSE(g_ClsAdo().conexion().inTransaction());
    const bool rechazado = boxes.texts().contains(administradores::SinAdministrador());
    EXPECT_EQ(rechazado, !caso.guarda) << qPrintable(boxes.texts().join(QLatin1Char('|')));
    if (caso.guarda) {
        EXPECT_NE(guardado(caso.puerta), antes);
        return;
    }
    EXPECT_EQ(guardado(caso.puerta), antes);
    if (caso.puerta == Puerta::BorraAlOtro) {
        // The employee is still shown, and can be deleted once somebody else can administer again.
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblId"))->text(), QStringLiteral("3"));
        db.execute(QStringLiteral("UPDATE Empleado SET Estado_Empleado='A' WHERE ID_Empleado=1"));
        boxes.clear();
        boxes.answer(ui::Yes);
        pulsa(Qt::Key_Delete);
        EXPECT_FALSE(boxes.texts().contains(administradores::SinAdministrador()));
        EXPECT_EQ(guardado(caso.puerta), QStringLiteral("0|0"));
    } else {
        EXPECT_TRUE(v->Formas().Edicion());
    }
}

INSTANTIATE_TEST_SUITE_P(Puertas, Administradores, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

} // namespace
